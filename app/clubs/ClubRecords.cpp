/*
 * Looks up clubs and their users in the document's database and keeps stored entry names in step
 * with a club's name. The lookups open short-lived record sets of their own, while Find moves a
 * set that the caller owns and goes on to edit. RewriteEntryNames goes from the club to its
 * persons and from each person to the entry rows.
 */
#include "clubs/ClubRecords.h"

#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "stringids/common.h"

#include <QList>

namespace zor::clubs {

CClubRecords::CClubRecords(CZorDoc& doc) : m_doc(doc)
{}

long CClubRecords::FindOtherByName(const QString& name, long exceptID) const
{
    // Both sides are trimmed, so " nord" meets "Nord ". A blank name never counts as taken.
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return 0;
    CClubsSet clubs(&m_doc, m_doc.GetDatabase());
    clubs.Open();
    for (; !clubs.IsEOF(); clubs.MoveNext())
        if (clubs.m_ID != exceptID && clubs.m_Name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return clubs.m_ID;
    return 0;
}

// Persons are asked first, so a club used by both persons and teams is reported with the
// participants.
unsigned CClubRecords::UsedBy(long clubID, bool teamTournament) const
{
    const QString criteria = QStringLiteral("ClubID = %1").arg(clubID);
    {
        CPersonsSet persons(&m_doc, m_doc.GetDatabase());
        persons.m_strFilter = criteria;
        persons.Open();
        if (!persons.IsEOF())
            return IDS_TABLE_PARTICIPANTS;
    }
    if (teamTournament) {
        CTeamsSet teams(&m_doc, m_doc.GetDatabase());
        // A team can name the club in either of two fields; arg puts the ID in both places of %1.
        teams.m_strFilter = QStringLiteral("ClubID = %1 Or ClubID2 = %1").arg(clubID);
        teams.Open();
        if (!teams.IsEOF())
            return IDS_TABLE_TEAMS;
    }
    return 0;
}

bool CClubRecords::Find(CClubsSet& set, long clubID)
{
    // Refused before the set is touched, so it stays on its former record.
    if (clubID <= 0)
        return false;
    set.m_strFilter = QStringLiteral("ID = %1").arg(clubID);
    // Requery lets one open set serve a whole loop of IDs. The filter is set beforehand because it
    // takes effect only on opening or requerying.
    if (set.IsOpen())
        set.Requery();
    else
        set.Open();
    return !set.IsEOF();
}

int CClubRecords::RewriteEntryNames(long clubID)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    QList<long> persons;
    {
        CPersonsSet p(&m_doc, db);
        p.m_strFilter = QStringLiteral("ClubID = %1").arg(clubID);
        p.Open();
        for (; !p.IsEOF(); p.MoveNext())
            persons << p.m_ID;
    }
    CCompEntries entries(&m_doc);
    int renamed = 0;
    // Each person first as partner 1, then as partner 2: the rewritten row holds the person first.
    for (long person : persons) {
        for (int position : {1, 2}) {
            // The row IDs are gathered before any write, because a rewrite in position 2 changes
            // the very fields this filter selects by.
            QList<long> ids;
            {
                CCompPlayersSet rows(&m_doc, db);
                rows.m_strFilter =
                    QStringLiteral("PartID%1 = %2").arg(QString::number(position), QString::number(person));
                rows.Open();
                for (; !rows.IsEOF(); rows.MoveNext())
                    ids << rows.m_ID;
            }
            for (long id : ids) {
                CCompPlayersSet row(&m_doc, db);
                row.m_strFilter = QStringLiteral("ID = %1").arg(id);
                row.Open();
                if (row.IsEOF())
                    continue;
                // The partner is read from the opposite field. In a row with 7 and 9, person 9 is
                // found in position 2 with partner 7, and the row becomes 9 and 7.
                const long partner =
                    position == 1 ? zor::entries::IdOf(row, row.m_PartID2) : zor::entries::IdOf(row, row.m_PartID1);
                const QString name = entries.GetPlayerName(person, partner, CCompEntries::NAME_WITH_CLUB);
                // In position 2 an equal name is no reason to skip, since the two IDs still have
                // to change places.
                if (name == row.m_Name && position == 1)
                    continue;
                row.Edit();
                row.SetValue(row.m_Name, name);
                // A row that held the person second holds the person first from now on.
                if (position == 2) {
                    row.SetValue(row.m_PartID1, person);
                    row.SetValue(row.m_PartID2, partner);
                }
                row.Update();
                // Counts writes, not rows: a pair whose partners both belong to the club can count
                // twice.
                ++renamed;
            }
        }
    }
    return renamed;
}

}  // namespace zor::clubs
