// The players views' menus by tournament (club or place items, team or entry
// items), and what the individual list checks around a stored row: the whole
// row's class and namesake check, the TTR value against a new class, the
// undo of the class cell, a pending partner carried over when the window is
// left, and the receipt offer after a payment.

#include "PlayersFixture.h"
#include "ResourceIds.h"

#include "players/ReceiptOffer.h"
#include "players/PlayersCommandIds.h"
#include "players/TeamPlayerRules.h"
#include "players/ui/IndivPlayersView.h"
#include "players/ui/PartnerAreaWidget.h"
#include "players/ui/PlayersMenus.h"
#include "players/ui/PrintEntryFeeDlg.h"
#include "players/ui/SimTeamDlg.h"
#include "players/ui/TeamPlayersView.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "foundation/controls/RepListListener.h"
#include "kit/ListViewTypes.h"
#include "ui/CommandIds.h"
#include "stringids/indivplayers.h"
#include "stringids/partners.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace playerstest;
using namespace players;
using zortest::Expect;

// Stores a mutual doubles pairing before the view opens: person 102 gets partner 103, person 103
// gets partner 102, both for class 10. Tests that expect a question about the partner when the
// class changes rest on this pair.
void PairBrandtAndConradOf(CDaoDatabase* db)
{
    for (long id : {102L, 103L}) {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        rs.Edit();
        // With id 102 the value is 103, and with id 103 it is 102, so the two records always point
        // at one another.
        rs.SetFieldValue(QStringLiteral("DoublePartnerID"), L(id == 102 ? 103 : 102));
        rs.SetFieldValue(QStringLiteral("DoubleClassID"), L(10));
        rs.Update();
    }
}

// Adds to the shared fixture what the tests on single rows need: opening the individual view over
// seeded data, selecting a person by ID, reaching an open cell editor and reading the stored
// partner.
class MenusAndRowChecksTest : public PlayersViewFixture
{
protected:
    // Returns null when the tournament does not open or when the view is not the individual one,
    // so callers assert the result first. A caller that passes its own hook replaces the default
    // one, and the Brandt/Conrad pairing is then not written.
    CIndivPlayersView* openIndiv(const tourneytest::TourneyData& data = {},
                                 const std::function<void(CDaoDatabase*)>& more = PairBrandtAndConradOf)
    {
        if (!open(data, more))
            return nullptr;
        return dynamic_cast<CIndivPlayersView*>(openPlayers());
    }
    // Leaves exactly one row selected and focused. The events are processed before returning, so
    // that whatever the selection has queued is done when the test goes on.
    void select(CPlayersView* view, long id)
    {
        CRepListCtrl* list = view->GetList();
        // Row -1 addresses all rows, as in a Windows list view. Without this step an earlier
        // selection would stay and the list would hold two selected rows.
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list->SetItemState(rowOf(view, id), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        QCoreApplication::processEvents();
    }
    // Takes a column constant and translates it into the position among the visible columns, by
    // which the list knows its editors. Call it after CreateEditCtrls, and for a column that is
    // shown.
    CCtrlElem* editorOf(CPlayersView* view, int column) const
    {
        return view->GetList()->GetCtrlElem(view->GetVisibleColumnPos(column));
    }
    // Reads the database, not the view, so it tells what has really been stored. A null field
    // counts as 0, meaning no partner.
    long partnerOf(long id) const
    {
        const COleVariant v = field("Persons", id, "DoublePartnerID");
        return v.IsNull() ? 0 : v.ToLong();
    }
};

// One kind of tournament with the commands its menu bar must and must not show.
struct MenuCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores, as GoogleTest demands.
    const char* what;
    int kind;
    bool mini;
    // Neither list is complete: a command that stands in neither is simply not checked.
    QList<unsigned> shown, hidden;
};

class PlayersMenusTest : public PlayersViewFixture, public ::testing::WithParamInterface<MenuCase>
{};

