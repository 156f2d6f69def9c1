// The import of an individual tournament's federation file: a fixture with
// two competitions into a fresh tournament, checked row by row; the same
// file again changes nothing; files that are refused or malformed tell why
// in German and leave the tournament as it was; entries of competitions the
// file does not name keep their registration; class names are tidied.

#include "RoundTripFixture.h"
#include "XmlTestUtil.h"

#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/NewNotImpPlayersRequest.h"
#include "exchange/IndivXmlFile.h"
#include "exchange/XmlVocabulary.h"
#include "exchange/ZorXmlFile.h"

#include "dao/DaoRecordset.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/lists/SimilarNameRequest.h"
#include "players/PlayerDataRequests.h"
#include "stringids/common.h"
#include "stringids/exchange-indiv.h"
#include "stringids/xmlexchange.h"
#include "support/ScriptedUiPort.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <optional>

#include <functional>
#include <memory>

using xmltest::WriteFixture;
using zortest::Expect;

namespace {

// Builds federation files from small string pieces, imports them into a tournament file and
// compares the rows found afterwards. A person goes into a player, players into a competition and
// competitions into a file, which Import writes to disk and hands to the importer. Answers to
// dialogs and message boxes are queued beforehand, since the import asks while it runs. Rows,
// Field and Id read the result from the document's own database, and Everything takes the snapshot
// that refused imports are measured against. Two tests at namespace level check the splitting of
// names and age groups without a database.
const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                         "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n";
// The element stays open here; file() closes it after the competitions. Tests swap attributes by
// replacing their exact text, such as table-count="12", so a change of wording here must be
// followed there.
const QByteArray kTournament =
    "<tournament name=\"Kreismeisterschaften Damen/Herren A B 2026\" start-date=\"2026-05-01\" "
    "end-date=\"2026-05-02\" table-count=\"12\" winning-sets=\"3\" tournament-id=\"T-4711\">\r\n"
    "  <tournament-location city=\"Bonn\" zip-code=\"53111\" name=\"Sporthalle Nord\" street=\"Hauptstraße 1\"/>\r\n";

// The values go into the attributes unescaped, so they must hold no quotes, ampersands or angle
// brackets. Sex is "1" for a man and "0" for a woman. The internal number is derived from the
// licence: L1 gives NU1, so persons with one licence share it as well.
QByteArray person(const char* last, const char* first, const char* club, const char* clubNr, const char* sex,
                  const char* ttr, const char* licence)
{
    return QByteArray("        <person lastname=\"") + last + "\" firstname=\"" + first + "\" club-name=\"" + club +
           "\" club-nr=\"" + clubNr + "\" club-federation-nickname=\"WTTV\" birthyear=\"1990\" ttr=\"" + ttr +
           "\" sex=\"" + sex + "\" licence-nr=\"" + licence + "\" internal-nr=\"NU" + licence + "\"/>\r\n";
}

// Max and Erika share a club, name and number alike, so the three persons below must lead to only
// two club records.
const QByteArray kMax = person("Muster", "Max", "TTC Grün-Weiß Bonn", "101", "1", "1400", "L1");
const QByteArray kBernd = person("Beispiel", "Bernd", "SV Beuel", "102", "1", "1300", "L2");
const QByteArray kErika = person("Muster", "Erika", "TTC Grün-Weiß Bonn", "101", "0", "1350", "L3");

// The text in more is placed inside the opening tag as it is and must begin with a space. Tests
// insert matches by replacing the closing "  </competition>" line, so its indentation matters too.
QByteArray singles(const QByteArray& players, const char* ageGroup = "Herren", const QByteArray& more = "")
{
    return QByteArray("  <competition age-group=\"") + ageGroup + "\" type=\"Einzel\" start-date=\"2026-05-01 10:00\"" +
           more + ">\r\n    <players>\r\n" + players + "    </players>\r\n  </competition>\r\n";
}

// For a pair, persons holds two person elements one after the other and type is "double". Without
// a waiting place the attribute is left out altogether, not written as false. The id is what the
// entry later carries as PlayerID.
QByteArray player(const char* id, const QByteArray& persons, bool waiting = false, const char* type = "single")
{
    return QByteArray("      <player type=\"") + type + "\" id=\"" + id + "\"" +
           (waiting ? " waiting-list-player=\"true\"" : "") + ">\r\n" + persons + "      </player>\r\n";
}

// The age group is one that the import splits into a men's and a women's class, so a mixed
// competition brings both classes with it.
QByteArray mixed(const QByteArray& players)
{
    return "  <competition age-group=\"Erwachsene (Mixed)\" type=\"Mixed\" start-date=\"2026-05-02 10:00\">\r\n"
           "    <players>\r\n" +
           players + "    </players>\r\n  </competition>\r\n";
}

// The result carries no comment marking it as the program's own, so the importer treats it as a
// foreign file. A test that changes the tournament's attributes passes its own opening element.
QByteArray file(const QByteArray& body, const QByteArray& tournament = kTournament)
{
    return kHead + tournament + body + "</tournament>\r\n";
}

// Computed at start-up from the constants above, which must stay defined before it in this file:
// initialisation follows the order of definition. It holds two competitions, three persons and
// three entries, one of them on the waiting list.
const QByteArray kFixture = file(singles(player("PLAYER1", kMax) + player("PLAYER2", kBernd, true)) +
                                 mixed(player("PAIR1", kMax + kErika, false, "double")));

class IndivImportTest : public extest::ImportIntoFileTest
{
protected:
    IndivImportTest() : ImportIntoFileTest("Indiv.zorx", TOURNEY_KIND_INDIVIDUAL) {}
    // Imports all competitions of the file; script answers the dialogs after the options.
    int Import(const QByteArray& bytes, const std::function<void()>& script = {})
    {
        // The options dialog opens each import, so its answer is queued anew at every call, also
        // when a test imports twice.
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
        // Runs after the options are answered, so the answers it queues for dialogs stand behind
        // that one.
        if (script)
            script();
        // Each call uses a new importer on the same document and host, so nothing but the
        // tournament file and the host's record of steps carries over. The result is 1 for a
        // finished import and 0 for one that was ended.
        return CFederationImport(doc.get(), *host).Run(WriteFixture("meldungen.xml", bytes));
    }
    // Rows of the table in the order given, each as "field=value;...".
    QStringList Rows(const QString& table, const QStringList& fields, const QString& order = "ID")
    {
        return extest::TableRows(doc->GetDatabase(), table, fields, order);
    }
    COleVariant Field(const QString& table, const QString& criteria, const QString& field)
    {
        return extest::FieldWhere(doc->GetDatabase(), table, criteria, field);
    }
    // The import hands out the IDs itself, so tests look them up by a property they know instead
    // of writing numbers down.
    long Id(const QString& table, const QString& criteria) { return Field(table, criteria, "ID").ToLong(); }
    // Everything an import writes, for comparing states.
    QStringList Everything()
    {
        // The IDs are among the fields, so a record that was deleted and made again under a new ID
        // counts as a change, even with equal contents. A column not listed here is not compared;
        // one that an import newly writes has to be added for the tests of unchanged tournaments
        // to notice it.
        QStringList all;
        all << Rows("Configuration", {"TourneyName", "TourneyTitle", "TourneyAgeClasses", "TourneyID", "TableCount"},
                    "Version");
        all << Rows("Tables", {"TableNum"}, "TableNum");
        all << Rows("Classes", {"ID", "Name", "GroupCode", "SingleCompetition", "MixedCompetition"});
        all << Rows("Competitions", {"ID", "Name", "ClassID", "ClassID2", "CompType", "ParticipCnt"});
        all << Rows("Clubs", {"ID", "Name", "ClubNum", "Federation"});
        all << Rows("Persons",
                    {"ID", "Name", "PreName", "ClubID", "ClassID", "MixedClassID", "MixedPartnerID", "TTRValue"});
        all << Rows("CompPlayers", {"ID", "CompID", "PartID1", "PartID2", "PlayerID", "Registered", "OnWaitingList"});
        return all;
    }
};

TEST_F(IndivImportTest, AFixtureIntoAFreshTournamentRowByRow)
{
    ASSERT_EQ(Import(kFixture), 1);
    // A finished import makes its backup and never restores it; ended ones show both steps.
    EXPECT_EQ(host->steps, QStringList{"backup"});

    // The age classes are lifted out of the middle of the name: "Kreismeisterschaften Damen/Herren
    // A B 2026" leaves the title "Kreismeisterschaften 2026", with "Damen/Herren A B" in a field
    // of its own, while TourneyName keeps the full text.
    EXPECT_EQ(
        Rows("Configuration",
             {"TourneyName", "TourneyTitle", "TourneySubTitle", "TourneyAgeClasses", "TourneyYear", "TourneyID",
              "TableCount", "WinSets", "TourneyCity", "TourneyZipCode", "TourneyLocationName", "TourneyStreet"},
             "Version"),
        QStringList{"TourneyName=Kreismeisterschaften Damen/Herren A B 2026;TourneyTitle=Kreismeisterschaften 2026;"
                    "TourneySubTitle=null;TourneyAgeClasses=Damen/Herren A B;TourneyYear=2026;TourneyID=T-4711;"
                    "TableCount=12;WinSets=3;TourneyCity=Bonn;TourneyZipCode=53111;"
                    "TourneyLocationName=Sporthalle Nord;TourneyStreet=Hauptstraße 1"});
    // The attribute table-count="12" becomes twelve rows, numbered from 1 and not blocked.
    EXPECT_EQ(Rows("Tables", {"TableNum"}, "TableNum").size(), 12);
    EXPECT_EQ(Rows("Tables", {"TableNum", "Blocked"}, "TableNum").first(), "TableNum=1;Blocked=0");

    // No women's singles is in the file: the class Damen comes from the mixed competition alone,
    // hence its SingleCompetition=0. Herren serves both competitions and is made once.
    EXPECT_EQ(Rows("Classes", {"Name", "GroupCode", "SingleCompetition", "MixedCompetition"}, "Name"),
              (QStringList{"Name=Damen;GroupCode=1;SingleCompetition=0;MixedCompetition=1",
                           "Name=Herren;GroupCode=0;SingleCompetition=1;MixedCompetition=1"}));
    const long herren = Id("Classes", "Name = 'Herren'");
    const long damen = Id("Classes", "Name = 'Damen'");
    const QStringList comps =
        Rows("Competitions", {"Name", "CompType", "ClassID", "ClassID2", "ParticipCnt", "AgeGroup"});
    // The count is asserted, not just expected, because the next checks index the list.
    ASSERT_EQ(comps.size(), 2);
    EXPECT_EQ(comps[0],
              QStringLiteral("Name=Herren Einzel;CompType=0;ClassID=%1;ClassID2=null;ParticipCnt=1;AgeGroup=Herren")
                  .arg(herren))
        << "the waiting list does not count";
    // A mixed competition names the men's class first and the women's second, and a pair counts as
    // one participant.
    EXPECT_TRUE(
        comps[1].contains(QStringLiteral("CompType=2;ClassID=%1;ClassID2=%2;ParticipCnt=1").arg(herren).arg(damen)))
        << comps[1].toStdString();

    EXPECT_EQ(Rows("Clubs", {"Name", "ClubNum", "Federation"}, "Name"),
              (QStringList{"Name=SV Beuel;ClubNum=102;Federation=WTTV",
                           "Name=TTC Grün-Weiß Bonn;ClubNum=101;Federation=WTTV"}));
    const long bonn = Id("Clubs", "Name = 'TTC Grün-Weiß Bonn'");
    const long max = Id("Persons", "PreName = 'Max'");
    const long erika = Id("Persons", "PreName = 'Erika'");
    const long bernd = Id("Persons", "PreName = 'Bernd'");
    // The rows come in the order Bernd, Erika, Max. For a mixed player MixedClassID is the
    // partner's class, not their own, and the two MixedPartnerID fields point at each other. Max
    // plays in both competitions yet has one record. Bernd is on the waiting list but still counts
    // as announced and as a singles player.
    EXPECT_EQ(Rows("Persons",
                   {"Name", "PreName", "ClubID", "ClassID", "MixedClassID", "MixedPartnerID", "TTRValue", "Sex",
                    "LicenseNum", "PlaysSingle", "PlaysMixed", "OnSingleWaitingList", "Announced"},
                   "PreName"),
              (QStringList{QStringLiteral("Name=Beispiel;PreName=Bernd;ClubID=%1;ClassID=%2;MixedClassID=null;"
                                          "MixedPartnerID=null;TTRValue=1300;Sex=1;LicenseNum=L2;PlaysSingle=1;"
                                          "PlaysMixed=0;OnSingleWaitingList=1;Announced=1")
                               .arg(Id("Clubs", "Name = 'SV Beuel'"))
                               .arg(herren),
                           QStringLiteral("Name=Muster;PreName=Erika;ClubID=%1;ClassID=%2;MixedClassID=%3;"
                                          "MixedPartnerID=%4;TTRValue=1350;Sex=0;LicenseNum=L3;PlaysSingle=0;"
                                          "PlaysMixed=1;OnSingleWaitingList=0;Announced=1")
                               .arg(bonn)
                               .arg(damen)
                               .arg(herren)
                               .arg(max),
                           QStringLiteral("Name=Muster;PreName=Max;ClubID=%1;ClassID=%2;MixedClassID=%3;"
                                          "MixedPartnerID=%4;TTRValue=1400;Sex=1;LicenseNum=L1;PlaysSingle=1;"
                                          "PlaysMixed=1;OnSingleWaitingList=0;Announced=1")
                               .arg(bonn)
                               .arg(herren)
                               .arg(damen)
                               .arg(erika)}));
    const long single = Id("Competitions", "CompType = 0");
    const long mixedComp = Id("Competitions", "CompType = 2");
    // A pair is one entry with both persons, and its rating is the sum of theirs: 1400 + 1350 =
    // 2750. In singles PartID2 stays null. The sorting by PlayerID puts PAIR1 first.
    EXPECT_EQ(Rows("CompPlayers",
                   {"CompID", "PartID1", "PartID2", "PlayerID", "Registered", "OnWaitingList", "TTRValue"}, "PlayerID"),
              (QStringList{QStringLiteral("CompID=%1;PartID1=%2;PartID2=%3;PlayerID=PAIR1;Registered=1;OnWaitingList=0;"
                                          "TTRValue=2750")
                               .arg(mixedComp)
                               .arg(max)
                               .arg(erika),
                           QStringLiteral("CompID=%1;PartID1=%2;PartID2=null;PlayerID=PLAYER1;Registered=1;"
                                          "OnWaitingList=0;TTRValue=1400")
                               .arg(single)
                               .arg(max),
                           QStringLiteral("CompID=%1;PartID1=%2;PartID2=null;PlayerID=PLAYER2;Registered=1;"
                                          "OnWaitingList=1;TTRValue=1300")
                               .arg(single)
                               .arg(bernd)}));
}

TEST_F(IndivImportTest, TheSameFileAgainUpdatesWithoutDuplicates)
{
    ASSERT_EQ(Import(kFixture), 1);
    // The snapshot is taken after the first import, so the comparison also shows that no ID moved.
    const QStringList first = Everything();
    ASSERT_EQ(Import(kFixture), 1);
    EXPECT_EQ(Everything(), first);

    // A changed rating reaches the person and the entry, still without a second record.
    QByteArray changed = kFixture;
    // Only Bernd has the rating 1300, so the replacement changes this one person.
    changed.replace("ttr=\"1300\"", "ttr=\"1333\"");
    ASSERT_EQ(Import(changed), 1);
    EXPECT_EQ(Field("Persons", "PreName = 'Bernd'", "TTRValue").ToLong(), 1333);
    // The rating is held twice, in the person and in the entry, and an import has to bring both up
    // to date.
    EXPECT_EQ(Field("CompPlayers", "PlayerID = 'PLAYER2'", "TTRValue").ToLong(), 1333);
    EXPECT_EQ(Rows("CompPlayers", {"ID"}).size(), 3);
    EXPECT_EQ(Rows("Persons", {"ID"}).size(), 3);
}

TEST_F(IndivImportTest, RefusedOrMalformedFilesTellWhyAndChangeNothing)
{
    // Starting from a filled tournament, the comparison would also notice records that a refused
    // import deleted or altered, not only added ones.
    ASSERT_EQ(Import(kFixture), 1);
    const QStringList before = Everything();
    // The answer is the button pressed at the message: OK where the import merely reports why it
    // ends, No or Cancel where it asks and the user could go on.
    struct Case
    {
        const char* what;
        QByteArray bytes;
        Expect message;
        int answer;
    };
    // Same person and licence as in the tournament but with rating 1 instead of 1300, so that a
    // reading which got written would show in the snapshot.
    const QByteArray otherBernd = person("Beispiel", "Bernd", "SV Beuel", "102", "1", "1", "L2");
    // Longer than any name field: the question's No ends the import.
    const QByteArray overlong(300, 'x');
    // Several files begin with a valid competition or player, so the import has already planned
    // something when it meets the bad part. The pair of one person is a "double" entry with a
    // single person element, and the men's competition is marked by its sex attribute while
    // Erika's is "0".
    const Case cases[] = {
        {"a new competition named twice",
         file(singles(player("NEU", otherBernd), "Jungen 18") + singles(player("NEU2", kMax), "Jungen 18")),
         Expect::Text("Doppelter Wettbewerb 'Jungen 18 Einzel'."), IDOK},
        {"a last name longer than its field, not cut",
         file(singles(player("P7", person(overlong.constData(), "Bernd", "SV Beuel", "102", "1", "1", "L7")))),
         Expect::Id(IDS_XML_LASTNAME_TOO_LONG), IDNO},
        {"a first name longer than its field, not cut",
         file(singles(player("P7", person("Beispiel", overlong.constData(), "SV Beuel", "102", "1", "1", "L7")))),
         Expect::Id(IDS_XML_FIRSTNAME_TOO_LONG), IDNO},
        {"a club name longer than its field, not cut",
         file(singles(player("P7", person("Beispiel", "Bernd", overlong.constData(), "102", "1", "1", "L7")))),
         Expect::Id(IDS_XML_CLUBNAME_TOO_LONG), IDNO},
        {"a DOCTYPE without DTD",
         "<?xml version=\"1.0\"?>\r\n<!DOCTYPE tournament>\r\n" + kTournament + "</tournament>\r\n",
         Expect::Id(IDS_XML_BAD_DOCTYPE), IDOK},
        {"a mixed age group of no known words",
         file(singles(player("NEU", otherBernd)) +
              QByteArray(mixed("")).replace("Erwachsene (Mixed)", "Hobby (Mixed)")),
         Expect::Id(IDS_XML_ILLEGAL_COMPETITION), IDOK},
        {"a team competition, not wanted",
         file(QByteArray(singles(player("NEU", otherBernd))).replace("Einzel", "Mannschaft")),
         Expect::Id(IDS_XML_TEAM_COMP_IN_INDIV), IDNO},
        {"a mixed pair of two men", file(mixed(player("PAIR9", kMax + kBernd, false, "double"))),
         Expect::Text("nicht das gleiche Geschlecht"), IDOK},
        {"a mixed pair of one person", file(mixed(player("PAIR8", kMax, false, "double"))),
         Expect::Id(IDS_XML_PARTICIPANT_MISSING), IDOK},
        {"a woman in a men's competition, cancelled",
         file(singles(player("P9", kErika), "Herren", " sex=\"männlich\"")),
         Expect::Text("weil das Geschlecht nicht 'männlich' ist"), IDCANCEL},
    };
    for (const Case& c : cases) {
        // The host collects its steps over all imports, the first one in this test included;
        // without clearing, the lists of earlier cases would be compared as well.
        host->steps.clear();
        ui.Answer(c.answer, c.message);
        // An ended import shows two messages: first the reason, then the notice that the backup
        // was restored.
        ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
        // Refused while the import plans on a copy: nothing of the reading is written, the backup restored.
        EXPECT_EQ(Import(c.bytes), 0) << c.what;
        // Checked within the loop, so that an answer nobody asked for is reported with its own
        // case and cannot serve the next one.
        ui.VerifyAllUsed();
        EXPECT_EQ(host->steps, (QStringList{"backup", "restore"})) << c.what;
        EXPECT_EQ(Everything(), before) << c.what;
    }
    // Yes cuts the over-long name to its field.
    ui.Answer(IDYES, Expect::Id(IDS_XML_LASTNAME_TOO_LONG));
    ASSERT_EQ(
        Import(file(singles(player("P7", person(overlong.constData(), "Bernd", "SV Beuel", "102", "1", "1", "L7"))))),
        1);
    const QString cut = Field("Persons", "LicenseNum = 'L7'", "Name").ToString();
    EXPECT_FALSE(cut.isEmpty());
    // The test does not state the field's length. It only asks for a non-empty beginning of the
    // 300 letters that is shorter than the whole, so it holds whatever the length is.
    EXPECT_LT(cut.size(), overlong.size());
    EXPECT_TRUE(QString::fromLatin1(overlong).startsWith(cut));
}

// The question about results comes at the file's first match, after the
// questions of the players before it; an import that ends before that line
// never asks it. No to a foreign file's results ends the import with nothing
// written.
TEST_F(IndivImportTest, TheResultsQuestionComesAtTheFirstMatchRead)
{
    const QStringList before = Everything();
    const QByteArray overlong(300, 'x');
    // The first player is valid and the second has the over-long name, so the question about the
    // name has to come before the one about results.
    QByteArray withMatch = singles(player("PLAYER1", kMax) + player("P7", person(overlong.constData(), "Bernd",
                                                                                 "SV Beuel", "102", "1", "1", "L7")));
    // The matches are set in before the closing tag and so follow the players, which is the order
    // the importer reads them in.
    withMatch.replace("  </competition>", "    <matches>\r\n      <match nr=\"1\" player-a=\"PLAYER1\" "
                                          "player-b=\"P7\" sets-a=\"3\" sets-b=\"1\"/>\r\n    </matches>\r\n"
                                          "  </competition>");
    struct Case
    {
        const char* what;
        int nameAnswer;                    // to the over-long last name of the player before the match
        std::optional<int> resultsAnswer;  // none: not asked
        int result;
    };
    // The order counts: the first two cases leave the tournament as it was, and the last one
    // writes. The snapshot is taken only once, so a case that ends with 0 must not follow one that
    // succeeds.
    const Case cases[] = {
        {"the import ends at the player", IDNO, std::nullopt, 0},
        {"No to the results of a foreign file", IDYES, IDNO, 0},
        {"Yes: the players without results", IDYES, IDYES, 1},
    };
    for (const Case& c : cases) {
        // The name is asked about in each case, so this answer is queued unconditionally and ahead
        // of the one about results.
        ui.Answer(c.nameAnswer, Expect::Id(IDS_XML_LASTNAME_TOO_LONG));
        if (c.resultsAnswer)
            ui.Answer(*c.resultsAnswer, Expect::Id(IDS_XML_RESULTS_ONLY_OWN_FILES));
        if (c.result == 0)  // an import that ends says so and restores the backup
            ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
        EXPECT_EQ(Import(file(withMatch)), c.result) << c.what;
        ui.VerifyAllUsed();
        if (c.result == 0) {
            EXPECT_EQ(Everything(), before) << c.what;
        }
    }
    // These are the rows of the last case: both players are entered, the one with the cut name
    // too.
    EXPECT_EQ(Rows("CompPlayers", {"PlayerID"}, "PlayerID"), (QStringList{"PlayerID=P7", "PlayerID=PLAYER1"}));
    // Yes to the question about a foreign file means going on without its results, not taking
    // them.
    EXPECT_TRUE(Rows("Games", {"ID"}).isEmpty());
}

TEST_F(IndivImportTest, ResultsComeOnlyFromOwnFilesAndCommentedPlayersOnlyCountThere)
{
    // The match names only the first two players, so it stays meaningful when the third is skipped
    // as a comment.
    const QByteArray match = "    <matches>\r\n      <match nr=\"1\" player-a=\"PLAYER1\" player-b=\"PLAYER2\" "
                             "sets-a=\"3\" sets-b=\"1\"/>\r\n    </matches>\r\n";
    // The third player stands in the body inside an XML comment. The same body is then imported
    // twice, and only the marking of the file decides whether that player is read.
    QByteArray body = singles(player("PLAYER1", kMax) + player("PLAYER2", kBernd) +
                              CXmlVocabulary::CommentOut(player("PLAYER3", kErika)));
    body.replace("  </competition>", match + "  </competition>");

    // A foreign file: players only, after the question; its comments are comments.
    ui.Answer(IDYES, Expect::Id(IDS_XML_RESULTS_ONLY_OWN_FILES));
    ASSERT_EQ(Import(file(body)), 1);
    EXPECT_EQ(Rows("CompPlayers", {"PlayerID"}, "PlayerID"), (QStringList{"PlayerID=PLAYER1", "PlayerID=PLAYER2"}));
    EXPECT_TRUE(Rows("Games", {"ID"}).isEmpty());

    // Our own file: the commented-out player is read; results not wanted.
    ui.Answer(IDNO, Expect::Id(IDS_XML_IMPORT_RESULTS));
    // The comment above the tournament element marks the file as the program's own. That changes
    // the question about results as well: No here leaves them out and the import goes on to 1,
    // while No for a foreign file ends it.
    ASSERT_EQ(Import(kHead + CXmlVocabulary::OwnFileComment() + "\r\n" + kTournament + body + "</tournament>\r\n"), 1);
    EXPECT_EQ(Rows("CompPlayers", {"PlayerID"}, "PlayerID"),
              (QStringList{"PlayerID=PLAYER1", "PlayerID=PLAYER2", "PlayerID=PLAYER3"}));

    // A file without matches asks nothing.
    ASSERT_EQ(Import(kFixture), 1);
}

// The file confirms the registrations again: every entry it does not name
// ends unregistered and without the federation's id, also in a competition
// the file does not name.
TEST_F(IndivImportTest, EveryEntryTheFileDoesNotNameLosesItsRegistration)
{
    ASSERT_EQ(Import(kFixture), 1);
    // The next file names only the singles, without Bernd.
    ASSERT_EQ(Import(file(singles(player("PLAYER1", kMax)))), 1);
    // In the order of their IDs these are PLAYER1, Bernd's entry and the pair. The records stay,
    // three as before; only the identifier and the registration are taken from the two that the
    // file leaves out.
    EXPECT_EQ(
        Rows("CompPlayers", {"PlayerID", "Registered"}, "ID"),
        (QStringList{"PlayerID=PLAYER1;Registered=1", "PlayerID=null;Registered=0", "PlayerID=null;Registered=0"}))
        << "the mixed competition's pair too";
}

TEST_F(IndivImportTest, AnEntryOfAnotherStartedCompetitionIsLeftAlone)
{
    ASSERT_EQ(Import(kFixture), 1);
    // Max's singles entry sits in a group of its competition.
    const long single = Id("Competitions", "CompType = 0");
    CSubCompetitionsSet groups(doc.get(), doc->GetDatabase());
    groups.Open();
    groups.AddNew();
    // The number is the test's own choice, used again below to put the entry into this group.
    groups.m_ID = 900;
    groups.m_Name = "Gruppe 1";
    groups.m_CompID = single;
    groups.Update();
    long entry = 0;
    {
        // The inner block destroys this recordset before the import works on the same table.
        CCompPlayersSet e(doc.get(), doc->GetDatabase());
        // The filter has to be set before Open, which then stands on Max's singles entry.
        e.m_strFilter = "PlayerID = 'PLAYER1'";
        e.Open();
        // Remembered because the next import takes away the PlayerID by which the entry was found.
        entry = e.m_ID;
        e.Edit();
        e.m_SubCompID = 900;
        e.Update();
    }
    // Max also plays the youth singles of another file.
    ASSERT_EQ(Import(file(singles(player("JUGEND7", kMax), "Jungen 18"))), 1);
    const long youth = Id("Competitions", "AgeGroup = 'Jungen 18'");
    // Without a youth competition the comparison further down would prove little, so the test
    // stops here.
    ASSERT_NE(youth, 0);
    const QString byId = QStringLiteral("ID = %1").arg(entry);
    // The entry keeps its competition: the new file gives Max a second entry in the youth singles
    // and does not move the one that sits in a group.
    EXPECT_EQ(Field("CompPlayers", byId, "CompID").ToLong(), single);
    // Not named by this file: no longer registered.
    EXPECT_TRUE(Field("CompPlayers", byId, "PlayerID").IsNullOrEmpty());
    EXPECT_EQ(Field("CompPlayers", "PlayerID = 'JUGEND7'", "CompID").ToLong(), youth);
}

TEST_F(IndivImportTest, ATableCountIsStoredButAtMost64TablesAreMade)
{
    // The importer reports the excessive number and then goes on, so the import below still ends
    // with 1.
    ui.Answer(IDOK, Expect::Id(IDS_XML_TOO_MANY_TABLES));
    QByteArray tournament = kTournament;
    tournament.replace("table-count=\"12\"", "table-count=\"1000000\"");
    ASSERT_EQ(Import(file(singles(player("PLAYER1", kMax)), tournament)), 1);
    const QStringList tables = Rows("Tables", {"TableNum"}, "TableNum");
    // Asserted first, so that the last row is only read from a list of the expected length; with
    // the rows sorted, its number 64 shows where the numbering ends.
    ASSERT_EQ(tables.size(), CZorXmlFile::kMaxTables);
    EXPECT_EQ(tables.last(), "TableNum=64");
}

TEST_F(IndivImportTest, TheFirstFeeOfEachAgeGroupBecomesItsDefault)
{
    // Youth and adults each take the fee of their first new competition; a later one leaves it alone.
    ASSERT_EQ(Import(file(singles(player("PLAYER1", kMax), "Herren", " entry-fee=\"8\"") +
                          singles(player("PLAYER3", kErika), "Mädchen 18", " entry-fee=\"5.5\"") +
                          singles(player("PLAYER4", kErika), "Damen", " entry-fee=\"9\"") +
                          singles(player("PLAYER5", kBernd), "Jungen 18", " entry-fee=\"6\""))),
              1);
    // Of the adults' fees 8 and 9 the first stays, and of the youth's 5.5 and 6 likewise, although
    // the two groups alternate in the file. The fee is read with a decimal point but comes back as
    // text with a comma and two places, and a whole amount without decimals.
    EXPECT_EQ(Rows("Configuration", {"EntryFeeAdults", "EntryFeeYouth"}, "Version"),
              QStringList{"EntryFeeAdults=8;EntryFeeYouth=5,50"});
}

TEST_F(IndivImportTest, PersonsSharingALicenceAreMarkedAsStartingTwice)
{
    // One licence in two singles classes gives two person records, both marked.
    ASSERT_EQ(Import(file(singles(player("PLAYER1", kMax) + player("PLAYER2", kBernd)) +
                          singles(player("PLAYER3", kMax), "Jungen 18"))),
              1);
    // The mark goes by the licence: L1 occurs in the men's and in the youth singles and marks both
    // records, L2 occurs once and stays 0. Sorting by ID as well keeps the order of the two Max
    // rows fixed.
    EXPECT_EQ(Rows("Persons", {"PreName", "LicenseNum", "MultiStart"}, "PreName, ID"),
              (QStringList{"PreName=Bernd;LicenseNum=L2;MultiStart=0", "PreName=Max;LicenseNum=L1;MultiStart=1",
                           "PreName=Max;LicenseNum=L1;MultiStart=1"}));
}

TEST_F(IndivImportTest, RangedClassNamesAreTidied)
{
    // An existing performance class "Herren B": the imported ranged class becomes "Herren A".
    {
        // The block closes the set before the import reads the classes. The class gets no range,
        // and the import must leave it so.
        CClassesSet k(doc.get(), doc->GetDatabase());
        k.Open();
        k.AddNew();
        k.m_ID = 500;
        k.m_Name = "Herren B";
        k.Update();
    }
    ASSERT_EQ(Import(file(singles(player("PLAYER1", kMax), "Herren", " ttr-from=\"1200\" ttr-to=\"1500\""))), 1);
    EXPECT_EQ(Rows("Classes", {"Name", "TTRMin", "TTRMax"}, "Name"),
              (QStringList{"Name=Herren A;TTRMin=1200;TTRMax=1500", "Name=Herren B;TTRMin=null;TTRMax=null"}));
    // The competition is named after the tidied class, so the new letter has to reach both of its
    // name fields.
    EXPECT_EQ(Rows("Competitions", {"Name", "CommonName"}),
              QStringList{"Name=Herren A Einzel;CommonName=Herren A Einzel"});
}

TEST_F(IndivImportTest, TwoRangesOfOneAgeGroupKeepTheirNames)
{
    // Both classes would be shortened to the same kind of name, as there is no telling them apart
    // by age group alone. They therefore keep the bracketed range, in contrast to the single
    // ranged class of the test before.
    ASSERT_EQ(Import(file(singles(player("PLAYER1", kMax), "Herren", " ttr-from=\"1000\" ttr-to=\"1200\"") +
                          singles(player("PLAYER2", kBernd), "Herren", " ttr-from=\"1200\" ttr-to=\"1500\""))),
              1);
    const QStringList classes = Rows("Classes", {"Name"}, "Name");
    ASSERT_EQ(classes.size(), 2);
    // Only the opening bracket is looked for, so the exact wording of the range is left open.
    EXPECT_TRUE(classes[0].contains("[")) << classes[0].toStdString();
    EXPECT_TRUE(classes[1].contains("[")) << classes[1].toStdString();
}

TEST(XmlTourneyName, TheAgeClassSpanOfATournamentName)
{
    struct Case
    {
        const char* name;
        const char* ages;
        const char* rest;
    };
    // The span ends at the first word that does not belong: 42 is no age class and stays in the
    // rest, while 40 and 45 are taken; "und" ends the list, so the 18 after it stays too. Case
    // does not matter, as "herren" shows, and the span need not end at a space. A name without age
    // classes comes back whole as the rest.
    const Case cases[] = {
        {"Kreismeisterschaften Damen/Herren A B 2022", "Damen/Herren A B", "Kreismeisterschaften 2022"},
        {"Senioren 40 45 Turnier", "Senioren 40 45", "Turnier"},
        {"Senioren 42 Turnier", "Senioren", "42 Turnier"},
        {"Bezirksrangliste Jungen 15, Mädchen 13 und 18", "Jungen 15, Mädchen 13", "Bezirksrangliste und 18"},
        {"Pokal Unter 22", "Unter 22", "Pokal"},
        {"Stadtmeisterschaft", "", "Stadtmeisterschaft"},
        {"herren-Turnier", "herren", "-Turnier"},
    };
    for (const Case& c : cases) {
        QString rest;
        // The function returns the span and fills rest on the way, so rest is compared in a
        // statement of its own afterwards.
        EXPECT_EQ(CXmlVocabulary::SplitAgeClasses(QString::fromUtf8(c.name), rest), QString::fromUtf8(c.ages))
            << c.name;
        EXPECT_EQ(rest, QString::fromUtf8(c.rest)) << c.name;
    }
}

TEST(XmlAgeGroups, MixedAgeGroupsGiveTheirTwoClasses)
{
    struct Case
    {
        const char* ageGroup;
        bool known;
        const char* male;
        const char* female;
    };
    // "Erwachsene" and "Jugend" are replaced by the words for each sex, "Schüler A" gets its
    // female form, and a text with a slash already names both. "Unter 22" has no such forms and
    // takes the sex in brackets. An unknown group leaves both names empty.
    const Case cases[] = {
        {"Erwachsene (Mixed)", true, "Herren", "Damen"},
        {"Jugend 18 (Mixed)", true, "Jungen 18", "Mädchen 18"},
        {"Schüler A", true, "Schüler A", "Schülerinnen A"},
        {"Senioren 40 (Mixed)", true, "Senioren 40", "Seniorinnen 40"},
        {"Senioren 40/Seniorinnen 40", true, "Senioren 40", "Seniorinnen 40"},
        {"Unter 22", true, "Unter 22 (männlich)", "Unter 22 (weiblich)"},
        {"Hobby (Mixed)", false, "", ""},
    };
    for (const Case& c : cases) {
        // New strings for each case, so that names left from the case before cannot hide what an
        // unknown group returns.
        QString male;
        QString female;
        EXPECT_EQ(CIndivXmlFile::SplitAgeGroup(QString::fromUtf8(c.ageGroup), male, female), c.known) << c.ageGroup;
        EXPECT_EQ(male, QString::fromUtf8(c.male)) << c.ageGroup;
        EXPECT_EQ(female, QString::fromUtf8(c.female)) << c.ageGroup;
    }
}

}  // namespace

