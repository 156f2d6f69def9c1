// A group stage after another stage: its positions filled from the previous
// stage's rank list, the groups of that stage kept together or its ranks
// spread over the field level by level.

#include "drawfields/GroupField.h"
#include "drawfields/FieldRows.h"
#include "drawfields/PreviousStageRows.h"
#include "drawfields/GroupQualifiers.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "stringids/groupfield.h"
#include "stringids/progress.h"

#include <QMap>

#include <algorithm>

using namespace zor::draw;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace groupstages {

// One entry of the previous stage's rank list.
struct RankParam
{
    long group = 0;
    long rank = 0;
    long relRank = 0;  // rank less the entry's PrevRankOffset here
    long id = 0;       // the entry of this competition
    QString club;
};

// Start of rank level i in a field of n places.
int levelStart(int i, int n)
{
    // Fractions of the field for levels counted from 0. They equal those of
    // CGroupFieldPreview::SpreadOffset for rank i + 1, so a change on one side alone makes the
    // preview differ from the filled stage. With 16 places, levels 0 to 3 start at 0, 8, 12 and 4;
    // levels above 11 use the last fraction.
    static const int num[] = {0, 1, 3, 1, 1, 7, 5, 3, 7, 9, 15, 1};
    static const int den[] = {1, 2, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16};
    const int l = std::min(i, 11);
    return num[l] * n / den[l];
}

}  // namespace groupstages
using namespace groupstages;

bool CGroupField::FillFromPreviousStage()
{
    // A negative loser index stands for the winners, and a limit of 0 takes all ranks.
    return FillFromPreviousStage(m_prevCompID, m_loserIndex < 0, 0);
}

