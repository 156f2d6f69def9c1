// What our own interface file leaves out of a stage, completed on import:
// the placement bracket's link, a placement game not played yet (made
// without a result), results a final group takes over from its preliminary
// group, the twins of games only for the tournament, the place-7 game of a
// double elimination and the byes of a Swiss group. Each file is built here
// from the format, imported, exported and imported into a new tournament:
// both tournaments hold the same draw.

#include "RoundTripFixture.h"
#include "XmlTestUtil.h"

#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/IndivXmlExport.h"
#include "exchange/IndivXmlFile.h"

#include "dao/DaoRecordset.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "runtime/Random.h"
#include "stringids/common.h"
#include "stringids/exchange-indiv.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>

using zortest::Expect;

namespace {

// One player of a competition: identifier, name and rating.
struct StgPlayer
{
    const char* id;
    const char* lastName;
    int ttr;
};

QByteArray StgPlayers(const QList<StgPlayer>& players, char sex)
{
    QByteArray text = "    <players>\r\n";
    for (const StgPlayer& p : players) {
        text += QByteArray("      <player type=\"single\" id=\"") + p.id + "\">\r\n";
        text += QByteArray("        <person lastname=\"") + p.lastName +
                "\" firstname=\"Vorname\" birthyear=\"1990\" "
                "licence-nr=\"L" +
                p.id +
                "\" club-nr=\"101\" club-name=\"TTC Bonn\" club-federation-nickname=\"WTTV\" "
                "ttr=\"" +
                QByteArray::number(p.ttr) + "\" sex=\"" + sex + "\" internal-nr=\"N" + p.id + "\"/>\r\n";
        text += "      </player>\r\n";
    }
    return text + "    </players>\r\n";
}

// One match line as our export writes it; the sets follow from the result
// (the loser's sets first). flags: " only-for-tourney=\"yes\"" and the like;
// comment: written commented out, as the export does for such games.
QByteArray StgMatch(const char* group, int nr, const char* a, const char* b, int won, int lost,
                    const QByteArray& flags = QByteArray(), bool comment = false)
{
    QByteArray line = QByteArray("match group=\"") + group + "\" nr=\"" + QByteArray::number(nr) + "\" player-a=\"" +
                      a + "\" player-b=\"" + b + "\" matches-a=\"" + (won > lost ? "1" : "0") + "\" matches-b=\"" +
                      (won > lost ? "0" : "1") + "\" sets-a=\"" + QByteArray::number(won) + "\" sets-b=\"" +
                      QByteArray::number(lost) + "\"";
    QList<QPair<int, int>> sets;
    for (int i = 0; i < std::min(won, lost); ++i)
        sets.append(won > lost ? qMakePair(7, 11) : qMakePair(11, 7));
    for (int i = 0; i < std::max(won, lost); ++i)
        sets.append(won > lost ? qMakePair(11, 4 + i) : qMakePair(4 + i, 11));
    int pointsA = 0;
    int pointsB = 0;
    for (int i = 0; i < 7; ++i) {
        const QPair<int, int> s = i < sets.size() ? sets[i] : qMakePair(0, 0);
        line += " set-a-" + QByteArray::number(i + 1) + "=\"" + QByteArray::number(s.first) + "\" set-b-" +
                QByteArray::number(i + 1) + "=\"" + QByteArray::number(s.second) + "\"";
        pointsA += s.first;
        pointsB += s.second;
    }
    line += " games-a=\"" + QByteArray::number(pointsA) + "\" games-b=\"" + QByteArray::number(pointsB) + "\"" + flags;
    return comment ? "      <!-- " + line + "/ -->\r\n" : "      <" + line + "/>\r\n";
}

QByteArray StgCompetition(const char* ageGroup, const QByteArray& modes, const QByteArray& players,
                          const QByteArray& matches)
{
    return QByteArray("  <competition age-group=\"") + ageGroup + "\" type=\"Einzel\" start-date=\"2026-05-01 10:00\"" +
           modes + ">\r\n" + players + "    <matches>\r\n" + matches + "    </matches>\r\n  </competition>\r\n";
}

QByteArray StgFile(const QByteArray& competitions)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
           "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n"
           "<!-- Created by Zor2020 -->\r\n"
           "<tournament name=\"Kreismeisterschaften 2026\" start-date=\"2026-05-01\" end-date=\"2026-05-02\" "
           "table-count=\"4\" winning-sets=\"3\" tournament-id=\"T-4711\">\r\n"
           "  <tournament-location city=\"Bonn\" name=\"Sporthalle Nord\"/>\r\n" +
           competitions + "</tournament>\r\n";
}

