// The team kinds offered, the shared team settings, the counts of the team
// play system editor and the rows of the assistant's competition pages.

#include "app/document/DocTestUtil.h"

#include "competitions/config/CompConfigAssistant.h"
#include "competitions/config/PlaySystemEditModel.h"
#include "competitions/config/TeamKindConf.h"

using namespace zordoctest;
using namespace zor::compconf;

namespace {

// Joins label and number, as in "Kreisauswahlmannschaften=1", so one list comparison checks order,
// wording and stored value together.
QStringList Texts(const std::vector<TeamKindEntry>& entries)
{
    QStringList t;
    for (const TeamKindEntry& e : entries)
        t << e.text + "=" + QString::number(e.kind);
    return t;
}

QStringList Texts(const std::vector<GameKindEntry>& entries)
{
    QStringList t;
    for (const GameKindEntry& e : entries)
        t << e.text;
    return t;
}

}  // namespace

// The kinds are fixed values and not list positions: when the entry with 1 is left out,
// "Bezirksauswahlmannschaften" moves up to the second place but keeps its 2. Code that took the
// list index as the kind would store the wrong one here.
TEST(TeamKindList, FederationStructureOneHasNoDistrictTeams)
{
    EXPECT_EQ(Texts(TeamKindEntries(1)), (QStringList{"Vereinsmannschaften=0", "Bezirksauswahlmannschaften=2"}));
    for (const int structure : {0, 2, 3})
        EXPECT_EQ(Texts(TeamKindEntries(structure)),
                  (QStringList{"Vereinsmannschaften=0", "Kreisauswahlmannschaften=1", "Bezirksauswahlmannschaften=2"}))
            << structure;
}

class TeamKindValuesTest : public DocTest
{};

TEST_F(TeamKindValuesTest, TournamentValuesGoToTheFileAndMatchRulesToTheProfile)
{
    auto doc = Open();
    ASSERT_TRUE(doc);
    TeamKindValues v = LoadTeamKindValues(doc.get());
    // A newly opened document together with untouched settings must load as the default values;
    // the later comparisons build on that start.
    EXPECT_EQ(v, TeamKindValues{});
    v.teamKind = TEAM_KIND_REGIONS;
    v.tablesPerMatch = 2;
    v.noTeamDouble = true;
    v.endOfMatchMode = 1;
    SaveTeamKindValues(doc.get(), v);
    EXPECT_EQ(doc->GetTeamKind(), TEAM_KIND_REGIONS);
    EXPECT_EQ(doc->GetTablesPerMatch(), 2);
    EXPECT_EQ(LoadTeamKindValues(doc.get()), v);

    // Without a document only the profile values are kept.
    const TeamKindValues withoutDoc = LoadTeamKindValues(nullptr);
    // The kind saved above went into the document, so it falls back to 0 here, while noTeamDouble
    // and endOfMatchMode come from the profile and survive.
    EXPECT_EQ(withoutDoc.teamKind, 0);
    EXPECT_TRUE(withoutDoc.noTeamDouble);
    EXPECT_EQ(withoutDoc.endOfMatchMode, 1);
}

// Men and women pair up separately. Four players without women allow 4/2 = 2 doubles; with one
// woman and three men it is 3/2 + 1/2 = 1 + 0 = 1 in whole numbers, so the chosen 2 has to shrink
// to 1.
TEST(PlaySystemEditor, MixedTeamOfFourWithOneWoman)
{
    CPlaySystemEditModel m;
    m.ChooseSize(4);
    EXPECT_EQ(m.MaxDoubles(), 2);
    m.ChooseDoubles(2);
    m.SetMixedTeams(true);  // one woman, three men
    EXPECT_EQ(m.women, 1);
    EXPECT_EQ(m.Men(), 3);
    EXPECT_EQ(m.MaxDoubles(), 1);
    EXPECT_EQ(m.doubles, 1);  // the list lost its entry 2 and took its last one
    EXPECT_EQ(m.MensDoubles(), 1);
    EXPECT_EQ(m.womensDoubles, 0);
    EXPECT_EQ(m.MaxMixed(), 1);
    // A kind is offered only while its count is above zero: there is no "D Doppel" with zero
    // women's doubles, and "Mixed" appears only after ChooseMixed(1).
    EXPECT_EQ(Texts(m.GameKinds()), (QStringList{"H Einzel", "D Einzel", "H Doppel"}));
    m.ChooseMixed(1);
    EXPECT_EQ(Texts(m.GameKinds()), (QStringList{"H Einzel", "D Einzel", "H Doppel", "Mixed"}));
    EXPECT_EQ(m.Positions(kEditSingles, 'A'), (QStringList{"A1", "A2", "A3"}));
    // A position that exists once is the bare letter; numbers start when there are several, as
    // with the three men.
    EXPECT_EQ(m.Positions(kEditWomensSingles, 'B'), QStringList{"B"});
    EXPECT_EQ(m.KindOf(QStringLiteral("D Einzel")), kEditWomensSingles);
    // The lookup covers only the kinds offered at the moment. In a mixed team the singles are
    // called "H Einzel" and "D Einzel", so plain "Einzel" gives -1.
    EXPECT_EQ(m.KindOf(QStringLiteral("Einzel")), -1);

    // No women: back to a team without women, mixed gone.
    m.ChooseWomen(0);
    EXPECT_FALSE(m.mixedTeams);
    EXPECT_EQ(m.mixed, 0);
    EXPECT_EQ(Texts(m.GameKinds()), (QStringList{"Einzel", "Doppel"}));
}

