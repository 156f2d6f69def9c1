// Reading through record sets: dynaset visibility between connections,
// moving, counting, finding, bookmarks, typed field values and information,
// field exchange, SQL and stored-query sources, parameters.

#include "DaoTestUtil.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoFieldExchange.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoRecordset.h"
#include "dao/JetSql.h"
#include "strings/Collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Builds a new small database with raw SQL and returns its path. Expected numbers in many tests
// rest on these rows: person 2 has neither rating nor birth date, person 5 has no club, person 3
// carries an apostrophe in the name, and club 30 has no members. The IDs go in ascending, so an
// unsorted set shows 1 to 5. Change a value here only together with the tests that count or order
// by it.
QString smallFile()
{
    const QString path = daotest::NewDbPath(QStringLiteral("small.zorx"));
    daotest::ExecRaw(
        path, QStringLiteral(
                  "CREATE TABLE Persons (ID LONG, Name TEXT(30) COLLATE ZORTEXT, ClubID LONG, Present YESNO,"
                  " TTRValue SHORT, BirthDate DATETIME);"
                  "CREATE UNIQUE INDEX Persons_PrimaryKey ON Persons (ID);"
                  "INSERT INTO Persons VALUES (1, 'Adler', 10, -1, 1500, 36526.0), (2, 'Becker', 10, 0, NULL, NULL),"
                  " (3, 'O''Neill', 20, -1, 1200, 36527.5), (4, 'Meier', 20, 0, 1800, 30000.0),"
                  " (5, 'Zander', NULL, -1, 1000, 40000.0);"
                  "CREATE TABLE Clubs (ID LONG, Name TEXT(40) COLLATE ZORTEXT, City TEXT(40) COLLATE ZORTEXT);"
                  "INSERT INTO Clubs VALUES (10, 'TTC Zülpich', 'Zülpich'), (20, 'SV Aachen', 'Aachen'),"
                  " (30, 'DJK Bonn', 'Bonn');"));
    return path;
}

// Collects one column from the current row to the end, without going to the first row beforehand,
// and leaves the set at EOF. A caller that wants to read on has to move, find or Requery first. It
// asks for the key column alone, which matters to tests that depend on which columns have been
// read.
QList<int> walk(CDaoRecordset& rs, const QString& key = QStringLiteral("ID"))
{
    QList<int> out;
    for (; !rs.IsEOF(); rs.MoveNext())
        out << rs.GetFieldValue(key).ToLong();
    return out;
}

// A record set of the kind the record-set classes declare.
class PersonSet : public CDaoRecordset
{
public:
    explicit PersonSet(CDaoDatabase* db, const QString& path = QString()) : CDaoRecordset(db), m_path(path)
    {
        // Equals the number of output columns that DoFieldExchange binds, as MFC record sets
        // declare it. Binding another column there means raising this count too.
        m_nFields = 6;
    }
    // Names the file for a set constructed without a database; Open() then makes its own
    // connection to it.
    QString GetDefaultDBName() override { return m_path; }
    // Open() without arguments takes its source from here. A derived class can swap the table
    // while keeping the same bindings.
    QString GetDefaultSQL() override { return QStringLiteral("[Persons]"); }
    // Ties columns to members by name, in the order of the calls. The set runs it whenever a row
    // becomes current, so after Open, MoveNext or FindFirst the members already hold that row. The
    // member's address also identifies the field later, for IsFieldNull.
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
        DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
        DFX_Long(pFX, QStringLiteral("[ClubID]"), m_ClubID);
        DFX_Bool(pFX, QStringLiteral("[Present]"), m_Present);
        DFX_Short(pFX, QStringLiteral("[TTRValue]"), m_TTRValue);
        DFX_DateTime(pFX, QStringLiteral("[BirthDate]"), m_BirthDate);
    }
    long m_ID = 0;
    QString m_Name;
    long m_ClubID = 0;
    // An int rather than a bool, as DFX_Bool binds it. Yes arrives as 1 although the file holds
    // -1, and No arrives as 0.
    int m_Present = 0;
    short m_TTRValue = 0;
    COleDateTime m_BirthDate;

private:
    QString m_path;
};

}  // namespace

// Checks the cursor's edges: one step past the last or before the first row is allowed and sets
// EOF or BOF, and a further step in that direction raises 3021, no current record.
TEST(DaoRecordset, MovingAndCounting)
{
    CDaoDatabase db;
    db.Open(smallFile());
    CDaoRecordset rs(&db);
    // Sorted by name downwards the IDs run 5, 3, 4, 2, 1 at positions 0 to 4. The positions and
    // IDs expected below follow from this order.
    rs.m_strSort = QStringLiteral("Name Desc");
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    EXPECT_FALSE(rs.IsBOF());
    EXPECT_EQ(rs.GetRecordCount(), 5);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Zander"));
    rs.Position().MoveLast();
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 1);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.MoveNext(); }), 3021);
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.GetFieldValue(0); }), 3021);
    // Stepping back from EOF lands on the last row, position 4. Two more back give position 2,
    // which is Meier with ID 4.
    rs.Position().MovePrev();
    EXPECT_EQ(rs.Position().GetAbsolutePosition(), 4);
    rs.Position().Move(-2);
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 4);
    // Absolute positions count from zero, so 1 is the second row, O'Neill with ID 3.
    rs.Position().SetAbsolutePosition(1);
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 3);
    rs.MoveFirst();
    rs.Position().MovePrev();
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.Position().MovePrev(); }), 3021);

    // A set without rows is at BOF and EOF at once. Moving in it is an error, whereas a search
    // merely reports that nothing was found.
    CDaoRecordset none(&db);
    none.m_strFilter = QStringLiteral("ID > 100");
    none.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    EXPECT_TRUE(none.IsBOF() && none.IsEOF());
    EXPECT_EQ(none.GetRecordCount(), 0);
    EXPECT_EQ(daotest::EngineErrorOf([&] { none.MoveFirst(); }), 3021);
    EXPECT_FALSE(none.FindFirst(QStringLiteral("ID = 1")));
}

