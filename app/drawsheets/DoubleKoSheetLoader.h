#pragma once
// Reads a double-elimination competition into the sheet tables in the slot
// order of its sheet: the main bracket (rounds 1 to R), the losers' bracket
// (rounds -1 to -L), the finals (101, 102) and the placement games.

#include "drawsheets/MatchPlanLoader.h"

class CCompParticipantsSet;
class CMatchesSet;

namespace zor::drawsheets {

class CSheetTexts;

class CDoubleKoSheetLoader
{
public:
    explicit CDoubleKoSheetLoader(CMatchPlanLoader& loader) : m_loader(loader), m_d(loader.Facts()) {}

    // False when the competition has no sub-competition, no participants or
    // more than a bracket holds (m_LoadMessage says so).
    bool LoadDoubleKoPlan(long compID);

private:
    struct Walk;
    // The bracket's sizes from the sub-competition; the tables sized, the sums recomputed.
    bool sizeTables(long compID, Walk& walk);
    void loadMainBracket(Walk& walk);
    void loadLosersBracket(Walk& walk);
    void loadFinals(Walk& walk);
    void loadPlacementGames(Walk& walk);
    void gameSlot(int k, const CMatchesSet& game, CSheetTexts& texts);
    // The entry's name and ID into slot p; false when it is no entry.
    bool entrySlot(int p, long id, CCompParticipantsSet& entries, CSheetTexts& texts);

    CMatchPlanLoader& m_loader;
    SheetFacts& m_d;
};

}  // namespace zor::drawsheets
