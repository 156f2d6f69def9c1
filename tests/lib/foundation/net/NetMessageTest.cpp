// The message format's values: quoted when they need it, read back unchanged,
// and plain values as the older parsers read them.

#include "NetTestUtil.h"

#include "foundation/net/NetMessage.h"
#include "foundation/net/UpdateCommand.h"

#include <gtest/gtest.h>

using nettest::TestChannel;

// Writes a value between a command and a second option, then reads the line back through
// CNetMessage and through the channel's own parser, so all of them must agree on the quoting
// rules.
TEST(NetMessage, ValuesRoundTripAndPlainOnesStayAsTheyAre)
{
    struct Case
    {
        const char* value;
        const char* wire;  // as written by Add
    };
    // A space, a quote or an empty value brings on the quoting, and inner quotes are doubled. A
    // lone quote therefore becomes four: one opens, two stand for the character, one closes. The
    // value -rec stays bare although it looks like a key, so a reader must take what follows a key
    // as its value.
    const Case cases[] = {
        {"HOSTB/2", "HOSTB/2"},
        {"C:\\Turniere\\Cup.zorx", "C:\\Turniere\\Cup.zorx"},  // backslashes are never escaped
        {"C:\\Eigene Dateien\\Cup.zorx", "\"C:\\Eigene Dateien\\Cup.zorx\""},
        {"Kreis \"Nord\"", "\"Kreis \"\"Nord\"\"\""},
        {"\"", "\"\"\"\""},
        {"\"vorn", "\"\"\"vorn\""},
        {"a\"b", "\"a\"\"b\""},
        {"", "\"\""},
        {"  ", "\"  \""},
        {"Jülich-Süd ß", "\"Jülich-Süd ß\""},
        {"-rec", "-rec"},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        // The -compnum behind the value shows that the quoting ends where it should. A quote left
        // unbalanced would swallow this option too.
        const QString text = CNetMessage("Test").Add("-name", value).Add("-compnum", 3).Text();
        EXPECT_EQ(text, "Test -name " + QString::fromUtf8(c.wire) + " -compnum 3") << c.value;
        const CNetMessage read = CNetMessage::Parse(text + " -send PC1/42");
        EXPECT_EQ(read.Command(), "Test");
        EXPECT_EQ(read.Value("-name"), value) << c.value;
        EXPECT_EQ(read.IntValue("-compnum"), 3) << c.value;
        EXPECT_EQ(read.Value("-send"), "PC1/42") << c.value;

        // The channel reads a file the same way.
        const QString update = CUpdateCommand::Construct(value, 4, true, 12);
        TestChannel channel("HOSTA/1");
        channel.ParseMessage(update + " -send PC1/42");
        EXPECT_EQ(channel.GetParsedMessage()->file, value) << c.value;
        EXPECT_EQ(channel.GetParsedMessage()->send, "PC1/42") << c.value;
        const auto parsed = CUpdateCommand::Parse(update);
        EXPECT_EQ(parsed.file, value) << c.value;
        EXPECT_EQ(parsed.hint, 4) << c.value;
        EXPECT_EQ(parsed.name, 12) << c.value;
    }
}

TEST(NetMessage, AlwaysQuotedValuesAndTheOlderForm)
{
    // Add would leave /t/a.zorx bare, as it has neither a space nor a quote; AddQuoted wraps it
    // all the same.
    EXPECT_EQ(CNetMessage("GetMonInfo").AddQuoted("-file", "/t/a.zorx").AddQuoted("-idlist", "").Text(),
              "GetMonInfo -file \"/t/a.zorx\" -idlist \"\"");

    // Lines as the older program writes them.
    const CNetMessage old = CNetMessage::Parse(
        "SetMonInfo -rec PC2/7 -moncnt 2 -monitor 1 -active 0 -intval 10 -view 100 -show 1 -idlist \"3;4;\" "
        "-select 0 -afterend 15 -send PC1/42");
    EXPECT_EQ(old.Value("-rec"), "PC2/7");
    EXPECT_EQ(old.IntValue("-view"), 100);
    EXPECT_EQ(old.Value("-idlist"), "3;4;");
    EXPECT_EQ(old.IntValue("-afterend"), 15);
    EXPECT_TRUE(old.Has("-select"));
    EXPECT_FALSE(old.Has("-node"));
    // A missing key reads as an empty text and as 0, just like an empty value or a real zero, so
    // only Has tells the two apart.
    EXPECT_EQ(old.Value("-node"), QString());
    EXPECT_EQ(old.IntValue("-node"), 0);
}

TEST(NetMessage, BrokenLinesGiveWhatWasThere)
{
    struct Case
    {
        const char* line;
        const char* key;
        const char* value;
        long number;
    };
    // IntValue takes the leading number and stops at the first other character: "3;4" gives 3,
    // "2x" gives 2, "x" gives 0. A number that is too large ends at 2147483647 instead of wrapping
    // round.
    const Case cases[] = {
        {"StartMonitor -idlist \"3;4", "-idlist", "3;4", 3},  // an unclosed quote runs to the end
        {"StartMonitor -monitor", "-monitor", "", 0},
        {"StartMonitor -monitor 2x -intval 5", "-monitor", "2x", 2},
        {"StartMonitor   -monitor    -7", "-monitor", "-7", -7},
        {"StartMonitor -monitor 99999999999", "-monitor", "99999999999", 2147483647},
        {"StartMonitor -instnum x", "-instnum", "x", 0},
        {"", "-rec", "", 0},
    };
    for (const Case& c : cases) {
        const CNetMessage m = CNetMessage::Parse(QString::fromUtf8(c.line));
        EXPECT_EQ(m.Value(c.key), QString::fromUtf8(c.value)) << c.line;
        EXPECT_EQ(m.IntValue(c.key), c.number) << c.line;
    }
}
