/*
 * Pairs a later Swiss round in memory. Standings become a layout of slots, either by score groups
 * or by ranking; the layout is stored as the field's positions, and FindSwissPairings rearranges
 * these until no pair has met before. Ranking skips that search when it already succeeds by
 * itself. The field carries the state between the steps, so positions must be set before the
 * search runs.
 */
#include "drawfields/SwissRoundSearch.h"
#include "drawfields/FieldRows.h"
#include "drawfields/SwitzerField.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QHash>

using namespace zor::draw;
using namespace zor::swiss;
using zor::matchadmin::OpenWhere;

namespace swissroundsearch {

// The registry bounds of the pairing search ("ViewEvaluation").
SearchLimits ReadSearchLimits()
{
    CRegistry reg;
    SearchLimits limits;
    const QString section = QStringLiteral("ViewEvaluation");
    limits.maxLoop = long(reg.GetProfileInt(section, QStringLiteral("SwitzerMaxLoop"), 100000));
    // The duration is given in seconds and kept in milliseconds: the default 5 becomes 5000.
    limits.maxMillis = qint64(reg.GetProfileInt(section, QStringLiteral("SwitzerMaxDuration"), 5)) * 1000;
    return limits;
}

}  // namespace swissroundsearch
using namespace swissroundsearch;

// A nonzero subComp takes precedence over comp. Rows without a rank are left out, and equal ranks
// are ordered by ID, so the result is repeatable.
QList<SwissStanding> CSwissRoundSearch::ReadStandings(CZorDoc* doc, long comp, long subComp)
{
    CCompParticipantsSet rows(doc, doc->GetDatabase());
    OpenWhere(rows,
              subComp ? QStringLiteral("SubCompID = %1 And Rank Is Not Null").arg(subComp)
                      : QStringLiteral("CompID = %1 And Rank Is Not Null").arg(comp),
              QStringLiteral("Rank, ID"));
    QList<SwissStanding> out;
    for (; !rows.IsEOF(); rows.MoveNext())
        out.append({rows.m_ID, int(ValueOf(rows, rows.m_GamesOrPointsWon)), long(rows.m_Rank)});
    return out;
}

QList<SwissStanding> CSwissRoundSearch::standings() const
{
    // A held list is used even if it is empty; only a null pointer leads to reading the file.
    if (const QList<SwissStanding>* held = m.HeldStandings())
        return *held;
    return ReadStandings(m.Document(), m.GetCompetition(), m.GetSubCompetition());
}

QList<Slot> CSwissRoundSearch::slotsOfPositions() const
{
    QList<Slot> out;
    for (const FieldElem& p : m.Positions())
        out.append(Slot{p.participant, int(p.group), p.prevPosition});
    return out;
}

// The counterpart of slotsOfPositions: score travels as group and rank as prevPosition, so both
// survive the round trip. Positions are numbered from 1, and other members of the old elements are
// not carried over.
void CSwissRoundSearch::setPositionsFromSlots(const QList<Slot>& layout)
{
    QList<FieldElem> positions;
    positions.reserve(layout.size());
    for (const Slot& s : layout) {
        FieldElem e;
        e.position = positions.size() + 1;
        e.participant = s.participant;
        e.group = s.score;
        e.prevPosition = s.rank;
        positions.append(e);
    }
    m.SetPositions(positions);
}

CMetPairs CSwissRoundSearch::LoadMetPairs(long subComp, int beforeRound)
{
    CMetPairs met;
    CZorDoc* doc = m.Document();
    CMatchesSet games(doc, doc->GetDatabase());
    OpenWhere(games, QStringLiteral("SubCompID = %1 And Round < %2 And OnlyForClickTT = No")
                         .arg(QString::number(subComp), QString::number(beforeRound)));
    for (; !games.IsEOF(); games.MoveNext()) {
        const long a = ValueOf(games, games.m_RefID1);
        const long b = ValueOf(games, games.m_RefID2);
        // A row with no entrant must not count, or it would record the bye as having met itself.
        if (a > 0 || b > 0)
            met.Add(a > 0 ? a : kJoker, b > 0 ? b : kJoker);
    }
    return met;
}

