#pragma once
// [TeamPlaySystems]: user-defined team play systems; the key is the system's
// code (100 to 999), not an allocated identifier.

#include "foundation/sets/ZorSet.h"

class CTeamPlaySystemsSet : public CZorSet
{
public:
    explicit CTeamPlaySystemsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString GetName() override;

    QString m_Name;
    short m_PlayerCnt = 0;
    short m_DoubleCnt = 0;
    short m_MixedCnt = 0;
    short m_FemaleCnt = 0;
    short m_FemDblCnt = 0;
};
