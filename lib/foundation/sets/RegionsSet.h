#pragma once
// [Regions]: the distinct region names of the clubs.

#include "foundation/sets/ZorSet.h"

class CRegionsSet : public CZorSet
{
public:
    explicit CRegionsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString GetName() override;
    // The first record of that name (the set stays on it); 0 when none.
    long GetID(const QString& name) override;

    QString m_Region;
};
