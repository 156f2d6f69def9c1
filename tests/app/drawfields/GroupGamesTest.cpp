// The group field on tournament files: the division written as groups with
// their names, positions saved and loaded, the games of every group in the
// round-robin order, the stored order kept or adapted to one entrant more,
// results of the previous stage taken over, and reused team matches.

#include "DrawTestUtil.h"

#include "drawfields/GroupField.h"
#include "drawfields/GroupMatchOrder.h"
#include "foundation/vocab/UpdateHints.h"
#include "support/TestEnv.h"
#include "stringids/groupfield.h"
#include "runtime/Random.h"

#include <QMap>
#include <QSet>
#include "support/ChangeSpy.h"

using namespace drawtest;
using namespace zor::draw;
using zortest::Expect;

namespace groupgamestest {

// Runs the group field on tournament files and judges it by the rows left in them. A test builds a
// file with GroupFile, opens it as a document, lets the field open, save its positions and create
// its matches, then closes the document and reads the rows back as Game values. Those compare as a
// whole, so a stored draw can be checked against OrderAsGames in one step. Open has to come before
// positions are set, and SavePositionsChecked before CreateMatches. Loops use a new file path for
// each case, since OpenWith works on the path held by the fixture.
struct Game
{
    int round = 0;
    int matchNum = 0;
    long ref1 = 0;
    long ref2 = 0;
    int won = -1;  // -1 for null
    int lost = -1;
    // Holds 0 or 1: the query in GamesOf tests the column with <> 0, so a stored -1 also arrives
    // as 1.
    int takenOver = 0;

    bool operator==(const Game&) const = default;
};

// GoogleTest uses this to print games that differ. A game in round 1, number 2, between 3 and 4
// without a result reads "1.2 3-4 -1:-1".
std::ostream& operator<<(std::ostream& os, const Game& g)
{
    return os << g.round << "." << g.matchNum << " " << g.ref1 << "-" << g.ref2 << " " << g.won << ":" << g.lost
              << (g.takenOver ? " taken over" : "");
}

// Packs the rows into one text, fields joined by colons and rows by spaces, such as
// "1:2:3:4:-1:-1:0", and takes it apart again. The IFNULL calls are needed because in SQLite a
// NULL makes the whole concatenation NULL, and group_concat would then drop that game silently.
// The where and table arguments are pasted into the statement, so they must be valid SQL, and the
// table must have the same column names as Games.
QList<Game> GamesOf(const QString& path, const QString& where, const QString& table = QStringLiteral("Games"))
{
    const QString text = zortest::QueryRawText(
        path, QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT Round || ':' || MatchNum || ':' || "
                             "IFNULL(RefID1, 0) || ':' || IFNULL(RefID2, 0) || ':' || IFNULL(ResultWon, -1) || ':' || "
                             "IFNULL(ResultLost, -1) || ':' || (IFNULL(ResultTakenOver, 0) <> 0) AS x FROM %1 "
                             "WHERE %2 ORDER BY Round, MatchNum)")
                  .arg(table, where));
    QList<Game> out;
    // Skipping empty parts makes a query without rows return an empty list; otherwise one empty
    // item would be indexed beyond its end.
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList f = item.split(u':');
        out.append(
            {f[0].toInt(), f[1].toInt(), f[2].toLong(), f[3].toLong(), f[4].toInt(), f[5].toInt(), f[6].toInt()});
    }
    return out;
}

// Finds the row by group number, so the caller need not know how GroupFile numbers its
// sub-competitions.
long SubCompOf(const QString& path, long comp, int group)
{
    return long(
        zortest::QueryRawInt(path, QStringLiteral("SELECT ID FROM SubCompetitions WHERE CompID = %1 And GroupNum = %2")
                                       .arg(QString::number(comp), QString::number(group))));
}

// Entrants 1..n of competition 1 as groups (a first stage named "Herren"),
// without clubs; sizes: sub-competitions already written with these sizes.
DrawFile GroupFile(int n, const QList<int>& sizes = {}, int kind = TOURNEY_KIND_INDIVIDUAL,
                   const QList<long>& clubs = {})
{
    DrawFile f(kind);
    // Clubs already inserted. Several entrants may share a club, and its row must be written only
    // once.
    QSet<long> made;
    for (int i = 1; i <= n; ++i) {
        // Entrants past the end of the list have no club, the same as an explicit 0.
        const long club = i <= clubs.size() ? clubs.at(i - 1) : 0;
        if (club && !made.contains(club)) {
            f.Club(club, QString(), QString());
            made << club;
        }
        f.Entrant(i, club);
    }
    // ParticipCnt starts as the number of entries. A test that wants an entrant left over sets it
    // lower with a later statement, as OneMoreEntrantInAGroupOfFive does.
    f.Sql(QStringLiteral("UPDATE Competitions SET PlayMode = 1, ParticipCnt = %1, TourneyStage = 1, "
                         "CommonName = 'Herren' WHERE ID = 1;\n")
              .arg(n));
    // Group 1 gets ID 100, group 2 gets 101 and so on; several tests use these IDs directly in
    // their SQL. With no sizes nothing is inserted, and the field has to work out a division when
    // it opens.
    for (int g = 0; g < sizes.size(); ++g)
        f.Sql(QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt) "
                             "VALUES (%1, 'Gruppe %2', 1, %2, %3, 2);\n")
                  .arg(QString::number(100 + g), QString::number(g + 1), QString::number(sizes.at(g))));
    return f;
}

// Opens competition 1, puts entrant i + 1 at position index i, saves and
// writes the games.
bool DrawAndWrite(CGroupField& field, const QList<long>& entrants = {})
{
    if (!field.Open(1, nullptr))
        return false;
    // A list of entrants that is given must cover every position, since it is read by position
    // index. With the default empty list, index 0 gets entrant 1, index 1 entrant 2 and so on.
    for (int i = 0; i < field.GetPosCount(); ++i)
        field.SetPosition(i, entrants.isEmpty() ? i + 1 : entrants.at(i), 0, 0);
    if (!field.SavePositionsChecked())
        return false;
    // The spy starts after the positions are saved, so only changes reported by CreateMatches
    // count. The result is false if matches were created but no Games hint was raised.
    zortest::ChangeSpy spy(field.Document()->GetDatabase());
    return field.CreateMatches() && (spy.Words() & ::hint::Games);
}

