// The individual players list in the program window: the type columns follow
// the classes, waiting lists are coloured, the entry commands check limits
// and started competitions and always announce what they changed, a drawn
// person is not simply deleted or made absent. With ZOR_SCREENSHOT_DIR set,
// pictures of a list of 200 players with waiting lists are written there.

#include "ResourceIds.h"
#include "PlayersFixture.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "players/EntryChecks.h"
#include "players/PlayersCommandIds.h"
#include "players/ui/IndivPlayersView.h"
#include "players/ui/PartnerAreaWidget.h"
#include "players/ui/PlayersViewCommands.h"
#include "kit/MsgBoxRequest.h"

#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"

#include "ui/MDIChildWnd.h"
#include "stringids/indivplayers.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using namespace playerstest;
using namespace players;
using zortest::Expect;

// Joins the document as one more view and draws nothing: it only keeps the hint of each OnUpdate()
// in order of arrival, so that a test can ask afterwards what a command announced to the views.
class HintList : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    // The bits must all be in one and the same hint: after the hints 1 and 2, Has(3) is still
    // false. Further bits in that hint do no harm.
    bool Has(long bits) const
    {
        for (long h : hints)
            if ((h & bits) == bits)
                return true;
        return false;
    }
    QList<long> hints;
};

class IndivPlayersViewTest : public PlayersViewFixture
{
protected:
    // Returns null if the window opened with another kind of view. The spy joins only after the
    // list is open, so hints sent during opening are not among those it holds.
    CIndivPlayersView* openIndiv()
    {
        auto* view = dynamic_cast<CIndivPlayersView*>(openPlayers());
        if (view)
            doc->AddView(&spy);
        return view;
    }
    void TearDown() override
    {
        // The spy is a member of the fixture and not owned by the document, so it is taken out
        // before the base class closes the document; otherwise the document would still hold a
        // pointer to it.
        if (doc)
            doc->RemoveView(&spy);
        PlayersViewFixture::TearDown();
    }
    void select(CIndivPlayersView* view, std::initializer_list<long> ids)
    {
        CRepListCtrl* list = view->GetList();
        // Row -1 addresses all rows, which clears the old selection and focus. For the same reason
        // an id that is not in the list must not be passed: rowOf() gives -1 for it, and the loop
        // below would select everything.
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        bool first = true;
        for (long id : ids) {
            // The first id gets the focus as well as the selection, the others the selection
            // alone. The last argument names both bits as the ones to change, so a focus left on a
            // later row is removed.
            list->SetItemState(rowOf(view, id), first ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED,
                               LVIS_SELECTED | LVIS_FOCUSED);
            first = false;
        }
    }
    bool flag(const char* table, long id, const char* name) const
    {
        // An empty field counts as not set, and any value other than 0 as set.
        const COleVariant v = field(table, id, name);
        return !v.IsNull() && v.ToLong() != 0;
    }
    // Herren singles (competition 20) limited to eight: the eight present Herren fill it.
    static void LimitHerren(CDaoDatabase* db)
    {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = 20");
        rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        // The DAO order: Edit() opens the current record for changes, and nothing reaches the
        // table before Update(). The filter above makes competition 20 the current record.
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("TourneyStage"), S(1));
        rs.SetFieldValue(QStringLiteral("MaxParticipCnt"), S(8));
        rs.Update();
    }

    HintList spy;
};

TEST_F(IndivPlayersViewTest, TheParticipantsCommandOpensTheIndividualList)
{
    ASSERT_TRUE(open());
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetRuntimeClassName(), "CIndivPlayersView");
    EXPECT_EQ(view->Columns().Section(), QStringLiteral("ViewIndivPlayers"));
    EXPECT_FALSE(view->Columns().All() & Bit(ColTeam)) << "no teams in an individual tournament";
    // The default order starts with the start number, names, club, class.
    const QList<int> order = view->Columns().DefaultOrder();
    ASSERT_GE(order.size(), 4);
    EXPECT_EQ(order.mid(0, 4), (QList<int>{ColStartNum, ColName, ColPreName, ColClub}));
}

