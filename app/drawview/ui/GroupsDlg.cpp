/*
 * Runs the modal dialog that splits a stage's players into groups and previews the stage that
 * follows. Edits, clicks and list changes go to m_editor, then showEditor writes its state back to
 * the controls and updatePreview refills the preview list from the same groups. The field and the
 * play mode of the next stage have to be set before the dialog opens, because OnInitDialog builds
 * columns, visibility and content from them. While the dialog is open the field serves as a
 * calculator whose groups are put back after each use, and OnOK stores the result. m_showing marks
 * updates made by the code, and m_changed holds the edit fields with typed values not yet acted
 * on.
 */
#include "drawview/ui/GroupsDlg.h"
#include "ResourceIds.h"

#include "drawview/GroupDivisionCommand.h"
#include "drawview/ui/EvaluationPage.h"

#include "drawfields/GroupField.h"
#include "drawfields/GroupFieldPreview.h"
#include "drawfields/KoFieldPreview.h"
#include "drawfields/SwitzerFieldPreview.h"
#include "drawfields/ui/RepDrawList.h"

#include "document/ZorDoc.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "ui/WindowStyles.h"
#include "stringids/drawsteps.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <array>

using namespace zor::drawview;

namespace {

// Column offsets inside one size class row of controls. The loser rounds take three consecutive
// columns from kGdLoser1, so 4, 5 and 6 are in use.
enum GdRowColumn { kGdSize = 0, kGdCount = 1, kGdPer = 2, kGdWinners = 3, kGdLoser1 = 4 };

// Control ids are spaced ten apart per row: row 1, column 3 gives IDC_GD_ROW1_SIZE + 13. actOnEdit
// takes the id apart again with / 10 and % 10, so the resource ids must keep this spacing.
int gdRowId(int row, int column)
{
    return IDC_GD_ROW1_SIZE + 10 * row + column;
}

// The elimination preview's placement mode ("SetModeFinalKO" with its fallback).
int gdPlacementMode(CZorDoc* doc)
{
    CRegistry reg;
    int mode = int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("SetModeFinalKO"), 0));
    // A stored mode other than 0 wins. With 0 the document decides: if it does not regard TTR
    // values, a mini championship gets 2 and other kinds get 1; otherwise, or without a document,
    // the mode stays 0.
    if (mode == 0 && doc && !doc->GetRegardTTRValues())
        mode = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP ? 2 : 1;
    return mode;
}

}  // namespace

// Both lists start without a parent and are attached to their dialog controls in OnInitDialog. The
// command handlers share one pattern: change the editor, show it, then refresh the preview.
CGroupsDlg::CGroupsDlg(QWidget* parent)
    : CResizeDlg(IDD_GROUPS_DIVISION, parent), m_groupList(nullptr), m_previewList(nullptr)
{
    m_strSection = QStringLiteral("DialogGroups");
    MapCommand(IDC_GD_JOKERS, [this] {
        // showEditor sets this box itself while m_showing is true; the handler must not take that
        // for a click by the user.
        if (m_showing)
            return;
        m_regardJokers = IsDlgButtonChecked(IDC_GD_JOKERS) != 0;
        applyRegardJokers();
        showEditor();
        updatePreview(false);
    });
    MapCommand(IDC_GD_PREV_GROUPS_AUTO, [this] {
        if (m_showing)
            return;
        m_editor.SetPreviewGroupAuto(IsDlgButtonChecked(IDC_GD_PREV_GROUPS_AUTO) != 0);
        showEditor();
        updatePreview(false);
    });
    MapCommand(IDC_GD_PREV_ROUNDS_AUTO, [this] {
        if (m_showing)
            return;
        m_editor.SetPreviewRoundAuto(IsDlgButtonChecked(IDC_GD_PREV_ROUNDS_AUTO) != 0);
        showEditor();
        updatePreview(false);
    });
    MapCommand(IDC_GD_PROPOSE, [this] {
        m_editor.Propose();
        // A proposal replaces the division, so the joker rule has to be applied to the new groups
        // before they are shown.
        applyRegardJokers();
        showEditor();
        updatePreview(false);
    });
    MapCommand(IDC_GD_UNDO, [this] {
        // Undo simply reads the setup from the field again. That works because the field keeps its
        // stored division until OnOK; the joker choice also returns to its stored value.
        load();
        showEditor();
        updatePreview(false);
    });
}

