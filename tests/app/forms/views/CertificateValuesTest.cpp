// What the certificate form view shows for its 37 variables: every value of a
// placed doubles entry (place with the stage's offset, a date from the stage
// before, partners, two classes, clubs, districts, regions), a team's players
// by rating, the values kept when the entry is gone, the samples per
// competition type and tournament kind, and the lists of the example dialog.

#include "forms/certs/CertificateExampleLists.h"
#include "forms/certs/CertificateSamples.h"

#include "dao/DaoRecordset.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/vocab/Kinds.h"
#include "ole/OleDateTime.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace zor::forms;
using zor::placings::TextVarTable;

using zortest::u;

// ValuesFile holds the document in a unique_ptr, so the document must not delete itself when it is
// closed. With the flag left on, as in MFC's CDocument, the pointer would free the same object a
// second time.
class ValuesDocument : public CZorDocument
{
public:
    ValuesDocument() { m_bAutoDelete = false; }
};

// A tournament on disk with an open document on it, for the length of one test. The constructor
// writes the rows first and then opens the document, the test reads through Doc(), and the
// destructor closes the database before the member pointer frees the document. SetDate changes a
// row while the document is open.
class ValuesFile
{
public:
    // The single Configuration row comes from here, so the caller's SQL must not add its own. The
    // caller passes the remaining rows as UTF-8 text, and an empty string gives a tournament
    // without classes or competitions.
    ValuesFile(const QString& name, int kind, const char* sql)
    {
        m_path = zortest::NewTournamentFile(name + QStringLiteral(".zorx"));
        // The dates are OLE day numbers counted from 30 December 1899: 46284 is 19.09.2026 and
        // 46285 is 20.09.2026, the tournament's start and end in the expected values. The kind is
        // filled in before the caller's SQL is appended, so a percent sign in that SQL is not
        // taken for a placeholder.
        zortest::ExecRaw(
            m_path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, "
                                   "TourneyYear, TourneyCity, TourneyStartDate, TourneyEndDate) VALUES ('12.0.0.0', "
                                   "%1, 'Stadtmeisterschaften', 'Damen und Herren', '2026', 'Bonn', "
                                   "46284, 46285);")
                            .arg(kind) +
                        QString::fromUtf8(sql));
        m_doc = std::make_unique<ValuesDocument>();
        // A constructor cannot use the ASSERT macros, which return a value expression, so a file
        // that does not open is recorded with ADD_FAILURE.
        if (!m_doc->OpenDatabase(m_path))
            ADD_FAILURE() << "cannot open " << m_path.toStdString();
        m_doc->OpenTourneySet();
    }
    ~ValuesFile() { m_doc->CloseDatabase(); }
    CZorDocument& Doc() { return *m_doc; }
    // Stores a start date for one competition through the document's own database. The rows are
    // inserted without dates, so a test calls this before it reads values that should show one. A
    // failed ASSERT here leaves this helper but not the calling test.
    void SetDate(long comp, const COleDateTime& when)
    {
        CDaoRecordset rs(m_doc->GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = %1").arg(comp);
        rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        ASSERT_FALSE(rs.IsEOF());
        // DAO takes field changes between Edit and Update: Edit opens the current record for
        // changing and Update writes it. Without Update the new date would be dropped when the
        // recordset goes.
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("StartDate"), COleVariant(when));
        rs.Update();
    }

private:
    QString m_path;
    std::unique_ptr<ValuesDocument> m_doc;
};

// The doubles final (20) follows the groups (10, two groups, dated); it has
// one group and places from 5 on. Singles (30) are finished too, mixed (40) not.
const char* const kDoubles = R"(
INSERT INTO Clubs (ID, Name, District, Region) VALUES (7, 'TTC Nord', 'Kreis Nord', 'Bezirk Mitte'), (8, 'TV Süd', 'Kreis Süd', 'Bezirk Süd');
INSERT INTO Persons (ID, Name, PreName, ClubID, Sex) VALUES (1, 'Adler', 'Anna', 7, 0), (2, 'Bauer', 'Berta', 7, NULL), (3, 'Conrad', 'Clara', 8, 0);
INSERT INTO Classes (ID, Name, GroupCode, Stage) VALUES (1, 'Damen', 1, 2), (2, 'Seniorinnen', 1, 1);
INSERT INTO Competitions (ID, Name, CommonName, ClassID, ClassID2, CompType, PlayMode, GroupCnt, Status, TourneyStage, NextCompID, RankOffset) VALUES
  (10, 'Damen Doppel (Vorrunde)', 'Damen Doppel', 1, NULL, 1, 1, 2, 1, 1, NULL, 3),
  (20, 'Damen Doppel (Endrunde)', 'Damen Doppel', 1, 2, 1, 0, 1, 1, 2, NULL, 4),
  (30, 'Damen Einzel', 'Damen Einzel', 1, NULL, 0, 0, NULL, 1, 1, NULL, NULL),
  (40, 'Mixed', 'Mixed', 1, NULL, 2, 0, 1, 2, 1, NULL, NULL);
