/*
 * Reads the choices of the receipt example dialog from the tournament database as pairs of ID and
 * text. Each list goes through exRows, which copies a filtered and sorted table into memory, and
 * the functions then pick or decorate the rows. The tournament kind decides whether a subject is a
 * row of Persons or of Teams, so IDs handed out by ReceiptExampleParticipants must be looked up
 * with ReceiptExampleClassOf under the same kind.
 */
#include "forms/ReceiptExampleLists.h"

#include "document/ZorDoc.h"
#include "kit/RecordRows.h"
#include "printing/receipts/ReceiptVars.h"

#include "dao/DaoRecordset.h"
#include "foundation/vocab/Kinds.h"

#include <QSet>

namespace zor::forms {

using namespace zor::rows;

namespace {

// Rows are read to the end and the recordset is gone on return, so callers can run further lookups
// while they loop. Without a database the list is empty, the same as for a table without matches.
QList<Record> exRows(CZorDoc& doc, const QString& table, const QString& criteria, const QString& sort)
{
    QList<Record> rows;
    CDaoDatabase* db = doc.GetDatabase();
    if (!db)
        return rows;
    CDaoRecordset rs(db);
    rs.m_strFilter = criteria;
    rs.m_strSort = sort;
    rs.Open(dbOpenDynaset, QLatin1Char('[') + table + QLatin1Char(']'));
    for (; !rs.IsEOF(); rs.MoveNext())
        rows << CurrentRow(rs);
    return rows;
}

bool exTeamTourney(CZorDoc& doc)
{
    return doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
}

// The table that names a team's units (individual tournaments: clubs); empty for an unknown kind.
QString exUnitTable(CZorDoc& doc)
{
    if (!exTeamTourney(doc))
        return QStringLiteral("Clubs");
    switch (doc.GetTeamKind()) {
    case 0: return QStringLiteral("Clubs");
    case 1: return QStringLiteral("Districts");
    case 2: return QStringLiteral("Regions");
    default: return QString();
    }
}

}  // namespace

QList<ReceiptExampleItem> ReceiptExampleClasses(CZorDoc& doc)
{
    QList<ReceiptExampleItem> items;
    for (const Record& r : exRows(doc, QStringLiteral("Classes"), QString(), QStringLiteral("Name")))
        items.append({Number(r, "ID"), Text(r, "Name")});
    return items;
}

QList<ReceiptExampleItem> ReceiptExampleClubs(CZorDoc& doc, long classId)
{
    QList<ReceiptExampleItem> items;
    if (classId == zor::printing::kAllClasses) {
        for (const Record& r : exRows(doc, QStringLiteral("Clubs"), QString(), QStringLiteral("City")))
            items.append({Number(r, "ID"), Text(r, "Name")});
        return items;
    }
    // The set lets a club with several persons in the class count once: club IDs 5, 5 and 8 leave
    // 5 and 8. Walking the sorted Clubs table afterwards supplies the name order, which the set
    // does not have.
    QSet<long> clubs;
    for (const Record& p :
         exRows(doc, QStringLiteral("Persons"), QStringLiteral("ClassID = %1").arg(classId), QString()))
        clubs.insert(Number(p, "ClubID"));
    for (const Record& r : exRows(doc, QStringLiteral("Clubs"), QString(), QStringLiteral("Name")))
        if (clubs.contains(Number(r, "ID")))
            items.append({Number(r, "ID"), Text(r, "Name")});
    return items;
}

QList<ReceiptExampleItem> ReceiptExampleParticipants(CZorDoc& doc, long classId)
{
    QList<ReceiptExampleItem> items;
    const QString units = exUnitTable(doc);
    // An unknown team kind gives no table to look names up in, so the list stays empty.
    if (units.isEmpty())
        return items;
    CDaoDatabase* db = doc.GetDatabase();
    // Runs one lookup per call; an empty result makes the callers below leave out the parentheses.
    const auto unitName = [&](long id) { return Text(ById(db, units, id), "Name"); };
    const QString criteria = QStringLiteral("ClassID = %1").arg(classId);
    if (!exTeamTourney(doc)) {
        for (const Record& p : exRows(doc, QStringLiteral("Persons"), criteria, QStringLiteral("Name, PreName"))) {
            QString text = PersonName(p);
            if (const QString club = unitName(Number(p, "ClubID")); !club.isEmpty())
                text += QStringLiteral(" (") + club + QLatin1Char(')');
            items.append({Number(p, "ID"), text});
        }
        return items;
    }
    for (const Record& t : exRows(doc, QStringLiteral("Teams"), criteria, QStringLiteral("Name"))) {
        QString text = Text(t, "Name");
        // Despite their names, these columns are looked up in whichever unit table the team kind
        // selects, so they may hold district or region IDs.
        const long first = Number(t, "ClubID");
        const long second = Number(t, "ClubID2");
        const QString name1 = unitName(first);
        // The test is a plain substring search for the first unit only; when it hits, the second
        // unit is not added either. A team "Falken" with units "Nord" and "West" becomes "Falken
        // (Nord / West)", while "Nord II" with unit "Nord" stays as it is.
        if (!name1.isEmpty() && !text.contains(name1)) {
            text += QStringLiteral(" (") + name1;
            if (second > 0 && second != first)
                if (const QString name2 = unitName(second); !name2.isEmpty())
                    text += QStringLiteral(" / ") + name2;
            text += QLatin1Char(')');
        }
        items.append({Number(t, "ID"), text});
    }
    return items;
}

long ReceiptExampleClassOf(CZorDoc& doc, long subjectId)
{
    const Record r =
        ById(doc.GetDatabase(), exTeamTourney(doc) ? QStringLiteral("Teams") : QStringLiteral("Persons"), subjectId);
    return Number(r, "ClassID");
}

}  // namespace zor::forms
