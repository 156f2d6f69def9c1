/*
 * Supplies the choices for a new club's federation, region and district, and the values to store.
 * ChooseFederation sets the short name, structure and region list that the other methods read, so
 * until it has run there are no regions or districts to offer. The federation list belongs to the
 * caller and must outlive the object, which keeps only a reference.
 */
#include "clubs/ClubParams.h"

#include "document/ZorDoc.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/lists/TTRegionList.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"

namespace zor::clubs {

namespace {

QStringList cpTexts(const CItemList& items)
{
    QStringList texts;
    for (int i = 0; i < items.GetCount(); ++i)
        texts << items.GetText(i);
    return texts;
}

}  // namespace

CClubParams::CClubParams(CZorDoc* doc, CTTFederationList& federations) : m_pDoc(doc), m_federations(federations)
{
    // A list that the caller has already filled is kept; without a registry entry an empty one
    // stays empty.
    if (m_federations.GetCount() == 0) {
        CRegistry reg;
        const QString file = reg.RegGetString(QStringLiteral("FederationList"), QString());
        if (!file.isEmpty())
            m_federations.Read(file);
    }
}

QStringList CClubParams::Federations() const
{
    CItemList items;
    m_federations.FillWithFederations(&items);
    return cpTexts(items);
}

QString CClubParams::FullName(const QString& shortName) const
{
    return shortName.isEmpty() ? QString() : m_federations.FindFederation(shortName);
}

void CClubParams::ChooseFederation(const QString& federation)
{
    // Comes first because the structure and the region list below are both looked up by this short
    // name.
    m_shortName = federation.isEmpty() ? QString() : m_federations.FindNickname(federation);
    m_nStructure = m_pDoc ? m_pDoc->GetFederationStructure(m_shortName, &m_federations, false) : 0;
    CRegistry reg;
    // The own list is tested before the empty short name, so its regions are offered even with no
    // federation chosen.
    const bool own = reg.GetProfileInt(QStringLiteral("ViewClubs"), QStringLiteral("GetRegionList"), 0) == 1;
    // A null name would mean the default list; a club without federation has none.
    m_pRegions = !m_pDoc                 ? nullptr
                 : own                   ? m_pDoc->GetRegionList(QStringLiteral("OwnList"))
                 : m_shortName.isEmpty() ? nullptr
                                         : m_pDoc->GetRegionList(m_shortName);
}

QStringList CClubParams::Regions() const
{
    CItemList items;
    if (m_pRegions)
        m_pRegions->FillWithRegions(&items);
    return cpTexts(items);
}

QStringList CClubParams::Districts(const QString& region) const
{
    CItemList items;
    if (m_pRegions && !region.isEmpty())
        m_pRegions->FillWithDistricts(region, &items);
    return cpTexts(items);
}

ClubParamResult CClubParams::Finish(const QString& federation, const QString& region, const QString& district)
{
    // Chosen again here so that short name and structure fit the federation passed in, whichever
    // was chosen last. With structure 1, region "North" comes back as district "North" too.
    ChooseFederation(federation);
    ClubParamResult r{m_shortName, region, district};
    // Under a federation without districts the district field holds the region.
    if (m_nStructure == 1)
        r.district = r.region;
    return r;
}

}  // namespace zor::clubs
