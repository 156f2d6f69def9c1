// An elimination stage read back from our own federation file through the
// program's document: the draw field completes it - the games not played
// yet are made and linked, the imported results stay.

#include "app/document/DocTestUtil.h"

#include "document/DocExchangeHost.h"
#include "drawfields/ImportedKoField.h"
#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"

#include "stringids/common.h"
#include "stringids/exchange-indiv.h"
#include "support/RawSql.h"

#include <QFile>

#include <functional>

using zortest::Expect;

namespace {

QByteArray ImportedKoMatch(const char* group, int nr, const char* a, const char* b, int won, int lost)
{
    QByteArray line = QByteArray("      <match group=\"") + group + "\" nr=\"" + QByteArray::number(nr) +
                      "\" player-a=\"" + a + "\" player-b=\"" + b + "\" sets-a=\"" + QByteArray::number(won) +
                      "\" sets-b=\"" + QByteArray::number(lost) + "\"";
    for (int i = 1; i <= 7; ++i) {
        const bool played = i <= won + lost;
        const bool aWins = i <= won;
        line += " set-a-" + QByteArray::number(i) + "=\"" + (played ? (aWins ? "11" : "5") : "0") + "\" set-b-" +
                QByteArray::number(i) + "=\"" + (played ? (aWins ? "5" : "11") : "0") + "\"";
    }
    return line + "/>\r\n";
}

QByteArray ImportedKoPlayer(const char* id, const char* name, int ttr)
{
    return QByteArray("      <player type=\"single\" id=\"") + id + "\">\r\n        <person lastname=\"" + name +
           "\" firstname=\"Vorname\" birthyear=\"1990\" licence-nr=\"L" + id +
           "\" club-nr=\"101\" club-name=\"TTC Bonn\" "
           "ttr=\"" +
           QByteArray::number(ttr) + "\" sex=\"1\" internal-nr=\"N" + id + "\"/>\r\n      </player>\r\n";
}

class ImportedKoFieldTest : public zordoctest::DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        zortest::ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 4"
                                              " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"
                                              "UPDATE Configuration SET TourneyKind = 4;"
                                              // Tables in place: no tables dialog after the import.
                                              "INSERT INTO Tables (TableNum) VALUES (1);"));
        CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("CheckCompetitions"), 0);
        // As the program hands them to its documents; the players' checks pass.
        context.importedTTRCheck = [](CZorDocument*) { return true; };
        context.importedBirthCheck = [](CZorDocument*) { return true; };
        context.importedKoFieldCompletion = zor::drawfields::CompleteImportedKoField;
    }
    // more: what else the test scripts after the import's own questions.
    int Import(CZorDoc& doc, const QByteArray& matches, const QByteArray& players = QByteArray(),
               const char* mode = "Einfaches K.-o.-System", const std::function<void()>& more = {})
    {
        const QByteArray file =
            QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                       "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n"
                       "<!-- Created by Zor2020 -->\r\n"
                       "<tournament name=\"Stadtmeisterschaft\" start-date=\"2026-05-01\" end-date=\"2026-05-01\" "
                       "winning-sets=\"3\" tournament-id=\"T-1\">\r\n"
                       "  <competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-05-01 10:00\" "
                       "final-round-playmode=\"") +
            mode + "\">\r\n    <players>\r\n" + ImportedKoPlayer("K1", "Eins", 1800) +
            ImportedKoPlayer("K2", "Zwei", 1700) + ImportedKoPlayer("K3", "Drei", 1600) +
            ImportedKoPlayer("K4", "Vier", 1500) + players + "    </players>\r\n    <matches>\r\n" + matches +
            "    </matches>\r\n  </competition>\r\n</tournament>\r\n";
        const QString xml = zortest::TempRoot() + QStringLiteral("/ko-ergebnisse.xml");
        QFile f(xml);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file);
        f.close();
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
        ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
        if (more)
            more();
        CDocExchangeHost host(&doc);
        return CFederationImport(&doc, host).Run(xml);
    }
    QString Games()
    {
        return zortest::QueryRawText(
            path, QStringLiteral("SELECT group_concat(x, ' | ') FROM (SELECT g.Round || '/' || g.MatchNum || ' ' || "
                                 "IFNULL(a.PlayerID, '-') || ':' || IFNULL(b.PlayerID, '-') || ' ' || "
                                 "IFNULL(g.ResultWon, '-') || ':' || IFNULL(g.ResultLost, '-') || ' w' || "
                                 "IFNULL(w.Round || '/' || w.MatchNum, '-') AS x FROM Games g LEFT JOIN CompPlayers a "
                                 "ON a.ID = g.RefID1 LEFT JOIN CompPlayers b ON b.ID = g.RefID2 LEFT JOIN Games w ON "
                                 "w.ID = g.WinnerMatchID ORDER BY g.Round < 0, abs(g.Round), g.MatchNum)"));
    }
};

