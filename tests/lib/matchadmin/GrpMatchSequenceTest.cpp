/*
 * Checks the playing order of round-robin groups: how it is generated for a group size, how its
 * rounds are inverted, and how it is written to and read from text files. An order is a list of
 * games with round, match number and two positions, and it passes from MatchSequence through
 * InvertMatchSequence to WriteSequence and back through ReadSequence. Without an explicit path,
 * reading and writing take one from the settings, which are shared state and are therefore reset
 * around the test that changes them. Message boxes are caught by a scripted port, so a test can
 * tell a silent refusal from a reported one.
 */
#include "matchadmin/GrpMatchSequence.h"

#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

// "round:A-B" per game, rounds separated by " | ".
QString Describe(const CMatchSequArray& order)
{
    QString text;
    // Round 0 stands for "no game yet" and suppresses the separator before the first game, which
    // works because real rounds start at 1. The separator is chosen before round is updated: games
    // in rounds 1, 1, 2 give "1-4 2-3 | 4-3".
    int round = 0;
    for (const MatchSequ& g : order) {
        if (round != 0)
            text += g.round != round ? QStringLiteral(" | ") : QStringLiteral(" ");
        round = g.round;
        text += QStringLiteral("%1-%2").arg(QString::number(g.posA), QString::number(g.posB));
    }
    return text;
}

QString TempFile(const QString& name)
{
    return QDir(zortest::TempRoot()).filePath(name);
}

// Writes the bytes unchanged, without text mode, so CR LF and ANSI characters reach the reader as
// given. Truncating matters because the same file name is used again for each bad case. The file
// is closed on return, before anyone reads it.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace

// The order within a pair counts too: "4-3" and "3-4" would be different results here. With an odd
// size one position rests per round, for 3 first position 1, then 3, then 2.
TEST(RoundRobinOrder, StandardOrdersOfSmallGroups)
{
    struct Case
    {
        int n;
        const char* order;
    };
    const Case cases[] = {
        {2, "1-2"},
        {3, "2-3 | 1-2 | 3-1"},
        {4, "1-4 2-3 | 4-3 1-2 | 2-4 3-1"},
        {5, "2-5 3-4 | 5-3 1-2 | 3-1 4-5 | 1-4 2-3 | 4-2 5-1"},
        {6, "1-6 2-5 3-4 | 6-4 5-3 1-2 | 2-6 3-1 4-5 | 6-5 1-4 2-3 | 3-6 4-2 5-1"},
    };
    for (const Case& c : cases) {
        CMatchSequArray order;
        CGrpMatchSequence::MatchSequence(c.n, order);
        EXPECT_EQ(Describe(order), QString::fromUtf8(c.order)) << c.n;
    }
    CMatchSequArray two;
    CGrpMatchSequence::MatchSequence(2, two);
    EXPECT_EQ(two, (CMatchSequArray{MatchSequ{1, 1, 1, 2}}));
}

// Tests the rules instead of fixed lists: n * (n - 1) / 2 games, rounds in rising order, match
// numbers from 1 in each round, and no position twice in a round. For 5 that means 10 games in 5
// rounds of 2.
TEST(RoundRobinOrder, EverySizeIsACompleteRoundRobin)
{
    for (int n = 2; n <= CGrpMatchSequence::kMaxGroupSize; ++n) {
        CMatchSequArray order;
        CGrpMatchSequence::MatchSequence(n, order);
        ASSERT_EQ(order.size(), n * (n - 1) / 2) << n;
        EXPECT_TRUE(CGrpMatchSequence::IsRoundRobin(n, order)) << n;
        const int rounds = CGrpMatchSequence::GetRoundCount(n);
        // One slot more than there are rounds, so that the round number is the index and slot 0
        // stays unused. The ASSERTs on g.round in the loop keep that index in range.
        QList<QSet<int>> playing(rounds + 1);
        int previousRound = 1;
        int expectedNum = 0;
        for (const MatchSequ& g : order) {
            ASSERT_GE(g.round, previousRound) << n;  // sorted by round, then match number
            // Counts on within a round and starts again at 1 when the round changes. Starting from
            // round 1 and number 0 makes the first game number 1.
            expectedNum = g.round == previousRound ? expectedNum + 1 : 1;
            previousRound = g.round;
            EXPECT_EQ(g.matchNum, expectedNum) << n;
            ASSERT_LE(g.round, rounds) << n;
            EXPECT_FALSE(playing[g.round].contains(g.posA)) << n << " round " << g.round;
            EXPECT_FALSE(playing[g.round].contains(g.posB)) << n << " round " << g.round;
            playing[g.round] << g.posA << g.posB;
        }
        for (int r = 1; r <= rounds; ++r)
            EXPECT_EQ(playing[r].size(), 2 * (n / 2)) << n << " round " << r;  // odd groups: one rests
    }
    CMatchSequArray eighteen;
    CGrpMatchSequence::MatchSequence(18, eighteen);
    // 18 * 17 / 2 is 153 games, and an even size needs n - 1 rounds, here 17.
    EXPECT_EQ(eighteen.size(), 153);
    EXPECT_EQ(eighteen.last().round, 17);
}

