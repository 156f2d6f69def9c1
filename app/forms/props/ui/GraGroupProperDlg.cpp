#include "forms/props/ui/GraGroupProperDlg.h"
#include "ResourceIds.h"

#include "forms/ObjectDescription.h"
#include "forms/props/PropUnits.h"

#include "canvas/RecordingCanvas.h"
#include "graphics/FilledFormObject.h"
#include "graphics/FormDC.h"
#include "graphics/GraGroupObject.h"
#include "graphics/Rounding.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "stringids/formprops.h"

#include <QLineEdit>

#include <cmath>

using namespace zor::forms;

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
}

bool CGraGroupProperDlg::OnInitDialog()
{
    CGraProperDlg::OnInitDialog();
    if (!m_columnsMade) {
        m_columnsMade = true;
        m_lstMembers.InsertColumn(0, zor::LoadString(IDS_FP_COL_ORDER), LVCFMT_CENTER, 30);
        m_lstMembers.InsertColumn(1, zor::LoadString(IDS_FP_COL_OBJECT), LVCFMT_LEFT, 70);
        m_lstMembers.InsertColumn(2, zor::LoadString(IDS_FP_COL_X), LVCFMT_CENTER, 50);
        m_lstMembers.InsertColumn(3, zor::LoadString(IDS_FP_COL_Y), LVCFMT_CENTER, 50);
        m_lstMembers.InsertColumn(4, zor::LoadString(IDS_FP_COL_PROPERTIES), LVCFMT_LEFT,
                                  std::max(50, m_lstMembers.viewport()->width() - 200));
    }
    FillMemberList();
    m_lstMembers.setEnabled(m_bSingle != 0);
    return true;
}

void CGraGroupProperDlg::DoDataExchange(CDataExchange* pDX)
{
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
    if (!pDX->m_bSaveAndValidate && m_dHeight != 0)
        m_dRatio = m_dWidth / m_dHeight;
    m_bReactToEdits = react;
}

void CGraGroupProperDlg::GetObjectValues()
{
    const graphics::CGraObject* o = m_target.object;
    if (!o || o->GetType() != graphics::kGraGroup)
        return;
    const graphics::WinRect b = o->GetBoundRect();
    m_dXPos = ModelToMm((b.left + b.right) / 2);
    m_dYPos = ModelYToMm((b.top + b.bottom) / 2);
    m_dWidth = ModelToMm(b.right - b.left);
    m_dHeight = ModelYToMm(b.bottom - b.top);
    m_dAngle = ShownAngle(o->GetAngle());
    m_bResized = m_bMoved = false;
    if (m_bSingle)
        m_bApplyWidth = m_bApplyHeight = m_bApplyAngle = 0;
}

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
    r.top = centre.y() + graphics::Round(height / 2.0);
    r.bottom = centre.y() - graphics::Round(height / 2.0);
    group->SetRect(r);
    // The members measure themselves on a drawing context (one pixel a model
    // unit, so that the bounds lose nothing); nothing is shown.
    zor::canvas::CRecordingCanvas canvas(
        0, 0, zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::HundredthMm, 2540, 2540));
    graphics::CFormDC dc(canvas);
    group->ChangeSize(dc, factor, centre);
    group->CalcTrackerRect(dc);
}

void CGraGroupProperDlg::SetObjectValues()
{
    graphics::CGraObject* o = m_target.object;
    if (!o || o->GetType() != graphics::kGraGroup)
        return;
    const graphics::WinRect b = o->GetBoundRect();
    if (m_bMoved) {
        o->MoveObject(QPoint(graphics::Round(m_dXPos * 100) - (b.left + b.right) / 2,
                             -graphics::Round(m_dYPos * 100) - (b.top + b.bottom) / 2));
        o->SetAngleField(m_dAngle);
    } else if (m_bResized) {
        const GroupResize r = ResizeGroup(b.left, b.top, b.right, b.bottom, m_dWidth, m_dHeight);
        Resize(*o, r.factor, r.right - r.left, r.top - r.bottom);
        m_bResized = false;
    }
}

void CGraGroupProperDlg::SetSelectionValues()
{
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
    ShowItems({IDC_GP_APPLY_POS}, false);
    ShowItems({IDC_GP_APPLY_EDGES, IDC_GP_APPLY_HEIGHT, IDC_GP_APPLY_ANGLE}, !m_bSingle);
    if (!keepList && m_columnsMade) {
        FillMemberList();
        m_lstMembers.setEnabled(m_bSingle != 0);
    }
}

QString CGraGroupProperDlg::GetTypeName(const graphics::CGraObject& o)
{
    return ObjectTypeName(o);
}

void CGraGroupProperDlg::FillMemberList()
{
    m_lstMembers.DeleteAllItems();
    auto* group = dynamic_cast<graphics::CGraGroupObject*>(m_target.object);
    if (!group)
        return;
    const int n = group->GetSize();
    // The top row is the member drawn last.
    for (int k = 0; k < n; ++k) {
        const graphics::CGraObject* m = group->GetAt(k);
        m_lstMembers.InsertItem(0, QString::number(n - k));
        m_lstMembers.SetItemText(0, 1, GetTypeName(*m));
        m_lstMembers.SetItemText(0, 2, graphics::CvtDoubleToText(ModelToMm(m->GetXCoord())));
        m_lstMembers.SetItemText(0, 3, graphics::CvtDoubleToText(ModelYToMm(m->GetYCoord())));
    }
}

int CGraGroupProperDlg::OnQueryDelete(CRepListCtrl*, int, long)
{
    return 1;
}

void CGraGroupProperDlg::SetReadOnly(std::initializer_list<int> ids, bool readOnly)
{
    for (int id : ids) {
        if (auto* e = GetDlgItem<QLineEdit>(id))
            e->setReadOnly(readOnly);
    }
}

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
    m_bReactToEdits = false;
    if (width) {
        const double w = GetDlgItemDouble(IDC_GP_WIDTH);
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
    if (!m_bSingle)
        return;
    SetReadOnly({IDC_GP_XPOS, IDC_GP_YPOS, IDC_GP_ANGLE}, m_bResized);
    ShowItems({IDC_GP_APPLY_POS, IDC_GP_APPLY_ANGLE}, m_bResized);
}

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
    const bool ticked = IsTicked(id);
    const Row rows[] = {
        {IDC_GP_APPLY_EDGES, &m_bApplyWidth, IDC_GP_WIDTH, m_dWidth, {IDC_GP_W_LABEL, IDC_GP_W_UNIT, IDC_GP_WIDTH}},
        {IDC_GP_APPLY_HEIGHT, &m_bApplyHeight, IDC_GP_HEIGHT, m_dHeight, {IDC_GP_H_LABEL, IDC_GP_H_UNIT, IDC_GP_HEIGHT}},
        {IDC_GP_APPLY_ANGLE, &m_bApplyAngle, IDC_GP_ANGLE, m_dAngle, {IDC_GP_ANGLE_LABEL, IDC_GP_ANGLE_UNIT, IDC_GP_ANGLE}}};
    for (const Row& r : rows) {
        const bool on = r.box == id && ticked;
        *r.member = on ? 1 : 0;
        CheckDlgButton(r.box, on ? 1 : 0);
        EnableItems(r.controls, on);
        if (!on) {
            m_bReactToEdits = false;
            SetDlgItemDouble(r.edit, r.loaded);
            m_bReactToEdits = true;
        }
    }
}
