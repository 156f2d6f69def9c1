#pragma once
// What the club parameter dialog (357) decides for a new club: the
// federations to choose from (full names), the structure of the chosen one
// (1 regions only: no district), its regions (the own region file or the
// federation's), the districts of a region, and the results on OK: the
// federation's short name, and under a federation without districts the
// region again as district.

#include <QString>
#include <QStringList>

class CTTFederationList;
class CTTRegionList;
class CZorDoc;

namespace zor::clubs {

struct ClubParamResult
{
    QString federation;  // short name; empty when the full name is not in the list
    QString region;
    QString district;
};

class CClubParams
{
public:
    // The federation list is read from the machine-wide "FederationList" file when empty.
    CClubParams(CZorDoc* doc, CTTFederationList& federations);

    QStringList Federations() const;
    // The full name of a short name; empty when the list has none.
    QString FullName(const QString& shortName) const;
    // Takes the federation (full name): its short name, structure and regions.
    void ChooseFederation(const QString& federation);
    const QString& ShortName() const { return m_shortName; }
    int Structure() const { return m_nStructure; }
    // The district is asked only where the federation has districts.
    bool HasDistricts() const { return m_nStructure == 2; }
    QStringList Regions() const;
    QStringList Districts(const QString& region) const;

    ClubParamResult Finish(const QString& federation, const QString& region, const QString& district);

private:
    CZorDoc* m_pDoc;
    CTTFederationList& m_federations;
    CTTRegionList* m_pRegions = nullptr;
    QString m_shortName;
    int m_nStructure = 0;
};

}  // namespace zor::clubs
