/*
 * Links the entries of one stage to the stage before it through the participant ids PartID1 and
 * PartID2, since each competition keeps its own entry rows. Single lookups go in two steps:
 * PrevStageRank leaves the previous stage's set on the row it found, and PrevStageGroup then reads
 * the group from such a row. ReadPreviousRanks works in bulk: it runs the stored rank list and
 * looks up each of its rows among this competition's entries.
 */
#include "drawfields/PreviousStageRows.h"
#include "drawfields/FieldRows.h"
#include "progress/MatchesAdminEx.h"

#include "dao/DaoQueryDef.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdminRows.h"

using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace zor::draw {

long PrevStageRank(CCompParticipantsSet& row, CCompParticipantsSet& prevStage, bool* found)
{
    // Rank 0 is also what a failed search returns, so found is the way to tell a missing entry
    // from a row that holds 0.
    if (found)
        *found = false;
    QString criteria = QStringLiteral("PartID1 = %1").arg(ValueOf(row, row.m_PartID1));
    if (ValueOf(row, row.m_PartID2) > 0)
        criteria += QStringLiteral(" And PartID2 = %1").arg(row.m_PartID2);
    if (!prevStage.FindFirst(criteria))
        return 0;
    if (found)
        *found = true;
    return ValueOf(prevStage, prevStage.m_Rank);
}

long PrevStageGroup(CCompParticipantsSet& prevRow, CSubCompetitionsSet& prevSubComps)
{
    // A set standing before its first or behind its last row has no current record, so this is
    // tested before the sub-competition is read.
    if (prevRow.IsEOF() || prevRow.IsBOF() || ValueOf(prevRow, prevRow.m_SubCompID) == 0)
        return 0;
    if (!prevSubComps.FindFirst(IdCriteria(prevRow.m_SubCompID)))
        return 0;
    return ValueOf(prevSubComps, prevSubComps.m_GroupNum);
}

QList<PrevRankRow> ReadPreviousRanks(CZorDoc* doc, long comp, long prevComp, int type, bool winners, int* notEntered)
{
    // Outside doubles and mixed part2 stays 0, and the search below then goes by PartID1 alone.
    const bool pairs = type == COMP_TYPE_DOUBLES || type == COMP_TYPE_MIXED;
    if (notEntered)
        *notEntered = 0;
    QList<PrevRankRow> rows;
    CDaoQueryDef def(doc->GetDatabase());
    def.Open(CMatchesAdminEx::RankListName(type, !winners));
    def.SetParamValue(QStringLiteral("CompIDNum"), COleVariant(prevComp));
    CDaoRecordset rs(doc->GetDatabase());
    rs.Open(&def, dbOpenSnapshot);
    CCompParticipantsSet own(doc, doc->GetDatabase());
    OpenWhere(own, QStringLiteral("CompID = %1").arg(comp));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const long part1 = rs.GetFieldValue(QStringLiteral("PartID1")).ToLong();
        const long part2 = pairs ? rs.GetFieldValue(QStringLiteral("PartID2")).ToLong() : 0;
        QString criteria = QStringLiteral("PartID1 = %1").arg(part1);
        if (part2)
            criteria += QStringLiteral(" And PartID2 = %1").arg(part2);
        if (!own.FindFirst(criteria)) {
            if (notEntered)
                ++*notEntered;
            continue;
        }
        const long club1 = rs.GetFieldValue(QStringLiteral("ClubID1")).ToLong();
        const long club2 = rs.GetFieldValue(QStringLiteral("ClubID2")).ToLong();
        PrevRankRow r;
        r.group = rs.GetFieldValue(QStringLiteral("GroupNum")).ToLong();
        r.rank = rs.GetFieldValue(QStringLiteral("Rank")).ToLong();
        // Ranks count from the entry's own offset: rank 5 with offset 4 becomes relative rank 1,
        // while rank keeps the 5.
        r.relRank = r.rank - ValueOf(own, own.m_PrevRankOffset);
        r.id = own.m_ID;
        // Partners of clubs 12 and 15 give "12/15"; a shared or missing second club gives just
        // "12".
        r.club = club2 && club2 != club1 ? QStringLiteral("%1/%2").arg(QString::number(club1), QString::number(club2))
                                         : QString::number(club1);
        rows.append(r);
    }
    return rows;
}

}  // namespace zor::draw
