#include "foundation/controls/ScoreNotation.h"

namespace zor {

namespace {

bool digitsOnly(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// An empty number counts as 0; digits too many for a number are left as typed.
bool number(const QString& s, int& value)
{
    if (s.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = s.toInt(&ok);
    return ok;
}

QString trimEnd(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString trimStart(const QString& s)
{
    int i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

QString pair(int a, int b)
{
    return QStringLiteral("%1 : %2").arg(QString::number(a), QString::number(b));
}

}  // namespace

QString NormalizeScore(const QString& typed, const std::function<int(int)>& winning)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return typed;
    const QChar first = text.at(0);
    int n = 0;
    if (first == u'+' && digitsOnly(text.mid(1)) && number(text.mid(1), n))
        return pair(winning(n), n);
    if (digitsOnly(text) && number(text, n))
        return pair(winning(n), n);
    if (first == u'-' && digitsOnly(text.mid(1)) && number(text.mid(1), n))
        return pair(n, winning(n));
    qsizetype split = -1;
    for (qsizetype i = 0; i < text.size() && split < 0; ++i)
        if (QStringView(u",.;:").contains(text.at(i)))
            split = i;
    if (split < 0)
        split = text.indexOf(u' ');
    if (split < 0)
        return typed;
    const QString left = trimEnd(text.left(split));
    const QString right = trimStart(text.mid(split + 1));
    int a = 0;
    int b = 0;
    if (digitsOnly(left) && digitsOnly(right) && number(left, a) && number(right, b))
        return pair(a, b);
    return typed;
}

QString NormalizeSetScore(const QString& text)
{
    return NormalizeScore(text, [](int n) { return n <= 9 ? 11 : n + 2; });
}

QString NormalizeResultScore(const QString& text, int winningSets)
{
    return NormalizeScore(text, [winningSets](int) { return winningSets; });
}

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
    text.remove(caret - 1, 1);
    --caret;
    return true;
}

}  // namespace zor
