/*
 * Replaces the variables in a text by the values of a table, in one pass from left to right. Parse
 * moves finished text from rest to result and asks listItem for the choice when a variable carries
 * a list.
 */
#include "graphics/TextVarTable.h"

#include "strings/StringUtil.h"

#include <QRegularExpression>

namespace graphics {

namespace {

QString listItem(const QString& list, const QString& value)
{
    // A run of separators counts as one, so in "a;;b" item 1 is b. An item of blanks still counts
    // and comes out empty.
    static const QRegularExpression separators(QStringLiteral("[;,]+"));
    const QStringList items = list.split(separators, Qt::SkipEmptyParts);
    const long index = zor::LeadingNumber(value);
    // A negative index (a sex of -1, say) selects nothing.
    if (index < 0 || index >= items.size())
        return QString();
    return items.at(int(index)).trimmed();
}

}  // namespace

QString CTextVarTable::Parse(const QString& text) const
{
    QString result;
    QString rest = text;
    // Values go straight into result, so a '$' inside a value is not looked up again.
    for (qsizetype k = rest.indexOf(QLatin1Char('$')); k >= 0; k = rest.indexOf(QLatin1Char('$'))) {
        result += rest.left(k);
        rest = rest.mid(k);
        const TextVar* match = nullptr;
        for (const TextVar& entry : m_entries) {
            // An empty name would match everywhere and consume nothing, and the loop would not
            // end.
            if (!entry.name.isEmpty() && rest.startsWith(entry.name)) {
                match = &entry;
                break;
            }
        }
        if (!match) {
            result += QLatin1Char('$');
            rest = rest.mid(1);
            continue;
        }
        const qsizetype n = match->name.size();
        QString value = match->value;
        qsizetype consumed = n;
        if (match->name.endsWith(QLatin1Char('('))) {
            // The list ends at the first ')', so no item can contain one. With the value 1,
            // "$Name(a; b, c)" gives b.
            const qsizetype close = rest.indexOf(QLatin1Char(')'), n);
            if (close >= 0) {
                const QString list = rest.mid(n, close - n);
                consumed = close + 1;
                if (!value.isEmpty())
                    value = listItem(list, value);
            }
        }
        result += value;
        rest = rest.mid(consumed);
    }
    return result + rest;
}

}  // namespace graphics
