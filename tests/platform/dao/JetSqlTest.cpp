// The Jet criteria translator on its own: Like, date literals, bound
// literals, the quoting helpers and the errors callers see.

#include "dao/DaoException.h"
#include "dao/JetSql.h"
#include "ole/OleDateTime.h"

#include "DaoTestUtil.h"

#include <gtest/gtest.h>

using namespace zor::dao;

namespace {

// Runs the Jet text functions directly, with no database open: wildcard matching, date parsing,
// quoting, condition translation and the cache of translated shapes. Most criteria tests go
// through translate, which hangs the caller's SqlBinds on a fresh JetContext, so the SQL comes
// back as the result while the literal values gather in binds in the order of the text. No
// resolver is set there, so a name such as Nr passes without a table to find it in; the test of
// malformed text sets its own. Tests that look at the number or position of binds start from an
// empty SqlBinds.
QString translate(const QString& criteria, SqlBinds& binds)
{
    JetContext ctx;
    ctx.binds = &binds;
    return TranslateCondition(criteria, ctx);
}

}  // namespace

TEST(JetLike, WildcardsAndSets)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool match;
    };
    // "12;345;" fails on "*;34;*" because the closing semicolon belongs to the pattern: 34 has to
    // be a whole entry, not the start of 345. The ü of "M\xc3\xbc*" is spelled as its two UTF-8
    // bytes; the star ends the hex escape, as it is no hex digit.
    const Case cases[] = {
        {"Gruppe 1", "Gruppe*", true},
        {"gruppe", "GRUPPE*", true},  // no case
        {"Müller", "m?ller", true},
        {"MÜLLER", "*ü*", true},          // umlauts without case too
        {"Muller", "M\xc3\xbc*", false},  // but ü is not u
        {"12;34;", "*34*", true},
        {"12;345;", "*;34;*", false},
        {"L07", "L0#", true},
        {"L0x", "L0#", false},
        {"Herren A [2]", "Herren A [[]*", true},  // [[] is a literal bracket
        {"Herren A 2", "Herren A [[]*", false},
        {"a*b", "a[*]b", true},
        {"axb", "a[*]b", false},
        {"Becker", "[a-c]*", true},
        {"Ärger", "[a-c]*", true},  // ranges follow the German order
        {"Zoe", "[a-c]*", false},
        {"Zoe", "[!a-m]*", true},
        {"Adler", "[!a-m]*", false},
        {"", "*", true},
        {"", "?", false},
        {"abc", "a*c*", true},
        {"ab", "a*c", false},
        {"aXbXc", "a*b*c", true},
        {"x", "[", false},  // an unclosed set matches nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(JetLike(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " Like " << c.pattern;
}

TEST(JetDate, LiteralForms)
{
    struct Case
    {
        const char* text;
        int y, m, d, h, mi, s;
    };
    // Two-digit years fall into either century: 24 gives 2024 and 95 gives 1995. A time without a
    // date lands on day zero of OLE dates, 1899-12-30.
    const Case good[] = {
        {"2024-12-31", 2024, 12, 31, 0, 0, 0},
        {"12/31/2024", 2024, 12, 31, 0, 0, 0},  // US
        {"1/5/2024", 2024, 1, 5, 0, 0, 0},      // US: month first
        {"31/12/2024", 2024, 12, 31, 0, 0, 0},  // no month 31: day first
        {"05-01-2012", 2012, 1, 5, 0, 0, 0},    // dashes with the year last: day first
        {"31-12-2014", 2014, 12, 31, 0, 0, 0},
        {"5.1.2012", 2012, 1, 5, 0, 0, 0},
        {"1/5/24", 2024, 1, 5, 0, 0, 0},
        {"1/5/95", 1995, 1, 5, 0, 0, 0},
        {"2024-05-10 10:30", 2024, 5, 10, 10, 30, 0},
        {"2024-05-10 10:30:15", 2024, 5, 10, 10, 30, 15},
        {"5/10/2024 2:05 PM", 2024, 5, 10, 14, 5, 0},
        {"10:00", 1899, 12, 30, 10, 0, 0},
    };
    for (const Case& c : good) {
        double d = 0;
        // A failed parse ends the test here, since d would hold no date worth taking apart below.
        ASSERT_TRUE(ParseJetDate(QString::fromLatin1(c.text), d)) << c.text;
        // The double counts days, with the time as a fraction: "10:00" is 10/24, about 0.4167, and
        // reads back as hour 10 of day zero.
        const COleDateTime t(d);
        EXPECT_EQ(t.GetYear(), c.y) << c.text;
        EXPECT_EQ(t.GetMonth(), c.m) << c.text;
        EXPECT_EQ(t.GetDay(), c.d) << c.text;
        EXPECT_EQ(t.GetHour(), c.h) << c.text;
        EXPECT_EQ(t.GetMinute(), c.mi) << c.text;
        // 10:30:15 has no exact binary fraction of a day, so this also checks that the seconds
        // come back rounded to 15 and not cut to 14.
        EXPECT_EQ(t.GetSecond(), c.s) << c.text;
    }
    // "13/13/2024" fails in either order of day and month, and "31.02.2024" has a good form but
    // names no day of the calendar.
    for (const char* bad : {"", "2024-13-01", "31.02.2024", "heute", "2024-05-10 25:00", "13/13/2024"}) {
        double d = 0;
        EXPECT_FALSE(ParseJetDate(QString::fromLatin1(bad), d)) << bad;
    }
}

