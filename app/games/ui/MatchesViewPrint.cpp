// Printing from the game lists: the commands of the frame menu, their
// enabling, the print options shared by the three lists and the list that
// prints for the others. The decisions are gameprint's.

#include "games/ui/MatchesView.h"

#include "games/GameListCommandIds.h"
#include "ResourceIds.h"
#include "kit/PrintFunctions.h"
#include "games/print/ui/MatchSheetPrint.h"
#include "games/print/ui/RefereePaperPrint.h"
#include "kit/PrintFunctions.h"
#include "games/print/ui/MatchSheetPrint.h"
#include "games/print/ui/RefereePaperPrint.h"
#include "printing/ui/ViewPrinting.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "port/UiPort.h"
#include "ui/CommandIds.h"

#include <utility>

using namespace gamelist;

namespace {
// "D&rucker einrichten..."
constexpr unsigned kMvpPageSetup = 57606;
}  // namespace

// The referee and sheet commands share their handlers: createPrintObject picks the paper by the
// tournament kind, and the update handlers enable only the pair that fits m_bTeam.
void CMatchesView::mapPrintCommands()
{
    using namespace gamecmd;
    // Captured by copy in the update handlers below, because they are called long after this local
    // is gone.
    const auto sheetsUpdate = [this](CCmdUI* ui, bool team) {
        CZorDoc* d = doc();
        ui->Enable(d && m_bTeam == team && gameprint::SheetsEnabled(m_print, PrintFacts(), m_bTeam));
    };
    MapCommand(ID_GL_PRINT_REFEREE, [this] { OnPrintSheets(false); });
    MapCommand(ID_GL_PREVIEW_REFEREE, [this] { OnPrintSheets(true); });
    MapCommand(ID_GL_OPTIONS_REFEREE, [this] { OnPrintOptions(false); });
    MapCommand(ID_GL_PRINT_SHEETS, [this] { OnPrintSheets(false); });
    MapCommand(ID_GL_PREVIEW_SHEETS, [this] { OnPrintSheets(true); });
    MapCommand(ID_GL_OPTIONS_SHEETS, [this] { OnPrintOptions(false); });
    for (unsigned id : {ID_GL_PRINT_REFEREE, ID_GL_PREVIEW_REFEREE})
        MapUpdate(id, [sheetsUpdate](CCmdUI* ui) { sheetsUpdate(ui, false); });
    for (unsigned id : {ID_GL_PRINT_SHEETS, ID_GL_PREVIEW_SHEETS})
        MapUpdate(id, [sheetsUpdate](CCmdUI* ui) { sheetsUpdate(ui, true); });
    MapUpdate(ID_GL_OPTIONS_REFEREE, [this](CCmdUI* ui) { ui->Enable(doc() && !m_bTeam); });
    MapUpdate(ID_GL_OPTIONS_SHEETS, [this](CCmdUI* ui) { ui->Enable(doc() && m_bTeam); });
    MapCommand(ID_GL_PRINT_RESULTS, [this] { OnPrintList(gameprint::KindResultList, false); });
    MapCommand(ID_GL_PREVIEW_RESULTS, [this] { OnPrintList(gameprint::KindResultList, true); });
    for (unsigned id : {ID_GL_PRINT_RESULTS, ID_GL_PREVIEW_RESULTS})
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(gameprint::ResultListEnabled(PrintFacts())); });
    MapCommand(ID_GL_PRINT_GAMELIST, [this] { OnPrintList(gameprint::KindGameList, false); });
    MapCommand(ID_GL_PREVIEW_GAMELIST, [this] { OnPrintList(gameprint::KindGameList, true); });
    for (unsigned id : {ID_GL_PRINT_GAMELIST, ID_GL_PREVIEW_GAMELIST})
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(gameprint::GameListEnabled(PrintFacts())); });
    MapCommand(ID_GL_MARK_PRINTED, [this] { SetPrinted(true); });
    MapCommand(ID_GL_MARK_UNPRINTED, [this] { SetPrinted(false); });
    for (unsigned id : {ID_GL_MARK_PRINTED, ID_GL_MARK_UNPRINTED})
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(m_kind == Callable && !SelectedRecordIDs().isEmpty()); });
    MapCommand(kMvpPageSetup, [this] { OnPageSetup(); });
    MapUpdate(kMvpPageSetup, [this](CCmdUI* ui) { ui->Enable(doc() != nullptr); });
}

