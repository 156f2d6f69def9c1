// The export of an individual tournament into the federation's interface
// file: a fixture tournament byte for byte against a file written by hand
// from the format; the file for deleting results; a refused export that
// leaves the target and the tournament as they were; the group texts of
// every kind of stage, written and read back.

#include "IndivMatchFixture.h"
#include "XmlTestUtil.h"

#include "exchange/ExportStamp.h"
#include "exchange/IndivXmlExport.h"
#include "exchange/IndivXmlFile.h"
#include "exchange/XmlMatchGroup.h"

#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/xmlexchange.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>

using zortest::Expect;

namespace {

// Drives the exporter from a tournament database to a file on disk and judges the outcome by the
// bytes written, by the message boxes shown and by raw queries on the database. The fixture fills
// a new tournament file, opens a document on it and clears the target; Export then builds its two
// exchange objects on that document for each call. The group texts need no database: they go
// straight from a filled struct through Format and back through Parse.
QByteArray ExportGolden()
{
    // The data directory has to be a string literal, because it is joined with the file name at
    // compile time.
    return extest::ReadBytes(QStringLiteral(ZOR_EXCHANGE_TEST_DATA "/indiv-export.xml"));
}

class IndivExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = extest::MakeFile("Export.zorx", TOURNEY_KIND_INDIVIDUAL);
        // The rows are in place before the document opens the file, so the document reads them
        // from the start.
        xmlfixture::Write(path);
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
        target = extest::TempFile("ergebnisse.xml");
        // A file left under this name would pass for the output of an export that wrote nothing.
        QFile::remove(target);
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        // A set-up that failed opened nothing.
        if (doc)
            doc->CloseDatabase();
        // The test of unregistered entries stores a profile setting; without the reset it would
        // change the exports of later tests.
        zortest::ResetSettings();
    }
    // Mode 0 writes the results, mode 1 the file for deleting them. By default two competitions of
    // the fixture are exported, which is why a test can count two blocks of matches.
    bool Export(int mode, const QList<long>& comps = {1, 3})
    {
        CIndivXmlFile file(doc.get());
        return CIndivXmlExport(file).ExportFile(target, comps, mode);
    }

    QString path;
    QString target;
    std::unique_ptr<CExchangeDocument> doc;
    zortest::ScriptedUiPort ui;
};

