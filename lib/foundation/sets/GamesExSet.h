#pragma once
// [GamesEx] (joined fields read-only); identifiers are allocated over [Games].

#include "foundation/sets/MatchesExSet.h"

class CGamesExSet : public CMatchesExSet
{
public:
    explicit CGamesExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;

protected:
    QString GetKeyTableSQL() override;
};
