/*
 * Turns entry IDs into display rows in two passes. The first looks up each entry and then its
 * competition by ID and collects full competition names; the second, ArrangePlayerListRows, sorts
 * and blanks. It has to come last, because blanked names could no longer be sorted with their
 * group.
 */
#include "players/PlayerListRows.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"

#include "strings/Collation.h"

#include <algorithm>

namespace players {

QList<PlayerListRow> ReadPlayerListRows(CZorDoc* doc, const QList<long>& ids)
{
    QList<PlayerListRow> rows;
    if (!doc)
        return rows;
    CCompPlayersSet entries(doc, doc->GetDatabase());
    CCompetitionsSet comps(doc, doc->GetDatabase());
    for (long id : ids) {
        entries.m_strFilter = QStringLiteral("ID = %1").arg(id);
        // Both record sets are opened once and then only requeried, so each new filter must be set
        // before this point.
        if (entries.IsOpen())
            entries.Requery();
        else
            entries.Open();
        if (entries.IsEOF())
            continue;
        PlayerListRow row;
        row.id = id;
        row.player = entries.m_Name;
        comps.m_strFilter = QStringLiteral("ID = %1").arg(entries.m_CompID);
        if (comps.IsOpen())
            comps.Requery();
        else
            comps.Open();
        if (!comps.IsEOF()) {
            QString name = comps.m_Name;
            // "Herren A (Vorrunde)" is cut at the bracket to "Herren A "; the loop below then
            // removes the trailing space.
            const int bracket = name.indexOf(u'(');
            if (bracket >= 0)
                name.truncate(bracket);
            while (!name.isEmpty() && name.back().isSpace())
                name.chop(1);
            row.competition = name;
        }
        rows << row;
    }
    ArrangePlayerListRows(rows);
    return rows;
}

void ArrangePlayerListRows(QList<PlayerListRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const PlayerListRow& a, const PlayerListRow& b) {
        const int c = zor::CollateNoCase(a.competition, b.competition);
        return c != 0 ? c < 0 : zor::CollateNoCase(a.player, b.player) < 0;
    });
    // Holds the last name shown, not the row above, which may already be blank: A, A, A, B becomes
    // A, blank, blank, B.
    QString previous;
    for (PlayerListRow& row : rows) {
        if (row.competition.isEmpty())
            continue;
        if (row.competition == previous) {
            row.competition.clear();
        } else {
            previous = row.competition;
        }
    }
}

}  // namespace players
