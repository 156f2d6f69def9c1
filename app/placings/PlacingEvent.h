#pragma once
// One event of the placings view read from the tournament: the facts of its
// competitions (play modes, group counts, placement kinds, consolation
// rounds), its placed entries as plain rows, whether its placings are final,
// and the two operations on its standings: recomputing them and giving (or
// taking away) the places below the top four of knock-out stages.

#include "placings/PlacingRows.h"

#include <QList>

class CCompParticipantsExSet;
class CViewBase;
class CZorDocument;

namespace zor::placings {

struct EventFacts
{
    bool found = false;  // the first competition exists
    SelectionFacts selection;
    int firstCompType = -1;  // CompType of the first competition
    int teamPlaySystem = 0;
    // A finished group or Swiss competition of a single group among them (its places are final).
    bool finishedSingleGroup = false;
    QList<long> ids;
};

class CPlacingEvent
{
public:
    explicit CPlacingEvent(CZorDocument& doc) : m_doc(doc) {}

    EventFacts ReadFacts(const QList<long>& ids);
    // Criteria and sort of the event's placed entries (list order).
    static QString RowCriteria(const QList<long>& ids);
    static QString RowSort();
    // The current record of an entries set as a row.
    static PlacingRow RowOf(CCompParticipantsExSet& set);
    QList<PlacingRow> ReadRows(const QList<long>& ids);
    // Certificates may be printed: a finished single-group group or Swiss
    // stage, or, for knock-out events, any placed row.
    bool PlacingsFinal(const EventFacts& facts, int rowCount);
    // The lowest round count with a record of the lowest placed entry.
    int ConsolationRoundCount(long comp, int participants);

    // Ranks emptied (of group and Swiss stages only those no standings give
    // again) and the standings of every sub-competition recomputed, all or
    // nothing; standings that changed are heard of on the commit by every
    // view but sender (which shows them itself). True when they were stored;
    // standings up to date are rolled back and leave the file as it was.
    bool RefreshStandings(const QList<long>& ids, CViewBase* sender = nullptr);
    // The places of earlier rounds' losers given (all) or taken away, heard of
    // on the commit by every view but sender (which shows it itself).
    void SetMorePlaces(const EventFacts& facts, bool all, CViewBase* sender = nullptr);

private:
    CZorDocument& m_doc;
};

}  // namespace zor::placings
