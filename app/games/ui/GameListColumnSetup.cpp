/*
 * Controls which columns a game list shows, how wide they are and how it is sorted, and passes
 * such changes on to the sibling lists in the same pane. MapCommands ties the menu commands and
 * the header's resize signal to the methods here. Column changes go through the host's
 * ChangeHiddenColumns, mostly after FinishEdit has closed an open edit. The list where a change
 * starts pushes it outwards, and the receiving methods do not push further, which keeps the lists
 * from answering each other. FollowOptions compares changed options with the values remembered
 * from ColumnsDefined and LoadSync.
 */
#include "games/ui/GameListColumnSetup.h"
#include "ResourceIds.h"

#include "games/CompFilter.h"
#include "games/GameColumns.h"
#include "games/GameListCommandIds.h"
#include "games/GameListRules.h"
#include "games/GameSort.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListFilterBar.h"
#include "games/ui/GameListPane.h"
#include "games/ui/GameListRefresh.h"
#include "games/ui/GameListRowMenu.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/SortDlg.h"
#include "kit/ui/ZorView.h"
#include "ui/View.h"
#include "ui/CommandIds.h"

#include <QEvent>
#include <QHeaderView>

using gamelist::Callable;
using gamelist::ListKind;

CGameListColumnSetup::CGameListColumnSetup(IGameListHost& host) : m_host(host)
{}

// Reaches through the host to the header, so the host's list must still exist when this object is
// destroyed.
CGameListColumnSetup::~CGameListColumnSetup()
{
    m_host.List()->GetHeaderCtrl()->viewport()->removeEventFilter(this);
}

// A profile without the entry counts as switched on, because the default is 1.
void CGameListColumnSetup::LoadSync()
{
    m_bSyncColumns = CRegistry().GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SyncColumns"), 1) != 0;
}

// These values are the baseline for FollowOptions and followRequiredSets, which act on a
// difference from them. Call it whenever the columns are defined, or a later hint is compared with
// outdated values.
void CGameListColumnSetup::ColumnsDefined(bool requiredSets, int maxWinSets, int tablesPerMatch)
{
    m_bRequiredSets = requiredSets;
    m_nMaxWinSets = maxWinSets;
    m_nTablesPerMatch = tablesPerMatch;
}

// Works on a copy of the hint and clears the bits dealt with here, so the caller can see what is
// left to do. Without a document, or with a hint of 0, the hint comes back unchanged.
long CGameListColumnSetup::FollowOptions(long hint)
{
    CZorDoc* d = m_host.Doc();
    if (!d || hint == 0)
        return hint;
    long rest = hint;
    const bool listsChanged = (hint & hint::GameLists) != 0;
    if (listsChanged) {
        // The old state has to be read before LoadSync overwrites it, since only the change from
        // off to on makes the lists align; a setting that was already on triggers nothing.
        const bool wasOn = m_bSyncColumns;
        LoadSync();
        if (m_bSyncColumns && !wasOn) {
            rest &= ~hint::GameLists;
            // The list in the active pane gives the others its columns and widths.
            if (m_host.Pane().IsActive()) {
                SyncColumnsOfSiblings();
                OnEqualWidths();
            }
        }
        // The list hint is cleared in inactive panes too, but the filter is passed on and the
        // lists refreshed from the active pane alone, so that one pane sets the pattern.
        if (m_host.FilterBar().ReloadSync()) {
            rest &= ~hint::GameLists;
            if (m_host.Pane().IsActive()) {
                m_host.FilterBar().SyncCompetitionFilter(true);
                m_host.Refresh().OnRefreshAll();
            }
        }
        if (m_host.IsTeam() && (hint & hint::Tables)) {
            const int tables = d->GetTablesPerMatch();
            // Values other than 1 and 2 are ignored, as is a number equal to the one the columns
            // were defined with.
            if (tables != m_nTablesPerMatch && (tables == 1 || tables == 2)) {
                // The columns defined again take the second table column out of every set, or put it back;
                // the layout so far goes to the section, from which they are loaded.
                if (auto* view = dynamic_cast<CZorView*>(&m_host.Window())) {
                    view->SaveColumnWidths();
                    view->Columns().SaveLayout();
                    view->FillList();
                }
                const unsigned second = listview::ColumnBit(gamelist::ColTable2);
                // Read after FillList, because defining the columns again may have changed the
                // mask. Going to one table sets the second table's bit and hides it; going to two
                // clears the bit and shows it.
                const unsigned hidden = m_host.ListColumns().Hidden();
                m_host.ChangeHiddenColumns(tables == 1 ? hidden | second : hidden & ~second);
            }
        }
    }
    // The profile is read again only if the hint carries both the list bit and the options bit.
    // The remaining hint goes in by reference, because a rebuild there can use it up completely.
    followRequiredSets(hint, listsChanged && (hint & hint::Options), rest);
    return rest;
}

