/*
 * Reads matches together with their group and competition, and works out how many sets win the
 * current match. The base class binds the match's own columns and this one appends the joined
 * ones. New identifiers come from the underlying table, opened as a separate set, and not from the
 * joined query.
 */
#include "foundation/sets/Matches2Set.h"

#include "dao/DaoFieldExchange.h"
#include "foundation/vocab/KoFieldSize.h"

CMatches2Set::CMatches2Set(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CMatchesSet(pDocument, pDatabase)
{
    // The 42 fields of CMatchesSet plus the 22 bound here.
    m_nFields = 64;
}

QString CMatches2Set::GetDefaultSQL()
{
    return GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("[TeamMatches2]") : QStringLiteral("[Games2]");
}

void CMatches2Set::DoFieldExchange(CDaoFieldExchange* pFX)
{
    CMatchesSet::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[CompName]"), m_CompName);
    DFX_Text(pFX, QStringLiteral("[SubName]"), m_SubName);
    DFX_Long(pFX, QStringLiteral("[CompID]"), m_CompID);
    DFX_Short(pFX, QStringLiteral("[GroupNum]"), m_GroupNum);
    DFX_Short(pFX, QStringLiteral("[PlayMode]"), m_PlayMode);
    DFX_Short(pFX, QStringLiteral("[TeamPlaySystem]"), m_TeamPlaySystem);
    DFX_Short(pFX, QStringLiteral("[ParticipCnt]"), m_ParticipCnt);
    DFX_Short(pFX, QStringLiteral("[CompType]"), m_CompType);
    DFX_Text(pFX, QStringLiteral("[Abbreviation]"), m_Abbreviation);
    DFX_Short(pFX, QStringLiteral("[Status]"), m_Status);
    DFX_Short(pFX, QStringLiteral("[FirstPlace]"), m_FirstPlace);
    DFX_Short(pFX, QStringLiteral("[FieldSize]"), m_FieldSize);
    DFX_Short(pFX, QStringLiteral("[PrevOffset]"), m_PrevOffset);
    DFX_Short(pFX, QStringLiteral("[WinSets]"), m_WinSets);
    DFX_Text(pFX, QStringLiteral("[CommonName]"), m_CommonName);
    DFX_Short(pFX, QStringLiteral("[TourneyStage]"), m_TourneyStage);
    DFX_Short(pFX, QStringLiteral("[RankOffset]"), m_RankOffset);
    DFX_Text(pFX, QStringLiteral("[TourneyStageText]"), m_TourneyStageText);
    DFX_Text(pFX, QStringLiteral("[PartCompetition]"), m_PartCompetition);
    DFX_Short(pFX, QStringLiteral("[GroupCnt]"), m_GroupCnt);
    DFX_Short(pFX, QStringLiteral("[DevWinSetsCnt]"), m_DevWinSetsCnt);
    DFX_Short(pFX, QStringLiteral("[DevWinSetsFromRnd]"), m_DevWinSetsFromRnd);
}

QString CMatches2Set::GetKeyTableSQL()
{
    return GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("[TeamMatches]") : QStringLiteral("[Games]");
}

// Uses a second set on the shared database, so this set's current record stays where it is. The
// table is named explicitly, which lets a derived class redirect the allocation through
// GetKeyTableSQL alone.
long CMatches2Set::GetNextKeyID()
{
    CMatchesSet keys(m_pDocument, SharedDatabase());
    keys.Open(dbOpenDynaset, GetKeyTableSQL());
    return keys.GetNextKeyID();
}

int CMatches2Set::GetWinSets()
{
    const int winSets = IsBoundNull(&m_WinSets) ? 0 : m_WinSets;
    if (IsBoundNull(&m_PlayMode) || m_PlayMode != 0 || IsBoundNull(&m_DevWinSetsCnt) ||
        IsBoundNull(&m_DevWinSetsFromRnd))
        return winSets;
    // Kept for first places not handled below, so that WinSets applies unless the threshold is 99
    // or more.
    int games = 99;  // games in the match's round
    if (IsBoundNull(&m_FirstPlace) || m_FirstPlace == 1) {
        const int size = CKoFieldSize::GetKoFieldSize(IsBoundNull(&m_ParticipCnt) ? 0 : m_ParticipCnt);
        const int round = IsBoundNull(&m_Round) ? 0 : m_Round;
        if (round >= 1) {
            // Halves the field once per round: size 16 gives 8 games in round 1 and 2 in round 3.
            // A negative round counts as 2 games, round 0 as the full size.
            games = size;
            for (int r = 0; r < round && games != 0; ++r)
                games /= 2;
        } else if (round < 0) {
            games = 2;
        } else {
            games = size;
        }
    } else if (m_FirstPlace == 5) {
        games = 4;
    } else if (m_FirstPlace == 9 || m_FirstPlace == 13) {
        games = 8;
    }
    // With a threshold of 4 and a field of 16, round 1 (8 games) uses WinSets and round 2 (4
    // games) already uses DevWinSetsCnt.
    return games <= m_DevWinSetsFromRnd ? m_DevWinSetsCnt : winSets;
}
