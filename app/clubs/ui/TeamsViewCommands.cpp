// The teams view's commands: the column sets and optional columns, the flag,
// class and TTR commands on the selected teams, the filter commands, the
// commands on whole teams (assign players, line-ups, check, build, rename)
// and the printouts.

#include "clubs/ui/TeamsViewCommands.h"
#include "kit/ui/ListSelection.h"

#include "ResourceIds.h"
#include "clubs/TeamBuilding.h"
#include "clubs/ui/TeamsPrint.h"
#include "clubs/ui/TeamsView.h"
#include "players/PlayersFilterRequest.h"
#include "players/ReceiptOffer.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/teams.h"
#include "ui/CommandIds.h"

#include <QComboBox>

namespace {

// Ties a menu command to a list column. The toggle table below and the table of the "ausblenden"
// items in mapHideCommands share it; column is a column number, turned into a mask with Bit()
// where one is needed.
struct TvToggle
{
    unsigned command;
    int column;
};
const TvToggle kTvToggles[] = {{ID_TV_SECOND_CLUB, zor::clubs::ColUnit2},
                               {ID_TV_SECOND_DISTRICT, zor::clubs::ColUnit2},
                               {ID_TV_SECOND_REGION, zor::clubs::ColUnit2},
                               {ID_PV_DISTRICT, zor::clubs::ColDistrict},
                               {ID_PV_REGION, zor::clubs::ColRegion},
                               {ID_PV_TTR, zor::clubs::ColTTR},
                               {ID_PV_ANNOUNCED, zor::clubs::ColAnnounced},
                               {ID_PV_PRESENT, zor::clubs::ColPresent},
                               {ID_PV_PAID, zor::clubs::ColPaid}};

// flag is what CTeamCommands writes, column is what must be visible for the command to be enabled.
// The two have to name the same property, or a command would change a column the user does not
// see.
struct TvFlagCommand
{
    unsigned command;
    zor::clubs::TeamFlag flag;
    int column;
    bool set;
};
const TvFlagCommand kTvFlagCommands[] = {
    {ID_PV_ANNOUNCED_SET, zor::clubs::TeamFlag::Announced, zor::clubs::ColAnnounced, true},
    {ID_PV_PRESENT_SET, zor::clubs::TeamFlag::Present, zor::clubs::ColPresent, true},
    {ID_PV_PAID_SET, zor::clubs::TeamFlag::Paid, zor::clubs::ColPaid, true},
    {ID_PV_ANNOUNCED_CLEAR, zor::clubs::TeamFlag::Announced, zor::clubs::ColAnnounced, false},
    {ID_PV_PRESENT_CLEAR, zor::clubs::TeamFlag::Present, zor::clubs::ColPresent, false},
    {ID_PV_PAID_CLEAR, zor::clubs::TeamFlag::Paid, zor::clubs::ColPaid, false}};

}  // namespace

CTeamsViewCommands::CTeamsViewCommands(CTeamsView& view, const zor::kit::CommandMap& map) : m_view(view), m_map(map)
{
    mapColumnCommands();
    mapSelectionCommands();
    mapHideCommands();
    mapTeamCommands();
}

void CTeamsViewCommands::mapColumnCommands()
{
    for (const TvToggle& t : kTvToggles) {
        const int column = t.column;
        m_map.command(t.command, [this, column] { m_view.ColumnChoice().Toggle(column, true); });
        m_map.update(t.command, [this, column](CCmdUI* ui) {
            const bool enabled = (m_view.Columns().All() & zor::clubs::Bit(column)) != 0;
            ui->Enable(enabled);
            ui->SetCheck(enabled && m_view.Columns().IsShown(column));
        });
    }
    // The column sets are the user's own choice too.
    auto chooseSet = [this](unsigned special, unsigned set) {
        if (!m_view.CommitEdit())
            return;
        m_view.ColumnChoice().Choose(special, set);
    };
    // All(), Standard() and Important() are called when the command runs, not while it is mapped,
    // so each choice uses the masks valid at that moment.
    m_map.command(ID_VIEW_ALL_COLUMNS,
                  [this, chooseSet] { chooseSet(zor::clubs::kAllColumns, m_view.Columns().All()); });
    m_map.command(ID_VIEW_STANDARD_COLUMNS,
                  [this, chooseSet] { chooseSet(zor::clubs::kStandardColumns, m_view.Columns().Standard()); });
    m_map.command(ID_VIEW_IMPORTANT_COLUMNS,
                  [this, chooseSet] { chooseSet(zor::clubs::kImportantColumns, m_view.Columns().Important()); });
}

