#pragma once
// What a monitor shows: the competitions of the open file that its settings
// select (all, one competition type, or the slot's own list for this file),
// filtered by the rule of running and recently finished competitions, and
// the sheets of those competitions: one per elimination stage and one for all
// groups of a competition.

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class CZorDoc;

namespace zor::monitors {

struct MonitorCompetition
{
    long id = 0;
    QString name;
    int compType = 0;
};

struct MonitorSheet
{
    int competition = 0;  // index into the competition list
    long compID = 0;
    long subCompID = 0;  // 0: the whole competition (all its groups)
    QString subName;
};

// The rule of show flag 0x20000: a started competition whose start lies less
// than afterEnd minutes ahead (or lies behind), a finished one whose end lies
// less than afterEnd minutes back. Without the flag every competition passes.
bool PassesSelection(int showFlags, int afterEnd, int status, const std::optional<QDateTime>& start,
                     const std::optional<QDateTime>& end, const QDateTime& now);

}  // namespace zor::monitors

class CMonitorLists
{
public:
    using Competition = zor::monitors::MonitorCompetition;
    using Sheet = zor::monitors::MonitorSheet;

    explicit CMonitorLists(CZorDoc* doc = nullptr) : m_doc(doc) {}

    // select: below 0 the list ids (";"-separated, for this file), 0 all, 1..4 competition type - 1.
    void Build(int select, const QString& idList, bool listIsForThisFile, int showFlags, int afterEnd,
               const QDateTime& now);

    const QList<Competition>& Competitions() const { return m_comps; }
    const QList<Sheet>& Sheets() const { return m_sheets; }

private:
    CZorDoc* m_doc;
    QList<Competition> m_comps;
    QList<Sheet> m_sheets;
};