CGroupsDlg::~CGroupsDlg() = default;

// Stores the settings of the following stage and creates the matching preview field. SetField must
// come first, since without a field the method ends before a preview exists. A mode other than
// groups or Swiss, including -1 for none, gets the elimination preview.
void CGroupsDlg::SetFinalRound(int nextPlayMode, bool takeOver, int nextMatchesForRanks, int topPlayers)
{
    m_nextPlayMode = nextPlayMode;
    m_takeOver = takeOver;
    m_nextMatchesForRanks = nextMatchesForRanks;
    m_topPlayers = topPlayers;
    // m_preview points into the object owned by m_previewField, so it is cleared before that
    // object is destroyed.
    m_preview = nullptr;
    m_previewField.reset();
    if (!m_field)
        return;
    CZorDoc* doc = m_field->Document();
    if (nextPlayMode == PLAY_MODE_GROUPS) {
        // The same object is kept under two types: m_previewField owns it as a field, m_preview
        // reaches its preview functions.
        auto* p = new CGroupFieldPreview(doc);
        m_previewField.reset(p);
        m_preview = p;
    } else if (nextPlayMode == PLAY_MODE_SWISS) {
        auto* p = new CSwitzerFieldPreview(doc);
        m_previewField.reset(p);
        m_preview = p;
    } else {
        auto* p = new CKoFieldPreview(doc);
        p->SetTopPlayerCount(topPlayers);
        m_previewField.reset(p);
        m_preview = p;
    }
}

QLineEdit* CGroupsDlg::edit(int id) const
{
    return GetDlgItem<QLineEdit>(id);
}

// Fills the editor from the field and gives it two callbacks for the arithmetic that only the
// field can do. Both capture this, so they use the field the dialog holds at the time of the call.
void CGroupsDlg::load()
{
    if (!m_field)
        return;
    GroupsSetup setup = CGroupDivisionCommand::SetupOf(*m_field, m_nextPlayMode, m_takeOver, m_nextMatchesForRanks);
    m_editor.divide = [this](int n, int k, QList<GroupData>& groups) {
        // DivideIntoGroups changes the field itself. The old groups are saved first and restored
        // after the result is copied out, so that trying a division leaves the field's groups as
        // they were.
        QList<GroupData> keep = m_field->Groups();
        m_field->DivideIntoGroups(n, k);
        groups = m_field->Groups();
        m_field->SetGroups(keep);
    };
    m_editor.propose = [this](int n, QList<GroupData>& groups) {
        QList<GroupData> keep = m_field->Groups();
        const int k = m_field->ProposeGroupDivision(n);
        groups = m_field->Groups();
        m_field->SetGroups(keep);
        return k;
    };
    m_placementMode = gdPlacementMode(m_field->Document());
    m_regardJokers = false;
    // The stored joker choice is read only if the next stage is not played in groups and places by
    // group ranks; in other cases it stays off.
    if (m_nextPlayMode != PLAY_MODE_GROUPS && m_placementMode == CKoFieldPreview::kModeByGroupRanks)
        m_regardJokers = CGroupDivisionCommand::ReadRegardJokers();
    // Load comes last so that the callbacks are already in place when the editor starts to work.
    m_editor.Load(setup);
}

// Jokers matter only for an elimination stage placed by group ranks and fed by more than one
// group. This decides the visibility of the check box, whether the rule is applied, and what OnOK
// passes on, so the three cannot drift apart.
bool CGroupsDlg::regardJokersShown() const
{
    const bool elimination = m_nextPlayMode == PLAY_MODE_KO || m_nextPlayMode == PLAY_MODE_DOUBLE_KO;
    return elimination && m_editor.GroupCount() > 1 && m_placementMode == CKoFieldPreview::kModeByGroupRanks;
}

