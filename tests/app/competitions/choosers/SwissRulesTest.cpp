// The Swiss rule word as the options pages build it: the family presets, the
// boxes that depend on each other, and what saving and resetting do to the
// file, the profile and the standings of Swiss stages.

#include "app/document/DocTestUtil.h"
#include "ResourceIds.h"

#include "competitions/swissopts/SwissRulesModel.h"
#include "competitions/swissopts/SwissRulesStore.h"
#include "foundation/vocab/Kinds.h"
#include "support/RawSql.h"

using namespace zor::swiss;
using namespace zordoctest;

// --- The word and the controls ------------------------------------------------------

TEST(SwissRulesModel, EachPresetGivesItsWord)
{
    struct Case
    {
        const char* name;
        bool team;
        int family;
        bool withCheck;
        int word;
    } cases[] = {
        {"rule set", false, RuleSetFamily, false, 1061},
        {"Bavarian", false, BavarianFamily, false, 533},
        {"MKTT individual", false, MkttFamily, false, 0x884B},
        {"MKTT individual with check", false, MkttFamily, true, 0xC84B},
        {"rule set, team", true, RuleSetFamily, false, 1061},
        {"Bavarian, team", true, BavarianFamily, false, 533},
        {"MKTT team", true, MkttFamily, false, 0xB84B},
    };
    for (const Case& c : cases) {
        CSwissRulesModel model(c.team);
        // Start from a user-defined word with every box checked.
        model.Load(kFamilyUserDefined | 0x3F07F);
        model.drawWithCheck = c.withCheck;
        model.ChooseFamily(c.family);
        EXPECT_EQ(model.Word(), c.word) << c.name;
        // A preset closes the criteria and the equal-wins choice.
        EXPECT_FALSE(model.seedEnabled) << c.name;
        for (int box : model.CriteriaBoxes())
            EXPECT_FALSE(model.IsEnabled(box)) << c.name << " " << box;
        // The word reads back into the same controls.
        CSwissRulesModel again(c.team);
        again.Load(c.word);
        EXPECT_EQ(again.family, c.family) << c.name;
        EXPECT_EQ(again.Word(), c.word) << c.name;
    }
}

TEST(SwissRulesModel, UserDefinedKeepsTheBoxesAndOpensThem)
{
    CSwissRulesModel model(false);
    model.Load(533);
    model.ChooseFamily(UserFamily);
    EXPECT_EQ(model.Word(), 533 - kFamilyBavarian + kFamilyUserDefined);
    EXPECT_TRUE(model.seedEnabled);
    EXPECT_TRUE(model.IsEnabled(IDC_SWISS_BUCHHOLZ));
    EXPECT_TRUE(model.IsEnabled(IDC_SWISS_FINE));   // Buchholz is checked
    EXPECT_FALSE(model.IsEnabled(IDC_SWISS_1548));  // set difference is not
    // Bits no control shows are dropped on saving.
    model.Load(kFamilyUserDefined | 0x80 | 0x40000 | SWISS_RULE_BUCHHOLZ);
    EXPECT_EQ(model.Word(), kFamilyUserDefined | SWISS_RULE_BUCHHOLZ);
}

TEST(SwissRulesModel, DependentBoxes)
{
    struct Case
    {
        const char* name;
        bool team;
        int uncheck;
        std::vector<int> cleared;  // checked before, unchecked and disabled after
    } cases[] = {
        {"Buchholz", false, IDC_SWISS_BUCHHOLZ, {IDC_SWISS_FINE}},
        {"sets (individual)", false, IDC_SWISS_1547, {IDC_SWISS_1548, IDC_SWISS_1549, IDC_SWISS_1550}},
        {"balls (individual)", false, IDC_SWISS_1549, {IDC_SWISS_1550}},
        {"games (team)",
         true,
         IDC_SWISS_GAME_DIFF,
         {IDC_SWISS_GAMES_WON, IDC_SWISS_1547, IDC_SWISS_1548, IDC_SWISS_1549, IDC_SWISS_1550}},
        {"sets (team)", true, IDC_SWISS_1547, {IDC_SWISS_1548, IDC_SWISS_1549, IDC_SWISS_1550}},
    };
    for (const Case& c : cases) {
        CSwissRulesModel model(c.team);
        model.Load(kFamilyUserDefined | 0x3F07F);
        for (int box : c.cleared)
            ASSERT_TRUE(model.IsChecked(box) && model.IsEnabled(box)) << c.name << " " << box;
        model.SetChecked(c.uncheck, false);
        model.Clicked(c.uncheck);
        for (int box : c.cleared) {
            EXPECT_FALSE(model.IsChecked(box)) << c.name << " " << box;
            EXPECT_FALSE(model.IsEnabled(box)) << c.name << " " << box;
        }
        // Checking it again opens the next box only, unchecked.
        model.SetChecked(c.uncheck, true);
        model.Clicked(c.uncheck);
        EXPECT_TRUE(model.IsEnabled(c.cleared.front())) << c.name;
        EXPECT_FALSE(model.IsChecked(c.cleared.front())) << c.name;
        EXPECT_FALSE(model.IsEnabled(c.cleared.back()) && c.cleared.size() > 2) << c.name;
    }
}

TEST(SwissRulesModel, FamilyCodes)
{
    for (int f : {RuleSetFamily, BavarianFamily, UserFamily, MkttFamily})
        EXPECT_EQ(FamilyOfCode(FamilyCode(f)), f);
    EXPECT_EQ(FamilyCode(UserFamily), kFamilyUserDefined);
    EXPECT_EQ(FamilyOfCode(77), -1);
}

