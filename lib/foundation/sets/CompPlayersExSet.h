#pragma once
// [CompPlayersEx]: entries of players and pairs with group and competition (joined fields read-only).

#include "foundation/sets/CompParticipantsExSet.h"

class CCompPlayersExSet : public CCompParticipantsExSet
{
public:
    explicit CCompPlayersExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
};
