// Writing through sets over joins: the fields of the base table go back into
// its row by the table's key, the joined fields are read-only, and the
// optimistic checks guard the written row.

#include "DaoTestUtil.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoFieldExchange.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoRecordset.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Writes through record sets over joined tables and then reads the file by its path, apart from
// the set, to see what really arrived. Each test builds its own file here: Conrad has no club,
// club 30 has no person, and Notes has no key. PersonClubSet binds the columns of kJoin to
// members, and sorting by Persons.ID puts Adler, Becker and Conrad at known places. A write runs
// Edit, then the changes, then Update or CancelUpdate. ExecRaw on the same path plays the other
// connection whose changes the set has to notice.
QString joinFile()
{
    const QString path = daotest::NewDbPath(QStringLiteral("join.zorx"));
    daotest::ExecRaw(
        path,
        QStringLiteral("CREATE TABLE Persons (ID LONG, Name TEXT(30) COLLATE ZORTEXT, ClubID LONG, Present YESNO);"
                       "CREATE UNIQUE INDEX Persons_PrimaryKey ON Persons (ID);"
                       "INSERT INTO Persons VALUES (1, 'Adler', 10, -1), (2, 'Becker', 20, 0), (3, 'Conrad', NULL, 0);"
                       "CREATE TABLE Clubs (ID LONG, Name TEXT(40) COLLATE ZORTEXT);"
                       "CREATE UNIQUE INDEX Clubs_PrimaryKey ON Clubs (ID);"
                       "INSERT INTO Clubs VALUES (10, 'TTC Zülpich'), (20, 'SV Aachen'), (30, 'DJK Bonn');"
                       "CREATE TABLE Notes (Text TEXT(40) COLLATE ZORTEXT, PersonID LONG);"
                       "INSERT INTO Notes VALUES ('ohne Schlüssel', 1);"));
    return path;
}

// Persons.* comes first, which makes Persons the base table and brings its key ID along. The LEFT
// JOIN keeps Conrad, with a null ClubName, and the alias keeps the club's Name apart from the
// person's.
const QString kJoin = QStringLiteral(
    "SELECT Persons.*, Clubs.Name AS ClubName FROM Persons LEFT JOIN Clubs ON Persons.ClubID = Clubs.ID");

class PersonClubSet : public CDaoRecordset
{
public:
    // The count must equal the number of DFX calls in DoFieldExchange; a field added there has to
    // be counted here too.
    explicit PersonClubSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 5; }
    QString GetDefaultSQL() override { return kJoin; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
        DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
        DFX_Long(pFX, QStringLiteral("[ClubID]"), m_ClubID);
        DFX_Bool(pFX, QStringLiteral("[Present]"), m_Present);
        // The joined field is bound like the others. That it is read-only follows from the join,
        // not from anything declared here.
        DFX_Text(pFX, QStringLiteral("[ClubName]"), m_ClubName);
    }
    long m_ID = 0;
    QString m_Name;
    long m_ClubID = 0;
    int m_Present = 0;
    QString m_ClubName;
};

// Reads from the file rather than from the set, so a value the set merely holds cannot pass for a
// written one.
QString rawName(const QString& path, int id)
{
    return zortest::QueryRawText(path, QStringLiteral("SELECT Name FROM Persons WHERE ID = %1").arg(id));
}

}  // namespace

