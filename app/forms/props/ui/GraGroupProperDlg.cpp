/*
 * Edits a group's position, size, angle and drawing order, and opens a second dialog for one of
 * its members. Typed changes are held in the fields and in m_bMoved or m_bResized until
 * SetObjectValues moves or scales the group; typing one kind locks the fields of the other. Member
 * rows carry an ID that leads to the object through m_rowObjects, so dragged rows still find their
 * member. When a member has changed, RefreshFromMember measures the group again and updates the
 * rows without rebuilding them. m_bReactToEdits keeps the dialog's own writes to the fields from
 * counting as typing.
 */
#include "forms/props/ui/GraGroupProperDlg.h"
#include "ResourceIds.h"

#include "forms/ObjectDescription.h"
#include "forms/props/PropUnits.h"
#include "forms/props/ui/MeasuringDC.h"
#include "forms/props/ui/PropertyDialogs.h"

#include "graphics/FormDC.h"
#include "graphics/GraGroupObject.h"
#include "graphics/Rounding.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "stringids/formprops.h"

#include <QEvent>
#include <QHeaderView>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include <cmath>

using namespace zor::forms;

namespace {
// Members are scaled and measured at one pixel a model unit, so that the bounds lose nothing.
constexpr int kHundredthMmPerInch = 254 * 10;
// An inch is 25.4 mm or 2540 hundredths, so at 2540 dots an inch one dot is one model unit.
constexpr int kGroupDpi = kHundredthMmPerInch;

// A group's bounds come from its members' trackers: those are measured first, nested groups too.
void GroupMeasureTrackers(graphics::CGraObject& object, graphics::CFormDC& dc)
{
    // The recursion comes before the group's own CalcTrackerRect, so inner groups are up to date
    // when the outer one is measured.
    if (auto* group = dynamic_cast<graphics::CGraGroupObject*>(&object)) {
        for (int i = 0; i < group->GetSize(); ++i)
            GroupMeasureTrackers(*group->GetAt(i), dc);
    }
    object.CalcTrackerRect(dc);
}
}  // namespace

CGraGroupProperDlg::CGraGroupProperDlg(const PropTarget& target, QWidget* parent)
    : CGraProperDlg(IDD_GROUP_PROPER, target, parent)
{
    m_lstMembers.SetListener(this);
    for (int id : {IDC_GP_XPOS, IDC_GP_YPOS, IDC_GP_ANGLE})
        MapNotify(unsigned(id), EN_CHANGE, [this] { OnMoveTyped(); });
    MapNotify(IDC_GP_WIDTH, EN_CHANGE, [this] { OnSizeTyped(true); });
    MapNotify(IDC_GP_HEIGHT, EN_CHANGE, [this] { OnSizeTyped(false); });
    for (int id : {IDC_GP_APPLY_POS, IDC_GP_APPLY_EDGES, IDC_GP_APPLY_HEIGHT, IDC_GP_APPLY_ANGLE})
        MapCommand(unsigned(id), [this, id] { OnMultiBox(id); });
    connect(&m_lstMembers, &CListCtrl::itemDblClick, this, [this](const NMLISTVIEW& info) {
        if (m_bSingle)
            OpenMemberDialog(info.iItem);
    });
    // While a member dialog is open, it follows the selected row.
    connect(&m_lstMembers, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) { OnMemberRowChanged(info); });
}

CGraGroupProperDlg::~CGraGroupProperDlg()
{
    // The member dialog is destroyed after this body has run. With the filter still installed, its
    // last events could reach a group dialog that is already partly gone.
    if (m_pMemberDlg)
        m_pMemberDlg->removeEventFilter(this);
}

// Both are kept for member dialogs that are created later. The table is held by pointer and must
// outlive this dialog.
void CGraGroupProperDlg::SetVariables(const QList<TextVarChoice>& variables, const graphics::CTextVarTable* table)
{
    m_variables = variables;
    m_pVarTable = table;
}

