#pragma once
// [TeamsEx]: the teams with the districts and regions of their clubs and the
// name and group of their class (joined fields read-only).

#include "foundation/sets/TeamsSet.h"

class CTeamsExSet : public CTeamsSet
{
public:
    explicit CTeamsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Allocates over [Teams].
    long GetNextKeyID() override;

    QString m_District;
    QString m_Region;
    QString m_District2;
    QString m_Region2;
    QString m_Class;
    short m_GroupCode = 0;
};
