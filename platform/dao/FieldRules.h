#pragma once
// The rules a value written into a record set's field meets: the field's
// Jet type (a value made fit for it, 3163 / 3349 when it cannot be), its
// default, required and zero-length rules and its validation rule.

#include <QString>

#include "dao/DaoSchema.h"
#include "dao/OleVariant.h"

namespace zor::dao {

class Connection;

// A field's default value, evaluated once per field (Date() and the like each time).
struct FieldDefault
{
    bool known = false;
    bool fixed = false;
    bool checked = false;  // a fixed value that passed its field's rules
    QString literal;       // a fixed whole number as SQL text, else empty
    COleVariant value;
};

class FieldRules
{
public:
    // A value made fit for the column's Jet type; 3163 / 3349 when it cannot be.
    static COleVariant Coerce(const COleVariant& v, const FieldDef& f);
    // What Coerce returns unchanged.
    static bool OfFieldType(const COleVariant& v, const FieldDef& f);
    static const COleVariant& DefaultOf(Connection& conn, const FieldDef& f, FieldDefault& d);
    static bool HasRules(const FieldDef& f);
    static void Check(Connection& conn, const FieldDef& f, const COleVariant& v);
    // Check for a default: a fixed value whose rule reads no function
    // (Date(), Now()...) gives the same answer every time, so it is asked once.
    static void CheckDefault(Connection& conn, const FieldDef& f, FieldDefault& d);
};

}  // namespace zor::dao
