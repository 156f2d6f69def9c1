/*
 * Shows a tournament's competitions as an editable list, with a panel for the stage settings of
 * the one selected competition below it. Records become rows through RowCells, one text per
 * column; edited texts go back through the same structure, are checked by CCompRowChecker and
 * written to the record by CCompRowWriter. Side effects of a store or a deletion are collected in
 * members (pending hints, reset qualifications, tables to reallocate) and used up by ChangeHint
 * and NotifyDataChanged. Team and individual tournaments share the code; m_bTeam picks columns,
 * titles, menus and rules. Column numbers, visible positions and display order are three different
 * things, and the code converts between them throughout.
 */
#include "competitions/view/ui/CompetitionsView.h"
#include "competitions/view/ui/CompetitionsViewCommands.h"
#include "ResourceIds.h"
#include "kit/ui/ViewActivation.h"

#include "competitions/view/CompCellRules.h"
#include "competitions/view/CompDeleter.h"
#include "competitions/view/CompStages.h"
#include "competitions/view/CompViewServices.h"
#include "competitions/view/ui/StagePanel.h"
#include "competitions/CompEntries.h"

#include "kit/ListViewTypes.h"
#include "kit/ListRecordWriter.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "kit/ui/MainFrameAccess.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/CommandRouter.h"
#include "ui/ListCtrl.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "stringids/tournament.h"
#include "foundation/util/FeeText.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>

using namespace compview;

// The fields of the table each column shows and writes.
QStringList competitionsViewStoredFields(int column);

CCompetitionsView::CCompetitionsView(QWidget* parent)
    : CDocListView(listview::form::Competitions, IDS_COMPVIEW_CAPTION, hint::sender::Competitions, parent)
{
    // The stored fields and reference columns tell the base which table fields stand behind a
    // cell, so they are set before any row is read or edited.
    SetStoredFields(&competitionsViewStoredFields);
    // A class deleted meanwhile is named as the list knew it (the second class follows the first, often unseen).
    const auto className = [this](long id) { return m_lookups.ClassName(id); };
    SetReferenceColumns({{Class, QStringLiteral("ClassID"), QStringLiteral("Classes"), className},
                         {Class2, QStringLiteral("ClassID2"), QStringLiteral("Classes"), className}});
    // The commands object registers its handlers and its enabling states through these two
    // functions, so they end up in the view's own command maps.
    const zor::kit::CommandMap map{
        [this](unsigned id, std::function<void()> handler) { MapCommand(id, std::move(handler)); },
        [this](unsigned id, std::function<void(CCmdUI*)> state) { MapUpdate(id, std::move(state)); }};
    m_commands = std::make_unique<CCompetitionsViewCommands>(*this, map);
    m_stagePanel = new CStagePanel(this);
    m_stagePanel->Create(this);
    m_stagePanel->show();
    // The panel writes the stage settings itself; the view only learns the outcome here and brings
    // the list up to date. The selection signal below passes false because a mere change of row is
    // no reason to reload the panel's data.
    m_stagePanel->onStored = [this](const CStagePanelStore::Outcome& outcome) { afterStageStored(outcome); };
    connect(&m_listCtrl, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW&) { syncStagePanel(false); });
}

// Defaulted here and not in the class, because destroying the unique_ptr m_commands needs the
// complete CCompetitionsViewCommands type.
CCompetitionsView::~CCompetitionsView() = default;

// --- Set-up ---------------------------------------------------------------------------------

void CCompetitionsView::OnInitialUpdate()
{
    // Without a document nothing below is set up. ReadDocKind comes first because the steps that
    // follow depend on m_bTeam.
    CZorDoc* d = ReadDocKind();
    if (!d)
        return;
    zor::WaitCursor wait;
    // Section, record set, names and panel are made ready before the base's initial update:
    // InsertRecordItem reads m_set and m_lookups for every row, and the two kinds of tournament
    // keep their column layout in separate sections.
    m_columns.SetSection(m_bTeam ? QStringLiteral("ViewTeamCompetitions") : QStringLiteral("ViewCompetitions"));
    MakeOwnSet(m_set, d);
    m_lookups.Load(*d, m_bTeam);
    m_stagePanel->Attach(d, m_bTeam, this);
    CZorView::OnInitialUpdate();
    // Whoever hid the start time before the end time existed has no width for the end time.
    if (!m_columns.IsShown(Start) && m_columns.IsShown(End) && m_columns.StoredWidth(End) <= 0)
        ChangeHiddenColumns(m_columns.Hidden() | Bit(End));
    // The column menu comes from a resource of its own for each kind. With no router or no
    // template the view simply has no such menu from here.
    if (zor::CommandRouter* router = zor::CommandRouter::Main()) {
        if (const zor::MenuTemplate* t = zor::Resources().FindMenu(m_bTeam ? IDR_COMPCOLS_TEAM : IDR_COMPCOLS_INDIV)) {
            auto* menu = new QMenu;
            router->FillMenu(menu, t->items);
            SetColumnMenu(menu);
        }
    }
    setWindowTitle(zor::LoadString(IDS_COMPVIEW_CAPTION));
    ConnectMdiActivation(this, [this](bool active) { OnActivateView(active); });
    updateRefuseEdit();
}

