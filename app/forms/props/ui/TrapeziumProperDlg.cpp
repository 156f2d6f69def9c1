/*
 * Carries a trapezium's corners, sides and inner angle between the dialog's controls, the point
 * model m_aPoints and the objects. A typed cell arrives in OnSetDispInfo, goes to the corner or
 * side handler by its list, changes m_aPoints and is shown again from there. SetObjectValues
 * writes the angle to the target object, SetSelectionValues writes the ticked groups to each
 * selected trapezium. The exchange and value overrides run the base class first and then add the
 * trapezium's own part.
 */
#include "forms/props/ui/TrapeziumProperDlg.h"
#include "ResourceIds.h"

#include "forms/props/PropUnits.h"

#include "graphics/Rounding.h"
#include "graphics/TrapeziumObject.h"
#include "ui/DataExchange.h"

using namespace zor::forms;

CTrapeziumProperDlg::CTrapeziumProperDlg(const PropTarget& target, QWidget* parent)
    : CEdgeFillProperDlg(IDD_TRAPEZIUM_PROPER, target, parent)
{
    MapCommand(IDC_GP_APPLY_EDGES, [this] {
        m_bApplyEdges = IsTicked(IDC_GP_APPLY_EDGES);
        m_lstSides.setEnabled(m_bApplyEdges != 0);
    });
    MapCommand(IDC_GP_APPLY_TRAP, [this] {
        m_bApplyTrapAngle = IsTicked(IDC_GP_APPLY_TRAP);
        EnableItems({IDC_GP_TRAP_LABEL, IDC_GP_TRAP_ANGLE, IDC_GP_TRAP_UNIT}, m_bApplyTrapAngle != 0);
    });
}

void CTrapeziumProperDlg::DoDataExchange(CDataExchange* pDX)
{
    CEdgeFillProperDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GP_TRAP_ANGLE, m_dTrapAngle);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_TRAP, m_bApplyTrapAngle);
}

void CTrapeziumProperDlg::GetObjectValues()
{
    CEdgeFillProperDlg::GetObjectValues();
    if (auto* o = dynamic_cast<graphics::CTrapeziumObject*>(m_target.object))
        m_dTrapAngle = Hundredths(o->m_dTrapAngle);
    // With a single object the apply box is hidden and UpdateControls enables the angle without
    // it, so the tick stays 0.
    if (m_bSingle)
        m_bApplyTrapAngle = 0;
}

void CTrapeziumProperDlg::SetObjectValues()
{
    CEdgeFillProperDlg::SetObjectValues();
    if (auto* o = dynamic_cast<graphics::CTrapeziumObject*>(m_target.object)) {
        o->m_dTrapAngle = m_dTrapAngle;
        o->SetPositionAndSize();
    }
}

void CTrapeziumProperDlg::SetSelectionValues()
{
    CEdgeFillProperDlg::SetSelectionValues();
    for (graphics::CGraObject* g : SelectedOfType()) {
        auto* o = dynamic_cast<graphics::CTrapeziumObject*>(g);
        if (!o)
            continue;
        if (m_bApplyEdges) {
            // Each trapezium by the dialog's rule: one the length would turn into no trapezium keeps its corners.
            CEdgePoints corners(o->GetPoints());
            // Only the side typed last is passed on. SideLength gives a hundredth of the unit
            // taken here, so 12.5 goes in as 1250, and each object's own rotation is used instead
            // of the dialog's.
            if (corners.SetTrapeziumSide(m_nEditedSide, m_aPoints.SideLength(m_nEditedSide) * 100, o->GetAngle()))
                o->SetPoints(corners.Points());
        }
        if (m_bApplyTrapAngle)
            o->m_dTrapAngle = m_dTrapAngle;
        // Comes after both changes, so that it works from the final corners and angle.
        o->SetPositionAndSize();
    }
}

void CTrapeziumProperDlg::UpdateControls(bool keepList)
{
    CEdgeFillProperDlg::UpdateControls(keepList);
    EnableItems({IDC_GP_TRAP_LABEL, IDC_GP_TRAP_ANGLE, IDC_GP_TRAP_UNIT}, m_bSingle || m_bApplyTrapAngle);
    ShowItems({IDC_GP_APPLY_TRAP}, !m_bSingle);
}

void CTrapeziumProperDlg::OnSetDispInfo(CRepListCtrl* list, int row, quintptr, const QString& text)
{
    const QStringList cells = text.split(QLatin1Char('\t'));
    if (list == &m_lstCorners)
        OnCornerEdited(row, cells);
    else if (list == &m_lstSides)
        OnSideEdited(row, cells);
}

void CTrapeziumProperDlg::OnCornerEdited(int row, const QStringList& cells)
{
    const QList<QStringList> before = m_aPoints.CornerRows();
    if (row < 0 || row >= before.size())
        return;
    // Columns 1 and 2 are the coordinates, 3 is the angle. The first cell whose text differs is
    // applied and the loop ends, because the change makes the other texts in before out of date.
    for (int c = 1; c < cells.size() && c < 4; ++c) {
        if (cells[c] == before[row][c])
            continue;
        if (c == 3) {
            // An angle that leaves no trapezium changes nothing; the refill shows the old one.
            m_aPoints.SetTrapeziumAngle(row, cells[c].toDouble(), GetDlgItemDouble(IDC_GP_ANGLE));
        } else {
            // The shape is fixed: a corner moved moves them all.
            m_aPoints.SetCornerCoord(row, c, cells[c].toDouble(), true);
            ShowCentroid();
        }
        break;
    }
    FillEdgeLists();
}

void CTrapeziumProperDlg::OnSideEdited(int row, const QStringList& cells)
{
    if (row < 0 || row >= m_aPoints.Count() || cells.size() < 2)
        return;
    // SetSelectionValues later reads this row to know which length to give the other trapeziums.
    m_nEditedSide = row;
    if (m_aPoints.SetTrapeziumSide(row, cells[1].toDouble() * 100, GetDlgItemDouble(IDC_GP_ANGLE)))
        FillEdgeLists();
    else
        m_lstSides.SetItemText(row, 1, graphics::CvtDoubleToText(m_aPoints.SideLength(row)));
}
