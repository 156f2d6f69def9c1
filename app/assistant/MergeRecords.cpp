/*
 * Finds, copies, moves and deletes table rows for the merges, through recordsets opened on the
 * document's database with a filter text. The functions start no transaction of their own, so
 * several of them can be combined in one that the caller holds. DeleteClassWhenUnused looks for
 * users of a class first and leaves the deletion to DeleteWhere. A class identifier of 0 or less
 * counts as no class where it is checked.
 */
#include "assistant/MergeRecords.h"

#include "competitions/view/CompSetValues.h"

#include "dao/JetSql.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"

namespace assistant {

using compview::OpenWhere;

QString NamesakeFilter(const CParticipantsSet& person, long classID)
{
    // In SQL a comparison with Null is never true, so an empty field needs "Is Null" to find rows
    // that lack the value too. A person without a club in class 7 gives "... And ClubID Is Null
    // And ClassID = 7".
    auto text = [&](const QString& field, const QString& value, bool null) {
        return null ? field + QStringLiteral(" Is Null")
                    : field + QStringLiteral(" = '") + zor::dao::CriteriaText(value) + QLatin1Char('\'');
    };
    const QString club = person.IsFieldNull(&person.m_ClubID)
                             ? QStringLiteral("ClubID Is Null")
                             : QStringLiteral("ClubID = ") + QString::number(person.m_ClubID);
    return text(QStringLiteral("Name"), person.m_Name, person.IsFieldNull(&person.m_Name)) + QStringLiteral(" And ") +
           text(QStringLiteral("PreName"), person.m_PreName, person.IsFieldNull(&person.m_PreName)) +
           QStringLiteral(" And ") + club + QStringLiteral(" And ClassID = ") + QString::number(classID);
}

const QStringList& PersonEntryFields()
{
    static const QStringList fields{
        QStringLiteral("ID"),           QStringLiteral("PlaysSingle"),     QStringLiteral("PlaysDouble"),
        QStringLiteral("PlaysMixed"),   QStringLiteral("ClassID"),         QStringLiteral("DoubleClassID"),
        QStringLiteral("MixedClassID"), QStringLiteral("DoublePartnerID"), QStringLiteral("MixedPartnerID")};
    return fields;
}

void CopyFieldsExcept(CDaoRecordset& source, CDaoRecordset& target, const QStringList& except)
{
    // Fields are read by position but written by name, so the two tables may order them
    // differently; target must know each name that is written.
    const int count = source.GetFieldCount();
    for (int i = 0; i < count; ++i) {
        CDaoFieldInfo info;
        source.GetFieldInfo(i, info);
        // Field names in the database ignore case, so the exception list has to as well.
        if (except.contains(info.m_strName, Qt::CaseInsensitive))
            continue;
        const COleVariant value = source.GetFieldValue(i);
        // When target is in Edit, a null in source does not clear the value target already has.
        if (!value.IsNull())
            target.SetFieldValue(info.m_strName, value);
    }
}

QList<long> PersonIdsOfClass(CZorDoc& doc, long classID)
{
    QList<long> ids;
    if (classID <= 0)
        return ids;
    CPersonsSet persons(&doc, doc.GetDatabase());
    persons.m_strSort = QStringLiteral("ID");
    OpenWhere(persons, QStringLiteral("ClassID = %1").arg(classID));
    for (; !persons.IsEOF(); persons.MoveNext())
        ids << persons.m_ID;
    return ids;
}

bool DeleteClassWhenUnused(CZorDoc& doc, long classID)
{
    if (classID <= 0)
        return false;
    // The three lookups come before the deletion, and the first row found ends the function with
    // the class untouched.
    CCompetitionsSet comps(&doc, doc.GetDatabase());
    OpenWhere(comps, QStringLiteral("ClassID = %1 Or ClassID2 = %1").arg(classID));
    if (!comps.IsEOF())
        return false;
    // Also players of other classes entered through it (doubles or mixed).
    CPersonsSet persons(&doc, doc.GetDatabase());
    OpenWhere(persons, QStringLiteral("ClassID = %1 Or DoubleClassID = %1 Or MixedClassID = %1").arg(classID));
    if (!persons.IsEOF())
        return false;
    CTeamsSet teams(&doc, doc.GetDatabase());
    OpenWhere(teams, QStringLiteral("ClassID = %1").arg(classID));
    if (!teams.IsEOF())
        return false;
    CClassesSet cls(&doc, doc.GetDatabase());
    // The result is also false when no row with this identifier exists, since nothing was deleted
    // then.
    return DeleteWhere(cls, QStringLiteral("ID = %1").arg(classID)) > 0;
}

int DeleteWhere(CZorSet& set, const QString& filter)
{
    // Open applies the filter to a closed set; a set that is already open needs Requery, or it
    // would go on showing the rows of its former filter.
    set.m_strFilter = filter;
    if (set.IsOpen())
        set.Requery();
    else
        set.Open();
    int n = 0;
    for (; !set.IsEOF(); set.MoveNext()) {
        // After Delete the removed record stays current until the move, so MoveNext must follow
        // before anything else is read.
        set.Delete();
        ++n;
    }
    return n;
}

void ResetRows(CZorDoc& doc, bool team, long compID)
{
    CCompTeamsSet teamRows(&doc, doc.GetDatabase());
    CCompPlayersSet playerRows(&doc, doc.GetDatabase());
    // Both sets are constructed, but just the chosen one is opened. The cast gives both branches
    // the common base type, so that the loop below serves teams and players alike.
    CCompParticipantsSet& rows = team ? static_cast<CCompParticipantsSet&>(teamRows) : playerRows;
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(compID));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        rows.Edit();
        // Null, not 0, marks an entry without group or position.
        rows.SetNull(rows.m_SubCompID);
        rows.SetNull(rows.m_Position);
        rows.SetNull(rows.m_SetPosition);
        rows.Update();
    }
}

void MoveClass(CParticipantsSet& set, long from, long to)
{
    OpenWhere(set, QStringLiteral("ClassID = %1").arg(from));
    // The identifiers are collected before the first write, because the writes change the very
    // field the filter tests. Each row is then looked up again by its ID, and the set ends up on
    // the last of these lookups, not on the class.
    QList<long> ids;
    for (; !set.IsEOF(); set.MoveNext())
        ids << set.m_ID;
    for (long id : ids) {
        OpenWhere(set, QStringLiteral("ID = %1").arg(id));
        // A row that can no longer be found is skipped and the others still move.
        if (set.IsEOF())
            continue;
        set.Edit();
        set.SetValue(set.m_ClassID, to);
        set.Update();
    }
}

}  // namespace assistant