// The order of size n with positions 1..n played by first + 1 .. first + n.
QList<Game> OrderAsGames(int n, bool inverted, long first)
{
    // The expected games carry no result: won, lost and takenOver keep their defaults of -1, -1
    // and 0, just as GamesOf reads a game not yet played. With first = 3, a pairing of positions 1
    // and 4 becomes 4-7.
    CMatchSequArray order;
    CGroupMatchOrder::GetMatchSequence(n, order, inverted);
    QList<Game> games;
    for (const MatchSequ& m : order)
        games.append({m.round, m.matchNum, first + m.posA, first + m.posB});
    return games;
}

class GroupGamesTest : public DrawTest
{
protected:
    // Mode 0 gives the order GetMatchSequence returns with inverted false, mode 1 the one with
    // inverted true. This is a profile setting and not part of the tournament file, so a new file
    // does not change it; the tests set it before they open the document.
    void SetMatchSequence(int mode) { zordoctest::SetProfileInt("ViewEvaluation", "MatchSequence", mode); }
};

TEST_F(GroupGamesTest, TheDivisionIsWrittenAsNamedGroups)
{
    const struct
    {
        // The number of entrants in the file, from which Open derives the division, as no
        // sub-competitions are written beforehand.
        int entrants;
        int groups;  // -1: refused
    } cases[] = {{0, 0}, {1, 1}, {7, 2}, {16, 4}, {33, 10}, {128, 32}, {130, -1}};
    for (const auto& c : cases) {
        path = zortest::NewTournamentFile(QStringLiteral("Teilung%1.zorx").arg(c.entrants));
        auto doc = OpenWith(GroupFile(c.entrants));
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        // A refused division shows its box from within Open, so the expected box is registered
        // first. Nothing is written in this case, and the checks on the file are skipped.
        if (c.groups < 0) {
            ui.ExpectBox(Expect::Id(IDS_GROUPDIV_TOO_MANY));
            EXPECT_FALSE(field.Open(1, nullptr));
            ui.VerifyAllUsed();
            continue;
        }
        ASSERT_TRUE(field.Open(1, nullptr)) << c.entrants;
        EXPECT_EQ(field.GetGroupCount(), c.groups) << c.entrants;
        // The group sizes must add up to the entrants, so that everybody has a place and none is
        // spare: the ten groups for 33 entrants total 33.
        int places = 0;
        for (const GroupData& g : field.Groups())
            places += g.size;
        EXPECT_EQ(places, c.entrants);
        EXPECT_EQ(field.GetPosCount(), c.entrants);
        ASSERT_TRUE(field.WriteSubCompetitions(true));
        doc.reset();

        const QString names = zortest::QueryRawText(
            path, QStringLiteral("SELECT group_concat(Name, ',') FROM (SELECT Name FROM SubCompetitions "
                                 "WHERE CompID = 1 ORDER BY GroupNum)"));
        // With no entrants there are no groups, and both the expected list and the stored names
        // are empty.
        QStringList expected;
        for (int g = 1; g <= c.groups; ++g)
            expected << QStringLiteral("Gruppe %1").arg(g);
        EXPECT_EQ(names, expected.join(u',')) << c.entrants;
        // The stage text is added only from two groups on. One group, or none, leaves the
        // competition as plain "Herren" with an empty stage text.
        const bool stage = c.groups >= 2;
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Name FROM Competitions WHERE ID = 1")),
                  stage ? QStringLiteral("Herren (Vorrunde)") : QStringLiteral("Herren"));
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT IFNULL(TourneyStageText, '') FROM Competitions")),
                  stage ? QStringLiteral("Vorrunde") : QString());
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT IFNULL(GroupCnt, 0) FROM Competitions")), c.groups);
    }
}

TEST_F(GroupGamesTest, TheGroupCountKeepsTheNextStagesCountsOnlyForItsPlayMode)
{
    // Sixteen entrants in several groups. Stored: NextGroupCnt and NextRoundCnt as given.
    const struct
    {
        // The play mode of the next stage decides which count survives: groups keep NextGroupCnt,
        // Swiss keeps NextRoundCnt, and the other one becomes NULL, shown as "-". So 3 and 5 end
        // as "3 -" for groups, "- 5" for Swiss and "- -" for a knockout. A count of 0 also ends as
        // NULL.
        int nextPlayMode;
        int nextGroups, nextRounds;
        int stage;          // TourneyStage; only the first stage is named after its groups
        const char* after;  // NextGroupCnt NextRoundCnt Name
    } cases[] = {
        {PLAY_MODE_GROUPS, 3, 5, 1, "3 - Herren (Vorrunde)"}, {PLAY_MODE_SWISS, 3, 5, 1, "- 5 Herren (Vorrunde)"},
        {PLAY_MODE_KO, 3, 5, 1, "- - Herren (Vorrunde)"},     {PLAY_MODE_GROUPS, 0, 5, 1, "- - Herren (Vorrunde)"},
        {PLAY_MODE_SWISS, 3, 0, 1, "- - Herren (Vorrunde)"},  {PLAY_MODE_GROUPS, 3, 5, 2, "3 - Herren Endrunde"},
    };
    for (const auto& c : cases) {
        DrawFile f = GroupFile(16);
        // The stored name differs from the common name on purpose. A first stage is renamed from
        // CommonName to "Herren (Vorrunde)", while stage 2 must keep "Herren Endrunde", so the two
        // outcomes can be told apart.
        f.Sql(QStringLiteral("UPDATE Competitions SET NextPlayMode = %1, NextGroupCnt = %2, NextRoundCnt = %3, "
                             "TourneyStage = %4, Name = 'Herren Endrunde';")
                  .arg(c.nextPlayMode)
                  .arg(c.nextGroups)
                  .arg(c.nextRounds)
                  .arg(c.stage));
        auto doc = OpenWith(f);
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        // The stage name needs at least two groups, so the expected names hold only if the
        // division yields that many.
        ASSERT_GE(field.GetGroupCount(), 2) << c.nextPlayMode;
        ASSERT_TRUE(field.WriteSubCompetitions(true));
        doc.reset();
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT IFNULL(NextGroupCnt, '-') || ' ' || "
                                                             "IFNULL(NextRoundCnt, '-') || ' ' || Name FROM "
                                                             "Competitions WHERE ID = 1")),
                  QString::fromLatin1(c.after))
            << c.nextPlayMode << " " << c.nextGroups << " " << c.nextRounds << " " << c.stage;
        // The next case needs a file of its own, as this one already holds the written division.
        path = zortest::NewTournamentFile();
    }
}