// The preliminary round of two groups of four (H1-H4 and H5-H8), the first named side winning each game.
QByteArray StgTwoGroupsOfFour()
{
    QByteArray m;
    const char* g1 = "Vorrunde Gruppe 1 (Runde %1)";
    const char* g2 = "Vorrunde Gruppe 2 (Runde %1)";
    // Round robins of four: H1-H4, H2-H3 / H1-H3, H4-H2 / H1-H2, H3-H4 (the first named wins).
    const char* pairs1[3][4] = {{"H1", "H4", "H2", "H3"}, {"H1", "H3", "H2", "H4"}, {"H1", "H2", "H3", "H4"}};
    const char* pairs2[3][4] = {{"H5", "H8", "H6", "H7"}, {"H5", "H7", "H6", "H8"}, {"H5", "H6", "H7", "H8"}};
    for (int r = 0; r < 3; ++r) {
        const QByteArray t1 = QString::fromLatin1(g1).arg(r + 1).toLatin1();
        m += StgMatch(t1.constData(), 2 * r + 1, pairs1[r][0], pairs1[r][1], 3, 1);
        m += StgMatch(t1.constData(), 2 * r + 2, pairs1[r][2], pairs1[r][3], 3, 2);
    }
    for (int r = 0; r < 3; ++r) {
        const QByteArray t2 = QString::fromLatin1(g2).arg(r + 1).toLatin1();
        m += StgMatch(t2.constData(), 2 * r + 1, pairs2[r][0], pairs2[r][1], 3, 0);
        m += StgMatch(t2.constData(), 2 * r + 2, pairs2[r][2], pairs2[r][3], 3, 1);
    }
    return m;
}

// Two groups of four, then an elimination of eight with the game for third
// place and the bracket of places 5 to 8 (its game for place 7 not played).
QByteArray StgGroupsThenKo()
{
    QByteArray m = StgTwoGroupsOfFour();
    m += StgMatch("Endrunde KO-System (Runde 1, Viertelfinale)", 1, "H1", "H8", 3, 0);
    m += StgMatch("Endrunde KO-System (Runde 1, Viertelfinale)", 2, "H3", "H6", 3, 1);
    m += StgMatch("Endrunde KO-System (Runde 1, Viertelfinale)", 3, "H2", "H7", 3, 2);
    m += StgMatch("Endrunde KO-System (Runde 1, Viertelfinale)", 4, "H5", "H4", 3, 1);
    m += StgMatch("Endrunde KO-System (Runde 2, Halbfinale)", 1, "H1", "H3", 3, 1);
    m += StgMatch("Endrunde KO-System (Runde 2, Halbfinale)", 2, "H2", "H5", 1, 3);
    m += StgMatch("Endrunde KO-System (Runde 3, Finale)", 1, "H1", "H5", 3, 2);
    m += StgMatch("Endrunde KO-System (Spiel um Platz 3)", 1, "H3", "H2", 3, 0);
    m += StgMatch("Endrunde 5-8 KO-System (Runde 1, Halbfinale)", 1, "H8", "H6", 0, 3);
    m += StgMatch("Endrunde 5-8 KO-System (Runde 1, Halbfinale)", 2, "H7", "H4", 3, 1);
    m += StgMatch("Endrunde 5-8 KO-System (Spiel um Platz 5)", 1, "H6", "H7", 3, 0);
    return StgCompetition(
        "Herren",
        " preliminary-round-playmode=\"Gruppen Jeder gegen jeden\" final-round-playmode=\"Fortgesetztes "
        "K.-o.-System; 3.-8. Platz ausspielen\"",
        StgPlayers({{"H1", "Eins", 1800},
                    {"H2", "Zwei", 1700},
                    {"H3", "Drei", 1600},
                    {"H4", "Vier", 1500},
                    {"H5", "Fuenf", 1790},
                    {"H6", "Sechs", 1690},
                    {"H7", "Sieben", 1590},
                    {"H8", "Acht", 1490}},
                   '1'),
        m);
}

// Two groups of four, then the places 1-4 and 5-8 each in a competition of
// its own: the second hangs on the groups' loser list.
QByteArray StgGroupsThenPlaces()
{
    QByteArray m = StgTwoGroupsOfFour();
    m += StgMatch("Endrunde 1-4 KO-System (Runde 1, Halbfinale)", 1, "H1", "H6", 3, 0);
    m += StgMatch("Endrunde 1-4 KO-System (Runde 1, Halbfinale)", 2, "H5", "H2", 3, 1);
    m += StgMatch("Endrunde 1-4 KO-System (Runde 2, Finale)", 1, "H1", "H5", 3, 2);
    m += StgMatch("Endrunde 5-8 KO-System (Runde 1, Halbfinale)", 1, "H3", "H8", 3, 0);
    m += StgMatch("Endrunde 5-8 KO-System (Runde 1, Halbfinale)", 2, "H7", "H4", 3, 1);
    m += StgMatch("Endrunde 5-8 KO-System (Runde 2, Finale)", 1, "H3", "H7", 3, 1);
    return StgCompetition(
        "Herren", " preliminary-round-playmode=\"Gruppen Jeder gegen jeden\" final-round-playmode=\"K.-o.-System\"",
        StgPlayers({{"H1", "Eins", 1800},
                    {"H2", "Zwei", 1700},
                    {"H3", "Drei", 1600},
                    {"H4", "Vier", 1500},
                    {"H5", "Fuenf", 1790},
                    {"H6", "Sechs", 1690},
                    {"H7", "Sieben", 1590},
                    {"H8", "Acht", 1490}},
                   '1'),
        m);
}

