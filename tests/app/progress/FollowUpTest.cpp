// Follow-up and loser competitions of a finished group stage: names and
// stage texts, group counts, place ranges with their offsets, the fill of the
// qualifiers and of the non-qualified with and without retired players.

#include "ProgressTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompetitionsSet.h"

#include <gtest/gtest.h>

using namespace progresstest;

namespace {

// Stage 1 "Herren A": two groups (11, 12) of eleven, four qualify from each,
// six of each go to the first loser competition and one to the second. The
// follow-up plays single elimination. Entries 1101-1111 and 1201-1211 have
// the rank of their last two digits; persons share the entry's number.
QString TwoGroupsWithLosers()
{
    // Each group's eleven ranks split into 4 qualifiers, 6 for the first loser competition and 1
    // for the second ('6;1;'), so the two groups supply 8, 12 and 2 entries. The counts and place
    // ranges expected by the tests below follow from these numbers.
    QString sql = QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType, ParticipCnt, Status,"
        " NextPlayMode, NextWinSets, LooserRounds, RankOffset, TourneyStage, Sex) VALUES"
        " (1, 'Herren A', 'Herren A', 1, 3, 2, 0, 22, 1, 0, 3, -1, 0, 1, 'm');"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status, WinnerCnt, LooserCnts) VALUES"
        " (11, 'Gruppe 1', 1, 1, 11, 1, 4, '6;1;'), (12, 'Gruppe 2', 1, 2, 11, 1, 4, '6;1;');"
        "INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');");
    for (int g = 1; g <= 2; ++g)
        for (int r = 1; r <= 11; ++r) {
            // Group 2, rank 11 gives 1000 + 200 + 11 = 1211. The hundreds digit names the group
            // and the last two digits the rank, so an expected ID can be read without looking it
            // up.
            const int id = 1000 + 100 * g + r;
            // The same number serves as person ID, entry ID and PartID1 of the stage's entries.
            // Entries of a follow-up are rows with IDs of their own, so the tests find them by
            // CompID and PartID1. The arg call with three strings replaces the placeholders in a
            // single pass.
            sql += QStringLiteral("INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (%1, 'P%1', 'x', 7);"
                                  "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Rank, Position, "
                                  "PlayerID, Registered)"
                                  " VALUES (%1, 'P%1', 1, %2, %1, %3, %3, 'F%1', -1);")
                       .arg(QString::number(id), QString::number(10 + g), QString::number(r));
        }
    return sql;
}

QString Names(ProgressFile& file)
{
    // The inner select sorts by ID before the names are joined, so the expected text can list the
    // competitions in a fixed order.
    return file.Text(
        QStringLiteral("SELECT group_concat(Name, ' | ') FROM (SELECT Name FROM Competitions ORDER BY ID)"));
}

}  // namespace

