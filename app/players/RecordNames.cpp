/*
 * Reads the clubs or the classes into one list of name and ID pairs, then searches that list in
 * either direction without going back to the database. A list the caller keeps therefore does not
 * show later changes to the records.
 */
#include "players/RecordNames.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"

namespace players {

QList<QPair<QString, long>> RecordNames(CZorDoc* d, bool clubs)
{
    QList<QPair<QString, long>> out;
    if (clubs) {
        CClubsSet s(d, d->GetDatabase());
        s.m_strSort = QStringLiteral("Name");
        s.Open();
        for (; !s.IsEOF(); s.MoveNext())
            out << qMakePair(s.m_Name, s.m_ID);
    } else {
        CClassesSet s(d, d->GetDatabase());
        s.m_strSort = QStringLiteral("Name");
        s.Open();
        for (; !s.IsEOF(); s.MoveNext())
            out << qMakePair(s.m_Name, s.m_ID);
    }
    return out;
}

long IdOfName(const QList<QPair<QString, long>>& names, const QString& text)
{
    // The comparison is exact, case included; of two records with the same name the one read first
    // wins.
    for (const auto& [name, id] : names)
        if (name == text)
            return id;
    return 0;
}

QString NameOfId(const QList<QPair<QString, long>>& names, long id)
{
    for (const auto& [name, nameId] : names)
        if (nameId == id)
            return name;
    return QString();
}

}  // namespace players