// Two groups of three, then one final group of the first two of each: the
// game D1-D2 is taken over (written, commented out), D4-D5 left out of the
// file; D1-D4 was given up and played again only for the federation.
QByteArray StgGroupsThenGroup()
{
    QByteArray m;
    m += StgMatch("Vorrunde Gruppe 1 (Runde 1)", 1, "D1", "D2", 3, 1);
    m += StgMatch("Vorrunde Gruppe 1 (Runde 2)", 2, "D1", "D3", 3, 0);
    m += StgMatch("Vorrunde Gruppe 1 (Runde 3)", 3, "D2", "D3", 3, 2);
    m += StgMatch("Vorrunde Gruppe 2 (Runde 1)", 1, "D4", "D5", 2, 3);
    m += StgMatch("Vorrunde Gruppe 2 (Runde 2)", 2, "D4", "D6", 3, 0);
    m += StgMatch("Vorrunde Gruppe 2 (Runde 3)", 3, "D5", "D6", 3, 0);
    m += StgMatch("Endrunde Gruppe 1 (Runde 1)", 1, "D1", "D4", 3, 0);
    m += StgMatch("Endrunde Gruppe 1 (Runde 1)", 1, "D4", "D1", 0, 3, " only-for-tourney=\"yes\"", true);
    m += StgMatch("Endrunde Gruppe 1 (Runde 1)", 2, "D2", "D5", 3, 1);
    m += StgMatch("Endrunde Gruppe 1 (Runde 2)", 3, "D1", "D5", 3, 2);
    m += StgMatch("Endrunde Gruppe 1 (Runde 2)", 4, "D2", "D4", 1, 3);
    m += StgMatch("Endrunde Gruppe 1 (Runde 0)", 5, "D1", "D2", 3, 1, " result-taken-over=\"yes\"", true);
    return StgCompetition("Damen",
                          " preliminary-round-playmode=\"Gruppen Jeder gegen jeden\" final-round-playmode=\"Gruppen "
                          "Jeder gegen jeden\"",
                          StgPlayers({{"D1", "Anna", 1500},
                                      {"D2", "Berta", 1400},
                                      {"D3", "Clara", 1300},
                                      {"D4", "Dora", 1450},
                                      {"D5", "Emma", 1350},
                                      {"D6", "Frida", 1250}},
                                     '0'),
                          m);
}

// A double elimination of the first `count` of the players A1 to A8.
QByteArray StgDoubleKoCompetition(const char* ageGroup, int count, const QByteArray& matches)
{
    const QList<StgPlayer> players{{"A1", "Albers", 1800}, {"A2", "Brandt", 1700}, {"A3", "Conrad", 1600},
                                   {"A4", "Dietz", 1500},  {"A5", "Ebert", 1400},  {"A6", "Fuchs", 1300},
                                   {"A7", "Graf", 1200},   {"A8", "Haas", 1100}};
    return StgCompetition(ageGroup, " final-round-playmode=\"Doppeltes K.-o.-System\"",
                          StgPlayers(players.first(count), '1'), matches);
}

// A double elimination of eight: every game up to the final and the game
// for place 5; the game for place 7 not played yet.
QByteArray StgDoubleKo()
{
    QByteArray m;
    const char* h1 = "Doppel-KO-System (Hauptrunde 1)";
    m += StgMatch(h1, 1, "A1", "A2", 3, 0);
    m += StgMatch(h1, 2, "A3", "A4", 3, 1);
    m += StgMatch(h1, 3, "A5", "A6", 3, 2);
    m += StgMatch(h1, 4, "A7", "A8", 3, 0);
    m += StgMatch("Doppel-KO-System (Hauptrunde 2)", 1, "A1", "A3", 3, 1);
    m += StgMatch("Doppel-KO-System (Hauptrunde 2)", 2, "A5", "A7", 3, 1);
    m += StgMatch("Doppel-KO-System (Hauptrunde 3)", 1, "A1", "A5", 3, 2);
    m += StgMatch("Doppel-KO-System (Trostrunde 1)", 1, "A2", "A4", 3, 0);
    m += StgMatch("Doppel-KO-System (Trostrunde 1)", 2, "A6", "A8", 3, 0);
    m += StgMatch("Doppel-KO-System (Trostrunde 2)", 1, "A2", "A7", 3, 1);
    m += StgMatch("Doppel-KO-System (Trostrunde 2)", 2, "A3", "A6", 3, 1);
    m += StgMatch("Doppel-KO-System (Trostrunde 3)", 1, "A2", "A3", 0, 3);
    m += StgMatch("Doppel-KO-System (Trostrunde 4)", 1, "A5", "A3", 3, 1);
    m += StgMatch("Doppel-KO-System (Finale)", 1, "A1", "A5", 3, 1);
    m += StgMatch("Doppel-KO-System (Spiel um Platz 5)", 1, "A7", "A6", 3, 0);
    return StgDoubleKoCompetition("Senioren 40", 8, m);
}

