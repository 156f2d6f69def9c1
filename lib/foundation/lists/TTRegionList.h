#pragma once
// Regions and their districts (".rgn"). Kept in region order (region, then
// district) or in district order, both by the German collation, and searched
// by halving with the same comparison.

#include "foundation/lists/TTList.h"

class CItemList;

class CTTRegionList : public CTTList
{
public:
    CTTRegionList();

    QString GetModEntry(int index) const override;  // Bezirk;Kreis

    void CreateNew();  // headline "Bezirk;Kreis"
    // std::invalid_argument for a bad index.
    QString GetRegion(int index) const;
    QString GetDistrict(int index) const;
    void SetEntry(int index, const QString& region, const QString& district);
    // Inserts the pair at its place unless it is there already.
    void Insert(const QString& region, const QString& district);
    bool FillWithRegions(CItemList* list);
    bool FillWithDistricts(CItemList* list);
    bool FillWithDistricts(const QString& region, CItemList* list);
    QString FindRegion(const QString& district);
    // The (region, district) pairs of a club file, each once, in order.
    bool Create(const QString& clubFilePath);

protected:
    void SaveColumnIndex(const QString& name, int column) override;
    void ResetColumnIndexes() override;
    QList<QStringList> RequiredColumns() const override;

    void SortByRegions();
    void SortByDistricts();

private:
    int compareRegions(const QString& a, const QString& b) const;
    int compareDistricts(const QString& a, const QString& b) const;
    void assureRegionOrder();
    void assureDistrictOrder();
    QString makeRecord(const QString& region, const QString& district) const;

    int m_nBezirk = -1;
    int m_nKreis = -1;
    bool m_bDistrictOrder = false;
    quint64 m_orderCheckedAt = ~quint64(0);
};
