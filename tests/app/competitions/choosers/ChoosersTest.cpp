// The class chooser's and the competition chooser's rules: which lines a
// caller's earlier choice selects again, the quick selections, and what OK
// hands back.

#include "app/competitions/EntriesTestUtil.h"

#include "competitions/choosers/ClassChooser.h"
#include "competitions/choosers/CompChooserList.h"
#include "foundation/util/ItemList.h"

using namespace entriestest;
using namespace zor::choosers;
using Item = CCompChooserList::Item;

namespace {

// Entries get a text and no item data. Both save tests use it to put a stale entry into the output
// list, so the counts checked after saving also prove that the old content was replaced and not
// appended to.
CItemList Chosen(std::initializer_list<const char*> texts)
{
    CItemList list;
    for (const char* t : texts)
        list.AddString(QString::fromUtf8(t));
    return list;
}

// Turns flags by position into the texts they select, in list order. QList::value() gives false
// past the end, so a flag list shorter than the items reads as unselected there and does not fail;
// flags beyond the last item go unnoticed.
QStringList SelectedTexts(const CCompChooserList& list, const QList<bool>& selected)
{
    QStringList texts;
    for (int i = 0; i < list.Items().size(); ++i)
        if (selected.value(i))
            texts << list.Items()[i].text;
    return texts;
}

// Lines as the grouped list shows them: a class's preliminary stage of two
// parts, its final stage, doubles of another class and a mixed competition.
QList<Item> GroupedLines()
{
    // The third field is the competition ID on part and competition lines. The group's 2 is no
    // such ID, so it must not reach a caller as one. Tests address these seven lines by position:
    // group 0, its parts 1 and 2, then 3 to 6.
    return {
        {Item::GroupItem, "Herren A Einzel (Vorrunde)", 2},
        {Item::PartItem, "\tHerren A Einzel (Vorrunde Gruppe 1)", 1001},
        {Item::PartItem, "\tHerren A Einzel (Vorrunde Gruppe 2)", 1002},
        {Item::CompetitionItem, "Herren A Einzel (Endrunde)", 1003},
        {Item::CompetitionItem, "Damen Doppel", 1004},
        {Item::CompetitionItem, "Herren A Doppel", 1005},
        {Item::CompetitionItem, "Jugend Mixed", 1006},
    };
}

}  // namespace

// --- Class chooser ------------------------------------------------------------------

TEST(ClassChooser, PreselectionAndForcedColumns)
{
    // The IDs differ from the positions (Damen is entry 0 with ID 3), so handing back an index in
    // place of an ID would be caught.
    const QList<ClassEntry> classes{{"Damen", 3}, {"Herren A", 1}, {"Herren B", 2}};
    // Flags are in the order of the classes, not of the chosen names: "herren a" and "Damen" give
    // entries 1 and 0. The whole name has to match, so "Herren" selects neither Herren A nor
    // Herren B. Once something was chosen, finding no match leaves all unselected and does not
    // fall back to everything.
    struct Case
    {
        const char* name;
        std::vector<const char*> chosen;
        QList<bool> selected;
    } cases[] = {
        {"nothing chosen before: all", {}, {true, true, true}},
        {"exact names, case ignored", {"herren a", "Damen"}, {true, true, false}},
        {"renamed or deleted classes are dropped", {"Herren", "Senioren"}, {false, false, false}},
    };
    for (const Case& c : cases) {
        CItemList chosen;
        for (const char* t : c.chosen)
            chosen.AddString(QString::fromUtf8(t));
        EXPECT_EQ(PreselectClasses(classes, &chosen), c.selected) << c.name;
    }
    // No list at all counts the same as an empty one: everything is selected.
    EXPECT_EQ(PreselectClasses(classes, nullptr), (QList<bool>{true, true, true}));

    CItemList out = Chosen({"alt"});
    // Flags 1 and 2 are set, so Herren A (ID 1) and Herren B (ID 2) are handed back and "alt"
    // disappears.
    SaveChosenClasses(classes, {false, true, true}, out);
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out.GetText(0), QStringLiteral("Herren A"));
    EXPECT_EQ(out.GetItemData(0), 1u);
    EXPECT_EQ(out.GetItemData(1), 2u);

    // The result is a set of bits. Only the mini championship depends on the second argument here:
    // 1 still hides the previous organizer, 2 hides nothing, and in neither case is the club
    // column forced away.
    EXPECT_EQ(ForcedHiddenColumns(DOC_KIND_ORDINARY, 0), kHideClub | kHidePrevOrganizer);
    EXPECT_EQ(ForcedHiddenColumns(DOC_KIND_TT_RACE, 1), kHideClub | kHidePrevOrganizer);
    EXPECT_EQ(ForcedHiddenColumns(DOC_KIND_MINI_CHAMPIONSHIP, 1), kHidePrevOrganizer);
    EXPECT_EQ(ForcedHiddenColumns(DOC_KIND_MINI_CHAMPIONSHIP, 2), 0);
}

