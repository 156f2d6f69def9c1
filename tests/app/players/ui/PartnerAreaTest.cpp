// The partner area and the partner, class and club commands of the
// individual players list in the program window: a partner chosen in a box
// is carried over to both persons when the box is left, a started doubles
// competition locks the box until it is unlocked, the edited row's class,
// type and paid cells are checked, and the assignment dialogs pair players.
// With ZOR_SCREENSHOT_DIR set, pictures of the area and the dialogs are
// written there.

#include "PlayersFixture.h"
#include "ResourceIds.h"

#include "players/AssignPartnersRequest.h"
#include "players/PartnerCommands.h"
#include "players/ui/AssignPartnersDlg.h"
#include "players/ui/IndivPlayersView.h"
#include "players/ui/PartnerAreaWidget.h"

#include "foundation/controls/Checkbox.h"

#include "competitions/view/SelectComboboxRequest.h"
#include "competitions/view/ui/SelectComboboxDlg.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "stringids/partners.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace playerstest;
using namespace players;
using zortest::Expect;

// A view without a window that only notes the hints the document sends to its views. The tests
// search the list for the bit they expect, as a hint may carry several.
class AreaHints : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

// Brandt (102) and Conrad (103) of Herren are a doubles pair.
void PairBrandtAndConrad(CDaoDatabase* db)
{
    // A pair is stored twice, once in each person's row with the other's ID, so both rows are
    // written: 102 gets 103 and 103 gets 102. Both also get class 10 as the class of the pair.
    for (long id : {102L, 103L}) {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        // DAO takes new field values only between Edit and Update; without Update the change would
        // be lost.
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("DoublePartnerID"), L(id == 102 ? 103 : 102));
        rs.SetFieldValue(QStringLiteral("DoubleClassID"), L(10));
        rs.Update();
    }
}

// Opens the players list with a spy attached to its document and offers short ways to select rows,
// read back stored fields and reach cell editors. The dialog tests further down use the fixture
// mainly for its answers and pictures and build their requests themselves.
class PartnerAreaTest : public PlayersViewFixture
{
protected:
    // Returns null when the document does not open or another kind of view comes up, so each
    // caller asserts on the result before using it. The argument adds rows to the database; by
    // default that is the pair Brandt and Conrad.
    CIndivPlayersView* openIndiv(const std::function<void(CDaoDatabase*)>& more = PairBrandtAndConrad)
    {
        if (!open({}, more))
            return nullptr;
        auto* view = dynamic_cast<CIndivPlayersView*>(openPlayers());
        // Attached after the view has been opened, so the list holds no hints from the opening
        // itself.
        if (view)
            doc->AddView(&spy);
        return view;
    }
    void TearDown() override
    {
        // The document keeps a plain pointer to spy, which belongs to this fixture. It is taken
        // out while doc is still there, before the base class cleans up.
        if (doc)
            doc->RemoveView(&spy);
        PlayersViewFixture::TearDown();
    }
    // Selects exactly the rows given and puts the focus on the first one.
    void select(CIndivPlayersView* view, std::initializer_list<long> ids)
    {
        CRepListCtrl* list = view->GetList();
        // Index -1 addresses every row, so selection and focus left from an earlier call are
        // cleared first.
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        bool first = true;
        for (long id : ids) {
            // The last argument names the bits to change and the one before it their new values.
            // Naming both bits also for the later rows takes the focus off them while they become
            // selected.
            list->SetItemState(rowOf(view, id), first ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED,
                               LVIS_SELECTED | LVIS_FOCUSED);
            first = false;
        }
        QCoreApplication::processEvents();
    }
    // A missing partner may be stored as null or as 0; both come back as 0, so the tests need one
    // comparison only.
    long partnerOf(long id) const
    {
        const COleVariant v = field("Persons", id, "DoublePartnerID");
        return v.IsNull() ? 0 : v.ToLong();
    }
    // Null counts as not set, like 0.
    bool flag(long id, const char* name) const
    {
        const COleVariant v = field("Persons", id, name);
        return !v.IsNull() && v.ToLong() != 0;
    }
    QStringList boxTexts(QComboBox* box) const
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // The editor of the logical column in the row opened for editing.
    CCtrlElem* editorOf(CIndivPlayersView* view, int column) const
    {
        return view->GetList()->GetCtrlElem(view->GetVisibleColumnPos(column));
    }
    // Adds a doubles competition to class 10 directly in the database. Each call needs an ID of
    // its own, and the view takes notice only after a refresh, which the callers do themselves.
    void setDoubles(long comp, int status)
    {
        CDaoRecordset rs(db());
        rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("ID"), L(comp));
        rs.SetFieldValue(QStringLiteral("Name"), T("Herren-Doppel"));
        rs.SetFieldValue(QStringLiteral("CompType"), S(COMP_TYPE_DOUBLES));
        rs.SetFieldValue(QStringLiteral("ClassID"), L(10));
        rs.SetFieldValue(QStringLiteral("Status"), S(status));
        rs.Update();
    }

    AreaHints spy;
};

// Follows one choice through its stages: entering the box narrows the entries, choosing one only
// marks it as pending, and leaving the box stores it in both rows and tells the views.
TEST_F(PartnerAreaTest, AChosenPartnerIsCarriedOverToBothPersonsWhenTheBoxIsLeft)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    select(view, {107});  // Günther, Herren, no partner
    CPartnerAreaWidget* area = view->PartnerArea();
    QComboBox* box = area->Box(COMP_TYPE_DOUBLES);
    ASSERT_TRUE(box->isEnabled());
    EXPECT_EQ(box->count(), 23) << "every person until the box is entered";
    // The signals are emitted directly in place of moving the focus, so the test does not depend
    // on the window being active.
    emit area->boxEntered(COMP_TYPE_DOUBLES);
    // The other Herren without partner: not Brandt and Conrad, not himself.
    EXPECT_EQ(boxTexts(box), (QStringList{QStringLiteral("Ilić, Ivan (DJK Eintracht Waldau)"),
                                          QStringLiteral("Lorenz, Lukas (TSV Bergheim)"),
                                          QStringLiteral("Neumann, Nils (TTC Neustadt)"),
                                          QStringLiteral("O'Connor, Owen (TTF Seeblick)"),
                                          QStringLiteral("Richter, Rolf (SV Blau-Weiß Altdorf)"),
                                          QStringLiteral("Thomas, Tim (DJK Eintracht Waldau)")}));
    EXPECT_EQ(area->ClassText(COMP_TYPE_DOUBLES), QStringLiteral("Herren"));
    box->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt keeps for choices made by the user.
    // Entry 1 is Lorenz, whose ID 112 must then be pending.
    emit box->activated(1);
    EXPECT_EQ(area->Pending(COMP_TYPE_DOUBLES), 112);
    emit area->boxLeft(COMP_TYPE_DOUBLES);
    QCoreApplication::processEvents();
    EXPECT_EQ(partnerOf(107), 112);
    EXPECT_EQ(partnerOf(112), 107);
    // Günther's choice also enters Lorenz for the doubles, since a partner has to take part
    // himself.
    EXPECT_TRUE(flag(112, "PlaysDouble"));
    bool told = false;
    // The bit test accepts a hint that announces other changes as well.
    for (long h : spy.hints)
        told = told || (h & hint::Participants);
    EXPECT_TRUE(told);

    // Emptying the box and leaving it removes the partner from both.
    select(view, {107});
    // An empty text stands for "no partner". Leaving the box then clears the link in row 107 and
    // also the one pointing back from 112.
    box->setEditText(QString());
    emit area->boxLeft(COMP_TYPE_DOUBLES);
    QCoreApplication::processEvents();
    EXPECT_EQ(partnerOf(107), 0);
    EXPECT_EQ(partnerOf(112), 0);
}

