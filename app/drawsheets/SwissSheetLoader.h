#pragma once
// Reads a Swiss-system sub-competition into the sheet tables: one row per
// entry with its sums and tie-break notes, one cell per row and round with
// the opponent's position and the result.

#include "drawsheets/MatchPlanLoader.h"

class CCompParticipantsSet;

namespace zor::drawsheets {

class CSwissSheetLoader
{
public:
    explicit CSwissSheetLoader(CMatchPlanLoader& loader) : m_loader(loader), m_d(loader.Facts()) {}

    // False when the sub-competition does not exist.
    bool LoadSwissPlan(long compID, long subCompID);
    // Rounds of the Swiss field, 0 when it does not open.
    int GetSwissRoundCount(long compID, long subCompID);
    // The tie-break notes of the entry's row (m_Notes1 to m_Notes3).
    void FillNotes(const CCompParticipantsSet& entry, int row, bool team);

private:
    CMatchPlanLoader& m_loader;
    SheetFacts& m_d;
};

}  // namespace zor::drawsheets
