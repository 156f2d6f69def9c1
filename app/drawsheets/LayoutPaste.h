#pragma once
// Copying layout values between the sets of the layout configuration: which
// set may take another's values (same kind of device: printer with printer,
// screen or monitor with screen or monitor; single with double elimination,
// groups with Swiss) and which values go over.

#include "matchadmin/MatchplanParam.h"

namespace zor::drawsheets {

bool CanPasteLayout(const CMatchplanParam& from, const CMatchplanParam& to);
// Copies what fits from `from` into `to`; false (nothing changed) when it may not.
bool PasteLayout(const CMatchplanParam& from, CMatchplanParam& to);

}  // namespace zor::drawsheets
