/*
 * Edits a polygon's corners and sides on top of the edge-and-fill level, which does the shared
 * reading and writing. After the base class has written an object, its bounding box and then its
 * position and size are brought up to date. In a multiple selection the side list is of use with
 * equal sides alone, so the controls and m_bApplyEdges are switched together.
 */
#include "forms/props/ui/PolygonProperDlg.h"
#include "ResourceIds.h"

#include "graphics/PolygonObject.h"

using namespace zor::forms;

CPolygonProperDlg::CPolygonProperDlg(const PropTarget& target, QWidget* parent)
    : CEdgeFillProperDlg(IDD_POLYGON_PROPER, target, parent)
{
    MapCommand(IDC_GP_EQUAL, [this] { OnEqualSidesPolygon(); });
    MapCommand(IDC_GP_APPLY_EDGES, [this] { OnApplySides(); });
}

void CPolygonProperDlg::GetObjectValues()
{
    CEdgeFillProperDlg::GetObjectValues();
    // A single object is written without apply ticks, so the flag starts cleared.
    if (m_bSingle)
        m_bApplyEdges = 0;
}

void CPolygonProperDlg::SetObjectValues()
{
    CEdgeFillProperDlg::SetObjectValues();
    if (auto* o = dynamic_cast<graphics::CPolygonObject*>(m_target.object)) {
        o->CalcBoundingRect();
        o->SetPositionAndSize();
    }
}

void CPolygonProperDlg::SetSelectionValues()
{
    CEdgeFillProperDlg::SetSelectionValues();
    for (graphics::CGraObject* g : SelectedOfType()) {
        if (auto* o = dynamic_cast<graphics::CPolygonObject*>(g)) {
            o->CalcBoundingRect();
            o->SetPositionAndSize();
        }
    }
}

void CPolygonProperDlg::UpdateControls(bool keepList)
{
    CEdgeFillProperDlg::UpdateControls(keepList);
    // The hidden tick is cleared together with its flag; otherwise a tick set earlier would still
    // count at the next apply. This follows the base call so that its settings hold.
    if (!m_bSingle && !m_bEqualSides) {
        m_lstCorners.setEnabled(false);
        m_lstSides.setEnabled(false);
        ShowItems({IDC_GP_APPLY_EDGES}, false);
        CheckDlgButton(IDC_GP_APPLY_EDGES, 0);
        m_bApplyEdges = 0;
    }
}

void CPolygonProperDlg::OnApplySides()
{
    m_bApplyEdges = IsTicked(IDC_GP_APPLY_EDGES);
    m_lstSides.setEnabled(m_bApplyEdges != 0);
}

// A single polygon needs no more than the base handling, since its apply tick plays no part.
void CPolygonProperDlg::OnEqualSidesPolygon()
{
    OnEqualSidesChanged();
    if (m_bSingle)
        return;
    ShowItems({IDC_GP_APPLY_EDGES}, m_bEqualSides != 0);
    if (!m_bEqualSides) {
        m_lstCorners.setEnabled(false);
        m_lstSides.setEnabled(false);
        CheckDlgButton(IDC_GP_APPLY_EDGES, 0);
        m_bApplyEdges = 0;
    }
}
