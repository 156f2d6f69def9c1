#pragma once
// Calling games from the callable list without a dialog: by command with an
// automatic table choice, or by a table typed into the game's row. Also what
// the callable list needs to know of round-robin groups: the lowest round
// that still has an open game ("Nur aktuelle Runde") and whether the group's
// rounds may still be swapped. Widget-free; questions go through the UI port.
// Each game is put on its table in one transaction of match progress; the
// change is published once the calls are done.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class CViewBase;
class CZorDocument;

class CMatchesAdminEx;

namespace gamecall {
// What every call from the lists starts with: false after the message when no
// table is free at all.
bool AnyTableFree(CMatchesAdminEx& admin);
// Whether Swiss games are called to a random free table ("SwitzerRandomTable").
bool RandomSwissTables();
}  // namespace gamecall

class CCallFromList
{
public:
    explicit CCallFromList(CZorDocument* doc, CViewBase* sender = nullptr);

    // "Spiele aufrufen" over the selected games, top to bottom: a game goes
    // to its planned table, else to the next free table above the last one
    // used (a Swiss game to a random free table while "SwitzerRandomTable"
    // is on). No free table at all: one message, nothing called; tables run
    // out: the partial-call message and the rest stay callable. A game whose
    // draw is not finished asks whether to go on with the others. The IDs
    // called, in order.
    QList<long> CallSelected(const QList<long>& games);

    enum class Typed {
        Called,     // the game stands on the table; published
        Unchanged,  // no table typed: nothing to call
        Refused,    // a message said why; nothing changed, the editors stay open
        // The game was called, given a result or removed elsewhere (another
        // computer) since the row was shown: told, nothing changed; the row
        // is to show the file, not the typed tables.
        Taken,
    };
    // The end of an edit of the game's row: table 1 (and table 2 of a match
    // on two tables) as typed. The number must name a table; a blocked table
    // is refused; an occupied one or a busy player asks first.
    Typed CallTyped(long gameID, const QString& table1, const QString& table2 = QString());

    // The table texts a row proposes when it is opened while
    // "ViewMatches"/"AutoTableMode" is on and the game has no planned table:
    // count free tables in ascending order. Empty when the mode is off, the
    // game is planned, or not enough tables are free (noneFree: the caller
    // says so once the row is open).
    QStringList ProposedTables(long gameID, int count, bool* noneFree = nullptr);

    // Exactly this game is chosen, it belongs to a round-robin group, and no
    // main-round game of its group has a table or a result yet.
    bool CanSwapRounds(long gameID) const;

    // Per round-robin sub-competition, the lowest main round that still has
    // an open game (both sides known, no table, no result) among the games
    // the criteria select (the list's base and competition parts).
    QHash<long, int> CurrentRounds(const QString& criteria) const;

    // The hint word announced after the calls (0 when nothing was called).
    long Hint() const { return m_hint; }

private:
    bool announce(long compID, long subCompID, bool several);

    CZorDocument* m_doc;
    CViewBase* m_sender;
    long m_hint = 0;
};
