/*
 * Cuts a list line at its semicolons into numbered texts and blanks those whose characters do not
 * fit their column.
 */
#include "QualifierRecord.h"

namespace {

bool startsWithCapital(const QString& text)
{
    static const QString capitals = QString::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ");
    return !text.isEmpty() && capitals.contains(text[0]);
}

// An empty text passes, so an empty postcode or phone simply stays empty.
bool onlyOf(const QString& text, const QString& allowed)
{
    for (QChar c : text)
        if (!allowed.contains(c))
            return false;
    return true;
}

}  // namespace

int QualifierRecord::Parse(const QString& line)
{
    Clear();
    if (line.isEmpty())
        return 0;
    // Counted from the separators alone, not from what is stored: 20 semicolons give 21, though at
    // most 17 texts are kept.
    const int count = int(line.count(QLatin1Char(';'))) + 1;
    int field = 1;
    int pos = 0;
    while (field <= 17) {
        const int sep = line.indexOf(QLatin1Char(';'), pos);
        if (sep < 0) {
            m_fields[field - 1] = line.mid(pos);
            return count;
        }
        QString text = line.mid(pos, sep - pos);
        pos = sep + 1;
        switch (field) {
        case 11:
        case 13:
            if (!startsWithCapital(text))
                text.clear();
            break;
        case 12:
            if (!onlyOf(text, QStringLiteral("0123456789")))
                text.clear();
            break;
        case 14:
            if (text.contains(QLatin1Char('@'))) {
                // The phone column holds the e-mail: skip the line's e-mail field.
                m_fields[14] = text;
                text.clear();
                m_fields[13] = text;
                const int next = line.indexOf(QLatin1Char(';'), pos);
                if (next < 0)
                    return count;
                pos = next + 1;
                // Column 15 is already filled from column 14 and its own text was skipped, so
                // reading goes on at 16. The continue bypasses the store and the increment below,
                // which would otherwise overwrite field 16 with the emptied phone text.
                field = 16;
                continue;
            }
            if (!onlyOf(text, QStringLiteral("0123456789 -/+")))
                text.clear();
            break;
        default: break;
        }
        m_fields[field - 1] = text;
        ++field;
    }
    return count;
}
