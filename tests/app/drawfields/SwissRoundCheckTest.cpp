// The check of a new Swiss round: which tie-break columns it shows, the
// "relevant only" cells, the pairings with a bye, the end codes the draw
// gets back (accepted, closed, stage ended) and the rule bit that drops the
// check; then the dialog itself. With ZOR_SCREENSHOT_DIR set the dialog's
// pictures are saved there.

#include "ResourceIds.h"
#include "DrawTestUtil.h"

#include "drawfields/SwissRoundCheck.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/ui/SwitzerEvalDlg.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "ui/ListCtrl.h"
#include "stringids/swiss.h"

#include <QAbstractButton>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace drawtest;
using namespace zor::draw;
using zortest::Expect;

namespace swisschecktest {

// Entrant i gets ID i and club i, so the tests can name entrants and rows by number. The three
// winning sets fit the 3:1 results that PlayFirstRound writes.
DrawFile CheckFile(int n)
{
    DrawFile f;
    for (int i = 1; i <= n; ++i) {
        f.Club(i, QString(), QString());
        f.Entrant(i, i);
    }
    f.Sql(QStringLiteral("UPDATE Competitions SET PlayMode = 3, ParticipCnt = %1, WinSets = 3 WHERE ID = 1;\n").arg(n));
    return f;
}

// Round 1 with entrants 1..n, written and played (the lower ID wins); the
// field stands at round 2 of its sub-competition.
long PlayFirstRound(CSwitzerField& field, const QString& path, int n)
{
    if (!field.Open(1, nullptr))
        return 0;
    // Positions count from 0 and entrants from 1. Neighbouring positions form a game, so n = 5
    // gives 1-2, 3-4 and entrant 5 beside an empty position, which the jokers fill next.
    for (int i = 1; i <= n; ++i)
        field.SetPosition(i - 1, i, 0, 0);
    field.FillEmptyWithJokers();
    if (!field.SavePositionsChecked())
        return 0;
    if (!field.CreateMatches())
        return 0;
    const long subComp = field.GetSubCompetition();
    // Side 1 wins every game, and since the positions rise with the ID that is the lower entrant.
    // The null test on RefID2 leaves bye rows out, which have no second side to lose against.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1 "
                                          "WHERE SubCompID = %1 AND Round = 1 AND RefID2 IS NOT NULL;")
                               .arg(subComp));
    // No pairing of round 2 exists yet; the field is only moved on, so a check made from it
    // reports on round 1 and draws round 2.
    field.SetCurrentRound(2);
    return subComp;
}

class SwissRoundCheckTest : public DrawTest
{
protected:
    // n entrants after round 1 with the standings computed.
    void Prepare(int n)
    {
        // The results enter the file by raw SQL, so the standings can only be computed after
        // PlayFirstRound. The function returns void because the ASSERT macros need that; what it
        // builds stays in the members.
        doc = OpenWith(CheckFile(n));
        ASSERT_TRUE(doc);
        field = std::make_unique<CSwitzerField>(doc.get());
        subComp = PlayFirstRound(*field, path, n);
        ASSERT_GT(subComp, 0);
        CMatchesAdmin admin(doc.get());
        admin.CalcSumOfResults(subComp, PLAY_MODE_SWISS, 2);
    }
    void SetFlags(const QList<int>& flags)
    {
        // The list is in ID order: flags.at(0) goes to entry 1. The tests write the flags before
        // they call Load() on a check.
        for (int i = 0; i < flags.size(); ++i)
            zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET CompareFlags = %1 WHERE ID = %2;")
                                       .arg(QString::number(flags.at(i)), QString::number(i + 1)));
    }
    // Declared before the field that is built on it, so that on destruction the field goes first
    // and never outlives its document.
    std::unique_ptr<CZorDoc> doc;
    std::unique_ptr<CSwitzerField> field;
    long subComp = 0;
};

// The columns shown in every case. Tie-break columns follow them, so the first of those is text
// index 3.
const QStringList kFixed = {QStringLiteral("Rang"), QStringLiteral("Teilnehmer"), QStringLiteral("Spiele")};