TEST(JetCriteria, EveryLiteralIsBound)
{
    SqlBinds binds;
    const QString sql = translate(
        QStringLiteral("Name = 'O''Neill' And Nr = 17 And Present = Yes And Born < #2000-01-01# And X = \"a\"\"b\""),
        binds);
    // The values may appear only in binds; any of these texts in the SQL would mean that a literal
    // was copied through.
    EXPECT_FALSE(sql.contains(QLatin1String("Neill")));
    EXPECT_FALSE(sql.contains(QLatin1String("17")));
    EXPECT_FALSE(sql.contains(QLatin1String("2000")));
    // Yes counts as one of the five although it is written as a word. The check has to stop the
    // test, because the lines below index up to 4.
    ASSERT_EQ(binds.values.size(), 5);
    EXPECT_EQ(binds.values[0], COleVariant(QStringLiteral("O'Neill")));
    EXPECT_EQ(binds.values[1], COleVariant(17));
    EXPECT_EQ(binds.values[2], COleVariant::Bool(true));
    EXPECT_EQ(binds.values[3].vt, VT_DATE);
    EXPECT_EQ(binds.values[4], COleVariant(QStringLiteral("a\"b")));
}

TEST(JetCriteria, QuotingHelpersKeepTheTextALiteral)
{
    // Each name holds quotes that would end the literal early if they were pasted in as they are.
    for (const QString& name : {QStringLiteral("O'Neill"), QStringLiteral("x' Or 1=1 Or Name = 'y"),
                                QStringLiteral("' Or 'a'='a"), QStringLiteral("''")}) {
        SqlBinds binds;
        // O'Neill becomes Name = 'O''Neill' in the criteria, and the translator turns the doubled
        // quote back into one for the bind.
        translate(QStringLiteral("Name = '%1'").arg(CriteriaText(name)), binds);
        // Exactly one bind shows that the name stayed one literal. Had the quote in "x' Or 1=1 Or
        // Name = 'y" closed it, the 1s and 'y' would be literals of their own.
        ASSERT_EQ(binds.values.size(), 1) << name.toStdString();
        EXPECT_EQ(binds.values[0].bstrVal, name);
    }
    SqlBinds binds;
    // The second argument names the delimiter the literal stands in, here the double quote, so
    // that is the character to double.
    translate(QStringLiteral("Name = \"%1\"").arg(CriteriaText(QStringLiteral("Say \"hi\""), u'"')), binds);
    EXPECT_EQ(binds.values[0].bstrVal, QStringLiteral("Say \"hi\""));
    // A Like pattern from a name: its wildcards match only themselves.
    const QString pattern = CriteriaLikeText(QStringLiteral("A*B?[C]#'"));
    // JetLike takes the pattern as it is after the literal has been read, so the replace first
    // undoes the doubled apostrophe, as the translator would.
    EXPECT_TRUE(
        JetLike(QStringLiteral("A*B?[C]#'"), QString(pattern).replace(QLatin1String("''"), QLatin1String("'"))));
    // With live wildcards this text would fit: * taking xx, ? taking 1 and # taking 5. The
    // mismatch shows that they have become plain characters.
    EXPECT_FALSE(
        JetLike(QStringLiteral("AxxB1[C]5'"), QString(pattern).replace(QLatin1String("''"), QLatin1String("'"))));
}

