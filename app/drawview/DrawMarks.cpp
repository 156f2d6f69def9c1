/*
 * Marks the rows of both lists that share a club, district or region with the selected row. Remark
 * clears the old marks, picks the source row and compares each row with it: clubs come from the
 * database through a cache, areas from the text the lists display. Marks are stored as column
 * indexes, so Remark has to run again after the rows, the selection or the shown columns change.
 */
#include "drawview/DrawMarks.h"
#include "drawview/DrawColumns.h"
#include "drawview/DrawRows.h"

#include "drawfields/FieldRows.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QStringList>

using namespace zor::draw;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace zor::drawview {

// Collects up to four clubs: two for each of the entry's two participants, with zero IDs skipped.
QSet<long> CDrawMarks::clubsOf(long entry) const
{
    const auto it = m_clubCache.constFind(entry);
    if (it != m_clubCache.constEnd())
        return *it;
    QSet<long> clubs;
    CCompParticipantsSet row(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(row, IdCriteria(entry));
    if (!row.IsEOF()) {
        CParticipantsSet persons(m_pDoc, m_pDoc->GetDatabase());
        for (long part : {ValueOf(row, row.m_PartID1), ValueOf(row, row.m_PartID2)}) {
            if (!part)
                continue;
            OpenWhere(persons, IdCriteria(part));
            if (persons.IsEOF())
                continue;
            for (long club : {ValueOf(persons, persons.m_ClubID), ValueOf(persons, persons.m_ClubID2)})
                if (club)
                    clubs.insert(club);
        }
    }
    // An empty result is cached too, so an entry without clubs is not queried again until
    // ForgetClubs.
    m_clubCache.insert(entry, clubs);
    return clubs;
}

void CDrawMarks::SetMarkMode(int mode)
{
    m_markMode = mode == m_markMode ? kMarkNone : mode;
    Remark();
}

void CDrawMarks::Remark()
{
    // Clearing comes first, so the old marks also go when marking is off or nothing usable is
    // selected.
    for (CDrawRowList* list : {&m_entrants, &m_positions})
        for (CDrawRowList::Row& r : list->Rows())
            r.marked.clear();
    if (m_markMode == kMarkNone)
        return;
    int side = kEntrantList;
    int row = m_entrants.Selected();
    if (row < 0) {
        side = kPositionsList;
        row = m_positions.Selected();
    }
    const CDrawRowList& source = side == kEntrantList ? m_entrants : m_positions;
    if (row < 0 || source.ID(row) <= 0)
        return;
    const int kind = m_markMode == kMarkDistrict ? COL_DISTRICT : COL_REGION;
    // Splits a cell such as "A / B" into separate names, so one shared name is enough for a hit. A
    // hidden column yields an empty text and hence an empty set.
    auto areasOf = [&](const CDrawRowList& list, int s, int r) {
        QSet<QString> names;
        for (const QString& n :
             TextOfKind(list, m_columns, s, r, kind).split(QStringLiteral(" / "), Qt::SkipEmptyParts))
            names.insert(n.trimmed());
        return names;
    };
    const QSet<long> clubs = m_markMode == kMarkClub ? clubsOf(source.ID(row)) : QSet<long>();
    const QSet<QString> areas = m_markMode == kMarkClub ? QSet<QString>() : areasOf(source, side, row);
    for (int s : {kEntrantList, kPositionsList}) {
        CDrawRowList& list = s == kEntrantList ? m_entrants : m_positions;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            if (list.ID(r) <= 0)
                continue;
            // Empty sets do not intersect: a row without a club or area stays unmarked, and a
            // source row without one marks nothing.
            const bool hit =
                m_markMode == kMarkClub ? clubsOf(list.ID(r)).intersects(clubs) : areasOf(list, s, r).intersects(areas);
            if (!hit)
                continue;
            // Index 0 is the name column, which is shown in both lists.
            list.RowAt(r).marked.insert(0);
            if (m_markMode != kMarkClub) {
                // Region mode marks the district cell as well as the region cell; district mode
                // marks only the district.
                for (int k : {COL_DISTRICT, COL_REGION}) {
                    if (k == COL_REGION && m_markMode != kMarkRegion)
                        continue;
                    const int c = m_columns.GetColumnIndex(k, s);
                    if (c >= 0)
                        list.RowAt(r).marked.insert(c);
                }
            }
        }
    }
}

}  // namespace zor::drawview
