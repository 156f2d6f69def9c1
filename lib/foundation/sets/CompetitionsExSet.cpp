/*
 * Extends the competition set with nine columns of the class, read through a joined query and
 * sorted like the base set.
 */
#include "foundation/sets/CompetitionsExSet.h"

#include "dao/DaoFieldExchange.h"

CCompetitionsExSet::CCompetitionsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CCompetitionsSet(pDocument, pDatabase)
{
    // The 48 columns of the base class plus the nine bound here.
    m_nFields = 57;
}

QString CCompetitionsExSet::GetDefaultSQL()
{
    return WithDefaultSort(QStringLiteral("[CompetitionsEx]"), QStringLiteral("CommonName, TourneyStage, RankOffset"));
}

void CCompetitionsExSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    CCompetitionsSet::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[ClassName]"), m_ClassName);
    DFX_Short(pFX, QStringLiteral("[GroupCode]"), m_GroupCode);
    DFX_Short(pFX, QStringLiteral("[Stage]"), m_Stage);
    DFX_DateTime(pFX, QStringLiteral("[LowerDate]"), m_LowerDate);
    DFX_DateTime(pFX, QStringLiteral("[UpperDate]"), m_UpperDate);
    DFX_Short(pFX, QStringLiteral("[TTRMin]"), m_TTRMin);
    DFX_Short(pFX, QStringLiteral("[TTRMax]"), m_TTRMax);
    DFX_Short(pFX, QStringLiteral("[SexCode]"), m_SexCode);
    DFX_Short(pFX, QStringLiteral("[Age]"), m_Age);
}

long CCompetitionsExSet::GetNextKeyID()
{
    // A temporary plain set does the allocation, so the key comes from the base table and this set
    // keeps its own position and field values.
    CCompetitionsSet keys(m_pDocument, SharedDatabase());
    return keys.GetNextKeyID();
}
