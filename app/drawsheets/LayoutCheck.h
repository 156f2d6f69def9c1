#pragma once
// Layout values that the sheets divide by (column widths, row heights, pages'
// positions, rounds and groups) must be above 0. The configuration refuses
// such a value where it is edited (CheckLayoutValues gives the message); a
// stored set that holds one anyway is mended before drawing (GuardLayout).

#include "matchadmin/MatchplanParam.h"

#include <QString>

namespace zor::drawsheets {

// Empty when every value the set's kind and device use is above 0, else the
// German message naming the first one that is not.
QString CheckLayoutValues(const CMatchplanParam& param);
// Empty when the value may be typed into the set's member, else the message
// (a value the sheets divide by that is not above 0).
QString CheckLayoutValue(const CMatchplanParam& param, int CMatchplanParam::*member, int value);
// Values of 0 or less replaced by the defaults of the set's selection; true
// when one was replaced.
bool GuardLayout(CMatchplanParam& param);

}  // namespace zor::drawsheets
