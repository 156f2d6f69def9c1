#include "timeplan/ui/TimePlanView.h"
#include "timeplan/ui/TimePlanViewCommands.h"

#include "ResourceIds.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "stringids/printlists.h"
#include "stringids/printref.h"
#include "stringids/printsheet.h"
#include "stringids/progress.h"
#include "stringids/timeplan.h"
#include "stringids/tournament.h"
#include "timeplan/NextStagePreparation.h"
#include "timeplan/PlannedGames.h"
#include "timeplan/StartTimeCheck.h"
#include "timeplan/TimePlanStore.h"
#include "timeplan/ui/TimeGridCtrl.h"
#include "timeplan/ui/TimePlanCompFilter.h"
#include "timeplan/ui/TimePlanDrag.h"
#include "timeplan/ui/TimePlanGridEdits.h"
#include "timeplan/ui/TimePlanPrint.h"
#include "timeplan/ui/TimePlanSplitter.h"

#include "competitions/CommonCompList.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "document/ZorDoc.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ListViewTypes.h"
#include "kit/ResultsWordGames.h"
#include "kit/PrintFunctions.h"
#include "kit/ui/ListSelection.h"
#include "kit/ui/RecordRowIndex.h"
#include "kit/ui/ViewActivation.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "foundation/util/Registry.h"
#include "print/CanvasColour.h"
#include "foundation/names/ClassNames.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>

using namespace zor::timeplan;

namespace {

const QString& planSection()
{
    static const QString section = QStringLiteral("ViewTimePlan");
    return section;
}

const QString kBaseFilter = QStringLiteral("OnlyForClickTT = No And Round <> 0");

// The first fill puts at least this many rows in at once, then portions of this many from the event loop.
constexpr int kFirstRowsAtLeast = 40;
constexpr int kDeferredPortion = std::numeric_limits<int>::max();

// The view's set on the one game a store of the base view finds and writes (the list never reads it).
void narrowSet(CMatches2Set& set, const QString& listFilter, long game)
{
    set.m_strFilter = QStringLiteral("(%1) And (ID = %2)").arg(listFilter, QString::number(game));
    if (set.IsOpen())
        set.Requery();
    else
        set.Open();
}

}  // namespace

// The fields of the table each column shows and writes.
QStringList timePlanViewStoredFields(int column);