void CCompetitionsView::ResizeListCtrl(int type, int cx, int cy)
{
    // The base lays out the list first, then the panel's share is cut off. With cx 800, cy 600 and
    // a panel 100 high, the list starts at 780 x 575 and shrinks to 575 - 100 - 4 = 471; the panel
    // goes 4 pixels below it. The size comparison keeps a list the base did not just size from
    // being shortened a second time.
    CZorView::ResizeListCtrl(type, cx, cy);
    if (!m_stagePanel)
        return;
    const int panel = m_stagePanel->PanelHeight();
    const QPoint at = m_listCtrl.pos();
    // The base sized the list to the view; the stage row takes its bottom.
    if (m_listCtrl.size() == QSize(qMax(0, cx - 20), qMax(0, cy - 25)))
        m_listCtrl.resize(m_listCtrl.width(), qMax(0, m_listCtrl.height() - panel - 4));
    m_stagePanel->setGeometry(at.x(), at.y() + m_listCtrl.height() + 4, qMax(0, cx - 2 * at.x()), panel);
}

void CCompetitionsView::syncStagePanel(bool reload)
{
    if (!m_stagePanel)
        return;
    // Both counts must be one: the rows selected and the records behind them. A selection that is
    // a single row but no single stored competition hides the panel, as does a multiple selection.
    const QList<long> ids = SelectedRecordIDs();
    const bool one = m_listCtrl.GetSelectedCount() == 1 && ids.size() == 1;
    if (!one) {
        m_stagePanel->HidePanel();
        return;
    }
    m_stagePanel->ShowCompetition(ids.first(), reload);
}

void CCompetitionsView::afterStageStored(const CStagePanelStore::Outcome& outcome)
{
    // The order matters: the participant count is corrected first, for the competition the panel
    // still shows, then the list is read again so that it displays the new count, and last the
    // panel is reloaded for whatever is selected after the refill.
    CZorDoc* d = doc();
    if (!d)
        return;
    // The store announced its change; the counts follow after the qualification marks went (the check may ask).
    if (outcome.qualifiedReset) {
        CCompEntries entries(d);
        entries.CheckParticipantCount(m_stagePanel->CompetitionID());
    }
    if (outcome.refresh || (outcome.hint & (hint::CompParticipants | hint::Games))) {
        RefillList(true);
        UpdatePartCompetitionColumn();
    }
    syncStagePanel(true);
}

void CCompetitionsView::OnActivateView(bool activate)
{
    CZorView::OnActivateView(activate);
    if (!activate)
        return;
    // The menu actions belong to the main window's router and are shared, so the view sets them on
    // every activation and leaves them alone when it is deactivated.
    AdaptMenuToKind(m_bTeam ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL);
    zor::kit::ApplyClubsCommand(GetDocument(), m_bMini);
    // A submenu whose every item belongs to the other kind goes too.
    if (IMainFrameAccess* frame = IMainFrameAccess::Of(GetDocument())) {
        // Works from the innermost menu outwards: a submenu's own visibility is settled before it
        // is counted, so a menu holding nothing but emptied submenus disappears too. Separators do
        // not count as content. As visibility is set both ways, a submenu hidden earlier returns
        // once one of its items is visible again. The lambda is a std::function because it calls
        // itself.
        std::function<bool(QMenu*)> hideEmpty = [&](QMenu* menu) {
            bool any = false;
            for (QAction* a : menu->actions()) {
                if (QMenu* sub = a->menu())
                    a->setVisible(hideEmpty(sub));
                if (!a->isSeparator() && a->isVisible())
                    any = true;
            }
            return any;
        };
        // The result for the top level is not used: the entries of the menu bar itself stay, only
        // what lies inside them is hidden.
        for (QAction* a : frame->MainMenuBar()->actions())
            if (QMenu* menu = a->menu())
                hideEmpty(menu);
    }
}

void CCompetitionsView::AdaptMenuToKind(int kind)
{
    zor::CommandRouter* router = zor::CommandRouter::Main();
    if (!router)
        return;
    // Kind 0 marks a column that both kinds of tournament have; its show and hide commands stay
    // visible in either case.
    for (const ColumnCommand& c : ColumnCommands())
        for (unsigned id : {c.show, c.hide})
            router->Action(id)->setVisible(c.kind == 0 || c.kind == kind);
    const bool team = kind == TOURNEY_KIND_TEAM;
    for (unsigned id : {ID_CV_PLAY_SYSTEM_2, ID_CV_PLAY_SYSTEM_3, ID_CV_PLAY_SYSTEM_4, ID_CV_MORE_PLAY_SYSTEMS,
                        ID_CV_NEW_PLAY_SYSTEM, ID_CV_EXTENDED_PLAY_SYSTEM, ID_CV_MAX_TEAMS_SET, ID_CV_MAX_TEAMS_CLEAR})
        router->Action(id)->setVisible(team);
    for (unsigned id : {ID_CV_MAX_PLAYERS_SET, ID_CV_MAX_PLAYERS_CLEAR})
        router->Action(id)->setVisible(!team);
    // "&2. Klasse" stays in a mini championship's menu, disabled by its update handler.
}