// --- Saving and resetting -----------------------------------------------------------

namespace {

// A Swiss stage of five after two rounds (entries 401-405 of sub-competition
// 41); a game of round 2 still to be played does not count.
const char* const kSwissStage = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) VALUES (4, 'Schweizer', 'Schweizer', 3, 3, 1, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, Status) VALUES (41, 'Schweizer', 4, 1, 5, 1, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (42, 'Schweizer 2', 4, 2, 2, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES (401, 'P1', 4, 41), (402, 'P2', 4, 41), (403, 'P3', 4, 41), (404, 'P4', 4, 41), (405, 'P5', 4, 41), (406, 'P6', 4, 42), (407, 'P7', 4, 42);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, OnlyForClickTT) VALUES
  (1, 41, 1, 1, 401, 402, 3, 0, 0), (2, 41, 1, 2, 403, 404, 3, 1, 0), (3, 41, 1, 3, 405, NULL, 3, 0, 0),
  (4, 41, 2, 1, 401, 403, 3, 2, 0), (5, 41, 2, 2, 405, 402, 3, 1, 0), (6, 41, 2, 3, 404, NULL, 3, 0, 0),
  (8, 42, 1, 1, 406, 407, 3, 0, 0);
)";

class SwissStore : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        zortest::ExecRaw(path, QString::fromLatin1(kSwissStage));
        doc = Open();
        ASSERT_TRUE(doc);
        db = doc->GetDatabase();
    }
    void TearDown() override
    {
        doc.reset();
        DocTest::TearDown();
    }
    QString Ranks()
    {
        QStringList ranks;
        for (long id : {401, 402, 403, 404, 405})
            ranks << FieldOf(db, "CompPlayers", QStringLiteral("ID = %1").arg(id), "Rank").ToString();
        return ranks.join(u' ');
    }
    int ProfileRules()
    {
        CRegistry reg;
        return int(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("SwitzerSystemRules"), -1));
    }
    std::unique_ptr<CZorDoc> doc;
    CDaoDatabase* db = nullptr;
};

}  // namespace

TEST_F(SwissStore, AChangedWordReRanksTheStartedStages)
{
    doc->SetSwitzerRules(1061);
    CSwissRulesStore store(doc.get());
    EXPECT_EQ(store.RecomputeStandings(), 1);  // the stage without a status is left alone
    // Buchholz separates P1 and P5 (two wins each).
    EXPECT_EQ(Ranks(), QStringLiteral("1 5 3 4 2"));

    // Direct comparison only: they never met and share the first place.
    const int word = kFamilyUserDefined | SWISS_RULE_DIRECT;
    EXPECT_EQ(store.SaveRules(word, 1061), kRulesChangedHint);
    EXPECT_EQ(Ranks(), QStringLiteral("1 5 3 4 1"));
    EXPECT_EQ(doc->GetSwitzerRules(), word);
    EXPECT_EQ(ProfileRules(), word);
    EXPECT_EQ(FieldOf(db, "CompPlayers", "ID = 406", "Rank").ToString(), QString());

    // The same word again writes and recomputes nothing.
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET Rank = 9 WHERE ID = 405;"));
    doc->GetTourneySet()->Requery();
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("SwitzerSystemRules"), 77);
    EXPECT_EQ(store.SaveRules(word, word), 0);
    EXPECT_EQ(Ranks(), QStringLiteral("1 5 3 4 9"));
    EXPECT_EQ(ProfileRules(), 77);
}

TEST_F(SwissStore, AResetReRanksWhenTheWordInForceChanges)
{
    struct Case
    {
        const char* name;
        const char* title;
        int before;
        int after;
        const char* ranks;
    } cases[] = {
        {"user rules back to the rule set", "Stadtmeisterschaft", kFamilyUserDefined | SWISS_RULE_DIRECT, 1061,
         "1 5 3 4 2"},
        {"a Bavarian title gets its own default", "Bavarian TT-Race Nord", kFamilyUserDefined | SWISS_RULE_DIRECT, 533,
         "1 5 3 4 2"},
        {"the German word is no Bavarian title", "Bayerische Meisterschaften", kFamilyUserDefined | SWISS_RULE_DIRECT,
         1061, "1 5 3 4 2"},
        // The word stays: the standings are not touched (the stale rank shows it).
        {"nothing changes", "Stadtmeisterschaft", 1061, 1061, "1 5 3 4 9"},
    };
    for (const Case& c : cases) {
        SetConfig(*doc, {{"TourneyTitle", COleVariant(c.title)}});
        doc->SetSwitzerRules(c.before);
        CSwissRulesStore store(doc.get());
        store.RecomputeStandings();
        zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET Rank = 9 WHERE ID = 405;"));
        CRegistry reg;
        reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("SwitzerSystemRules"), c.before);
        reg.WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SwitzerRandomTable"), 0);

        EXPECT_EQ(store.Reset(c.before), c.after) << c.name;
        EXPECT_EQ(doc->GetSwitzerRules(), c.after) << c.name;
        EXPECT_EQ(Ranks(), QString::fromLatin1(c.ranks)) << c.name;
        EXPECT_EQ(ProfileRules(), -1) << c.name;
        EXPECT_EQ(CSwissRulesStore::ProfileRandomTable(), 1) << c.name;
    }
}