// The box's drop-down closing: without a chosen partner the pair class is emptied; with one, the class stays
// unless the person himself has a namesake (same name and club) there, which is told and empties it.
TEST_F(PartnerAreaTest, ClosingTheDropDownChecksThePairClass)
{
    // The namesake copies first name and club from row 107, so he matches Günther whatever the
    // test data holds. His class 12 is the one the third case enters as "Jugend".
    CIndivPlayersView* view = openIndiv([](CDaoDatabase* db) {
        PairBrandtAndConrad(db);
        // A namesake of Günther (Herren) in Jugend.
        zordoctest::AddRow(db, "Persons",
                           {{"ID", L(300)},
                            {"Name", T("Günther")},
                            {"PreName", FieldOf(db, "Persons", QStringLiteral("ID = 107"), "PreName")},
                            {"ClubID", FieldOf(db, "Persons", QStringLiteral("ID = 107"), "ClubID")},
                            {"ClassID", L(12)}});
    });
    ASSERT_NE(view, nullptr);
    select(view, {107});
    CPartnerAreaWidget* area = view->PartnerArea();
    QComboBox* box = area->Box(COMP_TYPE_DOUBLES);
    emit area->boxEntered(COMP_TYPE_DOUBLES);
    ASSERT_EQ(area->ClassText(COMP_TYPE_DOUBLES), QStringLiteral("Herren"));
    struct Case
    {
        const char* what;
        int index;        // the entry chosen, -1 none
        const char* cls;  // the pair class before the close-up
        const char* after;
        bool told;
    };
    // The last case chooses the same partner as the second; only the class differs. The told and
    // emptied class therefore comes from the namesake in Jugend and not from the partner.
    const Case cases[] = {
        {"nothing chosen", -1, "Herren", "", false},
        {"a partner in his class", 1, "Herren", "Herren", false},
        {"a class holding his namesake", 1, "Jugend", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->setCurrentIndex(c.index);
        if (c.index >= 0)
            emit box->activated(c.index);
        else
            box->setEditText(QString());
        // Set after the choice, so that the close-up starts from the class of this case whatever
        // choosing an entry did to it.
        area->SetClassText(COMP_TYPE_DOUBLES, QString::fromUtf8(c.cls));
        // The answer has to be ready before the popup closes, as the message comes up during the
        // close. VerifyAllUsed at the end of the round then shows whether it was needed.
        if (c.told)
            port.Answer(IDOK);
        // Opening and closing again is all it takes to run the check; the chosen entry stays as
        // set above.
        box->showPopup();
        box->hidePopup();
        QCoreApplication::processEvents();
        EXPECT_EQ(area->ClassText(COMP_TYPE_DOUBLES), QString::fromUtf8(c.after));
        port.VerifyAllUsed();
    }
}

// Escape typed in the form below the list drops what was typed there; Enter stores what the form holds
// without leaving it. Both keys go to the view before the frame hands them round.
TEST_F(PartnerAreaTest, EscapeInTheFormDropsTheTypedInputAndEnterStoresIt)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    select(view, {102});  // Brandt, paired with Conrad
    CPartnerAreaWidget* area = view->PartnerArea();
    QComboBox* box = area->Box(COMP_TYPE_DOUBLES);
    const QString stored = box->currentText();
    ASSERT_TRUE(stored.startsWith(QStringLiteral("Conrad"))) << stored.toStdString();
    box->lineEdit()->selectAll();
    // Typed text differs from a chosen entry: it marks the box as changed, and that mark has to go
    // together with the text on Escape.
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Lorenz"));
    EXPECT_TRUE(area->Changed(COMP_TYPE_DOUBLES));
    QTest::keyClick(box->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(box->currentText(), stored);
    EXPECT_FALSE(area->Changed(COMP_TYPE_DOUBLES));
    EXPECT_EQ(partnerOf(102), 103);
    // The free text field likewise.
    const QString text = area->TextField()->toPlainText();
    QTest::keyClicks(area->TextField(), QStringLiteral("Nur vormittags"));
    QTest::keyClick(area->TextField(), Qt::Key_Escape);
    EXPECT_EQ(area->TextField()->toPlainText(), text);
    EXPECT_EQ(field("Persons", 102, "TextField").ToString(), text);

    // Enter stores the text and a partner chosen in the box while the focus stays there.
    QTest::keyClicks(area->TextField(), QStringLiteral("Nur vormittags"));
    QTest::keyClick(area->TextField(), Qt::Key_Return);
    EXPECT_EQ(field("Persons", 102, "TextField").ToString(), text + QStringLiteral("Nur vormittags"));
    // The box belongs to the area and not to a row, so the pointer taken for Brandt is still good
    // after the selection moves to Günther.
    select(view, {107});  // Günther, no partner
    emit area->boxEntered(COMP_TYPE_DOUBLES);
    box->setCurrentIndex(1);
    emit box->activated(1);
    ASSERT_EQ(area->Pending(COMP_TYPE_DOUBLES), 112);
    // The boxLeft signal is not emitted here, so it is the key alone that stores the pending
    // partner in both rows.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(partnerOf(107), 112);
    EXPECT_EQ(partnerOf(112), 107);
}

// Three cases tell a box that is locked for good from one that can be unlocked: only a competition
// that has started but not finished offers the button.
TEST_F(PartnerAreaTest, AStartedDoublesCompetitionLocksTheBoxUntilUnlocked)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    // Each unlock button names the partner it lets change.
    EXPECT_EQ(view->PartnerArea()->UnlockButton(COMP_TYPE_DOUBLES)->toolTip(),
              QString::fromUtf8("\u00c4nderung des Doppelpartners erlauben"));
    EXPECT_EQ(view->PartnerArea()->UnlockButton(COMP_TYPE_MIXED)->toolTip(),
              QString::fromUtf8("\u00c4nderung des Mixedpartners erlauben"));
    struct Case
    {
        const char* what;
        long person;
        int status;
        bool enabled;
        bool button;
    };
    // Person 105 is in Jugend while setDoubles adds the competition to class 10, so his box is
    // disabled for want of a doubles and not because one has started.
    const Case cases[] = {
        {"no doubles in Jugend", 105, COMP_STATUS_STARTED, false, false},
        {"started", 102, COMP_STATUS_STARTED, false, true},
        {"finished", 102, COMP_STATUS_FINISHED, false, false},
    };
    long comp = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new ID in each round, from 30 on, followed by a refresh and a new selection, so that
        // the area is filled from the competition just written.
        setDoubles(comp++, c.status);
        view->OnRefresh();
        select(view, {c.person});
        CPartnerAreaWidget* area = view->PartnerArea();
        EXPECT_EQ(area->Box(COMP_TYPE_DOUBLES)->isEnabled(), c.enabled);
        EXPECT_EQ(area->UnlockButton(COMP_TYPE_DOUBLES)->isVisibleTo(area), c.button);
        if (c.button) {
            // Unlocking acts at once: the box opens and the button, having done its work,
            // disappears.
            area->UnlockButton(COMP_TYPE_DOUBLES)->click();
            EXPECT_TRUE(area->Box(COMP_TYPE_DOUBLES)->isEnabled());
            EXPECT_FALSE(area->UnlockButton(COMP_TYPE_DOUBLES)->isVisibleTo(area));
        }
        CDaoRecordset rs(db());
        // Clears the competitions before the next round; otherwise the started one would still be
        // there when the finished one is checked.
        rs.m_strFilter = QStringLiteral("CompType = 1");
        rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        // Delete leaves the recordset on the deleted record, so MoveNext is needed to reach the
        // next one.
        for (; !rs.IsEOF(); rs.MoveNext())
            rs.Delete();
    }
}

