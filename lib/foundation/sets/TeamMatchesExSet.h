#pragma once
// [TeamMatchesEx] (joined fields read-only); identifiers are allocated over [TeamMatches].

#include "foundation/sets/MatchesExSet.h"

class CTeamMatchesExSet : public CMatchesExSet
{
public:
    explicit CTeamMatchesExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;

protected:
    QString GetKeyTableSQL() override;
};
