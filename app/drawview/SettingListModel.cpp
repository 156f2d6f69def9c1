#include "drawview/SettingListModel.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/seeding.h"

#include <QRegularExpression>

#include <algorithm>

using zor::matchadmin::OpenWhere;

namespace zor::drawview {

namespace {

QString settingListNumber(const CDaoRecordset& set, const short& member)
{
    return set.IsFieldNull(&member) ? QString() : QString::number(member);
}

bool settingListElimination(int playMode)
{
    return playMode == PLAY_MODE_KO || playMode == PLAY_MODE_DOUBLE_KO;
}

}  // namespace

CSettingListModel::CSettingListModel(CZorDoc* doc, long compID, int playMode, bool followUp, int seedingMode)
    : m_pDoc(doc), m_compID(compID), m_playMode(playMode), m_followUp(followUp), m_seedingMode(seedingMode)
{
    if (doc) {
        m_team = doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
        m_regardTTR = doc->GetRegardTTRValues() != 0;
        m_miniLevel = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP ? doc->GetMiniChampLevel() : 0;
    }
    buildColumns();
}

void CSettingListModel::buildColumns()
{
    m_columns.clear();
    m_columns.append({ColSeed, zor::LoadString(IDS_SEEDLIST_COL_SEED), true, 60});
    m_columns.append(
        {ColName, zor::LoadString(m_team ? IDS_SEEDLIST_COL_TEAMS : IDS_TABLE_COMP_PARTICIPANTS), false, 100});
    if (m_followUp) {
        m_columns.append({ColPrevRank, zor::LoadString(IDS_SEEDLIST_COL_PREV_RANK), true, 60});
        m_columns.append({ColPrevGroup, zor::LoadString(IDS_SEEDLIST_COL_PREV_GROUP), true, 60});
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

bool CSettingListModel::CanFill() const
{
    return m_followUp || m_regardTTR || m_miniLevel > 1;
}

CSettingListModel::Row CSettingListModel::rowOf(CCompParticipantsSet& set) const
{
    Row row;
    row.id = set.m_ID;
    for (const Column& c : m_columns) {
        QString text;
        switch (c.kind) {
        case ColSeed: break;
        case ColName: text = set.m_Name; break;
        case ColPrevRank:
            if (!set.IsFieldNull(&set.m_PrevGroupRank) && !set.IsFieldNull(&set.m_PrevRankOffset) &&
                set.m_PrevRankOffset != 0)
                text = zor::FormatString(IDS_SEEDLIST_RANK_OFFSET, int(set.m_PrevGroupRank + set.m_PrevRankOffset),
                                         int(set.m_PrevGroupRank));
            else
                text = settingListNumber(set, set.m_PrevGroupRank);
            break;
        case ColPrevGroup: text = settingListNumber(set, set.m_PrevGroupNum); break;
        case ColPrevPos: text = settingListNumber(set, set.m_PrevGroupPos); break;
        case ColPrevPlacing: text = settingListNumber(set, set.m_PrevGroupRank); break;
        case ColTTR: text = settingListNumber(set, set.m_TTRValue); break;
        }
        row.cells << text;
    }
    return row;
}

void CSettingListModel::renumber()
{
    for (int k = 0; k < m_rows.size(); ++k) {
        while (m_rows[k].cells.size() < m_columns.size())
            m_rows[k].cells << QString();
        m_rows[k].cells[0] = QString::number(k + 1);
    }
}

void CSettingListModel::fillFrom(const QString& filter, const QString& sort)
{
    const int n = Count();
    m_rows.clear();
    if (!filter.isEmpty() && m_pDoc) {
        CCompParticipantsSet set(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(set, filter, sort.isEmpty() ? QString() : sort + QStringLiteral(", ID"));
        for (; !set.IsEOF() && m_rows.size() < n; set.MoveNext())
            m_rows << rowOf(set);
    }
    while (m_rows.size() < n)
        m_rows << Row{};
    renumber();
}

int CSettingListModel::Open(int count)
{
    m_standard = count;
    m_initialized = false;
    const QString present = QStringLiteral("CompID = %1 And Present = Yes And OnWaitingList = No").arg(m_compID);
    int stored = 0;
    if (m_pDoc) {
        CCompParticipantsSet set(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(set, present + QStringLiteral(" And SetPosition Is Not Null"));
        for (; !set.IsEOF(); set.MoveNext())
            ++stored;
    }
    if (stored > 0) {
        m_rows = QList<Row>(stored);
        fillFrom(present + QStringLiteral(" And SetPosition Is Not Null"), QStringLiteral("SetPosition Asc"));
        return Count();
    }
    m_rows = QList<Row>(qMax(0, count));
    const QString open =
        QStringLiteral("CompID = %1 And Qualified = No And Present = Yes And OnWaitingList = No").arg(m_compID);
    if (m_followUp && settingListElimination(m_playMode)) {
        switch (m_seedingMode) {
        case 1: fillFrom(present, QStringLiteral("PrevGroupRank Asc, PrevGroupPos Asc, PrevGroupNum Asc")); break;
        case 2: fillFrom(present, QStringLiteral("PrevGroupRank Asc, PrevGroupNum Asc")); break;
        default: fillFrom(present, QStringLiteral("PrevGroupRank Asc, TTRValue Desc")); break;
        }
    } else if (m_followUp) {
        // Groups and Swiss following stages open with the proposal of "Füllen".
        Fill();
    } else if (m_regardTTR) {
        fillFrom(open + QStringLiteral(" And TTRValue Is Not Null"), QStringLiteral("TTRValue Desc"));
    } else if (m_miniLevel >= 2) {
        fillFrom(open, QStringLiteral("PrevGroupRank Asc"));
    } else {
        fillFrom(QString(), QString());
    }
    return Count();
}

void CSettingListModel::SetCount(int n)
{
    n = qMax(0, n);
    while (m_rows.size() > n)
        m_rows.removeLast();
    while (m_rows.size() < n)
        m_rows << Row{};
    renumber();
}

int CSettingListModel::RankOfCell(const QString& cell)
{
    static const QRegularExpression inParentheses(QStringLiteral("\\((\\d+)\\)"));
    const QRegularExpressionMatch m = inParentheses.match(cell);
    if (m.hasMatch())
        return m.captured(1).toInt();
    return cell.trimmed().section(QLatin1Char(' '), 0, 0).toInt();
}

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

QString CSettingListModel::candidateFilter() const
{
    return QStringLiteral("CompID = %1 And Qualified = No And Present = Yes And OnWaitingList = No").arg(m_compID);
}

QList<CSettingListModel::Candidate> CSettingListModel::Candidates(int row) const
{
    QList<Candidate> out;
    if (!m_pDoc)
        return out;
    QList<long> taken;
    for (int k = 0; k < m_rows.size(); ++k)
        if (k != row && m_rows[k].id)
            taken << m_rows[k].id;
    CCompParticipantsSet set(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(set, candidateFilter(), QStringLiteral("Name, ID"));
    for (; !set.IsEOF(); set.MoveNext())
        if (!taken.contains(set.m_ID))
            out.append({set.m_Name, set.m_ID});
    return out;
}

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
        CCompParticipantsSet set(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(set, zor::matchadmin::IdCriteria(c.id));
        if (set.IsEOF())
            break;
        m_rows[row] = rowOf(set);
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

void CSettingListModel::MoveRow(int from, int to)
{
    if (from < 0 || from >= m_rows.size() || to < 0 || to > m_rows.size() || to == from || to == from + 1)
        return;
    const Row moved = m_rows.takeAt(from);
    m_rows.insert(to > from ? to - 1 : to, moved);
    renumber();
}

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

void CSettingListModel::Fill()
{
    m_initialized = false;
    const QString open = candidateFilter();
    QString sort;
    if (m_followUp && (settingListElimination(m_playMode) || m_playMode == PLAY_MODE_SWISS)) {
        switch (m_seedingMode) {
        case 1: sort = QStringLiteral("PrevGroupRank Asc, PrevGroupPos Asc, PrevGroupNum Asc"); break;
        case 2: sort = QStringLiteral("PrevGroupRank Asc, TTRValue Desc, PrevGroupNum Asc"); break;
        default: sort = QStringLiteral("PrevGroupRank Asc, TTRValue Desc"); break;
        }
    } else if (m_followUp) {
        sort = QStringLiteral("PrevGroupRank Asc, TTRValue Desc, PrevGroupNum Asc");
    } else if (m_regardTTR) {
        sort = QStringLiteral("TTRValue Desc");
    } else if (m_miniLevel >= 2) {
        sort = QStringLiteral("PrevGroupRank Asc");
    } else {
        Initialize();
        return;
    }
    fillFrom(open, sort);
}

void CSettingListModel::Standard()
{
    SetCount(m_standard);
    Fill();
}

QList<long> CSettingListModel::IDs() const
{
    QList<long> ids;
    for (const Row& r : m_rows)
        ids << r.id;
    return ids;
}

}  // namespace zor::drawview
