// Every write command announces its change inside its transaction: with two
// documents open on one file and a channel that hands the "Update" lines of
// the first to the second, each command is heard of once in this window and
// once on the other computer, and a command rolled back by the operation
// around it is heard of nowhere. Nothing outside the document can tell its
// views of a change any other way: the compiler refuses it.

#include "app/competitions/EntriesTestUtil.h"
#include "BackupTestUtil.h"

#include "assistant/ClassSplit.h"
#include "assistant/ClassSplitPlan.h"
#include "clubs/TeamCommands.h"
#include "competitions/view/CompListCommands.h"
#include "competitions/view/CompLookups.h"
#include "dao/DaoTransaction.h"
#include "ui/CommandGuard.h"
#include "support/RawSql.h"
#include "docview/ViewBase.h"
#include "document/MaintenanceCommands.h"
#include "document/TeamBuilder.h"
#include "drawview/DrawBoard.h"
#include "drawview/DrawBoardRounds.h"
#include "drawview/RoundCountRequest.h"
#include "document/Restore.h"
#include "document/SourceDatabase.h"
#include "document/TourneyImport.h"
#include "foundation/net/ChannelHost.h"
#include "games/print/MatchSheetSource.h"
#include "foundation/net/UpdateCommand.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/sets/TourneySet.h"
#include "graphics/DocFormDef.h"
#include "graphics/TextObject.h"
#include "placings/PlacingEvent.h"
#include "placings/ui/CertificateFormChoice.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "players/ClassClubAssignment.h"
#include "players/EntryCommands.h"
#include "players/PlayerDataCommands.h"
#include "players/PlayersColumns.h"
#include "printing/receipts/ReceiptFormFile.h"
#include "runtime/Program.h"
#include "stringids/common.h"
#include "stringids/competitions.h"
#include "stringids/placings.h"
#include "support/ChannelDouble.h"
#include "support/TextLiteral.h"
#include "timeplan/TimePlanStore.h"

#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The views hear of a change only from the document, once a write announced it and committed: no caller
// reaches a delivery of its own.
template <class D>
concept TellsViewsDirectly = requires(D& doc, CViewBase* view)
{
    doc.UpdateAllViews(view, 1L, nullptr);
};
template <class D>
concept UpdatesViewsDirectly = requires(D& doc, CViewBase* view)
{
    doc.ExecUpdateAllViews(view, 1L, nullptr, false);
};
template <class D>
concept DeliversDirectly = requires(D& doc, CViewBase* view)
{
    doc.Updates().deliver(view, 1L, nullptr, false);
};
static_assert(!TellsViewsDirectly<CDocument> && !TellsViewsDirectly<CZorDocument> && !TellsViewsDirectly<CZorDoc>);
static_assert(!UpdatesViewsDirectly<CZorDocument> && !UpdatesViewsDirectly<CZorDoc>);
static_assert(!DeliversDirectly<CZorDoc>);

using namespace entriestest;
using zortest::Expect;
using zortest::u;

class HintRecorder : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

using zortest::ChannelDouble;

class OneRoadTest;

struct Case
{
    const char* name;
    std::function<void(OneRoadTest&)> command;
    long words;                                      // the words the other computer must hear (at least)
    bool rollBackToo;                                // also run inside an operation that rolls back
    int questions = 0;                               // the repair's message, per run
    std::function<void(OneRoadTest&)> prepare = {};  // before the runs; what it announces does not count
    // SQL that makes the command's write fail (a trigger named fault): first run as the command dispatch runs it,
    // with no outer transaction, its own transaction rolled back, then again with the trigger gone.
    const char* fault = nullptr;
    // The "Update" lines of one run: a command that reloads its view afterwards adds the reload's line.
    int heard = 1;
};

