/*
 * Edits a triangle by its corners and sides while holding it to a rule: equal-sided, isosceles or
 * right-angled at m_nCorner. The rule handlers read their check box, compute three side lengths
 * from the listed ones and pass them to Rebuild, which changes m_aPoints and refills the lists.
 * Isosceles and right-angled may be on together, but either one switches equal-sided off and the
 * reverse. Unticking a rule or choosing another corner starts again from reloaded points, after
 * which the rules still on are applied anew. With several triangles selected, SetSelectionValues
 * enforces the rules on each object's own lengths.
 */
#include "forms/props/ui/TriangleProperDlg.h"
#include "ResourceIds.h"

#include "graphics/TriangleObject.h"
#include "port/UiPort.h"
#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "stringids/formprops.h"

#include <QApplication>
#include <QComboBox>

#include <cmath>

using namespace zor::forms;

CTriangleProperDlg::CTriangleProperDlg(const PropTarget& target, QWidget* parent)
    : CEdgeFillProperDlg(IDD_TRIANGLE_PROPER, target, parent)
{
    MapCommand(IDC_GP_EQUAL, [this] { OnEqualSidesTriangle(); });
    MapCommand(IDC_GP_APPLY_EQUAL, [this] { OnApplyShape(); });
    MapCommand(IDC_GP_ISOSCELES, [this] { OnIsosceles(); });
    MapCommand(IDC_GP_RIGHT_ANGLE, [this] { OnRightAngle(); });
    MapNotify(IDC_GP_CORNER, CBN_SELCHANGE, [this] { OnCornerSelected(); });
}

bool CTriangleProperDlg::OnInitDialog()
{
    // The entries must exist before an index can be selected, so the box is filled ahead of the
    // base class's initialisation.
    if (auto* corners = GetDlgItem<QComboBox>(IDC_GP_CORNER)) {
        corners->clear();
        corners->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    }
    CEdgeFillProperDlg::OnInitDialog();
    ShowCornerChoice();
    return true;
}

void CTriangleProperDlg::DoDataExchange(CDataExchange* pDX)
{
    CEdgeFillProperDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_GP_RIGHT_ANGLE, m_bRightAngle);
    DDX_Check(pDX, IDC_GP_ISOSCELES, m_bIsosceles);
    DDX_CBIndex(pDX, IDC_GP_CORNER, m_nCorner);
}

void CTriangleProperDlg::GetObjectValues()
{
    CEdgeFillProperDlg::GetObjectValues();
    if (auto* o = dynamic_cast<graphics::CTriangleObject*>(m_target.object)) {
        m_bRightAngle = o->m_nRightAngle;
        m_bIsosceles = o->m_nIsosceles;
        // The index picks sides in an array of three and an entry of the corner box, so a stored
        // value outside 0 to 2 is pulled to the nearest end.
        m_nCorner = std::clamp(o->m_nSpecialCorner, 0, 2);
    }
}

void CTriangleProperDlg::SetObjectValues()
{
    CEdgeFillProperDlg::SetObjectValues();
    if (auto* o = dynamic_cast<graphics::CTriangleObject*>(m_target.object)) {
        o->m_nRightAngle = m_bRightAngle;
        o->m_nIsosceles = m_bIsosceles;
        o->m_nSpecialCorner = m_nCorner;
        o->CalcBoundingRect();
        o->SetPositionAndSize();
    }
}

