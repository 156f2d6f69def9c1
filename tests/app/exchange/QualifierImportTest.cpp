// Mini-championship qualifier lists: the line rules, and the import of
// clubs, persons and entries with its questions and a second run.

#include "ExchangeTestUtil.h"

#include "exchange/QualifierImport.h"
#include "exchange/QualifierRecord.h"

#include "dao/DaoRecordset.h"
#include "foundation/lists/TTClubList.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TourneySet.h"
#include "strings/StringUtil.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

#include <memory>

using zortest::Expect;

namespace {

// Checks how one semicolon-separated qualifier line is split into fields, and how a whole list
// becomes persons, clubs and entries in a tournament database. The parsing cases need no database;
// the other tests share a fixture that builds a file with one class and one competition. Each
// import test writes a list to a temporary file, scripts the answers to the expected message
// boxes, runs the import against a test host and then reads the tables back. The host's
// classStatus callback decides whether a class counts as started, and in one test it also serves
// as the moment at which a second writer steps in. Answers have to be scripted before the import
// call, because the questions come up while it runs.
TEST(QualifierRecord, FieldChecksAndMailInPhoneColumn)
{
    struct Case
    {
        const char* line;
        int field;
        const char* expected;
    };
    // Field numbers start at 1, so "Hauptstr. 1" is field 11 and "77" is field 17. A field that
    // fails its check comes back empty: a street starting with a digit, a postal code with a
    // letter, a town in lower case, a phone number starting with letters. A mail address in phone
    // field 14 moves to field 15 and replaces the "weg" there, while field 16 stays "TTC". Text
    // after field 17 is dropped, so field 18 is empty even though the line holds "18".
    const QList<Case> cases{
        {"a;b;c;d;e;f;1;Max;Muster;1.1.2015;Hauptstr. 1;53111;Bonn;0228/12-3;m@x.de;TTC;77", 11, "Hauptstr. 1"},
        {"a;b;c;d;e;f;1;Max;Muster;1.1.2015;Hauptstr. 1;53111;Bonn;0228/12-3;m@x.de;TTC;77", 14, "0228/12-3"},
        {"a;b;c;d;e;f;1;Max;Muster;1.1.2015;Hauptstr. 1;53111;Bonn;0228/12-3;m@x.de;TTC;77", 17, "77"},
        {"a;b;c;d;e;f;1;Max;Muster;;1. Straße;5311A;bonn;Tel. 1;;TTC;", 11, ""},
        {"a;b;c;d;e;f;1;Max;Muster;;1. Straße;5311A;bonn;Tel. 1;;TTC;", 12, ""},
        {"a;b;c;d;e;f;1;Max;Muster;;1. Straße;5311A;bonn;Tel. 1;;TTC;", 13, ""},
        {"a;b;c;d;e;f;1;Max;Muster;;1. Straße;5311A;bonn;Tel. 1;;TTC;", 14, ""},
        {"a;b;c;d;e;f;1;Max;Muster;;;;Bonn;m@x.de;weg;TTC;77", 14, ""},
        {"a;b;c;d;e;f;1;Max;Muster;;;;Bonn;m@x.de;weg;TTC;77", 15, "m@x.de"},
        {"a;b;c;d;e;f;1;Max;Muster;;;;Bonn;m@x.de;weg;TTC;77", 16, "TTC"},
        // The last field is not checked: no ";" follows it.
        {"a;b;c;d;e;f;1;Max;Muster;;;;bonn", 13, "bonn"},
        {"a;b;c;d;e;f;1;Max;Muster;;;;;;;;17;18;19", 17, "17"},
        {"a;b;c;d;e;f;1;Max;Muster;;;;;;;;17;18;19", 18, ""},
    };
    for (const Case& c : cases) {
        // A new record for each case keeps fields of an earlier line from showing through.
        QualifierRecord r;
        r.Parse(QString::fromUtf8(c.line));
        EXPECT_EQ(r.Get(c.field), QString::fromUtf8(c.expected)) << c.line << " field " << c.field;
    }
    // A null line parses to 0 fields, and asking for a field afterwards yields an empty string.
    QualifierRecord empty;
    EXPECT_EQ(empty.Parse(QString()), 0);
    EXPECT_EQ(empty.Get(1), QString());
}

// Gives each test its own document on a mini-championship file in which only the class "Jungen 10"
// and its singles competition exist. Any other class name in a list is therefore unknown unless
// the test adds it.
class QualifierImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = extest::MakeFile("Mini.zorx", 4, "mini-Meisterschaften Kreisentscheid");
        // The document is created before the first assertion, so TearDown has an object to close
        // even when opening the file fails.
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
        doc->SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
        CClassesSet k(doc.get(), doc->GetDatabase());
        k.Open();
        k.AddNew();
        // The IDs are set by hand because the tests name 100001 literally, in raw SQL, in the
        // status callback and when checking an entry's competition.
        k.m_ID = 100001;
        k.m_Name = "Jungen 10";
        k.Update();
        CCompetitionsSet c(doc.get(), doc->GetDatabase());
        c.Open();
        c.AddNew();
        c.m_ID = 100001;
        c.m_Name = "Jungen 10 Einzel";
        // This link ties the competition to the class above; an imported "Jungen 10" player is
        // expected to get an entry in it.
        c.m_ClassID = 100001;
        c.m_CompType = 0;
        c.m_TourneyStage = 1;
        c.Update();
    }
    // Unused scripted answers are not checked here; a test that depends on the exact number of
    // questions calls ui.VerifyAllUsed itself.
    void TearDown() override { doc->CloseDatabase(); }
    // Opens a new recordset on each call, so the number reflects the rows stored at that moment.
    // The name goes into the SQL text as it is, so pass plain table names only.
    int count(const QString& table)
    {
        CDaoRecordset s(doc->GetDatabase());
        s.Open(dbOpenDynaset, "SELECT * FROM [" + table + "]");
        return int(s.GetRecordCount());
    }

    // Kept beside the document because the raw SQL helpers reach the same file by its path, not
    // through the document.
    QString path;
    std::unique_ptr<CExchangeDocument> doc;
    zortest::ScriptedUiPort ui;
};

