/*
 * Takes a snapshot of a competition's entries and games and later compares it with the database.
 * Read fills the snapshot; Changes and RowsNow run the same reading again and match old and new
 * entries by entrant key, as row IDs may differ. DrawnSince compares only the board's places and
 * needs no database. After Clear, or before the first Read, the competition ID is 0 and the
 * questions answer with nothing changed.
 */
#include "drawview/DrawBasis.h"

#include "drawfields/FieldRows.h"
#include "drawfields/FieldTypes.h"
#include "drawfields/StageEntrants.h"

#include "competitions/CompEntries.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/drawview.h"

#include <QSet>

#include <algorithm>

using zor::draw::ValueOf;
using zor::matchadmin::OpenWhere;

namespace zor::drawview {

namespace {
// Keeps one ID per position, in order and with the empty ones, so that two results can be compared
// place by place.
QList<long> participantsOf(const QList<FieldElem>& positions)
{
    QList<long> ids;
    ids.reserve(positions.size());
    for (const FieldElem& p : positions)
        ids << p.participant;
    return ids;
}
}  // namespace

void CDrawBasis::Read(long compID, const QList<FieldElem>& places)
{
    // Set first, because readEntries and readGames both filter by it.
    m_compID = compID;
    m_entries = readEntries();
    m_games = readGames();
    m_places = participantsOf(places);
}

void CDrawBasis::Clear()
{
    m_compID = 0;
    m_entries = Entries();
    m_games.clear();
    m_places.clear();
}

bool CDrawBasis::DrawnSince(const QList<FieldElem>& positions) const
{
    // Order counts: two entrants who swapped places make the lists differ, though the same
    // entrants are drawn.
    return m_compID != 0 && participantsOf(positions) != m_places;
}

namespace {

// A player or team as an entry row reads it.
struct EntrantRow
{
    long cls = 0;
    long partner = 0;
    long pairClass = 0;
    bool plays = true;  // singles: plays singles (a pair is entered by its partners, a team by its class)
    bool present = false;
    bool waiting = false;
};

// A competition may take its entrants from a second class.
bool classFits(const CCompetitionsSet& comp, long cls)
{
    // The test for cls > 0 keeps an entrant without a class from matching a competition whose
    // second class is 0.
    return cls > 0 && (cls == comp.m_ClassID || cls == ValueOf(comp, comp.m_ClassID2));
}

}  // namespace

// Works in three steps: collect the competition's rows and the IDs they name, read those players
// or teams with one query, then combine both into each row's state. Entrants of the class without
// a row are added last.
CDrawBasis::Entries CDrawBasis::readEntries() const
{
    Entries entries;
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, QStringLiteral("ID = %1").arg(m_compID));
    // Returns with found still false, which is how GoneText knows that there was no competition to
    // lose.
    if (comp.IsEOF())
        return entries;
    entries.found = true;
    entries.compName = comp.m_Name;
    const int type = comp.m_CompType;
    const bool team = m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    struct RowRead
    {
        long id;
        long first;
        long second;
        Entry entry;
    };
    QList<RowRead> read;
    QSet<long> ids;
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(m_compID));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const long second = ValueOf(rows, rows.m_PartID2);
        Entry e;
        e.key = CStageEntrants::Key(rows.m_PartID1, second);
        e.state.name = rows.m_Name;
        // Stays false unless the player or team is found below, so a row whose entrant no longer
        // exists is not drawable.
        e.state.entered = false;
        e.state.present = ValueOf(rows, rows.m_Present) != 0;
        e.state.waiting = ValueOf(rows, rows.m_OnWaitingList) != 0;
        read.append({rows.m_ID, rows.m_PartID1, second, e});
        ids << rows.m_PartID1;
        if (second > 0)
            ids << second;
    }
    // The players (or teams) of the rows as they stand now, read in one go.
    QHash<long, EntrantRow> people;
    // An empty ID list would give "In ()", which is not a valid condition.
    if (!ids.isEmpty()) {
        QStringList list;
        list.reserve(ids.size());
        for (long id : std::as_const(ids))
            list << QString::number(id);
        CParticipantsSet p(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(p, QStringLiteral("ID In (%1)").arg(list.join(QLatin1Char(','))));
        for (; !p.IsEOF(); p.MoveNext()) {
            // For teams and types not handled below, the defaults stay: plays true, not waiting,
            // no partner.
            EntrantRow r;
            r.cls = ValueOf(p, p.m_ClassID);
            r.present = p.m_Present != 0;
            if (type == COMP_TYPE_DOUBLES) {
                r.partner = ValueOf(p, p.m_DoublePartnerID);
                r.pairClass = ValueOf(p, p.m_DoubleClassID);
                r.waiting = p.m_OnDoubleWaitingList != 0;
            } else if (type == COMP_TYPE_MIXED) {
                r.partner = ValueOf(p, p.m_MixedPartnerID);
                r.pairClass = ValueOf(p, p.m_MixedClassID);
                r.waiting = p.m_OnMixedWaitingList != 0;
            } else if (type == COMP_TYPE_SINGLES && !team) {
                r.plays = p.m_PlaysSingle != 0;
                r.waiting = p.m_OnSingleWaitingList != 0;
            }
            people.insert(p.m_ID, r);
        }
    }
    QSet<quint64> withRow;
    for (RowRead& row : read) {
        const long first = row.first;
        const long second = row.second;
        withRow.insert(CStageEntrants::Key(first, second));
        ShownEntrant& e = row.entry.state;
        const auto a = people.constFind(first);
        if (a != people.constEnd()) {
            // Row and player must both say present, while one of them saying waiting is enough. A
            // row marked present whose player is absent therefore counts as absent.
            e.present = e.present && a->present;
            e.waiting = e.waiting || a->waiting;
            if (type == COMP_TYPE_DOUBLES || type == COMP_TYPE_MIXED) {
                // If the second partner is not found, entered stays false and the pair counts as
                // no longer entered.
                const auto b = people.constFind(second);
                if (b != people.constEnd()) {
                    e.present = e.present && b->present;
                    e.waiting = e.waiting || b->waiting;
                    // Dissolved or re-formed: the partners no longer point at each other.
                    e.entered = a->partner == second && b->partner == first && classFits(comp, a->pairClass) &&
                                classFits(comp, b->pairClass);
                }
            } else {
                e.entered = classFits(comp, a->cls) && a->plays;
            }
        }
        entries.rows.insert(row.id, row.entry);
        const long kept = entries.rowOfKey.value(row.entry.key, 0);
        // The lowest row ID wins whatever order the query delivers: with rows 12 and 7 for one
        // entrant, 7 is kept. Both readings thus pick the same row.
        if (kept == 0 || row.id < kept)
            entries.rowOfKey.insert(row.entry.key, row.id);
    }
    // Only entrants whose key no row used are listed, so nobody appears both in rows and in
    // rowless.
    if (!team && CStageEntrants::Covers(type)) {
        const CStageEntrants stage(m_pDoc);
        CCompEntries names(m_pDoc);
        for (const StageEntrant& e : stage.ClassEntrants(comp, false)) {
            const quint64 key = CStageEntrants::Key(e.first, e.second);
            if (!withRow.contains(key))
                entries.rowless.insert(key, names.GetPlayerName(e.first, e.second, CCompEntries::NAME_WITH_CLUB));
        }
    }
    return entries;
}