bool CGraGroupProperDlg::OnInitDialog()
{
    CGraProperDlg::OnInitDialog();
    // The columns are made once, even if the dialog is initialised again.
    if (!m_columnsMade) {
        m_columnsMade = true;
        // The order's heading is wider than its numbers: the column takes the heading's width.
        const QString order = zor::LoadString(IDS_FP_COL_ORDER);
        m_lstMembers.InsertColumn(0, order, LVCFMT_CENTER,
                                  std::max(30, m_lstMembers.header()->fontMetrics().horizontalAdvance(order) + 12));
        m_lstMembers.InsertColumn(1, zor::LoadString(IDS_FP_COL_OBJECT), LVCFMT_LEFT, 70);
        m_lstMembers.InsertColumn(2, zor::LoadString(IDS_FP_COL_X), LVCFMT_CENTER, 50);
        m_lstMembers.InsertColumn(3, zor::LoadString(IDS_FP_COL_Y), LVCFMT_CENTER, 50);
        m_lstMembers.InsertColumn(4, zor::LoadString(IDS_FP_COL_PROPERTIES), LVCFMT_LEFT, PropertiesWidth());
    }
    FillMemberList(false);
    m_lstMembers.setEnabled(m_bSingle != 0);
    // Rows can be dragged to change the drawing order, which takes effect on the next apply.
    m_lstMembers.SetDragStyle(true);
    return true;
}

bool CGraGroupProperDlg::OnApply(int id)
{
    // A refused value ends here, so that the reload below does not overwrite what the user typed.
    if (!CGraProperDlg::OnApply(id))
        return false;
    // "Übernehmen" reloads the group: its new size, ratio and rows.
    if (id != IDOK)
        SetObject(m_target.object, m_target.selection);
    return true;
}

void CGraGroupProperDlg::OnCancel()
{
    CGraProperDlg::OnCancel();
    HideMemberDialog();
}

void CGraGroupProperDlg::showEvent(QShowEvent* event)
{
    CGraProperDlg::showEvent(event);
    // The list has its final size only now.
    if (m_lstMembers.GetColumnCount() > 4)
        m_lstMembers.SetColumnWidth(4, PropertiesWidth());
}

void CGraGroupProperDlg::hideEvent(QHideEvent* event)
{
    // The member dialog goes with the group dialog, however it is hidden.
    HideMemberDialog();
    CGraProperDlg::hideEvent(event);
}

// Watches the member dialog for being hidden. The result tells Cancel from the other ways it can
// disappear.
bool CGraGroupProperDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The member dialog's Cancel lets rows be dragged again.
    if (m_pMemberDlg && watched == m_pMemberDlg.get() && event->type() == QEvent::Hide &&
        m_pMemberDlg->result() == IDCANCEL)
        m_lstMembers.SetDragStyle(true);
    return CGraProperDlg::eventFilter(watched, event);
}

void CGraGroupProperDlg::HideMemberDialog()
{
    if (m_pMemberDlg && m_pMemberDlg->isVisible())
        m_pMemberDlg->hide();
}

void CGraGroupProperDlg::DoDataExchange(CDataExchange* pDX)
{
    // Filling the fields raises change notices that would count as typing. The former state is
    // restored at the end, not simply true, so a caller that had switched reactions off keeps them
    // off.
    const bool react = m_bReactToEdits;
    m_bReactToEdits = false;
    CGraProperDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GP_MEMBERS, m_lstMembers);
    DDX_Text(pDX, IDC_GP_WIDTH, m_dWidth);
    DDV_MinMaxDouble(pDX, m_dWidth, 0, m_dMaxX);
    DDX_Text(pDX, IDC_GP_HEIGHT, m_dHeight);
    DDV_MinMaxDouble(pDX, m_dHeight, 0, m_dMaxY);
    DDX_Text(pDX, IDC_GP_ANGLE, m_dAngle);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_POS, m_bApplyPos);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_EDGES, m_bApplyWidth);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_HEIGHT, m_bApplyHeight);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_ANGLE, m_bApplyAngle);
    // The ratio is taken when the fields are loaded and stays fixed while the user types: 60 by 40
    // gives 1.5. A height of 0 leaves the previous ratio in place.
    if (!pDX->m_bSaveAndValidate && m_dHeight != 0)
        m_dRatio = m_dWidth / m_dHeight;
    m_bReactToEdits = react;
}

