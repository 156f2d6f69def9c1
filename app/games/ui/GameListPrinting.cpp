// Printing from the game lists: the commands of the frame menu, their
// enabling, the print options shared by the three lists and the list that
// prints for the others. The decisions are gameprint's.

#include "games/ui/GameListPrinting.h"
#include "kit/ui/ListSelection.h"
#include "ResourceIds.h"

#include "games/GameListCommandIds.h"
#include "games/ui/GameListFilterBar.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListPane.h"
#include "games/ui/GameListRowMenu.h"
#include "kit/CommandFacts.h"
#include "kit/PrintFunctions.h"
#include "games/print/ui/MatchSheetPrint.h"
#include "games/print/ui/RefereePaperPrint.h"
#include "printing/ui/ViewPrinting.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/vocab/Kinds.h"
#include "port/UiPort.h"
#include "ui/CommandIds.h"
#include "ui/View.h"

#include <utility>

using gamelist::Callable;
using gamelist::Current;
using gamelist::Finished;
using gamelist::ListKind;

namespace {
// "D&rucker einrichten..."
constexpr unsigned kMvpPageSetup = 57606;
}  // namespace

CGameListPrinting::CGameListPrinting(IGameListHost& host) : m_host(host)
{}

CGameListPrinting::~CGameListPrinting() = default;

void CGameListPrinting::MapCommands(const zor::kit::CommandMap& map)
{
    using namespace gamecmd;
    // The referee commands belong to individual tournaments and the sheet commands to team
    // tournaments, so a command of the wrong kind stays disabled. The document is tested first,
    // and PrintFacts() is gathered only when the kind fits.
    const auto sheetsUpdate = [this](CCmdUI* ui, bool team) {
        CZorDoc* d = m_host.Doc();
        const bool own = m_host.IsTeam();
        ui->Enable(d && own == team && gameprint::SheetsEnabled(m_print, PrintFacts(), own));
    };
    // The referee and the sheet commands share their handlers; which paper is printed is decided
    // in createPrintObject() from the document's tournament kind.
    map.command(ID_GL_PRINT_REFEREE, [this] { OnPrintSheets(false); });
    map.command(ID_GL_PREVIEW_REFEREE, [this] { OnPrintSheets(true); });
    map.command(ID_GL_OPTIONS_REFEREE, [this] { OnPrintOptions(false); });
    map.command(ID_GL_PRINT_SHEETS, [this] { OnPrintSheets(false); });
    map.command(ID_GL_PREVIEW_SHEETS, [this] { OnPrintSheets(true); });
    map.command(ID_GL_OPTIONS_SHEETS, [this] { OnPrintOptions(false); });
    for (unsigned id : {ID_GL_PRINT_REFEREE, ID_GL_PREVIEW_REFEREE})
        map.update(id, [sheetsUpdate](CCmdUI* ui) { sheetsUpdate(ui, false); });
    for (unsigned id : {ID_GL_PRINT_SHEETS, ID_GL_PREVIEW_SHEETS})
        map.update(id, [sheetsUpdate](CCmdUI* ui) { sheetsUpdate(ui, true); });
    // The options need only a document of the right kind, not rows or a selection, so they can be
    // set while the lists are empty.
    map.update(ID_GL_OPTIONS_REFEREE, [this](CCmdUI* ui) { ui->Enable(m_host.Doc() && !m_host.IsTeam()); });
    map.update(ID_GL_OPTIONS_SHEETS, [this](CCmdUI* ui) { ui->Enable(m_host.Doc() && m_host.IsTeam()); });
    map.command(ID_GL_PRINT_RESULTS, [this] { OnPrintList(gameprint::KindResultList, false); });
    map.command(ID_GL_PREVIEW_RESULTS, [this] { OnPrintList(gameprint::KindResultList, true); });
    for (unsigned id : {ID_GL_PRINT_RESULTS, ID_GL_PREVIEW_RESULTS})
        map.update(id, [this](CCmdUI* ui) { ui->Enable(gameprint::ResultListEnabled(PrintFacts())); });
    map.command(ID_GL_PRINT_GAMELIST, [this] { OnPrintList(gameprint::KindGameList, false); });
    map.command(ID_GL_PREVIEW_GAMELIST, [this] { OnPrintList(gameprint::KindGameList, true); });
    for (unsigned id : {ID_GL_PRINT_GAMELIST, ID_GL_PREVIEW_GAMELIST})
        map.update(id, [this](CCmdUI* ui) { ui->Enable(gameprint::GameListEnabled(PrintFacts())); });
    map.command(ID_GL_MARK_PRINTED, [this] { SetPrinted(true); });
    map.command(ID_GL_MARK_UNPRINTED, [this] { SetPrinted(false); });
    for (unsigned id : {ID_GL_MARK_PRINTED, ID_GL_MARK_UNPRINTED})
        map.update(id, [this](CCmdUI* ui) {
            ui->Enable(m_host.Kind() == Callable && zor::kit::HasSelectedRecord(*m_host.List()));
        });
    map.command(kMvpPageSetup, [this] { OnPageSetup(); });
    map.update(kMvpPageSetup, [this](CCmdUI* ui) { ui->Enable(m_host.Doc() != nullptr); });
}

