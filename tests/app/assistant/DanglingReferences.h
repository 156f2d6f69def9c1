/*
 * Loads all class identifiers, then the persons with their partner links, and finally checks the
 * competitions. Class links can be tested while reading, because the classes are complete by then.
 * Partner links wait until all persons are in memory, since a partner may stand later in the
 * table.
 */
#pragma once
// What a split or merge must never leave behind: a person or competition
// naming a class that is gone, or a doubles or mixed partner who is gone or
// does not name the person back. One line per fault, empty when sound.

#include "dao/DaoRecordset.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace assistanttest {

inline QStringList DanglingReferences(CDaoDatabase* db)
{
    auto idOf = [](CDaoRecordset& rs, const char* field) {
        const COleVariant v = rs.GetFieldValue(QString::fromLatin1(field));
        // A null field becomes 0, which the checks below take as "no reference".
        return v.IsNull() ? 0L : long(v.ToLong());
    };
    QSet<long> classes;
    {
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
        for (; !rs.IsEOF(); rs.MoveNext())
            classes.insert(idOf(rs, "ID"));
    }
    struct Links
    {
        long doubles = 0, mixed = 0;
    };
    QHash<long, Links> persons;
    QStringList faults;
    {
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const long id = idOf(rs, "ID");
            for (const char* field : {"ClassID", "DoubleClassID", "MixedClassID"})
                if (const long cls = idOf(rs, field); cls && !classes.contains(cls))
                    faults << QStringLiteral("person %1: %2 %3")
                                  .arg(QString::number(id), QLatin1String(field), QString::number(cls));
            persons.insert(id, Links{idOf(rs, "DoublePartnerID"), idOf(rs, "MixedPartnerID")});
        }
    }
    // A QHash has no fixed order, so the order of the partner faults may vary between runs.
    for (auto it = persons.cbegin(); it != persons.cend(); ++it) {
        const Links& l = it.value();
        // An unknown partner yields a default Links with 0, so one comparison catches both a
        // missing partner and one who names somebody else. If 5 names 8 but 8 names 9, person 5 is
        // reported.
        if (l.doubles && persons.value(l.doubles).doubles != it.key())
            faults << QStringLiteral("person %1: doubles partner %2")
                          .arg(QString::number(it.key()), QString::number(l.doubles));
        if (l.mixed && persons.value(l.mixed).mixed != it.key())
            faults << QStringLiteral("person %1: mixed partner %2")
                          .arg(QString::number(it.key()), QString::number(l.mixed));
    }
    CDaoRecordset rs(db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
    // Both class fields are tested separately, so one competition can add two lines.
    for (; !rs.IsEOF(); rs.MoveNext())
        for (const char* field : {"ClassID", "ClassID2"})
            if (const long cls = idOf(rs, field); cls && !classes.contains(cls))
                faults << QStringLiteral("competition %1: %2 %3")
                              .arg(QString::number(idOf(rs, "ID")), QLatin1String(field), QString::number(cls));
    return faults;
}

}  // namespace assistanttest
