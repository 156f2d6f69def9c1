// The steps around the import of a federation file: an outdated file is
// refused before anything is asked; the options dialog stores the rule set
// and decides whether all, chosen or only the tournament's competitions come
// in; every such question is asked before the import's transaction; the
// checks of the imported players can end the import, which then leaves
// nothing; the check offer after an import that created competitions
// remembers "In Zukunft nicht mehr überprüfen". The chooser's lines and kind
// decision are checked without dialogs.

#include "XmlTestUtil.h"

#include "exchange/CheckCompRequest.h"
#include "exchange/ImportCompConfRequest.h"
#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/IndivXmlFile.h"
#include "exchange/SimCompRequest.h"
#include "exchange/XmlImportCompChoice.h"
#include "exchange/XmlImportCompRequest.h"

#include "dao/DaoConnection.h"
#include "dao/DaoRecordset.h"
#include "foundation/lists/TTClubList.h"
#include "foundation/lists/TTRegionList.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/common.h"
#include "stringids/exchange-import.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <memory>

using zortest::Expect;

namespace {

// A competition of the file with one player of a known club.
QByteArray Comp(const char* ageGroup, const char* type, const char* start, const QByteArray& more = QByteArray())
{
    // The leading QByteArray makes the chain of + join byte arrays, not pointers. The text in more
    // goes into the opening tag directly after the start date, so it must begin with a space, as
    // in " ttr-from=\"1200\"". The player has the same id P1 in all competitions built here, which
    // is why expected entries end in ";P1;1".
    return QByteArray("  <competition age-group=\"") + ageGroup + "\" type=\"" + type + "\" start-date=\"" + start +
           "\"" + more +
           ">\r\n    <players>\r\n      <player type=\"single\" id=\"P1\">\r\n"
           "        <person lastname=\"Muster\" firstname=\"Max\" club-name=\"TTC Nord\" club-nr=\"101\" "
           "licence-nr=\"1\" internal-nr=\"NU1\"/>\r\n      </player>\r\n    </players>\r\n  </competition>\r\n";
}

// The order counts: the chooser tests pick by position, so 0 is Herren, 1 is Damen and 2 is Jungen
// 18. Jungen 18 starts a day later than the other two, and a Param meant to match it has to give
// that date itself.
const QByteArray kThree = Comp("Herren", "Einzel", "2026-05-01 10:00") + Comp("Damen", "Einzel", "2026-05-01 10:00") +
                          Comp("Jungen 18", "Einzel", "2026-05-02 10:00");

// Describes a competition from the tournament's side, to be compared with those in the file. The
// default start is that of Herren and Damen in kThree, and an empty from or to leaves that end of
// the TTR range open.
CompetitionParam Param(const char* ageGroup, const char* type, const char* start = "2026-05-01 10:00",
                       const char* from = "", const char* to = "")
{
    CompetitionParam p;
    p.AgeGroup = QString::fromUtf8(ageGroup);
    p.Type = QString::fromUtf8(type);
    p.StartDate = QString::fromUtf8(start);
    p.TTRFrom = QString::fromUtf8(from);
    p.TTRTo = QString::fromUtf8(to);
    return p;
}

// Gives a test an empty individual tournament, a host that records what the import asks of it, and
// a port that answers dialogs from a script. The answers have to be queued before Import runs, in
// the order in which the questions will come.
class FederationImportOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rule set and the switched-off check offer live in the settings and outlast a
        // document. They are cleared before the test and again after it, so that no test starts
        // with what another one stored.
        zortest::ResetSettings();
        path = extest::MakeFile("Optionen.zorx", TOURNEY_KIND_INDIVIDUAL);
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
        host = std::make_unique<extest::TestHost>(doc.get());
    }
    void TearDown() override
    {
        // A queued answer that nobody asked for means that an expected question did not come, so
        // leftovers are looked for before the document is closed.
        ui.VerifyAllUsed();
        doc->CloseDatabase();
        zortest::ResetSettings();
    }
    // Runs one import with a new importer and returns its result, 1 for done and 0 for refused or
    // cancelled. The created member is overwritten by every call, so it speaks of the last import
    // alone. The host's steps and checks are not cleared here; a test that compares them after a
    // second run has to empty them first.
    int Import(const QByteArray& bytes)
    {
        CFederationImport importer(doc.get(), *host);
        const int result = importer.Run(xmltest::WriteFixture("meldungen.xml", bytes));
        created = importer.CreatedCompetitions();
        return result;
    }
    // The options dialog answers choice; it must be asked before the import writes.
    void Options(int choice, std::function<void(ImportTourneyRequest&)> more = {})
    {
        // The lambda runs later, inside Import, so choice and more are captured by value. The
        // callback more comes after the choice is set and can therefore look at the request or
        // change it again.
        ui.AnswerDialog<ImportTourneyRequest>(IDOK, [this, choice, more](ImportTourneyRequest& r) {
            EXPECT_FALSE(doc->GetDatabase()->InTransaction()) << "asked inside the import's transaction";
            r.choice = choice;
            if (more)
                more(r);
        });
    }
    // Makes one string per record, its columns parted by semicolons, such as "Herren Einzel;P1;1".
    QStringList Rows(const QString& sql) { return extest::QueryRows(doc->GetDatabase(), sql, QString(), u';'); }
    QStringList Competitions() { return Rows(QStringLiteral("SELECT Name FROM [Competitions] ORDER BY ID")); }
    // One row per entry: competition, the federation's player id and the registered flag. Rows are
    // sorted by competition only, so the order within a competition is not fixed; the comparisons
    // rely on there being one player in each.
    QStringList Entries()
    {
        return Rows(QStringLiteral("SELECT C.Name, P.PlayerID, P.Registered FROM [CompPlayers] P INNER JOIN "
                                   "[Competitions] C ON P.CompID = C.ID ORDER BY C.ID"));
    }

    QString path;
    std::unique_ptr<CExchangeDocument> doc;
    // The host holds a plain pointer to doc. Being declared after doc, it is destroyed before it.
    std::unique_ptr<extest::TestHost> host;
    QList<long> created;
    // SetUp does not renew the port, so a test that calls TearDown and SetUp itself goes on with
    // the same one.
    zortest::ScriptedUiPort ui;
};