class OneRoadTest : public EntriesTest, public ::testing::WithParamInterface<Case>
{
public:
    void SetUp() override
    {
        EntriesTest::SetUp();
        // The class of the split: men, with TTR values.
        Class(1, "Herren", true, true, true);
        Set("Classes", 1, {{"GroupCode", S(0)}, {"Stage", S(0)}, {"Sex", S(1)}});
        Class(2, "Damen", false, false, false);
        Set("Classes", 2, {{"GroupCode", S(1)}, {"Sex", S(0)}});
        Club(1, "TTC Nord");
        Club(2, "TSV Süd");
        Person(11, "Adler", "Arno", 1, 1, {{"TTRValue", S(1700)}});
        Person(12, "Bauer", "Bert", 1, 1, {{"TTRValue", S(1650)}});
        Person(13, "Clemens", "Carl", 1, 1, {{"TTRValue", S(1500)}, {"Present", Yes(false)}});
        Person(14, "Dorn", "Dirk", 1, 1, {{"TTRValue", S(1400)}, {"Present", Yes(false)}});
        Comp(30, "Damen-Einzel", COMP_TYPE_SINGLES, 2);
        Sub(31, 30, "Damen-Einzel");
        Game("Games", 801, 31, 0, 0);
        AddRow(db, "Teams", {{"ID", L(501)}, {"Name", T("TTC Nord I")}, {"ClubID", L(1)}});
        AddRow(db, "Teams", {{"ID", L(502)}, {"Name", T("TTC Nord II")}, {"ClubID", L(1)}});
        // The backup the restore takes the file back to, and a file to import clubs from.
        backup = zortest::NewTournamentFile(QStringLiteral("Sicherung.zorx"));
        source = zortest::NewTournamentFile(QStringLiteral("Quelle.zorx"));
        backuptest::ExecRaw(source, QStringLiteral("INSERT INTO Clubs (ID, Name, City) VALUES "
                                                   "(100007, 'SV Hafen', 'Hafenstadt');"));

        other = Open();
        ASSERT_TRUE(other);
        doc->AddView(&here);
        other->AddView(&there);
        // After both opened: an open announces itself on the channel.
        channel = std::make_unique<ChannelDouble>();
    }
    void TearDown() override
    {
        board.reset();
        channel.reset();
        doc->RemoveView(&here);
        if (other)
            other->RemoveView(&there);
        other.reset();
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }

    CZorDoc& Doc() { return *doc; }
    zortest::ScriptedUiPort& Ui() { return ui; }

    // Eight players of a class in a Swiss competition, chosen on the draw board (which asks for its rounds: five).
    void ChooseSwiss()
    {
        Class(3, "Senioren");
        for (long id = 21; id <= 28; ++id)
            Person(id, qPrintable(QStringLiteral("Spieler%1").arg(id)), "A", 1 + id % 2, 3);
        Comp(40, "Senioren Einzel", COMP_TYPE_SINGLES, 3,
             {{"PlayMode", S(PLAY_MODE_SWISS)}, {"WinSets", S(3)}, {"CommonName", T("Senioren Einzel")}});
        board = std::make_unique<zor::drawview::CDrawBoard>(doc.get());
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 5; });
        ASSERT_TRUE(board->SelectCompetition({40}));
    }
    // The board's "Rundenanzahl..." answered with count.
    void SetRoundCount(int count)
    {
        ui.AnswerDialog<RoundCountRequest>(IDOK, [count](RoundCountRequest& r) { r.value = count; });
        zor::drawview::CDrawBoardRounds(*board).RoundCount();
    }
    // A certificate form beside the tournament, chosen when the placings ask for one.
    void ChooseCertificateForm()
    {
        graphics::CDocFormDef form;
        auto object = std::make_unique<graphics::CTextObject>();
        object->SetText(QStringLiteral("$Rang $Teilnehmer"));
        object->SetRect(graphics::WinRect{2000, -5000, 19000, -6000});
        form.Add(std::move(object));
        const QString file = QFileInfo(doc->GetDatabasePath()).absolutePath() + QStringLiteral("/Urkunde.urk");
        ASSERT_EQ(form.SaveAs(file), graphics::CDocFormDef::kOk);
        ui.Answer(IDYES, Expect::Id(IDS_PL_NO_FORM));
        ui.AnswerFile(file);
        EXPECT_TRUE(zor::placings::CCertificateFormChoice(*doc, nullptr).Ensure(1));
    }

    std::unique_ptr<zor::drawview::CDrawBoard> board;
    std::unique_ptr<CZorDoc> other;
    std::unique_ptr<ChannelDouble> channel;
    HintRecorder here;
    HintRecorder there;
    QString backup;
    QString source;
};

int importClubs(OneRoadTest& t)
{
    CSourceDatabase from;
    if (!from.Open(t.source, t.Doc().GetDatabase()))
        return 0;
    return CTourneyImport(&t.Doc(), from.GetDatabase()).ImportClubs();
}

