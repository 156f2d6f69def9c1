// A group stage after a group stage: opened for the qualifiers of the
// previous groups and filled from its rank list, spread over the field or
// with the previous groups kept together.

#include "DrawTestUtil.h"

#include "drawfields/GroupField.h"

using namespace drawtest;
using namespace zor::draw;

namespace groupstagestest {

// Competition 1: four groups of four (persons 1..16, ranks 1..4, two
// qualify each) followed by competition 2, a group stage of two groups whose
// entries 101..116 are the qualifiers (ranks 1 and 2).
DrawFile StagesFile(bool takeOver)
{
    DrawFile f;
    for (int i = 1; i <= 16; ++i)
        f.Entrant(i, 0);
    // Integer division and remainder spread the persons: ID 6 gets SubCompID 100 + 5 / 4 = 101,
    // position 2 and rank 2. Rank equals position within each group, which lets the expected lists
    // be worked out from the ids alone.
    QString sql =
        QStringLiteral("UPDATE Competitions SET PlayMode = 1, GroupCnt = 4, TakeOverResults = %1 WHERE ID = 1;"
                       "INSERT INTO Competitions (ID, Name, CompType, PlayMode, WinSets, GroupCnt) "
                       "VALUES (2, 'Herren Endrunde', 0, 1, 3, 2);"
                       "UPDATE Competitions SET NextCompID = 2 WHERE ID = 1;"
                       "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt) VALUES "
                       "(100, 'Gruppe 1', 1, 1, 4, 2), (101, 'Gruppe 2', 1, 2, 4, 2), (102, 'Gruppe 3', 1, 3, 4, 2), "
                       "(103, 'Gruppe 4', 1, 4, 4, 2);"
                       "UPDATE CompPlayers SET SubCompID = 100 + (ID - 1) / 4, Position = (ID - 1) % 4 + 1, "
                       "Rank = (ID - 1) % 4 + 1 WHERE CompID = 1;")
            .arg(takeOver ? -1 : 0);
    // Only ranks 1 and 2 pass the remainder test, so eight entries are written: 101, 102, 105,
    // 106, 109, 110, 113 and 114. Each id is the person's number plus 100, so previous group and
    // rank can be computed back from it.
    for (int i = 1; i <= 16; ++i)
        if ((i - 1) % 4 < 2)
            sql += QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, CompID, Present, OnWaitingList) "
                                  "VALUES (%1, 'P%2', %2, 2, -1, 0);")
                       .arg(QString::number(100 + i), QString::number(i));
    f.Sql(sql);
    return f;
}

// Adds nothing to DrawTest but a suite name of its own.
class GroupStagesTest : public DrawTest
{};