// Keeps the standard and important column sets in step with the number of winning sets needed.
// Team lists and the callable list are left out. There are two cases: the restriction applies and
// the competitions changed or it was just switched on, or it was just switched off.
void CGameListColumnSetup::followRequiredSets(long hint, bool reRead, long& rest)
{
    if (m_host.IsTeam() || m_host.Kind() == Callable)
        return;
    const bool wasOn = m_bRequiredSets;
    if (reRead)
        m_bRequiredSets =
            CRegistry().GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("ShowOnlyRequiredSets"), 1) != 0;
    CColumnModel& columns = m_host.ListColumns();
    if (m_bRequiredSets && ((hint & hint::Competitions) || !wasOn)) {
        const int maxWinSets = gamelist::CDocCompFacts(m_host.Doc()).MaxWinSets();
        // An unchanged maximum needs no work, unless the option has only now been switched on:
        // then the sets are still unrestricted and must be cut down even if the number is the
        // same.
        if (maxWinSets == m_nMaxWinSets && wasOn)
            return;
        m_nMaxWinSets = maxWinSets;
        columns.ChangeStandardSet(gamelist::RestrictSetBits(columns.Standard(), maxWinSets));
        columns.ChangeImportantSet(gamelist::RestrictSetBits(columns.Important(), maxWinSets));
        // The shown columns stay; the list is made anew and the siblings follow.
        m_host.ChangeHiddenColumns(columns.Hidden());
        if (m_bSyncColumns)
            SyncColumnsOfSiblings();
        // The list has just been made anew, so nothing of the hint is left for the caller to do.
        rest = 0;
    } else if (!m_bRequiredSets && wasOn) {
        // The user's own set columns again.
        CRegistry reg;
        const QString section = columns.Section();
        // Reads the saved mask but keeps only its set column bits; a missing entry yields the
        // whole group. The other columns of the current sets are therefore untouched by the
        // restoring below.
        const auto stored = [&](const char* key) {
            return unsigned(reg.GetProfileInt(section, QLatin1String(key), int(gamelist::kSetColumns))) &
                   gamelist::kSetColumns;
        };
        columns.ChangeStandardSet((columns.Standard() & ~gamelist::kSetColumns) | stored("StandardColumns"));
        columns.ChangeImportantSet((columns.Important() & ~gamelist::kSetColumns) | stored("ImportantColumns"));
    }
}

