// Separator-delimited tables: the stored layout, byte-exact exports, the
// import of persons, clubs and teams with their look-ups, and what a bad
// line does.

#include "ExchangeTestUtil.h"

#include "exchange/DelimitedTable.h"
#include "exchange/ExcelTableParam.h"
#include "exchange/TextLines.h"

#include "foundation/util/Registry.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "strings/StringUtil.h"
#include "stringids/import-reliability.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TextLiteral.h"
#include "ui/View.h"

#include <gtest/gtest.h>

#include <memory>

using zortest::Expect;
using zortest::u;

namespace {

// Saves a layout to the profile, where the next import or export of that table picks it up. The
// index in columns is the field slot and the value is the file column. Slots past the end of the
// list are written as -1, which means unused, so a short list switches the remaining fields off
// instead of leaving their built-in columns.
void StoreLayout(const QString& table, const QList<int>& columns, int firstRow, const QString& sep = ";")
{
    CExcelTableParam p;
    p.m_nColumns.fill(-1);
    for (int i = 0; i < columns.size(); ++i)
        p.m_nColumns[i] = columns[i];
    p.m_nFirstRow = firstRow;
    p.m_strSeparator = sep;
    p.Save(table);
}

// A view that keeps the hint words its document sends.
class CHintView : public CView
{
public:
    // One entry per OnUpdate call, in order, so a test can check both which tables an import
    // announces and how many times it announces them.
    QList<long> hints;
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
};

// Fixture for the import and export tests. SetUp clears the stored layouts, a test calls open()
// for a document with its file, host and table, and messages go through the scripted ui. The
// layouts live in the profile and not in the file, so calling TearDown() and open() inside a test
// gives a new file while the layout stored earlier still applies.
class DelimitedTableTest : public ::testing::Test
{
protected:
    // Layouts are stored in the profile; each test starts from the built-in ones.
    void SetUp() override
    {
        zor::RegStore::Hive(HKEY_CURRENT_USER)
            .DeleteKey(CRegistry().AppKeyPath(QStringLiteral("ExcelImportExport")), true);
    }
    // Builds the chain from the bottom up: file, document, view, host, table. The host and the
    // table are constructed from the document's pointer, so the document has to exist first. The
    // view is added before any import so that it receives the hints. The function returns void
    // because ASSERT_TRUE requires that.
    void open(int kind = 4)
    {
        path = extest::MakeFile(QStringLiteral("Tabelle.zorx"), kind);
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
        doc->AddView(&view);
        host = std::make_unique<extest::TestHost>(doc.get());
        table = std::make_unique<CDelimitedTable>(doc.get(), *host);
    }
    void TearDown() override
    {
        // The table goes first because it was built on the document. Several tests call TearDown()
        // themselves and the framework calls it once more at the end, so it has to cope with a
        // table already reset and with a document that is closed or null.
        table.reset();
        if (doc)
            doc->CloseDatabase();
    }
    // Rows of a table as "field|field|..." in ID order.
    QStringList persons()
    {
        // Field order is name, first name, club ID, class ID, birth date, TTR value, announced. A
        // database null appears as the word "null", so it can be told apart from an empty text or
        // a zero: a person with just a name reads "Dahl|Olaf|null|null|null|null|1". IsFieldNull
        // identifies the field by the address of the recordset's member.
        QStringList out;
        CPersonsSet s(doc.get(), doc->GetDatabase());
        s.Open();
        for (; !s.IsEOF(); s.MoveNext()) {
            out << QStringList{s.m_Name,
                               s.m_PreName,
                               s.IsFieldNull(&s.m_ClubID) ? "null" : QString::number(s.m_ClubID),
                               s.IsFieldNull(&s.m_ClassID) ? "null" : QString::number(s.m_ClassID),
                               s.IsFieldNull(&s.m_BirthDate) ? "null" : s.m_BirthDate.Format("%d.%m.%Y"),
                               s.IsFieldNull(&s.m_TTRValue) ? "null" : QString::number(s.m_TTRValue),
                               QString::number(s.m_Announced)}
                       .join('|');
        }
        return out;
    }
    // Persons as "name|first name|club name", sorted.
    QStringList names()
    {
        // Club names are collected by ID first, so each person can be shown with the club's name
        // in place of its ID. The result then depends on no ID at all and can be compared between
        // two files, where the same club may have been given different numbers.
        QHash<long, QString> clubs;
        CClubsSet k(doc.get(), doc->GetDatabase());
        k.Open();
        for (; !k.IsEOF(); k.MoveNext())
            clubs.insert(k.m_ID, k.m_Name);
        QStringList out;
        CPersonsSet p(doc.get(), doc->GetDatabase());
        p.Open();
        for (; !p.IsEOF(); p.MoveNext())
            out << p.m_Name + u'|' + p.m_PreName + u'|' +
                       (p.IsFieldNull(&p.m_ClubID) ? QString() : clubs.value(p.m_ClubID));
        // Sorting removes the order in which the rows were stored, which may differ between the
        // original file and one filled by an import.
        out.sort();
        return out;
    }
    // The caller chooses the ID, because the classStatus callbacks of the started-class tests
    // recognise a class by it.
    void addClass(long id, const char* name)
    {
        CClassesSet k(doc.get(), doc->GetDatabase());
        k.Open();
        k.AddNew();
        k.m_ID = id;
        k.m_Name = name;
        k.Update();
    }
    int count(const QString& tableName)
    {
        CDaoRecordset s(doc->GetDatabase());
        s.Open(dbOpenDynaset, "SELECT * FROM [" + tableName + "]");
        return int(s.GetRecordCount());
    }
    // Writes the bytes unchanged, so a test controls encoding and line ends exactly. The name
    // matters where a message or caption quotes it, as with 'offen.csv' and 'Liste.csv'.
    QString file(const QByteArray& bytes, const QString& name = "in.csv")
    {
        const QString p = extest::TempFile(name);
        extest::WriteBytes(p, bytes);
        return p;
    }

