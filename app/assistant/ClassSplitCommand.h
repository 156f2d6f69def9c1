#pragma once
// The classes view's "Aufspalten...": asks the class split dialog through the
// UI port and, on OK, carries the split out and tells every view (classes,
// competitions and participants changed; teams too in a team tournament).
// True when the class was split.

class CViewBase;
class CZorDoc;

namespace assistant {

bool SplitClassCommand(CZorDoc& doc, long classID, CViewBase* sender);

}  // namespace assistant
