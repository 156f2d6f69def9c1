/*
 * Loads a team's standard line-up into a side, lets the dialog edit that side and stores the
 * result as the new standard. Load keeps a copy of the record's rows, and IsChanged compares the
 * shown rows with it. Store uses that answer to choose between keeping the record, sharing an
 * equal one, overwriting it and adding a new one.
 */
#include "games/lineups/TeamLineupEditor.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/TeamsExSet.h"
#include "games/lineups/LineupCommon.h"
#include "games/lineups/LineupRecords.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/lineups.h"

using namespace zor::matchadmin;

namespace zor::lineups {

CTeamLineupEditor::CTeamLineupEditor(CZorDocument* doc, CViewBase* sender) : m_doc(doc), m_sender(sender)
{}

bool CTeamLineupEditor::Load(long teamID, int playSystem)
{
    // Cleared first, so a failed load leaves the editor unloaded even after an earlier success,
    // and Store then refuses.
    m_teamID = 0;
    if (!m_doc || !m_doc->GetDatabase())
        return false;
    PlayCounts counts;
    if (!LoadPlayCounts(m_doc, playSystem, counts))
        return false;
    {
        CTeamsExSet team(m_doc, m_doc->GetDatabase());
        OpenWhere(team, IdCriteria(teamID));
        if (team.IsEOF())
            return false;
        m_teamName = team.m_Name;
        m_groupCode = team.IsFieldNull(&team.m_GroupCode) ? short(0) : team.m_GroupCode;
        m_lineupID = ValueOr(team, team.m_TeamSelectionID);
    }
    m_teamID = teamID;
    m_noDoubles = NoTeamDoubles();
    const CLineupLayout layout(counts);
    CTeamPlayers players;
    players.Load(m_doc, teamID, layout.Counts().womenSingles > 0);
    m_side.Setup(layout, std::move(players));
    CLineupRecords records(m_doc);
    m_recordFound = records.Read(m_lineupID, layout, m_storedRows);
    if (m_recordFound)
        m_side.SetRows(m_storedRows);
    return true;
}

bool CTeamLineupEditor::IsChanged() const
{
    if (m_recordFound)
        return m_side.Rows() != m_storedRows;
    // Without a record there is nothing to compare with, so one filled row already counts as a
    // change.
    for (long id : m_side.Rows())
        if (id != 0)
            return true;
    return false;
}

bool CTeamLineupEditor::Store()
{
    if (!IsLoaded() || m_side.Check(m_noDoubles, true) != LineupCheck::Valid)
        return false;
    const CLineupLayout& layout = m_side.Layout();
    const std::vector<long>& rows = m_side.Rows();
    long id = m_lineupID;
    {
        CDaoTransaction trans(m_doc->GetDatabase());
        CLineupRecords records(m_doc);
        if (IsChanged() || !m_recordFound) {
            // If record 7 is used by a match and its changed rows equal no other record, Add
            // creates a new one and 7 stays as it was. Add also steps in when Overwrite fails.
            if (const long same = records.FindSame(layout, rows))
                id = same;
            else if (m_recordFound && !records.IsUsedByTeamMatch(m_lineupID) &&
                     records.Overwrite(m_lineupID, layout, rows))
                id = m_lineupID;
            else
                id = records.Add(m_teamID, layout, rows);
        }
        CMatchesAdmin admin(m_doc);
        if (admin.TeamGames().GetStandardTeam(m_teamID) != id)
            admin.TeamGames().SetStandardTeam(m_teamID, id);
        m_doc->AnnounceChange(hint::Participants, nullptr, m_sender);
        trans.Commit();
    }
    // Updated only after the commit, so the members do not describe a record whose transaction was
    // undone.
    m_lineupID = id;
    m_recordFound = true;
    m_storedRows = rows;
    return true;
}

// Checks silently first, because Store would show the message for a duplicate and interrupt the
// step.
void CTeamLineupEditor::StoreBeforeStep()
{
    // A line-up that is not valid is not stored: the step goes on without it.
    if (IsLoaded() && m_side.Check(m_noDoubles, false) == LineupCheck::Valid)
        Store();
}

}  // namespace zor::lineups