TEST_F(SwissRoundCheckTest, OnlyTheColumnsWhoseBitsOccurAreShown)
{
    Prepare(4);
    // Bits are gathered over all rows: {0x2, 0x200, 0, 0} shows two columns although no row has
    // both bits. One bit can bring two columns, as 0x20 does, and the titles keep a fixed order
    // that is not that of the bit values: 0x100 comes before 0x4.
    const struct
    {
        QList<int> flags;
        QStringList extra;
    } cases[] = {
        {{0, 0, 0, 0}, {}},
        {{0x1, 0, 0x1, 0}, {"BHZ"}},
        {{0x2, 0x200, 0, 0}, {"FBHZ", "TTR-Wert"}},
        {{0x20, 0, 0, 0}, {"Alle Sätze", "Satzdifferenz"}},
        // A decisive set difference has its own bit; its column shows without "Alle Sätze".
        {{0x40, 0, 0, 0}, {"Satzdifferenz"}},
        {{0, 0x100, 0, 0x4}, {"Dir. Spiele", "Balldifferenz"}},
    };
    for (const auto& c : cases) {
        SetFlags(c.flags);
        // A new check for each case, loaded after its flags are written, so no column of the case
        // before can remain.
        CSwissRoundCheck check(field.get(), COMP_TYPE_SINGLES);
        check.Load();
        EXPECT_EQ(check.VisibleTitles(), kFixed + c.extra) << c.extra.join(u',').toStdString();
        MemoryList list;
        check.FillStandings(list);
        ASSERT_EQ(list.rows.size(), 4);
        EXPECT_EQ(list.rows[0].texts.value(0), QStringLiteral("1"));
        // The cell counts games, not sets: the first in the standings won its single game 3:1 and
        // shows "1 : 0".
        EXPECT_EQ(list.rows[0].texts.value(2), QStringLiteral("1 : 0"));
    }
}

TEST_F(SwissRoundCheckTest, RelevantOnlyEmptiesTheCellsOfRowsWithoutTheBit)
{
    Prepare(4);
    SetFlags({0x1, 0, 0x1, 0});
    // The same value goes into every row, so an empty cell can only come from the missing bit and
    // not from a missing number.
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET RankCode = 7;"));
    CSwissRoundCheck check(field.get(), COMP_TYPE_SINGLES);
    check.Load();
    // Keyed by entry ID because the rows come in the order of the standings. Text 3 is BHZ here,
    // the only tie-break column that these flags bring up.
    auto bhzByEntry = [&] {
        MemoryList list;
        check.FillStandings(list);
        QMap<long, QString> out;
        for (const auto& row : list.rows)
            out[row.id] = row.texts.value(3);
        return out;
    };
    EXPECT_EQ(bhzByEntry().value(2), QStringLiteral("7"));
    check.SetRelevantOnly(true);
    EXPECT_EQ(bhzByEntry().value(1), QStringLiteral("7"));
    EXPECT_EQ(bhzByEntry().value(2), QString()) << "the row lacks 0x1";
    EXPECT_EQ(check.VisibleTitles().value(3), QStringLiteral("BHZ")) << "the column stays";
    // A second check on the same field shares no state with the first one, so it can know the
    // choice only from where SetRelevantOnly stored it.
    CSwissRoundCheck again(field.get(), COMP_TYPE_SINGLES);
    again.Load();
    EXPECT_TRUE(again.RelevantOnly()) << "the choice is stored";
}

