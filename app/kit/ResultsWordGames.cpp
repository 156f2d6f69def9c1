/*
 * Turns a results notice that names only a sub-competition into a copy that also lists the IDs of
 * that sub-competition's games, read from the given table.
 */
#include "kit/ResultsWordGames.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"

namespace zor::kit {

bool IsSubCompetitionResultsWord(long hint, const CHintObject* object)
{
    return object && !object->gamesNamed && object->subname > 0 && (hint & 0xFFFF) == hint::Results &&
           hint != hint::RebuildColumns;
}

std::optional<CHintObject> GamesOfResultsWord(CDaoDatabase* db, const QString& table, long hint,
                                              const CHintObject* object)
{
    if (!db || !IsSubCompetitionResultsWord(hint, object))
        return std::nullopt;
    CHintObject named = *object;
    zor::dao::Statement s = db->GetConnection().Prepare(
        QStringLiteral("SELECT [ID] FROM [%1] WHERE [SubCompID] = ?1 ORDER BY [ID]").arg(table));
    s.BindInt64(1, object->subname);
    while (s.Step())
        named.games << long(s.Int64(0));
    // Set even when the query finds no row, so an empty list then means no games, not games left
    // unnamed.
    named.gamesNamed = true;
    return named;
}

}  // namespace zor::kit