UPDATE Competitions SET NextCompID = 20 WHERE ID = 10;
INSERT INTO CompPlayers (ID, Name, CompID, PartID1, PartID2, Rank) VALUES
  (101, 'Adler/Conrad', 10, 1, 3, 1),
  (201, 'Adler/Conrad', 20, 1, 3, 1), (202, 'Bauer', 20, 2, NULL, 2), (203, 'Conrad/Adler', 20, 3, 1, NULL),
  (301, 'Adler, Anna', 30, 1, NULL, 1);
)";

// Entry 201 is the richest row of the data: two partners from different clubs, a competition with
// two classes, a stage with an offset and a date that has to come from the stage before. The team
// variables stay empty, since this is no team.
TEST(CertificateValues, AllThirtySevenValuesOfAPlacedDoublesEntry)
{
    ValuesFile file(QStringLiteral("certvalues_doubles"), TOURNEY_KIND_INDIVIDUAL, kDoubles);
    // Competition 20 stays without a date. Competition 10 names it in NextCompID, so the date and
    // 09:30 set here are what the final's entry must show in its last two values.
    file.SetDate(10, COleDateTime(2026, 9, 19, 9, 30, 0));
    const TextVarTable vars = CertificateEntryValues(file.Doc(), 201, TextVarTable{});
    // The loop below reads by position, so a table of another length has to end the test here and
    // not run past the end of a list.
    ASSERT_EQ(vars.values.size(), zor::placings::kTextVarCount);
    const QString today = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y"));
    // The list is in the order of the variables and counts from 0, while Value() in the other
    // tests counts from 1: the "5" at index 11 here is Value(12) there. The place is rank 1 plus
    // the final's offset of 4.
    const QStringList expected = {
        file.Doc().GetTourneyName(),
        u("Stadtmeisterschaften"),
        u("Damen und Herren"),
        u("2026"),
        u("Bonn, den ") + today,
        u("Bonn"),
        today,
        u("Damen / Seniorinnen"),
        u("Doppel"),
        u("Damen Doppel (Endrunde)"),
        u("Damen Doppel"),
        u("5"),
        u("5. Platz"),  // place 1 of a one-group stage placing from 5 on
        u("Anna Adler"),
        u("Clara Conrad"),
        u("Anna Adler / Clara Conrad"),
        u("TTC Nord"),
        u("TV Süd"),
        u("TTC Nord / TV Süd"),
        u("19.09.2026"),
        u("20.09.2026"),
        QString(),
        u("Anna Adler"),
        u("Clara Conrad"),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
        u("Kreis Nord / Kreis Süd"),
        u("Bezirk Mitte / Bezirk Süd"),
        u("0"),
        u("2"),
        u("19.09.2026"),
        u("09:30"),  // the final has no date: the groups' before it
    };
    // The values are compared one by one so that a failure tells the name of the variable and not
    // just that two long lists differ.
    for (int i = 0; i < zor::placings::kTextVarCount; ++i)
        EXPECT_EQ(vars.values.at(i), expected.at(i)) << vars.names.at(i).toStdString();
}