TEST_F(GroupGamesTest, GroupsOfThreeToEighteenGetTheRoundRobinOrder)
{
    // One group of each size from 3 to 18 makes 16 groups with 168 entrants. The sub-competitions
    // are stored beforehand, so Open takes these sizes instead of dividing the entrants itself.
    QList<int> sizes;
    int n = 0;
    for (int s = 3; s <= 18; ++s) {
        sizes << s;
        n += s;
    }
    // The loop value serves twice: as the profile setting the field works with and as the inverted
    // flag for the expected order.
    for (int inverted = 0; inverted <= 1; ++inverted) {
        path = zortest::NewTournamentFile(QStringLiteral("Berger%1.zorx").arg(inverted));
        SetMatchSequence(inverted);
        auto doc = OpenWith(GroupFile(n, sizes));
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        ASSERT_TRUE(DrawAndWrite(field));
        ASSERT_EQ(field.GetGroupCount(), 16);
        doc.reset();
        // Counts the entrants in the groups before the current one. DrawAndWrite places them in
        // number order, so after the group of three, first is 3 and position 1 of the group of
        // four is entrant 4.
        long first = 0;
        for (int g = 1; g <= 16; ++g) {
            const int size = sizes.at(g - 1);
            const long sub = SubCompOf(path, 1, g);
            EXPECT_EQ(GamesOf(path, QStringLiteral("SubCompID = %1").arg(sub)), OrderAsGames(size, inverted, first))
                << "group of " << size << (inverted ? " inverted" : "");
            // PrevGrpSize records the size at which the games were last written. A later
            // CreateMatches compares with it to notice a group that has gained or lost an entrant.
            EXPECT_EQ(zortest::QueryRawInt(
                          path, QStringLiteral("SELECT PrevGrpSize FROM SubCompetitions WHERE ID = %1").arg(sub)),
                      size);
            first += size;
        }
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT Status FROM Competitions WHERE ID = 1")),
                  COMP_STATUS_STARTED);
    }
}

TEST_F(GroupGamesTest, OpeningMendsTheStoredGroupCountAndDropsADrawOfAnotherKind)
{
    const struct
    {
        // Names the case in failure messages.
        const char* what;
        // Runs after the common set-up, so it changes rows that are already there. The last case
        // moves the entrants and the game to sub-competition 300, which has no group number.
        const char* sql;
        // A wrong group count is corrected to the two rows that exist, while a missing one stays
        // NULL and shows as "-". For the bracket, sub-competition, game and places all go.
        const char* after;  // sub-competitions, games, placed entrants, GroupCnt
    } cases[] = {
        {"a group count the rows do not have", "UPDATE Competitions SET GroupCnt = 3;", "2 1 4 2"},
        {"no group count", "UPDATE Competitions SET GroupCnt = NULL;", "2 1 4 -"},
        {"drawn as a bracket before",
         "DELETE FROM SubCompetitions; UPDATE Competitions SET GroupCnt = NULL;"
         "INSERT INTO SubCompetitions (ID, Name, CompID, ParticipCnt) VALUES (300, 'KO-System', 1, 5);"
         "UPDATE CompPlayers SET SubCompID = 300; UPDATE Games SET SubCompID = 300;",
         "0 0 0 -"},
    };
    for (const auto& c : cases) {
        // Entrants 1 to 3 fill group 1 and entrant 4 is alone in group 2. Entrant 5 gets no place,
        // hence the four placed entrants where the draw is kept.
        DrawFile f = GroupFile(5, {3, 2});
        f.Sql(QStringLiteral("UPDATE CompPlayers SET SubCompID = 100, Position = ID WHERE ID <= 3;"
                             "UPDATE CompPlayers SET SubCompID = 101, Position = ID - 3 WHERE ID > 3 And ID < 5;"
                             "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) "
                             "VALUES (1, 100, 1, 1, 1, 2);") +
              QString::fromLatin1(c.sql));
        auto doc = OpenWith(f);
        ASSERT_TRUE(doc) << c.what;
        CGroupField field(doc.get());
        // The positions are never saved here, so any difference found in the file was written by
        // Open itself.
        ASSERT_TRUE(field.Open(1, nullptr)) << c.what;
        doc.reset();
        EXPECT_EQ(zortest::QueryRawText(
                      path, QStringLiteral("SELECT (SELECT COUNT(*) FROM SubCompetitions) || ' ' || (SELECT COUNT(*) "
                                           "FROM Games) || ' ' || (SELECT COUNT(*) FROM CompPlayers WHERE Position Is "
                                           "Not Null) || ' ' || IFNULL((SELECT GroupCnt FROM Competitions WHERE ID = "
                                           "1), '-')")),
                  QString::fromLatin1(c.after))
            << c.what;
        path = zortest::NewTournamentFile();
    }
}

TEST_F(GroupGamesTest, PositionsLoadIntoTheirGroupAndStrayOnesFindAFreePlace)
{
    DrawFile f = GroupFile(5, {3, 2});
    // 1 and 2 in group 1 at 1 and 5 (beyond the group of 3), 4 in group 2 at 2;
    // seeds 4 and 9 close ranks to 1 and 2.
    f.Sql(QStringLiteral("UPDATE CompPlayers SET SubCompID = 100, Position = 1, SetPosition = 9 WHERE ID = 1;"
                         "UPDATE CompPlayers SET SubCompID = 100, Position = 5 WHERE ID = 2;"
                         "UPDATE CompPlayers SET SubCompID = 101, Position = 2, SetPosition = 4 WHERE ID = 4;"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    CGroupField field(doc.get());
    ASSERT_TRUE(field.Open(1, nullptr));
    // Entrant 2 asks for place 5 in a group of three and gets the first free one, index 1. Entrant
    // 4 is at place 2 of group 2, index 3 + 1 = 4. Entrants 3 and 5 belong to no group and do not
    // appear.
    QList<long> ids;
    for (const FieldElem& e : field.Positions())
        ids << e.participant;
    EXPECT_EQ(ids, QList<long>({1, 2, 0, 0, 4}));
    doc.reset();
    // Closing ranks keeps the order of the seeds: entrant 4 had the lower number 4 and becomes 1,
    // entrant 1 had 9 and becomes 2. Both are already stored after Open, without a save.
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(ID || '=' || SetPosition, ' ') FROM "
                                                         "(SELECT * FROM CompPlayers WHERE SetPosition Is Not Null "
                                                         "ORDER BY ID)")),
              QStringLiteral("1=2 4=1"));
}