// The keys of a dynaset are fixed when it opens, but the contents of a row come from the file when
// the row is reached. So rows added elsewhere stay out, deleted ones keep their place and raise
// 3167, and changed ones show their new values.
TEST(DaoRecordset, DynasetSeesOtherConnectionsAsJetDid)
{
    const QString path = smallFile();
    CDaoDatabase db;
    db.Open(path);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    ASSERT_EQ(rs.GetRecordCount(), 5);
    rs.MoveNext();  // the walk has begun: the next rows may be read ahead
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Becker"));

    // Another program adds one row, deletes one and changes one.
    daotest::ExecRaw(path, QStringLiteral("INSERT INTO Persons (ID, Name) VALUES (6, 'Neu');"
                                          "DELETE FROM Persons WHERE ID = 3;"
                                          "UPDATE Persons SET Name = 'Meier-Neu' WHERE ID = 4;"));
    EXPECT_EQ(rs.GetRecordCount(), 5);                                // the key list is taken at open
    // The move itself succeeds in reaching the deleted row although it throws: the set then stands
    // on it, IsDeleted is true, and the next MoveNext goes on to row 4 instead of trying row 3
    // again.
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.MoveNext(); }), 3167);  // deleted: reported when reached
    EXPECT_TRUE(rs.IsDeleted());
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.GetFieldValue(0); }), 3167);
    rs.MoveNext();                                                                             // and passed over
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Meier-Neu"));  // read when reached
    EXPECT_FALSE(rs.FindFirst(QStringLiteral("ID = 6")));  // not in the set until Requery
    EXPECT_FALSE(rs.FindFirst(QStringLiteral("ID = 3")));
    // Requery builds the key list anew and goes to the first row, so the walk needs no MoveFirst.
    // Row 3 is gone, and row 6 comes last because it was added last.
    rs.Requery();
    EXPECT_EQ(walk(rs), (QList<int>{1, 2, 4, 5, 6}));
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("ID = 6")));

    // A change in the middle of a walk shows when its row is reached.
    rs.MoveFirst();
    // Stands on row 2 while row 5 is changed. The two moves that follow pass row 4 and reach row
    // 5, which may have been read ahead but must not show the old name.
    rs.MoveNext();
    daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Zuletzt' WHERE ID = 5;"));
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Zuletzt"));
}

// A walk reads ahead only the columns asked for so far; any other column is
// read when asked for, as the file holds it then.
TEST(DaoRecordset, WalkReadsOtherColumnsWhenAskedFor)
{
    const QString path = smallFile();
    CDaoDatabase db;
    db.Open(path);
    CDaoRecordset rs(&db);
    rs.m_strSort = QStringLiteral("ID");
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    // Asking for ID before the first move makes it the one column the walk reads ahead. Name and
    // ClubID stay unread, so the changes made to rows 3 and 4 below must show.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ID")).ToLong(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ID")).ToLong(), 2);
    daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET ClubID = 30 WHERE ID = 3;"
                                          "UPDATE Persons SET Name = 'Meier-Neu' WHERE ID = 4;"));
    // Row 3 has a new club, which is read only now. Its name and rating were not touched and must
    // still come from the same row, not from a neighbour.
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClubID")), COleVariant(30));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("O'Neill"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("TTRValue")), COleVariant(short(1200)));
    // Name has been asked for on row 3 by now, so it belongs to the columns read with row 4. The
    // value must be the changed one all the same.
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Meier-Neu"));
    EXPECT_TRUE(rs.GetFieldValue(QStringLiteral("BirthDate")) == COleVariant(30000.0, VT_DATE));
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ID")).ToLong(), 5);
    // Deleted after it was reached: a column not read yet cannot be had.
    daotest::ExecRaw(path, QStringLiteral("DELETE FROM Persons WHERE ID = 5;"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Zander"));  // read with the row
    // Present is the one column this test has not asked for before. Getting it means going back to
    // the file, where row 5 no longer exists, hence 3167.
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.GetFieldValue(QStringLiteral("Present")); }), 3167);
}

// Texts of the (UTF-8) file compare through the German collation: sorted as
// zor::CollateNoCase sorts them, equal without case.
TEST(DaoRecordset, TextsSortAndCompareThroughTheGermanCollation)
{
    // The position in this list becomes the row's ID. The names mix umlauts, their plain and
    // two-letter spellings, sharp s, an accent, a Greek letter, and a character outside the basic
    // plane, which takes two UTF-16 units.
    const QStringList names = {QStringLiteral("Zander"), QStringLiteral("älter"),    QStringLiteral("Ärmel"),
                               QStringLiteral("Muller"), QStringLiteral("Müller"),   QStringLiteral("Mueller"),
                               QStringLiteral("Straße"), QStringLiteral("Strasser"), QStringLiteral("abc"),
                               QStringLiteral("Ábel"),   QStringLiteral("Ωmega"),    QStringLiteral("Tee \U0001F3D3"),
                               QStringLiteral("Tee"),    QStringLiteral("O'Neill")};
    const QString path = daotest::NewDbPath(QStringLiteral("collate.zorx"));
    QString sql = QStringLiteral("CREATE TABLE T (ID LONG, Name TEXT(40) COLLATE ZORTEXT);"
                                 "CREATE INDEX T_Name ON T (Name);");
    // Doubles the apostrophe of O'Neill, since it would otherwise end the SQL text early.
    for (int i = 0; i < names.size(); ++i)
        sql += QStringLiteral("INSERT INTO T VALUES (%1, '%2');")
                   .arg(QString::number(i), QString(names.at(i)).replace(u'\'', QStringLiteral("''")));
    daotest::ExecRaw(path, sql);
    QStringList expected = names;
    // The expected order comes from the same comparison the program uses, so the file's collation
    // and the C++ one are held to agree. A stable sort keeps names that compare equal in the order
    // of their IDs.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return zor::CollateNoCase(a, b) < 0; });
    CDaoDatabase db;
    db.Open(path);
    CDaoRecordset rs(&db);
    rs.m_strSort = QStringLiteral("Name");
    rs.Open(dbOpenDynaset, QStringLiteral("[T]"));
    QStringList sorted;
    for (; !rs.IsEOF(); rs.MoveNext())
        sorted << rs.GetFieldValue(QStringLiteral("Name")).bstrVal;
    EXPECT_EQ(sorted, expected);
    // Capitals must not matter, but the umlaut must: Muller and Mueller are in the table as well,
    // and neither may be taken for Müller.
    ASSERT_TRUE(rs.FindFirst(QStringLiteral("Name = 'MÜLLER'")));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Müller"));
    ASSERT_TRUE(rs.FindFirst(QStringLiteral("Name = 'tee \U0001F3D3'")));
    // ID 11 is the name with the symbol. Plain Tee, ID 12, sorts near it and would be found
    // instead if the symbol were ignored in the comparison.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ID")).ToLong(), 11);
    // A text with a single s is equal neither to Straße nor to Strasser, so folding sharp s must
    // not go that far.
    EXPECT_FALSE(rs.FindFirst(QStringLiteral("Name = 'Strase'")));
}

