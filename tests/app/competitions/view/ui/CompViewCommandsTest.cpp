// The competitions view's commands run on a stand-in view through the face
// they ask of it: each command's state follows the chosen competitions, the
// shown columns and the rows, and a command writes the chosen competitions of
// a real file only when the open edit was stored, then has the rows read again.

#include "app/competitions/EntriesTestUtil.h"
#include "ResourceIds.h"

#include "competitions/view/CompLookups.h"
#include "competitions/view/CompViewColumns.h"
#include "competitions/view/ui/CompetitionsViewCommands.h"
#include "competitions/view/ui/CompetitionsViewHost.h"

#include "kit/ColumnModel.h"
#include "kit/ui/CommandMap.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/vocab/Kinds.h"
#include "support/TestEnv.h"
#include "ui/ListCtrl.h"
#include "ui/View.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

namespace compcommands {

using namespace compview;
using entriestest::S;

// The view as the commands see it: a real list and columns, the chosen
// competitions given, the operations recorded.
class CStandInView : public ICompetitionsViewHost
{
public:
    // Without a document the view is enough for testing command states, which need only the list,
    // the columns and the selection. With a document the lookups are loaded too, and commands can
    // write into a real file.
    explicit CStandInView(CZorDoc* doc = nullptr) : m_doc(doc)
    {
        const Masks masks = MasksFor(false, false);
        CColumnModel::Definition definition;
        definition.columns = ColumnCount;
        definition.all = masks.all;
        definition.fixed = masks.fixed;
        definition.defaultStandard = masks.standard;
        definition.defaultImportant = masks.important;
        definition.defaultOrder = DefaultOrder(false);
        m_columns.SetSection(QStringLiteral("CompCommandsTest"));
        m_columns.Load(definition);
        // Nothing is hidden at the start, whatever layout Load put in place. A case then hides
        // exactly the columns it names through Hide.
        m_columns.SetHidden(0);
        m_list.InsertColumn(0, QStringLiteral("Name"));
        SetRows(1);
        if (doc)
            m_lookups.Load(*doc, false);
    }

    CZorDoc* Document() const override { return m_doc; }
    CView& Window() override { return m_window; }
    bool IsTeamTournament() const override { return false; }
    bool IsMiniChampionship() const override { return mini; }
    CRepListCtrl* List() override { return &m_list; }
    const CColumnModel& ListColumns() const override { return m_columns; }
    QList<long> SelectedIDs() const override { return selected; }
    bool FinishEdit() override
    {
        // The call is recorded even when the edit is kept open, so a test can tell a command that
        // tried to end the edit from one that never asked.
        calls << QStringLiteral("finish");
        return finishes;
    }
    CCompLookups& Lookups() override { return m_lookups; }
    void ToggleColumn(int column) override { calls << QStringLiteral("toggle %1").arg(column); }
    void Reread() override { calls << QStringLiteral("reread"); }
    void UpdatePartCompetitionColumn() override { calls << QStringLiteral("part column"); }
    void OfferPrintFunctions(QList<unsigned> functions) override { offered = std::move(functions); }
    // A row without an entry counts as a first stage, so a case has to name only the competitions
    // of later stages.
    long RowStage(long id) const override { return stages.value(id, 1); }

    void Hide(unsigned hidden) { m_columns.SetHidden(hidden); }
    // count rows, the last the append row.
    void SetRows(int count)
    {
        // The list is emptied before it is filled, so count is the total and not an addition. A
        // count of 1 is a list with nothing but the append row, and 3 means two competitions.
        m_list.DeleteAllItems();
        for (int row = 0; row < count; ++row)
            m_list.InsertItem(row, QString());
    }