CTimePlanView::CTimePlanView(QWidget* parent) : CZorView(listview::form::TimePlan, parent)
{
    SetStoredFields(&timePlanViewStoredFields);
    // The printer set-up offers these; the printouts print with what it stored.
    SetPrintFunctions({zor::printing::cmd::PrintTimePlan, zor::printing::cmd::PrintTimeMatrix});
    m_filter = std::make_unique<CTimePlanCompFilter>(
        this, [this] { return doc(); }, kBaseFilter,
        [this](const QString& filter) {
            m_listFilter = filter;
            Rebuild();
        });
    // The grid's planned games: the list's rows when they hold every game of the file as it is, else one
    // statement of the columns the cells need (a record set of all columns of every planned game was most of a
    // refill of the grid).
    m_grid = std::make_unique<CTimePlanGrid>(*this, [this] {
        CDaoDatabase* db = doc()->GetDatabase();
        const bool rowsHoldAll = m_set && m_rowsRead.IsCurrent(RowsReadKey(db, kBaseFilter, m_set->m_strSort));
        return rowsHoldAll ? PlannedGamesOf(m_rows) : ReadPlannedGames(db, m_team);
    });
    m_texts = std::make_unique<CTimePlanRowTexts>(*this);
    m_edits = std::make_unique<CTimePlanGridEdits>(*this, m_grid->Model());
    CTimeGridCtrl* grid = m_grid->Ctrl();
    m_splitter = std::make_unique<CTimePlanSplitter>(*this, m_listCtrl, *grid, *m_filter->CompetitionBox());
    connect(grid, &CTimeGridCtrl::timeEdited, this, [this](int row, const QString& text) {
        if (!m_edits->EditRowTime(row, text))
            m_grid->Show();
    });
    connect(grid, &CTimeGridCtrl::deletePressed, this, [this] { m_edits->DeleteTimeRows(false); });
    // A left click on a game's cell shows its window (clicked comes of the left button only).
    connect(grid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { m_edits->ShowGameWindow(row, column); });
    m_listCtrl.SetEditStyle(true);
    // A row's texts (its placeholders above all) are made when it is first shown or read.
    m_listCtrl.PendingRows().SetMaker([this](int row, quintptr game) {
        const auto at = m_rowAt.constFind(long(game));
        if (at == m_rowAt.constEnd() || *at >= m_rows.size() || m_rows[*at].id != long(game))
            return;
        const TimePlanRow* before = m_row;
        const bool making = m_making;
        m_row = &m_rows[*at];
        m_making = true;
        InsertRecordItem(row, false);
        m_making = making;
        m_row = before;
    });
    m_listCtrl.SetCellBackground([this](int row, int listColumn) {
        const int column = m_columns.ColumnFromVisiblePos(listColumn);
        if (row < 0 || row >= m_listCtrl.GetItemCount() || column < ColSideA || column > ColSideB ||
            !m_texts->SameClub().Marked(long(m_listCtrl.GetItemData(row))))
            return QColor();
        return zor::canvas::ToQColor(m_texts->SameClub().Colour());
    });
    m_listCtrl.SetCellTextColour([this](int row, int listColumn) {
        if (row < 0 || row >= m_listCtrl.GetItemCount() || listColumn < 1 ||
            !m_texts->IsTakenOver(long(m_listCtrl.GetItemData(row))))
            return QColor();
        return QColor(0x80, 0x80, 0x80);
    });
    connect(&m_listCtrl, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        if (info.iItem >= 0 && (info.uChanged & LVIF_STATE) && (info.uNewState & LVIS_SELECTED) &&
            !(info.uOldState & LVIS_SELECTED))
            m_texts->KeepOutOfSelection(info.iItem);
    });
    setMouseTracking(true);
    m_drag = new CTimePlanDrag(this);
    const zor::kit::CommandMap map{
        [this](unsigned id, std::function<void()> handler) { MapCommand(id, std::move(handler)); },
        [this](unsigned id, std::function<void(CCmdUI*)> state) { MapUpdate(id, std::move(state)); }};
    m_commands = std::make_unique<CTimePlanViewCommands>(*this, map);
    // The base finds the game to copy in the set: on the selected one first.
    MapCommand(ID_EDIT_DUPLICATE, [this] {
        if (!CommitEdit())
            return;
        if (const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED); row >= 0 && m_set && m_set->IsOpen())
            narrowSet(*m_set, m_listFilter, long(m_listCtrl.GetItemData(row)));
        OnEditDuplicate();
    });
}

CTimePlanView::~CTimePlanView()
{
    if (m_set)
        m_grid->Ctrl()->StoreWidths();
    delete m_drag;
    m_drag = nullptr;
}

CZorDoc* CTimePlanView::doc() const
{
    return qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
}

long CTimePlanView::SenderBit() const
{
    return hint::sender::TimePlan;
}

void CTimePlanView::readSettings()
{
    m_grid->ReadLook();
    // The game list's coloured cells of the selected row show through the game lists' mask.
    if (CRepListCtrl* list = GetList())
        list->SetHighLightMask(zor::canvas::ToQColor(CRegistry().GetProfileInt(
            QStringLiteral("ViewMatches"), QStringLiteral("HighLightMask"), CTimePlanGrid::kHighLight)));
    m_texts->ReadSameClubs();
}