void CCompetitionsView::DefineColumns(CColumnModel::Definition& d)
{
    // Whether any competition has a part is asked of the file each time the columns are defined,
    // and m_bHasPart keeps the answer. UpdatePartCompetitionColumn later compares against it to
    // see whether the layout must change.
    m_bHasPart = false;
    if (CZorDoc* document = doc()) {
        CCompetitionsSet parts(document, document->GetDatabase());
        parts.m_strFilter = QStringLiteral("PartCompetition Is Not NULL And PartCompetition <> ''");
        parts.Open();
        m_bHasPart = !parts.IsEOF();
    }
    // Which columns exist, which are fixed and which belong to the standard and important sets
    // depends on the kind and on whether this is a mini championship.
    const Masks m = MasksFor(m_bTeam, m_bMini);
    d.columns = ColumnCount;
    d.all = m.all;
    // Without any part competition the column starts hidden and leaves the sets; its command still shows it.
    if (!m_bHasPart)
        d.withheld = Bit(Part);
    d.fixed = m.fixed;
    d.defaultStandard = m.standard;
    d.defaultImportant = m.important;
    d.defaultOrder = DefaultOrder(m_bTeam);
    m_columns.SetLocked(m.locked);
}

QList<int> CCompetitionsView::GetDefaultColumnWidths() const
{
    return DefaultWidths(m_bTeam);
}

CZorView::ListColumn CCompetitionsView::ColumnDefinition(int column) const
{
    // The width starts from the default of the kind, or 80 where there is none, and is raised at
    // the end to the title's width plus 16. A default of 50 with a title 60 pixels wide thus gives
    // 76.
    ListColumn c;
    c.width = DefaultWidths(m_bTeam).value(column, 80);
    c.format = Centred(column) ? LVCFMT_CENTER : LVCFMT_LEFT;
    c.edit = EditType(column);
    switch (column) {
    case Name: c.title = zor::LoadString(IDS_TABLE_COMPETITIONS); break;
    case Class: c.title = zor::LoadString(IDS_TABLE_CLASSES); break;
    case Class2: c.title = zor::LoadString(IDS_COMPVIEW_SECOND_CLASS) + zor::LoadString(IDS_TABLE_CLASSES); break;
    case Type: c.title = zor::LoadString(m_bTeam ? IDS_OVERVIEW_PLAY_SYSTEM : IDS_OVERVIEW_TYPE); break;
    case PlayMode: c.title = zor::LoadString(IDS_OVERVIEW_PLAY_MODE); break;
    case WinSets: c.title = zor::LoadString(IDS_COMPVIEW_COL_SETS); break;
    case Participants: c.title = zor::LoadString(m_bTeam ? IDS_OVERVIEW_TEAM_COUNT : IDS_TABLE_PARTICIPANTS); break;
    case Start: c.title = zor::LoadString(IDS_OVERVIEW_START_TIME); break;
    case End: c.title = zor::LoadString(IDS_OVERVIEW_END_TIME); break;
    case Fee: c.title = zor::LoadString(IDS_COMPVIEW_COL_FEE); break;
    case Part: c.title = zor::LoadString(IDS_OVERVIEW_PART); break;
    case Stage: c.title = zor::LoadString(IDS_COMPVIEW_COL_STAGE); break;
    case Limit: c.title = zor::LoadString(m_bTeam ? IDS_COMPVIEW_COL_TEAM_LIMIT : IDS_COMPVIEW_COL_LIMIT); break;
    case Sex: c.title = zor::LoadString(IDS_COMPVIEW_COL_SEX); break;
    default: c.title = zor::LoadString(IDS_UNKNOWN); break;
    }
    // A column is at least as wide as its title in this font.
    c.width = qMax(c.width, m_listCtrl.fontMetrics().horizontalAdvance(c.title) + 16);
    return c;
}

QList<ColMask> CCompetitionsView::ColumnLinks() const
{
    QList<ColMask> links;
    if (!m_bTeam) {
        // Unticking the class unticks the second class; ticking the second class ticks the class.
        links << ColMask{Class, 0, int(Bit(Class2)), 6, 0} << ColMask{Class2, int(Bit(Class)), 0, 6, 0};
    }
    // Start and end time go together.
    const int times = int(Bit(Start) | Bit(End));
    links << ColMask{Start, 0, 0, times, times} << ColMask{End, 0, 0, times, times};
    return links;
}

// --- Rows ---------------------------------------------------------------------------------