// A found row holds the columns asked for so far; others come when asked for.
TEST(DaoRecordset, FoundRowReadsOtherColumnsWhenAskedFor)
{
    const QString path = smallFile();
    CDaoDatabase db;
    db.Open(path);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    ASSERT_TRUE(rs.FindFirst(QStringLiteral("ID = 2")));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ID")).ToLong(), 2);  // read in full: ID is asked for now
    // The second search brings row 4 with ID alone, because no other column has been asked for.
    // That is why the name and club changed afterwards must appear in their new form.
    ASSERT_TRUE(rs.FindFirst(QStringLiteral("ID = 4")));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ID")).ToLong(), 4);
    daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Anders', ClubID = 30 WHERE ID = 4;"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Anders"));
    ASSERT_TRUE(rs.FindFirst(QStringLiteral("ID = 3")));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("O'Neill"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClubID")), COleVariant(20));
    // The search starts behind row 3 and tests the criterion against the file's present contents.
    // Row 4 had club 20 when the set opened and matches only through the change to 30.
    ASSERT_TRUE(rs.FindNext(QStringLiteral("ClubID = 30")));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Anders"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("TTRValue")), COleVariant(short(1800)));
}

// Optimistic edits of a walked row compare the columns the set has read;
// one it never read is taken as the file holds it.
TEST(DaoRecordset, EditOfAWalkedRowComparesWhatWasRead)
{
    const QString path = smallFile();
    CDaoDatabase db;
    db.Open(path);
    CDaoRecordset rs(&db);
    rs.m_strSort = QStringLiteral("ID");
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    EXPECT_EQ(walk(rs).size(), 5);  // the walk reads the key column only
    rs.MoveFirst();
    rs.MoveNext();
    rs.MoveNext();
    // Column 0 is ID, so ClubID and TTRValue of this row are still unread when the other program
    // changes the rating.
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 3);
    daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET TTRValue = 1234 WHERE ID = 3;"));
    // Edit goes through, since the changed rating was never shown to the user of this set and
    // nothing that was read has become outdated.
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("ClubID"), COleVariant(30));
    rs.Update();
    // The other program's 1234 has to survive: Update may write the club it was given, but must
    // not put back the earlier rating of 1200.
    EXPECT_EQ(daotest::QueryRawInt(path, QStringLiteral("SELECT TTRValue FROM Persons WHERE ID = 3")), 1234);
    EXPECT_EQ(daotest::QueryRawInt(path, QStringLiteral("SELECT ClubID FROM Persons WHERE ID = 3")), 30);

    rs.MoveNext();  // row 4: its name is read, then changed by the other program
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Meier"));
    daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Anders' WHERE ID = 4;"));
    // The conflict is raised by Edit, before a new value is set. The failed call also brings the
    // row up to date, so the next read gives Anders and no longer Meier.
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.Edit(); }), 3197);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Anders"));
}

// Searches follow the set's sort order, not the IDs. FindNext and FindPrev start beside the
// current row, and a search without a hit leaves the position where it was.
TEST(DaoRecordset, FindsAndBookmarks)
{
    CDaoDatabase db;
    db.Open(smallFile());
    CDaoRecordset rs(&db);
    rs.m_strSort = QStringLiteral("TTRValue Desc");
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    // Order: 4 (1800), 1 (1500), 3 (1200), 5 (1000), 2 (null).
    ASSERT_TRUE(rs.FindFirst(QStringLiteral("ClubID = 20 Or ClubID Is Null")));
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 4);
    // Remembers row 4, the first in this order, so that the later SetBookmark can return to it
    // after several searches have moved the set.
    const COleVariant mark = rs.Position().GetBookmark();
    // Row 1 comes next but belongs to club 10, so the search goes on to row 3.
    ASSERT_TRUE(rs.FindNext(QStringLiteral("ClubID = 20 Or ClubID Is Null")));
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 3);
    // From the end, row 2 is not present, so row 5 is the last hit. The one before it is row 3.
    ASSERT_TRUE(rs.Position().FindLast(QStringLiteral("Present = Yes")));
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 5);
    ASSERT_TRUE(rs.Position().FindPrev(QStringLiteral("Present = Yes")));
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 3);
    // Row 5 lies behind row 3 in this order and cannot be found backwards. The set must still
    // stand on row 3 afterwards.
    EXPECT_FALSE(rs.Position().FindPrev(QStringLiteral("ID = 5")));
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 3);
    rs.Position().SetBookmark(mark);
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 4);
    // A bookmark is refused with 3159 if it marks no row of the set, and so is a plain number,
    // even 4, which happens to be the ID of an existing row.
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.Position().SetBookmark(COleVariant::Bookmark(9999)); }), 3159);
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.Position().SetBookmark(COleVariant(4)); }), 3159);
    // A name the source does not know counts as a parameter without a value, so a misspelt column
    // gives 3061. A text whose closing quote is missing is a syntax error instead, 3077.
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.FindFirst(QStringLiteral("Nmae = 'x'")); }), 3061);
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.FindFirst(QStringLiteral("Name = 'x")); }), 3077);
}