const char* kList =
    "Ebene;Bezirk;Ausrichter;-;Altersklasse;Geschlecht;Platz;Vorname;Nachname;Geburtsdatum;Straße;PLZ;Ort;Telefon;"
    "E-Mail;Verein;VereinsNr\r\n"
    "Kreisentscheid;Mittelrhein;TTC Bonn;;Jungen 10;m;1;Max;Muster;03.04.2015;Hauptstr. 1;53111;Bonn;0228 123;"
    "max@example.org;TTC Bonn;\r\n"
    "Kreisentscheid;Mittelrhein;TTC Bonn;;Jungen 10;m;5;Fünf;Platz;;;;Bonn;;;;\r\n"
    "Kreisentscheid;Mittelrhein;TTC Bonn;;Jungen 10;m;x;Kein;Platz;;;;Bonn;;;;\r\n"
    "Kreisentscheid;Mittelrhein;TTC Bonn;;Jungen 10;m;2;Paul;Post;;;;Siegburg;paul@example.org;weg;;\r\n"
    "Kreisentscheid;Mittelrhein;;;Jungen 10;m;3;Otto;Ohne;;1. Straße;5311A;;;;;\r\n"
    "Kreisentscheid;Mittelrhein;;;Jungen 99;m;1;Zu;Alt;;;;Bonn;;;;\r\n"
    "Kreisentscheid;Mittelrhein;;;Jungen 10;m;4;Datum;Falsch;30.02.2015;;;Bonn;;;;\r\n"
    "Kreisentscheid;Mittelrhein;;;Jungen 10;m;1;Kurz\r\n";

