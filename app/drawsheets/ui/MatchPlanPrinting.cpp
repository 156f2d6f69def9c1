// Printing from the match plan view: the current sheet or the sheets of
// several chosen competitions, the chosen round's pairings, a game's referee
// paper or match sheet, and the print commands.

#include "drawsheets/ui/MatchPlanPrinting.h"

#include "drawsheets/ui/MatchPlanHost.h"
#include "drawsheets/ui/MatchPlanPrint.h"

#include "ResourceIds.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "drawsheets/SheetPrintJob.h"
#include "games/CompChoiceRequest.h"
#include "games/GamePrinting.h"
#include "games/print/ui/MatchSheetPrint.h"
#include "games/print/ui/MatchesPrint.h"
#include "games/print/ui/RefereePaperPrint.h"
#include "kit/PrintFunctions.h"
#include "port/UiPort.h"
#include "printing/ui/ViewPrinting.h"
#include "ui/CommandIds.h"
#include "ui/View.h"

#include <utility>

using namespace zor::drawsheets;

CMatchPlanPrinting::CMatchPlanPrinting(IMatchPlanHost& view, const zor::kit::CommandMap& map) : m_view(view)
{
    mapPrintCommands(map);
}

CMatchPlanPrinting::~CMatchPlanPrinting() = default;

QList<unsigned> CMatchPlanPrinting::printFunctions() const
{
    namespace cmd = zor::printing::cmd;
    QList<unsigned> functions{cmd::PrintMatchPlan};
    if (m_view.IsTeam())
        functions << cmd::PrintMatchSheet;
    else if (m_view.Doc() && m_view.Doc()->HasSwissCompetition())
        functions << cmd::PrintMatchRound;
    return functions;
}

void CMatchPlanPrinting::mapPrintCommands(const zor::kit::CommandMap& map)
{
    const auto sheetMode = [this](CCmdUI* ui) { ui->Enable(m_view.Choice().round == 0); };
    const auto roundMode = [this](CCmdUI* ui) { ui->Enable(m_view.Choice().round > 0); };
    map.command(ID_MP_PRINT_PLAN, [this] { PrintSheets(false, false); });
    map.command(ID_MP_PREVIEW_PLAN, [this] { PrintSheets(false, true); });
    map.command(ID_MP_PRINT_SEVERAL, [this] { PrintSheets(true, false); });
    map.command(ID_MP_PREVIEW_SEVERAL, [this] { PrintSheets(true, true); });
    for (unsigned id : {ID_MP_PRINT_PLAN, ID_MP_PREVIEW_PLAN, ID_MP_PRINT_SEVERAL, ID_MP_PREVIEW_SEVERAL})
        map.update(id, sheetMode);
    map.command(ID_MP_PRINT_ROUND, [this] { PrintRound(false); });
    map.command(ID_MP_PREVIEW_ROUND, [this] { PrintRound(true); });
    map.update(ID_MP_PRINT_ROUND, roundMode);
    map.update(ID_MP_PREVIEW_ROUND, roundMode);
    // The tool bar's drop-down buttons: enabled while the first box has entries, whatever the menus hold.
    const auto anyCompetition = [this](CCmdUI* ui) { ui->Enable(m_view.Choice().competitionEntries > 0); };
    map.update(ID_MP_PRINT_CHOICE, anyCompetition);
    map.update(ID_MP_PREVIEW_CHOICE, anyCompetition);
    map.command(ID_MP_PRINT_GAME_SHEET, [this] { PrintGameSheet(m_view.Choice().game, false); });
    map.command(ID_MP_PREVIEW_GAME_SHEET, [this] { PrintGameSheet(m_view.Choice().game, true); });
    map.update(ID_MP_PRINT_GAME_SHEET, [](CCmdUI* ui) { ui->Enable(true); });
    map.update(ID_MP_PREVIEW_GAME_SHEET, [](CCmdUI* ui) { ui->Enable(true); });
    // The sheet's set-up dialog names no function in its caption.
    map.command(ID_FILE_PRINT_SETUP, [this] {
        zor::printing::CViewPrinting(&m_view.Window(), printFunctions())
            .PrinterSetup(false, zor::printing::SetupTitle::None);
    });
    // Print directly: the next print (sheet, round or game sheet) goes without the print dialog.
    map.command(ID_FILE_PRINT_DIRECT, [this] { m_printDirect = true; });
    // The plain print command prints as the last job did: after several sheets the same sheets again.
    map.command(ID_FILE_PRINT, [this] {
        if (m_view.Choice().round > 0) {
            PrintRound(false);
        } else if (m_printSeveral && m_sheetPrint && m_sheetPrint->HasSheets()) {
            zor::printing::CViewPrinting(&m_view.Window(), printFunctions())
                .Print(*m_sheetPrint, zor::printing::cmd::PrintMatchPlan, std::exchange(m_printDirect, false));
        } else {
            PrintSheets(false, false);
        }
    });
}

