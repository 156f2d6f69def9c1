/*
 * Edits a line as length and direction, although the object stores a rectangle. Reading turns the
 * rectangle's width and height into length and angle; applying turns them back, through the base
 * class for a single line or about each line's own centre for a selection. While the dialog is
 * open, handlers keep dependent fields in step: a ticked direction box fixes the angle, and a
 * style other than solid goes with pen width 1. They work on the controls, and most members follow
 * only at the next data exchange.
 */
#include "forms/props/ui/LineProperDlg.h"
#include "ResourceIds.h"

#include "forms/props/PropUnits.h"

#include "graphics/LineObject.h"
#include "graphics/Rounding.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "ui/DataExchange.h"
#include "stringids/formprops.h"

#include <QComboBox>

#include <cmath>
#include <numbers>

using namespace zor::forms;

CLineProperDlg::CLineProperDlg(const PropTarget& target, QWidget* parent)
    : CGraColorProperDlg(IDD_LINE_PROPER, target, parent)
{
    MapCommand(IDC_GP_HORIZONTAL, [this] { OnDirectionFlag(true); });
    MapCommand(IDC_GP_VERTICAL, [this] { OnDirectionFlag(false); });
    MapNotify(IDC_GP_LINE_STYLE, CBN_SELCHANGE, [this] { OnStyle(); });
    MapNotify(IDC_GP_LINE_WIDTH, EN_KILLFOCUS, [this] { OnWidthLeft(); });
    MapNotify(IDC_GP_ANGLE, EN_KILLFOCUS, [this] { OnDirectionLeft(); });
    MapCommand(IDC_GP_APPLY_LENGTH, [this] {
        m_bApplyLength = IsTicked(IDC_GP_APPLY_LENGTH);
        EnableItems({IDC_GP_LENGTH_LABEL, IDC_GP_LENGTH_UNIT, IDC_GP_LENGTH}, m_bApplyLength != 0);
    });
    // The angle field is missing from this list because EnableDirection decides on it, taking the
    // two direction boxes into account as well.
    MapCommand(IDC_GP_APPLY_ANGLE, [this] {
        m_bApplyAngle = IsTicked(IDC_GP_APPLY_ANGLE);
        EnableItems({IDC_GP_ANGLE_LABEL, IDC_GP_ANGLE_UNIT, IDC_GP_HORIZONTAL, IDC_GP_VERTICAL}, m_bApplyAngle != 0);
        EnableDirection();
    });
    MapCommand(IDC_GP_APPLY_WIDTH, [this] {
        m_bApplyWidth = IsTicked(IDC_GP_APPLY_WIDTH);
        EnableItems({IDC_GP_WIDTH_LABEL, IDC_GP_LINE_WIDTH}, m_bApplyWidth != 0);
    });
    MapCommand(IDC_GP_APPLY_STYLE, [this] {
        m_bApplyStyle = IsTicked(IDC_GP_APPLY_STYLE);
        EnableItems({IDC_GP_STYLE_LABEL, IDC_GP_LINE_STYLE}, m_bApplyStyle != 0);
    });
}

bool CLineProperDlg::OnInitDialog()
{
    // The list is filled before the base init so that the exchange has entries to select from.
    // Their order matters: the index is stored as the pen style, 0 solid, 1 dash, 2 dot.
    if (auto* styles = GetDlgItem<QComboBox>(IDC_GP_LINE_STYLE)) {
        styles->clear();
        for (unsigned id : {IDS_FP_STYLE_SOLID, IDS_FP_STYLE_DASH, IDS_FP_STYLE_DOT})
            styles->addItem(zor::LoadString(id));
    }
    return CGraColorProperDlg::OnInitDialog();
}