void CTriangleProperDlg::SetSelectionValues()
{
    CEdgeFillProperDlg::SetSelectionValues();
    for (graphics::CGraObject* g : SelectedOfType()) {
        auto* o = dynamic_cast<graphics::CTriangleObject*>(g);
        if (!o)
            continue;
        // Unticked, each triangle keeps its own rules. The steps below still run for it, since the
        // base class may just have changed its sides.
        if (m_bApplyEqual) {
            o->m_nRightAngle = m_bRightAngle;
            o->m_nIsosceles = m_bIsosceles;
            o->m_nSpecialCorner = m_nCorner;
        }
        double l[3];
        // A refused set of lengths leaves the triangle as it is.
        if (o->m_nIsosceles) {
            o->GetSideLengths(l);
            const std::array<double, 3> made = MakeIsosceles({l[0], l[1], l[2]}, o->m_nSpecialCorner);
            o->SetEdgePoints(made.data());
        }
        // The lengths are read again because the isosceles step may have changed them. With both
        // rules on, the right angle is made from the legs that step left.
        if (o->m_nRightAngle) {
            o->GetSideLengths(l);
            const std::array<double, 3> made = MakeRightAngled({l[0], l[1], l[2]}, o->m_nSpecialCorner);
            o->SetEdgePoints(made.data());
        }
        o->SetPositionAndSize();
    }
}

void CTriangleProperDlg::UpdateControls(bool keepList)
{
    CEdgeFillProperDlg::UpdateControls(keepList);
    EnableItems({IDC_GP_ISOSCELES, IDC_GP_RIGHT_ANGLE, IDC_GP_CORNER_LABEL, IDC_GP_CORNER}, m_bSingle || m_bApplyEqual);
    ShowCornerChoice();
    // Without a rule, several triangles share no side length that could be typed. Clearing
    // m_bApplyEdges along with the hidden box keeps an earlier tick from still taking effect.
    if (!m_bSingle && !m_bEqualSides && !m_bIsosceles && !m_bRightAngle) {
        m_lstCorners.setEnabled(false);
        m_lstSides.setEnabled(false);
        ShowItems({IDC_GP_APPLY_EDGES}, false);
        CheckDlgButton(IDC_GP_APPLY_EDGES, 0);
        m_bApplyEdges = 0;
    }
    LockAngles(m_bEqualSides || m_bIsosceles || m_bRightAngle);
}

void CTriangleProperDlg::ShowCornerChoice()
{
    ShowItems({IDC_GP_CORNER_LABEL, IDC_GP_CORNER}, m_bIsosceles || m_bRightAngle);
}

void CTriangleProperDlg::LockAngles(bool locked)
{
    // Column 3 holds the angles. Under a rule they follow from the sides, so the column takes no
    // typing and gets the button colour; OnSetDispInfo then handles only columns 1 and 2 of the
    // corners.
    m_lstCorners.SetEditOnlyClckCol(3, !locked);
    if (locked)
        m_lstCorners.SetColBkColor(3, QApplication::palette().color(QPalette::Button));
    else
        m_lstCorners.DeleteColBkColor(3);
}

std::array<double, 3> CTriangleProperDlg::ListedSides() const
{
    return {m_aPoints.SideLength(0), m_aPoints.SideLength(1), m_aPoints.SideLength(2)};
}

bool CTriangleProperDlg::Rebuild(const std::array<double, 3>& lengths)
{
    // On refusal the lists are not refilled here. The rule handlers take their tick back, and
    // OnSetDispInfo refills the lists itself.
    if (!m_aPoints.SetTriangleSides(lengths, m_dAngle)) {
        AfxMessageBox(zor::LoadString(IDS_FP_NO_TRIANGLE), MB_OK);
        return false;
    }
    FillEdgeLists();
    return true;
}

void CTriangleProperDlg::OnEqualSidesTriangle()
{
    OnEqualSidesChanged();
    // Several triangles: the side list only gives the common length of equal sides.
    if (!m_bSingle) {
        ShowItems({IDC_GP_APPLY_EDGES}, m_bEqualSides != 0);
        if (!m_bEqualSides) {
            m_lstCorners.setEnabled(false);
            m_lstSides.setEnabled(false);
            CheckDlgButton(IDC_GP_APPLY_EDGES, 0);
            m_bApplyEdges = 0;
        }
    }
    // Equal sides exclude the other two rules, so flags and boxes are cleared together, before
    // ShowCornerChoice decides from the flags whether the corner box is needed.
    if (m_bIsosceles || m_bRightAngle) {
        m_bIsosceles = m_bRightAngle = 0;
        CheckDlgButton(IDC_GP_ISOSCELES, 0);
        CheckDlgButton(IDC_GP_RIGHT_ANGLE, 0);
    }
    ShowCornerChoice();
    LockAngles(m_bEqualSides != 0);
}