TEST_F(IndivPlayersViewTest, TypeColumnsFollowTheClassesOffers)
{
    ASSERT_TRUE(open());
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Columns().IsShown(ColDoubles));
    EXPECT_FALSE(view->Columns().IsShown(ColMixed)) << "no class offers mixed";
    EXPECT_FALSE(view->Setup().Sets().standard & Bit(ColMixed));

    // Writes the flag to the classes directly and then tells the document, since the view cannot
    // notice a change in the table by itself. With on set, class 12 alone gets the flag and the
    // other classes lose it, so one offering class must be enough to show the column; with on
    // false no class has it.
    auto offer = [this](const char* field, bool on) {
        CDaoRecordset rs(db());
        rs.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            rs.Edit();
            rs.SetFieldValue(QString::fromLatin1(field),
                             Yes(on && rs.GetFieldValue(QStringLiteral("ID")).ToLong() == 12));
            rs.Update();
        }
        doc->AnnounceChange(hint::Classes);
        QCoreApplication::processEvents();
    };
    offer("MixedCompetition", true);
    EXPECT_TRUE(view->Columns().IsShown(ColMixed));
    EXPECT_TRUE(view->Setup().Sets().standard & Bit(ColMixed));
    // Takes doubles away from all classes: the column must go from the list and also from the
    // standard set, or the menu command would bring it back.
    offer("DoubleCompetition", false);
    EXPECT_FALSE(view->Columns().IsShown(ColDoubles));
    EXPECT_FALSE(view->Setup().Sets().standard & Bit(ColDoubles));
    // The standard set of the menu is the one the classes decide now.
    offer("MixedCompetition", true);
    ASSERT_TRUE(frame->Router()->Execute(ID_VIEW_STANDARD_COLUMNS));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->Columns().IsShown(ColMixed)) << "a type just offered stays shown";
    EXPECT_TRUE(view->Columns().IsShown(ColSingles));
    EXPECT_FALSE(view->Columns().IsShown(ColDoubles));

    // Not following: the user's choice stays.
    zordoctest::SetProfileInt("ViewPlayers", "AutoCompTypeColumns", 0);
    doc->AnnounceChange(hint::Participants);
    // Doubles were hidden by the step before and no class offers them, so this toggle shows a
    // column the classes would not. With the setting at 0 the next change must neither hide it
    // again nor take away mixed, which no class offers any more either.
    view->Commands().ToggleColumn(ColDoubles);
    offer("MixedCompetition", false);
    EXPECT_TRUE(view->Columns().IsShown(ColDoubles));
    EXPECT_TRUE(view->Columns().IsShown(ColMixed));
}

// Opening a stored person's row: his type cells are open only for the types his class runs; without a class
// all of them are read-only. The append row keeps them open.
TEST_F(IndivPlayersViewTest, ARowsTypeCellsAreOpenOnlyForTheTypesOfItsClass)
{
    // Person 103 loses his class before the window opens, so his row is loaded without one.
    ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = 103");
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("ClassID"), COleVariant());
        rs.Update();
    }));
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Columns().IsShown(ColSingles));
    ASSERT_TRUE(view->Columns().IsShown(ColDoubles));
    CRepListCtrl* list = view->GetList();
    struct Case
    {
        const char* what;
        int row;
        bool singlesOpen, doublesOpen;
    };
    const Case cases[] = {
        {"Damen: singles and doubles", rowOf(view, 101), true, true},
        {"no class", rowOf(view, 103), false, false},
        {"the append row", list->GetItemCount() - 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // rowOf() gives -1 for a person who is not listed; the case has to stop there, before an
        // editor is opened on a row that does not exist.
        ASSERT_GE(c.row, 0);
        list->CreateEditCtrls(c.row);
        ASSERT_TRUE(list->IsEditing());
        // The editors are found by the column's place among the visible ones, not by its id, so
        // both columns must be shown; that is asserted above.
        const CCtrlElem* singles = list->GetCtrlElem(view->GetVisibleColumnPos(ColSingles));
        const CCtrlElem* doubles = list->GetCtrlElem(view->GetVisibleColumnPos(ColDoubles));
        ASSERT_NE(singles, nullptr);
        ASSERT_NE(doubles, nullptr);
        EXPECT_EQ(!singles->IsReadOnly(), c.singlesOpen);
        EXPECT_EQ(!doubles->IsReadOnly(), c.doublesOpen);
        // Closes the editors of this row, so that the next case opens its own.
        list->DeleteEditCtrls(false);
    }
}

// A window 154 pixels high or lower leaves list and partner area where they are; from 155 on they follow.
TEST_F(IndivPlayersViewTest, ALowWindowKeepsTheLayout)
{
    ASSERT_TRUE(open());
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    // The layout at 900 by 500 is the one the cases are compared with. It is set again after each
    // of them, so no case starts from the layout another one left.
    view->ResizeListCtrl(0, 900, 500);
    const QRect list = view->GetList()->geometry();
    const QRect area = view->PartnerArea()->geometry();
    struct Case
    {
        int height;
        bool kept;
    };
    // 154 is the last height that keeps the layout and 155 the first that changes it; 100 shows
    // that the rule holds further down too.
    for (const Case& c : {Case{154, true}, Case{100, true}, Case{155, false}}) {
        SCOPED_TRACE(c.height);
        view->ResizeListCtrl(0, 900, c.height);
        EXPECT_EQ(view->GetList()->geometry() == list, c.kept);
        EXPECT_EQ(view->PartnerArea()->geometry() == area, c.kept);
        view->ResizeListCtrl(0, 900, 500);
    }
}