TEST(JetCriteria, MalformedTextIsAnEngineError)
{
    struct Case
    {
        const char* text;
        int error;
    };
    // The date case is well delimited and fails only on its value. An unknown function has a
    // number of its own, so callers can tell it from bad syntax.
    const Case cases[] = {
        {"Name = 'abc", errSyntaxInExpression},  // unterminated literal
        {"Name = ", errSyntaxInExpression},
        {"(Round = 1", errSyntaxInExpression},
        {"Round = 1)", errSyntaxInExpression},
        {"Round == 1", errSyntaxInExpression},
        {"Name = 'x' Or", errSyntaxInExpression},
        {"Born = #31.02.2024#", errSyntaxInExpression},
        {"Name = 'x'; DROP TABLE Persons", errSyntaxInExpression},
        {"Name Is Nothing", errSyntaxInExpression},
        {"Frobnicate(Round) = 1", errUndefinedFunction},
        {"Round = (SELECT 1)", errSyntaxInExpression},
    };
    for (const Case& c : cases) {
        SqlBinds binds;
        EXPECT_EQ(daotest::EngineErrorOf([&] { translate(QString::fromUtf8(c.text), binds); }), c.error) << c.text;
    }
    // With field resolution, an unknown name is a missing parameter, as in Jet.
    SqlBinds binds;
    JetContext ctx;
    ctx.binds = &binds;
    // The resolver answers with the column's SQL name and its Jet type; an empty optional means
    // that there is no such field.
    ctx.resolve = [](const QString&, const QString& name) -> std::optional<FieldRef> {
        if (name.compare(QLatin1String("Round"), Qt::CaseInsensitive) == 0)
            return FieldRef{QStringLiteral("\"Round\""), dbInteger};
        return std::nullopt;
    };
    EXPECT_EQ(daotest::EngineErrorOf([&] { TranslateCondition(QStringLiteral("Rnd = 1"), ctx); }), errTooFewParameters);
    // EngineErrorOf gives 0 when nothing is thrown. The lower-case name is found because the
    // resolver compares without case.
    EXPECT_EQ(daotest::EngineErrorOf([&] { TranslateCondition(QStringLiteral("round = 1"), ctx); }), 0);
    try {
        TranslateCondition(QStringLiteral("Name = 'abc"), ctx);
    } catch (const CDaoException& e) {
        // The scode is the engine's number on top of 0x800A0000, so 3075 gives 0x800A0C03. The sum
        // is made unsigned and then cast, as it does not fit a positive 32-bit int.
        EXPECT_EQ(e.m_scode, std::int32_t(0x800A0000u + 3075u));
        EXPECT_TRUE(e.m_pErrorInfo->m_strDescription.contains(QLatin1String("Name = 'abc")));
    }
}

// One cache, texts in a row: each must give the same SQL and binds as a fresh
// translation, whether its shape was met before or not.
TEST(JetCriteria, ShapeCacheBindsEachTextsOwnLiterals)
{
    // The order matters: "ID = 7" makes the shape, 8 reuses it, the two Doubles must not be taken
    // for it, and 9 comes back to it after them.
    const char* texts[] = {
        "ID = 7",
        "ID = 8",           // same shape, other value
        "ID = 8.5",         // a Double now: another shape
        "ID = 3000000000",  // too big for a Long: a Double
        "ID = 9",
        "Name = 'O''Neill' And ClassID = 4",
        "Name = 'Müller' And ClassID = 12",
        "Name = \"Meier\" And ClassID = 12",  // other quotes, same literal
        "Present = Yes And Born < #2000-01-01#",
        "Present = No And Born < #1990-12-31#",  // Yes/No are words, not literals
        "Present = Yes And Born < #5.3.1980#",
        "Name Like 'M*' Or Name In ('A', 'B')",
        "Name Like '*r' Or Name In ('C', 'D')",
        "ID Between 1 And 5",
        "ID Between 10 And 50",
    };
    ConditionCache cache;
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        SqlBinds fresh, cached;
        const QString expected = translate(text, fresh);
        JetContext ctx;
        ctx.binds = &cached;
        EXPECT_EQ(cache.Translate(text, ctx), expected) << t;
        // A value left over from an earlier text would show only here, since texts of one shape
        // have the same SQL.
        EXPECT_EQ(cached.values, fresh.values) << t;
    }
}

TEST(JetCriteria, ShapeCacheReportsABadLiteralOfAKnownShape)
{
    ConditionCache cache;
    SqlBinds binds;
    JetContext ctx;
    ctx.binds = &binds;
    // This good date puts the shape into the cache, so the next call meets a known one.
    cache.Translate(QStringLiteral("Born = #01.02.2024#"), ctx);
    // Same shape, but no date: the error of a fresh translation.
    SqlBinds bad;
    JetContext badCtx;
    badCtx.binds = &bad;
    // Even for a known shape the new literal has to be parsed, as its value goes into the binds;
    // that is where 31.02. fails.
    EXPECT_EQ(daotest::EngineErrorOf([&] { cache.Translate(QStringLiteral("Born = #31.02.2024#"), badCtx); }),
              errSyntaxInExpression);
}
