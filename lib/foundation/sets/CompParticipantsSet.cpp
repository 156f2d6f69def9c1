/*
 * Binds the entries of a competition and lets pairs of their counters double as storage for round
 * results. A result travels from a slot name through GetResultIndex to a number, and slotFields
 * turns that number into pointers to the won and lost members. SetResult, GetResult and
 * ClearResult work through those pointers together with the null state of the bound fields. They
 * touch only the current record's members, so storing a change is a separate step for the caller.
 */
#include "foundation/sets/CompParticipantsSet.h"

#include "dao/DaoFieldExchange.h"

CCompParticipantsSet::CCompParticipantsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CZorSet(pDocument, pDatabase)
{
    // Equals the number of DFX calls below; a derived set that binds more columns has to raise it,
    // as the extended set does with 44.
    m_nFields = 40;
}

QString CCompParticipantsSet::GetDefaultSQL()
{
    // Both sources are read through the same bindings, so a column added to one is needed in the
    // other too.
    return GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("[CompTeams]") : QStringLiteral("[CompPlayers]");
}

void CCompParticipantsSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // Has to come before the first DFX call, since it tells the exchange that the calls after it
    // describe columns and not parameters.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
    DFX_Long(pFX, QStringLiteral("[PartID1]"), m_PartID1);
    DFX_Long(pFX, QStringLiteral("[PartID2]"), m_PartID2);
    DFX_Long(pFX, QStringLiteral("[CompID]"), m_CompID);
    DFX_Long(pFX, QStringLiteral("[SubCompID]"), m_SubCompID);
    DFX_Short(pFX, QStringLiteral("[Position]"), m_Position);
    DFX_Short(pFX, QStringLiteral("[Rank]"), m_Rank);
    DFX_Short(pFX, QStringLiteral("[GamesOrPointsWon]"), m_GamesOrPointsWon);
    DFX_Short(pFX, QStringLiteral("[GamesOrPointsLost]"), m_GamesOrPointsLost);
    DFX_Short(pFX, QStringLiteral("[SetsOrGamesWon]"), m_SetsOrGamesWon);
    DFX_Short(pFX, QStringLiteral("[SetsOrGamesLost]"), m_SetsOrGamesLost);
    DFX_Short(pFX, QStringLiteral("[BallsOrSetsWon]"), m_BallsOrSetsWon);
    DFX_Short(pFX, QStringLiteral("[BallsOrSetsLost]"), m_BallsOrSetsLost);
    DFX_Short(pFX, QStringLiteral("[DirGamesOrPointsCpWon]"), m_DirGamesOrPointsCpWon);
    DFX_Short(pFX, QStringLiteral("[DirGamesOrPointsCpLost]"), m_DirGamesOrPointsCpLost);
    DFX_Short(pFX, QStringLiteral("[DirSetsOrGamesCpWon]"), m_DirSetsOrGamesCpWon);
    DFX_Short(pFX, QStringLiteral("[DirSetsOrGamesCpLost]"), m_DirSetsOrGamesCpLost);
    DFX_Short(pFX, QStringLiteral("[DirBallsOrSetsCpWon]"), m_DirBallsOrSetsCpWon);
    DFX_Short(pFX, QStringLiteral("[DirBallsOrSetsCpLost]"), m_DirBallsOrSetsCpLost);
    DFX_Short(pFX, QStringLiteral("[RankCode]"), m_RankCode);
    DFX_Short(pFX, QStringLiteral("[TTRValue]"), m_TTRValue);
    DFX_Bool(pFX, QStringLiteral("[Present]"), m_Present);
    DFX_Text(pFX, QStringLiteral("[PlayerID]"), m_PlayerID);
    DFX_Bool(pFX, QStringLiteral("[Registered]"), m_Registered);
    DFX_Bool(pFX, QStringLiteral("[Qualified]"), m_Qualified);
    DFX_Short(pFX, QStringLiteral("[FineRankCode]"), m_FineRankCode);
    DFX_Short(pFX, QStringLiteral("[CompareFlags]"), m_CompareFlags);
    DFX_Bool(pFX, QStringLiteral("[HasGivenUp]"), m_HasGivenUp);
    DFX_Short(pFX, QStringLiteral("[SetPosition]"), m_SetPosition);
    DFX_Short(pFX, QStringLiteral("[PrevGroupNum]"), m_PrevGroupNum);
    DFX_Short(pFX, QStringLiteral("[PrevGroupRank]"), m_PrevGroupRank);
    DFX_Short(pFX, QStringLiteral("[PrevGroupPos]"), m_PrevGroupPos);
    DFX_Short(pFX, QStringLiteral("[TeamBallsWon]"), m_TeamBallsWon);
    DFX_Short(pFX, QStringLiteral("[TeamBallsLost]"), m_TeamBallsLost);
    DFX_Short(pFX, QStringLiteral("[DirTeamBallsCpWon]"), m_DirTeamBallsCpWon);
    DFX_Short(pFX, QStringLiteral("[DirTeamBallsCpLost]"), m_DirTeamBallsCpLost);
    DFX_Short(pFX, QStringLiteral("[RandomCode]"), m_RandomCode);
    DFX_Bool(pFX, QStringLiteral("[OnWaitingList]"), m_OnWaitingList);
    DFX_Short(pFX, QStringLiteral("[PrevRankOffset]"), m_PrevRankOffset);
}

