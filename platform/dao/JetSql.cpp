/*
 * Translates criteria, sort orders and SELECT statements of the Jet dialect into SQLite SQL, with
 * their values collected in an SqlBinds instead of standing in the text. The text is first cut
 * into tokens, then Parser descends through the operators and builds the SQL of an expression from
 * the inside out. SelectTranslator splits a statement into token ranges, reads FROM first so that
 * names can be resolved, and sends Parser over the other ranges. Nested selects share one
 * SqlBinds, so value numbers stay unique. ConditionCache skips the parser for a condition that
 * differs from an earlier one in its literals alone.
 */
#include "dao/JetSql.h"

#include <QRegularExpression>

#include <cmath>

#include "dao/DaoException.h"
#include "ole/OleDateTime.h"
#include "strings/Collation.h"

namespace zor::dao {

// ---------------------------------------------------------------------------
// Literals and helpers

QString SqlBinds::Add(const COleVariant& v)
{
    // The placeholder carries the value's 1-based position: the first value gives ?1, the second
    // ?2. Because of the number, the SQL may name one value twice, as parseConcat does, and
    // clauses may be translated in another order than they are written.
    if (!m_inline) {
        values.append(v);
        return QStringLiteral("?%1").arg(values.size());
    }
    // Inline mode writes the value itself into the SQL. Nothing is added to values then, so the
    // list cannot tell how many literals the text had.
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: return QStringLiteral("NULL");
    case VT_BSTR: {
        // A quote inside the text is doubled, or it would end the SQL literal early: O'Brien
        // becomes 'O''Brien'.
        QString s = v.bstrVal;
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_CY: {
        // Seventeen significant digits are enough to read the same double back. Dates and currency
        // amounts are written as plain numbers in the same way.
        const QString s = QString::number(v.ToDouble(), 'g', 17);
        // A negative number is bracketed because a minus may be put before it: -(-2.5) is a value,
        // while --2.5 would begin an SQL comment.
        return v.ToDouble() < 0 ? QLatin1Char('(') + s + QLatin1Char(')') : s;
    }
    default: {
        const qint64 i = v.ToInt64();
        return i < 0 ? QStringLiteral("(%1)").arg(i) : QString::number(i);
    }
    }
}

// Prepares text to stand between two quotes of a criteria string by doubling that quote: with ' as
// the quote, O'Brien gives O''Brien, which scanTokens and literalText turn back into O'Brien. The
// surrounding quotes are left to the caller.
QString CriteriaText(const QString& text, QChar quote)
{
    QString s = text;
    s.replace(quote, QString(2, quote));
    return s;
}

// As CriteriaText, but for a LIKE pattern that has to match the text literally: a wildcard is put
// into a set of its own, so 50# becomes 50[#] and matches the character # instead of a digit. A
// lone ] needs nothing, since compileLike takes it as a plain character outside a set.
QString CriteriaLikeText(const QString& text, QChar quote)
{
    QString s;
    s.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[') {
            s += u'[';
            s += c;
            s += u']';
        } else if (c == quote) {
            s += c;
            s += c;
        } else {
            s += c;
        }
    }
    return s;
}

namespace {

bool charEqualNoCase(QChar a, QChar b)
{
    if (a == b)
        return true;
    // Two ASCII characters are settled without the collation, which keeps the common case cheap.
    // Other pairs are equal when the collation says so, so a pattern follows the same order of
    // characters as its ranges do.
    if (a.unicode() < 128 && b.unicode() < 128)
        return a.toLower() == b.toLower();
    return zor::CollateNoCase(QStringView(&a, 1), QStringView(&b, 1)) == 0;
}

// One step of a compiled pattern. Apart from Star, an item stands for exactly one character of the
// text; JetLike depends on that when it advances both positions together.
struct LikeItem
{
    enum Kind { Char, Any, Star, Digit, Set } kind = Char;
    QChar ch;
    bool negate = false;
    QList<QPair<QChar, QChar>> ranges;  // for Set: single chars as (c, c)
};

// Turns a pattern into items, so that JetLike does not have to read sets again while it
// backtracks. With ok false the returned list is empty and means nothing, as an empty pattern
// gives an empty list too.
QList<LikeItem> compileLike(QStringView p, bool& ok)
{
    QList<LikeItem> items;
    ok = true;
    for (qsizetype i = 0; i < p.size(); ++i) {
        LikeItem it;
        const QChar c = p.at(i);
        if (c == u'*') {
            // A run of stars matches what one star does, so it is kept as a single item.
            if (!items.isEmpty() && items.last().kind == LikeItem::Star)
                continue;
            it.kind = LikeItem::Star;
        } else if (c == u'?') {
            it.kind = LikeItem::Any;
        } else if (c == u'#') {
            it.kind = LikeItem::Digit;
        } else if (c == u'[') {
            // The search begins two characters after the bracket, so a ] directly behind it
            // belongs to the set: in []a] the set holds ] and a. For [] alone nothing is left to
            // search and close stays -1.
            const qsizetype close = p.indexOf(u']', i + 2 <= p.size() ? i + 2 : p.size());
            // "[]" alone and an unclosed "[" are invalid patterns in Jet.
            if (i + 1 >= p.size() || close < 0) {
                ok = false;
                return {};
            }
            it.kind = LikeItem::Set;
            qsizetype j = i + 1;
            // An exclamation mark negates only when something follows it before the closing
            // bracket: [!a] is anything but a, while [!] is the set of the mark itself.
            if (p.at(j) == u'!' && j + 1 < close) {
                it.negate = true;
                ++j;
            }
            while (j < close) {
                const QChar lo = p.at(j);
                // A dash makes a range only with a character on both sides inside the set. In
                // [a-c] the pair (a, c) is stored; in [a-] the dash is an ordinary member next to
                // a.
                if (j + 2 < close && p.at(j + 1) == u'-') {
                    it.ranges.append({lo, p.at(j + 2)});
                    j += 3;
                } else {
                    it.ranges.append({lo, lo});
                    ++j;
                }
            }
            i = close;
        } else {
            it.kind = LikeItem::Char;
            it.ch = c;
        }
        items.append(it);
    }
    return items;
}

bool matchOne(const LikeItem& it, QChar c)
{
    switch (it.kind) {
    case LikeItem::Char: return charEqualNoCase(it.ch, c);
    case LikeItem::Any: return true;
    case LikeItem::Digit: return c >= u'0' && c <= u'9';
    case LikeItem::Set: {
        // A single member is compared for equality, a real range by collation order without case,
        // so [a-c] takes in B as well.
        bool in = false;
        for (const auto& r : it.ranges) {
            if (r.first == r.second) {
                if (charEqualNoCase(r.first, c)) {
                    in = true;
                    break;
                }
            } else {
                const QStringView cv(&c, 1);
                if (zor::CollateNoCase(cv, QStringView(&r.first, 1)) >= 0 &&
                    zor::CollateNoCase(cv, QStringView(&r.second, 1)) <= 0) {
                    in = true;
                    break;
                }
            }
        }
        // Membership and negation are combined here: for [!0-9] and the character 5, in and negate
        // are both true, so the result is false.
        return in != it.negate;
    }
    default: return false;
    }
}

}  // namespace

