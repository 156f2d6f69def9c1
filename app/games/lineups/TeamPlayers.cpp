/*
 * Reads the persons of one team into a list and then answers lookups by ID or by shown text from
 * that list alone. Until Load or Set has filled it, and for a team without persons, the lookups
 * find nothing.
 */
#include "games/lineups/TeamPlayers.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/util/ItemList.h"

namespace zor::lineups {

void CTeamPlayers::Load(CZorDocument* doc, long teamID, bool womenLast)
{
    // Cleared before the checks, so that a call without database or team leaves no players of the
    // former team.
    m_players.clear();
    if (!doc || !doc->GetDatabase() || teamID <= 0)
        return;
    CPersonsSet persons(doc, doc->GetDatabase());
    persons.m_strFilter = QStringLiteral("TeamID = %1").arg(teamID);
    persons.m_strSort = womenLast ? QStringLiteral("Sex Desc, TTRValue Desc") : QStringLiteral("TTRValue Desc");
    persons.Open();
    for (; !persons.IsEOF(); persons.MoveNext()) {
        TeamPlayer p;
        p.id = persons.m_ID;
        // A person without a stored sex counts as not male.
        p.male = !persons.IsFieldNull(&persons.m_Sex) && persons.m_Sex == 1;
        if (!persons.IsFieldNull(&persons.m_TTRValue))
            p.ttr = QString::number(persons.m_TTRValue);
        m_players.push_back(p);
    }
    CClubsSet clubs(doc, doc->GetDatabase());
    CItemList texts;
    // The texts come in a second pass and are matched by ID, so the sort order of m_players stays.
    persons.FillItemsWithNameAndClub(&texts, &clubs);
    for (TeamPlayer& p : m_players)
        p.text = texts.GetTextByData((unsigned long)p.id);
}

const TeamPlayer* CTeamPlayers::ById(long id) const
{
    if (id == 0)
        return nullptr;
    for (const TeamPlayer& p : m_players)
        if (p.id == id)
            return &p;
    return nullptr;
}

// When two entries share a text, the first in list order wins.
const TeamPlayer* CTeamPlayers::ByText(const QString& text) const
{
    for (const TeamPlayer& p : m_players)
        if (p.text.compare(text, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QString CTeamPlayers::TextOf(long id) const
{
    const TeamPlayer* p = ById(id);
    return p ? p->text : QString();
}

}  // namespace zor::lineups