// The maximum is men/2 + women/2 in whole numbers, and the men's pairs are used up first. For six
// players with two women that is 4/2 + 2/2 = 3, and of three doubles 3 - 2 = 1 falls to the women.
// For five with four women it is 0 + 2, so both do.
TEST(PlaySystemEditor, CountsFollowEachOther)
{
    const struct
    {
        int size, women, doubles;  // chosen in this order (women only for mixed teams)
        int expDoubles, expWomensDoubles, expMaxDoubles;
    } cases[] = {
        {2, 0, 1, 1, 0, 1}, {3, 0, 1, 1, 0, 1},
        {6, 0, 3, 3, 0, 3}, {6, 2, 3, 3, 1, 3},  // four men give two doubles, the third is the women's
        {5, 4, 2, 2, 2, 2},                      // one man: both doubles are women's
        {4, 2, 2, 2, 1, 2},
    };
    for (const auto& c : cases) {
        CPlaySystemEditModel m;
        m.ChooseSize(c.size);
        if (c.women > 0) {
            // Switching to mixed teams sets one woman by itself, so the wanted number has to be
            // chosen afterwards.
            m.SetMixedTeams(true);
            m.ChooseWomen(c.women);
        }
        m.ChooseDoubles(c.doubles);
        EXPECT_EQ(m.doubles, c.expDoubles) << c.size << "/" << c.women;
        EXPECT_EQ(m.womensDoubles, c.expWomensDoubles) << c.size << "/" << c.women;
        EXPECT_EQ(m.MaxDoubles(), c.expMaxDoubles) << c.size << "/" << c.women;
    }
    // A new team size starts the pairs again.
    CPlaySystemEditModel m;
    m.ChooseSize(4);
    m.ChooseDoubles(2);
    // Choosing the size already set is no change and keeps the two doubles; only the step to 6
    // clears them.
    m.ChooseSize(4);
    EXPECT_EQ(m.doubles, 2);
    m.ChooseSize(6);
    EXPECT_EQ(m.doubles, 0);
}

TEST(PlaySystemEditor, OneDoubleHasTheLetterAlone)
{
    CPlaySystemEditModel m;
    m.ChooseSize(3);
    m.ChooseDoubles(1);
    EXPECT_EQ(m.Positions(kEditDoubles, 'A'), QStringList{"A"});
    EXPECT_EQ(m.Positions(kEditDoubles, 'B'), QStringList{"B"});
    EXPECT_EQ(m.Positions(kEditSingles, 'B'), (QStringList{"B1", "B2", "B3"}));
    EXPECT_TRUE(m.Positions(kEditMixed, 'A').isEmpty());
}

// All answers are filled in beforehand, so a kNone in the row can only come from RowFromAssistant
// dropping an answer the choice does not use. kGroupsRanking shows take-over and loser rounds for
// individuals but neither for teams.
TEST(AssistantRows, WhatARowShowsOfTheAssistantsValues)
{
    ChoiceState stored;
    stored.winSets = 1;
    stored.devMode = kDevStandard;
    stored.takeOver = kYes;
    stored.looserRounds = kNo;
    stored.placement = kPlace3rd;
    const struct
    {
        int choice;
        bool team;
        bool placement, takeOver, looser;
    } cases[] = {
        {kKo, false, true, false, false},
        {kKoContinued, false, true, false, false},
        {kGroups, false, false, true, true},
        {kGroupsRanking, false, false, true, true},
        {kGroupsRanking, true, false, false, false},
        {kGroupsKo, false, true, false, true},
        {kGroupsKoContinued, true, true, false, true},
        {kDoubleKo, false, false, false, false},
        {kSwissKo, false, false, false, false},
    };
    for (const auto& c : cases) {
        stored.choice = c.choice;
        const ChoiceState row = RowFromAssistant(stored, true, c.team);
        EXPECT_EQ(row.choice, c.choice);
        EXPECT_EQ(row.winSets, 1);
        EXPECT_EQ(row.placement != kNone, c.placement) << c.choice;
        EXPECT_EQ(row.takeOver != kNone, c.takeOver) << c.choice;
        EXPECT_EQ(row.looserRounds != kNone, c.looser) << c.choice;
    }
    // With the second argument false nothing of the stored values comes through, not even the
    // choice or winSets.
    EXPECT_EQ(RowFromAssistant(stored, false, false), ChoiceState{});
}

TEST(AssistantRows, OnlyRowsWithAChoiceReachTheAssistant)
{
    ChoiceState stored;
    stored.choice = kGroups;
    stored.takeOver = kYes;
    stored.placement = kPlace3rd;
    const ChoiceState before = stored;
    EXPECT_FALSE(RowToAssistant(ChoiceState{}, stored));
    EXPECT_EQ(stored, before);

    ChoiceState row;
    row.choice = kKo;
    row.winSets = 2;
    row.devMode = kDevFinal;
    row.devNumber = 2;
    // kPlacementKeine is a real answer and differs from kNone: it replaces the stored third place,
    // while the row's untouched takeOver leaves the stored kYes alone.
    row.placement = kPlacementKeine;
    ASSERT_TRUE(RowToAssistant(row, stored));
    EXPECT_EQ(stored.choice, kKo);
    EXPECT_EQ(stored.winSets, 2);
    EXPECT_EQ(stored.devNumber, 2);
    EXPECT_EQ(stored.takeOver, kYes);  // not chosen in the row: kept
    EXPECT_EQ(stored.placement, kPlacementKeine);
}
