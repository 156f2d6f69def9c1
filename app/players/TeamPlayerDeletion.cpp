/*
 * Decides whether a person can be deleted and removes the competition rows that go with him.
 * EntryCriteria is the shared way to those rows: Query looks through them for games, Basis writes
 * them into its text, and DeleteEntries deletes them, so all three work on the same selection.
 * Query changes no record; only DeleteEntries does, and it repeats none of Query's checks.
 */
#include "players/TeamPlayerDeletion.h"

#include "players/TeamPlayerRules.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/TeamsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "kit/ForAllQuestion.h"
#include "kit/ListViewTypes.h"
#include "kit/RecordRows.h"
#include "stringids/indivplayers.h"
#include "stringids/teamplayers.h"

#include <QStringList>

// arg() fills both places of %1, so the person is found as first or as second player of a row.
QString CTeamPlayerDeletion::EntryCriteria(long personID)
{
    return QStringLiteral("PartID1 = %1 Or PartID2 = %1").arg(personID);
}

QStringList CTeamPlayerDeletion::entryIds(long personID) const
{
    QStringList entries;
    CCompPlayersSet rows(m_pDoc, m_pDoc->GetDatabase());
    rows.m_strFilter = EntryCriteria(personID);
    rows.Open();
    for (; !rows.IsEOF(); rows.MoveNext())
        entries << QString::number(rows.m_ID);
    return entries;
}

// The list must hold at least one ID, since an empty In () is no valid criterion; Basis and Query
// both return before this call when there are no entries.
QString CTeamPlayerDeletion::gamesOf(const QStringList& entries)
{
    const QString list = entries.join(QStringLiteral(", "));
    return QStringLiteral("TeamMatchID Is Null And (RefID1 In (%1) Or RefID2 In (%1))").arg(list);
}

QString CTeamPlayerDeletion::Basis(long personID) const
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    QString basis = zor::rows::RowsBasis(db, QStringLiteral("Persons"), QStringLiteral("ID = %1").arg(personID),
                                         {QStringLiteral("TeamID")});
    const QStringList entries = entryIds(personID);
    basis += entries.join(QLatin1Char(',')) + QLatin1Char(';');
    if (entries.isEmpty())
        return basis;
    return basis + zor::rows::RowsBasis(db, QStringLiteral("Games"), gamesOf(entries), {QStringLiteral("ID")});
}

int CTeamPlayerDeletion::Query(long personID, CForAllQuestion& question, bool severalRows)
{
    const players::team::PersonFacts person = players::team::ReadPersonFacts(m_pDoc, personID);
    if (!person.found)
        return listview::DeleteRow;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    const unsigned buttons = MB_ICONEXCLAMATION | (severalRows ? MB_OKCANCEL : MB_OK);
    if (person.teamID) {
        CTeamsSet team(m_pDoc, db);
        team.m_strFilter = QStringLiteral("ID = %1").arg(person.teamID);
        team.Open();
        // A team ID whose [Teams] record is gone does not block: the person is then treated like
        // one without a team.
        if (!team.IsEOF()) {
            const QString text = zor::FormatString(
                person.male ? IDS_TP_DELETE_MEMBER_MALE : IDS_TP_DELETE_MEMBER_FEMALE, person.name, team.m_Name);
            return AfxMessageBox(text, buttons) == IDCANCEL ? listview::StopRun : listview::KeepRow;
        }
    }
    // Checked before the entries are read, so a run already stopped neither deletes nor asks
    // again.
    if (question.Stopped())
        return listview::StopRun;
    const QStringList entries = entryIds(personID);
    // Without entries no competition row goes with the person, so no question is asked.
    if (entries.isEmpty())
        return listview::DeleteRow;
    // A game of an entry (not a single of a team match) keeps the person: its result would be lost.
    CGamesSet games(m_pDoc, db);
    games.m_strFilter = gamesOf(entries);
    games.Open();
    if (!games.IsEOF()) {
        const QString text = zor::FormatString(IDS_TP_DELETE_HAS_GAMES, person.name);
        return AfxMessageBox(text, buttons) == IDCANCEL ? listview::StopRun : listview::KeepRow;
    }
    if (question.Ask(zor::FormatString(IDS_IP_DELETE_PLAYER, person.name)))
        return listview::DeleteRow;
    return question.Stopped() ? listview::StopRun : listview::KeepRow;
}

void CTeamPlayerDeletion::DeleteEntries(long personID)
{
    CCompPlayersSet rows(m_pDoc, m_pDoc->GetDatabase());
    rows.m_strFilter = EntryCriteria(personID);
    rows.Open();
    while (!rows.IsEOF()) {
        // After Delete the set still stands on the deleted row, so MoveNext is needed before the
        // next one can be used.
        rows.Delete();
        rows.MoveNext();
    }
}
