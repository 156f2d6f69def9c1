#pragma once
// [SubCompetitionsEx]: groups and fields with the play settings of their
// competition (joined fields read-only).

#include "foundation/sets/SubCompetitionsSet.h"

class CSubCompetitionsExSet : public CSubCompetitionsSet
{
public:
    explicit CSubCompetitionsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    short m_PlayMode = 0;
    short m_CompType = 0;
    short m_GroupCnt = 0;
    short m_MatchesForRanks = 0;
    short m_NextMatchesForRanks = 0;
};
