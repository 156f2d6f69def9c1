#pragma once
// [Teams]: the teams of a team tournament, by name.

#include "foundation/sets/ParticipantsSet.h"

class CTeamsSet : public CParticipantsSet
{
public:
    explicit CTeamsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    QString GetName() override;
};
