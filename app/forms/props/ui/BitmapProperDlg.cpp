/*
 * Edits the picture objects of a selection, either one object or several with a tick box per
 * property to apply. DoDataExchange moves values between controls and members, and the Get and Set
 * overrides move them between members and objects. The handlers for ratio and full page change
 * only the controls, so the members still hold the last exchanged values and serve to undo a tick.
 * m_bCoupling is shared by all code that fills the size fields and keeps OnSizeTyped from reacting
 * to it.
 */
#include "forms/props/ui/BitmapProperDlg.h"
#include "ResourceIds.h"

#include "forms/props/PropUnits.h"

#include "graphics/BitmapObject.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"

#include <cmath>

using namespace zor::forms;

CBitmapProperDlg::CBitmapProperDlg(const PropTarget& target, QWidget* parent)
    : CGraProperDlg(IDD_BITMAP_PROPER, target, parent)
{
    MapNotify(IDC_GP_WIDTH, EN_CHANGE, [this] { OnSizeTyped(true); });
    MapNotify(IDC_GP_HEIGHT, EN_CHANGE, [this] { OnSizeTyped(false); });
    MapCommand(IDC_GP_EQUAL, [this] { OnFixRatio(); });
    MapCommand(IDC_GP_FULL_PAGE, [this] { OnFullPage(); });
    MapCommand(IDC_GP_APPLY, [this] { OnApplyAndSend(); });
    // The registered handler outlives this call, so id and group are copied into it. member refers
    // to a field of the dialog itself and must not be bound to a local variable.
    const auto box = [this](int id, int& member, QList<int> group) {
        MapCommand(unsigned(id), [this, id, &member, group] {
            member = IsTicked(id);
            EnableItems(group, member != 0);
        });
    };
    box(IDC_GP_APPLY_EDGES, m_bApplyWidth, {IDC_GP_W_LABEL, IDC_GP_W_UNIT, IDC_GP_WIDTH});
    box(IDC_GP_APPLY_HEIGHT, m_bApplyHeight, {IDC_GP_H_LABEL, IDC_GP_H_UNIT, IDC_GP_HEIGHT});
    box(IDC_GP_APPLY_ANGLE, m_bApplyAngle, {IDC_GP_ANGLE_LABEL, IDC_GP_ANGLE_UNIT, IDC_GP_ANGLE});
    box(IDC_GP_APPLY_NO_PRINT, m_bApplyNoPrint, {IDC_GP_NO_PRINT});
    box(IDC_GP_APPLY_EQUAL, m_bApplyFixRatio, {IDC_GP_EQUAL});
}

// Width divided by height of the dialog's own picture. A target that is no picture gives 1.0,
// which makes the coupling produce a square.
double CBitmapProperDlg::Ratio() const
{
    const auto* o = dynamic_cast<const graphics::CBitmapObject*>(m_target.object);
    return o ? o->GetImageSizeRatio() : 1.0;
}

void CBitmapProperDlg::DoDataExchange(CDataExchange* pDX)
{
    // Filling the width field would otherwise count as typing and recompute the height from a
    // field that still holds its old text.
    m_bCoupling = true;
    CGraProperDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GP_WIDTH, m_dWidth);
    // A range check belongs directly behind the exchange of the same control, since it refers to
    // the control exchanged last.
    DDV_MinMaxDouble(pDX, m_dWidth, 0, m_dMaxX);
    DDX_Text(pDX, IDC_GP_HEIGHT, m_dHeight);
    DDV_MinMaxDouble(pDX, m_dHeight, 0, m_dMaxY);
    DDX_Text(pDX, IDC_GP_ANGLE, m_dAngle);
    DDX_Check(pDX, IDC_GP_EQUAL, m_bFixRatio);
    DDX_Check(pDX, IDC_GP_NO_PRINT, m_bNoPrint);
    DDX_Check(pDX, IDC_GP_FULL_PAGE, m_bFullPage);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_EDGES, m_bApplyWidth);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_HEIGHT, m_bApplyHeight);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_ANGLE, m_bApplyAngle);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_NO_PRINT, m_bApplyNoPrint);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_EQUAL, m_bApplyFixRatio);
    m_bCoupling = false;
}