// Collects the row counts and selections of the document's lists, indexed by kind, so the enabling
// does not depend on which list answers the command.
gameprint::ListFacts CGameListPrinting::PrintFacts() const
{
    gameprint::ListFacts facts;
    // Asked by the commands' states four times a second: the lists are looked up once.
    IGameListHost* callable = nullptr;
    for (IGameListHost* v : m_host.Pane().Lists()) {
        facts.rows[v->Kind()] = v->List()->GetItemCount();
        facts.selected[v->Kind()] = zor::kit::HasSelectedRecord(*v->List());
        if (v->Kind() == Callable)
            callable = v;
    }
    // The callable list keeps the answer until its next change announcement (printed marks announce too), and a
    // list of other criteria asks anew.
    if (callable && facts.rows[Callable] > 0) {
        // The criteria are part of the key, so an answer found under one filter is not used for
        // another. With no callable rows the file is not asked.
        const QString criteria = callable->Criteria();
        facts.unprintedCallable = callable->KnownFacts().Get(QStringLiteral("unprinted ") + criteria, [&] {
            return gameprint::HasUnprintedGame(callable->Doc(), criteria);
        });
    }
    return facts;
}

void CGameListPrinting::SetPrintView(IGameListHost* list)
{
    // Each list of the document is given the same print list, so any of them can be asked for it;
    // a null list clears the pointer and the window together.
    for (IGameListHost* v : m_host.Pane().Lists()) {
        v->Printing().m_printView = list;
        v->Printing().m_printWindow = list ? &list->Window() : nullptr;
    }
}

bool CGameListPrinting::OnPrintOptions(bool beforePrinting)
{
    CZorDoc* d = m_host.Doc();
    if (!d)
        return false;
    // The dialog works on a copy, so cancelling leaves the settings as they were. Only IDOK writes
    // them to the lists of the document, this one included.
    gameprint::PrintSettings settings = m_print;
    if (gameprint::RunPrintOptions(d->GetTourneyKind(), settings, PrintFacts(), beforePrinting) != IDOK)
        return false;
    for (IGameListHost* v : m_host.Pane().Lists())
        v->Printing().m_print = settings;
    return true;
}

void CGameListPrinting::OnPrintSheets(bool preview)
{
    const ListKind kind = m_host.Kind();
    // The finished list's menu offers match sheets in team tournaments only.
    if (m_host.RowMenu().IsOpen() && (kind != Finished || m_host.IsTeam())) {
        // The list menu prints this list's selected games, whatever the options say.
        m_print.StoreChoiceOfPapers();
        SetPrintView(&m_host);
        // The mode overrides the printSelected of the options for this job alone: from the current
        // list's menu it is SelectedCurrent, even if the options name another choice. Finished
        // gets here only in team tournaments.
        createPrintObject(gameprint::KindSheets, preview,
                          kind == Callable  ? gameprint::SelectedCallable
                          : kind == Current ? gameprint::SelectedCurrent
                                            : gameprint::SelectedFinished);
        return;
    }
    CZorDoc* d = m_host.Doc();
    // The options must come before the print list is chosen, because OnPrintOptions() may change
    // the printSelected read below. Cancelling the dialog cancels the printing.
    if (!d || (m_print.showOptionsDialog && !OnPrintOptions(true)))
        return;
    const auto printing = gameprint::SheetsPrintList(d->GetTourneyKind(), m_print.printSelected, kind);
    IGameListHost* list = printing ? m_host.Pane().ListOf(*printing) : nullptr;
    if (!list)
        return;
    SetPrintView(list);
    // Called on the chosen list, which may be a sibling of this one, so that the criteria, the
    // selected games and the competitions are read from the list that prints.
    list->Printing().createPrintObject(gameprint::KindSheets, preview);
}

bool CGameListPrinting::runRefereePapers(int mode, const QList<long>& ids, bool preview, bool direct)
{
    namespace zp = zor::printing;
    // The printout is held in a member, so it outlives this call and is replaced by the next run.
    m_refereePrint = std::make_shared<CRefereePaperPrint>(m_host.Doc());
    m_refereePrint->Setup(mode, m_print.refereeExtended, m_print.maxSets);
    for (long id : ids)
        m_refereePrint->AddID(id);
    zp::CViewPrinting printing(&m_host.Window(), {zp::cmd::PrintRefereePaper});
    // A preview returns before TakeDirectPrint(), so it does not use up a request for printing
    // without the dialog.
    if (preview)
        return printing.Preview(*m_refereePrint, zp::cmd::PrintRefereePaper);
    // The frame's request to print without the dialog is used up either way.
    const bool asked = m_host.TakeDirectPrint();
    return printing.Print(*m_refereePrint, zp::cmd::PrintRefereePaper, asked || direct) > 0;
}