const Case kCases[] = {
    {"PresentPersons",
     [](OneRoadTest& t) {
         CEntryChecks checks(&t.Doc());
         CEntryCommands(&t.Doc(), checks).SetEntry(players::EntryField::Present, {13, 14});
     },
     hint::Participants, true},
    {"TTRValuesCleared",
     [](OneRoadTest& t) {
         CPlayerDataCommands(&t.Doc(), players::CheckOptions{}).ClearColumn(players::ColTTR, {11, 12});
     },
     hint::Participants, true},
    {"ClubOfPersons",
     [](OneRoadTest& t) {
         CClassClubAssignment(&t.Doc()).SetClub({11, 12}, 2);
     },
     hint::Participants, true},
    {"TeamsPaid",
     [](OneRoadTest& t) {
         CTeamCommands(&t.Doc()).SetFlag({501, 502}, zor::clubs::TeamFlag::Paid);
     },
     hint::Teams, true},
    {"CompetitionPlayMode",
     [](OneRoadTest& t) {
         compview::CCompLookups lookups;
         lookups.Load(t.Doc(), false);
         compview::CCompListCommands(t.Doc(), lookups, false).SetPlayMode({30}, PLAY_MODE_KO);
     },
     hint::Competitions, true},
    {"TimePlan",
     [](OneRoadTest& t) {
         COleDateTime time;
         time.SetDateTime(2026, 5, 1, 10, 0, 0);
         zor::timeplan::CTimePlanStore(&t.Doc()).Write({zor::timeplan::GamePlan{801, time, 1, 0}});
     },
     hint::sender::GameList, true},
    {"MatchSheetsPrinted", [](OneRoadTest& t) { EXPECT_EQ(sheetprint::MarkSheetsPrinted(&t.Doc(), {801}), 1); },
     hint::Games, true},
    {"ReceiptFormNamed",
     [](OneRoadTest& t) {
         EXPECT_TRUE(
             zor::printing::NameReceiptForm(t.Doc(), zortest::TempRoot() + QStringLiteral("/Quittung.zfm"), false));
     },
     zor::printing::kReceiptFormHint, true},
    {"ClubImport", [](OneRoadTest& t) { EXPECT_EQ(importClubs(t), 1); }, hint::Clubs, true},
    // The split makes a backup first: not under a lock held around it.
    {"ClassSplit",
     [](OneRoadTest& t) {
         assistant::ClassSplitPlan plan;
         plan.kind = assistant::kSplitPerformanceClasses;
         plan.rows = {{u("Herren [1600 - max]"), u("Herren"), u("1600"), QString()},
                      {u("Herren [0 - 1599]"), u("Herren"), QString(), u("1599")}};
         EXPECT_EQ(assistant::CClassSplit(t.Doc()).Run(1, plan), assistant::CClassSplit::Outcome::Split);
     },
     hint::Classes | hint::Competitions | hint::Participants, false},
    {"Restore", [](OneRoadTest& t) { EXPECT_TRUE(CRestore::RestoreFromDatabase(&t.Doc(), t.backup)); },
     hint::EntrantData | hint::Tourney | hint::Configuration, true},
    {"Repair", [](OneRoadTest& t) { CMaintenanceCommands::RepairDatabase(&t.Doc(), nullptr, [] {}); },
     CMaintenanceCommands::RepairHint(TOURNEY_KIND_INDIVIDUAL), true, 1},
    // A smaller count deletes the later rounds; the board then loads the stage again, re-entering its entrants,
    // and that load is heard of too.
    {"DrawRoundCount", [](OneRoadTest& t) { t.SetRoundCount(4); }, hint::CompParticipants, true, 0,
     [](OneRoadTest& t) { t.ChooseSwiss(); }, nullptr, 2},
    // Another computer has made every player absent meanwhile: the board cannot show the stage again, yet what
    // was committed is heard of.
    {"DrawRoundCountWithoutReload",
     [](OneRoadTest& t) {
         t.Ui().ExpectBox(Expect::Id(IDS_NONE_PRESENT_SINGLES));
         t.SetRoundCount(4);
     },
     hint::CompParticipants, false, 0,
     [](OneRoadTest& t) {
         t.ChooseSwiss();
         backuptest::ExecRaw(t.Doc().GetDatabasePath(), QStringLiteral("UPDATE Persons SET Present = 0"));
     }},
    // The file refuses the count: the board's own transaction rolls back with nothing around it.
    {"DrawRoundCountRolledBack", [](OneRoadTest& t) { t.SetRoundCount(4); }, hint::CompParticipants, false, 0,
     [](OneRoadTest& t) { t.ChooseSwiss(); },
     "CREATE TRIGGER fault BEFORE UPDATE OF RoundCnt ON Competitions BEGIN SELECT RAISE(ABORT, 'Testfehler'); END;", 2},
    {"TeamCreated",
     [](OneRoadTest& t) {
         CTeamsSet teams(&t.Doc(), t.Doc().GetDatabase());
         QString name = u("TTC Nord");
         const long clubs[2] = {1, 1};
         EXPECT_GT(CTeamBuilder(&t.Doc()).CreateTeam(teams, name, 1, clubs), 0);
     },
     hint::Teams, true},
    {"CertificateFormChosen", [](OneRoadTest& t) { t.ChooseCertificateForm(); }, hint::Configuration, true},
    {"MorePlacesGiven",
     [](OneRoadTest& t) {
         zor::placings::EventFacts facts;
         facts.found = true;
         facts.selection.playModes = zor::placings::kKnockOut;
         facts.ids = {30};
         zor::placings::CPlacingEvent(t.Doc()).SetMorePlaces(facts, true);
     },
     hint::Placings, true},
};