TEST_F(FederationImportOptionsTest, AnOutdatedFileIsRefusedBeforeAnythingIsAsked)
{
    const QString file = xmltest::WriteFixture("alt.xml", xmltest::FederationFile(kThree));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // One minute before the earliest accepted time is enough to make the file outdated. The file
    // has to be open for setFileTime to work, hence the ReadWrite open just before.
    const QDateTime old = CFederationImport::EarliestFileTime().addSecs(-60);
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    f.close();
    // This box is the only answer queued. The options dialog has none, so the refusal must come
    // before it.
    ui.Answer(IDOK, Expect::Text(QStringLiteral("ist veraltet. Bitte verwenden Sie eine Datei, die nach dem 15.05.2018 "
                                                "heruntergeladen worden ist.\n\nFür weitere Informationen")));
    EXPECT_EQ(CFederationImport(doc.get(), *host).Run(file), 0);
    EXPECT_TRUE(host->steps.isEmpty()) << "no backup";
    EXPECT_TRUE(Competitions().isEmpty());

    // A minute later it is current.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The time is set to exactly the limit, which shows that the limit itself still counts as
    // current.
    ASSERT_TRUE(f.setFileTime(CFederationImport::EarliestFileTime(), QFileDevice::FileModificationTime));
    f.close();
    Options(ImportTourneyRequest::All);
    EXPECT_EQ(CFederationImport(doc.get(), *host).Run(file), 1);
}