void CMatchPlanPrinting::PrintSheets(bool several, bool preview)
{
    CZorDoc* d = m_view.Doc();
    if (!d || !d->GetDatabase())
        return;
    QList<CSheetPrintJob::Sheet> sheets;
    if (several) {
        CompetitionChoiceRequest request;
        request.doc = d;
        for (const long id : std::as_const(m_chosenComps))
            request.ids << int(id);
        if (zor::AskDialog(request) != IDOK)
            return;
        m_chosenComps.clear();
        for (const int id : std::as_const(request.ids))
            m_chosenComps << id;
        sheets = CSheetPrintJob::SheetsOf(d, m_chosenComps);
    } else if (const CMatchPlanData& data = m_view.Data();
               data.facts.m_PlayMode != kNoPlan && data.facts.m_CompID > 0) {
        const long sub = m_view.Choice().chosenSub;
        sheets.append({data.facts.m_CompID,
                       data.facts.m_PlayMode == kGroupPlan ? sub : (sub > 0 ? sub : data.facts.m_SubCompID)});
    }
    // Nothing chosen prints nothing and asks nothing.
    if (sheets.isEmpty())
        return;
    m_printSeveral = several;
    m_sheetPrint = std::make_unique<CMatchPlanPrint>(d);
    m_sheetPrint->SetSheets(sheets);
    m_sheetPrint->SetPrintSize(m_view.PrintSize());
    zor::printing::CViewPrinting printing(&m_view.Window(), printFunctions());
    // Several sheets preview a page at a time: their pages may stand in different orientations.
    if (preview)
        printing.Preview(*m_sheetPrint, zor::printing::cmd::PrintMatchPlan, several);
    else
        printing.Print(*m_sheetPrint, zor::printing::cmd::PrintMatchPlan, std::exchange(m_printDirect, false));
}

void CMatchPlanPrinting::PrintRound(bool preview)
{
    CZorDoc* d = m_view.Doc();
    if (!d || m_view.Choice().round <= 0 || m_view.Data().facts.m_CompID <= 0)
        return;
    // A fresh printout of what the window lists, at the print size.
    auto printout = std::make_shared<CMatchesPrint>(d);
    m_view.SetupPairings(*printout);
    m_otherPrint = printout;
    // The direct mark goes to this job, preview or not.
    pairings::PrintPairings(&m_view.Window(), *printout, preview, std::exchange(m_printDirect, false));
}

void CMatchPlanPrinting::PrintGameSheet(long gameID, bool preview)
{
    CZorDoc* d = m_view.Doc();
    if (!d || gameID <= 0)
        return;
    namespace cmd = zor::printing::cmd;
    unsigned command = cmd::PrintMatchSheet;
    // The preview shows what the print command prints: a referee paper in individual tournaments.
    if (m_view.IsTeam()) {
        auto printout = std::make_shared<CMatchSheetPrint>(d);
        printout->SetMode(gameprint::SelectedCurrent);
        printout->AddID(gameID);
        m_otherPrint = printout;
    } else {
        auto printout = std::make_shared<CRefereePaperPrint>(d);
        printout->Setup(gameprint::SelectedCurrent, false, gameprint::kDefaultMaxSets);
        printout->AddID(gameID);
        m_otherPrint = printout;
        command = cmd::PrintRefereePaper;
    }
    zor::printing::CViewPrinting printing(&m_view.Window(), {command});
    const bool direct = std::exchange(m_printDirect, false);
    if (preview)
        printing.Preview(*m_otherPrint, command);
    else
        printing.Print(*m_otherPrint, command, direct);
}
