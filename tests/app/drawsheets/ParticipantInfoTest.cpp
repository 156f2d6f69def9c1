// Where a draw sheet's entry is still represented: its player's rows over
// both entry columns and over a second record of the same person, finished
// competitions left out, the given-up mark of the entry.

#include "SheetTestUtil.h"

#include "drawsheets/ParticipantInfo.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "strings/Sprintf.h"

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

class ParticipantInfoTest : public SheetTest
{
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // Anna Huber twice (the second record plays the doubles), Paul Berg once.
        ExecRawOnFile(QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (1, 'TTC Nord');"
                                     "INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (11, 'Huber', 'Anna', 1), "
                                     "(12, 'Huber', 'Anna', 1), "
                                     "(13, 'Berg', 'Paul', NULL);"
                                     "INSERT INTO Competitions (ID, Name, PlayMode, Status) VALUES (21, 'Damen A', 0, "
                                     "NULL), (22, 'Damen B', 0, 1), "
                                     "(23, 'Mixed', 0, NULL);"
                                     "INSERT INTO CompPlayers (ID, CompID, PartID1, PartID2, Name, HasGivenUp) VALUES "
                                     "(31, 21, 11, NULL, 'Huber, Anna', 0), (32, 22, 11, NULL, 'Huber, Anna', -1), "
                                     "(33, 23, 13, 12, 'Berg/Huber', 0);"));
    }
    QList<ParticipantInfoRow> rowsOf(long entryID)
    {
        CCompParticipantsSet entry(doc.get(), doc->GetDatabase());
        entry.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), entryID);
        entry.Open();
        return CParticipantInfo(doc.get()).Rows(entry);
    }
};

}  // namespace

TEST_F(ParticipantInfoTest, EveryCompetitionThePlayerStillPlaysIn)
{
    const QList<ParticipantInfoRow> rows = rowsOf(31);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].participant, QStringLiteral("Huber, Anna (TTC Nord)"));
    EXPECT_EQ(rows[0].competition, QStringLiteral("Damen A"));
    EXPECT_FALSE(rows[0].gaveUp);
    // The mixed through the second record of the same person; the finished competition is left out.
    EXPECT_EQ(rows[1].participant, QString());
    EXPECT_EQ(rows[1].competition, QStringLiteral("Mixed"));
}

TEST_F(ParticipantInfoTest, BothPlayersOfAPairGetTheirRows)
{
    const QList<ParticipantInfoRow> rows = rowsOf(33);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].participant, QStringLiteral("Berg, Paul"));
    EXPECT_EQ(rows[0].competition, QStringLiteral("Mixed"));
    EXPECT_EQ(rows[1].participant, QStringLiteral("Huber, Anna (TTC Nord)"));
    EXPECT_EQ(rows[2].participant, QString());
}

TEST_F(ParticipantInfoTest, AnEntryThatGaveUpIsMarkedWhileNothingElseFilledTheRow)
{
    ExecRawOnFile(QStringLiteral("UPDATE Competitions SET Status = 1 WHERE ID IN (21, 23)"));
    const QList<ParticipantInfoRow> rows = rowsOf(32);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].competition, QString());
    EXPECT_TRUE(rows[0].gaveUp);
}
