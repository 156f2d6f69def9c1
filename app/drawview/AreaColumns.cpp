// The region and district columns of the draw view's lists.

#include "drawview/AreaColumns.h"
#include "drawview/DrawBoard.h"

#include "drawfields/CompField.h"

#include "document/ZorDoc.h"
#include "foundation/util/Registry.h"

using namespace zor::draw;

namespace zor::drawview {

namespace {

// Separation bits of "Dependence" that decide the standard columns.
constexpr int kDependenceDistrict = 0x1;
constexpr int kDependenceRegion = 0x2;

// Read from the registry on each call, so a changed option counts from the next question on. With
// nothing stored it is 0: no bit set, and the standard is neither column.
int columnsDependence()
{
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("Dependence"), 0));
}

}  // namespace

void CAreaColumns::ShowAreaColumn(int kind, bool show)
{
    if (kind != COL_REGION && kind != COL_DISTRICT)
        return;
    // Only showing is refused here; hiding always passes, which FederationChanged relies on.
    if (kind == COL_DISTRICT && show && !HasDistricts())
        return;
    m.Columns().ShowBoth(kind, show);
    // Without a field only the choice changes. With one, both lists get their columns first, then
    // the titles and rows that go into them.
    if (m.Field()) {
        m.Field()->SetupListColumns(&m.Entrants(), kEntrantList);
        m.Field()->SetupListColumns(&m.Positions(), kPositionsList);
        m.SetListTitles();
        m.RefillLists();
    }
}

bool CAreaColumns::HasDistricts() const
{
    if (m_structure < 0) {
        // Set before the document is looked for: without one the answer stays "has districts" and
        // is kept until FederationChanged resets it.
        m_structure = 0;
        if (m.Doc()) {
            CRegistry reg;
            const QString ruleSet = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"));
            m_structure = m.Doc()->GetFederationStructure(ruleSet, nullptr, false);
        }
    }
    return m_structure != 1;
}

void CAreaColumns::FederationChanged()
{
    // Must come first, otherwise HasDistricts would answer from the structure read earlier.
    m_structure = -1;
    if (!HasDistricts() && m.Columns().IsShown(COL_DISTRICT, kEntrantList))
        ShowAreaColumn(COL_DISTRICT, false);
}

void CAreaColumns::ShowAllColumns()
{
    ShowAreaColumn(COL_REGION, true);
    if (HasDistricts())
        ShowAreaColumn(COL_DISTRICT, true);
}

void CAreaColumns::ShowStandardColumns()
{
    const int dependence = columnsDependence();
    // A "Dependence" of 2 shows the region and hides the district; 3 shows both, provided the
    // federation has districts.
    ShowAreaColumn(COL_REGION, (dependence & kDependenceRegion) != 0);
    ShowAreaColumn(COL_DISTRICT, (dependence & kDependenceDistrict) != 0 && HasDistricts());
}

bool CAreaColumns::AllColumnsShown() const
{
    return m.Columns().IsShown(COL_REGION, kEntrantList) &&
           (!HasDistricts() || m.Columns().IsShown(COL_DISTRICT, kEntrantList));
}

bool CAreaColumns::StandardColumnsShown() const
{
    const int dependence = columnsDependence();
    // Both sides are compared as yes or no, so a column shown beyond the standard also gives
    // false.
    return m.Columns().IsShown(COL_REGION, kEntrantList) == ((dependence & kDependenceRegion) != 0) &&
           m.Columns().IsShown(COL_DISTRICT, kEntrantList) ==
               ((dependence & kDependenceDistrict) != 0 && HasDistricts());
}

}  // namespace zor::drawview