bool CGroupsDlg::OnInitDialog()
{
    // The test skips the attachment when the list already stands in for the control.
    if (GetDlgItem(IDC_GD_LIST) != &m_groupList)
        SubclassDlgItem(IDC_GD_LIST, &m_groupList);
    if (GetDlgItem(IDC_GD_PREVIEW) != &m_previewList)
        SubclassDlgItem(IDC_GD_PREVIEW, &m_previewList);
    CResizeDlg::OnInitDialog();
    m_groupList.SetListener(this);
    m_groupList.Style().SetExtended(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_groupList.InsertColumn(0, zor::LoadString(IDS_GROUPS_COL_GROUP), LVCFMT_CENTER, 60);
    m_groupList.InsertColumn(1, zor::LoadString(IDS_GROUPS_COL_SIZE), LVCFMT_CENTER, 60);
    m_groupList.InsertColumn(2, zor::LoadString(IDS_GROUPS_COL_WINNERS), LVCFMT_CENTER, 60);
    m_groupList.InsertColumn(3, zor::LoadString(IDS_GROUPS_COL_LOSERS), LVCFMT_CENTER, 70);
    m_groupList.SetEditStyle(true);
    // The mask has one bit per column; 1u << 1 opens only column 1, the group size, for editing.
    m_groupList.SetEditMask(1u << 1);
    m_previewList.Style().SetExtended(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_previewList.InsertColumn(0, zor::LoadString(IDS_GROUPS_COL_POSITION), LVCFMT_CENTER, 60);
    m_previewList.InsertColumn(1, zor::LoadString(IDS_GROUPS_COL_WINNERS), LVCFMT_LEFT, 200);
    if (m_nextPlayMode == PLAY_MODE_GROUPS) {
        // The group column is added last but displayed first. Positions and names thus keep the
        // indexes 0 and 1 in every play mode, and fitPreviewColumns can rely on column 1.
        m_previewList.InsertColumn(2, zor::LoadString(IDS_GROUPS_COL_GROUP), LVCFMT_CENTER, 60);
        m_previewList.SetColumnOrderArray({2, 0, 1});
    }
    LoadColumnWidths(&m_groupList, QStringLiteral("Grps"), 0, 0);
    LoadColumnWidths(&m_previewList, QStringLiteral("Prev"), 0, 0);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(this);
    // textEdited is emitted for typing but not for text set by code, so values written by
    // showEditor are not marked as changed.
    for (int id : {IDC_GD_GROUPS, IDC_GD_TOTAL_W, IDC_GD_PREV_GROUPS, IDC_GD_PREV_ROUNDS})
        if (QLineEdit* e = edit(id))
            connect(e, &QLineEdit::textEdited, this, [this, id] { m_changed.insert(id); });
    for (int row = 0; row < CGroupsEditor::kRows; ++row)
        for (int column = kGdWinners; column <= kGdLoser1 + 2; ++column)
            if (QLineEdit* e = edit(gdRowId(row, column))) {
                const int id = gdRowId(row, column);
                connect(e, &QLineEdit::textEdited, this, [this, id] { m_changed.insert(id); });
            }
    // The count controls of the preview sit in the line of its title.
    const bool groupsNext = m_nextPlayMode == PLAY_MODE_GROUPS;
    const bool swissNext = m_nextPlayMode == PLAY_MODE_SWISS;
    for (int id : {IDC_GD_PREV_GROUPS_LBL, IDC_GD_PREV_GROUPS, IDC_GD_PREV_GROUPS_AUTO})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(groupsNext);
    for (int id : {IDC_GD_PREV_ROUNDS_LBL, IDC_GD_PREV_ROUNDS, IDC_GD_PREV_ROUNDS_AUTO})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(swissNext);
    load();
    showEditor();
    updatePreview(false);
    setMinimumSize(550, 450);
    // The list's final width is known only after the layout has run, so the fitting waits for the
    // event loop.
    QTimer::singleShot(0, this, [this] { fitPreviewColumns(); });
    return true;
}

// Writes the whole editor state to the controls. Typed text not yet acted on is overwritten, which
// is why m_changed is emptied at the end.
void CGroupsDlg::showEditor()
{
    m_showing = true;
    const CGroupsEditor& e = m_editor;
    SetDlgItemInt(IDC_GD_ENTRANTS, e.Entrants());
    SetDlgItemInt(IDC_GD_GROUPS, e.GroupCount());
    if (QLineEdit* g = edit(IDC_GD_GROUPS))
        g->setReadOnly(e.GroupCountReadOnly());
    SetDlgItemInt(IDC_GD_TOTAL_W, e.TotalAdvancing());
    const bool losers = e.ShowsLoserRounds();
    for (int k = 0; k < 3; ++k) {
        SetDlgItemInt(IDC_GD_TOTAL_L1 + k, e.TotalLosers(k));
        if (QWidget* w = GetDlgItem(IDC_GD_TOTAL_L1 + k))
            w->setVisible(losers);
    }
    if (QWidget* w = GetDlgItem(IDC_GD_LOSERS_TITLE))
        w->setVisible(losers);
    for (int row = 0; row < CGroupsEditor::kRows; ++row) {
        const GroupData& r = e.Row(row);
        // The dialog has a fixed number of row controls; those beyond the size classes in use are
        // hidden, and the loser fields also when there are no loser rounds.
        const bool shown = row < e.RowCount();
        for (int column = kGdSize; column <= kGdLoser1 + 2; ++column) {
            QWidget* w = GetDlgItem(gdRowId(row, column));
            if (!w)
                continue;
            const bool loserField = column >= kGdLoser1;
            w->setVisible(shown && (!loserField || losers));
        }
        if (!shown)
            continue;
        SetDlgItemText(gdRowId(row, kGdSize), QStringLiteral("%1er-Gruppen:").arg(r.size));
        SetDlgItemInt(gdRowId(row, kGdCount), r.count);
        SetDlgItemInt(gdRowId(row, kGdWinners), r.winners);
        for (int k = 0; k < 3; ++k)
            SetDlgItemInt(gdRowId(row, kGdLoser1 + k), r.losers[k]);
    }
    if (QWidget* w = GetDlgItem(IDC_GD_JOKERS))
        w->setVisible(regardJokersShown());
    CheckDlgButton(IDC_GD_JOKERS, m_regardJokers ? 1 : 0);
    SetDlgItemInt(IDC_GD_PREV_GROUPS, e.PreviewGroupCount());
    CheckDlgButton(IDC_GD_PREV_GROUPS_AUTO, e.PreviewGroupAuto() ? 1 : 0);
    SetDlgItemInt(IDC_GD_PREV_ROUNDS, e.PreviewRoundCount());
    CheckDlgButton(IDC_GD_PREV_ROUNDS_AUTO, e.PreviewRoundAuto() ? 1 : 0);
    if (m_nextPlayMode == PLAY_MODE_GROUPS)
        SetDlgItemText(IDC_GD_PREVIEW_TITLE,
                       CGroupsEditor::PreviewTitle(GetDlgItemText(IDC_GD_PREVIEW_TITLE), e.PreviewGroupCount()));
    m_groupList.SetDragStyle(e.CanDragRows());
    // Width 0 hides the loser column. This runs after the stored widths are loaded, so the column
    // is 70 wide whenever it is shown.
    m_groupList.SetColumnWidth(3, losers ? 70 : 0);
    fillGroupList();
    m_changed.clear();
    m_showing = false;
}

void CGroupsDlg::fillGroupList()
{
    m_groupList.DeleteAllItems();
    const QList<GroupData>& groups = m_editor.PerGroup();
    for (int i = 0; i < groups.size(); ++i) {
        const int row = m_groupList.InsertItem(i, QString::number(i + 1));
        m_groupList.SetItemText(row, 1, QString::number(groups[i].size));
        m_groupList.SetItemText(row, 2, QString::number(groups[i].winners));
        m_groupList.SetItemText(row, 3, QString::number(groups[i].losers[0]));
        // The id keeps the group's number from before a drag, counted from 1; OnItemsMoved reads
        // the new order from it.
        m_groupList.SetItemID(row, i + 1);
    }
}

// With jokers on, the preview calculation works on a copy of the groups, and the editor takes the
// copy over only if the calculation succeeds. With jokers off, the editor divides again, which
// drops the earlier adjustment.
void CGroupsDlg::applyRegardJokers()
{
    if (!m_field || !regardJokersShown())
        return;
    if (m_regardJokers) {
        QList<GroupData> groups = m_editor.PerGroup();
        if (m_field->PreviewFinalRound(&groups))
            m_editor.SetDivision(groups);
    } else {
        m_editor.Redivide();
    }
}

void CGroupsDlg::updatePreview(bool withChecks)
{
    // After a change of the division the current preview settings go through their setters once
    // more, so the editor can apply its own rules to them. Plain refreshes pass false and skip
    // this.
    if (withChecks) {
        if (m_editor.PreviewGroupAuto())
            m_editor.SetPreviewGroupAuto(true);
        else if (m_nextPlayMode == PLAY_MODE_GROUPS)
            m_editor.SetPreviewGroupCount(m_editor.PreviewGroupCount());
        if (!m_editor.PreviewRoundAuto() && m_nextPlayMode == PLAY_MODE_SWISS)
            m_editor.SetPreviewRoundCount(m_editor.PreviewRoundCount());
    }
    const bool shown = m_editor.ShowsPreview();
    for (int id : {IDC_GD_PREVIEW_TITLE, IDC_GD_PREVIEW})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(shown);
    m_previewList.DeleteAllItems();
    if (m_preview && shown) {
        // Each preview type needs different settings before it is filled. The elimination preview
        // needs none here, as it received its directly qualified players in SetFinalRound.
        if (auto* g = dynamic_cast<CGroupFieldPreview*>(m_preview)) {
            g->SetNewGroupCount(m_editor.PreviewGroupCount());
            g->SetTakeOver(m_takeOver);
        } else if (auto* s = dynamic_cast<CSwitzerFieldPreview*>(m_preview)) {
            s->SetTakeOver(m_takeOver);
        }
        QList<GroupData> groups = m_editor.PerGroup();
        m_preview->SetGroups(groups, -1);
        CRepDrawList list(m_previewList);
        m_preview->FillList(&list);
    }
    fitPreviewColumns();
    // The checks above may have changed the counts after showEditor ran, so these controls are
    // written again, with m_showing set to keep the check box handlers quiet.
    m_showing = true;
    SetDlgItemInt(IDC_GD_PREV_GROUPS, m_editor.PreviewGroupCount());
    CheckDlgButton(IDC_GD_PREV_GROUPS_AUTO, m_editor.PreviewGroupAuto() ? 1 : 0);
    SetDlgItemInt(IDC_GD_PREV_ROUNDS, m_editor.PreviewRoundCount());
    CheckDlgButton(IDC_GD_PREV_ROUNDS_AUTO, m_editor.PreviewRoundAuto() ? 1 : 0);
    if (m_nextPlayMode == PLAY_MODE_GROUPS)
        SetDlgItemText(IDC_GD_PREVIEW_TITLE,
                       CGroupsEditor::PreviewTitle(GetDlgItemText(IDC_GD_PREVIEW_TITLE), m_editor.PreviewGroupCount()));
    m_showing = false;
}

// A typed value takes effect when its field loses the focus, not at each keystroke. The event is
// still passed on to the base class.
bool CGroupsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // The loop runs over a copy, because the body removes the id and showEditor, called
        // through actOnEdit, empties the set.
        for (int id : QList<int>(m_changed.cbegin(), m_changed.cend()))
            if (GetDlgItem(id) == watched) {
                m_changed.remove(id);
                actOnEdit(id);
                break;
            }
    }
    return CResizeDlg::eventFilter(watched, event);
}

