#pragma once
// An elimination stage read back from our own interface file holds only the
// games that were played: its draw field completes it (positions saved, empty
// places made jokers, the games still to play made and linked; results of
// pairings that still meet are kept). The exchange reaches it through its
// host, which the program hands to its documents (shell/ui/ProgramServices.cpp).

class CZorDoc;

namespace zor::drawfields {

// False when the competition is missing or its field refuses the draw.
bool CompleteImportedKoField(CZorDoc* doc, long competition);

}  // namespace zor::drawfields
