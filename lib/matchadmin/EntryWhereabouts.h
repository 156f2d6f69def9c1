#pragma once
// Where an entry stands: whether it still plays in its competition, with the
// names, round and tables of its next game, and the display text of a game's
// competition and group. Part of CMatchesAdmin (Whereabouts()).

#include "matchadmin/MatchesAdminPart.h"

#include <QString>

class CCompParticipantsSet;
class CMatches2Set;

class CEntryWhereabouts : public CMatchesAdminPart
{
public:
    CEntryWhereabouts(CMatchesAdmin& admin, CZorDocument* pDoc) : CMatchesAdminPart(admin, pDoc) {}

    // Whether the entry still plays in its competition; fills the names of
    // competition and group and, for its next open game, round and tables.
    int IsInCompetition(long unused, CCompParticipantsSet* entry, QString& compName, QString& subName,
                        QString& roundText, QString& tableText);
    // Display text of the game's competition with its group or placement part.
    QString GetCompAndGroupName(CMatches2Set* match);

private:
    // Won and lost games of an entry in its sub-competition.
    void CountResults(long entry, long subComp, int& won, int& lost);
};