namespace {

TEST_F(IndivImportTest, AnUnknownClubIsOfferedTheSimilarClubsOfTheTournament)
{
    {
        // The club has no number, and neither has the one in the file below, so the two can only
        // meet by their similar names.
        CClubsSet clubs(doc.get(), doc->GetDatabase());
        clubs.Open();
        clubs.AddNew();
        clubs.m_ID = 700;
        clubs.m_Name = "TTC Bonn";
        clubs.Update();
    }
    const QByteArray bytes = file(singles(player("P1", person("Neu", "Nils", "TTV Bonn", "", "1", "1100", "L7"))));

    // Cancel ends the import while it plans: nothing is written, the backup restored (16550).
    const QStringList before = Everything();
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    // The dialog's answer is queued through the script, behind the options. Cancelling gives 0,
    // the same result as a refused file.
    EXPECT_EQ(Import(bytes, [&] { ui.AnswerDialog<SimilarClub2Request>(IDCANCEL); }), 0);
    EXPECT_EQ(Everything(), before);

    // The chosen club is the person's.
    ASSERT_EQ(Import(bytes,
                     [&] {
                         ui.AnswerDialog<SimilarClub2Request>(IDOK, [](SimilarClub2Request& r) {
                             r.choice = SimilarNameQuestion::TakeSimilar;
                             // The name and the ID are taken from the same place in the two lists,
                             // which run in parallel. If nothing were offered, value(0) would give
                             // an empty name and 0 instead of reading past the end, and the checks
                             // below would fail.
                             r.name = r.names.value(0);
                             r.chosenId = r.ids.value(0);
                         });
                     }),
              1);
    const QList<SimilarClub2Request> asked = ui.Asked<SimilarClub2Request>();
    // The cancelled import asked as well, so there are two requests, and index 1 is the one that
    // was answered with a choice.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].name, "TTV Bonn");
    EXPECT_TRUE(asked[1].names.contains("TTC Bonn")) << asked[1].names.join(", ").toStdString();
    // The person points to the club that was there before, and the spelling in the file leads to
    // no record of its own.
    EXPECT_EQ(Field("Persons", "PreName = 'Nils'", "ClubID").ToLong(), 700);
    EXPECT_EQ(Rows("Clubs", {"ID"}).size(), 1) << "no club was made";
}

}  // namespace

