/*
 * Keeps a polygon's corners in a working copy, m_aPoints, and shows them in a corner list and a
 * side list. GetObjectValues loads the copy and SetObjectValues writes it back; in between, a cell
 * edit, the position and angle fields and the equal sides box change only the copy and then refill
 * both lists. OnEndLabelEdit checks the typed row and OnSetDispInfo carries it into the copy.
 * Separately, SetCornerNumbers switches the corner numbers on the form, and each step that changes
 * or leaves the object takes them off before it calls the base class.
 */
#include "forms/props/ui/EdgeFillProperDlg.h"
#include "ResourceIds.h"

#include "graphics/ObjectTracker.h"
#include "graphics/PolygonObject.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "stringids/formprops.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <limits>

using namespace zor::forms;

CEdgeFillProperDlg::CEdgeFillProperDlg(unsigned templateId, const PropTarget& target, QWidget* parent)
    : CFilledFormProperDlg(templateId, target, parent)
{
    m_lstCorners.SetListener(this);
    m_lstSides.SetListener(this);
    MapCommand(IDC_GP_EQUAL, [this] { OnEqualSidesChanged(); });
    MapCommand(IDC_GP_APPLY_EDGES, [this] {
        m_bApplyEdges = IsTicked(IDC_GP_APPLY_EDGES);
        m_lstCorners.setEnabled(m_bApplyEdges != 0);
        m_lstSides.setEnabled(m_bApplyEdges != 0);
    });
    MapCommand(IDC_GP_APPLY_EQUAL, [this] {
        m_bApplyEqual = IsTicked(IDC_GP_APPLY_EQUAL);
        EnableItems({IDC_GP_EQUAL}, m_bApplyEqual != 0);
    });
    // Typing in the position and angle fields only sets a flag. The corners follow when the field
    // loses the focus, so a half-typed number such as the 1 of 125 moves nothing.
    MapNotify(IDC_GP_XPOS, EN_CHANGE, [this] { m_bPosChanged = true; });
    MapNotify(IDC_GP_YPOS, EN_CHANGE, [this] { m_bPosChanged = true; });
    MapNotify(IDC_GP_XPOS, EN_KILLFOCUS, [this] { OnPositionLeft(); });
    MapNotify(IDC_GP_YPOS, EN_KILLFOCUS, [this] { OnPositionLeft(); });
    MapNotify(IDC_GP_ANGLE, EN_CHANGE, [this] { m_bAngleChanged = true; });
    MapNotify(IDC_GP_ANGLE, EN_KILLFOCUS, [this] { OnAngleLeft(); });
}

void CEdgeFillProperDlg::SetCornerNumbers(bool on)
{
    // Callers that want the numbers back later must save m_bNumbers before they switch them off,
    // since this overwrites it.
    m_bNumbers = on;
    if (graphics::CGraObject* o = m_target.object) {
        unsigned& style = o->Tracker().m_nStyle;
        // Only the numbered bit changes; the tracker's other style bits stay as they are.
        style = on ? style | graphics::CObjectTracker::kNumbered : style & ~graphics::CObjectTracker::kNumbered;
    }
    if (m_target.redraw)
        m_target.redraw();
}

void CEdgeFillProperDlg::ShowDialog(bool show)
{
    CFilledFormProperDlg::ShowDialog(show);
    SetCornerNumbers(show);
}

void CEdgeFillProperDlg::SetObject(graphics::CGraObject* object, const QList<graphics::CGraObject*>& selection)
{
    // The numbers move with the dialog to its new object.
    const bool numbers = m_bNumbers;
    // This has to come before the base call, while m_target still names the old object, or the old
    // object would keep its numbers.
    if (numbers && object != m_target.object)
        SetCornerNumbers(false);
    CFilledFormProperDlg::SetObject(object, selection);
    if (numbers)
        SetCornerNumbers(true);
}

void CEdgeFillProperDlg::OnOK()
{
    // Saved here because the next call clears m_bNumbers.
    const bool numbers = m_bNumbers;
    SetCornerNumbers(false);
    CFilledFormProperDlg::OnOK();
    // A refused value keeps the dialog open, and its numbers with it.
    if (numbers && isVisible())
        SetCornerNumbers(true);
}