// Creating writes the follow-up and the loser competitions, and the two fill calls then enter the
// players. The names and counts are read only after both fills.
TEST(FollowUp, NamesPlaceRangesAndOffsetsOfAStageWithTwoLoserCompetitions)
{
    ProgressFile file(QStringLiteral("followup_losers"), TOURNEY_KIND_INDIVIDUAL, TwoGroupsWithLosers());
    CMatchesAdminEx admin(&file.Doc());
    long next = 0;
    QList<long> loosers;
    // The IDs come back through next and loosers, and the fill calls below take them from there.
    // The assertion stops the test here because nothing later makes sense without them.
    ASSERT_EQ(admin.CreateNextCompetitions(1, next, loosers, false), 1);
    // An assertion and not an expectation, since loosers[0] and loosers[1] are indexed below.
    ASSERT_EQ(loosers.size(), 2);
    EXPECT_TRUE(admin.FillNextCompetition(1, next));
    EXPECT_TRUE(admin.FillLooserCompetitions(1, loosers));

    struct Case
    {
        long comp;
        const char* name;
        const char* part;
        const char* participants;
        const char* rankOffset;
        const char* prevOffset;
    };
    // Each range starts after the places already given away. The 8 qualifiers take 1 to 8; the 2 *
    // 6 = 12 of the first loser competition start at offset 8 and end at 20; the 2 * 1 = 2 of the
    // second start at offset 20 and end at 22.
    const Case cases[] = {
        {next, "Herren A (1.-8. Platz)", "1.-8. Platz", "8", "0", "0"},
        {loosers[0], "Herren A (9.-20. Platz)", "9.-20. Platz", "12", "8", "8"},
        {loosers[1], "Herren A (21.-22. Platz)", "21.-22. Platz", "2", "20", "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), c.comp, QStringLiteral("Name")), QString::fromUtf8(c.name));
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), c.comp, QStringLiteral("PartCompetition")),
                  QString::fromUtf8(c.part));
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), c.comp, QStringLiteral("ParticipCnt")),
                  QString::fromUtf8(c.participants));
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), c.comp, QStringLiteral("RankOffset")),
                  QString::fromUtf8(c.rankOffset));
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), c.comp, QStringLiteral("PrevOffset")),
                  QString::fromUtf8(c.prevOffset));
        // The finished stage has TourneyStage 1, and the loser competitions count as stage 2 just
        // like the follow-up of the qualifiers.
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), c.comp, QStringLiteral("TourneyStage")),
                  QStringLiteral("2"));
    }
    // The finished stage is renamed as well: the plain "Herren A" from the setup gains a stage
    // text once something follows it.
    EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), 1, QStringLiteral("Name")),
              QStringLiteral("Herren A (Vorrunde)"));
    EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), 1, QStringLiteral("NextCompID")), QString::number(next));
    // The list ends with a semicolon after its last ID, in the same form as LooserCnts.
    EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), 1, QStringLiteral("LooserCompIDList")),
              QStringLiteral("%1;%2;").arg(QString::number(loosers[0]), QString::number(loosers[1])));

    // Who went where, with the rank within the part of the group they come from.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(PartID1, ',') FROM (SELECT PartID1 FROM CompPlayers WHERE "
                                       "CompID = %1 ORDER BY PartID1)")
                            .arg(next)),
              QStringLiteral("1101,1102,1103,1104,1201,1202,1203,1204"));
    // Rank 11 is the first rank of its part of the group, because 4 qualifiers and 6 entries of
    // the first loser competition come before it. The entry therefore holds rank 1 with offset 10,
    // and the two add up to the old rank: 1111 reads 1/1+10.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(PartID1 || ':' || PrevGroupNum || '/' || PrevGroupRank || "
                                       "'+' || PrevRankOffset, ',') FROM "
                                       "(SELECT * FROM CompPlayers WHERE CompID = %1 ORDER BY PartID1)")
                            .arg(loosers[1])),
              QStringLiteral("1111:1/1+10,1211:2/1+10"));
    // The PlayerID of the stage's entries must be carried over to all 12 new rows. The percent
    // sign in the LIKE pattern is not followed by a digit, so arg leaves it alone.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM CompPlayers WHERE CompID = %1 AND PlayerID LIKE 'F%'")
                           .arg(loosers[0])),
              12);
}

// The place range replaces a stage text in parentheses; a name without one
// takes it as it stands, with nothing put between.
TEST(FollowUp, APlaceRangeFollowsTheNameUpToItsStageText)
{
    // "Endrunde" is a stage text and is replaced, while "gemischt" is not one and stays in front
    // of the range.
    const struct
    {
        const char* name;
        const char* named;
    } cases[] = {
        {"Herren A (Endrunde)", "Herren A (1.-8. Platz)"},
        {"Herren A", "Herren A(1.-8. Platz)"},
        {"Herren A (gemischt)", "Herren A (gemischt)(1.-8. Platz)"},
    };
    ProgressFile file(QStringLiteral("followup_placestext"), TOURNEY_KIND_INDIVIDUAL, TwoGroupsWithLosers());
    CMatchesAdminEx admin(&file.Doc());
    long next = 0;
    QList<long> loosers;
    ASSERT_EQ(admin.CreateNextCompetitions(1, next, loosers, false), 1);
    // The fill enters the eight qualifiers first, matching the range 1 to 8 that the cases expect.
    ASSERT_TRUE(admin.FillNextCompetition(1, next));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is overwritten in every round, so no case starts from the text that
        // SetPlacesText left in the one before.
        file.Sql(QStringLiteral("UPDATE Competitions SET Name = '%1' WHERE ID = %2;")
                     .arg(QString::fromUtf8(c.name), QString::number(next)));
        // SetPlacesText works on a set the caller has opened. It is opened only after the UPDATE,
        // so that it reads the name of this case, and closed again before the result is checked.
        CCompetitionsSet all(&file.Doc(), file.Doc().GetDatabase());
        all.Open();
        admin.SetPlacesText(next, all);
        all.Close();
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), next, QStringLiteral("Name")), QString::fromUtf8(c.named));
    }
}

