/*
 * Prints the team list, the list of teams with their players, and the entry-fee receipts of the
 * teams view. Each job gathers its data into plain values first, then gives tpRun a counter and a
 * drawer; tpRun sends them to a given printer or through the view's print dialog or preview. For
 * the two lists the counter also leaves the page layout in a local variable that the drawer reads,
 * so counting has to come before drawing. The menu commands, their enabling and the functions
 * taking a printer all end in the same job functions.
 */
#include "clubs/ui/TeamsPrint.h"
#include "kit/ui/ListSelection.h"
#include "ResourceIds.h"

#include "clubs/ui/TeamsView.h"
#include "players/ui/PlayersPrint.h"
#include "printing/receipts/ReceiptFormFile.h"
#include "printing/receipts/ReceiptSheet.h"
#include "printing/ui/ViewPrinting.h"

#include "clubs/TeamUnits.h"
#include "clubs/print/TeamReceipts.h"
#include "clubs/TeamsColumns.h"

#include "competitions/EntryValues.h"
#include "dao/DaoDatabase.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"

#include <QPrinter>

#include <utility>

namespace zor::clubs {

using players::print::A4Param;
using players::print::CPlayersPrintout;
using players::print::FrameOf;
using players::print::PageFrame;

// Copies the list's cells as text. The columns follow the order on screen, while each row holds
// its cells by logical column number, so a column number from the first indexes straight into the
// second.
TeamListInput CollectTeamList(CTeamsView& view)
{
    TeamListInput in;
    CRepListCtrl* list = view.GetList();
    for (int pos : list->GetColumnOrderArray()) {
        const int column = view.Columns().ColumnFromVisiblePos(pos);
        // The second unit gets no column of its own because its name is joined to the unit cell
        // below.
        if (column >= 0 && column != ColUnit2)
            in.columns << column;
    }
    const CTeamUnits& units = view.Units();
    CZorDoc* doc = view.doc();
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const long id = long(list->GetItemData(row));
        // Item data 0 marks a row without a stored team, which must not be printed.
        if (id == 0)
            continue;
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c)
            cells << view.CellOf(row, c);
        // The unit cell names both units of a team of two.
        QString second = cells[ColUnit2];
        // CellOf gives an empty text for a hidden column, so the second unit is then read from the
        // team's record. A null second unit, or one equal to the first, counts as a single unit.
        if (!view.Columns().IsShown(ColUnit2) && doc) {
            CTeamsSet team(doc, doc->GetDatabase());
            team.m_strFilter = QStringLiteral("ID = %1").arg(id);
            team.Open();
            if (!team.IsEOF() && !team.IsFieldNull(&team.m_ClubID2) && team.m_ClubID2 != team.m_ClubID)
                second = units.NameOf(team.m_ClubID2);
        }
        // Units "A" and "B" print as "A / B"; two equal names print once.
        if (!second.isEmpty() && second != cells[ColUnit])
            cells[ColUnit] += QStringLiteral(" / ") + second;
        in.rows << cells;
    }
    in.unitWord = UnitWord(view.TeamKind());
    in.classText = view.ClassBarText();
    in.filterWord = TeamFilterWord(view.Filter().Flags());
    return in;
}

// Walks classes by name, then the teams of each class, then the players of each team. Classes
// without teams and teams without players stay in the result. Without a document the result is
// empty.
QList<PrintedClass> CollectTeamPlayers(CTeamsView& view)
{
    QList<PrintedClass> out;
    CZorDoc* doc = view.doc();
    if (!doc)
        return out;
    CDaoDatabase* db = doc->GetDatabase();
    // The club names are read once up front, so that the player loop needs no query per player.
    QHash<long, QString> clubs;
    {
        CClubsSet set(doc, db);
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            clubs.insert(set.m_ID, set.m_Name);
    }
    CClassesSet classes(doc, db);
    classes.m_strSort = QStringLiteral("Name");
    classes.Open();
    // An empty text means that no class is chosen and lets every class through; otherwise the
    // class is matched by its name.
    const QString only = view.ClassBarText();
    for (; !classes.IsEOF(); classes.MoveNext()) {
        if (!only.isEmpty() && classes.m_Name != only)
            continue;
        PrintedClass printed;
        printed.name = classes.m_Name;
        CTeamsSet teams(doc, db);
        teams.m_strFilter = QStringLiteral("ClassID = %1").arg(classes.m_ID);
        teams.Open();
        for (; !teams.IsEOF(); teams.MoveNext()) {
            PrintedTeam team;
            team.name = teams.m_Name;
            CPersonsSet persons(doc, db);
            persons.m_strFilter = QStringLiteral("TeamID = %1").arg(teams.m_ID);
            persons.Open();
            for (; !persons.IsEOF(); persons.MoveNext()) {
                QString line = persons.m_Name + QStringLiteral(", ") + persons.m_PreName;
                // A player whose club is not among the clubs read gets no club in brackets: "Name,
                // First" instead of "Name, First (Club)".
                const long club = zor::entries::IdOf(persons, persons.m_ClubID);
                if (clubs.contains(club))
                    line += QStringLiteral(" (") + clubs.value(club) + QLatin1Char(')');
                team.players << line;
            }
            printed.teams << team;
        }
        out << printed;
    }
    return out;
}

