/*
 * Decides which columns the teams list shows and keeps the user's set in m_special, stored in the
 * registry. Load reads the federation structure and whether a team has a second unit; Sets and
 * ColumnsLoaded rest on both, so it has to run first. While m_special is the standard or important
 * set, the second unit column follows the data; with another set, the user's choice stands.
 */
#include "clubs/ui/TeamColumnChoice.h"
#include "clubs/ui/TeamsViewHost.h"

#include "clubs/TeamsColumns.h"
#include "kit/ColumnModel.h"
#include "foundation/controls/RepListCtrl.h"
#include "ui/ListCtrl.h"
#include "ui/View.h"

#include "players/PlayersSettings.h"

#include "document/ZorDoc.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/util/Registry.h"

#include <utility>

CTeamColumnChoice::CTeamColumnChoice(ITeamsViewHost& view, QString section)
    : m_view(view), m_section(std::move(section))
{
    m_special = unsigned(
        CRegistry().GetProfileInt(m_section, QStringLiteral("SpecialColumns"), int(zor::clubs::kStandardColumns)));
}

CTeamColumnChoice::~CTeamColumnChoice()
{
    // Choose changes m_special in memory only, so its value is written here at the latest.
    saveSpecial();
}

void CTeamColumnChoice::saveSpecial() const
{
    CRegistry().WriteProfileInt(m_section, QStringLiteral("SpecialColumns"), int(m_special));
}

zor::clubs::TeamColumnSets CTeamColumnChoice::Sets() const
{
    return zor::clubs::DecideTeamColumns(m_view.TeamKind(), m_federationStructure, m_secondUnits);
}

void CTeamColumnChoice::Load()
{
    m_federationStructure = players::FederationStructure(m_view.doc());
    m_secondUnits = hasSecondUnits();
}

void CTeamColumnChoice::ColumnsLoaded()
{
    // With the user's set left at standard or important, the second unit shows exactly when a team has one.
    if (m_special != zor::clubs::kStandardColumns && m_special != zor::clubs::kImportantColumns)
        return;
    CColumnModel& columns = m_view.ListColumns();
    columns.ChangeStandardSet(Sets().standard);
    // Changes the one bit and keeps the other hidden columns.
    columns.SetHidden(m_secondUnits ? columns.Hidden() & ~zor::clubs::Bit(zor::clubs::ColUnit2)
                                    : columns.Hidden() | zor::clubs::Bit(zor::clubs::ColUnit2));
}

void CTeamColumnChoice::Toggle(int column, bool byMenu)
{
    // An edit that cannot be finished leaves the columns as they are.
    if (!m_view.FinishEdit())
        return;
    const CColumnModel& columns = m_view.ListColumns();
    if (!(columns.All() & zor::clubs::Bit(column)))
        return;
    const bool show = !columns.IsShown(column);
    // Without byMenu the change is one of display only, and m_special stays.
    if (byMenu) {
        // For the second unit the whole group of bits is remembered, though the line that changes
        // the display flips just this column.
        const unsigned bits = column == zor::clubs::ColUnit2 ? zor::clubs::kSecondUnitBits : zor::clubs::Bit(column);
        m_special = show ? (m_special | bits) : (m_special & ~bits);
        saveSpecial();
    }
    m_view.ChangeHiddenColumns(columns.Hidden() ^ zor::clubs::Bit(column));
}

void CTeamColumnChoice::Choose(unsigned special, unsigned columns)
{
    m_special = special;
    m_view.ChangeHiddenColumns(m_view.ListColumns().HiddenForSet(columns));
}

bool CTeamColumnChoice::hasSecondUnits() const
{
    CZorDoc* d = m_view.doc();
    CTeamsSet teams(d, d->GetDatabase());
    // One team with two different units is enough, so the code only tests whether a first record
    // exists.
    teams.m_strFilter = QStringLiteral("ClubID <> ClubID2");
    if (const long classID = m_view.FilterClassID())
        teams.m_strFilter += QStringLiteral(" And ClassID = %1").arg(classID);
    teams.Open();
    return !teams.IsEOF();
}

void CTeamColumnChoice::UpdateSecondUnits()
{
    if (!m_view.HasSet())
        return;
    m_secondUnits = hasSecondUnits();
    CColumnModel& columns = m_view.ListColumns();
    columns.ChangeStandardSet(Sets().standard);
    if (m_special != zor::clubs::kStandardColumns && m_special != zor::clubs::kImportantColumns)
        return;
    // The XOR flips the bit, so it may run only when display and data disagree; during an edit the
    // columns stay put.
    if (m_secondUnits != columns.IsShown(zor::clubs::ColUnit2) && !m_view.IsEditing())
        m_view.ChangeHiddenColumns(columns.Hidden() ^ zor::clubs::Bit(zor::clubs::ColUnit2));
}