int CCompetitionsView::InsertRecordItem(int row, bool insert)
{
    CCompetitionsSet& s = *m_set;
    CZorDoc* d = doc();
    // The record set identifies a field by the address of its member, which is why the members
    // themselves are passed here and not their values.
    auto isNull = [&](const void* member) { return s.IsFieldNull(member); };
    // The parameter has to be a reference: a copy would have an address of its own, and the null
    // test would no longer find the field.
    auto shortText = [&](const short& v) { return isNull(&v) ? QString() : QString::number(v); };
    // Only the rewriting of an existing row counts as duplicating; a row being inserted meanwhile
    // shows its record unchanged.
    const bool duplicating = Edit().IsDuplicating() && !insert;

    RowCells cells;
    // The common name goes first and the stored name stands in when there is none; NameCell adds
    // the stage text.
    cells[Name] = NameCell(s.m_CommonName.isEmpty() && !isNull(&s.m_Name) ? s.m_Name : s.m_CommonName,
                           isNull(&s.m_TourneyStageText) ? QString() : s.m_TourneyStageText);
    const long classID = isNull(&s.m_ClassID) ? 0 : s.m_ClassID;
    // A duplicate's class and second class are chosen anew.
    if (!duplicating) {
        cells[Class] = m_lookups.ClassName(classID);
        // A second class is shown only beside a first one, even if the record holds its ID.
        if (classID && !isNull(&s.m_ClassID2))
            cells[Class2] = m_lookups.ClassName(s.m_ClassID2);
    }
    if (m_bTeam)
        cells[Type] = isNull(&s.m_TeamPlaySystem) ? QString() : m_lookups.PlaySystemName(s.m_TeamPlaySystem);
    else if (!isNull(&s.m_CompType))
        cells[Type] = TypeTexts().value(s.m_CompType);
    if (!isNull(&s.m_PlayMode))
        cells[PlayMode] = PlayModeTexts().value(s.m_PlayMode);
    cells[WinSets] = shortText(s.m_WinSets);
    // A duplicate starts without entries and, further down, without an end time, while its start
    // time is taken over from the original.
    cells[Participants] = duplicating ? QStringLiteral("0") : shortText(s.m_ParticipCnt);
    if (d) {
        if (!isNull(&s.m_StartDate))
            cells[Start] = d->FormatStartTime(s.m_StartDate);
        if (!isNull(&s.m_EndTime) && !duplicating)
            cells[End] = d->FormatStartTime(s.m_EndTime);
    }
    if (!isNull(&s.m_EntryFee) && !s.m_EntryFee.isEmpty())
        cells[Fee] = zor::FormatFee(s.m_EntryFee);
    cells[Part] = isNull(&s.m_PartCompetition) ? QString() : s.m_PartCompetition;
    cells[Stage] = shortText(s.m_TourneyStage);
    // A limit of zero or less leaves the cell empty just like a null field, so "0" never appears
    // there.
    if (!isNull(&s.m_MaxParticipCnt) && s.m_MaxParticipCnt > 0)
        cells[Limit] = QString::number(s.m_MaxParticipCnt);
    cells[Sex] = isNull(&s.m_Sex) ? QString() : s.m_Sex;

    // The sort values are kept per competition ID because they are not among the cells' texts in
    // this form. Nulls become stage 1 and offset 0, the same pair Param uses for an ID it does not
    // know.
    m_sortParams.insert(
        s.m_ID, {isNull(&s.m_TourneyStage) ? 1 : s.m_TourneyStage, isNull(&s.m_RankOffset) ? 0 : s.m_RankOffset});
    return WriteRowCells(row, insert, s.m_ID, cells.text.data(), ColumnCount);
}

long CCompetitionsView::Param(quintptr item, int index) const
{
    const QPair<long, long> p = m_sortParams.value(long(item), {1, 0});
    return index == 0 ? p.first : p.second;
}

RowCells CCompetitionsView::cellsOfRow(int row) const
{
    // Hidden columns stay empty here. The shown mask travels along so that the reader of the cells
    // can tell a hidden column from one the user left blank.
    RowCells cells;
    cells.shown = m_columns.Shown();
    for (int c = 0; c < ColumnCount; ++c)
        if (m_columns.IsShown(c))
            cells[c] = m_listCtrl.GetItemText(row, m_columns.VisiblePos(c));
    return cells;
}

RowCells CCompetitionsView::cellsOfPieces(const QStringList& pieces) const
{
    // The editors' texts come in display order.
    RowCells cells;
    cells.shown = m_columns.Shown();
    // Each entry of the order is a visible position, not a column number. With the order 1, 0 the
    // first text belongs to the column at visible position 1 and the second to the one at position
    // 0. If the list reports no order, the positions count up from 0.
    QList<int> order = m_columns.ListColumnOrder();
    if (order.isEmpty())
        for (int i = 0; i < m_columns.ShownCount(); ++i)
            order << i;
    for (int i = 0; i < pieces.size() && i < order.size(); ++i) {
        const int column = m_columns.ColumnFromVisiblePos(order[i]);
        if (column >= 0)
            cells[column] = pieces[i];
    }
    return cells;
}

QStringList CCompetitionsView::piecesOfCells(const RowCells& cells, int count) const
{
    // The way back from cellsOfPieces: the same order and the same fallback must be used in both,
    // or texts would land in foreign columns. The count limits the result to the number of pieces
    // that came in.
    QList<int> order = m_columns.ListColumnOrder();
    if (order.isEmpty())
        for (int i = 0; i < m_columns.ShownCount(); ++i)
            order << i;
    QStringList pieces;
    for (int i = 0; i < count && i < order.size(); ++i)
        pieces << cells[m_columns.ColumnFromVisiblePos(order[i])];
    return pieces;
}

