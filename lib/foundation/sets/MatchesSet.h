/*
 * Holds the match row that the game, joined and extended sets build on. The members mirror the
 * current record and are filled through DoFieldExchange, while the identifier m_ID is inherited.
 */
#pragma once
// Matches: [TeamMatches] in a team tournament, [Games] otherwise.

#include "foundation/sets/ZorSet.h"

class CMatchesSet : public CZorSet
{
public:
    explicit CMatchesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString GetName() override;

    // A member's value alone does not tell whether its column is null: CMatches2Set::GetWinSets
    // passes the address of m_Round to IsBoundNull before using it.
    long m_SubCompID = 0;
    short m_Round = 0;
    short m_MatchNum = 0;
    long m_RefID1 = 0;
    long m_RefID2 = 0;
    long m_Table1 = 0;
    long m_Table2 = 0;
    long m_WinnerMatchID = 0;
    long m_LooserMatchID = 0;
    long m_Priority = 0;
    // Yes/no columns are int, as MFC's BOOL is, to suit DFX_Bool; the last four members follow the
    // same rule.
    int m_Printed = 0;
    short m_ResultWon = 0;
    short m_ResultLost = 0;
    short m_Set1Won = 0;
    short m_Set1Lost = 0;
    short m_Set2Won = 0;
    short m_Set2Lost = 0;
    short m_Set3Won = 0;
    short m_Set3Lost = 0;
    short m_Set4Won = 0;
    short m_Set4Lost = 0;
    short m_Set5Won = 0;
    short m_Set5Lost = 0;
    short m_Set6Won = 0;
    short m_Set6Lost = 0;
    short m_Set7Won = 0;
    short m_Set7Lost = 0;
    short m_SetsWon = 0;
    short m_SetsLost = 0;
    short m_SetPtsWon = 0;
    short m_SetPtsLost = 0;
    COleDateTime m_StartTime;
    long m_PlannedTable1 = 0;
    long m_PlannedTable2 = 0;
    long m_TeamMatchID = 0;
    long m_TeamSelectionID1 = 0;
    long m_TeamSelectionID2 = 0;
    int m_OnlyForTourney = 0;
    int m_OnlyForClickTT = 0;
    int m_ExchangeTeamAB = 0;
    int m_ResultTakenOver = 0;
};