void CTimePlanView::OnInitialUpdate()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    zor::WaitCursor wait;
    m_team = d->GetTourneyKind() == TOURNEY_KIND_TEAM;
    m_tablesPerMatch = m_team ? std::max(1, d->GetTablesPerMatch()) : 1;
    if (!m_prepared) {
        m_prepared = true;
        // Announced by the preparation itself, on its commits.
        CNextStagePreparation(d).PrepareNextStages(false, this);
        // What the preparation itself announced is no change to tell of.
        m_reminder.Clear();
        ConnectMdiActivation(this, [this](bool active) {
            // The hints kept meanwhile first; then, told once the window switch is through, the reminder.
            CZorView::OnActivateView(active);
            if (active && m_reminder.Take())
                QMetaObject::invokeMethod(
                    this, [] { AfxMessageBox(IDS_TP_PRESS_F5, MB_OK | MB_ICONINFORMATION); }, Qt::QueuedConnection);
        });
    }
    if (!m_set) {
        m_set = std::make_unique<CMatches2Set>(d, d->GetDatabase());
        m_pSet = m_set.get();
    }
    m_listFilter = kBaseFilter;
    m_set->m_strSort = QStringLiteral("CommonName, TourneyStage, RankOffset, FirstPlace, Sgn(Round) Desc, "
                                      "Abs(Round), GroupNum, MatchNum");
    // Open on no game: the base opens a closed set, and the list reads its rows itself.
    narrowSet(*m_set, m_listFilter, 0);
    m_columns.SetSection(planSection());
    readSettings();
    m_filter->Reset();
    // The rows in sight first; the rest follows from the event loop.
    m_deferred.Begin(rowsInSight());
    CZorView::OnInitialUpdate();
    m_deferred.EndPass();
    if (m_deferred.Pending())
        QMetaObject::invokeMethod(
            this, [this] { fillDeferredRows(kDeferredPortion); }, Qt::QueuedConnection);
    m_grid->Refill();
    setWindowTitle(zor::LoadString(IDS_TP_TITLE));
}

// --- Columns and rows -----------------------------------------------------------------

void CTimePlanView::DefineColumns(CColumnModel::Definition& d)
{
    d.columns = ColumnCount;
    d.all = listview::AllBits(ColumnCount);
    if (m_tablesPerMatch < 2)
        d.all &= ~listview::ColumnBit(ColTable2);
    d.fixed = listview::ColumnBit(ColTime) | listview::ColumnBit(ColTable1);
    d.defaultStandard = d.all;
    d.defaultImportant = d.fixed;
}

CZorView::ListColumn CTimePlanView::ColumnDefinition(int column) const
{
    static const int widths[] = {70, 30, 30, 160, 80, 30, 30, 250, 20, 250};
    ListColumn c;
    c.width = widths[column];
    c.format = (column == ColComp || column == ColPart || column == ColSideA || column == ColSideB) ? LVCFMT_LEFT
                                                                                                    : LVCFMT_CENTER;
    c.edit = column <= ColTable2 ? 1 : 0;
    switch (column) {
    case ColTime: c.title = zor::LoadString(IDS_OVERVIEW_START_TIME); break;
    case ColTable1:
        c.title = m_tablesPerMatch > 1 ? zor::FormatString(IDS_SHEET_TABLE_N, 1) : zor::LoadString(IDS_RP_TABLE);
        break;
    case ColTable2: c.title = zor::FormatString(IDS_SHEET_TABLE_N, 2); break;
    case ColComp: c.title = zor::LoadString(IDS_TABLE_COMPETITIONS); break;
    case ColPart: c.title = zor::LoadString(IDS_OVERVIEW_PART); break;
    case ColRound: c.title = zor::LoadString(IDS_ML_ROUND); break;
    case ColGame: c.title = zor::LoadString(IDS_RP_GAME); break;
    case ColSideA:
        c.title = m_team ? zor::LoadString(IDS_TEAM) + QStringLiteral(" A") : zor::FormatString(IDS_RP_PLAYER_N, 1);
        break;
    case ColDash: c.title = QStringLiteral("-"); break;
    default:
        c.title = m_team ? zor::LoadString(IDS_TEAM) + QStringLiteral(" B") : zor::FormatString(IDS_RP_PLAYER_N, 2);
        break;
    }
    return c;
}

void CTimePlanView::ResetColumns()
{
    CZorView::ResetColumns();
    if (m_grid && m_grid->Ctrl())
        m_grid->Ctrl()->ResetWidths();
}

void CTimePlanView::OnColumnsLoaded()
{
    // The second table exists only with two tables per match.
    if (m_tablesPerMatch < 2)
        m_columns.SetHidden(m_columns.Hidden() | listview::ColumnBit(ColTable2));
}

int CTimePlanView::rowsInSight() const
{
    const int rowHeight = std::max(1, m_listCtrl.fontMetrics().height());
    // Before the first layout the list has no height yet: its share of the view's.
    const int listHeight = std::max(m_listCtrl.height(), height() * m_splitter->Percent() / 100);
    return std::max(kFirstRowsAtLeast, 2 * listHeight / rowHeight);
}