    QString path;
    // Members are destroyed in reverse order of declaration, so the table goes before the host,
    // and the host before the document that both were built on.
    std::unique_ptr<CExchangeDocument> doc;
    std::unique_ptr<extest::TestHost> host;
    std::unique_ptr<CDelimitedTable> table;
    zortest::ScriptedUiPort ui;
    CHintView view;  // leaves the document before it goes
};

// Load returns the number of slots the table has: 8, 5 or 4 here, and 0 for a name it does not
// know.
TEST(ExcelTableParam, DefaultsStoredValuesAndColumnCount)
{
    CExcelTableParam p;
    EXPECT_EQ(p.Load(), 8);
    // Slots 0 to 7 are last name, "Last, First", first name, "First Last", club, class, birth date
    // and TTR value, as the exports below show. The built-in layout therefore reads last name,
    // first name, club and class from columns 0 to 3.
    EXPECT_EQ((QList<int>{p.m_nColumns.begin(), p.m_nColumns.end()}), (QList<int>{0, -1, 1, -1, 2, 3, -1, -1}));
    EXPECT_EQ(p.m_strSeparator, ";");
    EXPECT_EQ(p.m_nFirstRow, 2);
    // The count is the highest column in use plus one, not the number of slots: the highest here
    // is 3, which gives 4.
    EXPECT_EQ(p.GetColumnCount(), 4);
    EXPECT_EQ(p.Load("Clubs"), 5);
    EXPECT_EQ((QList<int>{p.m_nColumns.begin(), p.m_nColumns.end()}), (QList<int>{1, 0, 2, 3, 4, -1, -1, -1}));
    EXPECT_EQ(p.Load("Teams"), 4);
    // Loading an unknown table also clears the columns left over from "Teams", so the column count
    // drops to 0.
    EXPECT_EQ(p.Load("Spieler"), 0);
    EXPECT_EQ(p.GetColumnCount(), 0);

    CExcelTableParam only7;
    only7.m_nColumns[7] = 7;
    // One used slot pointing at column 7 still needs eight columns, because the unused columns
    // before it count too.
    EXPECT_EQ(only7.GetColumnCount(), 8);

    // Stored values win; a slot stored as unused stays unused.
    StoreLayout("Participants", {0, -1, 1, -1, -1, 3, 4, 7}, 3, "\t");
    CExcelTableParam q;
    q.Load("Participants");
    // The built-in value of slot 4 is 2. Reading -1 here shows that Load does not mistake a stored
    // -1 for an absent value and fill in the default.
    EXPECT_EQ(q.m_nColumns[4], -1);
    EXPECT_EQ(q.m_nColumns[7], 7);
    EXPECT_EQ(q.m_strSeparator, "\t");
    EXPECT_EQ(q.m_nFirstRow, 3);
    CExcelTableParam again;
    again.Load("Participants");
    EXPECT_TRUE(q == again);
    // Changing the separator alone must make two layouts unequal, so the comparison covers more
    // than the columns.
    again.m_strSeparator = ",";
    EXPECT_TRUE(q != again);
}

TEST_F(DelimitedTableTest, ExportsAreByteExactWithHeaderRepetition)
{
    open(3);
    {
        // The recordsets live only in this block, so they are gone before the export reads the
        // same tables.
        CClubsSet c(doc.get(), doc->GetDatabase());
        c.Open();
        const QList<QStringList> clubs{{"TTC Köln", "Köln", "Mittelrhein", "Köln", "WTTV"},
                                       {"SV Aachen", "Aachen", "", "", ""}};
        long id = 1;
        for (const QStringList& r : clubs) {
            c.AddNew();
            c.m_ID = id++;
            c.m_Name = r[0];
            c.m_City = r[1];
            // The second club leaves region, district and federation unset. Its export line must
            // still carry the separators for them, as in "Aachen;SV Aachen;;;".
            if (!r[2].isEmpty()) {
                c.m_Region = r[2];
                c.m_District = r[3];
                c.m_Federation = r[4];
            }
            c.Update();
        }
        addClass(1, "Herren");
        CPersonsSet p(doc.get(), doc->GetDatabase());
        p.Open();
        p.AddNew();
        p.m_ID = 1;
        p.m_Name = "Müller";
        p.m_PreName = "Jörg";
        p.m_ClubID = 1;
        p.m_ClassID = 1;
        p.m_BirthDate = COleDateTime(1990, 5, 7, 0, 0, 0);
        p.m_TTRValue = 1612;
        p.Update();
        // Only the names are set for this person, so club, class, birth date and TTR value stay
        // unset and must come out as empty fields. Adam has the higher ID but is expected before
        // Müller, which shows that the export does not go by ID.
        p.AddNew();
        p.m_ID = 2;
        p.m_Name = "Adam";
        p.m_PreName = "Eva";
        p.Update();
        CTeamsSet t(doc.get(), doc->GetDatabase());
        t.Open();
        t.AddNew();
        t.m_ID = 1;
        t.m_Name = "Köln I";
        t.m_ClubID = 1;
        t.m_ClubID2 = 2;
        t.m_ClassID = 1;
        t.Update();
        t.AddNew();
        t.m_ID = 2;
        t.m_Name = "Köln II";
        t.m_ClubID = 1;
        // Both club fields hold the same club, which is how a team of a single club is stored. The
        // export leaves the second club empty in that case: "Köln II;TTC Köln;;". The first team
        // has two different clubs and shows both.
        t.m_ClubID2 = 1;
        t.Update();
    }
    struct Case
    {
        int table;
        QString layout;
        QList<int> columns;
        int firstRow;
        QByteArray expected;  // UTF-8 here, windows-1252 in the file
    };
    // The header is written once for each line before the first data row: first row 3 gives two
    // headers, first row 1 gives none. The second case maps slot 1 to column 0 and slot 3 to
    // column 2, so column 1 belongs to no field and stays empty between two separators: "Adam,
    // Eva;;Eva Adam".
    const QList<Case> cases{
        {CDelimitedTable::Participants,
         "Participants",
         {0, -1, 1, -1, 2, 3, 4, 5},
         3,
         "Nachname;Vorname;Verein;Klasse;Geburtsjahr;TTR-Wert\r\n"
         "Nachname;Vorname;Verein;Klasse;Geburtsjahr;TTR-Wert\r\n"
         "Adam;Eva;;;;\r\n"
         "Müller;Jörg;TTC Köln;Herren;1990;1612\r\n"},
        {CDelimitedTable::Participants,
         "Participants",
         {-1, 0, -1, 2},
         1,
         "Adam, Eva;;Eva Adam\r\n"
         "Müller, Jörg;;Jörg Müller\r\n"},
        {CDelimitedTable::Clubs,
         "Clubs",
         {1, 0, 2, 3, 4},
         3,
         "Ortsname;Verein;Bezirk;Kreis;Verband\r\n"
         "Ortsname;Verein;Bezirk;Kreis;Verband\r\n"
         "Aachen;SV Aachen;;;\r\n"
         "Köln;TTC Köln;Mittelrhein;Köln;WTTV\r\n"},
        {CDelimitedTable::Teams,
         "Teams",
         {0, 1, 2, 3},
         1,
         "Köln I;TTC Köln;SV Aachen;Herren\r\n"
         "Köln II;TTC Köln;;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.toStdString() + " first row " + std::to_string(c.firstRow));
        StoreLayout(c.layout, c.columns, c.firstRow);
        const QString out = extest::TempFile("out.csv");
        ASSERT_EQ(table->Export(c.table, out), 1);
        // Comparing whole files catches a wrong line end, an extra byte-order mark or a wrong
        // encoding, which a comparison of decoded lines could hide.
        EXPECT_EQ(extest::ReadBytes(out), zor::ToWindows1252(QString::fromUtf8(c.expected)));
    }
}

// Names a spreadsheet would run as formulas are written behind an apostrophe
// and in quotes; a name holding the separator or a quote is quoted. Reading
// the table back gives every name as it was stored, and an apostrophe that is
// part of a name in a table from elsewhere stays.
TEST_F(DelimitedTableTest, FormulaLikeNamesAreGuardedAndReadBackUnchanged)
{
    struct Case
    {
        const char* name;  // UTF-8
        const char* cell;  // as written
    };
    // A leading apostrophe in a name is guarded like a formula sign, so that reading can take
    // exactly one away: 't Hooft is written as ''t Hooft. Without this, a stored '=A1 would look
    // the same in the file as the guarded form of =A1 and would come back without its apostrophe.
    // A hyphen inside a name, as in Müller-Lüdenscheidt, needs no guard.
    const Case cases[] = {
        {"=HYPERLINK(\"http://x.example\";\"Klick\")", "\"'=HYPERLINK(\"\"http://x.example\"\";\"\"Klick\"\")\""},
        {"+49 Rot-Weiß", "\"'+49 Rot-Weiß\""},
        {"-2+3", "\"'-2+3\""},
        // A leading hyphen is guarded too: "-Meier" is a formula to a spreadsheet.
        {"-Meier", "\"'-Meier\""},
        {"@SUMME(A1)", "\"'@SUMME(A1)\""},
        {"\tTab", "\"'\tTab\""},
        {"'t Hooft", "\"''t Hooft\""},
        {"'=A1", "\"''=A1\""},
        {"Müller-Lüdenscheidt", "Müller-Lüdenscheidt"},
        {"Meier; Karl", "\"Meier; Karl\""},
        {"Bubi \"Blitz\"", "\"Bubi \"\"Blitz\"\"\""},
    };
    open();
    // Columns are last name, first name and club. First row 1 means no header, so the file holds
    // data rows alone.
    StoreLayout("Participants", {0, -1, 1, -1, 2}, 1);
    {
        CClubsSet c(doc.get(), doc->GetDatabase());
        c.Open();
        CPersonsSet p(doc.get(), doc->GetDatabase());
        p.Open();
        long id = 1;
        // Each name is stored both as a person and as that person's club, so the guard is checked
        // in two columns of the same row.
        for (const Case& k : cases) {
            c.AddNew();
            c.m_ID = id;
            c.m_Name = QString::fromUtf8(k.name);
            c.Update();
            p.AddNew();
            p.m_ID = id;
            p.m_Name = QString::fromUtf8(k.name);
            p.m_PreName = QStringLiteral("Anna");
            p.m_ClubID = id;
            p.Update();
            ++id;
        }
    }
    const QString out = extest::TempFile("formeln.csv");
    ASSERT_EQ(table->ExportParticipants(out), 1);
    // Splitting at line ends works here because none of the names contains one.
    const QStringList lines = zor::DecodeDelimitedText(extest::ReadBytes(out)).split("\r\n", Qt::SkipEmptyParts);
    for (const Case& k : cases) {
        const QString cell = QString::fromUtf8(k.cell);
        EXPECT_TRUE(lines.contains(cell + ";Anna;" + cell)) << k.name << "\n" << lines.join('\n').toStdString();
    }

    // Into a fresh file: every person and club by its own name.
    TearDown();
    // The layout stored above is still in the profile, so the new file is read with the same
    // columns it was written with.
    open();
    ASSERT_EQ(table->ImportParticipants(out), 1) << table->GetNotes().join('\n').toStdString();
    EXPECT_TRUE(table->GetNotes().isEmpty()) << table->GetNotes().join('\n').toStdString();
    QStringList expected, got;
    // Name and club name must be equal in each row. A person linked to the wrong club would show
    // up here even if all the clubs had been created correctly.
    for (const Case& k : cases)
        expected << QString::fromUtf8(k.name) + '|' + QString::fromUtf8(k.name);
    {
        CClubsSet c(doc.get(), doc->GetDatabase());
        // New IDs are given by the import, so the clubs are looked up by the ID stored with the
        // person instead of by the numbers used for the export.
        const QHash<long, QString> clubs = [&] {
            QHash<long, QString> names;
            c.Open();
            for (; !c.IsEOF(); c.MoveNext())
                names.insert(c.m_ID, c.m_Name);
            return names;
        }();
        CPersonsSet p(doc.get(), doc->GetDatabase());
        p.Open();
        for (; !p.IsEOF(); p.MoveNext())
            got << p.m_Name + '|' + clubs.value(p.m_ClubID);
    }
    expected.sort();
    got.sort();
    EXPECT_EQ(got, expected);

    // A table from elsewhere: a quoted field may hold the separator, an
    // apostrophe before a letter is part of the name.
    TearDown();
    open();
    const QByteArray in = zor::ToWindows1252(QString::fromUtf8("'t Hooft;Jan;\"TTC Nord; Süd\"\r\n"
                                                               "\"O'Neill\";\"Sean \"\"Mac\"\"\";\r\n"));
    ASSERT_EQ(table->ImportParticipants(file(in)), 1);
    const QStringList rows = persons();
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows[0].startsWith(QString::fromUtf8("'t Hooft|Jan|"))) << rows[0].toStdString();
    // The doubled quotes inside the quoted first name come back as single ones. The empty club
    // cell gives a null club ID and creates no club, which is why one club is expected below.
    EXPECT_TRUE(rows[1].startsWith(QString::fromUtf8("O'Neill|Sean \"Mac\"|null|"))) << rows[1].toStdString();
    EXPECT_EQ(count("Clubs"), 1);
    CClubsSet c(doc.get(), doc->GetDatabase());
    c.Open();
    EXPECT_EQ(c.m_Name, QString::fromUtf8("TTC Nord; Süd"));
}

TEST_F(DelimitedTableTest, ParticipantsRoundTripKeepsEveryField)
{
    open();
    StoreLayout("Participants", {0, -1, 1, -1, 2, 3, 4, 5}, 2);
    // This setting decides how birth dates are exported. With 1 the header reads "Geburtsdatum"
    // and the full date is written, so the 1970 in the input comes back as 01.01.1970. The
    // byte-exact export test, which does not set it, expects "Geburtsjahr" and the bare year.
    CRegistry().WriteProfileInt("ViewPlayers", "ShowBirthDate", 1);
    const QByteArray in =
        zor::ToWindows1252(QString::fromUtf8("Nachname;Vorname;Verein;Klasse;Geburtsdatum;TTR-Wert\r\n"
                                             "Beißner;Ärne;TTC Weiß-Rot Köln;Jungen 15;03.04.2010;1400\r\n"
                                             "Dahl;Olaf;;;;\r\n"
                                             "Zorn;Ute;SV Bonn;Damen;1970;\r\n"));
    ASSERT_EQ(table->ImportParticipants(file(in)), 1);
    // One import sends a single hint that covers all the tables it touched, not one per row.
    EXPECT_EQ(view.hints, QList<long>{0xD});  // participants, clubs, classes
    EXPECT_EQ(count("Persons"), 3);
    EXPECT_EQ(count("Clubs"), 2);
    // "Jungen 15" and "Damen" are created from their names in the file. Dahl's empty class cell
    // adds none.
    EXPECT_EQ(count("Classes"), 2);
    const QStringList rows = persons();
    EXPECT_TRUE(rows.contains(QStringLiteral("Dahl|Olaf|null|null|null|null|1"))) << rows.join('\n').toStdString();
    {
        CClassesSet k(doc.get(), doc->GetDatabase());
        k.Open();
        ASSERT_TRUE(k.FindFirst("Name = 'Jungen 15'"));
        // A class that the import creates itself gets its single competition switched on.
        EXPECT_EQ(k.m_SingleCompetition, 1);
    }
    const QString out = extest::TempFile("out.csv");
    ASSERT_EQ(table->ExportParticipants(out), 1);
    const QByteArray expected =
        zor::ToWindows1252(QString::fromUtf8("Nachname;Vorname;Verein;Klasse;Geburtsdatum;TTR-Wert\r\n"
                                             "Beißner;Ärne;TTC Weiß-Rot Köln;Jungen 15;03.04.2010;1400\r\n"
                                             "Dahl;Olaf;;;;\r\n"
                                             "Zorn;Ute;SV Bonn;Damen;01.01.1970;\r\n"));
    EXPECT_EQ(extest::ReadBytes(out), expected);

    // A second run finds every person: nothing new.
    ASSERT_EQ(table->ImportParticipants(file(in)), 1);
    EXPECT_EQ(count("Persons"), 3);
    // The rows include club and class IDs, so equality also shows that the second run found the
    // existing clubs and classes and did not create them again.
    EXPECT_EQ(persons(), rows);
}

TEST_F(DelimitedTableTest, CombinedNameColumnsAndUtf8WithByteOrderMark)
{
    open();
    // Slot 1 reads "Last, First" from column 0 and slot 3 reads "First Last" from column 1. Each
    // row of the file fills just one of the two.
    StoreLayout("Participants", {-1, 0, -1, 1}, 1);
    // The rows cover the splitting rules: the space before the comma is dropped, the last word of
    // "Anna Lena Groß" is the last name and the words before it the first names, and a single word
    // without a comma is a last name with an empty first name. The last line ends in a bare line
    // feed, which is accepted too.
    const QByteArray in = "\xEF\xBB\xBF" + QString::fromUtf8("Müller , Hans;\r\n;Anna Lena Groß\r\nSolo;\n").toUtf8();
    ASSERT_EQ(table->ImportParticipants(file(in)), 1);
    const QStringList rows = persons();
    ASSERT_EQ(rows.size(), 3);
    // Müller comes first in the file but Groß is expected first here, so stored rows cannot be
    // assumed to be in file order.
    EXPECT_TRUE(rows[0].startsWith(QString::fromUtf8("Groß|Anna Lena|"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(QString::fromUtf8("Müller|Hans|")));
    EXPECT_TRUE(rows[2].startsWith(QString::fromUtf8("Solo||")));
}

// Spreadsheets on Linux write UTF-8 without byte-order mark; older ones windows-1252.
TEST_F(DelimitedTableTest, ValidUtf8IsReadAsUtf8AndAnythingElseAsWindows1252)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* name;  // UTF-8
        const char* first;
    };
    const QByteArray utf8 = QString::fromUtf8("Müller, Jörg;\r\n").toUtf8();
    // The whole file is either valid UTF-8 or read as windows-1252. In the fourth case the byte C3
    // announces a two-byte UTF-8 character, but the letter l after it cannot continue one, so C3
    // becomes Ã and F6 becomes ö. The euro case splits its literal because a hex escape would
    // otherwise swallow the following e as another digit.
    const Case cases[] = {
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + utf8, "Müller", "Jörg"},
        {"UTF-8 without byte-order mark", utf8, "Müller", "Jörg"},
        {"windows-1252", zor::ToWindows1252(QString::fromUtf8("Müller, Jörg;\r\n")), "Müller", "Jörg"},
        {"windows-1252 whose bytes start like UTF-8", QByteArray("M\xC3ller, J\xF6rg;\r\n"), "MÃller", "Jörg"},
        {"windows-1252 euro sign",
         QByteArray("Stra\xDF"
                    "e \x80, Eva;\r\n"),
         "Straße €", "Eva"},
        {"pure ASCII", QByteArray("Mueller, Joerg;\r\n"), "Mueller", "Joerg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        // Only column 0 is mapped, although each row ends with a separator. The empty field after
        // it does not make the row a bad one, unlike the filled extra field in the test of bad
        // lines.
        StoreLayout("Participants", {-1, 0}, 1);
        ASSERT_EQ(table->ImportParticipants(file(c.bytes)), 1);
        const QStringList rows = persons();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows[0].startsWith(QString::fromUtf8(c.name) + u'|' + QString::fromUtf8(c.first) + u'|'))
            << rows[0].toStdString();
        TearDown();
    }
}