// Matches the whole text, not a part of it: "abc" does not match "b", but it does match "*b*". An
// invalid pattern matches no text instead of raising an error.
bool JetLike(QStringView text, QStringView pattern)
{
    bool ok = true;
    const QList<LikeItem> items = compileLike(pattern, ok);
    if (!ok)
        return false;
    // Greedy match with backtracking to the last star.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    // Example: "abab" against "*ab". The star first takes nothing and "ab" matches at 0, but text
    // is left and the items are used up. The star then takes one character (b is no a), then two,
    // and "ab" matches up to the end. Going back to the last star is enough, since a longer share
    // for an earlier star leaves the later items no more text to choose from.
    while (t < text.size()) {
        if (p < items.size() && items.at(p).kind == LikeItem::Star) {
            starP = p++;
            starT = t;
        } else if (p < items.size() && matchOne(items.at(p), text.at(t))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // With the text used up, only stars may remain, as they can match nothing: "a" matches "a*"
    // but not "a?".
    while (p < items.size() && items.at(p).kind == LikeItem::Star)
        ++p;
    return p == items.size();
}

// Accepts a date, a time, or a date followed by a time, and cuts the time off first so that the
// rest must be a date in full. On false, the caller must not use oleDate. Ranges not tested here
// are left to PartsToOleDate, whose result is returned.
bool ParseJetDate(const QString& input, double& oleDate)
{
    QString s = input.trimmed();
    int hour = 0, minute = 0, second = 0;
    bool hasTime = false;
    // Time part: the last blank-separated part(s) containing ':'.
    static const QRegularExpression timeRe(
        QStringLiteral("(?:^|\\s+)(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?$"));
    const QRegularExpressionMatch tm = timeRe.match(s);
    if (tm.hasMatch()) {
        hasTime = true;
        hour = tm.captured(1).toInt();
        minute = tm.captured(2).toInt();
        second = tm.captured(3).isEmpty() ? 0 : tm.captured(3).toInt();
        const QString ampm = tm.captured(4).toUpper();
        if (!ampm.isEmpty()) {
            // With AM or PM the clock has twelve hours, so 0 and 13 are refused. 12 AM becomes
            // hour 0 and 12 PM stays 12, while 1 PM becomes 13.
            if (hour < 1 || hour > 12)
                return false;
            if (ampm == QLatin1String("PM") && hour < 12)
                hour += 12;
            if (ampm == QLatin1String("AM") && hour == 12)
                hour = 0;
        }
        // What is left of the match is the date, or nothing when the text was a time alone.
        s = s.left(tm.capturedStart(0)).trimmed();
    }
    // 30 December 1899 is day zero of OLE dates, so a time without a date yields just the fraction
    // of a day: 18:00 gives 0.75.
    int year = 1899, month = 12, day = 30;
    if (!s.isEmpty()) {
        static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
        // The back-reference demands the same separator twice: 1/2/2020 is taken, 1/2.2020 is not.
        static const QRegularExpression other(QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
        QRegularExpressionMatch m = iso.match(s);
        if (m.hasMatch()) {
            year = m.captured(1).toInt();
            month = m.captured(2).toInt();
            day = m.captured(3).toInt();
        } else {
            m = other.match(s);
            if (!m.hasMatch())
                return false;
            const int a = m.captured(1).toInt();
            const int b = m.captured(3).toInt();
            year = m.captured(4).toInt();
            // Two-digit years turn over at 30: 29 means 2029 and 30 means 1930.
            if (m.captured(4).size() == 2)
                year += year < 30 ? 2000 : 1900;
            if (m.captured(2) == QLatin1String("/")) {
                // US form; a first number that cannot be a month is the day.
                month = a;
                day = b;
                // 3/4/2020 is 4 March, but 13/4/2020 can only be 13 April. With a dot or a dash
                // the day comes first in either case, so 3.4.2020 is 3 April.
                if (a > 12 && b <= 12) {
                    month = b;
                    day = a;
                }
            } else {
                day = a;
                month = b;
            }
        }
    } else if (!hasTime) {
        return false;
    }
    return zor::PartsToOleDate(year, month, day, hour, minute, second, oleDate);
}

// ---------------------------------------------------------------------------
// Tokens

namespace {

// The parser's own copy of a token, with quotes, brackets or # removed. The kind must be kept with
// the text: [Null] is a field name as a Bracket, while Null is a keyword as a Name.
struct Tok
{
    enum Kind { End, Name, Bracket, Str, Date, Num, Op } kind = End;
    QString text;
    int pos = 0;
};

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

[[noreturn]] void syntaxError(int code, const QString& text)
{
    ThrowEngineError(code, {text});
}

// One token as a span of the text: the parser's tokens and the condition
// cache's shape are made from the same scan, so their token indices agree.
struct TokSpan
{
    Tok::Kind kind = Tok::End;
    // This is a view into the scanned string, so a span must not outlive it. For a text literal
    // with doubled quotes it still holds both of them; literalText makes the value.
    QStringView text;  // without quotes, brackets or '#'
    int pos = 0;
    bool doubledQuote = false;  // a text literal holding '' or "" for one quote
};

// Hands the tokens to sink one by one in the order of the text and adds no End token; tokenize
// does that. Text that fits no token raises errCode with the whole string, possibly after sink has
// already received earlier tokens.
template <class Sink> void scanTokens(const QString& s, int errCode, Sink&& sink)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    const QStringView sv(s);
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        TokSpan t;
        t.pos = int(i);
        if (isNameStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isNamePart(s.at(j)))
                ++j;
            t.kind = Tok::Name;
            t.text = sv.mid(i, j - i);
            i = j;
        } else if (c == u'[') {
            const qsizetype j = s.indexOf(u']', i + 1);
            if (j < 0)
                syntaxError(errCode, s);
            t.kind = Tok::Bracket;
            t.text = sv.mid(i + 1, j - i - 1);
            i = j + 1;
        } else if (c == u'\'' || c == u'"') {
            // Looks for the closing quote and steps over pairs. In 'it''s' the quote after t is
            // followed by another, so the search goes on behind both and ends at the last one.
            // Inside a literal in single quotes a double quote has no meaning, and the other way
            // round.
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                qsizetype q = s.indexOf(c, j);
                if (q < 0)
                    q = n;
                j = q;
                if (j >= n)
                    break;
                if (j + 1 < n && s.at(j + 1) == c) {
                    t.doubledQuote = true;
                    j += 2;
                    continue;
                }
                closed = true;
                break;
            }
            if (!closed)
                syntaxError(errCode, s);
            t.kind = Tok::Str;
            t.text = sv.mid(i + 1, j - i - 1);
            i = j + 1;
        } else if (c == u'#') {
            const qsizetype j = s.indexOf(u'#', i + 1);
            if (j < 0)
                syntaxError(errCode, s);
            t.kind = Tok::Date;
            t.text = sv.mid(i + 1, j - i - 1);
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            qsizetype j = i;
            while (j < n && s.at(j).isDigit())
                ++j;
            // A point belongs to the number when a digit or the end of the text follows, so "1."
            // and "1.5" are one token each.
            if (j < n && s.at(j) == u'.' && (j + 1 >= n || s.at(j + 1).isDigit())) {
                ++j;
                while (j < n && s.at(j).isDigit())
                    ++j;
            }
            if (j < n && (s.at(j) == u'e' || s.at(j) == u'E')) {
                // The exponent is tried with a second position and taken over only when a digit is
                // there. Otherwise j stays on the letter, and the test below rejects a text such
                // as 1e.
                qsizetype k = j + 1;
                if (k < n && (s.at(k) == u'+' || s.at(k) == u'-'))
                    ++k;
                if (k < n && s.at(k).isDigit()) {
                    j = k;
                    while (j < n && s.at(j).isDigit())
                        ++j;
                }
            }
            if (j < n && isNameStart(s.at(j)))
                syntaxError(errCode, s);
            t.kind = Tok::Num;
            t.text = sv.mid(i, j - i);
            i = j;
        } else {
            static const char* const twoChar[] = {"<>", "<=", ">=", nullptr};
            t.kind = Tok::Op;
            bool two = false;
            // The two-character operators are tried first; otherwise <= would arrive as < and =,
            // and the parser would find no operand between them.
            if (i + 1 < n)
                for (int k = 0; twoChar[k]; ++k)
                    if (c == QLatin1Char(twoChar[k][0]) && s.at(i + 1) == QLatin1Char(twoChar[k][1]))
                        two = true;
            if (two) {
                t.text = sv.mid(i, 2);
                i += 2;
            } else if (QStringView(u"=<>+-*/\\^&(),.!;").contains(c)) {
                t.text = sv.mid(i, 1);
                ++i;
            } else {
                syntaxError(errCode, s);
            }
        }
        sink(t);
    }
}

// A text literal's value: a doubled quote stands for one.
QString literalText(const TokSpan& t, const QString& s)
{
    // Without a pair inside, the raw span already is the value. With one, the loop copies the
    // first quote and skips the second: it''s becomes it's.
    if (!t.doubledQuote)
        return t.text.toString();
    const QChar q = s.at(t.pos);
    QString v;
    v.reserve(t.text.size());
    for (qsizetype k = 0; k < t.text.size(); ++k) {
        v += t.text[k];
        if (t.text[k] == q)
            ++k;  // the second of the pair
    }
    return v;
}

QList<Tok> tokenize(const QString& s, int errCode)
{
    QList<Tok> out;
    scanTokens(s, errCode, [&](const TokSpan& t) {
        Tok tok;
        tok.kind = t.kind;
        tok.pos = t.pos;
        tok.text = t.kind == Tok::Str ? literalText(t, s) : t.text.toString();
        out.append(tok);
    });
    // The closing End token lets callers look at the last position without a size test. Ranges
    // given to the parser leave it out, hence the size less one in its callers.
    Tok end;
    end.pos = int(s.size());
    out.append(end);
    return out;
}

// ---------------------------------------------------------------------------
// Expressions

struct Expr
{
    QString sql;
    bool isBool = false;  // an SQL condition (1/0), -1/0 when used as a value
    short type = 0;       // Jet type, 0 unknown
    bool literal = false;
    bool atomic = true;  // needs no brackets as an operand
    bool plainField = false;
    QString fieldName;  // for plainField: the resolved field's name
    QString fieldQualifier;
};

// Brackets an operand unless it is one unit already. The Jet operators rank differently from
// SQLite's, so it is these brackets that carry the grouping over, not the order of the text.
QString par(const Expr& e)
{
    return e.atomic ? e.sql : QLatin1Char('(') + e.sql + QLatin1Char(')');
}

// Jet's True is -1 while an SQLite condition yields 1, so a condition used as a value is negated:
// Age > 5 becomes (-("Age" > 5)) for an unresolved field. Conditions joined by AND, OR or NOT take
// e.sql through toCond and are left as they are.
QString valueSql(const Expr& e)
{
    if (e.isBool)
        return QStringLiteral("(-(%1))").arg(e.sql);
    return par(e);
}

Expr makeValue(const QString& sql, short type, bool atomic = false)
{
    Expr e;
    e.sql = sql;
    e.type = type;
    e.atomic = atomic;
    return e;
}

Expr makeBool(const QString& sql)
{
    Expr e;
    e.sql = sql;
    e.isBool = true;
    e.type = dbBoolean;
    e.atomic = false;
    return e;
}

bool textish(const Expr& e)
{
    return IsTextType(e.type);
}

// A floating, date or currency operand makes the result Double, even beside an unknown one.
// Otherwise an unknown operand makes it unknown (0), and two whole numbers give Long. The type
// decides later about collation and about + as a text join.
short numericResult(const Expr& a, const Expr& b)
{
    auto floaty = [](short t) { return t == dbDouble || t == dbSingle || t == dbDate || t == dbCurrency || t == 0; };
    if (floaty(a.type) && a.type != 0)
        return dbDouble;
    if (floaty(b.type) && b.type != 0)
        return dbDouble;
    if (a.type == 0 || b.type == 0)
        return 0;
    return dbLong;
}

// A recursive descent parser with one method for a level of precedence. From loose to tight: OR
// and XOR, AND, NOT, comparisons, &, + and -, MOD, whole-number division, * and /, sign, ^. It
// keeps references to the tokens, the text and the context, which must outlive it.
// SelectTranslator reuses one parser for several clauses through setRange.
class Parser
{
public:
    Parser(const QList<Tok>& toks, const QString& text, JetContext& ctx)
        : m_toks(toks), m_text(text), m_ctx(ctx), m_end(int(toks.size()) - 1)
    {}

