// Merge of two tournament files and the copy of a tournament file.

#include "ExchangeTestUtil.h"

#include "exchange/TourneyExport.h"
#include "exchange/XmlExportCompRequest.h"
#include "exchange/TourneyMerge.h"

#include "dao/DaoRecordset.h"
#include "support/FileIntegrity.h"
#include "support/RawSql.h"
#include "support/ScriptedFileTypes.h"
#include "support/ScriptedUiPort.h"
#include "support/WalProgram.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/WriteChecks.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/file-holders.h"

#include <gtest/gtest.h>

#include <QMap>

#include <optional>

#include <memory>

using zortest::Expect;

namespace {

using Values = QMap<QString, COleVariant>;

// Writes one record and closes its recordset again when the function returns. Columns that are
// missing from the map are not set, so a test names just the fields it needs. The loop runs in key
// order, not in the order of the initialiser.
void Add(CDaoDatabase& db, const QString& table, const Values& values)
{
    CDaoRecordset s(&db);
    s.Open(dbOpenDynaset, "[" + table + "]");
    s.AddNew();
    for (auto it = values.begin(); it != values.end(); ++it)
        s.SetFieldValue(it.key(), it.value());
    s.Update();
}

// Wraps a long, so the DAO layer gets an integer variant and not text. The fixtures use it for
// identifiers and references, and also for plain numbers such as GroupNum.
COleVariant Id(long id)
{
    return COleVariant(id);
}
// Decodes the literal as UTF-8, so umlauts in a name reach the database as the characters written
// here.
COleVariant Txt(const char* t)
{
    return COleVariant(QString::fromUtf8(t));
}

// A file of an older program, written before the file's own checks: its
// references as such a file may hold them (a record it names later, one it
// never held), which the merge must resolve or leave out.
void OlderProgramsFile(CDaoDatabase& db)
{
    // The removal is committed before the caller adds its first record. It has to come first,
    // because the fixtures then write references whose target follows later or is missing
    // altogether.
    CDaoTransaction trans(db);
    CWriteChecks::Remove(db);
    trans.Commit();
}

// Two files of one tournament. The first: class Herren (singles), club A,
// person Meier, a first stage and a final stage of "Herren Einzel" (linked),
// one group, one entry, two games (the first one only for the tournament,
// with a result). The second: class Herren (doubles, with a lower date),
// clubs A and B, persons Meier and Schulz (doubles partners), the first stage
// without the stage word, its group with a reference to a second group, the
// entries, the same first game with another result and a new game that
// points at a team match that does not exist.
struct Fixture
{
    // Full paths of the two files. They stay valid for the whole test, while the database objects
    // that filled them are already gone.
    QString first, second;
    // Each file is filled in a block of its own, so its database object is destroyed before a test
    // opens the file by path. The parent records are mostly written before their children, but a
    // few references point forward on purpose.
    Fixture()
    {
        first = extest::MakeFile("Erste.zorx", 4);
        second = extest::MakeFile("Zweite.zorx", 4);
        {
            CDaoDatabase db;
            db.Open(first);
            OlderProgramsFile(db);
            Add(db, "Classes",
                {{"ID", Id(100001)}, {"Name", Txt("Herren")}, {"SingleCompetition", COleVariant::Bool(true)}});
            Add(db, "Clubs", {{"ID", Id(100001)}, {"Name", Txt("TTC A")}});
            Add(db, "Persons",
                {{"ID", Id(100001)},
                 {"Name", Txt("Meier")},
                 {"PreName", Txt("Hans")},
                 {"ClubID", Id(100001)},
                 {"ClassID", Id(100001)}});
            // NextCompID names 100002, which is added by the next call, so this record holds a
            // forward reference for a moment. Status 2 stands for a started competition here, and
            // RoundCnt 3 is the value the second file later overrides with 5.
            Add(db, "Competitions",
                {{"ID", Id(100001)},
                 {"Name", Txt("Herren Einzel (Vorrunde)")},
                 {"ClassID", Id(100001)},
                 {"Status", COleVariant(short(2))},
                 {"NextCompID", Id(100002)},
                 {"RoundCnt", COleVariant(short(3))}});
            // The final stage shares the name "Herren Einzel" up to the word in brackets. A match
            // by the bare name alone could therefore pick the wrong one of the two stages.
            Add(db, "Competitions",
                {{"ID", Id(100002)}, {"Name", Txt("Herren Einzel (Endrunde)")}, {"ClassID", Id(100001)}});
            Add(db, "SubCompetitions",
                {{"ID", Id(100001)}, {"Name", Txt("Gruppe 1")}, {"CompID", Id(100001)}, {"GroupNum", Id(1)}});
            Add(db, "CompPlayers",
                {{"ID", Id(100001)}, {"PartID1", Id(100001)}, {"CompID", Id(100001)}, {"SubCompID", Id(100001)}});
            // Round 1, match 1 of group 100001, held only for the tournament and won 3:1. The
            // second file has the same place in its group with 0:3, so the two results compete in
            // the merge.
            Add(db, "Games",
                {{"ID", Id(100001)},
                 {"SubCompID", Id(100001)},
                 {"Round", COleVariant(short(1))},
                 {"MatchNum", COleVariant(short(1))},
                 {"RefID1", Id(100001)},
                 {"OnlyForTourney", COleVariant::Bool(true)},
                 {"ResultWon", COleVariant(short(3))},
                 {"ResultLost", COleVariant(short(1))}});
        }
        {
            CDaoDatabase db;
            db.Open(second);
            OlderProgramsFile(db);
            // Identifiers in this file differ from those of the first one for the same things,
            // here 100005 against 100001. A reference copied without translation would thus point
            // at nothing or at the wrong record, and the tests would notice.
            Add(db, "Classes",
                {{"ID", Id(100005)},
                 {"Name", Txt("Herren")},
                 {"DoubleCompetition", COleVariant::Bool(true)},
                 {"LowerDate", COleVariant(COleDateTime(1990, 1, 1, 0, 0, 0))}});
            // The unknown club comes before the known one, so the order of the source does not
            // line up with that of the target. Matching has to go by name and not by position.
            Add(db, "Clubs", {{"ID", Id(100007)}, {"Name", Txt("TTC B")}});
            // The same club as 100001 of the first file, but with a city. The first file leaves
            // City unset, which lets the test see that an empty field of the target is filled from
            // the source.
            Add(db, "Clubs", {{"ID", Id(100008)}, {"Name", Txt("TTC A")}, {"City", Txt("Aachen")}});
            // Meier points at partner 100011 before that person exists, and Schulz points back at
            // 100010. Such a circle cannot be translated in one pass over the records, since one
            // partner has no new identifier yet when the other is copied.
            Add(db, "Persons",
                {{"ID", Id(100010)},
                 {"Name", Txt("Meier")},
                 {"PreName", Txt("Hans")},
                 {"ClubID", Id(100008)},
                 {"ClassID", Id(100005)},
                 {"DoublePartnerID", Id(100011)},
                 {"TTRValue", COleVariant(short(1500))}});
            // MixedClassID 999 matches no class of this file. It checks that a reference without a
            // counterpart ends as null in the target.
            Add(db, "Persons",
                {{"ID", Id(100011)},
                 {"Name", Txt("Schulz")},
                 {"PreName", Txt("Uwe")},
                 {"ClubID", Id(100007)},
                 {"ClassID", Id(100005)},
                 {"DoublePartnerID", Id(100010)},
                 {"MixedClassID", Id(999)}});
            // Finished here, only started in the first file: its values win.
            Add(db, "Competitions",
                {{"ID", Id(100020)},
                 {"Name", Txt("Herren Einzel")},
                 {"ClassID", Id(100005)},
                 {"Status", COleVariant(short(1))},
                 {"RoundCnt", COleVariant(short(5))}});
            // RefSubCompID names the second group, 100031, which is written right after this one.
            // The merge therefore meets a reference to a group it has not copied yet.
            Add(db, "SubCompetitions",
                {{"ID", Id(100030)},
                 {"Name", Txt("Gruppe 1")},
                 {"CompID", Id(100020)},
                 {"GroupNum", Id(1)},
                 {"RefSubCompID", Id(100031)}});
            Add(db, "SubCompetitions",
                {{"ID", Id(100031)}, {"Name", Txt("Gruppe 2")}, {"CompID", Id(100020)}, {"GroupNum", Id(2)}});
            Add(db, "CompPlayers",
                {{"ID", Id(100040)}, {"PartID1", Id(100010)}, {"CompID", Id(100020)}, {"SubCompID", Id(100030)}});
            // Schulz plays in the second group, so this entry is new to the target in every
            // respect: its person, its group and the entry itself.
            Add(db, "CompPlayers",
                {{"ID", Id(100041)}, {"PartID1", Id(100011)}, {"CompID", Id(100020)}, {"SubCompID", Id(100031)}});
            // The counterpart of the game in the first file, with the opposite result 0:3. It also
            // names the game its winner moves on to, 100051, which the first file does not know.
            Add(db, "Games",
                {{"ID", Id(100050)},
                 {"SubCompID", Id(100030)},
                 {"Round", COleVariant(short(1))},
                 {"MatchNum", COleVariant(short(1))},
                 {"RefID1", Id(100040)},
                 {"ResultWon", COleVariant(short(0))},
                 {"ResultLost", COleVariant(short(3))},
                 {"WinnerMatchID", Id(100051)}});
            // A new game in round 2 of the second group. Its TeamMatchID 100099 has no record in
            // this file, so the merge must drop the reference but keep the game.
            Add(db, "Games",
                {{"ID", Id(100051)},
                 {"SubCompID", Id(100031)},
                 {"Round", COleVariant(short(2))},
                 {"MatchNum", COleVariant(short(1))},
                 {"RefID1", Id(100041)},
                 {"TeamMatchID", Id(100099)}});
        }
    }
};

// Base of the tests here. It opens nothing by itself: a test that needs a document creates it, and
// count, value and expectReferencesResolve then read through that document's open database.
class TourneyMergeTest : public ::testing::Test
{
protected:
    // Runs also after a failed ASSERT, so the file is released for the next test. The document is
    // closed while the scripted user interface still exists, because the members are destroyed
    // only later. Tests that work without a document leave the pointer null.
    void TearDown() override
    {
        if (doc)
            doc->CloseDatabase();
    }
    // Counts through a query on the document's own connection, so the database must be open when
    // it is called.
    int count(const QString& table)
    {
        CDaoRecordset s(doc->GetDatabase());
        s.Open(dbOpenDynaset, "SELECT * FROM [" + table + "]");
        return int(s.GetRecordCount());
    }
    // Reads one field of the first record that meets the criteria. The search starts at the
    // beginning of the table, so criteria that fit several records give the first of them.
    COleVariant value(const QString& table, const QString& criteria, const QString& field)
    {
        CDaoRecordset s(doc->GetDatabase());
        s.Open(dbOpenDynaset, "[" + table + "]");
        // This has to be an EXPECT, since the ASSERT macros return without a value and do not
        // compile in a function that returns one. The table and the criteria in the message tell
        // which lookup failed.
        EXPECT_TRUE(s.FindFirst(criteria)) << table.toStdString() << " " << criteria.toStdString();
        return s.IsEOF() ? COleVariant() : s.GetFieldValue(field);
    }
    // Every reference of the target names an existing record or is null.
    void expectReferencesResolve()
    {
        // Each entry holds the table, its reference field and the table the field points into. The
        // list is kept by hand, so a reference field added to the schema is checked here only
        // after it gets an entry.
        const QList<std::tuple<QString, QString, QString>> refs{{"Persons", "ClubID", "Clubs"},
                                                                {"Persons", "ClassID", "Classes"},
                                                                {"Persons", "DoublePartnerID", "Persons"},
                                                                {"Persons", "MixedClassID", "Classes"},
                                                                {"Competitions", "ClassID", "Classes"},
                                                                {"Competitions", "NextCompID", "Competitions"},
                                                                {"SubCompetitions", "CompID", "Competitions"},
                                                                {"SubCompetitions", "RefSubCompID", "SubCompetitions"},
                                                                {"CompPlayers", "PartID1", "Persons"},
                                                                {"CompPlayers", "CompID", "Competitions"},
                                                                {"CompPlayers", "SubCompID", "SubCompetitions"},
                                                                {"Games", "SubCompID", "SubCompetitions"},
                                                                {"Games", "RefID1", "CompPlayers"},
                                                                {"Games", "WinnerMatchID", "Games"},
                                                                {"Games", "TeamMatchID", "TeamMatches"}};
        for (const auto& [table, field, target] : refs) {
            CDaoRecordset s(doc->GetDatabase());
            s.Open(dbOpenDynaset, "[" + table + "]");
            // A second recordset is needed even where a table refers to itself, as Persons does
            // with DoublePartnerID. Searching in the first one would move the position the loop
            // below depends on.
            CDaoRecordset t(doc->GetDatabase());
            t.Open(dbOpenDynaset, "[" + target + "]");
            for (; !s.IsEOF(); s.MoveNext()) {
                const COleVariant v = s.GetFieldValue(field);
                // Null is the one permitted way to say that there is no reference. A 0 is not
                // excused: it is looked up as "ID = 0" and fails unless such a record exists.
                if (!v.IsNull()) {
                    EXPECT_TRUE(t.FindFirst("ID = " + QString::number(v.ToLong())))
                        << table.toStdString() << "." << field.toStdString() << " = " << v.ToLong();
                }
            }
        }
    }

