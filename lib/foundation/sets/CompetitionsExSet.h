#pragma once
// [CompetitionsEx]: competitions with the limits and codes of their class
// (joined fields read-only).

#include "foundation/sets/CompetitionsSet.h"

class CCompetitionsExSet : public CCompetitionsSet
{
public:
    explicit CCompetitionsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Allocates over [Competitions].
    long GetNextKeyID() override;

    QString m_ClassName;
    short m_GroupCode = 0;
    short m_Stage = 0;
    COleDateTime m_LowerDate;
    COleDateTime m_UpperDate;
    short m_TTRMin = 0;
    short m_TTRMax = 0;
    short m_SexCode = 0;
    short m_Age = 0;
};