// Row 15 of sub-competition 3, round 1, match 4, with sides 20 and 31 becomes "15:3:1:4:20:31". A
// change to one of these values changes the text.
QStringList CDrawBasis::readGames() const
{
    QStringList games;
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID));
    QStringList ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids << QString::number(subs.m_ID);
    if (ids.isEmpty())
        return games;
    CMatchesSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("SubCompID In (%1)").arg(ids.join(QStringLiteral(", "))));
    for (; !rows.IsEOF(); rows.MoveNext())
        games << QStringLiteral("%1:%2:%3:%4:%5:%6")
                     .arg(QString::number(rows.m_ID), QString::number(ValueOf(rows, rows.m_SubCompID)),
                          QString::number(rows.m_Round), QString::number(rows.m_MatchNum),
                          QString::number(ValueOf(rows, rows.m_RefID1)), QString::number(ValueOf(rows, rows.m_RefID2)));
    // The query sets no order, so sorting makes two readings of the same games compare equal.
    std::sort(games.begin(), games.end());
    return games;
}

QString CDrawBasis::GoneText() const
{
    if (!m_compID || !m_pDoc || !m_entries.found)
        return QString();
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, QStringLiteral("ID = %1").arg(m_compID));
    return comp.IsEOF() ? zor::FormatString(IDS_DRAWVIEW_COMP_GONE, m_entries.compName) : QString();
}

