#pragma once
// The result part of a game's line in an interface file: matches, sets, the
// seven set scores (0 and 0 for a set not played) and the balls they sum to.

class CGamesSet;
class CXmlLineBuilder;

namespace zor {

void AddGameScores(CXmlLineBuilder& line, const CGamesSet& game);

}  // namespace zor
