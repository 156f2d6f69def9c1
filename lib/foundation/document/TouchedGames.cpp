/*
 * Finds out which games a stretch of database writes affected, so that a hint can name them. While
 * the object lives it watches the connection and notes the rowids written in four tables. Games()
 * later turns these into game IDs by SQL, following persons, groups and competitions to their
 * games. Whenever the answer might be incomplete or too long it gives no list, and receivers must
 * then assume that any game changed.
 */
#include "foundation/document/TouchedGames.h"

#include "foundation/document/HintObject.h"

#include "dao/DaoDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace {

// Sorted, so the same rows give the same text: {14, 3} becomes "3,14". An empty set gives an empty
// string.
QString rowList(const QSet<qint64>& rows)
{
    QList<qint64> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    QString text;
    text.reserve(int(sorted.size()) * 8);
    for (qint64 r : sorted) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::number(r);
    }
    return text;
}

void readIDs(zor::dao::Connection& conn, const QString& sql, QSet<long>& into)
{
    zor::dao::Statement s = conn.Prepare(sql);
    while (s.Step())
        if (!s.IsNull(0))
            into.insert(long(s.Int64(0)));
}

}  // namespace

// Without an open database nothing can be watched, so the object is wide from the start. The
// database object must outlive this one, as the destructor still asks it whether it is open.
CTouchedGames::CTouchedGames(CDaoDatabase* db)
{
    if (!db || !db->IsOpen()) {
        m_wide = true;
        return;
    }
    m_db = db;
    m_conn = &db->GetConnection();
    m_changesBefore = m_conn->TotalChanges();
    m_conn->AddRowWatch(this);
}

CTouchedGames::~CTouchedGames()
{
    // The file may have been closed meanwhile (its connection went with it).
    if (m_conn && m_db->IsOpen() && &m_db->GetConnection() == m_conn)
        m_conn->RemoveRowWatch(this);
}

void CTouchedGames::RowWritten(int op, const char* table, qint64 rowid)
{
    // Counted before any filter, for every table, because Games() compares this number with the
    // engine's own change count.
    ++m_rowsTold;
    if (m_wide)
        return;
    QSet<qint64>* rows = nullptr;
    if (std::strcmp(table, "Games") == 0)
        rows = &m_games;
    else if (std::strcmp(table, "Persons") == 0)
        rows = op == SQLITE_INSERT ? nullptr : &m_persons;
    else if (std::strcmp(table, "SubCompetitions") == 0)
        rows = &m_groups;
    else if (std::strcmp(table, "Competitions") == 0)
        rows = op == SQLITE_INSERT ? nullptr : &m_competitions;
    else if (std::strcmp(table, "CompPlayers") == 0 && op == SQLITE_DELETE)
        m_wide = true;
    if (!rows)
        return;
    // A deleted row cannot be read back to its ID.
    if (op == SQLITE_DELETE) {
        m_wide = true;
        return;
    }
    // Sets count a row written twice once. Passing kMaxRows makes the object wide, and nothing
    // here resets that.
    rows->insert(rowid);
    if (m_games.size() + m_persons.size() + m_groups.size() + m_competitions.size() > kMaxRows)
        m_wide = true;
}

std::optional<QList<long>> CTouchedGames::Games() const
{
    // Rows the engine changed without telling each one (a table emptied at once).
    if (m_wide || !m_conn || !m_db->IsOpen() || &m_db->GetConnection() != m_conn ||
        m_conn->TotalChanges() - m_changesBefore != m_rowsTold)
        return std::nullopt;
    // From here an empty result is a real answer, meaning that no game was touched, unlike
    // nullopt.
    QSet<long> ids;
    if (!m_games.isEmpty())
        readIDs(*m_conn, QStringLiteral("SELECT ID FROM Games WHERE rowid IN (%1)").arg(rowList(m_games)), ids);
    if (!m_persons.isEmpty()) {
        // The entries a person plays in (singles and pairs), then their games.
        const QString persons = QStringLiteral("SELECT ID FROM Persons WHERE rowid IN (%1)").arg(rowList(m_persons));
        QSet<long> entries;
        readIDs(*m_conn,
                QStringLiteral("SELECT ID FROM CompPlayers WHERE PartID1 IN (%1) OR PartID2 IN (%1)").arg(persons),
                entries);
        if (!entries.isEmpty()) {
            // These are entry IDs, not rowids; the set is converted only to fit rowList.
            QSet<qint64> entryRows(entries.begin(), entries.end());
            const QString list = rowList(entryRows);
            readIDs(*m_conn, QStringLiteral("SELECT ID FROM Games WHERE RefID1 IN (%1) OR RefID2 IN (%1)").arg(list),
                    ids);
        }
    }
    if (!m_groups.isEmpty() || !m_competitions.isEmpty()) {
        // With only competitions noted the list is empty; SQLite accepts IN () and matches
        // nothing, leaving the condition added below to select.
        QString groups = QStringLiteral("SELECT ID FROM SubCompetitions WHERE rowid IN (%1)").arg(rowList(m_groups));
        if (!m_competitions.isEmpty())
            groups += QStringLiteral(" OR CompID IN (SELECT ID FROM Competitions WHERE rowid IN (%1))")
                          .arg(rowList(m_competitions));
        readIDs(*m_conn, QStringLiteral("SELECT ID FROM Games WHERE SubCompID IN (%1)").arg(groups), ids);
    }
    if (ids.size() > kMaxRows)
        return std::nullopt;
    QList<long> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Without a list the object stays as it was, so gamesNamed is not set here.
void CTouchedGames::NameIn(CHintObject& object) const
{
    if (const std::optional<QList<long>> games = Games()) {
        object.games = *games;
        object.gamesNamed = true;
    }
}