// Checks the menu bar against the case's two lists, then the pop-ups of the club, team and licence
// columns, whose expected items follow from the case's flags.
TEST_P(PlayersMenusTest, TheMenusShowWhatTheTournamentUses)
{
    const MenuCase& c = GetParam();
    tourneytest::TourneyData data;
    data.kind = c.kind;
    // The kind stays individual for a mini championship; in this data the title and subtitle alone
    // set it apart.
    if (c.mini) {
        data.title = QStringLiteral("Mini-Meisterschaften");
        data.subtitle = QStringLiteral("Kreisentscheid 2025");
    }
    ASSERT_TRUE(open(data));
    CPlayersView* view = openPlayers();
    ASSERT_NE(view, nullptr);
    view->OnActivateView(true);
    const QList<unsigned> visible = menus::VisibleCommands(frame->menuBar());
    for (unsigned id : c.shown)
        EXPECT_TRUE(visible.contains(id)) << id;
    for (unsigned id : c.hidden)
        EXPECT_FALSE(visible.contains(id)) << id;
    // The club column's pop-up offers the club's or the place's items; the team's
    // pop-up hides the team column; the licence's holds its update, never enabled.
    const QList<unsigned> club = menus::VisibleCommands(view->ColumnPopup(ColClub));
    // Club and place items exclude each other. The team tournament has mini false and so expects
    // the club items as well.
    EXPECT_EQ(club.contains(ID_PV_CLUB_SET), !c.mini);
    EXPECT_EQ(club.contains(ID_PV_CLUB_CLEAR), !c.mini);
    EXPECT_EQ(club.contains(ID_PV_TOWN_SET), c.mini);
    EXPECT_TRUE(menus::VisibleCommands(view->ColumnPopup(ColTeam)).contains(team::cmd::HideTeamColumn));
    QMenu* licence = view->ColumnPopup(ColLicense);
    ASSERT_NE(licence, nullptr);
    // Comparing whole lists also fixes the order and rules out further visible items.
    EXPECT_EQ(menus::VisibleCommands(licence),
              (QList<unsigned>{ID_PV_LICENSE_HIDE, ID_PV_LICENSE_CLEAR, cmd::LicenseUpdate}));
    if (c.kind == TOURNEY_KIND_INDIVIDUAL && !c.mini) {
        // The pop-up is opened on a row of the shown column: its "Löschen" needs both.
        view->ChangeHiddenColumns(view->Columns().Hidden() & ~Bit(ColLicense));
        // Clearing one bit in the hidden mask shows the licence column and leaves the other
        // columns as they were.
        ASSERT_TRUE(view->Columns().IsShown(ColLicense));
        view->GetList()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        QCoreApplication::processEvents();
        // Sets the enabled states for the current selection, so it has to come after the row is
        // selected and before the actions are read.
        view->PrepareColumnMenu(ColLicense);
        // Actions are recognised by the command ID in their data. A missing action would slip
        // through this loop unnoticed, but the list comparison above has already proved that both
        // are there.
        for (QAction* a : licence->actions()) {
            if (a->data().toUInt() == cmd::LicenseUpdate) {
                EXPECT_FALSE(a->isEnabled());
            } else if (a->data().toUInt() == ID_PV_LICENSE_CLEAR) {
                EXPECT_TRUE(a->isEnabled());
            }
        }
    }
}