    QList<long> selected;
    QHash<long, long> stages;  // of the rows, by ID (1 when not set)
    bool mini = false;
    bool finishes = true;
    QStringList calls;
    QList<unsigned> offered;

private:
    CZorDoc* m_doc;
    CView m_window;
    CRepListCtrl m_list;
    CColumnModel m_columns;
    CCompLookups m_lookups;
};

// The handlers the commands map, by command.
struct Mapped
{
    // Both tables are filled through the callbacks from Map, which hold a pointer to this object.
    // It therefore has to stay in place for as long as the commands may still register handlers.
    QHash<unsigned, std::function<void()>> commands;
    QHash<unsigned, std::function<void(CCmdUI*)>> states;

    zor::kit::CommandMap Map()
    {
        return {[this](unsigned id, std::function<void()> h) { commands[id] = std::move(h); },
                [this](unsigned id, std::function<void(CCmdUI*)> s) { states[id] = std::move(s); }};
    }
    CCmdUI State(unsigned id)
    {
        CCmdUI ui(id);
        // An unknown ID gives an empty std::function, and calling that throws. The caller checks
        // first that a state handler is mapped.
        states.value(id)(&ui);
        return ui;
    }
};

class CompViewCommandsTest : public entriestest::EntriesTest
{};

TEST_F(CompViewCommandsTest, StatesFollowTheChosenCompetitionsTheShownColumnsAndTheRows)
{
    struct Case
    {
        const char* name;
        unsigned id;
        QList<long> selected;
        unsigned hidden;
        bool mini;
        int rows;  // with the append row
        bool enabled, checked;
    };
    // The hidden value is a mask of column bits. Commands that write a column are off while that
    // column is hidden, and commands that show a column stay enabled and are checked while it is
    // shown. The second class is special: it needs the class column and is not offered in a mini
    // championship.
    const Case cases[] = {
        {"play mode, none chosen", ID_CV_PLAYMODE_KO, {}, 0, false, 3, false, false},
        {"play mode, one chosen", ID_CV_PLAYMODE_KO, {10}, 0, false, 3, true, false},
        {"winning sets, their column hidden", ID_CV_WINSETS_2, {10}, Bit(WinSets), false, 3, false, false},
        {"winning sets, another column hidden", ID_CV_WINSETS_2, {10}, Bit(Fee), false, 3, true, false},
        {"play system, the type hidden", ID_CV_PLAY_SYSTEM_2, {10}, Bit(Type), false, 3, false, false},
        {"start cleared, the end hidden", ID_CV_START_CLEAR, {10}, Bit(End), false, 3, true, false},
        {"end cleared, the end hidden", ID_CV_END_CLEAR, {10}, Bit(End), false, 3, false, false},
        {"fee, none chosen", ID_CV_FEE_SET, {}, 0, false, 3, false, false},
        {"limit, its column hidden", ID_CV_MAX_PLAYERS_CLEAR, {10}, Bit(Limit), false, 3, false, false},
        {"merge, one chosen", ID_CV_MERGE, {10}, 0, false, 3, true, false},
        {"merge, two chosen", ID_CV_MERGE, {10, 11}, 0, false, 3, false, false},
        {"print, the append row only", ID_CV_PRINT, {}, 0, false, 1, true, false},
        {"click-TT parameters, first stages", ID_CV_FEDERATION_PARAMS, {10, 11}, 0, false, 3, true, false},
        {"click-TT parameters, a later stage chosen", ID_CV_FEDERATION_PARAMS, {10, 12}, 0, false, 3, false, false},
        {"click-TT parameters, none chosen", ID_CV_FEDERATION_PARAMS, {}, 0, false, 3, false, false},
        {"preview, one competition", ID_CV_PREVIEW, {}, 0, false, 2, true, false},
        {"fee column shown", ID_CV_FEE, {}, 0, false, 3, true, true},
        {"fee column hidden", ID_CV_FEE, {}, Bit(Fee), false, 3, true, false},
        {"second class shown", ID_CV_CLASS2, {}, 0, false, 3, true, true},
        {"second class hidden", ID_CV_CLASS2, {}, Bit(Class2), false, 3, true, false},
        {"second class without the class", ID_CV_CLASS2, {}, Bit(compview::Class), false, 3, false, false},
        {"second class in a mini championship", ID_CV_CLASS2, {}, 0, true, 3, false, false},
    };
    // View, map and commands are made anew for each case, so no hidden column or selection of one
    // row of the table reaches the next. The commands are declared last and so destroyed first,
    // before the view and the map they were given.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStandInView view;
        Mapped mapped;
        CCompetitionsViewCommands commands(view, mapped.Map());
        view.selected = c.selected;
        // Competition 12 is the one later stage. Choosing 10 and 12 must switch the click-TT
        // parameters off although 10 alone would allow them, so a single later stage in the
        // selection is enough.
        view.stages = {{12, 2}};
        view.Hide(c.hidden);
        view.mini = c.mini;
        view.SetRows(c.rows);
        ASSERT_TRUE(mapped.states.contains(c.id));

        const CCmdUI ui = mapped.State(c.id);

        EXPECT_EQ(ui.m_bEnabled, c.enabled);
        EXPECT_EQ(ui.m_nCheck != 0, c.checked);
        // "Druckereinrichtung" offers the list's one print function.
        EXPECT_EQ(view.offered, QList<unsigned>{ID_CV_PRINT});
    }
}

