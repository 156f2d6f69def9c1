#pragma once
// The teams list's filter: the class bar's class and the conditions the
// filter dialog was answered with (present, paid, announced, a TTR range, a
// club), kept so the dialog opens with them again, and the record set's
// filter they make. "Ungefiltert" drops the conditions but keeps the class,
// and the TTR range and club the dialog shows.

#include "players/PlayersFilterRequest.h"

#include <QString>
#include <QStringList>

class CZorDoc;

namespace zor::clubs {

class CTeamsFilter
{
public:
    // The dialog's question, preset with the last answer.
    PlayersFilterRequest Request(CZorDoc* doc) const;
    // The dialog's answer after IDOK.
    void Apply(const PlayersFilterRequest& answer);
    void Reset();

    // The class bar's class (0: all classes).
    long ClassID() const { return m_classID; }
    void SetClass(long classID) { m_classID = classID; }
    unsigned Flags() const { return m_flags; }
    // The record set's filter: the class and the dialog's conditions.
    QString Criteria() const;

private:
    long m_classID = 0;
    QStringList m_conditions;
    unsigned m_flags = 0;
    int m_ttrFrom = 0, m_ttrTo = 99999;
    QString m_club;
};

}  // namespace zor::clubs
