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
#include "timeplan/GameLabel.h"
#include "timeplan/NextStagePreparation.h"
#include "timeplan/ParticipantTexts.h"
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
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "document/ZorDoc.h"
#include "drawfields/KoField.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ListViewTypes.h"
#include "kit/PrintFunctions.h"
#include "kit/ui/ListSelection.h"
#include "kit/ui/ViewActivation.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "print/CanvasColour.h"
#include "foundation/names/ClassNames.h"

#include <QHash>

#include <algorithm>
#include <limits>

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

long refOf(long id, bool isNull)
{
    return isNull ? 0 : id;
}

// The sides' names of a row, its same-club mark noted.
QPair<QString, QString> sideNamesOf(const TimePlanRow& g, CSideNames& names, gamelist::CSameClubMarks& sameClub,
                                    CDaoDatabase* db, bool team)
{
    const long ref1 = refOf(g.refId1, g.refId1Null);
    const long ref2 = refOf(g.refId2, g.refId2Null);
    // Entries made since the names were read (a follow-up filled by a result) are read once more.
    const QPair<QString, QString> sides = names.Of(db, team, ref1, ref2);
    // Only two known names can be of one club; placeholders never are.
    sameClub.Note(g.id, sides.first, sides.second, ref1, ref2);
    return sides;
}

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
    m_printFunctions = {zor::printing::cmd::PrintTimePlan, zor::printing::cmd::PrintTimeMatrix};
    m_filter = std::make_unique<CTimePlanCompFilter>(
        this, [this] { return doc(); }, kBaseFilter,
        [this](const QString& filter) {
            m_listFilter = filter;
            Rebuild();
        });
    m_edits = std::make_unique<CTimePlanGridEdits>(*this, m_model);
    m_grid = new CTimeGridCtrl(this);
    m_splitter = std::make_unique<CTimePlanSplitter>(*this, m_listCtrl, *m_grid, *m_filter->CompetitionBox());
    m_grid->SetWidthSection(planSection());
    connect(m_grid, &CTimeGridCtrl::timeEdited, this, [this](int row, const QString& text) {
        if (!m_edits->EditRowTime(row, text))
            showGrid();
    });
    connect(m_grid, &CTimeGridCtrl::deletePressed, this, [this] { m_edits->DeleteTimeRows(false); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // Out of the mouse event first: the window is modal.
        QMetaObject::invokeMethod(
            this, [this, row, column] { ShowGameWindow(row, column); }, Qt::QueuedConnection);
    });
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
            !m_sameClub.Marked(long(m_listCtrl.GetItemData(row))))
            return QColor();
        return zor::canvas::ToQColor(m_sameClub.Colour());
    });
    m_listCtrl.SetCellTextColour([this](int row, int listColumn) {
        if (row < 0 || row >= m_listCtrl.GetItemCount() || listColumn < 1 ||
            !m_takenOver.contains(long(m_listCtrl.GetItemData(row))))
            return QColor();
        return QColor(0x80, 0x80, 0x80);
    });
    connect(&m_listCtrl, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        if (info.iItem >= 0 && (info.uChanged & LVIF_STATE) && (info.uNewState & LVIS_SELECTED) &&
            !(info.uOldState & LVIS_SELECTED))
            dropTakenOverSelection(info.iItem);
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
        m_grid->StoreWidths();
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
    CRegistry reg;
    m_markColour = zor::canvas::ToQColor(reg.GetProfileInt(planSection(), QStringLiteral("MarkColor"), 65280));
    m_blockColour = zor::canvas::ToQColor(reg.GetProfileInt(planSection(), QStringLiteral("BlockColor"), 255));
    m_grid->SetColours(m_markColour, m_blockColour);
    m_grid->SetSmallFont(reg.GetProfileInt(planSection(), QStringLiteral("SmallFont"), 1) != 0);
    if (CZorDoc* d = doc())
        m_sameClub.Reload(d, m_team);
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
    m_deferAfter = rowsInSight();
    m_inserted = 0;
    m_nextDeferred = 0;
    CZorView::OnInitialUpdate();
    m_deferAfter = 0;
    if (m_nextDeferred)
        QMetaObject::invokeMethod(
            this, [this] { fillDeferredRows(kDeferredPortion); }, Qt::QueuedConnection);
    refillGrid();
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
    static const int widths[] = {110, 40, 40, 170, 105, 40, 40, 230, 20, 230};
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

void CTimePlanView::OnColumnsLoaded()
{
    // The second table exists only with two tables per match.
    if (m_tablesPerMatch < 2)
        m_columns.SetHidden(m_columns.Hidden() | listview::ColumnBit(ColTable2));
}

QString CTimePlanView::GameLabel(CMatches2Set& game) const
{
    return CGameLabel::Label(GameLabelInput::FromSet(game));
}

QPair<QString, QString> CTimePlanView::ParticipantTexts(const GameLabelInput& game, bool* played)
{
    if (!m_placeholders)
        m_placeholders = std::make_unique<CParticipantTexts>(doc());
    return m_placeholders->Texts(game, played);
}

void CTimePlanView::dropTakenOverSelection(int row)
{
    if (!m_takenOver.contains(long(m_listCtrl.GetItemData(row))))
        return;
    // Out of the selection change first: the list is still handing it out.
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            if (row < m_listCtrl.GetItemCount() && m_takenOver.contains(long(m_listCtrl.GetItemData(row))))
                m_listCtrl.SetItemState(row, 0, LVIS_SELECTED);
        },
        Qt::QueuedConnection);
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
    if (!m_nextDeferred || !m_set)
        return;
    if (m_listCtrl.FindItemData(quintptr(m_nextDeferred)) >= 0) {
        // A refill of the whole list came first.
        m_nextDeferred = 0;
        return;
    }
    if (m_deferredAt >= m_rows.size() || m_rows[m_deferredAt].id != m_nextDeferred) {
        // Changed meanwhile: the whole list is made again.
        m_nextDeferred = 0;
        RefillList(true);
        return;
    }
    int end = m_listCtrl.GetItemCount();
    while (end > 0 && m_listCtrl.GetItemData(end - 1) == 0)
        --end;
    m_listCtrl.setUpdatesEnabled(false);
    size_t at = m_deferredAt;
    for (int n = 0; n < count && at < m_rows.size(); ++n, ++at) {
        const TimePlanRow& r = m_rows[at];
        if (placeRow(r, end, true) == end) {
            KeepShownValues(r.id, r.StoredValues());
            ++end;
        }
    }
    m_deferredAt = at;
    m_nextDeferred = at < m_rows.size() ? m_rows[at].id : 0;
    if (!m_nextDeferred)
        SortList();
    m_listCtrl.setUpdatesEnabled(true);
    if (m_nextDeferred)
        QMetaObject::invokeMethod(
            this, [this] { fillDeferredRows(kDeferredPortion); }, Qt::QueuedConnection);
}

