/*
 * Binds the columns of a match row to members and picks the table by tournament kind. The same 42
 * columns are bound for either table, so callers can work with a match without knowing which one
 * is open. Derived sets with more columns run this exchange first and then append their own, while
 * CGamesSet replaces only the table.
 */
#include "foundation/sets/MatchesSet.h"

#include "dao/DaoFieldExchange.h"

CMatchesSet::CMatchesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CZorSet(pDocument, pDatabase)
{
    // Must equal the number of DFX calls below, as in MFC's DAO classes. Derived constructors set
    // their own totals, so a 43rd column here also means 43 in CGamesSet, 65 in the two sets that
    // now have 64, and 73 in the two that have 72.
    m_nFields = 42;
}

QString CMatchesSet::GetDefaultSQL()
{
    return GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("[TeamMatches]") : QStringLiteral("[Games]");
}

void CMatchesSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // Has to come before the DFX calls, which it marks as result columns and not parameters.
    // CMatches2Set and CMatchesExSet rely on this call and do not repeat it.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Long(pFX, QStringLiteral("[SubCompID]"), m_SubCompID);
    DFX_Short(pFX, QStringLiteral("[Round]"), m_Round);
    DFX_Short(pFX, QStringLiteral("[MatchNum]"), m_MatchNum);
    DFX_Long(pFX, QStringLiteral("[RefID1]"), m_RefID1);
    DFX_Long(pFX, QStringLiteral("[RefID2]"), m_RefID2);
    DFX_Long(pFX, QStringLiteral("[Table1]"), m_Table1);
    DFX_Long(pFX, QStringLiteral("[Table2]"), m_Table2);
    DFX_Long(pFX, QStringLiteral("[WinnerMatchID]"), m_WinnerMatchID);
    DFX_Long(pFX, QStringLiteral("[LooserMatchID]"), m_LooserMatchID);
    DFX_Long(pFX, QStringLiteral("[Priority]"), m_Priority);
    DFX_Bool(pFX, QStringLiteral("[Printed]"), m_Printed);
    DFX_Short(pFX, QStringLiteral("[ResultWon]"), m_ResultWon);
    DFX_Short(pFX, QStringLiteral("[ResultLost]"), m_ResultLost);
    DFX_Short(pFX, QStringLiteral("[Set1Won]"), m_Set1Won);
    DFX_Short(pFX, QStringLiteral("[Set1Lost]"), m_Set1Lost);
    DFX_Short(pFX, QStringLiteral("[Set2Won]"), m_Set2Won);
    DFX_Short(pFX, QStringLiteral("[Set2Lost]"), m_Set2Lost);
    DFX_Short(pFX, QStringLiteral("[Set3Won]"), m_Set3Won);
    DFX_Short(pFX, QStringLiteral("[Set3Lost]"), m_Set3Lost);
    DFX_Short(pFX, QStringLiteral("[Set4Won]"), m_Set4Won);
    DFX_Short(pFX, QStringLiteral("[Set4Lost]"), m_Set4Lost);
    DFX_Short(pFX, QStringLiteral("[Set5Won]"), m_Set5Won);
    DFX_Short(pFX, QStringLiteral("[Set5Lost]"), m_Set5Lost);
    DFX_Short(pFX, QStringLiteral("[Set6Won]"), m_Set6Won);
    DFX_Short(pFX, QStringLiteral("[Set6Lost]"), m_Set6Lost);
    DFX_Short(pFX, QStringLiteral("[Set7Won]"), m_Set7Won);
    DFX_Short(pFX, QStringLiteral("[Set7Lost]"), m_Set7Lost);
    DFX_Short(pFX, QStringLiteral("[SetsWon]"), m_SetsWon);
    DFX_Short(pFX, QStringLiteral("[SetsLost]"), m_SetsLost);
    DFX_Short(pFX, QStringLiteral("[SetPtsWon]"), m_SetPtsWon);
    DFX_Short(pFX, QStringLiteral("[SetPtsLost]"), m_SetPtsLost);
    DFX_DateTime(pFX, QStringLiteral("[StartTime]"), m_StartTime);
    DFX_Long(pFX, QStringLiteral("[PlannedTable1]"), m_PlannedTable1);
    DFX_Long(pFX, QStringLiteral("[PlannedTable2]"), m_PlannedTable2);
    DFX_Long(pFX, QStringLiteral("[TeamMatchID]"), m_TeamMatchID);
    DFX_Long(pFX, QStringLiteral("[TeamSelectionID1]"), m_TeamSelectionID1);
    DFX_Long(pFX, QStringLiteral("[TeamSelectionID2]"), m_TeamSelectionID2);
    DFX_Bool(pFX, QStringLiteral("[OnlyForTourney]"), m_OnlyForTourney);
    DFX_Bool(pFX, QStringLiteral("[OnlyForClickTT]"), m_OnlyForClickTT);
    DFX_Bool(pFX, QStringLiteral("[ExchangeTeamAB]"), m_ExchangeTeamAB);
    DFX_Bool(pFX, QStringLiteral("[ResultTakenOver]"), m_ResultTakenOver);
}

// No name column is bound here, so the result is empty for every record. The derived sets shown
// inherit this, even CMatchesExSet, which does bind the names of both sides.
QString CMatchesSet::GetName()
{
    return QString();
}
