#include "matchadmin/StandingsCheck.h"

#include "dao/FileStamp.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/StandingsRows.h"
#include "runtime/Random.h"

#include <QHash>

using namespace zor::standings;

namespace zor::matchadmin {

Context StandingsContext(bool team, int mode, int swissRules, bool finished, int round)
{
    Context ctx;
    ctx.team = team;
    ctx.mode = mode;
    ctx.swissRules = mode == PLAY_MODE_SWISS ? swissRules : 0;
    ctx.finished = finished;
    ctx.roundLimit = round;
    ctx.mainRoundsOnly = mode == PLAY_MODE_KO || mode == PLAY_MODE_DOUBLE_KO;
    ctx.byesWon = !ctx.mainRoundsOnly;
    ctx.draw = [] { return zor::Rand(); };
    return ctx;
}

QHash<long, const Entry*> ComputedEntries(const CStandings& standings, long onlyEntry)
{
    QHash<long, const Entry*> computed;
    for (const Entry& e : standings.Entries())
        if (!onlyEntry || e.id == onlyEntry)
            computed.insert(e.id, &e);
    return computed;
}

const Entry* ChangedEntry(const Entry& stored, const QHash<long, const Entry*>& computed)
{
    // An entry whose computed fields differ from the stored ones is written.
    const Entry* entry = computed.value(stored.id);
    return entry && !(stored.f == entry->f) ? entry : nullptr;
}

bool StandingsAsStored(zor::dao::Connection& conn, bool team, int swissRules, const QList<StageToCheck>& stages)
{
    const zor::dao::FileStamp before = zor::dao::FileStamp::Of(conn);
    if (!before.Known())
        return false;
    QList<long> ids;
    for (const StageToCheck& stage : stages) {
        if (stage.mode != PLAY_MODE_GROUPS && stage.mode != PLAY_MODE_SWISS)
            return false;
        ids << stage.subComp;
    }
    QHash<long, std::vector<Entry>> entries;
    QHash<long, std::vector<Game>> games;
    ReadStandingsRowsOf(conn, team, ids, entries, games);
    // The rows of every stage from one state of the file: nobody committed between the two statements.
    if (!(zor::dao::FileStamp::Of(conn) == before))
        return false;
    for (const StageToCheck& stage : stages) {
        auto stageEntries = entries.find(stage.subComp);
        // A stage without entries is left as it is.
        if (stageEntries == entries.end() || stageEntries->empty())
            continue;
        // A draw only marks the stage; its codes run through the range, so a tie that draws until its
        // code is unique ends.
        bool drew = false;
        int next = 0;
        Context ctx = StandingsContext(team, stage.mode, swissRules, stage.finished, 0);
        ctx.draw = [&drew, &next] {
            drew = true;
            return next++ % 32768;
        };
        CStandings standings(std::move(*stageEntries), games.take(stage.subComp), std::move(ctx));
        standings.KeepAsRead();
        standings.CalcAll();
        if (drew)
            return false;
        const QHash<long, const Entry*> computed = ComputedEntries(standings);
        for (const Entry& row : *standings.AsRead())
            if (ChangedEntry(row, computed))
                return false;
    }
    return true;
}

}  // namespace zor::matchadmin
