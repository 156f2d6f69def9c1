/*
 * Maps line-up records to members. Each record holds person slots in fixed columns rather than in
 * rows of their own, so code that goes through a line-up has to name each column. The exchange
 * serves both reading and writing, so a member bound to the wrong column would swap players in
 * both directions.
 */
#include "foundation/sets/TeamSelectionsSet.h"

#include "dao/DaoFieldExchange.h"

CTeamSelectionsSet::CTeamSelectionsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CZorSet(pDocument, pDatabase)
{
    // The ID, six singles, five doubles with two IDs each, and the team: 1 + 6 + 10 + 1 = 18.
    m_nFields = 18;
}

QString CTeamSelectionsSet::GetDefaultSQL()
{
    return QStringLiteral("[TeamSelections]");
}

void CTeamSelectionsSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Long(pFX, QStringLiteral("[Single1_ID]"), m_Single1_ID);
    DFX_Long(pFX, QStringLiteral("[Single2_ID]"), m_Single2_ID);
    DFX_Long(pFX, QStringLiteral("[Single3_ID]"), m_Single3_ID);
    DFX_Long(pFX, QStringLiteral("[Single4_ID]"), m_Single4_ID);
    DFX_Long(pFX, QStringLiteral("[Single5_ID]"), m_Single5_ID);
    DFX_Long(pFX, QStringLiteral("[Single6_ID]"), m_Single6_ID);
    DFX_Long(pFX, QStringLiteral("[Double1_ID1]"), m_Double1_ID1);
    DFX_Long(pFX, QStringLiteral("[Double1_ID2]"), m_Double1_ID2);
    DFX_Long(pFX, QStringLiteral("[Double2_ID1]"), m_Double2_ID1);
    DFX_Long(pFX, QStringLiteral("[Double2_ID2]"), m_Double2_ID2);
    DFX_Long(pFX, QStringLiteral("[Double3_ID1]"), m_Double3_ID1);
    DFX_Long(pFX, QStringLiteral("[Double3_ID2]"), m_Double3_ID2);
    DFX_Long(pFX, QStringLiteral("[Double4_ID1]"), m_Double4_ID1);
    DFX_Long(pFX, QStringLiteral("[Double4_ID2]"), m_Double4_ID2);
    DFX_Long(pFX, QStringLiteral("[Double5_ID1]"), m_Double5_ID1);
    DFX_Long(pFX, QStringLiteral("[Double5_ID2]"), m_Double5_ID2);
    DFX_Long(pFX, QStringLiteral("[TeamID]"), m_TeamID);
}

QString CTeamSelectionsSet::GetName()
{
    // A line-up has no name column, so callers get an empty text.
    return QString();
}
