#pragma once
// [CompPlayers]: entries of players and pairs.

#include "foundation/sets/CompParticipantsSet.h"

class CCompPlayersSet : public CCompParticipantsSet
{
public:
    explicit CCompPlayersSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
};