void CTeamsViewCommands::mapSelectionCommands()
{
    for (const TvFlagCommand& c : kTvFlagCommands) {
        m_map.command(c.command, [this, c] { OnFlagCommand(c.flag, c.set); });
        m_map.update(c.command, [this, c](CCmdUI* ui) {
            ui->Enable(m_view.GetList()->GetSelectedCount() > 0 && m_view.Columns().IsShown(c.column));
        });
    }
    m_map.command(ID_TV_CLASS_SET, [this] { OnClassCommand(true); });
    m_map.command(ID_TV_CLASS_CLEAR, [this] { OnClassCommand(false); });
    m_map.command(ID_TV_TTR_UPDATE, [this] { OnTTRCommand(true); });
    m_map.command(ID_TV_TTR_CLEAR, [this] { OnTTRCommand(false); });
    for (unsigned id : {ID_TV_CLASS_SET, ID_TV_CLASS_CLEAR})
        m_map.update(id, [this](CCmdUI* ui) { ui->Enable(zor::kit::HasSelectedRecord(*m_view.GetList())); });
    for (unsigned id : {ID_TV_TTR_UPDATE, ID_TV_TTR_CLEAR})
        m_map.update(id, [this](CCmdUI* ui) {
            ui->Enable(zor::kit::HasSelectedRecord(*m_view.GetList()) && m_view.Columns().IsShown(zor::clubs::ColTTR));
        });
    m_map.command(ID_TV_UNFILTERED, [this] { OnUnfiltered(); });
    m_map.update(ID_TV_UNFILTERED, [this](CCmdUI* ui) { ui->SetCheck(m_view.Filter().Flags() == 0); });
    m_map.command(ID_TV_FILTER, [this] { OnFilter(); });
    m_map.update(ID_TV_FILTER, [this](CCmdUI* ui) { ui->SetCheck(m_view.Filter().Flags() != 0); });
}

void CTeamsViewCommands::mapHideCommands()
{
    // The column menu's "ausblenden" items hide their column and take it out of the user's own set.
    const TvToggle hides[] = {{ID_TV_SECOND_CLUB_HIDE, zor::clubs::ColUnit2},
                              {ID_PV_DISTRICT_HIDE, zor::clubs::ColDistrict},
                              {ID_PV_REGION_HIDE, zor::clubs::ColRegion},
                              {ID_PV_TTR_HIDE, zor::clubs::ColTTR},
                              {ID_PV_ANNOUNCED_HIDE, zor::clubs::ColAnnounced},
                              {ID_PV_PRESENT_HIDE, zor::clubs::ColPresent},
                              {ID_PV_PAID_HIDE, zor::clubs::ColPaid}};
    for (const TvToggle& t : hides) {
        // A copy is needed: the hides table is local and gone by the time a handler runs.
        const int column = t.column;
        m_map.command(t.command, [this, column] {
            // Toggle is also what the show commands call, so without this test a hide command on
            // an already hidden column would bring it back.
            if (m_view.Columns().IsShown(column))
                m_view.ColumnChoice().Toggle(column, true);
        });
        m_map.update(t.command, [this, column](CCmdUI* ui) { ui->Enable(m_view.Columns().IsShown(column)); });
    }
}