// Names are put into criteria as text. A quote within a name has to remain part of the name, both
// in a search and in a filter.
TEST(DaoRecordset, QuotedNamesWidenNoResult)
{
    CDaoDatabase db;
    db.Open(smallFile());
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    const QString format = QStringLiteral("Name = '%1'");
    ASSERT_TRUE(rs.FindFirst(format.arg(zor::dao::CriteriaText(QStringLiteral("O'Neill")))));
    EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 3);
    // Each of these would change the condition if its quote ended the text. The second, for
    // instance, would give Name = '' Or 'a'='a', which is true for every row. No person bears such
    // a name, so the right result is no row at all.
    for (const QString& hostile : {QStringLiteral("x' Or 1=1 Or Name = 'y"), QStringLiteral("' Or 'a'='a"),
                                   QStringLiteral("Adler' Or ID > '0")}) {
        EXPECT_FALSE(rs.FindFirst(format.arg(zor::dao::CriteriaText(hostile)))) << hostile.toStdString();
        CDaoRecordset filtered(&db);
        filtered.m_strFilter = format.arg(zor::dao::CriteriaText(hostile));
        filtered.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        EXPECT_EQ(filtered.GetRecordCount(), 0) << hostile.toStdString();
    }
    // Pasted without the helper, a quote can only break the text, never run it.
    CDaoRecordset pasted(&db);
    pasted.m_strFilter = format.arg(QStringLiteral("x' Or 1=1; DELETE FROM Persons; --"));
    // Only the fact of an error matters here, not its number. The count of a newly opened set then
    // shows that the DELETE did not run.
    EXPECT_NE(daotest::EngineErrorOf([&] { pasted.Open(dbOpenDynaset, QStringLiteral("[Persons]")); }), 0);
    CDaoRecordset all(&db);
    all.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    EXPECT_EQ(all.GetRecordCount(), 5);
}

// The type of a value follows the column's declaration, not the way the file happens to store it.
// Two files with the same person in different storage must therefore give equal variants.
TEST(DaoRecordset, FieldValuesAreTypedByTheDeclaredJetType)
{
    const QString a = smallFile();
    const QString b = daotest::NewDbPath(QStringLiteral("other.zorx"));
    // The same data stored another way: dates as integers, Yes as 1, numbers as text.
    daotest::ExecRaw(
        b, QStringLiteral("CREATE TABLE Persons (ID LONG, Name TEXT(30) COLLATE ZORTEXT, ClubID LONG, Present YESNO,"
                          " TTRValue SHORT, BirthDate DATETIME);"
                          "INSERT INTO Persons VALUES (1, 'Adler', '10', 1, '1500', 36526);"));
    // First index the file, second the column. The rows are kept outside the loop because each
    // database is closed again at the end of its pass.
    COleVariant row[2][6];
    int n = 0;
    for (const QString& path : {a, b}) {
        CDaoDatabase db;
        db.Open(path);
        CDaoRecordset rs(&db);
        rs.m_strFilter = QStringLiteral("ID = 1");
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        ASSERT_EQ(rs.GetFieldCount(), 6);
        for (int i = 0; i < 6; ++i)
            row[n][i] = rs.GetFieldValue(i);
        ++n;
    }
    // The values differ in the files: Yes is -1 in one and 1 in the other, and the rating is a
    // number in one and a text in the other. They must be equal once read.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(row[0][i], row[1][i]) << i;
    EXPECT_EQ(row[0][0].vt, VT_I4);
    EXPECT_EQ(row[0][1].vt, VT_BSTR);
    EXPECT_EQ(row[0][3].vt, VT_BOOL);
    EXPECT_EQ(row[0][3].boolVal, VARIANT_TRUE);
    EXPECT_EQ(row[0][4].vt, VT_I2);
    EXPECT_EQ(row[0][5].vt, VT_DATE);

    CDaoDatabase db;
    db.Open(a);
    CDaoRecordset rs(&db);
    // Person 2 has null in both the rating and the birth date. Null is passed on as null and not
    // as a zero of the declared type.
    rs.m_strFilter = QStringLiteral("ID = 2");
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    EXPECT_TRUE(rs.GetFieldValue(QStringLiteral("TTRValue")).IsNull());
    // A column may be named with or without its brackets.
    EXPECT_TRUE(rs.GetFieldValue(QStringLiteral("[BirthDate]")).IsNull());
    // An unknown column raises 3265, item not found. Returning null would hide a misspelt name
    // behind an ordinary empty field.
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.GetFieldValue(QStringLiteral("Nope")); }), 3265);
    CDaoFieldInfo info;
    rs.GetFieldInfo(QStringLiteral("Name"), info);
    EXPECT_EQ(info.m_strName, QStringLiteral("Name"));
    EXPECT_EQ(info.m_nType, dbText);
    // For a text the size is the declared length, 30 characters. For a SHORT it is the size of the
    // number, 2 bytes, and its type is dbInteger, since Jet's Integer has 16 bits.
    EXPECT_EQ(info.m_lSize, 30);
    rs.GetFieldInfo(4, info);
    EXPECT_EQ(info.m_nType, dbInteger);
    EXPECT_EQ(info.m_lSize, 2);
    rs.GetFieldInfo(3, info);
    EXPECT_EQ(info.m_nType, dbBoolean);
    rs.GetFieldInfo(5, info);
    EXPECT_EQ(info.m_nType, dbDate);
}

