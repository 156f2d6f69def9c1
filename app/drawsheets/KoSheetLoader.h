#pragma once
// Reads a single-elimination sub-competition into the sheet tables: F
// first-round slots, then the winners round by round to the bracket's
// winner, and the third-place game's three slots.

#include "drawsheets/MatchPlanLoader.h"

namespace zor::drawsheets {

class CKoSheetLoader
{
public:
    explicit CKoSheetLoader(CMatchPlanLoader& loader) : m_loader(loader), m_d(loader.Facts()) {}

    // False when the sub-competition does not exist, has no participants or
    // more than a bracket holds (m_LoadMessage says so); m_RoundCnt is 0 then.
    bool LoadKoPlan(long compID, long subCompID);

private:
    CMatchPlanLoader& m_loader;
    SheetFacts& m_d;
};

}  // namespace zor::drawsheets