int CSwissRoundSearch::DrawByScoreGroups(int compType)
{
    const QList<SwissStanding> rows = standings();
    if (rows.isEmpty())
        return kSwissDrawFailed;
    // The field's size is kept if it holds all rows; otherwise the row count is rounded up to
    // even, so 7 rows in a field of 6 get 8 positions.
    const int n = m.GetPosCount() >= int(rows.size()) ? m.GetPosCount() : (int(rows.size()) + 1) / 2 * 2;
    m.CreatePositions(n);
    QList<Ranked> ranked;
    QHash<long, long> rankOf;
    for (const SwissStanding& r : rows) {
        ranked.append({r.id, r.wins});
        rankOf.insert(r.id, r.rank);
    }
    // Each score group is dropped with separation into its range of the
    // field's positions, then read back as layout.
    auto place = [&](const QList<long>& ids, int first, int end, QList<Slot>& layout) {
        // Groups already laid out are put back into the positions first, so that the draw of this
        // range sees them. The draw may change them, hence the whole layout is read back
        // afterwards, with anything but an entrant as kEmpty.
        QList<FieldElem> positions = m.Positions();
        for (int i = 0; i < layout.size(); ++i)
            positions[i].participant = layout[i].participant;
        m.SetPositions(positions);
        if (!m.DrawRange(compType, ids, 0, first, end))
            return false;
        m.ClearCodes();
        const QList<FieldElem>& drawn = m.Positions();
        for (int i = 0; i < layout.size(); ++i)
            layout[i].participant = drawn[i].participant > 0 ? drawn[i].participant : kEmpty;
        return true;
    };
    QList<Slot> layout;
    if (!CSwissPairing::LayOutScoreGroups(ranked, n, place, layout))
        return kSwissDrawFailed;
    // An empty slot is not in the hash and gets rank 0.
    for (Slot& s : layout)
        s.rank = rankOf.value(s.participant);
    setPositionsFromSlots(layout);
    return FindSwissPairings();
}

int CSwissRoundSearch::DrawByRanking()
{
    const QList<SwissStanding> rows = standings();
    if (rows.isEmpty())
        return kSwissDrawFailed;
    const int n = (int(rows.size()) + 1) / 2 * 2;
    m.CreatePositions(n);
    QList<Ranked> ranked;
    QHash<long, long> rankOf;
    for (const SwissStanding& r : rows) {
        ranked.append({r.id, r.wins});
        rankOf.insert(r.id, r.rank);
    }
    const CMetPairs met = LoadMetPairs(m.GetSubCompetition(), m.GetCurrentRound());
    QList<Slot> layout;
    const bool done = CSwissPairing::PairByRanking(ranked, m.GetCurrentRound(), n, met, layout);
    for (Slot& s : layout)
        s.rank = rankOf.value(s.participant);
    setPositionsFromSlots(layout);
    // If the ranking finds no complete round, its layout still serves as the starting point of the
    // search.
    return done ? kSwissDrawn : FindSwissPairings();
}

int CSwissRoundSearch::FindSwissPairings()
{
    if (!m.GetSubCompetition())
        m.SetSubCompetition(m.FirstSubCompetition());
    const CMetPairs met = LoadMetPairs(m.GetSubCompetition(), m.GetCurrentRound());
    const SearchResult found = CSwissPairing::FindPairings(slotsOfPositions(), met, ReadSearchLimits());
    // Without a solution within the limits the positions stay as they were before the search.
    if (found.outcome != PairingOutcome::Found)
        return kSwissNoNewRound;
    setPositionsFromSlots(found.positions);
    // The result is checked once more against the stored games, silently, before it is reported as
    // drawn.
    return m.RoundGames().CheckRepeatedPairings(false) ? kSwissDrawn : kSwissNoNewRound;
}
