/*
 * Declares an entry set bound to teams, with fields and result slots inherited unchanged.
 */
#pragma once
// [CompTeams]: entries of teams.

#include "foundation/sets/CompParticipantsSet.h"

class CCompTeamsSet : public CCompParticipantsSet
{
public:
    explicit CCompTeamsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
};