// The area describes one person. With a second row selected it must not go on showing the first
// one's partner, so the text is emptied as well as the box disabled.
TEST_F(PartnerAreaTest, SeveralSelectedRowsDisableTheArea)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    select(view, {102});
    EXPECT_EQ(view->PartnerArea()->PartnerText(COMP_TYPE_DOUBLES),
              QStringLiteral("Conrad, Carl (SV Blau-Weiß Altdorf)"));
    select(view, {102, 107});
    EXPECT_FALSE(view->PartnerArea()->Box(COMP_TYPE_DOUBLES)->isEnabled());
    EXPECT_FALSE(view->PartnerArea()->TextField()->isEnabled());
    EXPECT_EQ(view->PartnerArea()->PartnerText(COMP_TYPE_DOUBLES), QString());
}

// Works on one row in edit mode and looks at the effect a cell has on its neighbours before
// anything is stored.
TEST_F(PartnerAreaTest, TheEditedRowsCellsAreChecked)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    select(view, {104});  // Dietrich: Damen, absent, not paid
    CRepListCtrl* list = view->GetList();
    list->CreateEditCtrls(rowOf(view, 104));
    QCoreApplication::processEvents();

    // "Bezahlt" ticks "Anwesend".
    CCtrlElem* paid = editorOf(view, ColPaid);
    ASSERT_NE(paid, nullptr);
    // Makes sure the cell starts at 0; otherwise the 1 after the toggle would prove nothing.
    ASSERT_EQ(editorOf(view, ColPresent)->GetText(), QStringLiteral("0"));
    paid->GetCheckboxPtr()->Toggle();
    EXPECT_EQ(editorOf(view, ColPresent)->GetText(), QStringLiteral("1"));

    // A class that is not in the list is refused.
    CCtrlElem* cls = editorOf(view, ColClass);
    cls->SetText(QStringLiteral("Senioren"));
    // CheckAndUpdate brings up the message itself, so the answer is prepared first. It returns -1
    // for a refused value and 0 for an accepted one.
    port.Answer(IDOK, Expect::Text(QStringLiteral("Unerlaubte Klasse: 'Senioren'")));
    EXPECT_EQ(cls->CheckAndUpdate(), -1);

    // Jugend runs no doubles: the doubles cell is unchecked and read-only.
    cls->SetText(QStringLiteral("Jugend"));
    EXPECT_EQ(cls->CheckAndUpdate(), 0);
    EXPECT_EQ(editorOf(view, ColDoubles)->GetText(), QStringLiteral("0"));
    EXPECT_TRUE(editorOf(view, ColDoubles)->IsReadOnly());
    // The partner area follows the class typed into the cell, although the row in the database
    // still says Damen.
    EXPECT_FALSE(view->PartnerArea()->Box(COMP_TYPE_DOUBLES)->isEnabled());
    list->DeleteEditCtrls(false);
}

// The question comes while the class cell is checked. The database is looked at only after
// UpdateItem has stored the row, when the link must be gone on both sides.
TEST_F(PartnerAreaTest, AClassChangeWithPartnerAndYesRemovesThePartnerOnBothAfterTheStore)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    select(view, {102});
    CRepListCtrl* list = view->GetList();
    const int row = rowOf(view, 102);
    list->CreateEditCtrls(row);
    CCtrlElem* cls = editorOf(view, ColClass);
    // Brandt's partner Conrad stays in Herren, so the pair no longer fits once Brandt is in Damen.
    cls->SetText(QStringLiteral("Damen"));
    port.Answer(IDYES,
                Expect::Text(QStringLiteral("Für den Spieler 'Brandt, Ben' existiert ein Doppel- oder Mixedpartner")));
    EXPECT_EQ(cls->CheckAndUpdate(), 0);
    ASSERT_TRUE(list->UpdateItem());
    QCoreApplication::processEvents();
    // Class 11 is Damen. Conrad's own row is never opened for editing, yet his link is cleared
    // too; his entry for the doubles remains, so he can be given another partner.
    EXPECT_EQ(field("Persons", 102, "ClassID").ToLong(), 11);
    EXPECT_EQ(partnerOf(102), 0);
    EXPECT_EQ(partnerOf(103), 0);
    EXPECT_TRUE(flag(103, "PlaysDouble")) << "the partner keeps his entry";
}