// An entrant the changed division cannot place is handed back unplaced, without a word.
TEST_F(GroupGamesTest, AChangedDivisionLeavesWhomItCannotPlaceUnplacedWithoutAWord)
{
    const struct
    {
        const char* what;
        QList<GroupData> groups;
        QList<long> after;
        // How many entrants ApplyGroupDivision hands back.
        int unplaced;
    } cases[] = {
        {"group 2 grows to four", {{3, 1, 2, {}}, {4, 1, 2, {}}}, {1, 2, 3, 4, 5, 6, 0}, 0},
        {"the full group 2 shrinks to two", {{3, 1, 2, {}}, {2, 1, 1, {}}}, {1, 2, 3, 4, 5}, 1},
    };
    for (const auto& c : cases) {
        auto doc = OpenWith(GroupFile(6, {3, 3}));
        ASSERT_TRUE(doc) << c.what;
        CGroupField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr)) << c.what;
        for (int i = 0; i < 6; ++i)
            field.SetPosition(i, i + 1, 0, 0);
        // Positions and groups are copied before SetGroups replaces the division, because
        // ApplyGroupDivision needs the old state to know where everybody stood.
        const QList<FieldElem> old = field.Positions();
        const QList<GroupData> oldGroups = field.Groups();
        field.SetGroups(c.groups);
        // The number of boxes shown so far. It must be the same after the change, which proves
        // that nothing was reported to the user.
        const qsizetype shown = ui.Boxes().size();
        const auto unplaced = field.ApplyGroupDivision(oldGroups, old);
        ASSERT_EQ(unplaced.size(), c.unplaced) << c.what;
        if (c.unplaced) {
            // Group 2 held 4, 5 and 6. With two places left, 4 and 5 stay, and as group 1 is full
            // there is no place for 6.
            EXPECT_EQ(unplaced.first().participant, 6) << c.what;
        }
        EXPECT_EQ(ui.Boxes().size(), shown) << c.what;
        QList<long> ids;
        for (const FieldElem& e : field.Positions())
            ids << e.participant;
        EXPECT_EQ(ids, c.after) << c.what;
        doc.reset();
        path = zortest::NewTournamentFile();
    }
}

TEST_F(GroupGamesTest, SavingTheSamePositionsAsksWhetherToKeepTheOrder)
{
    const struct
    {
        int answer;
        // Whether SavePositionsChecked succeeds; cancelling makes it fail.
        bool saved;
        // Whether the file still has the altered order at the end. That is also true after
        // cancelling, because CreateMatches is then not called.
        bool keptOrder;
    } cases[] = {{IDYES, true, true}, {IDNO, true, false}, {IDCANCEL, false, true}};
    for (const auto& c : cases) {
        path = zortest::NewTournamentFile(QStringLiteral("Behalten%1.zorx").arg(c.answer));
        SetMatchSequence(0);
        {
            // The first draw has its own block, so that field and document are closed before the
            // file is changed by raw SQL.
            auto doc = OpenWith(GroupFile(5, {5}));
            ASSERT_TRUE(doc);
            CGroupField field(doc.get());
            ASSERT_TRUE(DrawAndWrite(field));
        }
        // The stored order is no longer the standard one: rounds numbered
        // backwards; one game has a result.
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET Round = 6 - Round;"
                                              "UPDATE Games SET ResultWon = 3, ResultLost = 2 "
                                              "WHERE RefID1 = 1 And RefID2 = 2;"));
        // The state to compare with is taken after the change: 6 - Round turns round 1 into 5 and
        // 2 into 4, so the stored order can no longer be mistaken for the standard one.
        const QList<Game> before = GamesOf(path, QStringLiteral("1 = 1"));
        // The row IDs of the games. They must be the same at the end whatever the answer, so a new
        // order is written into the existing rows instead of deleting and inserting them.
        const QString stamp = zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(ID) FROM Games"));
        auto doc = Open();
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        // The answer has to be registered before the save, since the question is asked inside
        // SavePositionsChecked.
        ui.Answer(c.answer, Expect::Id(IDS_GROUP_SAME_POSITIONS));
        EXPECT_EQ(field.SavePositionsChecked(), c.saved);
        ui.VerifyAllUsed();
        if (c.saved) {
            EXPECT_EQ(field.KeepGameOrder(), c.keptOrder);
            ASSERT_TRUE(field.CreateMatches());
        }
        doc.reset();
        const QList<Game> after = GamesOf(path, QStringLiteral("1 = 1"));
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(ID) FROM Games")), stamp);
        if (c.keptOrder) {
            EXPECT_EQ(after, before) << c.answer;
        } else {
            // A fresh order does not lose the result: it follows the pairing. Only entrants 1 and
            // 2 add up to 3, so the sum finds their game whichever way round it is; as 1-2 it
            // reads 3:2, as 2-1 it reads 2:3.
            QList<Game> standard = OrderAsGames(5, false, 0);
            for (Game& g : standard)
                if (g.ref1 + g.ref2 == 3)
                    g.won = g.ref1 == 1 ? 3 : 2, g.lost = g.ref1 == 1 ? 2 : 3;
            EXPECT_EQ(after, standard);
        }
    }
}