// The partner area follows the list's columns: the boxes as wide as "Nachname", "Vorname" and "Verein"
// together, the class fields as wide as "Klasse" right of them, the text field 10 pixels further on; a
// column made wider moves them along.
TEST_F(IndivPlayersViewTest, ThePartnerAreaFollowsTheListsColumns)
{
    ASSERT_TRUE(open());
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    CPartnerAreaWidget* area = view->PartnerArea();
    view->ResizeListCtrl(0, 1200, 600);
    // Reads the width at the moment of the call, so the second pass sees the widened column.
    const auto width = [&](int column) { return list->GetColumnWidth(view->GetVisibleColumnPos(column)); };
    // The first pass checks the columns as they are. The second makes "Vorname" 40 pixels wider,
    // and the expected box width, added up anew in each pass, grows with it.
    for (const int wider : {0, 40}) {
        SCOPED_TRACE(wider);
        if (wider)
            list->SetColumnWidth(view->GetVisibleColumnPos(ColPreName), width(ColPreName) + wider);
        QCoreApplication::processEvents();
        const int boxes = width(ColName) + width(ColPreName) + width(ColClub);
        for (int type : {COMP_TYPE_DOUBLES, COMP_TYPE_MIXED}) {
            const QWidget* box = area->Box(type);
            const QWidget* cls = area->ClassField(type);
            EXPECT_EQ(box->width(), boxes);
            EXPECT_EQ(cls->width(), width(ColClass));
            EXPECT_EQ(cls->x(), box->x() + box->width()) << "the class right of the box";
            // At least 10 pixels and not exactly 10: there is one text field, and it has to clear
            // the class fields of both types, whichever reaches further right.
            EXPECT_GE(area->TextField()->x(), cls->x() + cls->width() + 10) << "the text field right of them";
        }
    }
}

TEST_F(IndivPlayersViewTest, WaitingListsAreColoured)
{
    ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = 102");
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        rs.Edit();
        // Person 102 waits for doubles only, so the singles cell of the row must stay uncoloured.
        rs.SetFieldValue(QStringLiteral("OnDoubleWaitingList"), Yes());
        rs.Update();
    }));
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    const int row = rowOf(view, 102);
    struct Case
    {
        int column;
        unsigned colour;
    };
    // The colours are in Windows order, blue in the high byte and red in the low one: 0xFFFF is
    // yellow, and 0x8080FF is red 255 with green and blue 128, a light red. The person's own cells
    // get the first, the cell of the waiting type the second, the rest stays white.
    const Case cases[] = {{ColName, 0xFFFF},      {ColPreName, 0xFFFF},   {ColClub, 0xFFFF},  {ColClass, 0xFFFF},
                          {ColDoubles, 0x8080FF}, {ColSingles, 0xFFFFFF}, {ColTTR, 0xFFFFFF}, {ColPresent, 0xFFFFFF}};
    for (const Case& c : cases)
        EXPECT_EQ(view->CellColour(row, c.column), c.colour) << c.column;
    EXPECT_EQ(view->CellColour(rowOf(view, 101), ColName), 0xFFFFFFu);
    // The list paints them: the cell's own background.
    EXPECT_EQ(view->GetList()->CellBackground(row, view->GetVisibleColumnPos(ColDoubles)), QColor(0xFF, 0x80, 0x80));
    // A row without a waiting list has white as its colour but no background of its own in the
    // list, hence the invalid QColor.
    EXPECT_FALSE(view->GetList()->CellBackground(rowOf(view, 101), 0).isValid());
}

TEST_F(IndivPlayersViewTest, ANinthPresentPlayerGoesOnTheWaitingList)
{
    ASSERT_TRUE(open({}, LimitHerren));
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    // Thomas (119) is the ninth Herren player and absent.
    select(view, {119});
    // The answer is laid down before the command runs, because the question is asked inside
    // Execute().
    port.AnswerDialog<MsgBoxRequest>(IDYES);
    // The actions learn their state from the selection in UpdateAll(); without it the check of
    // isEnabled() would see the state from before select().
    frame->Router()->UpdateAll();
    ASSERT_TRUE(frame->Router()->Action(ID_PV_PRESENT_SET)->isEnabled());
    frame->Router()->Execute(ID_PV_PRESENT_SET);
    QCoreApplication::processEvents();
    ASSERT_EQ(port.Asked<MsgBoxRequest>().size(), 1);
    EXPECT_EQ(port.Asked<MsgBoxRequest>()[0].text,
              QStringLiteral("Die Teilnehmeranzahl für den Wettbewerb 'Herren-Einzel' ist auf 8 Teilnehmer begrenzt."
                             "\n\nWollen Sie den Teilnehmer 'Thomas, Tim' auf die Warteliste setzen?"));
    // Yes does not keep him out: he becomes present and gets the mark for the singles waiting list
    // as well. The limit thus decides about his place in the competition, not about his being
    // there.
    EXPECT_TRUE(flag("Persons", 119, "Present"));
    EXPECT_TRUE(flag("Persons", 119, "OnSingleWaitingList"));
    const int row = rowOf(view, 119);
    EXPECT_EQ(view->CellOf(row, ColPresent), QStringLiteral("1"));
    // Compared with the view's own marks rather than with numbers: the name gets the player's
    // colour, and the singles cell the type's colour, because singles is where he waits.
    EXPECT_EQ(view->CellColour(row, ColName), view->Marks().PlayerColour());
    EXPECT_EQ(view->CellColour(row, ColSingles), view->Marks().TypeColour());
    EXPECT_TRUE(spy.Has(hint::Participants));

    // The waiting-list item of the column menu is checked for him.
    frame->Router()->UpdateAll();
    EXPECT_TRUE(frame->Router()->Action(ID_PV_SINGLES_WAITING)->isChecked());
    EXPECT_FALSE(frame->Router()->Action(ID_PV_DOUBLES_WAITING)->isEnabled()) << "no doubles partner";
}