// The lambda at the end names each instance after its case, which gives names ending in, for
// example, "/MiniChampionship".
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlayersMenusTest,
    ::testing::Values(MenuCase{"ClubChampionship",
                               TOURNEY_KIND_INDIVIDUAL,
                               false,
                               {ID_PV_CLUB_SET, ID_PV_CLASS_SET, ID_PV_PAID_SET, ID_PV_ASSIGN_DOUBLE_PARTNERS,
                                ID_VIEW_CLUBS, ID_PV_TTR, ID_PV_LICENSE},
                               {ID_PV_TOWN_SET, ID_PV_TEAM_SET, ID_PV_CLASS_FROM_TEAM, ID_VIEW_TOWNS, ID_PV_PREV_PLACE,
                                ID_PV_PREV_ORGANIZER}},
                      MenuCase{
                          "MiniChampionship",
                          TOURNEY_KIND_INDIVIDUAL,
                          true,
                          {ID_PV_TOWN_SET, ID_PV_TOWN_CLEAR, ID_PV_CLASS_SET, ID_VIEW_TOWNS, ID_PV_PREV_PLACE,
                           ID_PV_PREV_ORGANIZER},
                          {ID_PV_CLUB_SET, ID_PV_CLUB_CLEAR, ID_PV_TEAM_SET, ID_VIEW_CLUBS, ID_PV_TTR, ID_PV_LICENSE}},
                      MenuCase{"TeamTournament",
                               TOURNEY_KIND_TEAM,
                               false,
                               {ID_PV_CLUB_SET, ID_PV_TEAM_SET, ID_PV_TEAM_CLEAR, ID_PV_CLASS_FROM_TEAM, ID_PV_TEAM},
                               {ID_PV_TOWN_SET, ID_PV_PAID_SET, ID_PV_SINGLES_SET, ID_PV_SINGLES_WAITING,
                                ID_PV_ASSIGN_DOUBLE_PARTNERS, ID_PV_DOUBLE_CONSISTENCY}}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.what); });

// Runs through all four combinations of printing or preview with individual or team. Receipts and
// the address list are expected for individual tournaments alone, and the preview menus carry
// command IDs of their own.
TEST_F(MenusAndRowChecksTest, ThePrintChoicesOfferWhatTheTournamentPrints)
{
    struct Case
    {
        bool preview, team;
        QList<unsigned> commands;
    };
    const Case cases[] = {
        {false, false, {ID_PP_PARTICIPANTS, ID_PP_LATE_ENTRIES, ID_PP_PLAYER_LIST, ID_PP_RECEIPTS, ID_PP_ADDRESS_LIST}},
        {false, true, {ID_PP_PARTICIPANTS, ID_PP_LATE_ENTRIES, ID_PP_PLAYER_LIST}},
        {true,
         false,
         {ID_PP_PARTICIPANTS_PREVIEW, ID_PP_LATE_ENTRIES_PREVIEW, ID_PP_PLAYER_LIST_PREVIEW, ID_PP_RECEIPTS_PREVIEW,
          ID_PP_ADDRESS_LIST_PREVIEW}},
        {true, true, {ID_PP_PARTICIPANTS_PREVIEW, ID_PP_LATE_ENTRIES_PREVIEW, ID_PP_PLAYER_LIST_PREVIEW}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "preview " << c.preview << ", team " << c.team);
        // Built without a parent, the menu belongs to the unique_ptr and is deleted at the end of
        // each pass.
        std::unique_ptr<QMenu> menu(menus::PrintChoiceMenu(c.preview, c.team, nullptr));
        EXPECT_EQ(menus::VisibleCommands(menu.get()), c.commands);
    }
}

// Two refusals on the way to the store: a new row that repeats a stored player in the same class,
// and a class change that is answered with No. Both times the database must be unchanged.
TEST_F(MenusAndRowChecksTest, TheWholeRowIsCheckedBeforeTheStore)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    // The last row is the empty append row, so rows - 1 is where a new player is typed.
    const int rows = list->GetItemCount();
    // Brandt, Ben of the same club is in Herren already.
    port.Answer(IDOK, Expect::Id(IDS_IP_DUPLICATE_IN_CLASS));
    EXPECT_FALSE(edit(view, rows - 1,
                      {{ColName, QStringLiteral("Brandt")},
                       {ColPreName, QStringLiteral("Ben")},
                       {ColClub, QStringLiteral("SV Blau-Weiß Altdorf")},
                       {ColClass, QStringLiteral("Herren")}}));
    // The one Brandt is the player stored from the start; a second would mean the refused row was
    // written.
    EXPECT_EQ(zordoctest::CountRows(db(), "Persons", QStringLiteral("Name = 'Brandt'")), 1);

    // A class typed but not checked in its cell is checked with the row; No keeps the row unstored.
    port.Answer(IDNO, Expect::Id(IDS_PT_PARTNER_CLASS_CHANGE));
    // Person 102 has partner 103 in class 10, so moving to another class raises the question.
    // After No, both the class and the partner are still the stored ones.
    EXPECT_FALSE(edit(view, rowOf(view, 102), {{ColClass, QStringLiteral("Damen")}}));
    EXPECT_EQ(field("Persons", 102, "ClassID").ToLong(), 10);
    EXPECT_EQ(partnerOf(102), 103);
}

