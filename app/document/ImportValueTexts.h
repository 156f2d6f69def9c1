#pragma once
// The texts the record questions of an import show for coded values: the
// names the rest of the program shows for competition types, play modes,
// age groups, team play systems, statuses, placement games and sexes, and
// for the identifiers of clubs, classes, persons, competitions and teams
// the name of the record they point to in the file the value comes from.

#include <QString>

class CDaoDatabase;

class CImportValueTexts
{
public:
    // The text of a whole-number value of the field, or a null string when
    // the field holds no code (the caller shows the number). An unknown code
    // of a code field gives the empty text, an identifier without a record
    // its number.
    static QString CodeText(const QString& field, long value);
    // The name of the record the identifier field points to in db; a null
    // string when the field names no record or db has none with that
    // identifier.
    static QString ReferenceText(CDaoDatabase* db, const QString& field, long id);
};
