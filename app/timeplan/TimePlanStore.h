#pragma once
// What the time plan writes: a game's planned start time and tables (the
// tables a game is actually called to are never touched), the time of a
// whole grid row, and the tables' time-plan block. Every write is one
// transaction and announces its change with it.

#include "kit/QuestionBasis.h"
#include "ole/OleDateTime.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class CZorDoc;
class CViewBase;

namespace zor::timeplan {

// A date-time that stands for "no start time".
inline COleDateTime NoTime()
{
    COleDateTime t;
    t.SetStatus(COleDateTime::null);
    return t;
}

struct GamePlan
{
    long id = 0;
    COleDateTime time = NoTime();  // not valid: no start time
    long table1 = 0;               // 0: none
    long table2 = 0;
    bool HasTime() const { return time.GetStatus() == COleDateTime::valid; }
};

struct TableRange
{
    long first = 0;
    long last = -1;
    QList<long> numbers;
    QSet<long> disabled;
};

class CTimePlanStore
{
public:
    // sender: the view that writes and refreshes itself.
    explicit CTimePlanStore(CZorDoc* doc, CViewBase* sender = nullptr) : m_doc(doc), m_sender(sender) {}

    // The stored plan of a game (id 0 when there is no such game).
    GamePlan Read(long gameId) const;
    // The plans in one transaction; false (nothing written) when a game is gone.
    bool Write(const QList<GamePlan>& plans);
    // What a question about the games rested on (read again in the write's transaction; changed
    // meanwhile, nothing is written and run is told, once: run.Moved()).
    struct Asked
    {
        const zor::kit::CQuestionBasis& basis;
        zor::kit::CBasisRun& run;
    };
    // Start time and tables of the games become null.
    bool Clear(const QList<long>& gameIds, const std::optional<Asked>& asked = std::nullopt);
    // The games of a grid row get a new time, in one transaction and without
    // the game checks (the user moves the row as a whole).
    bool MoveToTime(const QList<long>& gameIds, const COleDateTime& time,
                    const std::optional<Asked>& asked = std::nullopt);
    // The stored start times and tables of the games: what a question about
    // taking them out or moving them rests on.
    QString PlanBasis(const QList<long>& gameIds) const;

    // Marks a Swiss game whose result the stage takes over from its groups
    // (it is not played); false when the game is gone.
    bool SetResultTakenOver(long gameId, bool takenOver);

    // [Tables] in stored order: first and last number and the blocked ones.
    TableRange ReadTables() const;
    bool TableExists(long table) const;
    // Whether the rounds of the game's group may be exchanged: a group stage (not Swiss) none of whose games
    // of a round above 0 has a result or a table yet.
    bool RoundsExchangeable(long gameId) const;
    // False when the table has no record.
    bool SetTableDisabled(long table, bool disabled);

private:
    bool onBasis(const std::optional<Asked>& asked, const std::function<bool()>& write);

    CZorDoc* m_doc;
    CViewBase* m_sender;
};

}  // namespace zor::timeplan