namespace {

TEST_F(IndivImportTest, PlayModesComeFromTheTextsOfBothRounds)
{
    // An empty preliminary text means that the attribute is left out of the file. The final text
    // then describes the competition's only stage, unless it stands for two stages itself.
    struct Case
    {
        const char* ageGroup;
        const char* preliminary;
        const char* final;
        const char* modes;  // PlayMode, NextPlayMode, third places, placement games, loser rounds, taken over
    };
    // As the pairs of texts and results show, 0 is knock-out, 1 groups, 2 double knock-out and 3
    // the Swiss system. With a preliminary round, the final's details go to the Next columns: for
    // Herren the match for place 3 sets NextMatch3rdRank. Without one they go to the plain
    // columns, as "alle Plätze" does for Mädchen 13. "Rangliste" alone yields two group stages
    // with results taken over, and a text without a known mode leaves both modes null.
    const Case cases[] = {
        {"Herren", "Gruppen", "einfaches KO-System, Spiel um Platz 3",
         "PlayMode=1;NextPlayMode=0;Match3rdRank=0;NextMatch3rdRank=1;MatchesForRanks=null;NextMatchesForRanks=0;"
         "LooserRounds=0;TakeOverResults=0"},
        {"Damen", "", "KO-System",
         "PlayMode=0;NextPlayMode=null;Match3rdRank=0;NextMatch3rdRank=0;MatchesForRanks=null;NextMatchesForRanks=null;"
         "LooserRounds=0;TakeOverResults=0"},
        {"Jungen 18", "", "doppeltes KO-System, Platz 5-8",
         "PlayMode=2;NextPlayMode=null;Match3rdRank=0;NextMatch3rdRank=0;MatchesForRanks=1;NextMatchesForRanks=null;"
         "LooserRounds=0;TakeOverResults=0"},
        {"Mädchen 18", "Schweizer System", "einfaches KO mit Trostrunde",
         "PlayMode=3;NextPlayMode=0;Match3rdRank=0;NextMatch3rdRank=1;MatchesForRanks=null;NextMatchesForRanks=2;"
         "LooserRounds=1;TakeOverResults=0"},
        {"Jungen 15", "Gruppen", "Gruppen mit Ergebnisübernahme",
         "PlayMode=1;NextPlayMode=1;Match3rdRank=0;NextMatch3rdRank=0;MatchesForRanks=null;NextMatchesForRanks=null;"
         "LooserRounds=1;TakeOverResults=1"},
        {"Mädchen 15", "", "Rangliste",
         "PlayMode=1;NextPlayMode=1;Match3rdRank=0;NextMatch3rdRank=0;MatchesForRanks=null;NextMatchesForRanks=null;"
         "LooserRounds=1;TakeOverResults=1"},
        {"Senioren 40", "", "Gruppen",
         "PlayMode=1;NextPlayMode=null;Match3rdRank=0;NextMatch3rdRank=0;MatchesForRanks=null;NextMatchesForRanks=null;"
         "LooserRounds=0;TakeOverResults=0"},
        {"Seniorinnen 40", "", "nach Absprache",
         "PlayMode=null;NextPlayMode=null;Match3rdRank=0;NextMatch3rdRank=0;MatchesForRanks=null;"
         "NextMatchesForRanks=null;LooserRounds=0;TakeOverResults=0"},
        {"Jungen 13", "Gruppe", "KO-System fortgesetzt, ohne Verliererrunde",
         "PlayMode=1;NextPlayMode=0;Match3rdRank=0;NextMatch3rdRank=1;MatchesForRanks=null;NextMatchesForRanks=2;"
         "LooserRounds=0;TakeOverResults=0"},
        {"Mädchen 13", "", "KO-System, alle Plätze",
         "PlayMode=0;NextPlayMode=null;Match3rdRank=1;NextMatch3rdRank=0;MatchesForRanks=2;NextMatchesForRanks=null;"
         "LooserRounds=0;TakeOverResults=0"},
    };
    // All cases go into one file, one competition each. Their age groups must differ, because a
    // new competition named twice is refused.
    QByteArray body;
    for (const Case& c : cases) {
        QByteArray more;
        if (*c.preliminary)
            more += QByteArray(" preliminary-round-playmode=\"") + c.preliminary + "\"";
        more += QByteArray(" final-round-playmode=\"") + c.final + "\"";
        // The competitions have no players; their attributes are enough for the import to create
        // them.
        body += singles("", c.ageGroup, more);
    }
    ASSERT_EQ(Import(file(body)), 1);
    // The loop variable must be a reference: the row is found by the distance of its address from
    // the start of the array. That works because IDs are given in the order of the file. A row
    // that does not exist would yield an empty text and a failed comparison, not a crash.
    for (const Case& c : cases) {
        EXPECT_EQ(Rows("Competitions",
                       {"PlayMode", "NextPlayMode", "Match3rdRank", "NextMatch3rdRank", "MatchesForRanks",
                        "NextMatchesForRanks", "LooserRounds", "TakeOverResults"},
                       QStringLiteral("ID"))
                      .value(int(&c - cases)),
                  QString::fromUtf8(c.modes))
            << c.ageGroup << ": " << c.preliminary << " / " << c.final;
    }
    // The value comes from winning-sets="3" of the tournament, since the competition gives none
    // itself.
    EXPECT_EQ(Field("Competitions", "AgeGroup = 'Herren'", "NextWinSets").ToLong(), 3) << "the second stage's sets";
}

}  // namespace