// Reads through bound members instead of GetFieldValue, including nulls, a set with its own
// connection, and a binding that does not fit its source.
TEST(DaoRecordset, FieldExchangeLoadsMembersAndNulls)
{
    const QString path = smallFile();
    CDaoDatabase db;
    db.Open(path);
    PersonSet set(&db);
    set.m_strSort = QStringLiteral("ID");
    set.Open();
    EXPECT_EQ(set.m_ID, 1);
    EXPECT_EQ(set.m_Name, QStringLiteral("Adler"));
    EXPECT_EQ(set.m_Present, 1);
    EXPECT_EQ(set.m_TTRValue, 1500);
    // Birth dates are OLE dates, days counted from 30 December 1899. 36526 is therefore 1 January
    // 2000.
    EXPECT_EQ(set.m_BirthDate.GetYear(), 2000);
    // The field is identified by the address of its bound member, so the member itself has to be
    // passed, not a copy of its value.
    EXPECT_FALSE(set.IsFieldNull(&set.m_TTRValue));
    set.MoveNext();
    EXPECT_EQ(set.m_ID, 2);
    EXPECT_EQ(set.m_Present, 0);
    EXPECT_TRUE(set.IsFieldNull(&set.m_TTRValue));
    // A member cannot be null itself, so it receives a substitute value. A date has a null status
    // of its own instead. Code that uses the members should ask IsFieldNull before it calculates
    // with them.
    EXPECT_EQ(set.m_TTRValue, AFX_RFX_SHORT_PSEUDO_NULL);
    EXPECT_TRUE(set.IsFieldNull(&set.m_BirthDate));
    EXPECT_EQ(set.m_BirthDate.GetStatus(), COleDateTime::null);
    ASSERT_TRUE(set.FindFirst(QStringLiteral("ID = 5")));
    EXPECT_TRUE(set.IsFieldNull(&set.m_ClubID));
    EXPECT_EQ(set.m_ClubID, AFX_RFX_LONG_PSEUDO_NULL);
    EXPECT_EQ(set.m_Name, QStringLiteral("Zander"));

    // Without a database the set opens its own connection to its file.
    PersonSet own(nullptr, path);
    // Persons 2 and 4 are not present, hence two records.
    own.m_strFilter = QStringLiteral("Present = No");
    own.Open();
    EXPECT_EQ(own.GetRecordCount(), 2);
    EXPECT_TRUE(own.m_pDatabase && own.m_pDatabase->IsOpen());
    // Close also gives up the connection the set opened for itself, so m_pDatabase must not be
    // used after it.
    own.Close();
    EXPECT_EQ(own.m_pDatabase, nullptr);

    // A bound name the source lacks is reported.
    CDaoDatabase other;
    other.Open(path);
    class Broken : public PersonSet
    {
    public:
        using PersonSet::PersonSet;
        // Clubs has ID and Name, but no ClubID. The inherited bindings therefore fail at the third
        // column.
        QString GetDefaultSQL() override { return QStringLiteral("[Clubs]"); }
    } broken(&other);
    EXPECT_EQ(daotest::EngineErrorOf([&] { broken.Open(); }), 3265);
    // A failed Open must not leave a half-opened set behind, even though the table itself exists
    // and the SQL is valid.
    EXPECT_FALSE(broken.IsOpen());
}