TEST_F(DelimitedTableTest, BadLinesAreReportedAndTheOthersImported)
{
    open();
    StoreLayout("Participants", {0, -1, 1, -1, 2, 3, 4, 5}, 2);
    {
        // Stored data a bad line must not destroy.
        CPersonsSet p(doc.get(), doc->GetDatabase());
        p.Open();
        p.AddNew();
        p.m_ID = 1;
        p.m_Name = "Alt";
        p.m_PreName = "Bert";
        p.m_BirthDate = COleDateTime(1980, 2, 3, 0, 0, 0);
        p.m_TTRValue = 1500;
        p.Update();
    }
    const QString longName = QString(60, QChar('x'));
    const QByteArray in = zor::ToWindows1252("Nachname;Vorname;Verein;Klasse;Geburtsjahr;TTR-Wert\r\n"
                                             "Erst;Anna;;;;\r\n"
                                             "Kaputt;Karl;Verein; mit Semikolon;Herren;1990;1400\r\n"
                                             "Alt;Bert;;;gestern;viel\r\n" +
                                             longName +
                                             ";Lang;;;;\r\n"
                                             "Letzt;Lisa;;;;\r\n");
    // One answer is enough, because the notes of the whole import are shown together in one box.
    ui.Answer(IDOK);
    ASSERT_EQ(table->ImportParticipants(file(in)), 1);
    const QStringList rows = persons();
    EXPECT_EQ(rows.size(), 4) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains("Alt|Bert|null|null|03.02.1980|1500|1"));
    EXPECT_TRUE(rows.contains("Erst|Anna|null|null|null|null|1"));
    EXPECT_TRUE(rows.contains("Letzt|Lisa|null|null|null|null|1"));
    // A name that is too long is cut to its first 50 characters and the person is still imported,
    // while the note quotes the full 60.
    EXPECT_TRUE(rows.contains(QString(50, QChar('x')) + "|Lang|null|null|null|null|1"));
    const QStringList notes = table->GetNotes();
    ASSERT_EQ(notes.size(), 4) << notes.join('\n').toStdString();
    EXPECT_TRUE(notes[0].startsWith("Zeile 3: 7 Felder"));
    EXPECT_TRUE(notes[1].startsWith("Zeile 4: Das Datum 'gestern'"));
    EXPECT_TRUE(notes[2].startsWith("Zeile 4: Die Zahl 'viel'"));
    EXPECT_TRUE(notes[3].startsWith("Zeile 5: '" + longName + "' ist länger als 50 Zeichen"));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(ui.Boxes()[0].text.contains("Zeile 3"));
}

