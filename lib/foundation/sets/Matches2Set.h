#pragma once
// Matches with their group or field and competition: [TeamMatches2] in a
// team tournament, [Games2] otherwise (joined fields read-only). Identifiers are allocated
// over the table the query reads.

#include "foundation/sets/MatchesSet.h"

class CMatches2Set : public CMatchesSet
{
public:
    explicit CMatches2Set(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Winning sets of the current match: WinSets, or DevWinSetsCnt in a
    // single-elimination field from the round with DevWinSetsFromRnd games on.
    int GetWinSets();
    long GetNextKeyID() override;

    QString m_CompName;
    QString m_SubName;
    long m_CompID = 0;
    short m_GroupNum = 0;
    short m_PlayMode = 0;
    short m_TeamPlaySystem = 0;
    short m_ParticipCnt = 0;
    short m_CompType = 0;
    QString m_Abbreviation;
    short m_Status = 0;
    short m_FirstPlace = 0;
    short m_FieldSize = 0;
    short m_PrevOffset = 0;
    short m_WinSets = 0;
    QString m_CommonName;
    short m_TourneyStage = 0;
    short m_RankOffset = 0;
    QString m_TourneyStageText;
    QString m_PartCompetition;
    short m_GroupCnt = 0;
    short m_DevWinSetsCnt = 0;
    short m_DevWinSetsFromRnd = 0;

protected:
    // The table whose identifiers the set's rows carry.
    virtual QString GetKeyTableSQL();
};
