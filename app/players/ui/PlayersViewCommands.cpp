// The players view's commands: the printouts and the print choice, the
// optional columns, the filter and its dialog, the player data commands.

#include "players/ui/PlayersViewCommands.h"
#include "players/ui/PlayersViewHost.h"

#include "ResourceIds.h"
#include "kit/ColumnModel.h"
#include "kit/CommandFacts.h"
#include "kit/ui/ListSelection.h"
#include "kit/ui/ViewActivation.h"
#include "players/PrintCommandRules.h"
#include "players/PlayerDataCommandIds.h"
#include "players/PlayersCommandIds.h"
#include "players/PlayersColumnSetup.h"
#include "players/PlayersFilterRequest.h"
#include "players/ui/PlayersFilterBar.h"
#include "players/ui/PlayersMenus.h"
#include "players/ui/PlayersPrint.h"

#include "docview/CmdUI.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/players.h"
#include "ui/ListCtrl.h"
#include "ui/View.h"

#include <QCursor>
#include <QMenu>

namespace {

// The print commands and their previews, by what they need.
constexpr unsigned kNeedRows[] = {
    ID_PP_PARTICIPANTS,    ID_PP_PARTICIPANTS_PREVIEW,       ID_PRINT_PARTICIPANTS_RECEIPTS,
    ID_PRINT_PARTICIPANTS, ID_PREVIEW_PARTICIPANTS_RECEIPTS, ID_PREVIEW_PARTICIPANTS};
constexpr unsigned kNeedLateEntries[] = {ID_PP_LATE_ENTRIES, ID_PP_LATE_ENTRIES_PREVIEW};
constexpr unsigned kNeedCompetitions[] = {ID_PP_PLAYER_LIST, ID_PP_PLAYER_LIST_PREVIEW};

}  // namespace

// The host is kept by reference and the handlers capture this object, so the view must outlive it
// and the object must stay at its address while its commands can still be run. The map is kept as
// a member because the three mapping steps below register through it.
CPlayersViewCommands::CPlayersViewCommands(IPlayersViewHost& view, const zor::kit::CommandMap& map)
    : m_view(view), m_map(map)
{
    mapPrintCommands();
    mapColumnCommands();
    mapFilterAndDataCommands();
}

void CPlayersViewCommands::mapPrintCommands()
{
    namespace print = players::print;
    m_map.command(ID_PP_PARTICIPANTS, [this] { m_view.PrintList(IPlayersViewHost::ParticipantList, false); });
    m_map.command(ID_PP_LATE_ENTRIES, [this] { m_view.PrintList(IPlayersViewHost::LateEntries, false); });
    m_map.command(ID_PP_PLAYER_LIST, [this] { m_view.PrintList(IPlayersViewHost::PlayerList, false); });
    m_map.command(ID_PP_PARTICIPANTS_PREVIEW, [this] { m_view.PrintList(IPlayersViewHost::ParticipantList, true); });
    m_map.command(ID_PP_LATE_ENTRIES_PREVIEW, [this] { m_view.PrintList(IPlayersViewHost::LateEntries, true); });
    m_map.command(ID_PP_PLAYER_LIST_PREVIEW, [this] { m_view.PrintList(IPlayersViewHost::PlayerList, true); });
    // Only the three direct printouts are offered here; their previews and the receipt commands
    // are not in the list.
    m_view.OfferPrintFunctions({ID_PP_PARTICIPANTS, ID_PP_LATE_ENTRIES, ID_PP_PLAYER_LIST});
}

void CPlayersViewCommands::mapColumnCommands()
{
    namespace print = players::print;
    for (const players::cmd::ColumnToggle& t : players::cmd::kColumnToggles) {
        // The lambdas run long after the loop has ended, so they capture this plain copy of the
        // column number.
        const int column = t.column;
        m_map.command(t.show, [this, column] { ToggleColumn(column); });
        // Show and hide run the same toggle, so what happens depends on the column's present state
        // and not on which of the two ids arrived. Only the show id gets a state handler here.
        m_map.command(t.hide, [this, column] { ToggleColumn(column); });
        m_map.update(t.show, [this, column](CCmdUI* ui) {
            ui->SetCheck(m_view.ListColumns().IsShown(column));
            // A column can be switched only if its bit is in both masks: a bit set in All() but
            // missing from Sets().all gives 0 and disables the item. ToggleColumn makes the same
            // test again.
            bool enable = (m_view.ListColumns().All() & m_view.Setup().Sets().all & players::Bit(column)) != 0;
            // The title of the birth column depends on the mini flag and on showBirthDate, so the
            // text is set anew at each state query.
            if (column == players::ColBirth && ui)
                ui->SetText(players::ColumnTitle(players::ColBirth, m_view.Setup().IsMini(),
                                                 m_view.Setup().Settings().showBirthDate));
            ui->Enable(enable);
        });
    }
    // These ids print nothing themselves; they open the pop-up from which a printout is chosen.
    for (unsigned id : {ID_PRINT_PARTICIPANTS_RECEIPTS, ID_PRINT_PARTICIPANTS})
        m_map.command(id, [this] { showPrintChoice(false); });
    for (unsigned id : {ID_PREVIEW_PARTICIPANTS_RECEIPTS, ID_PREVIEW_PARTICIPANTS})
        m_map.command(id, [this] { showPrintChoice(true); });
    for (unsigned id : kNeedRows)
        m_map.update(id, [this](CCmdUI* ui) {
            // A single row may be the append row, whose item data is 0, so counting rows is not
            // enough. No rows: disabled; one row with data 0: disabled; one row with data 17:
            // enabled; two rows: enabled without looking at the data.
            const int rows = m_view.List()->GetItemCount();
            ui->Enable(rows > 1 || (rows == 1 && m_view.List()->GetItemData(0) != 0));
        });
    // Asked of the file once, then kept until the next change announcement.
    for (unsigned id : kNeedLateEntries)
        m_map.update(id, [this](CCmdUI* ui) {
            // The printout and its preview share one key, so one answer from the file serves both.
            // A different question needs a key of its own, or it would get this answer.
            ui->Enable(m_view.KnownFacts().Get(QStringLiteral("late entries"), [this] {
                return print::HasLateEntries(m_view.doc(), m_view.Setup().Facts().tourneyKind == TOURNEY_KIND_TEAM);
            }));
        });
    for (unsigned id : kNeedCompetitions)
        m_map.update(id, [this](CCmdUI* ui) {
            ui->Enable(m_view.KnownFacts().Get(QStringLiteral("competitions"),
                                               [this] { return print::HasCompetitions(m_view.doc()); }));
        });
}