// Stands between the list and the view: something happens after the row's
// checks and before its write, as when another computer stores meanwhile.
class BetweenCheckAndWrite : public IRepListListener
{
public:
    // The view is not owned and must outlive this object. An empty function is allowed and makes
    // this a plain pass-through.
    BetweenCheckAndWrite(IRepListListener* view, std::function<void()> meanwhile)
        : m_view(view), m_meanwhile(std::move(meanwhile))
    {}
    // The view answers first, and 0 means that it accepts the text. Only then does the other
    // action run, so the checks have seen the database without it while the write that follows
    // meets it. The view's answer is handed on unchanged.
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr data, QString& text) override
    {
        const int answer = m_view->OnEndLabelEdit(list, row, data, text);
        if (answer == 0 && m_meanwhile)
            std::exchange(m_meanwhile, {})();
        return answer;
    }
    // Passed on as it is, since the view still has to receive the edited text.
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr data, const QString& text) override
    {
        m_view->OnSetDispInfo(list, row, data, text);
    }

private:
    IRepListListener* m_view;
    // Emptied by std::exchange before it is called, so it runs at most once even though several
    // cells of a row may be checked.
    std::function<void()> m_meanwhile;
};

// The row passes its own check because no Hartmann exists yet; then the same player appears in the
// database. The write has to notice this by itself and report it.
TEST_F(MenusAndRowChecksTest, ANamesakeStoredAfterTheRowsCheckIsRefusedByTheWrite)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    const int rows = list->GetItemCount();
    // Another computer stores Hartmann, Hugo of the same club in Herren once this row is checked.
    BetweenCheckAndWrite between(view, [&] {
        // Same name, first name, club and class as the row being typed, so it is a full namesake
        // by the time of the write.
        AddRow(db(), "Persons",
               {{"ID", L(900)},
                {"Name", T("Hartmann")},
                {"PreName", T("Hugo")},
                {"ClubID", L(2)},
                {"ClassID", L(10)},
                {"Present", Yes()}});
    });
    // Puts the interceptor in front of the view for this one edit.
    list->SetListener(&between);
    port.Answer(IDOK, Expect::Text(QStringLiteral("Hartmann")));
    // The result is not looked at; the message and the count of stored rows below decide.
    edit(view, rows - 1,
         {{ColName, QStringLiteral("Hartmann")},
          {ColPreName, QStringLiteral("Hugo")},
          {ColClub, QStringLiteral("SV Blau-Weiß Altdorf")},
          {ColClass, QStringLiteral("Herren")}});
    // The interceptor lives on the stack, so it is taken out of the list before the function ends
    // and before the next edit.
    list->SetListener(nullptr);
    // Proves that the message was really shown: an answer left unused would mean that the write
    // had noticed nothing.
    port.VerifyAllUsed();
    // This one is the row with ID 900; the typed row did not become a second.
    EXPECT_EQ(zordoctest::CountRows(db(), "Persons", QStringLiteral("Name = 'Hartmann'")), 1);

    // Without a namesake the same row is stored.
    EXPECT_TRUE(edit(view, list->GetItemCount() - 1,
                     {{ColName, QStringLiteral("Hartmann")},
                      {ColPreName, QStringLiteral("Heinz")},
                      {ColClub, QStringLiteral("SV Blau-Weiß Altdorf")},
                      {ColClass, QStringLiteral("Herren")}}));
    // Hugo from the simulated other computer and Heinz from this list. The differing first name is
    // enough to let him in.
    EXPECT_EQ(zordoctest::CountRows(db(), "Persons", QStringLiteral("Name = 'Hartmann'")), 2);
}