// One command changes several persons: the class is asked once, then the question about partners
// is answered, and the change reaches the selected rows and the partner who is not selected.
TEST_F(PartnerAreaTest, TheClassCommandMovesTheSelectionAndAnnouncesIt)
{
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    select(view, {102, 107});
    // The function stands in for the dialog. It checks what the command filled in, with the
    // present class Herren already chosen, and writes its choice back into the request, as OK
    // would.
    port.AnswerDialog<SelectComboboxRequest>(IDOK, [](SelectComboboxRequest& r) {
        EXPECT_EQ(r.templateId, IDD_PICK_CLASS);
        EXPECT_EQ(r.items, (QStringList{QStringLiteral("Damen"), QStringLiteral("Herren"), QStringLiteral("Jugend")}));
        EXPECT_EQ(r.text, QStringLiteral("Herren"));
        r.text = QStringLiteral("Jugend");
    });
    port.Answer(IDYES, Expect::Id(IDS_PT_PARTNER_CLASS_CHANGE));
    // Both answers must be waiting before this call, which shows the dialog and the question
    // before it returns.
    frame->Router()->Execute(ID_PV_CLASS_SET);
    QCoreApplication::processEvents();
    for (long id : {102L, 107L}) {
        EXPECT_EQ(field("Persons", id, "ClassID").ToLong(), 12) << id;
        EXPECT_FALSE(flag(id, "PlaysDouble")) << "Jugend runs no doubles";
    }
    // Conrad (103) was not selected, but his link pointed to Brandt, who has moved to Jugend.
    EXPECT_EQ(partnerOf(103), 0) << "the partner left behind loses the link too";
    bool told = false;
    for (long h : spy.hints)
        told = told || (h & hint::Participants);
    EXPECT_TRUE(told);
}

// Created and shown on the screen as the user sees it; call through
// ASSERT_NO_FATAL_FAILURE.
void ShowAssignDialog(CAssignPartnersDlg& dlg)
{
    // An ASSERT leaves only this function. Callers wrap the call so that a dialog that was not
    // created or shown also ends the test itself.
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    // The drags that follow need laid-out rows on the screen, since their points are worked out
    // from row rectangles and global positions.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
}

// The Herren doubles of Brandt, Conrad, Günther and Ilić with the pairs
// stored so far.
AssignPartnersRequest HerrenDoublesRequest(const QList<int>& pairFirst, const QList<int>& pairSecond)
{
    // The lists belong together by index: firstIds[i] is named firstNames[i], and pairFirst[i]
    // plays with pairSecond[i]. In a doubles both partners come from firstIds, so the second lists
    // stay empty.
    AssignPartnersRequest r;
    r.compType = COMP_TYPE_DOUBLES;
    r.classNames = {QStringLiteral("Herren")};
    r.firstIds = {102, 103, 107, 109};
    r.firstNames = {QStringLiteral("Brandt, Ben"), QStringLiteral("Conrad, Carl"), QStringLiteral("Günther, Gerd"),
                    QStringLiteral("Ilić, Ivan")};
    r.pairFirst = pairFirst;
    r.pairSecond = pairSecond;
    return r;
}

// A mixed of two Herren and two Damen, nobody paired yet.
AssignPartnersRequest SmallMixedRequest()
{
    // Here each side has its own class and list: firstIds fills the left column and secondIds the
    // right one. With no pairs given, all four players start out free.
    AssignPartnersRequest r;
    r.compType = COMP_TYPE_MIXED;
    r.classNames = {QStringLiteral("Herren"), QStringLiteral("Damen")};
    r.firstIds = {102, 103};
    r.firstNames = {QStringLiteral("Brandt, Ben"), QStringLiteral("Conrad, Carl")};
    r.secondIds = {101, 104};
    r.secondNames = {QStringLiteral("Albers, Anna"), QStringLiteral("Dietrich, Doris")};
    return r;
}

// Uses the dialog's commands instead of the mouse. Two of four players are free at first; pairing
// them empties the list, and parting Brandt and Conrad puts two others back.
TEST_F(PartnerAreaTest, TheAssignmentDialogPairsAndPartsPlayers)
{
    ASSERT_TRUE(open());
    AssignPartnersRequest r = HerrenDoublesRequest({102}, {103});
    CAssignPartnersDlg dlg(r);
    ASSERT_TRUE(dlg.Create());
    auto* free = dlg.GetDlgItem<QTreeWidget>(IDC_AP_FREE);
    auto* pairs = dlg.PairList();
    ASSERT_EQ(free->topLevelItemCount(), 2);
    ASSERT_EQ(pairs->topLevelItemCount(), 1);
    EXPECT_EQ(pairs->topLevelItem(0)->text(0), QStringLiteral("Brandt, Ben"));
    EXPECT_EQ(pairs->topLevelItem(0)->text(1), QStringLiteral("Conrad, Carl"));
    EXPECT_EQ(pairs->headerItem()->text(1), QStringLiteral("Partner 2"));
    free->topLevelItem(0)->setSelected(true);
    free->topLevelItem(1)->setSelected(true);
    dlg.OnPair();
    EXPECT_EQ(free->topLevelItemCount(), 0);
    // Row 0 is still Brandt and Conrad, as the new pair is listed behind them. What remains in the
    // result is therefore 107 with 109.
    pairs->topLevelItem(0)->setSelected(true);
    dlg.OnUnpair();
    EXPECT_EQ(dlg.Result().pairFirst, QList<int>{107});
    EXPECT_EQ(dlg.Result().pairSecond, QList<int>{109});
    EXPECT_EQ(free->topLevelItemCount(), 2);
}

// Drags with the mouse as a user does: press on the row, move past the drag
// distance, move over the target and release there.
void Drag(QAbstractItemView* from, const QModelIndex& index, QAbstractItemView* to, const QPoint& at)
{
    // Item views receive the mouse in their viewport, and the rectangles of their rows are
    // measured from there as well.
    QWidget* source = from->viewport();
    const QPoint start = from->visualRect(index).center();
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    // A drag starts only after some way with the button down. The second move is 26 pixels from
    // the press, 20 across and 6 down, well over Qt's usual distance of 10.
    QTest::mouseMove(source, start + QPoint(8, 3));
    QTest::mouseMove(source, start + QPoint(20, 6));
    // While the button is down, the widget that was pressed gets all mouse events. The target is
    // therefore given in the source's coordinates and may lie far outside its area.
    const QPoint end = source->mapFromGlobal(to->viewport()->mapToGlobal(at));
    QTest::mouseMove(source, end);
    QTest::mouseRelease(source, Qt::LeftButton, {}, end);
}

// Gives an invalid index when no row has exactly this name.
QModelIndex FreeRow(QTreeWidget* list, const QString& name)
{
    const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? QModelIndex() : list->model()->index(list->indexOfTopLevelItem(found.first()), 0);
}

QPoint RowPoint(QTreeWidget* pairs, int row)
{
    // The middle of column 0, so a drop here lands on the left side of the pair. The mixed test
    // relies on that when it aims at the men's side.
    return pairs->visualRect(pairs->model()->index(row, 0)).center();
}

// Below the last pair: an empty place in the list.
QPoint BelowPairs(QTreeWidget* pairs)
{
    // Five pixels above the lower edge. This is an empty place only as long as the rows do not
    // fill the list.
    return QPoint(10, pairs->viewport()->height() - 5);
}