TEST_F(SwissRoundCheckTest, PairingsOfAnOddFieldShowTheBye)
{
    Prepare(5);
    CSwissRoundCheck check(field.get(), COMP_TYPE_SINGLES);
    check.Load();
    EXPECT_EQ(check.Caption(), QStringLiteral("Auslosung der 2. Runde im Schweizer System"));
    EXPECT_EQ(check.StandingsTitle(), QStringLiteral("Platzierungen nach der 1. Runde"));
    // The pairings exist only after Draw(). Five entrants make three rows: two games and one bye.
    ASSERT_EQ(check.Draw(), kSwissDrawn);
    MemoryList list;
    check.FillPairings(list);
    ASSERT_EQ(list.rows.size(), 3);
    int byes = 0;
    for (const auto& row : list.rows) {
        // The bye row is known by its first cell. Its fourth cell has no dash, since there is no
        // second side to put after it.
        if (row.texts.value(0) == QStringLiteral("(Freilos)")) {
            ++byes;
            EXPECT_FALSE(row.texts.value(3).contains(u'-'));
        } else {
            EXPECT_TRUE(row.texts.value(3).contains(QStringLiteral(" - ")));
            EXPECT_FALSE(row.texts.value(2).isEmpty());
        }
    }
    EXPECT_EQ(byes, 1);
}

TEST_F(SwissRoundCheckTest, TheDrawGetsTheDialogsEndCode)
{
    const struct
    {
        const char* what;
        int players;
        bool draw;
        int dialogResult;
        int code;
    } cases[] = {
        {"accepted", 4, true, IDOK, kSwissDrawn},
        {"closed after a draw", 4, true, IDCANCEL, kSwissDialogClosed},
        {"closed without a draw", 4, false, IDCANCEL, kSwissDialogClosed},
        // Two players met already: no new round; the stage ends after round 1.
        {"no new round", 2, true, kSwissStageEnded, kSwissStageEnded},
    };
    for (const auto& c : cases) {
        Prepare(c.players);
        // With this rule bit set, DrawNextRound asks through the dialog instead of storing the
        // round at once.
        doc->SetSwitzerRules(kSwissRuleWithCheck);
        if (c.players == 2)
            ui.ExpectBox(Expect::Id(IDS_SWISS_STOP_AFTER));
        // Registered before the draw, because the answer runs inside DrawNextRound. It plays the
        // user: it may draw, and only for IDOK does it also accept, so a drawn but unaccepted
        // round ends as closed.
        ui.AnswerDialog<SwissRoundCheckRequest>(c.dialogResult, [&](SwissRoundCheckRequest& r) {
            ASSERT_NE(r.check, nullptr);
            if (c.draw)
                r.check->Draw();
            if (c.dialogResult == IDOK)
                r.check->Accept();
        });
        // The port keeps its list over all cases of the loop, so the count before the draw is the
        // base and exactly one more dialog is expected.
        const qsizetype asked = ui.DialogsAsked().count(QStringLiteral("CSwitzerEvalNextDlg"));
        EXPECT_EQ(field->DrawNextRound(COMP_TYPE_SINGLES, subComp), c.code) << c.what;
        EXPECT_EQ(ui.DialogsAsked().count(QStringLiteral("CSwitzerEvalNextDlg")), asked + 1) << c.what;
        // The field goes before its document, and the document before the path changes, so the
        // next Prepare starts on a fresh file.
        field.reset();
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(SwissRoundCheckTest, DroppingTheCheckIsStoredAtOnce)
{
    Prepare(4);
    // 0x1 is a neighbouring rule bit that has to survive both switching the check off and
    // switching it on again.
    doc->SetSwitzerRules(kSwissRuleWithCheck | 0x1);
    CSwissRoundCheck check(field.get(), COMP_TYPE_SINGLES);
    check.Load();
    check.SetWithoutCheckInFuture(true);
    EXPECT_EQ(doc->GetSwitzerRules(), 0x1);
    check.SetWithoutCheckInFuture(false);
    EXPECT_EQ(doc->GetSwitzerRules(), kSwissRuleWithCheck | 0x1);
}

// The dialog is open without a lock on the file: another computer changes
// the rules meanwhile, and dropping the check changes only its own bit of
// the rules the file holds then.
TEST_F(SwissRoundCheckTest, DroppingTheCheckKeepsTheRulesAnotherComputerStoredMeanwhile)
{
    Prepare(4);
    doc->SetSwitzerRules(kSwissRuleWithCheck | 0x1);
    ui.AnswerDialog<SwissRoundCheckRequest>(IDOK, [&](SwissRoundCheckRequest& r) {
        ASSERT_NE(r.check, nullptr);
        // The file now holds the check bit and 0x2, while the document was last given the check
        // bit and 0x1. Clearing the bit in the file's value gives 0x2; writing back the older
        // value would give 0x1 and lose the other computer's change.
        zortest::ExecRaw(path,
                         QStringLiteral("UPDATE Configuration SET SwitzerRules = %1;").arg(kSwissRuleWithCheck | 0x2));
        r.check->SetWithoutCheckInFuture(true);
        ASSERT_EQ(r.check->Draw(), kSwissDrawn);
        r.check->Accept();
    });
    EXPECT_EQ(field->DrawNextRound(COMP_TYPE_SINGLES, subComp), kSwissDrawn);
    ui.VerifyAllUsed();
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT SwitzerRules FROM Configuration")), 0x2);
    EXPECT_EQ(doc->SwitzerRulesAsStored(), 0x2);
}

// --- The dialog -------------------------------------------------------------------------------

void SaveCheckPicture(QWidget& w, const char* name)
{
    // Rendering is tested on every run; the environment variable decides only whether the picture
    // is also written to disk.
    const QPixmap picture = w.grab();
    EXPECT_FALSE(picture.isNull());
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QString::fromUtf8(name))));
    }
}