// Collects row counts and selections across the lists for the enabling rules and the options
// dialog. A list that doesn't exist keeps the default values of ListFacts.
gameprint::ListFacts CMatchesView::PrintFacts() const
{
    gameprint::ListFacts facts;
    for (int k = 0; k < kListKinds; ++k)
        if (CMatchesView* v = ListOf(ListKind(k))) {
            facts.rows[k] = v->RowIDs().size();
            facts.selected[k] = !v->SelectedRecordIDs().isEmpty();
        }
    // The row count is tested first, so an empty callable list needs no search for unprinted
    // games.
    if (CMatchesView* callable = ListOf(Callable))
        facts.unprintedCallable =
            facts.rows[Callable] > 0 &&
            !gameprint::SheetGameIDs(doc(), gameprint::UnprintedCallable, callable->Criteria(), {}).isEmpty();
    return facts;
}

// Every list gets the same pointer, so any of them can tell which one prints.
void CMatchesView::SetPrintView(CMatchesView* list)
{
    for (CMatchesView* v : Lists())
        v->m_printView = list;
}

// The dialog works on a copy. Only IDOK hands the settings to all lists, which keeps their m_print
// equal; any other result returns false, and OnPrintSheets then prints nothing.
bool CMatchesView::OnPrintOptions(bool beforePrinting)
{
    CZorDoc* d = doc();
    if (!d)
        return false;
    gameprint::PrintSettings settings = m_print;
    if (gameprint::RunPrintOptions(d->GetTourneyKind(), settings, PrintFacts(), beforePrinting) != IDOK)
        return false;
    for (CMatchesView* v : Lists())
        v->m_print = settings;
    return true;
}

// From the list menu this list prints its own selection at once. Otherwise the options choose
// which list prints, after the dialog if the settings ask for it.
void CMatchesView::OnPrintSheets(bool preview)
{
    if (m_bFromListMenu && (m_kind == Callable || m_kind == Current)) {
        // The list menu prints this list's selected games, whatever the options say.
        SetPrintView(this);
        // The mode applies to this job only; the shared setting printSelected stays as it was.
        createPrintObject(gameprint::KindSheets, preview,
                          m_kind == Callable ? gameprint::SelectedCallable : gameprint::SelectedCurrent);
        return;
    }
    CZorDoc* d = doc();
    if (!d || (m_print.showOptionsDialog && !OnPrintOptions(true)))
        return;
    // Evaluated after the dialog, which may just have changed printSelected. Without a resulting
    // kind, or without a list of that kind, nothing is printed.
    const auto kind = gameprint::SheetsPrintList(d->GetTourneyKind(), m_print.printSelected, m_kind);
    CMatchesView* list = kind ? ListOf(*kind) : nullptr;
    if (!list)
        return;
    SetPrintView(list);
    list->createPrintObject(gameprint::KindSheets, preview);
}

// Builds the referee papers for the given games in the order of ids, then previews or prints them.
// Printing counts as successful only when Print returns more than 0.
bool CMatchesView::runRefereePapers(int mode, const QList<long>& ids, bool preview)
{
    namespace zp = zor::printing;
    m_refereePrint = std::make_shared<CRefereePaperPrint>(doc());
    m_refereePrint->Setup(mode, m_print.refereeExtended, m_print.maxSets);
    for (long id : ids)
        m_refereePrint->AddID(id);
    zp::CViewPrinting printing(this, {zp::cmd::PrintRefereePaper});
    if (preview)
        return printing.Preview(*m_refereePrint, zp::cmd::PrintRefereePaper);
    // Reading m_bPrintDirect also clears it, so a direct print requested once doesn't carry over
    // to the next one.
    return printing.Print(*m_refereePrint, zp::cmd::PrintRefereePaper, std::exchange(m_bPrintDirect, false)) > 0;
}

