/*
 * Checks a decimal text character by character and takes back the keystroke that broke it.
 */
#include "foundation/controls/ScoreNotation.h"

namespace zor {

// Unfinished texts pass too: empty, "-" and "12." are accepted, "-.5" is not.
bool IsDecimalTextAcceptable(const QString& text, bool allowNegative)
{
    bool dot = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9')
            continue;
        if (c == u'-' && allowNegative && i == 0)
            continue;
        if (c == u'.') {
            if (dot || i == 0 || (i == 1 && text.at(0) == u'-'))
                return false;
            dot = true;
            continue;
        }
        return false;
    }
    return true;
}

bool FilterDecimalInput(QString& text, int& caret, bool allowNegative)
{
    if (text.isEmpty() || IsDecimalTextAcceptable(text, allowNegative) || caret <= 0 || caret > text.size())
        return false;
    // "1.2." with the caret at 4 becomes "1.2" with the caret at 3.
    text.remove(caret - 1, 1);
    --caret;
    return true;
}

}  // namespace zor