TEST_F(SwissRoundCheckTest, TheDialogDrawsListsAndEndsWithItsCodes)
{
    Prepare(7);
    // The bits that occur are 0x1, 0x2 and 0x20. They bring BHZ, FBHZ and the two set columns,
    // which are the four extra columns counted below.
    SetFlags({0x1, 0x1, 0x3, 0x3, 0x20, 0x20, 0});
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET RankCode = 4, FineRankCode = 9;"));
    CSwissRoundCheck check(field.get(), COMP_TYPE_SINGLES);
    check.Load();
    CSwitzerEvalNextDlg dlg(check);
    QList<bool> okEnabled;
    // DoModal blocks until the dialog ends, so the steps are queued first and run from its event
    // loop once it is open. The final click on OK is what lets DoModal return.
    QTimer::singleShot(0, &dlg, [&] {
        dlg.resize(820, 600);
        okEnabled << dlg.GetDlgItem(IDOK)->isEnabled();
        CListCtrl* standings = dlg.Standings();
        EXPECT_EQ(standings->GetItemCount(), 7);
        EXPECT_EQ(standings->GetColumnCount(), 3 + 4);
        SaveCheckPicture(dlg, "swiss-check.png");
        dlg.OnDraw();
        okEnabled << dlg.GetDlgItem(IDOK)->isEnabled();
        // Seven entrants make three games and a bye.
        EXPECT_EQ(dlg.Pairings()->GetItemCount(), 4);
        SaveCheckPicture(dlg, "swiss-check-drawn.png");
        dlg.GetDlgItem<QPushButton>(IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(okEnabled, (QList<bool>{false, true}));
    EXPECT_EQ(check.EndCode(), kSwissDrawn);

    // Closed: the check's code; the "without check" box is stored even then.
    doc->SetSwitzerRules(kSwissRuleWithCheck);
    CSwissRoundCheck second(field.get(), COMP_TYPE_SINGLES);
    second.Load();
    CSwitzerEvalNextDlg closed(second);
    // Here the box is ticked and the dialog then cancelled, with no draw before it.
    QTimer::singleShot(0, &closed, [&] {
        closed.GetDlgItem<QAbstractButton>(IDC_SE_NO_CHECK)->click();
        closed.GetDlgItem<QPushButton>(IDCANCEL)->click();
    });
    EXPECT_EQ(closed.DoModal(), kSwissDialogClosed);
    EXPECT_EQ(doc->GetSwitzerRules() & kSwissRuleWithCheck, 0);
}

}  // namespace swisschecktest