// One file is used throughout, so every run meets the entries of the run before. A retired
// player's rank is not handed down: 1106 is second among ranks 5 to 10 (6 - 4 = 2) and keeps that
// 2 after 1105 has gone.
TEST(FollowUp, RunningAgainKeepsEntriesAndRetiredPlayersAreLeftOutWithTheirRanksUsed)
{
    ProgressFile file(QStringLiteral("followup_again"), TOURNEY_KIND_INDIVIDUAL, TwoGroupsWithLosers());
    CMatchesAdminEx admin(&file.Doc());
    long next = 0;
    QList<long> loosers;
    ASSERT_EQ(admin.CreateNextCompetitions(1, next, loosers, false), 1);
    ASSERT_TRUE(admin.FillLooserCompetitions(1, loosers));
    // Pairs of row ID and person taken after the first fill. They are compared at the end to show
    // that later runs kept the rows and did not delete and insert them again.
    const QString firstIDs = file.Text(QStringLiteral("SELECT group_concat(ID || '=' || PartID1, ',') FROM (SELECT * "
                                                      "FROM CompPlayers WHERE CompID IN (%1, %2) ORDER BY ID)")
                                           .arg(QString::number(loosers[0]), QString::number(loosers[1])));

    struct Case
    {
        const char* what;
        const char* retired;  // entries that retired before this run
        long first;           // entries of the first loser competition
        long second;
        const char* secondName;
    };
    // The cases build on each other, because a retirement is never taken back. With 1105 out, the
    // first loser competition has 11 entries, so the second starts at 8 + 11 + 1 = 20 and ends at
    // 21. With 1111 and 1211 out as well, the second has nobody, and its name shows a stage text
    // in place of a range.
    const Case cases[] = {
        {"again without change", "", 12, 2, "Herren A (21.-22. Platz)"},
        {"rank 5 of group 1 retired", "1105", 11, 2, "Herren A (20.-21. Platz)"},
        {"both last ranks retired too", "1105, 1111, 1211", 11, 0, "Herren A (Endrunde)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case retires nobody, and its empty text would leave the IN list without any
        // ID, so the update is skipped.
        if (*c.retired)
            file.Sql(QStringLiteral("UPDATE CompPlayers SET HasGivenUp = -1 WHERE ID IN (%1);")
                         .arg(QString::fromUtf8(c.retired)));
        // next and loosers still hold the IDs of the earlier run when they are passed in. The size
        // check at the end of the loop shows that the list is not simply appended to.
        ASSERT_EQ(admin.CreateNextCompetitions(1, next, loosers, false), 1);
        ASSERT_TRUE(admin.FillNextCompetition(1, next));
        ASSERT_TRUE(admin.FillLooserCompetitions(1, loosers));
        EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM CompPlayers WHERE CompID = %1").arg(loosers[0])),
                  c.first);
        EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM CompPlayers WHERE CompID = %1").arg(loosers[1])),
                  c.second);
        // The count is written even when nobody was entered.
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), loosers[1], QStringLiteral("ParticipCnt")),
                  QString::number(c.second));
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), loosers[1], QStringLiteral("Name")),
                  QString::fromUtf8(c.secondName));
        // Rank 6 of group 1 keeps its place range rank whether or not rank 5 plays.
        EXPECT_EQ(file.Text(QStringLiteral("SELECT PrevGroupRank FROM CompPlayers WHERE CompID = %1 AND PartID1 = 1106")
                                .arg(loosers[0])),
                  QStringLiteral("2"));
        EXPECT_EQ(loosers.size(), 2);
    }
    // Entries that stayed kept their identifiers.
    const QString laterIDs =
        file.Text(QStringLiteral("SELECT group_concat(ID || '=' || PartID1, ',') FROM (SELECT * FROM CompPlayers WHERE "
                                 "CompID IN (%1, %2) AND PartID1 <> 1105 ORDER BY ID)")
                      .arg(QString::number(loosers[0]), QString::number(loosers[1])));
    // Whole pairs are compared, not parts of the text. The check goes one way: a pair that appears
    // only later fails, while one that has disappeared, such as that of 1111, does not. An empty
    // later list would fail too, because splitting it yields one empty element that the first list
    // does not contain.
    for (const QString& pair : laterIDs.split(QLatin1Char(',')))
        EXPECT_TRUE(firstIDs.split(QLatin1Char(',')).contains(pair)) << pair.toStdString();
}

