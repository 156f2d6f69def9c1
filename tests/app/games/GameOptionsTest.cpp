// The game options without a window: the [Tables] rows following the table
// range (occupations and blocks kept, occupied tables never dropped), values
// from the profile and from the file's Flags2 word, the hint bits of a save,
// the doubles cleared with "Keine Doppel- und Mixedspiele", the reset and
// the start-time examples.

#include "games/GameOptions.h"

#include "app/games/GameListFixture.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/gameopts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace gameopts;

namespace {

// The default comes back when the entry is missing, so a caller that passes a value no test
// stores, such as -7, can tell "not written" from a stored 0.
int goProfile(const char* section, const char* name, int def)
{
    CRegistry reg;
    return int(reg.GetProfileInt(QString::fromLatin1(section), QString::fromLatin1(name), def));
}

// Writes to ViewMatches only; StartTimeFormat is read from Settings and can't be prepared with
// this helper.
void goWrite(const char* name, int value)
{
    CRegistry reg;
    reg.WriteProfileInt(QStringLiteral("ViewMatches"), QString::fromLatin1(name), value);
}

// The games of the list fixture stand at tables 1, 3 and 5.
class GameOptionsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings outlive a single test, so they are cleared before the document opens and again
        // in TearDown; the tests count on default values.
        zortest::ResetSettings();
        open(TOURNEY_KIND_INDIVIDUAL);
    }
    // Also called from a test that needs another tournament kind, which then replaces the
    // individual tournament opened by SetUp. It returns void because ASSERT_TRUE requires that.
    void open(int kind, const QString& extraSql = QString())
    {
        // The new file takes the same name, so the previous document has to let go of its database
        // first.
        if (doc)
            doc->CloseDatabase();
        path = gamelisttest::MakeGamesFile(QStringLiteral("Optionen.zorx"), kind);
        // Extra rows go in before the document opens, so it finds them there from the start.
        if (!extraSql.isEmpty())
            zortest::ExecRaw(path, extraSql);
        doc = std::make_unique<CZorDoc>();
        // The unique_ptr owns the document, which therefore must not delete itself.
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    void TearDown() override
    {
        // Fails the test if a scripted answer was left over, that is, if an expected message box
        // never came up.
        ui.VerifyAllUsed();
        doc->CloseDatabase();
        doc.reset();
        zortest::ResetSettings();
    }
    // "number:MatchID:Blocked" of every [Tables] row, in number order.
    QString tables() const
    {
        // Reads the file itself, not the document's state. A free table gives "2::0", an occupied
        // one "1:1005:0" and a blocked one "7::-1"; IfNull is needed because joining with NULL
        // would make the whole row NULL. The inner ORDER BY sets the order of the joined text.
        return zortest::QueryRawText(
            path,
            QStringLiteral("SELECT group_concat(t, ' ') FROM (SELECT TableNum || ':' || IfNull(MatchID, '') || ':' || "
                           "IfNull(Blocked, 0) AS t FROM Tables ORDER BY TableNum)"));
    }
    // Changes the file behind the document's back. After an update of Configuration the tests call
    // Requery on the tourney set, or the document would go on with the old record.
    void sql(const QString& s) const { zortest::ExecRaw(path, s); }
    // Tables 1 to 12 as a call would leave them: games 1005, 1004, 1006 at 1, 3, 5; table 7 blocked.
    void twelveTables() const
    {
        // Builds one INSERT with twelve rows: n = 1 gives "(1, 1005, 0, 0)" and n = 7 gives ",(7,
        // NULL, -1, 0)". The match numbers must agree with Table1 in the fixture's games.
        QString rows;
        for (int n = 1; n <= 12; ++n) {
            const QString match = n == 1   ? QStringLiteral("1005")
                                  : n == 3 ? QStringLiteral("1004")
                                  : n == 5 ? QStringLiteral("1006")
                                           : QStringLiteral("NULL");
            rows += QStringLiteral("%1(%2, %3, %4, 0)")
                        .arg(rows.isEmpty() ? QString() : QStringLiteral(","), QString::number(n), match,
                             n == 7 ? QStringLiteral("-1") : QStringLiteral("0"));
        }
        // Deleting first lets a test call this repeatedly and start from the same twelve rows each
        // time.
        sql(QStringLiteral("DELETE FROM Tables; INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES ") +
            rows + QStringLiteral(";"));
    }

    // Declared ahead of doc, so it is destroyed after it.
    zortest::ScriptedUiPort ui;
    QString path;
    std::unique_ptr<CZorDoc> doc;
};