    // Declared before the scripted port and file types, so it is destroyed after them. That is why
    // TearDown closes the database explicitly and does not leave it to the destructor.
    std::unique_ptr<CExchangeDocument> doc;
    // Answers and expected boxes are queued here before the call under test. Afterwards the same
    // object tells which texts, boxes and file requests really came.
    zortest::ScriptedUiPort ui;
    zortest::ScriptedFileTypes fileTypes;  // the file types chosen in the file dialogs
};

// Runs the merge step by step without dialogs: copy the first file to the target, open it, open
// the second as source, check both, then merge. The expected values below follow from the
// identifiers set in Fixture.
TEST_F(TourneyMergeTest, MergedFileHoldsBothAndEveryReferenceResolves)
{
    Fixture fx;
    const QString target = extest::TempFile("Ziel.zorx");
    // The target starts as a copy of the first file, so the records of that file keep their
    // identifiers. Hence the checks below can look for 100001 directly.
    ASSERT_TRUE(CTourneyMerge::CopyTourneyFile(fx.first, target));
    doc = std::make_unique<CExchangeDocument>();
    ASSERT_TRUE(doc->OpenDatabase(target));
    int status = 0;
    // The returned pointer is owned by the caller, so it goes straight into a unique_ptr.
    std::unique_ptr<CDaoDatabase> source(doc->OpenTmpDb(fx.second, status, true, true));
    ASSERT_TRUE(source);
    {
        // The check reads the first file itself and not the open target. The block ends that
        // connection before the merge begins.
        CDaoDatabase firstDb;
        firstDb.Open(fx.first, false, true);
        EXPECT_TRUE(CTourneyMerge::CheckCompatible(&firstDb, source.get()));
    }
    extest::TestHost host(doc.get());
    CTourneyMerge merge(doc.get(), host);
    ASSERT_EQ(merge.CopyTourneyData(source.get()), 1);
    // The comparison covers the whole list, so the host must be told exactly one step, once, for
    // the complete merge.
    EXPECT_EQ(host.steps, QStringList{"after merge"});
    source->Close();

    // One class, null fields filled, flags true when true in either file.
    EXPECT_EQ(count("Classes"), 1);
    // SingleCompetition comes from the first file and DoubleCompetition from the second. Neither
    // may be lost when the two records become one.
    EXPECT_TRUE(value("Classes", "ID = 100001", "SingleCompetition").ToBool());
    EXPECT_TRUE(value("Classes", "ID = 100001", "DoubleCompetition").ToBool());
    EXPECT_FALSE(value("Classes", "ID = 100001", "LowerDate").IsNull());
    // Clubs: TTC A matched (its city filled), TTC B added at the next free identifier.
    EXPECT_EQ(count("Clubs"), 2);
    EXPECT_EQ(value("Clubs", "ID = 100001", "City").ToString(), "Aachen");
    // TTC B was 100007 in its own file. In the target 100001 is taken by TTC A, so the next
    // identifier is 100002 and the old number disappears.
    EXPECT_EQ(value("Clubs", "Name = 'TTC B'", "ID").ToLong(), 100002);
    // Meier matched through the mapped club; Schulz added with consecutive ids; partners translated.
    EXPECT_EQ(count("Persons"), 2);
    EXPECT_EQ(value("Persons", "ID = 100001", "TTRValue").ToLong(), 1500);
    // Meier's partner was 100011 in the second file. Schulz received 100002 in the target, so both
    // directions of the pair must show the new numbers.
    EXPECT_EQ(value("Persons", "ID = 100001", "DoublePartnerID").ToLong(), 100002);
    EXPECT_EQ(value("Persons", "ID = 100002", "DoublePartnerID").ToLong(), 100001);
    // A class identifier without a counterpart becomes null, not 0.
    EXPECT_TRUE(value("Persons", "ID = 100002", "MixedClassID").IsNull());
    // The first stage matched the stage-word name, not the final stage; finished beats started.
    EXPECT_EQ(count("Competitions"), 2);
    // The first file has Status 2 with 3 rounds, the second Status 1 with 5 rounds. As the
    // finished competition wins, 5 and 1 are expected together.
    EXPECT_EQ(value("Competitions", "ID = 100001", "RoundCnt").ToLong(), 5);
    EXPECT_EQ(value("Competitions", "ID = 100001", "Status").ToLong(), 1);
    // The second file sets no NextCompID. Although its values win, the missing one must not wipe
    // out the link to the final stage.
    EXPECT_EQ(value("Competitions", "ID = 100001", "NextCompID").ToLong(), 100002);
    // Groups: the reference to the second group is translated.
    EXPECT_EQ(count("SubCompetitions"), 2);
    // 100031 became 100002, so the reference written before its target was known is filled in with
    // the new number.
    EXPECT_EQ(value("SubCompetitions", "ID = 100001", "RefSubCompID").ToLong(), 100002);
    // The game held only for the tournament keeps its result; the new one is added.
    EXPECT_EQ(count("Games"), 2);
    EXPECT_EQ(value("Games", "ID = 100001", "ResultWon").ToLong(), 3);
    // The result stays with the target, but the empty WinnerMatchID is still filled: 100051 of the
    // source is game 100002 here.
    EXPECT_EQ(value("Games", "ID = 100001", "WinnerMatchID").ToLong(), 100002);
    EXPECT_TRUE(value("Games", "ID = 100002", "TeamMatchID").IsNull());
    expectReferencesResolve();
}

// The two files are created alike except for the third argument of MakeFile, which is enough for
// the check to refuse them.
TEST_F(TourneyMergeTest, DifferentTournamentsAreRefused)
{
    const QString a = extest::MakeFile("A.zorx", 4, "Kreismeisterschaften");
    const QString b = extest::MakeFile("B.zorx", 4, "Stadtmeisterschaften");
    CDaoDatabase da, db;
    // Both files are opened shared and read-only, as the check has nothing to write.
    da.Open(a, false, true);
    db.Open(b, false, true);
    // The box is announced before the call, because the scripted port has to know what to expect
    // when the message appears.
    ui.ExpectBox(Expect::Text("Die beiden Turnierdateien passen nicht zusammen."));
    EXPECT_FALSE(CTourneyMerge::CheckCompatible(&da, &db));
    ASSERT_EQ(ui.Texts().size(), 1);
    EXPECT_EQ(ui.Texts()[0], "Die beiden Turnierdateien passen nicht zusammen.");
}

// Title, subtitle, dates and kind must agree; another federation tournament
// number only asks, "Nein" preselected.
TEST_F(TourneyMergeTest, FilesAgreeInTheirTournamentAndAnotherNumberIsAsked)
{
    // One row for each difference between two otherwise equal tournaments. The expected number of
    // boxes is derived from answer and compatible and is not stored.
    struct Case
    {
        const char* what;
        // An assignment that is appended to an UPDATE statement. An empty text leaves the second
        // file equal to the first.
        const char* change;  // of the second file
        // Set only where the user is asked. An empty value means that no question may come,
        // whether the files fit or not.
        std::optional<int> answer;
        bool compatible;
    };
    // The changed dates lie one day after the common ones, for example a start of 45788 against
    // 45787. Start and end still form a valid span, so only the difference can cause the refusal.
    const Case cases[] = {
        {"the same tournament", "", {}, true},
        {"another subtitle", "TourneySubTitle = 'Jugend'", {}, false},
        {"another start", "TourneyStartDate = 45788.0", {}, false},
        {"another end", "TourneyEndDate = 45789.0", {}, false},
        {"another kind", "TourneyKind = 3", {}, false},
        {"another number, Ja", "TourneyID = 'ZZ-2'", IDYES, true},
        {"another number, Nein", "TourneyID = 'ZZ-2'", IDNO, false},
    };
    // Written to both files first, so that every compared field holds a value. Each row then
    // changes one field of the second file alone.
    const QString same =
        QStringLiteral("UPDATE Configuration SET TourneySubTitle = 'Senioren', TourneyStartDate = 45787.0, "
                       "TourneyEndDate = 45788.0, TourneyID = 'ZZ-1'");
    // The files are created anew under the same two names in each round, so a change from one row
    // does not reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString a = extest::MakeFile("A.zorx", 4, "Kreismeisterschaften");
        const QString b = extest::MakeFile("B.zorx", 4, "Kreismeisterschaften");
        zortest::ExecRaw(a, same);
        zortest::ExecRaw(b, same);
        if (*c.change)
            zortest::ExecRaw(b, QStringLiteral("UPDATE Configuration SET ") + c.change);
        CDaoDatabase da, db;
        da.Open(a, false, true);
        db.Open(b, false, true);
        ui.Clear();
        // A plain refusal is one without a question. "Another subtitle" gives true, while "another
        // number, Nein" is also incompatible but gives false, because there the question itself is
        // the only box.
        const bool differ = !c.compatible && !c.answer;
        if (differ)
            ui.ExpectBox(Expect::Id(IDS_MERGE_FILES_DIFFER));
        if (c.answer)
            ui.Answer(*c.answer, Expect::Id(IDS_MERGE_OTHER_PARTICIPANTS));
        EXPECT_EQ(CTourneyMerge::CheckCompatible(&da, &db), c.compatible);
        ui.VerifyAllUsed();
        // The condition covers both terms: one box for a refusal or for a question, none for files
        // that simply fit. An ASSERT is needed, as the next check reads the first box.
        ASSERT_EQ(ui.Boxes().size(), differ || c.answer ? 1 : 0);
        if (c.answer) {
            // The mask cuts the default button out of the box flags, so icon and button set play
            // no part. In a Yes/No box the second button is No.
            EXPECT_EQ(ui.Boxes()[0].type & MB_DEFMASK, unsigned(MB_DEFBUTTON2));
        }
        // Both connections must end here, since the next round creates files with the same names.
        da.Close();
        db.Close();
    }
}

