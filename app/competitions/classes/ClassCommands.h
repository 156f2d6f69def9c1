#pragma once
// The classes list's commands over the selected classes that write class
// records: cut-off dates from the names, TTR ranges from the rule set, and
// clearing either. Each runs in one transaction; a class another computer
// deleted meanwhile is skipped.

#include <QList>
#include <QString>

class CZorDoc;

namespace classview {

class CClassCommands
{
public:
    explicit CClassCommands(CZorDoc& doc) : m_doc(doc) {}

    // Both dates from each class's name and group (a date the rules leave open is null).
    int UpdateDates(const QList<long>& ids);
    int ClearDates(const QList<long>& ids);
    // The TTR range of the rule set in force for each class's name.
    int SetTtrRanges(const QList<long>& ids);
    int ClearTtrRanges(const QList<long>& ids);
    // A new name for one class; false when the class is gone.
    bool Rename(long id, const QString& name);

private:
    template <class F> int forEach(const QList<long>& ids, F change);
    CZorDoc& m_doc;
};

}  // namespace classview
