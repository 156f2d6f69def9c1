/*
 * Checks the whole text after a change and either accepts it, pads its decimals or takes out the
 * character before the caret; the padding is left selected for typing over.
 */
#include "kit/FeeAmountTyping.h"

#include <algorithm>

namespace zor::forms {

namespace {
// True for an empty text as well, which lets the user clear the edit and lets "12," through to the
// padding.
bool FeeDigits(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int FeeSeparator(const QString& s, int from = 0)
{
    for (int i = from; i < s.size(); ++i) {
        if (s[i] == u',' || s[i] == u'.')
            return i;
    }
    return -1;
}

// Pads the decimals after the separator at p to two digits; returns how many were added.
int FeePad(QString& text, int p)
{
    const int decimals = int(text.size()) - p - 1;
    const int added = std::max(0, 2 - decimals);
    text.append(QString(added, u'0'));
    return added;
}
}  // namespace

FeeEdit TypeFeeAmount(const QString& text, int selStart, int selEnd)
{
    FeeEdit r{text, selStart, selEnd, false};
    if (FeeDigits(text))
        return r;
    const int s = selStart;
    const int p = FeeSeparator(text);
    if (p > 0 && FeeSeparator(text, p + 1) < 0) {
        const QString whole = text.left(p);
        const QString decimals = text.mid(p + 1);
        if (FeeDigits(whole) && FeeDigits(decimals) && decimals.size() <= 2) {
            if (decimals.size() == 2)
                return r;
            // "12," with the caret at 3 becomes "12,00" with 3 to 5 selected; "12,5" with the
            // caret at 4 becomes "12,50" with the last 0 selected.
            const int added = FeePad(r.text, p);
            r.selStart = s;
            r.selEnd = std::min(int(r.text.size()), s + added);
            r.changed = true;
            return r;
        }
    }
    // Take the character before the caret out again.
    r.changed = true;
    if (s <= 0 || s > text.size()) {
        r.selStart = r.selEnd = std::clamp(s, 0, int(text.size()));
        return r;
    }
    r.text.remove(s - 1, 1);
    const int q = FeeSeparator(r.text);
    // "12,x" loses the x, is padded to "12,00" and gets everything from the caret to the end
    // selected.
    if (q > 0) {
        FeePad(r.text, q);
        r.selStart = s - 1;
        r.selEnd = std::min(int(r.text.size()), int(r.text.size()) + 1);
    } else {
        r.selStart = r.selEnd = s - 1;
    }
    return r;
}

// With "12,00" and 3 to 5 selected the start becomes 2, so deleting leaves "12"; a remaining "12,"
// would be padded again at once.
int FeeDeleteStart(const QString& text, int selStart, int selEnd)
{
    const int p = FeeSeparator(text);
    if (p > 0 && selStart == p + 1 && selEnd > selStart)
        return selStart - 1;
    return selStart;
}

}  // namespace zor::forms
