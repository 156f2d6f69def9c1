// What follows a committed federation import: competitions the file left
// without a play mode (or team play system) are named (16904) and opened one
// by one, and Abbrechen there takes the import back unless what is left can
// be drawn; a tournament without tables gets the tables dialog preset to 1 to
// 12; a first import into a team tournament asks for the team kind and
// offers the team building per competition or all at once. Every question
// comes after the import's transaction.

#include "XmlTestUtil.h"

#include "exchange/CallTeamBuildAssRequest.h"
#include "exchange/CheckCompRequest.h"
#include "exchange/FederationImport.h"
#include "exchange/ImportCompConfRequest.h"
#include "exchange/ImportTablesRequest.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/TeamKindConfRequest.h"

#include "dao/DaoConnection.h"
#include "dao/DaoRecordset.h"
#include "docview/ViewBase.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "stringids/common.h"
#include "stringids/exchange-import.h"
#include "stringids/import-reliability.h"
#include "stringids/teams.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using zortest::Expect;

namespace {

// A play mode that can be drawn: groups followed by a knock-out stage.
const char* const kKo = " preliminary-round-playmode=\"Gruppen\" final-round-playmode=\"KO-System\"";

// A file without table count: the import makes no tables.
QByteArray NoTablesFile(const QByteArray& body)
{
    return xmltest::FederationFile(body, "<tournament name=\"Bezirksrangliste\" start-date=\"2026-05-01\" "
                                         "end-date=\"2026-05-02\" winning-sets=\"3\" tournament-id=\"T-4711\">");
}

QByteArray FollowComp(const char* ageGroup, const char* type, const char* more = "", const char* nr = "1")
{
    return QByteArray("  <competition age-group=\"") + ageGroup + "\" type=\"" + type +
           "\" start-date=\"2026-05-01 10:00\"" + more + ">\r\n    <players>\r\n      <player type=\"single\" id=\"P" +
           nr + "\" team-name=\"TTC Nord\">\r\n        <person lastname=\"Muster" + nr +
           "\" firstname=\"Max\" club-name=\"TTC Nord\" club-nr=\"101\" licence-nr=\"" + nr + "\" internal-nr=\"NU" +
           nr + "\"/>\r\n      </player>\r\n    </players>\r\n  </competition>\r\n";
}

// A team tournament's file without table count; with a team formation its
// competitions get a team play system.
QByteArray TeamFile(const QByteArray& body, bool formation)
{
    return xmltest::FederationFile(
        body, QByteArray("<tournament name=\"Bezirkspokal 2026\" start-date=\"2026-05-01\" end-date=\"2026-05-01\" "
                         "winning-sets=\"3\"") +
                  (formation ? " team-formation=\"2er-Mannschaft Corbillon-Cup-System\"" : "") +
                  " tournament-id=\"T-0815\">");
}

class FederationImportFollowUpTest : public ::testing::Test
{
protected:
    void SetUp() override { Open(TOURNEY_KIND_INDIVIDUAL); }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        doc->CloseDatabase();
        zortest::ResetSettings();
    }
    // A fresh tournament of the kind in place of the open one.
    void Open(int kind)
    {
        if (doc) {
            ui.VerifyAllUsed();
            doc->CloseDatabase();
        }
        zortest::ResetSettings();
        path = extest::MakeFile(kind == TOURNEY_KIND_TEAM ? "FolgeTeam.zorx" : "Folge.zorx", kind);
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
        host = std::make_unique<extest::TestHost>(doc.get());
        host->runFollowUp = true;
    }
    int Import(const QByteArray& bytes)
    {
        CFederationImport importer(doc.get(), *host);
        const int result = importer.Run(xmltest::WriteFixture("folge.xml", bytes));
        created = importer.CreatedCompetitions();
        return result;
    }
    void Options()
    {
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
    }
    // The follow-up must not hold the import's write lock.
    void OutsideTransaction(const char* what)
    {
        EXPECT_FALSE(doc->GetDatabase()->InTransaction()) << what << " asked inside the import's transaction";
    }
    void Tables(int answer = IDOK)
    {
        ui.AnswerDialog<ImportTablesRequest>(answer, [this](ImportTablesRequest& r) {
            OutsideTransaction("tables");
            EXPECT_EQ(r.doc, doc.get());
            EXPECT_EQ(r.first, 1);
            EXPECT_EQ(r.last, 12);
        });
    }
    void Exec(const QString& sql) { doc->GetDatabase()->GetConnection().Exec(sql); }
    QStringList Rows(const QString& sql)
    {
        CDaoRecordset rs(doc->GetDatabase());
        rs.Open(dbOpenDynaset, sql);
        QStringList rows;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList row;
            for (int i = 0; i < rs.GetFieldCount(); ++i) {
                const COleVariant v = rs.GetFieldValue(i);
                row << (v.IsNull() ? QStringLiteral("null") : v.ToString());
            }
            rows << row.join(u';');
        }
        return rows;
    }
    long CompId(const char* name)
    {
        const QStringList ids =
            Rows(QStringLiteral("SELECT ID FROM [Competitions] WHERE Name = '%1'").arg(QString::fromUtf8(name)));
        return ids.isEmpty() ? 0 : ids.first().toLong();
    }
    QString Names(const QList<long>& ids)
    {
        QStringList names;
        for (long id : ids)
            names << Rows(QStringLiteral("SELECT Name FROM [Competitions] WHERE ID = %1").arg(id)).value(0);
        return names.join(u',');
    }

    QString path;
    std::unique_ptr<CExchangeDocument> doc;
    std::unique_ptr<extest::TestHost> host;
    QList<long> created;
    zortest::ScriptedUiPort ui;
};