void CGraGroupProperDlg::GetObjectValues()
{
    const graphics::CGraObject* o = m_target.object;
    if (!o || o->GetType() != graphics::kGraGroup)
        return;
    // Position and size are not stored values here but come from the bounding rectangle, so its
    // trackers must be measured before this runs.
    const graphics::WinRect b = o->GetBoundRect();
    m_dXPos = ModelToMm((b.left + b.right) / 2);
    m_dYPos = ModelYToMm((b.top + b.bottom) / 2);
    m_dWidth = ModelToMm(b.right - b.left);
    // The bottom has the smaller model y, and the y conversion turns the sign: top -1000 and
    // bottom -3000 give -2000, shown as 20.
    m_dHeight = ModelYToMm(b.bottom - b.top);
    m_dAngle = ShownAngle(o->GetAngle());
    // The fields now match the object, so nothing counts as typed.
    m_bResized = m_bMoved = false;
    if (m_bSingle)
        m_bApplyWidth = m_bApplyHeight = m_bApplyAngle = 0;
}

// Scales a group about its centre: the new rectangle is set first, then the members are scaled by
// the factor, and last the tracker is measured from the result. Width and height are in model
// units and positive. Objects that are not groups are left alone.
void CGraGroupProperDlg::Resize(graphics::CGraObject& object, double factor, int width, int height)
{
    auto* group = dynamic_cast<graphics::CGraGroupObject*>(&object);
    if (!group)
        return;
    const graphics::WinRect b = group->GetBoundRect();
    const QPoint centre((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    graphics::WinRect r;
    r.left = centre.x() - graphics::Round(width / 2.0);
    r.right = centre.x() + graphics::Round(width / 2.0);
    // The model's y grows upwards, so the top lies above the centre by adding half the height.
    r.top = centre.y() + graphics::Round(height / 2.0);
    r.bottom = centre.y() - graphics::Round(height / 2.0);
    group->SetRect(r);
    WithMeasuringDC(kGroupDpi, [&](graphics::CFormDC& dc) {
        group->ChangeSize(dc, factor, centre);
        group->CalcTrackerRect(dc);
    });
}

void CGraGroupProperDlg::SetObjectValues()
{
    graphics::CGraObject* o = m_target.object;
    if (!o || o->GetType() != graphics::kGraGroup)
        return;
    const graphics::WinRect b = o->GetBoundRect();
    // A move and a resize are not carried out together; the fields of one are locked while the
    // other has been typed.
    if (m_bMoved) {
        // MoveObject takes an offset, so the present centre is subtracted from the wanted one. For
        // x typed as 50 and bounds from 1000 to 3000 this is 5000 - 2000 = 3000. The typed y
        // changes its sign first.
        o->MoveObject(QPoint(graphics::Round(m_dXPos * 100) - (b.left + b.right) / 2,
                             -graphics::Round(m_dYPos * 100) - (b.top + b.bottom) / 2));
        o->SetAngleField(m_dAngle);
    } else if (m_bResized) {
        // The bounds are those from before the change; ResizeGroup works out the factor and the
        // new rectangle from them and the typed size.
        const GroupResize r = ResizeGroup(b.left, b.top, b.right, b.bottom, m_dWidth, m_dHeight);
        Resize(*o, r.factor, r.right - r.left, r.top - r.bottom);
        m_bResized = false;
    }
    // The drawing order as the rows stand: the top row is the member drawn last.
    auto* group = dynamic_cast<graphics::CGraGroupObject*>(o);
    const int n = m_lstMembers.GetItemCount();
    // If the rows do not match the members one to one, the drawing order stays as it was.
    if (!group || n != group->GetSize())
        return;
    QList<graphics::CGraObject*> order(n);
    // With three rows, row 0 goes to place 2, row 1 to place 1 and row 2 to place 0. The first
    // column is numbered again because dragging may have mixed the old numbers.
    for (int j = 0; j < n; ++j) {
        m_lstMembers.SetItemText(j, 0, QString::number(j + 1));
        order[n - 1 - j] = MemberAt(j);
    }
    group->SetOrder(order);
}

void CGraGroupProperDlg::SetSelectionValues()
{
    // Each group keeps its own ratio and is scaled from its own bounds. Only one length is used,
    // the width if its flag is set, otherwise the height.
    for (graphics::CGraObject* o : SelectedOfType()) {
        const graphics::WinRect b = o->GetBoundRect();
        if (m_bApplyWidth || m_bApplyHeight) {
            const GroupResize r = ResizeGroupKeepRatio(b.left, b.top, b.right, b.bottom,
                                                       m_bApplyWidth ? m_dWidth : m_dHeight, m_bApplyWidth != 0);
            Resize(*o, r.factor, r.right - r.left, r.top - r.bottom);
        }
        if (m_bApplyAngle)
            o->SetAngleField(m_dAngle);
    }
}

void CGraGroupProperDlg::UpdateControls(bool keepList)
{
    CGraProperDlg::UpdateControls(keepList);
    EnableItems({IDC_GP_W_LABEL, IDC_GP_W_UNIT, IDC_GP_WIDTH}, m_bSingle || m_bApplyWidth);
    EnableItems({IDC_GP_H_LABEL, IDC_GP_H_UNIT, IDC_GP_HEIGHT}, m_bSingle || m_bApplyHeight);
    EnableItems({IDC_GP_ANGLE_LABEL, IDC_GP_ANGLE_UNIT, IDC_GP_ANGLE}, m_bSingle || m_bApplyAngle);
    SetReadOnly({IDC_GP_XPOS, IDC_GP_YPOS, IDC_GP_WIDTH, IDC_GP_HEIGHT, IDC_GP_ANGLE}, false);
    // In single selection this box serves to take back a typed size and appears only once there is
    // one; OnSizeTyped shows it.
    ShowItems({IDC_GP_APPLY_POS}, false);
    ShowItems({IDC_GP_APPLY_EDGES, IDC_GP_APPLY_HEIGHT, IDC_GP_APPLY_ANGLE}, !m_bSingle);
    // Rebuilding the list also hides the member dialog, so a caller that wants it to stay open
    // passes keepList.
    if (!keepList && m_columnsMade) {
        FillMemberList(false);
        m_lstMembers.setEnabled(m_bSingle != 0);
        m_lstMembers.SetDragStyle(true);
    }
}

QString CGraGroupProperDlg::GetTypeName(const graphics::CGraObject& o)
{
    return ObjectTypeName(o);
}

void CGraGroupProperDlg::WriteMemberRow(int row, const graphics::CGraObject& m)
{
    m_lstMembers.SetItemText(row, 2, graphics::CvtDoubleToText(ModelToMm(m.GetXCoord())));
    m_lstMembers.SetItemText(row, 3, graphics::CvtDoubleToText(ModelYToMm(m.GetYCoord())));
    m_lstMembers.SetItemText(row, 4, ObjectProperties(m));
}

// With a viewport of 400 and earlier columns of 30, 70, 50 and 50 this gives 200. The result never
// falls below 50, even in a list that is still small.
int CGraGroupProperDlg::PropertiesWidth() const
{
    // "Eigenschaften" takes what the four columns before it leave of the list.
    int used = 0;
    for (int c = 0; c < 4 && c < m_lstMembers.GetColumnCount(); ++c)
        used += m_lstMembers.GetColumnWidth(c);
    return std::max(50, m_lstMembers.viewport()->width() - used);
}

// Looks up the member by the row's ID, not by its position, which changes when rows are dragged.
// An ID out of range gives null.
graphics::CGraObject* CGraGroupProperDlg::MemberAt(int row) const
{
    const long id = m_lstMembers.GetItemID(row);
    return id >= 0 && id < m_rowObjects.size() ? m_rowObjects[id] : nullptr;
}

// With update set, the texts of the existing rows are rewritten where they stand, so order,
// selection and member dialog are kept. Otherwise the list and m_rowObjects are emptied and built
// again from the group, and the member dialog is closed.
void CGraGroupProperDlg::FillMemberList(bool update)
{
    if (update) {
        for (int row = 0; row < m_lstMembers.GetItemCount(); ++row) {
            if (const graphics::CGraObject* m = MemberAt(row))
                WriteMemberRow(row, *m);
        }
        return;
    }
    m_lstMembers.DeleteAllItems();
    m_rowObjects.clear();
    auto* group = dynamic_cast<graphics::CGraGroupObject*>(m_target.object);
    if (group) {
        const int n = group->GetSize();
        // The top row is the member drawn last.
        for (int k = 0; k < n; ++k) {
            graphics::CGraObject* m = group->GetAt(k);
            // Each member goes in above the ones before it. Of three members the first gets number
            // 3 and is pushed down to the last row by the other two.
            m_lstMembers.InsertItem(0, QString::number(n - k));
            // The ID is the index that the member gets in m_rowObjects on the next line, so it has
            // to be read before the append.
            m_lstMembers.SetItemID(0, long(m_rowObjects.size()));
            m_rowObjects << m;
            m_lstMembers.SetItemText(0, 1, GetTypeName(*m));
            WriteMemberRow(0, *m);
        }
    }
    if (m_lstMembers.GetColumnCount() > 4)
        m_lstMembers.SetColumnWidth(4, PropertiesWidth());
    // The member it shows may no longer be in the rebuilt list.
    HideMemberDialog();
}

void CGraGroupProperDlg::OnMemberRowChanged(const NMLISTVIEW& info)
{
    if (!m_pMemberDlg || !m_pMemberDlg->isVisible() || !(info.uChanged & LVIF_STATE))
        return;
    // Only the step from unselected to selected counts; other state changes of a row, such as the
    // focus, do not open it again.
    const bool nowSelected = (info.uNewState & LVIS_SELECTED) && !(info.uOldState & LVIS_SELECTED);
    if (nowSelected && info.iItem >= 0)
        OpenMemberDialog(info.iItem);
    else if (m_lstMembers.GetNextItem(-1, LVNI_SELECTED) < 0)
        HideMemberDialog();
}

void CGraGroupProperDlg::OpenMemberDialog(int row)
{
    if (row < 0 || row >= m_lstMembers.GetItemCount())
        return;
    // The rows stay in place while a member is being edited; the event filter allows dragging
    // again after Cancel.
    m_lstMembers.SetDragStyle(false);
    graphics::CGraObject* member = MemberAt(row);
    if (!member)
        return;
    // Each object type has its own dialog class. An open dialog is reused if its class name fits
    // the new member, otherwise it is discarded and created anew.
    const QByteArray wanted = PropertyDialogClass(member->GetType());
    if (m_pMemberDlg && wanted != m_pMemberDlg->metaObject()->className()) {
        m_pMemberDlg->removeEventFilter(this);
        m_pMemberDlg.reset();
    }
    // Beside the group dialog: below it, or above it when below leaves the screen.
    const QRect r = frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(QPoint(r.left(), r.bottom()));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The monitor's own bottom edge, task bar or not.
    const int screenBottom = screen ? screen->geometry().bottom() : r.bottom() + r.height() + 1;
    // For a frame from 600 to 900 on a screen ending at 1079, a second one below would reach past
    // the edge, so y becomes 2 * 600 - 900 = 300.
    const int y = r.bottom() + r.height() > screenBottom ? 2 * r.top() - r.bottom() : r.bottom();
    if (m_pMemberDlg) {
        m_pMemberDlg->SetObject(member, {});
    } else {
        // A member has no form of its own: single selection on the default paper.
        zor::forms::PropTarget target;
        target.object = member;
        // The member dialog shares the group's undo and redraw callbacks, so its changes are saved
        // and shown through the same owner.
        target.saveUndo = m_target.saveUndo;
        target.redraw = m_target.redraw;
        m_pMemberDlg = CreatePropertyDialog(target, this, m_variables, m_pVarTable);
        if (!m_pMemberDlg)
            return;
        m_pMemberDlg->SetParentDlg(this);
        if (!m_pMemberDlg->Create(this)) {
            // A dialog that could not be created is dropped, so that the next attempt starts
            // afresh instead of reusing it.
            m_pMemberDlg.reset();
            return;
        }
        m_pMemberDlg->installEventFilter(this);
    }
    m_pMemberDlg->move(r.left(), y);
    // A result left from an earlier Cancel would make the event filter take any later hiding for a
    // Cancel too.
    m_pMemberDlg->setResult(0);
    // Shown as a window, not by ShowDialog: a polygon member keeps its corners unnumbered.
    m_pMemberDlg->show();
}

// Brings the group dialog up to date after a member was changed. The trackers are measured first,
// because GetObjectValues reads the bounds that depend on them; only then are the fields and rows
// written. The rows are updated in place, so the member dialog can stay open.
void CGraGroupProperDlg::RefreshFromMember()
{
    if (auto* group = dynamic_cast<graphics::CGraGroupObject*>(m_target.object))
        WithMeasuringDC(kGroupDpi, [group](graphics::CFormDC& dc) { GroupMeasureTrackers(*group, dc); });
    GetObjectValues();
    UpdateData(false);
    UpdateControls(true);
    FillMemberList(true);
    NotifyApplied();
}

int CGraGroupProperDlg::OnQueryDelete(CRepListCtrl*, int, long)
{
    return 1;
}

void CGraGroupProperDlg::SetReadOnly(std::initializer_list<int> ids, bool readOnly)
{
    for (int id : ids) {
        // Controls that are not line edits are passed over.
        if (auto* e = GetDlgItem<QLineEdit>(id))
            e->setReadOnly(readOnly);
    }
}

// Compares the fields with the loaded values, so typing the old numbers back releases the size
// fields again. The box beside the width then serves to take the move back.
void CGraGroupProperDlg::OnMoveTyped()
{
    if (!m_bReactToEdits || !m_bSingle)
        return;
    m_bMoved = GetDlgItemDouble(IDC_GP_XPOS) != m_dXPos || GetDlgItemDouble(IDC_GP_YPOS) != m_dYPos ||
               GetDlgItemDouble(IDC_GP_ANGLE) != m_dAngle;
    SetReadOnly({IDC_GP_WIDTH, IDC_GP_HEIGHT}, m_bMoved);
    ShowItems({IDC_GP_APPLY_EDGES}, m_bMoved);
}

void CGraGroupProperDlg::OnSizeTyped(bool width)
{
    if (!m_bReactToEdits)
        return;
    // Writing the other field raises its own change notice, which would come back here and compute
    // the first field anew while the user is typing in it.
    m_bReactToEdits = false;
    if (width) {
        const double w = GetDlgItemDouble(IDC_GP_WIDTH);
        // With a ratio of 1.5 a width of 90 gives a height of 60, and a height of 20 gives a width
        // of 30.
        SetDlgItemDouble(IDC_GP_HEIGHT, w / m_dRatio);
        if (m_bSingle)
            m_bResized = w != m_dWidth;
    } else {
        const double h = GetDlgItemDouble(IDC_GP_HEIGHT);
        SetDlgItemDouble(IDC_GP_WIDTH, h * m_dRatio);
        if (m_bSingle)
            m_bResized = h != m_dHeight;
    }
    m_bReactToEdits = true;
    // In a multiple selection the computed partner is only shown; the apply boxes decide which
    // length is used.
    if (!m_bSingle)
        return;
    SetReadOnly({IDC_GP_XPOS, IDC_GP_YPOS, IDC_GP_ANGLE}, m_bResized);
    ShowItems({IDC_GP_APPLY_POS, IDC_GP_APPLY_ANGLE}, m_bResized);
}

// Puts the loaded position and angle back. Reactions are off meanwhile, since OnMoveTyped would
// otherwise run between the writes and lock the size fields again while only some fields are
// restored.
void CGraGroupProperDlg::UndoMove()
{
    SetReadOnly({IDC_GP_WIDTH, IDC_GP_HEIGHT}, false);
    ShowItems({IDC_GP_APPLY_EDGES}, false);
    CheckDlgButton(IDC_GP_APPLY_EDGES, 0);
    m_bReactToEdits = false;
    SetDlgItemDouble(IDC_GP_XPOS, m_dXPos);
    SetDlgItemDouble(IDC_GP_YPOS, m_dYPos);
    SetDlgItemDouble(IDC_GP_ANGLE, m_dAngle);
    m_bReactToEdits = true;
    m_bMoved = false;
}

// The counterpart for a typed size: it unlocks position and angle, hides and clears their boxes
// and restores width and height without the ratio coming into play.
void CGraGroupProperDlg::UndoResize()
{
    SetReadOnly({IDC_GP_XPOS, IDC_GP_YPOS, IDC_GP_ANGLE}, false);
    ShowItems({IDC_GP_APPLY_POS, IDC_GP_APPLY_ANGLE}, false);
    CheckDlgButton(IDC_GP_APPLY_POS, 0);
    CheckDlgButton(IDC_GP_APPLY_ANGLE, 0);
    m_bReactToEdits = false;
    SetDlgItemDouble(IDC_GP_WIDTH, m_dWidth);
    SetDlgItemDouble(IDC_GP_HEIGHT, m_dHeight);
    m_bReactToEdits = true;
    m_bResized = false;
}

void CGraGroupProperDlg::OnMultiBox(int id)
{
    // In single selection the boxes are not apply boxes but appear beside locked fields.
    if (m_bSingle) {
        // A box beside a locked group takes the other typing back.
        if (id == IDC_GP_APPLY_EDGES && m_bMoved)
            UndoMove();
        else if ((id == IDC_GP_APPLY_POS || id == IDC_GP_APPLY_ANGLE) && m_bResized)
            UndoResize();
        return;
    }
    if (id == IDC_GP_APPLY_POS)
        return;
    // Width, height and orientation exclude each other.
    struct Row
    {
        int box;
        int* member;
        int edit;
        double loaded;
        QList<int> controls;
    };
    // Read before the loop, which sets the boxes itself.
    const bool ticked = IsTicked(id);
    const Row rows[] = {
        {IDC_GP_APPLY_EDGES, &m_bApplyWidth, IDC_GP_WIDTH, m_dWidth, {IDC_GP_W_LABEL, IDC_GP_W_UNIT, IDC_GP_WIDTH}},
        {IDC_GP_APPLY_HEIGHT,
         &m_bApplyHeight,
         IDC_GP_HEIGHT,
         m_dHeight,
         {IDC_GP_H_LABEL, IDC_GP_H_UNIT, IDC_GP_HEIGHT}},
        {IDC_GP_APPLY_ANGLE,
         &m_bApplyAngle,
         IDC_GP_ANGLE,
         m_dAngle,
         {IDC_GP_ANGLE_LABEL, IDC_GP_ANGLE_UNIT, IDC_GP_ANGLE}}};
    // Ticking the height, for example, clears the flags and boxes of width and angle and disables
    // their fields. Unticking the active box leaves all three off.
    for (const Row& r : rows) {
        const bool on = r.box == id && ticked;
        *r.member = on ? 1 : 0;
        CheckDlgButton(r.box, on ? 1 : 0);
        EnableItems(r.controls, on);
        if (!on) {
            m_bReactToEdits = false;
            // A row that is off shows its loaded value again. Reactions are off for the write, so
            // restoring the width does not recompute a height that has just been ticked.
            SetDlgItemDouble(r.edit, r.loaded);
            m_bReactToEdits = true;
        }
    }
}
