/*
 * Converts field and index definitions between the layer's structs and the CDao info structs, and
 * translates Jet column types to the type text SQLite keeps in a table's SQL and back.
 * DeclaredType and ParseDeclaredType form a pair: one writes the type into the column's SQL, the
 * other reads type and size out of it, so a name changed in the first has to be known to the
 * second. JetTypeSize supplies the fixed sizes for both FromInfo and ParseDeclaredType. The
 * functions work on their arguments alone and touch no database.
 */
#include "dao/DaoSchema.h"

#include <QRegularExpression>

namespace zor::dao {

CDaoFieldInfo FieldDef::ToInfo() const
{
    CDaoFieldInfo i;
    i.m_strName = name;
    i.m_nType = type;
    i.m_lSize = size;
    i.m_lAttributes = attributes;
    i.m_nOrdinalPosition = ordinal;
    i.m_bRequired = required;
    i.m_bAllowZeroLength = allowZeroLength;
    i.m_lCollatingOrder = collatingOrder;
    i.m_strSourceTable = sourceTable;
    i.m_strSourceField = sourceField;
    i.m_strValidationRule = validationRule;
    i.m_strValidationText = validationText;
    i.m_strDefaultValue = defaultValue;
    return i;
}

// The source table and field are not taken over. An empty sourceField is what rebuild() reads as a
// new column with no old values to copy.
FieldDef FieldDef::FromInfo(const CDaoFieldInfo& i)
{
    FieldDef f;
    f.name = i.m_strName;
    f.type = i.m_nType;
    // The caller's size counts for text and memo alone: a Long given with size 10 still gets 4. A
    // dbText size outside 1 to 255 becomes 255.
    f.size = IsTextType(i.m_nType) ? i.m_lSize : JetTypeSize(i.m_nType);
    if (i.m_nType == dbText && (f.size <= 0 || f.size > 255))
        f.size = 255;
    f.attributes = i.m_lAttributes;
    f.required = i.m_bRequired;
    f.allowZeroLength = i.m_bAllowZeroLength;
    f.defaultValue = i.m_strDefaultValue;
    f.validationRule = i.m_strValidationRule;
    f.validationText = i.m_strValidationText;
    f.ordinal = i.m_nOrdinalPosition;
    f.collatingOrder = i.m_lCollatingOrder;
    return f;
}

CDaoIndexInfo IndexDef::ToInfo() const
{
    CDaoIndexInfo i;
    i.m_strName = name;
    i.m_fields = fields;
    i.m_bPrimary = primary;
    i.m_bUnique = unique;
    i.m_bIgnoreNulls = ignoreNulls;
    i.m_bRequired = required;
    return i;
}

int TableSchema::FieldIndex(const QString& fieldName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString DeclaredType(short jetType, long size)
{
    switch (jetType) {
    case dbBoolean: return QStringLiteral("YESNO");
    case dbByte: return QStringLiteral("BYTE");
    case dbInteger: return QStringLiteral("SHORT");
    case dbLong: return QStringLiteral("LONG");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbMemo: return QStringLiteral("LONGTEXT COLLATE %1").arg(QLatin1String(kCollation));
    case dbText:
    // Type 0 and unlisted types share the text form, so a column gets a usable declaration even
    // when its type is unknown.
    default:
        return QStringLiteral("TEXT(%1) COLLATE %2")
            .arg(QString::number(size > 0 && size <= 255 ? size : 255), QLatin1String(kCollation));
    }
}

// Expects the type without a COLLATE clause: "TEXT(50) COLLATE ZORTEXT" does not match the
// pattern, so it would come back as text of 255.
void ParseDeclaredType(const QString& declared, short& jetType, long& size)
{
    // The lazy first group leaves trailing spaces to the pattern: "varchar ( 40 )" gives "varchar"
    // and 40. A second number, as in "NUMERIC(10,2)", is accepted and dropped.
    static const QRegularExpression re(
        QStringLiteral("^\\s*([A-Za-z_ ]*?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*\\d+\\s*)?\\))?\\s*$"));
    const QRegularExpressionMatch m = re.match(declared);
    // Text that does not match is looked up whole: "INT8" has a digit, misses the table and is
    // caught by the INT test below.
    const QString base = m.hasMatch() ? m.captured(1).toUpper() : declared.toUpper();
    const long n = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toLong() : 0;
    struct Name
    {
        const char* name;
        short type;
    };
    static const Name names[] = {
        {"YESNO", dbBoolean}, {"BIT", dbBoolean},       {"BOOLEAN", dbBoolean}, {"LOGICAL", dbBoolean},
        {"BYTE", dbByte},     {"TINYINT", dbByte},      {"SHORT", dbInteger},   {"SMALLINT", dbInteger},
        {"LONG", dbLong},     {"INTEGER", dbLong},      {"INT", dbLong},        {"COUNTER", dbLong},
        {"BIGINT", dbLong},   {"CURRENCY", dbCurrency}, {"MONEY", dbCurrency},  {"SINGLE", dbSingle},
        {"FLOAT", dbDouble},  {"DOUBLE", dbDouble},     {"REAL", dbDouble},     {"NUMERIC", dbDouble},
        {"DATETIME", dbDate}, {"DATE", dbDate},         {"TIME", dbDate},       {"TEXT", dbText},
        {"VARCHAR", dbText},  {"CHAR", dbText},         {"NVARCHAR", dbText},   {"LONGTEXT", dbMemo},
        {"MEMO", dbMemo},     {"CLOB", dbMemo},
    };
    jetType = 0;
    for (const Name& nm : names)
        if (base == QLatin1String(nm.name)) {
            jetType = nm.type;
            break;
        }
    // The order of the tests matters: "POINT" contains INT and becomes Long. An empty type, or one
    // such as "BLOB", stays 0.
    if (jetType == 0 && !base.isEmpty()) {
        // SQLite's affinity rules for anything else.
        if (base.contains(QLatin1String("INT")))
            jetType = dbLong;
        else if (base.contains(QLatin1String("CHAR")) || base.contains(QLatin1String("TEXT")) ||
                 base.contains(QLatin1String("CLOB")))
            jetType = dbText;
        else if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA")) ||
                 base.contains(QLatin1String("DOUB")))
            jetType = dbDouble;
    }
    if (jetType == dbText)
        size = n > 0 && n <= 255 ? n : 255;
    else
        size = JetTypeSize(jetType);
}

long JetTypeSize(short jetType)
{
    switch (jetType) {
    case dbBoolean: return 1;
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong: return 4;
    case dbCurrency: return 8;
    case dbSingle: return 4;
    case dbDouble: return 8;
    case dbDate: return 8;
    default: return 0;
    }
}

bool IsTextType(short jetType)
{
    return jetType == dbText || jetType == dbMemo;
}

bool IsIntegerType(short jetType)
{
    return jetType == dbBoolean || jetType == dbByte || jetType == dbInteger || jetType == dbLong;
}

short JetTypeFromName(const QString& name)
{
    short type = 0;
    long size = 0;
    const QString n = name.trimmed().toUpper();
    // Not in ParseDeclaredType's table and not caught by its fallback tests, so it would otherwise
    // return 0.
    if (n == QLatin1String("VALUE"))
        return dbDouble;
    if (n == QLatin1String("INTEGER"))  // in PARAMETERS, Integer is the 16-bit type
        return dbInteger;
    ParseDeclaredType(n, type, size);
    return type;
}

QString QuoteId(const QString& name)
{
    QString q = name;
    // A quote inside the name is doubled so that it cannot end the identifier: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace zor::dao