// Works on the open cell editors without storing the row, to show that the class check compares
// with the TTR value as it stands in its cell.
TEST_F(MenusAndRowChecksTest, ATypedTTRValueMustFitANewClass)
{
    // Gives class 12 an upper limit of 1300. This hook takes the place of the default one, so no
    // doubles pair is written that could raise a question of its own.
    CIndivPlayersView* view = openIndiv({}, [](CDaoDatabase* db) {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = 12");
        rs.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("TTRMax"), S(1300));
        rs.Update();
    });
    ASSERT_NE(view, nullptr);
    // The value is changed through the TTR cell's editor below, which requires the column to be
    // visible.
    ASSERT_TRUE(view->Columns().IsShown(ColTTR));
    select(view, 107);  // Günther, Herren, 1804
    CRepListCtrl* list = view->GetList();
    list->CreateEditCtrls(rowOf(view, 107));
    CCtrlElem* cls = editorOf(view, ColClass);
    cls->SetText(QStringLiteral("Jugend"));
    port.Answer(IDOK);  // the value is above the class's limit
    // 1804 is above 1300, so the class is refused with -1 and the cell goes back to its former
    // text.
    EXPECT_EQ(cls->CheckAndUpdate(), -1);
    EXPECT_EQ(cls->GetText(), QStringLiteral("Herren"));

    // With a value that fits the class is taken.
    editorOf(view, ColTTR)->SetText(QStringLiteral("1250"));
    // 1250 is within the limit of 1300. It stands only in the editor and has not been stored, so
    // the check must have read it from there.
    cls->SetText(QStringLiteral("Jugend"));
    EXPECT_EQ(cls->CheckAndUpdate(), 0);
    list->DeleteEditCtrls(false);
}

// Changes the class, agrees to the partner question, undoes the change and stores the row. If undo
// restored just the visible text, a later check could still compare with "Damen" and ask again.
TEST_F(MenusAndRowChecksTest, UndoInTheClassCellRestoresTheTextLaterChecksCompareWith)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    select(view, 102);
    CRepListCtrl* list = view->GetList();
    list->CreateEditCtrls(rowOf(view, 102));
    CCtrlElem* cls = editorOf(view, ColClass);
    cls->SetText(QStringLiteral("Damen"));
    // Reports the edit to the view by hand, with the control ID made from the editors' base ID
    // plus the column's visible position.
    view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(view->GetVisibleColumnPos(ColClass)));
    port.Answer(IDYES, Expect::Id(IDS_PT_PARTNER_CLASS_CHANGE));
    // The change is accepted here, so "Damen" is the checked text from which undo has to come
    // back.
    ASSERT_EQ(cls->CheckAndUpdate(), 0);
    QApplication::setActiveWindow(frame);
    cls->GetWndHandle()->setFocus();
    QCoreApplication::processEvents();
    // Undo is meant for the cell with the focus, so the test makes sure of the focus before
    // sending the command.
    ASSERT_TRUE(cls->IsMeOrChild(QApplication::focusWidget()));
    frame->Router()->Execute(ID_EDIT_UNDO);
    EXPECT_EQ(cls->GetText(), QStringLiteral("Herren"));
    // Storing the row asks nothing more: the class is the old one again.
    ASSERT_TRUE(list->UpdateItem());
    QCoreApplication::processEvents();
    EXPECT_EQ(field("Persons", 102, "ClassID").ToLong(), 10);
    // Yes was given to the change, yet the pairing is still stored, because the class that reaches
    // the database is the old one.
    EXPECT_EQ(partnerOf(102), 103);
}

// A partner chosen in the doubles box is at first only pending. Deactivating the view has to write
// it, and on both persons' records.
TEST_F(MenusAndRowChecksTest, APendingPartnerIsCarriedOverWhenTheWindowIsLeft)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    select(view, 107);
    CPartnerAreaWidget* area = view->PartnerArea();
    // Plays the user's steps in their order: entering the box, picking an entry, confirming it.
    emit area->boxEntered(COMP_TYPE_DOUBLES);
    QComboBox* box = area->Box(COMP_TYPE_DOUBLES);
    box->setCurrentIndex(1);
    // Qt sends activated for a user's choice but not for setCurrentIndex, so the test has to emit
    // it.
    emit box->activated(1);
    ASSERT_EQ(area->Pending(COMP_TYPE_DOUBLES), 112);
    view->OnActivateView(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(partnerOf(107), 112);
    EXPECT_EQ(partnerOf(112), 107);
}

