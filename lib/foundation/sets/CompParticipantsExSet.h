#pragma once
// Competition entries with their group number and the place offset, name and
// play mode of their competition: [CompTeamsEx] in a team tournament,
// [CompPlayersEx] otherwise (joined fields read-only).

#include "foundation/sets/CompParticipantsSet.h"

class CCompParticipantsExSet : public CCompParticipantsSet
{
public:
    explicit CCompParticipantsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    short m_GroupNum = 0;
    short m_RankOffset = 0;
    QString m_CompName;
    short m_PlayMode = 0;
};
