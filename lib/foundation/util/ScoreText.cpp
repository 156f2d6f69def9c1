/*
 * Turns typed score shorthand into "a : b" and derives a game result from its sets. NormalizeScore
 * tries a single number first, then a pair split at a separator, and returns the typed text when
 * neither fits. The set and result variants differ only in the function that supplies the winning
 * number.
 */
#include "foundation/util/ScoreText.h"

namespace zor {

namespace {

// Accepts ASCII digits only, and also an empty text, which scoreNumber then reads as 0.
bool scoreDigitsOnly(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// An empty number counts as 0; digits too many for a number are left as typed.
bool scoreNumber(const QString& s, int& value)
{
    if (s.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = s.toInt(&ok);
    return ok;
}

QString scoreTrimEnd(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString scoreTrimStart(const QString& s)
{
    int i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

QString scorePair(int a, int b)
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
    if (first == u'+' && scoreDigitsOnly(text.mid(1)) && scoreNumber(text.mid(1), n))
        return scorePair(winning(n), n);
    if (scoreDigitsOnly(text) && scoreNumber(text, n))
        return scorePair(winning(n), n);
    // The sign puts the typed number on the left: for a set, "-7" gives "7 : 11" and a lone "-"
    // gives "0 : 11".
    if (first == u'-' && scoreDigitsOnly(text.mid(1)) && scoreNumber(text.mid(1), n))
        return scorePair(n, winning(n));
    qsizetype split = -1;
    for (qsizetype i = 0; i < text.size() && split < 0; ++i)
        if (QStringView(u",.;:").contains(text.at(i)))
            split = i;
    // A space splits only when no punctuation does, so "11 : 7" is cut at the colon and not at the
    // blank before it.
    if (split < 0)
        split = text.indexOf(u' ');
    if (split < 0)
        return typed;
    const QString left = scoreTrimEnd(text.left(split));
    const QString right = scoreTrimStart(text.mid(split + 1));
    int a = 0;
    int b = 0;
    if (scoreDigitsOnly(left) && scoreDigitsOnly(right) && scoreNumber(left, a) && scoreNumber(right, b))
        return scorePair(a, b);
    return typed;
}

QString NormalizeSetScore(const QString& text)
{
    // 7 gives 11, 9 still gives 11, and 10 gives 12.
    return NormalizeScore(text, [](int n) { return n <= 9 ? 11 : n + 2; });
}

QString NormalizeResultScore(const QString& text, int winningSets)
{
    return NormalizeScore(text, [winningSets](int) { return winningSets; });
}

bool ResultFromSets(int winningSets, const int* sets1, const int* sets2, int count, int& won, int& lost)
{
    int a = 0;
    int b = 0;
    for (int i = 0; i < count && winningSets > 0; ++i) {
        // Sets not entered and drawn sets are passed over without ending the count.
        if (sets1[i] < 0 || sets2[i] < 0 || sets1[i] == sets2[i])
            continue;
        (sets1[i] > sets2[i] ? a : b)++;
        if (a == winningSets || b == winningSets) {
            // won belongs to the first side and lost to the second, even when the second side
            // wins: losing 1 to 3 gives won 1 and lost 3. Both stay unwritten when the function
            // returns false.
            won = a;
            lost = b;
            return true;
        }
    }
    return false;
}

}  // namespace zor