// Uses the same rows as the test before but sets no date, and takes the entries with something
// absent: 101 from a stage of two groups, 202 without a partner, 203 without a rank, and 999,
// which does not exist.
TEST(CertificateValues, PlacesPartnersAndEntriesThatAreGone)
{
    ValuesFile file(QStringLiteral("certvalues_edges"), TOURNEY_KIND_INDIVIDUAL, kDoubles);
    // Two groups: the stage's offset does not count.
    EXPECT_EQ(CertificateEntryValues(file.Doc(), 101, {}).Value(12), u("1"));
    // Without a partner the pair still reads "name / ".
    const TextVarTable alone = CertificateEntryValues(file.Doc(), 202, {});
    // Entry 202 has no PartID2. The separator is kept with nothing behind it, unlike the clubs of
    // a pair from one club, where it is dropped.
    EXPECT_EQ(alone.Value(16), u("Berta Bauer / "));
    // Rank 2 plus the offset 4 of the one-group final gives 6. Entry 101 above has rank 1 in a
    // stage with offset 3 and still shows 1, because that stage has two groups.
    EXPECT_EQ(alone.Value(12), u("6"));
    // No sex stored: the odd group code of the class gives the alternative "0".
    EXPECT_EQ(alone.Value(34), u("0"));
    // An entry without a place has no number and no place text.
    const TextVarTable unplaced = CertificateEntryValues(file.Doc(), 203, {});
    // Rank is NULL for entry 203. The offset must not turn the absent rank into a place 4, so both
    // the number and the text stay empty, while the names are still filled in.
    EXPECT_EQ(unplaced.Value(12), QString());
    EXPECT_EQ(unplaced.Value(13), QString());
    EXPECT_EQ(unplaced.Value(14), u("Clara Conrad"));
    // The final has no date and neither has the stage before it.
    EXPECT_EQ(alone.Value(36), QString());
    EXPECT_EQ(alone.Value(37), QString());
    // An entry that is gone keeps what was shown.
    const TextVarTable kept = CertificateEntryValues(file.Doc(), 999, alone);
    // The third argument is the table shown so far. No entry has the ID 999, so the values of
    // entry 202 have to come back unchanged and not as blanks.
    EXPECT_EQ(kept.values, alone.values);
}

// A person without sex: the alternative follows the group code of the
// competition's second class when it has one, else of its only class.
TEST(CertificateValues, AMissingSexTakesTheGroupOfTheSecondClass)
{
    // The added rows refer to class 1 and person 2 of the shared data, so they are appended after
    // it. Competitions 50 and 60 have the same two classes in opposite order, which shows that the
    // second one decides.
    const std::string sql =
        std::string(kDoubles) +
        "INSERT INTO Classes (ID, Name, GroupCode, Stage) VALUES (3, 'Herren', 0, 1);"
        "INSERT INTO Competitions (ID, Name, CommonName, ClassID, ClassID2, CompType, PlayMode, "
        "GroupCnt, Status, TourneyStage) VALUES (50, 'Offen', 'Offen', 1, 3, 0, 0, 1, 1, 1),"
        "(60, 'Offen 2', 'Offen 2', 3, 1, 0, 0, 1, 1, 1);"
        "INSERT INTO CompPlayers (ID, Name, CompID, PartID1, PartID2, Rank) VALUES "
        "(501, 'Bauer', 50, 2, NULL, 1), (601, 'Bauer', 60, 2, NULL, 1), (302, 'Bauer', 30, 2, NULL, 2);";
    ValuesFile file(QStringLiteral("certvalues_sexclass"), TOURNEY_KIND_INDIVIDUAL, sql.c_str());
    // One entry of Berta Bauer, whose sex is NULL, with the alternative expected for it in
    // variable 34.
    struct Case
    {
        const char* what;
        long entry;
        const char* alternative;
    };
    // Entry 302 plays in competition 30, which has just class 1 with group code 1: odd, so "0".
    // Entry 501 has class 3 with code 0 as its second: even, so "1". Entry 601 has class 1 as its
    // second, odd again, so "0".
    const Case cases[] = {
        {"one class of an odd group", 302, "0"},
        {"second class of an even group", 501, "1"},
        {"second class of an odd group", 601, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CertificateEntryValues(file.Doc(), c.entry, {}).Value(34), QString::fromUtf8(c.alternative))
            << c.what;
}

// Anna Adler and Berta Bauer both belong to club 7. The second club stays empty and the joined
// text has no separator, and district and region are likewise named once.
TEST(CertificateValues, APairOfOneClubNamesItsClubOnce)
{
    const std::string sql = std::string(kDoubles) +
                            "INSERT INTO CompPlayers (ID, Name, CompID, PartID1, PartID2, Rank) VALUES "
                            "(204, 'Adler/Bauer', 20, 1, 2, 3);";
    ValuesFile file(QStringLiteral("certvalues_oneclub"), TOURNEY_KIND_INDIVIDUAL, sql.c_str());
    const TextVarTable vars = CertificateEntryValues(file.Doc(), 204, {});
    EXPECT_EQ(vars.Value(17), u("TTC Nord"));
    EXPECT_EQ(vars.Value(18), QString());
    EXPECT_EQ(vars.Value(19), u("TTC Nord"));
    EXPECT_EQ(vars.Value(32), u("Kreis Nord"));
    EXPECT_EQ(vars.Value(33), u("Bezirk Mitte"));
}

// Seven players of one team, with IDs that do not follow the ratings, so that an order by ID or by
// name would be noticed. The entry is in CompTeams, where PartID1 is the team and not a person.
const char* const kTeams = R"(
INSERT INTO Clubs (ID, Name, District, Region) VALUES (7, 'TTC Nord', 'Kreis Nord', 'Bezirk Mitte');
INSERT INTO Classes (ID, Name, GroupCode, Stage) VALUES (1, 'Herren', 0, 1);
INSERT INTO Teams (ID, Name, ClubID, TeamLetter, ClassID) VALUES (50, 'TTC Nord', 7, 'B', 1);
INSERT INTO Persons (ID, Name, PreName, ClubID, TeamID, TTRValue) VALUES
  (1, 'Eins', 'Erik', 7, 50, 1500), (2, 'Zwei', 'Zeno', 7, 50, 1900), (3, 'Drei', 'Dirk', 7, 50, 1700),
  (4, 'Vier', 'Veit', 7, 50, 1300), (5, 'Fuenf', 'Finn', 7, 50, 1800), (6, 'Sechs', 'Sven', 7, 50, 1200),
  (7, 'Sieben', 'Simon', 7, 50, 1100);
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, GroupCnt, Status, TourneyStage)
  VALUES (60, 'Herren Mannschaft', 'Herren Mannschaft', 1, 3, 0, 1, 1, 1);