// Runs the same list twice on one database. The first run is checked down to single columns; the
// second has to leave all three row counts as they were.
TEST_F(QualifierImportTest, ImportsPlacedPlayersAndASecondRunOnlyUpdates)
{
    const QString file = extest::TempFile("quali.csv");
    extest::WriteBytes(file, zor::ToWindows1252(QString::fromUtf8(kList)));
    // A club list gives the district of the town within the line's region.
    const QString zev = extest::TempFile("clubs.zev");
    // Both towns lie in the region "Mittelrhein" that the list lines name. The lines carry no club
    // number, so the 4711 and the districts checked below can only come from this file.
    extest::WriteBytes(zev, "Verein;Ortsname;Bezirk;Kreis;VereinsNr\r\nTTC Bonn;Bonn;Mittelrhein;Bonn;4711\r\n"
                            "SSV Siegburg;Siegburg;Mittelrhein;Rhein-Sieg;4712\r\n");
    CTTClubList clubList;
    ASSERT_TRUE(clubList.Read(zev));

    extest::TestHost host(doc.get());
    CQualifierImport import(doc.get(), host);
    ui.Answer(IDOK, Expect::Text("Altersklasse 'Jungen 99' existiert nicht"));  // the unknown class
    ui.ExpectBox(Expect::Text("Beim Importieren gab es folgende Hinweise:"));
    ASSERT_EQ(import.Import(file, 4, &clubList, "WTTV"), 1);
    // Falsch is among the four: an impossible date costs a note, not the player.
    EXPECT_EQ(count("Persons"), 4);
    // The clubs are Bonn, Siegburg and "unbekannt". Falsch names the town Bonn as Muster does and
    // shares that club.
    EXPECT_EQ(count("Clubs"), 3);
    EXPECT_EQ(count("CompPlayers"), 4);
    EXPECT_FALSE(host.steps.contains("after import")) << "the list ends with its hint, no namesake pass";
    QStringList texts = ui.Texts();
    ASSERT_GE(texts.size(), 1);
    EXPECT_EQ(texts[0], QString::fromUtf8(
                            "Die für den Teilnehmer 'Alt, Zu' angegebene Altersklasse 'Jungen 99' existiert nicht."));
    // Only the bad date and the short line leave notes. The lines with place 5 and place "x" are
    // passed over silently, and the unknown class was already reported by its question.
    const QStringList notes = import.GetNotes();
    ASSERT_EQ(notes.size(), 2) << notes.join('\n').toStdString();
    EXPECT_TRUE(notes[0].startsWith("Zeile 8: Das Datum '30.02.2015'"));
    EXPECT_TRUE(notes[1].startsWith("Zeile 9: Die Zeile hat nur 8 Felder"));

    CPersonsSet p(doc.get(), doc->GetDatabase());
    CClubsSet c(doc.get(), doc->GetDatabase());
    p.Open();
    c.Open();
    ASSERT_TRUE(p.FindFirst("Name = 'Muster'"));
    // The parts are joined by line breaks, with postal code and town sharing a line.
    EXPECT_EQ(p.m_TextField, "Hauptstr. 1\r\n53111 Bonn\r\n0228 123\r\nmax@example.org\r\nTTC Bonn");
    EXPECT_EQ(p.m_Sex, 1);
    EXPECT_EQ(p.m_Organizer, "TTC Bonn");
    EXPECT_EQ(p.m_BirthDate.Format("%d.%m.%Y"), "03.04.2015");
    ASSERT_TRUE(c.FindFirst("ID = " + QString::number(p.m_ClubID)));
    // The club is named after the town, while the name "TTC Bonn" goes into the short name.
    EXPECT_EQ(c.m_Name, "Bonn");
    EXPECT_EQ(c.m_District, "Bonn");
    EXPECT_EQ(c.m_ClubNum, "4711");
    EXPECT_EQ(c.m_Federation, "WTTV");
    EXPECT_EQ(c.m_ShortName, "TTC Bonn");
    ASSERT_TRUE(p.FindFirst("Name = 'Post'"));
    // Empty parts leave neither blank lines nor a leading space. The address stood in the phone
    // column and "weg" in the mail column, so this also shows the parser's shift reaching the
    // stored text.
    EXPECT_EQ(p.m_TextField, "Siegburg\r\npaul@example.org");
    ASSERT_TRUE(c.FindFirst("ID = " + QString::number(p.m_ClubID)));
    EXPECT_EQ(c.m_District, "Rhein-Sieg");
    ASSERT_TRUE(p.FindFirst("Name = 'Ohne'"));
    // Street "1. Straße" and postal code "5311A" fail their checks and the town is empty, so
    // nothing is left to store. Null and empty text are both accepted.
    EXPECT_TRUE(p.IsFieldNull(&p.m_TextField) || p.m_TextField.isEmpty());
    ASSERT_TRUE(c.FindFirst("ID = " + QString::number(p.m_ClubID)));
    // Without a town the player goes to a club "unbekannt", which still takes its region from the
    // line's second column.
    EXPECT_EQ(c.m_Name, "unbekannt");
    EXPECT_EQ(c.m_Region, "Mittelrhein");
    {
        CCompPlayersSet e(doc.get(), doc->GetDatabase());
        e.Open();
        // The person recordset still stands on Ohne from the search above, so this finds his
        // entry. Moving another search in between would check the wrong player.
        ASSERT_TRUE(e.FindFirst("PartID1 = " + QString::number(p.m_ID)));
        // The place in the list, 3 for Ohne, is kept in the entry as the previous rank.
        EXPECT_EQ(e.m_PrevGroupRank, 3);
        EXPECT_EQ(e.m_CompID, 100001);
        EXPECT_EQ(e.m_Name, "Ohne, Otto (unbekannt)");
    }

    // Again: the started competition does not keep known persons out; nothing new.
    host.classStatus = [](long, int) { return 1; };
    // The unknown class is still missing, so the second run asks and reports just as the first did
    // and needs its own scripted answers.
    ui.Answer(IDOK, Expect::Text("Altersklasse 'Jungen 99' existiert nicht"));
    ui.ExpectBox(Expect::Text("Beim Importieren gab es folgende Hinweise:"));
    ASSERT_EQ(import.Import(file, 4, &clubList, "WTTV"), 1);
    EXPECT_EQ(count("Persons"), 4);
    EXPECT_EQ(count("Clubs"), 3);
    EXPECT_EQ(count("CompPlayers"), 4);
}

