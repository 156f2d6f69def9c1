#pragma once
// The Swiss pairing search before its candidates stopped being listed per
// position; the baseline of swiss_bench.

#include "drawfields/SwissPairing.h"

namespace zorbench {

zor::swiss::SearchResult FormerFindPairings(const QList<zor::swiss::Slot>& positions, const zor::swiss::CMetPairs& met,
                                            const zor::swiss::SearchLimits& limits = zor::swiss::SearchLimits());

}  // namespace zorbench