TEST_F(FederationImportFollowUpTest, CompetitionsWithoutPlayModeAreNamedAndOpenedOneByOne)
{
    Options();
    ui.AnswerDialog<CheckCompRequest>(IDNO);
    ui.Answer(IDOK, Expect::Text(QStringLiteral(
                        "Beim Importieren der Teilnehmerdaten konnte das Austragungssystem für einige Wettbewerbe "
                        "nicht identifiziert werden.\n\nIn den folgenden Dialogen können Sie das Austragungssystem "
                        "interaktiv setzen.")));
    QList<long> opened;
    for (int i = 0; i < 2; ++i)
        ui.AnswerDialog<ImportCompConfRequest>(IDOK, [this, &opened](ImportCompConfRequest& r) {
            OutsideTransaction("configuration");
            EXPECT_EQ(r.doc, doc.get());
            EXPECT_FALSE(r.finished);
            opened << r.compId;
            Exec(QStringLiteral("UPDATE [Competitions] SET PlayMode = 2 WHERE ID = %1").arg(r.compId));
        });
    Tables();
    ASSERT_EQ(Import(NoTablesFile(FollowComp("Herren", "Einzel", kKo, "1") + FollowComp("Damen", "Einzel", "", "2") +
                                  FollowComp("Jungen 18", "Einzel", "", "3"))),
              1);
    EXPECT_EQ(Names(created), QStringLiteral("Herren Einzel,Damen Einzel,Jungen 18 Einzel"));
    EXPECT_EQ(Names(opened), QStringLiteral("Damen Einzel,Jungen 18 Einzel"))
        << "in the reader's order, Herren has one";
    EXPECT_FALSE(host->steps.contains(QStringLiteral("restore")));

    // With every competition complete and tables made from the file's table count nothing more is asked.
    Open(TOURNEY_KIND_INDIVIDUAL);
    Options();
    ui.AnswerDialog<CheckCompRequest>(IDNO);
    ASSERT_EQ(Import(xmltest::FederationFile(FollowComp("Herren", "Einzel", kKo))), 1);
}

// What 16904 names: the team play system, the play mode, or both.
TEST_F(FederationImportFollowUpTest, TheMissingWordNamesWhatTheFileLeftOut)
{
    struct Case
    {
        bool team;
        bool formation;
        const char* playMode;
        const char* word;  // null: no message
    };
    const Case cases[] = {
        {false, false, "", "das Austragungssystem für"},
        {true, true, "", "das Austragungssystem für"},
        {true, false, kKo, "das Mannschaftsspielsystem für"},
        {true, false, "", "das Mannschaftsspielsystem und das Austragungssystem für"},
        {true, true, kKo, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word ? c.word : "complete");
        Open(c.team ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL);
        CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("BuildTeams"), 0);
        Options();
        if (c.team)
            ui.AnswerDialog<TeamKindConfRequest>(IDOK);
        ui.AnswerDialog<CheckCompRequest>(IDNO);
        if (c.word) {
            ui.Answer(IDOK, Expect::Text(QString::fromUtf8(c.word)));
            ui.AnswerDialog<ImportCompConfRequest>(IDOK);
        }
        if (c.team)
            Tables();
        const QByteArray comp = FollowComp("Herren", c.team ? "Mannschaft" : "Einzel", c.playMode);
        EXPECT_EQ(Import(c.team ? TeamFile(comp, c.formation) : xmltest::FederationFile(comp)), 1);
    }
}