TEST_F(IndivExportTest, AFixtureTournamentIsWrittenByteForByteAsTheFederationReadsIt)
{
    ASSERT_TRUE(Export(0));
    const QByteArray written = extest::ReadBytes(target);
    const QList<QByteArray> lines = written.split('\n');
    const QList<QByteArray> golden = ExportGolden().split('\n');
    // Comparing line by line first gives a readable failure with its line number. The loop ends
    // with the shorter file, so 40 lines against 42 would pass here; the comparison of the whole
    // bytes below catches missing or extra lines.
    for (qsizetype i = 0; i < qMin(lines.size(), golden.size()); ++i)
        ASSERT_EQ(lines[i].toStdString(), golden[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(written, ExportGolden());
    // The export writes to the tournament too: entry 11 starts without a PlayerID and gets "Zor"
    // followed by its ID.
    EXPECT_EQ(zortest::QueryRawText(path, "SELECT PlayerID FROM CompPlayers WHERE ID = 11"), "Zor11")
        << "an entry without identifier keeps the one the file gave it";
    EXPECT_EQ(CExportStamp::Check(target), CExportStamp::State::AsExported);
}

TEST_F(IndivExportTest, TheFileForDeletingResultsHasNoGamesAndNoPlacements)
{
    ASSERT_TRUE(Export(1));
    const QByteArray written = extest::ReadBytes(target);
    // The space after "match" matters: it finds a game with its attributes but not the "<matches>"
    // element, which stays in the file.
    EXPECT_FALSE(written.contains("<match ")) << written.toStdString();
    EXPECT_FALSE(written.contains("placement="));
    EXPECT_EQ(written.count("    <matches>\r\n    </matches>\r\n"), 2);
    EXPECT_TRUE(written.contains("<player type=\"single\" id=\"PLAYER1\">"));
}

// A game with only its result and no set scores is not written (unless played only for the tournament);
// a game of an unregistered entry only when the unregistered are written too.
TEST_F(IndivExportTest, GamesWithoutSetsOrOfUnregisteredEntriesAreLeftOut)
{
    // The first game has four set scores, three won and one lost, as its result 3:1 says; the
    // second claims 3:0 with an empty score text.
    zortest::ExecRaw(path, xmlfixture::Game(11, 4, 2, 2, 12, 11, 3, 1, "11-1 11-2 7-11 11-3") +
                               xmlfixture::Game(12, 4, 1, 9, 9, 10, 3, 0, ""));
    const struct
    {
        bool unregistered;
        bool withPlayer8;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("DontIgnoreUnreg"), c.unregistered);
        ASSERT_TRUE(Export(0)) << c.unregistered;
        const QByteArray written = extest::ReadBytes(target);
        EXPECT_EQ(written.contains("player-a=\"PLAYER8\""), c.withPlayer8) << c.unregistered;
        EXPECT_FALSE(written.contains("nr=\"9\"")) << "the game without sets, " << c.unregistered;
        EXPECT_TRUE(written.contains("only-for-tourney=\"yes\"")) << "its sets are not needed";
    }
}

// A tournament the federation does not know is refused: the file that was
// there stays whole, and what the writer would have stored is not stored.
TEST_F(IndivExportTest, ARefusedExportLeavesTheOldFileAndTheTournamentAsTheyWere)
{
    extest::WriteBytes(target, "voriger Export\r\n");
    zortest::ExecRaw(path, "UPDATE Configuration SET TourneyID = NULL");
    // The SQL above went past the open document, so its tourney set must be read again to see that
    // the identifier is gone.
    doc->GetTourneySet()->Requery();
    ui.Answer(IDOK, Expect::Id(IDS_XML_NOT_IN_CLICKTT));
    EXPECT_FALSE(Export(0));
    EXPECT_EQ(extest::ReadBytes(target), "voriger Export\r\n");
    // A successful export would have stored "Zor11" here, so the empty value shows that the
    // refusal came before anything was kept.
    EXPECT_EQ(zortest::QueryRawText(path, "SELECT IFNULL(PlayerID, '') FROM CompPlayers WHERE ID = 11"), "");
}

// Every kind of stage names its games so that the import finds the same
// stage, bracket and round again.
TEST(XmlMatchGroupTest, GroupTextsAreWrittenAndReadBack)
{
    // The group and its text belong to Format, the last four fields to Parse. The name read back
    // can differ from the one put in: an empty one returns as "Endrunde KO-System", and "KO" as
    // "KO-System".
    struct Case
    {
        XmlMatchGroup group;
        const char* text;
        int mode;
        const char* name;
        int groupNum;
        int round;
    };
    auto make = [](const char* stage, int mode, const char* sub, int groupNum, int first, int count, int round,
                   bool winner = false) {
        XmlMatchGroup g;
        g.stageText = QString::fromUtf8(stage);
        g.playMode = mode;
        g.subName = QString::fromUtf8(sub);
        g.groupNum = groupNum;
        g.firstPlace = first;
        g.participCnt = count;
        g.round = round;
        g.hasWinnerMatch = winner;
        return g;
    };
    // With 32 entrants, round 4 has 32 / 2 / 2 / 2 = 4 left and is named the semi-final. In the
    // bracket 5-8, four entrants make round 1 the semi-final, round 2 plays for place 5 and round
    // -1 for place 5 + 2 = 7. In double knock-out, -2 is the second consolation round, and 101 is
    // "1. Finale" only when a winner match is set.
    const Case cases[] = {
        {make("Vorrunde", PLAY_MODE_GROUPS, "Gruppe 2", 2, 0, 4, 3), "Vorrunde Gruppe 2 (Runde 3)", PLAY_MODE_GROUPS,
         "Gruppe 2", 2, 3},
        {make("Endrunde", PLAY_MODE_KO, "", 0, 0, 32, 4), "Endrunde KO-System (Runde 4, Halbfinale)", PLAY_MODE_KO,
         "Endrunde KO-System", 0, 4},
        {make("Endrunde", PLAY_MODE_KO, "", 0, 0, 32, 1), "Endrunde KO-System (Runde 1)", PLAY_MODE_KO,
         "Endrunde KO-System", 0, 1},
        {make("Endrunde", PLAY_MODE_KO, "5-8", 0, 5, 4, 1), "Endrunde 5-8 KO-System (Runde 1, Halbfinale)",
         PLAY_MODE_KO, "5-8", 0, 1},
        {make("Endrunde", PLAY_MODE_KO, "5-8", 0, 5, 4, 2), "Endrunde 5-8 KO-System (Spiel um Platz 5)", PLAY_MODE_KO,
         "5-8", 0, 2},
        {make("Endrunde", PLAY_MODE_KO, "5-8", 0, 5, 4, -1), "Endrunde 5-8 KO-System (Spiel um Platz 7)", PLAY_MODE_KO,
         "5-8", 0, -1},
        {make("", PLAY_MODE_KO, "KO", 0, 0, 16, -1), "KO-System (Spiel um Platz 3)", PLAY_MODE_KO, "KO-System", 0, -1},
        {make("", PLAY_MODE_DOUBLE_KO, "", 0, 0, 8, -2), "Doppel-KO-System (Trostrunde 2)", PLAY_MODE_DOUBLE_KO,
         "Doppel-KO-System", 0, -2},
        {make("", PLAY_MODE_DOUBLE_KO, "", 0, 0, 8, 102), "Doppel-KO-System (2. Finale)", PLAY_MODE_DOUBLE_KO,
         "Doppel-KO-System", 0, 102},
        {make("", PLAY_MODE_DOUBLE_KO, "", 0, 0, 8, 101, true), "Doppel-KO-System (1. Finale)", PLAY_MODE_DOUBLE_KO,
         "Doppel-KO-System", 0, 101},
        {make("", PLAY_MODE_DOUBLE_KO, "", 0, 0, 8, 101), "Doppel-KO-System (Finale)", PLAY_MODE_DOUBLE_KO,
         "Doppel-KO-System", 0, 101},
        {make("", PLAY_MODE_SWISS, "", 0, 0, 9, 5), "Schweizer System (Runde 5)", PLAY_MODE_SWISS, "Schweizer System",
         0, 5},
        {make("Vorrunde", PLAY_MODE_SWISS, "", 2, 0, 9, 1), "Vorrunde Schweizer System Gruppe 2 (Runde 1)",
         PLAY_MODE_SWISS, "Gruppe 2", 2, 1},
    };
    for (const Case& c : cases) {
        const QString text = c.group.Format();
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        XmlMatchGroup::Parsed parsed;
        ASSERT_TRUE(XmlMatchGroup::Parse(text, parsed)) << c.text;
        EXPECT_EQ(parsed.playMode, c.mode) << c.text;
        EXPECT_EQ(parsed.name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(parsed.groupNum, c.groupNum) << c.text;
        EXPECT_EQ(parsed.round, c.round) << c.text;
    }
    XmlMatchGroup::Parsed parsed;
    // Refused are a text without brackets, one whose bracket is not closed, a knock-out round
    // given by name without its number, and "Runde 1" for double knock-out, though plain knock-out
    // accepts that bracket.
    for (const char* bad : {"Vorrunde", "Gruppe 1 (Runde 2", "KO-System (Achtelfinale)", "Doppel-KO-System (Runde 1)"})
        EXPECT_FALSE(XmlMatchGroup::Parse(QString::fromUtf8(bad), parsed)) << bad;
}

}  // namespace