TEST(DaoJoinedWriting, BaseFieldsGoIntoTheBaseRowAndJoinedFieldsAreRefused)
{
    const QString path = joinFile();
    CDaoDatabase db;
    db.Open(path);
    PersonClubSet s(&db);
    // The column is qualified because both tables of the join have an ID.
    s.m_strSort = QStringLiteral("Persons.ID");
    s.Open();
    EXPECT_TRUE(s.CanUpdate());
    EXPECT_FALSE(s.CanAppend());
    CDaoFieldInfo info;
    s.GetFieldInfo(QStringLiteral("Name"), info);
    EXPECT_TRUE(info.m_lAttributes & dbUpdatableField);
    s.GetFieldInfo(QStringLiteral("ClubName"), info);
    EXPECT_FALSE(info.m_lAttributes & dbUpdatableField);

    s.MoveNext();  // Becker
    s.Edit();
    s.SetValue(s.m_Name, QStringLiteral("Berger"));
    s.SetValue(s.m_Present, 1);
    s.Update();
    EXPECT_EQ(rawName(path, 2), QStringLiteral("Berger"));
    // The 1 given to SetValue reaches the file as -1, the stored form of Yes.
    EXPECT_EQ(daotest::QueryRawInt(path, QStringLiteral("SELECT Present FROM Persons WHERE ID = 2")), -1);
    EXPECT_EQ(rawName(path, 1), QStringLiteral("Adler"));  // only the row of the key
    // The set shows what it wrote, here and when it comes back to the row.
    EXPECT_EQ(s.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Berger"));
    s.MoveFirst();
    s.MoveNext();
    EXPECT_EQ(s.m_Name, QStringLiteral("Berger"));
    EXPECT_EQ(s.m_ClubName, QStringLiteral("SV Aachen"));

    // Every way of writing a joined field is refused, and nothing of that edit is written.
    struct Refusal
    {
        const char* what;
        std::function<void()> write;
    };
    // The first three are refused in the call itself. A plain assignment goes past the set unseen,
    // so its refusal can come only from Update, which the lambda therefore calls as well.
    const QList<Refusal> refusals = {
        {"SetValue", [&] { s.SetValue(s.m_ClubName, QStringLiteral("Neu")); }},
        {"SetNull", [&] { s.SetNull(s.m_ClubName); }},
        {"SetFieldValue", [&] { s.SetFieldValue(QStringLiteral("ClubName"), COleVariant(QStringLiteral("Neu"))); }},
        {"assignment",
         [&] {
             s.m_ClubName = QStringLiteral("Neu");
             s.Update();
         }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        s.Edit();
        // A permitted change is pending when the refusal comes; the check of rawName below shows
        // that it does not reach the file on its own.
        s.SetValue(s.m_Name, QStringLiteral("Nicht"));
        EXPECT_EQ(daotest::EngineErrorOf(r.write), 3027);
        // Ends the edit, so the next round starts with no change pending.
        s.CancelUpdate();
        EXPECT_EQ(rawName(path, 2), QStringLiteral("Berger"));
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Name FROM Clubs WHERE ID = 20")),
                  QStringLiteral("SV Aachen"));
    }
    // Agrees with CanAppend above: a joined set can change base rows but not add them.
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.AddNew(); }), 3027);
}

TEST(DaoJoinedWriting, ChangesOfAnotherConnectionAreDetected)
{
    const QString path = joinFile();
    CDaoDatabase db;
    db.Open(path);
    PersonClubSet s(&db);
    s.m_strSort = QStringLiteral("Persons.ID");
    s.Open();

    // Changed before Edit: 3197, and the set shows the row as it is now.
    daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Anders' WHERE ID = 1"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Edit(); }), 3197);
    EXPECT_EQ(s.m_Name, QStringLiteral("Anders"));
    EXPECT_EQ(s.m_ClubName, QStringLiteral("TTC Zülpich"));
    // The same call now succeeds, because the refused Edit has read the row anew and the set no
    // longer differs from the file.
    s.Edit();
    s.SetValue(s.m_ClubID, 30L);
    // Changed between Edit and Update: 3197; a second Update writes over it.
    daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Present = 0 WHERE ID = 1"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Update(); }), 3197);
    s.Update();
    // 301 is club 30 times 10, plus 1 for Present = 0 being true. So the second Update wrote the
    // club and left the other connection's Present alone; writing back the old -1 would give 300.
    EXPECT_EQ(
        daotest::QueryRawInt(path, QStringLiteral("SELECT ClubID * 10 + (Present = 0) FROM Persons WHERE ID = 1")),
        301);
    // A change of a joined table's row is no conflict for the base row.
    s.MoveNext();
    // Becker's club is 20, so this changes the very row joined to the current one.
    daotest::ExecRaw(path, QStringLiteral("UPDATE Clubs SET Name = 'SV Aachen 1920' WHERE ID = 20"));
    s.Edit();
    s.SetValue(s.m_Name, QStringLiteral("Baum"));
    s.Update();
    EXPECT_EQ(rawName(path, 2), QStringLiteral("Baum"));

    // Deleted by the other connection: 3167 at Edit, and at Update after Edit.
    daotest::ExecRaw(path, QStringLiteral("DELETE FROM Persons WHERE ID = 2"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Edit(); }), 3167);
    // Moving on from the deleted row still works and leads to Conrad, the last row.
    s.MoveNext();
    s.Edit();
    s.SetValue(s.m_Name, QStringLiteral("Zuletzt"));
    // The row goes only after Edit has accepted it, so this time Update has to find out.
    daotest::ExecRaw(path, QStringLiteral("DELETE FROM Persons WHERE ID = 3"));
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Update(); }), 3167);
}

