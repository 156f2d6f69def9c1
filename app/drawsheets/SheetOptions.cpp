/*
 * Fills a sheet's SheetChoices from the stored user settings, one integer per key, each read with
 * its own fallback. The display options are read as a set, which an update hint can gate; sorting
 * by placings and window updating have separate readers, so UpdateSheetOptions leaves those two as
 * they were.
 */
#include "drawsheets/SheetOptions.h"

#include "foundation/util/Registry.h"
#include "foundation/vocab/UpdateHints.h"

namespace zor::drawsheets {

namespace {

int optionsValue(const char* key, int fallback)
{
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewMatchPlan"), QString::fromLatin1(key), fallback));
}

}  // namespace

bool IsSheetOptionsHint(long hint)
{
    // Both bits must be set: a hint with just one of them does not count, while further bits do no
    // harm.
    const long wanted = hint::sender::MatchPlan | hint::Options;
    return hint == 0 || (hint & wanted) == wanted;
}

void ReadSheetOptions(SheetChoices& d)
{
    d.m_ShowGamesBelow = optionsValue("ShowGamesBelow", 0);
    d.m_ShowGamesLimit = optionsValue("ShowGamesLimit", 10);
    d.m_SuppressTables = optionsValue("SuppressTables", 1);
    d.m_SkipEmptyPages = optionsValue("SkipEmptyPages", 1);
    d.m_ShowStartTimes = optionsValue("ShowStartTimes", 1);
}

bool UpdateSheetOptions(SheetChoices& d, long hint)
{
    if (!IsSheetOptionsHint(hint))
        return false;
    ReadSheetOptions(d);
    return true;
}

void ReadSortForRanks(SheetChoices& d)
{
    d.m_SortForRanks = optionsValue("SortForRanks", 0);
}

void ReadOptimizeWindowUpdates(SheetChoices& d)
{
    CRegistry reg;
    d.m_OptimizeWindowUpdates =
        int(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 1));
}

}  // namespace zor::drawsheets