TEST_F(DelimitedTableTest, FirstRowZeroReadsNothingAndMissingFileFails)
{
    open();
    StoreLayout("Participants", {0, -1, 1}, 0);
    // A first row of 0 switches the reading off: the import reports success, shows no box and
    // stores nothing.
    ASSERT_EQ(table->ImportParticipants(file("A;B\r\nC;D\r\n")), 1);
    EXPECT_EQ(count("Persons"), 0);
    ui.ExpectBox(Expect::Text("Das System kann den angegebenen Pfad nicht finden."));
    // The folder itself does not exist, so the message speaks of the path. The import command test
    // below uses a file name that does not exist in an existing folder and gets the message about
    // the file.
    EXPECT_EQ(table->ImportParticipants(extest::TempFile("fehlt/nichts.csv")), 0);
    ASSERT_EQ(ui.Boxes().size(), 1);
}

TEST_F(DelimitedTableTest, StartedClassAsksAndCancelKeepsEarlierRows)
{
    open();
    addClass(7, "Herren");
    QList<int> types;
    // Herren counts as started only for type 1, so the import must not stop at the answer for type
    // 0.
    host->classStatus = [&](long id, int type) {
        types << type;
        return id == 7 && type == 1 ? 1 : 0;
    };
    const QByteArray in = "N;V;C;K\r\nA;a;;Damen\r\nB;b;;Herren\r\nC;c;;Herren\r\nD;d;;Damen\r\n";
    // Asked at its row; "Abbrechen" ends the import there, the rows before it stay imported.
    ui.Answer(IDCANCEL, Expect::Id(16617));
    // Cancelling is not a failure: the import returns 1 and keeps what it read before the
    // question.
    ASSERT_EQ(table->ImportParticipants(file(in)), 1);
    ui.VerifyAllUsed();
    const QStringList rows = persons();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith("A|a|"));
    // Both calls come from row B. Row A's class Damen is not stored yet, so there is no status to
    // ask for, and rows C and D are never reached.
    EXPECT_EQ(types, (QList<int>{0, 1})) << "the reading ends at the first row of the started class";
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].text,
              QString::fromUtf8("Der Teilnehmer 'B, b' kann nicht importiert werden, weil mindestens einer der "
                                "Wettbewerbe der Klasse 'Herren' schon begonnen hat."));
    // The masks keep only the buttons and the icon, so other bits of the box type do not matter
    // here.
    EXPECT_EQ(ui.Boxes()[0].type & (MB_TYPEMASK | MB_ICONMASK), MB_OKCANCEL | MB_ICONEXCLAMATION);
}