// --- Competition chooser -------------------------------------------------------------

TEST(CompChooser, PreselectionRules)
{
    CCompChooserList list;
    // Has to come before the case table, because the first case builds its expected texts from the
    // filled list; with an empty list it would expect nothing.
    list.SetItems(GroupedLines());
    // Expected texts stand in list order. One chosen part leaves its group line unselected; only
    // both parts together bring it in. "herren a einzel" is matched as a beginning for part lines
    // only: "Herren A Einzel (Endrunde)" begins with it too, but is a competition line and stays
    // out.
    struct Case
    {
        const char* name;
        std::vector<const char*> chosen;
        QStringList selected;
    } cases[] = {
        {"empty list: every line", {}, SelectedTexts(list, QList<bool>(7, true))},
        {"a competition by its text", {"Damen Doppel"}, {"Damen Doppel"}},
        {"a part's saved text with its tab",
         {"\tHerren A Einzel (Vorrunde Gruppe 2)"},
         {"\tHerren A Einzel (Vorrunde Gruppe 2)"}},
        {"a part's name without the tab",
         {"Herren A Einzel (Vorrunde Gruppe 1)"},
         {"\tHerren A Einzel (Vorrunde Gruppe 1)"}},
        {"both parts select their group too",
         {"\tHerren A Einzel (Vorrunde Gruppe 1)", "\tHerren A Einzel (Vorrunde Gruppe 2)"},
         {"Herren A Einzel (Vorrunde)", "\tHerren A Einzel (Vorrunde Gruppe 1)",
          "\tHerren A Einzel (Vorrunde Gruppe 2)"}},
        {"a text without stage text selects every part beginning with it (case ignored)",
         {"herren a einzel"},
         {"Herren A Einzel (Vorrunde)", "\tHerren A Einzel (Vorrunde Gruppe 1)",
          "\tHerren A Einzel (Vorrunde Gruppe 2)"}},
        {"a vanished competition selects nothing", {"Senioren Einzel (Endrunde)"}, {}},
    };
    for (const Case& c : cases) {
        CItemList chosen;
        for (const char* t : c.chosen)
            chosen.AddString(QString::fromUtf8(t));
        EXPECT_EQ(SelectedTexts(list, list.Preselect(chosen)), c.selected) << c.name;
    }
}

TEST(CompChooser, QuickSelectionsGroupsAndSaving)
{
    CCompChooserList list;
    list.SetItems(GroupedLines());
    // "Nur Doppel": exactly the lines that contain the word, nothing else stays selected.
    EXPECT_EQ(SelectedTexts(list, list.SelectByText(QStringLiteral("Doppel"))),
              (QStringList{"Damen Doppel", "Herren A Doppel"}));
    // Unlike the preselection, the quick selection respects case: "mixed" does not find "Jugend
    // Mixed". The empty result also shows that no match means no line, not every line.
    EXPECT_EQ(SelectedTexts(list, list.SelectByText(QStringLiteral("mixed"))), QStringList());

    // A group line carries its parts; a part line does not carry its group.
    QList<bool> selected(7, false);
    // The caller changes the flag of the clicked line first; FollowGroup then passes that state on
    // to the parts below it. Called before the change, it would spread the old state.
    selected[0] = true;
    list.FollowGroup(selected, 0);
    EXPECT_EQ(selected, (QList<bool>{true, true, true, false, false, false, false}));
    selected[0] = false;
    list.FollowGroup(selected, 0);
    EXPECT_EQ(selected, QList<bool>(7, false));
    selected[1] = true;
    list.FollowGroup(selected, 1);
    EXPECT_EQ(selected, (QList<bool>{false, true, false, false, false, false, false}));

    // OK hands back competitions only, the group line never, parts with their tab.
    CItemList out = Chosen({"old"});
    list.Save(QList<bool>{true, true, true, false, true, false, false}, out);
    ASSERT_EQ(out.GetCount(), 3);
    EXPECT_EQ(out.GetText(0), QStringLiteral("\tHerren A Einzel (Vorrunde Gruppe 1)"));
    EXPECT_EQ(out.GetItemData(0), 1001u);
    EXPECT_EQ(out.GetText(2), QStringLiteral("Damen Doppel"));
    EXPECT_EQ(out.GetItemData(2), 1004u);
}