// Both semi-finals played, the final not yet: the field makes the final
// and links the semi-finals to it; their results stay.
TEST_F(ImportedKoFieldTest, TheFinalNotPlayedYetIsMade)
{
    auto doc = Open();
    ASSERT_TRUE(doc);
    ASSERT_EQ(Import(*doc, ImportedKoMatch("KO-System (Runde 1, Halbfinale)", 1, "K1", "K4", 3, 1) +
                               ImportedKoMatch("KO-System (Runde 1, Halbfinale)", 2, "K2", "K3", 0, 3)),
              1);
    ui.VerifyAllUsed();
    EXPECT_EQ(Games(), QStringLiteral("1/1 K1:K4 3:1 w2/1 | 1/2 K2:K3 0:3 w2/1 | 2/1 K1:K3 -:- w-"));
}

// Without the completion installed the import says "not built" and keeps
// nothing of the file.
TEST_F(ImportedKoFieldTest, WithoutTheCompletionTheImportSaysNotBuilt)
{
    context.importedKoFieldCompletion = {};
    auto doc = Open();
    ASSERT_TRUE(doc);
    zortest::ExpectNotBuilt notBuilt;
    EXPECT_EQ(Import(*doc, ImportedKoMatch("KO-System (Runde 1, Halbfinale)", 1, "K1", "K4", 3, 1), QByteArray(),
                     "Einfaches K.-o.-System", [this] { ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED)); }),
              0);
    ui.VerifyAllUsed();
    EXPECT_EQ(notBuilt.Calls(),
              QStringList{QStringLiteral("K.-o.-Felder aus einer click-TT-Schnittstellendatei vervollständigen")});
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT Count(*) FROM Games")), 0);
}

// Three players: the first came on with a bye, which the file does not
// hold; the field takes the stage with its bye and keeps both results.
TEST_F(ImportedKoFieldTest, ABracketWithAByeIsCompleted)
{
    auto doc = Open();
    ASSERT_TRUE(doc);
    ASSERT_EQ(Import(*doc, ImportedKoMatch("KO-System (Runde 1, Halbfinale)", 2, "K2", "K3", 3, 2) +
                               ImportedKoMatch("KO-System (Runde 2, Finale)", 1, "K1", "K2", 3, 0)),
              1);
    ui.VerifyAllUsed();
    EXPECT_EQ(Games(), QStringLiteral("1/1 K1:- 3:0 w2/1 | 1/2 K2:K3 3:2 w2/1 | 2/1 K1:K2 3:0 w-"));
}