// A double elimination of seven: A1 has a bye in the first main round, so
// the first loser round's first game has one player only; the file holds
// neither game.
QByteArray StgDoubleKoOfSeven()
{
    QByteArray m;
    const char* h1 = "Doppel-KO-System (Hauptrunde 1)";
    m += StgMatch(h1, 2, "A4", "A5", 3, 1);
    m += StgMatch(h1, 3, "A3", "A6", 3, 2);
    m += StgMatch(h1, 4, "A7", "A2", 1, 3);
    m += StgMatch("Doppel-KO-System (Hauptrunde 2)", 1, "A1", "A4", 3, 1);
    m += StgMatch("Doppel-KO-System (Hauptrunde 2)", 2, "A3", "A2", 0, 3);
    m += StgMatch("Doppel-KO-System (Trostrunde 1)", 2, "A6", "A7", 3, 1);
    m += StgMatch("Doppel-KO-System (Trostrunde 2)", 1, "A5", "A3", 3, 1);
    m += StgMatch("Doppel-KO-System (Trostrunde 2)", 2, "A6", "A4", 1, 3);
    return StgDoubleKoCompetition("Senioren 50", 7, m);
}

// A double elimination of five: three byes in the first main round, so the
// loser rounds 1 and 2 hold byes the file leaves out; A2, loser of main
// round 2, comes on in loser round 3 with a bye in loser round 2.
QByteArray StgDoubleKoOfFive()
{
    QByteArray m;
    m += StgMatch("Doppel-KO-System (Hauptrunde 1)", 4, "A4", "A5", 3, 1);
    m += StgMatch("Doppel-KO-System (Hauptrunde 2)", 1, "A1", "A2", 3, 1);
    m += StgMatch("Doppel-KO-System (Hauptrunde 2)", 2, "A3", "A4", 3, 2);
    m += StgMatch("Doppel-KO-System (Hauptrunde 3)", 1, "A1", "A3", 3, 0);
    m += StgMatch("Doppel-KO-System (Trostrunde 2)", 2, "A5", "A4", 1, 3);
    m += StgMatch("Doppel-KO-System (Trostrunde 3)", 1, "A2", "A4", 3, 2);
    return StgDoubleKoCompetition("Senioren 60", 5, m);
}

// An elimination of sixteen that plays every place: the brackets 5-8, 9-16
// and, inside 9-16, 13-16 (only their first rounds played).
QByteArray StgAllPlaces()
{
    QByteArray m;
    auto p = [](int i) { return QByteArray("P") + QByteArray::number(i); };
    auto match = [&](const char* group, int nr, int a, int b) {
        m += StgMatch(group, nr, p(a).constData(), p(b).constData(), 3, 1);
    };
    for (int i = 1; i <= 8; ++i)
        match("KO-System (Runde 1, Achtelfinale)", i, 2 * i - 1, 2 * i);
    for (int i = 1; i <= 4; ++i)
        match("KO-System (Runde 2, Viertelfinale)", i, 4 * i - 3, 4 * i - 1);
    match("KO-System (Runde 3, Halbfinale)", 1, 1, 5);
    match("KO-System (Runde 3, Halbfinale)", 2, 9, 13);
    match("KO-System (Runde 4, Finale)", 1, 1, 9);
    match("5-8 KO-System (Runde 1, Halbfinale)", 1, 3, 7);
    match("5-8 KO-System (Runde 1, Halbfinale)", 2, 11, 15);
    for (int i = 1; i <= 4; ++i)
        match("9-16 KO-System (Runde 1, Viertelfinale)", i, 4 * i - 2, 4 * i);
    match("13-16 KO-System (Runde 1, Halbfinale)", 1, 4, 8);
    match("13-16 KO-System (Runde 1, Halbfinale)", 2, 12, 16);
    QByteArray players = "    <players>\r\n";
    for (int i = 1; i <= 16; ++i) {
        players += "      <player type=\"single\" id=\"" + p(i) + "\">\r\n        <person lastname=\"Spieler" + p(i) +
                   "\" firstname=\"Vorname\" birthyear=\"1990\" licence-nr=\"L" + p(i) +
                   "\" club-nr=\"101\" club-name=\"TTC Bonn\" club-federation-nickname=\"WTTV\" ttr=\"" +
                   QByteArray::number(2000 - 10 * i) + "\" sex=\"1\" internal-nr=\"N" + p(i) +
                   "\"/>\r\n      </player>\r\n";
    }
    players += "    </players>\r\n";
    return StgCompetition("Herren", " final-round-playmode=\"Fortgesetztes K.-o.-System; Alle Plätze ausspielen\"",
                          players, m);
}