// Applies to individual tournaments only. force replaces the printWhenCalled setting but none of
// the other conditions.
void CMatchesView::PrintCalledPapers(const QList<long>& ids, bool force)
{
    CZorDoc* d = doc();
    if (!d || ids.isEmpty() || d->GetTourneyKind() != TOURNEY_KIND_INDIVIDUAL || !(force || m_print.printWhenCalled))
        return;
    // Must be set before runRefereePapers, which takes the flag over and resets it.
    m_bPrintDirect = true;
    runRefereePapers(gameprint::SelectedCurrent, ids, false);
}

// Fills the job by hand because the team match is already known, so CreatePrintObject has no games
// to choose. The mode is written to the job's copy of the settings, not to m_print.
void CMatchesView::PrintSheetOf(long teamMatchID, int mode)
{
    gameprint::PrintJob job;
    job.kind = gameprint::KindSheets;
    job.tourneyKind = TOURNEY_KIND_TEAM;
    job.settings = m_print;
    job.settings.printSelected = mode;
    printMatchSheets(job, {teamMatchID}, false);
}

// The chosen list prints with its own criteria, selection and chosen competitions, whichever list
// received the command.
void CMatchesView::OnPrintList(gameprint::PrintKind kind, bool preview)
{
    // The game list prints through the callable list, the result list through the finished list.
    CMatchesView* list = ListOf(kind == gameprint::KindResultList ? Finished : Callable);
    if (!list)
        return;
    SetPrintView(list);
    list->createPrintObject(kind, preview);
}

// The common way from a print command to the paper: gather this list's state into a job, let
// CreatePrintObject determine the game IDs, then hand over to the printout that fits. A negative
// mode keeps printSelected from the settings.
bool CMatchesView::createPrintObject(gameprint::PrintKind kind, bool preview, int mode)
{
    CZorDoc* d = doc();
    if (!d)
        return false;
    gameprint::PrintJob job;
    job.kind = kind;
    job.tourneyKind = d->GetTourneyKind();
    job.settings = m_print;
    if (mode >= 0)
        job.settings.printSelected = mode;
    job.listCriteria = Criteria();
    job.selected = SelectedRecordIDs();
    job.competitions = m_filter.chosen;
    QList<long> ids;
    // A refusal here ends the job before any printout is built.
    if (!gameprint::CreatePrintObject(d, job, &ids))
        return false;
    // Game and result lists go by the competitions and don't use ids; only sheets and referee
    // papers are printed per game.
    if (kind != gameprint::KindSheets)
        return matchlists::PrintGameList(this, d, kind == gameprint::KindResultList, job.competitions, preview,
                                         m_listPrintout);
    if (job.tourneyKind == TOURNEY_KIND_TEAM)
        return printMatchSheets(job, ids, preview);
    return runRefereePapers(job.settings.printSelected, ids, preview);
}

// Used by createPrintObject with the IDs it determined and by PrintSheetOf with a single match.
// Mode and play system are set before the IDs are added.
bool CMatchesView::printMatchSheets(const gameprint::PrintJob& job, const QList<long>& ids, bool preview)
{
    auto printout = std::make_shared<CMatchSheetPrint>(doc());
    printout->SetMode(job.settings.printSelected);
    printout->SetPlaySystem(job.preselectedPlaySystem);
    for (long id : ids)
        printout->AddID(id);
    // The member shares ownership, so the printout outlives this call.
    m_sheetPrint = printout;
    constexpr unsigned command = zor::printing::cmd::PrintMatchSheet;
    zor::printing::CViewPrinting printing(this, {command});
    if (preview)
        return printing.Preview(*printout, command);
    return printing.Print(*printout, command) > 0;
}

// The lookup host is a local that lives only as long as the setup call.
void CMatchesView::OnPageSetup()
{
    zor::printing::CPrinterLookupHost host;
    gameprint::RunPageSetup(m_bTeam, host);
}

// The update handlers offer both commands only in the callable list with a selection, so the IDs
// passed on are those of callable games.
void CMatchesView::SetPrinted(bool printed)
{
    gameprint::SetPrinted(doc(), SelectedRecordIDs(), printed);
}