// These stages have groups but no entries, so names and group counts are settled by
// CreateNextCompetitions alone and no fill is run.
TEST(FollowUp, StageTextsAndGroupCounts)
{
    struct Case
    {
        const char* what;
        const char* name;
        int groups;
        // Inserted into the SQL without quotes, so that "NULL" becomes a real null and leaves the
        // number of groups to be worked out.
        const char* nextGroupCnt;  // "NULL" or a number
        int nextMode;
        int winnersPerGroup;
        const char* stageName;
        const char* nextName;
        const char* nextGroups;
    };
    // A given NextGroupCnt is taken as it is. Otherwise 8 groups with 2 qualifiers each give 4
    // groups, half as many; with 1 qualifier each there are only 8 players, and the result is 2.
    // No qualifiers at all still give 1. In these cases a follow-up with several groups is a
    // "Zwischenrunde", while one group or an elimination is the "Endrunde". A second intermediate
    // round makes the first one take the number 1.
    const Case cases[] = {
        {"elimination after groups", "Herren A", 2, "NULL", PLAY_MODE_KO, 2, "Herren A (Vorrunde)",
         "Herren A (Endrunde)", ""},
        {"one group follows", "Herren A", 2, "1", PLAY_MODE_GROUPS, 2, "Herren A (Vorrunde)", "Herren A (Endrunde)",
         "1"},
        {"eight groups, half of them", "Herren A", 8, "NULL", PLAY_MODE_GROUPS, 2, "Herren A (Vorrunde)",
         "Herren A (Zwischenrunde)", "4"},
        {"eight groups, too few qualifiers", "Damen", 8, "NULL", PLAY_MODE_GROUPS, 1, "Damen (Vorrunde)",
         "Damen (Zwischenrunde)", "2"},
        {"never fewer than one group", "Damen", 4, "NULL", PLAY_MODE_GROUPS, 0, "Damen (Vorrunde)", "Damen (Endrunde)",
         "1"},
        {"intermediate round numbered", "Herren A (Zwischenrunde)", 4, "2", PLAY_MODE_GROUPS, 2,
         "Herren A (1. Zwischenrunde)", "Herren A (2. Zwischenrunde)", "2"},
        {"second intermediate round", "Herren A (2. Zwischenrunde)", 4, "2", PLAY_MODE_GROUPS, 2,
         "Herren A (2. Zwischenrunde)", "Herren A (3. Zwischenrunde)", "2"},
        {"sex mark is no stage", "Jugend (gemischt)", 2, "NULL", PLAY_MODE_KO, 2, "Jugend (gemischt) (Vorrunde)",
         "Jugend (gemischt) (Endrunde)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString sql =
            QStringLiteral(
                "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType, NextPlayMode, "
                "NextGroupCnt, TourneyStage) VALUES (1, '%1', '%1', 1, 3, %2, 0, %3, %4, 1);")
                .arg(QString::fromUtf8(c.name), QString::number(c.groups), QString::number(c.nextMode),
                     QString::fromUtf8(c.nextGroupCnt));
        // WinnerCnt is the only source for the number of qualifiers here, as no players are
        // inserted.
        for (int g = 1; g <= c.groups; ++g)
            sql +=
                QStringLiteral(
                    "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, WinnerCnt) VALUES (%1, 'G', 1, %2, %3);")
                    .arg(QString::number(10 + g), QString::number(g), QString::number(c.winnersPerGroup));
        // Each case inserts competition 1 anew under the same file name, so it needs a file
        // without the rows of the case before.
        ProgressFile file(QStringLiteral("followup_texts"), TOURNEY_KIND_INDIVIDUAL, sql);
        CMatchesAdminEx admin(&file.Doc());
        long next = 0;
        QList<long> loosers;
        ASSERT_EQ(admin.CreateNextCompetitions(1, next, loosers, false), 1);
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), 1, QStringLiteral("Name")), QString::fromUtf8(c.stageName));
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), next, QStringLiteral("Name")),
                  QString::fromUtf8(c.nextName));
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), next, QStringLiteral("GroupCnt")),
                  QString::fromUtf8(c.nextGroups));
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), next, QStringLiteral("PlayMode")),
                  QString::number(c.nextMode));
        // A second run updates the same follow-up.
        long again = 0;
        // again starts at 0, so an equal ID shows that the existing follow-up was found without
        // the caller naming it.
        ASSERT_EQ(admin.CreateNextCompetitions(1, again, loosers, false), 1);
        EXPECT_EQ(again, next);
        // The stage and its one follow-up; a second run that inserted another competition would
        // make it 3.
        EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM Competitions")), 2);
    }
}

