#pragma once
// The games a results word names by its sub-competition. A draw sheet brings the standings of each
// sub-competition it reads up to date and tells every view with the results word alone, naming the
// competition and that sub-competition: nothing but that sub-competition's entries and games can
// have changed. A view that lists games reads again only those games (a stage of many groups sends
// one word per group: each word reading the whole list made the sheet's F5 grow with the square of
// the tournament).

#include "foundation/document/HintObject.h"

#include <QString>

#include <optional>

class CDaoDatabase;

namespace zor::kit {

// Whether the word is the results word naming a sub-competition, without named games and without any
// other bit of what changed.
bool IsSubCompetitionResultsWord(long hint, const CHintObject* object);

// For such a word, the object naming the games of its sub-competition in table (a view of the games
// with their SubCompID, "Games" or "Games2"), as a sender that wrote them would name them; otherwise
// none, and the view follows the word as before.
std::optional<CHintObject> GamesOfResultsWord(CDaoDatabase* db, const QString& table, long hint,
                                              const CHintObject* object);

}  // namespace zor::kit