TEST(RoundRobinOrder, SizesOutsideTheTable)
{
    const CMatchSequArray kept = {MatchSequ{1, 1, 1, 2}};
    // Sizes without an order leave the caller's array untouched. Size 1 is different: it is valid,
    // has no games, and so empties the array.
    for (int n : {0, -3, 19, 40}) {
        CMatchSequArray order = kept;
        CGrpMatchSequence::MatchSequence(n, order);
        EXPECT_EQ(order, kept) << n;
    }
    CMatchSequArray one = kept;
    CGrpMatchSequence::MatchSequence(1, one);
    EXPECT_TRUE(one.isEmpty());

    // Even sizes need n - 1 rounds and odd ones n, because one position rests each time. The same
    // rule gives -1 for 0 and 1 for a group of one, so a caller cannot take the count as proof
    // that there are games.
    const QList<QPair<int, int>> rounds = {{0, -1}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}, {17, 17}, {18, 17}};
    for (const auto& [n, count] : rounds)
        EXPECT_EQ(CGrpMatchSequence::GetRoundCount(n), count) << n;
}

// Round 1 stays first and the others follow from the last down to the second. For 6 the standard
// rounds are played in the order 1, 5, 4, 3, 2, and the pairs inside a round keep their order.
TEST(RoundRobinOrder, InvertedOrderPlaysTheLaterRoundsBackwards)
{
    struct Case
    {
        int n;
        const char* order;
    };
    const Case cases[] = {
        {2, "1-2"},
        {3, "2-3 | 3-1 | 1-2"},
        {4, "1-4 2-3 | 2-4 3-1 | 4-3 1-2"},
        {6, "1-6 2-5 3-4 | 3-6 4-2 5-1 | 6-5 1-4 2-3 | 2-6 3-1 4-5 | 6-4 5-3 1-2"},
    };
    for (const Case& c : cases) {
        CMatchSequArray order;
        CGrpMatchSequence::MatchSequence(c.n, order);
        CGrpMatchSequence::InvertMatchSequence(c.n, order);
        EXPECT_EQ(Describe(order), QString::fromUtf8(c.order)) << c.n;
    }
    // Every size: round 1, then the standard rounds R down to 2, numbers kept.
    for (int n = 2; n <= CGrpMatchSequence::kMaxGroupSize; ++n) {
        CMatchSequArray standard;
        CGrpMatchSequence::MatchSequence(n, standard);
        CMatchSequArray inverted = standard;
        CGrpMatchSequence::InvertMatchSequence(n, inverted);
        const int rounds = CGrpMatchSequence::GetRoundCount(n);
        const int perRound = n / 2;
        for (int i = 0; i < inverted.size(); ++i) {
            const int round = i / perRound + 1;
            // Round 2 takes the last standard round and the last round takes standard round 2. For
            // 6 with 5 rounds, game index 7 lies in round 3, comes from standard round 4 and is
            // standard[10], the pair 1-4.
            const int source = round == 1 ? 1 : rounds + 2 - round;
            const MatchSequ& from = standard[(source - 1) * perRound + i % perRound];
            EXPECT_EQ(inverted[i].round, round) << n;
            EXPECT_EQ(inverted[i].posA, from.posA) << n << " game " << i;
            EXPECT_EQ(inverted[i].posB, from.posB) << n << " game " << i;
        }
    }
}

