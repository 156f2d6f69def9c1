#pragma once
// The texts the record questions of an import show for coded values: the
// names of competition types, play modes, age groups, team play systems,
// statuses and placement games, and for an identifier that the import
// replacement list refers to another table, the named field of the record it
// points to in the file the value comes from.

#include <QString>

class CDaoDatabase;

class CImportValueTexts
{
public:
    // The text of a small whole-number value of the field, or a null string
    // when the field holds no code (the caller shows the number). An unknown
    // code of a code field gives the empty text.
    static QString CodeText(const QString& field, long value);
    // The value of refField in the record of table whose ID is id, in db; a
    // null string when db has no such record. The names come from a list
    // file: only a table and field that db holds reach the statement, spelt
    // as db spells them; others give a null string.
    static QString ReferenceText(CDaoDatabase* db, const QString& table, const QString& refField, long id);
};