// A Swiss group of five: one bye in each of the rounds 1 to 3, the fourth
// round not played to its end (three players still without a game).
QByteArray StgSwiss()
{
    QByteArray m;
    m += StgMatch("Schweizer System (Runde 1)", 1, "S1", "S2", 3, 0);
    m += StgMatch("Schweizer System (Runde 1)", 2, "S3", "S4", 3, 1);
    m += StgMatch("Schweizer System (Runde 2)", 1, "S1", "S5", 3, 1);
    m += StgMatch("Schweizer System (Runde 2)", 2, "S2", "S3", 2, 3);
    m += StgMatch("Schweizer System (Runde 3)", 1, "S1", "S3", 3, 2);
    m += StgMatch("Schweizer System (Runde 3)", 2, "S5", "S4", 3, 0);
    m += StgMatch("Schweizer System (Runde 4)", 1, "S1", "S4", 3, 0);
    return StgCompetition("Jugend 18", " final-round-playmode=\"Schweizer System\"",
                          StgPlayers({{"S1", "Schulz", 1500},
                                      {"S2", "Seidel", 1400},
                                      {"S3", "Sommer", 1300},
                                      {"S4", "Stein", 1200},
                                      {"S5", "Sturm", 1100}},
                                     '1'),
                          m);
}

struct StgTournament : extest::OpenTournament
{
    explicit StgTournament(const QString& name) : OpenTournament(name, TOURNEY_KIND_INDIVIDUAL) {}

    // Every competition of the file, with its results.
    static void ScriptImport(zortest::ScriptedUiPort& ui)
    {
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
        ui.Answer(IDYES, Expect::Id(IDS_XML_IMPORT_RESULTS));
    }
    int Run(const QByteArray& bytes)
    {
        return CFederationImport(doc.get(), *host).Run(xmltest::WriteFixture("stufen.xml", bytes));
    }
    int Import(const QByteArray& bytes, zortest::ScriptedUiPort& ui)
    {
        ScriptImport(ui);
        return Run(bytes);
    }
    QByteArray Export()
    {
        // The first stages: later ones are written inside their block.
        QList<long> firsts = Ids("SELECT ID FROM Competitions ORDER BY ID");
        for (long next : Ids("SELECT NextCompID FROM Competitions WHERE NextCompID Is Not Null"))
            firsts.removeAll(next);
        const QString target = extest::TempFile("stufen-wieder.xml");
        CIndivXmlFile file(doc.get());
        EXPECT_TRUE(CIndivXmlExport(file).ExportFile(target, firsts, 0));
        return extest::ReadBytes(target);
    }
    QList<long> Ids(const QString& sql)
    {
        QList<long> ids;
        for (const QString& row : Rows(sql))
            ids << row.toLong();
        return ids;
    }
    // Games of a competition by round and number: players, result, flags.
    QStringList Games(const QString& comp)
    {
        return Rows(
            QStringLiteral(
                "SELECT s.Name, g.Round, g.MatchNum, a.PlayerID, b.PlayerID, g.ResultWon, g.ResultLost, "
                "g.OnlyForTourney, g.OnlyForClickTT, g.ResultTakenOver FROM ((Games g INNER JOIN SubCompetitions s "
                "ON s.ID = g.SubCompID) LEFT JOIN CompPlayers a ON a.ID = g.RefID1) LEFT JOIN CompPlayers b ON "
                "b.ID = g.RefID2 WHERE s.CompID = %1 ORDER BY s.Name, g.Round, g.MatchNum, a.PlayerID")
                .arg(Ids(QStringLiteral("SELECT ID FROM Competitions WHERE Name = '%1'").arg(comp)).value(0)));
    }
    // The whole draw without identifiers: competitions with their stage
    // fields and offsets, groups and brackets with their links, entries with
    // positions and standings, games with results, flags and links.
    QStringList Draw()
    {
        QStringList all;
        all << Rows("SELECT c.Name, c.TourneyStageText, c.PlayMode, n.Name, c.WinSets, c.ParticipCnt, c.GroupCnt, "
                    "c.RoundCnt, c.Status, c.Match3rdRank, c.MatchesForRanks, c.RankOffset, c.PrevOffset, "
                    "c.NextPlayMode, c.NextMatch3rdRank, c.NextMatchesForRanks, c.NextWinSets, c.NextGroupCnt, "
                    "c.TakeOverResults, c.LooserRounds FROM Competitions c LEFT JOIN Competitions n "
                    "ON n.ID = c.NextCompID ORDER BY c.Name");
        all << Rows("SELECT c.Name, s.Name, s.GroupNum, s.ParticipCnt, s.Status, s.FieldSize, s.FirstPlace, "
                    "s.WinnerCnt, s.LooserCnts, s.RoundCnt, r.Name FROM (SubCompetitions s INNER JOIN Competitions c "
                    "ON c.ID = s.CompID) LEFT JOIN SubCompetitions r ON r.ID = s.RefSubCompID ORDER BY c.Name, s.Name");
        all << Rows(
            "SELECT c.Name, e.PlayerID, s.Name, e.Position, e.Rank, e.Present, e.Registered, "
            "e.GamesOrPointsWon, e.GamesOrPointsLost FROM (CompPlayers e INNER JOIN Competitions c "
            "ON c.ID = e.CompID) LEFT JOIN SubCompetitions s ON s.ID = e.SubCompID ORDER BY c.Name, e.PlayerID");
        all << Rows("SELECT s.Name, g.Round, g.MatchNum, a.PlayerID, b.PlayerID, g.ResultWon, g.ResultLost, g.Set1Won, "
                    "g.Set1Lost, g.Set5Won, g.Set5Lost, g.OnlyForTourney, g.OnlyForClickTT, g.ResultTakenOver, "
                    "w.Round, w.MatchNum, l.Round FROM ((((Games g INNER JOIN SubCompetitions s ON s.ID = g.SubCompID) "
                    "LEFT JOIN CompPlayers a ON a.ID = g.RefID1) LEFT JOIN CompPlayers b ON b.ID = g.RefID2) "
                    "LEFT JOIN Games w ON w.ID = g.WinnerMatchID) LEFT JOIN Games l ON l.ID = g.LooserMatchID "
                    "ORDER BY s.Name, g.Round, g.MatchNum, a.PlayerID, b.PlayerID");
        return all;
    }
};