// An elimination of eight with third place and the bracket of places 5 to
// 8: every result read stays; a completion that would lose one is not taken.
TEST_F(ImportedKoFieldTest, PlacementBracketsKeepTheirResults)
{
    auto doc = Open();
    ASSERT_TRUE(doc);
    const char* qf = "KO-System (Runde 1, Viertelfinale)";
    ASSERT_EQ(Import(*doc,
                     ImportedKoMatch(qf, 1, "K1", "K8", 3, 0) + ImportedKoMatch(qf, 2, "K4", "K5", 3, 1) +
                         ImportedKoMatch(qf, 3, "K3", "K6", 3, 2) + ImportedKoMatch(qf, 4, "K7", "K2", 1, 3) +
                         ImportedKoMatch("KO-System (Runde 2, Halbfinale)", 1, "K1", "K4", 3, 1) +
                         ImportedKoMatch("KO-System (Runde 2, Halbfinale)", 2, "K3", "K2", 0, 3) +
                         ImportedKoMatch("KO-System (Runde 3, Finale)", 1, "K1", "K2", 3, 2) +
                         ImportedKoMatch("KO-System (Spiel um Platz 3)", 1, "K4", "K3", 3, 0) +
                         ImportedKoMatch("5-8 KO-System (Runde 1, Halbfinale)", 1, "K8", "K5", 0, 3) +
                         ImportedKoMatch("5-8 KO-System (Runde 1, Halbfinale)", 2, "K6", "K7", 3, 1) +
                         ImportedKoMatch("5-8 KO-System (Spiel um Platz 5)", 1, "K5", "K6", 3, 0),
                     ImportedKoPlayer("K5", "Fuenf", 1400) + ImportedKoPlayer("K6", "Sechs", 1300) +
                         ImportedKoPlayer("K7", "Sieben", 1200) + ImportedKoPlayer("K8", "Acht", 1100),
                     "Fortgesetztes K.-o.-System; 3.-8. Platz ausspielen"),
              1);
    ui.VerifyAllUsed();
    // Writing the placement bracket again keeps its results (its first round
    // gets the losers before the results return); the game for place 7 is
    // there to play.
    EXPECT_EQ(Games(), QStringLiteral("1/1 K1:K8 3:0 w2/1 | 1/1 K8:K5 0:3 w2/1 | 1/2 K4:K5 3:1 w2/1 | "
                                      "1/2 K6:K7 3:1 w2/1 | 1/3 K3:K6 3:2 w2/2 | 1/4 K7:K2 1:3 w2/2 | "
                                      "2/1 K1:K4 3:1 w3/1 | 2/1 K5:K6 3:0 w- | 2/2 K3:K2 0:3 w3/1 | 3/1 K1:K2 3:2 w- | "
                                      "-1/1 K4:K3 3:0 w- | -1/1 K8:K7 -:- w-"));
}

// A double elimination of eight played up to the final: the field links
// the losers into the loser rounds and keeps every result.
TEST_F(ImportedKoFieldTest, DoubleEliminationGetsItsLoserLinks)
{
    auto doc = Open();
    ASSERT_TRUE(doc);
    const char* h1 = "Doppel-KO-System (Hauptrunde 1)";
    const char* t1 = "Doppel-KO-System (Trostrunde 1)";
    ASSERT_EQ(Import(*doc,
                     ImportedKoMatch(h1, 1, "K1", "K8", 3, 0) + ImportedKoMatch(h1, 2, "K4", "K5", 3, 1) +
                         ImportedKoMatch(h1, 3, "K3", "K6", 3, 2) + ImportedKoMatch(h1, 4, "K7", "K2", 1, 3) +
                         ImportedKoMatch("Doppel-KO-System (Hauptrunde 2)", 1, "K1", "K4", 3, 1) +
                         ImportedKoMatch("Doppel-KO-System (Hauptrunde 2)", 2, "K3", "K2", 0, 3) +
                         ImportedKoMatch(t1, 1, "K8", "K5", 0, 3) + ImportedKoMatch(t1, 2, "K6", "K7", 3, 1),
                     ImportedKoPlayer("K5", "Fuenf", 1400) + ImportedKoPlayer("K6", "Sechs", 1300) +
                         ImportedKoPlayer("K7", "Sieben", 1200) + ImportedKoPlayer("K8", "Acht", 1100),
                     "Doppeltes K.-o.-System"),
              1);
    ui.VerifyAllUsed();
    // The games to play are made with the players known so far.
    EXPECT_EQ(Games(),
              QStringLiteral("1/1 K1:K8 3:0 w2/1 | 1/2 K4:K5 3:1 w2/1 | 1/3 K3:K6 3:2 w2/2 | "
                             "1/4 K7:K2 1:3 w2/2 | 2/1 K1:K4 3:1 w3/1 | 2/2 K3:K2 0:3 w3/1 | 3/1 K1:K2 -:- w101/1 | "
                             "101/1 -:- -:- w- | -1/1 K8:K5 0:3 w-2/1 | -1/2 K6:K7 3:1 w-2/2 | "
                             "-2/1 K5:K3 -:- w-3/1 | -2/2 K6:K4 -:- w-3/1 | -3/1 -:- -:- w-4/1 | "
                             "-4/1 -:- -:- w101/1"));
    EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(g.Round || '/' || g.MatchNum || '>' || "
                                                         "l.Round || '/' || l.MatchNum, ' ') FROM Games g JOIN Games l "
                                                         "ON l.ID = g.LooserMatchID")),
              QStringLiteral("2/1>-2/2 2/2>-2/1 3/1>-4/1 1/1>-1/1 1/2>-1/1 1/3>-1/2 1/4>-1/2"));
}

}  // namespace