TEST_F(IndivPlayersViewTest, ACancelledCommandStillAnnouncesItsChanges)
{
    ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
        // The position is what makes this entry a drawn one.
        AddRow(db, "CompPlayers", {{"ID", L(301)}, {"CompID", L(20)}, {"PartID1", L(102)}, {"Position", S(1)}});
    }));
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    // Albers is not drawn and becomes absent; Brandt is drawn: Cancel stops the command.
    select(view, {101, 102, 103});
    port.Answer(IDCANCEL, Expect::Id(IDS_IP_DRAWN_ABSENT));
    // The three are taken in the order of the list. 101 is changed at once, Cancel at 102 leaves
    // him as he is, and 103 is not reached any more and stays present.
    view->OnEntryCommand(ID_PV_PRESENT_CLEAR);
    EXPECT_FALSE(flag("Persons", 101, "Present"));
    EXPECT_TRUE(flag("Persons", 102, "Present"));
    EXPECT_TRUE(flag("Persons", 103, "Present"));
    // The change made before the cancel has to be seen everywhere: in the table, in the list's own
    // row, and as a hint to the other views.
    EXPECT_EQ(view->CellOf(rowOf(view, 101), ColPresent), QStringLiteral("0"));
    EXPECT_TRUE(spy.Has(hint::Participants));
}

TEST_F(IndivPlayersViewTest, ADrawnPersonIsNeitherDeletedNorMadeAbsentByTheCell)
{
    ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
        // Entry 301 has a position and counts as drawn, 302 has none; this is the whole difference
        // between the two persons for the questions below.
        AddRow(db, "CompPlayers", {{"ID", L(301)}, {"CompID", L(20)}, {"PartID1", L(102)}, {"Position", S(1)}});
        AddRow(db, "CompPlayers", {{"ID", L(302)}, {"CompID", L(20)}, {"PartID1", L(103)}});
    }));
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    select(view, {102});
    port.Answer(IDNO, Expect::Id(IDS_IP_DRAWN_DELETE));
    view->OnRecordDelete();
    EXPECT_NE(rowOf(view, 102), -1);
    EXPECT_EQ(zordoctest::CountRows(db(), "Persons", QStringLiteral("ID = 102")), 1);

    // The present cell: No keeps him present and refuses the row, so its other cells are not stored either.
    port.Answer(IDNO, Expect::Id(IDS_IP_DRAWN_ABSENT));
    // The refused row is given up as a whole: the edit reports false, and the rating typed beside
    // the present cell must not reach the table.
    EXPECT_FALSE(edit(view, rowOf(view, 102), {{ColPresent, QStringLiteral("0")}, {ColTTR, QStringLiteral("1700")}}));
    EXPECT_TRUE(flag("Persons", 102, "Present"));
    EXPECT_NE(field("Persons", 102, "TTRValue").ToLong(), 1700);

    // An undrawn person goes with his undrawn entry.
    select(view, {103});
    port.AnswerDialog<MsgBoxRequest>(IDYES);
    view->OnRecordDelete();
    EXPECT_EQ(zordoctest::CountRows(db(), "Persons", QStringLiteral("ID = 103")), 0);
    // The entry has to go together with the person, or it would point to someone who no longer
    // exists.
    EXPECT_EQ(zordoctest::CountRows(db(), "CompPlayers", QStringLiteral("ID = 302")), 0);
}

