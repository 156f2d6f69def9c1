#pragma once
// The games an operation of this program writes, so that its hint can name
// them and the game lists re-read only those rows. Open one on the stack
// around the operation (outside or inside its transaction); every row the
// database connection writes meanwhile is noted, whatever code path writes
// it. What the lists show of a game also comes from other tables, so:
// - a changed person (its "Active" count makes a game callable or not) names
//   the games of every entry the person plays in;
// - a changed group or competition names all of its games;
// - deleted games, persons, groups, competitions or entries, rows changed
//   without the engine telling each one (a whole table emptied), or more
//   than kMaxRows rows of these tables: nothing can be named, the receivers
//   refill wholly.
// The entries' names and players are not watched: whoever changes them sends
// EntryNames or CompParticipants, on which the lists refill wholly.

#include "dao/DaoConnection.h"

#include <QList>
#include <QSet>

#include <optional>

class CDaoDatabase;
class CHintObject;

class CTouchedGames : private zor::dao::Connection::RowWatch
{
public:
    static constexpr int kMaxRows = 2000;

    explicit CTouchedGames(CDaoDatabase* db);
    ~CTouchedGames() override;
    CTouchedGames(const CTouchedGames&) = delete;
    CTouchedGames& operator=(const CTouchedGames&) = delete;

    // The IDs of the games written so far and of the games the other changes
    // reach, ascending; nullopt when they cannot be named.
    std::optional<QList<long>> Games() const;
    // Names them in the hint object (leaves it as it is when they cannot be named).
    void NameIn(CHintObject& object) const;

private:
    void RowWritten(int op, const char* table, qint64 rowid) override;

    CDaoDatabase* m_db = nullptr;
    zor::dao::Connection* m_conn = nullptr;
    qint64 m_changesBefore = 0;
    qint64 m_rowsTold = 0;
    bool m_wide = false;
    QSet<qint64> m_games, m_persons, m_groups, m_competitions;  // row numbers
};
