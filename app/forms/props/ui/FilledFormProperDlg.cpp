/*
 * Moves the values shared by filled shapes between the object and the dialog's fields.
 * GetObjectValues converts model units to millimetres, SetObjectValues converts them back for a
 * single object, and SetSelectionValues writes only the ticked properties to each selected shape.
 * The handlers and UpdateControls keep the fill colour's button and swatch tied to the filled box.
 * Derived dialogs call these methods first and add their own values.
 */
#include "forms/props/ui/FilledFormProperDlg.h"
#include "ResourceIds.h"

#include "forms/props/PropUnits.h"

#include "graphics/FilledFormObject.h"
#include "ui/DataExchange.h"

using namespace zor::forms;

CFilledFormProperDlg::CFilledFormProperDlg(unsigned templateId, const PropTarget& target, QWidget* parent)
    : CGraColorProperDlg(templateId, target, parent)
{
    MapCommand(IDC_GP_FILLED, [this] { OnFilled(); });
    MapCommand(IDC_GP_APPLY_ANGLE, [this] {
        m_bApplyAngle = IsTicked(IDC_GP_APPLY_ANGLE);
        EnableItems({IDC_GP_ANGLE_LABEL, IDC_GP_ANGLE_UNIT, IDC_GP_ANGLE}, m_bApplyAngle != 0);
    });
    // An apply box has two effects: its flag decides what SetSelectionValues writes, and it
    // unlocks the matching fields.
    MapCommand(IDC_GP_APPLY_WIDTH, [this] {
        m_bApplyLineWidth = IsTicked(IDC_GP_APPLY_WIDTH);
        EnableItems({IDC_GP_WIDTH_LABEL, IDC_GP_LINE_WIDTH}, m_bApplyLineWidth != 0);
    });
    MapCommand(IDC_GP_APPLY_FILLED, [this] {
        m_bApplyFilled = IsTicked(IDC_GP_APPLY_FILLED);
        EnableItems({IDC_GP_FILLED}, m_bApplyFilled != 0);
    });
    // Replaces the colour level's handler: the fill colour needs a filled shape.
    MapCommand(IDC_GP_APPLY_COLOR2, [this] { OnApplyColor2(); });
}

void CFilledFormProperDlg::DoDataExchange(CDataExchange* pDX)
{
    CGraColorProperDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GP_ANGLE, m_dAngle);
    DDX_Check(pDX, IDC_GP_FILLED, m_bFilled);
    DDX_Text(pDX, IDC_GP_LINE_WIDTH, m_nLineWidth);
    // The range check belongs directly behind the exchange of the field it checks, since a failed
    // check refers to that field.
    DDV_MinMaxInt(pDX, m_nLineWidth, 1, 100);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_ANGLE, m_bApplyAngle);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_WIDTH, m_bApplyLineWidth);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_FILLED, m_bApplyFilled);
}

void CFilledFormProperDlg::OnFilled()
{
    m_bFilled = IsTicked(IDC_GP_FILLED);
    EnableItems({IDC_GP_COLOR2}, m_bFilled != 0);
    ShowItems({IDC_GP_SWATCH2}, m_bFilled != 0);
}

void CFilledFormProperDlg::OnApplyColor2()
{
    m_bApplyColor2 = IsTicked(IDC_GP_APPLY_COLOR2);
    m_bFilled = IsTicked(IDC_GP_FILLED);
    EnableItems({IDC_GP_COLOR2}, m_bApplyColor2 && m_bFilled);
    EnableItems({IDC_GP_FILLED}, m_bApplyColor2 != 0);
}

void CFilledFormProperDlg::GetObjectValues()
{
    CGraColorProperDlg::GetObjectValues();
    // For an object of another kind the fields keep what they held.
    auto* o = dynamic_cast<graphics::CFilledFormObject*>(m_target.object);
    if (!o)
        return;
    m_dXPos = ModelToMm(o->GetCentre().x());
    m_dYPos = ModelYToMm(o->GetCentre().y());
    m_dWidth = ModelToMm(o->GetWidth());
    m_dHeight = ModelToMm(o->GetHeight());
    m_dAngle = ShownAngle(o->GetAngle());
    m_bFilled = o->GetFilled();
    m_nLineWidth = o->GetFrameWidth();
    m_crColor1 = o->GetFrameColour();
    m_crColor2 = o->GetFillColour();
    // Apply flags have a meaning only for several objects, so ticks from an earlier multiple
    // selection are dropped.
    if (m_bSingle)
        m_bApplyAngle = m_bApplyLineWidth = m_bApplyFilled = 0;
}

void CFilledFormProperDlg::SetObjectValues()
{
    CGraColorProperDlg::SetObjectValues();
    auto* o = dynamic_cast<graphics::CFilledFormObject*>(m_target.object);
    if (!o)
        return;
    // The y value has its own conversion because the model's y axis runs against the one shown.
    o->SetCentre(QPoint(MmToModel(m_dXPos), YMmToModel(m_dYPos)));
    o->SetSize(MmToModel(m_dWidth), MmToModel(m_dHeight));
    o->SetAngleField(m_dAngle);
    o->SetFrame(m_nLineWidth, m_crColor1);
    o->SetFilled(m_bFilled);
    o->SetFillColour(m_crColor2);
}

void CFilledFormProperDlg::SetSelectionValues()
{
    for (graphics::CGraObject* g : SelectedOfType()) {
        auto* o = dynamic_cast<graphics::CFilledFormObject*>(g);
        if (!o)
            continue;
        // The filled state is set before the fill colour is considered, so a shape filled by this
        // apply can take the new colour at once.
        if (m_bApplyFilled)
            o->SetFilled(m_bFilled);
        // SetFrame takes width and colour together; the one that is not being applied is read from
        // the object and handed back unchanged.
        if (m_bApplyLineWidth)
            o->SetFrame(m_nLineWidth, o->GetFrameColour());
        if (m_bApplyColor1)
            o->SetFrame(o->GetFrameWidth(), m_crColor1);
        if (m_bApplyColor2 && o->GetFilled())
            o->SetFillColour(m_crColor2);
    }
}

void CFilledFormProperDlg::UpdateControls(bool keepList)
{
    CGraColorProperDlg::UpdateControls(keepList);
    EnableItems({IDC_GP_ANGLE_LABEL, IDC_GP_ANGLE_UNIT, IDC_GP_ANGLE}, m_bSingle || m_bApplyAngle);
    EnableItems({IDC_GP_WIDTH_LABEL, IDC_GP_LINE_WIDTH}, m_bSingle || m_bApplyLineWidth);
    EnableItems({IDC_GP_FILLED}, m_bSingle || m_bApplyFilled);
    // The base class has just enabled this button without looking at the filled state, so this
    // line must come after its call.
    EnableItems({IDC_GP_COLOR2}, m_bFilled && (m_bSingle || m_bApplyColor2));
    ShowItems({IDC_GP_SWATCH2}, m_bFilled != 0);
    ShowItems({IDC_GP_APPLY_ANGLE, IDC_GP_APPLY_WIDTH, IDC_GP_APPLY_FILLED}, !m_bSingle);
}