RowContext CCompetitionsView::contextOf(int row) const
{
    // Gathers what the checker needs beyond the cells: the competition's ID (0 for a new one or
    // for no row), the columns changed so far, the name still standing in the list, and the names
    // of all other competitions.
    RowContext c;
    c.id = row >= 0 ? long(m_listCtrl.GetItemData(row)) : 0;
    c.changed = Edit().ChangedColumns();
    c.partShown = m_columns.IsShown(Part);
    const int namePos = m_columns.VisiblePos(Name);
    const int partPos = m_columns.IsShown(Part) ? m_columns.VisiblePos(Part) : -1;
    if (row >= 0)
        c.listName = m_listCtrl.GetItemText(row, namePos);
    for (int r = 0; r < m_listCtrl.GetItemCount(); ++r) {
        // The row itself is left out, as its own name is no clash, and so is the empty append row,
        // whose item data is 0.
        if (r == row || m_listCtrl.GetItemData(r) == 0)
            continue;
        c.others << NameRow{m_listCtrl.GetItemText(r, namePos),
                            partPos >= 0 ? m_listCtrl.GetItemText(r, partPos) : QString()};
    }
    return c;
}

// --- Editing ---------------------------------------------------------------------------

int CCompetitionsView::OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text)
{
    // The row number is valid only during the base call. StoreEditedText needs it for the row's
    // context and for taking cells back; outside the call it is -1, which stands for no row.
    m_nEditRow = row;
    const int answer = CZorView::OnEndLabelEdit(list, row, itemData, text);
    m_nEditRow = -1;
    return answer;
}

bool CCompetitionsView::StoreEditedText(const QString& text, QString& result)
{
    CZorDoc* d = doc();
    // The text holds one piece per editor, separated by tabs. The result is put together again the
    // same way, since the checker may have changed cells on the way.
    const QStringList pieces = text.split(QLatin1Char('\t'));
    RowCells cells = cellsOfPieces(pieces);
    const RowContext context = contextOf(m_nEditRow);
    if (!d)
        return false;
    for (const int column : {int(Class), int(Class2)}) {
        if (!cells.Shown(column))
            continue;
        // The ID of the list entry picked in the editor, or 0 if there is none; it tells classes
        // of the same name apart where the text alone cannot.
        cells.chosen[size_t(column)] = ChosenID(column).value_or(0);
        const QString name = cells[column].trimmed();
        if (RefuseNamesake(column, name, m_lookups.ClassesNamed(name)))
            return false;
    }
    refreshClassesFor(cells);
    CCompRowChecker checker(*d, m_lookups, m_bTeam);
    const bool accepted = checker.CheckRow(cells, context);
    // Done before looking at the verdict, because a refused row, too, must lose the change marks
    // of the cells the checker cleared.
    takeBackCleared(m_nEditRow, checker.ClearedChanges(), checker.TakenBack());
    if (!accepted)
        return false;
    // A new row without a name is no error once the check has passed: it ends the edit with an
    // empty text. An existing competition does not take this way out.
    if (context.id <= 0 && cells[Name].trimmed().isEmpty()) {
        result = QString();
        return true;
    }
    // The name was checked against the rows shown; the store writes it while no other competition took it.
    const long ownID = qMax(0L, context.id);
    // Cells and ID are captured by value and the document is fetched anew, so the test does not
    // lean on the locals of this call. An ID of 0 stands for a new competition, which has no
    // record of its own to leave out of the search.
    const zor::kit::CQuestionBasis nameFree(
        [this, cells, ownID] {
            CZorDoc* now = doc();
            return now && CCompRowWriter(*now, m_lookups, m_bTeam, m_bMini).NameTakenInFile(cells, ownID)
                       ? QStringLiteral("taken")
                       : QString();
        },
        QString());
    NoteRowAsked(Name, cells[Name], nameFree);
    // The part is noted with the same test as the name, because the two together tell competitions
    // apart; contextOf pairs them likewise.
    if (cells.Shown(Part))
        NoteRowAsked(Part, cells[Part], nameFree);
    result = piecesOfCells(cells, int(pieces.size())).join(QLatin1Char('\t'));
    return true;
}

// One field may stand under several columns: Sex is written by way of the class, the type and its
// own column, Name by way of the name, the play mode and the part. When a column comes to write
// another field, it has to be added here. An unknown column gives an empty list.
QStringList competitionsViewStoredFields(int column)
{
    // The name is made of the common name, the part and the stage; the class
    // and the type decide the sex (and a mixed class its partner class).
    switch (column) {
    case Name: return {QStringLiteral("Name"), QStringLiteral("CommonName"), QStringLiteral("TourneyStageText")};
    case Class: return {QStringLiteral("ClassID"), QStringLiteral("ClassID2"), QStringLiteral("Sex")};
    case Class2: return {QStringLiteral("ClassID2")};
    case Type: return {QStringLiteral("CompType"), QStringLiteral("TeamPlaySystem"), QStringLiteral("Sex")};
    // A new play mode resets the second stage: the first stage loses its stage text.
    case PlayMode: return {QStringLiteral("PlayMode"), QStringLiteral("Name"), QStringLiteral("TourneyStageText")};
    case WinSets: return {QStringLiteral("WinSets")};
    case Participants: return {QStringLiteral("ParticipCnt")};
    case Start: return {QStringLiteral("StartDate")};
    case End: return {QStringLiteral("EndTime")};
    case Fee: return {QStringLiteral("EntryFee")};
    case Part: return {QStringLiteral("PartCompetition"), QStringLiteral("Name")};
    case Stage: return {QStringLiteral("TourneyStage")};
    case Limit: return {QStringLiteral("MaxParticipCnt")};
    case Sex: return {QStringLiteral("Sex")};
    default: return {};
    }
}

