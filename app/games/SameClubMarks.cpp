/*
 * Finds games whose two sides come from one club and remembers their ids for colouring. Reload
 * reads the options and, for team tournaments, builds a key per entry; Note then compares the two
 * entries' keys, or the names in individual tournaments. Reload also drops the recorded marks, so
 * the games have to be noted again after it.
 */
#include "games/SameClubMarks.h"

#include "games/GameRowText.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/util/Registry.h"

namespace gamelist {

void CSameClubMarks::Reload(CZorDoc* doc, bool team, TeamKeys keys)
{
    CRegistry reg;
    const QString section = QStringLiteral("ViewMatches");
    m_enabled = reg.GetProfileInt(section, QStringLiteral("MarkSameClubs"), 1) != 0;
    m_colour = std::uint32_t(reg.GetProfileInt(section, QStringLiteral("ColorSameClubs"), 0xFFFF));
    m_team = team;
    m_teamKeys.clear();
    m_marked.clear();
    if (!team || !m_enabled || !doc || !doc->GetDatabase())
        return;
    // Two steps, since an entry names only its team: team 3 with club 5 and no second club gives
    // "5/0" under BothClubs, and an entry whose PartID1 is 3 then gets that key.
    QHash<long, QString> clubsOfTeam;
    CTeamsSet teams(doc, doc->GetDatabase());
    teams.Open();
    for (; !teams.IsEOF(); teams.MoveNext()) {
        const long c1 = teams.IsFieldNull(&teams.m_ClubID) ? 0 : teams.m_ClubID;
        const long c2 = teams.IsFieldNull(&teams.m_ClubID2) ? 0 : teams.m_ClubID2;
        clubsOfTeam.insert(teams.m_ID, TeamClubKey(c1, c2, keys));
    }
    CCompTeamsSet entries(doc, doc->GetDatabase());
    entries.Open();
    for (; !entries.IsEOF(); entries.MoveNext())
        if (!entries.IsFieldNull(&entries.m_PartID1) && clubsOfTeam.contains(entries.m_PartID1))
            m_teamKeys.insert(entries.m_ID, clubsOfTeam.value(entries.m_PartID1));
}

QString CSameClubMarks::TeamClubKey(long club, long secondClub, TeamKeys keys)
{
    // The game lists: a team (5, empty) and a team (5, 5) are not one club.
    if (keys == TeamKeys::OneClubWhenSame && (secondClub == 0 || secondClub == club))
        return QString::number(club);
    return QStringLiteral("%1/%2").arg(QString::number(club), QString::number(secondClub));
}

void CSameClubMarks::Note(long gameID, const QString& name1, const QString& name2, long entry1, long entry2)
{
    if (!m_enabled)
        return;
    bool same = false;
    if (m_team) {
        const QString a = m_teamKeys.value(entry1), b = m_teamKeys.value(entry2);
        // An entry without a key yields an empty string; two such entries must not count as one
        // club.
        same = !a.isEmpty() && a == b;
    } else {
        same = SameClubByNames(name1, name2);
    }
    if (same)
        m_marked.insert(gameID);
    else
        m_marked.remove(gameID);
}

}  // namespace gamelist