void CTeamsViewCommands::mapTeamCommands()
{
    m_map.command(ID_TV_ASSIGN_PLAYERS, [this] { OnAssignPlayers(); });
    m_map.command(ID_TV_EDIT_LINEUPS, [this] { OnEditLineUps(); });
    m_map.command(ID_TV_CHECK_TEAMS, [this] { OnCheckTeams(); });
    m_map.command(ID_TV_BUILD_TEAMS, [this] { OnBuildTeams(); });
    m_map.command(ID_TV_RENAME_TEAMS, [this] { OnRenameTeams(); });
    // Judges the selection by its first ID alone. An empty selection fails, and so does a first ID
    // of 0, which is what a row without a record carries.
    auto firstIsTeam = [this] {
        const QList<long> ids = m_view.SelectedRecordIDs();
        return !ids.isEmpty() && ids.first() > 0;
    };
    for (unsigned id : {ID_TV_ASSIGN_PLAYERS, ID_TV_EDIT_LINEUPS, ID_TV_CHECK_TEAMS})
        m_map.update(id, [firstIsTeam](CCmdUI* ui) { ui->Enable(firstIsTeam()); });
    m_map.update(ID_TV_RENAME_TEAMS, [this, firstIsTeam](CCmdUI* ui) {
        if (!firstIsTeam()) {
            ui->Enable(false);
            return;
        }
        // Read once for the selection, then kept until the next change announcement.
        const QList<long> ids = m_view.SelectedRecordIDs();
        // The answer is cached under the selection itself: teams 4 and 7 give the key "rename 4
        // 7". Another selection, or the same teams in another order, makes a new key, so an answer
        // is not reused for other teams.
        QStringList key{QStringLiteral("rename")};
        for (long id : ids)
            key << QString::number(id);
        ui->Enable(m_view.CommandFacts().Get(key.join(QLatin1Char(' ')),
                                             [this, ids] { return CTeamBuilding(m_view.doc()).CanRename(ids); }));
    });
    m_view.SetPrintFunctions({ID_TV_PRINT_TEAM_LIST, ID_TV_PRINT_TEAMPLAYER_LIST, ID_TV_PRINT_RECEIPTS});
    for (unsigned id : {ID_TV_PRINT_TEAM_LIST, ID_TV_PREVIEW_TEAM_LIST, ID_TV_PRINT_TEAMPLAYER_LIST,
                        ID_TV_PREVIEW_TEAMPLAYER_LIST, ID_TV_PRINT_RECEIPTS, ID_TV_PREVIEW_RECEIPTS}) {
        m_map.command(id, [this, id] {
            if (m_view.CommitEdit())
                zor::clubs::PrintCommand(m_view, id);
        });
        m_map.update(id, [this, id](CCmdUI* ui) { ui->Enable(zor::clubs::PrintCommandEnabled(m_view, id)); });
    }
}

// Common end of the commands that return a TeamRun. The refill is skipped when no team changed,
// while the count line is brought up to date in both cases.
void CTeamsViewCommands::afterRun(const zor::clubs::TeamRun& run)
{
    if (!run.changed.isEmpty()) {
        m_view.RefillList(true);
        // The focused row is looked up after the refill, since rows may have moved. Without a
        // focused row GetNextItem returns -1, which ShowTeamOfRow takes as "show no players".
        const int row = m_view.GetList()->GetNextItem(-1, LVNI_FOCUSED);
        m_view.ShowTeamOfRow(row);
    }
    m_view.UpdateCount();
}

void CTeamsViewCommands::OnFlagCommand(zor::clubs::TeamFlag flag, bool set)
{
    if (!m_view.CommitEdit())
        return;
    CTeamCommands commands(m_view.doc(), &m_view);
    const QList<long> teams = m_view.SelectedRecordIDs();
    const zor::clubs::TeamRun run = set ? commands.SetFlag(teams, flag) : commands.ClearFlag(teams, flag);
    afterRun(run);
    // The offer gets the changed teams, not the selection: with three teams selected and one
    // reported as changed, receipts are offered for that one.
    if (set && flag == zor::clubs::TeamFlag::Paid)
        OfferReceipts(run.changed);
}

// Called after the flag command and, for a team marked as paid in its row, by a queued call from
// OnSetDispInfo. An empty list ends it before any question; otherwise the answer None prints
// nothing, Preview opens the preview, and the remaining choice prints directly.
void CTeamsViewCommands::OfferReceipts(const QList<long>& teams)
{
    const QString section = QStringLiteral("ViewPlayers");
    if (teams.isEmpty() || !players::ReceiptOfferWanted(section))
        return;
    const players::ReceiptChoice choice = players::AskReceiptOffer(section);
    if (choice != players::ReceiptChoice::None)
        zor::clubs::PrintReceiptsOf(m_view, teams, choice == players::ReceiptChoice::Preview);
}

void CTeamsViewCommands::OnAssignPlayers()
{
    if (!m_view.CommitEdit())
        return;
    // Declared outside the block because the hold on the updates has to end, at the closing brace,
    // before the list is refilled.
    bool stored = false;
    {
        // Each team the dialog stores announces itself; the views hear of them once.
        CUpdatesHeld held(m_view.doc());
        stored = CTeamBuilding(m_view.doc()).AssignPlayers(m_view.SelectedRecordIDs());
    }
    if (stored) {
        m_view.RefillList(true);
        m_view.ShowTeamOfRow(m_view.GetList()->GetNextItem(-1, LVNI_FOCUSED));
    }
    m_view.UpdateCount();
}