// The menu's receipts need a selected row; the "Bezahlt" pop-up's need a paid one.
TEST_F(MenusAndRowChecksTest, TheReceiptsOfThePaidPopUpNeedAPaidRow)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->ListColumns().IsShown(ColPaid));
    // Menu and pop-up use the same command ID but separate actions, which is why both are fetched
    // and compared.
    QAction* menuItem = frame->Router()->Action(ID_PP_RECEIPTS);
    QAction* popupItem = nullptr;
    for (QAction* a : view->ColumnPopup(ColPaid)->actions())
        if (a->data().toUInt() == ID_PP_RECEIPTS)
            popupItem = a;
    ASSERT_NE(popupItem, nullptr);
    // Person 103 has not paid and 101 has. The menu's item is enabled for both, the pop-up's for
    // 101 alone.
    const struct
    {
        const char* what;
        long person;
        bool inPopup;
    } cases[] = {{"not paid", 103, false}, {"paid", 101, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        select(view, c.person);
        frame->Router()->UpdateAll();
        EXPECT_TRUE(menuItem->isEnabled());
        view->PrepareColumnMenu(ColPaid);
        EXPECT_EQ(popupItem->isEnabled(), c.inPopup);
        // The pop-up was prepared but never opened, so its closing is signalled by hand. The
        // stricter rule must not stay with the command once the pop-up is gone.
        emit view->ColumnPopup(ColPaid)->aboutToHide();
        frame->Router()->UpdateAll();
        EXPECT_TRUE(menuItem->isEnabled()) << "the menu again once the pop-up is gone";
    }
}

// "Teilnehmer duplizieren" in the name columns' pop-ups: exactly one chosen row, and a stored one.
TEST_F(MenusAndRowChecksTest, DuplicatingNeedsOneChosenStoredRow)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    const int append = list->GetItemCount() - 1;
    // Item data 0 marks the append row, which has no stored person behind it.
    ASSERT_EQ(list->GetItemData(append), 0u);
    const struct
    {
        const char* what;
        QList<int> rows;
        bool enabled;
    } cases[] = {{"one stored row", {rowOf(view, 101)}, true},
                 {"the append row", {append}, false},
                 {"two stored rows", {rowOf(view, 101), rowOf(view, 102)}, false}};
    for (int column : {ColName, ColPreName}) {
        QAction* item = nullptr;
        for (QAction* a : view->ColumnPopup(column)->actions())
            if (a->data().toUInt() == ID_EDIT_DUPLICATE)
                item = a;
        ASSERT_NE(item, nullptr) << column;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // The selection is set here directly because select() leaves a single row chosen,
            // while the last case needs two.
            list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
            for (int row : c.rows)
                list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            QCoreApplication::processEvents();
            // Works out the enabled state afresh for the rows just selected; the same action is
            // used for all cases.
            view->PrepareColumnMenu(column);
            EXPECT_EQ(item->isEnabled(), c.enabled) << column;
            emit view->ColumnPopup(column)->aboutToHide();
        }
    }
}

// The offer must come when a row becomes paid and the option is on. Editing the TTR value of
// someone who had already paid, or paying with the option off, must not bring it up.
TEST_F(MenusAndRowChecksTest, APaymentOffersAReceipt)
{
    struct Case
    {
        const char* what;
        bool option;
        long person;
        int column;
        const char* text;
        bool offered;
    };
    const Case cases[] = {
        {"pays now", true, 104, ColPaid, "1", true},
        {"had paid before", true, 101, ColTTR, "1333", false},
        {"option off", false, 106, ColPaid, "1", false},
    };
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written after the view has been opened, so the view has to look the option up when the
        // payment is made.
        CRegistry().WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("PrintEntryFeeAfterPaid"), c.option);
        // The port keeps its requests across the cases, so each pass compares with the number
        // before it: the first goes from 0 to 1, the other two must stay at 1.
        const qsizetype before = port.Asked<EntryFeeReceiptRequest>().size();
        // An answer is prepared just where the dialog is expected.
        if (c.offered)
            port.AnswerDialog<EntryFeeReceiptRequest>(IDNO);
        select(view, c.person);
        ASSERT_TRUE(edit(view, rowOf(view, c.person), {{c.column, QString::fromLatin1(c.text)}}));
        QCoreApplication::processEvents();
        EXPECT_EQ(port.Asked<EntryFeeReceiptRequest>().size(), before + (c.offered ? 1 : 0));
    }
}

