#pragma once
// Printing from the game lists without widgets: the print settings the three
// lists share, which list prints referee papers or match sheets, when the
// print commands are enabled, the print options dialog (a typed request),
// the games a printout covers, the play system of blank match sheets, the
// printed marks, and the page set-up's choice of print function.
//
// The printouts themselves belong to the printing subsystem; the list views
// hand them what CreatePrintObject collected.

#include "games/GameColumns.h"
#include "ResourceIds.h"
#include "port/DialogRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CZorDoc;
namespace zor::printing {
class IPrintJobHost;
}

namespace gameprint {

// The print object kinds of CreatePrintObject.
enum PrintKind { KindSheets = 0, KindResultList = 1, KindGameList = 2 };

// Which referee papers or match sheets ("ViewMatches"/"PrintSelected").
enum PrintSelection {
    UnprintedCallable = 0,
    SelectedCallable = 1,
    SelectedCurrent = 2,
    SelectedFinished = 3,  // team tournaments
    BlankSheets = 4,
};

// The print functions and their printer-setting keys.
enum PrintFunction { FuncSheets = 0, FuncGameList = 1, FuncResultList = 2 };
QString PrinterKey(PrintFunction function, bool team);
// The option value the page set-up gets for a function.
int PageSetupOption(PrintFunction function);

// Blank referee papers: 3, 5 or 7 sets.
constexpr int kDefaultMaxSets = 5;

// What every list keeps of the print options.
struct PrintSettings
{
    int printSelected = UnprintedCallable;
    bool showOptionsDialog = true;  // before printing referee papers or match sheets
    bool printWhenCalled = false;
    bool refereeExtended = false;
    int maxSets = kDefaultMaxSets;

    static PrintSettings FromProfile();
    // The callable list keeps the choice of papers and the options box's own
    // box in the profile when it closes.
    void StoreListChoice() const;
    // A list menu prints its own selected games: the options' choice of papers is kept in the profile first.
    void StoreChoiceOfPapers() const;
    bool operator==(const PrintSettings&) const = default;
};

// What the three lists hold at the moment of asking.
struct ListFacts
{
    bool unprintedCallable = false;  // a callable row without its printed mark
    bool selected[gamelist::kListKinds] = {};
    int rows[gamelist::kListKinds] = {};
};

// --- Enabling ----------------------------------------------------------------------
bool SheetsEnabled(const PrintSettings& s, const ListFacts& f, bool team);
bool GameListEnabled(const ListFacts& f);
bool ResultListEnabled(const ListFacts& f);
bool ToolbarPrintEnabled(const PrintSettings& s, const ListFacts& f, bool team);

// The list that prints referee papers or match sheets for mode printSelected,
// asked in list self; none in tournaments that are neither individual nor team.
std::optional<gamelist::ListKind> SheetsPrintList(int tourneyKind, int printSelected, gamelist::ListKind self);

// --- The print options dialog (231 individual, 230 team) ----------------------------
struct PrintOptionsRequest
{
    static constexpr const char* kDialog = "CPrintMatchFormDlg";

    int templateId = IDD_GP_REFEREE_OPTIONS;
    bool beforePrinting = false;
    bool unprintedCallable = false;
    bool selectedCallable = false;
    bool selectedCurrent = false;
    bool selectedFinished = false;
    // In and out.
    int printSelected = UnprintedCallable;
    bool showOptionsDialog = true;
    bool printWhenCalled = false;
    bool refereeExtended = false;
    int maxSets = kDefaultMaxSets;

    template <class Wire> void Inputs(Wire& w)
    {
        w("TemplateId", templateId);
        w("BeforePrinting", beforePrinting);
        w("UnprintedCallable", unprintedCallable);
        w("SelectedCallable", selectedCallable);
        w("SelectedCurrent", selectedCurrent);
        w("SelectedFinished", selectedFinished);
        Answers(w);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("PrintSelected", printSelected);
        w("ShowOptionsDialog", showOptionsDialog);
        w("PrintWhenCalled", printWhenCalled);
        w("RefereeExtended", refereeExtended);
        w("MaxSets", maxSets);
    }
};
// Whether the dialog's OK is allowed for its choice (a choice with nothing to print is not).
bool PrintOptionsChoiceValid(const PrintOptionsRequest& r);

// Runs the options dialog for the tournament kind (IDCANCEL for other kinds).
// On OK the settings take the answers and the profile keeps them.
int RunPrintOptions(int tourneyKind, PrintSettings& settings, const ListFacts& facts, bool beforePrinting);

// --- Blank match sheets: the play system ----------------------------------------------
struct BlankPlaySystemRequest
{
    static constexpr const char* kDialog = "CPlaySystemDlg";
    QStringList names;
    QList<int> codes;
    int code = 0;  // in: the preselection; out: the choice

    template <class Wire> void Inputs(Wire& w)
    {
        w("Names", names);
        w("Codes", codes);
        w("Code", code);
    }
    template <class Wire> void Answers(Wire& w) { w("Code", code); }
};
// The play systems the competitions use (each once, named by the document's
// play-system list; unnamed codes left out), in that list's order.
QList<QPair<int, QString>> UsedPlaySystems(CZorDoc* doc);
// The play system of blank match sheets: none used -> empty; one -> it;
// several -> asked, preselecting preselect; cancelled -> empty.
std::optional<int> ChooseBlankPlaySystem(CZorDoc* doc, int preselect);

// --- The games of a printout ------------------------------------------------------------
// Whether a game of the list's criteria has no printed mark: one question to the file, no record set.
bool HasUnprintedGame(CZorDoc* doc, const QString& listCriteria);
// Mode 0: the games of the list's criteria not marked printed; modes 1 to 3:
// the selected ones; mode 4: none (blank papers).
QList<long> SheetGameIDs(CZorDoc* doc, int printSelected, const QString& listCriteria, const QList<long>& selected);

// Marks the games printed or not, in one transaction, announcing the game lists' word.
// Returns how many rows were changed.
int SetPrinted(CZorDoc* doc, const QList<long>& ids, bool printed);

// --- The page set-up of the lists' print functions ------------------------------------------
// The print commands of the referee papers or match sheets, the game list and the result list.
QList<unsigned> PrintCommands(bool team);
// The printing subsystem's choice among those functions (dialog 341), then
// the chosen function's page set-up with its printer from host. True when
// settings were stored.
bool RunPageSetup(bool team, zor::printing::IPrintJobHost& host);

// What a print command asks the list for (a snapshot the core works with).
struct PrintJob
{
    PrintKind kind = KindSheets;
    int tourneyKind = 0;
    PrintSettings settings;
    QString listCriteria;
    QList<long> selected;
    QList<QPair<QString, long>> competitions;  // the chosen competitions (result and game lists)
    int preselectedPlaySystem = 0;
};
// The print object factory: collects the games (or the play system) of the
// printout; false when there is nothing to print or a chooser was cancelled.
// The game and result lists: the chosen competitions go to job (true when at
// least one was chosen). Referee papers and match sheets: their games in ids
// (blank sheets: none, with the play system in job). The list view prints.
bool CreatePrintObject(CZorDoc* doc, PrintJob& job, QList<long>* ids = nullptr);

}  // namespace gameprint