    // Range handling: parse only tokens [from, to).
    void setRange(int from, int to)
    {
        m_pos = from;
        m_end = to;
    }
    int pos() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_end || m_toks.at(m_pos).kind == Tok::End; }
    const Tok& peek(int ahead = 0) const
    {
        const int i = m_pos + ahead;
        // Looking past the range gives an End token instead of what follows, so an expression
        // cannot read into the next clause. next() has no such guard: callers test with atEnd or
        // peek before it.
        static const Tok end;
        return i < m_end ? m_toks.at(i) : end;
    }
    const Tok& next() { return m_toks.at(m_pos++); }

    bool isKw(const Tok& t, const char* kw) const
    {
        return t.kind == Tok::Name && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const Tok& t, const char* op) const { return t.kind == Tok::Op && t.text == QLatin1String(op); }
    bool acceptKw(const char* kw)
    {
        if (!atEnd() && isKw(peek(), kw)) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool acceptOp(const char* op)
    {
        if (!atEnd() && isOp(peek(), op)) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void expectOp(const char* op)
    {
        if (!acceptOp(op))
            fail();
    }
    [[noreturn]] void fail() const { syntaxError(m_ctx.errorCode, m_text); }

    // Condition context: a bare value becomes "field = value" for rules.
    Expr toCond(const Expr& e)
    {
        // Under a rule with an implicit operand, a bare value such as 5 is read as "field = 5".
        // Elsewhere the value stays as it is, and SQLite judges it as true or false.
        if (m_ctx.implicitOperand && !e.isBool)
            return compare(implicitExpr(), QStringLiteral("="), e);
        return e;
    }

    Expr parseExpr() { return parseOr(); }

    Expr parseOr()
    {
        Expr l = parseAnd();
        for (;;) {
            if (acceptKw("OR")) {
                const Expr r = parseAnd();
                // This form of arg fills both places in one pass, so a "%1" that stands in an
                // operand, such as an inline text literal, is not replaced again.
                l = makeBool(QStringLiteral("(%1) OR (%2)").arg(toCond(l).sql, toCond(r).sql));
            } else if (acceptKw("XOR")) {
                const Expr r = parseAnd();
                // Both sides are reduced to 1 or 0 before they are compared. A Boolean value of -1
                // and a true condition of 1 are both true, so XOR must give false: (-1 <> 0) <> (1
                // <> 0) is 1 <> 1, that is 0.
                l = makeBool(QStringLiteral("((%1) <> 0) <> ((%2) <> 0)").arg(toCond(l).sql, toCond(r).sql));
            } else {
                return l;
            }
        }
    }

    Expr parseAnd()
    {
        Expr l = parseNot();
        while (acceptKw("AND")) {
            const Expr r = parseNot();
            l = makeBool(QStringLiteral("(%1) AND (%2)").arg(toCond(l).sql, toCond(r).sql));
        }
        return l;
    }

    Expr parseNot()
    {
        if (acceptKw("NOT")) {
            // NOT calls itself, so NOT NOT x works, and it ranks below the comparisons: NOT a = b
            // negates the whole comparison.
            const Expr e = parseNot();
            return makeBool(QStringLiteral("NOT (%1)").arg(toCond(e).sql));
        }
        return parseCompare();
    }

    bool atComparison() const
    {
        if (atEnd())
            return false;
        const Tok& t = peek();
        if (t.kind == Tok::Op)
            return t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("<") ||
                   t.text == QLatin1String(">") || t.text == QLatin1String("<=") || t.text == QLatin1String(">=");
        if (isKw(t, "LIKE") || isKw(t, "IS") || isKw(t, "BETWEEN") || isKw(t, "IN"))
            return true;
        // NOT after an operand counts as a comparison only before LIKE, BETWEEN or IN. The look
        // ahead also lets parseCompare take the following word without a test of its own.
        if (isKw(t, "NOT")) {
            const Tok& u = peek(1);
            return isKw(u, "LIKE") || isKw(u, "BETWEEN") || isKw(u, "IN");
        }
        return false;
    }

    Expr implicitExpr() const
    {
        Expr e = makeValue(m_ctx.implicitOperand->sql, m_ctx.implicitOperand->type, true);
        return e;
    }

    Expr compare(const Expr& l, const QString& op, const Expr& r) const
    {
        // Text is compared by the program's collation. When neither type is known and neither side
        // is a literal, text is assumed to be possible. With a literal the literal's type decides:
        // an unknown field compared with 5 gets no collation, compared with 'a' it does.
        const bool collate = textish(l) || textish(r) || (l.type == 0 && r.type == 0 && !l.literal && !r.literal);
        QString sql = valueSql(l) + QLatin1Char(' ') + op + QLatin1Char(' ') + valueSql(r);
        if (collate)
            sql += QStringLiteral(" COLLATE ZORTEXT");
        return makeBool(sql);
    }

    Expr parseCompare()
    {
        Expr l;
        // A rule may begin with its operator. For "> 0 And < 10" both sides of the AND come
        // through here, so the field is put in front of both.
        if (m_ctx.implicitOperand && atComparison())
            l = implicitExpr();
        else
            l = parseConcat();
        // Comparisons group from the left: in a = b = c the first result becomes the left operand,
        // as -1 or 0 through valueSql.
        while (atComparison()) {
            const Tok t = next();
            if (t.kind == Tok::Op) {
                const Expr r = parseConcat();
                l = compare(l, t.text, r);
                continue;
            }
            bool negate = false;
            Tok kw = t;
            if (isKw(kw, "NOT")) {
                negate = true;
                kw = next();
            }
            if (isKw(kw, "IS")) {
                const bool isNot = acceptKw("NOT");
                if (!acceptKw("NULL"))
                    fail();
                l = makeBool(valueSql(l) + (isNot ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")));
            } else if (isKw(kw, "LIKE")) {
                const Expr r = parseConcat();
                l = makeBool(valueSql(l) + (negate ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                             valueSql(r));
            } else if (isKw(kw, "BETWEEN")) {
                // The bounds are read one level below AND, so the AND between them is still there
                // for the next line. Read as full expressions they would swallow it.
                const Expr lo = parseConcat();
                if (!acceptKw("AND"))
                    fail();
                const Expr hi = parseConcat();
                // SQLite takes the collation for BETWEEN and IN from the left operand, so it is
                // attached there, even if it was a bound or a list item that proved to be text.
                const bool collate = textish(l) || textish(lo) || textish(hi);
                l = makeBool(valueSql(l) + (collate ? QStringLiteral(" COLLATE ZORTEXT") : QString()) +
                             (negate ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) + valueSql(lo) +
                             QStringLiteral(" AND ") + valueSql(hi));
            } else if (isKw(kw, "IN")) {
                expectOp("(");
                QStringList items;
                bool collate = textish(l);
                do {
                    const Expr v = parseConcat();
                    collate = collate || textish(v);
                    items << valueSql(v);
                } while (acceptOp(","));
                expectOp(")");
                l = makeBool(valueSql(l) + (collate ? QStringLiteral(" COLLATE ZORTEXT") : QString()) +
                             (negate ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                             items.join(QStringLiteral(", ")) + QLatin1Char(')'));
            } else {
                fail();
            }
        }
        return l;
    }

    Expr parseConcat()
    {
        Expr l = parseAdd();
        while (acceptOp("&")) {
            const Expr r = parseAdd();
            // Both operands appear twice in the CASE, which works because bound values are
            // numbered. Null counts as empty text beside a value, so 'a' & Null gives 'a'; two
            // Nulls give Null. A plain || would make the first case Null as well.
            const QString a = valueSql(l), b = valueSql(r);
            l = makeValue(QStringLiteral("CASE WHEN %1 IS NULL AND %2 IS NULL THEN NULL ELSE "
                                         "coalesce(%1, '') || coalesce(%2, '') END")
                              .arg(a, b),
                          dbText);
        }
        return l;
    }

    Expr parseAdd()
    {
        Expr l = parseMod();
        for (;;) {
            if (acceptOp("+")) {
                const Expr r = parseMod();
                // + joins only when both sides are known to be text, as SQLite's + would turn them
                // into numbers. In contrast to &, a Null on either side then makes the result
                // Null.
                if (textish(l) && textish(r))
                    l = makeValue(valueSql(l) + QStringLiteral(" || ") + valueSql(r), dbText);
                else
                    l = makeValue(valueSql(l) + QStringLiteral(" + ") + valueSql(r), numericResult(l, r));
            } else if (acceptOp("-")) {
                const Expr r = parseMod();
                // The difference of two dates is a number of days, so it must not be typed as a
                // date: it is Double, with the time of day as the fraction.
                const short t = l.type == dbDate && r.type == dbDate ? dbDouble : numericResult(l, r);
                l = makeValue(valueSql(l) + QStringLiteral(" - ") + valueSql(r), t);
            } else {
                return l;
            }
        }
    }

    // MOD and integer division work on both sides rounded to whole numbers.
    static Expr wholeNumberOp(const Expr& l, QLatin1String op, const Expr& r)
    {
        return makeValue(QStringLiteral("CAST(round(%1) AS INTEGER) %2 CAST(round(%3) AS INTEGER)")
                             .arg(valueSql(l), op, valueSql(r)),
                         dbLong);
    }

    Expr parseMod()
    {
        // MOD ranks below * here, while SQLite gives % and * the same rank. 10 MOD 4 * 2 is read
        // as 10 MOD 8 and gives 2; from left to right it would give 4. Brackets from valueSql keep
        // 4 * 2 together.
        Expr l = parseIntDiv();
        while (acceptKw("MOD")) {
            const Expr r = parseIntDiv();
            l = wholeNumberOp(l, QLatin1String("%"), r);
        }
        return l;
    }

    Expr parseIntDiv()
    {
        Expr l = parseMul();
        while (acceptOp("\\")) {
            const Expr r = parseMul();
            l = wholeNumberOp(l, QLatin1String("/"), r);
        }
        return l;
    }

    Expr parseMul()
    {
        Expr l = parseUnary();
        for (;;) {
            if (acceptOp("*")) {
                const Expr r = parseUnary();
                l = makeValue(valueSql(l) + QStringLiteral(" * ") + valueSql(r), numericResult(l, r));
            } else if (acceptOp("/")) {
                const Expr r = parseUnary();
                // Without the cast SQLite would divide two integers as whole numbers, and 1 / 2
                // would be 0 instead of 0.5.
                l = makeValue(QStringLiteral("CAST(%1 AS REAL) / %2").arg(valueSql(l), valueSql(r)), dbDouble);
            } else {
                return l;
            }
        }
    }

    Expr parseUnary()
    {
        if (acceptOp("-")) {
            // The result is not atomic, so a second minus finds it in brackets: - -5 becomes
            // -(-?1) and not an SQL comment. The power is read below the sign, so -2^2 is -(2^2),
            // that is -4. A negated Boolean is a number and loses its type.
            const Expr e = parseUnary();
            return makeValue(QStringLiteral("-") + valueSql(e), e.type == dbBoolean ? dbInteger : e.type);
        }
        if (acceptOp("+"))
            return parseUnary();
        return parsePow();
    }

    Expr parsePow()
    {
        Expr l = parsePrimary();
        // Powers group from the left: 2^3^2 is (2^3)^2, that is 64. A function call needs no
        // brackets as an operand, hence atomic.
        while (acceptOp("^")) {
            const Expr r = parsePrimary();
            l = makeValue(QStringLiteral("pow(%1, %2)").arg(valueSql(l), valueSql(r)), dbDouble);
            l.atomic = true;
        }
        return l;
    }

    // Where a bound value came from: a literal token (its index), a fixed
    // word (Yes, No ...), or something else (a parameter, the clock).
    static constexpr int kFixedWord = -1;
    static constexpr int kOtherOrigin = -2;

    Expr literal(const COleVariant& v, short type, int origin = kOtherOrigin)
    {
        // Literals, fixed words, parameters and the clock all bind their values here. The origin
        // is recorded in step with the value, so that outside inline mode entry i of m_origins
        // describes the parser's i-th value. A value that the text does not fix also sets varying.
        Expr e = makeValue(m_ctx.binds->Add(v), type, true);
        e.literal = true;
        m_origins.append(origin);
        if (origin == kOtherOrigin)
            m_ctx.binds->varying = true;
        return e;
    }

    const QList<int>& origins() const { return m_origins; }

    Expr parsePrimary()
    {
        if (atEnd())
            fail();
        const Tok t = next();
        switch (t.kind) {
        case Tok::Num: {
            bool ok = false;
            const bool decimal = t.text.contains(u'.') || t.text.contains(u'e') || t.text.contains(u'E');
            if (!decimal) {
                const qlonglong v = t.text.toLongLong(&ok);
                // Whole numbers up to 2147483647 are Long. From 2147483648 on, and with a point or
                // an exponent, they become Double. next() has already moved on, so the literal's
                // own token index is m_pos - 1. literalOf must make the same choice, or the cache
                // would bind another value than the parser.
                if (ok && v <= 2147483647LL)
                    return literal(COleVariant(int(v)), dbLong, m_pos - 1);
            }
            const double d = t.text.toDouble(&ok);
            if (!ok)
                fail();
            return literal(COleVariant(d), dbDouble, m_pos - 1);
        }
        case Tok::Str: return literal(COleVariant(t.text), dbText, m_pos - 1);
        case Tok::Date: {
            double d = 0;
            if (!ParseJetDate(t.text, d))
                fail();
            return literal(COleVariant(d, VT_DATE), dbDate, m_pos - 1);
        }
        case Tok::Op:
            if (t.text == QLatin1String("(")) {
                if (!atEnd() && isKw(peek(), "SELECT"))
                    fail();  // sub-selects in criteria are not supported
                // The condition flag survives the brackets, so (a = 1) can still be joined by AND.
                // The plain field mark does not: [Name] in brackets is an expression in a select
                // list and makes the set read-only.
                Expr e = parseExpr();
                expectOp(")");
                e.sql = QLatin1Char('(') + e.sql + QLatin1Char(')');
                e.atomic = true;
                e.plainField = false;
                return e;
            }
            fail();
        case Tok::Name: {
            const QString u = t.text.toUpper();
            // NULL goes into the SQL as a word and binds nothing, so it leaves no entry in the
            // origins either.
            if (u == QLatin1String("NULL")) {
                Expr e = makeValue(QStringLiteral("NULL"), 0, true);
                e.literal = true;
                return e;
            }
            // These words win over field names; a field called Yes has to be written [Yes], which
            // arrives as a Bracket and goes straight to parseName. Their value is the same for the
            // same text, so they do not keep a condition out of the cache.
            if (u == QLatin1String("YES") || u == QLatin1String("TRUE") || u == QLatin1String("ON"))
                return literal(COleVariant(short(-1), VT_BOOL), dbBoolean, kFixedWord);
            if (u == QLatin1String("NO") || u == QLatin1String("FALSE") || u == QLatin1String("OFF"))
                return literal(COleVariant(short(0), VT_BOOL), dbBoolean, kFixedWord);
            if (!atEnd() && isOp(peek(), "("))
                return parseFunction(t.text);
            return parseName(t.text);
        }
        case Tok::Bracket: return parseName(t.text);
        default: fail();
        }
    }

    Expr parseName(const QString& first)
    {
        QString qualifier, name = first;
        // Both Persons.Name and Persons!Name are qualified names. The separator is taken only
        // before another name, so it is left for the caller in front of a star.
        if (!atEnd() && (isOp(peek(), ".") || isOp(peek(), "!")) &&
            (peek(1).kind == Tok::Name || peek(1).kind == Tok::Bracket)) {
            ++m_pos;
            qualifier = name;
            name = next().text;
        }
        if (name.isEmpty())
            fail();
        // A declared parameter wins over a field of the same name, but only unqualified: with the
        // table in front, the field is reached. The values are looked up in lower case, and a
        // declared parameter without a value is an error, not Null.
        if (qualifier.isEmpty() && m_ctx.params) {
            for (const CDaoParameterInfo& p : m_ctx.declaredParams) {
                if (p.m_strName.compare(name, Qt::CaseInsensitive) == 0) {
                    const auto it = m_ctx.params->constFind(name.toLower());
                    if (it == m_ctx.params->constEnd() || it->vt == VT_EMPTY)
                        ThrowEngineError(errTooFewParameters, {name});
                    return literal(*it, p.m_nType);
                }
            }
        }
        Expr e;
        // With a resolver a name it does not know is reported as a missing parameter, the way Jet
        // treats unknown names. Without one the name is quoted as written and its type stays
        // unknown.
        if (m_ctx.resolve) {
            const std::optional<FieldRef> ref = m_ctx.resolve(qualifier, name);
            if (!ref)
                ThrowEngineError(errTooFewParameters, {qualifier.isEmpty() ? name : qualifier + u'.' + name});
            e = makeValue(ref->sql, ref->type, true);
        } else {
            e = makeValue(qualifier.isEmpty() ? QuoteId(name) : QuoteId(qualifier) + u'.' + QuoteId(name), 0, true);
        }
        e.plainField = true;
        e.fieldName = name;
        e.fieldQualifier = qualifier;
        return e;
    }

    QList<Expr> parseArgs()
    {
        QList<Expr> args;
        expectOp("(");
        if (acceptOp(")"))
            return args;
        do {
            args.append(parseExpr());
        } while (acceptOp(","));
        expectOp(")");
        return args;
    }

    Expr parseFunction(const QString& fname)
    {
        const QString f = fname.toUpper();
        // count(*) is taken before the arguments are read, because a star is no expression. peek()
        // is the opening bracket at this point and peek(1) what follows it.
        if (f == QLatin1String("COUNT") && isOp(peek(1), "*")) {
            expectOp("(");
            expectOp("*");
            expectOp(")");
            m_aggregate = true;
            return makeValue(QStringLiteral("count(*)"), dbLong, true);
        }
        const QList<Expr> a = parseArgs();
        // need must run before v is used, as v reads the arguments by index without a test.
        auto need = [&](int lo, int hi) {
            if (a.size() < lo || a.size() > hi)
                fail();
        };
        auto v = [&](int i) { return valueSql(a.at(i)); };
        if (f == QLatin1String("SGN")) {
            need(1, 1);
            return makeValue(QStringLiteral("zor_sgn(%1)").arg(v(0)), dbInteger, true);
        }
        if (f == QLatin1String("ABS")) {
            need(1, 1);
            return makeValue(QStringLiteral("abs(%1)").arg(v(0)), a.at(0).type == dbBoolean ? dbInteger : a.at(0).type,
                             true);
        }
        if (f == QLatin1String("ISNULL")) {
            need(1, 1);
            return makeBool(v(0) + QStringLiteral(" IS NULL"));
        }
        if (f == QLatin1String("COUNT") || f == QLatin1String("SUM") || f == QLatin1String("MIN") ||
            f == QLatin1String("MAX") || f == QLatin1String("AVG")) {
            need(1, 1);
            m_aggregate = true;
            short t = a.at(0).type;
            if (f == QLatin1String("COUNT"))
                t = dbLong;
            else if (f == QLatin1String("AVG"))
                t = dbDouble;
            else if (f == QLatin1String("SUM") && IsIntegerType(t))
                t = dbLong;
            return makeValue(QStringLiteral("%1(%2)").arg(f.toLower(), v(0)), t, true);
        }
        if (f == QLatin1String("NZ")) {
            need(1, 2);
            // Without a second argument the replacement for Null follows the first one's type:
            // empty text for text, otherwise 0, also when the type is unknown.
            const QString dflt = a.size() == 2 ? v(1) : (textish(a.at(0)) ? QStringLiteral("''") : QStringLiteral("0"));
            return makeValue(QStringLiteral("coalesce(%1, %2)").arg(v(0), dflt), a.at(0).type, true);
        }
        if (f == QLatin1String("IIF")) {
            need(3, 3);
            // Branches of different types leave the result unknown, since the row decides which of
            // them is returned.
            const short t = a.at(1).type == a.at(2).type ? a.at(1).type : short(0);
            return makeValue(QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(toCond(a.at(0)).sql, v(1), v(2)),
                             t);
        }
        if (f == QLatin1String("LEN")) {
            need(1, 1);
            return makeValue(QStringLiteral("length(%1)").arg(v(0)), dbLong, true);
        }
        if (f == QLatin1String("LEFT")) {
            need(2, 2);
            return makeValue(QStringLiteral("substr(%1, 1, %2)").arg(v(0), v(1)), dbText, true);
        }
        if (f == QLatin1String("RIGHT")) {
            need(2, 2);
            // A negative start makes substr count from the end: Right('abcd', 2) reads substr(x,
            // -2), "cd". A length of 0 needs its own branch, because substr(x, 0) would return the
            // whole text.
            return makeValue(QStringLiteral("CASE WHEN %2 <= 0 THEN '' ELSE substr(%1, -%2) END").arg(v(0), v(1)),
                             dbText);
        }
        if (f == QLatin1String("MID")) {
            need(2, 3);
            return makeValue(a.size() == 3 ? QStringLiteral("substr(%1, %2, %3)").arg(v(0), v(1), v(2))
                                           : QStringLiteral("substr(%1, %2)").arg(v(0), v(1)),
                             dbText, true);
        }
        if (f == QLatin1String("TRIM") || f == QLatin1String("LTRIM") || f == QLatin1String("RTRIM")) {
            need(1, 1);
            return makeValue(QStringLiteral("%1(%2, ' ')").arg(f.toLower(), v(0)), dbText, true);
        }
        if (f == QLatin1String("UCASE") || f == QLatin1String("LCASE")) {
            need(1, 1);
            return makeValue(QStringLiteral("zor_%1(%2)").arg(f.toLower(), v(0)), dbText, true);
        }
        if (f == QLatin1String("DATE") || f == QLatin1String("NOW") || f == QLatin1String("TIME")) {
            need(0, 0);
            // The whole part of an OLE date is the day and the fraction the time: 45000.75 gives
            // 45000 for Date() and 0.75 for Time(). The clock is read at translation and bound, so
            // the value stays fixed when the statement runs, and literal marks it as varying.
            double now = COleDateTime::GetCurrentTime().m_dt;
            if (f == QLatin1String("DATE"))
                now = std::floor(now);
            else if (f == QLatin1String("TIME"))
                now = now - std::floor(now);
            return literal(COleVariant(now, VT_DATE), dbDate);
        }
        ThrowEngineError(errUndefinedFunction, {fname});
    }

    bool sawAggregate() const { return m_aggregate; }

private:
    const QList<Tok>& m_toks;
    const QString& m_text;
    JetContext& m_ctx;
    int m_pos = 0;
    int m_end;
    bool m_aggregate = false;
    QList<int> m_origins;
};

// Translates a list of sort terms up to the end of the parser's range. Name DESC, Age with a text
// field and a number gives "Name" COLLATE ZORTEXT DESC, "Age" when no resolver is set. The
// collation has to stand before DESC, which ends the term in SQLite.
QString sortTerms(Parser& ps)
{
    QStringList terms;
    do {
        const Expr e = ps.parseExpr();
        bool desc = false;
        if (ps.acceptKw("DESC"))
            desc = true;
        else
            ps.acceptKw("ASC");
        QString t = valueSql(e);
        if (textish(e) || (e.type == 0 && !e.literal))
            t += QStringLiteral(" COLLATE ZORTEXT");
        if (desc)
            t += QStringLiteral(" DESC");
        terms << t;
    } while (ps.acceptOp(","));
    if (!ps.atEnd())
        ps.fail();
    return terms.join(QStringLiteral(", "));
}

}  // namespace

namespace {

// The common path of a condition, cached or not. It must use up the range, so "a = 1 b" is an
// error and not the condition a = 1. Origins are handed out only on success; they are token
// indices in exactly this token list.
QString translateCondition(const QList<Tok>& toks, const QString& text, JetContext& ctx, QList<int>* origins)
{
    Parser ps(toks, text, ctx);
    if (ps.atEnd())
        syntaxError(ctx.errorCode, text);
    const Expr e = ps.toCond(ps.parseExpr());
    if (!ps.atEnd())
        ps.fail();
    if (origins)
        *origins = ps.origins();
    return e.sql;
}

// The value a literal token stands for, as parsePrimary makes it; its class
// ('I' Long, 'F' Double, 'S' text, 'D' date) goes into the shape. False when
// the token is no valid literal (then the parser reports it).
bool literalOf(const TokSpan& t, const QString& s, COleVariant* value, char* cls)
{
    // The value is built only when asked for, so a caller that needs just the shape avoids the
    // copy. A date is parsed in either case, since that is how its validity is found out.
    switch (t.kind) {
    case Tok::Num: {
        bool ok = false;
        const bool decimal = t.text.contains(u'.') || t.text.contains(u'e') || t.text.contains(u'E');
        if (!decimal) {
            const qlonglong v = t.text.toLongLong(&ok);
            if (ok && v <= 2147483647LL) {
                *cls = 'I';
                if (value)
                    *value = COleVariant(int(v));
                return true;
            }
        }
        const double d = t.text.toDouble(&ok);
        *cls = 'F';
        if (value)
            *value = COleVariant(d);
        return ok;
    }
    case Tok::Str:
        *cls = 'S';
        if (value)
            *value = COleVariant(literalText(t, s));
        return true;
    case Tok::Date: {
        double d = 0;
        *cls = 'D';
        if (!ParseJetDate(t.text.toString(), d))
            return false;
        if (value)
            *value = COleVariant(d, VT_DATE);
        return true;
    }
    default: return false;
    }
}

}  // namespace

QString TranslateCondition(const QString& text, JetContext& ctx)
{
    const QList<Tok> toks = tokenize(text, ctx.errorCode);
    return translateCondition(toks, text, ctx, nullptr);
}

QString ConditionCache::Translate(const QString& text, JetContext& ctx)
{
    // Stored SQL counts its values from ?1, so it fits only an empty list of values; inline SQL
    // would contain the literals themselves. Names and the implicit operand come from ctx and are
    // not in the shape, so one cache has to serve contexts that resolve them alike.
    if (ctx.binds->InlineLiterals() || !ctx.binds->values.isEmpty())
        return TranslateCondition(text, ctx);
    // The shape: every token but the literals, which count only by class.
    // Made from spans of the text: a look-up that hits allocates only the
    // shape and the bound values.
    QString shape;
    shape.reserve(text.size() + 32);
    struct Literal
    {
        int token;
        TokSpan span;
    };
    QVarLengthArray<Literal, 16> literals;
    int token = 0;
    bool valid = true;
    scanTokens(text, ctx.errorCode, [&](const TokSpan& t) {
        if (t.kind == Tok::Num || t.kind == Tok::Str || t.kind == Tok::Date) {
            char cls = 0;
            // The class stays in the shape because it changes the SQL: x + 'a' with a text field
            // is a join, x + 1 a sum. Age > 30 and Age > 45 both give the tokens 1Age, 6> and I,
            // and so share one entry.
            valid = valid && literalOf(t, text, nullptr, &cls);
            shape += QLatin1Char(cls);
            literals.append(Literal{token, t});
        } else {
            // The kind in front of the text keeps [Null] apart from Null. The text is taken as
            // written, so Age and age make two entries.
            shape += QChar(u'0' + int(t.kind));
            shape += t.text;
        }
        // The separator ends the token, so that two neighbours cannot run together into the shape
        // of another text.
        shape += QChar(0x1f);
        ++token;
    });
    if (!valid)
        return TranslateCondition(text, ctx);  // the parser says what is wrong
    if (auto it = m_entries.constFind(shape); it != m_entries.constEnd()) {
        // The origins are in the order of the placeholders, so appending in this order gives ?1,
        // ?2 and so on their values. A literal's value comes from the present text; a fixed word's
        // is the stored one.
        for (int i = 0; i < it->origins.size(); ++i) {
            const int origin = it->origins.at(i);
            if (origin >= 0) {
                COleVariant v;
                char cls = 0;
                for (const Literal& l : literals) {
                    if (l.token == origin) {
                        literalOf(l.span, text, &v, &cls);
                        break;
                    }
                }
                ctx.binds->values.append(v);
            } else {
                ctx.binds->values.append(it->fixed.at(i));
            }
        }
        return it->sql;
    }
    const QList<Tok> toks = tokenize(text, ctx.errorCode);
    QList<int> origins;
    const QString sql = translateCondition(toks, text, ctx, &origins);
    // Only texts whose every value is a literal or a fixed word are kept (not
    // parameters, not the clock, not values a resolver binds).
    bool keep = origins.size() == ctx.binds->values.size();
    for (int o : std::as_const(origins))
        keep = keep && o != Parser::kOtherOrigin;
    if (keep) {
        // The whole cache is dropped when it is full. That bounds the memory without keeping an
        // order of use, and the shapes in use come back on their next translation.
        if (m_entries.size() >= kMaxEntries)
            m_entries.clear();
        m_entries.insert(shape, Entry{sql, origins, ctx.binds->values});
    }
    return sql;
}

// Gives a condition's shape as ConditionCache builds it and, on request, its literals with their
// token indices. These count as the origins of translateCondition do, so the two can be matched.
// On false, shape and literals are incomplete and must not be used; text that cannot be cut into
// tokens raises errorCode.
bool CriteriaShape(const QString& text, int errorCode, QString& shape, QList<std::pair<int, COleVariant>>* literals)
{
    shape.clear();
    shape.reserve(text.size() + 32);
    int token = 0;
    bool valid = true;
    scanTokens(text, errorCode, [&](const TokSpan& t) {
        if (t.kind == Tok::Num || t.kind == Tok::Str || t.kind == Tok::Date) {
            char cls = 0;
            COleVariant v;
            valid = valid && literalOf(t, text, literals ? &v : nullptr, &cls);
            shape += QLatin1Char(cls);
            if (literals)
                literals->append({token, v});
        } else {
            shape += QChar(u'0' + int(t.kind));
            shape += t.text;
        }
        shape += QChar(0x1f);
        ++token;
    });
    return valid;
}

// For an expression used as a value: a condition arrives as -1 or 0, not as SQLite's 1 or 0. Empty
// text is an error, in contrast to TranslateSort, where it means no order.
QString TranslateValue(const QString& text, JetContext& ctx, short* type)
{
    const QList<Tok> toks = tokenize(text, ctx.errorCode);
    Parser ps(toks, text, ctx);
    if (ps.atEnd())
        syntaxError(ctx.errorCode, text);
    const Expr e = ps.parseExpr();
    if (!ps.atEnd())
        ps.fail();
    if (type)
        *type = e.type;
    return valueSql(e);
}

QString TranslateSort(const QString& text, JetContext& ctx)
{
    const QList<Tok> toks = tokenize(text, ctx.errorCode);
    Parser ps(toks, text, ctx);
    if (ps.atEnd())
        return QString();
    return sortTerms(ps);
}

// ---------------------------------------------------------------------------
// SELECT statements

namespace {

struct FromItem
{
    QString name;   // table or query name as found
    QString alias;  // as written, else the name
    QString ref;    // quoted reference for qualified columns
    QList<FieldDef> fields;
    // Set only for a table, not for a query or a sub-select; a set can be plain only with it.
    const TableSchema* table = nullptr;
};

// Translates one statement or sub-select; a nested select gets a translator of its own, with its
// own FROM items but the same schema, values and binds. It refers to the tokens and the text
// without copying them, so both must stay alive until run returns.
class SelectTranslator
{
public:
    SelectTranslator(const QList<Tok>& toks, const QString& text, SchemaLookup& schema, SqlBinds& binds,
                     const ParamValues* params, int errCode)
        : m_toks(toks), m_text(text), m_schema(schema), m_binds(binds), m_params(params), m_err(errCode)
    {}

    TranslatedSelect run(int from, int to, const QString& filter, const QString& sort)
    {
        TranslatedSelect out;
        int p = parseParameters(from, to, out);
        // A sub-select without PARAMETERS of its own keeps the declarations its outer statement
        // handed over. The contexts copy this list, so it has to be set before the first of them
        // is made.
        if (!out.params.isEmpty())
            m_declared = out.params;
        SelectHead head;
        p = parseSelectHead(p, to, head);
        const Clauses clauses = findClauses(p, to);

        // FROM first: the other clauses resolve names through it.
        const QString fromSql = parseFrom(clauses.fromAt + 1, clauses.end(clauses.fromAt));

        JetContext ctx = makeContext();
        Parser ps(m_toks, m_text, ctx);

        SelectParts parts;
        parts.fromSql = fromSql;
        // Rows can be written back only when they stand for rows of one table. Joins, DISTINCT,
        // TOP, GROUP BY and HAVING rule that out here; the select list can still withdraw it.
        parts.plain = m_items.size() == 1 && m_joins == 0 && m_items.first().table && !head.distinct &&
                      head.limit.isEmpty() && clauses.groupAt < 0 && clauses.havingAt < 0;
        parts.items = translateSelectList(p, clauses.fromAt, ps, out, parts.plain);
        if (ps.sawAggregate())
            parts.plain = false;
        parts.where = translateWhere(ps, clauses, filter, out);
        parts.group = translateGroup(ps, clauses);
        parts.having = translateHaving(ps, clauses);
        parts.order = translateOrder(ps, clauses, sort);
        finish(head, parts, out);
        return out;
    }

private:
    // What SELECT brings before its list.
    struct SelectHead
    {
        bool distinct = false;
        QString limit;
    };

    // Where the clauses begin (-1: not there) and where the statement ends.
    struct Clauses
    {
        int fromAt = -1, whereAt = -1, groupAt = -1, havingAt = -1, orderAt = -1, endAt = 0;

        // The end of the clause that begins at start: the next clause's start.
        int end(int start) const
        {
            // Takes the nearest clause start behind this one. With FROM at 5, WHERE at 9, ORDER at
            // 15 and the end at 20, end(5) is 9, end(9) is 15 and end(15) is 20. Absent clauses
            // are -1 and so never lie behind the start.
            int e = endAt;
            for (int b : {fromAt, whereAt, groupAt, havingAt, orderAt})
                if (b > start && b < e)
                    e = b;
            return e;
        }
    };

    // The translated clauses of the statement.
    struct SelectParts
    {
        QStringList items;
        QString fromSql, where, group, having, order;
        bool plain = false;  // one table's plain columns: the set can write
    };

    // PARAMETERS name type [, ...]; the position after it.
    int parseParameters(int p, int to, TranslatedSelect& out)
    {
        if (!isKw(p, "PARAMETERS"))
            return p;
        ++p;
        for (;;) {
            if (p >= to || (m_toks[p].kind != Tok::Name && m_toks[p].kind != Tok::Bracket))
                fail();
            CDaoParameterInfo info;
            info.m_strName = m_toks[p++].text;
            if (p >= to || m_toks[p].kind != Tok::Name)
                fail();
            info.m_nType = JetTypeFromName(m_toks[p++].text);
            if (p < to && isOp(p, "(")) {  // Text(255)
                while (p < to && !isOp(p, ")"))
                    ++p;
                ++p;
            }
            out.params.append(info);
            if (p < to && isOp(p, ",")) {
                ++p;
                continue;
            }
            // The list must end with a semicolon; a list that runs straight into SELECT is an
            // error. The position returned is that of the statement itself.
            if (p < to && isOp(p, ";"))
                return p + 1;
            fail();
        }
    }

    // SELECT [DISTINCT | DISTINCTROW | ALL | TOP n]...; the position of the list.
    int parseSelectHead(int p, int to, SelectHead& head)
    {
        if (!isKw(p, "SELECT"))
            fail();
        ++p;
        for (;;) {
            if (isKw(p, "DISTINCT")) {
                head.distinct = true;
                ++p;
            } else if (isKw(p, "DISTINCTROW") || isKw(p, "ALL")) {
                ++p;
            } else if (isKw(p, "TOP")) {
                ++p;
                if (p >= to || m_toks[p].kind != Tok::Num)
                    fail();
                // TOP n is kept as text for the LIMIT at the end of the SQLite statement. An empty
                // text means no limit.
                head.limit = QString::number(m_toks[p++].text.toLongLong());
                if (isKw(p, "PERCENT"))
                    fail();
            } else {
                return p;
            }
        }
    }

    // Clause boundaries at bracket depth 0.
    Clauses findClauses(int p, int to)
    {
        Clauses c;
        c.endAt = to;
        // Clause words inside brackets belong to a sub-select or an argument and are passed over.
        // A field called From does not disturb the search when written [From], since isKw looks at
        // Name tokens only.
        int depth = 0;
        for (int i = p; i < to; ++i) {
            const Tok& t = m_toks[i];
            if (t.kind == Tok::Op && t.text == QLatin1String("("))
                ++depth;
            else if (t.kind == Tok::Op && t.text == QLatin1String(")"))
                --depth;
            if (depth != 0)
                continue;
            if (isKw(i, "FROM") && c.fromAt < 0)
                c.fromAt = i;
            else if (isKw(i, "WHERE") && c.whereAt < 0)
                c.whereAt = i;
            else if (isKw(i, "GROUP") && isKw(i + 1, "BY") && c.groupAt < 0)
                c.groupAt = i;
            else if (isKw(i, "HAVING") && c.havingAt < 0)
                c.havingAt = i;
            else if (isKw(i, "ORDER") && isKw(i + 1, "BY") && c.orderAt < 0)
                c.orderAt = i;
            else if (isKw(i, "UNION") || isKw(i, "TRANSFORM") || isKw(i, "INTO"))
                fail();
            else if (t.kind == Tok::Op && t.text == QLatin1String(";")) {
                // A semicolon ends the statement. Another token behind it is an error, so a second
                // statement is not dropped silently.
                c.endAt = i;
                for (int k = i + 1; k < to; ++k)
                    if (m_toks[k].kind != Tok::End)
                        fail();
                break;
            }
        }
        if (c.fromAt < 0)
            fail();
        return c;
    }

    // The select list from p to listEnd, item by item.
    QStringList translateSelectList(int p, int listEnd, Parser& ps, TranslatedSelect& out, bool& plain)
    {
        QStringList items;
        // Unnamed expressions are numbered as Jet does it: the first is Expr1000, the next
        // Expr1001.
        int exprNo = 1000;
        int i = p;
        while (i < listEnd) {
            int itemEnd = i;
            // Commas inside brackets separate arguments, not columns: IIf(a, b, c), d makes two
            // items.
            int d = 0;
            while (itemEnd < listEnd) {
                if (isOp(itemEnd, "("))
                    ++d;
                else if (isOp(itemEnd, ")"))
                    --d;
                else if (d == 0 && isOp(itemEnd, ","))
                    break;
                ++itemEnd;
            }
            if (itemEnd == i)
                fail();
            if (itemEnd - i == 1 && isOp(i, "*"))
                items << allColumns(out, plain);
            else if (itemEnd - i == 3 && (m_toks[i].kind == Tok::Name || m_toks[i].kind == Tok::Bracket) &&
                     isOp(i + 1, ".") && isOp(i + 2, "*"))
                items << tableColumns(m_toks[i].text, out, plain);
            else
                items << expressionItem(i, itemEnd, ps, out, plain, exprNo);
            i = itemEnd + 1;
        }
        return items;
    }

    // "*": every column of every table.
    QString allColumns(TranslatedSelect& out, bool plain)
    {
        for (const FromItem& it : m_items)
            keepTypes(out, it.fields);
        if (plain)
            for (const FieldDef& f : m_items.first().fields) {
                out.baseColumns << f.name;
                out.resultNames << f.name;
            }
        return QStringLiteral("*");
    }

    // "name.*": every column of one table.
    QString tableColumns(const QString& name, TranslatedSelect& out, bool plain)
    {
        const FromItem* it = findItem(name);
        if (!it)
            ThrowEngineError(errTooFewParameters, {name + QStringLiteral(".*")});
        keepTypes(out, it->fields);
        if (plain)
            for (const FieldDef& f : it->fields) {
                out.baseColumns << f.name;
                out.resultNames << f.name;
            }
        return it->ref + QStringLiteral(".*");
    }

    // An expression with its alias; anything but a plain field makes the set read-only.
    QString expressionItem(int i, int itemEnd, Parser& ps, TranslatedSelect& out, bool& plain, int& exprNo)
    {
        ps.setRange(i, itemEnd);
        const Expr e = ps.parseExpr();
        QString alias;
        if (ps.acceptKw("AS")) {
            if (ps.atEnd() || (ps.peek().kind != Tok::Name && ps.peek().kind != Tok::Bracket))
                fail();
            alias = ps.next().text;
        }
        if (!ps.atEnd())
            fail();
        // baseColumns and resultNames grow together: entry i names the table's column and what the
        // result calls it. For Name AS N these are Name and N. The type is stored under the
        // result's name, and the first column of that name keeps it.
        if (e.plainField && !e.isBool) {
            const QString resultName = alias.isEmpty() ? e.fieldName : alias;
            if (e.type != 0 && !out.exprTypes.contains(resultName.toLower()))
                out.exprTypes.insert(resultName.toLower(), e.type);
            if (plain) {
                out.baseColumns << e.fieldName;
                out.resultNames << resultName;
            }
            return alias.isEmpty() ? e.sql : e.sql + QStringLiteral(" AS ") + QuoteId(alias);
        }
        plain = false;
        if (alias.isEmpty())
            alias = QStringLiteral("Expr%1").arg(exprNo++);
        out.exprTypes.insert(alias.toLower(), e.type);
        return valueSql(e) + QStringLiteral(" AS ") + QuoteId(alias);
    }

    // The statement's WHERE, and the set's filter on top of it.
    QString translateWhere(Parser& ps, const Clauses& c, const QString& filter, TranslatedSelect& out)
    {
        QString where;
        if (c.whereAt >= 0) {
            ps.setRange(c.whereAt + 1, c.end(c.whereAt));
            if (ps.atEnd())
                fail();
            where = ps.toCond(ps.parseExpr()).sql;
            if (!ps.atEnd())
                fail();
        }
        if (!filter.trimmed().isEmpty()) {
            // The filter is a text of its own, with its own tokens, and its errors are reported as
            // errors in an expression instead of the statement.
            JetContext fctx = makeContext();
            fctx.errorCode = errSyntaxInExpression;
            // The filter's values begin at this index and their origins are kept beside them, so a
            // caller can relate the bound values to the literals in the filter's text. The
            // statement's own WHERE must therefore be translated first.
            out.filterBindFirst = int(m_binds.values.size());
            const QString f = translateCondition(tokenize(filter, fctx.errorCode), filter, fctx, &out.filterOrigins);
            where = where.isEmpty() ? f : QStringLiteral("(%1) AND (%2)").arg(where, f);
        }
        return where;
    }

    QString translateGroup(Parser& ps, const Clauses& c)
    {
        if (c.groupAt < 0)
            return QString();
        // Skips the two words GROUP BY.
        ps.setRange(c.groupAt + 2, c.end(c.groupAt));
        QStringList g;
        do {
            g << valueSql(ps.parseExpr());
        } while (ps.acceptOp(","));
        if (!ps.atEnd())
            fail();
        return g.join(QStringLiteral(", "));
    }

    QString translateHaving(Parser& ps, const Clauses& c)
    {
        if (c.havingAt < 0)
            return QString();
        ps.setRange(c.havingAt + 1, c.end(c.havingAt));
        const QString having = ps.toCond(ps.parseExpr()).sql;
        if (!ps.atEnd())
            fail();
        return having;
    }

    // The set's sort replaces the statement's ORDER BY.
    QString translateOrder(Parser& ps, const Clauses& c, const QString& sort)
    {
        if (!sort.trimmed().isEmpty()) {
            // The parser at hand is bound to the statement's tokens, so the sort is tokenized and
            // parsed separately. Its names still resolve through the same FROM items.
            JetContext sctx = makeContext();
            sctx.errorCode = errSyntaxInExpression;
            return TranslateSort(sort, sctx);
        }
        if (c.orderAt < 0)
            return QString();
        ps.setRange(c.orderAt + 2, c.end(c.orderAt));
        return sortTerms(ps);
    }

    // The SQLite statement, and for a plain set the parts its writes build on.
    void finish(const SelectHead& head, const SelectParts& parts, TranslatedSelect& out) const
    {
        QString sql = QStringLiteral("SELECT ");
        if (head.distinct)
            sql += QStringLiteral("DISTINCT ");
        sql += parts.items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + parts.fromSql;
        if (!parts.where.isEmpty())
            sql += QStringLiteral(" WHERE ") + parts.where;
        if (!parts.group.isEmpty())
            sql += QStringLiteral(" GROUP BY ") + parts.group;
        if (!parts.having.isEmpty())
            sql += QStringLiteral(" HAVING ") + parts.having;
        if (!parts.order.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + parts.order;
        if (!head.limit.isEmpty())
            sql += QStringLiteral(" LIMIT ") + head.limit;
        out.sql = sql;
        if (parts.plain) {
            const FromItem& it = m_items.first();
            out.baseTable = it.table->name;
            out.fromSql = parts.fromSql;
            out.rowidSql = it.ref + QStringLiteral(".rowid");
            out.whereSql = parts.where;
            out.orderSql = parts.order;
        } else {
            // Columns may have been listed before a later item turned out to be an expression.
            // Such a partial list would not match the result, so it is dropped.
            out.baseColumns.clear();
            out.resultNames.clear();
        }
    }

    // Columns read through a view or sub-select have no table behind them
    // for SQLite; their Jet types travel along by name.
    static void keepTypes(TranslatedSelect& out, const QList<FieldDef>& fields)
    {
        for (const FieldDef& f : fields)
            if (f.type != 0 && !out.exprTypes.contains(f.name.toLower()))
                out.exprTypes.insert(f.name.toLower(), f.type);
    }

    bool isKw(int i, const char* kw) const
    {
        return i < m_toks.size() && m_toks[i].kind == Tok::Name &&
               m_toks[i].text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool isOp(int i, const char* op) const
    {
        return i < m_toks.size() && m_toks[i].kind == Tok::Op && m_toks[i].text == QLatin1String(op);
    }
    [[noreturn]] void fail() const { syntaxError(m_err, m_text); }

    // Aliases are searched through before names. In "Persons AS Orders, Orders AS P" the word
    // Orders means the first item, though the second is the table of that name.
    const FromItem* findItem(const QString& name) const
    {
        for (const FromItem& it : m_items)
            if (it.alias.compare(name, Qt::CaseInsensitive) == 0)
                return &it;
        for (const FromItem& it : m_items)
            if (it.name.compare(name, Qt::CaseInsensitive) == 0)
                return &it;
        return nullptr;
    }

    JetContext makeContext()
    {
        JetContext ctx;
        ctx.binds = &m_binds;
        ctx.params = m_params;
        ctx.declaredParams = m_declared;
        ctx.errorCode = m_err;
        // The resolver points at the member list, so items added later are found too, but the
        // context must not outlive this translator.
        const QList<FromItem>* items = &m_items;
        ctx.resolve = [items](const QString& qualifier, const QString& name) -> std::optional<FieldRef> {
            auto fieldIn = [&name](const FromItem& it) -> const FieldDef* {
                for (const FieldDef& f : it.fields)
                    if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                        return &f;
                return nullptr;
            };
            if (!qualifier.isEmpty()) {
                const FromItem* found = nullptr;
                for (const FromItem& it : *items)
                    if (it.alias.compare(qualifier, Qt::CaseInsensitive) == 0) {
                        found = &it;
                        break;
                    }
                if (!found)
                    for (const FromItem& it : *items)
                        if (it.name.compare(qualifier, Qt::CaseInsensitive) == 0) {
                            found = &it;
                            break;
                        }
                if (!found)
                    return std::nullopt;
                const FieldDef* f = fieldIn(*found);
                if (!f)
                    return std::nullopt;
                return FieldRef{found->ref + u'.' + QuoteId(f->name), f->type};
            }
            const FromItem* owner = nullptr;
            const FieldDef* field = nullptr;
            // One owner gives the qualified reference. With more than one the name stays
            // unqualified, so that SQLite itself finds it ambiguous.
            int hits = 0;
            for (const FromItem& it : *items)
                if (const FieldDef* f = fieldIn(it)) {
                    if (!owner) {
                        owner = &it;
                        field = f;
                    }
                    ++hits;
                }
            if (!owner)
                return std::nullopt;
            if (hits > 1)  // ambiguous: SQLite reports it
                return FieldRef{QuoteId(field->name), field->type};
            return FieldRef{owner->ref + u'.' + QuoteId(field->name), field->type};
        };
        return ctx;
    }

    // FROM clause: items, joins and their ON conditions.
    QString parseFrom(int from, int to)
    {
        m_pos = from;
        m_to = to;
        // The joins are read first, with a numbered mark in the SQL where a condition belongs and
        // its token range kept here. The conditions replace the marks afterwards. Marks have a
        // control character at both ends, so 1 is not found inside 10.
        QList<QPair<int, int>> onRanges;
        QString sql = parseFromList(onRanges);
        if (m_pos != to)
            fail();
        // ON conditions are resolved once every item is known.
        JetContext ctx = makeContext();
        Parser ps(m_toks, m_text, ctx);
        for (int k = 0; k < onRanges.size(); ++k) {
            ps.setRange(onRanges[k].first, onRanges[k].second);
            if (ps.atEnd())
                fail();
            const QString cond = ps.toCond(ps.parseExpr()).sql;
            if (!ps.atEnd())
                fail();
            sql.replace(QStringLiteral("\x01%1\x01").arg(k), cond);
        }
        return sql;
    }

    QString parseFromList(QList<QPair<int, int>>& on)
    {
        QString sql = parseJoin(on);
        while (m_pos < m_to && isOp(m_pos, ",")) {
            ++m_pos;
            sql += QStringLiteral(", ") + parseJoin(on);
        }
        return sql;
    }

    bool atJoin(int i) const
    {
        if (isKw(i, "INNER") || isKw(i, "JOIN"))
            return true;
        // LEFT and RIGHT are functions as well, so they count as a join only before JOIN or OUTER.
        // Left(Code, 2) inside a condition does not end it.
        if ((isKw(i, "LEFT") || isKw(i, "RIGHT")) && (isKw(i + 1, "JOIN") || isKw(i + 1, "OUTER")))
            return true;
        return false;
    }

    QString parseJoin(QList<QPair<int, int>>& on)
    {
        QString sql = parseTableRef(on);
        while (m_pos < m_to && atJoin(m_pos)) {
            QString kind;
            if (isKw(m_pos, "INNER")) {
                kind = QStringLiteral("INNER JOIN");
                ++m_pos;
            } else if (isKw(m_pos, "LEFT")) {
                kind = QStringLiteral("LEFT JOIN");
                ++m_pos;
            } else if (isKw(m_pos, "RIGHT")) {
                kind = QStringLiteral("RIGHT JOIN");
                ++m_pos;
            } else {
                kind = QStringLiteral("INNER JOIN");
            }
            if (isKw(m_pos, "OUTER"))
                ++m_pos;
            if (!isKw(m_pos, "JOIN"))
                fail();
            ++m_pos;
            ++m_joins;
            const QString right = parseTableRef(on);
            if (!isKw(m_pos, "ON"))
                fail();
            ++m_pos;
            const int start = m_pos;
            // The condition ends at a comma or a join outside brackets, or at a closing bracket it
            // did not open. That bracket belongs to the group around it, as in (A INNER JOIN B ON
            // A.x = B.x) INNER JOIN C ON ...
            int d = 0;
            while (m_pos < m_to) {
                if (isOp(m_pos, "("))
                    ++d;
                else if (isOp(m_pos, ")")) {
                    if (d == 0)
                        break;
                    --d;
                } else if (d == 0 && (isOp(m_pos, ",") || atJoin(m_pos)))
                    break;
                ++m_pos;
            }
            on.append({start, m_pos});
            sql = QStringLiteral("%1 %2 %3 ON \x01%4\x01").arg(sql, kind, right, QString::number(on.size() - 1));
        }
        return sql;
    }

    QString parseTableRef(QList<QPair<int, int>>& on)
    {
        if (m_pos >= m_to)
            fail();
        if (isOp(m_pos, "(")) {
            if (isKw(m_pos + 1, "SELECT")) {
                // (SELECT ...) [AS] alias
                const int start = m_pos + 1;
                // Finds the bracket that matches the opening one; the tokens between them are the
                // inner statement. The outer cursor then goes on behind it with the alias, which
                // is required because the columns are referred to through it.
                int d = 0, i = m_pos;
                for (; i < m_to; ++i) {
                    if (isOp(i, "("))
                        ++d;
                    else if (isOp(i, ")") && --d == 0)
                        break;
                }
                if (i >= m_to)
                    fail();
                SelectTranslator inner(m_toks, m_text, m_schema, m_binds, m_params, m_err);
                inner.m_declared = m_declared;  // the statement's parameters reach its sub-selects
                const TranslatedSelect sub = inner.run(start, i, QString(), QString());
                m_pos = i + 1;
                const QString alias = parseAlias();
                if (alias.isEmpty())
                    fail();
                FromItem it;
                it.name = alias;
                it.alias = alias;
                it.ref = QuoteId(alias);
                // The sub-select has no table behind it, so its fields come from the translated
                // SQL. The types collected by name go along, as SQLite cannot supply the Jet types
                // of computed columns.
                it.fields = m_schema.Describe(sub.sql, sub.exprTypes);
                m_items.append(it);
                return QStringLiteral("(%1) AS %2").arg(sub.sql, it.ref);
            }
            // Brackets around a join group it. The items inside join the same list as those
            // outside, and so do their ON ranges, so outer conditions can name inner tables.
            ++m_pos;
            const QString inner = parseFromList(on);
            if (!isOp(m_pos, ")"))
                fail();
            ++m_pos;
            return QLatin1Char('(') + inner + QLatin1Char(')');
        }
        if (m_toks[m_pos].kind != Tok::Name && m_toks[m_pos].kind != Tok::Bracket)
            fail();
        const QString name = m_toks[m_pos++].text;
        const QString alias = parseAlias();
        FromItem it;
        if (const TableSchema* t = m_schema.FindTable(name)) {
            it.name = t->name;
            it.table = t;
            it.fields = t->fields;
        } else if (const QuerySchema* q = m_schema.FindQuery(name)) {
            it.name = q->name;
            if (q->isView) {
                it.fields = m_schema.ViewFields(*q);
            } else {
                // A query with parameters is read as a sub-select with their values bound.
                const QList<Tok> qt = tokenize(q->sql, m_err);
                // The query's text has its own tokens and its own PARAMETERS list, but takes its
                // values from the same set and binds them into the same list. Its placeholders
                // therefore continue the outer numbering and fit into the outer SQL unchanged.
                SelectTranslator inner(qt, q->sql, m_schema, m_binds, m_params, m_err);
                const TranslatedSelect sub = inner.run(0, int(qt.size()) - 1, QString(), QString());
                it.alias = alias.isEmpty() ? q->name : alias;
                it.ref = QuoteId(it.alias);
                it.fields = m_schema.Describe(sub.sql, sub.exprTypes);
                m_items.append(it);
                return QStringLiteral("(%1) AS %2").arg(sub.sql, it.ref);
            }
        } else {
            ThrowEngineError(errInputNotFound, {name});
        }
        it.alias = alias.isEmpty() ? it.name : alias;
        it.ref = QuoteId(it.alias);
        m_items.append(it);
        // The name stored in the schema is written instead of the statement's spelling, and the
        // alias only when there is one.
        return alias.isEmpty() ? QuoteId(it.name) : QuoteId(it.name) + QStringLiteral(" AS ") + it.ref;
    }

    QString parseAlias()
    {
        if (isKw(m_pos, "AS")) {
            ++m_pos;
            if (m_pos >= m_to || (m_toks[m_pos].kind != Tok::Name && m_toks[m_pos].kind != Tok::Bracket))
                fail();
            return m_toks[m_pos++].text;
        }
        // An alias without AS must not swallow the word that goes on with the statement: in
        // "Persons P INNER JOIN" P is the alias, while in "Persons INNER JOIN" there is none. A
        // bracketed word cannot be a keyword and is taken.
        if (m_pos < m_to &&
            (m_toks[m_pos].kind == Tok::Bracket ||
             (m_toks[m_pos].kind == Tok::Name && !atJoin(m_pos) && !isKw(m_pos, "ON") && !isKw(m_pos, "WHERE") &&
              !isKw(m_pos, "GROUP") && !isKw(m_pos, "ORDER") && !isKw(m_pos, "HAVING"))))
            return m_toks[m_pos++].text;
        return QString();
    }

    const QList<Tok>& m_toks;
    const QString& m_text;
    SchemaLookup& m_schema;
    SqlBinds& m_binds;
    const ParamValues* m_params;
    int m_err;
    QList<CDaoParameterInfo> m_declared;
    QList<FromItem> m_items;
    int m_joins = 0;
    int m_pos = 0;
    int m_to = 0;
};

}  // namespace

TranslatedSelect TranslateSelect(const QString& jetSql, SchemaLookup& schema, SqlBinds& binds,
                                 const ParamValues* params, const QString& filter, const QString& sort)
{
    QString text = jetSql.trimmed();
    QList<Tok> toks = tokenize(text, errSyntaxInSql);
    const bool statement = !toks.isEmpty() && toks.first().kind == Tok::Name &&
                           (toks.first().text.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 ||
                            toks.first().text.compare(QLatin1String("PARAMETERS"), Qt::CaseInsensitive) == 0);
    if (!statement) {
        // "[Persons]" or "Persons": the whole table or query.
        int n = int(toks.size()) - 1;  // without End
        if (n >= 1 && toks[n - 1].kind == Tok::Op && toks[n - 1].text == QLatin1String(";"))
            --n;
        if (n != 1 || (toks.first().kind != Tok::Name && toks.first().kind != Tok::Bracket))
            ThrowEngineError(errSyntaxInSql, {jetSql});
        // Persons; becomes SELECT * FROM [Persons]. The brackets allow a name with blanks. Text
        // and tokens are replaced together, because errors quote the text the tokens came from.
        text = QStringLiteral("SELECT * FROM [") + toks.first().text + u']';
        toks = tokenize(text, errSyntaxInSql);
    }
    SelectTranslator st(toks, text, schema, binds, params, errSyntaxInSql);
    return st.run(0, int(toks.size()) - 1, filter, sort);
}

QList<CDaoParameterInfo> DeclaredParameters(const QString& jetSql)
{
    QList<CDaoParameterInfo> out;
    const QList<Tok> toks = tokenize(jetSql, errSyntaxInSql);
    if (toks.isEmpty() || toks.first().kind != Tok::Name ||
        toks.first().text.compare(QLatin1String("PARAMETERS"), Qt::CaseInsensitive) != 0)
        return out;
    int p = 1;
    // Reads the declarations without translating the statement, and stops quietly at the first
    // place that does not fit, where parseParameters would raise an error. What was read up to
    // there is returned. A size such as the one in Text(255) is skipped.
    while (p + 1 < toks.size()) {
        if (toks[p].kind != Tok::Name && toks[p].kind != Tok::Bracket)
            break;
        CDaoParameterInfo info;
        info.m_strName = toks[p].text;
        info.m_nType = JetTypeFromName(toks[p + 1].text);
        out.append(info);
        p += 2;
        if (p < toks.size() && toks[p].kind == Tok::Op && toks[p].text == QLatin1String("(")) {
            while (p < toks.size() && !(toks[p].kind == Tok::Op && toks[p].text == QLatin1String(")")))
                ++p;
            ++p;
        }
        if (p < toks.size() && toks[p].kind == Tok::Op && toks[p].text == QLatin1String(","))
            ++p;
        else
            break;
    }
    return out;
}

}  // namespace zor::dao