class IndivMatchStagesImportTest : public extest::RoundTripTest
{
protected:
    static constexpr unsigned kSeed = 1;
    // Imported, exported and imported into a second tournament: the same draw.
    void ExpectSameDrawAfterRoundTrip(StgTournament& first, const char* what)
    {
        const QByteArray again = first.Export();
        StgTournament second(QStringLiteral("Zweite.zorx"));
        // Both imports draw from the same random sequence, whatever ran before.
        zor::SRand(kSeed);
        ASSERT_EQ(second.Import(again, ui), 1) << what;
        EXPECT_EQ(second.Draw(), first.Draw()) << what;
        EXPECT_EQ(second.Export(), again) << what;
    }
};

TEST_F(IndivMatchStagesImportTest, GroupsThenEliminationWithPlacementBracket)
{
    StgTournament t(QStringLiteral("Herren.zorx"));
    ASSERT_EQ(t.Import(StgFile(StgGroupsThenKo()), ui), 1);
    EXPECT_EQ(t.Rows("SELECT Name, PlayMode, ParticipCnt, GroupCnt, Match3rdRank, MatchesForRanks, NextMatchesForRanks "
                     "FROM Competitions ORDER BY ID"),
              (QStringList{"Herren Einzel (Vorrunde) 1 8 2 0 - 1", "Herren Einzel (Endrunde) 0 8 - 1 1 -"}));
    // The bracket of places 5 to 8 refers to the main bracket its entrants come from.
    EXPECT_EQ(t.Rows("SELECT s.Name, s.FieldSize, s.FirstPlace, s.ParticipCnt, r.Name FROM SubCompetitions s LEFT JOIN "
                     "SubCompetitions r ON r.ID = s.RefSubCompID WHERE s.CompID = 100001 ORDER BY s.ID"),
              (QStringList{"Endrunde KO-System 8 - 8 -", "5-8 4 5 4 Endrunde KO-System"}));
    // The game for place 7 has not been played: it is made with the losers of
    // the bracket's semi-finals and no result (no bye-like win for either).
    EXPECT_EQ(t.Games(QStringLiteral("Herren Einzel (Endrunde)")).filter(QStringLiteral("5-8 ")),
              (QStringList{"5-8 -1 1 H8 H4 - - 0 0 0", "5-8 1 1 H8 H6 0 3 0 0 0", "5-8 1 2 H7 H4 3 1 0 0 0",
                           "5-8 2 1 H6 H7 3 0 0 0 0"}));
    // The elimination stage went to the draw fields to be completed.
    EXPECT_EQ(t.host->koFields, QList<long>{100001});
    ExpectSameDrawAfterRoundTrip(t, "groups then elimination");
}

