#pragma once
// [TeamMatches2] (joined fields read-only); identifiers are allocated over [TeamMatches].

#include "foundation/sets/Matches2Set.h"

class CTeamMatches2Set : public CMatches2Set
{
public:
    explicit CTeamMatches2Set(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;

protected:
    QString GetKeyTableSQL() override;
};