void CTimePlanView::fillDeferredRows(int count)
{
    if (!m_deferred.Pending() || !m_set)
        return;
    if (m_listCtrl.FindItemData(quintptr(m_deferred.Next())) >= 0) {
        // A refill of the whole list came first.
        m_deferred.Drop();
        return;
    }
    if (m_deferred.NextAt() >= m_rows.size() || m_rows[m_deferred.NextAt()].id != m_deferred.Next()) {
        // Changed meanwhile: the whole list is made again.
        m_deferred.Drop();
        RefillList(true);
        return;
    }
    int end = m_listCtrl.GetItemCount();
    while (end > 0 && m_listCtrl.GetItemData(end - 1) == 0)
        --end;
    std::optional<CListPaintsHeld> held(std::in_place, m_listCtrl);
    size_t at = m_deferred.NextAt();
    for (int n = 0; n < count && at < m_rows.size(); ++n, ++at) {
        const TimePlanRow& r = m_rows[at];
        if (placeRow(r, end, true) == end) {
            KeepShownValues(r.id, r.StoredValues());
            ++end;
        }
    }
    m_deferred.ContinueAt(at, at < m_rows.size() ? m_rows[at].id : 0);
    if (!m_deferred.Pending())
        SortList();
    held.reset();
    if (m_deferred.Pending())
        QMetaObject::invokeMethod(
            this, [this] { fillDeferredRows(kDeferredPortion); }, Qt::QueuedConnection);
}

void CTimePlanView::CompleteFill()
{
    while (m_deferred.Pending())
        fillDeferredRows(std::numeric_limits<int>::max());
}

void CTimePlanView::RefillList(bool)
{
    CZorDoc* d = doc();
    if (!m_set || !d)
        return;
    const zor::kit::KeptSelection kept = zor::kit::KeptSelection::Of(m_listCtrl);
    const CListPaintsHeld held(m_listCtrl);
    // The refill walks every row: the rows still to come are among them.
    m_deferred.Drop();
    // Rows of an unchanged file are what the last read gave: F5 after F5 reads nothing again.
    const zor::dao::ReadKey key = RowsReadKey(d->GetDatabase(), m_listFilter, m_set->m_strSort);
    if (!m_rowsRead.IsCurrent(key)) {
        zor::dao::KeptRead::Reading reading(m_rowsRead, key);
        ++m_rowReads;
        m_rows = ReadTimePlanRows(d->GetDatabase(), m_team, m_listFilter, m_set->m_strSort);
        reading.Keep();
        m_rowAt.clear();
        m_rowAt.reserve(qsizetype(m_rows.size()));
        for (size_t at = 0; at < m_rows.size(); ++at)
            m_rowAt.insert(m_rows[at].id, at);
    }
    // Rows of games still there are rewritten in place (a cell that keeps its text costs
    // nothing), new games are added at the end, rows of games gone are removed.
    const QHash<long, int> rowOf = zor::kit::RowsOfRecords(m_listCtrl);
    QList<bool> seen(m_listCtrl.GetItemCount(), false);
    int end = m_listCtrl.GetItemCount();
    // The append row stays last where it is: taken out and put back, it would lay the whole list out anew.
    const bool appendRowKept = m_listCtrl.IsEditStyle() && end > 0 && m_listCtrl.GetItemData(end - 1) == 0;
    if (appendRowKept) {
        seen[end - 1] = true;
        --end;
        zor::kit::EmptyRow(m_listCtrl, end);
    }
    QList<quintptr> order;
    order.reserve(end + 1);
    for (size_t at = 0; at < m_rows.size(); ++at) {
        const TimePlanRow& r = m_rows[at];
        const int row = rowOf.value(r.id, -1);
        if (row >= 0) {
            // A game the view now leaves out loses its row.
            if (placeRow(r, row, false) == row) {
                seen[row] = true;
                KeepShownValues(r.id, r.StoredValues());
                order << m_listCtrl.GetItemData(row);
            }
            continue;
        }
        // Left for the event loop: this game and the new ones after it.
        if (m_deferred.LeftForLater(r.id, at))
            continue;
        if (placeRow(r, end, true) == end) {
            KeepShownValues(r.id, r.StoredValues());
            order << m_listCtrl.GetItemData(end);
            ++end;
        }
    }
    for (int row = int(seen.size()) - 1; row >= 0; --row)
        if (!seen[row])
            m_listCtrl.DeleteItem(row);
    if (m_listCtrl.IsEditStyle() && !appendRowKept)
        InsertAppendRow(m_listCtrl.GetItemCount());
    // Unsorted, the list shows the read order: the rows kept are moved there, not made anew.
    if (m_sortInfo.entries.isEmpty())
        OrderRowsAs(order);
    SortList();
    kept.RestoreTo(m_listCtrl);
}

