// The group text of a game inside a team match: the team match's number
// follows as ", Spiel n" where the round names no decision; the text still
// reads back to its kind and round.

#include "exchange/XmlMatchGroup.h"

#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

namespace {

// Each row is formatted by FormatGame and the result goes straight into Parse, so one table checks
// the wording and the way back. After parsing, just kind and round are compared; the team match's
// number is not.
TEST(XmlMatchGroupTest, GameTextsInsideATeamMatchNameTheTeamMatch)
{
    struct Case
    {
        int mode;
        const char* sub;
        int groupNum;
        int first;
        // Together with the round this decides the round's name: a knock-out of 16 has four left
        // in round 3, hence "Halbfinale", and two in round 4, hence "Finale". The semifinal keeps
        // the team match's number, the final drops it.
        int count;
        // Negative rounds are special: -1 is the match for third place in a knock-out, but
        // "Trostrunde 1" in a double knock-out.
        int round;
        // Zero means that no team match is named, so no "Spiel" part is expected.
        int matchNum;
        const char* text;
    };
    const Case cases[] = {
        {PLAY_MODE_GROUPS, "Gruppe 2", 2, 0, 4, 3, 2, "Gruppe 2 (Runde 3, Spiel 2)"},
        {PLAY_MODE_GROUPS, "Gruppe 2", 2, 0, 3, 3, 2, "Gruppe 2 (Runde 3)"},  // three teams: one match a round
        {PLAY_MODE_GROUPS, "Gruppe 2", 2, 0, 4, 3, 0, "Gruppe 2 (Runde 3)"},
        {PLAY_MODE_KO, "KO", 0, 0, 32, 1, 5, "KO-System (Runde 1, Spiel 5)"},
        {PLAY_MODE_KO, "KO", 0, 0, 16, 3, 5, "KO-System (Runde 3, Halbfinale 5)"},
        {PLAY_MODE_KO, "KO", 0, 0, 16, 4, 7, "KO-System (Runde 4, Finale)"},
        {PLAY_MODE_KO, "KO", 0, 0, 16, -1, 8, "KO-System (Spiel um Platz 3)"},
        {PLAY_MODE_KO, "5-8", 0, 5, 4, 2, 3, "5-8 KO-System (Spiel um Platz 5)"},
        {PLAY_MODE_DOUBLE_KO, "", 0, 0, 8, 1, 3, "Doppel-KO-System (Hauptrunde 1, Spiel 3)"},
        {PLAY_MODE_DOUBLE_KO, "", 0, 0, 8, 3, 3, "Doppel-KO-System (Hauptrunde 3)"},
        {PLAY_MODE_DOUBLE_KO, "", 0, 0, 8, -1, 4, "Doppel-KO-System (Trostrunde 1, Spiel 4)"},
        {PLAY_MODE_DOUBLE_KO, "", 0, 0, 8, -3, 4, "Doppel-KO-System (Trostrunde 3)"},
        {PLAY_MODE_DOUBLE_KO, "", 0, 0, 8, ROUND_FINALS_ABOVE + 2, 9, "Doppel-KO-System (2. Finale)"},
        {PLAY_MODE_SWISS, "", 1, 0, 9, 2, 4, "Schweizer System Gruppe 1 (Runde 2, Spiel 4)"},
        {PLAY_MODE_SWISS, "", 0, 0, 9, 2, 0, "Schweizer System (Runde 2)"},
    };
    for (const Case& c : cases) {
        XmlMatchGroup g;
        g.playMode = c.mode;
        g.subName = QString::fromUtf8(c.sub);
        g.groupNum = c.groupNum;
        g.firstPlace = c.first;
        g.participCnt = c.count;
        g.round = c.round;
        const QString text = g.FormatGame(c.matchNum);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        XmlMatchGroup::Parsed parsed;
        // A refused text ends the test here, since the comparisons below need a filled result.
        ASSERT_TRUE(XmlMatchGroup::Parse(text, parsed)) << c.text;
        EXPECT_EQ(parsed.playMode, c.mode) << c.text;
        EXPECT_EQ(parsed.round, c.round) << c.text;
    }
}

}  // namespace
