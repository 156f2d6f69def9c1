#pragma once
// The rows a recalculation of standings reads: the entries and games of a
// sub-competition as plain data (Standings.h), read with prepared statements,
// and a cache of them for the large Swiss stages.
//
// A Swiss stage is recalculated several times after every result, and
// reading its rows (22,500 games at 5,000 entrants) was most of each
// recalculation. CStandingsRowCache keeps the rows of the last stages read on
// a connection and reads again only what may have changed since:
// - rows this connection wrote (told by its row watch) are read again by
//   their row numbers;
// - a commit of any other connection or instance, a rollback on this
//   connection, or a change the engine did not tell row by row drops
//   everything (its kept read, FileStamp::OfOthersInTransaction), and the
//   stage is read whole again.
// It is used only inside a transaction of the connection: nobody else can
// write then, so what it hands out is what the file holds.

#include "dao/DaoConnection.h"
#include "dao/KeptRead.h"
#include "matchadmin/Standings.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <vector>

namespace zor::matchadmin {

// The entries' column of each standings field, in the order of zor::standings::Field.
extern const char* const kStandingsEntryColumns[zor::standings::FieldCount];

// The entries of a sub-competition (or the one entry onlyEntry), in ID order.
std::vector<zor::standings::Entry> ReadStandingsEntries(zor::dao::Connection& conn, bool team, long subComp,
                                                        long onlyEntry);
// The game rows of a sub-competition, federation copies dropped, in ID order.
void ReadStandingsGames(zor::dao::Connection& conn, bool team, long subComp, std::vector<zor::standings::Game>& out);
// The entries and game rows of several sub-competitions, one statement each for all of them, per
// sub-competition as ReadStandingsEntries and ReadStandingsGames give them.
void ReadStandingsRowsOf(zor::dao::Connection& conn, bool team, const QList<long>& subComps,
                         QHash<long, std::vector<zor::standings::Entry>>& entries,
                         QHash<long, std::vector<zor::standings::Game>>& games);

class CStandingsRowCache final : public zor::dao::Connection::Attachment, private zor::dao::Connection::RowWatch
{
public:
    // The connection's cache, made on first use.
    static CStandingsRowCache& Of(zor::dao::Connection& conn);
    // The connection's cache if one was made, else null.
    static CStandingsRowCache* Find(zor::dao::Connection& conn);
    explicit CStandingsRowCache(zor::dao::Connection& conn);
    ~CStandingsRowCache() override;
    CStandingsRowCache(const CStandingsRowCache&) = delete;
    CStandingsRowCache& operator=(const CStandingsRowCache&) = delete;

    // Switched off, Load always declines (benchmarks time the full read).
    void SetEnabled(bool enabled);
    bool Enabled() const { return m_enabled; }

    // The stage's entries and games as the file holds them now, in the order
    // ReadStandingsEntries and ReadStandingsGames give. False, nothing read,
    // outside a transaction or when switched off.
    bool Load(bool team, long subComp, std::vector<zor::standings::Entry>& entries,
              std::vector<zor::standings::Game>& games);

    // For the writer of standings: the number of rows told so far; after an
    // UPDATE of one entry's standings fields, Stored takes the written values
    // into the cache when that statement wrote just that row.
    qint64 Told() const { return m_told; }
    void Stored(bool team, long subComp, const zor::standings::Entry& written, qint64 toldBefore);

    // Stages kept; more rows of a stage changed than kRowsReadAgain: read whole.
    static constexpr int kStages = 4;
    static constexpr int kRowsReadAgain = 256;

private:
    struct Stage
    {
        bool team = false;
        long subComp = 0;
        quint64 used = 0;
        std::vector<zor::standings::Entry> entries;
        std::vector<qint64> entryRows;  // row number of each entry
        std::vector<zor::standings::Game> games;
        std::vector<qint64> gameRows;
        QSet<qint64> dirtyEntries, dirtyGames;
        qint64 newlyDirtyEntry = -1;  // the entry row the last told write made dirty
    };

    void RowWritten(int op, const char* table, qint64 rowid) override;
    // Drops everything when the file may have changed in a way not told.
    void Validate();
    Stage& StageOf(bool team, long subComp);
    void ReadWhole(Stage& stage);
    void ReadEntriesAgain(Stage& stage);
    void ReadGamesAgain(Stage& stage);

    zor::dao::Connection& m_conn;
    bool m_enabled = true;
    std::vector<Stage> m_stages;
    quint64 m_uses = 0;
    // What the stages were last checked against: other connections' commits, this one's rollbacks and the
    // rows it changed untold.
    zor::dao::KeptRead m_checked;
    qint64 m_told = 0;
    int m_lastOp = 0;
};

}  // namespace zor::matchadmin
