#pragma once
// What a draw on the board was made from: the competition's entry rows, each
// with how its entrant stands in the file (the player, the pair's partners
// pointing at each other, the team: still entered in the class, present, not
// waiting), the class's entrants without a row (a Swiss stage's late
// entrants) and the pairings of the stage's game rows, read when the board
// loads the stage. Taking the draw over compares the file with it inside the
// writing transaction, because another computer may meanwhile have taken an
// entrant out (a row deleted, a player no longer playing the type, a pair
// dissolved or re-formed), marked it absent or put it on the waiting list,
// entered a new one, or written the stage's games; then nothing is written.
// It also keeps the places the board held then, so the board knows whether a
// draw not yet taken over is on it.

#include "drawview/EntrantChanges.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class CZorDoc;
struct FieldElem;

namespace zor::drawview {

class CDrawBasis
{
public:
    explicit CDrawBasis(CZorDoc* doc) : m_pDoc(doc) {}

    // Reads the entries and games of the competition as they are now; places:
    // the field's positions as loaded or just written.
    void Read(long compID, const QList<FieldElem>& places);
    void Clear();
    // What changed since Read, one German line each; empty when nothing did
    // (or nothing was read). positions: the draw to be written. An entry is
    // known by its entrant: entries entered anew since Read may carry other IDs.
    QStringList Changes(const QList<FieldElem>& positions) const;
    // The entry rows of the drawn entrants whose ID is another now than at
    // Read (entries entered anew by the take-over): old ID -> ID now.
    QHash<long, long> RowsNow(const QList<FieldElem>& positions) const;
    // The message that the competition read has been deleted meanwhile
    // (named as the board showed it); empty while the file holds it.
    QString GoneText() const;
    // The positions differ from the places of the last Read: drawn, placed
    // or deleted on the board and not taken over.
    bool DrawnSince(const QList<FieldElem>& positions) const;

private:
    struct Entry
    {
        quint64 key = 0;  // the entrant (player, pair or team)
        ShownEntrant state;
        bool Drawable() const { return state.entered && state.present && !state.waiting; }
    };
    struct Entries
    {
        QHash<long, Entry> rows;
        QHash<quint64, long> rowOfKey;  // an entrant read twice keeps its first row
        long RowOf(quint64 key) const { return rowOfKey.value(key, 0); }
        QHash<quint64, QString> rowless;  // class entrants without a row, by entrant key
        bool found = false;               // the file holds the competition
        QString compName;
    };
    Entries readEntries() const;
    // One text per game row: its place in the stage and its sides.
    QStringList readGames() const;

    CZorDoc* m_pDoc;
    long m_compID = 0;
    Entries m_entries;
    QStringList m_games;
    QList<long> m_places;  // the participant of each position
};

}  // namespace zor::drawview
