/*
 * Edits a parallelogram through its corner and side lists. An edited row arrives as tab-separated
 * text, the changed cell is found, and m_aPoints recomputes the shape before both lists are
 * refilled. Each refill is followed by unlocking the angle column again, so new paths that refill
 * the lists need that step too.
 */
#include "forms/props/ui/RhombusProperDlg.h"
#include "ResourceIds.h"

#include "graphics/RhombusObject.h"

using namespace zor::forms;

CRhombusProperDlg::CRhombusProperDlg(const PropTarget& target, QWidget* parent)
    : CEdgeFillProperDlg(IDD_RHOMBUS_PROPER, target, parent)
{
    MapCommand(IDC_GP_EQUAL, [this] { OnEqualSidesRhombus(); });
    MapCommand(IDC_GP_APPLY_EDGES, [this] {
        m_bApplyEdges = IsTicked(IDC_GP_APPLY_EDGES);
        m_lstSides.setEnabled(m_bApplyEdges != 0);
    });
}

void CRhombusProperDlg::SetObjectValues()
{
    CEdgeFillProperDlg::SetObjectValues();
    if (auto* o = dynamic_cast<graphics::CRhombusObject*>(m_target.object))
        o->SetPositionAndSize();
}

void CRhombusProperDlg::SetSelectionValues()
{
    CEdgeFillProperDlg::SetSelectionValues();
    for (graphics::CGraObject* g : SelectedOfType()) {
        auto* o = dynamic_cast<graphics::CRhombusObject*>(g);
        if (!o)
            continue;
        // Two lengths are enough because opposite sides are equal. They go from millimetres to
        // model units: 25.5 mm becomes 2550.
        if (m_bApplyEdges && !m_bEqualSides) {
            const double lengths[2] = {m_aPoints.SideLength(0) * 100, m_aPoints.SideLength(1) * 100};
            o->ChangeSize(lengths);
        }
        o->SetPositionAndSize();
    }
}

void CRhombusProperDlg::UpdateControls(bool keepList)
{
    CEdgeFillProperDlg::UpdateControls(keepList);
    // A rhombus keeps its angles editable, also with equal sides.
    m_lstCorners.SetEditOnlyClckCol(3, true);
    m_lstCorners.DeleteColBkColor(3);
}

// The first two inner angles and the orientation in the angle field are kept; only the side
// lengths change.
void CRhombusProperDlg::SetEqualSides(double sideMm)
{
    m_aPoints.SetRhombus({sideMm * 100, sideMm * 100}, {m_aPoints.InnerAngle(0), m_aPoints.InnerAngle(1)},
                         GetDlgItemDouble(IDC_GP_ANGLE));
    FillEdgeLists();
    UpdateControls(true);
}

void CRhombusProperDlg::OnEqualSidesRhombus()
{
    m_bEqualSides = IsTicked(IDC_GP_EQUAL);
    // The shape needs its four corners before a shortest side can be used. Unticking reloads the
    // points, which drops the equalised lengths.
    if (m_bEqualSides && m_aPoints.Count() > 3)
        SetEqualSides(ShortestListedSide());
    else if (!m_bEqualSides)
        ReloadPoints();
    m_lstCorners.SetEditOnlyClckCol(3, true);
    m_lstCorners.DeleteColBkColor(3);
}

void CRhombusProperDlg::OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text)
{
    const QStringList cells = text.split(QLatin1Char('\t'));
    const double orientation = GetDlgItemDouble(IDC_GP_ANGLE);
    if (list == &m_lstCorners) {
        // The rows as they stand before the edit show which cell was changed. The first differing
        // cell among columns 1 to 3 is applied and the rest are ignored, since one edit already
        // recomputes the other corners.
        const QList<QStringList> before = m_aPoints.CornerRows();
        if (row < 0 || row >= before.size())
            return;
        for (int c = 1; c < cells.size() && c < 4; ++c) {
            if (cells[c] == before[row][c])
                continue;
            // Column 3 holds the angle, columns 1 and 2 the coordinates.
            if (c == 3) {
                m_aPoints.SetRhombusAngle(row, cells[c].toDouble(), orientation);
            } else {
                // The shape is fixed: a corner moved moves them all.
                m_aPoints.SetCornerCoord(row, c, cells[c].toDouble(), true);
                ShowCentroid();
            }
            break;
        }
        FillEdgeLists();
        m_lstCorners.SetEditOnlyClckCol(3, true);
        m_lstCorners.DeleteColBkColor(3);
        return;
    }
    // With equal sides a typed length goes to all four; otherwise to the row's side and its
    // opposite.
    if (list == &m_lstSides && cells.size() > 1) {
        if (m_bEqualSides)
            SetEqualSides(cells[1].toDouble());
        else
            m_aPoints.SetRhombusSide(row, cells[1].toDouble(), orientation);
        FillEdgeLists();
        m_lstCorners.SetEditOnlyClckCol(3, true);
        m_lstCorners.DeleteColBkColor(3);
        return;
    }
    CEdgeFillProperDlg::OnSetDispInfo(list, row, itemData, text);
}
