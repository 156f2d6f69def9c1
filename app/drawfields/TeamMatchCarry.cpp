/*
 * Keeps the single games of a team stage with their pairing while the match rows of a
 * sub-competition are rewritten. The constructor notes which two sides each row holds, and Settle
 * later compares that with the rows as they then stand. Games whose pair now sits in another row
 * move there, and games whose pair is gone are deleted. The object must therefore be built before
 * the rows change and settled afterwards.
 */
#include "drawfields/TeamMatchCarry.h"

#include "drawfields/FieldRows.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesSet.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QList>

using zor::draw::ValueOf;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace {
QString rowsOf(long subComp)
{
    return QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(subComp);
}
}  // namespace

CTeamMatchCarry::CTeamMatchCarry(CZorDoc* doc, long subComp)
    : m_pDoc(doc), m_subComp(subComp), m_team(doc->GetTourneyKind() == TOURNEY_KIND_TEAM)
{
    if (!m_team)
        return;
    CMatchesSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, rowsOf(subComp));
    for (; !rows.IsEOF(); rows.MoveNext())
        m_before.insert(rows.m_ID, Sides(ValueOf(rows, rows.m_RefID1), ValueOf(rows, rows.m_RefID2)));
}

void CTeamMatchCarry::ClearLineUps(CMatchesSet& row) const
{
    if (!m_team)
        return;
    row.SetNull(row.m_TeamSelectionID1);
    row.SetNull(row.m_TeamSelectionID2);
}

void CTeamMatchCarry::Settle()
{
    if (!m_team || m_before.isEmpty())
        return;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    QHash<Sides, long> rowOfPair;
    {
        CMatchesSet rows(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(rows, rowsOf(m_subComp));
        for (; !rows.IsEOF(); rows.MoveNext()) {
            const Sides s(ValueOf(rows, rows.m_RefID1), ValueOf(rows, rows.m_RefID2));
            // Rows with an open side are no target; if a pair stands in two rows, the one read
            // last takes the games.
            if (s.first > 0 && s.second > 0)
                rowOfPair.insert(s, rows.m_ID);
        }
    }
    // Planned first and written afterwards: a game moved into a row is never
    // looked at again as one of that row's old games.
    QList<QPair<long, long>> moves;  // single game -> new team match, 0: delete
    for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
        const Sides old = it.value();
        // If row 10 held 3 against 7 and row 12 holds that pair now, the games go to 12. With no
        // such row, or a side open before, the target is 0.
        const long target = old.first > 0 && old.second > 0 ? rowOfPair.value(old, 0) : 0;
        if (target == it.key())
            continue;
        CGamesSet games(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(games, QStringLiteral("TeamMatchID = %1").arg(it.key()));
        for (; !games.IsEOF(); games.MoveNext())
            moves.append({games.m_ID, target});
    }
    for (const auto& [game, target] : std::as_const(moves)) {
        CGamesSet row(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(row, IdCriteria(game));
        // The row is looked up again by ID, so a game that no longer exists is skipped.
        if (row.IsEOF())
            continue;
        if (target == 0) {
            row.Delete();
        } else if (EditRow(row)) {
            row.SetValue(row.m_TeamMatchID, target);
            row.SetValue(row.m_SubCompID, m_subComp);
            row.Update();
        }
    }
    trans.Commit();
}