// --- The table range and [Tables] ------------------------------------------------

TEST_F(GameOptionsFile, ShrinkingTheRangeKeepsOccupationsAndBlocks)
{
    twelveTables();
    CGameOptions options(doc.get(), PageKind::Individual);
    GameOptionValues initial = options.ReadProfile();
    EXPECT_EQ(initial.firstTable, 1);
    EXPECT_EQ(initial.lastTable, 12);
    GameOptionValues shown = initial;
    // Tables 11 and 12 fall away, and both are free, so the change is allowed. Save finds out what
    // to write by comparing shown with initial.
    shown.lastTable = 10;
    EXPECT_TRUE(options.CheckTables(1, 10).isEmpty());
    bool ok = false;
    const long word = options.Save(shown, initial, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(word, kTableRangeHint);
    // Exactly two rows are gone; the games at 1, 3 and 5 and the block on 7 survive the new range.
    EXPECT_EQ(tables(), QStringLiteral("1:1005:0 2::0 3:1004:0 4::0 5:1006:0 6::0 7::-1 8::0 9::0 10::0"));
    EXPECT_EQ(goProfile("ViewMatches", "LastTable", 0), 10);
}

// Each case leaves at least one of the occupied tables 1, 3 and 5 outside the range. 1 to 4 loses
// 5, 2 to 12 loses 1, and 4 to 4 loses all three, which the message lists in ascending order.
TEST_F(GameOptionsFile, RangeDroppingAnOccupiedTableIsRefusedAndWritesNothing)
{
    struct Case
    {
        const char* what;
        int first, last;
        const char* occupied;
    };
    const Case cases[] = {
        {"last below a game", 1, 4, "5"},
        {"first above games", 2, 12, "1"},
        {"both ends", 4, 4, "1, 3, 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twelveTables();
        const QString before = tables();
        CGameOptions options(doc.get(), PageKind::Individual);
        const QString message = options.CheckTables(c.first, c.last);
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.occupied))) << message.toStdString();
        GameOptionValues initial = options.ReadProfile(), shown = initial;
        shown.firstTable = c.first;
        shown.lastTable = c.last;
        // Starts as true so that the check below proves Save itself set it to false.
        bool ok = true;
        EXPECT_EQ(options.Save(shown, initial, &ok), 0);
        EXPECT_FALSE(ok);
        EXPECT_EQ(tables(), before);
        // Getting -1 back means the entry does not exist: a refused range reaches neither [Tables]
        // nor the profile.
        EXPECT_EQ(goProfile("ViewMatches", "LastTable", -1), -1);
    }
}

// Occupation is restored from Table1 of the games, not just carried over from the old [Tables]
// rows.
TEST_F(GameOptionsFile, AGameStandingAtATableWithoutItsRowGetsItBack)
{
    // Only tables 1 and 2 stored, table 1 lost its occupation: games stand at 1, 3 and 5.
    sql(QStringLiteral("DELETE FROM Tables; INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, NULL, "
                       "0, 0), (2, NULL, -1, 0);"));
    CGameOptions options(doc.get(), PageKind::Individual);
    // The stored range drops table 3 and 5 from the view of [Tables], but games stand there.
    EXPECT_FALSE(options.CheckTables(1, 2).isEmpty());
    // Table 1 gets 1005 back, 3 and 5 are created with their games, 4 and 6 are created free, and
    // table 2 keeps its block.
    ASSERT_TRUE(options.RebuildTables(1, 6));
    EXPECT_EQ(tables(), QStringLiteral("1:1005:0 2::-1 3:1004:0 4::0 5:1006:0 6::0"));
}