void CCompetitionsView::refreshClassesFor(const RowCells& cells)
{
    // A class another computer made after the list was read is known once the classes are read again.
    CZorDoc* d = doc();
    if (!d)
        return;
    // One missing class is enough to read them all, hence the return after the first load. Blank
    // and hidden cells are passed over. A name that is still unknown afterwards is left for the
    // checker to judge.
    for (const int column : {int(Class), int(Class2)})
        if (cells.Shown(column) && !cells[column].trimmed().isEmpty() &&
            !m_lookups.ClassOf(cells[column].trimmed(), cells.chosen[size_t(column)])) {
            m_lookups.LoadClasses(*d);
            return;
        }
}

void CCompetitionsView::ReloadNames()
{
    if (CZorDoc* d = doc())
        m_lookups.LoadClasses(*d);
}

void CCompetitionsView::WriteItemToRecord(int row)
{
    CZorDoc* d = doc();
    if (!d)
        return;
    CCompetitionsSet& s = *m_set;
    // Play mode and sets are noted before the writer overwrites the record's fields. -1 stands for
    // null, so going from mode 1 to no mode counts as a change; a new record has no old values,
    // and the comparisons below skip it.
    const bool adding = s.GetEditMode() == dbEditAdd;
    const int oldMode = adding || s.IsFieldNull(&s.m_PlayMode) ? -1 : s.m_PlayMode;
    const int oldSets = adding || s.IsFieldNull(&s.m_WinSets) ? -1 : s.m_WinSets;
    CCompRowWriter writer(*d, m_lookups, m_bTeam, m_bMini);
    RowCells cells = cellsOfRow(row);
    // The cells come from the list's texts, which carry no IDs, so the classes picked in the
    // editors are added here.
    for (const int column : {int(Class), int(Class2)})
        cells.chosen[size_t(column)] = ChosenID(column).value_or(0);
    // The hints are added, not assigned, and wait in m_lPendingHint until ChangeHint collects
    // them.
    m_lPendingHint |= writer.Write(s, cells, Edit().IsDuplicating() ? Edit().DuplicateID() : 0);
    const int newMode = s.IsFieldNull(&s.m_PlayMode) ? -1 : s.m_PlayMode;
    const int newSets = s.IsFieldNull(&s.m_WinSets) ? -1 : s.m_WinSets;
    if (!adding && oldMode != newMode) {
        m_lPendingHint |= kStageSettings;
        // The entries qualified for the old second stage are no longer.
        if (!m_bTeam && ResetQualified(*d, s.m_ID))
            m_qualifiedReset << s.m_ID;
    }
    if (!adding && oldSets != newSets)
        m_lPendingHint |= kStageSettings;
}

void CCompetitionsView::OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text)
{
    // Pending hints and reset qualifications belong to one store. They are emptied before and
    // after it, so nothing left over from a store that was not completed is announced with the
    // next one. NotifyDataChanged must therefore run within the base call to find the
    // qualifications.
    m_lPendingHint = 0;
    m_qualifiedReset.clear();
    CZorView::OnSetDispInfo(list, row, itemData, text);
    m_qualifiedReset.clear();
    m_lPendingHint = 0;
    // A row that stays in edit is read again once it is stored.
    if (m_bRefillAfterStore && Edit().LastStore() != CListRecordWriter::Result::Kept) {
        m_bRefillAfterStore = false;
        RefillList(true);
    }
    updateRefuseEdit();
}

long CCompetitionsView::ChangeHint()
{
    // Collecting also clears: a second call without a new store or deletion returns the plain
    // competitions hint.
    const long hint = hint::Competitions | m_lPendingHint | m_lDeleteHints;
    m_lPendingHint = 0;
    m_lDeleteHints = 0;
    return hint;
}

void CCompetitionsView::NotifyDataChanged()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    // What follows the committed store is its own write and says so itself.
    long more = 0;
    // Counts after the qualification marks went: the participant check may ask.
    if (!m_qualifiedReset.isEmpty()) {
        CCompEntries entries(d);
        for (long id : std::as_const(m_qualifiedReset))
            entries.CheckParticipantCount(id);
        m_qualifiedReset.clear();
        more |= hint::Competitions | hint::CompParticipants;
        RefillList(true);
    }
    // The list is taken over and emptied before the reallocation starts, so a further notification
    // during it does not start the work again. One reallocation covers all deleted competitions,
    // however many IDs were noted.
    const QList<long> reallocate = m_deleteReallocate;
    m_deleteReallocate.clear();
    if (!reallocate.isEmpty()) {
        ICompViewServices::Of(*d).ReallocateAllTables(*d);
        more |= hint::Competitions;
    }
    // One announcement for everything that followed, with the view itself given as the sender.
    if (more)
        d->AnnounceChange(more, nullptr, this);
}