void CGroupsDlg::actOnEdit(int id)
{
    const int value = GetDlgItemInt(id);
    if (id == IDC_GD_GROUPS) {
        m_editor.SetGroupCount(value);
        applyRegardJokers();
    } else if (id == IDC_GD_TOTAL_W) {
        m_editor.SetTotalAdvancing(value);
    } else if (id == IDC_GD_PREV_GROUPS) {
        m_editor.SetPreviewGroupCount(value);
    } else if (id == IDC_GD_PREV_ROUNDS) {
        m_editor.SetPreviewRoundCount(value);
    } else {
        // Reverses gdRowId: an offset of 25 means row 2, column 5, which is loser round index 1.
        const int row = (id - IDC_GD_ROW1_SIZE) / 10;
        const int column = (id - IDC_GD_ROW1_SIZE) % 10;
        if (column == kGdWinners)
            m_editor.SetWinnersPerGroup(row, value);
        else if (column >= kGdLoser1)
            m_editor.SetLoserCount(row, column - kGdLoser1, value);
    }
    showEditor();
    // The preview counts are checked again unless the user has just typed one of them.
    updatePreview(id != IDC_GD_PREV_GROUPS && id != IDC_GD_PREV_ROUNDS);
}

// Setting the text by code does not mark the field as changed, so the action is called directly
// instead of waiting for the focus to leave.
void CGroupsDlg::TypeValue(int controlId, int value)
{
    SetDlgItemInt(controlId, value);
    actOnEdit(controlId);
}