// The members m_strFilter and m_strSort are laid over the source SQL. A change to them takes
// effect only with the next Open or Requery.
TEST(DaoRecordset, FilterAndSortOnTopOfTheSql)
{
    CDaoDatabase db;
    db.Open(smallFile());
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Clubs ORDER BY Clubs.City"));
    // By city: Aachen 20, Bonn 30, Zülpich 10. This order comes from the SQL alone, since
    // m_strSort is empty.
    EXPECT_EQ(walk(rs), (QList<int>{20, 30, 10}));
    EXPECT_TRUE(rs.CanUpdate());  // one table: written through
    rs.m_strFilter = QStringLiteral("ID <> 30");
    rs.Requery();
    EXPECT_EQ(walk(rs), (QList<int>{20, 10}));  // the SQL's order stays
    rs.m_strFilter.clear();
    // By name: DJK Bonn 30, SV Aachen 20, TTC Zülpich 10. It differs from the order by city, so
    // the test can tell which of the two applied.
    rs.m_strSort = QStringLiteral("Name");
    rs.Requery();
    EXPECT_EQ(walk(rs), (QList<int>{30, 20, 10}));  // the sort replaces it

    // Filters of a join may name the joined tables.
    CDaoRecordset join(&db);
    // Persons 3 and 4 belong to the club in Aachen and person 5 has none. Sorted by name they are
    // Meier, O'Neill and Zander, which gives 4, 3, 5.
    join.m_strFilter = QStringLiteral("Clubs.City = 'Aachen' Or Persons.ClubID Is Null");
    join.m_strSort = QStringLiteral("Persons.Name");
    join.Open(dbOpenDynaset,
              QStringLiteral("SELECT Persons.ID, Persons.Name, Clubs.Name AS ClubName FROM Persons LEFT JOIN Clubs "
                             "ON Persons.ClubID = Clubs.ID"));
    EXPECT_TRUE(join.CanUpdate());  // the persons' fields (JoinedWritingTest.cpp)
    EXPECT_FALSE(join.CanAppend());
    EXPECT_EQ(walk(join), (QList<int>{4, 3, 5}));
    // The search may use the column's alias from the SELECT and ignores case. It begins at the
    // first row although the walk has left the set at EOF.
    ASSERT_TRUE(join.FindFirst(QStringLiteral("ClubName = 'SV AACHEN'")));
    EXPECT_EQ(join.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Meier"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { join.AddNew(); }), 3027);

    // One object is used for three failing opens, so a failed Open must leave it fit for the next.
    // The numbers tell the causes apart: 3078 an unknown table, 3131 a fault in the FROM clause,
    // 3075 a fault in an expression.
    CDaoRecordset bad(&db);
    EXPECT_EQ(daotest::EngineErrorOf([&] { bad.Open(dbOpenDynaset, QStringLiteral("[Nowhere]")); }), 3078);
    EXPECT_EQ(daotest::EngineErrorOf([&] { bad.Open(dbOpenDynaset, QStringLiteral("SELECT * FORM Persons")); }), 3131);
    EXPECT_EQ(daotest::EngineErrorOf([&] {
                  bad.m_strFilter = QStringLiteral("Name = ");
                  bad.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
              }),
              3075);
}

// Opens stored queries by name and through a query definition, against the larger fixture.
// Expected counts are taken from the file with plain SQL, so they follow the fixture when it
// changes.
TEST(DaoRecordset, StoredQueriesAndParameters)
{
    const QString path = daotest::BuildFixture();
    CDaoDatabase db;
    db.Open(path);
    EXPECT_EQ(db.GetQueryDefCount(), 7);

    // A query without parameters is a view; its set is read when opened.
    CDaoRecordset ex(&db);
    // The pattern uses Jet's wildcard, the asterisk, where SQL commonly has a percent sign.
    ex.m_strFilter = QStringLiteral("Callable = Yes And CompName Like 'Herren*'");
    ex.Open(dbOpenDynaset, QStringLiteral("[GamesEx]"));
    const long before = ex.GetRecordCount();
    EXPECT_GT(before, 0);
    CDaoFieldInfo info;
    ex.GetFieldInfo(QStringLiteral("Callable"), info);
    EXPECT_EQ(info.m_nType, dbBoolean);
    // The source table belongs to the secondary information and has to be asked for with this
    // flag.
    ex.GetFieldInfo(QStringLiteral("CompName"), info, AFX_DAO_SECONDARY_INFO);
    EXPECT_EQ(info.m_nType, dbText);
    EXPECT_EQ(info.m_strSourceTable, QStringLiteral("Competitions"));
    EXPECT_EQ(ex.GetFieldValue(QStringLiteral("Callable")).vt, VT_BOOL);
    // Everybody busy: only games without players stay callable, once requeried.
    daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Active = 5;"));
    // Membership was settled at open, so the count stays even though the rows no longer meet the
    // query's condition. Requery applies the condition again.
    EXPECT_EQ(ex.GetRecordCount(), before);
    ex.Requery();
    EXPECT_LT(ex.GetRecordCount(), before);
    for (; !ex.IsEOF(); ex.MoveNext()) {
        EXPECT_TRUE(ex.GetFieldValue(QStringLiteral("Name1")).IsNull());
        EXPECT_TRUE(ex.GetFieldValue(QStringLiteral("Name2")).IsNull());
    }

    // The rank list takes its competition as a parameter.
    CDaoQueryDef q(&db);
    q.Open(QStringLiteral("SingleRankList"));
    EXPECT_EQ(q.GetParameterCount(), 1);
    CDaoParameterInfo p;
    q.GetParameterInfo(0, p);
    EXPECT_EQ(p.m_strName, QStringLiteral("CompIDNum"));
    EXPECT_EQ(p.m_nType, dbLong);
    CDaoRecordset missing(&db);
    // Opening the query before its parameter has a value raises 3061, too few parameters. It must
    // not run with null and look like an empty result.
    EXPECT_EQ(daotest::EngineErrorOf([&] { missing.Open(&q); }), 3061);
    q.SetParamValue(QStringLiteral("CompIDNum"), COleVariant(100001));
    CDaoRecordset ranks(&db);
    ranks.Open(&q);
    const long expected = daotest::QueryRawInt(
        path, QStringLiteral("SELECT count(*) FROM CompPlayers WHERE CompID = 100001 AND Rank IS NOT NULL"));
    EXPECT_EQ(ranks.GetRecordCount(), expected);
    // Starting at -1 lets the first row pass. After that the group may only rise, and within a
    // group the rank may not fall: group 1 rank 3 may be followed by group 2 rank 1, but not by
    // group 1 rank 2.
    int lastGroup = -1, lastRank = -1;
    for (; !ranks.IsEOF(); ranks.MoveNext()) {
        const int g = ranks.GetFieldValue(QStringLiteral("GroupNum")).ToLong();
        const int r = ranks.GetFieldValue(QStringLiteral("Rank")).ToLong();
        EXPECT_TRUE(g > lastGroup || (g == lastGroup && r >= lastRank));
        lastGroup = g;
        lastRank = r;
    }
    // The new value is set on the query, not on the set. Requery fetches it from there, so the
    // query definition has to live as long as the set opened on it.
    q.SetParamValue(QStringLiteral("CompIDNum"), COleVariant(100007));
    ranks.Requery();
    EXPECT_EQ(ranks.GetRecordCount(),
              daotest::QueryRawInt(
                  path, QStringLiteral("SELECT count(*) FROM CompPlayers WHERE CompID = 100007 AND Rank IS NOT NULL")));
    EXPECT_EQ(daotest::EngineErrorOf([&] { q.SetParamValue(QStringLiteral("Other"), COleVariant(1)); }), 3265);
}

// The parameter stands only inside the derived table, not in the outer SELECT. With 20 the inner
// query yields one row for that club, and the join returns its persons 3 and 4. If the value did
// not get there, the set would be empty.
TEST(DaoRecordset, ParametersReachSubSelects)
{
    CDaoDatabase db;
    db.Open(smallFile());
    CDaoQueryDef q(&db);
    q.Create(QString(),
             QStringLiteral("PARAMETERS WantedClub Long; SELECT P.ID FROM Persons AS P INNER JOIN "
                            "(SELECT ClubID, Count(*) AS N FROM Persons WHERE ClubID = [WantedClub] GROUP BY ClubID) "
                            "AS K ON P.ClubID = K.ClubID ORDER BY P.ID"));
    q.SetParamValue(QStringLiteral("WantedClub"), COleVariant(20L));
    CDaoRecordset rs(&db);
    rs.Open(&q, dbOpenSnapshot);
    EXPECT_EQ(walk(rs), (QList<int>{3, 4}));
}

// Here the value of a parameter comes from a member of the set, through the same exchange that
// loads the columns.
TEST(DaoRecordset, ParametersBoundByFieldExchange)
{
    CDaoDatabase db;
    db.Open(smallFile());
    class ByClub : public CDaoRecordset
    {
    public:
        using CDaoRecordset::CDaoRecordset;
        QString GetDefaultSQL() override
        {
            return QStringLiteral(
                "PARAMETERS WantedClub Long; SELECT ID, Name FROM Persons WHERE ClubID = [WantedClub]");
        }
        void DoFieldExchange(CDaoFieldExchange* pFX) override
        {
            pFX->SetFieldType(CDaoFieldExchange::outputColumn);
            DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
            DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
            // The field type applies to the calls after it, so this line separates the columns
            // from the parameters. WantedClub would otherwise be looked for among the result
            // columns.
            pFX->SetFieldType(CDaoFieldExchange::param);
            DFX_Long(pFX, QStringLiteral("[WantedClub]"), m_club);
        }
        long m_ID = 0;
        QString m_Name;
        long m_club = 0;
    } set(&db);
    // Has to be set before Open, which passes it to the query. A later change to the member does
    // nothing until Requery.
    set.m_club = 20;
    set.Open();
    EXPECT_EQ(walk(set), (QList<int>{3, 4}));
    EXPECT_TRUE(set.CanUpdate());  // one table, plain fields: still written through
    set.m_club = 10;
    set.Requery();
    // Requery also reloads the bound members from the new first row. Club 10 has Adler and Becker.
    EXPECT_EQ(set.m_Name, QStringLiteral("Adler"));
    EXPECT_EQ(set.GetRecordCount(), 2);
}

// A walk reads rows ahead in batches (growing past 64 rows in a long walk); keys
// lying close together are read as a range of the table, whose rows outside the
// set must stay outside.
TEST(DaoRecordset, BatchesReadAheadHoldTheSetsRowsOnly)
{
    const QString path = daotest::NewDbPath(QStringLiteral("batches.zorx"));
    QString sql = QStringLiteral("CREATE TABLE Games (ID LONG, Round SHORT);");
    // Round is always ID modulo 7, so a row's second column can be checked from its first.
    for (int id = 1; id <= 300; ++id)
        sql += QStringLiteral("INSERT INTO Games VALUES (%1, %2);").arg(id).arg(id % 7);
    daotest::ExecRaw(path, sql);
    CDaoDatabase db;
    db.Open(path);
    struct Case
    {
        const char* filter;
        const char* sort;
        // The same condition as the filter, written in C++. It yields the expected IDs without
        // asking the engine, so both have to be changed together.
        std::function<bool(int)> keeps;
        bool descending;
    };
    // The cases keep 300, 200, 200, 6, 100 and 43 rows. In the second, keys such as 1, 2, 4, 5 can
    // be read as the range 1 to 5, which also brings row 3; that row must be dropped.
    const Case cases[] = {
        {"", "", [](int) { return true; }, false},
        {"ID Mod 3 <> 0", "", [](int id) { return id % 3 != 0; }, false},  // close together, some left out
        {"ID Mod 3 <> 0", "ID Desc", [](int id) { return id % 3 != 0; }, true},
        {"ID Mod 50 = 0", "", [](int id) { return id % 50 == 0; }, false},  // far apart
        {"ID Mod 3 = 0", "", [](int id) { return id % 3 == 0; }, false},    // far apart, more than 64 a batch
        {"Round = 2", "ID Desc", [](int id) { return id % 7 == 2; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " / " + c.sort);
        QList<int> expected;
        for (int id = 1; id <= 300; ++id)
            if (c.keeps(id))
                expected << id;
        if (c.descending)
            std::reverse(expected.begin(), expected.end());
        CDaoRecordset rs(&db);
        rs.m_strFilter = QString::fromLatin1(c.filter);
        rs.m_strSort = QString::fromLatin1(c.sort);
        rs.Open(dbOpenDynaset, QStringLiteral("[Games]"));
        QList<int> rounds;
        QList<int> ids;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            ids << rs.GetFieldValue(QStringLiteral("ID")).ToLong();
            rounds << rs.GetFieldValue(QStringLiteral("Round")).ToLong();
        }
        EXPECT_EQ(ids, expected);
        // The right ID with the wrong round would mean that the values of one row were handed out
        // under the key of another. The comparison of the IDs alone would not show that.
        for (int i = 0; i < ids.size(); ++i)
            ASSERT_EQ(rounds[i], ids[i] % 7) << ids[i];
        // And back from the end.
        QList<int> back;
        // The way back ends at BOF, one step before the first row. Reading against the walk's
        // usual direction must bring the same rows, so the list is turned round and compared with
        // the same expectation.
        for (rs.Position().MoveLast(); !rs.IsBOF(); rs.Position().MovePrev())
            back << rs.GetFieldValue(QStringLiteral("ID")).ToLong();
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, expected);
    }
}