// The question comes for a group one entrant larger or smaller than when its
// games were last written, a group never written counting as size 0, once
// the competition has games; no other size change asks.
TEST_F(GroupGamesTest, AGroupOneEntrantLargerOrSmallerIsAskedAbout)
{
    const struct
    {
        // The group now has one entrant. NULL and 0 therefore mean one was added and 2 means one
        // was removed; 1 is no change, and 3 differs by two, which does not ask.
        const char* prev;   // the second group's (of one entrant) size at its last writing
        const char* asked;  // nullptr: no question
    } cases[] = {
        {"NULL", "hinzugefügt"}, {"0", "hinzugefügt"}, {"2", "entfernt"}, {"1", nullptr}, {"3", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prev);
        path = zortest::NewTournamentFile();
        SetMatchSequence(0);
        {
            // A group of one has no games of its own. The group of three supplies them, so that
            // the competition counts as drawn.
            auto doc = OpenWith(GroupFile(4, {3, 1}));
            ASSERT_TRUE(doc);
            CGroupField field(doc.get());
            ASSERT_TRUE(DrawAndWrite(field));
        }
        zortest::ExecRaw(path, QStringLiteral("UPDATE SubCompetitions SET PrevGrpSize = %1 WHERE GroupNum = 2;")
                                   .arg(QString::fromLatin1(c.prev)));
        auto doc = Open();
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        // The altered PrevGrpSize must not influence the size itself, which is still 1 when the
        // file is opened.
        ASSERT_EQ(field.Groups().at(1).size, 1);
        if (c.asked)
            ui.Answer(IDNO, Expect::Text(QStringLiteral("In der Gruppe 2 wurde ein Teilnehmer %1. Soll die bisherige "
                                                        "Auslosung möglichst erhalten bleiben? (Falls nein, wird "
                                                        "komplett neu ausgelost.)")
                                             .arg(QString::fromUtf8(c.asked))));
        // The question comes from CreateMatches, not from saving, so the positions loaded by Open
        // are enough here.
        ASSERT_TRUE(field.CreateMatches());
        ui.VerifyAllUsed();
        doc.reset();
        // The current size is recorded in every case, also after the answer No, so the next
        // writing starts from 1 again.
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT PrevGrpSize FROM SubCompetitions WHERE "
                                                            "GroupNum = 2")),
                  1);
    }
}

TEST_F(GroupGamesTest, OneMoreEntrantInAGroupOfFive)
{
    const QString keep = QStringLiteral(" Soll die bisherige Auslosung möglichst erhalten bleiben? (Falls nein, "
                                        "wird komplett neu ausgelost.)");
    const struct
    {
        int answer;
        // True when the stored draw is adapted, false when the group is drawn anew in the standard
        // order.
        bool adapted;
        bool removed;  // a group of six loses its sixth entrant instead
    } cases[] = {{IDYES, true, false}, {IDNO, false, false}, {IDYES, true, true}, {IDNO, false, true}};
    for (const auto& c : cases) {
        path = zortest::NewTournamentFile(QStringLiteral("Sechs%1%2.zorx").arg(c.answer).arg(c.removed));
        SetMatchSequence(0);
        {
            // The file has six entries either way. For the growing group the size and ParticipCnt
            // are set to 5, so entrant 6 exists but has no place in the first draw.
            DrawFile f = GroupFile(6, {c.removed ? 6 : 5});
            if (!c.removed)
                f.Sql(QStringLiteral("UPDATE Competitions SET ParticipCnt = 5;"));
            auto doc = OpenWith(f);
            ASSERT_TRUE(doc);
            CGroupField field(doc.get());
            ASSERT_TRUE(DrawAndWrite(field));
        }
        // Entrant 3 leaves; 6 stands beyond the smaller group and moves to the free place 3.
        if (c.removed)
            zortest::ExecRaw(path, QStringLiteral("DELETE FROM CompPlayers WHERE ID = 3;"
                                                  "UPDATE Competitions SET ParticipCnt = 5;"));
        else
            zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE RefID1 = 2 And "
                                                  "RefID2 = 5;"
                                                  "UPDATE Competitions SET ParticipCnt = 6;"));
        const QList<Game> before = GamesOf(path, QStringLiteral("1 = 1"));
        // Everyone meets once: 6 * 5 / 2 = 15 games in the group of six, 5 * 4 / 2 = 10 in the
        // group of five.
        ASSERT_EQ(before.size(), c.removed ? 15 : 10);
        auto doc = Open();
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        ASSERT_EQ(field.GetGroupCount(), 1);
        // The sub-competition was written with the old size. Open brings the single group into
        // line with the changed ParticipCnt, from 5 to 6 or from 6 to 5.
        ASSERT_EQ(field.Groups().at(0).size, c.removed ? 5 : 6);
        if (!c.removed) {
            // The added place is the last one, index 5, and stays empty until the sixth entrant is
            // set there. In the shrinking case Open has already moved entrant 6 by itself.
            ASSERT_EQ(field.Position(5).participant, kEmpty);
            field.SetPosition(5, 6, 0, 0);
        }
        // No answer is registered for this save: the positions differ from the stored ones, so the
        // question about the same positions is not expected.
        ASSERT_TRUE(field.SavePositionsChecked());
        // Both the wording and the answer belong to the size change, which CreateMatches notices
        // by comparing with the size at the last writing.
        ui.Answer(c.answer,
                  Expect::Text(QStringLiteral("In der Gruppe 1 wurde ein Teilnehmer %1.")
                                   .arg(c.removed ? QStringLiteral("entfernt") : QStringLiteral("hinzugefügt")) +
                               keep));
        ASSERT_TRUE(field.CreateMatches());
        ui.VerifyAllUsed();
        doc.reset();

        const QList<Game> after = GamesOf(path, QStringLiteral("1 = 1"));
        if (c.removed) {
            ASSERT_EQ(after.size(), 10);
            if (c.adapted) {
                // Every game that still meets stays in its round, renumbered there.
                QList<Game> kept;
                // The last number given in each round. A round not met yet starts at 0, so its
                // first game gets 1. This relies on the stored games being sorted by round and
                // match number.
                QMap<int, int> numbers;
                for (Game g : before)
                    if (g.ref1 != 3 && g.ref2 != 3) {
                        // If entrant 3 had game 2 of a round, the former game 3 becomes number 2;
                        // no gap is left in the numbering.
                        g.matchNum = ++numbers[g.round];
                        kept << g;
                    }
                EXPECT_EQ(after, kept);
            } else {
                // The standard order for five names entrants by place. Entrant 6 has taken over
                // place 3, so every 3 is replaced by 6.
                QList<Game> standard = OrderAsGames(5, false, 0);
                for (Game& g : standard)
                    g.ref1 = g.ref1 == 3 ? 6 : g.ref1, g.ref2 = g.ref2 == 3 ? 6 : g.ref2;
                EXPECT_EQ(after, standard);
            }
            continue;
        }
        ASSERT_EQ(after.size(), 15);
        if (c.adapted) {
            // Every stored game stays; each round gets the sitter's game against 6.
            QList<Game> kept;
            // Without the games of entrant 6 the list must equal the stored one completely:
            // rounds, match numbers and the 3:0 result included.
            for (const Game& g : after)
                if (g.ref1 != 6 && g.ref2 != 6)
                    kept << g;
            EXPECT_EQ(kept, before);
            // With five entrants each round has two games and one entrant sitting out. The new
            // game is added behind them as number 3, so the five rounds stay five and grow to 15
            // games in all.
            for (int r = 1; r <= 5; ++r) {
                QList<Game> round;
                for (const Game& g : after)
                    if (g.round == r)
                        round << g;
                ASSERT_EQ(round.size(), 3) << r;
                EXPECT_EQ(round.last().matchNum, 3);
                EXPECT_TRUE(round.last().ref1 == 6 || round.last().ref2 == 6) << round.last();
            }
        } else {
            // Drawn anew, the result of 2 against 5 still goes with the pairing. If the order has
            // 5 on the first side, the 3:0 has to be turned into 0:3.
            QList<Game> standard = OrderAsGames(6, false, 0);
            for (Game& g : standard)
                if ((g.ref1 == 2 && g.ref2 == 5) || (g.ref1 == 5 && g.ref2 == 2))
                    g.won = g.ref1 == 2 ? 3 : 0, g.lost = g.ref1 == 2 ? 0 : 3;
            EXPECT_EQ(after, standard);
        }
    }
}