void CEdgeFillProperDlg::OnCancel()
{
    if (m_bNumbers)
        SetCornerNumbers(false);
    CFilledFormProperDlg::OnCancel();
}

bool CEdgeFillProperDlg::OnApply(int id)
{
    const bool numbers = m_bNumbers;
    if (numbers)
        SetCornerNumbers(false);
    // The object is written with its numbers off. After IDOK they stay off here, because OnOK
    // decides by the dialog's visibility whether they return.
    const bool done = CFilledFormProperDlg::OnApply(id);
    if (numbers && id != IDOK)
        SetCornerNumbers(true);
    return done;
}

void CEdgeFillProperDlg::showEvent(QShowEvent* event)
{
    // With a viewport of 170 and a number column of 50 the length column gets 120; it is never
    // made narrower than 60.
    CFilledFormProperDlg::showEvent(event);
    // Shown, the narrow side list has its size: the length takes what the numbers leave.
    if (m_columnsMade)
        m_lstSides.SetColumnWidth(1, std::max(60, m_lstSides.viewport()->width() - m_lstSides.GetColumnWidth(0)));
}

void CEdgeFillProperDlg::DoDataExchange(CDataExchange* pDX)
{
    CFilledFormProperDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GP_CORNERS, m_lstCorners);
    DDX_Control(pDX, IDC_GP_SIDES, m_lstSides);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_EDGES, m_bApplyEdges);
    // A template without the equal sides box leaves m_bEqualSides as the object gave it.
    if (HasDlgItem(IDC_GP_EQUAL))
        DDX_Check(pDX, IDC_GP_EQUAL, m_bEqualSides);
    DDX_ApplyBox(pDX, IDC_GP_APPLY_EQUAL, m_bApplyEqual);
}

void CEdgeFillProperDlg::GetObjectValues()
{
    CFilledFormProperDlg::GetObjectValues();
    auto* o = dynamic_cast<graphics::CPolygonObject*>(m_target.object);
    if (!o)
        return;
    m_bEqualSides = o->GetEqualSize();
    // The copy is replaced as a whole, so edits that were not applied are gone after a reload.
    m_aPoints = CEdgePoints(o->GetPoints());
    // Before the first UpdateControls there are no columns to fill; that call creates them and
    // fills the lists itself.
    if (m_columnsMade)
        FillEdgeLists();
    if (m_bSingle)
        m_bApplyEqual = 0;
}

void CEdgeFillProperDlg::SetObjectValues()
{
    CFilledFormProperDlg::SetObjectValues();
    auto* o = dynamic_cast<graphics::CPolygonObject*>(m_target.object);
    if (!o)
        return;
    o->SetEqualSize(m_bEqualSides);
    // The corners go in after the base class has set centre, size and angle, so the working copy
    // has the last word on them.
    o->SetPoints(m_aPoints.Points());
}

void CEdgeFillProperDlg::SetSelectionValues()
{
    CFilledFormProperDlg::SetSelectionValues();
    for (graphics::CGraObject* g : SelectedOfType()) {
        auto* o = dynamic_cast<graphics::CPolygonObject*>(g);
        if (!o)
            continue;
        if (m_bApplyEqual)
            o->SetEqualSize(m_bEqualSides);
        // The flag is read after it may just have been set, so this covers polygons made equal by
        // this apply as well as those that already were.
        if (o->GetEqualSize()) {
            double side = std::numeric_limits<double>::max();
            if (m_bApplyEdges) {
                // The list holds millimetres, the object hundredths of them: a side of 12.5
                // becomes 1250.
                side = m_aPoints.SideLength(0) * 100;
            } else {
                // Without a typed length each polygon takes its own shortest side. One without
                // points leaves the start value in place and is not resized.
                for (int i = 0; i < o->GetPoints().size(); ++i)
                    side = std::min(side, o->GetSideLength(i));
            }
            if (side < std::numeric_limits<double>::max())
                o->MakeEqualSize(side);
        }
        // The base class leaves the angle of a multiple selection alone, so it is set at this
        // level.
        if (m_bApplyAngle)
            o->SetAngle(m_dAngle);
    }
}