namespace {

TEST_F(IndivImportTest, NewPlayersOfAStartedCompetitionAreListedAndLeftOut)
{
    ASSERT_EQ(Import(file(singles(player("PLAYER1", kMax)))), 1);
    // Makes sure that the import leaves the status empty, so that only the edit below makes the
    // competition count as started.
    EXPECT_TRUE(Field("Competitions", "CompType = 0", "Status").IsNull()) << "not started";
    CDaoRecordset rs(doc->GetDatabase());
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [Competitions]"));
    // The record has to be put into edit mode before a field is set, and Update stores it; closing
    // the recordset then leaves the table to the import.
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("Status"), COleVariant(short(1)));
    rs.Update();
    rs.Close();
    // Names the known player again and adds Bernd, who is new to a competition that has now
    // started.
    const QByteArray later = file(singles(player("PLAYER1", kMax) + player("PLAYER2", kBernd)));

    // Cancel ends the import while it plans: nothing is written, the backup restored (16550).
    const QStringList before = Everything();
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    EXPECT_EQ(Import(later,
                     [&] {
                         // The callback looks at what the dialog would list, although the answer
                         // is Cancel: the competition and the player left out.
                         ui.AnswerDialog<NewNotImpPlayersRequest>(IDCANCEL, [](NewNotImpPlayersRequest& r) {
                             EXPECT_EQ(r.competitions, QStringList{"Herren Einzel"});
                             // The entry's name, as the program names its entries.
                             EXPECT_EQ(r.players, QStringList{"Beispiel, Bernd (SV Beuel)"});
                         });
                     }),
              0);
    // The known player is in the file too, so this also shows that nothing was updated for him
    // before the dialog was cancelled.
    EXPECT_EQ(Everything(), before);

