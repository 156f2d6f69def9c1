/*
 * Turns competition entry IDs into two parallel lists for display. Each entry is looked up with
 * its competition, the rows are sorted, and only then are repeated competition names blanked,
 * since that step relies on equal names being adjacent.
 */
#include "exchange/ExchangePlayerRows.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/names/ClassNames.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "strings/Collation.h"

#include <algorithm>

namespace zor {

ExchangePlayerRows PlayerRowsOfEntries(CZorDocument* doc, const QList<long>& entries)
{
    struct Row
    {
        QString competition;
        QString player;
    };
    QList<Row> rows;
    CCompPlayersSet set(doc, doc->GetDatabase());
    set.Open();
    CCompetitionsSet comps(doc, doc->GetDatabase());
    comps.Open();
    const auto byId = [](long id) { return QStringLiteral("ID = %1").arg(id); };
    for (long id : entries) {
        if (!set.FindFirst(byId(id)))
            continue;
        // An entry whose competition is not found keeps its player, under an empty competition
        // name.
        const QString comp =
            comps.FindFirst(byId(set.m_CompID)) ? CClassNames::GetCommonCompName(comps.m_Name) : QString();
        rows.append({comp, set.m_Name});
    }
    // German order whatever the system's locale, as every other list of names.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const int byComp = zor::CollateNoCase(a.competition, b.competition);
        return byComp != 0 ? byComp < 0 : zor::CollateNoCase(a.player, b.player) < 0;
    });
    ExchangePlayerRows out;
    for (int i = 0; i < rows.size(); ++i) {
        // Compares with the sorted rows, not with the output, where the previous name may already
        // be blank: A, A, B becomes A, empty, B.
        out.competitions << (i > 0 && rows[i].competition == rows[i - 1].competition ? QString() : rows[i].competition);
        out.players << rows[i].player;
    }
    return out;
}

}  // namespace zor