// A chain of drags in which each one starts from the pairs the last one left, so the order of the
// steps matters.
TEST_F(PartnerAreaTest, DoublesPlayersAreDraggedIntoAndOutOfThePairColumns)
{
    AssignPartnersRequest r = HerrenDoublesRequest({102}, {103});
    CAssignPartnersDlg dlg(r);
    ASSERT_NO_FATAL_FAILURE(ShowAssignDialog(dlg));
    auto* free = dlg.GetDlgItem<QTreeWidget>(IDC_AP_FREE);
    QTreeWidget* pairs = dlg.PairList();

    // Onto a complete pair: a new pair holds the player on the left.
    Drag(free, FreeRow(free, QStringLiteral("Günther, Gerd")), pairs, RowPoint(pairs, 0));
    ASSERT_EQ(pairs->topLevelItemCount(), 2);
    EXPECT_EQ(pairs->topLevelItem(1)->text(0), QStringLiteral("Günther, Gerd"));
    EXPECT_EQ(pairs->topLevelItem(1)->text(1), QString());
    EXPECT_EQ(free->topLevelItemCount(), 1);
    // A half pair does not keep OK disabled, and the first change makes undoing possible.
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_AP_UNDO)->isEnabled());

    // Onto the half pair: the empty side is filled.
    Drag(free, FreeRow(free, QStringLiteral("Ilić, Ivan")), pairs, RowPoint(pairs, 1));
    ASSERT_EQ(pairs->topLevelItemCount(), 2);
    EXPECT_EQ(pairs->topLevelItem(1)->text(1), QStringLiteral("Ilić, Ivan"));
    EXPECT_EQ(free->topLevelItemCount(), 0);
    EXPECT_EQ(dlg.Result().pairFirst, (QList<int>{102, 107}));
    EXPECT_EQ(dlg.Result().pairSecond, (QList<int>{103, 109}));

    // A partner dragged back to the free list leaves his side empty ...
    Drag(pairs, pairs->model()->index(0, 1), free, QPoint(10, 10));
    EXPECT_EQ(pairs->topLevelItem(0)->text(1), QString());
    EXPECT_EQ(free->topLevelItemCount(), 1);
    // ... dropped elsewhere nothing happens ...
    Drag(pairs, pairs->model()->index(0, 0), pairs, BelowPairs(pairs));
    EXPECT_EQ(pairs->topLevelItem(0)->text(0), QStringLiteral("Brandt, Ben"));
    // ... and the only partner of a half pair takes the pair with him.
    Drag(pairs, pairs->model()->index(0, 0), free, QPoint(10, 10));
    ASSERT_EQ(pairs->topLevelItemCount(), 1);
    EXPECT_EQ(pairs->topLevelItem(0)->text(0), QStringLiteral("Günther, Gerd"));
    EXPECT_EQ(free->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.Result().pairFirst, QList<int>{107});
    EXPECT_EQ(dlg.Result().pairSecond, QList<int>{109});

    // "Rückgängig" brings back the pairs the dialog was opened with.
    QTest::mouseClick(dlg.GetDlgItem<QPushButton>(IDC_AP_UNDO), Qt::LeftButton);
    // Back to 102 alone on the left side: the pair of Günther and Ilić made by the drags is
    // dissolved and these two are free again.
    EXPECT_EQ(dlg.Result().pairFirst, QList<int>{102});
    EXPECT_EQ(free->topLevelItemCount(), 2);
}

// In a mixed the column is fixed by the class of the player: a woman goes to the right even where
// there is no man yet, and a drop on the other side is refused.
TEST_F(PartnerAreaTest, MixedDropsKeepEachClassOnItsOwnSide)
{
    AssignPartnersRequest r = SmallMixedRequest();
    CAssignPartnersDlg dlg(r);
    ASSERT_NO_FATAL_FAILURE(ShowAssignDialog(dlg));
    auto* men = dlg.GetDlgItem<QTreeWidget>(IDC_AP_FREE);
    auto* women = dlg.GetDlgItem<QTreeWidget>(IDC_AP_FREE2);
    QTreeWidget* pairs = dlg.PairList();

    // A woman dropped below the pairs starts a pair on the right.
    Drag(women, FreeRow(women, QStringLiteral("Albers, Anna")), pairs, BelowPairs(pairs));
    ASSERT_EQ(pairs->topLevelItemCount(), 1);
    EXPECT_EQ(pairs->topLevelItem(0)->text(0), QString());
    EXPECT_EQ(pairs->topLevelItem(0)->text(1), QStringLiteral("Albers, Anna"));
    // Another woman on the pair's empty men's side changes nothing and stays free.
    Drag(women, FreeRow(women, QStringLiteral("Dietrich, Doris")), pairs, RowPoint(pairs, 0));
    EXPECT_EQ(pairs->topLevelItemCount(), 1);
    EXPECT_EQ(pairs->topLevelItem(0)->text(0), QString());
    EXPECT_EQ(women->topLevelItemCount(), 1);
    // A man fills it.
    Drag(men, FreeRow(men, QStringLiteral("Conrad, Carl")), pairs, RowPoint(pairs, 0));
    EXPECT_EQ(dlg.Result().pairFirst, QList<int>{103});
    EXPECT_EQ(dlg.Result().pairSecond, QList<int>{101});
    // The woman goes back only to the women's list.
    Drag(pairs, pairs->model()->index(0, 1), men, QPoint(10, 10));
    EXPECT_EQ(dlg.Result().pairSecond, QList<int>{101});
    EXPECT_EQ(men->topLevelItemCount(), 1);
    Drag(pairs, pairs->model()->index(0, 1), women, QPoint(10, 10));
    // An empty side of a half pair stands in the result as 0, which keeps both lists equally long.
    EXPECT_EQ(dlg.Result().pairSecond, QList<int>{0});
    EXPECT_EQ(women->topLevelItemCount(), 2);
    picture(&dlg, "assign-mixed-dragged.png");
}

// Two pairs are selected to show that the question is asked for the whole selection and not for
// each pair.
TEST_F(PartnerAreaTest, TheDeleteKeyPartsTheChosenPairsAfterOneQuestion)
{
    ASSERT_TRUE(open());
    AssignPartnersRequest r = HerrenDoublesRequest({102, 107}, {103, 109});
    CAssignPartnersDlg dlg(r);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    QTreeWidget* pairs = dlg.PairList();
    auto* free = dlg.GetDlgItem<QTreeWidget>(IDC_AP_FREE);
    QTest::mouseClick(pairs->viewport(), Qt::LeftButton, {}, RowPoint(pairs, 0));
    // With Control held, the click adds the second row to the selection instead of replacing the
    // first.
    QTest::mouseClick(pairs->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(pairs, 1));
    ASSERT_EQ(pairs->selectedItems().size(), 2);
    // The first answer is No, and the selection has to survive it, as the second key press works
    // on the same two rows.
    port.Answer(IDNO, Expect::Text(QStringLiteral("Ausgewählte Doppelpaarungen löschen?")));
    QTest::keyClick(pairs, Qt::Key_Delete);
    EXPECT_EQ(pairs->topLevelItemCount(), 2) << "No keeps every pair";
    port.Answer(IDYES, Expect::Text(QStringLiteral("Ausgewählte Doppelpaarungen löschen?")));
    QTest::keyClick(pairs, Qt::Key_Delete);
    EXPECT_EQ(pairs->topLevelItemCount(), 0);
    EXPECT_EQ(free->topLevelItemCount(), 4);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
    // Two boxes for two key presses with two pairs selected each time; asking per pair would have
    // shown more.
    EXPECT_EQ(port.Boxes().size(), 2) << "one question per key press";
}