void CCompetitionsView::OnEditRefused(CRepListCtrl*, int, quintptr)
{
    AfxMessageBox(m_bTeam ? IDS_COMPVIEW_NEED_CLASS_SYSTEM : IDS_COMPVIEW_NEED_CLASS_TYPE, MB_OK | MB_ICONINFORMATION);
}

void CCompetitionsView::updateRefuseEdit()
{
    // A new competition needs its class and its type (play system).
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    // Item data 0 marks the append row. Existing competitions can be edited with class or type
    // hidden; a new one cannot, as there would be no cell in which to enter them. The flag depends
    // on the selection and on the shown columns, so it is set anew after either may have changed.
    const bool appendRow = row >= 0 && m_listCtrl.GetItemData(row) == 0;
    m_listCtrl.SetRefuseEdit(appendRow && (!m_columns.IsShown(Class) || !m_columns.IsShown(Type)));
}

void CCompetitionsView::OnCellFillList(CRepListCtrl*, unsigned editorId, CComboListbox* box)
{
    box->clear();
    // Editor IDs count from a base ID by visible position, so hiding a column shifts them; the
    // column has to be looked up each time.
    const int column = m_columns.ColumnFromVisiblePos(int(editorId - listview::kCellEditorBaseId));
    switch (column) {
    case Class:
    case Class2:
        // Each entry carries its class's ID: a class taken from the list is that one, namesake or not.
        for (const ClassInfo& c : m_lookups.Classes())
            (new QListWidgetItem(c.name, box))->setData(Qt::UserRole, qlonglong(c.id));
        break;
    case Type:
        if (m_bTeam)
            for (int i = 0; i < m_lookups.PlaySystems().GetCount(); ++i)
                box->addItem(m_lookups.PlaySystems().GetText(i));
        else
            box->addItems(TypeTexts());
        break;
    case PlayMode: box->addItems(PlayModeTexts()); break;
    case WinSets: box->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}); break;
    default: break;
    }
}

int CCompetitionsView::OnCellCheck(CRepListCtrl*, unsigned editorId, QWidget*)
{
    CZorDoc* d = doc();
    const int column = m_columns.ColumnFromVisiblePos(int(editorId - listview::kCellEditorBaseId));
    if (!d || column < 0 || !m_listCtrl.IsEditing())
        return 0;
    const int row = m_listCtrl.GetEditItem();
    // The texts are read from the open editors, not from the list, which still shows the state
    // before the edit. Each editor's picked entry goes along as an ID, 0 if there is none.
    RowCells cells;
    cells.shown = m_columns.Shown();
    for (int c = 0; c < ColumnCount; ++c)
        if (m_columns.IsShown(c))
            if (const CCtrlElem* e = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(c))) {
                cells[c] = e->GetText();
                cells.chosen[size_t(c)] = e->Choice().isValid() ? long(e->Choice().toLongLong()) : 0;
            }
    // An empty name may be left while the row is still being filled in; StoreEditedText deals with
    // it when the row is finished.
    if (column == Name && cells[Name].trimmed().isEmpty())
        return 0;
    // The checker may change other cells than the one being left. Comparing with this copy finds
    // them, and only those editors get a new text. A return of -1 refuses the cell, 0 accepts it.
    const RowCells before = cells;
    refreshClassesFor(cells);
    CCompRowChecker checker(*d, m_lookups, m_bTeam);
    const bool accepted = checker.CheckCell(column, cells, contextOf(row));
    takeBackCleared(row, checker.ClearedChanges(), checker.TakenBack());
    if (!accepted)
        return -1;
    for (int c = 0; c < ColumnCount; ++c)
        if (m_columns.IsShown(c) && cells[c] != before[c])
            if (CCtrlElem* e = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(c)))
                e->SetText(cells[c]);
    return 0;
}

void CCompetitionsView::takeBackCleared(int row, unsigned cleared, unsigned takenBack)
{
    // The two masks do different things: columns in cleared merely lose their change mark (changed
    // 0110 with cleared 0100 leaves 0010), while those in takenBack also get the list's text back.
    // Without a row there is no such text, so only the marks go.
    m_edit.SetChangedColumns(m_edit.ChangedColumns() & ~cleared);
    if (row < 0)
        return;
    // A started competition's refused cell shows the list's value again (the row's commit too:
    // with its bit cleared, the value typed would otherwise be stored on the next Enter).
    for (int c = 0; c < ColumnCount; ++c)
        if ((takenBack & Bit(c)) && m_columns.IsShown(c))
            if (CCtrlElem* e = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(c)))
                e->SetText(m_listCtrl.GetItemText(row, m_columns.VisiblePos(c)));
}

// --- Deleting -----------------------------------------------------------------------------

