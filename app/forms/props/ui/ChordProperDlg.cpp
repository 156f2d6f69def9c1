/*
 * Edits chord objects, whose size is a single width, on top of the fields that the filled-form
 * dialog handles. Each override lets the base class do its part first and then adds the width and
 * the chord's bounding rectangle. On saving, the height member follows the width.
 */
#include "forms/props/ui/ChordProperDlg.h"
#include "ResourceIds.h"

#include "forms/props/PropUnits.h"

#include "graphics/ChordObject.h"
#include "ui/DataExchange.h"

using namespace zor::forms;

CChordProperDlg::CChordProperDlg(const PropTarget& target, QWidget* parent)
    : CFilledFormProperDlg(IDD_CHORD_PROPER, target, parent)
{
    // Keeps the member and the enabled state of the width fields in step with the box, so
    // SetSelectionValues can rely on the member.
    MapCommand(IDC_GP_APPLY_EDGES, [this] {
        m_bApplyWidth = IsTicked(IDC_GP_APPLY_EDGES);
        EnableItems({IDC_GP_W_LABEL, IDC_GP_W_UNIT, IDC_GP_WIDTH}, m_bApplyWidth != 0);
    });
}

void CChordProperDlg::DoDataExchange(CDataExchange* pDX)
{
    CFilledFormProperDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GP_WIDTH, m_dWidth);
    DDV_MinMaxDouble(pDX, m_dWidth, 0, m_dMaxX);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_EDGES, m_bApplyWidth);
    // The chord is the diameter: the unturned shape is as high as it is wide.
    if (pDX->m_bSaveAndValidate)
        m_dHeight = m_dWidth;
}

void CChordProperDlg::GetObjectValues()
{
    CFilledFormProperDlg::GetObjectValues();
    if (m_bSingle)
        m_bApplyWidth = 0;
}

void CChordProperDlg::SetObjectValues()
{
    CFilledFormProperDlg::SetObjectValues();
    // The bounding rectangle depends on the values the base class has just written, so it is
    // computed last.
    if (auto* o = dynamic_cast<graphics::CChordObject*>(m_target.object))
        o->CalcBoundingRect();
}

void CChordProperDlg::SetSelectionValues()
{
    CFilledFormProperDlg::SetSelectionValues();
    for (graphics::CGraObject* g : SelectedOfType()) {
        auto* o = dynamic_cast<graphics::CChordObject*>(g);
        if (!o)
            continue;
        // The width is passed for both sizes to keep the shape's diameter: 25 mm gives 2500 by
        // 2500 units.
        if (m_bApplyWidth)
            o->SetSize(MmToModel(m_dWidth), MmToModel(m_dWidth));
        if (m_bApplyAngle)
            o->SetAngleField(m_dAngle);
        o->CalcBoundingRect();
    }
}

void CChordProperDlg::UpdateControls(bool keepList)
{
    CFilledFormProperDlg::UpdateControls(keepList);
    EnableItems({IDC_GP_W_LABEL, IDC_GP_W_UNIT, IDC_GP_WIDTH}, m_bSingle || m_bApplyWidth);
    ShowItems({IDC_GP_APPLY_EDGES}, !m_bSingle);
}