    // "Ignorieren" goes on without him; the known player is updated.
    ASSERT_EQ(Import(later, [&] { ui.AnswerDialog<NewNotImpPlayersRequest>(IDOK); }), 1);
    // One row remains: Bernd got no entry, and the known player's registration was confirmed.
    EXPECT_EQ(Rows("CompPlayers", {"PlayerID", "Registered"}), QStringList{"PlayerID=PLAYER1;Registered=1"});
}

}  // namespace

namespace {

// A second file naming a participant the competition holds under a similar
// name: "Abbrechen" ends the import, taking the similar one edits that person
// instead of adding one.
TEST_F(IndivImportTest, AnUnknownParticipantIsOfferedTheSimilarOnesOfTheCompetition)
{
    ASSERT_EQ(Import(file(singles(player("P1", person("Meier", "Hans", "TTC Bonn", "", "1", "1100", "L7"))))), 1);
    // The surname differs by one letter and the rating has changed, while first name, club,
    // licence and player id are the same. Even so the import asks before it treats the two as one
    // person.
    const QByteArray second = file(singles(player("P1", person("Maier", "Hans", "TTC Bonn", "", "1", "1150", "L7"))));

    const QStringList before = Everything();
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    // The request is left without a choice, and Cancel alone decides that the import ends.
    EXPECT_EQ(Import(second, [&] { ui.AnswerDialog<SimilarPartRequest>(IDCANCEL); }), 0);
    EXPECT_EQ(Everything(), before);

    ASSERT_EQ(Import(second,
                     [&] {
                         ui.AnswerDialog<SimilarPartRequest>(IDOK, [](SimilarPartRequest& r) {
                             // Choice, name and ID are filled in together, as a user's selection
                             // in the dialog would do; here it is the first person offered.
                             r.choice = SimilarNameQuestion::TakeSimilar;
                             r.name = r.names.value(0);
                             r.chosenId = r.ids.value(0);
                         });
                     }),
              1);
    const QList<SimilarPartRequest> asked = ui.Asked<SimilarPartRequest>();
    ASSERT_EQ(asked.size(), 2);
    // The request gives the name in the file's new spelling and offers the one stored, both as
    // "last name, first name (club)", so that the club helps to tell namesakes apart.
    EXPECT_EQ(asked[1].name, "Maier, Hans (TTC Bonn)");
    EXPECT_EQ(asked[1].names, QStringList{"Meier, Hans (TTC Bonn)"});
    EXPECT_FALSE(asked[1].competition.isEmpty());
    // The single row carries the new spelling: the person chosen was renamed from Meier to Maier.
    EXPECT_EQ(Rows("Persons", {"Name", "PreName"}), QStringList{"Name=Maier;PreName=Hans"}) << "no person was added";
}

}  // namespace
