/*
 * Builds a preview of the next group stage from the numbers of qualifiers of the earlier groups.
 * SetGroupList drives it: it counts the qualifiers per earlier group, has CreatePositions lay out
 * the new groups and then has Draw label the places with a rank and an earlier group.
 * CreatePositions and Draw both rely on those counts, so they must be filled first. LabelAt,
 * FillList and DumpPositions only read what Draw left in the positions.
 */
#include "drawfields/GroupFieldPreview.h"
#include "drawfields/GroupQualifiers.h"

#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "stringids/drawprev.h"

using namespace zor::draw;

CGroupFieldPreview::CGroupFieldPreview(CZorDoc* doc) : CGroupField(doc)
{}

bool CGroupFieldPreview::SetGroupList(const QList<GroupData>* earlier, int loserIndex)
{
    if (!earlier)
        return false;
    // Only the pointer is kept, and Draw reads through it later, so the caller's list must outlive
    // its use here.
    m_earlier = earlier;
    m_loserIndex = loserIndex;
    m_qualifiers.clear();
    int entrants = 0;
    for (const GroupData& g : *earlier) {
        // A loser index of 3 or more yields no qualifiers, because a group is read for three loser
        // lists only.
        const int c = loserIndex < 0 ? g.winners : (loserIndex < 3 ? g.losers[loserIndex] : 0);
        m_qualifiers.append(c);
        entrants += c;
    }
    CreatePositions(entrants);
    if (GetPosCount() != entrants)
        return false;
    return Draw(loserIndex);
}

void CGroupFieldPreview::CreatePositions(int n)
{
    int k = m_newGroupCount;
    if (k <= 0)
        k = qMax(1, GetDefaultNextGroupCount(int(m_qualifiers.size())));
    // There are never more groups than entrants, and at least one, so no new group is planned
    // empty.
    k = qMin(k, qMax(n, 1));
    m_groups.clear();
    if (n > 0)
        DivideIntoGroups(n, k);
    QList<FieldElem> positions;
    for (int g = 0; g < m_groups.size(); ++g)
        for (int p = 1; p <= m_groups.at(g).size; ++p) {
            FieldElem e;
            e.position = p;
            e.group = g + 1;
            positions.append(e);
        }
    m_positions = positions;
}

// The levels start far apart: among 16 places, ranks 1 to 4 start at 0, 8, 12 and 4. Ranks from 12
// on share the last start, n / 16.
int CGroupFieldPreview::SpreadOffset(int i, int n)
{
    switch (i) {
    case 1: return 0;
    case 2: return n / 2;
    case 3: return 3 * n / 4;
    case 4: return n / 4;
    case 5: return n / 8;
    case 6: return 7 * n / 8;
    case 7: return 5 * n / 8;
    case 8: return 3 * n / 8;
    case 9: return 7 * n / 16;
    case 10: return 9 * n / 16;
    case 11: return 15 * n / 16;
    default: return n / 16;
    }
}

bool CGroupFieldPreview::Draw(int loserIndex)
{
    const int n = GetPosCount();
    const int g = int(m_qualifiers.size());
    const QString word = zor::LoadString(IDS_PREVIEW_GROUP_WORD);
    auto label = [&](int index, long rank, int group) {
        FieldElem& p = m_positions[index];
        // Any positive number marks the place as labelled; the scan below and LabelAt depend on
        // that.
        p.participant = index + 1;
        p.prevRank = rank;
        p.prevGroup = group;
        p.club = zor::FormatString(IDS_PREVIEW_RANK_IN_GROUP, int(rank), word, group);
    };
    if (m_takeOverPreview) {
        CRegistry reg;
        const bool rankListMode =
            reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("SetModeRankList"), 0) != 0;
        QList<int> order;
        CGroupQualifiers::GetRankListOrder(g, rankListMode, order);
        int at = 0;
        for (int group : std::as_const(order)) {
            if (group < 1 || group > g)
                continue;
            // Loser list k: ranks after the winners and the lists before it.
            int before = 0;
            if (loserIndex >= 0 && m_earlier) {
                const GroupData& d = m_earlier->at(group - 1);
                // With 2 winners and 2 entries in the first loser list, the second loser list
                // starts at rank 5.
                before = d.winners;
                for (int l = 0; l < loserIndex && l < 3; ++l)
                    before += d.losers[l];
            }
            for (int r = 1; r <= m_qualifiers.at(group - 1); ++r) {
                if (at >= n)
                    return false;
                label(at++, before + r, group);
            }
        }
        return true;
    }
    int most = 0;
    for (int c : std::as_const(m_qualifiers))
        most = qMax(most, c);
    // The offset covers all earlier groups together, so each group's ranks move by its share: 8
    // over 4 groups makes the first level rank 3.
    const long offset = g > 0 ? m_previewRankOffset / g : 0;
    for (int i = 1; i <= most; ++i) {
        int scan = n > 0 ? SpreadOffset(qMin(i, 12), n) : 0;
        for (int j = 0; j < g; ++j) {
            if (m_qualifiers.at(j) < i)
                continue;
            // Searches forward from the start of the level and then backward, so it fails only
            // when no place is empty.
            int found = -1;
            for (int p = scan; p < n && found < 0; ++p)
                if (m_positions.at(p).participant == kEmpty)
                    found = p;
            for (int p = qMin(scan, n - 1); p >= 0 && found < 0; --p)
                if (m_positions.at(p).participant == kEmpty)
                    found = p;
            if (found < 0)
                return false;
            label(found, i + offset, j + 1);
            // The next group starts as many places further on as this one has qualifiers. With 4
            // groups of 2 qualifiers, the winners take places 0, 2, 4 and 6; the second ranks
            // start at 4, find it taken and go to 5, 7, 1 and 3.
            scan = (found + m_qualifiers.at(j)) % n;
        }
    }
    return true;
}

QString CGroupFieldPreview::LabelAt(int index) const
{
    const FieldElem& p = m_positions.at(index);
    if (p.participant <= 0)
        return zor::LoadString(IDS_PREVIEW_EMPTY);
    return zor::FormatString(IDS_PREVIEW_RANK_OF_GROUP, int(p.prevRank), int(p.prevGroup));
}

bool CGroupFieldPreview::FillList(IDrawList* list)
{
    if (!list)
        return false;
    list->RemoveAllItems();
    for (int i = 0; i < GetPosCount(); ++i) {
        const FieldElem& p = m_positions.at(i);
        const int row = list->InsertItem(i, QString::number(p.position));
        list->SetItemText(row, 1, LabelAt(i));
        // The group number appears only in the row of its first position.
        if (p.position == 1)
            list->SetItemText(row, 2, QString::number(p.group));
    }
    return true;
}

QStringList CGroupFieldPreview::DumpPositions()
{
    QStringList texts;
    for (const FieldElem& p : std::as_const(m_positions)) {
        switch (p.participant) {
        case kEmpty: texts << QStringLiteral("*---*"); break;
        case kReserved: texts << QStringLiteral("*Reserved*"); break;
        case kLocked: texts << QStringLiteral("*Locked*"); break;
        case kJoker: texts << QStringLiteral("*Joker*"); break;
        default:
            texts << QStringLiteral("%1. der Gruppe %2").arg(QString::number(p.prevRank), QString::number(p.prevGroup));
        }
    }
    return texts;
}