// Deleting asks about a person's entries: each undrawn one asks "wirklich
// löschen?" (one Yes each lets him go with them), a drawn one asks once whether he
// retires and keeps him; a person without entries goes without a question.
TEST_F(IndivPlayersViewTest, DeletingAPersonAsksAboutEachUndrawnEntry)
{
    // One scripted question and its answer. The two messages reach the port by different ways, so
    // the loop below sorts them by message.
    struct Answer
    {
        unsigned message;  // IDS_IP_DELETE_PLAYER (with "for all") or IDS_IP_DRAWN_DELETE
        int answer;
        bool forAll = false;
    };
    struct Case
    {
        const char* what;
        QList<long> selected;
        QList<Answer> answers;  // the questions in order
        QList<long> personsLeft;
        QList<long> entriesLeft;
    };
    const QList<long> allEntries{301, 302, 303, 304, 305};
    // The entries left show how far a run came. Person 103 is in 302 and, as partner, in 303: two
    // times Yes removes both, so 107 loses his pair, while No to the second leaves 303 but does
    // not bring 302 back. For 102 Yes removes 304 and keeps the drawn 301. One Yes for all with
    // 103 and 108 covers 302, 303 and 305.
    const Case cases[] = {
        {"no entries: goes without a question", {105}, {}, {}, allEntries},
        {"two undrawn entries: a question each, Yes, Yes",
         {103},
         {{IDS_IP_DELETE_PLAYER, IDYES}, {IDS_IP_DELETE_PLAYER, IDYES}},
         {},
         {301, 304, 305}},
        {"two undrawn entries: No to the second keeps him, the first entry goes",
         {103},
         {{IDS_IP_DELETE_PLAYER, IDYES}, {IDS_IP_DELETE_PLAYER, IDNO}},
         {103},
         {301, 303, 304, 305}},
        {"a drawn entry: No keeps him and his entries", {102}, {{IDS_IP_DRAWN_DELETE, IDNO}}, {102}, allEntries},
        {"a drawn entry: Yes stands for his undrawn entry too, he stays",
         {102},
         {{IDS_IP_DRAWN_DELETE, IDYES}},
         {102},
         {301, 302, 303, 305}},
        // Ilić (109) has no entries: he would go without a question.
        {"Cancel keeps him and ends the run", {108, 109}, {{IDS_IP_DELETE_PLAYER, IDCANCEL}}, {108, 109}, allEntries},
        {"Yes for all asks no more", {103, 108}, {{IDS_IP_DELETE_PLAYER, IDYES, true}}, {}, {301, 304}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the port, so the counts of boxes and questions below belong to this case alone.
        port.Clear();
        // Brandt (102) drawn in Herren singles and entered in Damen singles; Conrad (103) in
        // Herren singles and Günther's (107) doubles partner; Hoffmann (108) in Damen singles.
        ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
            AddRow(db, "CompPlayers", {{"ID", L(301)}, {"CompID", L(20)}, {"PartID1", L(102)}, {"Position", S(1)}});
            AddRow(db, "CompPlayers", {{"ID", L(302)}, {"CompID", L(20)}, {"PartID1", L(103)}});
            AddRow(db, "CompPlayers", {{"ID", L(303)}, {"CompID", L(20)}, {"PartID1", L(107)}, {"PartID2", L(103)}});
            AddRow(db, "CompPlayers", {{"ID", L(304)}, {"CompID", L(21)}, {"PartID1", L(102)}});
            AddRow(db, "CompPlayers", {{"ID", L(305)}, {"CompID", L(21)}, {"PartID1", L(108)}});
        }));
        CIndivPlayersView* view = openIndiv();
        ASSERT_NE(view, nullptr);
        CRepListCtrl* list = view->GetList();
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (long id : c.selected)
            list->SetItemState(rowOf(view, id), LVIS_SELECTED, LVIS_SELECTED);
        int boxes = 0;
        int deleteQuestions = 0;
        for (const Answer& a : c.answers) {
            // The question about a drawn person is a plain message box, found again in Boxes();
            // the one about deleting is a MsgBoxRequest, found in Asked(). They are therefore
            // scripted and counted apart.
            if (a.message == IDS_IP_DRAWN_DELETE) {
                port.Answer(a.answer, Expect::Id(a.message));
                ++boxes;
                continue;
            }
            ++deleteQuestions;
            port.AnswerDialog<MsgBoxRequest>(a.answer, [a](MsgBoxRequest& r) { r.forAll = a.forAll; });
        }
        // The test persons are numbered in order from 101, so 103 is at index 2. Only the first
        // selected one is looked up, as he is the one named in the first question.
        const QString firstAsked = QString::fromUtf8(Persons()[c.selected.first() - 101].name);
        view->OnRecordDelete();
        QCoreApplication::processEvents();
        port.VerifyAllUsed();
        EXPECT_EQ(port.Boxes().size(), boxes);
        const QList<MsgBoxRequest> asked = port.Asked<MsgBoxRequest>();
        // Has to stop the test on a wrong number, because asked[0] is used below.
        ASSERT_EQ(asked.size(), deleteQuestions);
        if (!asked.isEmpty()) {
            // The row's first column, the last name.
            EXPECT_EQ(asked[0].text,
                      QStringLiteral("Wollen Sie den Teilnehmer '%1' wirklich löschen?").arg(firstAsked));
            // The mask leaves the set of buttons and drops the bits for icon and default button.
            // With several persons selected there is a Cancel to end the run; with one it is just
            // Yes and No.
            EXPECT_EQ(asked[0].type & MB_TYPEMASK, unsigned(c.selected.size() > 1 ? MB_YESNOCANCEL : MB_YESNO));
        }
        for (long id : c.selected)
            EXPECT_EQ(zordoctest::CountRows(db(), "Persons", QStringLiteral("ID = %1").arg(id)),
                      c.personsLeft.contains(id) ? 1 : 0)
                << id;
        QList<long> entries;
        // Goes through the ids in the order of allEntries, so the result can be compared with the
        // expected list directly.
        for (long id : allEntries)
            if (zordoctest::CountRows(db(), "CompPlayers", QStringLiteral("ID = %1").arg(id)) > 0)
                entries << id;
        EXPECT_EQ(entries, c.entriesLeft);
        // Each case needs an untouched tournament, so the fixture is taken down and set up by
        // hand. The SetUp() after the last case gives the framework's own TearDown() a proper
        // fixture to close.
        TearDown();
        doc = nullptr;
        SetUp();
    }
}