namespace {

// Where a teams printout goes: a printer, or the view's print dialog or preview.
struct TpTarget
{
    // Borrowed from the caller. While it is set, the preview flag is not looked at.
    QPrinter* printer = nullptr;
    bool preview = false;
};

// The common end of all three jobs. The command matters only on the way through the view, not for
// a given printer.
int tpRun(CTeamsView& view, const TpTarget& t, CPlayersPrintout& printout, const PrinterParam& param,
          CPlayersPrintout::Counter count, CPlayersPrintout::Drawer draw, unsigned command)
{
    if (t.printer)
        return printout.PrintTo(*t.printer, param, count, draw);
    printout.SetSteps(std::move(count), std::move(draw), param.orientation);
    zor::printing::CViewPrinting printing(&view, view.PrintFunctions());
    // A preview reports 1 or 0 for success, not a number of pages.
    if (t.preview)
        return printing.Preview(printout, command) ? 1 : 0;
    return printing.Print(printout, command, view.TakePrintDirect());
}

int tpTeamList(CTeamsView& view, const TpTarget& target, short orientation)
{
    const TeamListInput input = CollectTeamList(view);
    CZorDoc* doc = view.doc();
    CPlayersPrintout printout(doc, QStringLiteral("CTeamListPrint"));
    // Set by the counter and read by the drawer, which both hold it by reference, so that the
    // pages are cut as they were counted.
    int lines = 0;
    return tpRun(
        view, target, printout, A4Param(orientation),
        [&](zor::canvas::ICanvas& canvas, QSize printable, bool& landscape) {
            // A page narrower than the columns need turns to landscape.
            if (printout.CountOrientation() == 0 && !landscape &&
                printable.width() < TeamListRequiredWidth(input.columns)) {
                // Returning 0 here gives no page count for the narrow page. With landscape set the
                // test no longer applies, so a call for the turned page goes on to count.
                landscape = true;
                return 0;
            }
            const PageFrame frame = FrameOf(doc, canvas, printable);
            lines = TeamListLinesPerPage(printable.height(), frame.extraHeader);
            return TeamListPages(int(input.rows.size()), lines);
        },
        [&](zor::canvas::ICanvas& canvas, QSize printable, int page) {
            PageFrame frame = FrameOf(doc, canvas, printable);
            frame.page = page;
            DrawTeamListPage(canvas, frame, input, lines);
        },
        ID_TV_PRINT_TEAM_LIST);
}

int tpTeamPlayerList(CTeamsView& view, const TpTarget& target)
{
    const QList<PrintedClass> classes = CollectTeamPlayers(view);
    CZorDoc* doc = view.doc();
    CPlayersPrintout printout(doc, QStringLiteral("CTeamPlayerListPrint"));
    // The counter fills this with the start of each page, its size being the page count; the
    // drawer finds its page in it.
    QList<TeamPageStart> pages;
    return tpRun(
        view, target, printout, A4Param(1),
        [&](zor::canvas::ICanvas& canvas, QSize printable, bool&) {
            const PageFrame frame = FrameOf(doc, canvas, printable);
            pages = TeamPlayerPages(classes, printable.height(), frame.extraHeader);
            return int(pages.size());
        },
        [&](zor::canvas::ICanvas& canvas, QSize printable, int page) {
            PageFrame frame = FrameOf(doc, canvas, printable);
            frame.page = page;
            DrawTeamPlayerListPage(canvas, frame, classes, pages);
        },
        ID_TV_PRINT_TEAMPLAYER_LIST);
}

// Returns 0 without printing when there is no document or the receipt form cannot be loaded.
int tpReceipts(CTeamsView& view, const TpTarget& target, const QList<long>& teams)
{
    if (!view.doc())
        return 0;
    zor::printing::CReceiptSheet sheet;
    if (!zor::printing::LoadReceiptForm(*view.doc(), false, sheet.Form()))
        return 0;
    sheet.SetReceipts(ReadTeamReceipts(view.doc(), teams));
    CPlayersPrintout printout(view.doc(), QStringLiteral("CEntryFeePrint"));
    // The unit has to be set before the run, since the counter and the drawer are made from this
    // printout.
    printout.SetCanvasUnit(zor::canvas::Unit::HundredthMm);
    return tpRun(view, target, printout, A4Param(0), ::players::print::ReceiptCounter(printout, sheet),
                 ::players::print::ReceiptDrawer(printout, sheet), ID_TV_PRINT_RECEIPTS);
}

bool tpHasCompetitions(CZorDoc* doc)
{
    return doc && doc->GetDatabase() && doc->GetDatabase()->HasRow(QStringLiteral("[Competitions]"));
}

}  // namespace

