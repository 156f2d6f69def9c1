#pragma once
// The playing tables as every caller sees them: which tables hold no match
// (with their block flag), and the tables a file without any gets. The table
// search of match administration and the free-table rows of the current game
// list read the same rows, so a table the list shows free and unblocked is
// always one a call finds.

#include <QList>
#include <QMap>

class CZorDocument;
class CDaoDatabase;
class CTablesSet;

namespace zor::matchadmin {

struct FreeTable
{
    int number = 0;
    // [Tables].Blocked: not offered to calls. A null flag counts as not
    // blocked, as the list shows it. [Tables].Disabled belongs to the time
    // plan and plays no part here.
    bool blocked = false;
};

class CTableRoster
{
public:
    CTableRoster(CZorDocument* doc, CDaoDatabase* db);

    // Every table without a match, ascending by number.
    QList<FreeTable> FreeTables() const;
    // The numbers of the free tables that are not blocked, ascending.
    QList<int> CallableTables() const;

    // A file without a single table (a new one) gets the tables the user's
    // settings name ("ViewMatches"/"FirstTable" to "LastTable", 1 to 12
    // unless set), as the games options page does when it opens; the list
    // and the calls then find the tables the options show. True when tables
    // were added.
    bool CreateIfNone() const;

    // The games standing at a table (first or second), by table number.
    QMap<int, long> StandingGames() const;
    // Adds the table's row to the open set, holding the game standing there, if any.
    static void AddTable(CTablesSet& set, int number, const QMap<int, long>& standing);

    static constexpr int kMinTable = 1;
    static constexpr int kMaxTable = 64;

private:
    CZorDocument* m_doc;
    CDaoDatabase* m_db;
};

}  // namespace zor::matchadmin
