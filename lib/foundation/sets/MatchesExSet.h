#pragma once
// Matches with the names of their sides and whether they can be called:
// [TeamMatchesEx] in a team tournament, [GamesEx] otherwise (joined fields read-only).

#include "foundation/sets/Matches2Set.h"

class CMatchesExSet : public CMatches2Set
{
public:
    explicit CMatchesExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    QString m_Name1;
    QString m_Name2;
    short m_Active1 = 0;
    short m_Active2 = 0;
    short m_Active3 = 0;
    short m_Active4 = 0;
    int m_Callable = 0;
    int m_CheckMultiStart = 0;
};