// Like FreeRow, but the beginning of the name is enough, for lists whose rows may hold more than
// the name.
QModelIndex FreeRowStarting(QTreeWidget* list, const QString& name)
{
    const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchStartsWith);
    return found.isEmpty() ? QModelIndex() : list->model()->index(list->indexOfTopLevelItem(found.first()), 0);
}

// The texts from top to bottom, so a single comparison checks both the content of a column and its
// order.
QStringList ColumnTexts(QTreeWidget* pairs, int column)
{
    QStringList texts;
    for (int row = 0; row < pairs->topLevelItemCount(); ++row)
        texts << pairs->topLevelItem(row)->text(column);
    return texts;
}

// Runs the real dialog inside the command, from the request the command builds to the rows it
// writes. The point is the result when OK is pressed while the stored pairs are hidden.
TEST_F(PartnerAreaTest, OnlyNewPairsHideTheStoredPairsWhichStayStoredAfterSaving)
{
    ASSERT_TRUE(open({}, PairBrandtAndConrad));
    // The function is called from AssignPartners below. A failed ASSERT in it ends only the
    // function, so r then keeps the pairs it came with.
    port.AnswerDialog<AssignPartnersRequest>(IDOK, [](AssignPartnersRequest& r) {
        CAssignPartnersDlg dlg(r);
        ASSERT_NO_FATAL_FAILURE(ShowAssignDialog(dlg));
        auto* free = dlg.GetDlgItem<QTreeWidget>(IDC_AP_FREE);
        QTreeWidget* pairs = dlg.PairList();
        ASSERT_EQ(pairs->topLevelItemCount(), 1);
        const QString brandt = pairs->topLevelItem(0)->text(0);
        EXPECT_TRUE(brandt.startsWith(QStringLiteral("Brandt, Ben")));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_AP_ONLY_NEW), QStringLiteral("Nur neue Doppelpartner"));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_AP_ALL), QStringLiteral("Alle Doppelpartner"));
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_AP_ALL));

        // A radio button reacts only on its circle and text. The point (6, 6) near the corner hits
        // it even if the button is wider than its text.
        QTest::mouseClick(dlg.GetDlgItem(IDC_AP_ONLY_NEW), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ(pairs->topLevelItemCount(), 0) << "the stored pair stands aside";
        // With the stored pair hidden the list is empty, so the first drop starts a new row, which
        // is row 0 for the second one.
        Drag(free, FreeRowStarting(free, QStringLiteral("Günther")), pairs, BelowPairs(pairs));
        Drag(free, FreeRowStarting(free, QStringLiteral("Ilić")), pairs, RowPoint(pairs, 0));
        ASSERT_EQ(pairs->topLevelItemCount(), 1) << "a new pair is shown";

        QTest::mouseClick(dlg.GetDlgItem(IDC_AP_ALL), Qt::LeftButton, {}, QPoint(6, 6));
        ASSERT_EQ(pairs->topLevelItemCount(), 2);
        EXPECT_EQ(pairs->topLevelItem(0)->text(0), brandt) << "shown again with its texts";
        // Goes back to the short view on purpose: OK must hand over the hidden pair as well, or
        // storing the result would part Brandt and Conrad.
        QTest::mouseClick(dlg.GetDlgItem(IDC_AP_ONLY_NEW), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ(pairs->topLevelItemCount(), 1);
        QTest::mouseClick(dlg.GetDlgItem<QPushButton>(IDOK), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), IDOK);
        // Hands the dialog's pairs back through the request, which is all the command sees of it.
        r = dlg.Result();
    });
    // Class 10 alone is given, as a doubles draws both partners from one class.
    ASSERT_TRUE(CPartnerCommands(doc).AssignPartners(COMP_TYPE_DOUBLES, {10, 0}));
    EXPECT_EQ(partnerOf(102), 103) << "the hidden pair stays stored";
    EXPECT_EQ(partnerOf(103), 102);
    EXPECT_TRUE(flag(102, "PlaysDouble"));
    EXPECT_EQ(partnerOf(107), 109) << "the new pair is stored";
    EXPECT_EQ(partnerOf(109), 107);
}

// Starts with a stored pair and two free players, so the draw can make one pair only and the count
// does not depend on chance.
TEST_F(PartnerAreaTest, UndoShowsEveryPairAgain)
{
    AssignPartnersRequest r = HerrenDoublesRequest({102}, {103});
    CAssignPartnersDlg dlg(r);
    ASSERT_TRUE(dlg.Create());
    dlg.OnOnlyNewPairs();
    dlg.OnDraw();
    EXPECT_EQ(dlg.PairList()->topLevelItemCount(), 1) << "only the drawn pair";
    // One pair is listed before and after. It is the name Brandt that shows the stored pair is
    // back and the drawn one gone.
    dlg.OnUndo();
    EXPECT_EQ(dlg.PairList()->topLevelItemCount(), 1);
    EXPECT_EQ(dlg.PairList()->topLevelItem(0)->text(0), QStringLiteral("Brandt, Ben"));
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_AP_ALL));
    EXPECT_EQ(dlg.Result().pairFirst, QList<int>{102});
}

