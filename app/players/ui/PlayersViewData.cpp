// The players view's data commands: thin handlers over CPlayerDataCommands
// and CQttrUpdate.

#include "players/ui/PlayersViewCommands.h"
#include "players/ui/PlayersViewHost.h"
#include "ResourceIds.h"

#include "players/PlayerDataCommandIds.h"
#include "players/PlayerDataCommands.h"
#include "players/QttrUpdate.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "ui/ListCtrl.h"

using namespace players;

void CPlayersViewCommands::OnDataCommand(unsigned id)
{
    if (!m_view.FinishEdit())
        return;
    // Taken once the open edit is stored; the command then works on this list of ids, whatever
    // happens to the rows meanwhile.
    const QList<long> ids = m_view.SelectedIDs();
    CZorDoc* d = m_view.doc();
    if (ids.isEmpty() || !d)
        return;
    CPlayerDataCommands commands(d, ReadCheckOptions(m_view.Setup().IsMini()));
    DataRun run;
    // The commands announce their writes; this view refreshes itself below.
    CUpdatesHeld held(d, &m_view.Window());
    switch (id) {
    case ID_PV_BIRTH_SET: run = commands.SetValue(ColBirth, ids); break;
    case ID_PV_BIRTH_CLEAR: run = commands.ClearColumn(ColBirth, ids); break;
    case ID_PV_BIRTH_CHECK: run = commands.CheckBirth(ids); break;
    case ID_PV_TTR_SET: run = commands.SetValue(ColTTR, ids); break;
    case ID_PV_TTR_CLEAR: run = commands.ClearColumn(ColTTR, ids); break;
    case ID_PV_TTR_CHECK: run = commands.CheckTTR(ids); break;
    // The braces give the local object its own scope; without them the later case labels would
    // jump past its initialisation, which C++ forbids.
    case ID_PV_TTR_UPDATE: {
        CQttrUpdate update(d);
        // Without the list nothing is run, so the refresh below is skipped too.
        if (!update.LoadList())
            return;
        run = update.Run(ids);
        break;
    }
    case ID_PV_LICENSE_CLEAR: run = commands.ClearColumn(ColLicense, ids); break;
    case ID_PV_STARTNUM_ASSIGN: run = commands.AssignStartNumbers(ids); break;
    case ID_PV_STARTNUM_CLEAR: run = commands.ClearColumn(ColStartNum, ids); break;
    case ID_PV_SEX_SET: run = commands.SetSex(ids); break;
    case ID_PV_SEX_CLEAR: run = commands.ClearColumn(ColSex, ids); break;
    default: return;
    }
    // After a refusal the views have read the file again, but not the club names the rows look up.
    if (run.clubsChanged || run.basis.Moved())
        m_view.Lookups().LoadClubs(d);
    // Comes after the club names are loaded, since the refilled rows look them up. A run that
    // changed nothing leaves the rows alone.
    if (!run.changed.isEmpty() || run.clubsChanged || run.basis.Moved())
        m_view.RefillRows(true);
    // Done last, on the refilled rows, and found by person id because row numbers may have
    // shifted. A person no longer listed is skipped; the mask limits the change to the selection
    // state.
    for (long person : run.deselect)
        if (const int row = m_view.List()->FindItemID(person); row >= 0)
            m_view.List()->SetItemState(row, 0, LVIS_SELECTED);
}