TEST(DaoJoinedWriting, DeleteRemovesTheBaseRow)
{
    const QString path = joinFile();
    CDaoDatabase db;
    db.Open(path);
    PersonClubSet s(&db);
    s.m_strSort = QStringLiteral("Persons.ID");
    s.Open();
    s.MoveNext();
    s.Delete();
    EXPECT_EQ(daotest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons WHERE ID = 2")), 0);
    // Becker's club stays: only the base row goes, not the row joined to it.
    EXPECT_EQ(daotest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Clubs")), 3);
    EXPECT_EQ(s.GetRecordCount(), 2);
    // Delete does not move the set. It still stands on the deleted row, which cannot be edited,
    // until a move leaves it.
    EXPECT_EQ(daotest::EngineErrorOf([&] { s.Edit(); }), 3167);
    s.MoveFirst();
    s.MoveNext();  // passes the deleted row
    EXPECT_EQ(s.m_ID, 3);
    // A search must pass over the deleted row just as MoveNext does.
    EXPECT_FALSE(s.FindFirst(QStringLiteral("ID = 2")));
}

TEST(DaoJoinedWriting, WhichJoinsCanBeWritten)
{
    struct Case
    {
        const char* sql;
        bool writable;
    };
    // The third statement turns the tables round: Clubs.ID comes first, so Clubs is the base and
    // the person's name the joined field. In the grouped one a row can stand for several persons,
    // so there is no single row to write.
    const QList<Case> cases = {
        {"SELECT Persons.ID, Persons.Name, Clubs.Name AS ClubName FROM Persons LEFT JOIN Clubs "
         "ON Persons.ClubID = Clubs.ID",
         true},
        // The base table is the first column's; its key must be among the columns.
        {"SELECT Persons.Name, Clubs.Name AS ClubName FROM Persons LEFT JOIN Clubs ON Persons.ClubID = Clubs.ID",
         false},
        {"SELECT Clubs.ID, Clubs.Name, Persons.Name AS PersonName FROM Clubs INNER JOIN Persons "
         "ON Persons.ClubID = Clubs.ID",
         true},
        // A table joined with itself cannot tell which row a field belongs to.
        {"SELECT A.ID, A.Name, B.Name AS Other FROM Persons AS A INNER JOIN Persons AS B ON A.ClubID = B.ClubID",
         false},
        // No key: no row to write to.
        {"SELECT Notes.Text, Persons.Name FROM Notes INNER JOIN Persons ON Notes.PersonID = Persons.ID", false},
        {"SELECT Count(*) AS N, Clubs.Name FROM Persons INNER JOIN Clubs ON Persons.ClubID = Clubs.ID "
         "GROUP BY Clubs.Name",
         false},
    };
    const QString path = joinFile();
    CDaoDatabase db;
    db.Open(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QString::fromUtf8(c.sql));
        EXPECT_EQ(rs.CanUpdate(), c.writable);
        if (!c.writable) {
            // Edit has to agree with CanUpdate, so that a caller who does not ask first still gets
            // the error.
            EXPECT_EQ(daotest::EngineErrorOf([&] { rs.Edit(); }), 3027);
        }
        // A snapshot is read-only whatever its statement, so the answer is false for the writable
        // joins too.
        CDaoRecordset snapshot(&db);
        snapshot.Open(dbOpenSnapshot, QString::fromUtf8(c.sql));
        EXPECT_FALSE(snapshot.CanUpdate());
    }
}

TEST(DaoJoinedWriting, ARowWithoutItsBaseRowIsReadOnly)
{
    const QString path = joinFile();
    CDaoDatabase db;
    db.Open(path);
    CDaoRecordset rs(&db);
    // No person belongs to club 30, so the join gives one row whose Persons columns are all null.
    rs.m_strFilter = QStringLiteral("Clubs.ID = 30");
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT Persons.ID, Persons.Name, Clubs.Name AS ClubName FROM Clubs "
                                          "LEFT JOIN Persons ON Persons.ClubID = Clubs.ID"));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    // Persons is the base, as its column comes first, although FROM names Clubs. With a null key
    // there is no row to write to, which gives the number for read-only and not the 3167 of a
    // deleted row.
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.Edit(); }), 3027);
    EXPECT_EQ(daotest::EngineErrorOf([&] { rs.Delete(); }), 3027);
}