// Reads the file anew and compares in both directions: first the drawn entrants against their
// present rows, then entrants who became drawable since Read, then those without a row, and
// finally the games.
QStringList CDrawBasis::Changes(const QList<FieldElem>& positions) const
{
    if (!m_compID || !m_pDoc)
        return QStringList();
    const Entries now = readEntries();
    const auto named = [](const QString& name) {
        ShownEntrant e;
        e.name = name;
        return e;
    };
    CEntrantChanges changes(IDS_DRAWVIEW_ENTRY_ADDED, 0);
    for (const FieldElem& p : positions) {
        if (p.participant <= 0)
            continue;
        // The entrant drawn there is looked for, not the row ID: entered again, its row may have another.
        const auto seen = m_entries.rows.constFind(p.participant);
        // An entrant read under row 40 and entered again as row 55 is compared with row 55. If the
        // entrant has no row now, RowOf gives 0, no row is found and Compare gets a null pointer.
        // A participant unknown to the snapshot is looked up by its own ID.
        const long rowNow = seen != m_entries.rows.constEnd() ? now.RowOf(seen->key) : p.participant;
        const auto row = now.rows.constFind(rowNow);
        // Placed in the draw, an entrant counts as one to draw: entered, present, not waiting.
        const ShownEntrant drawn = named(seen != m_entries.rows.constEnd() ? seen->state.name
                                         : row != now.rows.constEnd()      ? row->state.name
                                                                           : QString::number(p.participant));
        changes.Compare(drawn, row != now.rows.constEnd() ? &row->state : nullptr);
    }
    for (auto row = now.rows.constBegin(); row != now.rows.constEnd(); ++row) {
        if (!row->Drawable())
            continue;
        // An entrant who could already be drawn at Read is not reported, even if the draw leaves
        // them out. One who was absent then and is present now counts as added.
        const auto seen = m_entries.rows.constFind(m_entries.RowOf(row->key));
        if (seen == m_entries.rows.constEnd() || !seen->Drawable())
            changes.Added(row->state);
    }
    // The class's entrants without a row (a Swiss stage's late entrants join with the round taken over).
    for (auto e = now.rowless.constBegin(); e != now.rowless.constEnd(); ++e)
        if (!m_entries.rowless.contains(e.key()))
            changes.Added(named(e.value()));
    for (auto e = m_entries.rowless.constBegin(); e != m_entries.rowless.constEnd(); ++e)
        if (!now.rowless.contains(e.key()))
            changes.Compare(named(e.value()), nullptr);
    // The lists are compared as a whole, so several changed games still add a single line.
    if (readGames() != m_games)
        changes.Add(zor::LoadString(IDS_DRAWVIEW_GAMES_CHANGED));
    return changes.Lines();
}

QHash<long, long> CDrawBasis::RowsNow(const QList<FieldElem>& positions) const
{
    QHash<long, long> moved;
    if (!m_compID || !m_pDoc)
        return moved;
    const Entries now = readEntries();
    for (const FieldElem& p : positions) {
        const auto seen = m_entries.rows.constFind(p.participant);
        if (p.participant <= 0 || seen == m_entries.rows.constEnd())
            continue;
        const long row = now.RowOf(seen->key);
        // Entrants without a row now (0) and those whose ID is unchanged are left out. Row 40
        // entered again as 55 gives 40 -> 55.
        if (row > 0 && row != p.participant)
            moved.insert(p.participant, row);
    }
    return moved;
}

}  // namespace zor::drawview
