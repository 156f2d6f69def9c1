/*
 * Adds the sides' names, four activity values and two flags to the joined match columns. The row
 * source follows the tournament kind; key allocation is inherited from CMatches2Set.
 */
#include "foundation/sets/MatchesExSet.h"

#include "dao/DaoFieldExchange.h"

CMatchesExSet::CMatchesExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CMatches2Set(pDocument, pDatabase)
{
    // 64 inherited fields plus the eight bound here; CGamesExSet repeats this total and must
    // change with it.
    m_nFields = 72;
}

QString CMatchesExSet::GetDefaultSQL()
{
    return GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("[TeamMatchesEx]") : QStringLiteral("[GamesEx]");
}

void CMatchesExSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    CMatches2Set::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[Name1]"), m_Name1);
    DFX_Text(pFX, QStringLiteral("[Name2]"), m_Name2);
    DFX_Short(pFX, QStringLiteral("[Active1]"), m_Active1);
    DFX_Short(pFX, QStringLiteral("[Active2]"), m_Active2);
    DFX_Short(pFX, QStringLiteral("[Active3]"), m_Active3);
    DFX_Short(pFX, QStringLiteral("[Active4]"), m_Active4);
    DFX_Bool(pFX, QStringLiteral("[Callable]"), m_Callable);
    DFX_Bool(pFX, QStringLiteral("[CheckMultiStart]"), m_CheckMultiStart);
}