TEST_P(OneRoadTest, AWriteIsHeardOnceHereAndOnTheOtherComputerAndNotAtAllWhenRolledBack)
{
    const Case& c = GetParam();
    if (c.prepare) {
        c.prepare(*this);
        ASSERT_FALSE(HasFatalFailure());
        channel->lines.clear();
        here.hints.clear();
        there.hints.clear();
    }
    if (c.fault) {
        const QString file = doc->GetDatabasePath();
        const QString before = zortest::QueryRawText(file, QStringLiteral("SELECT group_concat(ID || ':' || "
                                                                          "ifnull(RoundCnt, '-'), ';') FROM "
                                                                          "Competitions"));
        zortest::ExecRaw(file, QString::fromLatin1(c.fault));
        ui.ExpectBox(Expect::Text(zortest::u("Unerwarteter Fehler im Datenbankmodul: Testfehler")));
        EXPECT_FALSE(zor::RunCommand([&] { c.command(*this); })) << "the write failed";
        ui.VerifyAllUsed();
        EXPECT_FALSE(db->InTransaction());
        EXPECT_TRUE(channel->lines.isEmpty())
            << "rolled back, yet published: " << channel->lines.join(u'\n').toStdString();
        EXPECT_EQ(zortest::QueryRawText(file, QStringLiteral("SELECT group_concat(ID || ':' || ifnull(RoundCnt, "
                                                             "'-'), ';') FROM Competitions")),
                  before)
            << "the file is as it was";
        zortest::ExecRaw(file, QStringLiteral("DROP TRIGGER fault;"));
        channel->lines.clear();
        here.hints.clear();
        there.hints.clear();
    }
    if (c.rollBackToo) {
        for (int i = 0; i < c.questions; ++i)
            ui.Answer(IDOK, Expect::Id(IDS_REPAIR_DONE));
        {
            // An operation around the command that does not commit.
            CDaoTransaction around(db);
            c.command(*this);
        }
        EXPECT_TRUE(channel->lines.isEmpty())
            << "rolled back, yet published: " << channel->lines.join(u'\n').toStdString();
        EXPECT_TRUE(here.hints.isEmpty()) << "rolled back, yet this window heard of it";
        channel->lines.clear();
        here.hints.clear();
        // The document's configuration record as the file holds it again.
        doc->GetTourneySet()->Requery();
    }

    for (int i = 0; i < c.questions; ++i)
        ui.Answer(IDOK, Expect::Id(IDS_REPAIR_DONE));
    c.command(*this);
    ASSERT_EQ(channel->lines.size(), c.heard)
        << "one \"Update\" line per write to the other computers: " << channel->lines.join(u'\n').toStdString();
    EXPECT_EQ(CUpdateCommand::Parse(channel->lines.first()).hint & c.words, c.words)
        << channel->lines.first().toStdString();
    ASSERT_EQ(here.hints.size(), c.heard) << "this window's views hear of each write once";
    EXPECT_EQ(here.hints.first() & c.words, c.words);

    channel->DeliverTo(*other);
    ASSERT_EQ(there.hints.size(), c.heard) << "the other computer's views hear of each write once";
    EXPECT_EQ(there.hints.first() & c.words, c.words);
}

INSTANTIATE_TEST_SUITE_P(Commands, OneRoadTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
