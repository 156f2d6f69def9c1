/*
 * Feeds tables of typed texts to the score normalizers and the decimal input check and compares
 * the outcome with fixed results. Score text that does not fit the notation is expected back
 * exactly as typed, blanks included. The decimal part covers both the yes/no check on a whole text
 * and the filter that edits text and caret in place.
 */
#include "foundation/controls/ScoreNotation.h"

#include <gtest/gtest.h>

namespace {
struct Case
{
    const char* typed;
    const char* result;
};
}  // namespace

TEST(ScoreNotation, SetScores)
{
    // A sign or a bare number gives the loser's points: "+5" is 11 : 5, "-9" is 9 : 11. From 10 up
    // the winner needs two more, so "-12" becomes 12 : 14. A missing number counts as 0.
    const Case cases[] = {
        {"+5", "11 : 5"},
        {"-9", "9 : 11"},
        {"+10", "12 : 10"},
        {"-12", "12 : 14"},
        {"7", "11 : 7"},
        {"11,9", "11 : 9"},
        {" 11  9 ", "11 : 9"},
        {"+", "11 : 0"},
        {":", "0 : 0"},
        {"11-9", "11-9"},
        {"1 2 3", "1 2 3"},
        {"+5a", "+5a"},
        {"3 : 1", "3 : 1"},
        {"11.7", "11 : 7"},
        {"11;7", "11 : 7"},
        {"-", "0 : 11"},
        {"", ""},
        {"   ", "   "},
        {"12 : 10", "12 : 10"},
        {"9 ,", "9 : 0"},
        {"1:2:3", "1:2:3"},
        {"99999999999", "99999999999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zor::NormalizeSetScore(QString::fromUtf8(c.typed)), QString::fromUtf8(c.result)) << c.typed;
}

TEST(ScoreNotation, ResultScores)
{
    // Here the winner's number is the argument 3, so "-2" becomes 2 : 3.
    const Case threeSets[] = {{"+1", "3 : 1"},    {"-2", "2 : 3"},  {"2", "3 : 2"}, {"3.1", "3 : 1"},
                              {"3 : 1", "3 : 1"}, {"0 3", "0 : 3"}, {"x", "x"}};
    for (const Case& c : threeSets)
        EXPECT_EQ(zor::NormalizeResultScore(QString::fromUtf8(c.typed), 3), QString::fromUtf8(c.result)) << c.typed;
    // Without a view that knows the game, the winning number is 0.
    EXPECT_EQ(zor::NormalizeResultScore(QStringLiteral("+1"), 0), QStringLiteral("0 : 1"));
}

TEST(ScoreNotation, DecimalInput)
{
    struct Filter
    {
        const char* text;
        bool negative;
        bool accepted;
    };
    // Unfinished input such as "-" or "" must pass, or nobody could start typing. A point needs a
    // digit before it.
    const Filter cases[] = {
        {"12.5", true, true},  {"-0.5", true, true},  {"-3", true, true},    {".", true, false},
        {"1.2.", true, false}, {"1-", true, false},   {"a", true, false},    {"-.", true, false},
        {"--1", true, false},  {"-", true, true},     {"0.25", false, true}, {"-1", false, false},
        {".5", false, false},  {"1..", false, false}, {"", true, true},      {"1e5", true, false},
    };
    for (const Filter& c : cases)
        EXPECT_EQ(zor::IsDecimalTextAcceptable(QString::fromUtf8(c.text), c.negative), c.accepted) << c.text;

    // The character just typed goes, the caret stays where it was.
    QString text = QStringLiteral("1.2.5");
    // The caret stands behind the second point; removing that point at index 3 moves it to 3.
    int caret = 4;
    EXPECT_TRUE(zor::FilterDecimalInput(text, caret, true));
    EXPECT_EQ(text, QStringLiteral("1.25"));
    EXPECT_EQ(caret, 3);
    text = QStringLiteral("12");
    caret = 2;
    EXPECT_FALSE(zor::FilterDecimalInput(text, caret, false));
}
