// Labels of line-up positions and games of team matches, for adult, youth
// and lettered teams.

#include "matchadmin/MatchesAdmin.h"

#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

namespace {

// The two youth constants are the ends of the youth range, so both limits are tested as belonging
// to it.
constexpr short kAdult = 0;
constexpr short kYouth = AGE_CODE_YOUTH_FIRST;
constexpr short kYouthToo = AGE_CODE_YOUTH_LAST;

}  // namespace

// The women follow the men in the numbering of the line-up but are counted from 1 in the label: in
// system 12, number 4 becomes "D Einzel 2". If a label has just one position the number is left
// out, as in "D Einzel" of system 4. Youth changes H to J and D to M, while G for mixed stays.
TEST(TeamLabels, PositionsOfTheLineUp)
{
    struct Case
    {
        int code, kind, number;
        short age;
        // A blank means that the team has no letter. Otherwise the letter stands directly before
        // the number, "A1", or alone where there is no number.
        char letter;
        const char* text;
    };
    const Case cases[] = {
        // Three players, one of them a woman: only the men are numbered.
        {4, GAME_KIND_SINGLES, 1, kAdult, ' ', "H Einzel 1"},
        {4, GAME_KIND_SINGLES, 2, kAdult, ' ', "H Einzel 2"},
        {4, GAME_KIND_SINGLES, 3, kAdult, ' ', "D Einzel"},
        {4, GAME_KIND_SINGLES, 2, kYouth, ' ', "J Einzel 2"},
        {4, GAME_KIND_SINGLES, 3, kYouthToo, ' ', "M Einzel"},
        {4, GAME_KIND_SINGLES, 3, 5, ' ', "D Einzel"},
        {4, GAME_KIND_SINGLES, 1, kAdult, 'A', "H Einzel A1"},
        {4, GAME_KIND_SINGLES, 3, kAdult, 'B', "D Einzel B"},
        {4, GAME_KIND_DOUBLES, 1, kAdult, ' ', "H Doppel"},
        {4, GAME_KIND_MIXED, 1, kAdult, ' ', "G Doppel"},
        // Two women of four.
        {12, GAME_KIND_SINGLES, 4, kAdult, ' ', "D Einzel 2"},
        {12, GAME_KIND_SINGLES, 3, kYouth, 'C', "M Einzel C1"},
        {12, GAME_KIND_MIXED, 2, kAdult, 'A', "G Doppel A2"},
        // Without women: no prefix, youth or not.
        {8, GAME_KIND_SINGLES, 4, kAdult, ' ', "Einzel 4"},
        {8, GAME_KIND_SINGLES, 4, kYouth, 'B', "Einzel B4"},
        {8, GAME_KIND_DOUBLES, 2, kAdult, ' ', "Doppel 2"},
        {0, GAME_KIND_DOUBLES, 1, kAdult, ' ', "Doppel"},
        {0, GAME_KIND_DOUBLES, 1, kYouth, 'A', "Doppel A"},
    };
    CMatchesAdmin admin;
    for (const Case& c : cases)
        EXPECT_EQ(admin.TeamGames().GetGameTypeText(c.code, c.kind, c.number, c.age, c.letter), QLatin1String(c.text))
            << c.code << " kind " << c.kind << " number " << c.number << " age " << c.age << " letter " << c.letter;
}

// The label consists of the kind of game and the two positions. A leading D means a double when it
// stands alone, but women in "DE". Where a side has one position for the kind, the numbers are
// replaced by blanks, as in "D  A : B".
TEST(TeamLabels, GamesOfTheSystem)
{
    struct Case
    {
        int code, variant, game;
        short age;
        const char* text;
    };
    // The variant matters for system 11: game 5 of variant 1 is A4 against B2, which is the game
    // 4-6 in the variant test of the team games. Game 2 of variant 3 is the second double.
    const Case cases[] = {
        {8, 0, 1, kAdult, "D A1:B1"},   {8, 0, 3, kAdult, "E A1:B2"},      {8, 0, 3, kYouth, "E A1:B2"},
        {0, 0, 3, kAdult, "D  A : B"},  {4, 0, 1, kAdult, "HE A1:B2"},     {4, 0, 1, kYouth, "JE A1:B2"},
        {4, 0, 3, kAdult, "DE  A : B"}, {4, 0, 3, kYouthToo, "ME  A : B"}, {4, 0, 4, kAdult, "HD  A : B"},
        {4, 0, 5, kAdult, "GD  A : B"}, {12, 0, 2, kAdult, "DE A1:B2"},    {12, 0, 5, kAdult, "GD A1:B1"},
        {12, 0, 6, kYouth, "GD A2:B2"}, {11, 3, 2, kAdult, "D A2:B2"},     {11, 1, 5, kAdult, "E A4:B2"},
    };
    // The labels are made without a document, from the arguments alone.
    CMatchesAdmin admin;
    for (const Case& c : cases)
        EXPECT_EQ(admin.TeamGames().GetGamePositionsText(c.code, c.variant, c.game, c.age), QLatin1String(c.text))
            << c.code << " variant " << c.variant << " game " << c.game << " age " << c.age;
}