TEST_F(IndivMatchStagesImportTest, AFinalGroupTakesOverResultsAndMarksTwins)
{
    StgTournament t(QStringLiteral("Damen.zorx"));
    ASSERT_EQ(t.Import(StgFile(StgGroupsThenGroup()), ui), 1);
    // D4-D5 is not in the file: taken over from their preliminary group in
    // its order there; D1-D4 played again only for the federation is marked.
    EXPECT_EQ(
        t.Games(QStringLiteral("Damen Einzel (Endrunde)")),
        (QStringList{"Gruppe 1 0 5 D1 D2 3 1 0 0 1", "Gruppe 1 0 6 D4 D5 2 3 0 0 1", "Gruppe 1 1 1 D1 D4 3 0 0 1 0",
                     "Gruppe 1 1 1 D4 D1 0 3 1 0 0", "Gruppe 1 1 2 D2 D5 3 1 0 0 0", "Gruppe 1 2 3 D1 D5 3 2 0 0 0",
                     "Gruppe 1 2 4 D2 D4 1 3 0 0 0"}));
    EXPECT_EQ(t.Rows("SELECT Name, TakeOverResults, NextPlayMode, NextGroupCnt FROM Competitions ORDER BY ID"),
              (QStringList{"Damen Einzel (Vorrunde) 1 1 1", "Damen Einzel (Endrunde) 0 - -"}));
    EXPECT_TRUE(t.host->koFields.isEmpty());
    ExpectSameDrawAfterRoundTrip(t, "groups then a final group");
}

TEST_F(IndivMatchStagesImportTest, DoubleEliminationGetsItsPlaceSevenGameWithoutResult)
{
    StgTournament t(QStringLiteral("Doppel.zorx"));
    ASSERT_EQ(t.Import(StgFile(StgDoubleKo()), ui), 1);
    EXPECT_EQ(t.Rows("SELECT PlayMode, ParticipCnt, MatchesForRanks FROM Competitions"), QStringList{"2 8 1"});
    const QStringList games = t.Games(QStringLiteral("Senioren 40 Einzel"));
    // The losers of the first loser round meet for place 7; not played yet.
    EXPECT_TRUE(games.contains(QStringLiteral("Doppel-KO-System -101 1 A4 A8 - - 0 0 0")))
        << games.join(u'\n').toStdString();
    EXPECT_EQ(games.filter(QStringLiteral("System -102 ")), QStringList{"Doppel-KO-System -102 1 A7 A6 3 0 0 0 0"});
    EXPECT_EQ(games.size(), 16);
    // Winner links of the main rounds.
    EXPECT_EQ(t.Rows("SELECT g.Round, g.MatchNum, w.Round, w.MatchNum FROM Games g INNER JOIN Games w ON w.ID = "
                     "g.WinnerMatchID WHERE g.Round > 0 And g.Round < 100 ORDER BY g.Round, g.MatchNum"),
              (QStringList{"1 1 2 1", "1 2 2 1", "1 3 2 2", "1 4 2 2", "2 1 3 1", "2 2 3 1"}));
    EXPECT_EQ(t.host->koFields.size(), 1);
    ExpectSameDrawAfterRoundTrip(t, "double elimination");
}

TEST_F(IndivMatchStagesImportTest, DoubleEliminationOfSevenGetsItsByes)
{
    StgTournament t(QStringLiteral("Sieben.zorx"));
    ASSERT_EQ(t.Import(StgFile(StgDoubleKoOfSeven()), ui), 1);
    // The bye of the first main round, and the first loser round's game in
    // which the loser of main game 2 (side B, as that game's number is even)
    // had no opponent.
    EXPECT_EQ(t.Games(QStringLiteral("Senioren 50 Einzel")).filter(QRegularExpression(QStringLiteral("System -?1 1 "))),
              (QStringList{"Doppel-KO-System -1 1 - A5 0 3 0 0 0", "Doppel-KO-System 1 1 A1 - 3 0 0 0 0"}));
    EXPECT_EQ(t.Rows("SELECT PlayerID, Position FROM CompPlayers ORDER BY PlayerID"),
              (QStringList{"A1 1", "A2 8", "A3 5", "A4 3", "A5 4", "A6 6", "A7 7"}));
    ExpectSameDrawAfterRoundTrip(t, "double elimination of seven");
}

// A loser-round-2 bye the file leaves out is made as won: no opponent, the
// player who stands in loser round 3, 0 : the winning sets.
TEST_F(IndivMatchStagesImportTest, ALoserRoundTwoByeIsMadeAsWon)
{
    StgTournament t(QStringLiteral("Fuenf.zorx"));
    ASSERT_EQ(t.Import(StgFile(StgDoubleKoOfFive()), ui), 1);
    const QStringList games = t.Games(QStringLiteral("Senioren 60 Einzel"));
    EXPECT_EQ(games.filter(QStringLiteral("System -2 1 ")), QStringList{"Doppel-KO-System -2 1 - A2 0 3 0 0 0"})
        << games.join(u'\n').toStdString();
}