// Clicks the header of a list column; clicks in a row land on different
// places so that two of them never make a double click.
void ClickHeader(QTreeWidget* list, int column)
{
    // Shared by all calls, so clicks in a row alternate between a quarter and three quarters of
    // the column's width: in a column 200 wide starting at 0, at 50 and at 150. This also holds
    // for calls on different lists.
    static bool left = false;
    left = !left;
    QHeaderView* header = list->header();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) * (left ? 1 : 3) / 4;
    const QPoint at(x, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The names are chosen so that the two columns sort differently and "de Vries" shows whether case
// counts.
TEST_F(PartnerAreaTest, AHeaderClickSortsThePairsIgnoringCaseAndAgainReverses)
{
    AssignPartnersRequest r;
    r.compType = COMP_TYPE_DOUBLES;
    r.classNames = {QStringLiteral("Herren")};
    r.firstIds = {102, 103, 107, 109, 112, 114};
    r.firstNames = {QStringLiteral("Brandt, Ben"),    QStringLiteral("Conrad, Carl"),  QStringLiteral("Günther, Gerd"),
                    QStringLiteral("de Vries, Dirk"), QStringLiteral("Lorenz, Lukas"), QStringLiteral("Neumann, Nils")};
    // Read by index these are Lorenz with Conrad, Brandt with Neumann and Günther with de Vries.
    // The order is not alphabetical, so the first check already proves the dialog sorts.
    r.pairFirst = {112, 102, 107};
    r.pairSecond = {103, 114, 109};
    CAssignPartnersDlg dlg(r);
    ASSERT_NO_FATAL_FAILURE(ShowAssignDialog(dlg));
    QTreeWidget* pairs = dlg.PairList();
    const QString brandt = QStringLiteral("Brandt, Ben"), guenther = QStringLiteral("Günther, Gerd"),
                  lorenz = QStringLiteral("Lorenz, Lukas");
    EXPECT_EQ(ColumnTexts(pairs, 0), (QStringList{brandt, guenther, lorenz})) << "kept by the first partner";

    ClickHeader(pairs, 1);
    // Compared by character code, the small d would come after N and put "de Vries" last instead
    // of in the middle.
    EXPECT_EQ(ColumnTexts(pairs, 1), (QStringList{QStringLiteral("Conrad, Carl"), QStringLiteral("de Vries, Dirk"),
                                                  QStringLiteral("Neumann, Nils")}))
        << "a small letter sorts as a capital";
    ClickHeader(pairs, 1);
    // Descending by partner gives Neumann, de Vries, Conrad, whose first partners happen to stand
    // in ascending order. That is why the direction of the indicator is checked as well.
    EXPECT_EQ(ColumnTexts(pairs, 0), (QStringList{brandt, guenther, lorenz}));
    EXPECT_EQ(pairs->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    ClickHeader(pairs, 0);
    EXPECT_EQ(ColumnTexts(pairs, 0), (QStringList{brandt, guenther, lorenz})) << "another column: ascending";
    ClickHeader(pairs, 0);
    EXPECT_EQ(ColumnTexts(pairs, 0), (QStringList{lorenz, guenther, brandt}));
    // A new pair takes its place in that order.
    auto* free = dlg.GetDlgItem<QTreeWidget>(IDC_AP_FREE);
    ASSERT_EQ(free->topLevelItemCount(), 0);
    // The list is descending, so row 0 is Lorenz with Conrad. Dragging Lorenz out leaves Conrad in
    // a half pair with an empty left side.
    Drag(pairs, pairs->model()->index(0, 0), free, QPoint(10, 10));
    // Dropped below the rows, Lorenz starts a new pair, yet it appears at the top, where the
    // descending order puts him.
    Drag(free, FreeRowStarting(free, QStringLiteral("Lorenz")), pairs, BelowPairs(pairs));
    EXPECT_EQ(ColumnTexts(pairs, 0), (QStringList{lorenz, guenther, brandt, QString()}))
        << "the new pair in its place, the half pair's empty side last";
}

// The players come in as Brandt, de Vries, Conrad, so the order shown at the start is the dialog's
// own work.
TEST_F(PartnerAreaTest, TheFreeListSortsByItsHeaderToo)
{
    AssignPartnersRequest r;
    r.compType = COMP_TYPE_DOUBLES;
    r.classNames = {QStringLiteral("Herren")};
    r.firstIds = {102, 109, 103};
    r.firstNames = {QStringLiteral("Brandt, Ben"), QStringLiteral("de Vries, Dirk"), QStringLiteral("Conrad, Carl")};
    CAssignPartnersDlg dlg(r);
    ASSERT_NO_FATAL_FAILURE(ShowAssignDialog(dlg));
    auto* free = dlg.GetDlgItem<QTreeWidget>(IDC_AP_FREE);
    EXPECT_EQ(free->headerItem()->text(0), QStringLiteral("Spieler ohne Doppelpartner"));
    const QStringList ascending{QStringLiteral("Brandt, Ben"), QStringLiteral("Conrad, Carl"),
                                QStringLiteral("de Vries, Dirk")};
    const QStringList descending(ascending.rbegin(), ascending.rend());
    EXPECT_EQ(ColumnTexts(free, 0), ascending) << "kept by name, case ignored";
    ClickHeader(free, 0);
    // The first click asks for ascending order, which the list already has; only the second one
    // turns it round.
    EXPECT_EQ(ColumnTexts(free, 0), ascending);
    ClickHeader(free, 0);
    EXPECT_EQ(ColumnTexts(free, 0), descending);
    ClickHeader(dlg.PairList(), 0);
    ClickHeader(free, 0);
    EXPECT_EQ(ColumnTexts(free, 0), ascending) << "after another list: ascending";
}

// The first dialog is moved and closed, the second must open with the same share. The ratio is
// kept outside the block so that it outlives the first dialog.
TEST_F(PartnerAreaTest, TheSplitterBarSharesTheHeightAndIsRemembered)
{
    AssignPartnersRequest r = SmallMixedRequest();
    int ratio = 0;
    {
        CAssignPartnersDlg dlg(r);
        ASSERT_NO_FATAL_FAILURE(ShowAssignDialog(dlg));
        EXPECT_GE(dlg.width(), 600);
        EXPECT_GE(dlg.height(), 500);
        EXPECT_EQ(dlg.SplitRatio(), 50);
        QWidget* free = dlg.GetDlgItem(IDC_AP_FREE);
        QWidget* free2 = dlg.GetDlgItem(IDC_AP_FREE2);
        QWidget* pairs = dlg.PairList();
        // At a ratio of 50 both lists should be equally high; two pixels are allowed for rounding.
        EXPECT_LE(std::abs(free->height() - pairs->height()), 2);
        EXPECT_EQ(free2->geometry().top(), free->geometry().top()) << "the second class beside the first";
        EXPECT_GT(free2->x(), free->x() + free->width());

        QWidget* bar = dlg.GetDlgItem(IDC_AP_SPLITTER);
        const QPoint grip(bar->width() / 2, bar->height() / 2);
        // Done by hand rather than with Drag, which works on rows of item views; the bar is a
        // plain widget held at its middle.
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(bar, grip + QPoint(0, -40));
        QTest::mouseMove(bar, grip + QPoint(0, -80));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, -80));
        ratio = dlg.SplitRatio();
        EXPECT_LT(ratio, 40);
        // What the upper list loses the lower one gains, so the difference grows by twice the way
        // of the bar: 50 pixels are enough for 100.
        EXPECT_LT(free->height() + 100, pairs->height()) << "the pair list got the height";
        EXPECT_EQ(free2->height(), free->height());
        EXPECT_GT(pairs->y(), bar->y()) << "the bar moved with the lists";
        EXPECT_LT(free->y() + free->height(), bar->y() + bar->height());
        // A move without the button pressed leaves the bar.
        QTest::mouseMove(bar, grip + QPoint(0, 60));
        EXPECT_EQ(dlg.SplitRatio(), ratio);
        // Closed with Cancel, so the share is remembered even when the pairs are given up.
        QTest::mouseClick(dlg.GetDlgItem<QPushButton>(IDCANCEL), Qt::LeftButton);
    }
    // Created after the first dialog is destroyed, so the ratio can only come from what was
    // stored.
    CAssignPartnersDlg again(r);
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(again.SplitRatio(), ratio) << "\"SplitRatio\" of the dialog's layout section";
    again.show();
    picture(&again, "assign-mixed-split.png");
}