TEST_F(GroupGamesTest, TheSeededGameIsPlayedLast)
{
    SetMatchSequence(1);
    // Entrants 2 and 3 become the two seeds. As DrawAndWrite places by number, they are at places
    // 2 and 3.
    DrawFile f = GroupFile(6, {6});
    f.Sql(QStringLiteral("UPDATE CompPlayers SET SetPosition = 1 WHERE ID = 2;"
                         "UPDATE CompPlayers SET SetPosition = 2 WHERE ID = 3;"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    CGroupField field(doc.get());
    ASSERT_TRUE(DrawAndWrite(field));
    doc.reset();
    const QList<Game> games = GamesOf(path, QStringLiteral("1 = 1"));
    ASSERT_EQ(games.size(), 15);
    // The games are sorted by round, so the last one shows the final round.
    const Game last = games.last();
    // No scheduled round is expected to be 0, so the comparison also fails if the two seeds have
    // no game at all.
    int seedRound = 0;
    for (const Game& g : games)
        if ((g.ref1 == 2 && g.ref2 == 3) || (g.ref1 == 3 && g.ref2 == 2))
            seedRound = g.round;
    // Only the round is compared; the place of the game within that round is left open.
    EXPECT_EQ(seedRound, last.round);
}

TEST_F(GroupGamesTest, TakeOverCopiesThePreviousGameWithItsFlag)
{
    // Competition 1: the first stage with games 1-2 (3:1) and 4-3 (3:0);
    // competition 2: the same persons as entries 11 to 14 in one group.
    DrawFile f = GroupFile(4);
    // TakeOverResults and NextCompID sit on the earlier competition and link it to the later one.
    // The entries have other IDs there, 11 to 14, and PartID1 from 1 to 4 says which persons they
    // are. Game 2 is stored as 4-3, against the number order, so that a result with its sides
    // turned is covered as well.
    f.Sql(QStringLiteral(
        "UPDATE Competitions SET TakeOverResults = -1, GroupCnt = 2 WHERE ID = 1;"
        "INSERT INTO Competitions (ID, Name, CompType, PlayMode, WinSets, ParticipCnt) "
        "VALUES (2, 'Herren Endrunde', 0, 1, 3, 4);"
        "UPDATE Competitions SET NextCompID = 2 WHERE ID = 1;"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt) VALUES "
        "(100, 'Gruppe 1', 1, 1, 2, 2), (101, 'Gruppe 2', 1, 2, 2, 2), (200, 'Gruppe 1', 2, 1, 4, 2);"
        "UPDATE CompPlayers SET SubCompID = 100, Position = ID WHERE ID <= 2;"
        "UPDATE CompPlayers SET SubCompID = 101, Position = ID - 2 WHERE ID > 2;"
        "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, Present, OnWaitingList) VALUES "
        "(11, 'P1', 1, 2, -1, 0), (12, 'P2', 2, 2, -1, 0), (13, 'P3', 3, 2, -1, 0), (14, 'P4', 4, 2, -1, 0);"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, "
        "Set1Lost, OnlyForClickTT, ResultTakenOver) VALUES "
        "(1, 100, 1, 1, 1, 2, 3, 1, 11, 9, 0, 0), (2, 101, 1, 1, 4, 3, 3, 0, 11, 2, 0, 0);"));
    auto doc = OpenWith(f);
    ASSERT_TRUE(doc);
    CGroupField field(doc.get());
    ASSERT_TRUE(field.Open(2, nullptr));
    EXPECT_TRUE(field.TakeOverMode());
    EXPECT_EQ(field.GetPrevCompetition(), 1);
    // One number for each group of the earlier stage, in group order.
    EXPECT_EQ(field.PrevQualifiers(), QList<int>({2, 2}));
    // The draw view places them with their previous groups.
    for (int i = 0; i < 4; ++i)
        field.SetPosition(i, 11 + i, 0, i < 2 ? 1 : 2);
    ASSERT_TRUE(field.SavePositionsChecked());
    ASSERT_TRUE(field.CreateMatches());
    doc.reset();
    const QList<Game> games = GamesOf(path, QStringLiteral("SubCompID = 200"));
    // Six games for four entrants: two were already played in the earlier groups, and the four
    // between the groups remain.
    ASSERT_EQ(games.size(), 6);
    int takenOver = 0;
    for (const Game& g : games) {
        // Either side may come first, because the order of the new group decides who is RefID1,
        // not the earlier game.
        const bool first = (g.ref1 == 11 && g.ref2 == 12) || (g.ref1 == 12 && g.ref2 == 11);
        const bool second = (g.ref1 == 13 && g.ref2 == 14) || (g.ref1 == 14 && g.ref2 == 13);
        if (!first && !second) {
            // The four remaining games fit into two rounds, as each entrant has only two opponents
            // left.
            EXPECT_TRUE(g.round == 1 || g.round == 2) << g;
            EXPECT_EQ(g.won, -1) << g;
            EXPECT_EQ(g.takenOver, 0) << g;
            continue;
        }
        ++takenOver;
        // Taken over games are filed under round 0, ahead of the rounds still to be played.
        EXPECT_EQ(g.round, 0) << g;
        EXPECT_EQ(g.takenOver, 1) << g;
        // The winner of the earlier game wins here too, whichever side he is on.
        const long winner = first ? 11 : 14;
        // Entrant 1 won 3:1 and is 11 here; entrant 4 won 3:0 and is 14. Looking from the winner's
        // side makes the check independent of who stands first.
        EXPECT_EQ(g.ref1 == winner ? g.won : g.lost, 3) << g;
        EXPECT_EQ(g.ref1 == winner ? g.lost : g.won, first ? 1 : 0) << g;
    }
    EXPECT_EQ(takenOver, 2);
    // The set scores must be turned together with the sides. The earlier set was 11:2 for entrant
    // 4, so it reads 11:2 if 14 is RefID1 and 2:11 if 13 is.
    EXPECT_EQ(zortest::QueryRawText(
                  path, QStringLiteral("SELECT Set1Won || ':' || Set1Lost FROM Games WHERE SubCompID = 200 And "
                                       "((RefID1 = 13 And RefID2 = 14) Or (RefID1 = 14 And RefID2 = 13))")),
              zortest::QueryRawInt(
                  path, QStringLiteral("SELECT RefID1 FROM Games WHERE SubCompID = 200 And "
                                       "(RefID1 = 13 Or RefID1 = 14) And (RefID2 = 13 Or RefID2 = 14)")) == 14
                  ? QStringLiteral("11:2")
                  : QStringLiteral("2:11"));
}

TEST_F(GroupGamesTest, AStageFinishedByItsTakenOverGamesMakesItsFollowUpOnlyWithSeveralGroups)
{
    // Competition 1: groups {1, 2} and {3, 4}, both played; competition 2
    // takes their results over, so its groups are finished once written.
    const struct
    {
        int groups;  // of competition 2, two entrants of one earlier group each
        // The number of competitions in the file at the end: the two already there, plus a
        // follow-up when the stage has several groups.
        int competitions;
    } cases[] = {{1, 2}, {2, 3}};
    for (const auto& c : cases) {
        DrawFile f = GroupFile(4);
        // Competition 2 is written with two entrants per group, hence ParticipCnt as 2 * groups.
        // Only group 1 with entries 11 and 12 is part of the common text.
        QString sql =
            QStringLiteral(
                "UPDATE Competitions SET TakeOverResults = -1, GroupCnt = 2, NextPlayMode = 1 WHERE ID = 1;"
                "INSERT INTO Competitions (ID, Name, CompType, PlayMode, WinSets, ParticipCnt, GroupCnt, NextPlayMode) "
                "VALUES (2, 'Herren Zwischenrunde', 0, 1, 3, %1, %2, 0);"
                "UPDATE Competitions SET NextCompID = 2 WHERE ID = 1;"
                "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt) VALUES "
                "(100, 'Gruppe 1', 1, 1, 2, 2), (101, 'Gruppe 2', 1, 2, 2, 2), (200, 'Gruppe 1', 2, 1, 2, 1);"
                "UPDATE CompPlayers SET SubCompID = 100, Position = ID WHERE ID <= 2;"
                "UPDATE CompPlayers SET SubCompID = 101, Position = ID - 2 WHERE ID > 2;"
                "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, Present, OnWaitingList) VALUES "
                "(11, 'P1', 1, 2, -1, 0), (12, 'P2', 2, 2, -1, 0);"
                "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, "
                "Set1Lost, OnlyForClickTT, ResultTakenOver) VALUES "
                "(1, 100, 1, 1, 1, 2, 3, 1, 11, 9, 0, 0), (2, 101, 1, 1, 4, 3, 3, 0, 11, 2, 0, 0);")
                .arg(2 * c.groups)
                .arg(c.groups);
        // The second group brings its own sub-competition and entries 13 and 14, the persons who
        // met in the earlier group 2.
        if (c.groups == 2)
            sql += QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, WinnerCnt) "
                                  "VALUES (201, 'Gruppe 2', 2, 2, 2, 1);"
                                  "INSERT INTO CompPlayers (ID, Name, PartID1, CompID, Present, OnWaitingList) "
                                  "VALUES (13, 'P3', 3, 2, -1, 0), (14, 'P4', 4, 2, -1, 0);");
        f.Sql(sql);
        auto doc = OpenWith(f);
        ASSERT_TRUE(doc) << c.groups;
        CGroupField field(doc.get());
        ASSERT_TRUE(field.Open(2, nullptr)) << c.groups;
        ASSERT_EQ(field.GetGroupCount(), c.groups);
        // Entrants of one earlier group share a group again: indexes 0 and 1 come from group 1, 2
        // and 3 from group 2. Each group then has a single pairing, already played, and nothing is
        // left to play.
        for (int i = 0; i < 2 * c.groups; ++i)
            field.SetPosition(i, 11 + i, 0, i < 2 ? 1 : 2);
        ASSERT_TRUE(field.SavePositionsChecked()) << c.groups;
        ASSERT_TRUE(field.CreateMatches()) << c.groups;
        doc.reset();
        EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT Status FROM Competitions WHERE ID = 2")),
                  QStringLiteral("1"))
            << c.groups;
        // The third row is the follow-up competition. With a single group there must be none,
        // although its games are finished just the same.
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Competitions")), c.competitions)
            << c.groups;
        path = zortest::NewTournamentFile();
    }
}