void CGroupsDlg::ClickButton(int controlId)
{
    if (auto* b = GetDlgItem<QAbstractButton>(controlId))
        b->click();
}

// The row text arrives with its columns separated by tabs: from "3", "8", "2" the size 8 is taken.
// Text that is no number, or a size the editor refuses, is cleared, and the rebuilt list shows the
// editor's value again.
int CGroupsDlg::OnEndLabelEdit(CRepListCtrl*, int row, quintptr, QString& text)
{
    bool ok = false;
    const int size = text.section(u'\t', 1, 1).trimmed().toInt(&ok);
    if (!ok || !m_editor.SetGroupSize(row, size))
        text = QString();
    // The list is rebuilt after the editor has closed.
    QTimer::singleShot(0, this, [this] {
        showEditor();
        updatePreview(false);
    });
    return 0;
}

// Turns the row ids into old indexes from 0. With three groups and the third dragged to the top,
// the ids 3, 1, 2 become the order 2, 0, 1. Refilling the list then numbers the rows afresh.
void CGroupsDlg::OnItemsMoved(CRepListCtrl*, int, quintptr)
{
    QList<int> order;
    for (int r = 0; r < m_groupList.GetItemCount(); ++r)
        order << int(m_groupList.GetItemID(r)) - 1;
    m_editor.ReorderGroups(order);
    fillGroupList();
    updatePreview(false);
}

