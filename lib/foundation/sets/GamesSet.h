/*
 * A matches set that reads individual games even in a team tournament.
 */
#pragma once
// [Games]: individual games.

#include "foundation/sets/MatchesSet.h"

class CGamesSet : public CMatchesSet
{
public:
    explicit CGamesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
};
