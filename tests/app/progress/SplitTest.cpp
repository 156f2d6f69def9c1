// Splitting a one-group competition by the classes' birth-date ranges: a
// player on a class bound goes into that class, a player whom no class takes
// with both bounds stays behind, absent players get no group, and only games
// between two players of the same target are copied.

#include "ProgressTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "support/ScriptedUiPort.h"
#include "stringids/progress.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace progresstest;

namespace {

// Day count since 30 December 1899 as decimal text, ready to go into an INSERT without quotes: 1
// January 2005 gives 38353. Class bounds and birth dates both go through it, so they compare as
// plain numbers.
QString OleDay(int y, int m, int d)
{
    return QString::number(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

// Source competition 1 (group 11, finished) with entries 101-105 of persons
// 1-5; targets 21 (class 1, born 2005-2006) and 22 (class 2, born 2003 and
// later, no upper bound).
QString SplitFile()
{
    // Each literal has its own %1 numbering, because arg() binds tighter than the + between them;
    // a placeholder added to one half needs its date in that half's arg() list. By birth date only
    // game 1 (101 against 102) has both sides in one target's group: 2, 3 and 5 involve person 3
    // or 4, and 4 involves the absent person 5.
    return QStringLiteral(
               "INSERT INTO Classes (ID, Name, LowerDate, UpperDate) VALUES (1, 'Jugend 05/06', %1, %2), (2, 'Jugend "
               "ab 03', %3, NULL);"
               "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, CompType, ClassID) VALUES"
               " (1, 'Jugend', 'Jugend', 1, 3, 1, 0, 1), (21, 'Jugend 05/06', 'Jugend 05/06', 1, 3, NULL, 0, 1),"
               " (22, 'Jugend ab 03', 'Jugend ab 03', 1, 3, NULL, 0, 2);"
               "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status) VALUES (11, 'Gruppe 1', "
               "1, 1, 5, 1);")
               .arg(OleDay(2005, 1, 1), OleDay(2006, 12, 31), OleDay(2003, 1, 1)) +
           QStringLiteral(
               "INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');"
               "INSERT INTO Persons (ID, Name, PreName, ClubID, BirthDate, ClassID, Present) VALUES"
               " (1, 'Bound', 'Lower', 7, %1, 1, -1), (2, 'Mid', 'Two', 7, %2, 1, -1), (3, 'Older', 'Three', 7, %3, 1, "
               "-1),"
               " (4, 'Too', 'Old', 7, %4, 1, -1), (5, 'Not', 'Here', 7, %5, 1, 0);"
               "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position, Present, OnWaitingList) VALUES"
               " (101, 'Bound', 1, 11, 1, 1, -1, 0), (102, 'Mid', 1, 11, 2, 2, -1, 0), (103, 'Older', 1, 11, 3, 3, -1, "
               "0),"
               " (104, 'Too Old', 1, 11, 4, 4, -1, 0), (105, 'Not Here', 1, 11, 5, 5, 0, 0);"
               "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, "
               "Set1Lost, OnlyForClickTT) VALUES"
               " (1, 11, 1, 1, 101, 102, 3, 1, 11, 5, 0), (2, 11, 1, 2, 101, 103, 3, 0, 11, 3, 0), (3, 11, 2, 1, 102, "
               "104, 0, 3, 5, 11, 0),"
               " (4, 11, 2, 2, 105, 101, NULL, NULL, NULL, NULL, 0), (5, 11, 3, 1, 103, 104, 3, 2, 11, 9, 0);")
               .arg(OleDay(2005, 1, 1), OleDay(2006, 5, 1), OleDay(2004, 3, 3), OleDay(2002, 6, 6), OleDay(2006, 2, 2));
}

QString EntriesOf(ProgressFile& file, long comp)
{
    // One entry reads name:position:in group, so Not:-:0 is an entry without position or group.
    // The name comes from Persons through PartID1, hence an entry pointing to no person drops out
    // of the text. The inner ORDER BY sets the order in which the entries are joined.
    return file.Text(
        QStringLiteral(
            "SELECT group_concat(P.Name || ':' || IfNull(E.Position, '-') || ':' || (E.SubCompID Is Not Null), ',') "
            "FROM "
            "(SELECT * FROM CompPlayers WHERE CompID = %1 ORDER BY ID) AS E JOIN Persons AS P ON P.ID = E.PartID1")
            .arg(comp));
}

}  // namespace

TEST(Split, ByBirthDateWithAPlayerOnAClassBound)
{
    ProgressFile file(QStringLiteral("split_birth"), TOURNEY_KIND_INDIVIDUAL, SplitFile());
    CMatchesAdminEx admin(&file.Doc());
    int entrants = 0;
    // false splits by birth date, true by rating as in the last test. The count of 4 takes in the
    // absent player 5 but not player 4, whom no class takes.
    ASSERT_EQ(admin.SplitCompetition(1, false, {21, 22}, &entrants), CMatchesAdminEx::SplitOutcome::Split);
    EXPECT_EQ(entrants, 4);

    struct Case
    {
        long comp;
        const char* entries;
        const char* participants;
        int games;
    };
    // Persons 1 and 2 satisfy both ranges, since class 2 has no upper bound, yet they are expected
    // in 21 alone. Positions start anew in each target: Older was 3 in the source and becomes 1.
    // ParticipCnt counts players in the group, so 21 has three entries but 2 participants.
    const Case cases[] = {
        // Born on the lower bound and inside; the absent player without group.
        {21, "Bound:1:1,Mid:2:1,Not:-:0", "2", 1},
        // Born 2004 fits only the open class; born 2002 fits none (an upper
        // bound alone must not take him).
        {22, "Older:1:1", "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comp);
        EXPECT_EQ(EntriesOf(file, c.comp), QString::fromUtf8(c.entries));
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), c.comp, QStringLiteral("ParticipCnt")),
                  QString::fromUtf8(c.participants));
        EXPECT_EQ(file.Cell(QStringLiteral("Competitions"), c.comp, QStringLiteral("Status")), QStringLiteral("1"));
        EXPECT_EQ(
            file.Int(QStringLiteral("SELECT count(*) FROM Games AS G JOIN SubCompetitions AS S ON S.ID = G.SubCompID "
                                    "WHERE S.CompID = %1")
                         .arg(c.comp)),
            c.games);
    }
    // The one copied game: both sides in the same target, result and sets kept.
    EXPECT_EQ(file.Text(QStringLiteral(
                  "SELECT ResultWon || ':' || ResultLost || ' ' || Set1Won || ':' || Set1Lost || ' ' || OnlyForTourney "
                  "FROM Games WHERE SubCompID IN (SELECT ID FROM SubCompetitions WHERE CompID = 21)")),
              QStringLiteral("3:1 11:5 -1"));
    // Person 3 belongs to class 1 but was put into class 2, so a second Persons row is made for
    // that class. Ordering by ID puts the source row, still in class 1, first.
    EXPECT_EQ(
        file.Text(QStringLiteral(
            "SELECT group_concat(ClassID, ',') FROM (SELECT ClassID FROM Persons WHERE Name = 'Older' ORDER BY ID)")),
        QStringLiteral("1,2"));
    EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM Persons WHERE Name = 'Too'")), 1);