void CEdgeFillProperDlg::CreateColumns()
{
    // UpdateControls calls this each time; the flag lets the columns be made once, and a template
    // without the corner list gets none.
    if (m_columnsMade || !HasDlgItem(IDC_GP_CORNERS))
        return;
    m_columnsMade = true;
    m_lstCorners.InsertColumn(0, zor::LoadString(IDS_FP_COL_CORNER), LVCFMT_CENTER, 50);
    m_lstCorners.InsertColumn(1, zor::LoadString(IDS_FP_COL_X), LVCFMT_CENTER, 100);
    m_lstCorners.InsertColumn(2, zor::LoadString(IDS_FP_COL_Y), LVCFMT_CENTER, 100);
    m_lstCorners.InsertColumn(3, zor::LoadString(IDS_FP_COL_ANGLE), LVCFMT_CENTER, 100);
    m_lstSides.InsertColumn(0, zor::LoadString(IDS_FP_COL_SIDE), LVCFMT_CENTER, 50);
    m_lstSides.InsertColumn(1, zor::LoadString(IDS_FP_COL_LENGTH), LVCFMT_CENTER, 100);
    for (int c : {1, 2, 3})
        m_lstCorners.SetEditOnlyClckCol(c, true);
    m_lstCorners.SetEditDirect(true);
    m_lstSides.SetEditOnlyClckCol(1, true);
    m_lstSides.SetEditDirect(true);
}

void CEdgeFillProperDlg::UpdateControls(bool keepList)
{
    CFilledFormProperDlg::UpdateControls(keepList);
    CreateColumns();
    // Corner positions belong to one polygon, while a side length can be given to a whole
    // selection once its box is ticked.
    m_lstCorners.setEnabled(m_bSingle != 0);
    m_lstSides.setEnabled(m_bSingle || m_bApplyEdges);
    EnableItems({IDC_GP_EQUAL}, m_bSingle || m_bApplyEqual);
    ShowItems({IDC_GP_APPLY_EDGES, IDC_GP_APPLY_EQUAL}, !m_bSingle);
    FillEdgeLists();
}

void CEdgeFillProperDlg::FillEdgeLists()
{
    if (!m_columnsMade)
        return;
    // Both lists are rebuilt from m_aPoints, because one changed corner also alters neighbouring
    // lengths and angles.
    m_lstCorners.DeleteAllItems();
    m_lstSides.DeleteAllItems();
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QList<QStringList> corners = m_aPoints.CornerRows();
    for (int i = 0; i < corners.size(); ++i) {
        m_lstCorners.InsertItem(i, corners[i][0]);
        for (int c = 1; c < corners[i].size(); ++c)
            m_lstCorners.SetItemText(i, c, corners[i][c]);
    }
    const QList<QStringList> sides = m_aPoints.SideRows();
    for (int i = 0; i < sides.size(); ++i) {
        m_lstSides.InsertItem(i, sides[i][0]);
        m_lstSides.SetItemText(i, 1, sides[i][1]);
    }
    m_lstCorners.SetColBkColor(0, face);
    m_lstSides.SetColBkColor(0, face);
    // The inner angles follow from equal sides and cannot be typed then.
    m_lstCorners.SetEditOnlyClckCol(3, !m_bEqualSides);
    if (m_bEqualSides)
        m_lstCorners.SetColBkColor(3, face);
    else
        m_lstCorners.DeleteColBkColor(3);
}

void CEdgeFillProperDlg::ReloadPoints()
{
    // Takes the object's own corners again and drops what was changed in the copy.
    if (auto* o = dynamic_cast<graphics::CPolygonObject*>(m_target.object))
        m_aPoints = CEdgePoints(o->GetPoints());
    FillEdgeLists();
}