void CLineProperDlg::DoDataExchange(CDataExchange* pDX)
{
    CGraColorProperDlg::DoDataExchange(pDX);
    // No line can be longer than the paper's diagonal: 210 by 297 mm allows about 363.74 mm.
    const double diagonal = Hundredths(std::sqrt(m_dMaxX * m_dMaxX + m_dMaxY * m_dMaxY));
    DDX_Text(pDX, IDC_GP_LENGTH, m_dLength);
    DDV_MinMaxDouble(pDX, m_dLength, 0, diagonal);
    DDX_Text(pDX, IDC_GP_ANGLE, m_dLineAngle);
    DDV_MinMaxDouble(pDX, m_dLineAngle, -90, 90);
    DDX_Text(pDX, IDC_GP_LINE_WIDTH, m_nLineWidth);
    DDV_MinMaxInt(pDX, m_nLineWidth, 1, 100);
    DDX_CBIndex(pDX, IDC_GP_LINE_STYLE, m_nLineStyle);
    DDX_Check(pDX, IDC_GP_HORIZONTAL, m_bHorizontal);
    DDX_Check(pDX, IDC_GP_VERTICAL, m_bVertical);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_LENGTH, m_bApplyLength);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_ANGLE, m_bApplyAngle);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_WIDTH, m_bApplyWidth);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_STYLE, m_bApplyStyle);
}

void CLineProperDlg::GetObjectValues()
{
    CGraColorProperDlg::GetObjectValues();
    auto* o = dynamic_cast<graphics::CLineObject*>(m_target.object);
    if (!o)
        return;
    // Uses the width and height the base call has just read, so that call must come first.
    const LineShape shown = LineFromSize(m_dWidth, m_dHeight);
    m_dLength = shown.length;
    m_dLineAngle = shown.angle;
    m_nLineWidth = o->m_nPenWidth;
    // Styles above 2 have no list entry and show as solid.
    m_nLineStyle = o->m_nPenStyle <= 2 ? o->m_nPenStyle : 0;
    m_bHorizontal = o->m_nHorz;
    m_bVertical = o->m_nVert;
    m_crColor1 = o->m_crColour;
    if (m_bSingle)
        m_bApplyLength = m_bApplyAngle = m_bApplyWidth = m_bApplyStyle = 0;
}

void CLineProperDlg::SetObjectValues()
{
    auto* o = dynamic_cast<graphics::CLineObject*>(m_target.object);
    if (!o)
        return;
    // The base class writes m_dWidth and m_dHeight into the rectangle, so both must be worked out
    // from length and angle before it is called.
    const QPointF size = LineSize(m_dLength, m_dLineAngle);
    m_dWidth = size.x();
    m_dHeight = size.y();
    CGraColorProperDlg::SetObjectValues();
    o->m_nPenWidth = m_nLineWidth;
    // Without a selected entry the index is -1, which is stored as solid.
    o->m_nPenStyle = std::max(0, m_nLineStyle);
    o->m_nHorz = m_bHorizontal;
    o->m_nVert = m_bVertical;
    o->SetModifiers();
    o->m_crColour = m_crColor1;
}

void CLineProperDlg::SetSelectionValues()
{
    constexpr double kLpDeg = std::numbers::pi / 180.0;
    for (graphics::CGraObject* g : SelectedOfType()) {
        auto* o = dynamic_cast<graphics::CLineObject*>(g);
        if (!o)
            continue;
        const graphics::WinRect r = o->GetRect();
        const double ownWidth = (r.right - r.left) * 0.01;
        const double ownHeight = (r.top - r.bottom) * 0.01;
        // What is not ticked comes from the line itself. A rectangle of 3000 by 4000 units is 30
        // by 40 mm, so length 50 at about 53.13 degrees; with only the length ticked and set to
        // 100 it becomes 60 by 80 mm, growing by 1500 units on the left and right and 2000 at top
        // and bottom.
        const double c = m_bApplyLength ? m_dLength : std::hypot(ownWidth, ownHeight);
        double a = std::atan2(ownHeight, ownWidth);
        if (m_bApplyAngle) {
            a = m_dLineAngle * kLpDeg;
            o->m_nHorz = m_bHorizontal;
            o->m_nVert = m_bVertical;
        }
        if (m_bApplyLength || m_bApplyAngle) {
            SetObjectWidth(*o, MmToModel(std::cos(a) * c));
            // The height keeps its sign: a negative angle puts bottom above top, which is how the
            // rectangle tells a falling line from a rising one.
            SetObjectHeight(*o, graphics::Round(std::sin(a) * c * 100));
        }
        if (m_bApplyWidth)
            o->m_nPenWidth = m_nLineWidth;
        if (m_bApplyColor1)
            o->m_crColour = m_crColor1;
        if (m_bApplyStyle)
            o->m_nPenStyle = std::max(0, m_nLineStyle);
        o->SetModifiers();
    }
}

