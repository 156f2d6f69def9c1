/*
 * Keeps one line-up as flat members, one for each column. The zeros are only starting values of
 * the members; whether a column is null is tracked by the record set, so an empty slot should be
 * tested with its null state.
 */
#pragma once
// [TeamSelections]: line-ups of teams for team matches.

#include "foundation/sets/ZorSet.h"

class CTeamSelectionsSet : public CZorSet
{
public:
    explicit CTeamSelectionsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString GetName() override;

    long m_Single1_ID = 0;
    long m_Single2_ID = 0;
    long m_Single3_ID = 0;
    long m_Single4_ID = 0;
    long m_Single5_ID = 0;
    long m_Single6_ID = 0;
    long m_Double1_ID1 = 0;
    long m_Double1_ID2 = 0;
    long m_Double2_ID1 = 0;
    long m_Double2_ID2 = 0;
    long m_Double3_ID1 = 0;
    long m_Double3_ID2 = 0;
    long m_Double4_ID1 = 0;
    long m_Double4_ID2 = 0;
    long m_Double5_ID1 = 0;
    long m_Double5_ID2 = 0;
    long m_TeamID = 0;
};