int PrintTeamList(CTeamsView& view, QPrinter& printer, short orientation)
{
    return tpTeamList(view, TpTarget{&printer}, orientation);
}

int PrintTeamPlayerList(CTeamsView& view, QPrinter& printer)
{
    return tpTeamPlayerList(view, TpTarget{&printer});
}

int PrintTeamReceipts(CTeamsView& view, const QList<long>& teams, QPrinter& printer)
{
    return tpReceipts(view, TpTarget{&printer}, teams);
}

void PrintReceiptsOf(CTeamsView& view, const QList<long>& teams, bool preview)
{
    if (teams.isEmpty())
        return;
    // Printing at once is asked for through the view, because tpRun takes the flag from there when
    // it prints.
    view.SetPrintDirect(!preview);
    tpReceipts(view, TpTarget{nullptr, preview}, teams);
    // Reset here as well, because tpReceipts can return before tpRun has taken the flag, and a
    // later print command would then inherit it.
    view.SetPrintDirect(false);
}

// Receipts are made only for the selected teams that PaidTeams returns, and nothing happens if
// there are none. A command that is neither for receipts nor for the team list runs the team and
// player list.
void PrintCommand(CTeamsView& view, unsigned command)
{
    if (command == ID_TV_PRINT_RECEIPTS || command == ID_TV_PREVIEW_RECEIPTS) {
        const QList<long> paid = PaidTeams(view.doc(), view.SelectedRecordIDs());
        if (!paid.isEmpty())
            tpReceipts(view, TpTarget{nullptr, command == ID_TV_PREVIEW_RECEIPTS}, paid);
        return;
    }
    const bool preview = command == ID_TV_PREVIEW_TEAM_LIST || command == ID_TV_PREVIEW_TEAMPLAYER_LIST;
    if (command == ID_TV_PRINT_TEAM_LIST || command == ID_TV_PREVIEW_TEAM_LIST)
        tpTeamList(view, TpTarget{nullptr, preview}, 0);
    else
        tpTeamPlayerList(view, TpTarget{nullptr, preview});
}

bool PrintCommandEnabled(CTeamsView& view, unsigned command)
{
    // In the menu of the paid column a paid team must be selected. Elsewhere a selected record is
    // enough, and PrintCommand leaves out the unpaid ones.
    if (command == ID_TV_PRINT_RECEIPTS || command == ID_TV_PREVIEW_RECEIPTS)
        return view.MenuColumn() == ColPaid ? view.PaidRowSelected() : zor::kit::HasSelectedRecord(*view.GetList());
    if (command == ID_TV_PRINT_TEAM_LIST || command == ID_TV_PREVIEW_TEAM_LIST) {
        // Counted, not read: enabling reads no rows.
        const CRepListCtrl* list = view.GetList();
        // One row alone may be the empty one at the end, so it needs a valued item; two or more
        // rows include a team.
        return list->GetItemCount() > 1 || list->GetValuedItemCount() > 0;
    }
    // Asked of the file once, then kept until the next change announcement.
    return view.CommandFacts().Get(QStringLiteral("competitions"), [&view] { return tpHasCompetitions(view.doc()); });
}

}  // namespace zor::clubs