TEST_F(IndivMatchStagesImportTest, PlacementBracketsReferToTheBracketTheirPlayersComeFrom)
{
    StgTournament t(QStringLiteral("AllePlaetze.zorx"));
    ASSERT_EQ(t.Import(StgFile(StgAllPlaces()), ui), 1);
    EXPECT_EQ(t.Rows("SELECT s.Name, s.FirstPlace, s.FieldSize, s.ParticipCnt, r.Name FROM SubCompetitions s LEFT JOIN "
                     "SubCompetitions r ON r.ID = s.RefSubCompID ORDER BY s.FirstPlace"),
              (QStringList{"KO-System - 16 16 -", "5-8 5 4 4 KO-System", "9-16 9 8 8 KO-System", "13-16 13 4 4 9-16"}));
    EXPECT_EQ(t.Rows("SELECT MatchesForRanks FROM Competitions"), QStringList{"2"});
    ExpectSameDrawAfterRoundTrip(t, "all places");
}

TEST_F(IndivMatchStagesImportTest, SwissGroupOfFiveGetsItsByes)
{
    StgTournament t(QStringLiteral("Schweizer.zorx"));
    zor::SRand(kSeed);
    ASSERT_EQ(t.Import(StgFile(StgSwiss()), ui), 1);
    // One bye in each round played to its end; the fourth round, with three
    // players still waiting, gives nobody a bye.
    EXPECT_EQ(t.Rows("SELECT g.Round, g.MatchNum, a.PlayerID, g.ResultWon, g.ResultLost FROM Games g INNER JOIN "
                     "CompPlayers a ON a.ID = g.RefID1 WHERE g.RefID2 Is Null ORDER BY g.Round"),
              (QStringList{"1 3 S5 3 0", "2 3 S4 3 0", "3 3 S2 3 0"}));
    EXPECT_EQ(t.Rows("SELECT PlayMode, RoundCnt, ParticipCnt FROM Competitions"), QStringList{"3 4 5"});
    EXPECT_EQ(t.Rows("SELECT RoundCnt, ParticipCnt FROM SubCompetitions"), QStringList{"4 5"});
    EXPECT_EQ(t.Rows("SELECT PlayerID, Position FROM CompPlayers ORDER BY PlayerID"),
              (QStringList{"S1 1", "S2 2", "S3 3", "S4 4", "S5 5"}));
    EXPECT_TRUE(t.host->koFields.isEmpty());
    ExpectSameDrawAfterRoundTrip(t, "swiss");
}

// The results import ends as "Turnierstufen aktualisieren" would: the stage
// competitions it made carry their common name, stage and place texts, so the
// command finds nothing left to change.
TEST_F(IndivMatchStagesImportTest, AResultsImportEndsWithTheCompetitionListUpdated)
{
    StgTournament t(QStringLiteral("Plaetze.zorx"));
    ASSERT_EQ(t.Import(StgFile(StgGroupsThenPlaces()), ui), 1);
    const QString fields =
        QStringLiteral("SELECT Name, CommonName, TourneyStage, PartCompetition, TourneyStageText, LooserCompIDList "
                       "FROM Competitions ORDER BY ID");
    const QStringList imported = t.Rows(fields);
    ASSERT_EQ(imported.size(), 3) << imported.join(u'\n').toStdString();
    EXPECT_EQ(imported.filter(QStringLiteral(". Platz")).size(), 2) << imported.join(u'\n').toStdString();
    EXPECT_FALSE(CCompetitionStages(t.doc.get()).UpdateCompetitionsList()) << "nothing left to update";
    EXPECT_EQ(t.Rows(fields), imported);
}

// A draw field that refuses to complete an imported elimination stage is
// told in German; the import keeps nothing and its backup is restored.
TEST_F(IndivMatchStagesImportTest, AnEliminationFieldThatCannotBeCompletedStopsTheImport)
{
    StgTournament t(QStringLiteral("Verweigert.zorx"));
    t.host->koFieldCompletes = false;
    StgTournament::ScriptImport(ui);
    ui.Answer(IDOK, Expect::Id(IDS_XML_KO_FIELD_FAILED));
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    EXPECT_EQ(t.Run(StgFile(StgGroupsThenKo())), 0);
    EXPECT_EQ(t.Rows("SELECT Count(*) FROM Games"), QStringList{"0"});
    EXPECT_EQ(t.Rows("SELECT Count(*) FROM Competitions"), QStringList{"0"});
    EXPECT_EQ(t.host->steps, (QStringList{"backup", "restore"}));
}

}  // namespace
