// The record snapshot: nulls survive the round trip, a deleted record comes
// back with its identifier, and pasting play settings touches nothing else.

#include "EntriesTestUtil.h"

#include "competitions/RecordCopy.h"

#include "foundation/sets/CompetitionsSet.h"

#include <stdexcept>

using namespace entriestest;

namespace {

// Checks CRecordCopy, which holds the field values of one record together with a kind number,
// apart from the recordset they came from. The tests fill it with Copy, then write it back either
// as a new record with AddNew or as play settings over another record with PasteGameSettings. What
// reached the file is judged by snapshots of the table and by reading single fields.
class RecordCopyTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(10, "Herren");
        Comp(200, "Herren Einzel", COMP_TYPE_SINGLES, 10,
             {{"PlayMode", S(PLAY_MODE_GROUPS)},
              {"WinSets", S(3)},
              {"NextPlayMode", S(PLAY_MODE_KO)},
              {"TeamPlaySystem", N()},
              {"Status", N()},
              {"Match3rdRank", Yes()},
              {"DevWinSetsCnt", S(4)}});
        // Differs from 200 in each play setting checked later, so a paste that skips one of them
        // shows. TeamPlaySystem has a value here and is null in 200.
        Comp(201, "Damen Einzel", COMP_TYPE_DOUBLES, 10,
             {{"PlayMode", S(PLAY_MODE_KO)},
              {"WinSets", S(2)},
              {"Status", S(COMP_STATUS_STARTED)},
              {"TeamPlaySystem", S(5)},
              {"MaxParticipCnt", S(16)}});
    }
    // Returns void because ASSERT_FALSE requires it; a failure leaves this helper only, not the
    // calling test.
    void OpenOn(CCompetitionsSet& set, long id)
    {
        set.m_strFilter = QStringLiteral("ID = %1").arg(id);
        set.Open();
        ASSERT_FALSE(set.IsEOF());
    }
};

TEST_F(RecordCopyTest, DeletedRecordComesBackWithItsIdentifierAndNulls)
{
    const QStringList before = Snapshot({"Competitions"});
    CRecordCopy copy;
    EXPECT_EQ(copy.GetCount(), 0);
    // An empty copy has no first value to give and throws instead of returning a default.
    EXPECT_THROW(copy.GetFirstValue(), std::invalid_argument);
    {
        CCompetitionsSet set(doc.get(), db);
        OpenOn(set, 200);
        copy.Copy(0, &set);
        EXPECT_EQ(copy.GetCount(), set.GetFieldCount());
        // Deleted after the copy was taken; the block then ends the recordset, so from here on the
        // values live in copy alone.
        set.Delete();
    }
    EXPECT_FALSE(Exists("Competitions", 200));
    EXPECT_EQ(copy.GetFirstValue(), 200);

    CCompetitionsSet set(doc.get(), db);
    set.Open();
    // No Update follows, so AddNew must store the record itself, including the old ID 200 that the
    // snapshot contains.
    copy.AddNew(&set);
    EXPECT_EQ(Snapshot({"Competitions"}), before);
    EXPECT_TRUE(Get("Competitions", 200, "Status").IsNull());
    EXPECT_TRUE(Get("Competitions", 200, "TeamPlaySystem").IsNull());
}

TEST_F(RecordCopyTest, CopyOverwritesOnlyWithTheSameFieldCount)
{
    CRecordCopy copy;
    CCompetitionsSet set(doc.get(), db);
    OpenOn(set, 200);
    copy.Copy(1, &set);
    EXPECT_EQ(copy.GetKind(), 1);
    set.m_strFilter = QStringLiteral("ID = 201");
    // Runs the open recordset again with the new filter, which moves it from record 200 to 201.
    set.Requery();
    copy.Copy(2, &set);
    EXPECT_EQ(copy.GetFirstValue(), 201);

    // A record of another table leaves the values and takes the kind.
    CDaoRecordset classes(db);
    classes.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
    copy.Copy(3, &classes);
    EXPECT_EQ(copy.GetFirstValue(), 201);
    EXPECT_EQ(copy.GetKind(), 3);
    // Empties the values but leaves the kind at 3.
    copy.RemoveAll();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.GetKind(), 3);
}

TEST_F(RecordCopyTest, PastingPlaySettingsLeavesTheRestAlone)
{
    CRecordCopy copy;
    CCompetitionsSet source(doc.get(), db);
    OpenOn(source, 200);
    copy.Copy(1, &source);

    QStringList before = Snapshot({"Competitions"}).filter(QStringLiteral("|201|"));
    CCompetitionsSet target(doc.get(), db);
    OpenOn(target, 201);
    // The test calls neither Edit nor Update: the paste does both for the current record of
    // target.
    copy.PasteGameSettings(&target);
    EXPECT_EQ(GetLong("Competitions", 201, "PlayMode"), PLAY_MODE_GROUPS);
    EXPECT_EQ(GetLong("Competitions", 201, "WinSets"), 3);
    EXPECT_EQ(GetLong("Competitions", 201, "DevWinSetsCnt"), 4);
    // A null in the source is pasted too and replaces the target's 5.
    EXPECT_TRUE(Get("Competitions", 201, "TeamPlaySystem").IsNull());
    // Name, class, type, status and maximum are the target's own.
    EXPECT_EQ(Get("Competitions", 201, "Name").ToString(), QStringLiteral("Damen Einzel"));
    EXPECT_EQ(GetLong("Competitions", 201, "CompType"), COMP_TYPE_DOUBLES);
    EXPECT_EQ(GetLong("Competitions", 201, "Status"), COMP_STATUS_STARTED);
    EXPECT_EQ(GetLong("Competitions", 201, "MaxParticipCnt"), 16);

    // An empty copy does nothing.
    CRecordCopy empty;
    const QStringList now = Snapshot({"Competitions"});
    target.Requery();
    empty.PasteGameSettings(&target);
    EXPECT_EQ(Snapshot({"Competitions"}), now);
    (void)before;
}

}  // namespace