TEST_F(TourneyMergeTest, ExportCopiesTheFileButNeverOntoItself)
{
    const QString path = extest::MakeFile("Turnier.zorx", 4);
    doc = std::make_unique<CExchangeDocument>();
    ASSERT_TRUE(doc->OpenDatabase(path));
    // Written after the document was opened, so the copy has to contain what was saved through the
    // live connection. The umlaut shows that the text arrives unchanged.
    Add(*doc->GetDatabase(), "Clubs", {{"ID", Id(100001)}, {"Name", Txt("TTC Köln")}});
    extest::TestHost host(doc.get());
    CTourneyExport exporter(doc.get(), host);
    ui.ExpectBox(Expect::Text("Exportieren in die aktuelle Turnierdatei ist nicht möglich."));
    // The path of the open document itself. The result is 0 with one message, and the document
    // remains usable for the exports below.
    EXPECT_EQ(exporter.ExportTourneyFile(path), 0);
    ASSERT_EQ(ui.Texts().size(), 1);
    EXPECT_EQ(ui.Texts()[0], "Exportieren in die aktuelle Turnierdatei ist nicht möglich.");

    const QString copy = extest::TempFile("Kopie.zorx");
    // The destination already exists with three bytes that are no database. A successful export
    // must replace them, as the copy is opened and read right after.
    extest::WriteBytes(copy, "alt");
    ASSERT_EQ(exporter.ExportTourneyFile(copy), 1);
    CDaoDatabase db;
    // The copy is read while the document still has the original open, so the two must be
    // independent files.
    db.Open(copy, false, true);
    CDaoRecordset s(&db);
    s.Open(dbOpenDynaset, "[Clubs]");
    ASSERT_FALSE(s.IsEOF());
    EXPECT_EQ(s.GetFieldValue("Name").ToString(), QString::fromUtf8("TTC Köln"));

    ui.ExpectBox(Expect());  // the system's text
    // The folder "fehlt" is not there, so the copy cannot be created. The export has to report
    // this with a box and return 0.
    EXPECT_EQ(exporter.ExportTourneyFile(extest::TempFile("fehlt/Kopie.zorx")), 0);
    // The texts are not cleared in between: one comes from the export onto itself and one from the
    // missing folder. The successful export in the middle must therefore have shown none.
    EXPECT_EQ(ui.Texts().size(), 2);
}

}  // namespace

