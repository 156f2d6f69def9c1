#pragma once
// The user's draw options (section "ViewEvaluation") as the options page
// "Auslosung" shows them: read from the profile with their defaults, or from
// the tournament file's option word Flags1, and written back value by value
// when changed. Plain rules; the page only mirrors them.

#include "foundation/vocab/UpdateHints.h"

#include <QtGlobal>

class CZorDocument;

namespace zor::drawview {

struct DrawOptions
{
    int regardTTR = 1;         // "RegardTTRValues"
    int dependence = 0;        // "Dependence": 0x1 district, 0x2 region, 0x4 club NOT regarded
    int clubMatchAtFirst = 1;  // "ClubMatchAtFirst": 1 first, 2 as late as possible, 0 neither
    int matchSequence = 1;     // "MatchSequence": 1 top game last, 0 classic
    int evalEquiv = 0;         // "EvalEquivPositions": group heads drawn
    int setModeGroups = 0;     // "SetModeGroups": 0 alternating, 1 linear, -1 while heads are drawn
    int setModeFinalKO = 0;    // "SetModeFinalKO": 0 TTR, 1 group position, 2 fixed scheme
    int setModeRankList = 0;   // "SetModeRankList": 0 linear, 1 alternating

    bool operator==(const DrawOptions&) const = default;
};

// What a document tells the options: mini championship, federation structure (1: no districts), individual.
struct DrawOptionsContext
{
    bool mini = false;
    int structure = 0;
    bool individual = true;
};

class CDrawOptions
{
public:
    // Flags1 bits of the options.
    static constexpr qint32 kRegardTTR = 0x400;
    static constexpr qint32 kHeadsDrawn = 0x1000;
    static constexpr qint32 kHeadsLinear = 0x4000;
    static constexpr qint32 kFinalByPosition = 0x8000;
    static constexpr qint32 kFinalByScheme = 0x10000;
    static constexpr qint32 kClubFirst = 0x2000;
    static constexpr qint32 kClubLate = 0x2000000;
    static constexpr qint32 kTopGameLast = 0x80000;
    static constexpr qint32 kDistrict = 0x100;
    static constexpr qint32 kRegion = 0x200;
    static constexpr qint32 kClubNotRegarded = 0x800;
    static constexpr qint32 kRankListAlternating = 0x40000;
    // Hint bits of a changed draw option (options of the draw views).
    static constexpr long kDrawOptionsHint = hint::sender::Evaluation | hint::Options;

    static DrawOptions FromProfile(const DrawOptionsContext& c);
    static DrawOptions FromFlags1(qint32 flags, const DrawOptionsContext& c);
    // Writes each value that differs from the one read at opening; the hint
    // bits the change adds to the sheet's pending hint.
    static long Save(const DrawOptions& now, const DrawOptions& read, const DrawOptionsContext& c);
    // Deletes the stored values, so every reader falls back to its default.
    static void Reset();
    // The Swiss rules go back to their default too: the profile's word is
    // deleted and, with a document, its stored word nulled; when the word in
    // force changes, the Swiss standings are recomputed in the same transaction.
    static void ResetSwissRules(CZorDocument* doc);

    // The separation value of the three boxes.
    static int Dependence(bool club, bool district, bool region);
    // "Nach TTR-Werten" is not possible without TTR values: the position takes its place.
    static int FinalModeForTTR(int mode, bool regardTTR);
};

}  // namespace zor::drawview
