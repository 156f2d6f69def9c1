#pragma once
// Competition entries and their standings: [CompTeams] in a team
// tournament, [CompPlayers] otherwise. Seven pairs of counters also hold
// round results, addressed by slot (0 to 6) or by name ("MainRound" 0,
// "HopeRound" 1, "2ndLooser" 2, "FinalRound" 6).

#include "foundation/sets/ZorSet.h"

class CCompParticipantsSet : public CZorSet
{
public:
    explicit CCompParticipantsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString GetName() override;
    // Writes the pair of the slot; false (nothing written) for a slot outside 0 to 6.
    bool SetResult(int slot, int won, int lost);
    // Both outputs 0 first; true with the pair when neither field is null.
    bool GetResult(int slot, int& won, int& lost);
    // Both fields of the slot null; false for a slot outside 0 to 6.
    bool ClearResult(int slot);
    bool SetResult(const QString& slotName, int won, int lost)
    {
        return SetResult(GetResultIndex(slotName), won, lost);
    }
    bool GetResult(const QString& slotName, int& won, int& lost)
    {
        return GetResult(GetResultIndex(slotName), won, lost);
    }
    bool ClearResult(const QString& slotName) { return ClearResult(GetResultIndex(slotName)); }

    QString m_Name;
    long m_PartID1 = 0;
    long m_PartID2 = 0;
    long m_CompID = 0;
    long m_SubCompID = 0;
    short m_Position = 0;
    short m_Rank = 0;
    short m_GamesOrPointsWon = 0;
    short m_GamesOrPointsLost = 0;
    short m_SetsOrGamesWon = 0;
    short m_SetsOrGamesLost = 0;
    short m_BallsOrSetsWon = 0;
    short m_BallsOrSetsLost = 0;
    short m_DirGamesOrPointsCpWon = 0;
    short m_DirGamesOrPointsCpLost = 0;
    short m_DirSetsOrGamesCpWon = 0;
    short m_DirSetsOrGamesCpLost = 0;
    short m_DirBallsOrSetsCpWon = 0;
    short m_DirBallsOrSetsCpLost = 0;
    short m_RankCode = 0;
    short m_TTRValue = 0;
    int m_Present = 0;
    QString m_PlayerID;
    int m_Registered = 0;
    int m_Qualified = 0;
    short m_FineRankCode = 0;
    short m_CompareFlags = 0;
    int m_HasGivenUp = 0;
    short m_SetPosition = 0;
    short m_PrevGroupNum = 0;
    short m_PrevGroupRank = 0;
    short m_PrevGroupPos = 0;
    short m_TeamBallsWon = 0;
    short m_TeamBallsLost = 0;
    short m_DirTeamBallsCpWon = 0;
    short m_DirTeamBallsCpLost = 0;
    short m_RandomCode = 0;
    int m_OnWaitingList = 0;
    short m_PrevRankOffset = 0;

protected:
    // The slot of a name (case counts); -1 for any other text.
    static int GetResultIndex(const QString& slotName);

private:
    bool slotFields(int slot, short*& won, short*& lost);
};