TEST_F(GroupStagesTest, TheQualifiersOfThePreviousGroupsFillTheNextStage)
{
    const struct
    {
        bool takeOver;
        // Highest previous rank to be filled in; 0 sets no limit. With 1 the places meant for rank
        // 2 stay empty instead of being closed up.
        int limit;
        QList<long> entries;
        // Previous group of the entry at the same index, 0 for an empty place. Entry 110 is person
        // 10, so (10 - 1) / 4 + 1 = group 3. In the spread case 101 and 102, both from group 1,
        // land in different halves of the field.
        QList<long> prevGroups;
    } cases[] = {
        // Spread: rank 1 from place 1 on, rank 2 from the middle, each group
        // its own count further on.
        {false, 0, {101, 110, 105, 114, 109, 102, 113, 106}, {1, 3, 2, 4, 3, 1, 4, 2}},
        {false, 1, {101, 0, 105, 0, 109, 0, 113, 0}, {1, 0, 2, 0, 3, 0, 4, 0}},
        // Previous groups stay together.
        {true, 0, {101, 102, 105, 106, 109, 110, 113, 114}, {1, 1, 2, 2, 3, 3, 4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.takeOver ? "together" : "spread") << ", limit " << c.limit);
        // The name is made from both case values, so each case works on a file of its own; path is
        // needed again for the raw query at the end.
        path = zortest::NewTournamentFile(
            QStringLiteral("Stufen%1%2.zorx").arg(QString::number(int(c.takeOver)), QString::number(c.limit)));
        auto doc = OpenWith(StagesFile(c.takeOver));
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        // Describes the same four groups that StagesFile writes. Two qualifiers from each make 8
        // places, which the two groups of competition 2 share as four each.
        const QList<GroupData> previous(4, GroupData{4, 1, 2, {}});
        ASSERT_TRUE(field.OpenForQualifiers(2, previous));
        EXPECT_EQ(field.GetPrevCompetition(), 1);
        EXPECT_EQ(field.PrevQualifiers(), QList<int>({2, 2, 2, 2}));
        ASSERT_EQ(field.GetGroupCount(), 2);
        ASSERT_EQ(field.GetPosCount(), 8);
        ASSERT_TRUE(field.FillFromPreviousStage(1, true, c.limit));
        QList<long> entries, prevGroups;
        for (const FieldElem& p : field.Positions()) {
            // Anything not above 0 counts as empty and is turned into 0, whatever marker the field
            // uses. The previous group is masked the same way, so a value left in an empty place
            // does not matter.
            entries << (p.participant > 0 ? p.participant : 0);
            prevGroups << (p.participant > 0 ? p.prevGroup : 0);
            if (p.participant > 0) {
                // Undoes the numbering of StagesFile: 110 gives 9 % 4 + 1 = rank 2.
                EXPECT_EQ(p.prevRank, (p.participant - 101) % 4 + 1) << p.participant;
            }
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(prevGroups, c.prevGroups);
        // The document is released before the file is queried directly, so the check sees what was
        // stored. The count is 8 in the limited case too, although only four entries are placed:
        // it counts places, not entrants.
        doc.reset();
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT ParticipCnt FROM Competitions WHERE ID = 2")), 8);
    }
}

TEST_F(GroupStagesTest, AMissingPreviousCompetitionFillsNothing)
{
    auto doc = OpenWith(StagesFile(false));
    ASSERT_TRUE(doc);
    CGroupField field(doc.get());
    ASSERT_TRUE(field.OpenForQualifiers(2, QList<GroupData>(4, GroupData{4, 1, 2, {}})));
    // The field is open and has its places, so a failed fill must leave every one of them at
    // kEmpty.
    EXPECT_FALSE(field.FillFromPreviousStage(99, true, 0));
    for (const FieldElem& p : field.Positions())
        EXPECT_EQ(p.participant, kEmpty);
    EXPECT_FALSE(field.OpenForQualifiers(98, {}));
}

TEST_F(GroupStagesTest, IntermediateAndFinalRoundsAreRenamed)
{
    const struct
    {
        // Chooses the method: true turns an intermediate round into the final, false turns the
        // final into an intermediate round.
        bool toFinal;
        const char* name;
        const char* prev;
        // Expected return value. The last two cases start from a name without the stage to be
        // replaced, so the call returns false and both names stay.
        bool written;
        const char* newName;
        // The previous competition may be renamed as well. A second intermediate round turns
        // "Zwischenrunde" into "1. Zwischenrunde", and the number goes again when only one is
        // left. With two left, "2. Zwischenrunde" keeps its number.
        const char* newPrev;
    } cases[] = {
        {false, "Herren (Endrunde)", "Herren (Vorrunde)", true, "Herren (Zwischenrunde)", "Herren (Vorrunde)"},
        {false, "Herren (Endrunde)", "Herren (Zwischenrunde)", true, "Herren (2. Zwischenrunde)",
         "Herren (1. Zwischenrunde)"},
        {false, "Herren (Endrunde)", "Herren (2. Zwischenrunde)", true, "Herren (3. Zwischenrunde)",
         "Herren (2. Zwischenrunde)"},
        {true, "Herren (2. Zwischenrunde)", "Herren (1. Zwischenrunde)", true, "Herren (Endrunde)",
         "Herren (Zwischenrunde)"},
        {true, "Herren (Zwischenrunde)", "Herren (Vorrunde)", true, "Herren (Endrunde)", "Herren (Vorrunde)"},
        {true, "Herren (3. Zwischenrunde)", "Herren (2. Zwischenrunde)", true, "Herren (Endrunde)",
         "Herren (2. Zwischenrunde)"},
        {true, "Herren (Vorrunde)", "Damen", false, "Herren (Vorrunde)", "Damen"},
        {false, "Herren (Zwischenrunde)", "Damen", false, "Herren (Zwischenrunde)", "Damen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path = zortest::NewTournamentFile(QStringLiteral("Namen.zorx"));
        DrawFile f;
        // The previous stage's name goes to competition 1 and the tested one to competition 2, the
        // reverse of their order in the case table. NextCompID links the two.
        f.Sql(QStringLiteral("UPDATE Competitions SET Name = '%1', PlayMode = 1 WHERE ID = 1;"
                             "INSERT INTO Competitions (ID, Name, CompType, PlayMode, WinSets) "
                             "VALUES (2, '%2', 0, 1, 3);"
                             "UPDATE Competitions SET NextCompID = 2 WHERE ID = 1;")
                  .arg(QString::fromUtf8(c.prev), QString::fromUtf8(c.name)));
        auto doc = OpenWith(f);
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        ASSERT_TRUE(field.Open(2, nullptr));
        EXPECT_EQ(c.toFinal ? field.RenameIntermediateToFinal() : field.RenameFinalToIntermediate(), c.written);
        // Both names are read from the file only after the document is gone, so the test covers
        // what was stored and not just what the field holds in memory.
        doc.reset();
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Name FROM Competitions WHERE ID = 2")),
                  QString::fromUtf8(c.newName));
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Name FROM Competitions WHERE ID = 1")),
                  QString::fromUtf8(c.newPrev));
    }
}

}  // namespace groupstagestest