// A player marked qualified goes into the elimination follow-up beside the
// group qualifiers; a finished follow-up whose entries change is reopened,
// one whose entries stay the same keeps its end.
TEST(FollowUp, TopPlayersEnterAndChangedEntriesReopenAFinishedFollowUp)
{
    ProgressFile file(QStringLiteral("followup_top"), TOURNEY_KIND_INDIVIDUAL, TwoGroupsWithLosers());
    // Flags are stored as -1 for true. Rank 5 is the first rank that does not qualify from a group
    // of four qualifiers, so 1105 can enter only through the mark.
    file.Sql(QStringLiteral("UPDATE Competitions SET TopPlayersQualified = -1 WHERE ID = 1;"
                            "UPDATE CompPlayers SET Qualified = -1 WHERE ID = 1105;"));
    CMatchesAdminEx admin(&file.Doc());
    long next = 0;
    QList<long> loosers;
    ASSERT_EQ(admin.CreateNextCompetitions(1, next, loosers, false), 1);
    ASSERT_TRUE(admin.FillNextCompetition(1, next));
    const QString entrants = QStringLiteral("SELECT count(*) FROM CompPlayers WHERE CompID = %1").arg(next);
    EXPECT_EQ(file.Int(entrants), 9) << "eight qualifiers and the top player";
    // The mark belongs to the finished stage and is not copied: the new entry has Qualified 0, but
    // is set as present.
    EXPECT_EQ(file.Text(QStringLiteral("SELECT Qualified || '/' || Present FROM CompPlayers WHERE CompID = %1 AND "
                                       "PartID1 = 1105")
                            .arg(next)),
              QStringLiteral("0/-1"));
    EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), next, QStringLiteral("ParticipCnt")), QStringLiteral("9"));

    struct Case
    {
        const char* what;
        const char* change;  // before the fill runs again
        const char* status;  // of the follow-up afterwards
        bool ended;          // it keeps its end time
    } cases[] = {
        {"same entries", "", "1", true},
        {"the top player's mark removed", "UPDATE CompPlayers SET Qualified = 0 WHERE ID = 1105;", "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Status and end time are set again in every round, so each case starts from a finished
        // follow-up. The arg call applies to the first text only, and the change is appended
        // afterwards.
        file.Sql(QStringLiteral("UPDATE Competitions SET Status = 1, EndTime = 46143.75 WHERE ID = %1;").arg(next) +
                 QString::fromUtf8(c.change));
        ASSERT_TRUE(admin.FillNextCompetition(1, next));
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), next, QStringLiteral("Status")),
                  QString::fromUtf8(c.status));
        EXPECT_EQ(!file.Cell(QStringLiteral("Competitions"), next, QStringLiteral("EndTime")).isEmpty(), c.ended);
    }
    // With the mark gone, the second case removed the ninth entry again, leaving the eight group
    // qualifiers.
    EXPECT_EQ(file.Int(entrants), 8);
}

TEST(FollowUp, DeleteCompetitionTakesEntriesGroupsAndGames)
{
    // Games refer to a group and not to a competition, so deleting has to reach them through
    // SubCompetitions. "Damen" has neither entries nor groups, which is why the tables can be
    // expected to be completely empty while this competition remains.
    ProgressFile file(
        QStringLiteral("followup_delete"), TOURNEY_KIND_INDIVIDUAL,
        TwoGroupsWithLosers() +
            QStringLiteral(
                "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (1, 11, 1, 1, 1101, 1102), "
                "(2, 12, 1, 1, 1201, 1202);"
                "INSERT INTO Competitions (ID, Name, CommonName, PlayMode) VALUES (2, 'Damen', 'Damen', 0);"));
    CMatchesAdminEx admin(&file.Doc());
    admin.DeleteCompetition(1);
    EXPECT_EQ(Names(file), QStringLiteral("Damen"));
    EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM CompPlayers")), 0);
    EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM SubCompetitions")), 0);
    EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM Games")), 0);
    // Persons exist independently of a competition, so all 2 * 11 of them stay although their
    // entries are gone.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM Persons")), 22);
}