// New players of a started class are asked about line by line (16617): OK passes the line over,
// "Abbrechen" ends the reading there and imports the lines before it; players already in the class
// are updated without a question.
TEST_F(QualifierImportTest, NewPlayersOfAStartedClassAreAskedLineByLine)
{
    {
        // A second class that has not started; a player already stored in the started one.
        CClassesSet k(doc.get(), doc->GetDatabase());
        // The second class gets no competition, so this test judges its player by the person row
        // alone.
        k.Open();
        k.AddNew();
        k.m_ID = 100002;
        k.m_Name = QString::fromUtf8("Mädchen 10");
        k.Update();
        // The name, first name and class match the "known" line built below, which is how the
        // import can recognise this row. The fixed ID 9000 lets the clean-up between cases spare
        // it.
        zortest::ExecRaw(path, "INSERT INTO Persons (ID, Name, PreName, ClassID, Announced) "
                               "VALUES (9000, 'Alt', 'Bekannt', 100001, -1)");
    }
    const QString head = QString::fromUtf8(
        "Ebene;Bezirk;Ausrichter;-;Altersklasse;Geschlecht;Platz;Vorname;Nachname;Geburtsdatum;Straße;PLZ;Ort;"
        "Telefon;E-Mail;Verein;VereinsNr\r\n");
    // Builds a row in which only class, place and name vary. Passing all values to one arg call
    // fills the markers in a single pass, so a value containing a percent marker would not be
    // expanded again.
    const auto line = [](const char* cls, int place, const QString& first, const QString& last) {
        return QString::fromUtf8("Kreisentscheid;Mittelrhein;;;%1;m;%2;%3;%4;;;;Bonn;;;;\r\n")
            .arg(QString::fromUtf8(cls), QString::number(place), first, last);
    };
    const auto kid = [&](int i) {
        return line("Jungen 10", 1, QStringLiteral("Kind%1").arg(i), QStringLiteral("Neu"));
    };
    // The text names the player as "last name, first name", the reverse of the column order in the
    // list.
    const auto question = [](int i) {
        return QString::fromUtf8("Der Teilnehmer 'Neu, Kind%1' kann nicht importiert werden, weil mindestens einer "
                                 "der Wettbewerbe der Klasse 'Jungen 10' schon begonnen hat.")
            .arg(i);
    };
    const QString girl = line("Mädchen 10", 1, QStringLiteral("Lena"), QStringLiteral("Lauf"));
    const QString known = line("Jungen 10", 2, QStringLiteral("Bekannt"), QStringLiteral("Alt"));
    // Two persons remain in each case: the stored player and Lena Lauf, whose line comes before
    // any "Abbrechen". What differs is whether the known player's line, which is last, is still
    // reached. With kid 1 answered OK and kid 2 cancelled, for example, it is not, and he stays
    // unannounced.
    const struct
    {
        const char* what;
        QString rows;
        QList<int> answers;          // to the questions, in order
        int persons;                 // stored afterwards
        const char* knownAnnounced;  // the stored player of the started class afterwards
    } cases[] = {
        {"no new player of the started class", girl + known, {}, 2, "1"},
        {"one", girl + kid(1) + known, {IDOK}, 2, "1"},
        {"two, with a line between", kid(1) + girl + kid(2) + known, {IDOK, IDOK}, 2, "1"},
        {"Abbrechen at the first: the lines before it", girl + kid(1) + kid(2) + known, {IDCANCEL}, 2, "0"},
        {"Abbrechen at the second", girl + kid(1) + kid(2) + known, {IDOK, IDCANCEL}, 2, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the database back to the same start for each case: no entries, only person 9000,
        // and his announced flag cleared so that a later 1 must come from this run.
        zortest::ExecRaw(path, "DELETE FROM CompPlayers; DELETE FROM Persons WHERE ID <> 9000; "
                               "UPDATE Persons SET Announced = 0");
        const QString file = extest::TempFile("quali-begonnen.csv");
        extest::WriteBytes(file, (head + c.rows).toUtf8());
        extest::TestHost host(doc.get());
        // Only class 100001 with type 0 counts as started, so Lena's class raises no question.
        host.classStatus = [](long classId, int type) { return classId == 100001 && type == 0 ? 1 : 0; };
        CQualifierImport import(doc.get(), host);
        // Drops the boxes recorded in the previous case; otherwise the comparison of all texts
        // below would include them.
        ui.Clear();
        QStringList asked;
        for (int i = 0; i < c.answers.size(); ++i) {
            // Questions are expected in line order, so the first answer belongs to kid 1 and the
            // second to kid 2.
            asked << question(i + 1);
            ui.Answer(c.answers[i], Expect::Text(asked.last()));
        }
        ASSERT_EQ(import.Run(file, 4, nullptr, QString()), 1);
        // Fails when the import asked fewer questions than were scripted, for instance if it asked
        // once per class instead of once per line.
        ui.VerifyAllUsed();
        EXPECT_EQ(ui.Texts(), asked);
        // The masks keep just the button and icon bits, so other flags such as a default button do
        // not matter.
        for (const zortest::ScriptedUiPort::Box& box : ui.Boxes())
            EXPECT_EQ(box.type & (MB_TYPEMASK | MB_ICONMASK), MB_OKCANCEL | MB_ICONEXCLAMATION);
        EXPECT_EQ(count("Persons"), c.persons);
        EXPECT_EQ(zortest::QueryRawText(path, "SELECT COUNT(*) FROM Persons WHERE Name = 'Lauf'"), "1");
        EXPECT_EQ(zortest::QueryRawText(path, "SELECT COUNT(*) FROM Persons WHERE Name = 'Neu'"), "0");
        // The stored player of the started class is updated (announced) when the list names him
        // before any "Abbrechen".
        EXPECT_EQ(zortest::QueryRawText(path, "SELECT Announced <> 0 FROM Persons WHERE ID = 9000"), c.knownAnnounced);
    }
    // A missing file is reported in a box and makes the import return 0, where the completed runs
    // return 1.
    ui.ExpectBox(Expect::Text("Das System kann die angegebene Datei nicht finden."));
    extest::TestHost host(doc.get());
    CQualifierImport import(doc.get(), host);
    EXPECT_EQ(import.Import(extest::TempFile("fehlt.csv"), 4, nullptr, QString()), 0);
}

// The list is read, matched and asked about before the import takes the
// write lock: another computer stores while the import reads, and the
// person it added meanwhile is found when the list is read again, not added
// a second time. The question answered before is not asked again.
TEST_F(QualifierImportTest, TheListIsReadAndAskedAboutWithoutTheWriteLock)
{
    const QString file = extest::TempFile("quali.csv");
    extest::WriteBytes(file, zor::ToWindows1252(QString::fromUtf8(kList)));
    extest::TestHost host(doc.get());
    CQualifierImport import(doc.get(), host);
    int statusAsked = 0;
    bool otherWrote = false;
    // The status callback is used as a hook into the reading phase: its first call happens while
    // the import is working through the list.
    host.classStatus = [&](long, int) {
        // The other writer acts on the first call only. The list is read a second time, and
        // inserting ID 9000 again would fail.
        if (statusAsked++ == 0) {
            try {
                zortest::ExecRaw(
                    path, "INSERT INTO Persons (ID, Name, PreName, ClassID) VALUES (9000, 'Post', 'Paul', 100001)");
                otherWrote = true;
            } catch (const std::exception& e) {
                // The exception is turned into a test failure here so that it does not travel up
                // through the running import.
                ADD_FAILURE() << "the other computer could not write: " << e.what();
            }
        }
        return 0;
    };
    // One answer is scripted although the list is read twice; a repeated question would find no
    // answer waiting.
    ui.Answer(IDOK, Expect::Text("Altersklasse 'Jungen 99' existiert nicht"));
    ui.ExpectBox(Expect::Text("Beim Importieren gab es folgende Hinweise:"));
    ASSERT_EQ(import.Run(file, 4, nullptr, QString()), 1);
    ui.VerifyAllUsed();
    EXPECT_TRUE(otherWrote);
    // Muster, Ohne and Falsch are added and Post is the row written meanwhile. A fifth person
    // would mean that the import had worked from its first reading.
    EXPECT_EQ(count("Persons"), 4);
    CPersonsSet p(doc.get(), doc->GetDatabase());
    p.Open();
    ASSERT_TRUE(p.FindFirst("Name = 'Post'"));
    // The ID shows that the other computer's row was kept, and the checks that follow show that it
    // was announced and entered like any listed player.
    EXPECT_EQ(p.m_ID, 9000);
    EXPECT_EQ(p.m_Announced, 1);
    CCompPlayersSet e(doc.get(), doc->GetDatabase());
    e.Open();
    EXPECT_TRUE(e.FindFirst("PartID1 = 9000"));
}

// What a spreadsheet on Linux writes (UTF-8 without byte-order mark) is read
// as UTF-8, as with one, and windows-1252 stays windows-1252: each gives the
// same child, found again by its name (never a second one in mangled letters).
TEST_F(QualifierImportTest, AListInUtf8WithoutByteOrderMarkKeepsItsLetters)
{
    // Umlauts stand in the name, street, town and club, so a wrong decoding shows in several
    // columns at once.
    const QString list = QString::fromUtf8(
        "Ebene;Bezirk;Ausrichter;-;Altersklasse;Geschlecht;Platz;Vorname;Nachname;Geburtsdatum;Straße;PLZ;Ort;"
        "Telefon;E-Mail;Verein;VereinsNr\r\n"
        "Kreisentscheid;Mittelrhein;TuS Höhenkirchen;;Jungen 10;m;1;Jürgen;Müller;03.04.2015;Grüner Weg 1;85635;"
        "Höhenkirchen;;;TuS Höhenkirchen;\r\n");
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 without byte-order mark", list.toUtf8()},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + list.toUtf8()},
        {"windows-1252", zor::ToWindows1252(list)},
    };
    extest::TestHost host(doc.get());
    // The tables are deliberately not emptied between the cases. The first encoding adds the child
    // and the later two must find it, so the count of 1 fails as soon as one of them reads the
    // name differently.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = extest::TempFile("quali-zeichen.csv");
        extest::WriteBytes(file, c.bytes);
        CQualifierImport import(doc.get(), host);
        ASSERT_EQ(import.Import(file, 4, nullptr, QString()), 1);
        EXPECT_EQ(count("Persons"), 1);
        CPersonsSet p(doc.get(), doc->GetDatabase());
        p.Open();
        ASSERT_TRUE(p.FindFirst(QString::fromUtf8("Name = 'Müller'")));
        EXPECT_EQ(p.m_PreName, QString::fromUtf8("Jürgen"));
        EXPECT_EQ(p.m_Organizer, QString::fromUtf8("TuS Höhenkirchen"));
        // Only the start is compared, because further parts such as the club may follow the
        // address.
        EXPECT_TRUE(p.m_TextField.startsWith(QString::fromUtf8("Grüner Weg 1\r\n85635 Höhenkirchen")))
            << p.m_TextField.toStdString();
        CClubsSet k(doc.get(), doc->GetDatabase());
        k.Open();
        ASSERT_TRUE(k.FindFirst("ID = " + QString::number(p.m_ClubID)));
        EXPECT_EQ(k.m_Name, QString::fromUtf8("Höhenkirchen"));
    }
}

