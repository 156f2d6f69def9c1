/*
 * Decides which game papers and lists can be printed and gathers what a print job needs. Settings
 * come from the profile, facts about rows and selections decide which commands are enabled, and
 * the options dialog updates the settings and part of the profile. CreatePrintObject then
 * completes a job with the game IDs for papers or the chosen competitions for a list; the
 * rendering itself happens elsewhere. SetPrinted writes the mark that the unprinted filter reads,
 * and HasUnprintedGame and SheetGameIDs share that filter so that both see the same games.
 */
#include "games/GamePrinting.h"
#include "ResourceIds.h"

#include "games/CompChoiceRequest.h"
#include "printing/PrintFuncSelection.h"
#include "printing/PrintPreparation.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

namespace gameprint {

namespace {

const QString kGpSection = QStringLiteral("ViewMatches");

bool gpPrintsSheets(int tourneyKind)
{
    return tourneyKind == TOURNEY_KIND_INDIVIDUAL || tourneyKind == TOURNEY_KIND_TEAM;
}

// Builds the inside of an SQL In clause: 4, 7 and 9 become "4,7,9". An empty list gives an empty
// text, which In () does not accept, so the caller must rule that out first, as SetPrinted does.
QString gpIdList(const QList<long>& ids)
{
    QStringList parts;
    for (long id : ids)
        parts << QString::number(id);
    return parts.join(QStringLiteral(","));
}

// The games of a list's criteria that have no printed mark.
QString gpUnprintedCriteria(const QString& listCriteria)
{
    // A game that never got a mark may hold Null, which "= 0" alone would not match. The outer
    // brackets keep the Or together when an And is put in front.
    const QString unprinted = QStringLiteral("(Printed = 0 Or Printed Is Null)");
    // The list's own criteria need brackets too: "A = 1 Or B = 2" would otherwise let every game
    // with A = 1 through, printed or not.
    return listCriteria.isEmpty() ? unprinted : QStringLiteral("(%1) And %2").arg(listCriteria, unprinted);
}

}  // namespace

QString PrinterKey(PrintFunction function, bool team)
{
    // Only the papers have a key that depends on the tournament kind. A function outside the three
    // yields an empty key.
    switch (function) {
    case FuncSheets: return team ? QStringLiteral("PrintMatchSheet") : QStringLiteral("PrintRefereePaper");
    case FuncGameList: return QStringLiteral("PrintMatchLists");
    case FuncResultList: return QStringLiteral("PrintMatchResults");
    }
    return {};
}

int PageSetupOption(PrintFunction function)
{
    // The lists let the user choose the orientation and the columns' font; the papers have their own layout.
    constexpr int kListPageSetup = 257;
    return function == FuncSheets ? 0 : kListPageSetup;
}

// Missing entries give mode 0, the dialog shown and both other switches off. The number of sets is
// not kept in the profile, so maxSets stays at its initial value.
PrintSettings PrintSettings::FromProfile()
{
    CRegistry reg;
    PrintSettings s;
    // A stored number below the range becomes UnprintedCallable and one above it BlankSheets, so
    // the later switches meet a valid mode.
    s.printSelected = qBound(int(UnprintedCallable),
                             int(reg.GetProfileInt(kGpSection, QStringLiteral("PrintSelected"), 0)), int(BlankSheets));
    s.showOptionsDialog = reg.GetProfileInt(kGpSection, QStringLiteral("ShowPrintOptDlg"), 1) != 0;
    s.printWhenCalled = reg.GetProfileInt(kGpSection, QStringLiteral("PrintWhenCalled"), 0) != 0;
    s.refereeExtended = reg.GetProfileInt(kGpSection, QStringLiteral("PrintRefereeExtended"), 0) != 0;
    return s;
}

// Stores only the mode and the dialog switch. The other two switches are written by
// RunPrintOptions as soon as its dialog is confirmed.
void PrintSettings::StoreListChoice() const
{
    StoreChoiceOfPapers();
    CRegistry().WriteProfileInt(kGpSection, QStringLiteral("ShowPrintOptDlg"), showOptionsDialog ? 1 : 0);
}

void PrintSettings::StoreChoiceOfPapers() const
{
    CRegistry().WriteProfileInt(kGpSection, QStringLiteral("PrintSelected"), printSelected);
}

bool SheetsEnabled(const PrintSettings& s, const ListFacts& f, bool team)
{
    // Blank sheets need no game, so they are available even with empty lists.
    if (s.printSelected > SelectedFinished)
        return true;
    const bool u = f.unprintedCallable;
    const bool s1 = f.selected[gamelist::Callable];
    const bool s2 = f.selected[gamelist::Current];
    const bool s3 = team ? f.selected[gamelist::Finished] : f.selected[gamelist::Current];
    // With no games for any mode the dialog could offer nothing to print, so this test has to come
    // before the dialog switch is looked at.
    if (!u && !s1 && !s2 && !s3)
        return false;
    if (s.showOptionsDialog)
        return true;  // the dialog lets the user pick a mode that has games
    // Without the dialog the stored mode is used as it stands. With SelectedCurrent stored and
    // only unprinted callable games present, the command is off here but on when the dialog is
    // shown.
    switch (s.printSelected) {
    case UnprintedCallable: return u;
    case SelectedCallable: return s1;
    case SelectedCurrent: return s2;
    case SelectedFinished: return s3;
    }
    return true;
}

bool GameListEnabled(const ListFacts& f)
{
    return f.rows[gamelist::Callable] > 0 || f.rows[gamelist::Finished] > 0;
}

bool ResultListEnabled(const ListFacts& f)
{
    return f.rows[gamelist::Finished] > 0;
}

bool ToolbarPrintEnabled(const PrintSettings& s, const ListFacts& f, bool team)
{
    // The result list needs no test of its own: it requires finished rows, and those already
    // satisfy GameListEnabled.
    return SheetsEnabled(s, f, team) || GameListEnabled(f);
}

std::optional<gamelist::ListKind> SheetsPrintList(int tourneyKind, int printSelected, gamelist::ListKind self)
{
    if (!gpPrintsSheets(tourneyKind))
        return std::nullopt;
    // Names the list that has to do the printing. Blank sheets depend on no games, so the asking
    // list prints them itself; both callable modes share the default.
    switch (printSelected) {
    case SelectedCurrent: return gamelist::Current;
    case SelectedFinished: return gamelist::Finished;
    case BlankSheets: return self;
    default: return gamelist::Callable;
    }
}

bool PrintOptionsChoiceValid(const PrintOptionsRequest& r)
{
    // A mode is valid only if it has games behind it. Finished games count only in the match sheet
    // dialog. Blank referee papers need 3, 5 or 7 sets, so 4 is refused there but ignored for
    // match sheets.
    switch (r.printSelected) {
    case UnprintedCallable: return r.unprintedCallable;
    case SelectedCallable: return r.selectedCallable;
    case SelectedCurrent: return r.selectedCurrent;
    case SelectedFinished: return r.selectedFinished && r.templateId == IDD_GP_SHEET_OPTIONS;
    case BlankSheets: return r.maxSets == 3 || r.maxSets == 5 || r.maxSets == 7 || r.templateId == IDD_GP_SHEET_OPTIONS;
    }
    return false;
}

int RunPrintOptions(int tourneyKind, PrintSettings& settings, const ListFacts& facts, bool beforePrinting)
{
    if (!gpPrintsSheets(tourneyKind))
        return IDCANCEL;
    const bool team = tourneyKind == TOURNEY_KIND_TEAM;
    // The dialog works on this copy, so a cancel leaves the caller's settings and the profile
    // untouched.
    PrintOptionsRequest r;
    r.templateId = team ? IDD_GP_SHEET_OPTIONS : IDD_GP_REFEREE_OPTIONS;
    r.beforePrinting = beforePrinting;
    r.unprintedCallable = facts.unprintedCallable;
    r.selectedCallable = facts.selected[gamelist::Callable];
    r.selectedCurrent = facts.selected[gamelist::Current];
    r.selectedFinished = facts.selected[gamelist::Finished];
    r.printSelected = settings.printSelected;
    r.showOptionsDialog = settings.showOptionsDialog;
    r.printWhenCalled = settings.printWhenCalled;
    r.refereeExtended = settings.refereeExtended;
    r.maxSets = settings.maxSets;
    const int result = zor::AskDialog(r);
    // A dialog that cannot be shown counts as cancelled, so callers need not know the special
    // code.
    if (result != IDOK)
        return result == zor::kDialogUnavailable ? IDCANCEL : result;
    // The comparisons need the old settings, so the profile is written before they are overwritten
    // below. Unchanged values are not written.
    CRegistry reg;
    if (r.printWhenCalled != settings.printWhenCalled)
        reg.WriteProfileInt(kGpSection, QStringLiteral("PrintWhenCalled"), r.printWhenCalled ? 1 : 0);
    if (r.refereeExtended != settings.refereeExtended)
        reg.WriteProfileInt(kGpSection, QStringLiteral("PrintRefereeExtended"), r.refereeExtended ? 1 : 0);
    // The choice of papers and the dialog's own box go to the lists; the callable list stores them when it closes.
    settings.printSelected = qBound(0, r.printSelected, int(BlankSheets));
    settings.showOptionsDialog = r.showOptionsDialog;
    settings.printWhenCalled = r.printWhenCalled;
    settings.refereeExtended = r.refereeExtended;
    // 3 and 7 are kept; other numbers fall back to the default.
    settings.maxSets = (r.maxSets == 3 || r.maxSets == 7) ? r.maxSets : kDefaultMaxSets;
    return IDOK;
}

QList<QPair<int, QString>> UsedPlaySystems(CZorDoc* doc)
{
    QList<QPair<int, QString>> systems;
    if (!doc || !doc->GetDatabase())
        return systems;
    QList<int> used;
    CCompetitionsSet comps(doc, doc->GetDatabase());
    comps.m_strFilter = QStringLiteral("Not (TeamPlaySystem Is Null)");
    comps.Open();
    for (; !comps.IsEOF(); comps.MoveNext())
        if (!used.contains(int(comps.m_TeamPlaySystem)))
            used << int(comps.m_TeamPlaySystem);
    // The result follows the order of the name list, not that of the competitions, and a code
    // without a name is dropped. Used codes 3, 1, 3 with names for 1 and 2 give just system 1.
    CItemList names;
    FillTeamPlaySystemList(&names, doc);
    for (int i = 0; i < names.GetCount(); ++i) {
        const int code = int(names.GetItemData(i));
        if (used.contains(code) && !names.GetText(i).isEmpty())
            systems << qMakePair(code, names.GetText(i));
    }
    return systems;
}

std::optional<int> ChooseBlankPlaySystem(CZorDoc* doc, int preselect)
{
    const auto systems = UsedPlaySystems(doc);
    if (systems.isEmpty())
        return std::nullopt;
    // A single system is taken without asking, even if preselect names another.
    if (systems.size() == 1)
        return systems.front().first;
    BlankPlaySystemRequest r;
    for (const auto& s : systems) {
        r.codes << s.first;
        r.names << s.second;
    }
    r.code = preselect;
    // The code is checked again because preselect may be a system no competition uses now, and the
    // dialog may hand it back unchanged.
    if (zor::AskDialog(r) != IDOK || !r.codes.contains(r.code))
        return std::nullopt;
    return r.code;
}

bool HasUnprintedGame(CZorDoc* doc, const QString& listCriteria)
{
    if (!doc || !doc->GetDatabase())
        return false;
    CMatchesExSet games(doc, doc->GetDatabase());
    // Asks only whether a row exists, without reading the games. It agrees with SheetGameIDs as
    // long as both get the same list criteria.
    return doc->GetDatabase()->HasRow(games.GetDefaultSQL(), gpUnprintedCriteria(listCriteria));
}

QList<long> SheetGameIDs(CZorDoc* doc, int printSelected, const QString& listCriteria, const QList<long>& selected)
{
    if (printSelected == BlankSheets)
        return {};
    // Selected games are returned whether or not they carry the mark, so a paper can be printed
    // again.
    if (printSelected != UnprintedCallable)
        return selected;
    QList<long> ids;
    if (!doc || !doc->GetDatabase())
        return ids;
    CMatchesExSet games(doc, doc->GetDatabase());
    games.m_strFilter = gpUnprintedCriteria(listCriteria);
    games.Open();
    for (; !games.IsEOF(); games.MoveNext())
        ids << games.m_ID;
    return ids;
}

// Returns the number of games found, including those that already had the wanted mark. IDs 4, 4
// and 9 with no game 9 give 1.
int SetPrinted(CZorDoc* doc, const QList<long>& ids, bool printed)
{
    if (!doc || !doc->GetDatabase() || ids.isEmpty())
        return 0;
    int changed = 0;
    {
        CDaoTransaction trans(doc->GetDatabase());
        CMatchesSet games(doc, doc->GetDatabase());
        games.m_strFilter = QStringLiteral("ID In (%1)").arg(gpIdList(ids));
        games.Open();
        for (; !games.IsEOF(); games.MoveNext()) {
            games.Edit();
            // DAO stores True as -1, and 0 makes the game match the unprinted filter again.
            games.SetValue(games.m_Printed, printed ? -1 : 0);
            games.Update();
            ++changed;
        }
        // The marks show in the game lists, here and on the other computers (a word of 0 reached only the
        // others, whose lists ignore it: no list showed the marks, and the print commands' states kept theirs).
        if (changed > 0)
            doc->AnnounceChange(hint::GameLists);
        trans.Commit();
    }
    return changed;
}

QList<unsigned> PrintCommands(bool team)
{
    namespace pc = zor::printing::cmd;
    return {team ? pc::PrintMatchSheet : pc::PrintRefereePaper, pc::PrintMatchLists, pc::PrintMatchResults};
}

bool RunPageSetup(bool team, zor::printing::IPrintJobHost& host)
{
    return zor::printing::RunPrinterSetupCommand(PrintCommands(team), host, zor::printing::AppPrinterTable());
}

// Completes the job and tells whether there is something to print. False also covers a cancelled
// question or a tournament kind without papers.
bool CreatePrintObject(CZorDoc* doc, PrintJob& job, QList<long>* ids)
{
    switch (job.kind) {
    case KindSheets: {
        if (!gpPrintsSheets(job.tourneyKind))
            return false;
        if (job.tourneyKind == TOURNEY_KIND_TEAM && job.settings.printSelected == BlankSheets) {
            const std::optional<int> system = ChooseBlankPlaySystem(doc, job.preselectedPlaySystem);
            if (!system)
                return false;
            // Kept in the job so that the system is preselected the next time the job is used.
            job.preselectedPlaySystem = *system;
        }
        // The list prints referee papers or match sheets for these games.
        const QList<long> games = SheetGameIDs(doc, job.settings.printSelected, job.listCriteria, job.selected);
        // Filled even when the result is false. For blank sheets the list is empty although the
        // result is true, so an empty list alone does not mean failure.
        if (ids)
            *ids = games;
        return job.settings.printSelected == BlankSheets || !games.isEmpty();
    }
    case KindResultList:
    case KindGameList: {
        CompetitionChoiceRequest choice;
        choice.doc = doc;
        // The competitions already in the job are offered as chosen; a cancel leaves them as they
        // were.
        choice.SetChosen(job.competitions);
        if (zor::AskDialog(choice) != IDOK)
            return false;
        job.competitions = choice.Chosen();
        // The list view prints the list; nothing chosen prints nothing.
        return !job.competitions.isEmpty();
    }
    }
    return false;
}

}  // namespace gameprint