TEST(DaoJoinedWriting, AStoredQueryOverAStoredQueryWritesItsBaseTable)
{
    const QString path = joinFile();
    CDaoDatabase db;
    db.Open(path);
    // The order counts: the second query reads from the first by name, so the first is stored
    // before it. The explicit pair gives both entries one type, which the braced list needs.
    for (const auto& [name, sql] :
         {std::pair{"PersonsWithClub", kJoin},
          std::pair{"PersonsWithClub2", QStringLiteral("SELECT PersonsWithClub.*, C.Name AS Again FROM PersonsWithClub "
                                                       "LEFT JOIN Clubs AS C ON PersonsWithClub.ClubID = C.ID")}}) {
        CDaoQueryDef qd(&db);
        qd.Create(QString::fromLatin1(name), sql);
        qd.Append();
    }
    CDaoRecordset rs(&db);
    rs.m_strFilter = QStringLiteral("ID = 3");
    // Name has to be followed through both queries down to Persons.Name, and the key ID with it.
    rs.Open(dbOpenDynaset, QStringLiteral("[PersonsWithClub2]"));
    ASSERT_TRUE(rs.CanUpdate());
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Clausen")));
    // Again comes from the outer query's own join, so it is read-only, while Name stays writable
    // from one level further down.
    EXPECT_EQ(
        daotest::EngineErrorOf([&] { rs.SetFieldValue(QStringLiteral("Again"), COleVariant(QStringLiteral("x"))); }),
        3027);
    // The refused field did not end the edit: the Name set before it is still written.
    rs.Update();
    EXPECT_EQ(rawName(path, 3), QStringLiteral("Clausen"));
}

// A joined set holds its rows in blocks that grow with the set: every row reads back at its place
// whichever way the set gets there, and a written row keeps what was written in a later block.
TEST(DaoJoinedWriting, ManyHeldRowsReadAndWriteAtTheirPlaces)
{
    const QString path = joinFile();
    // Adds the persons 4 to 700, so each ID is its zero-based position plus one. The club follows
    // from the ID: 4 % 3 is 1, which gives club 20.
    daotest::ExecRaw(path,
                     QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
                                    "INSERT INTO Persons SELECT i, 'P' || i, 10 + 10 * (i % 3), 0 FROM n;"));
    CDaoDatabase db;
    db.Open(path);
    PersonClubSet s(&db);
    s.m_strSort = QStringLiteral("Persons.ID");
    s.Open();
    // An ASSERT in here leaves only the lambda, not the test. The first three persons come from
    // joinFile with names of their own, so just their ID is checked.
    const auto expectRow = [&s](long id) {
        ASSERT_FALSE(s.IsEOF());
        EXPECT_EQ(s.m_ID, id);
        if (id > 3) {
            EXPECT_EQ(s.m_Name, QStringLiteral("P%1").arg(id));
            // The list is in the order of the clubs 10, 20 and 30, so id % 3 picks the name: 650
            // leaves 2, DJK Bonn.
            EXPECT_EQ(s.m_ClubName, (QStringList{QStringLiteral("TTC Zülpich"), QStringLiteral("SV Aachen"),
                                                 QStringLiteral("DJK Bonn")})
                                        .at(id % 3));
        }
    };
    long id = 1;
    for (; !s.IsEOF(); s.MoveNext())
        expectRow(id++);
    // One past the last ID: a set that ended early or gave a row twice would miss this number.
    EXPECT_EQ(id, 701);
    s.Position().MoveLast();
    expectRow(700);
    s.Position().MovePrev();
    expectRow(699);
    // Positions count from zero. Pairs such as 3 and 4, 7 and 8, 255 and 256 lie on the two sides
    // of a power of two, where an error in finding the block would show; 699 is the last row.
    for (long at : {0L, 3L, 4L, 7L, 8L, 255L, 256L, 511L, 600L, 699L}) {
        s.Position().SetAbsolutePosition(at);
        expectRow(at + 1);
    }
    ASSERT_TRUE(s.FindFirst(QStringLiteral("Name = 'P650'")));
    expectRow(650);
    s.Edit();
    s.SetValue(s.m_Name, QStringLiteral("Geändert"));
    s.Update();
    // Leaves the written row, so that the search has to come back to it and read it from what the
    // set holds. It goes by ID because the name P650 no longer exists.
    s.MoveFirst();
    ASSERT_TRUE(s.FindFirst(QStringLiteral("ID = 650")));
    EXPECT_EQ(s.m_Name, QStringLiteral("Geändert"));
    s.MoveNext();
    // The next row is still its own: the longer name written before it has not disturbed its
    // neighbour.
    expectRow(651);
    EXPECT_EQ(rawName(path, 650), QStringLiteral("Geändert"));
}