QString CCompParticipantsSet::GetName()
{
    return m_Name;
}

// Maps a slot to the addresses of its two counters, so that the three result methods share one
// table. For an unknown slot it returns false and leaves both pointers as they were, which is why
// callers start them at null and test the return value first. The pair m_SetsOrGamesWon and
// m_SetsOrGamesLost has no slot.
bool CCompParticipantsSet::slotFields(int slot, short*& won, short*& lost)
{
    switch (slot) {
    case 0:
        won = &m_GamesOrPointsWon;
        lost = &m_GamesOrPointsLost;
        return true;
    case 1:
        won = &m_DirGamesOrPointsCpWon;
        lost = &m_DirGamesOrPointsCpLost;
        return true;
    case 2:
        won = &m_DirSetsOrGamesCpWon;
        lost = &m_DirSetsOrGamesCpLost;
        return true;
    case 3:
        won = &m_DirBallsOrSetsCpWon;
        lost = &m_DirBallsOrSetsCpLost;
        return true;
    case 4:
        won = &m_TeamBallsWon;
        lost = &m_TeamBallsLost;
        return true;
    case 5:
        won = &m_DirTeamBallsCpWon;
        lost = &m_DirTeamBallsCpLost;
        return true;
    // The "FinalRound" slot; it shares its storage with the balls or sets counters, so an entry
    // can hold only one of the two meanings at a time.
    case 6:
        won = &m_BallsOrSetsWon;
        lost = &m_BallsOrSetsLost;
        return true;
    default: return false;
    }
}

int CCompParticipantsSet::GetResultIndex(const QString& slotName)
{
    if (slotName == QLatin1String("MainRound"))
        return 0;
    if (slotName == QLatin1String("HopeRound"))
        return 1;
    if (slotName == QLatin1String("2ndLooser"))
        return 2;
    if (slotName == QLatin1String("FinalRound"))
        return 6;
    // No slot has this number, so slotFields rejects it and the overloads that take a name return
    // false for an unknown one.
    return -1;
}

bool CCompParticipantsSet::SetResult(int slot, int won, int lost)
{
    short* w = nullptr;
    short* l = nullptr;
    if (!slotFields(slot, w, l))
        return false;
    // A field cleared earlier is still marked null, and GetResult would go on refusing the pair
    // unless both marks are removed.
    SetBoundNull(w, false);
    SetBoundNull(l, false);
    *w = short(won);
    *l = short(lost);
    return true;
}

bool CCompParticipantsSet::GetResult(int slot, int& won, int& lost)
{
    // Callers that ignore the return value see 0:0 for a bad slot or a missing result; only the
    // return value tells that from a stored 0:0.
    won = lost = 0;
    short* w = nullptr;
    short* l = nullptr;
    // The slot is tested first, because the pointers are set only when slotFields succeeds. One
    // null field is enough to reject the pair.
    if (!slotFields(slot, w, l) || IsBoundNull(w) || IsBoundNull(l))
        return false;
    won = *w;
    lost = *l;
    return true;
}

bool CCompParticipantsSet::ClearResult(int slot)
{
    short* w = nullptr;
    short* l = nullptr;
    if (!slotFields(slot, w, l))
        return false;
    // Null rather than 0 marks the round as having no result, so GetResult returns false
    // afterwards.
    SetBoundNull(w, true);
    SetBoundNull(l, true);
    return true;
}