INSERT INTO CompTeams (ID, Name, CompID, PartID1, Rank) VALUES (601, 'TTC Nord B', 60, 50, 3);
)";

// By rating the order is 1900, 1800, 1700, 1500, 1300 and 1200. Simon Sieben with 1100 is the
// seventh and finds no place among the six variables.
TEST(CertificateValues, ATeamNamesItsSixBestPlayersByRating)
{
    ValuesFile file(QStringLiteral("certvalues_team"), TOURNEY_KIND_TEAM, kTeams);
    const TextVarTable vars = CertificateEntryValues(file.Doc(), 601, {});
    EXPECT_EQ(vars.Value(9), u("Mannschaft"));
    EXPECT_EQ(vars.Value(22), u("TTC Nord"));
    EXPECT_EQ(vars.Value(31), u("B"));
    // Index 22 in the list is variable 23, so this cuts out variables 23 to 28, the six players.
    // In the doubles test the first two of them hold the partners.
    const QStringList players = vars.values.mid(22, 6);
    EXPECT_EQ(players, QStringList({u("Zeno Zwei"), u("Finn Fuenf"), u("Dirk Drei"), u("Erik Eins"), u("Veit Vier"),
                                    u("Sven Sechs")}))
        << "the seventh player is left out";
    // A team has no partners, so the first name variable takes the best player, the same one that
    // leads the list above.
    EXPECT_EQ(vars.Value(14), u("Zeno Zwei"));
    EXPECT_EQ(vars.Value(34), u("2"));
    EXPECT_EQ(vars.Value(13), u("3. Platz"));
}