// Call it once the list has its header. The handlers keep pointers to this object and its host, so
// the map must not be used after either is gone.
void CGameListColumnSetup::MapCommands(const zor::kit::CommandMap& map)
{
    using namespace gamelist;
    IGameListHost* v = &m_host;
    map.command(ID_VIEW_SORT, [this] { OnSort(); });
    for (unsigned id : {ID_GL_COL_COMPETITION, ID_GL_COL_GROUP, ID_GL_COL_ROUND, ID_GL_COL_MATCHNUM,
                        ID_GL_COL_STARTTIME, ID_GL_COL_CALLABLE, ID_GL_COL_PRINTED}) {
        // Captured by value in both handlers, as each command needs its own column after the loop
        // has moved on.
        const int column = ColumnOfCommand(id);
        map.command(id, [this, column] { ToggleColumn(column, true); });
        map.update(id, [v, column](CCmdUI* ui) {
            // The range test comes before the bit test, so no bit is formed for a column beyond
            // the model. A column the list does not have is greyed and unchecked.
            const bool own =
                column < v->ListColumns().Columns() && (v->ListColumns().All() & listview::ColumnBit(column));
            ui->Enable(own);
            ui->SetCheck(own && v->ListColumns().IsShown(column));
        });
    }
    map.command(ID_GL_SETS_TEAM, [this] { ToggleColumn(gamelist::ColSet1, true); });
    map.update(ID_GL_SETS_TEAM, [v](CCmdUI* ui) {
        ui->Enable(v->IsTeam() && v->Kind() != Callable);
        ui->SetCheck(v->IsTeam() && v->Kind() != Callable && v->ListColumns().IsShown(gamelist::ColSet1));
    });
    const QList<QPair<unsigned, int>> sets = {{ID_GL_SETS3, 3}, {ID_GL_SETS5, 5}, {ID_GL_SETS7, 7}};
    for (const auto& s : sets) {
        const int n = s.second;
        map.command(s.first, [this, n] { OnSetColumns(n); });
        map.update(s.first, [v, n](CCmdUI* ui) {
            const bool own = !v->IsTeam() && v->Kind() != Callable;
            ui->Enable(own);
            // The masks name the set columns that must be hidden for the check mark. 0xF0000 has
            // four bits, 16 to 19, and leaves three of the seven sets; 0xC0000 has two, 18 and 19,
            // and leaves five; 0 leaves all seven.
            const unsigned wanted = n == 3 ? 0xF0000u : n == 5 ? 0xC0000u : 0u;
            ui->SetCheck(own && (v->ListColumns().Hidden() & kSetColumns) == wanted);
        });
    }
    map.command(ID_GL_SETS_HIDE, [this] { OnHideSets(); });
    map.update(ID_GL_SETS_HIDE, [v](CCmdUI* ui) {
        const bool own = v->Kind() != Callable;
        ui->Enable(own);
        ui->SetCheck(own && !v->IsTeam() && (v->ListColumns().Hidden() & kSetColumns) == kSetColumns);
    });
    map.command(ID_GL_SYNC_COLUMNS, [this] { SyncColumnsOfSiblings(); });
    // The column sets of the view menu: with "SyncColumns" the sibling lists follow.
    map.command(ID_VIEW_ALL_COLUMNS,
                [this, v] { ShowColumnSet(v->ListColumns().HiddenForSet(v->ListColumns().All())); });
    map.command(ID_VIEW_STANDARD_COLUMNS,
                [this, v] { ShowColumnSet(v->ListColumns().HiddenForSet(v->ListColumns().Standard())); });
    map.command(ID_VIEW_IMPORTANT_COLUMNS,
                [this, v] { ShowColumnSet(v->ListColumns().HiddenForSet(v->ListColumns().Important())); });
    map.command(ID_GL_HIDE_COLUMN, [this] { OnHideColumn(); });
    map.update(ID_GL_HIDE_COLUMN, [v](CCmdUI* ui) {
        // The column comes from the last click and may be negative or out of range, so it is
        // tested before its bit is formed. Fixed columns cannot be hidden. With sets 1 to 5 shown,
        // a click on set 3 finds set 4 shown and disables the command, while set 5 finds set 6
        // hidden and keeps it enabled. Set 7 has no successor to look at.
        const int c = v->RowMenu().ClickedColumn();
        bool on = c >= 0 && c < v->ListColumns().Columns() &&
                  !(ColumnsOf(v->Kind(), v->IsTeam()).fixed & listview::ColumnBit(c));
        // Of the set columns only the last one shown can go.
        if (on && !v->IsTeam() && v->Kind() != gamelist::Callable && c >= gamelist::ColSet1 && c < gamelist::ColSet7 &&
            v->ListColumns().IsShown(c + 1))
            on = false;
        ui->Enable(on);
    });
    map.command(ID_GL_EQUAL_WIDTHS, [this] { OnEqualWidths(); });
    map.update(ID_GL_EQUAL_WIDTHS, [v](CCmdUI* ui) { ui->Enable(v->Doc() != nullptr); });
    QHeaderView* header = m_host.List()->GetHeaderCtrl();
    // Mouse events of a header arrive at its viewport, so the filter sits there and not on the
    // header itself.
    header->viewport()->installEventFilter(this);
    // The signal also comes when code sets a width. It counts as a drag only while the button is
    // down on the heading and no widths are being applied; the second test stops a drag from
    // setting itself off again.
    connect(header, &QHeaderView::sectionResized, this, [this](int listColumn, int, int width) {
        if (m_bHeaderPressed && !m_bApplyingWidths)
            OnColumnDragged(m_host.ListColumns().ColumnFromVisiblePos(listColumn), width);
    });
}

bool CGameListColumnSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host.List()->GetHeaderCtrl()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_bHeaderPressed = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_bHeaderPressed = false;
    }
    // The event is only observed: passing it to the base class lets the header go on handling the
    // press and the drag.
    return QObject::eventFilter(watched, event);
}