// Without a sort a set shows its rows in the order they were added, whatever
// index could list them faster.
TEST(DaoRecordset, AnUnsortedSetWalksInTheOrderRowsWereAdded)
{
    const QString path = daotest::NewDbPath(QStringLiteral("unsorted.zorx"));
    // The IDs are neither ascending nor in the order of the names. A walk along the name index
    // would give 3, 9, 1, 7 instead of 7, 3, 9, 1, and one by ID would start with 1.
    daotest::ExecRaw(path, QStringLiteral("CREATE TABLE Clubs (ID LONG, Name TEXT(40) COLLATE ZORTEXT);"
                                          "CREATE INDEX Clubs_Name ON Clubs (Name);"
                                          "INSERT INTO Clubs VALUES (7, 'Zülpich'), (3, 'Aachen'), (9, 'Bonn'),"
                                          " (1, 'Köln');"));
    CDaoDatabase db;
    db.Open(path);
    // The filter leaves out only ID 1, the last row added. Comparing ID must not bring the
    // remaining rows into ID order.
    for (const char* filter : {"", "ID > 2"}) {
        CDaoRecordset rs(&db);
        rs.m_strFilter = QString::fromLatin1(filter);
        rs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
        EXPECT_EQ(walk(rs), filter[0] ? (QList<int>{7, 3, 9}) : (QList<int>{7, 3, 9, 1})) << filter;
    }
}