TEST_F(GameOptionsFile, RangeChecks)
{
    struct Case
    {
        int first, last;
        bool refused;
        const char* bounds;  // of the message: the first table from 1, the last from the first, up to 64
    };
    // The first table is checked before the last, as 65 to 65 shows: it names the bounds 1 and 64,
    // not 65 and 64. With 7 to 6 the first is valid, so the last must lie between 7 and 64. A
    // range of one table is allowed, even at 64.
    const Case cases[] = {{1, 12, false, ""},        {0, 12, true, "1 und 64"}, {1, 65, true, "1 und 64"},
                          {7, 6, true, "7 und 64"},  {5, 5, false, ""},         {64, 64, false, ""},
                          {65, 65, true, "1 und 64"}};
    // With no game at a table, a refusal can come from the number bounds alone.
    sql(QStringLiteral("UPDATE Games SET Table1 = NULL; DELETE FROM Tables;"));
    CGameOptions options(doc.get(), PageKind::Individual);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "-" << c.last);
        const QString message = options.CheckTables(c.first, c.last);
        EXPECT_EQ(!message.isEmpty(), c.refused);
        if (c.refused) {
            EXPECT_EQ(
                message,
                // The range message of the dialogs' number fields, with the table bounds.
                QStringLiteral("Bitte geben Sie eine ganze Zahl zwischen %1 ein.").arg(QString::fromUtf8(c.bounds)));
        }
    }
}

// ReadProfile does more than read here: finding no rows in [Tables], it creates tables 3 to 6 in
// the file from the profile's range.
TEST_F(GameOptionsFile, ATournamentWithoutTablesGetsTheProfilesRange)
{
    sql(QStringLiteral("UPDATE Games SET Table1 = NULL; DELETE FROM Tables;"));
    goWrite("FirstTable", 3);
    goWrite("LastTable", 6);
    const GameOptionValues v = CGameOptions(doc.get(), PageKind::Individual).ReadProfile();
    EXPECT_EQ(v.firstTable, 3);
    EXPECT_EQ(v.lastTable, 6);
    EXPECT_EQ(tables(), QStringLiteral("3::0 4::0 5::0 6::0"));
}

// --- Values, hints and the file's flags ----------------------------------------

