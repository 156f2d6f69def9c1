#pragma once
// [CompTeamsEx]: entries of teams with group and competition (joined fields read-only).

#include "foundation/sets/CompParticipantsExSet.h"

class CCompTeamsExSet : public CCompParticipantsExSet
{
public:
    explicit CCompTeamsExSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
};