// --- Columns shown -----------------------------------------------------------------

void CGameListColumnSetup::ToggleColumn(int column, bool byCommand)
{
    CColumnModel& columns = m_host.ListColumns();
    // An edit that cannot be finished stops the change, since the open editors are tied to the
    // present column positions.
    if (!m_host.FinishEdit())
        return;
    if (column < 0 || column >= columns.Columns() || !(columns.All() & listview::ColumnBit(column)))
        return;
    // Exclusive or flips the one bit, so the same call hides a shown column and shows a hidden
    // one.
    m_host.ChangeHiddenColumns(columns.Hidden() ^ listview::ColumnBit(column));
    if (byCommand && m_bSyncColumns)
        SyncColumnsOfSiblings();
}

void CGameListColumnSetup::ShowColumns(unsigned hidden, bool refill)
{
    // Only the columns this list has follow; the others keep their state.
    const CColumnModel& columns = m_host.ListColumns();
    const unsigned own = columns.All();
    // Bits outside this list's columns come from its own mask, the others from the argument. With
    // own columns 0111, a present mask of 1001 and an argument of 0110, the result is 1110.
    const unsigned wanted = (columns.Hidden() & ~own) | (hidden & own);
    if (wanted != columns.Hidden())
        m_host.ChangeHiddenColumns(wanted);
    // Calls made on behalf of another list pass false here, so the change is not sent back to the
    // list it came from.
    if (refill && m_bSyncColumns)
        SyncColumnsOfSiblings();
}

// Does not look at the synchronisation setting itself: the menu command may align the lists once
// while it is off, and the other callers test it beforehand.
void CGameListColumnSetup::SyncColumnsOfSiblings()
{
    for (IGameListHost* v : m_host.Pane().Lists())
        if (v != &m_host)
            v->ColumnSetup().TakeOver(m_host);
}

// Reduces both lists to plain display records and lets TakeOverColumns work out this list's new
// mask and order, with its own state first and the source second. It does not call the siblings in
// turn, so the lists cannot set each other off.
void CGameListColumnSetup::TakeOver(IGameListHost& other)
{
    const auto displayOf = [](IGameListHost& list) {
        const CColumnModel& c = list.ListColumns();
        gamelist::ColumnDisplay d;
        d.kind = list.Kind();
        d.hidden = c.Hidden();
        d.all = c.All();
        d.standard = c.Standard();
        d.important = c.Important();
        d.order = c.Order();
        return d;
    };
    const gamelist::ColumnDisplay next = gamelist::TakeOverColumns(displayOf(m_host), displayOf(other));
    CColumnModel& columns = m_host.ListColumns();
    if (next.order != columns.Order())
        columns.SetOrder(next.order);
    // The columns are laid out again in the new order and the list refilled.
    m_host.ChangeHiddenColumns(next.hidden);
}

// Expects a complete mask of hidden columns, not the set to be shown; the menu commands convert it
// with HiddenForSet first.
void CGameListColumnSetup::ShowColumnSet(unsigned hidden)
{
    if (!m_host.FinishEdit())
        return;
    m_host.ChangeHiddenColumns(hidden);
    if (m_bSyncColumns)
        SyncColumnsOfSiblings();
}

void CGameListColumnSetup::SyncColumnSets(CColumnModel::SetChoice choice, unsigned written)
{
    using Choice = CColumnModel::SetChoice;
    if (!m_bSyncColumns || choice == Choice::None)
        return;
    const CColumnModel& own = m_host.ListColumns();
    for (IGameListHost* v : m_host.Pane().Lists()) {
        if (v == &m_host)
            continue;
        CColumnModel& sibling = v->ListColumns();
        // A reset is carried out by each sibling on its own sets, so no mask is passed along and
        // the written flags are not looked at.
        if (choice == Choice::ResetStandard || choice == Choice::ResetImportant) {
            sibling.ApplySetChoice(choice);
            continue;
        }
        // Both flags can be set at once, so the two sets are handled one after the other. The mask
        // carries the columns to take over, and the keep value goes with it so that the sibling
        // can retain columns of its own.
        if (written & CColumnModel::kStandardSetWritten) {
            const gamelist::SiblingSet pass = gamelist::SetForSibling(m_host.Kind(), v->Kind(), own.Standard());
            sibling.SetColumnSet(true, pass.mask, pass.keep);
        }
        if (written & CColumnModel::kImportantSetWritten) {
            const gamelist::SiblingSet pass = gamelist::SetForSibling(m_host.Kind(), v->Kind(), own.Important());
            sibling.SetColumnSet(false, pass.mask, pass.keep);
        }
    }
}