TEST_F(IndivPlayersViewTest, ColumnTogglesOfTheIndividualList)
{
    ASSERT_TRUE(open());
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    zor::CommandRouter* router = frame->Router();
    // A column that does not exist in this kind of tournament must have its command disabled; it
    // is not toggled.
    for (const cmd::ColumnToggle& t : cmd::kIndivColumnToggles) {
        SCOPED_TRACE(t.column);
        router->UpdateAll();
        const bool exists = view->Columns().All() & Bit(t.column);
        EXPECT_EQ(router->Action(t.show)->isEnabled(), exists);
        if (!exists)
            continue;
        const bool shown = view->Columns().IsShown(t.column);
        // The show command works as a switch: it hides a shown column and shows a hidden one. The
        // way back uses it again for a column shown at first, and the hide command for one hidden
        // at first. Each column ends as it began, so the next one finds the same layout.
        router->Execute(t.show);
        EXPECT_EQ(view->Columns().IsShown(t.column), !shown);
        router->Execute(shown ? t.show : t.hide);
        EXPECT_EQ(view->Columns().IsShown(t.column), shown);
    }
    // The entry commands need their column.
    select(view, {101});
    // Hides "paid" and nothing else: the command that sets paid must be disabled with it, while
    // the one for announced, whose column is still there, stays enabled.
    view->Commands().ToggleColumn(ColPaid);
    router->UpdateAll();
    EXPECT_FALSE(router->Action(ID_PV_PAID_SET)->isEnabled());
    EXPECT_TRUE(router->Action(ID_PV_ANNOUNCED_SET)->isEnabled());
}

TEST_F(IndivPlayersViewTest, ThePartnerAreaShowsTheSelectedPersonsPartners)
{
    ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const long id = rs.GetFieldValue(QStringLiteral("ID")).ToLong();
            if (id != 102 && id != 103)
                continue;
            rs.Edit();
            // The two name each other, 102 has 103 and 103 has 102, as a pair is stored with both
            // its persons.
            rs.SetFieldValue(QStringLiteral("DoublePartnerID"), L(id == 102 ? 103 : 102));
            rs.SetFieldValue(QStringLiteral("DoubleClassID"), L(10));
            rs.Update();
        }
    }));
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    select(view, {102});
    QCoreApplication::processEvents();
    EXPECT_EQ(view->PartnerArea()->PartnerText(COMP_TYPE_DOUBLES),
              QStringLiteral("Conrad, Carl (SV Blau-Weiß Altdorf)"));
    EXPECT_EQ(view->PartnerArea()->PartnerText(COMP_TYPE_MIXED), QString());
    // With two rows selected the area cannot stand for one person, so it is emptied, even though
    // these two are each other's partners.
    select(view, {102, 103});
    QCoreApplication::processEvents();
    EXPECT_EQ(view->PartnerArea()->PartnerText(COMP_TYPE_DOUBLES), QString()) << "several rows: no partner shown";
}