// Produces pictures to look at and is skipped unless the environment names a folder. Besides the
// creation of the windows, it checks that the mini championship shows the address button.
TEST_F(MenusAndRowChecksTest, Pictures)
{
    if (qEnvironmentVariable("ZOR_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "ZOR_SCREENSHOT_DIR not set";
    tourneytest::TourneyData mini;
    mini.title = QStringLiteral("Mini-Meisterschaften");
    mini.subtitle = QStringLiteral("Kreisentscheid 2025");
    CIndivPlayersView* view = openIndiv(mini);
    ASSERT_NE(view, nullptr);
    view->OnActivateView(true);
    select(view, 101);
    EXPECT_TRUE(view->PartnerArea()->AddressButton()->isVisibleTo(view));
    picture(frame, "players-mini-address.png");
    // Index 2 is the third menu of the bar.
    QMenu* editMenu = frame->menuBar()->actions().value(2)->menu();
    editMenu->popup(frame->mapToGlobal(QPoint(160, 30)));
    picture(editMenu, "players-mini-edit-menu.png");
    editMenu->hide();

    CPrintEntryFeeDlg offer;
    ASSERT_TRUE(offer.Create());
    offer.show();
    picture(&offer, "receipt-offer.png");

    // The dialog keeps a pointer to this list. Declared before the dialog, the list is destroyed
    // after it.
    const QStringList teams{QStringLiteral("SG Altdorf/Neustadt"), QStringLiteral("TTC Neustadt I")};
    CSimTeamDlg similar;
    similar.m_strName = QStringLiteral("Neustadt 3");
    similar.m_pNames = &teams;
    ASSERT_TRUE(similar.Create());
    similar.show();
    picture(&similar, "similar-team.png");
}

}  // namespace

namespace {

using namespace playerstest;
using namespace players;

class TeamKindColumnsTest : public PlayersViewFixture
{};

// One open view goes through three team kinds in turn, so a column shown for one kind must also
// disappear again for the next.
TEST_F(TeamKindColumnsTest, ANewTeamKindChangesTheStandardColumnsShown)
{
    tourneytest::TourneyData data;
    data.kind = TOURNEY_KIND_TEAM;
    ASSERT_TRUE(open(data));
    CPlayersView* view = openPlayers();
    ASSERT_NE(dynamic_cast<CTeamPlayersView*>(view), nullptr);
    // Makes sure that the first case brings about a real change and does not find the column
    // already shown.
    ASSERT_FALSE(view->Columns().IsShown(ColDistrict));
    struct Case
    {
        const char* what;
        int teamKind;
        bool district, region;
    };
    const Case cases[] = {
        {"district teams", TEAM_KIND_DISTRICTS, true, false},
        {"region teams", TEAM_KIND_REGIONS, false, true},
        {"club teams", TEAM_KIND_CLUBS, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->SetTeamKind(c.teamKind);
        // Setting the kind is followed by the announcement, through which the open view learns of
        // it.
        doc->AnnounceChange(hint::Teams | hint::Options);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->Columns().IsShown(ColDistrict), c.district);
        EXPECT_EQ(view->Columns().IsShown(ColRegion), c.region);
        // The columns adapt within the standard set; the view must not have switched to another
        // set on the way.
        EXPECT_EQ(view->Columns().CurrentSet(), listview::SetStandard);
    }
}

}  // namespace
