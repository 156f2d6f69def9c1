/*
 * Decides which rows of a game list get a state colour or grey text. Reload takes the options,
 * Note files a game's id into the mark sets as its row is written, and Background looks the id up.
 * The options are applied in Note, so after a Reload the rows already noted keep their marks until
 * they are noted again.
 */
#include "games/RowMarks.h"

#include "games/GameOptions.h"
#include "games/GameRowText.h"

#include "foundation/util/Registry.h"

namespace gamelist {

void CRowMarks::Reload()
{
    CRegistry reg;
    const QString section = QStringLiteral("ViewMatches");
    m_markNotCallable = reg.GetProfileInt(section, QStringLiteral("MarkNotCallable"), 1) != 0;
    m_notCallable =
        std::uint32_t(reg.GetProfileInt(section, QStringLiteral("ColorNotCallable"), int(gameopts::kColorNotCallable)));
    m_markNotValued = reg.GetProfileInt(section, QStringLiteral("MarkNotValued"), 1) != 0;
    m_notValued =
        std::uint32_t(reg.GetProfileInt(section, QStringLiteral("ColorNotValued"), int(gameopts::kColorNotValued)));
}

void CRowMarks::Note(ListKind kind, const GameRow& game, bool callable)
{
    // A row can be written again after its game changed, so old marks go first; this also keeps an
    // id out of both background sets at once.
    m_notCallableRows.remove(game.id);
    m_notValuedRows.remove(game.id);
    m_grey.remove(game.id);
    if (kind == Callable && m_markNotCallable && !callable)
        m_notCallableRows.insert(game.id);
    if (kind == Finished) {
        if (m_markNotValued && game.onlyForTourney)
            m_notValuedRows.insert(game.id);
        if (game.resultTakenOver || game.round == 0)
            m_grey.insert(game.id);
    }
}

void CRowMarks::Clear()
{
    m_notCallableRows.clear();
    m_notValuedRows.clear();
    m_grey.clear();
}

bool CRowMarks::Background(long gameID, int position, std::uint32_t* colour) const
{
    if (m_notCallableRows.contains(gameID)) {
        *colour = m_notCallable;
        return true;
    }
    if (position > 0 && m_notValuedRows.contains(gameID)) {
        *colour = m_notValued;
        return true;
    }
    return false;
}

}  // namespace gamelist