// Samples fill the form when no real entry is chosen. The test checks which parts come from the
// tournament's own rows and which change with the competition type, then repeats it for a team
// tournament without classes or competitions.
TEST(CertificateValues, SamplesFollowTheCompetitionTypesAndTheTournamentKind)
{
    ValuesFile file(QStringLiteral("certvalues_samples"), TOURNEY_KIND_INDIVIDUAL, kDoubles);
    // The date goes to the doubles final, yet the singles sample below shows it: the sample's date
    // comes from the first competition by name, whatever type is selected.
    file.SetDate(20, COleDateTime(2026, 9, 20, 14, 0, 0));
    CCertificateSamples samples(file.Doc());
    // The file has no competition called "Damen Einzel (Endrunde)", so that name is made up from
    // the class, the type and a stage. The title line and the city still come from the file's own
    // data.
    const TextVarTable singles = samples.Build(kCertSingles);
    ASSERT_EQ(singles.values.size(), zor::placings::kTextVarCount);
    EXPECT_EQ(singles.Value(8), u("Damen")) << "the first class by name";
    EXPECT_EQ(singles.Value(9), u("Einzel"));
    EXPECT_EQ(singles.Value(11), u("Damen Einzel"));
    EXPECT_EQ(singles.Value(10), u("Damen Einzel (Endrunde)"));
    EXPECT_EQ(singles.Value(12), u("2"));
    EXPECT_EQ(singles.Value(13), u("2. Platz"));
    EXPECT_EQ(singles.Value(15), QString());
    EXPECT_EQ(singles.Value(16), singles.Value(14)) << "one participant without a partner";
    EXPECT_EQ(singles.Value(18), QString());
    EXPECT_EQ(singles.Value(19), singles.Value(17));
    EXPECT_EQ(singles.Value(6), u("Bonn"));
    // The first competition by name is "Damen Doppel (Endrunde)".
    EXPECT_EQ(singles.Value(36), u("20.09.2026"));
    EXPECT_EQ(singles.Value(37), u("14:00"));

    // With all types selected, an individual tournament is shown as doubles, so that the partner
    // and second club variables have something to show.
    TextVarTable all = samples.Build(kCertAll);
    EXPECT_EQ(all.Value(9), u("Doppel"));
    EXPECT_EQ(all.Value(16), all.Value(14) + u(" / ") + all.Value(15));
    EXPECT_EQ(all.Value(19), all.Value(17) + u(" / ") + all.Value(18));
    EXPECT_EQ(all.Value(34), u("1"));
    // Switching the selection recomputes only what depends on it.
    samples.Update(all, kCertSingles);
    // Update changes the table in place. Comparing it with a freshly built singles sample catches
    // a dependent value that was left over from the doubles, such as the partner or the joined
    // clubs.
    EXPECT_EQ(all.values, singles.values);

    // The empty SQL leaves only the Configuration row, so class, team and date must come from
    // defaults and from the tournament's start, 46284, which is 19.09.2026.
    ValuesFile teams(QStringLiteral("certvalues_teamsamples"), TOURNEY_KIND_TEAM, "");
    const TextVarTable team = CCertificateSamples(teams.Doc()).Build(kCertAll);
    EXPECT_EQ(team.Value(8), u("Herren A-Klasse")) << "no class yet";
    EXPECT_EQ(team.Value(9), u("Mannschaft"));
    EXPECT_FALSE(team.Value(22).isEmpty());
    EXPECT_EQ(team.Value(29), u("2er"));
    EXPECT_EQ(team.Value(34), u("2"));
    EXPECT_EQ(team.Value(36), u("19.09.2026")) << "no competition: the tournament's start";
    EXPECT_EQ(team.Value(37), u("09:00"));
}

// Competition 10 has two groups and competition 40 has Status 2, so both are left out. Competition
// 30 has no group count at all and is offered, so a NULL count must pass like one group.
TEST(CertificateValues, TheExampleDialogOffersFinishedCompetitionsOfTheTypes)
{
    ValuesFile file(QStringLiteral("certvalues_lists"), TOURNEY_KIND_INDIVIDUAL, kDoubles);
    CCertificateExampleLists lists(file.Doc());
    auto names = [](const QList<ExampleItem>& items) {
        QStringList n;
        for (const ExampleItem& i : items)
            n << i.text;
        return n;
    };
    // Not the groups (two groups), not the mixed (not finished).
    EXPECT_EQ(names(lists.FinishedCompetitions(kCertAll)),
              QStringList({u("Damen Doppel (Endrunde)"), u("Damen Einzel")}));
    EXPECT_EQ(names(lists.FinishedCompetitions(kCertSingles)), QStringList({u("Damen Einzel")}));
    EXPECT_EQ(names(lists.FinishedCompetitions(kCertDoubles)), QStringList({u("Damen Doppel (Endrunde)")}));
    // With true, entries without a rank are left out and the places carry the stage's offset:
    // ranks 1 and 2 become 5 and 6. With false, entry 203 is added and makes three.
    EXPECT_EQ(names(lists.Entries(20, true)), QStringList({u("5. Adler/Conrad"), u("6. Bauer")}));
    EXPECT_EQ(lists.Entries(20, false).size(), 3) << "on opening the unplaced entry is offered too";
    EXPECT_EQ(lists.CompetitionOf(202), 20);
    // 0 stands for an entry that does not exist, so it cannot be used as the ID of a competition.
    EXPECT_EQ(lists.CompetitionOf(999), 0);
}

}  // namespace