void CBitmapProperDlg::GetObjectValues()
{
    CGraProperDlg::GetObjectValues();
    auto* o = dynamic_cast<graphics::CBitmapObject*>(m_target.object);
    if (!o)
        return;
    m_bNoPrint = o->GetNoPrint();
    m_bFixRatio = o->GetFixRatio();
    // Full page is an action on the fields rather than a property of the picture, so the box
    // starts unticked at each load.
    m_bFullPage = 0;
    if (m_bSingle)
        m_bApplyWidth = m_bApplyHeight = m_bApplyAngle = m_bApplyNoPrint = m_bApplyFixRatio = 0;
}

void CBitmapProperDlg::SetObjectValues()
{
    CGraProperDlg::SetObjectValues();
    auto* o = dynamic_cast<graphics::CBitmapObject*>(m_target.object);
    if (!o)
        return;
    o->SetNoPrint(m_bNoPrint);
    o->SetFixRatio(m_bFixRatio);
    o->SetPositionAndSize();
    o->CalcBoundingRect();
}

// Writes the ticked properties to each selected picture. The order counts: typed sizes and the
// ratio flag go in first, then a missing side is derived from them, and last the result is checked
// against the ratio.
void CBitmapProperDlg::SetSelectionValues()
{
    for (graphics::CGraObject* g : SelectedOfType()) {
        auto* o = dynamic_cast<graphics::CBitmapObject*>(g);
        if (!o)
            continue;
        if (m_bApplyWidth)
            SetObjectWidth(*o, MmToModel(m_dWidth));
        if (m_bApplyHeight)
            SetObjectHeight(*o, MmToModel(m_dHeight));
        if (m_bApplyNoPrint)
            o->SetNoPrint(m_bNoPrint);
        if (m_bApplyFixRatio)
            o->SetFixRatio(m_bFixRatio);
        if (m_bApplyAngle)
            o->SetAngleField(m_dAngle);
        const double r = o->GetImageSizeRatio();
        const graphics::WinRect rect = o->GetRect();
        // A side that was not ticked follows the other: with r = 2 and a width of 10000 units the
        // height becomes 5000. If neither size is ticked, the height is fitted to the present
        // width; if both are, the two typed sizes stand.
        if (o->GetFixRatio() && r > 0) {
            if (!m_bApplyHeight)
                SetObjectHeight(*o, int(std::trunc((rect.right - rect.left) / r + 0.5)));
            else if (!m_bApplyWidth)
                SetObjectWidth(*o, int(std::trunc(r * (rect.top - rect.bottom) + 0.5)));
        }
        // The rectangle is read again because the step above may have changed it.
        const graphics::WinRect now = o->GetRect();
        // Unless the ratio flag itself is being applied, a picture that no longer matches its
        // ratio loses the flag. 10000 x 4000 units with r = 2 is 2.5, far beyond the tolerance of
        // 0.001. A height of 0 is left out, as it cannot be divided by.
        if (!m_bApplyFixRatio && now.top != now.bottom &&
            std::abs(double(now.right - now.left) / (now.top - now.bottom) - r) > 0.001) {
            o->SetFixRatio(0);
            // The dialog's own object shows the lost ratio in the box.
            if (g == m_target.object && m_bFixRatio) {
                m_bFixRatio = 0;
                CheckDlgButton(IDC_GP_EQUAL, 0);
            }
        }
        o->SetPositionAndSize();
        o->CalcBoundingRect();
    }
}