// Prints the papers of the given games without the print dialog. force stands in for the
// printWhenCalled option only: an empty list, a missing document or another kind than an
// individual tournament still prints nothing.
void CGameListPrinting::PrintCalledPapers(const QList<long>& ids, bool force)
{
    CZorDoc* d = m_host.Doc();
    if (!d || ids.isEmpty() || d->GetTourneyKind() != TOURNEY_KIND_INDIVIDUAL || !(force || m_print.printWhenCalled))
        return;
    // The ids are passed straight on instead of going through createPrintObject(), so neither the
    // selection nor the filter of the list has a say in what is printed.
    runRefereePapers(gameprint::SelectedCurrent, ids, false, true);
}

void CGameListPrinting::PrintSheetOf(long teamMatchID, int mode)
{
    // The job is filled by hand for one team match, without gameprint::CreatePrintObject():
    // printMatchSheets() reads only the mode and the play system from it, and the play system
    // keeps its default here.
    gameprint::PrintJob job;
    job.kind = gameprint::KindSheets;
    job.tourneyKind = TOURNEY_KIND_TEAM;
    job.settings = m_print;
    job.settings.printSelected = mode;
    printMatchSheets(job, {teamMatchID}, false);
}

void CGameListPrinting::OnPrintList(gameprint::PrintKind kind, bool preview)
{
    // The game list prints through the callable list, the result list through the finished list.
    IGameListHost* list = m_host.Pane().ListOf(kind == gameprint::KindResultList ? Finished : Callable);
    // Without a list of the needed kind nothing is printed. With one, its own filter decides the
    // competitions, even if the command came from another list.
    if (!list)
        return;
    SetPrintView(list);
    list->Printing().createPrintObject(kind, preview);
}

bool CGameListPrinting::createPrintObject(gameprint::PrintKind kind, bool preview, int mode)
{
    CZorDoc* d = m_host.Doc();
    if (!d)
        return false;
    gameprint::PrintJob job;
    job.kind = kind;
    job.tourneyKind = d->GetTourneyKind();
    // A copy, so the mode set below does not change the stored options. A negative mode leaves the
    // choice made in the options.
    job.settings = m_print;
    if (mode >= 0)
        job.settings.printSelected = mode;
    // These three come from this object's own list, which is why callers pick the list first and
    // then call its Printing().
    job.listCriteria = m_host.Criteria();
    job.selected = m_host.SelectedGames();
    job.competitions = m_host.FilterBar().State().chosen;
    QList<long> ids;
    if (!gameprint::CreatePrintObject(d, job, &ids))
        return false;
    // Result and game lists are printed by competition and do not use the ids; only the sheets
    // below go game by game.
    if (kind != gameprint::KindSheets)
        return matchlists::PrintGameList(&m_host.Window(), d, kind == gameprint::KindResultList, job.competitions,
                                         preview, m_listPrintout);
    // From here on the tournament kind picks the paper: match sheets for a team tournament,
    // referee papers for any other kind.
    if (job.tourneyKind == TOURNEY_KIND_TEAM)
        return printMatchSheets(job, ids, preview);
    return runRefereePapers(job.settings.printSelected, ids, preview);
}

bool CGameListPrinting::printMatchSheets(const gameprint::PrintJob& job, const QList<long>& ids, bool preview)
{
    auto printout = std::make_shared<CMatchSheetPrint>(m_host.Doc());
    printout->SetMode(job.settings.printSelected);
    printout->SetPlaySystem(job.preselectedPlaySystem);
    for (long id : ids)
        printout->AddID(id);
    // The member shares ownership with the local pointer, so the printout stays alive after this
    // method returns, until the next one replaces it.
    m_sheetPrint = printout;
    constexpr unsigned command = zor::printing::cmd::PrintMatchSheet;
    zor::printing::CViewPrinting printing(&m_host.Window(), {command});
    if (preview)
        return printing.Preview(*printout, command);
    // Unlike the referee papers, match sheets do not ask TakeDirectPrint(), so a request for
    // direct printing has no effect here and is not used up.
    return printing.Print(*printout, command) > 0;
}

void CGameListPrinting::OnPageSetup()
{
    zor::printing::CPrinterLookupHost host;
    gameprint::RunPageSetup(m_host.IsTeam(), host);
}

void CGameListPrinting::SetPrinted(bool printed)
{
    // Works on the selected games of this list and does not test its kind; the restriction to the
    // callable list lies in the command's enabling in MapCommands().
    gameprint::SetPrinted(m_host.Doc(), m_host.SelectedGames(), printed);
}