TEST(FollowUp, AnEntryThatNoLongerQualifiesHandsItsDrawnPlaceToTheNewQualifier)
{
    // The follow-up was drawn (a game names two of its entries) when the
    // stage's ranks change: rank 4 of group 1 (1104) no longer qualifies,
    // 1105 takes rank 4. While the game is open the row with the place takes
    // the new qualifier, and the game names him; a game called or played
    // keeps the row as it was (the new qualifier is entered beside it);
    // without a game the row goes.
    struct Case
    {
        const char* what;
        const char* game;        // the game of the drawn place, "" for none
        const char* placeHolds;  // PartID1 of the row with the place afterwards, "" when gone
        const char* participCnt;
        const char* entries1105;  // entries of 1105
    };
    // A count of 9 means that 1104 kept its row beside the seven other old qualifiers and the new
    // one, 1105. It is 8 when the row was handed over or removed. The last case expects an empty
    // text because no row has the old ID any more, and 1105 is entered under another one.
    const Case cases[] = {
        {"the game open",
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (9001, 900, 1, 1, %1, %2);", "1105",
         "8", "1"},
        {"the game on a table",
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1) VALUES (9001, 900, 1, 1, %1, %2, "
         "3);",
         "1104", "9", "1"},
        {"the game played",
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) "
         "VALUES (9001, 900, 1, 1, %1, %2, 3, 0);",
         "1104", "9", "1"},
        {"no game", "", "", "8", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("followup_drawn"), TOURNEY_KIND_INDIVIDUAL, TwoGroupsWithLosers());
        CMatchesAdminEx admin(&file.Doc());
        long next = 0;
        QList<long> loosers;
        ASSERT_EQ(admin.CreateNextCompetitions(1, next, loosers, false), 1);
        ASSERT_TRUE(admin.FillNextCompetition(1, next));
        // This is the row ID in the follow-up, which the game refers to, and not the stage's entry
        // 1104. It is remembered because the row may name another person after the second fill.
        const long fourth =
            long(file.Int(QStringLiteral("SELECT ID FROM CompPlayers WHERE CompID = %1 AND PartID1 = 1104").arg(next)));
        const long first =
            long(file.Int(QStringLiteral("SELECT ID FROM CompPlayers WHERE CompID = %1 AND PartID1 = 1101").arg(next)));
        ASSERT_GT(fourth, 0);
        // The three updates keep the ranks of group 1 free of duplicates: 1104 goes from 4 to 9,
        // 1105 from 5 to 4 and 1109 from 9 to 5. The follow-up ID is filled in before the game is
        // appended, since %1 means something else there, namely the row of 1101.
        file.Sql(
            QStringLiteral(
                "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum) VALUES (900, 'Hauptfeld', %1, 1);"
                "UPDATE CompPlayers SET Rank = 9 WHERE ID = 1104; UPDATE CompPlayers SET Rank = 4 WHERE ID = 1105;"
                "UPDATE CompPlayers SET Rank = 5 WHERE ID = 1109;")
                .arg(next) +
            (*c.game ? QString::fromLatin1(c.game).arg(QString::number(first), QString::number(fourth)) : QString()));
        ASSERT_TRUE(admin.FillNextCompetition(1, next));
        // Looked up by row ID, so finding 1105 here shows that the row itself was handed over and
        // the game names him without being changed.
        EXPECT_EQ(file.Text(QStringLiteral("SELECT PartID1 FROM CompPlayers WHERE ID = %1").arg(fourth)),
                  QString::fromLatin1(c.placeHolds));
        // Exactly one entry in every case: 1105 must not be inserted a second time when he has
        // already taken over the row.
        EXPECT_EQ(
            file.Int(QStringLiteral("SELECT count(*) FROM CompPlayers WHERE CompID = %1 AND PartID1 = 1105").arg(next)),
            QString::fromLatin1(c.entries1105).toLongLong());
        // RefID2 holds the row of 1104, so a row deleted while its game still exists would be
        // counted here.
        EXPECT_EQ(
            file.Int(QStringLiteral("SELECT count(*) FROM Games WHERE RefID2 Not In (SELECT ID FROM CompPlayers)")), 0);
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), next, QStringLiteral("ParticipCnt")),
                  QString::fromLatin1(c.participCnt));
        // QByteArray compares the characters, whereas comparing the two char pointers would only
        // compare addresses.
        if (QByteArray(c.placeHolds) == "1105") {
            // The row takes over the origin of the new qualifier as well, group 1 and his new rank
            // 4.
            EXPECT_EQ(
                file.Text(QStringLiteral("SELECT PrevGroupNum || ':' || PrevGroupRank FROM CompPlayers WHERE ID = %1")
                              .arg(fourth)),
                QStringLiteral("1:4"));
        }
    }
}