int CEdgeFillProperDlg::OnEndLabelEdit(CRepListCtrl*, int, quintptr, QString& text)
{
    QStringList cells = text.split(QLatin1Char('\t'));
    for (int i = 1; i < cells.size(); ++i) {
        const QString cell = cells[i].trimmed();
        if (!IsCellNumber(cell)) {
            AfxMessageBox(zor::FormatString(IDS_FP_BAD_CELL, cell), MB_OK);
            return 1;
        }
        cells[i] = cell;
    }
    text = cells.join(QLatin1Char('\t'));
    return 0;
}

// Finds the edited cell by comparing the row with the texts of the working copy. Cells whose text
// is unchanged are not written back, so their rounded display does not replace the exact values.
void CEdgeFillProperDlg::OnSetDispInfo(CRepListCtrl* list, int row, quintptr, const QString& text)
{
    const QStringList cells = text.split(QLatin1Char('\t'));
    if (list == &m_lstCorners) {
        const QList<QStringList> before = m_aPoints.CornerRows();
        if (row < 0 || row >= before.size())
            return;
        for (int c = 1; c < cells.size() && c < 4; ++c) {
            if (cells[c] == before[row][c])
                continue;
            const double v = cells[c].toDouble();
            if (c == 3) {
                if (!m_bEqualSides)
                    m_aPoints.SetCornerAngle(row, v);
            } else {
                m_aPoints.SetCornerCoord(row, c, v, m_bEqualSides != 0);
                ShowCentroid();
            }
            // One edit changes one cell, and after it the other texts in before are out of date,
            // so the search ends here.
            break;
        }
    } else if (list == &m_lstSides && cells.size() > 1) {
        const double v = cells[1].toDouble();
        // With equal sides a length typed in one row holds for the whole polygon.
        if (m_bEqualSides)
            SetEqualSides(v);
        else
            m_aPoints.SetSideLength(row, v);
    }
    FillEdgeLists();
}

void CEdgeFillProperDlg::ShowCentroid()
{
    // Model units are hundredths of a millimetre with y pointing the other way: a centroid of
    // (1250, -3000) is shown as 12.5 and 30.
    const QPoint c = m_aPoints.Centroid();
    SetDlgItemDouble(IDC_GP_XPOS, c.x() * 0.01);
    SetDlgItemDouble(IDC_GP_YPOS, c.y() * -0.01);
    // Filling the fields can raise their change notice; without this reset, leaving a field would
    // move the corners to the rounded position.
    m_bPosChanged = false;
}

void CEdgeFillProperDlg::SetEqualSides(double sideMm)
{
    m_aPoints.SetEqualSides(sideMm, m_dAngle);
    FillEdgeLists();
}

// Sides of 40, 25 and 30 give 25; without corners the result is 0.
double CEdgeFillProperDlg::ShortestListedSide() const
{
    double shortest = 0;
    for (int i = 0; i < m_aPoints.Count(); ++i) {
        const double l = m_aPoints.SideLength(i);
        if (i == 0 || l < shortest)
            shortest = l;
    }
    return shortest;
}

void CEdgeFillProperDlg::OnEqualSidesChanged()
{
    m_bEqualSides = IsTicked(IDC_GP_EQUAL);
    if (m_bEqualSides) {
        // Two corners or fewer make no polygon to even out, so only the lists are refreshed.
        if (m_aPoints.Count() > 2)
            SetEqualSides(ShortestListedSide());
        else
            FillEdgeLists();
    } else {
        // Unticking goes back to the object's corners, which also drops other edits not yet
        // applied.
        ReloadPoints();
    }
}

void CEdgeFillProperDlg::OnPositionLeft()
{
    if (!m_bPosChanged)
        return;
    m_bPosChanged = false;
    m_aPoints.MoveCentroidTo(GetDlgItemDouble(IDC_GP_XPOS), GetDlgItemDouble(IDC_GP_YPOS));
    FillEdgeLists();
}

void CEdgeFillProperDlg::OnAngleLeft()
{
    if (!m_bAngleChanged)
        return;
    m_bAngleChanged = false;
    const double v = GetDlgItemDouble(IDC_GP_ANGLE);
    // Rotate needs the old and the new angle, so m_dAngle may change only after this call.
    m_aPoints.Rotate(m_dAngle, v);
    m_dAngle = v;
    FillEdgeLists();
}