void CTimePlanView::CompleteFill()
{
    while (m_nextDeferred)
        fillDeferredRows(std::numeric_limits<int>::max());
}

void CTimePlanView::RefillList(bool)
{
    CZorDoc* d = doc();
    if (!m_set || !d)
        return;
    const zor::kit::KeptSelection kept = zor::kit::KeptSelection::Of(m_listCtrl);
    m_listCtrl.setUpdatesEnabled(false);
    // The refill walks every row: the rows still to come are among them.
    m_nextDeferred = 0;
    // Rows of an unchanged file are what the last read gave: F5 after F5 reads nothing again.
    const zor::dao::ReadKey key = RowsReadKey(d->GetDatabase(), m_listFilter, m_set->m_strSort);
    if (!m_rowsRead.IsCurrent(key)) {
        zor::dao::KeptRead::Reading reading(m_rowsRead, key);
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
        if (m_deferAfter > 0 && m_inserted >= m_deferAfter) {
            // Left for the event loop: this game and the new ones after it.
            if (!m_nextDeferred) {
                m_nextDeferred = r.id;
                m_deferredAt = at;
            }
            continue;
        }
        if (placeRow(r, end, true) == end) {
            KeepShownValues(r.id, r.StoredValues());
            order << m_listCtrl.GetItemData(end);
            ++end;
        }
    }
    for (int row = int(seen.size()) - 1; row >= 0; --row)
        if (!seen[row])
            m_listCtrl.DeleteItem(row);
    if (m_listCtrl.IsEditStyle())
        InsertAppendRow(m_listCtrl.GetItemCount());
    // Unsorted, the list shows the read order: the rows kept are moved there, not made anew.
    if (m_sortInfo.entries.isEmpty())
        OrderRowsAs(order);
    SortList();
    kept.RestoreTo(m_listCtrl);
    m_listCtrl.setUpdatesEnabled(true);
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
    auto [sideA, sideB] = sideNamesOf(g, m_sideNames, m_sameClub, doc()->GetDatabase(), m_team);
    int takenOver = g.resultTakenOver;
    if (sideA.isEmpty() || sideB.isEmpty()) {
        bool played = true;
        const QPair<QString, QString> placeholders = ParticipantTexts(g.LabelInput(), &played);
        if (sideA.isEmpty())
            sideA = placeholders.first;
        if (sideB.isEmpty())
            sideB = placeholders.second;
        // A Swiss game the stage takes over from its groups is not played: marked as such.
        // A refresh of named rows only shows it; the next rebuild stores it.
        const bool marked = takenOver != 0;
        if (marked == played && (m_refreshing || m_making || CTimePlanStore(doc()).SetResultTakenOver(g.id, !played)))
            takenOver = played ? 0 : 1;
    }
    if (takenOver != 0)
        m_takenOver.insert(g.id);
    else
        m_takenOver.remove(g.id);
    if (m_team && !g.exchangeTeamABNull && g.exchangeTeamAB)
        std::swap(sideA, sideB);
    QString comp = g.commonName.isEmpty() ? g.compName : g.commonName;
    if (!g.tourneyStageTextNull && !g.tourneyStageText.isEmpty())
        comp += QStringLiteral(" (%1)").arg(g.tourneyStageText);
    QString part;
    if (g.playMode == PLAY_MODE_GROUPS) {
        if (g.partCompetition.isEmpty())
            part = g.subName;
        else if (g.groupCnt == 1)
            part = g.partCompetition;
        else
            part = QStringLiteral("%1, Gr.%2")
                       .arg(g.partCompetition, QString::number(g.groupNum))
                       .replace(QStringLiteral("Platz"), QStringLiteral("Pl."));
    } else {
        bool number = false;
        const int n = g.subName.toInt(&number);
        part = (!(number && n > 0) && !g.partCompetition.isEmpty()) ? g.partCompetition : g.subName;
    }
    QString round;
    if (g.playMode == PLAY_MODE_KO)
        round = CKoField::GetRoundShortName(g.round, g.participCnt, g.firstPlaceNull ? 1 : g.firstPlace,
                                            g.prevOffsetNull ? 0 : g.prevOffset);
    else if (g.playMode == PLAY_MODE_DOUBLE_KO)
        round = CGameLabel::RoundCode(g.LabelInput());
    else
        round = QString::number(g.round);
    const QString texts[ColumnCount] = {
        g.startTimeNull ? QString() : doc()->FormatStartTime(g.startTime),
        g.plannedTable1Null ? QString() : QString::number(g.plannedTable1),
        g.plannedTable2Null ? QString() : QString::number(g.plannedTable2),
        comp,
        part,
        round,
        g.matchNumNull ? QString() : QString::number(g.matchNum),
        sideA,
        QStringLiteral("-"),
        sideB,
    };
    if (insert) {
        row = m_listCtrl.InsertItem(row, texts[m_columns.ColumnFromVisiblePos(0)]);
        m_listCtrl.SetItemData(row, quintptr(g.id));
        ++m_inserted;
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
    sideNamesOf(g, m_sideNames, m_sameClub, doc()->GetDatabase(), m_team);
    m_takenOver.remove(g.id);
    if (insert) {
        row = m_listCtrl.InsertItem(row, QString());
        m_listCtrl.SetItemData(row, quintptr(g.id));
        ++m_inserted;
    }
    m_listCtrl.PendingRows().SetPending(row, true);
    return row;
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
    // The cells of the typed tables at that time must be free or hold this game.
    const GamePlan old = store.Read(m_editedGame);
    const bool unchanged = old.HasTime() && fields[ColTime] == formatTime(old.time) &&
                           tables[ColTable1] == old.table1 && tables[ColTable2] == old.table2;
    if (!fields[ColTime].isEmpty() && tables[ColTable1] && !unchanged) {
        for (int r : m_model.RowsOf(fields[ColTime])) {
            for (int c : {ColTable1, ColTable2}) {
                const int column = m_model.ColumnOfTable(tables[c]);
                if (tables[c] && column && !m_model.IsFreeFor(r, column, m_editedGame)) {
                    AfxMessageBox(zor::FormatString(IDS_TP_TABLE_TAKEN, int(tables[c]), fields[ColTime]),
                                  MB_OK | MB_ICONEXCLAMATION);
                    return false;
                }
            }
            break;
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
    refillGrid();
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
    m_reminder.Note(hint);
    if (refreshNamed(hint, dynamic_cast<const CHintObject*>(hintObject)))
        return;
    if (hint & (hint::Competitions | hint::CompParticipants))
        m_sideNames.Clear();
    if (hint & (hint::Competitions | hint::CompParticipants))
        m_filter->Reload();
    if (hint & hint::Tables) {
        m_model.Clear();
    }
    Rebuild();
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
    m_nextDeferred = 0;
    m_sideNames.Clear();
    m_takenOver.clear();
    // Previews of an unchanged file say what they said (building them was most of a refill).
    if (m_placeholders)
        m_placeholders->ResetIfFileChanged();
    CommitEdit();
    RefillList(true);
    refillGrid();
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
    // The previews of the named games' competitions are made again; those of the others still hold
    // (a result changes no draw).
    if (m_placeholders) {
        QSet<long> comps;
        zor::dao::Statement named = d->GetDatabase()->GetConnection().Prepare(
            QStringLiteral("SELECT DISTINCT CompID FROM [%1] WHERE ID IN (%2)").arg(table, ids));
        while (named.Step())
            comps.insert(named.IsNull(0) ? 0 : long(named.Int64(0)));
        m_placeholders->Forget(comps);
    }
    CommitEdit();
    CMatches2Set named(d, d->GetDatabase());
    named.m_strFilter = QStringLiteral("(%1) And (ID In (%2))").arg(m_listFilter, ids);
    named.Open();
    const QHash<long, int> rowOf = zor::kit::RowsOfRecords(m_listCtrl);
    QSet<long> read;
    QList<int> gone;
    QList<quintptr> placed;
    bool rebuild = false;
    m_sideNames.AllowReread();
    m_refreshing = true;
    m_rowSet = &named;
    m_listCtrl.setUpdatesEnabled(false);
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
            m_takenOver.remove(long(m_listCtrl.GetItemData(row)));
            m_listCtrl.DeleteItem(row);
        }
        // Sorted by a column the user chose: a changed text may move its row.
        if (!m_sortInfo.entries.isEmpty())
            PlaceRows(placed, [this](quintptr a, quintptr b) { return CompareItems(a, b); });
    }
    m_listCtrl.setUpdatesEnabled(true);
    if (rebuild)
        return false;
    // The cells follow from the planned time and tables alone (their labels from the draw).
    if (!planUnchanged(table, ids, object->games))
        refillGrid();
    return true;
}

bool CTimePlanView::planUnchanged(const QString& table, const QString& ids, const QList<long>& games)
{
    zor::dao::Statement planned = doc()->GetDatabase()->GetConnection().Prepare(
        QStringLiteral("SELECT ID, StartTime, PlannedTable1, PlannedTable2 FROM [%1] WHERE ID IN (%2) AND "
                       "StartTime IS NOT NULL AND OnlyForClickTT = 0 AND Round <> 0")
            .arg(table, ids));
    int still = 0;
    while (planned.Step()) {
        const auto shown = m_gridPlans.constFind(long(planned.Int64(0)));
        if (shown == m_gridPlans.constEnd())
            return false;
        const GridPlan now{double(planned.Value(1, dbDate).ToDateTime()),
                           planned.IsNull(2) ? 0 : long(planned.Int64(2)),
                           planned.IsNull(3) ? 0 : long(planned.Int64(3))};
        if (now.time != shown->time || now.table1 != shown->table1 || now.table2 != shown->table2)
            return false;
        ++still;
    }
    // A game the grid shows that lost its time leaves it.
    int before = 0;
    for (long id : QSet<long>(games.begin(), games.end()))
        before += m_gridPlans.contains(id) ? 1 : 0;
    return before == still;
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

bool CTimePlanView::parseTime(const QString& text, double& time) const
{
    QString copy = text.trimmed();
    const COleDateTime t = doc()->ParseStartTime(copy);
    if (t.GetStatus() != COleDateTime::valid)
        return false;
    time = double(t);
    return true;
}

QString CTimePlanView::rowText(int row) const
{
    return row >= 0 && row < m_model.RowCount() ? m_model.Row(row).text : QString();
}

void CTimePlanView::refillGrid()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    CTimePlanStore store(d);
    const TableRange tables = store.ReadTables();
    // Single blocked cells live only in the grid: they survive this refill where their cell stays free.
    QList<QPair<QPair<QString, int>, int>> blockedCells;
    QHash<QString, int> seen;
    for (int r = 0; r < m_model.RowCount(); ++r) {
        const int occurrence = seen[m_model.Row(r).text]++;
        for (int c = 1; c <= m_model.ColumnCount(); ++c)
            if (m_model.IsBlocked(r, c) && !tables.disabled.contains(m_model.TableOfColumn(c)))
                blockedCells.append({{m_model.Row(r).text, occurrence}, c});
    }
    if (m_model.ColumnCount() != (tables.last >= tables.first ? tables.last - tables.first + 1 : 0) ||
        m_model.Offset() != tables.first - 1)
        m_model.SetTables(tables.first, tables.last);
    m_model.ClearCells();
    m_gridPlans.clear();
    // Rows for the start of every competition that is not a follow-up of another.
    // A follow-up is named by another's NextCompID or by a whole item of its LooserCompIDList (as
    // CZorDoc::IsFollowUpCompetition finds it): found in the same walk, not by a query per competition.
    QSet<QString> followUps;
    QList<QPair<long, COleDateTime>> starts;
    CCompetitionsSet comps(d, d->GetDatabase());
    comps.m_strSort = QStringLiteral("StartDate");
    comps.Open();
    for (; !comps.IsEOF(); comps.MoveNext()) {
        if (!comps.IsFieldNull(&comps.m_NextCompID))
            followUps.insert(QString::number(comps.m_NextCompID));
        if (!comps.IsFieldNull(&comps.m_LooserCompIDList))
            for (const QString& item : comps.m_LooserCompIDList.split(QLatin1Char(';')))
                followUps.insert(item);
        if (comps.IsFieldNull(&comps.m_StartDate) || comps.m_StartDate.GetStatus() != COleDateTime::valid)
            continue;
        starts.append({comps.m_ID, comps.m_StartDate});
    }
    for (const auto& [comp, date] : starts) {
        if (followUps.contains(QString::number(comp)))
            continue;
        const QString text = d->FormatStartTime(date);
        if (m_model.RowsOf(text).isEmpty())
            m_model.AppendRow(text, double(date));
    }
    // The planned games: the list's rows when they hold every game of the file as it is, else one statement of the
    // columns the cells need (a record set of all columns of every planned game was most of a refill of the grid).
    const bool rowsHoldAll =
        m_set && m_rowsRead.IsCurrent(RowsReadKey(d->GetDatabase(), kBaseFilter, m_set->m_strSort));
    std::vector<PlannedGame> planned =
        rowsHoldAll ? PlannedGamesOf(m_rows) : ReadPlannedGames(d->GetDatabase(), m_team);
    const long chosen = m_filter->SelectedComp();
    // A competition's abbreviation (its name is the competition's) and a start's text are made once per refill,
    // not once per game.
    QHash<long, QString> abbreviations;
    QHash<double, QString> startTexts;
    QHash<QPair<long, int>, QString> labels;
    m_gridPlans.reserve(qsizetype(planned.size()));
    for (PlannedGame& game : planned) {
        QList<long> t{game.table1};
        if (m_tablesPerMatch > 1)
            t << game.table2;
        t.removeAll(0);
        GameLabelInput& label = game.label;
        if (label.abbreviation.isEmpty()) {
            auto known = abbreviations.find(label.compId);
            if (known == abbreviations.end())
                known = abbreviations.insert(label.compId, CGameLabel::MakeAbbreviation(label.compName));
            label.abbreviation = *known;
        }
        const double start = double(game.start);
        m_gridPlans.insert(game.id, GridPlan{start, game.table1, game.table2});
        auto startText = startTexts.find(start);
        if (startText == startTexts.end())
            startText = startTexts.insert(start, d->FormatStartTime(game.start));
        // All a label shows but the round is its group's (the group's and its competition's columns).
        auto known = labels.find({label.subCompId, label.round});
        if (known == labels.end())
            known = labels.insert({label.subCompId, label.round}, CGameLabel::Label(label));
        m_model.PlaceGame(*startText, start, t, *known, game.id, chosen > 1 && label.compId == chosen);
    }
    m_model.SortRows();
    m_model.RecolourBlocked(tables.disabled);
    seen.clear();
    for (int r = 0; r < m_model.RowCount(); ++r) {
        const int occurrence = seen[m_model.Row(r).text]++;
        for (const auto& cell : blockedCells)
            if (cell.first.first == m_model.Row(r).text && cell.first.second == occurrence &&
                cell.second <= m_model.ColumnCount())
                m_model.SetBlocked(r, cell.second, true);
    }
    showGrid();
}

void CTimePlanView::showGrid()
{
    m_grid->Show(m_model);
}
