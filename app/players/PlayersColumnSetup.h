#pragma once
// What the columns of a players list follow: the tournament's facts (kind,
// mini championship, federation structure, team kind, the competition types
// the classes offer), the column sets decided from them and the profile's
// display settings. The view reads them once it opens and changes them only
// through the steps below, each deciding the sets anew, so the sets never
// lag behind a fact.

#include "kit/ColumnChooser.h"
#include "players/PlayersColumns.h"
#include "players/PlayersSettings.h"

#include <QList>

#include <optional>

namespace players {

class CPlayersColumnSetup
{
public:
    // The facts as the view read them, with the rule set's federation structure; the settings are read anew.
    void Start(const ColumnFacts& facts, int federationStructure);
    // The profile's settings again (after an options change).
    void ReadSettings() { m_settings = ReadPlayersSettings(IsMini()); }
    // The sets of the facts as they are now (the list's column definition).
    const ColumnSets& Decide();

    // A federation structure read anew: the hidden columns the district column's rule asks
    // for (without districts it goes; with them it comes back while every other column is
    // shown), or nothing when the structure or the district column stays.
    std::optional<unsigned> FollowFederationStructure(int structure, unsigned hidden, unsigned all);
    // The competition types the classes offer now and whether the type columns follow them.
    void FollowClassOffers(bool singles, bool doubles, bool mixed, bool autoTypeColumns);
    void SetTeamKind(int teamKind);
    // The built-in standard set as the type columns' rule left it.
    void SetStandard(unsigned standard) { m_sets.standard = standard; }

    // The editor of a column as the tournament allows it (the types the classes offer, a team only in a team
    // tournament).
    unsigned Editor(int column) const;
    // The chooser's groups: names, club and class; in an individual tournament the types and the entry flags too.
    QList<ColMask> Links() const;

    const ColumnFacts& Facts() const { return m_facts; }
    const ColumnSets& Sets() const { return m_sets; }
    const PlayersSettings& Settings() const { return m_settings; }
    bool IsMini() const { return m_facts.miniChampionship; }

private:
    ColumnFacts m_facts;
    ColumnSets m_sets;
    PlayersSettings m_settings;
};

}  // namespace players
