#pragma once
// What the layer knows about a file's tables and stored queries.
//
// A Jet table is an SQLite table whose columns carry the Jet type as their
// declared type ("LONG", "SHORT", "YESNO", "DATETIME", "TEXT(50)", ...; text
// columns also COLLATE ZORTEXT), so type and size survive in the file itself.
// What SQLite cannot keep (required flag, zero-length rule, default value,
// validation rule and text, attributes, ordinal position, index names) lives
// in the catalog table MSysZorFields / MSysZorIndexes; stored queries live in
// MSysZorQueries (those without parameters are also SQLite views). The
// MSysZor* tables never show up as tables.

#include <QHash>
#include <QList>
#include <QString>

#include "dao/DaoDefs.h"

namespace zor::dao {

inline constexpr const char* kCollation = "ZORTEXT";
inline constexpr const char* kFieldCatalog = "MSysZorFields";
inline constexpr const char* kIndexCatalog = "MSysZorIndexes";
inline constexpr const char* kQueryCatalog = "MSysZorQueries";

struct FieldDef
{
    QString name;
    short type = 0;  // Jet type; 0 when unknown (an expression of a query)
    long size = 0;
    long attributes = 0;
    bool required = false;
    bool allowZeroLength = true;
    QString defaultValue;
    QString validationRule;
    QString validationText;
    short ordinal = 0;  // 1-based
    long collatingOrder = 1033;
    QString sourceTable;  // for query columns: where the value comes from
    QString sourceField;

    CDaoFieldInfo ToInfo() const;
    static FieldDef FromInfo(const CDaoFieldInfo& info);
};

struct IndexDef
{
    QString name;     // the Jet name ("PrimaryKey")
    QString sqlName;  // the SQLite index name; empty for a rowid key
    QList<CDaoIndexFieldInfo> fields;
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    bool required = false;

    CDaoIndexInfo ToInfo() const;
};

struct TableSchema
{
    QString name;
    QList<FieldDef> fields;  // in column order
    QList<IndexDef> indexes;
    bool hasCatalog = false;                         // false: a table made without the layer; lenient defaults
    int FieldIndex(const QString& fieldName) const;  // -1 when missing
};

struct QuerySchema
{
    QString name;
    QString sql;  // the Jet SQL text as written
    QList<CDaoParameterInfo> params;
    QHash<QString, short> exprTypes;  // lower-case column name -> Jet type of computed columns
    bool isView = false;
};

// Declared SQLite column type of a Jet field ("LONG", "TEXT(50) COLLATE ZORTEXT" ...).
QString DeclaredType(short jetType, long size);
// The Jet type and size a declared type stands for (SQLite's own names map too:
// INTEGER -> Long, REAL -> Double, TEXT -> Text 255).
void ParseDeclaredType(const QString& declared, short& jetType, long& size);
// The fixed size of a Jet type (Long 4, Date 8 ...), 0 for text and memo.
long JetTypeSize(short jetType);
bool IsTextType(short jetType);
bool IsIntegerType(short jetType);  // Boolean, Byte, Integer, Long
// The name of a Jet type as PARAMETERS declarations write it, and back.
short JetTypeFromName(const QString& name);

// "name" quoted as an SQLite identifier.
QString QuoteId(const QString& name);

}  // namespace zor::dao
