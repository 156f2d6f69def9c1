/*
 * Declares no fields of its own; members and exchange come from CMatchesSet.
 */
#pragma once
// [TeamMatches]: matches between teams.

#include "foundation/sets/MatchesSet.h"

class CTeamMatchesSet : public CMatchesSet
{
public:
    explicit CTeamMatchesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
};
