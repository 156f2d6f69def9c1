#pragma once
// Jet criteria, sort orders and SELECT statements, parsed and written out as
// SQLite SQL. Nothing of the input text is pasted: names become quoted
// identifiers, every literal becomes a bound parameter (or, for the text of a
// view, a literal written by us), operators and functions are mapped one by
// one, and anything the parser does not know is a syntax error.
//
// Jet semantics kept: comparisons yield -1/0 where used as values (so
// "(X Is Not Null)" sorts true first), Yes/True = -1 and No/False = 0, text
// compares and sorts through the German collation ZORTEXT, Like uses Jet's
// wildcards (* ? # [..]) through the like function of every connection, &
// treats Null as an empty text.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

#include "dao/DaoSchema.h"
#include "dao/OleVariant.h"

namespace zor::dao {

// The values of a statement's parameters ?1, ?2 ... in order. With
// inlineLiterals the translator writes literals as SQL text instead (for the
// stored text of a view, which cannot hold parameters).
class SqlBinds
{
public:
    explicit SqlBinds(bool inlineLiterals = false) : m_inline(inlineLiterals) {}
    QString Add(const COleVariant& value);  // "?N", or the literal
    bool InlineLiterals() const { return m_inline; }
    QList<COleVariant> values;
    // A value not written in the translated texts was bound (a parameter's,
    // the clock's): the translation holds only for this call.
    bool varying = false;

private:
    bool m_inline;
};

// What a name in an expression stands for: SQL text and Jet type (0 unknown).
struct FieldRef
{
    QString sql;
    short type = 0;
};
// Resolves "[qualifier.]name"; nullopt when there is no such field.
using FieldResolver = std::function<std::optional<FieldRef>(const QString& qualifier, const QString& name)>;

using ParamValues = QHash<QString, COleVariant>;  // lower-case parameter name -> value

struct JetContext
{
    FieldResolver resolve;                // empty: every name is written as a quoted column
    SqlBinds* binds = nullptr;            // required
    const ParamValues* params = nullptr;  // declared parameters with their values
    QList<CDaoParameterInfo> declaredParams;
    // A validation rule's field: a comparison without a left side and a bare
    // value at the top ("0 Or 3 Or 4", ">=0 And <=3", "Is Null") test it.
    std::optional<FieldRef> implicitOperand;
    int errorCode = errSyntaxInExpression;  // engine error for malformed text
};

// A condition (criteria of a filter, find or validation rule) as SQL that is
// true, false or null.
QString TranslateCondition(const QString& text, JetContext& ctx);
// Conditions that differ only in their literals ("ID = 7", "ID = 8") share
// one translation; the literals of each text are bound anew. Holds for one
// context (one resolver of names); clear it when the names may mean
// something else.
class ConditionCache
{
public:
    // As TranslateCondition; ctx.binds must be empty.
    QString Translate(const QString& text, JetContext& ctx);
    void Clear() { m_entries.clear(); }

private:
    static constexpr int kMaxEntries = 64;
    struct Entry
    {
        QString sql;
        QList<int> origins;        // per bound value: a literal token's index, or < 0 for a fixed value
        QList<COleVariant> fixed;  // the values as first bound (the fixed ones are used)
    };
    QHash<QString, Entry> m_entries;
};

// The shape of a criteria text: its tokens with every literal only by its
// class, so that texts differing only in literals share one. literals gets
// each literal's value by its token index. False when a literal is not valid
// (the parser then reports it).
bool CriteriaShape(const QString& text, int errorCode, QString& shape, QList<std::pair<int, COleVariant>>* literals);

// A value expression (a default value): SQL and its Jet type.
QString TranslateValue(const QString& text, JetContext& ctx, short* type = nullptr);
// A sort order "a, b Desc, Sgn(c) Asc" as the terms of an ORDER BY.
QString TranslateSort(const QString& text, JetContext& ctx);

// What the SELECT translator asks about the names in a FROM clause.
class SchemaLookup
{
public:
    virtual ~SchemaLookup() = default;
    virtual const TableSchema* FindTable(const QString& name) = 0;
    virtual const QuerySchema* FindQuery(const QString& name) = 0;
    // Result columns of an SQLite SELECT (names, Jet types from the source
    // columns, exprTypes for computed ones).
    virtual QList<FieldDef> Describe(const QString& sql, const QHash<QString, short>& exprTypes) = 0;
    // The result columns of a stored query without parameters (a view).
    virtual QList<FieldDef> ViewFields(const QuerySchema& view)
    {
        return Describe(QStringLiteral("SELECT * FROM ") + QuoteId(view.name), view.exprTypes);
    }
};

struct TranslatedSelect
{
    QString sql;                      // the whole statement for SQLite
    QHash<QString, short> exprTypes;  // lower-case result name -> Jet type of computed columns
    QList<CDaoParameterInfo> params;  // from the PARAMETERS clause

    // Set when the statement reads plain fields of one table, so that the
    // record set can key it by rowid and write back into the table.
    QString baseTable;
    QString fromSql;          // "\"T\"" or "\"T\" AS \"x\""
    QString rowidSql;         // "\"T\".rowid"
    QString whereSql;         // the statement's WHERE and the filter, empty when none
    QString orderSql;         // the sort or the statement's ORDER BY, empty when none
    QStringList baseColumns;  // table columns in result order
    QStringList resultNames;  // result names in result order (aliases where given)

    // The filter's bound values: the first one's index in the binds, and per
    // value the filter's token it came from (< 0: a fixed word or other).
    int filterBindFirst = -1;
    QList<int> filterOrigins;
};

// Translates a Jet SELECT (optionally preceded by PARAMETERS ...;), with the
// filter merged into its WHERE and the sort (when not empty) replacing its
// ORDER BY, both resolved in the scope of its FROM clause. A bare table or
// query name (with or without brackets) is read as SELECT * FROM [name].
TranslatedSelect TranslateSelect(const QString& jetSql, SchemaLookup& schema, SqlBinds& binds,
                                 const ParamValues* params, const QString& filter = QString(),
                                 const QString& sort = QString());

// Parameters declared by a PARAMETERS clause at the start of the text.
QList<CDaoParameterInfo> DeclaredParameters(const QString& jetSql);

// A #date# literal's text as an OLE date; false when it is no date. Forms:
// yyyy-mm-dd, m/d/yyyy (US; day first when the first number cannot be a
// month), d-m-yyyy and d.m.yyyy (day first), each with an optional time
// h:mm[:ss] [AM|PM], or a time alone.
bool ParseJetDate(const QString& text, double& oleDate);

// Jet's Like: * any run, ? one character, # one digit, [abc] [a-z] [!a-z]
// one character of (or not of) a set; letters compare without case through
// the German collation.
bool JetLike(QStringView text, QStringView pattern);

// A text for a criteria literal written between the given quotes ("Name =
// '%s'"): the quote is doubled, so the text cannot end the literal.
QString CriteriaText(const QString& text, QChar quote = QLatin1Char('\''));
// The same for a Like pattern: wildcards of the text match only themselves.
QString CriteriaLikeText(const QString& text, QChar quote = QLatin1Char('\''));

}  // namespace zor::dao