// Abbrechen in a configuration dialog ends the opening; a competition it
// leaves without a drawable play mode takes the whole import back.
TEST_F(FederationImportFollowUpTest, CancelLeavingACompetitionIncompleteTakesTheImportBack)
{
    struct Case
    {
        const char* name;
        bool backup;        // a backup was made before the import
        bool setsPlayMode;  // the dialog stored a play mode before Abbrechen
        int result;
    };
    const Case cases[] = {
        {"restored", true, false, 0},
        {"no backup to restore", false, false, 0},
        {"complete after all", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(TOURNEY_KIND_INDIVIDUAL);
        host->importBackup = c.backup;
        Options();
        ui.AnswerDialog<CheckCompRequest>(IDNO);
        ui.Answer(IDOK, Expect::Id(IDS_XML_PARAMS_NOT_IDENTIFIED));
        ui.AnswerDialog<ImportCompConfRequest>(IDCANCEL, [this, &c](ImportCompConfRequest& r) {
            if (c.setsPlayMode)
                Exec(QStringLiteral("UPDATE [Competitions] SET PlayMode = 2 WHERE ID = %1").arg(r.compId));
        });
        // The second competition is not opened after Abbrechen, nor the tables dialog.
        if (!c.setsPlayMode)
            ui.Answer(IDOK, Expect::Id(c.backup ? IDS_IMPORT_CANCELLED_RESTORED : IDS_XML_REVIEW_NO_BACKUP));
        EXPECT_EQ(Import(xmltest::FederationFile(FollowComp("Herren", "Einzel", "", "1") +
                                                 FollowComp("Damen", "Einzel", "", "2"))),
                  c.result);
        EXPECT_EQ(host->steps.contains(QStringLiteral("restore")), c.backup && !c.setsPlayMode);
        EXPECT_EQ(created.isEmpty(), c.result == 0);
    }
}

// "Ja" in the check offer opens every created competition; Abbrechen there
// on a complete one keeps the import but asks nothing more.
TEST_F(FederationImportFollowUpTest, TheReviewOfAllAndItsCancelSkipTheTablesDialog)
{
    Options();
    ui.AnswerDialog<CheckCompRequest>(IDYES);
    ui.AnswerDialog<ImportCompConfRequest>(IDOK);
    ui.AnswerDialog<ImportCompConfRequest>(IDCANCEL);
    ASSERT_EQ(Import(NoTablesFile(FollowComp("Herren", "Einzel", kKo, "1") + FollowComp("Damen", "Einzel", kKo, "2"))),
              1);
    EXPECT_TRUE(Rows(QStringLiteral("SELECT TableNum FROM [Tables]")).isEmpty());
}

TEST_F(FederationImportFollowUpTest, TheTablesDialogComesOnlyForATournamentWithoutTables)
{
    // Abbrechen in the tables dialog keeps the import.
    Options();
    ui.AnswerDialog<CheckCompRequest>(IDNO);
    Tables(IDCANCEL);
    EXPECT_EQ(Import(NoTablesFile(FollowComp("Herren", "Einzel", kKo))), 1);
    EXPECT_FALSE(created.isEmpty());

    // A file with nothing new still gets it while the tournament has no tables.
    Options();
    Tables();
    EXPECT_EQ(Import(NoTablesFile(FollowComp("Herren", "Einzel", kKo))), 1);
    EXPECT_TRUE(created.isEmpty());

    // The tables are there now (the scripted answer stands for the dialog's OK).
    Exec(QStringLiteral("INSERT INTO [Tables] (TableNum) VALUES (1)"));
    Options();
    EXPECT_EQ(Import(NoTablesFile(FollowComp("Herren", "Einzel", kKo))), 1);
}

// The views hear of a first import once, when it is committed, and before
// the follow-up's first question; the follow-up tells them nothing again.
TEST_F(FederationImportFollowUpTest, TheViewsHearOfTheImportOnceBeforeTheQuestions)
{
    struct Recorder : CViewBase
    {
        void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
        QList<long> hints;
    } view;
    doc->AddView(&view);
    Options();
    ui.AnswerDialog<CheckCompRequest>(IDNO);
    ui.AnswerDialog<ImportTablesRequest>(IDCANCEL, [&view](ImportTablesRequest&) {
        EXPECT_EQ(view.hints.size(), 1) << "the new classes are shown before the dialog";
    });
    EXPECT_EQ(Import(NoTablesFile(FollowComp("Herren", "Einzel", kKo))), 1);
    doc->RemoveView(&view);
    ASSERT_EQ(view.hints.size(), 1);
    EXPECT_EQ(view.hints.first() & (hint::Classes | hint::Tourney), hint::Classes | hint::Tourney);
}

// A first import into a team tournament: the team kind, then the offer to
// build teams, per competition (Ja, Nein, Abbrechen) or all at once.
TEST_F(FederationImportFollowUpTest, AFreshTeamTournamentOffersTheTeamBuilding)
{
    const QByteArray file =
        TeamFile(FollowComp("Herren", "Mannschaft", kKo, "1") + FollowComp("Damen", "Mannschaft", kKo, "2") +
                     FollowComp("Jungen 18", "Mannschaft", kKo, "3"),
                 true);
    struct Case
    {
        const char* name;
        int autoCreation;    // "EnableAutoTeamCreation"
        int offer;           // the answer to the assistant question
        bool never;          // "In Zukunft nicht mehr starten"
        int automatic;       // the answer to 17156 when asked
        QList<int> perComp;  // the answers to 16920, in order
        const char* built;   // the competitions built, "name:automatic"
    };
    const Case cases[] = {
        {"one by one", 0, IDYES, false, 0, {IDYES, IDNO, IDYES}, "Damen Mannschaft:0,Jungen 18 Mannschaft:0"},
        {"cancelled", 0, IDYES, false, 0, {IDNO, IDCANCEL}, ""},
        {"all at once", 1, IDYES, false, IDYES, {}, "Damen Mannschaft:1,Herren Mannschaft:1,Jungen 18 Mannschaft:1"},
        {"asked after all", 1, IDYES, false, IDNO, {IDCANCEL}, ""},
        {"not now, never again", 0, IDNO, true, 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(TOURNEY_KIND_TEAM);
        CRegistry reg;
        reg.WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("CheckCompetitions"), 0);
        reg.WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("EnableAutoTeamCreation"), c.autoCreation);
        Options();
        ui.AnswerDialog<TeamKindConfRequest>(IDOK, [this](TeamKindConfRequest& r) {
            OutsideTransaction("team kind");
            EXPECT_EQ(r.doc, doc.get());
        });
        Tables();
        ui.AnswerDialog<CallTeamBuildAssRequest>(c.offer, [this, &c](CallTeamBuildAssRequest& r) {
            OutsideTransaction("team building");
            r.never = c.never;
        });
        if (c.autoCreation && c.offer == IDYES)
            ui.Answer(c.automatic,
                      Expect::Text(QStringLiteral("Automatische Erzeugung der Mannschaften ohne weitere Rückfragen?")));
        // In the competitions' own order.
        const char* const names[] = {"Damen Mannschaft", "Herren Mannschaft", "Jungen 18 Mannschaft"};
        for (int i = 0; i < c.perComp.size(); ++i)
            ui.Answer(c.perComp[i],
                      Expect::Text(
                          QStringLiteral("Mannschaften für Wettbewerb '%1' bilden?").arg(QString::fromUtf8(names[i]))));
        ASSERT_EQ(Import(file), 1);
        QStringList built;
        for (const auto& [id, automatic] : std::as_const(host->builtTeams))
            built << Names({id}) + u':' + QString::number(automatic ? 1 : 0);
        EXPECT_EQ(built.join(u','), QString::fromUtf8(c.built));
        EXPECT_EQ(reg.GetProfileInt(QStringLiteral("Click-TT"), QStringLiteral("BuildTeams"), 1), c.never ? 0 : 1);
    }

    // The second import finds competitions: neither the team kind nor the team building is asked.
    Options();
    Tables();
    EXPECT_EQ(Import(file), 1);
    EXPECT_TRUE(host->builtTeams.isEmpty());
}