void CTriangleProperDlg::ShowShapeChoice()
{
    ShowCornerChoice();
    if (!m_bSingle)
        ShowItems({IDC_GP_APPLY_EDGES}, m_bIsosceles || m_bRightAngle);
}

void CTriangleProperDlg::OnApplyShape()
{
    m_bApplyEqual = IsTicked(IDC_GP_APPLY_EQUAL);
    EnableItems({IDC_GP_EQUAL, IDC_GP_ISOSCELES, IDC_GP_RIGHT_ANGLE, IDC_GP_CORNER_LABEL, IDC_GP_CORNER},
                m_bApplyEqual != 0);
    CheckDlgButton(IDC_GP_EQUAL, m_bEqualSides);
    CheckDlgButton(IDC_GP_ISOSCELES, m_bIsosceles);
    CheckDlgButton(IDC_GP_RIGHT_ANGLE, m_bRightAngle);
    if (m_bApplyEqual)
        return;
    auto* o = dynamic_cast<graphics::CTriangleObject*>(m_target.object);
    if (!o)
        return;
    // Unticked: the focus triangle's own rules come back.
    CheckDlgButton(IDC_GP_EQUAL, o->GetEqualSize() ? 1 : 0);
    // The handlers read the check boxes, not the object, so each box is set before its handler is
    // called. Equal sides go first because that handler may clear the other two rules.
    OnEqualSidesTriangle();
    CheckDlgButton(IDC_GP_ISOSCELES, o->m_nIsosceles ? 1 : 0);
    OnIsosceles();
    CheckDlgButton(IDC_GP_RIGHT_ANGLE, o->m_nRightAngle ? 1 : 0);
    OnRightAngle();
    if (auto* corners = GetDlgItem<QComboBox>(IDC_GP_CORNER)) {
        corners->setCurrentIndex(std::clamp(o->m_nSpecialCorner, 0, 2));
        m_nCorner = std::max(0, corners->currentIndex());
    }
    // The handlers above still worked with the previous m_nCorner. Now that the object's corner is
    // set, the points are reloaded and the rules applied once more for the right corner.
    ReloadPoints();
    if (m_bIsosceles)
        OnIsosceles();
    if (m_bRightAngle)
        OnRightAngle();
}

void CTriangleProperDlg::OnIsosceles()
{
    m_bIsosceles = IsTicked(IDC_GP_ISOSCELES);
    if (m_bIsosceles) {
        m_bEqualSides = 0;
        CheckDlgButton(IDC_GP_EQUAL, 0);
        // When no triangle has the computed lengths, the tick is taken back, so the flag never
        // claims a rule the points don't follow.
        if (!Rebuild(MakeIsosceles(ListedSides(), m_nCorner))) {
            m_bIsosceles = 0;
            CheckDlgButton(IDC_GP_ISOSCELES, 0);
        }
    } else {
        ReloadPoints();
    }
    ShowShapeChoice();
    LockAngles(m_bIsosceles || m_bRightAngle);
    // The isosceles rebuild may have lost the right angle, so it is made again from the new sides.
    // OnRightAngle calls back here only when its own rule is off, so the two can't call each other
    // endlessly.
    if (m_bRightAngle && m_bIsosceles)
        OnRightAngle();
}

void CTriangleProperDlg::OnRightAngle()
{
    m_bRightAngle = IsTicked(IDC_GP_RIGHT_ANGLE);
    if (m_bRightAngle) {
        m_bEqualSides = 0;
        CheckDlgButton(IDC_GP_EQUAL, 0);
        if (!Rebuild(MakeRightAngled(ListedSides(), m_nCorner))) {
            m_bRightAngle = 0;
            CheckDlgButton(IDC_GP_RIGHT_ANGLE, 0);
        }
    } else {
        ReloadPoints();
        if (m_bIsosceles)
            OnIsosceles();
    }
    ShowShapeChoice();
    LockAngles(m_bIsosceles || m_bRightAngle);
}

