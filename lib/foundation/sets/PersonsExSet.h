#pragma once
// [PersonsEx]: the players with the district and region of their club and
// the name and group of their class (joined fields read-only).

#include "foundation/sets/PersonsSet.h"

class CPersonsExSet : public CPersonsSet
{
public:
    explicit CPersonsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    QString m_District;
    QString m_Region;
    QString m_Class;
    short m_GroupCode = 0;
};
