// The seeding list dialog of a first stage (nobody entered before, or a late
// entrant assigned to the class after the entering): choosing the stage enters
// them; the program's own dialog opens over the stored entries, after a list
// that is not valid was replaced by an automatic one; "Abbrechen" or Escape
// leave the rows as they were when the dialog opened; OK writes the list, each
// entry once. A table over the entrant kinds, the entries before the load, the
// roads to the dialog (the menu, the step-by-step draw, "Starten") and the answers.

#include "app/competitions/EntriesTestUtil.h"
#include "ResourceIds.h"

#include "drawview/DrawBoard.h"
#include "drawview/DrawSeeding.h"
#include "drawview/DrawSteps.h"
#include "drawview/SettingListEntrants.h"
#include "drawview/SettingListRequest.h"
#include "drawview/ui/SettingListDlg.h"

#include "competitions/CompEntries.h"
#include "drawfields/StageEntrants.h"
#include "stringids/drawview.h"
#include "support/RawSql.h"

#include <QMap>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

enum class Kind {
    Singles,
    Pairs,
    Teams,
};
enum class Pending {
    FirstEntering,  // the stage has no entries yet
    LateEntrant,    // one entrant came to the class after the entering
};
enum class Road {
    Menu,   // "Setzliste erstellen..."
    Steps,  // "Schrittweise Auslosung...", no list: OK to make one
    Start,  // "Starten", no list: "Ja" to make one
};
enum class Answer {
    CancelButton,
    Escape,
    Ok,
};

struct UntilOkCase
{
    const char* name;
    Kind kind;
    Pending pending;
    Road road;
};

void PrintTo(const UntilOkCase& c, std::ostream* os)
{
    *os << c.name;
}

class SeedingListUntilOkTest : public EntriesTest, public ::testing::WithParamInterface<UntilOkCase>
{
protected:
    static constexpr int kEntered = 8;  // entrants before the late one

