/*
 * Carries a form object's values between the object, a set of members in mm and the dialog's
 * fields. GetObjectValues fills the members and UpdateData moves them to or from the fields. An
 * apply reads the fields, saves the undo state, then writes through SetObjectValues for a single
 * object or SetSelectionValues for several. m_bSingle picks that path, so it is counted anew when
 * the target changes.
 */
#include "forms/props/ui/GraProperDlg.h"
#include "ResourceIds.h"

#include "forms/props/PropUnits.h"

#include "foundation/controls/ButtonEx.h"
#include "graphics/GraObject.h"
#include "graphics/Rounding.h"
#include "port/UiPort.h"
#include "strings/StringUtil.h"
#include "ui/DataExchange.h"

#include <cstdlib>

using namespace zor::forms;

CGraProperDlg::CGraProperDlg(unsigned templateId, const PropTarget& target, QWidget* parent)
    : CDialog(templateId, parent), m_target(target), m_dMaxX(target.paperWidth), m_dMaxY(target.paperHeight)
{
    MapCommand(IDC_GP_APPLY, [this] { OnApply(IDC_GP_APPLY); });
    CountSelection();
}

void CGraProperDlg::CountSelection()
{
    m_bSingle = SelectedOfType().size() <= 1 ? 1 : 0;
}

// Filters the selection by the type of the dialog's object: two lines and a text, with a line as
// the object, give two. Without a match the object stands alone; without an object the list is
// empty, which CountSelection still takes as single.
QList<graphics::CGraObject*> CGraProperDlg::SelectedOfType() const
{
    QList<graphics::CGraObject*> out;
    if (!m_target.object)
        return out;
    for (graphics::CGraObject* o : m_target.selection) {
        if (o && o->GetType() == m_target.object->GetType())
            out << o;
    }
    if (out.isEmpty())
        out << m_target.object;
    return out;
}

bool CGraProperDlg::OnInitDialog()
{
    CountSelection();
    // The members need the object's values before the base init, as no later step here sends them
    // to the fields.
    GetObjectValues();
    CDialog::OnInitDialog();
    UpdateControls(false);
    return true;
}

void CGraProperDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GP_XPOS, m_dXPos);
    DDV_MinMaxDouble(pDX, m_dXPos, 0, m_dMaxX);
    DDX_Text(pDX, IDC_GP_YPOS, m_dYPos);
    DDV_MinMaxDouble(pDX, m_dYPos, 0, m_dMaxY);
}

void CGraProperDlg::DDX_ApplyBox(CDataExchange* pDX, int id, int& member)
{
    if (!HasDlgItem(id))
        return;
    // The template's own box is replaced at the first exchange; later ones find the CButtonEx
    // already there.
    if (!GetDlgItem<CButtonEx>(id)) {
        auto* box = new CButtonEx(this);
        SubclassDlgItem(id, box);
        box->setText(QString());
    }
    if (auto* box = GetDlgItem<CButtonEx>(id))
        box->SetBoxMarkColor(QColor(0, 128, 255));
    DDX_Check(pDX, id, member);
}

void CGraProperDlg::OnOK()
{
    OnApply(IDOK);
}

void CGraProperDlg::OnCancel()
{
    // The result first: whoever watches the hiding can tell a cancel.
    setResult(IDCANCEL);
    hide();
}

bool CGraProperDlg::OnApply(int id)
{
    if (!UpdateData(true))
        return false;
    // Saved after the fields have passed and before the first write, so a refused apply adds no
    // undo step and the state kept is the old one.
    if (m_target.saveUndo)
        m_target.saveUndo();
    if (m_bSingle)
        SetObjectValues();
    else
        SetSelectionValues();
    NotifyApplied();
    if (id == IDOK) {
        hide();
        setResult(IDOK);
    }
    return true;
}

void CGraProperDlg::NotifyApplied()
{
    if (m_pParentDlg)
        m_pParentDlg->RefreshFromMember();
    else if (m_target.applied)
        m_target.applied();
}

void CGraProperDlg::ShowDialog(bool show)
{
    setVisible(show);
}

void CGraProperDlg::SetObject(graphics::CGraObject* object, const QList<graphics::CGraObject*>& selection)
{
    m_target.object = object;
    m_target.selection = selection;
    // Counted before the values are read because an override of GetObjectValues may test
    // m_bSingle. UpdateControls comes last, since an override may read the boxes that UpdateData
    // has just set.
    CountSelection();
    GetObjectValues();
    UpdateData(false);
    UpdateControls(false);
}

void CGraProperDlg::GetObjectValues()
{
    const graphics::CGraObject* o = m_target.object;
    if (!o)
        return;
    const graphics::WinRect& r = o->GetRect();
    m_dXPos = ModelToMm(o->GetXCoord());
    m_dYPos = ModelYToMm(o->GetYCoord());
    m_dWidth = ModelToMm(r.right - r.left);
    // Top is the larger value in model units, hence bottom minus top here and a height taken off
    // top in SetObjectValues.
    m_dHeight = ModelYToMm(r.bottom - r.top);
    m_dAngle = ShownAngle(o->GetAngle());
}

void CGraProperDlg::SetObjectValues()
{
    graphics::CGraObject* o = m_target.object;
    if (!o)
        return;
    graphics::WinRect r = o->GetRect();
    r.right = r.left + MmToModel(m_dWidth);
    r.bottom = r.top - MmToModel(m_dHeight);
    o->SetRect(r);
    o->SetCoord(MmToModel(m_dXPos), YMmToModel(m_dYPos));
    o->SetAngleField(m_dAngle);
}

void CGraProperDlg::UpdateControls(bool)
{
    EnableItems({IDC_GP_X_LABEL, IDC_GP_Y_LABEL, IDC_GP_XPOS, IDC_GP_YPOS, IDC_GP_X_UNIT, IDC_GP_Y_UNIT},
                m_bSingle != 0);
}

int CGraProperDlg::SetObjectWidth(graphics::CGraObject& object, int width)
{
    graphics::WinRect r = object.GetRect();
    // d goes on each side: from 100 to 110 it is 5, from 100 to 105 it is 2, which leaves 104.
    const int d = HalfGrowth(width, r.right - r.left);
    r.left -= d;
    r.right += d;
    object.SetRect(r);
    return d;
}

int CGraProperDlg::SetObjectHeight(graphics::CGraObject& object, int height)
{
    graphics::WinRect r = object.GetRect();
    const int d = HalfGrowth(height, r.top - r.bottom);
    r.top += d;
    r.bottom -= d;
    object.SetRect(r);
    return d;
}

void CGraProperDlg::SetDlgItemDouble(int id, double value)
{
    SetDlgItemText(id, graphics::CvtDoubleToText(value));
}

double CGraProperDlg::GetDlgItemDouble(int id) const
{
    // Written with a point (SetDlgItemDouble), so read in the "C" locale whatever the user's is.
    return zor::LeadingDouble(GetDlgItemText(id));
}

void CGraProperDlg::EnableItems(const QList<int>& ids, bool enable)
{
    for (int id : ids) {
        if (HasDlgItem(id))
            GetDlgItem(id)->setEnabled(enable);
    }
}

void CGraProperDlg::ShowItems(const QList<int>& ids, bool show)
{
    for (int id : ids) {
        if (HasDlgItem(id))
            GetDlgItem(id)->setVisible(show);
    }
}

bool CGraProperDlg::IsTicked(int id) const
{
    return HasDlgItem(id) && IsDlgButtonChecked(id) != 0;
}