int CTimePlanView::InsertRecordItem(int row, bool insert)
{
    // The row read for the list, or the record a set stands on (a store's check, named games).
    TimePlanRow fromSet;
    if (!m_row)
        fromSet = TimePlanRow::FromSet(m_rowSet ? *m_rowSet : *m_set);
    const TimePlanRow& g = m_row ? *m_row : fromSet;
    // A bye already moved on, and the Swiss round's bye game, are not planned.
    if (g.LeftOut())
        return row - 1;
    const QStringList texts = m_texts->Texts(g, m_refreshing || m_making);
    if (insert) {
        row = m_listCtrl.InsertItem(row, texts[m_columns.ColumnFromVisiblePos(0)]);
        m_listCtrl.SetItemData(row, quintptr(g.id));
        m_deferred.Inserted();
    } else {
        // Made now: not again from the rows last read.
        m_listCtrl.PendingRows().SetPending(row, false);
    }
    for (int c = 0; c < ColumnCount; ++c)
        if (m_columns.IsShown(c))
            m_listCtrl.SetItemText(row, m_columns.VisiblePos(c), texts[c]);
    return row;
}

int CTimePlanView::placeRow(const TimePlanRow& g, int row, bool insert)
{
    // A game whose taken-over mark a fill may store (a Swiss game, one marked) is made at once, as before.
    if (g.playMode == PLAY_MODE_SWISS || g.resultTakenOver != 0) {
        const TimePlanRow* before = m_row;
        m_row = &g;
        row = InsertRecordItem(row, insert);
        m_row = before;
        return row;
    }
    if (g.LeftOut())
        return row - 1;
    // What colours and selects the row now; its texts when it is shown or read (the list's row maker).
    m_texts->NoteRow(g);
    if (insert) {
        row = m_listCtrl.InsertItem(row, QString());
        m_listCtrl.SetItemData(row, quintptr(g.id));
        m_deferred.Inserted();
    }
    m_listCtrl.PendingRows().SetPending(row, true);
    return row;
}

int CTimePlanView::PlayModeOfGame(long game) const
{
    const auto at = m_rowAt.constFind(game);
    return at == m_rowAt.cend() || *at >= m_rows.size() ? -1 : int(m_rows[*at].playMode);
}

int CTimePlanView::ListRowOf(long game)
{
    CompleteFill();
    return m_listCtrl.FindItemData(quintptr(game));
}

// --- Typing in the list -----------------------------------------------------------------

int CTimePlanView::OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text)
{
    m_editedGame = long(itemData);
    // The base's store finds the game in the set: the set on it, as the file holds it now.
    if (m_editedGame > 0 && m_set && m_set->IsOpen())
        narrowSet(*m_set, m_listFilter, m_editedGame);
    return CZorView::OnEndLabelEdit(list, row, itemData, text);
}