namespace {

// Adds what the complete merge command needs, a function that opens a source file. The tests here
// go through MergeFiles with its dialogs and not through the single steps.
class TourneyMergeFlowTest : public TourneyMergeTest
{
protected:
    // The function looks up the document only when it is called, so a test must have created doc
    // before MergeFiles runs. The raw pointer from OpenTmpDb becomes shared, and the status value
    // is not passed on.
    std::function<std::shared_ptr<CDaoDatabase>(const QString&)> opener()
    {
        return [this](const QString& path) {
            int status = 0;
            return std::shared_ptr<CDaoDatabase>(doc->OpenTmpDb(path, status, true, true));
        };
    }
};

// The first source is given as an argument, so only the second source and the target are asked
// for. The document starts without a database and ends with the merged file open.
TEST_F(TourneyMergeFlowTest, AsksForSecondSourceAndTargetAndLeavesTheTargetOpen)
{
    Fixture fx;
    doc = std::make_unique<CExchangeDocument>();
    const QString target = extest::TempFile("Zusammen.zorx");
    // File answers are used up in the order they are queued: first the second source, then the
    // target.
    ui.AnswerFile(fx.second);
    ui.AnswerFile(target);
    // A folder that nothing else in the test uses. If it appears as the start folder of the first
    // dialog, it was taken from this variable.
    QString lastFolder = "/nirgends";
    extest::TestHost host(doc.get());
    CTourneyMerge merge(doc.get(), host);
    ASSERT_EQ(merge.MergeFiles(fx.first, lastFolder, opener()), 1);
    EXPECT_TRUE(ui.Texts().isEmpty()) << ui.Texts().join('\n').toStdString();
    ASSERT_EQ(ui.FileRequests().size(), 2);
    EXPECT_EQ(ui.FileRequests()[0].title, "Turnierdateien zusammenführen - 2. Quelldatei");
    EXPECT_EQ(ui.FileRequests()[0].initialDir, "/nirgends");
    // The second request must be a save dialog, because the target need not exist yet.
    EXPECT_FALSE(ui.FileRequests()[1].open);
    // The folder is passed by reference and ends as that of the target, the last file chosen.
    EXPECT_EQ(lastFolder, QFileInfo(target).absolutePath());
    EXPECT_EQ(doc->GetDatabasePath(), target);
    EXPECT_EQ(doc->GetTitle(), "Zusammen.zorx");
    EXPECT_EQ(count("Persons"), 2);
    expectReferencesResolve();
}

// The merge writes a new file that no other program holds, so nothing can be
// deleted or named there meanwhile; what it must not carry over is what the
// second source holds of an older program: a reference to a record that file
// never held, or two records of one name. A table over such sources: the
// merged file holds no reference to nothing and no second name, read over
// every reference and unique name the schema declares.
TEST_F(TourneyMergeFlowTest, TheMergedFileHoldsNoReferenceToNothingAndNoSecondName)
{
    // Each row adds one kind of broken reference or double name to the second source. The rest
    // comes from a fresh Fixture, so a failure points at one cause.
    struct Case
    {
        const char* name;
        const char* second;  // written into the second source before the merge
    };
    // Each row breaks just one thing. The person with class 100066, for example, has the existing
    // club 100007. In the double-name rows a person hangs on the second record of that name, so
    // leaving the record out must not leave the person's reference behind.
    const Case cases[] = {
        {"the fixture's own (a mixed class and a team match never held)", "SELECT 1"},
        {"a person's club never held",
         "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID) VALUES (100012, 'Wolf', 'Eva', 100077, 100005)"},
        {"a person's class never held",
         "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID) VALUES (100012, 'Wolf', 'Eva', 100007, 100066)"},
        {"an entry of a competition never held",
         "INSERT INTO CompPlayers (ID, PartID1, CompID) VALUES (100042, 100011, 100066)"},
        {"a game of a group never held",
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1) VALUES (100052, 100077, 1, 2, 100041)"},
        {"a group of a competition never held",
         "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum) VALUES (100032, 'Gruppe 9', 100066, 9)"},
        {"two clubs of one name, a person in the second",
         "INSERT INTO Clubs (ID, Name) VALUES (100009, 'TTC B'); INSERT INTO Persons (ID, Name, PreName, ClubID, "
         "ClassID) VALUES (100013, 'Kurz', 'Ina', 100009, 100005)"},
        {"two classes of one name, a person in the second",
         "INSERT INTO Classes (ID, Name) VALUES (100006, 'Herren'); INSERT INTO Persons (ID, Name, PreName, ClubID, "
         "ClassID) VALUES (100013, 'Kurz', 'Ina', 100007, 100006)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        // Both sources are built anew for each row, as the statement below changes the second one.
        Fixture fx;
        zortest::ExecRaw(fx.second, QString::fromUtf8(c.second));
        const QString target = extest::TempFile("Zusammen.zorx");
        // A target left by the previous row or by another test would be picked up as an existing
        // file, so it is removed first.
        QFile::remove(target);
        doc = std::make_unique<CExchangeDocument>();
        ui.AnswerFile(fx.second);
        ui.AnswerFile(target);
        QString lastFolder;
        extest::TestHost host(doc.get());
        CTourneyMerge merge(doc.get(), host);
        ASSERT_EQ(merge.MergeFiles(fx.first, lastFolder, opener()), 1);
        EXPECT_TRUE(ui.Texts().isEmpty()) << ui.Texts().join('\n').toStdString();
        // The target is examined by path from here on, so the document has to let go of it before
        // the two readers open it.
        doc->CloseDatabase();
        doc.reset();
        // Comparing with an empty list, and not just its size, makes a failure print the
        // references that were found.
        EXPECT_EQ(zortest::ReferencesToNothing(target), QStringList());
        EXPECT_EQ(zortest::SecondNames(target), QStringList());
    }
}

TEST_F(TourneyMergeFlowTest, RefusedChoicesBuildNothing)
{
    // The temporary folder is shared by the tests of this process: a merge before may have left a target.
    QFile::remove(extest::TempFile("Zusammen.zorx"));
    Fixture fx;
    doc = std::make_unique<CExchangeDocument>();
    const QString other = extest::MakeFile("Anders.zorx", 4, "Stadtmeisterschaften");
    // The content is a proper second source and only the extension is wrong. The refusal can
    // therefore come from the file type alone.
    const QString wrongExt = extest::TempFile("Zweite.zor");
    QFile::copy(fx.second, wrongExt);
    // The files are the dialog answers in order. One entry means the refusal comes right after the
    // second source is chosen, two mean it comes after the target.
    struct Case
    {
        QStringList files;
        QString message;
    };
    // The first row picks the first source again as the second one. The last row gets past that
    // step with a good source and then names the same file as the target.
    const QList<Case> cases{
        {{fx.first}, "Die beiden Quelldateien müssen verschieden sein."},
        {{wrongExt}, "Illegaler Dateityp 'zor'."},
        {{other}, "Die beiden Turnierdateien passen nicht zusammen."},
        {{fx.second, fx.second}, "Die Zieldatei muss von den Quelldateien verschieden sein."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ui.Clear();
        for (const QString& f : c.files)
            ui.AnswerFile(f);
        ui.ExpectBox(Expect::Text(c.message));
        QString lastFolder;
        extest::TestHost host(doc.get());
        CTourneyMerge merge(doc.get(), host);
        EXPECT_EQ(merge.MergeFiles(fx.first, lastFolder, opener()), 0);
        ASSERT_EQ(ui.Texts().size(), 1);
        EXPECT_EQ(ui.Texts()[0], c.message);
        // A refused choice must leave the document without a database. This also lets the next row
        // use the same document again.
        EXPECT_EQ(doc->GetDatabase(), nullptr);
    }
    EXPECT_FALSE(QFileInfo::exists(extest::TempFile("Zusammen.zorx")));
}

// A file another program holds open in WAL mode (a commit still in its "-wal"), or another window of this one: the
// export onto it and the merge onto it are refused with a word; the merge only reads a held second source. The file
// stays the one that program or window works on, its commits kept.
TEST_F(TourneyMergeFlowTest, ExportAndMergeRefuseAFileAnotherProgramOrWindowHolds)
{
    enum class Use { ExportOnto, MergeFrom, MergeOnto };
    enum class Holder { Program, Window };
    Fixture fx;
    int round = 0;
    for (Holder holder : {Holder::Program, Holder::Window})
        for (Use use : {Use::ExportOnto, Use::MergeFrom, Use::MergeOnto}) {
            SCOPED_TRACE(QStringLiteral("holder %1, use %2").arg(int(holder)).arg(int(use)).toStdString());
            // Every round gets a file name of its own, so a lock or a side file from one round
            // cannot disturb the next.
            const QString held = extest::TempFile(QStringLiteral("Gehalten%1.zorx").arg(++round));
            QFile::remove(held);
            std::unique_ptr<zortest::WalProgram> program;
            // A second document in the same process plays the other window. It stays closed in the
            // rounds where the separate program holds the file.
            CExchangeDocument window;
            if (holder == Holder::Program) {
                program = std::make_unique<zortest::WalProgram>(held);
                ASSERT_TRUE(program->Holding());
            } else {
                // QFile::copy does not overwrite, hence the removal above. The window holds a copy
                // of the second source, so this file can be merged from as well.
                ASSERT_TRUE(QFile::copy(fx.second, held));
                ASSERT_TRUE(window.OpenDatabase(held));
            }
            doc = std::make_unique<CExchangeDocument>();
            extest::TestHost host(doc.get());
            ui.Clear();
            // The full path is part of the message, so the comparison also shows that the right
            // file is named.
            const QString said = zor::FormatString(IDS_FILE_HELD_ELSEWHERE, held);
            if (use == Use::ExportOnto) {
                ASSERT_TRUE(doc->OpenDatabase(fx.first));
                ui.ExpectBox(Expect::Text(said));
                EXPECT_EQ(CTourneyExport(doc.get(), host).ExportTourneyFile(held), 0);
            } else if (use == Use::MergeOnto) {
                ui.AnswerFile(fx.second);
                // The held file is offered as the target. The second source before it is free and
                // valid, so the refusal can only concern the target.
                ui.AnswerFile(held);
                ui.ExpectBox(Expect::Text(said));
                QString lastFolder;
                EXPECT_EQ(CTourneyMerge(doc.get(), host).MergeFiles(fx.first, lastFolder, opener()), 0);
            } else {
                // The second source is only read: the window's copy of it is merged, the program's notes are
                // no tournament and are refused as such, not as a held file.
                ui.AnswerFile(held);
                // Only the window's file passes the check of the second source, so only then is a
                // target asked for. With the program the merge ends earlier and shows a box whose
                // text is left open here.
                if (holder == Holder::Window)
                    ui.AnswerFile(extest::TempFile(QStringLiteral("AusGehalten%1.zorx").arg(round)));
                else
                    ui.ExpectBox(Expect());
                QString lastFolder;
                EXPECT_EQ(CTourneyMerge(doc.get(), host).MergeFiles(fx.first, lastFolder, opener()),
                          holder == Holder::Window ? 1 : 0);
                EXPECT_FALSE(ui.Texts().contains(said)) << ui.Texts().join('\n').toStdString();
            }
            // Both refused uses must show this one message and nothing else. Merging from the file
            // is left out, since it either succeeds or fails for another reason.
            if (use != Use::MergeFrom) {
                EXPECT_EQ(ui.Texts(), QStringList{said});
            }
            doc->CloseDatabase();
            if (holder == Holder::Program) {
                // The program commits once more after the attempt. Both notes must then be found
                // in the file, the one written before and the one written after.
                ASSERT_EQ(program->CommitAndEnd(), 0);
                EXPECT_EQ(zortest::WalProgram::Notes(held), QStringLiteral("erste,zweite"));
            } else {
                // The window's connection must still belong to the file at this path. Had the file
                // been exchanged under it, later commits would go to a file that no longer has the
                // name.
                EXPECT_FALSE(window.GetDatabase()->GetConnection().FileReplaced());
                window.CloseDatabase();
            }
        }
}

}  // namespace

namespace {

// Covers the list of file types, a cancelled dialog and a federation export that ends without a
// file. The requests are not cleared in between, so the second dialog is at index 1.
TEST_F(TourneyMergeTest, ExportCommandOffersThreeFileTypes)
{
    const QString path = extest::MakeFile("Turnier.zorx", 4);
    doc = std::make_unique<CExchangeDocument>();
    ASSERT_TRUE(doc->OpenDatabase(path));
    extest::TestHost host(doc.get());
    CTourneyExport exporter(doc.get(), host);
    QString lastFolder = zortest::TempRoot();
    // An empty name is how the scripted dialog reports a cancel. The command must return 0 and
    // leave the last folder as it was.
    ui.AnswerFile(QString());  // cancelled
    EXPECT_EQ(exporter.OnExport(lastFolder), 0);
    ASSERT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(ui.FileRequests()[0].title, "Daten exportieren");
    // Pairs of description and pattern, separated by bars and ended by two. The position in this
    // list is the type number, so the tournament file is type 1.
    EXPECT_EQ(ui.FileRequests()[0].filter, "Turnierdatei (*.zorx)|*.zorx|Excel (Trennzeichen-getrennt) (*.csv)|*.csv|"
                                           "click-TT-Schnittstellendatei (*.xml)|*.xml||");
    EXPECT_EQ(fileTypes.ShownFirst(), QList<int>{1});
    EXPECT_EQ(lastFolder, zortest::TempRoot());

    // A tournament without a kind lists the same three; its federation file is chosen, then nothing is written.
    doc->SetTourneyKind(0);
    const QString chosen = extest::TempFile(QStringLiteral("Ohne.xml"));
    QFile::remove(chosen);
    fileTypes.Choose(CTourneyExport::FederationFile);
    ui.AnswerFile(chosen);
    // The callback fills the identifiers into the request before the dialog reports OK, in place
    // of a user's choice.
    ui.AnswerDialog<XmlExportCompRequest>(IDOK, [](XmlExportCompRequest& r) { r.ids = {1}; });
    EXPECT_EQ(exporter.OnExport(lastFolder), 0);
    ui.VerifyAllUsed();
    EXPECT_EQ(ui.FileRequests()[1].filter, ui.FileRequests()[0].filter);
    EXPECT_TRUE(ui.Texts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(chosen));
}

// The federation file is built for individual tournaments: a team
// tournament is not offered it and says so when the name asks for it.
TEST_F(TourneyMergeTest, ATeamTournamentOffersTheFederationFile)
{
    const QString path = extest::MakeFile("Mannschaften.zorx", 3);
    doc = std::make_unique<CExchangeDocument>();
    ASSERT_TRUE(doc->OpenDatabase(path));
    extest::TestHost host(doc.get());
    CTourneyExport exporter(doc.get(), host);
    QString lastFolder = zortest::TempRoot();
    const QString chosen = extest::TempFile(QStringLiteral("Mannschaften.xml"));
    QFile::remove(chosen);
    fileTypes.Choose(CTourneyExport::FederationFile);
    ui.AnswerFile(chosen);
    // The file name has been chosen by now, and the user backs out only in the following dialog.
    // Nothing may have been created under that name.
    ui.AnswerDialog<XmlExportCompRequest>(IDCANCEL);
    EXPECT_EQ(exporter.OnExport(lastFolder), 0);
    // The file made with 3 must offer the same pattern as the one made with 4 in the test above.
    EXPECT_TRUE(ui.FileRequests()[0].filter.contains(QStringLiteral("*.xml")));
    EXPECT_FALSE(QFileInfo::exists(chosen)) << "cancelled in the chooser";
}

// A chosen file and type and what the export command makes of them: the type decides, not the name.
struct ExportCase
{
    const char* file;  // in the test folder; "*" for the tournament file itself
    int type;          // chosen in the dialog
    int result;
    QStringList texts;     // messages shown
    QStringList captions;  // of the table question
    QStringList notBuilt;  // functions called that are not built yet
    bool folderFollows;
};

// The first base provides the document, the scripted port and the helpers. The second one supplies
// GetParam, which GoogleTest sets for each row.
class ExportCommandTest : public TourneyMergeTest, public ::testing::WithParamInterface<ExportCase>
{};

TEST_P(ExportCommandTest, TakesTheKindFromTheChosenFileType)
{
    const ExportCase& c = GetParam();
    const QString path = extest::MakeFile("Turnier.zorx", 4);
    doc = std::make_unique<CExchangeDocument>();
    ASSERT_TRUE(doc->OpenDatabase(path));
    extest::TestHost host(doc.get());
    // The answer to the question which tables to export, set in advance. Only the rows with an
    // expected caption get as far as that question.
    host.tables = {1};  // clubs
    CTourneyExport exporter(doc.get(), host);
    const bool ownFile = QString(c.file) == "*";
    // The subfolder differs from the start folder, which makes a change of the last folder
    // visible. For the file itself the real path is used.
    const QString chosen = ownFile ? path : extest::TempFile(QStringLiteral("sub/") + c.file);
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    // A leftover from an earlier run would make the check for a written or missing file
    // meaningless. The document's own file must not be removed.
    if (!ownFile)
        QFile::remove(chosen);
    QString lastFolder = zortest::TempRoot();
    fileTypes.Choose(c.type);
    ui.AnswerFile(chosen);
    for (const QString& text : c.texts)
        ui.ExpectBox(zortest::Expect::Text(text));
    // Has to exist before the command runs, since it records the calls made from then on.
    zortest::ExpectNotBuilt notBuilt;
    EXPECT_EQ(exporter.OnExport(lastFolder), c.result);
    EXPECT_EQ(ui.Texts(), c.texts);
    EXPECT_EQ(host.captions, c.captions);
    EXPECT_EQ(notBuilt.Calls(), c.notBuilt);
    EXPECT_EQ(lastFolder, c.folderFollows ? QFileInfo(chosen).absolutePath() : zortest::TempRoot());
    // A result of 1 must go with a file on disk and 0 with none. The open tournament file is
    // exempt, as it exists before the command and after it.
    if (c.result) {
        EXPECT_TRUE(QFileInfo::exists(chosen));
    } else if (!ownFile) {
        EXPECT_FALSE(QFileInfo::exists(chosen));
    }
}

// "Kopie.csv" with type 1 must become a tournament file without a table question, and
// "Vereine.txt" with type 2 must be exported as a table. "Kopie.ZORX" shows that the case of the
// extension makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportCommandTest,
    ::testing::Values(ExportCase{"Vereine.csv", 2, 1, {}, {"zum Exportieren in 'Vereine.csv' "}, {}, true},
                      ExportCase{"Kopie.ZORX", 1, 1, {}, {}, {}, true}, ExportCase{"Kopie.csv", 1, 1, {}, {}, {}, true},
                      ExportCase{"Vereine.txt", 2, 1, {}, {"zum Exportieren in 'Vereine.txt' "}, {}, true},
                      ExportCase{
                          "*", 1, 0, {"Exportieren in die aktuelle Turnierdatei ist nicht möglich."}, {}, {}, false}),
    [](const ::testing::TestParamInfo<ExportCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names. "Vereine.csv"
        // therefore becomes "Vereine_csv", and the star gets a word of its own.
        const QString file = QString::fromUtf8(info.param.file);
        return file == QLatin1String("*") ? std::string("OwnFile")
                                          : QString(file).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

}  // namespace

namespace {

TEST_F(TourneyMergeTest, TeamsAreFoundThroughTheMappedClubsAndStartedCompetitionsKeepTheTarget)
{
    const QString first = extest::MakeFile("T1.zorx", 3);
    const QString second = extest::MakeFile("T2.zorx", 3);
    {
        CDaoDatabase db;
        db.Open(first);
        // OlderProgramsFile is not called for this file, so the clubs are written before the team
        // that names them.
        Add(db, "Clubs", {{"ID", Id(100001)}, {"Name", Txt("TTC A")}});
        Add(db, "Clubs", {{"ID", Id(100002)}, {"Name", Txt("TTC B")}});
        Add(db, "Teams", {{"ID", Id(100001)}, {"Name", Txt("Mix")}, {"ClubID", Id(100001)}, {"ClubID2", Id(100002)}});
        Add(db, "Competitions",
            {{"ID", Id(100001)},
             {"Name", Txt("Herren")},
             {"Status", COleVariant(short(2))},
             {"RoundCnt", COleVariant(short(3))}});
    }
    {
        CDaoDatabase db;
        db.Open(second);
        // Two teams "Mix" of other clubs, as an older program kept them.
        OlderProgramsFile(db);
        // The clubs have other numbers and another order than in the first file. Comparing raw
        // club identifiers of two teams would therefore find no match.
        Add(db, "Clubs", {{"ID", Id(100007)}, {"Name", Txt("TTC B")}});
        Add(db, "Clubs", {{"ID", Id(100008)}, {"Name", Txt("TTC A")}});
        Add(db, "Clubs", {{"ID", Id(100009)}, {"Name", Txt("TTC C")}});
        // Clubs 100008 and 100007 become 100001 and 100002 in the target, the very pair of the
        // team "Mix" there. This team is matched and brings its Paid flag along.
        Add(db, "Teams",
            {{"ID", Id(100005)},
             {"Name", Txt("Mix")},
             {"ClubID", Id(100008)},
             {"ClubID2", Id(100007)},
             {"Paid", COleVariant::Bool(true)}});
        // The same team name, but the second club is TTC C, which is 100003 in the target. The
        // pair 100001 and 100003 is unknown there, so a second team has to be added.
        Add(db, "Teams", {{"ID", Id(100006)}, {"Name", Txt("Mix")}, {"ClubID", Id(100008)}, {"ClubID2", Id(100009)}});
        Add(db, "Competitions",
            {{"ID", Id(100003)},
             {"Name", Txt("Herren")},
             {"Status", COleVariant(short(2))},
             {"RoundCnt", COleVariant(short(7))}});
    }
    doc = std::make_unique<CExchangeDocument>();
    ASSERT_TRUE(doc->OpenDatabase(first));
    int status = 0;
    std::unique_ptr<CDaoDatabase> source(doc->OpenTmpDb(second, status, true, true));
    ASSERT_TRUE(source);
    extest::TestHost host(doc.get());
    CTourneyMerge merge(doc.get(), host);
    ASSERT_EQ(merge.CopyTourneyData(source.get()), 1);
    EXPECT_EQ(count("Teams"), 2);
    EXPECT_TRUE(value("Teams", "ID = 100001", "Paid").ToBool());
    EXPECT_EQ(value("Teams", "ID = 100002", "ClubID2").ToLong(), 100003);
    // The map leads from a source identifier to the one in the target. It shows that the first
    // "Mix" was matched and not merely that the counts agree.
    EXPECT_EQ(merge.GetMap(CTourneyMerge::Teams).GetDstID(100005), 100001);
    EXPECT_EQ(count("Competitions"), 1);
    // Both competitions have Status 2, so neither is ahead and the target keeps its 3 rounds
    // against the 7 of the source.
    EXPECT_EQ(value("Competitions", "ID = 100001", "RoundCnt").ToLong(), 3);
}

// A keep-true flag the target has true stays; otherwise the competition's status rule decides: the second file's
// flag only where its values win (target not started, or started against finished). A class flag is true when
// true in either file.
TEST_F(TourneyMergeTest, KeepTrueFlagsFollowTheStatusRuleOfTheCompetition)
{
    // The five rows combine the two states with opposite flags. As target and source flag differ
    // in each row, the merged value shows which side was followed.
    const struct
    {
        const char* what;
        int targetStatus;  // -1: null
        int sourceStatus;
        bool targetFlag, sourceFlag;
        bool merged;
    } cases[] = {
        {"started in both: the target's", 2, 2, false, true, false},
        {"finished only in the second file: the second's", 2, 1, false, true, true},
        {"not started in the target: the second's", -1, 2, false, true, true},
        {"finished in the target: the target's", 1, 2, false, true, false},
        {"true in the target stays", 2, 1, true, false, true},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString first = extest::MakeFile(QStringLiteral("K%1a.zorx").arg(++round), 4);
        const QString second = extest::MakeFile(QStringLiteral("K%1b.zorx").arg(round), 4);
        // Builds one of the two files with a class and a competition. The same flag goes into the
        // class and both competition fields, and the different identifiers force a match by name.
        const auto fill = [](const QString& path, int status, bool flag, long id) {
            CDaoDatabase db;
            db.Open(path);
            Add(db, "Classes",
                {{"ID", Id(id)}, {"Name", Txt("Herren")}, {"SingleCompetition", COleVariant::Bool(flag)}});
            Values comp{{"ID", Id(id)},
                        {"Name", Txt("Herren Einzel")},
                        {"ClassID", Id(id)},
                        {"TakeOverResults", COleVariant::Bool(flag)},
                        {"TopPlayersQualified", COleVariant::Bool(flag)}};
            // A negative status is not written, so the field keeps what a new record has. The row
            // "not started in the target" relies on this.
            if (status >= 0)
                comp.insert(QStringLiteral("Status"), COleVariant(short(status)));
            Add(db, "Competitions", comp);
        };
        fill(first, c.targetStatus, c.targetFlag, 100001);
        fill(second, c.sourceStatus, c.sourceFlag, 100005);
        // The document of the previous round was closed at the end of the loop, so it can be
        // replaced here.
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(first));
        int status = 0;
        std::unique_ptr<CDaoDatabase> source(doc->OpenTmpDb(second, status, true, true));
        ASSERT_TRUE(source);
        extest::TestHost host(doc.get());
        CTourneyMerge merge(doc.get(), host);
        ASSERT_EQ(merge.CopyTourneyData(source.get()), 1);
        ASSERT_EQ(count("Competitions"), 1);
        // Both fields got the same input and must follow the same rule. The field name in the
        // message tells them apart.
        for (const char* field : {"TakeOverResults", "TopPlayersQualified"})
            EXPECT_EQ(value("Competitions", "ID = 100001", field).ToBool(), c.merged) << field;
        // At least one of the two flags is true in every row, so the class flag must be true each
        // time, even where the competition flag is false.
        EXPECT_TRUE(value("Classes", "ID = 100001", "SingleCompetition").ToBool()) << "true in either";
        // The source is closed before the document that opened it, and both are closed before the
        // next round begins.
        source->Close();
        doc->CloseDatabase();
    }
}

}  // namespace