// Fills the positions from the rank list of prevComp. The flag in that competition's own row
// decides between keeping its groups together and spreading its ranks by level. The limit works
// differently in the two cases: together, it picks the one relative rank that equals it; spread,
// it admits the relative ranks up to it.
bool CGroupField::FillFromPreviousStage(long prevComp, bool winners, int limit)
{
    int type = 0;
    bool groupsTogether = false;
    {
        CCompetitionsSet prev(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(prev, IdCriteria(prevComp));
        if (prev.IsEOF())
            return false;
        type = int(ValueOf(prev, prev.m_CompType));
        groupsTogether = ValueOf(prev, prev.m_TakeOverResults) != 0;
    }
    QList<RankParam> list;
    QList<int> counts;  // entries by previous group
    for (const PrevRankRow& row : ReadPreviousRanks(m_pDoc, m_compID, prevComp, type, winners)) {
        if (row.group < 1)
            continue;
        RankParam r;
        r.group = row.group;
        r.rank = row.rank;
        r.relRank = row.relRank;
        r.id = row.id;
        r.club = row.club;
        // The list grows up to the highest group number seen, so a group without entries in
        // between keeps a count of 0.
        while (counts.size() < r.group)
            counts.append(0);
        ++counts[r.group - 1];
        list.append(r);
    }
    if (!winners)
        std::stable_sort(list.begin(), list.end(),
                         [](const RankParam& a, const RankParam& b) { return a.relRank < b.relRank; });
    const int groups = int(counts.size());
    QList<int> order;
    CGroupQualifiers::GetRankListOrder(groups, m_division.settings.rankListMode, order);
    // The entries of each previous group in list order.
    QMap<long, QList<RankParam>> byGroup;
    for (const RankParam& r : std::as_const(list))
        byGroup[r.group].append(r);
    const auto put = [this](int at, const RankParam& r, long prevGroup) {
        FieldElem& p = m_positions[at];
        p.participant = r.id;
        p.club = r.club;
        p.prevGroup = prevGroup;
        p.prevRank = r.rank;
    };
    const int n = GetPosCount();

    if (groupsTogether) {
        // Previous groups stay together, one after the other.
        int at = 0;
        for (int u = 1; u <= groups && at < n; ++u)
            for (const RankParam& r : byGroup.value(order.at(u - 1))) {
                if (at >= n)
                    break;
                // Entries outside the limit still use up their place, so a rank lands on the same
                // place whichever limit is asked for. Their places are not cleared either, so
                // calls for limits 1 and 2 in turn complement each other.
                if (limit == 0 || r.relRank == limit)
                    put(at, r, u);
                ++at;
            }
    } else {
        // Unlike the branch above, this one starts from an empty field, because FindEmpty has to
        // find the places. Reserved and locked marks are lost too.
        for (FieldElem& p : m_positions)
            p.participant = kEmpty;
        const int levels = counts.isEmpty() ? 0 : *std::max_element(counts.begin(), counts.end());
        for (int i = 0; i < levels; ++i) {
            int t = levelStart(i, n);
            bool beyondLimit = false;
            for (int j = 0; j < groups; ++j) {
                const QList<RankParam> entries = byGroup.value(j + 1);
                if (i >= entries.size())
                    continue;
                const RankParam& r = entries.at(i);
                if (limit > 0 && r.relRank > limit) {
                    beyondLimit = true;
                    continue;
                }
                // Looks forward from t first and then backward, so a place before t is used once
                // the end of the field is full. When both fail the method returns false and the
                // entries placed so far remain.
                int u = FindEmpty(t, 1);
                if (u < 0)
                    u = FindEmpty(t < n ? t : n - 1, -1);
                if (u < 0)
                    return false;
                put(u, r, j + 1);
                // Moves on by the size of the previous group, as the preview does, and wraps round
                // at the end of the field.
                t = u + counts.at(j);
                if (t >= n)
                    t -= n;
            }
            // The level is finished for the other groups before stopping, since their entries at
            // this level may still be within the limit.
            if (beyondLimit)
                break;
        }
    }
    if (m_pPosList)
        FillQualifierList(m_pPosList, m_subCompID);
    return true;
}

// --- Names of intermediate and final rounds ----------------------------------------------------

namespace groupstages {

// The number in the three characters after " (" ("2. Zwischenrunde": 2); 0 when none.
int stageNumber(const QString& name, qsizetype* at = nullptr)
{
    const qsizetype open = name.indexOf(QStringLiteral(" ("));
    if (at)
        *at = open;
    if (open < 0)
        return 0;
    // For a name ending in " (2. Zwischenrunde)" the three characters are "2. " and the result is
    // 2. Without a leading digit the empty text converts to 0.
    const QString three = name.mid(open + 2, 3);
    qsizetype digits = 0;
    while (digits < three.size() && three.at(digits).isDigit())
        ++digits;
    return three.left(digits).toInt();
}

// Returns false when the row is missing or cannot be edited. The callers below hold a transaction
// around it.
bool writeName(CZorDoc* doc, long comp, const QString& name)
{
    CCompetitionsSet row(doc, doc->GetDatabase());
    OpenWhere(row, IdCriteria(comp));
    if (row.IsEOF() || !zor::matchadmin::EditRow(row))
        return false;
    row.SetValue(row.m_Name, name);
    row.Update();
    return true;
}

QString nameOf(CZorDoc* doc, long comp)
{
    if (!comp)
        return QString();
    CCompetitionsSet row(doc, doc->GetDatabase());
    OpenWhere(row, IdCriteria(comp));
    return row.IsEOF() ? QString() : row.m_Name;
}

}  // namespace groupstages

bool CGroupField::RenameIntermediateToFinal()
{
    const QString intermediate = zor::LoadString(IDS_INTERMEDIATE_ROUND);
    QString name = nameOf(m_pDoc, m_compID);
    if (!name.contains(intermediate))
        return false;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    name.replace(intermediate, zor::LoadString(IDS_FINAL_STAGE));
    qsizetype at = -1;
    const int v = stageNumber(name, &at);
    // Removes the digit with the point and space after it, three characters behind the bracket.
    if (v > 0)
        name.remove(at + 2, 3);
    // When the second intermediate round becomes the final stage, only one intermediate round is
    // left, so the first loses its number. From the third on, at least two remain and keep theirs.
    if (v == 2) {
        QString prev = nameOf(m_pDoc, m_prevCompID);
        qsizetype prevAt = -1;
        if (prev.contains(intermediate) && stageNumber(prev, &prevAt) == 1) {
            prev.remove(prevAt + 2, 3);
            writeName(m_pDoc, m_prevCompID, prev);
        }
    }
    const bool written = writeName(m_pDoc, m_compID, name);
    trans.Commit();
    return written;
}

bool CGroupField::RenameFinalToIntermediate()
{
    const QString intermediate = zor::LoadString(IDS_INTERMEDIATE_ROUND);
    const QString final = zor::LoadString(IDS_FINAL_STAGE);
    QString name = nameOf(m_pDoc, m_compID);
    if (!name.contains(final))
        return false;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    QString stage = intermediate;
    QString prev = nameOf(m_pDoc, m_prevCompID);
    // The bracket is required because stageNumber reads a number only behind it. Without a
    // numbered or bracketed intermediate round before it, this stage gets the plain name.
    if (prev.contains(intermediate) && prev.contains(QStringLiteral(" ("))) {
        int v = stageNumber(prev);
        // A previous round without a number becomes number 1 and this one number 2; after a round
        // numbered 2 this one becomes 3 and the earlier name stays. v is set by hand because the
        // number is not read again from the changed name.
        if (v == 0) {
            prev.replace(intermediate, zor::FormatString(IDS_NUMBERED_STAGE, 1, intermediate));
            writeName(m_pDoc, m_prevCompID, prev);
            v = 1;
        }
        stage = zor::FormatString(IDS_NUMBERED_STAGE, v + 1, intermediate);
    }
    name.replace(final, stage);
    const bool written = writeName(m_pDoc, m_compID, name);
    trans.Commit();
    return written;
}