    // Splitting again updates what is there.
    ASSERT_EQ(admin.SplitCompetition(1, false, {21, 22}), CMatchesAdminEx::SplitOutcome::Split);
    EXPECT_EQ(EntriesOf(file, 21), QStringLiteral("Bound:1:1,Mid:2:1,Not:-:0"));
    // Five source games plus the one copy; a second split that added instead of updating would
    // give 7.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM Games")), 6);
    // The players of class 1 are that class's persons already; only one copy was made.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM Persons")), 6);
}

TEST(Split, NothingFitsOrSomethingIsMissing)
{
    struct Case
    {
        const char* what;
        const char* change;
        QList<long> targets;
        CMatchesAdminEx::SplitOutcome outcome;
    };
    // A birth date of NULL fits no range, not even the half-open one of class 2. The other cases
    // break one precondition each. Competition 23 does not exist, and one bad target is enough to
    // refuse the whole split although 21 is there.
    const Case cases[] = {
        {"nobody fits", "UPDATE Persons SET BirthDate = NULL;", {21, 22}, CMatchesAdminEx::SplitOutcome::NobodyFitted},
        {"target missing", "", {21, 23}, CMatchesAdminEx::SplitOutcome::Refused},
        {"class missing", "DELETE FROM Classes WHERE ID = 2;", {21, 22}, CMatchesAdminEx::SplitOutcome::Refused},
        {"source group missing", "DELETE FROM SubCompetitions;", {21, 22}, CMatchesAdminEx::SplitOutcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("split_none"), TOURNEY_KIND_INDIVIDUAL,
                          SplitFile() + QString::fromUtf8(c.change));
        const long long persons = file.Int(QStringLiteral("SELECT count(*) FROM Persons"));
        zortest::ScriptedUiPort ui;
        // Only this outcome is expected to tell the user something; the refusals have no answer
        // prepared.
        if (c.outcome == CMatchesAdminEx::SplitOutcome::NobodyFitted)
            ui.Answer(IDOK, zortest::Expect::Id(IDS_SPLIT_NOBODY_FITTED));
        CMatchesAdminEx admin(&file.Doc());
        EXPECT_EQ(admin.SplitCompetition(1, false, c.targets), c.outcome);
        EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM Persons")), persons);
        EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM CompPlayers WHERE CompID <> 1")), 0);
    }
}

TEST(Split, ByRatingTheNarrowestFittingClassWins)
{
    // Class 1 spans 1400 to 1600, class 2 starts at 1000 and is open above. Ratings 1400 and 1500
    // fit both, 1700 and 2000 only class 2, and 900 neither. The birth dates stay in the file but
    // must not count: person 4, too old for both classes, gets in by rating.
    ProgressFile file(
        QStringLiteral("split_ttr"), TOURNEY_KIND_INDIVIDUAL,
        SplitFile() +
            QStringLiteral(
                "UPDATE Classes SET TTRMin = 1400, TTRMax = 1600 WHERE ID = 1;"
                "UPDATE Classes SET TTRMin = 1000, TTRMax = NULL WHERE ID = 2;"
                "UPDATE Persons SET TTRValue = 1400 WHERE ID = 1; UPDATE Persons SET TTRValue = 1700 WHERE ID = 2;"
                "UPDATE Persons SET TTRValue = 900 WHERE ID = 3; UPDATE Persons SET TTRValue = 1500 WHERE ID = 4;"
                "UPDATE Persons SET TTRValue = 2000 WHERE ID = 5;"));
    CMatchesAdminEx admin(&file.Doc());
    // The wider class is named first, so taking the first fitting target would put persons 1 and 4
    // into 22.
    ASSERT_EQ(admin.SplitCompetition(1, true, {22, 21}), CMatchesAdminEx::SplitOutcome::Split);
    EXPECT_EQ(EntriesOf(file, 21), QStringLiteral("Bound:1:1,Too:2:1"));
    EXPECT_EQ(EntriesOf(file, 22), QStringLiteral("Mid:1:1,Not:-:0"));
}
