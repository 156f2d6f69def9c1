/*
 * Keeps width and height in step with the equal-size tick, both while typing and when writing to
 * objects. Typing in one field copies its text to the other, with m_bCopying stopping the change
 * messages that the dialog's own writes set off. A single object takes the dialog's values
 * directly; in a selection each object starts from its own size and takes over what is ticked,
 * after which its equal-size flag is matched to the result.
 */
#include "forms/props/ui/RectFillProperDlg.h"
#include "ResourceIds.h"

#include "forms/props/PropUnits.h"

#include "graphics/FilledFormObject.h"
#include "ui/DataExchange.h"

using namespace zor::forms;

CRectFillProperDlg::CRectFillProperDlg(unsigned templateId, const PropTarget& target, QWidget* parent)
    : CFilledFormProperDlg(templateId, target, parent)
{
    MapNotify(IDC_GP_WIDTH, EN_CHANGE, [this] { OnSizeTyped(IDC_GP_WIDTH, IDC_GP_HEIGHT); });
    MapNotify(IDC_GP_HEIGHT, EN_CHANGE, [this] { OnSizeTyped(IDC_GP_HEIGHT, IDC_GP_WIDTH); });
    MapCommand(IDC_GP_EQUAL, [this] { OnEqualSize(); });
    // The tick with the edges id stands for the width at this level.
    MapCommand(IDC_GP_APPLY_EDGES, [this] {
        m_bApplyWidth = IsTicked(IDC_GP_APPLY_EDGES);
        EnableItems({IDC_GP_W_LABEL, IDC_GP_W_UNIT, IDC_GP_WIDTH}, m_bApplyWidth != 0);
    });
    MapCommand(IDC_GP_APPLY_HEIGHT, [this] {
        m_bApplyHeight = IsTicked(IDC_GP_APPLY_HEIGHT);
        EnableItems({IDC_GP_H_LABEL, IDC_GP_H_UNIT, IDC_GP_HEIGHT}, m_bApplyHeight != 0);
    });
    MapCommand(IDC_GP_APPLY_EQUAL, [this] {
        m_bApplyEqual = IsTicked(IDC_GP_APPLY_EQUAL);
        EnableItems({IDC_GP_EQUAL}, m_bApplyEqual != 0);
    });
}

void CRectFillProperDlg::DoDataExchange(CDataExchange* pDX)
{
    // Filling the fields sends change messages; without the flag, writing the width would
    // overwrite the height while the tick is set.
    m_bCopying = true;
    CFilledFormProperDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GP_WIDTH, m_dWidth);
    DDV_MinMaxDouble(pDX, m_dWidth, 0, m_dMaxX);
    DDX_Text(pDX, IDC_GP_HEIGHT, m_dHeight);
    DDV_MinMaxDouble(pDX, m_dHeight, 0, m_dMaxY);
    DDX_Check(pDX, IDC_GP_EQUAL, m_bEqualSize);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_EDGES, m_bApplyWidth);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_HEIGHT, m_bApplyHeight);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_EQUAL, m_bApplyEqual);
    m_bCopying = false;
}

void CRectFillProperDlg::GetObjectValues()
{
    CFilledFormProperDlg::GetObjectValues();
    if (auto* o = dynamic_cast<graphics::CFilledFormObject*>(m_target.object))
        m_bEqualSize = o->GetEqualSize();
    if (m_bSingle)
        m_bApplyWidth = m_bApplyHeight = m_bApplyEqual = 0;
}

void CRectFillProperDlg::SetObjectValues()
{
    CFilledFormProperDlg::SetObjectValues();
    if (auto* o = dynamic_cast<graphics::CFilledFormObject*>(m_target.object)) {
        o->SetEqualSize(m_bEqualSize);
        o->CalcBoundingRect();
    }
}

void CRectFillProperDlg::SetSelectionValues()
{
    CFilledFormProperDlg::SetSelectionValues();
    for (graphics::CGraObject* g : SelectedOfType()) {
        auto* o = dynamic_cast<graphics::CFilledFormObject*>(g);
        if (!o)
            continue;
        // Unticked measures keep the object's own values, which are already in model units; typed
        // ones are converted, so 50 mm becomes 5000.
        int w = o->GetWidth();
        int h = o->GetHeight();
        if (m_bApplyWidth)
            w = MmToModel(m_dWidth);
        if (m_bApplyHeight)
            h = MmToModel(m_dHeight);
        if (m_bApplyAngle)
            o->SetAngleField(m_dAngle);
        if (m_bApplyEqual)
            o->SetEqualSize(m_bEqualSize);
        // One ticked measure drives the other: a 20 x 20 mm square given a width of 50 becomes 50
        // x 50. With neither ticked the width wins, so a 30 x 20 object newly made equal becomes
        // 30 x 30.
        if (o->GetEqualSize()) {
            if (!m_bApplyHeight)
                h = w;
            else if (!m_bApplyWidth)
                w = h;
        }
        // Without the equal tick the flag follows the final shape: a square given 50 x 30 stops
        // being one, and an object given 25 x 25 becomes one. The old flag is compared before it
        // is overwritten below.
        if (!m_bApplyEqual) {
            const int equal = w == h ? 1 : 0;
            // The dialog's own object shows its new shape in the box.
            if (g == m_target.object && equal != o->GetEqualSize()) {
                m_bEqualSize = equal;
                CheckDlgButton(IDC_GP_EQUAL, equal);
            }
            o->SetEqualSize(equal);
        }
        o->SetSize(w, h);
        o->CalcBoundingRect();
    }
}

void CRectFillProperDlg::UpdateControls(bool keepList)
{
    CFilledFormProperDlg::UpdateControls(keepList);
    EnableItems({IDC_GP_W_LABEL, IDC_GP_W_UNIT, IDC_GP_WIDTH}, m_bSingle || m_bApplyWidth);
    EnableItems({IDC_GP_H_LABEL, IDC_GP_H_UNIT, IDC_GP_HEIGHT}, m_bSingle || m_bApplyHeight);
    EnableItems({IDC_GP_EQUAL}, m_bSingle || m_bApplyEqual);
    ShowItems({IDC_GP_APPLY_EDGES, IDC_GP_APPLY_HEIGHT, IDC_GP_APPLY_EQUAL}, !m_bSingle);
}

void CRectFillProperDlg::OnSizeTyped(int from, int to)
{
    // The text is copied as typed, so half-entered numbers match too. The flag keeps the second
    // field's change message from copying back.
    if (m_bCopying || !IsTicked(IDC_GP_EQUAL))
        return;
    m_bCopying = true;
    SetDlgItemText(to, GetDlgItemText(from));
    m_bCopying = false;
}

void CRectFillProperDlg::OnEqualSize()
{
    m_bEqualSize = IsTicked(IDC_GP_EQUAL);
    m_bCopying = true;
    if (m_bEqualSize) {
        const QPointF s = EqualSizeTicked(GetDlgItemDouble(IDC_GP_WIDTH), GetDlgItemDouble(IDC_GP_HEIGHT),
                                          m_bSingle != 0, IsTicked(IDC_GP_APPLY_EDGES), IsTicked(IDC_GP_APPLY_HEIGHT));
        SetDlgItemDouble(IDC_GP_WIDTH, s.x());
        SetDlgItemDouble(IDC_GP_HEIGHT, s.y());
    } else {
        // Unticking brings back the sizes of the last data exchange, not what was typed since.
        SetDlgItemDouble(IDC_GP_WIDTH, m_dWidth);
        SetDlgItemDouble(IDC_GP_HEIGHT, m_dHeight);
    }
    m_bCopying = false;
}