TEST_F(IndivPlayersViewTest, ANewRowStartsInTheBarsClassAndADuplicateKeepsTheHiddenValues)
{
    ASSERT_TRUE(open());
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    view->SelectClass(12);
    CRepListCtrl* list = view->GetList();
    // The append row is the last one, and its item data is 0 because it has no person id yet.
    const int append = list->GetItemCount() - 1;
    ASSERT_EQ(list->GetItemData(append), 0u);
    list->CreateEditCtrls(append);
    ASSERT_NE(list->GetCtrlElem(view->GetVisibleColumnPos(ColClass)), nullptr);
    EXPECT_EQ(list->GetCtrlElem(view->GetVisibleColumnPos(ColClass))->GetText(), QStringLiteral("Jugend"));
    list->DeleteEditCtrls(false);

    // Brandt duplicated into Damen with the TTR column hidden: the rating, licence and sex come along.
    view->SelectClass(0);
    // With the column hidden there is no editor for the rating, so its value can reach the copy
    // only from the stored person.
    view->Commands().ToggleColumn(ColTTR);
    ASSERT_FALSE(view->Columns().IsShown(ColTTR));
    select(view, {102});
    view->OnEditDuplicate();
    ASSERT_TRUE(list->IsEditing());
    const int pos = view->GetVisibleColumnPos(ColClass);
    list->GetCtrlElem(pos)->SetText(QStringLiteral("Damen"));
    // SetText() fills the editor without telling the view, so the change is reported by hand. The
    // editor's id is the base id plus the column's visible position.
    view->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(pos));
    ASSERT_TRUE(list->UpdateItem());
    QCoreApplication::processEvents();
    long added = 0;
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (long(list->GetItemData(row)) > 200)
            added = long(list->GetItemData(row));
    ASSERT_GT(added, 0);
    // The class is the one typed, 11 for Damen; rating, licence and sex are Brandt's. The sex
    // stays 1 although the new class is another one.
    EXPECT_EQ(field("Persons", added, "ClassID").ToLong(), 11);
    EXPECT_EQ(field("Persons", added, "TTRValue").ToLong(), 1712);
    EXPECT_EQ(field("Persons", added, "LicenseNum").ToString(), QStringLiteral("105871"));
    EXPECT_EQ(field("Persons", added, "Sex").ToLong(), 1);
}

// A new person is entered in his class's singles whether the "Einzel" column is
// shown or hidden: the column layout never decides who is missing from a draw.
TEST_F(IndivPlayersViewTest, ANewPersonPlaysSinglesAlsoWithTheColumnHidden)
{
    ASSERT_TRUE(open());
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "Einzel shown" : "Einzel hidden");
        // Toggles only when needed, since ToggleColumn() knows no wanted state and would otherwise
        // turn a right layout into the wrong one.
        if (view->Columns().IsShown(ColSingles) != shown)
            view->Commands().ToggleColumn(ColSingles);
        ASSERT_EQ(view->Columns().IsShown(ColSingles), shown);
        // The class comes from the bar and is not typed, so the one thing entered in the row is
        // the name.
        view->SelectClass(10);
        const int append = list->GetItemCount() - 1;
        ASSERT_EQ(list->GetItemData(append), 0u);
        list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(append, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->CreateEditCtrls(append);
        ASSERT_TRUE(list->IsEditing());
        QLineEdit* name = list->GetEditCtrl(view->GetVisibleColumnPos(ColName));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        // Typed with real keys, and Return stores the row. Each pass has its own name, so the
        // query below finds the person of this pass and not the one before.
        QTest::keyClicks(name, shown ? QStringLiteral("Sommer") : QStringLiteral("Winter"));
        QTest::keyClick(name, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_FALSE(list->IsEditing());
        const COleVariant id =
            FieldOf(db(), "Persons", QStringLiteral("Name = '%1'").arg(shown ? "Sommer" : "Winter"), "ID");
        ASSERT_FALSE(id.IsNull());
        EXPECT_EQ(field("Persons", id.ToLong(), "ClassID").ToLong(), 10);
        EXPECT_TRUE(flag("Persons", id.ToLong(), "PlaysSingle"));
    }
}

// A person typed into the append row gets the same follow-up as a stored one:
// present in a full competition he goes on its waiting list; without a class he plays no singles.
TEST_F(IndivPlayersViewTest, ANewPersonsRowIsFollowedUpLikeAStoredOne)
{
    ASSERT_TRUE(open({}, LimitHerren));
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    CRepListCtrl* list = view->GetList();
    // The competition is full with eight. "Neuling" is present and in class 10, so he is one too
    // many and is asked about. "Ohnklass" has no class and so no singles to wait for. "Abwesend"
    // is entered in singles but takes no place while he is absent, so no question comes.
    struct Case
    {
        const char* name;
        long barClass;
        const char* present;
        bool playsSingle;
        bool waiting;
    };
    for (const Case& c : {Case{"Neuling", 10, "1", true, true}, Case{"Ohnklass", 0, "1", false, false},
                          Case{"Abwesend", 10, "0", true, false}}) {
        SCOPED_TRACE(c.name);
        view->SelectClass(c.barClass);
        const int append = list->GetItemCount() - 1;
        ASSERT_EQ(list->GetItemData(append), 0u);
        // Scripted only for the case that reaches the limit.
        if (c.waiting)  // the limit's question
            port.AnswerDialog<MsgBoxRequest>(IDYES);
        EXPECT_TRUE(
            edit(view, append, {{ColName, QString::fromLatin1(c.name)}, {ColPresent, QString::fromLatin1(c.present)}}));
        QCoreApplication::processEvents();
        const COleVariant id =
            FieldOf(db(), "Persons", QStringLiteral("Name = '%1'").arg(QString::fromLatin1(c.name)), "ID");
        ASSERT_FALSE(id.IsNull());
        EXPECT_EQ(flag("Persons", id.ToLong(), "Present"), c.present[0] == '1');
        EXPECT_EQ(flag("Persons", id.ToLong(), "PlaysSingle"), c.playsSingle);
        EXPECT_EQ(flag("Persons", id.ToLong(), "OnSingleWaitingList"), c.waiting);
    }
}

