/*
 * Lists where the one or two participants of a competition entry are playing, one row for each
 * place found. Rows takes the participant ids from the entry, gets from ParticipantText the name
 * to show and the ids of records for the same person, and then searches the competition entries
 * under each of these ids. Whether an entry counts, and its competition, group, round and tables,
 * is answered by the matches administration.
 */
#include "drawsheets/ParticipantInfo.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdmin.h"
#include "strings/Sprintf.h"

namespace zor::drawsheets {

// An empty result means that no record has this id, and Rows then leaves the participant out. In a
// team tournament the teams table only confirms that the team exists: the name comes from the
// entry, and sameIDs holds nothing but id.
QString CParticipantInfo::ParticipantText(long id, const CCompParticipantsSet& entry, QList<long>& sameIDs)
{
    sameIDs = {id};
    if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM) {
        CTeamsSet team(m_pDoc, m_pDoc->GetDatabase());
        team.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), id);
        team.Open();
        return team.IsEOF() ? QString() : entry.m_Name;
    }
    CParticipantsSet person(m_pDoc, m_pDoc->GetDatabase());
    person.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), id);
    person.Open();
    if (person.IsEOF())
        return QString();
    QString text = person.GetLastName() + QStringLiteral(", ") + person.GetFirstName();
    // A null club is taken as 0 here and in the loop below, so two records without a club can
    // match each other.
    const long club = person.IsFieldNull(&person.m_ClubID) ? 0 : person.m_ClubID;
    if (club > 0) {
        CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
        clubs.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), club);
        clubs.Open();
        if (!clubs.IsEOF())
            text += QStringLiteral(" (") + clubs.m_Name + QStringLiteral(")");
    }
    // The same person entered twice (another record of the same name and club) counts as one.
    const QString last = person.m_Name, first = person.m_PreName;
    CParticipantsSet all(m_pDoc, m_pDoc->GetDatabase());
    all.Open();
    for (; !all.IsEOF(); all.MoveNext()) {
        const long otherClub = all.IsFieldNull(&all.m_ClubID) ? 0 : all.m_ClubID;
        if (all.m_ID != id && all.m_Name == last && all.m_PreName == first && otherClub == club)
            sameIDs << all.m_ID;
    }
    return text;
}

QList<ParticipantInfoRow> CParticipantInfo::Rows(CCompParticipantsSet& entry)
{
    QList<ParticipantInfoRow> rows;
    if (!m_pDoc || !m_pDoc->GetDatabase() || entry.IsEOF() || entry.IsBOF())
        return rows;
    const bool selectedGaveUp = entry.m_HasGivenUp != 0;
    CMatchesAdmin admin(m_pDoc);
    // An unset participant field becomes 0, which the loop skips.
    const long partIDs[] = {entry.IsFieldNull(&entry.m_PartID1) ? 0 : entry.m_PartID1,
                            entry.IsFieldNull(&entry.m_PartID2) ? 0 : entry.m_PartID2};
    for (long id : partIDs) {
        if (id <= 0)
            continue;
        QList<long> ids;
        const QString name = ParticipantText(id, entry, ids);
        if (name.isEmpty())
            continue;
        // The name goes in before the search, so a participant found nowhere still gets a row.
        // With three places found there are three rows, and only the first has the name.
        rows << ParticipantInfoRow{name, {}, {}, {}, {}, false};
        // Kept as an index because appending to rows may move its elements and leave a reference
        // dangling.
        qsizetype current = rows.size() - 1;
        bool filled = false;
        for (long pid : ids) {
            // A participant may stand in either field of an entry, so each id is searched for
            // twice.
            for (const char* field : {"PartID1", "PartID2"}) {
                CCompParticipantsSet entries(m_pDoc, m_pDoc->GetDatabase());
                entries.m_strFilter = zor::Sprintf(QStringLiteral("%s = %ld"), field, pid);
                entries.Open();
                for (; !entries.IsEOF(); entries.MoveNext()) {
                    QString comp, group, round, tables;
                    if (admin.Whereabouts().IsInCompetition(0, &entries, comp, group, round, tables)) {
                        // The first place found fills the row with the name; each later one gets a
                        // new row.
                        if (filled) {
                            rows << ParticipantInfoRow{};
                            current = rows.size() - 1;
                        }
                        ParticipantInfoRow& row = rows[current];
                        row.competition = comp;
                        row.group = group;
                        row.round = round;
                        row.tables = tables;
                        row.gaveUp = entries.m_HasGivenUp != 0;
                        filled = true;
                    } else if (!filled && selectedGaveUp) {
                        // Until a place is found, the row shows that the selected entry has given
                        // up; the first place found replaces this with the flag of its own entry.
                        rows[current].gaveUp = true;
                    }
                }
            }
        }
    }
    return rows;
}

}  // namespace zor::drawsheets