void CGameListColumnSetup::OnSetColumns(int sets)
{
    if (m_host.IsTeam() || m_host.Kind() == Callable || !m_host.FinishEdit())
        return;
    m_host.ChangeHiddenColumns(gamelist::SetColumnsAfter(m_host.ListColumns().Hidden(), sets));
    // Taken from the mask as it now stands, not worked out again from the number of sets, so the
    // siblings end up with the same set columns. Their other columns keep their state, and the
    // callable list is passed over.
    const unsigned setsShown = m_host.ListColumns().Hidden() & gamelist::kSetColumns;
    if (m_bSyncColumns)
        for (IGameListHost* v : m_host.Pane().Lists())
            if (v != &m_host && v->Kind() != Callable)
                v->ColumnSetup().ShowColumns((v->ListColumns().Hidden() & ~gamelist::kSetColumns) | setsShown, false);
}

void CGameListColumnSetup::OnHideSets()
{
    if (m_host.Kind() == Callable || !m_host.FinishEdit())
        return;
    // A team list has its sets under the single column ColSet1, so the command toggles it and a
    // second use brings it back. In the other lists the bits are set with or, and repeating the
    // command changes nothing.
    if (m_host.IsTeam()) {
        ToggleColumn(gamelist::ColSet1, true);
        return;
    }
    m_host.ChangeHiddenColumns(m_host.ListColumns().Hidden() | gamelist::kSetColumns);
    hideInSiblings(gamelist::kSetColumns);
}

// These columns go through ToggleColumn, which hides the clicked column as long as it is shown and
// also takes care of the siblings. What falls through the switch is either a set column or one
// that cannot be hidden here.
void CGameListColumnSetup::OnHideColumn()
{
    using namespace gamelist;
    const int c = m_host.RowMenu().ClickedColumn();
    if (c < 0 || !m_host.FinishEdit())
        return;
    switch (c) {
    case ColCompetition:
    case ColGroup:
    case ColRound:
    case ColMatchNum:
    case ColStartTime: ToggleColumn(c, true); return;
    case ColCallable:
    case ColPrinted:
        if (m_host.Kind() == Callable)
            ToggleColumn(c, true);
        return;
    default: break;
    }
    if (c < ColSet1 || m_host.Kind() == Callable)
        return;
    if (m_host.IsTeam()) {
        OnHideSets();
        return;
    }
    // Only the clicked set goes, unlike OnHideSets. The menu state has already made sure that no
    // later set remains visible beside the gap.
    m_host.ChangeHiddenColumns(m_host.ListColumns().Hidden() | listview::ColumnBit(c));
    hideInSiblings(listview::ColumnBit(c));
}

// Adds bits to each sibling's own mask, so columns hidden there before stay hidden.
void CGameListColumnSetup::hideInSiblings(unsigned columns)
{
    if (m_bSyncColumns)
        for (IGameListHost* v : m_host.Pane().Lists())
            if (v != &m_host && v->Kind() != Callable)
                v->ColumnSetup().ShowColumns(v->ListColumns().Hidden() | columns, false);
}

// --- Widths ------------------------------------------------------------------------

gamelist::ColumnWidths CGameListColumnSetup::ShownWidths() const
{
    // Keyed by logical column, because the same visible position can mean different columns in two
    // lists. Hidden columns get no entry.
    gamelist::ColumnWidths widths;
    for (int c = 0; c < gamelist::kCatalogueColumns; ++c)
        if (m_host.ListColumns().IsShown(c)) {
            const int pos = m_host.ListColumns().VisiblePos(c);
            if (pos >= 0)
                widths.insert(c, m_host.List()->GetColumnWidth(pos));
        }
    return widths;
}

void CGameListColumnSetup::SetShownWidths(const gamelist::ColumnWidths& widths)
{
    CRepListCtrl* list = m_host.List();
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (!m_host.ListColumns().IsShown(it.key()))
            continue;
        const int pos = m_host.ListColumns().VisiblePos(it.key());
        // Setting a width raises the header's resize signal, so columns that already have the
        // right width are skipped.
        if (pos >= 0 && list->GetColumnWidth(pos) != it.value())
            list->SetColumnWidth(pos, it.value());
    }
}

