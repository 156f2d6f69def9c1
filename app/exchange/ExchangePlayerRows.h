#pragma once
// The rows of the exchange's player lists (270, 267): competition entries as
// competition and player, sorted by competition and name, the competition
// named only above its first player.

#include <QList>
#include <QStringList>

class CZorDocument;

namespace zor {

struct ExchangePlayerRows
{
    QStringList competitions;
    QStringList players;
};

// Entries that no longer exist are left out.
ExchangePlayerRows PlayerRowsOfEntries(CZorDocument* doc, const QList<long>& entries);

}  // namespace zor
