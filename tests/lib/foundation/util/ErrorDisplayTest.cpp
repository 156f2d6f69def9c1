/*
 * Pins down the German texts for system error codes, the boxes that show them and the number
 * sequence of the random generator. The scripted port is told which boxes to expect before the
 * display calls run, and afterwards it hands back what was shown, so the order of expectations and
 * calls must match.
 */
#include "foundation/util/ErrorDisplay.h"
#include "runtime/Random.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

TEST(DisplayLastError, GermanTextsAndUnknownCodes)
{
    zortest::ScriptedUiPort port;
    for (unsigned long code : {2ul, 3ul, 80ul, 1462ul, 10040ul, 10048ul}) {
        const QString text = LastErrorText(code);
        EXPECT_FALSE(text.isEmpty());
        // The prefix belongs to the fallback for codes without a text, so its absence shows that
        // the code has a text of its own.
        EXPECT_FALSE(text.startsWith(QLatin1String("System-Fehler"))) << code;
    }
    port.ExpectBox(zortest::Expect::Id(60001));
    port.ExpectBox(zortest::Expect::Text(QStringLiteral("Datei kopieren\n")));
    DisplayLastError(0xC0DEu);
    DisplayLastError(2, QStringLiteral("Datei kopieren"));
    ASSERT_EQ(port.Boxes().size(), 2);
    EXPECT_EQ(port.Boxes()[0].text, QStringLiteral("System-Fehler. Fehler-Code: 0x0000c0de"));
    EXPECT_EQ(port.Boxes()[0].type, MB_OK);
    EXPECT_EQ(port.Boxes()[1].text,
              QStringLiteral("Datei kopieren\nDas System kann die angegebene Datei nicht finden."));
}

TEST(Random, FifteenBitRangeAndRepeatableSeed)
{
    zor::SRand(42);
    QList<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int r = zor::Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, zor::kRandMax);
        first << r;
    }
    // The same seed must restart the sequence, not continue it from the thousandth number.
    zor::SRand(42);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(zor::Rand(), first[i]);
    zor::SRand(1);
    EXPECT_EQ(zor::Rand(), 41);  // the classic generator's first value for seed 1
}
