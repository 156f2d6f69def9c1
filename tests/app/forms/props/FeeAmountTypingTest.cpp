// The entry-fee edit, typed character by character.

#include "kit/FeeAmountTyping.h"

#include <gtest/gtest.h>

using namespace zor::forms;

namespace {

// Types one character at the caret over the selection and lets the rule act.
FeeEdit Type(const FeeEdit& now, QChar ch)
{
    QString t = now.text;
    t.replace(now.selStart, now.selEnd - now.selStart, QString(ch));
    const int caret = now.selStart + 1;
    FeeEdit next = TypeFeeAmount(t, caret, caret);
    if (!next.changed)
        next = FeeEdit{t, caret, caret, false};
    return next;
}

FeeEdit TypeAll(const char* keys)
{
    FeeEdit e;
    for (const char* k = keys; *k; ++k)
        e = Type(e, QChar(*k));
    return e;
}

TEST(FeeAmountTyping, KeepsTwoDecimals)
{
    struct Case
    {
        const char* keys;
        const char* text;
        int selStart, selEnd;
    };
    for (const Case& c : {Case{"12,", "12,00", 3, 5}, Case{"12,5", "12,50", 4, 5}, Case{"12.", "12.00", 3, 5},
                          Case{"12,57", "12,57", 5, 5}, Case{"12,579", "12,57", 5, 5}, Case{"1a2", "12", 2, 2},
                          Case{",", "", 0, 0}, Case{"12,5,", "12,50", 4, 5}, Case{"7", "7", 1, 1}}) {
        const FeeEdit e = TypeAll(c.keys);
        EXPECT_EQ(e.text, QString::fromUtf8(c.text)) << c.keys;
        EXPECT_EQ(e.selStart, c.selStart) << c.keys;
        EXPECT_EQ(e.selEnd, c.selEnd) << c.keys;
    }
}

TEST(FeeAmountTyping, DeletingPaddedDecimalsTakesTheSeparator)
{
    EXPECT_EQ(FeeDeleteStart("12,00", 3, 5), 2);
    EXPECT_EQ(FeeDeleteStart("12,50", 4, 5), 4);
    EXPECT_EQ(FeeDeleteStart("12,00", 3, 3), 3);
    EXPECT_EQ(FeeDeleteStart("1200", 2, 4), 2);
    // What is left after deleting ",00" is digits: the rule leaves it alone.
    EXPECT_FALSE(TypeFeeAmount("12", 2, 2).changed);
}

}  // namespace