void CTriangleProperDlg::OnCornerSelected()
{
    // An empty choice gives index -1, which becomes corner 0.
    if (auto* corners = GetDlgItem<QComboBox>(IDC_GP_CORNER))
        m_nCorner = std::max(0, corners->currentIndex());
    // Without the reload, the new corner's rule would start from sides already shaped for the old
    // corner.
    ReloadPoints();
    if (m_bIsosceles)
        OnIsosceles();
    if (m_bRightAngle)
        OnRightAngle();
}

void CTriangleProperDlg::OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text)
{
    // Only the isosceles and right-angle rules need their own handling; free and equal-sided
    // triangles go to the base class.
    if (!m_bIsosceles && !m_bRightAngle) {
        CEdgeFillProperDlg::OnSetDispInfo(list, row, itemData, text);
        return;
    }
    const QStringList cells = text.split(QLatin1Char('\t'));
    if (list == &m_lstCorners) {
        const QList<QStringList> before = m_aPoints.CornerRows();
        // The first changed coordinate moves the whole triangle, so side lengths and the rule stay
        // intact.
        for (int c = 1; c < 3 && c < cells.size() && row >= 0 && row < before.size(); ++c) {
            if (cells[c] != before[row][c]) {
                m_aPoints.SetCornerCoord(row, c, cells[c].toDouble(), true);
                ShowCentroid();
                break;
            }
        }
        FillEdgeLists();
        LockAngles(true);
        return;
    }
    if (list != &m_lstSides || cells.size() < 2 || row < 0 || row > 2) {
        FillEdgeLists();
        return;
    }
    const double v = cells[1].toDouble();
    std::array<double, 3> l = ListedSides();
    const double old = l[size_t(row)];
    l[size_t(row)] = v;
    // Sides at corner k: k - 1 (mod 3) and k; the one opposite: k + 1.
    const int a = (m_nCorner + 2) % 3;
    // For corner 0 this gives a = 2, b = 0 and opposite = 1; for corner 1 it gives 0, 1 and 2.
    const int b = m_nCorner % 3;
    const int opposite = (m_nCorner + 1) % 3;
    // The triangle is scaled and keeps its shape. With legs 5 and 5 and base 6, a leg typed as 10
    // gives 10, 10 and 12; a base typed as 9 gives legs of 7.5. The factor comes from the other
    // leg because l[row] already holds the new value.
    if (m_bIsosceles) {
        if (row == a || row == b) {
            const int other = row == a ? b : a;
            const double factor = l[size_t(other)] > 0 ? v / l[size_t(other)] : 1;
            l[size_t(a)] = l[size_t(b)] = v;
            l[size_t(opposite)] *= factor;
        } else if (old > 0) {
            l[size_t(a)] *= v / old;
            l[size_t(b)] *= v / old;
        }
    }
    // A typed hypotenuse scales both legs: 3, 4, 5 with 10 typed gives 6, 8, 10. A typed leg keeps
    // the other leg and recomputes the hypotenuse: 3 changed to 6 beside 4 gives about 7.21. With
    // both rules on, the legs have already been adjusted above.
    if (m_bRightAngle) {
        if (row == opposite) {
            const double root = std::hypot(l[size_t(a)], l[size_t(b)]);
            if (root != 0) {
                l[size_t(a)] *= v / root;
                l[size_t(b)] *= v / root;
            }
        } else {
            l[size_t(opposite)] = std::hypot(l[size_t(a)], l[size_t(b)]);
        }
    }
    // If the lengths are refused, m_aPoints is unchanged and the refill after it replaces the
    // typed value with the old one.
    Rebuild(l);
    FillEdgeLists();
    LockAngles(true);
}