    void SetUp() override
    {
        EntriesTest::SetUp();
        const UntilOkCase& c = GetParam();
        Class(1, "Herren");
        for (long club = 1; club <= 4; ++club)
            Club(club, qPrintable(QStringLiteral("TTC Ort%1").arg(club)));
        switch (c.kind) {
        case Kind::Singles:
            Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1, {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}});
            break;
        case Kind::Pairs:
            Comp(1, "Herren Doppel", COMP_TYPE_DOUBLES, 1, {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}});
            break;
        case Kind::Teams:
            SetKind(TOURNEY_KIND_TEAM);
            Comp(1, "Herren Mannschaft", COMP_TYPE_TEAM, 1,
                 {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(4)}, {"TeamPlaySystem", S(PLAY_SYSTEM_THREE_OR_FOUR)}});
            break;
        }
        for (int i = 1; i <= kEntered; ++i)
            entrant(i);
        if (c.pending == Pending::LateEntrant) {
            ASSERT_TRUE(CCompEntries(doc.get()).EnterParticipants(1, type(), 1, 0, false, nullptr));
            ASSERT_EQ(GetLong("Competitions", 1, "ParticipCnt"), kEntered);
            entrant(kEntered + 1);
        }
    }
    int type() const
    {
        switch (GetParam().kind) {
        case Kind::Singles: return COMP_TYPE_SINGLES;
        case Kind::Pairs: return COMP_TYPE_DOUBLES;
        case Kind::Teams: return COMP_TYPE_TEAM;
        }
        return COMP_TYPE_SINGLES;
    }
    const char* entryTable() const { return GetParam().kind == Kind::Teams ? "CompTeams" : "CompPlayers"; }
    int expected() const { return GetParam().pending == Pending::LateEntrant ? kEntered + 1 : kEntered; }
    // Entrant i: a rated player, the pair of players 2i - 1 and 2i, or a team of three.
    void entrant(int i)
    {
        const QByteArray name = QStringLiteral("Spieler%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
        switch (GetParam().kind) {
        case Kind::Singles: Person(i, name.constData(), "A", 1 + i % 4, 1, {{"TTRValue", L(2000 - 10 * i)}}); break;
        case Kind::Pairs:
            for (int k : {2 * i - 1, 2 * i})
                Person(k, qPrintable(QStringLiteral("Doppel%1").arg(k, 3, 10, QLatin1Char('0'))), "B", 1 + i % 4, 1,
                       {{"PlaysDouble", Yes()}, {"TTRValue", L(2000 - 10 * k)}});
            Doubles(2 * i - 1, 2 * i, 1);
            break;
        case Kind::Teams:
            AddRow(db, "Teams",
                   {{"ID", L(i)},
                    {"Name", T(qPrintable(QStringLiteral("Team%1").arg(i)))},
                    {"ClubID", L(1 + i % 4)},
                    {"ClassID", L(1)},
                    {"Present", Yes()},
                    {"PlaysSingle", Yes()}});
            for (int k = 3 * i - 2; k <= 3 * i; ++k)
                Person(100 + k, qPrintable(QStringLiteral("Spieler%1").arg(k, 3, 10, QLatin1Char('0'))), "C", 1, 1,
                       {{"TeamID", L(i)}});
            break;
        }
    }
    // The key of the pending entrant: the late one, or the first of all.
    quint64 pendingKey() const
    {
        const long i = GetParam().pending == Pending::LateEntrant ? kEntered + 1 : 1;
        return GetParam().kind == Kind::Pairs ? zor::draw::CStageEntrants::Key(2 * i - 1, 2 * i)
                                              : zor::draw::CStageEntrants::Key(i, 0);
    }
    QStringList rows() { return Snapshot({"Competitions", "SubCompetitions", entryTable()}); }
    // The board asks the program's dialog; it looks at what it shows, then answers by click or key.
    // On OK every entrant is seeded by "Füllen", in the order it gives.
    void answerByDialog(Answer answer)
    {
        ui.AnswerDialogBy(zor::DialogName<SettingListRequest>(), [this, answer](QVariantMap& data) {
            const SettingListRequest request = zor::RequestFromWire<SettingListRequest>(data);
            EXPECT_NE(request.entrants, nullptr);
            EXPECT_FALSE(db->InTransaction()) << "no lock while the user chooses";
            if (request.entrants)
                shown = *request.entrants;
            atOpen = rows();
            CSettingListDlg dlg(request);
            QTimer::singleShot(0, &dlg, [&] {
                // The rows proposed and the names offered for the other rows.
                QList<long> ids;
                for (const auto& row : dlg.Model().Rows())
                    ids << row.id;
                for (const auto& c : dlg.Model().Candidates(-1))
                    ids << c.id;
                QList<quint64> offered;
                for (long id : std::as_const(ids))
                    if (const SettingListEntrant* e = shown.Row(id))
                        offered << e->Key();
                EXPECT_EQ(offered.size(), expected()) << "the dialog offers the entrants the load entered";
                EXPECT_TRUE(offered.contains(pendingKey())) << "the late entrant is offered";
                switch (answer) {
                case Answer::CancelButton: QTest::mouseClick(dlg.GetDlgItem(IDCANCEL), Qt::LeftButton); break;
                case Answer::Escape: QTest::keyClick(&dlg, Qt::Key_Escape); break;
                case Answer::Ok:
                    dlg.SetDlgItemText(IDC_SL_COUNT, QString::number(expected()));
                    dlg.OnFill();
                    QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
                    break;
                }
                if (dlg.isVisible()) {
                    ADD_FAILURE() << "the dialog stayed open";
                    dlg.EndDialog(IDABORT);
                }
            });
            const int result = dlg.DoModal();
            SettingListRequest answered = dlg.Result();
            zor::AnswersToWire(answered, data);
            answeredIds = answered.ids;
            return result;
        });
    }
    void run(CDrawBoard& board)
    {
        // The roads through "Starten" and the steps open the dialog only while no valid list stands.
        if (GetParam().road != Road::Menu)
            zortest::ExecRaw(path, QStringLiteral("UPDATE %1 SET SetPosition = NULL").arg(QLatin1String(entryTable())));
        switch (GetParam().road) {
        case Road::Menu: CDrawSeeding(board).OpenSettingListDialog(); break;
        case Road::Steps:
            ui.Answer(IDOK, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
            CDrawSteps(board).Begin();
            break;
        case Road::Start:
            ui.Answer(IDYES, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
            board.StartDraw();
            break;
        }
    }
    // The entrants of the file's list in seeding order.
    QList<quint64> storedSeeds()
    {
        const QList<long> ids = Ids(entryTable(), QStringLiteral("CompID = 1 And SetPosition Is Not Null"));
        QMap<long, quint64> bySeed;
        for (long id : ids)
            bySeed.insert(GetLong(entryTable(), id, "SetPosition"),
                          zor::draw::CStageEntrants::Key(GetLong(entryTable(), id, "PartID1"),
                                                         qMax(0L, GetLong(entryTable(), id, "PartID2"))));
        return bySeed.values();
    }

    SettingListEntries shown;
    QStringList atOpen;
    QList<qlonglong> answeredIds;
};

TEST_P(SeedingListUntilOkTest, CancelLeavesWhatWasStoredBeforeTheDialogAndOkWritesTheList)
{
    CDrawBoard board(doc.get());
    ASSERT_TRUE(board.SelectCompetition({1}));
    ASSERT_EQ(board.Entrants().GetItemCount(), expected());
    EXPECT_EQ(CountRows(db, entryTable(), QStringLiteral("CompID = 1")), expected()) << "the choice entered them";

    for (Answer answer : {Answer::CancelButton, Answer::Escape}) {
        SCOPED_TRACE(answer == Answer::Escape ? "Escape" : "Abbrechen");
        atOpen.clear();
        answerByDialog(answer);
        run(board);
        ui.VerifyAllUsed();
        ASSERT_FALSE(atOpen.isEmpty()) << "the dialog was asked";
        EXPECT_EQ(rows(), atOpen) << "a row changed after the dialog opened";
        EXPECT_EQ(board.Entrants().GetItemCount(), expected());
    }

    answerByDialog(Answer::Ok);
    run(board);
    ui.VerifyAllUsed();
    EXPECT_EQ(CountRows(db, entryTable(), QStringLiteral("CompID = 1")), expected()) << "each entry once";
    EXPECT_EQ(GetLong("Competitions", 1, "ParticipCnt"), expected());
    // The list as the dialog ordered it.
    QList<quint64> ordered;
    for (qlonglong id : std::as_const(answeredIds))
        if (const SettingListEntrant* e = shown.Row(long(id)))
            ordered << e->Key();
    ASSERT_EQ(ordered.size(), expected());
    EXPECT_TRUE(ordered.contains(pendingKey()));
    EXPECT_EQ(storedSeeds(), ordered);
}

QList<UntilOkCase> untilOkCases()
{
    QList<UntilOkCase> cases;
    static QList<QByteArray> names;
    const struct
    {
        const char* name;
        Kind kind;
    } kinds[] = {{"Singles", Kind::Singles}, {"Pairs", Kind::Pairs}, {"Teams", Kind::Teams}};
    const struct
    {
        const char* name;
        Pending pending;
    } pendings[] = {{"FirstEntering", Pending::FirstEntering}, {"LateEntrant", Pending::LateEntrant}};
    const struct
    {
        const char* name;
        Road road;
    } roads[] = {{"Menu", Road::Menu}, {"Steps", Road::Steps}, {"Start", Road::Start}};
    for (const auto& k : kinds)
        for (const auto& p : pendings)
            for (const auto& r : roads) {
                names << QByteArray(k.name) + p.name + r.name;
                cases << UntilOkCase{nullptr, k.kind, p.pending, r.road};
            }
    for (int i = 0; i < cases.size(); ++i)
        cases[i].name = names[i].constData();
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Roads, SeedingListUntilOkTest, ::testing::ValuesIn(untilOkCases()),
                         [](const ::testing::TestParamInfo<UntilOkCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
