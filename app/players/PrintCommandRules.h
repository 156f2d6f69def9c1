#pragma once
// When the players views' print commands have something to print: late
// entries need a competition row not registered yet (in team tournaments a
// row of one person), the player list a competition, the address list a
// singles competition.

class CZorDoc;

namespace players::print {

bool HasLateEntries(CZorDoc* doc, bool team);
bool HasCompetitions(CZorDoc* doc);
bool HasSinglesCompetition(CZorDoc* doc);

}  // namespace players::print
