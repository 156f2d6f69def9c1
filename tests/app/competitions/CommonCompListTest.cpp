// Competitions grouped by common name and stage, and the chooser's items,
// whose kind is kept apart from their value (identifiers below 1000 exist
// in converted older files).

#include "EntriesTestUtil.h"

#include "competitions/CommonCompList.h"

using namespace entriestest;
using Item = CCommonCompList::Item;

namespace {

// A common name and a stage together make one group. Part fills in both for a competition of class
// 10, so each test spells out the grouping in its fixture and then reads it back through Groups
// and ChooserItems.
class CommonCompListTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(10, "Herren");
    }
    void Part(long id, const char* name, const char* common, int stage, const char* stageText, const char* part)
    {
        // An empty stage text or part name is stored as null, not as empty text. "Damen" therefore
        // has neither, while "Herren (Endrunde)" has a stage text but no part.
        Comp(id, name, COMP_TYPE_SINGLES, 10,
             {{"CommonName", T(common)},
              {"TourneyStage", S(stage)},
              {"TourneyStageText", *stageText ? T(stageText) : N()},
              {"PartCompetition", *part ? T(part) : N()}});
    }
};

TEST_F(CommonCompListTest, GroupsByCommonNameAndStage)
{
    // Small identifiers, as in converted files.
    Part(5, "Herren (Vorrunde A)", "Herren", 1, "Vorrunde", "A");
    Part(6, "Herren (Vorrunde B)", "Herren", 1, "Vorrunde", "B");
    Part(7, "Herren (Endrunde)", "Herren", 2, "Endrunde", "");
    Part(8, "Damen", "Damen", 1, "", "");
    Part(9, "Jugend", "Jugend", 1, "", "");  // other name, same stage: its own group

    CCommonCompList list(doc.get());
    EXPECT_TRUE(list.Fill());
    // Groups come ordered by common name and, within a name, by stage: both "Herren" groups stand
    // between "Damen" and "Jugend", stage 1 before stage 2.
    const QList<CCommonCompList::Group>& groups = list.Groups();
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].name, QStringLiteral("Damen"));
    EXPECT_EQ(groups[1].name, QStringLiteral("Herren (Vorrunde)"));
    EXPECT_EQ(groups[1].ids, (QList<long>{5, 6}));
    EXPECT_EQ(groups[2].name, QStringLiteral("Herren (Endrunde)"));
    EXPECT_EQ(groups[3].name, QStringLiteral("Jugend"));

    // A group of one competition becomes a plain competition item that carries the competition's
    // identifier. A larger group becomes a header followed by its parts, indented by a tab. The
    // header's value is 2 here, which could also be an identifier in a converted file, so only the
    // kind tells the two apart.
    const QList<Item> items = list.ChooserItems();
    const QList<Item> expected = {
        {Item::CompetitionItem, QStringLiteral("Damen"), 8},
        {Item::GroupItem, QStringLiteral("Herren (Vorrunde)"), 2},
        {Item::PartItem, QStringLiteral("\tHerren (Vorrunde A)"), 5},
        {Item::PartItem, QStringLiteral("\tHerren (Vorrunde B)"), 6},
        {Item::CompetitionItem, QStringLiteral("Herren (Endrunde)"), 7},
        {Item::CompetitionItem, QStringLiteral("Jugend"), 9},
    };
    EXPECT_EQ(items, expected);

    // The placings' one read of the competitions gives the same groups and items.
    CCommonCompList fromRows(doc.get());
    fromRows.Fill(CCompetitionStages::ReadStageRows(doc->GetDatabase()));
    ASSERT_EQ(fromRows.Groups().size(), 4);
    EXPECT_EQ(fromRows.Groups()[1].ids, (QList<long>{5, 6}));
    EXPECT_EQ(fromRows.ChooserItems(), expected);

    // Everything selected: every competition, however small its identifier, and no group.
    const QList<Item> chosen = CCommonCompList::SelectedCompetitions(items, QList<bool>(items.size(), true));
    // Five identifiers remain of six items: the header with value 2 is dropped by its kind, while
    // 5 to 9 are kept although they are just as small.
    QList<long> ids;
    for (const Item& i : chosen)
        ids << i.value;
    EXPECT_EQ(ids, (QList<long>{8, 5, 6, 7, 9}));

    list.RemoveAll();
    EXPECT_TRUE(list.Groups().isEmpty());
}

TEST_F(CommonCompListTest, FilterAndShownParts)
{
    Part(1005, "Herren (Vorrunde A)", "Herren", 1, "Vorrunde", "A");
    Part(1006, "Herren (Vorrunde B)", "Herren", 1, "Vorrunde", "B");
    Part(1008, "Damen", "Damen", 1, "", "");
    CCommonCompList list(doc.get());
    // The filter has to be set before Fill, which reads the competitions; it keeps "Damen" out of
    // the groups.
    list.m_strFilter = QStringLiteral("CommonName = 'Herren'");
    list.Fill();
    ASSERT_EQ(list.Groups().size(), 1);
    // Only 1006 is shown, so part 1005 is left out of the items. The header stays and its value is
    // still 2, and the one part left remains an indented part item instead of turning into a plain
    // competition.
    const QSet<long> shown{1006};
    const QList<Item> items = list.ChooserItems(&shown);
    const QList<Item> expected = {{Item::GroupItem, QStringLiteral("Herren (Vorrunde)"), 2},
                                  {Item::PartItem, QStringLiteral("\tHerren (Vorrunde B)"), 1006}};
    EXPECT_EQ(items, expected);
}

}  // namespace