// A line of an age class the tournament lacks is asked about (17343), line by line; "OK" passes the line
// over, "Abbrechen" ends the list there, keeping the lines before.
TEST_F(QualifierImportTest, AnUnknownAgeClassIsAskedAboutAtEachLine)
{
    // The three unknown lines stand between two valid ones, so the person count shows how far the
    // reading got: Muster alone is 1, Muster and Post are 2. "Jungen 99" appears twice to show
    // that an answer for one line does not cover a later line of the same class.
    const QString list = QString::fromUtf8(
        "Ebene;Bezirk;Ausrichter;-;Altersklasse;Geschlecht;Platz;Vorname;Nachname;Geburtsdatum;Straße;PLZ;Ort;"
        "Telefon;E-Mail;Verein;VereinsNr\r\n"
        "Kreisentscheid;Mittelrhein;;;Jungen 10;m;1;Max;Muster;;;;Bonn;;;;\r\n"
        "Kreisentscheid;Mittelrhein;;;Jungen 99;m;1;Zu;Alt;;;;Bonn;;;;\r\n"
        "Kreisentscheid;Mittelrhein;;;Mädchen 99;w;1;Eva;Eins;;;;Bonn;;;;\r\n"
        "Kreisentscheid;Mittelrhein;;;Jungen 99;m;2;Zwei;Alt;;;;Bonn;;;;\r\n"
        "Kreisentscheid;Mittelrhein;;;Jungen 10;m;2;Paul;Post;;;;Bonn;;;;\r\n");
    const auto question = [](const char* who, const char* cls) {
        return QString::fromUtf8("Die für den Teilnehmer '%1' angegebene Altersklasse '%2' existiert nicht.")
            .arg(QString::fromUtf8(who), QString::fromUtf8(cls));
    };
    const QString first = question("Alt, Zu", "Jungen 99");
    const QString second = question("Eins, Eva", "Mädchen 99");
    const QString third = question("Alt, Zwei", "Jungen 99");
    // An "Abbrechen" at the first or at the third question stores the same single person, since no
    // valid line lies between them; the list of boxes tells the two cases apart.
    const struct
    {
        const char* what;
        QList<int> answers;
        QStringList boxes;
        int persons;
    } cases[] = {
        {"OK to each line", {IDOK, IDOK, IDOK}, {first, second, third}, 2},
        {"Abbrechen at the first", {IDCANCEL}, {first}, 1},
        {"Abbrechen at the third", {IDOK, IDOK, IDCANCEL}, {first, second, third}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Entries go first, then persons, then clubs, so that no remaining row points to a deleted
        // one.
        zortest::ExecRaw(path, "DELETE FROM CompPlayers; DELETE FROM Persons; DELETE FROM Clubs");
        const QString file = extest::TempFile("quali-klassen.csv");
        extest::WriteBytes(file, list.toUtf8());
        extest::TestHost host(doc.get());
        CQualifierImport import(doc.get(), host);
        import.m_bShowNotes = false;
        ui.Clear();
        // The scripted answers match only on the common end of the text; the exact wording and
        // order are compared afterwards.
        for (int answer : c.answers)
            ui.Answer(answer, Expect::Text("existiert nicht"));
        ASSERT_EQ(import.Import(file, 4, nullptr, QString()), 1);
        ui.VerifyAllUsed();
        EXPECT_EQ(ui.Texts(), c.boxes);
        // A line passed over by a question leaves no note as well, so the user is not told about
        // it twice.
        EXPECT_TRUE(import.GetNotes().isEmpty()) << import.GetNotes().join('\n').toStdString();
        EXPECT_EQ(count("Persons"), c.persons);
        EXPECT_EQ(zortest::QueryRawText(path, "SELECT COUNT(*) FROM Persons WHERE Name = 'Muster'"), "1")
            << "the line before the first question is imported";
    }
}

// The count asked for is preset by the level the qualifiers come to: from the
// federation's level on only the winners, below it the first four.
TEST_F(QualifierImportTest, TheCountIsPresetByTheLevelOfTheTournament)
{
    // The level is recognised from a word in the tournament's subtitle. A subtitle without a known
    // level, such as "ohne Ebene", falls back to 4.
    const struct
    {
        const char* subtitle;
        int count;
    } cases[] = {
        {"Ortsentscheid", 4},     {"Kreisentscheid", 4}, {"Bezirksentscheid", 4},
        {"Verbandsentscheid", 1}, {"Bundesfinale", 1},   {"ohne Ebene", 4},
    };
    CTourneySet* set = doc->GetTourneySet();
    // Editing needs a current record, so the test stops here if the tournament row is missing.
    ASSERT_TRUE(set && !set->IsEOF());
    for (const auto& c : cases) {
        // The subtitle has to be assigned between Edit and Update, or the new value is not stored
        // in the row.
        set->Edit();
        set->m_TourneySubTitle = QString::fromUtf8("mini-Meisterschaften ") + c.subtitle;
        set->Update();
        EXPECT_EQ(CQualifierImport::DefaultQualifiedCount(doc.get()), c.count) << c.subtitle;
    }
}

}  // namespace
