/*
 * Holds the rows of a seeding list and proposes their order from entrant rows copied at
 * construction. Open sets the number of rows and shows the stored positions or a proposal; Fill,
 * Standard and Initialize rebuild the rows later. Proposals run through fillFrom, which filters,
 * sorts and then cuts or pads to the current row count. Changes to the rows end in renumber, so
 * the seed column follows the row order. The flag m_initialized lets an emptied list be confirmed:
 * Initialize sets it, while refilling or editing a name drops it.
 */
#include "drawview/SettingListModel.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/seeding.h"
#include "strings/Collation.h"

#include <QRegularExpression>

#include <algorithm>

namespace zor::drawview {

namespace {

// Null becomes an empty cell, while a stored 0 is shown as 0.
QString settingListNumber(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

bool settingListElimination(int playMode)
{
    return playMode == PLAY_MODE_KO || playMode == PLAY_MODE_DOUBLE_KO;
}

}  // namespace

CSettingListModel::CSettingListModel(CZorDoc* doc, long compID, int playMode, bool followUp, int seedingMode,
                                     const SettingListEntries* entrants)
    : m_playMode(playMode), m_followUp(followUp), m_seedingMode(seedingMode)
{
    // These settings must be known before buildColumns, which chooses the columns from them.
    // Without a document the defaults stay: players, no TTR, level 0.
    if (doc) {
        m_team = doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
        m_regardTTR = doc->GetRegardTTRValues() != 0;
        m_miniLevel = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP ? doc->GetMiniChampLevel() : 0;
    }
    // The rows are copied, so the caller's entrants need not outlive the model.
    m_entrants = entrants ? entrants->rows : SettingListEntries::Read(doc, compID).rows;
    buildColumns();
}

// The seed column must stay first and the name column second: renumber writes cell 0 and
// IsListComplete reads cell 1. The columns after them depend on the stage and are looked up by
// kind.
void CSettingListModel::buildColumns()
{
    m_columns.clear();
    m_columns.append({ColSeed, zor::LoadString(IDS_SEEDLIST_COL_SEED), true, 60});
    m_columns.append(
        {ColName, zor::LoadString(m_team ? IDS_SEEDLIST_COL_TEAMS : IDS_TABLE_COMP_PARTICIPANTS), false, 100});
    if (m_followUp) {
        m_columns.append({ColPrevRank, zor::LoadString(IDS_SEEDLIST_COL_PREV_RANK), true, 60});
        m_columns.append({ColPrevGroup, zor::LoadString(IDS_SEEDLIST_COL_PREV_GROUP), true, 60});
        // Mode 1 also sorts by the position in the previous group. The column for it is shown in
        // eliminations only, although Fill uses the same order for a Swiss stage.
        if (settingListElimination(m_playMode) && m_seedingMode == 1)
            m_columns.append({ColPrevPos, zor::LoadString(IDS_SEEDLIST_COL_PREV_POS), true, 60});
    } else if (m_miniLevel >= 2) {
        m_columns.append({ColPrevPlacing, zor::LoadString(IDS_SEEDLIST_COL_PREV_PLACING), true, 60});
    }
    if (m_regardTTR)
        m_columns.append({ColTTR, zor::LoadString(IDS_SEEDLIST_COL_TTR), true, 60});
}

QString CSettingListModel::Question() const
{
    return zor::LoadString(m_team ? IDS_SEEDLIST_QUESTION_TEAMS : IDS_SEEDLIST_QUESTION_PLAYERS);
}

// These are the cases for which Fill has a sort order; in the remaining one it only empties the
// rows.
bool CSettingListModel::CanFill() const
{
    return m_followUp || m_regardTTR || m_miniLevel > 1;
}

// Cells are added in column order, so a cell has the same index as its column. The seed cell stays
// empty until renumber writes it.
CSettingListModel::Row CSettingListModel::rowOf(const SettingListEntrant& e) const
{
    Row row;
    row.id = e.id;
    for (const Column& c : m_columns) {
        QString text;
        switch (c.kind) {
        case ColSeed: break;
        case ColName: text = e.name; break;
        case ColPrevRank:
            // Rank 2 with offset 4 passes 6 and 2 to the text; a null or zero offset shows the
            // plain rank. RankOfCell later reads a rank back from this text, so the two must fit
            // together.
            if (e.prevGroupRank && e.prevRankOffset && *e.prevRankOffset != 0)
                text =
                    zor::FormatString(IDS_SEEDLIST_RANK_OFFSET, *e.prevGroupRank + *e.prevRankOffset, *e.prevGroupRank);
            else
                text = settingListNumber(e.prevGroupRank);
            break;
        case ColPrevGroup: text = settingListNumber(e.prevGroupNum); break;
        case ColPrevPos: text = settingListNumber(e.prevGroupPos); break;
        case ColPrevPlacing: text = settingListNumber(e.prevGroupRank); break;
        case ColTTR: text = settingListNumber(e.ttr); break;
        }
        row.cells << text;
    }
    return row;
}

// A new empty Row has no cells at all, so it is padded to the column count first; otherwise cell 0
// would not exist.
void CSettingListModel::renumber()
{
    for (int k = 0; k < m_rows.size(); ++k) {
        while (m_rows[k].cells.size() < m_columns.size())
            m_rows[k].cells << QString();
        m_rows[k].cells[0] = QString::number(k + 1);
    }
}

// The pointers lead into m_entrants, which is filled in the constructor and not changed
// afterwards.
QList<const SettingListEntrant*> CSettingListModel::select(const Filter& filter, const QList<SortTerm>& order) const
{
    QList<const SettingListEntrant*> out;
    for (const SettingListEntrant& e : m_entrants)
        if (filter(e))
            out << &e;
    const auto valueOf = [](const SettingListEntrant& e, SortField f) -> const std::optional<int>& {
        switch (f) {
        case SortField::TTR: return e.ttr;
        case SortField::PrevRank: return e.prevGroupRank;
        case SortField::PrevPos: return e.prevGroupPos;
        case SortField::PrevGroup: return e.prevGroupNum;
        // Name is compared before this lookup is reached, so its case is here only to complete the
        // switch.
        case SortField::Name:
        case SortField::SetPosition: break;
        }
        return e.setPosition;
    };
    // Null sorts before any value, as in the file's order.
    const auto compare = [&](const SettingListEntrant& a, const SettingListEntrant& b, const SortTerm& t) {
        if (t.field == SortField::Name)
            return zor::CollateNoCase(a.name, b.name);
        const std::optional<int>& x = valueOf(a, t.field);
        const std::optional<int>& y = valueOf(b, t.field);
        if (x == y)
            return 0;
        // Equal values, two nulls included, have already returned 0. Null against 1500 gives -1,
        // and 1500 against 1400 gives 1.
        return !x || (y && *x < *y) ? -1 : 1;
    };
    // The first term that differs decides. A descending term turns the whole comparison round,
    // nulls included, so entrants without a TTR value come after the rated ones.
    std::stable_sort(out.begin(), out.end(), [&](const SettingListEntrant* a, const SettingListEntrant* b) {
        for (const SortTerm& t : order) {
            const int c = compare(*a, *b, t);
            if (c != 0)
                return t.descending ? c > 0 : c < 0;
        }
        return a->id < b->id;
    });
    return out;
}

// The number of rows is read from m_rows before it is cleared, so callers must size m_rows first.
// With 8 rows and 5 accepted entrants, 3 empty rows follow; with 12 accepted, only the first 8 are
// taken. A null filter gives empty rows only.
void CSettingListModel::fillFrom(const Filter& filter, const QList<SortTerm>& order)
{
    const int n = Count();
    m_rows.clear();
    if (filter)
        for (const SettingListEntrant* e : select(filter, order)) {
            if (m_rows.size() >= n)
                break;
            m_rows << rowOf(*e);
        }
    while (m_rows.size() < n)
        m_rows << Row{};
    renumber();
}

namespace {

// Asks for Seedable and not Open, so an entrant marked as qualified keeps a stored position in the
// list.
bool settingListStored(const SettingListEntrant& e)
{
    return e.Seedable() && e.setPosition.has_value();
}

// Entrants without a TTR value are left out of the opening proposal; Fill does take them and
// places them last.
bool settingListRated(const SettingListEntrant& e)
{
    return e.Open() && e.ttr.has_value();
}

}  // namespace

// A stored list sets its own length, and count is then kept only as the standard. With 5 stored
// positions, Open(8) returns 5, and Standard later goes back to 8 rows.
int CSettingListModel::Open(int count)
{
    m_standard = count;
    m_initialized = false;
    const Filter present = [](const SettingListEntrant& e) { return e.Seedable(); };
    const Filter open = [](const SettingListEntrant& e) { return e.Open(); };
    const int stored = int(std::count_if(m_entrants.cbegin(), m_entrants.cend(), settingListStored));
    if (stored > 0) {
        m_rows = QList<Row>(stored);
        fillFrom(settingListStored, {{SortField::SetPosition}});
        return Count();
    }
    m_rows = QList<Row>(qMax(0, count));
    using F = SortField;
    // The opening proposal of an elimination uses the wider filter, so directly qualified entrants
    // are included; Fill takes only those that are Open.
    if (m_followUp && settingListElimination(m_playMode)) {
        switch (m_seedingMode) {
        case 1: fillFrom(present, {{F::PrevRank}, {F::PrevPos}, {F::PrevGroup}}); break;
        case 2: fillFrom(present, {{F::PrevRank}, {F::PrevGroup}}); break;
        default: fillFrom(present, {{F::PrevRank}, {F::TTR, true}}); break;
        }
    } else if (m_followUp) {
        // Groups and Swiss following stages open with the proposal of "Füllen".
        Fill();
    } else if (m_regardTTR) {
        fillFrom(settingListRated, {{F::TTR, true}});
    } else if (m_miniLevel >= 2) {
        fillFrom(open, {{F::PrevRank}});
    } else {
        // No order is known here, so the rows stay empty. The initialized flag stays off, so such
        // rows cannot be confirmed until they are filled in or Initialize is called.
        fillFrom(nullptr, {});
    }
    return Count();
}

// Shortening drops the lowest seeds. The initialized flag is left alone, so a list that was just
// emptied can change its length and still be confirmed. A negative n counts as 0.
void CSettingListModel::SetCount(int n)
{
    n = qMax(0, n);
    while (m_rows.size() > n)
        m_rows.removeLast();
    while (m_rows.size() < n)
        m_rows << Row{};
    renumber();
}

// "6 (2)" gives 2 and "3" gives 3; a cell that is empty or does not begin with a number gives 0.
int CSettingListModel::RankOfCell(const QString& cell)
{
    static const QRegularExpression inParentheses(QStringLiteral("\\((\\d+)\\)"));
    const QRegularExpressionMatch m = inParentheses.match(cell);
    if (m.hasMatch())
        return m.captured(1).toInt();
    return cell.trimmed().section(QLatin1Char(' '), 0, 0).toInt();
}

// Besides full rows, a following stage needs neighbouring ranks that differ by at most 1 in either
// direction: 1, 1, 2, 1 passes and 1, 3 does not. A list without rows counts as complete.
bool CSettingListModel::IsListComplete() const
{
    for (const Row& r : m_rows)
        if (r.id == 0 || r.cells.value(1).trimmed().isEmpty())
            return false;
    if (m_followUp) {
        int rankColumn = -1;
        for (int c = 0; c < m_columns.size(); ++c)
            if (m_columns[c].kind == ColPrevRank)
                rankColumn = c;
        for (int k = 1; k < m_rows.size() && rankColumn >= 0; ++k) {
            const int before = RankOfCell(m_rows[k - 1].cells.value(rankColumn));
            const int now = RankOfCell(m_rows[k].cells.value(rankColumn));
            if (qAbs(now - before) > 1)
                return false;
        }
    }
    return true;
}

// The entrant already in this row stays on offer, so entering its name again is accepted. Empty
// rows have ID 0 and are not counted as taken.
QList<CSettingListModel::Candidate> CSettingListModel::Candidates(int row) const
{
    QList<Candidate> out;
    QList<long> taken;
    for (int k = 0; k < m_rows.size(); ++k)
        if (k != row && m_rows[k].id)
            taken << m_rows[k].id;
    const auto open = [](const SettingListEntrant& e) { return e.Open(); };
    for (const SettingListEntrant* e : select(open, {{SortField::Name}}))
        if (!taken.contains(e->id))
            out.append({e->name, e->id});
    return out;
}

// Blank text clears the row. Otherwise the trimmed name must equal a candidate's name exactly,
// including case. Of two candidates with the same name the one with the lower ID is taken, unless
// it already sits in another row. A refused name leaves the row as it was.
bool CSettingListModel::CheckName(int row, const QString& typed)
{
    if (!Editable() || row < 0 || row >= m_rows.size())
        return false;
    const QString name = typed.trimmed();
    if (name.isEmpty()) {
        ClearRow(row);
        return true;
    }
    for (const Candidate& c : Candidates(row)) {
        if (c.name != name)
            continue;
        const auto e = std::find_if(m_entrants.cbegin(), m_entrants.cend(),
                                    [&c](const SettingListEntrant& x) { return x.id == c.id; });
        if (e == m_entrants.cend())
            break;
        m_rows[row] = rowOf(*e);
        m_initialized = false;
        renumber();
        return true;
    }
    AfxMessageBox(zor::FormatString(IDS_SEEDLIST_BAD_NAME, name), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CSettingListModel::ClearRow(int row)
{
    if (!Editable() || row < 0 || row >= m_rows.size())
        return false;
    m_rows[row] = Row{};
    m_initialized = false;
    renumber();
    return true;
}

// The target is counted before the row is taken out, and removal moves later rows up by one, hence
// to - 1 when moving down. With A B C D, moving 0 to 3 gives B C A D. The targets from and from +
// 1 are the row's own place. Following stages may be reordered too, since Editable is not asked.
void CSettingListModel::MoveRow(int from, int to)
{
    if (from < 0 || from >= m_rows.size() || to < 0 || to > m_rows.size() || to == from || to == from + 1)
        return;
    const Row moved = m_rows.takeAt(from);
    m_rows.insert(to > from ? to - 1 : to, moved);
    renumber();
}

// Each match is taken out of rest, so several zeros use up one empty row each. If any ID finds no
// row left, the call returns before m_rows is touched: the order is taken over whole or not at
// all.
void CSettingListModel::SetOrder(const QList<long>& ids)
{
    if (ids.size() != m_rows.size())
        return;
    QList<Row> rest = m_rows;
    QList<Row> ordered;
    for (long id : ids) {
        const auto it = std::find_if(rest.begin(), rest.end(), [id](const Row& r) { return r.id == id; });
        if (it == rest.end())
            return;
        ordered << *it;
        rest.erase(it);
    }
    m_rows = ordered;
    renumber();
}

void CSettingListModel::Initialize()
{
    for (Row& r : m_rows)
        r = Row{};
    renumber();
    m_initialized = true;
}

// The flag is dropped first; the last branch goes to Initialize, which sets it again, so the list
// emptied there can be confirmed.
void CSettingListModel::Fill()
{
    m_initialized = false;
    using F = SortField;
    QList<SortTerm> order;
    if (m_followUp && (settingListElimination(m_playMode) || m_playMode == PLAY_MODE_SWISS)) {
        switch (m_seedingMode) {
        case 1: order = {{F::PrevRank}, {F::PrevPos}, {F::PrevGroup}}; break;
        case 2: order = {{F::PrevRank}, {F::TTR, true}, {F::PrevGroup}}; break;
        default: order = {{F::PrevRank}, {F::TTR, true}}; break;
        }
    } else if (m_followUp) {
        // Other following stages, such as groups, use one fixed order whatever the seeding mode
        // is.
        order = {{F::PrevRank}, {F::TTR, true}, {F::PrevGroup}};
    } else if (m_regardTTR) {
        order = {{F::TTR, true}};
    } else if (m_miniLevel >= 2) {
        order = {{F::PrevRank}};
    } else {
        Initialize();
        return;
    }
    fillFrom([](const SettingListEntrant& e) { return e.Open(); }, order);
}

// The count must be set before Fill, which keeps the number of rows it finds.
void CSettingListModel::Standard()
{
    SetCount(m_standard);
    Fill();
}

// Empty rows give 0 and are not skipped, so that entry k still belongs to seed k + 1.
QList<long> CSettingListModel::IDs() const
{
    QList<long> ids;
    for (const Row& r : m_rows)
        ids << r.id;
    return ids;
}

}  // namespace zor::drawview