void CTeamsViewCommands::OnEditLineUps()
{
    if (!m_view.CommitEdit())
        return;
    // The players below show the team whose line-up is open.
    CTeamBuilding(m_view.doc()).EditLineUps(m_view.SelectedRecordIDs(), &m_view, [this](long team) {
        // The callback brings a team ID, so its row is searched in the list. A team that has no
        // row, for instance because the filter leaves it out, changes nothing below.
        for (int row = 0; row < m_view.GetList()->GetItemCount(); ++row)
            if (long(m_view.GetList()->GetItemData(row)) == team)
                m_view.ShowTeamOfRow(row);
    });
}

void CTeamsViewCommands::OnUnfiltered()
{
    if (!m_view.CommitEdit())
        return;
    m_view.Filter().Reset();
    m_view.ApplyFilter();
}

void CTeamsViewCommands::OnFilter()
{
    if (!m_view.CommitEdit())
        return;
    // The dialog works on a request built from the filter in force. The filter itself is touched
    // after IDOK, so cancelling leaves both the conditions and the list as they were.
    PlayersFilterRequest request = m_view.Filter().Request(m_view.doc());
    if (zor::AskDialog(request) != IDOK)
        return;
    m_view.Filter().Apply(request);
    m_view.ApplyFilter();
    // An entered club that was not found has a negative ID. The notice comes after the filter has
    // been applied, so it does not stop the filtering.
    if (!request.club.isEmpty() && request.clubID < 0)
        AfxMessageBox(zor::FormatString(IDS_TV_CLUB_NOT_FOUND, request.club), MB_OK | MB_ICONINFORMATION);
}

void CTeamsViewCommands::OnCheckTeams()
{
    if (m_view.CommitEdit())
        CTeamBuilding(m_view.doc()).CheckTeams(m_view.SelectedRecordIDs());
}

void CTeamsViewCommands::OnBuildTeams()
{
    if (!m_view.CommitEdit())
        return;
    // The class of the bar, or every class of it.
    QList<long> classes;
    // With class 12 in the bar the list is just 12; with 0, the combo box is walked from index 1,
    // which leaves its first entry out, and the class IDs come from the item data.
    if (m_view.Filter().ClassID() > 0) {
        classes << m_view.Filter().ClassID();
    } else {
        for (int i = 1; i < m_view.ClassCombo()->count(); ++i)
            classes << long(m_view.ClassCombo()->itemData(i).toLongLong());
    }
    {
        CUpdatesHeld held(m_view.doc(), &m_view);
        CTeamBuilding(m_view.doc()).BuildTeamsOfClasses(classes);
    }
    // The second unit column is settled before the refill, so that the rows are filled into the
    // columns that will be shown.
    m_view.ColumnChoice().UpdateSecondUnits();
    m_view.RefillList(true);
    m_view.UpdateCount();
}

void CTeamsViewCommands::OnRenameTeams()
{
    if (!m_view.CommitEdit())
        return;
    // RenameTeams returns a plain list of IDs; it is put into a TeamRun so that afterRun can treat
    // a renaming like the other commands. afterRun stays outside the block, after the held updates
    // are released.
    zor::clubs::TeamRun run;
    {
        CUpdatesHeld held(m_view.doc(), &m_view);
        run.changed = CTeamBuilding(m_view.doc()).RenameTeams(m_view.SelectedRecordIDs());
    }
    afterRun(run);
}

void CTeamsViewCommands::OnClassCommand(bool set)
{
    if (!m_view.CommitEdit())
        return;
    CTeamCommands commands(m_view.doc(), &m_view);
    const QList<long> teams = m_view.SelectedRecordIDs();
    if (set) {
        // The class comes from the first selected row: with rows 2, 5 and 9 selected, the class
        // text shown in row 2 is given to all three teams. GetNextItem counts up from -1, so
        // "first" means topmost, not the row clicked first.
        const int first = m_view.GetList()->GetNextItem(-1, LVNI_SELECTED);
        afterRun(commands.SetClass(teams, m_view.CellOf(first, zor::clubs::ColClass)));
    } else {
        afterRun(commands.ClearClass(teams));
    }
}

void CTeamsViewCommands::OnTTRCommand(bool update)
{
    if (!m_view.CommitEdit())
        return;
    CTeamCommands commands(m_view.doc(), &m_view);
    const QList<long> teams = m_view.SelectedRecordIDs();
    afterRun(update ? commands.UpdateTTRValues(teams) : commands.ClearTTRValues(teams));
}