// Gathers the widths of the lists in the pane, has the new ones calculated together and then
// applies them. A kind without a list keeps an empty entry. Nothing follows when synchronisation
// is off, the document is missing or the column is unknown.
void CGameListColumnSetup::OnColumnDragged(int column, int width)
{
    CZorDoc* d = m_host.Doc();
    if (!m_bSyncColumns || !d || column < 0)
        return;
    gamelist::ListWidths now;
    for (int k = 0; k < gamelist::kListKinds; ++k)
        if (IGameListHost* v = m_host.Pane().ListOf(ListKind(k)))
            now.list[k] = v->ColumnSetup().ShownWidths();
    const bool team = m_host.IsTeam();
    const bool twoTables = team && d->GetTablesPerMatch() == 2;
    const gamelist::ListWidths after = gamelist::ColumnWidthDragged(now, m_host.Kind(), column, width, team, twoTables);
    for (int k = 0; k < gamelist::kListKinds; ++k)
        if (IGameListHost* v = m_host.Pane().ListOf(ListKind(k))) {
            CGameListColumnSetup& setup = v->ColumnSetup();
            // The button is still down on the heading during a drag, so without this flag the
            // widths set here would count as new drags and call OnColumnDragged again. It is set
            // on the list whose header will send the signal.
            setup.m_bApplyingWidths = true;
            setup.SetShownWidths(after.list[k]);
            setup.m_bApplyingWidths = false;
        }
}

// Does the same round without asking for the synchronisation setting or requiring a document; with
// none, two tables are taken as not in use.
void CGameListColumnSetup::OnEqualWidths()
{
    CZorDoc* d = m_host.Doc();
    gamelist::ListWidths now;
    for (int k = 0; k < gamelist::kListKinds; ++k)
        if (IGameListHost* v = m_host.Pane().ListOf(ListKind(k)))
            now.list[k] = v->ColumnSetup().ShownWidths();
    const bool twoTables = d && m_host.IsTeam() && d->GetTablesPerMatch() == 2;
    const gamelist::ListWidths after = gamelist::EqualColumnWidths(now, m_host.Kind(), m_host.IsTeam(), twoTables);
    for (int k = 0; k < gamelist::kListKinds; ++k)
        if (IGameListHost* v = m_host.Pane().ListOf(ListKind(k)))
            v->ColumnSetup().SetShownWidths(after.list[k]);
}

void CGameListColumnSetup::OnSort()
{
    using namespace gamelist;
    if (!m_host.FinishEdit())
        return;
    const ListKind kind = m_host.Kind();
    const bool team = m_host.IsTeam();
    const CColumnModel& columns = m_host.ListColumns();
    const auto defaultOrder = [kind](SortInfo& info, int column) { SetDefaultSortOrder(info, FormOf(kind), column); };
    // The dialog edits the order through a pointer to sort. The return value tells the host
    // whether to go on: false after a cancelled dialog, true after a confirmed one.
    m_host.ChangeSortOrder([&](SortInfo& sort) {
        // An order not loaded yet is fetched from the list's section first, so the dialog does not
        // open empty. The starting column is table 1 for the current list and the competition for
        // the others.
        if (sort.entries.isEmpty())
            sort.Load(columns.Section(), kind == Current ? ColTable1 : ColCompetition,
                      [&](int column) { defaultOrder(sort, column); });
        CSortDlg dlg(&m_host.Window());
        dlg.m_pSortInfo = &sort;
        dlg.m_columnMask = ColumnsOf(kind, team).sortable;
        dlg.m_titles.clear();
        // Titles are added for hidden columns too, so that a title's index equals its logical
        // column and fits the bits of m_columnMask.
        for (int c = 0; c < columns.Columns(); ++c)
            dlg.m_titles << LookOf(c, kind, team, columns.IsShown(ColTable2)).title;
        dlg.m_defaultOrder = defaultOrder;
        if (dlg.DoModal() != IDOK)
            return false;
        // A confirmed order applies to the list in either case; it is written to the section only
        // if the user asked for that in the dialog.
        if (dlg.m_bSaveOrder)
            sort.Save(columns.Section());
        return true;
    });
}