TEST(RoundRobinOrder, OrderFilesRoundTrip)
{
    zortest::ScriptedUiPort ui;
    for (int n : {2, 5, 6, 18}) {
        const QString path = TempFile(QStringLiteral("Folge%1.txt").arg(n));
        CMatchSequArray order;
        CGrpMatchSequence::MatchSequence(n, order);
        // The inverted order is written because it differs from the generated one for sizes above
        // 2, so reading back the standard order by mistake would be noticed.
        CGrpMatchSequence::InvertMatchSequence(n, order);
        ASSERT_TRUE(CGrpMatchSequence::WriteSequence(n, order, path.toUtf8().constData()));
        int size = n;
        // The dummy game has to be gone afterwards: a successful read replaces the array and does
        // not append to it.
        CMatchSequArray read = {MatchSequ{9, 9, 9, 9}};
        ASSERT_TRUE(CGrpMatchSequence::ReadSequence(size, read, path.toUtf8().constData(), false)) << n;
        EXPECT_EQ(size, n);
        EXPECT_EQ(read, order) << n;
    }
    // The file as it is written: ANSI text, CR LF, an empty line before every round.
    QFile file(TempFile("Folge2.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The literal is split after \xdf because the following "e" is a hex digit and would otherwise
    // be read as part of the escape. The five columns are running number, round, match number and
    // the two positions.
    EXPECT_EQ(file.readAll(), QByteArray("Gruppengr\xf6\xdf"
                                         "e = 2\r\n\r\n  1     1     1     1     2\r\n"));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// A file is taken over completely or not at all. Each case breaks one rule for a group of 4, and
// the size and the array passed in must come back unchanged.
TEST(RoundRobinOrder, BadOrderFilesAreRefused)
{
    const QByteArray header4 = "Gruppengr\xf6\xdf"
                               "e = 4\r\n";
    const QByteArray good4 = "\r\n  1  1  1  1  4\r\n  2  1  2  2  3\r\n\r\n  3  2  1  4  3\r\n  4  2  2  1  2\r\n"
                             "\r\n  5  3  1  2  4\r\n  6  3  2  3  1\r\n";
    struct Case
    {
        const char* name;
        QByteArray content;
        bool box;  // refused with a message (header without "=": silently)
    };
    const Case cases[] = {
        {"another size",
         QByteArray("Gruppengr\xf6\xdf"
                    "e = 5\r\n") +
             good4,
         true},
        {"header without =", QByteArray("Gruppengroesse 4\r\n") + good4, false},
        {"empty file", QByteArray(), false},
        {"a pair missing", header4 + "1 1 1 1 4\r\n2 1 1 2 3\r\n3 2 1 4 3\r\n4 2 2 1 2\r\n5 3 1 2 4\r\n", true},
        {"a pair twice", header4 + "1 1 1 1 4\r\n2 1 2 2 3\r\n3 2 1 4 3\r\n4 2 2 1 2\r\n5 3 1 2 4\r\n6 3 2 4 1\r\n",
         true},
        {"a game too many", header4 + good4 + "7 4 1 1 2\r\n", true},
        {"position beyond the group",
         header4 + "1 1 1 1 5\r\n2 1 2 2 3\r\n3 2 1 4 3\r\n4 2 2 1 2\r\n5 3 1 2 4\r\n6 3 2 3 1\r\n", true},
        {"position 0", header4 + "1 1 1 0 4\r\n2 1 2 2 3\r\n3 2 1 4 3\r\n4 2 2 1 2\r\n5 3 1 2 4\r\n6 3 2 3 1\r\n",
         true},
        {"a game against itself",
         header4 + "1 1 1 4 4\r\n2 1 2 2 3\r\n3 2 1 4 3\r\n4 2 2 1 2\r\n5 3 1 2 4\r\n6 3 2 3 1\r\n", true},
        {"four numbers", header4 + "1 1 4\r\n2 1 2 2 3\r\n3 2 1 4 3\r\n4 2 2 1 2\r\n5 3 1 2 4\r\n6 3 2 3 1\r\n", true},
        {"text in a line", header4 + "1 1 1 1 4 x\r\n2 1 2 2 3\r\n3 2 1 4 3\r\n4 2 2 1 2\r\n5 3 1 2 4\r\n6 3 2 3 1\r\n",
         true},
        {"round 0", header4 + "1 0 1 1 4\r\n2 1 2 2 3\r\n3 2 1 4 3\r\n4 2 2 1 2\r\n5 3 1 2 4\r\n6 3 2 3 1\r\n", true},
    };
    const CMatchSequArray kept = {MatchSequ{7, 7, 7, 7}};
    for (const Case& c : cases) {
        const QString path = TempFile("Schlecht.txt");
        WriteBytes(path, c.content);
        for (const bool quiet : {true, false}) {
            // A new port for each pass starts with no boxes, so the count below belongs to this
            // one call. A box is announced only when the case reports one and quiet is off.
            zortest::ScriptedUiPort ui;
            if (c.box && !quiet)
                ui.ExpectBox(zortest::Expect::Text("Schlecht.txt\" enthält keine gültige Spielreihenfolge für eine "
                                                   "Gruppe mit 4 Teilnehmern und wird nicht verwendet."));
            int n = 4;
            CMatchSequArray order = kept;
            EXPECT_FALSE(CGrpMatchSequence::ReadSequence(n, order, path.toUtf8().constData(), quiet)) << c.name;
            EXPECT_EQ(n, 4) << c.name;
            EXPECT_EQ(order, kept) << c.name;
            EXPECT_EQ(ui.Boxes().size(), c.box && !quiet ? 1 : 0) << c.name;
        }
    }
    // The good file itself is read.
    WriteBytes(TempFile("Gut.txt"), header4 + good4);
    int n = 4;
    CMatchSequArray order;
    EXPECT_TRUE(CGrpMatchSequence::ReadSequence(n, order, TempFile("Gut.txt").toUtf8().constData(), true));
    EXPECT_EQ(Describe(order), "1-4 2-3 | 4-3 1-2 | 2-4 3-1");

    // A missing file: the system's message unless quiet.
    for (const bool quiet : {true, false}) {
        zortest::ScriptedUiPort ui;
        if (!quiet)
            ui.ExpectBox({});
        // Without quiet one box must appear. No text is given for it, as the wording comes from
        // the system.
        EXPECT_FALSE(CGrpMatchSequence::ReadSequence(n, order, TempFile("Fehlt.txt").toUtf8().constData(), quiet));
        EXPECT_EQ(ui.Boxes().size(), quiet ? 0 : 1);
    }
}

// Goes from no setting to the most specific one. With nothing set the path is empty, ZorPath
// supplies a directory, and a GroupMatchSequence entry then takes priority although ZorPath is
// still set.
TEST(RoundRobinOrder, PathFromTheMachineWideSettings)
{
    zortest::ResetSettings();
    EXPECT_EQ(CGrpMatchSequence::GetPathFromRegistry(5), "");
    CRegistry().RegSetString("ZorPath", "/opt/zor/");
    EXPECT_EQ(CGrpMatchSequence::GetPathFromRegistry(5), "/opt/zor/GroupMatchSequence5.txt");
    EXPECT_EQ(CGrpMatchSequence::GetPathFromRegistry(12, "Alternative1Sequence"),
              "/opt/zor/Alternative1Sequence12.txt");
    // With or without a slash at the end of the directory, the path gets exactly one.
    CRegistry().RegSetString("ZorPath", "/opt/zor");
    EXPECT_EQ(CGrpMatchSequence::GetPathFromRegistry(5), "/opt/zor/GroupMatchSequence5.txt");

    struct Case
    {
        const char* pattern;
        const char* path;
    };
    // In these patterns %s becomes the sequence name and %d the group size. In the last one %n, %x
    // and the single % at the end stay as they are, while %% shrinks to one %.
    const Case cases[] = {
        {"/daten/%s_%d.txt", "/daten/Alternative2Sequence_7.txt"},
        {"/daten/%d/%s", "/daten/7/Alternative2Sequence"},
        // Nothing but %s, %d and %% is replaced; no value reaches a printf formatter.
        {"/daten/%n%x%s%%%d%", "/daten/%n%xAlternative2Sequence%7%"},
    };
    for (const Case& c : cases) {
        CRegistry().RegSetString("GroupMatchSequence", QString::fromUtf8(c.pattern));
        EXPECT_EQ(CGrpMatchSequence::GetPathFromRegistry(7, "Alternative2Sequence"), QString::fromUtf8(c.path));
    }

    // Reading and writing without a path use it.
    CRegistry().RegSetString("GroupMatchSequence", TempFile("Standard%s%d.txt"));
    CMatchSequArray order;
    CGrpMatchSequence::MatchSequence(3, order);
    ASSERT_TRUE(CGrpMatchSequence::WriteSequence(3, order));
    EXPECT_TRUE(QFile::exists(TempFile("StandardGroupMatchSequence3.txt")));
    int n = 3;
    CMatchSequArray read;
    // A null path selects the same settings entry that WriteSequence used by leaving the argument
    // out, so both meet in StandardGroupMatchSequence3.txt.
    EXPECT_TRUE(CGrpMatchSequence::ReadSequence(n, read, nullptr, true));
    EXPECT_EQ(read, order);
    // Clears the entries again so that later tests in the same process do not pick up this path.
    zortest::ResetSettings();
}
