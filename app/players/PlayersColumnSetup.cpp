/*
 * Keeps the facts about a tournament together with the column sets derived from them. Start stores
 * facts and settings but decides no sets; Decide does that, and the later steps call it after
 * changing their facts. Editors and links are worked out from the facts on request.
 */
#include "players/PlayersColumnSetup.h"

#include "foundation/vocab/Kinds.h"

namespace players {

void CPlayersColumnSetup::Start(const ColumnFacts& facts, int federationStructure)
{
    m_facts = facts;
    m_facts.federationStructure = federationStructure;
    // Must follow the assignment of the facts, because the settings are read for the mini
    // championship flag stored there.
    ReadSettings();
}

const ColumnSets& CPlayersColumnSetup::Decide()
{
    // Replaces the sets as a whole, so a value given through SetStandard lasts only until the next
    // decision.
    m_sets = DecideColumnSets(m_facts);
    return m_sets;
}

std::optional<unsigned> CPlayersColumnSetup::FollowFederationStructure(int structure, unsigned hidden, unsigned all)
{
    if (structure == m_facts.federationStructure)
        return std::nullopt;
    m_facts.federationStructure = structure;
    Decide();
    const unsigned district = Bit(ColDistrict);
    const bool districtShown = !(hidden & district);
    if (structure == 1) {
        if (districtShown)
            return hidden | district;
    } else if (!districtShown && (all & district) && (((all & ~hidden) | district) & all) == all) {
        // Reached only if the district is the sole hidden column. With district and region both
        // hidden the user has made a selection, and the district stays hidden.
        return hidden & ~district;
    }
    return std::nullopt;
}

void CPlayersColumnSetup::FollowClassOffers(bool singles, bool doubles, bool mixed, bool autoTypeColumns)
{
    m_facts.hasSingles = singles;
    m_facts.hasDoubles = doubles;
    m_facts.hasMixed = mixed;
    m_facts.autoCompTypeColumns = autoTypeColumns;
    Decide();
}

void CPlayersColumnSetup::SetTeamKind(int teamKind)
{
    m_facts.teamKind = teamKind;
    Decide();
}

unsigned CPlayersColumnSetup::Editor(int column) const
{
    switch (column) {
    case ColSingles: return CompTypeEditor(m_facts.hasSingles);
    case ColDoubles: return CompTypeEditor(m_facts.hasDoubles);
    case ColMixed: return CompTypeEditor(m_facts.hasMixed);
    case ColTeam: return m_facts.tourneyKind != TOURNEY_KIND_TEAM ? edit::None : Info(column).editor;
    default: return Info(column).editor;
    }
}

QList<ColMask> CPlayersColumnSetup::Links() const
{
    QList<ColMask> links;
    // These loops rely on the enum keeping each group's columns adjacent; the fourth value (1, 2
    // or 3) tells the groups apart.
    for (int c = ColName; c <= ColClass; ++c)
        links << ColMask{c, 0, 0, 1, 0};
    if (m_facts.tourneyKind == TOURNEY_KIND_INDIVIDUAL) {
        for (int c = ColSingles; c <= ColMixed; ++c)
            links << ColMask{c, 0, 0, 2, 0};
        for (int c = ColAnnounced; c <= ColPaid; ++c)
            links << ColMask{c, 0, 0, 3, 0};
    }
    return links;
}

}  // namespace players