// A joined set reads its rows at once, and a text equal to the one above it shares that string: each
// row still reads its own text, for every kind of neighbour.
TEST(DaoRecordset, JoinedRowsReadEachTextWhateverTheRowAboveHolds)
{
    struct Case
    {
        const char* name;  // nullptr: NULL
        const char* club;
    };
    // The order of the cases is what is tested, as each is compared with the one before it.
    // Lengths count too: TTC Zülpich and TTC Zulpich both have 11 UTF-16 units, but 12 and 11
    // bytes in UTF-8.
    const Case cases[] = {
        {"Adler", "TTC Zülpich"},
        {"Adler", "TTC Zülpich"},  // equal to the row above
        {"Adlar", "TTC Zülpich"},  // same length, one letter apart
        {"Adla", "TTC Zulpich"},   // a prefix; the same length in UTF-16 only
        {"Müller", "TTC Zülpich"},
        {"Müller", "TTC Zülpich"},  // equal beyond ASCII
        {"Muller", "TTC Zülpich"},  // one byte shorter in UTF-8
        {"", "SV Aachen"},
        {nullptr, "SV Aachen"},  // empty, then NULL
        {"", nullptr},
        {nullptr, nullptr},  // NULL after empty, NULL after NULL
        {"Müller", "SV Aachen"},
        {"Müllerin", "SV Aachen"},  // text after NULL; a longer one
    };
    const QString path = daotest::NewDbPath(QStringLiteral("neighbours.zorx"));
    QString sql = QStringLiteral("CREATE TABLE Persons (ID LONG, Name TEXT(30) COLLATE ZORTEXT, ClubID LONG);"
                                 "CREATE UNIQUE INDEX Persons_PrimaryKey ON Persons (ID);"
                                 "CREATE TABLE Clubs (ID LONG, Name TEXT(40) COLLATE ZORTEXT);");
    // Keeps an empty text, written as two quotes, apart from NULL. It does not double apostrophes,
    // so the case texts must contain none.
    auto literal = [](const char* text) {
        return text ? QStringLiteral("'%1'").arg(QString::fromUtf8(text)) : QStringLiteral("NULL");
    };
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        // One number serves as the person's ID, the ClubID and the club's ID, so each person joins
        // exactly one club. A missing club name is thus a NULL stored in an existing club, not a
        // join without a partner.
        sql += QStringLiteral("INSERT INTO Persons VALUES (%1, %2, %1); INSERT INTO Clubs VALUES (%1, %3);")
                   .arg(QString::number(id), literal(c.name), literal(c.club));
    }
    daotest::ExecRaw(path, sql);
    CDaoDatabase db;
    db.Open(path);
    CDaoRecordset join(&db);
    // Keeps the rows in the order of the cases; in another order they would have different
    // neighbours.
    join.m_strSort = QStringLiteral("Persons.ID");
    join.Open(dbOpenDynaset, QStringLiteral("SELECT Persons.ID, Persons.Name, Clubs.Name AS ClubName FROM Persons "
                                            "LEFT JOIN Clubs ON Persons.ClubID = Clubs.ID"));
    // Checks the variant's type before its text, because an empty text and NULL would otherwise
    // look alike. A value of an unexpected type turns into a readable placeholder in the failure
    // message.
    auto expectText = [&](const char* field, const char* want, int row) {
        const COleVariant v = join.GetFieldValue(QString::fromLatin1(field));
        if (!want)
            EXPECT_EQ(v.vt, VT_NULL) << field << " of row " << row;
        else
            EXPECT_EQ(v.vt == VT_BSTR ? v.bstrVal : QStringLiteral("(not a text)"), QString::fromUtf8(want))
                << field << " of row " << row;
    };
    int row = 0;
    for (; !join.IsEOF(); join.MoveNext(), ++row) {
        // Stops the test before a surplus row could index past the end of the cases. The count
        // after the loop catches the opposite, rows that are missing.
        ASSERT_LT(row, int(std::size(cases)));
        EXPECT_EQ(join.GetFieldValue(QStringLiteral("ID")).ToLong(), row + 1);
        expectText("Name", cases[row].name, row + 1);
        expectText("ClubName", cases[row].club, row + 1);
    }
    EXPECT_EQ(row, int(std::size(cases)));
}

// The columns of a view are kept with the connection's schema: a view another connection defines anew is read
// with its new columns, by name and type, and a filter may name them.
TEST(DaoRecordset, AViewDefinedAnewShowsItsNewColumns)
{
    const QString path = smallFile();
    daotest::ExecRaw(path, QStringLiteral("CREATE VIEW Named AS SELECT ID, Name FROM Persons;"));
    CDaoDatabase db;
    db.Open(path);
    CDaoRecordset first(&db);
    first.m_strFilter = QStringLiteral("Name = 'Adler'");
    // Makes this connection learn the view's first set of columns, ID and Name, before the view is
    // replaced.
    first.Open(dbOpenDynaset, QStringLiteral("[Named]"));
    ASSERT_FALSE(first.IsEOF());
    EXPECT_EQ(first.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Adler"));

    // The name Name stays but now stands for the club number, while the person's name moves to
    // Called. Columns remembered from before would thus give the wrong type for one and not know
    // the other.
    daotest::ExecRaw(path, QStringLiteral("DROP VIEW Named; CREATE VIEW Named AS SELECT ID, ClubID AS Name, Name AS "
                                          "Called FROM Persons;"));
    CDaoRecordset second(&db);
    // Already the filter needs the new columns: with the old ones Called would be an unknown name
    // and Open would fail.
    second.m_strFilter = QStringLiteral("Called = 'Adler'");
    second.Open(dbOpenDynaset, QStringLiteral("[Named]"));
    ASSERT_FALSE(second.IsEOF());
    EXPECT_EQ(second.GetFieldValue(QStringLiteral("Called")).bstrVal, QStringLiteral("Adler"));
    CDaoFieldInfo info;
    second.GetFieldInfo(QStringLiteral("Name"), info);
    // The type has to follow the new definition, from text to Long. The value is then Adler's
    // club, 10.
    EXPECT_EQ(info.m_nType, dbLong);
    EXPECT_EQ(second.GetFieldValue(QStringLiteral("Name")).ToLong(), 10);
}