void CPlayersViewCommands::mapFilterAndDataCommands()
{
    m_map.command(ID_PV_UNFILTERED, [this] { m_view.OnUnfiltered(); });
    // The check mark looks at the flag word alone; the class chosen in the class bar is not tested
    // here.
    m_map.update(ID_PV_UNFILTERED, [this](CCmdUI* ui) { ui->SetCheck(m_view.FilterBar().Filter().Flags() == 0); });
    m_map.command(ID_PV_FILTER, [this] { OnFilter(); });
    // "Teilnehmer duplizieren": one chosen row, and it holds a stored person (not the append row).
    m_map.update(ID_EDIT_DUPLICATE, [this](CCmdUI* ui) {
        ui->Enable(m_view.List()->GetSelectedCount() == 1 && zor::kit::HasSelectedRecord(*m_view.List()));
    });
    for (const players::cmd::DataCommand& c : players::cmd::kDataCommands) {
        m_map.command(c.id, [this, id = c.id] { OnDataCommand(id); });
        m_map.update(c.id, [this, c](CCmdUI* ui) {
            // Needs a selection and a visible target column. Setting the birth value is also
            // disabled while showBirthDate is on, even with rows selected and the column shown;
            // the other data commands ignore that setting.
            ui->Enable(m_view.List()->GetSelectedCount() > 0 && m_view.ListColumns().IsShown(c.column) &&
                       !(c.id == ID_PV_BIRTH_SET && m_view.Setup().Settings().showBirthDate));
        });
    }
}

void CPlayersViewCommands::showPrintChoice(bool preview)
{
    // An edit that cannot be stored stays open, and then no menu appears.
    if (!m_view.FinishEdit())
        return;
    QMenu* menu = players::menus::PrintChoiceMenu(preview, m_view.Setup().Facts().tourneyKind == TOURNEY_KIND_TEAM,
                                                  &m_view.Window());
    zor::kit::ExecViewPopup(menu, QCursor::pos(), &m_view.Window());
    // The view is the menu's parent, so without this each call would leave one more menu alive
    // until the view is destroyed. Deferred deletion lets events still pending for the menu finish
    // first.
    menu->deleteLater();
}

void CPlayersViewCommands::ToggleColumn(int column)
{
    if (!m_view.FinishEdit())
        return;
    if (!(m_view.ListColumns().All() & m_view.Setup().Sets().all & players::Bit(column)))
        return;
    // The XOR flips just this column's bit and leaves the others: hidden 0110 with bit 0010
    // becomes 0100, which shows the column, and a second call gives 0110 again.
    m_view.ChangeHiddenColumns(m_view.ListColumns().Hidden() ^ players::Bit(column));
}

void CPlayersViewCommands::OnFilter()
{
    if (!m_view.FinishEdit())
        return;
    PlayersFilterRequest request;
    request.kind = m_view.Setup().Facts().tourneyKind == TOURNEY_KIND_TEAM ? PlayersFilterRequest::TeamPlayers
                                                                           : PlayersFilterRequest::IndividualPlayers;
    request.doc = m_view.doc();
    // The class and the flag word come from the filter in force, the other fields from the last
    // confirmed answer.
    request.teamClassID = m_view.FilterBar().Filter().ClassID();
    request.word = m_view.FilterBar().Filter().Flags();
    request.club = m_filterClub;
    request.team = m_filterTeam;
    request.ttrFrom = m_filterValues.ttrFrom;
    request.ttrTo = m_filterValues.ttrTo;
    request.birthFrom = m_filterValues.birthFrom;
    request.birthTo = m_filterValues.birthTo;
    // Cancelling leaves both the remembered answer and the list's filter as they were.
    if (zor::AskDialog(request) != IDOK)
        return;
    players::FilterValues values;
    values.word = request.word;
    values.clubID = request.clubID;
    values.teamID = request.teamID;
    values.ttrFrom = request.ttrFrom;
    values.ttrTo = request.ttrTo;
    values.birthFrom = request.birthFrom;
    values.birthTo = request.birthTo;
    // The typed names are kept beside the values, because the next dialog is filled with the texts
    // and not with the ids.
    m_filterClub = request.club;
    m_filterTeam = request.team;
    m_filterValues = values;
    m_view.ApplyFilterValues(values);
    // A negative id together with a typed name means that the club was not found. The message
    // comes after the filter has been applied; an empty club text gives none.
    if (!request.club.isEmpty() && request.clubID < 0)
        AfxMessageBox(zor::FormatString(IDS_PV_CLUB_NOT_FOUND, request.club), MB_OK | MB_ICONINFORMATION);
}