// Abbrechen in the team kind dialog skips what follows it; "BuildTeams" 0 offers nothing.
TEST_F(FederationImportFollowUpTest, TheTeamKindsCancelAndTheSettingSkipTheTeamBuilding)
{
    const QByteArray file = TeamFile(FollowComp("Herren", "Mannschaft", ""), true);
    Open(TOURNEY_KIND_TEAM);
    Options();
    ui.AnswerDialog<TeamKindConfRequest>(IDCANCEL);
    EXPECT_EQ(Import(file), 1) << "the competition stays without play mode: the organiser completes it later";
    EXPECT_TRUE(host->builtTeams.isEmpty());

    Open(TOURNEY_KIND_TEAM);
    CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("BuildTeams"), 0);
    Options();
    ui.AnswerDialog<TeamKindConfRequest>(IDOK);
    ui.AnswerDialog<CheckCompRequest>(IDNO);
    ui.Answer(IDOK, Expect::Id(IDS_XML_PARAMS_NOT_IDENTIFIED));
    ui.AnswerDialog<ImportCompConfRequest>(IDOK, [this](ImportCompConfRequest& r) {
        Exec(QStringLiteral("UPDATE [Competitions] SET PlayMode = 2 WHERE ID = %1").arg(r.compId));
    });
    Tables();
    EXPECT_EQ(Import(file), 1);
    EXPECT_TRUE(host->builtTeams.isEmpty());
}

}  // namespace