TEST_F(CompViewCommandsTest, ACommandWritesTheChosenCompetitionsOnlyAfterTheEditWasStored)
{
    Class(1, "Herren A");
    // Three competitions are made and 10 and 12 are chosen below. Number 11 lies between them and
    // shows that a command writes the chosen rows and not a range.
    for (long id : {10L, 11L, 12L}) {
        Comp(id, "Herren A Einzel", COMP_TYPE_SINGLES, 1);
        Set("Competitions", id,
            {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}, {"ParticipCnt", S(0)}, {"TourneyStage", S(1)}});
    }
    const QString finish = QStringLiteral("finish"), reread = QStringLiteral("reread");
    struct Case
    {
        const char* name;
        unsigned id;
        bool finishes;
        QStringList calls;
        QList<long> winSets;  // of 10, 11 and 12 afterwards
    };
    // With the edit stored, setting four winning sets gives 4, 3, 4 and the list is read again.
    // With the edit kept open, the calls end after "finish" and nothing is written. The column
    // commands neither end the edit nor read again, they only toggle their column.
    const Case cases[] = {
        {"winning sets, edit stored", ID_CV_WINSETS_4, true, {finish, reread}, {4, 3, 4}},
        {"winning sets, edit kept open", ID_CV_WINSETS_4, false, {finish}, {3, 3, 3}},
        {"refresh, edit stored", ID_VIEW_REFRESH, true, {finish, reread}, {3, 3, 3}},
        {"refresh, edit kept open", ID_VIEW_REFRESH, false, {finish}, {3, 3, 3}},
        {"fee column hidden", ID_CV_FEE_HIDE, true, {QStringLiteral("toggle %1").arg(Fee)}, {3, 3, 3}},
        {"second class shown", ID_CV_CLASS2, true, {QStringLiteral("toggle %1").arg(Class2)}, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The winning sets go back to 3 before each case, since all cases share one file and an
        // earlier one may have stored 4.
        for (long id : {10L, 11L, 12L})
            Set("Competitions", id, {{"WinSets", S(3)}});
        CStandInView view(doc.get());
        Mapped mapped;
        CCompetitionsViewCommands commands(view, mapped.Map());
        view.selected = {10, 12};
        view.finishes = c.finishes;
        ASSERT_TRUE(mapped.commands.contains(c.id));

        mapped.commands.value(c.id)();

        // The whole list of calls is compared, so the order counts too: the edit has to be
        // finished before the rows are read again, and an extra call also fails the test.
        EXPECT_EQ(view.calls, c.calls);
        QList<long> winSets;
        for (long id : {10L, 11L, 12L})
            winSets << GetLong("Competitions", id, "WinSets");
        EXPECT_EQ(winSets, c.winSets);
    }
}

}  // namespace compcommands
