/*
 * Lists finished competitions and their entries for the certificate example dialog, reading the
 * database anew on each call. The ID of a chosen competition feeds Entries, and CompetitionOf
 * leads back from an entry ID to its competition. The entry functions share entryTable, which
 * follows the tournament kind, so an entry ID has meaning only within that table.
 */
#include "forms/certs/CertificateExampleLists.h"

#include "kit/RecordRows.h"

#include "dao/DaoRecordset.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/vocab/Kinds.h"

namespace zor::forms {

QString CCertificateExampleLists::entryTable() const
{
    return m_doc.GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers");
}

QList<ExampleItem> CCertificateExampleLists::FinishedCompetitions(int selection)
{
    QList<ExampleItem> items;
    CDaoDatabase* db = m_doc.GetDatabase();
    if (!db)
        return items;
    // A missing GroupCnt counts like one group here, and Entries applies the same rule to the rank
    // offset.
    QString filter = QStringLiteral("Status = %1 And (GroupCnt = 1 Or GroupCnt Is Null)").arg(COMP_STATUS_FINISHED);
    // Any selection other than 1 or 2 adds no condition and so lists every competition type.
    if (selection == 1)
        filter += QStringLiteral(" And CompType = %1").arg(COMP_TYPE_SINGLES);
    else if (selection == 2)
        filter += QStringLiteral(" And (CompType = %1 Or CompType = %2)")
                      .arg(QString::number(COMP_TYPE_DOUBLES), QString::number(COMP_TYPE_MIXED));
    CDaoRecordset rs(db);
    rs.m_strFilter = filter;
    rs.m_strSort = QStringLiteral("Name");
    rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const zor::rows::Record r = zor::rows::CurrentRow(rs);
        items.append({zor::rows::Number(r, "ID"), zor::rows::Text(r, "Name")});
    }
    return items;
}

QList<ExampleItem> CCertificateExampleLists::Entries(long compId, bool rankedOnly)
{
    QList<ExampleItem> items;
    CDaoDatabase* db = m_doc.GetDatabase();
    // IDs of zero or below stand for no competition and give an empty list without a query.
    if (!db || compId <= 0)
        return items;
    const zor::rows::Record comp = zor::rows::ById(db, QStringLiteral("Competitions"), compId);
    // The offset shifts places only where the competition has no groups or a single one. With
    // RankOffset 4, the entry ranked 2 is listed as "6. Name"; with several groups it stays "2.
    // Name".
    const bool withOffset = !zor::rows::IsNull(comp, "RankOffset") &&
                            (zor::rows::IsNull(comp, "GroupCnt") || zor::rows::Number(comp, "GroupCnt") == 1);
    CDaoRecordset rs(db);
    rs.m_strFilter = QStringLiteral("CompID = %1").arg(compId);
    if (rankedOnly)
        rs.m_strFilter += QStringLiteral(" And Rank Is Not Null");
    rs.m_strSort = QStringLiteral("Rank, Name");
    rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(entryTable()));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const zor::rows::Record r = zor::rows::CurrentRow(rs);
        const QString name = zor::rows::Text(r, "Name");
        // An unranked entry shows its bare name; this is reached only when rankedOnly is false, as
        // the filter drops such rows otherwise.
        if (zor::rows::IsNull(r, "Rank")) {
            items.append({zor::rows::Number(r, "ID"), name});
            continue;
        }
        long place = zor::rows::Number(r, "Rank");
        if (withOffset)
            place += zor::rows::Number(comp, "RankOffset");
        items.append({zor::rows::Number(r, "ID"), QStringLiteral("%1. %2").arg(QString::number(place), name)});
    }
    return items;
}

long CCertificateExampleLists::CompetitionOf(long entryId)
{
    return zor::rows::Number(zor::rows::ById(m_doc.GetDatabase(), entryTable(), entryId), "CompID");
}

}  // namespace zor::forms