TEST_F(GameOptionsFile, EachChangedValueWritesItselfAndAddsItsHint)
{
    struct Case
    {
        const char* name;
        std::function<void(GameOptionValues&)> change;
        const char* section;
        int stored;
        long word;
    };
    // Each change must differ from the default, or Save would see no difference. That is why
    // MarkNotValued, ShowOnlyRequiredSets and SyncColumns are switched off while the other flags
    // are switched on.
    const Case cases[] = {
        {"AutoTableMode", [](GameOptionValues& v) { v.autoTableMode = true; }, "ViewMatches", 1, hint::CallableList},
        {"ShowFreeTables", [](GameOptionValues& v) { v.showFreeTables = true; }, "ViewMatches", 1, hint::CurrentList},
        {"ColorSameClubs", [](GameOptionValues& v) { v.colorSameClubs = 0xFF; }, "ViewMatches", 0xFF, hint::GameLists},
        {"MarkNotValued", [](GameOptionValues& v) { v.markNotValued = false; }, "ViewMatches", 0, hint::FinishedList},
        {"StartTimeFormat", [](GameOptionValues& v) { v.startTimeFormat = 1; }, "Settings", 1, kStartTimeHint},
        {"SetInputMode", [](GameOptionValues& v) { v.setInputMode = 2; }, "ViewMatches", 2, kSetInputHint},
        {"ShowOnlyRequiredSets", [](GameOptionValues& v) { v.showOnlyRequiredSets = false; }, "ViewMatches", 0,
         kRequiredSetsHint},
        {"PrintWhenCalled", [](GameOptionValues& v) { v.printWhenCalled = true; }, "ViewMatches", 1, kPrintHint},
        {"SyncColumns", [](GameOptionValues& v) { v.syncColumns = false; }, "ViewMatches", 0, hint::GameLists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored, so initial holds the defaults again and a single
        // field differs.
        zortest::ResetSettings();
        CGameOptions options(doc.get(), PageKind::Individual);
        const GameOptionValues initial = options.ReadProfile();
        GameOptionValues shown = initial;
        c.change(shown);
        EXPECT_EQ(options.Save(shown, initial), c.word);
        EXPECT_EQ(goProfile(c.section, c.name, -7), c.stored);
        // Nothing else was written.
        EXPECT_EQ(goProfile("ViewMatches", "MarkSameClubs", -7), -7);
    }
    // The format also reached the document, and it stays there although the later cases reset the
    // profile.
    EXPECT_EQ(doc->GetStartTimeFormat(), 1);
}

// LoadFile lays the file's values over those already in v. Flags are taken over as they stand, so
// a cleared bit switches off an option that is on by default, such as syncColumns in the first
// case.
TEST_F(GameOptionsFile, LoadingFromTheFileDecodesFlags2)
{
    struct Case
    {
        const char* what;
        long long flags;
        std::function<bool(const GameOptionValues&)> holds;
    };
    const Case cases[] = {
        {"nothing set", 0,
         [](const GameOptionValues& v) {
             return !v.markNotCallable && !v.syncColumns && v.startTimeFormat == 0 && v.setInputMode == 0 &&
                    !v.printRefereeExtended;
         }},
        {"marks and sync",
         flags2::MarkNotCallable | flags2::MarkSameClubs | flags2::SyncColumns | flags2::SyncCompetitions,
         [](const GameOptionValues& v) {
             return v.markNotCallable && v.markSameClubs && !v.markNotValued && v.syncColumns && v.syncCompetitions;
         }},
        {"start time 3", flags2::StartTimeOnly, [](const GameOptionValues& v) { return v.startTimeFormat == 3; }},
        {"sets never", flags2::SetInputNever, [](const GameOptionValues& v) { return v.setInputMode == 2; }},
        {"extended referee paper, new bit", flags2::RefereeExtended,
         [](const GameOptionValues& v) { return v.printRefereeExtended == 1; }},
        {"extended referee paper, old bit", flags2::RefereeExtendedOld,
         [](const GameOptionValues& v) { return v.printRefereeExtended == 1; }},
        {"print when called", flags2::PrintWhenCalled,
         [](const GameOptionValues& v) { return v.printWhenCalled && !v.printRefereeExtended; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Flags2 is written as a signed 32-bit number. A word with the top bit set, 0x80000000,
        // goes in as -2147483648; the step through quint32 keeps the bits as they are.
        sql(QStringLiteral("UPDATE Configuration SET Flags2 = %1, ColorSameClubs = 255;")
                .arg(qint32(quint32(c.flags))));
        doc->GetTourneySet()->Requery();
        CGameOptions options(doc.get(), PageKind::Individual);
        GameOptionValues v = options.ReadProfile();
        ASSERT_TRUE(options.LoadFile(v));
        EXPECT_TRUE(c.holds(v));
        EXPECT_EQ(v.colorSameClubs, 255u);
        EXPECT_EQ(v.colorNotValued, kColorNotValued);  // null field: as shown
    }
}

// With a document the table range belongs to the tournament, so 1 to 9 stays although the profile
// says 2 to 40. ShowFreeTables shows that other values are still loaded.
TEST_F(GameOptionsFile, LoadingFromTheProfileKeepsTheFilesTables)
{
    goWrite("FirstTable", 2);
    goWrite("LastTable", 40);
    goWrite("ShowFreeTables", 1);
    CGameOptions options(doc.get(), PageKind::Individual);
    GameOptionValues shown;
    shown.firstTable = 1;
    shown.lastTable = 9;
    options.LoadProfile(shown);
    EXPECT_TRUE(shown.showFreeTables);
    EXPECT_EQ(shown.firstTable, 1);
    EXPECT_EQ(shown.lastTable, 9);
    // Without a document there are no tables to protect, and the same call now takes the range
    // from the profile.
    CGameOptions without(nullptr, PageKind::Common);
    without.LoadProfile(shown);
    EXPECT_EQ(shown.firstTable, 2);
    EXPECT_EQ(shown.lastTable, 40);
}

// --- Team tournaments ----------------------------------------------------------

TEST_F(GameOptionsFile, NoTeamDoublesClearsEveryDoubleOfEveryLineUp)
{
    // The second line-up leaves Double2_ID1 and Double5_ID2 NULL, so partly filled line-ups are
    // covered too.
    open(TOURNEY_KIND_TEAM,
         QStringLiteral(
             "INSERT INTO Persons (ID, Name) VALUES (11, 'A'), (12, 'B'), (13, 'C'), (14, 'D'), (15, 'E'), (21, 'F'), "
             "(22, 'G'), (23, 'H');"
             "INSERT INTO TeamSelections (ID, Single1_ID, Double1_ID1, Double1_ID2, Double2_ID1, Double5_ID2) VALUES "
             "(1, 11, 12, 13, 14, 15), (2, 21, 22, 23, NULL, NULL);"));
    CGameOptions options(doc.get(), PageKind::Team);
    const GameOptionValues initial = options.ReadProfile();
    EXPECT_EQ(initial.tablesPerMatch, 1);
    GameOptionValues shown = initial;
    shown.noTeamDouble = true;
    shown.endOfMatchMode = 1;
    shown.tablesPerMatch = 2;
    // Three values changed, but the word holds just the bit for the tables per match; the other
    // two are stored without adding one.
    EXPECT_EQ(options.Save(shown, initial), kTablesPerMatchHint);
    // Before the save this query would give "11/121415 21/22". Afterwards the part behind each
    // slash is empty, while the singles 11 and 21 remain.
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(IfNull(Single1_ID, '') || '/' || "
                                                         "IfNull(Double1_ID1, '') || IfNull(Double2_ID1, '') || "
                                                         "IfNull(Double5_ID2, ''), ' ') FROM TeamSelections")),
              QStringLiteral("11/ 21/"));
    EXPECT_EQ(doc->GetTablesPerMatch(), 2);
    EXPECT_EQ(goProfile("ViewMatches", "NoTeamDouble", 0), 1);
    EXPECT_EQ(goProfile("ViewMatches", "EndOfMatchMode", 0), 1);
}

// --- Reset and start times -------------------------------------------------------

TEST_F(GameOptionsFile, ResetTakesTheTableCountAndKeepsOccupiedTables)
{
    twelveTables();
    sql(QStringLiteral("UPDATE Configuration SET TableCount = 16;"));
    doc->GetTourneySet()->Requery();
    // A value other than the default, so that showFreeTables being false below is the work of
    // Reset.
    goWrite("ShowFreeTables", 1);
    CGameOptions options(doc.get(), PageKind::Individual);
    GameOptionValues values;
    // The values passed in are filled by Reset, so the caller can show them without reading the
    // profile again.
    EXPECT_EQ(options.Reset(values), kResetHint);
    EXPECT_EQ(values.lastTable, 16);
    EXPECT_FALSE(values.showFreeTables);
    EXPECT_EQ(goProfile("ViewMatches", "LastTable", 0), 16);
    // Growing from 12 to 16 adds four free rows. Reset clears options, but not occupations or the
    // block on table 7.
    EXPECT_EQ(tables(), QStringLiteral("1:1005:0 2::0 3:1004:0 4::0 5:1006:0 6::0 7::-1 8::0 9::0 10::0 11::0 12::0 "
                                       "13::0 14::0 15::0 16::0"));
}

// A count of 4 would drop table 5, where game 1006 stands. Reset then reports it and leaves
// [Tables] alone.
TEST_F(GameOptionsFile, ResetThatWouldDropOccupiedTablesSaysSoAndKeepsThem)
{
    twelveTables();
    sql(QStringLiteral("UPDATE Configuration SET TableCount = 4;"));
    doc->GetTourneySet()->Requery();
    const QString before = tables();
    // The answer has to be queued before Reset runs, because the message comes up during that
    // call; TearDown checks that it was used.
    ui.Answer(IDOK, zortest::Expect::Id(IDS_GO_TABLES_OCCUPIED));
    GameOptionValues values;
    CGameOptions(doc.get(), PageKind::Individual).Reset(values);
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(values.lastTable, 12);  // the page shows what [Tables] holds
}

// A tournament of one day offers four forms, from the full date down to the time alone. The
// weekday "So" depends on the start date, 13.12.2026 being a Sunday.
TEST_F(GameOptionsFile, StartTimeExamplesFollowTheTournamentsDays)
{
    sql(QStringLiteral(
        "UPDATE Configuration SET TourneyStartDate = 46369.0, TourneyEndDate = 46369.0;"));  // 13.12.2026
    doc->GetTourneySet()->Requery();
    CGameOptions options(doc.get(), PageKind::Individual);
    EXPECT_EQ(options.StartTimeExamples(),
              QStringList({QStringLiteral("13.12.2026 13:30"), QStringLiteral("13.12 13:30"),
                           QStringLiteral("So 13:30"), QStringLiteral("13:30")}));
    // One day later as the end makes it a tournament of two days, and one of the four examples is
    // no longer offered.
    sql(QStringLiteral("UPDATE Configuration SET TourneyEndDate = 46370.0;"));
    doc->GetTourneySet()->Requery();
    EXPECT_EQ(options.StartTimeExamples().size(), 3);
}

}  // namespace