// Importing into classes already started: every row of a started class is asked about at its place in the
// file, a stored person too; "OK" passes the row over and the reading goes on.
TEST_F(DelimitedTableTest, StartedClassesAreAskedRowByRow)
{
    struct Case
    {
        const char* name;
        QByteArray rows;           // after the stored person "Ährenfeld, Günther" of Herren (born 1970, TTR 1500)
        QList<const char*> asked;  // the persons asked about, in order
        int imported;              // persons afterwards
    };
    const Case cases[] = {
        {"TheStoredPersonUnchanged", "Ährenfeld;Günther;Herren;1970;1500\r\n", {"Ährenfeld, Günther"}, 1},
        {"OneNewPerson", "Bauer;Anna;Herren;;\r\nKern;Lea;Damen;;\r\n", {"Bauer, Anna"}, 2},
        {"TwoClasses",
         "Bauer;Anna;Herren;;\r\nKern;Lea;Senioren;;\r\nAhrens;Bernd;Damen;;\r\n",
         {"Bauer, Anna", "Kern, Lea"},
         2},
        {"ThreeOfOneClass", "A;a;Herren;;\r\nB;b;Herren;;\r\nC;c;Herren;;\r\n", {"A, a", "B, b", "C, c"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // No club column: the rows are last name, first name, class, birth date and TTR value,
        // without a header.
        StoreLayout("Participants", {0, -1, 1, -1, -1, 2, 3, 4}, 1);
        addClass(7, "Herren");
        addClass(8, "Damen");
        addClass(9, "Senioren");
        {
            CPersonsSet p(doc.get(), doc->GetDatabase());
            p.Open();
            p.AddNew();
            p.m_ID = 100001;
            p.m_Name = u("Ährenfeld");
            p.m_PreName = u("Günther");
            p.m_ClassID = 7;
            p.m_BirthDate.SetDateTime(1970, 1, 1, 0, 0, 0);
            p.m_TTRValue = 1500;
            p.m_Announced = 1;
            p.Update();
        }
        // Herren and Senioren have started, whatever type is asked for, and Damen has not. Rows of
        // Damen must therefore go through without a question.
        host->classStatus = [](long id, int) { return id == 7 || id == 9 ? 1 : 0; };
        QStringList told;
        // The answers are queued before the import in the expected order, each tied to its full
        // text. A question that comes out of order or names the wrong class then does not match.
        for (const char* who : c.asked) {
            const QString name = QString::fromUtf8(who);
            const QString cls =
                name == QStringLiteral("Kern, Lea") ? QStringLiteral("Senioren") : QStringLiteral("Herren");
            told << u("Der Teilnehmer '%1' kann nicht importiert werden, weil mindestens einer der Wettbewerbe der "
                      "Klasse '%2' schon begonnen hat.")
                        .arg(name, cls);
            ui.Answer(IDOK, Expect::Text(told.last()));
        }
        EXPECT_EQ(table->ImportParticipants(file(zor::ToWindows1252(QString::fromUtf8(c.rows)))), 1);
        ui.VerifyAllUsed();
        EXPECT_EQ(ui.Texts(), told);
        // The stored person is included in the count. In "TwoClasses" Bauer and Kern are passed
        // over and Ahrens is added, which makes 2.
        EXPECT_EQ(count("Persons"), c.imported);
        // The stored person is as it was.
        EXPECT_TRUE(persons().first().startsWith(u("Ährenfeld|Günther|")));
        // persons() goes by ID, so taking the first row also relies on new persons getting IDs
        // above 100001.
        EXPECT_TRUE(persons().first().endsWith(u("|7|01.01.1970|1500|1"))) << persons().first().toStdString();
        // The port collects texts over the whole test, and the next case compares the complete
        // list again, so it has to start empty.
        ui.Clear();
        doc->RemoveView(&view);
        TearDown();
        // With the document gone, the TearDown that the framework runs after the last case skips
        // closing the database.
        doc.reset();
    }
}

TEST_F(DelimitedTableTest, ClubsAndTeamsImport)
{
    open(3);
    // Slot 0 is the club name and slot 1 the city. The layout swaps their columns, so the city
    // comes first in the file.
    StoreLayout("Clubs", {1, 0, 2, 3, 4}, 2);
    const QByteArray clubs = zor::ToWindows1252(QString::fromUtf8("Ort;Verein;Bezirk;Kreis;Verband\r\n"
                                                                  ";TTC Grün-Weiß Bonn;Mittelrhein;Bonn;WTTV\r\n"
                                                                  "Bonn;TTC Grün-Weiß Bonn;;;\r\n"
                                                                  "Siegburg;SSV Siegburg;;;\r\n"));
    ASSERT_EQ(table->ImportClubs(file(clubs)), 1);
    {
        CClubsSet c(doc.get(), doc->GetDatabase());
        c.Open();
        // Three rows give two clubs, because two of them name the same one. The first lacks the
        // city and the second lacks everything else. The stored club ends up with both parts, so
        // an empty cell does not wipe out a value that is already there.
        EXPECT_EQ(c.GetRecordCount(), 2);
        ASSERT_TRUE(c.FindFirst(QString::fromUtf8("Name = 'TTC Grün-Weiß Bonn'")));
        EXPECT_EQ(c.m_City, "Bonn");
        EXPECT_EQ(c.m_Region, "Mittelrhein");
        EXPECT_EQ(c.m_District, "Bonn");
        EXPECT_EQ(c.m_Federation, "WTTV");
    }
    StoreLayout("Teams", {0, 1, 2, 3}, 1);
    const QByteArray teams = zor::ToWindows1252(QString::fromUtf8("Bonn I;TTC Grün-Weiß Bonn;;Herren\r\n"
                                                                  "Mix;TTC Grün-Weiß Bonn;SSV Siegburg;Herren\r\n"
                                                                  "Ohne;;;\r\n"));
    ASSERT_EQ(table->ImportTeams(file(teams)), 1);
    // The same file again: the counts below stay at three teams, two clubs and one class, because
    // the second run finds them by name.
    ASSERT_EQ(table->ImportTeams(file(teams)), 1);
    // Clubs; then twice teams, clubs and classes.
    EXPECT_EQ(view.hints, (QList<long>{0x4, 0x8005, 0x8005}));
    CTeamsSet t(doc.get(), doc->GetDatabase());
    t.Open();
    EXPECT_EQ(t.GetRecordCount(), 3);
    ASSERT_TRUE(t.FindFirst("Name = 'Bonn I'"));
    // An empty second club is stored as a copy of the first, the counterpart of the export that
    // leaves it empty when both are equal.
    EXPECT_EQ(t.m_ClubID2, t.m_ClubID);
    EXPECT_EQ(t.m_Announced, 1);
    ASSERT_TRUE(t.FindFirst("Name = 'Mix'"));
    EXPECT_NE(t.m_ClubID2, t.m_ClubID);
    ASSERT_TRUE(t.FindFirst("Name = 'Ohne'"));
    // Without a club name the ID stays null, and no club with an empty name is created.
    EXPECT_TRUE(t.IsFieldNull(&t.m_ClubID));
    EXPECT_TRUE(t.IsFieldNull(&t.m_ClassID));
    EXPECT_EQ(count("Clubs"), 2);
    EXPECT_EQ(count("Classes"), 1);
}

}  // namespace

namespace {

TEST_F(DelimitedTableTest, ImportCommandBacksUpAndRestoresAfterAFailure)
{
    open();
    // The host stands in for the layout dialog, and this is the table it answers with. It is set
    // again before each command below.
    host->tables = {CDelimitedTable::Participants};
    // The row has two fields while the built-in layout goes up to four columns. Fields left off at
    // the end of a row count as empty, so the person is imported. The header is skipped because
    // the built-in first row is 2.
    ASSERT_EQ(table->ImportTableFile(file("N;V\r\nA;a\r\n", "Liste.csv")), 1);
    EXPECT_EQ(host->captions, QStringList{"zum Importieren aus 'Liste.csv' "});
    // The backup has to come before anything is written, and the last step follows only after a
    // successful import. The failures below stop after "backup".
    EXPECT_EQ(host->steps, (QStringList{"backup", "after import"}));
    EXPECT_EQ(count("Persons"), 1);

    // A file that cannot be read fails while the import reads, before anything
    // is written: the backup is made, and there is nothing to restore.
    host->steps.clear();
    host->tables = {CDelimitedTable::Participants};
    ui.ExpectBox(Expect::Text("Das System kann die angegebene Datei nicht finden."));
    EXPECT_EQ(table->ImportTableFile(extest::TempFile("fehlt.csv")), 0);
    EXPECT_EQ(host->steps, (QStringList{"backup"}));
    EXPECT_EQ(ui.Texts().size(), 1);
    EXPECT_EQ(count("Persons"), 1);

    // A clubs' or teams' table is read before the transaction too: nothing to restore.
    for (const int kind : {int(CDelimitedTable::Clubs), int(CDelimitedTable::Teams)}) {
        host->steps.clear();
        host->tables = {kind};
        ui.ExpectBox(Expect::Text("Das System kann die angegebene Datei nicht finden."));
        EXPECT_EQ(table->ImportTableFile(extest::TempFile("fehlt.csv")), 0) << kind;
        EXPECT_EQ(host->steps, (QStringList{"backup"})) << kind;
    }
    // The texts add up over the test: one from the participants' file and one each for clubs and
    // teams.
    EXPECT_EQ(ui.Texts().size(), 3);

    // Cancel in the layout dialog, or a failed backup: nothing happens.
    host->steps.clear();
    host->tables = {-1};
    EXPECT_EQ(table->ImportTableFile(file("N;V\r\nB;b\r\n")), 0);
    // The backup is made only after the dialog has been accepted, so cancelling leaves no step at
    // all.
    EXPECT_TRUE(host->steps.isEmpty());
    host->backupSucceeds = false;
    host->tables = {CDelimitedTable::Participants};
    EXPECT_EQ(table->ImportTableFile(file("N;V\r\nB;b\r\n")), 0);
    // The attempt is recorded even though it fails, and the import ends there: person B is not
    // stored and the count stays at 1.
    EXPECT_EQ(host->steps, QStringList{"backup"});
    EXPECT_EQ(count("Persons"), 1);
}

}  // namespace

namespace {

TEST_F(DelimitedTableTest, TeamOfAStartedClassIsAskedAbout)
{
    open(3);
    StoreLayout("Teams", {0, 1, 2, 3}, 1);
    addClass(100001, "Herren");
    QList<int> types;
    host->classStatus = [&](long, int type) {
        types << type;
        // Started for any class and any type, so both teams must be asked about.
        return 1;
    };
    // One question per team, in the file's order.
    ui.Answer(IDOK, Expect::Id(16618));
    ui.Answer(IDOK, Expect::Id(16618));
    ASSERT_EQ(table->ImportTeams(file("Bonn I;TTC Bonn;;Herren\r\nBonn II;TTC Bonn;;Herren\r\n")), 1);
    ui.VerifyAllUsed();
    EXPECT_EQ(count("Teams"), 0);
    // Teams ask with type 3, once per row, where the participants' test above sees types 0 and 1.
    EXPECT_EQ(types, (QList<int>{3, 3}));
    EXPECT_EQ(ui.Texts(), (QStringList{u("Die Mannschaft 'Bonn I' kann nicht importiert werden, weil mindestens "
                                         "einer der Wettbewerbe der Klasse 'Herren' schon begonnen hat."),
                                       u("Die Mannschaft 'Bonn II' kann nicht importiert werden, weil mindestens "
                                         "einer der Wettbewerbe der Klasse 'Herren' schon begonnen hat.")}));
}

}  // namespace

namespace {

// A teams' table is read and its questions answered before the file's write
// lock is taken: another computer writes while the import asks. What it
// committed is read again before the import writes, so the club it added
// meanwhile is not added a second time.
TEST_F(DelimitedTableTest, ATeamsTableIsReadAndAskedAboutWithoutTheWriteLock)
{
    open(3);
    StoreLayout("Teams", {0, 1, 2, 3}, 1);
    addClass(100001, "Herren");
    int statusAsked = 0;
    bool otherWrote = false;
    host->classStatus = [&](long, int) {
        // The callback runs while the import is reading, which makes it the point where another
        // computer can write. It writes on the first call only, since the second reading asks for
        // the status again and the same ID would be inserted twice.
        if (statusAsked++ == 0) {
            try {
                zortest::ExecRaw(path, "INSERT INTO Clubs (ID, Name, City) VALUES (5000, 'TTC Bonn', 'Bonn')");
                otherWrote = true;
            } catch (const std::exception& e) {
                // The exception is caught here so that it does not travel up through the import.
                // If the import held the write lock, the insert would fail and the test would
                // report it at this place.
                ADD_FAILURE() << "the other computer could not write: " << e.what();
            }
        }
        return 1;
    };
    // Only one answer is queued although the table is read twice, so the user is not asked the
    // same question again after the second reading. The text given is just the beginning of the
    // message.
    ui.Answer(IDOK, Expect::Text("Die Mannschaft 'Alt' kann nicht importiert werden"));
    // ImportTable is called here instead of ImportTeams, because the reading before the lock and
    // the second reading belong to the command around the import.
    ASSERT_EQ(table->ImportTable(CDelimitedTable::Teams, file("Alt;TTC Bonn;;Herren\r\nNeu;TTC Bonn;;\r\n")), 1);
    ui.VerifyAllUsed();
    EXPECT_TRUE(otherWrote);
    EXPECT_GE(statusAsked, 2) << "the table was read again after the other computer's commit";
    EXPECT_EQ(count("Clubs"), 1);
    CTeamsSet t(doc.get(), doc->GetDatabase());
    t.Open();
    ASSERT_TRUE(t.FindFirst("Name = 'Neu'"));
    // "Neu" has no class and is imported without a question. Its club must be the one the other
    // computer added with ID 5000, which shows that the look-up used the fresh data.
    EXPECT_EQ(t.m_ClubID, 5000);
    EXPECT_FALSE(t.FindFirst("Name = 'Alt'"));
}

}  // namespace

// Birth dates as lists give them: a year alone is 1 January of it, a date is
// itself, and a year outside the calendar's range is reported, not stored.
TEST_F(DelimitedTableTest, BirthYearsAndDates)
{
    open();
    StoreLayout("Participants", {0, -1, 1, -1, 2, 3, 4, 5}, 2);
    struct Case
    {
        const char* name;
        const char* birth;
        const char* stored;  // as persons() shows it
    };
    // A two-digit year is completed, so 92 becomes 1992. "0099" has four digits and is taken as
    // the year 99, which is refused. " 1994" is refused because of its leading space, so the cell
    // is not trimmed before it is read.
    const Case cases[] = {
        {"Jahr", "1990", "01.01.1990"}, {"Datum", "07.05.1991", "07.05.1991"},
        {"Kurz", "92", "01.01.1992"},   {"Iso", "1993-06-08", "08.06.1993"},
        {"Frueh", "0099", "null"},      {"Leer", " 1994", "null"},
    };
    QByteArray in = "Nachname;Vorname;Verein;Klasse;Geburtsjahr;TTR-Wert\r\n";
    for (const Case& c : cases)
        in += QByteArray(c.name) + ";Vera;;;" + c.birth + ";\r\n";
    ui.Answer(IDOK);
    ASSERT_EQ(table->ImportParticipants(file(in)), 1);
    const QStringList rows = persons();
    for (const Case& c : cases)
        EXPECT_TRUE(rows.contains(QString("%1|Vera|null|null|%2|null|1").arg(c.name, c.stored)))
            << c.birth << "\n"
            << rows.join('\n').toStdString();
    const QStringList notes = table->GetNotes();
    ASSERT_EQ(notes.size(), 2) << notes.join('\n').toStdString();
    EXPECT_TRUE(notes[0].contains("'0099'"));
    EXPECT_TRUE(notes[1].contains("' 1994'"));
}

// Our own export reads back as the persons it held: letters windows-1252 has
// no byte for go into a UTF-8 file with a byte-order mark instead of "?", a
// name with a line break stays one name, and a table whose texts all fit stays
// windows-1252 byte for byte.
TEST_F(DelimitedTableTest, OwnExportReadsBackAsTheSamePersons)
{
    struct Case
    {
        const char* name;  // UTF-8
        const char* preName;
        const char* club;
        const char* row;  // the row in a windows-1252 file; null: UTF-8 with a byte-order mark
    };
    // A null row means that the export must switch to UTF-8, because of letters such as Ł, Đ, ş or
    // ř. The other rows give the exact windows-1252 text: line breaks force quotes and keep their
    // own form, and a lone "-" or "=" is guarded like any formula, in the club column too.
    const Case cases[] = {
        {"Nowak", "Łukasz", "KS Łódź", nullptr},
        {"Đoković", "Novak", "", nullptr},
        {"Yılmaz", "Şükrü", "", nullptr},
        {"Dvořák", "Antonín", "TJ Sokol", nullptr},
        {"Meier\nSchulze", "Anna", "", "\"Meier\nSchulze\";Anna;\r\n"},
        {"Meier\r\nSchulze", "Berta", "TTC Zeile\nZwei", "\"Meier\r\nSchulze\";Berta;\"TTC Zeile\nZwei\"\r\n"},
        {"-", "Strich", "", "\"'-\";Strich;\r\n"},
        {"=", "Gleich", "=", "\"'=\";Gleich;\"'=\"\r\n"},
        {"Müller", "Jörg", "TTC Köln", "Müller;Jörg;TTC Köln\r\n"},
        // Fits windows-1252, but those bytes are valid UTF-8 and would read back as "Müller".
        {"MÃ¼ller", "Anna", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        StoreLayout("Participants", {0, -1, 1, -1, 2}, 2);
        {
            CClubsSet k(doc.get(), doc->GetDatabase());
            k.Open();
            CPersonsSet p(doc.get(), doc->GetDatabase());
            p.Open();
            p.AddNew();
            p.m_ID = 1;
            // This plain person without a club is present in each case, so the special row is
            // never alone in the file and its neighbour can be checked as well.
            p.m_Name = "Adam";
            p.m_PreName = "Eva";
            p.Update();
            p.AddNew();
            p.m_ID = 2;
            p.m_Name = QString::fromUtf8(c.name);
            p.m_PreName = QString::fromUtf8(c.preName);
            // An empty club text means no club: none is created and the person's club ID stays
            // unset.
            if (*c.club) {
                k.AddNew();
                k.m_ID = 1;
                k.m_Name = QString::fromUtf8(c.club);
                k.Update();
                p.m_ClubID = 1;
            }
            p.Update();
        }
        // Taken before the export, as the reference for both imports below.
        const QStringList stored = names();
        const QString out = extest::TempFile("eigen.csv");
        ASSERT_EQ(table->ExportParticipants(out), 1);
        const QByteArray bytes = extest::ReadBytes(out);
        if (c.row) {
            EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
            // The header is expected at the very start of the file, so nothing may come before it
            // in a windows-1252 export.
            EXPECT_TRUE(bytes.startsWith("Nachname;Vorname;Verein\r\n"));
            EXPECT_TRUE(bytes.contains(zor::ToWindows1252(QString::fromUtf8(c.row)))) << bytes.toStdString();
            EXPECT_TRUE(bytes.contains("Adam;Eva;\r\n"));
        } else {
            EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << bytes.toStdString();
            // The three bytes of the byte-order mark are skipped before decoding.
            EXPECT_TRUE(QString::fromUtf8(bytes.mid(3))
                            .contains(QString::fromUtf8(c.name) + u';' + QString::fromUtf8(c.preName)));
        }

        // Back into the same file: every person found, none added.
        ASSERT_EQ(table->ImportParticipants(out), 1) << table->GetNotes().join('\n').toStdString();
        EXPECT_TRUE(table->GetNotes().isEmpty()) << table->GetNotes().join('\n').toStdString();
        EXPECT_EQ(names(), stored);
        // The club has to be found by its name as read back from the file. A name changed on the
        // way would add a second club.
        EXPECT_EQ(count("Clubs"), *c.club ? 1 : 0);

        // Into a fresh file: the same names.
        TearDown();
        open();
        ASSERT_EQ(table->ImportParticipants(out), 1) << table->GetNotes().join('\n').toStdString();
        EXPECT_EQ(names(), stored);
        TearDown();
    }
}

// A quoted field may span lines, and notes name the line a row starts on; a
// quote left open up to the end of the file is refused before anything is
// written.
TEST_F(DelimitedTableTest, QuotedFieldsSpanLinesAndAnOpenQuoteImportsNothing)
{
    open();
    StoreLayout("Participants", {0, -1, 1, -1, 2}, 2);
    ui.Answer(IDOK);
    const QByteArray spanning = zor::ToWindows1252(QString::fromUtf8("Nachname;Vorname;Verein\r\n"
                                                                     "\"Groß\nKlein\";Ida;\"TTC\r\nNord\"\r\n"
                                                                     "Kaputt;Karl;Verein;zu viel\r\n"
                                                                     "Letzt;Lisa;\r\n"));
    ASSERT_EQ(table->ImportParticipants(file(spanning)), 1);
    QStringList rows = persons();
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    EXPECT_EQ(names(), (QStringList{QString::fromUtf8("Groß\nKlein|Ida|TTC\r\nNord"), "Letzt|Lisa|"}));
    ASSERT_EQ(table->GetNotes().size(), 1);
    EXPECT_TRUE(table->GetNotes()[0].startsWith("Zeile 5: 4 Felder")) << table->GetNotes()[0].toStdString();

    struct Case
    {
        const char* what;
        QByteArray bytes;
        int line;  // where the open field's row starts
    };
    const Case cases[] = {
        {"open in a data line", "Nachname;Vorname;Verein\r\nNeu;Nina;\r\n\"Offen;Olaf;\r\nLetzt;Lars;\r\n", 3},
        {"open in the last line without line end", "Nachname;Vorname;Verein\r\nNeu;Nina;\r\nOffen;\"Olaf", 3},
        {"closed quote, then one open", "Nachname;Vorname;Verein\r\n\"Neu\r\nNina\";N;\r\n\"Offen;Olaf;\r\n", 4},
        {"open in the header", "\"Nachname;Vorname;Verein\r\nNeu;Nina;\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ExpectBox(Expect::Text(QStringLiteral("Die Datei 'offen.csv' kann nicht importiert werden: Das Feld, das "
                                                 "in Zeile %1 mit einem Anführungszeichen beginnt")
                                      .arg(c.line)));
        EXPECT_EQ(table->ImportParticipants(file(c.bytes, "offen.csv")), 0);
        // Nina stands before the open quote in the first two cases and must not be stored either:
        // the file is refused as a whole, unlike a file with single bad lines.
        EXPECT_EQ(persons(), rows);
        EXPECT_EQ(count("Clubs"), 1);
        ui.VerifyAllUsed();
    }
    // Through the import command: one message, nothing written.
    ui.ExpectBox(Expect::Id(IDS_IMPORT_QUOTE_NOT_CLOSED));
    EXPECT_EQ(table->ImportTable(CDelimitedTable::Participants, file(cases[0].bytes, "offen.csv")), 0);
    EXPECT_EQ(persons(), rows);
}