// Runs the list against a document, so that Fill has to build the groups and names itself instead
// of getting them through SetItems.
class CompChooserFile : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        // Herren A is added first and has the lower ID, so that name order differs from both ID
        // order and order of entry; ClassesInNameOrder relies on this.
        Class(10, "Herren A");
        Class(11, "Damen");
    }
    // Every competition goes into class 10, Damen Doppel included, so the class plays no part in
    // the expected lines. An empty stage text or part is stored through N() instead of as an empty
    // text.
    void Competition(long id, const char* name, const char* common, int stage, const char* stageText, const char* part,
                     int type = COMP_TYPE_SINGLES)
    {
        Comp(id, name, type, 10,
             {{"CommonName", T(common)},
              {"TourneyStage", S(stage)},
              {"TourneyStageText", *stageText ? T(stageText) : N()},
              {"PartCompetition", *part ? T(part) : N()}});
    }
    // Joins text and value as "text=value", so one comparison covers order, wording, tabs and IDs.
    QStringList Lines(const CCompChooserList& list)
    {
        QStringList lines;
        for (const Item& i : list.Items())
            lines << QStringLiteral("%1=%2").arg(i.text, QString::number(i.value));
        return lines;
    }
};

TEST_F(CompChooserFile, ModesOfTheList)
{
    Competition(1001, "Herren A Einzel (Vorrunde Gruppe 1)", "Herren A Einzel", 1, "Vorrunde", "Gruppe 1");
    Competition(1002, "Herren A Einzel (Vorrunde Gruppe 2)", "Herren A Einzel", 1, "Vorrunde", "Gruppe 2");
    Competition(1003, "Herren A Einzel (Endrunde)", "Herren A Einzel", 2, "Endrunde", "");
    Competition(1004, "Damen Doppel", "Damen Doppel", 1, "", "", COMP_TYPE_DOUBLES);
    // The final stage follows the preliminary parts.
    Set("Competitions", 1001, {{"NextCompID", L(1003)}});
    Set("Competitions", 1002, {{"NextCompID", L(1003)}});

    CCompChooserList list;
    // The same list object is filled again for each mode, so every Fill must replace the earlier
    // lines. Damen Doppel comes first despite having the highest ID, and the group line stands
    // directly above its parts.
    list.Fill(doc.get(), CCompChooserList::Grouped, QString(), QString());
    EXPECT_EQ(
        Lines(list),
        (QStringList{"Damen Doppel=1004", "Herren A Einzel (Vorrunde)=2", "\tHerren A Einzel (Vorrunde Gruppe 1)=1001",
                     "\tHerren A Einzel (Vorrunde Gruppe 2)=1002", "Herren A Einzel (Endrunde)=1003"}));

    // The filter limits the part lines; a group left without parts is dropped.
    list.Fill(doc.get(), CCompChooserList::Grouped, QStringLiteral("ID <> 1002"), QString());
    // The group keeps its value 2 although one part is left, so the value cannot be read as the
    // number of part lines shown.
    EXPECT_EQ(Lines(list),
              (QStringList{"Damen Doppel=1004", "Herren A Einzel (Vorrunde)=2",
                           "\tHerren A Einzel (Vorrunde Gruppe 1)=1001", "Herren A Einzel (Endrunde)=1003"}));
    // Only the doubles competition passes this filter. Both parts drop out, and their group line
    // with them.
    list.Fill(doc.get(), CCompChooserList::Grouped, QStringLiteral("CompType = 1"), QString());
    EXPECT_EQ(Lines(list), (QStringList{"Damen Doppel=1004"}));

    // Mode 1: common names, follow-up competitions left out.
    list.Fill(doc.get(), CCompChooserList::CommonNames, QString(), QString());
    // The parts 1001 and 1002 share a common name and still get a line each; this mode does not
    // merge equal names.
    EXPECT_EQ(Lines(list), (QStringList{"Damen Doppel=1004", "Herren A Einzel=1001", "Herren A Einzel=1002"}));

    // Mode 2: every common name once, carrying the first competition's ID.
    list.Fill(doc.get(), CCompChooserList::CommonNamesWithFollowUps, QString(), QString());
    EXPECT_EQ(Lines(list), (QStringList{"Damen Doppel=1004", "Herren A Einzel=1001"}));
    // The order decides which ID stands for a name. Descending, the competitions run 1004, 1003,
    // 1002, 1001, so the first one named "Herren A Einzel" is now 1003 and no longer 1001.
    list.Fill(doc.get(), CCompChooserList::CommonNamesWithFollowUps, QString(), QStringLiteral("ID DESC"));
    EXPECT_EQ(Lines(list), (QStringList{"Damen Doppel=1004", "Herren A Einzel=1003"}));
}

TEST_F(CompChooserFile, ClassesInNameOrder)
{
    const QList<ClassEntry> classes = ReadClasses(doc.get());
    ASSERT_EQ(classes.size(), 2);
    EXPECT_EQ(classes[0].name, QStringLiteral("Damen"));
    EXPECT_EQ(classes[0].id, 11);
    EXPECT_EQ(classes[1].name, QStringLiteral("Herren A"));
}