void CBitmapProperDlg::UpdateControls(bool keepList)
{
    CGraProperDlg::UpdateControls(keepList);
    // A single object has all fields open and no apply boxes. In multiple selection a field opens
    // only with its box, and the box with the "edges" id is the one for the width.
    EnableItems({IDC_GP_W_LABEL, IDC_GP_W_UNIT, IDC_GP_WIDTH}, m_bSingle || m_bApplyWidth);
    EnableItems({IDC_GP_H_LABEL, IDC_GP_H_UNIT, IDC_GP_HEIGHT}, m_bSingle || m_bApplyHeight);
    EnableItems({IDC_GP_ANGLE_LABEL, IDC_GP_ANGLE_UNIT, IDC_GP_ANGLE}, m_bSingle || m_bApplyAngle);
    EnableItems({IDC_GP_EQUAL}, m_bSingle || m_bApplyFixRatio);
    EnableItems({IDC_GP_NO_PRINT}, m_bSingle || m_bApplyNoPrint);
    // Filling the page is offered for a single picture only.
    EnableItems({IDC_GP_FULL_PAGE}, m_bSingle != 0);
    ShowItems({IDC_GP_APPLY_EDGES, IDC_GP_APPLY_HEIGHT, IDC_GP_APPLY_ANGLE, IDC_GP_APPLY_NO_PRINT, IDC_GP_APPLY_EQUAL},
              !m_bSingle);
}

void CBitmapProperDlg::OnSizeTyped(bool width)
{
    if (m_bCoupling || !IsTicked(IDC_GP_EQUAL))
        return;
    // Both sizes come from the controls, because the members do not yet know what is being typed.
    const BoxSize typed{GetDlgItemDouble(IDC_GP_WIDTH), GetDlgItemDouble(IDC_GP_HEIGHT)};
    const BoxSize coupled =
        width ? CoupleWidth(typed, Ratio(), m_dMaxX, m_dMaxY) : CoupleHeight(typed, Ratio(), m_dMaxX, m_dMaxY);
    m_bCoupling = true;
    // Only a field whose value really changes is rewritten, which normally leaves the text under
    // the cursor alone.
    if (coupled.width != typed.width)
        SetDlgItemDouble(IDC_GP_WIDTH, coupled.width);
    if (coupled.height != typed.height)
        SetDlgItemDouble(IDC_GP_HEIGHT, coupled.height);
    m_bCoupling = false;
}

void CBitmapProperDlg::OnFixRatio()
{
    m_bCoupling = true;
    if (IsTicked(IDC_GP_EQUAL)) {
        const BoxSize fitted = FitToRatio({GetDlgItemDouble(IDC_GP_WIDTH), GetDlgItemDouble(IDC_GP_HEIGHT)}, Ratio());
        SetDlgItemDouble(IDC_GP_WIDTH, fitted.width);
        SetDlgItemDouble(IDC_GP_HEIGHT, fitted.height);
    } else {
        // Unticking brings back the sizes of the last exchange; anything typed since then is
        // dropped.
        SetDlgItemDouble(IDC_GP_WIDTH, m_dWidth);
        SetDlgItemDouble(IDC_GP_HEIGHT, m_dHeight);
    }
    m_bCoupling = false;
}

void CBitmapProperDlg::OnFullPage()
{
    m_bCoupling = true;
    // The paper's own centre and size (not a fixed sheet's).
    const bool full = IsTicked(IDC_GP_FULL_PAGE);
    // On paper of 210 x 297 mm the centre becomes 105 and 148.5. The sizes ignore the picture's
    // ratio, so without the flag above a ticked ratio box would change the height again. Unticking
    // restores the members' values.
    SetDlgItemDouble(IDC_GP_XPOS, full ? m_dMaxX / 2 : m_dXPos);
    SetDlgItemDouble(IDC_GP_YPOS, full ? m_dMaxY / 2 : m_dYPos);
    SetDlgItemDouble(IDC_GP_WIDTH, full ? m_dMaxX : m_dWidth);
    SetDlgItemDouble(IDC_GP_HEIGHT, full ? m_dMaxY : m_dHeight);
    SetDlgItemDouble(IDC_GP_ANGLE, full ? 0 : m_dAngle);
    m_bCoupling = false;
}

void CBitmapProperDlg::OnApplyAndSend()
{
    // A refused field writes nothing, so nothing is sent behind either.
    if (OnApply(IDC_GP_APPLY) && m_bNoPrint && m_target.sendToBack)
        m_target.sendToBack();
}

void CBitmapProperDlg::OnOK()
{
    // OnApply must come first in the condition: m_bNoPrint is then tested after the apply has run,
    // and a failed apply ends the evaluation. The callback is optional and therefore tested before
    // the call.
    if (OnApply(IDOK) && m_bNoPrint && m_target.sendToBack)
        m_target.sendToBack();
}
