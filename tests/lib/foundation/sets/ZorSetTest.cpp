// The record-set bases: computer numbers, identifier blocks, the retry rules
// against another program instance, filling lists, counting, error display
// and the combo-box exchange.

#include "SetsTestUtil.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"
#include "foundation/net/UdpCommunication.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompetitionsExSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/PersonsSet.h"
#include "runtime/Program.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <sqlite3.h>

#include <optional>
#include <thread>

using setstest::EngineErrorOf;
using setstest::ExecRaw;
using setstest::QueryRawInt;
using setstest::QueryRawText;
using setstest::TestDocument;

namespace {

// Writes the number under the local-machine key, the place from which a user without a number of
// their own gets one.
void setMachineComputerNumber(long number)
{
    CRegistry reg;
    reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE);
    reg.RegSetLongValue(QStringLiteral("ComputerNumber"), number);
}

// Reads the user's own entry directly, not through CZorSet::GetComputerNumber, since that call may
// itself write the entry. With no entry the result is -1, so a stored 0 can be told from nothing
// stored.
int profileComputerNumber()
{
    return int(CRegistry().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), -1));
}

// Gives a test fresh settings, a new tournament file, an open connection to it and computer number
// 1. Rows that tests write through path instead of db reach the sets like the work of another
// program instance.
class SetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset has to come before the computer number is set below, or it would take that
        // number away again.
        zortest::ResetSettings();
        path = zortest::NewTournamentFile();
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without a file.
        ASSERT_FALSE(path.isEmpty());
        db.Open(path);
        setstest::SetComputerNumber(1);
    }
    void TearDown() override { db.Close(); }

    // Both %1 markers take the same number: 100001 gives the name 'P100001' with the first name
    // 'Vor', which the name tests expect as "P100001, Vor".
    void addPersons(const QList<long>& ids)
    {
        for (const long id : ids)
            ExecRaw(path, QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, 'P%1', 'Vor')").arg(id));
    }

    zortest::ScriptedUiPort ui;
    QString path;
    CDaoDatabase db;
    // Keeps the address of db, so it is declared after db and is destroyed before it.
    TestDocument doc{&db, QString(), 4};
};

}  // namespace

// ---------------------------------------------------------------------------
// Computer number

TEST(ComputerNumber, MachineWideValueBecomesTheUsersOwn)
{
    zortest::ResetSettings();
    setMachineComputerNumber(3);
    // The user has no number yet, so this call takes the machine-wide 3 and also stores it in the
    // profile, as the next check shows.
    EXPECT_EQ(CZorSet::GetComputerNumber(), 3);
    EXPECT_EQ(profileComputerNumber(), 3);
    setMachineComputerNumber(5);  // the user's value applies from now on
    EXPECT_EQ(CZorSet::GetComputerNumber(), 3);
}

// One operation (an import) holds the number it read; a change made in
// between counts from the next operation on, also after a nested hold.
TEST(ComputerNumber, AHoldKeepsTheNumberOfItsOperationOnly)
{
    zortest::ResetSettings();
    setstest::SetComputerNumber(4);
    {
        // The number is read when the hold is created, not at the first question: the settings
        // change to 6 before GetComputerNumber is first called, and the answer is still 4.
        const CZorSet::ComputerNumberHold hold;
        setstest::SetComputerNumber(6);
        EXPECT_EQ(CZorSet::GetComputerNumber(), 4);
        {
            // A nested hold takes over the 4 of the outer one, although the settings already say
            // 6.
            const CZorSet::ComputerNumberHold nested;
            EXPECT_EQ(CZorSet::GetComputerNumber(), 4);
        }
        // The end of the nested hold must not release the outer one, or the rest of the operation
        // would allocate from another block.
        EXPECT_EQ(CZorSet::GetComputerNumber(), 4);
    }
    EXPECT_EQ(CZorSet::GetComputerNumber(), 6);
    {
        const CZorSet::ComputerNumberHold hold;
        EXPECT_EQ(CZorSet::GetComputerNumber(), 6);
    }
}