int CCompetitionsView::QueryDeleteRecord(int row, long id)
{
    CZorDoc* d = doc();
    if (id <= 0 || !d)
        return listview::KeepRow;
    CCompetitionsSet s(d, d->GetDatabase());
    s.m_strFilter = QStringLiteral("ID = %1").arg(id);
    s.Open();
    // A competition that is no longer in the file leaves its row to the next refill.
    if (s.IsEOF())
        return listview::KeepRow;
    const QString name = m_listCtrl.GetItemText(row, m_columns.VisiblePos(Name));
    // Only a competition with entries is asked for; the others go without a question.
    if (s.IsFieldNull(&s.m_ParticipCnt) || s.m_ParticipCnt <= 0)
        return listview::DeleteRow;
    // Declining keeps this one row; stopping ends the whole run, so the remaining selected
    // competitions are not asked for any more.
    if (m_deleteQuestion.Ask(zor::FormatString(IDS_COMPVIEW_DELETE_WITH_ENTRIES, name)))
        return listview::DeleteRow;
    return m_deleteQuestion.Stopped() ? listview::StopRun : listview::KeepRow;
}

QString CCompetitionsView::DeleteBasis(long id)
{
    // The competition as the question named it (and whether it has entries).
    CZorDoc* d = doc();
    return d && id > 0 ? zor::rows::RecordBasis(d->GetDatabase(), QStringLiteral("Competitions"), id) : QString();
}

void CCompetitionsView::DeleteRecordData(long id)
{
    CZorDoc* d = doc();
    if (!d)
        return;
    CCompDeleter deleter(*d, m_bTeam);
    // The hints add up over all competitions of a run, and the reallocation is only noted here;
    // NotifyDataChanged carries it out once for the whole run.
    deleter.Delete(id);
    m_lDeleteHints |= deleter.Hints();
    if (deleter.NeedsTableReallocation() && !m_deleteReallocate.contains(id))
        m_deleteReallocate << id;
}

// --- Hints and columns ----------------------------------------------------------------------

void CCompetitionsView::OnUpdateHint(long hint, CObject*)
{
    CZorDoc* d = doc();
    if (!d)
        return;
    // The classes are read before any refill is requested, because the rows take their class names
    // from m_lookups.
    if (hint & hint::Classes)
        m_lookups.LoadClasses(*d);
    if (hint & (hint::Classes | hint::Competitions | hint::sender::Competitions)) {
        // During an edit the rows are read again once it is stored.
        if (IsLabelEditing())
            m_bRefillAfterStore = true;
        RequestRefill();
    }
    // Follow-up and loser competitions may have started elsewhere.
    if (hint & (hint::Competitions | hint::CompParticipants | hint::Games | hint::Results))
        syncStagePanel(true);
}

void CCompetitionsView::ChangeHiddenColumns(unsigned hidden)
{
    // Fixed columns are taken out first, so a fixed class can never drag the second class along.
    // Hiding the class hides both; showing it again later leaves the second class hidden until it
    // is switched on itself.
    hidden &= ~m_columns.Fixed();
    // No second class without the class.
    if (!m_bTeam && (hidden & Bit(Class)))
        hidden |= Bit(Class2);
    CZorView::ChangeHiddenColumns(hidden);
    updateRefuseEdit();
}

void CCompetitionsView::ToggleColumn(int column)
{
    // An open edit is stored first, since its editors are tied to the columns now shown; if that
    // fails, the column stays as it is. The exclusive or below then flips just this column's bit.
    if (!CommitEdit() || (m_columns.Fixed() & Bit(column)))
        return;
    ChangeHiddenColumns(m_columns.Hidden() ^ Bit(column));
}

void CCompetitionsView::UpdatePartCompetitionColumn()
{
    const bool had = m_bHasPart;
    CZorDoc* d = doc();
    if (!d)
        return;
    // Asks the same question as DefineColumns and does nothing while the answer is unchanged.
    // m_bHasPart is not set here; that is left to DefineColumns.
    CCompetitionsSet parts(d, d->GetDatabase());
    parts.m_strFilter = QStringLiteral("PartCompetition Is Not NULL And PartCompetition <> ''");
    parts.Open();
    if (had == !parts.IsEOF())
        return;
    // The column's place in the sets changes: columns, set in force and order anew.
    SaveColumnWidths();
    // Widths and layout are saved first, as they refer to the column set in force until now and
    // would be lost when the columns are built anew.
    m_columns.SaveLayout();
    FillList();
}

void CCompetitionsView::PrepareColumnMenu(int column)
{
    CZorView::PrepareColumnMenu(column);
    QMenu* popup = m_columnMenu ? m_columnMenu->actions().value(column)->menu() : nullptr;
    if (!popup)
        return;
    // Merging and duplicating need exactly one stored competition, the federation parameters at
    // least one. Items not named here keep the state they had after the base call.
    const QList<long> ids = SelectedRecordIDs();
    for (QAction* a : popup->actions()) {
        const unsigned id = a->data().toUInt();
        if (id == ID_CV_UPDATE_STAGES || id == ID_CV_NEW_PLAY_SYSTEM)
            a->setEnabled(true);
        else if (id == ID_CV_MERGE || id == ID_EDIT_DUPLICATE)
            a->setEnabled(ids.size() == 1);
        else if (id == ID_CV_FEDERATION_PARAMS)
            a->setEnabled(!ids.isEmpty());
    }
}

void CCompetitionsView::Reread()
{
    // The list goes first, so that the panel is reloaded for the selection as it stands after the
    // refill.
    RefillList(true);
    syncStagePanel(true);
}