TEST_F(IndivPlayersViewTest, TheDistrictColumnFollowsTheFederationStructure)
{
    ASSERT_TRUE(open());
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    // The user's layout may start with or without the column; it has to be shown first, or its
    // vanishing would prove nothing.
    if (!view->Columns().IsShown(ColDistrict))
        view->Commands().ToggleColumn(ColDistrict);
    ASSERT_TRUE(view->Columns().IsShown(ColDistrict));
    zordoctest::SetProfileInt("Settings", "FederationStructure", 1);
    // The setting is written past the document, so the view learns of it only through this hint.
    doc->AnnounceChange(hint::Options | hint::sender::Clubs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->Columns().IsShown(ColDistrict));
    // Without districts the toggle must do nothing: the column stays hidden instead of switching
    // on.
    view->Commands().ToggleColumn(ColDistrict);
    EXPECT_FALSE(view->Columns().IsShown(ColDistrict)) << "no districts: the column cannot be shown";
    frame->Router()->UpdateAll();
    // Takes the entry by its place in the table, so the fifth toggle has to remain the one for the
    // district column.
    EXPECT_FALSE(frame->Router()->Action(cmd::kColumnToggles[4].show)->isEnabled());
}

TEST_F(IndivPlayersViewTest, Pictures)
{
    // 200 players: the championship's and 177 more, some on waiting lists.
    ASSERT_TRUE(open({}, [](CDaoDatabase* db) {
        LimitHerren(db);
        // 16 last names and 11 first names give 176 different pairs before they repeat, so of the
        // 177 persons only the last has the same full name as the first, and he is in another
        // club.
        const char* names[] = {"Bauer",  "Schmidt", "Koch",     "Wolf",  "Neumann", "Schwarz", "Zimmer", "Braun",
                               "Krüger", "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner",  "Krause", "Meier"};
        const char* firsts[] = {"Jan", "Lea", "Tom", "Mara", "Paul", "Ida", "Finn", "Lina", "Max", "Emma", "Ole"};
        for (long i = 0; i < 177; ++i) {
            // Deals the persons out to the classes 10, 11 and 12 in turn, so every third one,
            // beginning with i = 0, is in class 10.
            const long cls = 10 + i % 3;
            // Herren pairs: i with i + 3 (below).
            AddRow(
                db, "Persons",
                {{"ID", L(1000 + i)},
                 {"Name", T(names[i % 16])},
                 {"PreName", T(firsts[i % 11])},
                 {"ClubID", L(1 + i % 5)},
                 {"ClassID", L(cls)},
                 {"TTRValue", S(900 + int(i * 7 % 900))},
                 {"Present", Yes(i % 4 != 0)},
                 {"Paid", Yes(i % 3 == 0)},
                 {"Announced", Yes()},
                 {"PlaysSingle", Yes()},
                 {"PlaysDouble", Yes(cls != 12)},
                 {"OnSingleWaitingList", Yes(i % 13 == 0)},
                 {"OnDoubleWaitingList", Yes(cls != 12 && i % 17 == 0)},
                 {"BirthDate", COleVariant(COleDateTime(1960 + int(i % 50), 5, 1, 0, 0, 0))},
                 {"TextField", i == 0 ? T("Meldung per E-Mail, Startgeld am Turniertag bar") : COleVariant::Null()}});
        }
        // The pairs once both partners are there.
        for (long i = 0; i < 177; ++i) {
            // The sum is formed before the comparison, so this asks for class 10. Its persons are
            // three apart and pair up by twos: 0 with 3, 6 with 9. With i = 174 the partner would
            // be 177, who does not exist; the range check below leaves that person without one.
            const long partner = 10 + i % 3 == 10 ? ((i / 3) % 2 == 0 ? i + 3 : i - 3) : -1;
            if (partner >= 0 && partner < 177)
                db->GetConnection().Exec(
                    QStringLiteral("UPDATE Persons SET DoublePartnerID = %1, DoubleClassID = 10 WHERE ID = %2")
                        .arg(1000 + partner)
                        .arg(1000 + i));
        }
    }));
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CountText(), QStringLiteral("Anzahl der Teilnehmer: 200"));
    frame->MDIGetActive()->showMaximized();
    select(view, {1000});
    // The selected row can lie far down in a list of 200, and the picture should show it.
    view->GetList()->Geometry().EnsureVisible(rowOf(view, 1000), false);
    QCoreApplication::processEvents();
    // Person 1000 is i = 0 and has 1003 as partner, so an empty text here would mean that the
    // pairs were not stored or not shown.
    EXPECT_FALSE(view->PartnerArea()->PartnerText(COMP_TYPE_DOUBLES).isEmpty());
    picture(frame, "indiv-players-view.png");
}

}  // namespace
