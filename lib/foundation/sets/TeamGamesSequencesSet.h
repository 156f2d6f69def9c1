/*
 * Holds the bound members for one game of a play system at a time; moving to another record
 * overwrites them, so callers must copy what they want to keep.
 */
#pragma once
// [TeamGamesSequences]: the games of the user-defined team play systems.

#include "foundation/sets/ZorSet.h"

class CTeamGamesSequencesSet : public CZorSet
{
public:
    explicit CTeamGamesSequencesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString GetName() override;

    long m_TeamPlaySystem = 0;
    short m_GameNum = 0;
    short m_GameTypeNum = 0;
    short m_PosNumA = 0;
    short m_PosNumB = 0;
    QString m_GameTypeText;
    QString m_PosTextA;
    QString m_PosTextB;
};
