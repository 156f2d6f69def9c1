/*
 * Maps the game records of team play systems to members, one record for each game. Reading and
 * writing run through the one field exchange, so a new column needs a member, a DFX call and a
 * higher count.
 */
#include "foundation/sets/TeamGamesSequencesSet.h"

#include "dao/DaoFieldExchange.h"

CTeamGamesSequencesSet::CTeamGamesSequencesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CZorSet(pDocument, pDatabase)
{
    // One for each DFX call below, the inherited m_ID included.
    m_nFields = 9;
}

QString CTeamGamesSequencesSet::GetDefaultSQL()
{
    return QStringLiteral("[TeamGamesSequences]");
}

void CTeamGamesSequencesSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Long(pFX, QStringLiteral("[TeamPlaySystem]"), m_TeamPlaySystem);
    DFX_Short(pFX, QStringLiteral("[GameNum]"), m_GameNum);
    DFX_Short(pFX, QStringLiteral("[GameTypeNum]"), m_GameTypeNum);
    DFX_Short(pFX, QStringLiteral("[PosNumA]"), m_PosNumA);
    DFX_Short(pFX, QStringLiteral("[PosNumB]"), m_PosNumB);
    DFX_Text(pFX, QStringLiteral("[GameTypeText]"), m_GameTypeText);
    DFX_Text(pFX, QStringLiteral("[PosTextA]"), m_PosTextA);
    DFX_Text(pFX, QStringLiteral("[PosTextB]"), m_PosTextB);
}

QString CTeamGamesSequencesSet::GetName()
{
    // These records have no name column, so the name is empty.
    return QString();
}