int CTimePlanView::OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control)
{
    const int column = GetColumnFromVisiblePos(int(editorId) - int(listview::kCellEditorBaseId));
    const auto editorOf = [this](int c) -> CCtrlElem* {
        return m_columns.IsShown(c) ? m_listCtrl.GetCtrlElem(m_columns.VisiblePos(c)) : nullptr;
    };
    CCtrlElem* editor = editorOf(column);
    if (!editor || !doc() || column < ColTime || column > ColTable2)
        return CZorView::OnCellCheck(list, editorId, control);
    const QString text = editor->GetText().trimmed();
    if (column == ColTime) {
        if (text.isEmpty())
            return 0;
        double time = 0;
        if (!parseTime(text, time)) {
            AfxMessageBox(zor::FormatString(IDS_COMPVIEW_BAD_START, text), MB_OK | MB_ICONEXCLAMATION);
            return -1;
        }
        editor->SetText(formatTime(time));
        return 0;
    }
    const int other = column == ColTable1 ? ColTable2 : ColTable1;
    CCtrlElem* otherEditor = m_tablesPerMatch > 1 ? editorOf(other) : nullptr;
    if (text.isEmpty()) {
        // Without table 1 there is no table 2: it goes as well, and the focus stays for a new table 1.
        if (column == ColTable1 && otherEditor && !otherEditor->GetText().trimmed().isEmpty()) {
            otherEditor->SetText(QString());
            return -1;
        }
        return 0;
    }
    bool number = false;
    const long table = text.toLong(&number);
    if (!number || table <= 0 || !CTimePlanStore(doc()).TableExists(table)) {
        AfxMessageBox(zor::FormatString(IDS_INVALID_TABLE_NUMBER, int(table)), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    if (otherEditor && otherEditor->GetText().trimmed().toLong() == table) {
        AfxMessageBox(zor::FormatString(IDS_SAME_TABLE_NUMBERS, int(table)), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    editor->SetText(QString::number(table));
    return 0;
}

bool CTimePlanView::StoreEditedText(const QString& text, QString& result)
{
    CZorDoc* d = doc();
    QStringList pieces = text.split(QLatin1Char('\t'));
    const QList<int> order = m_listCtrl.GetColumnOrderArray();
    QString fields[3];
    int pieceOf[3] = {-1, -1, -1};
    for (int i = 0; i < pieces.size() && i < order.size(); ++i) {
        pieces[i] = pieces[i].trimmed();
        const int c = GetColumnFromVisiblePos(order[i]);
        if (c >= ColTime && c <= ColTable2) {
            fields[c] = pieces[i];
            pieceOf[c] = i;
        }
    }
    CTimePlanStore store(d);
    double time = 0;
    if (!fields[ColTime].isEmpty()) {
        if (!parseTime(fields[ColTime], time)) {
            AfxMessageBox(zor::FormatString(IDS_COMPVIEW_BAD_START, fields[ColTime]), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        fields[ColTime] = formatTime(time);
        pieces[pieceOf[ColTime]] = fields[ColTime];
    }
    long tables[3] = {0, 0, 0};
    for (int c : {ColTable1, ColTable2}) {
        if (fields[c].isEmpty())
            continue;
        bool ok = false;
        tables[c] = fields[c].toLong(&ok);
        if (!ok || tables[c] <= 0 || !store.TableExists(tables[c])) {
            AfxMessageBox(zor::FormatString(IDS_INVALID_TABLE_NUMBER, int(tables[c])), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (tables[ColTable2] && !tables[ColTable1]) {
        AfxMessageBox(IDS_TP_TABLE1_MISSING, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (tables[ColTable2] && tables[ColTable2] == tables[ColTable1]) {
        AfxMessageBox(zor::FormatString(IDS_SAME_TABLE_NUMBERS, int(tables[ColTable1])), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The cells of the typed tables must be free or hold this game in every row of that time.
    const GamePlan old = store.Read(m_editedGame);
    const bool unchanged = old.HasTime() && fields[ColTime] == formatTime(old.time) &&
                           tables[ColTable1] == old.table1 && tables[ColTable2] == old.table2;
    if (!fields[ColTime].isEmpty() && tables[ColTable1] && !unchanged) {
        const long taken =
            m_grid->Model().TakenTableAt(fields[ColTime], tables[ColTable1], tables[ColTable2], m_editedGame);
        if (taken) {
            AfxMessageBox(zor::FormatString(IDS_TP_TABLE_TAKEN, int(taken), fields[ColTime]),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (!CStartTimeCheck(d).CheckText(m_editedGame, fields[ColTime]))
        return false;
    if (tables[ColTable2] && tables[ColTable2] < tables[ColTable1] && pieceOf[ColTable2] >= 0) {
        std::swap(pieces[pieceOf[ColTable1]], pieces[pieceOf[ColTable2]]);
    }
    result = pieces.join(QLatin1Char('\t'));
    return true;
}

QStringList timePlanViewStoredFields(int column)
{
    switch (column) {
    case CTimePlanView::ColTime: return {QStringLiteral("StartTime")};
    case CTimePlanView::ColTable1: return {QStringLiteral("PlannedTable1")};
    case CTimePlanView::ColTable2: return {QStringLiteral("PlannedTable2")};
    default: return {};
    }
}

void CTimePlanView::WriteItemToRecord(int row)
{
    CMatches2Set& g = *m_set;
    const QString time = m_listCtrl.GetItemText(row, m_columns.VisiblePos(ColTime)).trimmed();
    double value = 0;
    if (time.isEmpty() || !parseTime(time, value))
        g.SetNull(g.m_StartTime);
    else
        g.SetValue(g.m_StartTime, COleDateTime(value));
    for (int c : {ColTable1, ColTable2}) {
        long& member = c == ColTable1 ? g.m_PlannedTable1 : g.m_PlannedTable2;
        const QString text =
            m_columns.IsShown(c) ? m_listCtrl.GetItemText(row, m_columns.VisiblePos(c)).trimmed() : QString();
        if (text.isEmpty() || (c == ColTable2 && m_tablesPerMatch < 2))
            g.SetNull(member);
        else
            g.SetValue(member, text.toLong());
    }
}

void CTimePlanView::OnRecordUpdated(long)
{
    m_grid->Refill();
}

long CTimePlanView::ChangeHint()
{
    // The game lists show the planned times and tables as well.
    return hint::sender::GameList;
}

int CTimePlanView::QueryDeleteRecord(int, long)
{
    // The Delete key never deletes games: it takes the selected games out of the plan.
    m_edits->RemoveListTimes();
    return listview::StopRun;
}

void CTimePlanView::OnUpdateHint(long hint, CObject* hintObject)
{
    if (hint == 0)
        return;
    if (m_commands)
        m_commands->ForgetFacts();
    m_reminder.Note(hint);
    if (m_team && (hint & hint::GameLists) && (hint & hint::Tables) && followTablesPerMatch())
        return;
    const auto* object = dynamic_cast<const CHintObject*>(hintObject);
    // A sheet's recomputed standings name their sub-competition: its games are the rows to read again.
    const std::optional<CHintObject> games =
        doc() ? zor::kit::GamesOfResultsWord(doc()->GetDatabase(),
                                             m_team ? QStringLiteral("TeamMatches") : QStringLiteral("Games"), hint,
                                             object)
              : std::nullopt;
    if (refreshNamed(hint, games ? &*games : object))
        return;
    if (hint & (hint::Competitions | hint::CompParticipants))
        m_texts->NamesChanged();
    if (hint & (hint::Competitions | hint::CompParticipants))
        m_filter->Reload();
    if (hint & hint::Tables) {
        m_grid->Model().Clear();
    }
    Rebuild();
}

bool CTimePlanView::followTablesPerMatch()
{
    const int tables = doc() ? std::max(1, doc()->GetTablesPerMatch()) : m_tablesPerMatch;
    if (tables == m_tablesPerMatch)
        return false;
    // The columns defined again: the second table column leaves every set or comes back under "Tisch 2",
    // the first is headed "Tisch" or "Tisch 1"; the layout so far (the second column's width too) is kept.
    SaveColumnWidths();
    Columns().SaveLayout();
    m_tablesPerMatch = tables;
    FillList();
    if (tables > 1)
        ChangeHiddenColumns(Columns().Hidden() & ~listview::ColumnBit(ColTable2));
    m_grid->Model().Clear();
    Rebuild();
    return true;
}

// --- Layout ---------------------------------------------------------------------------

void CTimePlanView::ResizeListCtrl(int, int cx, int cy)
{
    constexpr int margin = 10;
    constexpr int barHeight = 24;
    m_filter->Place(margin, 4, barHeight - 4);
    m_splitter->Layout(barHeight + 6, cx, cy);
}

// --- The splitter between the list and the grid -----------------------------------------

void CTimePlanView::mousePressEvent(QMouseEvent* event)
{
    if (!m_splitter->Press(event))
        CZorView::mousePressEvent(event);
}

void CTimePlanView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_splitter->Move(event))
        CZorView::mouseMoveEvent(event);
}

void CTimePlanView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_splitter->Release(event))
        CZorView::mouseReleaseEvent(event);
}

// --- Rebuild ---------------------------------------------------------------------------

void CTimePlanView::Rebuild()
{
    if (!m_set)
        return;
    zor::WaitCursor wait;
    // The refill walks every record: the rows still to come are among them.
    m_deferred.Drop();
    m_texts->StartOver();
    CommitEdit();
    RefillList(true);
    m_grid->Refill();
}

bool CTimePlanView::refreshNamed(long hint, const CHintObject* object)
{
    // Only rows of games changed: no competition, draw, entrant, table, option or column besides.
    CZorDoc* d = doc();
    if (!object || !object->NamesRowsOnly(hint) || !d || !m_set || !m_set->IsOpen() || FillPending())
        return false;
    if (object->games.isEmpty())
        return true;
    const QString ids = object->GameIdList();
    const QString table = m_team ? QStringLiteral("TeamMatches2") : QStringLiteral("Games2");
    m_texts->GamesChanged(table, ids);
    CommitEdit();
    CMatches2Set named(d, d->GetDatabase());
    named.m_strFilter = QStringLiteral("(%1) And (ID In (%2))").arg(m_listFilter, ids);
    named.Open();
    // The rows as they stand before the named ones are read.
    QHash<long, int> rowOf;
    for (long id : object->games)
        if (const int row = zor::kit::RowOfRecord(m_listCtrl, id); row >= 0)
            rowOf.insert(id, row);
    QSet<long> read;
    QList<int> gone;
    QList<quintptr> placed;
    bool rebuild = false;
    m_texts->AllowNamesReread();
    m_refreshing = true;
    m_rowSet = &named;
    std::optional<CListPaintsHeld> held(std::in_place, m_listCtrl);
    for (; !named.IsEOF() && !rebuild; named.MoveNext()) {
        read.insert(named.m_ID);
        const int row = rowOf.value(named.m_ID, -1);
        if (row < 0)
            // A row to put in at its place: the rebuild's work.
            rebuild = !TimePlanRow::FromSet(named).LeftOut();
        else if (InsertRecordItem(row, false) == row) {
            KeepShownValues(named);
            placed << quintptr(named.m_ID);
        } else
            gone << row;
    }
    m_rowSet = nullptr;
    m_refreshing = false;
    if (!rebuild) {
        // Named games the list leaves out now (or gone from the file).
        for (long id : object->games)
            if (const int row = rowOf.value(id, -1); row >= 0 && !read.contains(id))
                gone << row;
        std::sort(gone.begin(), gone.end(), std::greater<int>());
        gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
        for (int row : gone) {
            m_texts->RowGone(long(m_listCtrl.GetItemData(row)));
            m_listCtrl.DeleteItem(row);
        }
        // Sorted by a column the user chose: a changed text may move its row.
        if (!m_sortInfo.entries.isEmpty())
            PlaceRows(placed, [this](quintptr a, quintptr b) { return CompareItems(a, b); });
    }
    held.reset();
    if (rebuild)
        return false;
    // The cells follow from the planned time and tables alone (their labels from the draw).
    if (!m_grid->PlanUnchanged(table, ids, object->games))
        m_grid->Refill();
    return true;
}

void CTimePlanView::OnRefresh()
{
    CZorDoc* d = doc();
    if (!d || !m_set)
        return;
    {
        zor::WaitCursor wait;
        CNextStagePreparation(d).PrepareNextStages(true, this);
    }
    // F5 is what the reminder asks for.
    m_reminder.Clear();
    readSettings();
    m_filter->FillCompetitions();
    Rebuild();
}

QString CTimePlanView::formatTime(double time) const
{
    return doc()->FormatStartTime(COleDateTime(time));
}

bool CTimePlanView::parseTime(const QString& text, double& time, const double* reference) const
{
    QString copy = text.trimmed();
    const COleDateTime from = reference ? COleDateTime(*reference) : COleDateTime();
    const COleDateTime t = doc()->ParseStartTime(copy, reference ? &from : nullptr);
    if (t.GetStatus() != COleDateTime::valid)
        return false;
    time = double(t);
    return true;
}