TEST_F(GroupGamesTest, ClubMatesMeetInTheFirstOrTheLastRound)
{
    const struct
    {
        // The club match mode: 0 applies no rule, 1 puts club mates into the first round, 2 into
        // the last.
        int mode;
        // The round expected for the game 1-4. Five entrants need five rounds, so the last one is
        // 5; the 0 for mode 0 is replaced below by the round of the plain order.
        int round;
    } cases[] = {{0, 0}, {1, 1}, {2, 5}};
    for (const auto& c : cases) {
        path = zortest::NewTournamentFile(QStringLiteral("Verein%1.zorx").arg(c.mode));
        // 1 and 4 of club 1.
        auto doc = OpenWith(GroupFile(5, {5}, TOURNEY_KIND_INDIVIDUAL, {1, 2, 3, 1, 5}));
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        // Set before DrawAndWrite, since the rule has to be known when the games are created.
        field.SetClubMatchMode(c.mode);
        ASSERT_TRUE(DrawAndWrite(field));
        doc.reset();
        const QList<Game> games = GamesOf(path, QStringLiteral("1 = 1"));
        ASSERT_EQ(games.size(), 10);
        int round = 0;
        for (const Game& g : games)
            if ((g.ref1 == 1 && g.ref2 == 4) || (g.ref1 == 4 && g.ref2 == 1))
                round = g.round;
        int expected = c.round;
        // This test does not set the match sequence, and the inverted order is the one expected.
        // Both 1-4 and 2-3 add up to 5, so the second condition is needed to pick the right
        // pairing.
        if (!c.mode) {
            // Without the rule: where the standard order puts them.
            for (const Game& g : OrderAsGames(5, true, 0))
                if (g.ref1 + g.ref2 == 5 && (g.ref1 == 1 || g.ref1 == 4))
                    expected = g.round;
        }
        EXPECT_EQ(round, expected) << "mode " << c.mode;
    }
}