void CLineProperDlg::EnableDirection()
{
    // Reads the boxes and not the members, which are still old when a click handler calls this.
    const bool flag = IsTicked(IDC_GP_HORIZONTAL) || IsTicked(IDC_GP_VERTICAL);
    EnableItems({IDC_GP_ANGLE}, !flag && (m_bSingle || m_bApplyAngle));
}

void CLineProperDlg::UpdateControls(bool keepList)
{
    CGraColorProperDlg::UpdateControls(keepList);
    EnableItems({IDC_GP_LENGTH_LABEL, IDC_GP_LENGTH_UNIT, IDC_GP_LENGTH}, m_bSingle || m_bApplyLength);
    EnableItems({IDC_GP_ANGLE_LABEL, IDC_GP_ANGLE_UNIT, IDC_GP_HORIZONTAL, IDC_GP_VERTICAL},
                m_bSingle || m_bApplyAngle);
    EnableItems({IDC_GP_WIDTH_LABEL, IDC_GP_LINE_WIDTH}, m_bSingle || m_bApplyWidth);
    EnableItems({IDC_GP_STYLE_LABEL, IDC_GP_LINE_STYLE}, m_bSingle || m_bApplyStyle);
    EnableDirection();
    ShowItems({IDC_GP_APPLY_LENGTH, IDC_GP_APPLY_ANGLE, IDC_GP_APPLY_WIDTH, IDC_GP_APPLY_STYLE}, !m_bSingle);
}

void CLineProperDlg::OnDirectionFlag(bool horizontal)
{
    const int own = horizontal ? IDC_GP_HORIZONTAL : IDC_GP_VERTICAL;
    const int other = horizontal ? IDC_GP_VERTICAL : IDC_GP_HORIZONTAL;
    if (IsTicked(own)) {
        CheckDlgButton(other, 0);
        // The fixed angle goes through the field, so the next apply reads 0 or 90 from there even
        // though the field is disabled.
        SetDlgItemDouble(IDC_GP_ANGLE, horizontal ? 0 : 90);
    } else {
        // Brings back the angle of the last exchange, not one typed since: with 30 exchanged and
        // 45 typed, ticking and unticking leaves 30.
        SetDlgItemDouble(IDC_GP_ANGLE, m_dLineAngle);
    }
    EnableDirection();
}

void CLineProperDlg::OnStyle()
{
    auto* styles = GetDlgItem<QComboBox>(IDC_GP_LINE_STYLE);
    // Dashes and dots are drawn only with the thinnest pen.
    if (styles && styles->currentIndex() > 0)
        SetDlgItemInt(IDC_GP_LINE_WIDTH, 1);
}

void CLineProperDlg::OnDirectionLeft()
{
    const double direction = GetDlgItemDouble(IDC_GP_ANGLE);
    if (direction >= -90 && direction <= 90)
        return;
    AfxMessageBox(zor::FormatString(IDS_PARSE_REAL_RANGE, -90.0, 90.0), MB_OK | MB_ICONEXCLAMATION);
    if (QWidget* field = GetDlgItem(IDC_GP_ANGLE))
        field->setFocus();
}

void CLineProperDlg::OnWidthLeft()
{
    auto* styles = GetDlgItem<QComboBox>(IDC_GP_LINE_STYLE);
    // The counterpart of OnStyle: any width but 1 forces solid. Index 0 makes OnStyle do nothing,
    // so the two cannot chase each other.
    if (styles && GetDlgItemInt(IDC_GP_LINE_WIDTH) != 1)
        styles->setCurrentIndex(0);
}