// Moves the mouse step by step with the button held, because the scrolling is tied to the single
// moves of a drag outside the list.
TEST_F(PartnerAreaTest, ThePairListScrollsOneRowPerMoveWhileADragIsAboveOrBelowIt)
{
    AssignPartnersRequest r;
    r.compType = COMP_TYPE_DOUBLES;
    r.classNames = {QStringLiteral("Herren")};
    for (int i = 0; i < 61; ++i) {
        r.firstIds << 1000 + i;
        // Two digits with a leading zero, so sorting by name gives the same order as the numbers.
        r.firstNames << QStringLiteral("Spieler %1, Sepp").arg(i, 2, 10, QLatin1Char('0'));
    }
    // Pairs up 1000 with 1001 and so on to 1058 with 1059. Of the 61 players only 1060 is left,
    // the one row in the free list that is dragged.
    for (int i = 0; i < 30; ++i) {
        r.pairFirst << 1000 + 2 * i;
        r.pairSecond << 1001 + 2 * i;
    }
    CAssignPartnersDlg dlg(r);
    ASSERT_NO_FATAL_FAILURE(ShowAssignDialog(dlg));
    auto* free = dlg.GetDlgItem<QTreeWidget>(IDC_AP_FREE);
    QTreeWidget* pairs = dlg.PairList();
    QScrollBar* bar = pairs->verticalScrollBar();
    // Three steps down must be possible without reaching the end; otherwise the count of steps
    // below would come out short.
    ASSERT_GT(bar->maximum(), 3) << "more pairs than the list shows";
    ASSERT_EQ(bar->value(), 0);
    // Taken from the bar, so the checks count rows whether the bar measures in rows or in pixels.
    const int step = bar->singleStep();

    QWidget* source = free->viewport();
    const QPoint start = free->visualRect(free->model()->index(0, 0)).center();
    auto toSource = [&](const QPoint& onPairs) {
        return source->mapFromGlobal(pairs->viewport()->mapToGlobal(onPairs));
    };
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    QTest::mouseMove(source, start + QPoint(20, 6));
    QTest::mouseMove(source, toSource(QPoint(20, 20)));
    EXPECT_EQ(bar->value(), 0) << "inside the list nothing scrolls";
    const QPoint below(20, pairs->viewport()->height() + 6);
    // Six pixels below the list. Each of the three moves goes one pixel to the side, so each is a
    // real move, and each scrolls by one step.
    QTest::mouseMove(source, toSource(below));
    QTest::mouseMove(source, toSource(below + QPoint(1, 0)));
    QTest::mouseMove(source, toSource(below + QPoint(2, 0)));
    EXPECT_EQ(bar->value(), 3 * step);
    // Four pixels above the list scrolls the other way, from three steps back to two.
    QTest::mouseMove(source, toSource(QPoint(20, -4)));
    EXPECT_EQ(bar->value(), 2 * step) << "above the list: one row back";
    QTest::mouseRelease(source, Qt::LeftButton, {}, toSource(QPoint(20, -4)));
    EXPECT_EQ(free->topLevelItemCount(), 1) << "released outside the lists: nothing dropped";
    // The same place that scrolled before does nothing after the release, which shows that the
    // drag has really ended.
    QTest::mouseMove(source, toSource(below));
    EXPECT_EQ(bar->value(), 2 * step) << "no drag, no scrolling";
}

// Makes pictures only and is skipped without a place to put them, unlike the tests above, which
// check behaviour in each run.
TEST_F(PartnerAreaTest, Pictures)
{
    if (qEnvironmentVariable("ZOR_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "ZOR_SCREENSHOT_DIR not set";
    CIndivPlayersView* view = openIndiv();
    ASSERT_NE(view, nullptr);
    select(view, {102});
    setDoubles(30, COMP_STATUS_STARTED);
    // The competition was written straight to the database, so the view is refreshed, and Brandt
    // is selected anew to fill the area with the locked box.
    view->OnRefresh();
    select(view, {102});
    picture(frame, "partner-area-locked.png");
    view->PartnerArea()->UnlockButton(COMP_TYPE_DOUBLES)->click();
    // Entering the box narrows its entries, so the opened list in the picture holds the possible
    // partners and not all persons.
    emit view->PartnerArea()->boxEntered(COMP_TYPE_DOUBLES);
    view->PartnerArea()->Box(COMP_TYPE_DOUBLES)->showPopup();
    picture(frame, "partner-area-open.png");
    view->PartnerArea()->Box(COMP_TYPE_DOUBLES)->hidePopup();

    AssignPartnersRequest r;
    r.compType = COMP_TYPE_MIXED;
    r.classNames = {QStringLiteral("Herren"), QStringLiteral("Damen")};
    r.firstIds = {102, 103, 107, 109};
    r.firstNames = {
        QStringLiteral("Brandt, Ben (SV Blau-Weiß Altdorf)"), QStringLiteral("Conrad, Carl (SV Blau-Weiß Altdorf)"),
        QStringLiteral("Günther, Gerd (TTC Neustadt)"), QStringLiteral("Ilić, Ivan (DJK Eintracht Waldau)")};
    r.secondIds = {101, 104, 108};
    r.secondNames = {QStringLiteral("Albers, Anna (TTC Neustadt)"), QStringLiteral("Dietrich, Doris (TSV Bergheim)"),
                     QStringLiteral("Hoffmann, Hanna (TSV Bergheim)")};
    r.pairFirst = {102};
    r.pairSecond = {101};
    CAssignPartnersDlg mixed(r);
    ASSERT_TRUE(mixed.Create());
    mixed.show();
    picture(&mixed, "assign-mixed.png");
    // The request is turned into a doubles: without the second lists both partners come from
    // firstIds, so 102 is now paired with 103 instead of 101, who was on the women's side.
    r.compType = COMP_TYPE_DOUBLES;
    r.classNames = {QStringLiteral("Herren")};
    r.secondIds.clear();
    r.secondNames.clear();
    r.pairSecond = {103};
    CAssignPartnersDlg doubles(r);
    ASSERT_TRUE(doubles.Create());
    doubles.show();
    picture(&doubles, "assign-doubles.png");
    CSelectComboboxDlg pick(IDD_PICK_CLASS,
                            {QStringLiteral("Damen"), QStringLiteral("Herren"), QStringLiteral("Jugend")});
    // Set before Create, so the dialog comes up with Herren already chosen.
    pick.m_strText = QStringLiteral("Herren");
    ASSERT_TRUE(pick.Create());
    pick.show();
    picture(&pick, "pick-class.png");
}

}  // namespace