TEST_F(GroupGamesTest, TheSeparatedDrawPutsClubMatesIntoDifferentGroups)
{
    // Four clubs with four members each, dealt in turn: entrants 1 to 5 belong to clubs 1, 2, 3, 4
    // and 1. With four groups of four a full separation is possible, so nothing less is accepted.
    QList<long> clubs;
    for (int i = 0; i < 16; ++i)
        clubs << i % 4 + 1;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        path = zortest::NewTournamentFile(QStringLiteral("Getrennt%1.zorx").arg(seed));
        // The draw is random; a fixed seed makes a failing case repeatable, and its number appears
        // in the messages.
        zor::SRand(seed);
        auto doc = OpenWith(GroupFile(16, {4, 4, 4, 4}, TOURNEY_KIND_INDIVIDUAL, clubs));
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        ASSERT_TRUE(field.DrawWithSeparation(COMP_TYPE_SINGLES)) << seed;
        QMap<int, QSet<long>> clubsOf;
        QSet<long> placed;
        for (const FieldElem& p : field.Positions()) {
            // Stops at an empty place or a leftover marker, because the participant number is used
            // as an index into clubs just below: entrant 6 reads index 5, club 2.
            ASSERT_GT(p.participant, 0) << seed;
            placed << p.participant;
            clubsOf[int(p.group)] << clubs.at(p.participant - 1);
        }
        // A set counts an entrant only once, so 16 also means that nobody stands in two places.
        EXPECT_EQ(placed.size(), 16);
        for (auto it = clubsOf.cbegin(); it != clubsOf.cend(); ++it)
            EXPECT_EQ(it.value().size(), 4) << "group " << it.key() << ", seed " << seed;
    }
}

TEST_F(GroupGamesTest, AReusedTeamMatchBetweenOtherTeamsLosesLineUpsAndSingleGames)
{
    // The standard order is used for both draws, so the pairings of the rows change only through
    // the teams that move.
    SetMatchSequence(0);
    {
        auto doc = OpenWith(GroupFile(4, {4}, TOURNEY_KIND_TEAM), COMP_TYPE_TEAM);
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        ASSERT_TRUE(DrawAndWrite(field));
    }
    // Every team match gets line-ups of its teams (1000 + team) and a single
    // game that remembers the teams (in Round and MatchNum).
    zortest::ExecRaw(
        path,
        QStringLiteral("UPDATE TeamMatches SET TeamSelectionID1 = 1000 + RefID1, TeamSelectionID2 = 1000 + RefID2;"
                       "INSERT INTO Games (ID, SubCompID, TeamMatchID, Round, MatchNum, OnlyForClickTT) "
                       "SELECT 500 + ID, SubCompID, ID, RefID1, RefID2, 0 FROM TeamMatches;"));
    // Four teams give 4 * 3 / 2 = 6 team matches, and the statement above added one single game to
    // each.
    ASSERT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM Games")), 6);
    {
        auto doc = Open();
        ASSERT_TRUE(doc);
        CGroupField field(doc.get());
        // Teams 1 and 3 change places: the rows are reused for other pairings.
        ASSERT_TRUE(DrawAndWrite(field, {3, 2, 1, 4}));
    }
    // Still six rows: the second draw has as many pairings as the first.
    const QList<Game> matches = GamesOf(path, QStringLiteral("1 = 1"), QStringLiteral("TeamMatches"));
    ASSERT_EQ(matches.size(), 6);
    // A line-up may be gone, but one that is still there must belong to the team now on its side.
    // Line-up 1001, for example, is right only where RefID is 1.
    EXPECT_EQ(zortest::QueryRawInt(
                  path, QStringLiteral("SELECT count(*) FROM TeamMatches WHERE "
                                       "(TeamSelectionID1 Is Not Null And TeamSelectionID1 <> 1000 + RefID1) "
                                       "Or (TeamSelectionID2 Is Not Null And TeamSelectionID2 <> 1000 + RefID2)")),
              0);
    // Single games left belong to a team match between the same teams as before.
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM Games g JOIN TeamMatches m ON "
                                                        "m.ID = g.TeamMatchID WHERE g.Round <> m.RefID1 Or "
                                                        "g.MatchNum <> m.RefID2")),
              0);
    // The join above finds nothing wrong if no single game was touched and no pairing changed.
    // This makes sure that some were really removed, as must happen when 1-2 turns into 3-2.
    EXPECT_LT(zortest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM Games")), 6);
}

}  // namespace groupgamestest