// A file whose status cannot be read (it is gone) ends the import without a word.
TEST_F(FederationImportOptionsTest, AFileWithoutStatusEndsTheImportSilently)
{
    EXPECT_EQ(CFederationImport(doc.get(), *host).Run(zortest::TempRoot() + QStringLiteral("/fehlt.xml")), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Texts().join('\n').toStdString();
    EXPECT_TRUE(host->steps.isEmpty());
}

TEST_F(FederationImportOptionsTest, TheRuleSetIsShownByItsNameAndStoredByItsShortName)
{
    CRegistry reg;
    // The setting holds the short name "ByTTV", while the dialog below must show "Bayerischer
    // Tischtennis-Verband". The import translates in both directions.
    reg.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), QStringLiteral("ByTTV"));
    // Cancel stores nothing and imports nothing.
    ui.AnswerDialog<ImportTourneyRequest>(IDCANCEL, [](ImportTourneyRequest& r) {
        EXPECT_EQ(r.federation, QStringLiteral("Bayerischer Tischtennis-Verband"));
        EXPECT_TRUE(r.federations.contains(QStringLiteral("Hessischer Tischtennis-Verband")));
        EXPECT_EQ(r.choice, ImportTourneyRequest::All) << "no competitions yet";
        r.federation = QStringLiteral("Hessischer Tischtennis-Verband");
    });
    // The dialog's lambda changed the federation before it was cancelled, so the unchanged setting
    // below shows that the change is dropped and not merely absent.
    EXPECT_EQ(Import(xmltest::FederationFile(kThree)), 0);
    EXPECT_EQ(reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO")), QStringLiteral("ByTTV"));
    EXPECT_TRUE(host->steps.isEmpty());

    Options(ImportTourneyRequest::All,
            [](ImportTourneyRequest& r) { r.federation = QStringLiteral("Hessischer Tischtennis-Verband"); });
    ASSERT_EQ(Import(xmltest::FederationFile(kThree)), 1);
    EXPECT_EQ(reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO")), QStringLiteral("HeTTV"));
    EXPECT_EQ(Competitions(), (QStringList{"Herren Einzel", "Damen Einzel", "Jungen 18 Einzel"}));
    // The list also gives the order of the checks: age groups first, then TTR values, then birth
    // dates. A cancelled check ends the row early, which other tests rely on.
    EXPECT_EQ(host->checks, (QStringList{"age groups", "ttr", "birth"})) << "age groups for every choice";
    // Two imports have run by now, but there is one backup: the cancelled one ended before its
    // backup was made.
    EXPECT_EQ(host->steps, QStringList{"backup"});

    // Now the tournament has competitions: updating is offered and preset; OK without a rule set keeps it.
    ui.AnswerDialog<ImportTourneyRequest>(IDOK, [](ImportTourneyRequest& r) {
        EXPECT_EQ(r.choice, ImportTourneyRequest::Update);
        r.choice = ImportTourneyRequest::All;
        r.federation.clear();
    });
    ASSERT_EQ(Import(xmltest::FederationFile(kThree)), 1);
    EXPECT_EQ(reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO")), QStringLiteral("HeTTV"));
    // Reading the same file again with All finds the three competitions already there and updates
    // them, so none counts as created.
    EXPECT_TRUE(created.isEmpty()) << "nothing new: no check offered";
}

TEST_F(FederationImportOptionsTest, ChosenCompetitionsAloneComeInAndTheChooserIsAskedBeforeTheImport)
{
    // The team competition is put last, so leaving it out of the chooser does not shift the
    // positions of the three singles.
    const QByteArray withTeam = kThree + Comp("Herren", "Mannschaft", "2026-05-01 10:00");
    Options(ImportTourneyRequest::Choose);
    ui.AnswerDialog<XmlImportCompRequest>(IDOK, [this](XmlImportCompRequest& r) {
        EXPECT_FALSE(doc->GetDatabase()->InTransaction());
        EXPECT_EQ(r.texts, (QStringList{"Herren Einzel", "Damen Einzel", "Jungen 18 Einzel"})) << "no team competition";
        EXPECT_TRUE(r.existing.isEmpty());
        EXPECT_FALSE(r.hasCompetitions);
        EXPECT_TRUE(r.typeButtons);
        // Positions refer to the lines in texts. They are given backwards on purpose: 2 is Jungen
        // 18 and 0 is Herren, yet the competitions below are created in the order of the file.
        r.chosen = {2, 0};
    });
    ASSERT_EQ(Import(xmltest::FederationFile(withTeam)), 1);
    EXPECT_EQ(Competitions(), (QStringList{"Herren Einzel", "Jungen 18 Einzel"}));
    EXPECT_EQ(Entries(), (QStringList{"Herren Einzel;P1;1", "Jungen 18 Einzel;P1;1"}));
    EXPECT_EQ(created.size(), 2);

    // Cancel in the chooser: nothing more.
    host->ownCompetitions = {Param("Herren", "Einzel"), Param("Jungen 18", "Einzel", "2026-05-02 10:00")};
    Options(ImportTourneyRequest::Choose);
    ui.AnswerDialog<XmlImportCompRequest>(IDCANCEL, [](XmlImportCompRequest& r) {
        EXPECT_EQ(r.existing, (QList<int>{0, 2})) << "the tournament's own preselected";
        EXPECT_TRUE(r.hasCompetitions);
    });
    EXPECT_EQ(Import(xmltest::FederationFile(withTeam)), 0);
    EXPECT_EQ(Competitions(), (QStringList{"Herren Einzel", "Jungen 18 Einzel"}));
}

// Each import confirms the registrations again: every entry the file does not
// name ends unregistered and without the federation's id. Competitions the
// user leaves out in the chooser keep theirs: the import does not read them.
TEST_F(FederationImportOptionsTest, RegistrationsNotConfirmedByTheFileAreClearedExceptInCompetitionsLeftOut)
{
    Options(ImportTourneyRequest::All);
    ASSERT_EQ(Import(xmltest::FederationFile(kThree)), 1);
    // The tournament's own competitions are handed to the host by the test. The list must agree
    // with what the import before it has written, including the later date of Jungen 18.
    host->ownCompetitions = {Param("Herren", "Einzel"), Param("Damen", "Einzel"),
                             Param("Jungen 18", "Einzel", "2026-05-02 10:00")};
    struct Case
    {
        const char* what;
        int choice;
        QByteArray file;
        QStringList entries;
    };
    // The cases run one after the other on the same tournament. The first reads Damen alone and
    // leaves all three entries at ";P1;1". The second starts from there: its file lacks Herren and
    // Jungen 18, and since All leaves nothing out, their entries lose the id and end as ";;0".
    const Case cases[] = {
        {"the file's Damen chosen alone",
         ImportTourneyRequest::Choose,
         kThree,
         {"Herren Einzel;P1;1", "Damen Einzel;P1;1", "Jungen 18 Einzel;P1;1"}},
        {"a file of Damen alone, all of it",
         ImportTourneyRequest::All,
         Comp("Damen", "Einzel", "2026-05-01 10:00"),
         {"Herren Einzel;;0", "Damen Einzel;P1;1", "Jungen 18 Einzel;;0"}},
    };
    for (const Case& c : cases) {
        Options(c.choice);
        // The chooser appears for Choose alone. An answer queued for All would stay unused and
        // fail the test at its end.
        if (c.choice == ImportTourneyRequest::Choose)
            ui.AnswerDialog<XmlImportCompRequest>(IDOK, [](XmlImportCompRequest& r) { r.chosen = {1}; });
        ASSERT_EQ(Import(xmltest::FederationFile(c.file)), 1) << c.what;
        EXPECT_EQ(Entries(), c.entries) << c.what;
    }
}

TEST_F(FederationImportOptionsTest, UpdatingKeepsToTheTournamentsCompetitionsAndNamesThoseTheFileLacks)
{
    Options(ImportTourneyRequest::All);
    ASSERT_EQ(Import(xmltest::FederationFile(Comp("Herren", "Einzel", "2026-05-01 10:00"))), 1);
    const QStringList before = Entries();
    // Drops the backup of the first import, so that the steps compared below belong to the
    // cancelled update.
    host->steps.clear();
    // The file does have a Jungen 18 Einzel, but without a range and on another day, so this one
    // counts as lacking. Its open upper end is shown as "[1200 - max]". Herren matches and raises
    // no question.
    host->ownCompetitions = {Param("Herren", "Einzel"), Param("Jungen 18", "Einzel", "2026-05-01 10:00", "1200", "")};
    CompetitionParam remarked = Param("Senioren 40", "Doppel", "2026-05-02 10:00", "", "1500");
    remarked.TTRRemarks = QStringLiteral("Kreisliga");
    host->ownCompetitions << remarked;

    // Cancel at the first competition the file lacks: nothing is imported; the backup made after the
    // options is not restored.
    host->checks.clear();
    Options(ImportTourneyRequest::Update);
    ui.Answer(IDCANCEL, Expect::Text(QStringLiteral("Der Wettbewerb 'Jungen 18 [1200 - max] Einzel' ist nicht in der "
                                                    "click-TT-Schnittstellendatei enthalten")));
    EXPECT_EQ(Import(xmltest::FederationFile(kThree)), 0);
    // The question about a lacking competition comes after the age group check and before those of
    // TTR values and birth dates, so cancelling it leaves a single check in the list.
    EXPECT_EQ(host->checks, QStringList{"age groups"});
    EXPECT_EQ(host->steps, QStringList{"backup"});

    // OK to both: only the tournament's own competition is updated, the file's others stay out.
    Options(ImportTourneyRequest::Update);
    // The questions come in the order of ownCompetitions. An open lower end is shown as 0, and
    // TTRRemarks is added in brackets after the type.
    ui.Answer(IDOK, Expect::Text(QStringLiteral("'Jungen 18 [1200 - max] Einzel'")));
    ui.Answer(IDOK, Expect::Text(QStringLiteral("'Senioren 40 [0 - 1500] Doppel (Bemerkung: Kreisliga)'")));
    ASSERT_EQ(Import(xmltest::FederationFile(kThree)), 1);
    EXPECT_EQ(Competitions(), QStringList{"Herren Einzel"});
    EXPECT_EQ(Entries(), before);
}

// The players' lists are shown on the copy the import plans on, after it
// read the file there: Abbrechen ends the import with 16550 and the backup
// restored, nothing of the reading written.
TEST_F(FederationImportOptionsTest, AListOfPlayersCancelledAfterTheImportLeavesNothing)
{
    struct Case
    {
        bool ttr;
        bool birth;
        QStringList asked;
    };
    // In the first case the TTR check fails, so the birth check is not reached although it would
    // pass or fail by its own flag. In the second the TTR check passes and the birth check ends
    // the import, so both names are in the list.
    for (const Case& c : {Case{false, true, {"ttr"}}, Case{true, false, {"ttr", "birth"}}}) {
        host->ttrCheckPasses = c.ttr;
        host->birthCheckPasses = c.birth;
        host->checks.clear();
        host->steps.clear();
        Options(ImportTourneyRequest::All);
        ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
        EXPECT_EQ(Import(xmltest::FederationFile(kThree)), 0);
        // Checked within the loop as well, so that an answer left over from the first case cannot
        // be used up by the second.
        ui.VerifyAllUsed();
        EXPECT_EQ(host->checks, (QStringList{"age groups"} + c.asked));
        EXPECT_FALSE(host->checkedOpenFile) << "checked the open file instead of the copy";
        EXPECT_FALSE(host->checkedUnderLock);
        EXPECT_EQ(host->steps, (QStringList{"backup", "restore"}));
        // The test host's restore puts nothing back, as TheCreatedCompetitionsAreReviewedOnRequest
        // shows. An empty table here therefore means that the import wrote nothing, not that it
        // was undone.
        EXPECT_TRUE(Competitions().isEmpty());
        EXPECT_TRUE(Entries().isEmpty());
        EXPECT_TRUE(created.isEmpty());
    }
}

TEST_F(FederationImportOptionsTest, TheCheckOfferCanBeSwitchedOff)
{
    // The check offer and what follows it run only when this is set. Tests that leave it off can
    // create competitions without queueing a CheckCompRequest.
    host->runFollowUp = true;
    Options(ImportTourneyRequest::All);
    // The answer No and the tick are separate: No declines the offer this time, and never is what
    // switches the setting off for later imports.
    ui.AnswerDialog<CheckCompRequest>(IDNO, [](CheckCompRequest& r) { r.never = true; });
    // The file gives no play mode: the competition is opened all the same.
    ui.Answer(IDOK, Expect::Id(IDS_XML_PARAMS_NOT_IDENTIFIED));
    ui.AnswerDialog<ImportCompConfRequest>(IDOK);
    ASSERT_EQ(Import(xmltest::FederationFile(Comp("Herren", "Einzel", "2026-05-01 10:00"))), 1);
    // The default passed is 1, so a 0 can come only from a value that was really written.
    EXPECT_EQ(CRegistry().GetProfileInt(QStringLiteral("Click-TT"), QStringLiteral("CheckCompetitions"), 1), 0u);
    // A later import that creates a competition asks no more.
    Options(ImportTourneyRequest::All);
    // No CheckCompRequest is queued this time. The box about the play mode and the configuration
    // dialog still come, as they do not depend on the switched-off offer.
    ui.Answer(IDOK, Expect::Id(IDS_XML_PARAMS_NOT_IDENTIFIED));
    ui.AnswerDialog<ImportCompConfRequest>(IDOK);
    ASSERT_EQ(Import(xmltest::FederationFile(Comp("Damen", "Einzel", "2026-05-01 10:00"))), 1);
    EXPECT_EQ(created.size(), 1);
}

TEST_F(FederationImportOptionsTest, ACompetitionTheTournamentHoldsUnderAnotherNameIsAddedOrReplacesIt)
{
    // Writes the records past the import: class 500 with competition 600 and one person, 700. The
    // competition has the file's age group and type but another name and no range, which makes it
    // similar without being the same. The person is there to show what happens to members of a
    // replaced class.
    doc->GetDatabase()->GetConnection().Exec(QStringLiteral(
        "INSERT INTO Classes (ID, Name, GroupCode, SingleCompetition) VALUES (500, 'Herren B', 0, 1);"
        "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, AgeGroup) "
        "VALUES (600, 'Herren B Einzel', 'Herren B Einzel', 500, 0, 'Herren');"
        "INSERT INTO Persons (ID, Name, PreName, ClassID, PlaysSingle) VALUES (700, 'Alt', 'Anna', 500, 1);"));
    const QByteArray ranged =
        xmltest::FederationFile(Comp("Herren", "Einzel", "2026-05-01 10:00", " ttr-from=\"1200\" ttr-to=\"1500\""));
    // Keeps competitions and classes in one string, so that a single comparison after the
    // cancelled import shows whether either table was touched.
    const QString before = Rows("SELECT ID, Name, ClassID FROM [Competitions]").join(u'|') +
                           Rows("SELECT ID, Name FROM [Classes]").join(u'|');

    // Abbrechen ends the import while it plans: nothing of the reading is written, the backup restored.
    Options(ImportTourneyRequest::All);
    ui.AnswerDialog<SimCompRequest>(IDCANCEL, [this](SimCompRequest& r) {
        EXPECT_FALSE(doc->GetDatabase()->InTransaction()) << "asked under the import's write lock";
        EXPECT_EQ(r.missing.value(3), QStringLiteral("1200 - 1500"));
        // Four cells describe one similar competition: its name, its age group and two that are
        // empty for this record. The identifiers are in a list of their own, which is where the
        // value for chosen comes from.
        EXPECT_EQ(r.similar, (QStringList{"Herren B Einzel", "Herren", QString(), QString()}));
        EXPECT_EQ(r.similarIds, QList<int>{600});
    });
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    EXPECT_EQ(Import(ranged), 0);
    EXPECT_EQ(host->steps, (QStringList{"backup", "restore"}));
    EXPECT_EQ(Rows("SELECT ID, Name, ClassID FROM [Competitions]").join(u'|') +
                  Rows("SELECT ID, Name FROM [Classes]").join(u'|'),
              before);

    // Replacing: the competition keeps its identifier and takes the file's name and a class of its own;
    // the old class's persons follow, and the old class, left without competitions, goes.
    Options(ImportTourneyRequest::All);
    // Setting chosen to an identifier from similarIds replaces that competition; 0 adds a new one
    // beside it, as the next test does.
    ui.AnswerDialog<SimCompRequest>(IDOK, [](SimCompRequest& r) { r.chosen = 600; });
    ASSERT_EQ(Import(ranged), 1);
    EXPECT_EQ(Rows("SELECT ID FROM [Competitions]"), QStringList{"600"});
    // The row reads "name;class". The part after the first semicolon is the identifier of the new
    // class, which the person is compared with below.
    const QStringList comp = Rows("SELECT Name, ClassID FROM [Competitions]");
    ASSERT_EQ(comp.size(), 1);
    const QString classId = comp[0].section(u';', 1);
    EXPECT_NE(comp[0].section(u';', 0, 0), QStringLiteral("Herren B Einzel"));
    EXPECT_NE(classId, QStringLiteral("500"));
    EXPECT_TRUE(Rows("SELECT ID FROM [Classes] WHERE ID = 500").isEmpty());
    EXPECT_EQ(Rows("SELECT ClassID FROM [Persons] WHERE ID = 700"), QStringList{classId});
    // The single entry is P1 from the file. Person 700 was moved to the new class but never
    // entered in the competition.
    EXPECT_EQ(Entries().size(), 1);
    EXPECT_TRUE(Entries()[0].endsWith(QStringLiteral(";P1;1")));
}

TEST_F(FederationImportOptionsTest, ACompetitionAddedBesideASimilarOneLeavesThatAlone)
{
    doc->GetDatabase()->GetConnection().Exec(
        QStringLiteral("INSERT INTO Classes (ID, Name, GroupCode, SingleCompetition) VALUES (500, 'Herren B', 0, 1);"
                       "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, AgeGroup) "
                       "VALUES (600, 'Herren B Einzel', 'Herren B Einzel', 500, 0, 'Herren');"));
    Options(ImportTourneyRequest::All);
    ui.AnswerDialog<SimCompRequest>(IDOK, [](SimCompRequest& r) { r.chosen = 0; });
    ASSERT_EQ(Import(xmltest::FederationFile(
                  Comp("Herren", "Einzel", "2026-05-01 10:00", " ttr-from=\"1200\" ttr-to=\"1500\""))),
              1);
    // Name and class are both compared, since replacing would have changed the two of them.
    EXPECT_EQ(Rows("SELECT Name, ClassID FROM [Competitions] WHERE ID = 600"), QStringList{"Herren B Einzel;500"});
    EXPECT_EQ(Rows("SELECT ID FROM [Competitions]").size(), 2);
    EXPECT_EQ(created.size(), 1);
}

// "Ja" in "Wettbewerbe überprüfen" opens every created competition in the
// configuration dialog, in the order they were made, a finished one read-only.
// Abbrechen ends the review; when it leaves a competition without a play mode
// the committed import is taken back by its backup.
TEST_F(FederationImportOptionsTest, TheCreatedCompetitionsAreReviewedOnRequest)
{
    // With both play modes given, this competition can be drawn as imported, while the Herren one
    // built by Comp alone has no play mode. The cases differ in which of the two comes first.
    const QByteArray grouped = Comp("Damen", "Einzel", "2026-05-01 10:00",
                                    " preliminary-round-playmode=\"Gruppen\" final-round-playmode=\"KO-System\"");
    struct Case
    {
        const char* what;
        QByteArray body;
        QList<int> answers;  // per dialog
        int result;
        QStringList steps;
    };
    // What decides is the competition on screen when Abbrechen is chosen. In the second case that
    // is Herren, without a play mode, and the import is taken back. In the third it is Damen,
    // which can be drawn, and the import stands although Herren, not yet shown, follows it.
    const Case cases[] = {
        {"both looked at", Comp("Herren", "Einzel", "2026-05-01 10:00") + grouped, {IDOK, IDOK}, 1, {"backup"}},
        {"Abbrechen at a competition without play mode",
         Comp("Herren", "Einzel", "2026-05-01 10:00") + grouped,
         {IDCANCEL},
         0,
         {"backup", "restore"}},
        {"Abbrechen at a competition that can be drawn",
         grouped + Comp("Herren", "Einzel", "2026-05-01 10:00"),
         {IDCANCEL},
         1,
         {"backup"}},
    };
    for (const Case& c : cases) {
        // A fresh tournament for each case.
        TearDown();
        // Makes a new document and host, so steps and competitions start empty. The host's flags
        // are back at their defaults too, which is why runFollowUp is set after this call and not
        // before the loop.
        SetUp();
        host->runFollowUp = true;
        Options(ImportTourneyRequest::All);
        ui.AnswerDialog<CheckCompRequest>(IDYES, [this](CheckCompRequest&) {
            EXPECT_FALSE(doc->GetDatabase()->InTransaction()) << "asked before the commit";
        });
        // The dialog lambdas write into this list by reference, so it has to live until Import has
        // returned.
        QList<long> asked;
        for (int answer : c.answers)
            ui.AnswerDialog<ImportCompConfRequest>(answer, [&asked, this](ImportCompConfRequest& r) {
                EXPECT_EQ(r.doc, doc.get());
                EXPECT_FALSE(r.finished);
                asked << r.compId;
            });
        if (c.result == 0)
            ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
        EXPECT_EQ(Import(xmltest::FederationFile(c.body)), c.result) << c.what;
        ui.VerifyAllUsed();
        EXPECT_EQ(host->steps, c.steps) << c.what;
        // The case that is taken back still finds its competitions here, because the test host
        // only records the restore. That allows the same comparison for all cases: the dialogs
        // showed the first competitions by identifier, as many as there were answers.
        const QStringList ids = Rows("SELECT ID FROM [Competitions] ORDER BY ID");
        QStringList shown;
        for (long id : asked)
            shown << QString::number(id);
        EXPECT_EQ(shown, ids.mid(0, c.answers.size())) << c.what;
    }
}

// In a "BTTV Junior-Race" tournament the import's competitions are made a
// group of their own up to eight players and a Swiss system from nine.
TEST_F(FederationImportOptionsTest, AJuniorRaceTurnsSmallCompetitionsIntoOneGroupAndLargeOnesIntoSwiss)
{
    // Set before the import, which reads the kind while it decides on the play modes.
    doc->SetDocKind(DOC_KIND_JUNIOR_RACE);
    QByteArray nine = "  <competition age-group=\"Jungen 18\" type=\"Einzel\" start-date=\"2026-05-01 10:00\" "
                      "preliminary-round-playmode=\"Gruppen\" final-round-playmode=\"KO-System\">\r\n    <players>\r\n";
    // Nine players are one more than a single group takes. Each gets an id, a last name and a
    // licence number of its own, so they stay nine different persons.
    for (int i = 1; i <= 9; ++i)
        nine += "      <player type=\"single\" id=\"J" + QByteArray::number(i) +
                "\">\r\n        <person lastname=\"Kind" + QByteArray::number(i) +
                "\" firstname=\"Kai\" club-name=\"TTC Nord\" licence-nr=\"K" + QByteArray::number(i) +
                "\"/>\r\n      </player>\r\n";
    nine += "    </players>\r\n  </competition>\r\n";
    host->runFollowUp = true;
    Options(ImportTourneyRequest::All);
    ui.AnswerDialog<CheckCompRequest>(IDNO);
    ASSERT_EQ(Import(xmltest::FederationFile(Comp("Herren", "Einzel", "2026-05-01 10:00") + nine)), 1);
    // Herren, with one player and no play mode in the file, becomes play mode 1 with one group.
    // Jungen 18, with nine, becomes play mode 3 without a group count, although its file entry
    // asks for groups and a knockout round.
    EXPECT_EQ(Rows("SELECT Name, ParticipCnt, PlayMode, GroupCnt FROM [Competitions] ORDER BY ID"),
              (QStringList{"Herren Einzel;1;1;1", "Jungen 18 Einzel;9;3;"}));
}

// The tournament's deviation text gives a new competition's final stage its
// winning sets, the remarks' age rule (when switched on) the class's birth
// dates, and the age limits the tournament's season.
TEST_F(FederationImportOptionsTest, DeviationsRemarksAndAgeLimitsReachTheImportedRecords)
{
    // The age rule in the remarks is read only with this setting on. TearDown resets it.
    CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("AgesFromTtrRemarks"), 1);
    const QByteArray tournament =
        "<tournament name=\"Bezirksrangliste\" start-date=\"2026-05-01\" end-date=\"2026-05-02\" "
        "table-count=\"12\" winning-sets=\"3\" winning-sets-text=\"Jungen Endrunde 4 Gewinnsätze\" "
        "tournament-id=\"T-4711\">";
    // Jungen 18 has a group stage and a final stage, so its row ends in "1;3;4": 3 winning sets in
    // the groups and 4 in the final stage, from the deviation text. Herren has a knockout round
    // alone, is not named in that text, and gets 3 with no second value.
    const QByteArray body =
        Comp("Jungen 18", "Einzel", "2026-05-01 10:00",
             " ttr-remarks=\"Jahrgang 2008 und jünger\" age-to=\"2008\" preliminary-round-playmode=\"Gruppen\" "
             "final-round-playmode=\"KO-System\"") +
        Comp("Herren", "Einzel", "2026-05-01 10:00", " final-round-playmode=\"KO-System\"");
    Options(ImportTourneyRequest::All);
    ASSERT_EQ(Import(xmltest::FederationFile(body, tournament)), 1);
    EXPECT_EQ(Rows("SELECT AgeGroup, PlayMode, WinSets, NextWinSets FROM [Competitions] ORDER BY ID"),
              (QStringList{"Jungen 18;1;3;4", "Herren;0;3;"}));
    CClassesSet k(doc.get(), doc->GetDatabase());
    k.m_strFilter = QStringLiteral("GroupCode = 2");
    k.Open();
    ASSERT_FALSE(k.IsEOF());
    // "Jahrgang 2008 und jünger" admits players born on 1 January 2008 or later, so the remark
    // sets the lower date. The attribute age-to="2008" would otherwise have concerned the upper
    // one.
    EXPECT_EQ(k.m_LowerDate.Format(QStringLiteral("%d.%m.%Y")), QStringLiteral("01.01.2008"));
    EXPECT_TRUE(k.IsFieldNull(&k.m_UpperDate)) << "the remarks, not the file's age limit";
    // The tournament starts on 1 May 2026, which lies in the season that began in 2025.
    EXPECT_EQ(Rows("SELECT TourneyYear FROM [Configuration]"), QStringList{"2025/26"});
}

// The federation's lists complete a person's club: the region list gives a
// district's region, the club list the full name of a shortened club name
// (the file's name becomes the short name), and in a newer file (one with the
// tournament's location) a person naming neither region nor district lies in
// the federation of its club.
TEST_F(FederationImportOptionsTest, TheFederationsListsCompleteTheClubs)
{
    const QString zev = extest::TempFile("vereine.zev");
    extest::WriteBytes(zev, "Verein;Ortsname;Bezirk;Kreis;VereinsNr\r\n"
                            "TTC Gruen-Weiss Bonn 1950;Bonn;Mittelrhein;Bonn;101\r\n");
    const QString rgn = extest::TempFile("bezirke.rgn");
    extest::WriteBytes(rgn, "Bezirk;Kreis\r\nMittelrhein;Bonn\r\n");
    // The host gets the addresses of these two local lists, so they must stay alive until the last
    // import of the test.
    CTTClubList clubs;
    ASSERT_TRUE(clubs.Read(zev));
    CTTRegionList regions;
    ASSERT_TRUE(regions.Read(rgn));
    host->clubList = &clubs;
    host->regionList = &regions;
    // P1 names "Bonn" as region and as sub-region; the region list turns the region into
    // Mittelrhein and keeps Bonn as the district. P2 belongs to a club that is in neither list and
    // names no region at all, so its result depends on the age of the file.
    const QByteArray body =
        "  <competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-05-01 10:00\">\r\n    <players>\r\n"
        "      <player type=\"single\" id=\"P1\">\r\n        <person lastname=\"Muster\" firstname=\"Max\" "
        "club-name=\"TTC GW Bonn\" club-nr=\"101\" club-federation-nickname=\"WTTV\" region=\"Bonn\" "
        "sub-region=\"Bonn\" licence-nr=\"1\"/>\r\n      </player>\r\n"
        "      <player type=\"single\" id=\"P2\">\r\n        <person lastname=\"Beispiel\" firstname=\"Bernd\" "
        "club-name=\"TSV Süd\" club-nr=\"7\" club-federation-nickname=\"ByTTV\" licence-nr=\"2\"/>\r\n"
        "      </player>\r\n    </players>\r\n  </competition>\r\n";
    struct Case
    {
        bool newer;
        const char* second;
    } cases[] = {
        {true, "TSV Süd;;Bayerischer Tischtennis-Verband;Bayerischer Tischtennis-Verband;7;ByTTV"},
        {false, "TSV Süd;;;;7;ByTTV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newer);
        // Without this the second case would meet the clubs completed by the first and could not
        // show what an older file gives.
        doc->GetDatabase()->GetConnection().Exec(QStringLiteral("DELETE FROM Clubs"));
        QByteArray file = xmltest::FederationFile(body);
        // The line has to match the text written by FederationFile to the character. If it did
        // not, replace would change nothing and the file would still be read as a newer one.
        if (!c.newer)
            file.replace("  <tournament-location city=\"Bonn\" name=\"Sporthalle Nord\"/>\r\n", "");
        Options(ImportTourneyRequest::All);
        ASSERT_EQ(Import(file), 1);
        EXPECT_EQ(Rows("SELECT Name, ShortName, Region, District, ClubNum, Federation FROM [Clubs] ORDER BY ID"),
                  (QStringList{"TTC Gruen-Weiss Bonn 1950;TTC GW Bonn;Mittelrhein;Bonn;101;WTTV",
                               QString::fromUtf8(c.second)}));
    }
}

TEST(IndivXmlFile, TheRangeTextOfTheSimilarCompetitionDialog)
{
    // An open lower end is written as 0 and an open upper end as max. With both open there is no
    // range, and the text is empty instead of "0 - max".
    EXPECT_EQ(CIndivXmlFile::TtrRangeText("1200", "1500"), "1200 - 1500");
    EXPECT_EQ(CIndivXmlFile::TtrRangeText("", "1500"), "0 - 1500");
    EXPECT_EQ(CIndivXmlFile::TtrRangeText("1200", ""), "1200 - max");
    EXPECT_EQ(CIndivXmlFile::TtrRangeText("", ""), "");
}

TEST(XmlImportCompChoice, RangedNamesNextToAPlainOneReadAsTheAClass)
{
    struct Case
    {
        QStringList texts;
        QStringList shown;
    };
    // A ranged name becomes the A class only if it is the single ranged one beside a plain name of
    // the same age group and type. Two ranged names stay as they are, and so does a ranged name
    // whose plain neighbour differs in type, age group or even just in upper and lower case.
    const Case cases[] = {
        {{"Herren [1200 - 1500] Einzel", "Herren Einzel"}, {"Herren A Einzel", "Herren Einzel"}},
        {{"Herren [1200 - 1500] Einzel", "Herren [1000 - 1200] Einzel", "Herren Einzel"},
         {"Herren [1200 - 1500] Einzel", "Herren [1000 - 1200] Einzel", "Herren Einzel"}},
        {{"Herren [1200 - 1500] Einzel", "Herren Doppel"}, {"Herren [1200 - 1500] Einzel", "Herren Doppel"}},
        {{"Herren [1200 - 1500] Einzel", "herren einzel"}, {"Herren [1200 - 1500] Einzel", "herren einzel"}},
        {{"Damen [0 - 1300] Einzel", "Herren Einzel"}, {"Damen [0 - 1300] Einzel", "Herren Einzel"}},
    };
    for (const Case& c : cases) {
        QStringList texts = c.texts;
        // Works on the list in place, hence the copy of the case's texts.
        CXmlImportCompChoice::NameRangedAsA(texts);
        EXPECT_EQ(texts, c.shown) << c.texts.join(", ").toStdString();
    }
}

TEST(XmlImportCompChoice, TheTournamentKindDecidesTheLinesAndTheFirstChoiceAKindlessOne)
{
    const QList<CompetitionParam> file = {Param("Herren", "Mannschaft"), Param("Herren", "Einzel"),
                                          Param("Damen", "Doppel", "2026-05-02 10:00")};
    struct Case
    {
        int kind;
        int docKind;
        QStringList texts;
        bool typeButtons;
        QList<int> chosen;
        int kindAfter;
        QStringList kept;  // age group and type of the records kept
    };
    // With a fixed kind, the lines are limited to it, and positions count within those lines.
    // Without one, all lines are offered and the first position chosen decides: {0, 1} starts with
    // Mannschaft and gives a team tournament, though the Einzel is kept too, while {2} gives an
    // individual one. A mini championship shows the individual lines without type buttons.
    const Case cases[] = {
        {TOURNEY_KIND_INDIVIDUAL,
         0,
         {"Herren Einzel", "Damen Doppel"},
         true,
         {1, 0},
         TOURNEY_KIND_INDIVIDUAL,
         {"Damen Doppel", "Herren Einzel"}},
        {TOURNEY_KIND_TEAM, 0, {"Herren Mannschaft"}, false, {0}, TOURNEY_KIND_TEAM, {"Herren Mannschaft"}},
        {TOURNEY_KIND_NONE,
         0,
         {"Herren Mannschaft", "Herren Einzel", "Damen Doppel"},
         false,
         {0, 1},
         TOURNEY_KIND_TEAM,
         {"Herren Mannschaft", "Herren Einzel"}},
        {TOURNEY_KIND_NONE,
         0,
         {"Herren Mannschaft", "Herren Einzel", "Damen Doppel"},
         false,
         {2},
         TOURNEY_KIND_INDIVIDUAL,
         {"Damen Doppel"}},
        {TOURNEY_KIND_INDIVIDUAL,
         DOC_KIND_MINI_CHAMPIONSHIP,
         {"Herren Einzel", "Damen Doppel"},
         false,
         {},
         TOURNEY_KIND_INDIVIDUAL,
         {}},
    };
    for (const Case& c : cases) {
        // Apply cuts this list down to the chosen records, so each case starts from a copy of its
        // own.
        QList<CompetitionParam> list = file;
        CXmlImportCompChoice choice(list, c.kind, c.docKind, {Param("Damen", "Doppel", "2026-05-02 10:00")});
        EXPECT_EQ(choice.Request().texts, c.texts) << c.kind;
        EXPECT_EQ(choice.Request().typeButtons, c.typeButtons) << c.kind;
        // Damen Doppel is the tournament's own competition. Its expected position is looked up in
        // the visible lines: 1 for an individual tournament, 2 without a kind, and none for a team
        // tournament, where nothing is preselected.
        const int own = int(c.texts.indexOf(QStringLiteral("Damen Doppel")));
        EXPECT_EQ(choice.Request().existing, own < 0 ? QList<int>() : QList<int>{own}) << c.kind;
        EXPECT_EQ(choice.Apply(c.chosen), c.kindAfter) << c.kind;
        QStringList kept;
        for (const CompetitionParam& p : list)
            kept << p.AgeGroup + u' ' + p.Type;
        // The records are kept in the order of the choice, not of the file: {1, 0} gives Damen
        // Doppel before Herren Einzel.
        EXPECT_EQ(kept, c.kept) << c.kind;
    }
}

}  // namespace