int CGroupsDlg::OnQueryDelete(CRepListCtrl*, int, long)
{
    return 2;  // rows are never deleted
}

void CGroupsDlg::fitPreviewColumns()
{
    // The label column takes the width the others leave.
    int others = 0;
    for (int c = 0; c < m_previewList.GetColumnCount(); ++c)
        if (c != 1)
            others += m_previewList.GetColumnWidth(c);
    // With a viewport of 400 and two other columns of 60 each, the label column gets 400 - 120 - 8
    // = 272; it does not shrink below 80.
    m_previewList.SetColumnWidth(1, std::max(80, m_previewList.viewport()->width() - others - 8));
}

void CGroupsDlg::storeWidths()
{
    SaveColumnWidths(&m_groupList, QStringLiteral("Grps"), 0, 0);
    SaveColumnWidths(&m_previewList, QStringLiteral("Prev"), 0, 0);
}

void CGroupsDlg::OnOK()
{
    // A typed value not yet acted on counts.
    for (int id : QList<int>(m_changed.cbegin(), m_changed.cend()))
        actOnEdit(id);
    m_changed.clear();
    // Only when group results are taken over into another group stage must players from the same
    // earlier group stay together. If they do not, the message appears and the dialog stays open
    // with nothing stored.
    if (m_takeOver && m_preview && m_editor.GroupCount() > 1 && m_nextPlayMode == PLAY_MODE_GROUPS) {
        auto* g = dynamic_cast<CGroupFieldPreview*>(m_preview);
        if (g && !g->CheckPrevGroupsKeptTogether()) {
            AfxMessageBox(zor::LoadString(IDS_GROUPS_RANKING_TOGETHER) + QStringLiteral("\n\n") +
                              zor::LoadString(IDS_GROUPS_RANKING_SWAP),
                          MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    storeWidths();
    CResizeDlg::OnOK();
    // The division is written to the field only here, after all checks have passed. The dialog
    // object outlives its window's closing, so the editor can still be read.
    if (m_field)
        CGroupDivisionCommand::StoreDivision(*m_field, m_editor, regardJokersShown(), m_regardJokers);
}

// Column widths are kept even on Cancel; the division is not stored.
void CGroupsDlg::OnCancel()
{
    storeWidths();
    CResizeDlg::OnCancel();
}

// Places the buttons along the bottom, then gives the lists the space above them. Nothing is moved
// unless all four buttons exist.
void CGroupsDlg::ResizeControls(int cx, int cy)
{
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QWidget* propose = GetDlgItem(IDC_GD_PROPOSE);
    QWidget* undo = GetDlgItem(IDC_GD_UNDO);
    if (!ok || !cancel || !propose || !undo)
        return;
    const int margin = MapDialogRect(QRect(0, 0, 8, 8)).width();
    const int bw = ok->width();
    const int bh = ok->height();
    const int by = cy - margin - bh;
    // The left edges of the buttons are spread evenly over this range. With cx 600, margin 12 and
    // button width 90 it is 486, and the buttons start at 12, 174, 336 and 498.
    const int free = cx - 2 * margin - bw;
    ok->move(margin, by);
    cancel->move(margin + free / 3, by);
    propose->move(margin + 2 * free / 3, by);
    undo->move(cx - margin - bw, by);
    // The two lists share the width and grow down to the buttons.
    const int top = m_groupList.y();
    const int gap = MapDialogRect(QRect(0, 0, 8, 8)).width();
    const int w = (cx - 2 * margin - gap) / 2;
    const int h = by - margin - top;
    m_groupList.setGeometry(margin, top, w, h);
    const int px = margin + w + gap;
    m_previewList.setGeometry(px, top, w, h);
    // The count controls keep to the right end of the preview's head; the title stands above them.
    int titleEnd = px + w;
    // Each set is laid out from the right edge to the left: check box, number field, label, with 4
    // pixels between them. Both sets use the same place, as at most one is visible for a given
    // play mode.
    for (const auto& ids : {std::array<int, 3>{IDC_GD_PREV_GROUPS_AUTO, IDC_GD_PREV_GROUPS, IDC_GD_PREV_GROUPS_LBL},
                            std::array<int, 3>{IDC_GD_PREV_ROUNDS_AUTO, IDC_GD_PREV_ROUNDS, IDC_GD_PREV_ROUNDS_LBL}}) {
        int x = px + w;
        for (int id : ids) {
            if (QWidget* c = GetDlgItem(id)) {
                x -= c->width();
                c->move(x, c->y());
                x -= 4;
            }
        }
    }
    if (QWidget* title = GetDlgItem(IDC_GD_PREVIEW_TITLE))
        title->setGeometry(px, title->y(), std::max(40, titleEnd - px), title->height());
    fitPreviewColumns();
}

// The field is set before the final round because SetFinalRound needs its document to create the
// preview. The result is that of DoModal.
int RunGroupsDialog(GroupsRequest& request, QWidget* parent)
{
    CGroupsDlg dlg(parent);
    dlg.SetField(request.field);
    dlg.SetFinalRound(request.nextPlayMode, request.takeOver, request.nextMatchesForRanks, request.topPlayers);
    return dlg.DoModal();
}

void RegisterDrawStepsDialogs(zor::QtUiPort& port)
{
    // The main window is looked up when the dialog is opened, not at registration, so it need not
    // exist yet at this point.
    port.RegisterDialog<GroupsRequest>([](GroupsRequest& r) { return RunGroupsDialog(r, AfxGetMainWnd()); });
    RegisterEvaluationPage();
}