// With neither a machine-wide nor a user's number there is nothing to refuse, and the fallback is
// 1.
TEST(ComputerNumber, WithoutAnyValueItIsOne)
{
    zortest::ResetSettings();
    EXPECT_EQ(CZorSet::GetComputerNumber(), 1);
}

// Every number whose block holds valid identifiers counts as set; 0 and below
// (identifiers read as "no record") and a block past 2147483647 are refused once and 1 is used.
TEST(ComputerNumber, EveryNumberWithAWholeBlockOfValidIdentifiersCounts)
{
    struct Case
    {
        long stored;
        int expected;
        bool refused;
    };
    // A block runs from number * 100000 to number * 100000 + 99999. For 21473 that ends at
    // 2147399999, which still fits; for 21474 it would end at 2147499999, past 2147483647, so the
    // whole number is refused although its first identifiers would fit.
    const Case cases[] = {
        {1, 1, false},    {9, 9, false},    {10, 10, false}, {12, 12, false}, {21473, 21473, false},
        {21474, 1, true}, {99999, 1, true}, {-1, 1, true},   {-4, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const zor::CProgram program;  // the refusal is given once per program
        zortest::ScriptedUiPort ui;
        zortest::ResetSettings();
        setstest::SetComputerNumber(int(c.stored));
        // The box is scripted before the first question, because the refusal appears during that
        // call.
        if (c.refused)
            ui.ExpectBox(zortest::Expect::Text(QStringLiteral("Computer-Nummer %1").arg(c.stored)));
        EXPECT_EQ(CZorSet::GetComputerNumber(), c.expected);
        // Asked a second time to show that the fallback stays and that the refusal is not
        // repeated: the box count below is still one.
        EXPECT_EQ(CZorSet::GetComputerNumber(), c.expected);
        EXPECT_EQ(ui.Boxes().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(profileComputerNumber(), int(c.stored));  // the user's setting is the user's to change
    }
}

// The machine-wide value is copied into the user's settings as it is (0: none set yet).
TEST(ComputerNumber, TheMachineWideValueIsCopiedAsItIs)
{
    struct Case
    {
        long machine;
        int expected;
    };
    const Case cases[] = {{0, 1}, {-4, 1}, {10, 10}, {21474, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        const zor::CProgram program;
        zortest::ScriptedUiPort ui;
        // No row stores a machine-wide 1, so an expected 1 can only be the fallback and doubles as
        // the sign that a refusal box must appear.
        if (c.expected == 1)
            ui.ExpectBox(zortest::Expect::Text(QStringLiteral("Computer-Nummer %1").arg(c.machine)));
        zortest::ResetSettings();
        setMachineComputerNumber(c.machine);
        EXPECT_EQ(CZorSet::GetComputerNumber(), c.expected);
        // Even a refused value is copied: a machine-wide -4 yields the number 1, yet the profile
        // then holds -4.
        EXPECT_EQ(profileComputerNumber(), int(c.machine));
    }
}

TEST(ComputerNumber, TheChannelAnnouncesTheSameNumberOnceItsOwnerConnectsIt)
{
    zortest::ResetSettings();
    setMachineComputerNumber(7);
    CUdpCommunication channel(QStringLiteral("HOST/1"));
    EXPECT_EQ(channel.ComputerNumber(), 7);
    EXPECT_EQ(profileComputerNumber(), -1);  // not connected: the channel only reads the settings
    // From here the number comes from the sets' function, and with it the side effect of copying
    // the machine-wide value into the profile.
    channel.SetComputerNumberSource(&CZorSet::GetComputerNumber);
    EXPECT_EQ(channel.ComputerNumber(), 7);
    EXPECT_EQ(profileComputerNumber(), 7);  // the sets' rule: the machine-wide number becomes the user's
}

TEST(ZorSet, RemoveCtrlCharsKeepsEverythingElse)
{
    // The characters 0x1C to 0x1F go; 0x1B, tab, line feed, carriage return and space stay. The
    // literal is split before the B because a hex escape takes in all hex digits that follow, so
    // \x1CB would be read as one character.
    QString text = QStringLiteral("A\x1B\x1C"
                                  "B\x1D\tC\x1E\nD\x1F E\r\x20");
    CZorSet::RemoveCtrlChars(text);
    EXPECT_EQ(text, QStringLiteral("A\x1B"
                                   "B\tC\nD E\r "));
}

// ---------------------------------------------------------------------------
// Identifier blocks

TEST_F(SetsTest, NextKeyIDOneMoreThanTheHighestOfTheBlock)
{
    struct Case
    {
        QList<long> ids;
        int computer;
        long expected;  // 0: the block is full (3022)
    };
    // The normal answer is the highest identifier of the computer's own block plus one; rows of
    // other blocks do not count, so 99999 and 200000 leave block 1 empty. A taken last number is
    // passed over when looking for the highest: 100000, 100001, 100003 and 199999 give 100004, and
    // the gap at 100002 stays. If 199998 is taken as well, the next number would be 199999, which
    // is in use, so the search falls back to the lowest gap, 100002.
    const QList<Case> cases = {
        {{}, 1, 100000},
        {{}, 4, 400000},
        {{100000, 100005, 100002, 300007}, 1, 100006},
        {{100000, 100005, 300007}, 2, 200000},
        {{100000, 100005, 300007}, 3, 300008},
        {{100000, 199998}, 1, 199999},
        {{99999, 200000}, 1, 100000},
        // The last number is taken (kept from another file): the lowest free one.
        {{199999}, 1, 100000},
        {{100000, 199999}, 1, 100001},
        {{100000, 100001, 100003, 199998, 199999}, 1, 100002},
        {{400000, 400001, 400002, 499999}, 4, 400003},
        // The last number alone does not make the block look full.
        {{200000, 200017, 299999}, 2, 200018},
        {{100000, 100001, 100003, 199999}, 1, 100004},
    };
    for (const Case& c : cases) {
        ExecRaw(path, QStringLiteral("DELETE FROM Persons; DELETE FROM Clubs;"));
        addPersons(c.ids);
        // Clubs get the same identifiers as Persons, so the two ways of allocating must agree on
        // one expected value.
        for (const long id : c.ids)
            ExecRaw(path, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (%1, 'C%1')").arg(id));
        setstest::SetComputerNumber(c.computer);
        CPersonsSet persons(&doc, &db);  // allocates with one statement
        CClubsSet clubs(&doc, &db);      // reads every record (its SQL is a SELECT)
        // GetNextKeyID reserves nothing by itself; no row is added here, so the second set starts
        // from the same state as the first.
        for (CZorSet* set : {static_cast<CZorSet*>(&persons), static_cast<CZorSet*>(&clubs)}) {
            long got = 0;
            const int error = EngineErrorOf([&] { got = set->GetNextKeyID(); });
            if (c.expected == 0) {
                EXPECT_EQ(error, 3022) << c.ids.size();
            } else {
                EXPECT_EQ(error, 0);
                EXPECT_EQ(got, c.expected) << "computer " << c.computer << ", " << set->GetDefaultSQL().toStdString();
            }
        }
    }
}

TEST_F(SetsTest, NextKeyIDRaisesOnlyWhenNoNumberOfTheBlockIsFree)
{
    // The whole block of computer 1 but one number, then all of it.
    ExecRaw(path,
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 100000 UNION ALL SELECT x + 1 FROM n WHERE x < 199999) "
                           "INSERT INTO Persons (ID, Name, PreName) SELECT x, 'P', 'V' FROM n WHERE x <> 154321;"
                           "INSERT INTO Clubs (ID, Name) SELECT ID, 'C' || ID FROM Persons;"));
    setstest::SetComputerNumber(1);
    // In the first round (0: nothing added) 154321 is the one gap. As 199998 and 199999 are both
    // taken, it is found only by the search for the lowest free number. The second round fills the
    // gap, and both sets must raise 3022.
    for (const long added : {0L, 154321L}) {
        if (added != 0) {
            addPersons({added});
            ExecRaw(path, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (154321, 'C')"));
        }
        CPersonsSet persons(&doc, &db);
        CClubsSet clubs(&doc, &db);
        for (CZorSet* set : {static_cast<CZorSet*>(&persons), static_cast<CZorSet*>(&clubs)}) {
            long got = 0;
            const int error = EngineErrorOf([&] { got = set->GetNextKeyID(); });
            EXPECT_EQ(error, added == 0 ? 0 : 3022) << set->GetDefaultSQL().toStdString();
            if (added == 0) {
                EXPECT_EQ(got, 154321);
            }
        }
    }
}

TEST_F(SetsTest, NextKeyIDRestoresTheFilterOrLeavesTheSetAtItsEnd)
{
    addPersons({100000, 100001, 100002});
    CPersonsSet filtered(&doc, &db);
    filtered.m_strFilter = QStringLiteral("ID = 100001");
    filtered.Open();
    // The filter shows just 100001, which would suggest 100002. The result 100003 proves that the
    // allocation looks past the filter at the whole block.
    EXPECT_EQ(filtered.GetNextKeyID(), 100003);
    // Afterwards the caller finds the set as it was: same filter, one record, and 100001 current
    // with its fields loaded.
    EXPECT_EQ(filtered.m_strFilter, QStringLiteral("ID = 100001"));
    EXPECT_EQ(filtered.GetRecordCount(), 1);
    EXPECT_EQ(filtered.m_ID, 100001);

    CPersonsSet plain(&doc, &db);  // closed: opened by the call
    EXPECT_EQ(plain.GetNextKeyID(), 100003);
    EXPECT_TRUE(plain.IsOpen());
    // Unlike the filtered set, this one is left behind its last record, so a caller must move
    // before reading fields.
    EXPECT_TRUE(plain.IsEOF());
    EXPECT_EQ(plain.GetRecordCount(), 3);
}

TEST_F(SetsTest, NextKeyIDSeesRowsOfTheSameConnectionNotYetCommitted)
{
    // The transaction stays open across both allocations. If the pending row with 100000 were not
    // seen, the second set would hand out the same identifier again.
    CDaoTransaction trans(db);
    CCompetitionsExSet comps(&doc, &db);
    CCompetitionsSet writer(&doc, &db);
    const long id = writer.GetNextKeyID();
    writer.AddNew();
    writer.m_ID = id;
    writer.m_Name = QStringLiteral("Herren A");
    writer.Update();
    // The Ex set allocates over [Competitions] on the same connection.
    EXPECT_EQ(comps.GetNextKeyID(), 100001);
    trans.Commit();
}

// ---------------------------------------------------------------------------
// Retry rules against another program instance

TEST_F(SetsTest, UpdateGivesUpAfterTheRetriesWhileTheFileStaysLocked)
{
    // A second connection to the same file plays the other program instance.
    CDaoDatabase other;
    other.Open(path);
    // Held in an optional so that it can outlive the failed update and be rolled back at a chosen
    // point.
    std::optional<CDaoTransaction> held(std::in_place, other);
    CPersonsSet holder(&doc, &other);
    holder.Open();
    holder.AddNew();
    holder.m_ID = 300000;
    holder.Update();  // the other instance now holds the write lock

    CPersonsSet persons(&doc, &db);
    persons.Open();
    persons.AddNew();
    persons.m_ID = 100000;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(EngineErrorOf([&] { persons.Update(); }), 3260);
    // Six attempts, five pauses of 200 ms.
    EXPECT_GE(timer.elapsed(), 1000);
    // The upper bound leaves room for a slow machine but catches a further wait added on top of
    // the pauses.
    EXPECT_LT(timer.elapsed(), 2500);
    // The failed Update keeps the new record pending, so the caller can try again without entering
    // the values anew.
    EXPECT_TRUE(persons.IsEditing());
    held->Rollback();
    persons.Update();  // the lock is gone: the pending record is written
    EXPECT_EQ(QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons WHERE ID = 100000")), 1);
}

TEST_F(SetsTest, WritesWaitForALockThatEnds)
{
    addPersons({100000});
    std::atomic<bool> locked = false;
    // Holds the write lock for ms milliseconds from a thread with its own raw connection. BEGIN
    // IMMEDIATE takes the lock at once, without needing a row to write, and the flag is raised
    // after that.
    auto holdLock = [&](int ms) {
        return std::thread([this, ms, &locked] {
            sqlite3* raw = nullptr;
            sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
        });
    };
    CPersonsSet persons(&doc, &db);
    persons.Open();

    // 300 ms is longer than one pause of 200 ms but well within the five, so the write has to wait
    // and must then succeed.
    std::thread t = holdLock(300);
    // Without this wait the update could run before the thread has its lock, and the test would
    // show nothing.
    while (!locked)
        std::this_thread::yield();
    persons.AddNew();
    persons.m_ID = 100001;
    persons.Update();
    t.join();

    // Cleared before the second thread starts; a flag still set from the first round would let the
    // wait below pass at once. The join above makes sure the first thread no longer touches it.
    locked = false;
    persons.FindFirst(QStringLiteral("ID = 100000"));
    t = holdLock(300);
    while (!locked)
        std::this_thread::yield();
    // Deleting follows the same rule as Update: it waits for the lock to end instead of raising an
    // error.
    persons.Delete();
    t.join();
    EXPECT_EQ(QueryRawText(path, QStringLiteral("SELECT group_concat(ID) FROM Persons")), QStringLiteral("100001"));
}

TEST_F(SetsTest, EditOfARecordAnotherInstanceDeletedReturnsWithoutEditMode)
{
    addPersons({100000, 100001});
    CPersonsSet persons(&doc, &db);
    persons.Open();
    // The test depends on the set standing on the very record that is deleted next.
    ASSERT_EQ(persons.m_ID, 100000);
    ExecRaw(path, QStringLiteral("DELETE FROM Persons WHERE ID = 100000"));
    QElapsedTimer timer;
    timer.start();
    // The row is gone, so Edit pauses once, gives up and returns without raising an error. A
    // caller has to ask IsEditing to find out.
    persons.Edit();
    EXPECT_GE(timer.elapsed(), 200);  // one pause
    EXPECT_LT(timer.elapsed(), 600);
    EXPECT_FALSE(persons.IsEditing());
    // This changes the member variable alone; without edit mode nothing carries it to the file.
    persons.m_Name = QStringLiteral("Neu");
    // The change cannot look stored: Update without edit mode is an error.
    EXPECT_EQ(EngineErrorOf([&] { persons.Update(); }), 3020);
    EXPECT_EQ(QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons WHERE Name = 'Neu'")), 0);
}

TEST_F(SetsTest, EditOfARecordAnotherInstanceChangedShowsTheNewValues)
{
    addPersons({100000});
    CPersonsSet persons(&doc, &db);
    persons.Open();
    ExecRaw(path, QStringLiteral("UPDATE Persons SET PreName = 'Anders' WHERE ID = 100000"));
    // Edit notices that the row no longer matches what was read, loads the new values into the
    // members and stays out of edit mode, so the user sees the change before writing over it.
    persons.Edit();
    EXPECT_FALSE(persons.IsEditing());
    EXPECT_EQ(persons.m_PreName, QStringLiteral("Anders"));
    persons.Edit();  // on the values as they are now
    ASSERT_TRUE(persons.IsEditing());
    persons.m_Name = QStringLiteral("Neu");
    persons.Update();
    // Both changes survive: the name from this set and the first name from the other instance.
    EXPECT_EQ(QueryRawText(path, QStringLiteral("SELECT Name || PreName FROM Persons")), QStringLiteral("NeuAnders"));
}

TEST_F(SetsTest, CancelUpdateWithoutEditIsNoError)
{
    CPersonsSet persons(&doc, &db);
    persons.Open();
    EXPECT_EQ(EngineErrorOf([&] { persons.CancelUpdate(); }), 0);
    persons.AddNew();
    persons.CancelUpdate();
    EXPECT_FALSE(persons.IsEditing());
    // Closed on purpose, to show that just the missing edit is tolerated and not an unusable set.
    persons.Close();
    EXPECT_EQ(EngineErrorOf([&] { persons.CancelUpdate(); }), 3420);  // other errors still reach the caller
}

// ---------------------------------------------------------------------------
// Lists, counts and names

TEST_F(SetsTest, FillingControlsAndLists)
{
    addPersons({100002, 100001});
    // The names run against the identifiers: Abel has 100002 and Zahn 100001, so the order checked
    // below can only come from sorting by name. The control character 0x1F in 'Eva' must be gone
    // from the list text.
    ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Zahn' WHERE ID = 100001;"
                                 "UPDATE Persons SET Name = 'Abel', PreName = 'Eva\x1F' WHERE ID = 100002;"));
    CPersonsSet persons(&doc, &db);
    CItemList list;
    // An entry from before; the count of 2 after filling shows that the list is emptied first.
    list.AddString(QStringLiteral("alt"));
    ASSERT_TRUE(persons.FillItemList(&list));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetText(0), QStringLiteral("Abel, Eva"));
    // The item data carries the identifier, which links a list line back to its record.
    EXPECT_EQ(list.GetItemData(0), 100002UL);
    EXPECT_EQ(list.GetText(1), QStringLiteral("Zahn, Vor"));
    EXPECT_TRUE(persons.IsEOF());

    // Filled again from the open set: the same records, not twice.
    ASSERT_TRUE(persons.FillItemList(&list));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItemData(1), 100001UL);

    // Without a list the call reports false instead of failing.
    EXPECT_FALSE(persons.FillItemList(nullptr));
}

TEST_F(SetsTest, TotalCountAndNameOfAnIdentifier)
{
    addPersons({100000, 100001, 100002});
    CPersonsSet all(&doc, &db);
    EXPECT_EQ(all.GetTotalCount(), 3);  // opened with its defaults
    CPersonsSet some(&doc, &db);
    some.m_strFilter = QStringLiteral("ID > 100000");
    some.Open();
    EXPECT_EQ(some.GetTotalCount(), 2);
    CPersonsSet none(&doc, &db);
    none.m_strFilter = QStringLiteral("ID = 0");
    none.Open();
    EXPECT_EQ(none.GetTotalCount(), 0);

    CPersonsSet names(&doc, &db);
    // The set was not opened before: FindName does that itself and moves to the record it finds.
    EXPECT_EQ(names.FindName(100001), QStringLiteral("P100001, Vor"));
    EXPECT_EQ(names.m_ID, 100001);
    // An unknown identifier gives an empty name, not an error.
    EXPECT_EQ(names.FindName(4711), QString());
    EXPECT_EQ(names.m_ID, 100001);  // a failed search does not move
}

// ---------------------------------------------------------------------------
// Error display

TEST(DaoErrorDisplay, DescriptionAndNumberOrTheScodeParts)
{
    zortest::ScriptedUiPort ui;
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("   (3022)")));
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("SCODE_CODE      = 3051")));
    ui.ExpectBox(zortest::Expect());  // no exception at all
    // EngineErrorOf catches the exception and hands back its number, so no box appears and the
    // first scripted one is still waiting.
    const int error = EngineErrorOf([] { zor::dao::ThrowEngineError(zor::dao::errLocked); });
    ASSERT_EQ(error, 3260);
    try {
        zor::dao::ThrowEngineError(zor::dao::errDuplicateKey);
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].text, e.m_pErrorInfo->m_strDescription + QStringLiteral("   (3022)"));
        EXPECT_EQ(ui.Boxes()[0].type, MB_OK);
    }

    // Built by hand with nothing but its code set, so there is no engine description to show and
    // the parts of the code are listed instead.
    CDaoException bare;
    bare.m_scode = CDaoException::ScodeOf(3051);
    DisplayDaoException(&bare);
    ASSERT_EQ(ui.Boxes().size(), 2);
    // The last number follows from the parts: severity 1 in the top bit, facility 10 shifted left
    // by 16 bits (655360) and code 3051 make 2148142059, which as a signed 32-bit number is
    // -2146825237.
    EXPECT_EQ(ui.Boxes()[1].text.toStdString(),
              std::string("ERROR:CDaoException\n\nSCODE_CODE      = 3051\nSCODE_FACILITY  = 10\n"
                          "SCODE_SEVERITY  = 1\nResultFromScode = -2146825237\n"));

    // A null pointer still leads to a box, the third one, so the failure does not go unnoticed.
    DisplayDaoException(nullptr);
    EXPECT_EQ(ui.Boxes().size(), 3);
}
