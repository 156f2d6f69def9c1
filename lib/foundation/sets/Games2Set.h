#pragma once
// [Games2] (joined fields read-only); identifiers are allocated over [Games].

#include "foundation/sets/Matches2Set.h"

class CGames2Set : public CMatches2Set
{
public:
    explicit CGames2Set(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;

protected:
    QString GetKeyTableSQL() override;
};
