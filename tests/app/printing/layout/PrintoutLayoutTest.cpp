// Every printout of the program, one table: each is laid out through its
// real print steps on A4 upright and turned, recorded as the printer gets
// it (real fonts) and looked at by the layout checker (no texts over each
// other, no text crossed by a line, nothing off the page, no name shortened
// with room to spare in its column or at its line's end, no name below 8 pt
// nor other text below 6.5 pt, nothing within 5 mm of the paper's edge);
// then printed once into a PDF file and read back (pdfinfo, pdftotext): A4,
// the page count, the names in full.
// ZOR_KEEP_PRINTS=<folder> keeps the PDF files and a picture of page 1;
// ZOR_LAYOUT_KNOWN_FAULTS=1 runs the rows of known faults as well.

#include "app/games/lineups/LineupTestUtil.h"

#include "canvas/LayoutChecker.h"
#include "canvas/ReadableSizes.h"
#include "competitions/classes/ClassColumns.h"
#include "competitions/view/CompViewColumns.h"
#include "competitions/print/ui/ListPrint.h"
#include "document/ZorDoc.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetLayout.h"
#include "drawsheets/SheetPrintJob.h"
#include "drawsheets/ui/MatchPlanPrint.h"
#include "drawsheets/ui/SheetRender.h"
#include "forms/ExampleViewChoice.h"
#include "forms/certs/GraphicCertificateForm.h"
#include "forms/stock/StockForms.h"
#include "forms/ui/CertificateFormPrint.h"
#include "forms/ui/DocumentFormView.h"
#include "forms/ui/EntryFeeFormPrint.h"
#include "forms/ui/EntryFeeFormView.h"
#include "forms/ui/FormPrint.h"
#include "games/print/MatchSheetSource.h"
#include "games/print/RefereePaper.h"
#include "games/print/ui/MatchSheetPrint.h"
#include "games/print/ui/MatchesListPrint.h"
#include "games/print/ui/MatchesPrint.h"
#include "games/print/ui/RefereePaperPrint.h"
#include "graphics/DocFormDef.h"
#include "graphics/LineObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/TextObject.h"
#include "placings/PlacingListLayout.h"
#include "placings/PlacingRows.h"
#include "placings/ResultColumns.h"
#include "placings/WinnerList.h"
#include "placings/ui/PlacingsPrint.h"
#include "placings/ui/WinnerListView.h"
#include "players/PlayersColumns.h"
#include "players/print/AddressListPrint.h"
#include "players/print/CompetitionListPrint.h"
#include "players/print/ParticipantListPrint.h"
#include "players/print/Receipts.h"
#include "players/ui/PlayersPrint.h"
#include "printing/receipts/ReceiptSheet.h"
#include "printing/receipts/ReceiptVars.h"
#include "print/PainterCanvas.h"
#include "printing/ui/ViewPrinting.h"
#include "timeplan/ui/TimePlanPrint.h"

#include "foundation/util/Registry.h"
#include "ole/OleDateTime.h"
#include "port/StringTable.h"
#include "stringids/placings.h"
#include "stringids/receipts.h"
#include "stringids/sheetcheck.h"

#include "support/PdfFiles.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "support/TournamentFile.h"
#include "support/PrintRecording.h"
#include "support/QtPrinters.h"
#include "support/TwoDayTournament.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QPrinter>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using zortest::u;

// --- The tournament ------------------------------------------------------------------------

const char* const kLast[] = {"Becker", "Werner", "Weber",  "Richter", "Schmidt-Hoffmann", "Bauer",     "Huber",
                             "Wagner", "Maier",  "Schmid", "Fischer", "Hofmann",          "Koch",      "Lorenz",
                             "Vogel",  "Wolf",   "Krüger", "Lange",   "Krause",           "Zimmermann"};
const char* const kFirst[] = {"Tobias", "Jonas",     "Andreas",   "Florian",   "Maximilian", "Lukas",
                              "Felix",  "Sebastian", "Christian", "Alexander", "Konstantin"};
const char* const kClubs[] = {"TTC Grün-Weiß Neustadt", "SV Blau-Gelb Altdorf", "TSV 1860 Bergheim",
                              "DJK Eintracht Oberhausen"};
constexpr int kPersons = 128;

QString lastName(int person)
{
    const int k = person % 20;
    return person < 20 ? u(kLast[k]) : u(kLast[k]) + QString::number(person / 20 + 1);
}
QString firstName(int person)
{
    return u(kFirst[(person + person / 20) % 11]);
}
QString clubName(int person)
{
    return u(kClubs[person % 4]);
}
// "Becker, Tobias": how sheets and lists show an entrant.
QString fullName(int person)
{
    return lastName(person) + QStringLiteral(", ") + firstName(person);
}

// The longest name the table prints, person 4's in the rows of long names.
const char* const kLongLast = "Schmidt-Hoffmann-Leutheusser";
const char* const kLongFirst = "Maximilian-Alexander";
QString longName()
{
    return u(kLongLast) + QStringLiteral(", ") + u(kLongFirst);
}
// An entrant's name in a list of the row: person 4's long when asked for.
QString listedName(int person, bool longNames)
{
    return longNames && person == 4 ? longName() : fullName(person);
}

// Person 5 of the rows of namesakes: the long last name again, told apart by the first name only.
const char* const kOtherLongFirst = "Maximilian-Konstantin";
QString namesakeName()
{
    return u(kLongLast) + QStringLiteral(", ") + u(kOtherLongFirst);
}

// The names printouts get at their longest: the longest last name with the longest first name, and
// two namesakes whose names part only after their 25th letter.
const char* const kNamesakeFirstA = "Maximilian";
const char* const kNamesakeFirstB = "Magdalena";
QString longestName()
{
    return u("Löwenstein-Wertheim-Freudenberg, ") + u(kLongFirst);
}
QString namesakeA()
{
    return u(kLongLast) + QStringLiteral(", ") + u(kNamesakeFirstA);
}
QString namesakeB()
{
    return u(kLongLast) + QStringLiteral(", ") + u(kNamesakeFirstB);
}

// A club name as long as clubs' names get, and one that a referee paper holds only below 8 pt.
const char* const kLongClub = "TTC Blau-Weiß Niederkassel-Rheidt 1947 e.V.";
const char* const kSmallerClub = "TSV Blau-Weiß Niederkassel e.V.";
// The longest club of the rows of pairs and teams.
const char* const kLongestClub = "TTC Blau-Weiß Grün-Gold Niederhöchstadt-Oberkirchen 1921 e.V.";

// Two pairs alike: the long last names, told apart by the first names only.
QStringList PairA()
{
    return {u("Schmidt-Hoffmann-Leutheusser, Maximilian-Alexander"),
            u("Löwenstein-Wertheim-Freudenberg, Constantin-Sebastian")};
}
QStringList PairB()
{
    return {u("Schmidt-Hoffmann-Leutheusser, Maximilian-Konstantin"),
            u("Löwenstein-Wertheim-Freudenberg, Constantin-Alexander")};
}
// A pair as an entry's name holds it: "Name, First / Name, First (Club / Club)".
QString PairEntry(const QStringList& pair)
{
    return pair.join(QStringLiteral(" / ")) + QStringLiteral(" (") + u(kLongestClub) + QStringLiteral(" / ") +
           u(kLongestClub) + QLatin1Char(')');
}
// The teams of the rows of teams: the longest club's name and teams alike.
QString TeamA()
{
    return u(kLongestClub) + QStringLiteral(" II");
}
QString TeamB()
{
    return u(kLongestClub) + QStringLiteral(" III");
}

// The longest entrant of the lists: the longest last name with a long first name, of the longest club.
const char* const kLongestLast = "Löwenstein-Wertheim-Freudenberg";
const char* const kLongestFirst = "Constantin-Sebastian";
QString longestEntrant()
{
    return u(kLongestLast) + QStringLiteral(", ") + u(kLongestFirst);
}

// The competitions of the table.
enum Comp : long {
    Ko8 = 1,
    Ko16,
    Ko32,
    Ko64,
    Ko128,
    DoubleKo8,
    Swiss8,
    Groups3 = 13,
    Groups4,
    Groups5,
    Groups6,
    Groups7,
    Groups8,
    TwoGroups,
    EightGroups,
    Ko1,
    ManyGroups,
    SixtyFourGroups,
    DoubleKo32
};

class TournamentSql
{
public:
    QString Build()
    {
        m_sql << u("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, TourneyCity, "
                   "TourneyYear, TourneyStartDate, TourneyEndDate, TourneyDocument, EntryFeeAdults) VALUES "
                   "('12.0.0.0', 4, 'Kreismeisterschaften', 'Damen und Herren', 'Neustadt', '2026', 46151, 46152, "
                   "'Urkunde.urk', '7,50');");
        for (int c = 0; c < 4; ++c)
            m_sql << QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (%1, '%2');").arg(c + 1).arg(u(kClubs[c]));
        for (int t = 1; t <= 8; ++t)
            m_sql << QStringLiteral("INSERT INTO Tables (TableNum, Blocked, Disabled) VALUES (%1, 0, 0);").arg(t);
        m_sql << u("INSERT INTO Classes (ID, Name) VALUES (1, 'Herren'), (2, 'Senioren Ü70');");
        for (int p = 0; p < kPersons; ++p)
            m_sql << QStringLiteral(
                         "INSERT INTO Persons (ID, Name, PreName, ClubID, Sex, Paid, Announced, Present, "
                         "TTRValue, ClassID, BirthDate) VALUES (%1, '%2', '%3', %4, 1, -1, -1, -1, %5, 1, %6);")
                         .arg(p + 1)
                         .arg(lastName(p), firstName(p))
                         .arg(p % 4 + 1)
                         .arg(1900 - p * 3)
                         .arg(30000 + p * 101);
        knockOut(Ko8, u("Herren A Einzel"), 8);
        knockOut(Ko16, u("Herren B Einzel"), 16);
        knockOut(Ko32, u("Herren C Einzel"), 32);
        knockOut(Ko64, u("Senioren Einzel"), 64);
        knockOut(Ko128, u("Offene Klasse Einzel"), 128);
        doubleKo();
        swiss();
        for (int n = 3; n <= 8; ++n)
            group(Groups3 + n - 3, QStringLiteral("Jugend %1er-Gruppe").arg(n), n);
        twoGroups();
        groupsOf(EightGroups, u("Herren Vorrunde"), 8, 5);
        knockOut(Ko1, u("Herren D Einzel"), 1);
        groupsOf(ManyGroups, u("Offene Vorrunde"), 24, 5);
        groupsOf(SixtyFourGroups, u("Jugend Vorrunde"), 64, 3);
        doubleKoOf(DoubleKo32, u("Herren Doppel-KO"), 32);
        return m_sql.join(QLatin1Char('\n'));
    }

private:
    void comp(long id, const QString& name, int playMode, int entrants, const QString& extra = QString())
    {
        m_sql << QStringLiteral(
                     "INSERT INTO Competitions (ID, Name, CommonName, CompType, PlayMode, WinSets, GroupCnt, "
                     "ParticipCnt, Status, RoundCnt, TourneyStage%6) VALUES (%1, '%2', '%2', 0, %3, 3, 1, "
                     "%4, 2, %5, 1%7);")
                     .arg(id)
                     .arg(name)
                     .arg(playMode)
                     .arg(entrants)
                     .arg(playMode == 3 ? QStringLiteral("3") : QStringLiteral("NULL"))
                     .arg(extra.isEmpty() ? QString() : QStringLiteral(", MatchesForRanks"), extra);
        m_sql << QStringLiteral("INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, FirstPlace, "
                                "RoundCnt, Status) VALUES (%1, %2, '1', 1, %3, 1, %4, 2);")
                     .arg(id * 100)
                     .arg(id)
                     .arg(entrants)
                     .arg(playMode == 3 ? QStringLiteral("3") : QStringLiteral("NULL"));
        for (int k = 0; k < entrants; ++k) {
            const int p = int(id * 7 + k) % kPersons;
            m_sql << QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position, Rank, "
                                    "Present) VALUES (%1, '%2 (%3)', %4, %5, %6, %7, %8, %9);")
                         .arg(entry(id, k))
                         .arg(fullName(p), clubName(p))
                         .arg(p + 1)
                         .arg(id)
                         .arg(id * 100)
                         .arg(k + 1)
                         .arg(k + 1)
                         .arg(id == Groups3 ? 0 : -1);  // nobody of the group of three has come
        }
    }
    static long entry(long comp, int k) { return comp * 1000 + k; }
    // A game; played ones 3:1 (11:8, 9:11, 11:7, 12:10) or 3:0.
    void game(long comp, long id, int round, int num, int a, int b, int played, int table = 0, int hour = 0,
              long winnerMatch = 0)
    {
        QString sets = QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
        if (played == 1)
            sets = QStringLiteral("3, 1, 11, 8, 9, 11, 11, 7, 12, 10, 3, 1");
        else if (played == 2)
            sets = QStringLiteral("3, 0, 11, 5, 11, 6, 11, 9, NULL, NULL, 3, 0");
        m_sql << QStringLiteral(
                     "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, "
                     "ResultLost, Set1Won, Set1Lost, Set2Won, Set2Lost, Set3Won, Set3Lost, Set4Won, Set4Lost, "
                     "SetsWon, SetsLost, Table1, StartTime, WinnerMatchID) VALUES "
                     "(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10);")
                     .arg(id)
                     .arg(comp * 100)
                     .arg(round)
                     .arg(num)
                     .arg(a < 0 ? QStringLiteral("NULL") : QString::number(entry(comp, a)),
                          b < 0 ? QStringLiteral("NULL") : QString::number(entry(comp, b)), sets,
                          table && !played ? QString::number(table) : QStringLiteral("NULL"),
                          hour ? zortest::TwoDaysSqlTime(1, hour, 0) : QStringLiteral("NULL"),
                          winnerMatch ? QString::number(winnerMatch) : QStringLiteral("NULL"));
    }
    // A bracket as the draw writes it: every game of every round, each
    // leading to its game of the next round (round r's games from
    // first + 100 * (r - 1)); the winners of the games played moved on.
    void knockOut(long id, const QString& name, int n)
    {
        comp(id, name, 0, n);
        const long first = id * 10000;
        const auto next = [&](int round, int m) { return n > 2 ? first + 100 * round + m / 2 : 0; };
        for (int m = 0; m < n / 2; ++m) {
            const int played = n == 8 || m < 2 ? (m % 2 ? 2 : 1) : 0;
            game(id, first + m, 1, m + 1, 2 * m, 2 * m + 1, played, m % 8 + 1, 9, next(1, m));
        }
        if (n == 8) {
            game(id, first + 100, 2, 1, 0, 2, 1, 1, 10, first + 200);
            game(id, first + 101, 2, 2, 4, 6, 0, 2, 10, first + 200);
            game(id, first + 200, 3, 1, -1, -1, 0);
            return;
        }
        for (int round = 2, games = n / 4; games >= 1; ++round, games /= 2)
            for (int m = 0; m < games; ++m) {
                const bool moved = round == 2 && m == 0;
                game(id, first + 100 * (round - 1) + m, round, m + 1, moved ? 0 : -1, moved ? 2 : -1, 0, 0, 0,
                     games > 1 ? next(round, m) : 0);
            }
    }
    void doubleKo()
    {
        const long id = DoubleKo8;
        comp(id, u("Damen Doppel-KO"), 2, 8, QStringLiteral(", 1"));
        const long g = id * 10000;
        int n = 0;
        const auto add = [&](int round, int num, int a, int b, int played) {
            game(id, g + n++, round, num, a, b, played);
        };
        add(1, 1, 0, 1, 2);
        add(1, 2, 2, 3, 1);
        add(1, 3, 4, 5, 2);
        add(1, 4, 6, 7, 1);
        add(2, 1, 0, 2, 1);
        add(2, 2, 4, 6, 1);
        add(3, 1, 0, 4, 1);
        add(-1, 1, 1, 3, 2);
        add(-1, 2, 5, 7, 2);
        add(-2, 1, 1, 6, 1);
        add(-2, 2, 5, 2, 1);
        add(-3, 1, 6, 2, 1);
        add(-4, 1, 6, 4, 1);
        add(101, 1, 0, 6, 1);
        add(102, 1, 0, 6, 2);
        add(-101, 1, 3, 7, 1);
        add(-102, 1, 1, 5, 0);
    }
    // A double elimination of n (a power of two), every game played, the first side winning: the main
    // bracket, the losers' rounds (a round's winners, every second round against the main round's losers),
    // the final and the games for places 5 and 7.
    void doubleKoOf(long id, const QString& name, int n)
    {
        comp(id, name, 2, n, QStringLiteral(", 1"));
        long g = id * 10000;
        const auto play = [&](int round, const QList<int>& sides, QList<int>& winners, QList<int>* losers) {
            for (int m = 0; m + 1 < sides.size(); m += 2) {
                game(id, g++, round, m / 2 + 1, sides[m], sides[m + 1], m % 4 ? 2 : 1);
                winners << sides[m];
                if (losers)
                    *losers << sides[m + 1];
            }
        };
        QList<int> main;
        for (int k = 0; k < n; ++k)
            main << k;
        QList<QList<int>> mainLosers;
        for (int round = 1; main.size() > 1; ++round) {
            QList<int> winners, losers;
            play(round, main, winners, &losers);
            main = winners;
            mainLosers << losers;
        }
        QList<int> losers = mainLosers.value(0);
        QList<QList<int>> loserLosers;
        for (int t = 1; losers.size() > 1 || t % 2 == 0; ++t) {
            QList<int> sides = losers;
            if (t % 2 == 0) {
                sides.clear();
                const QList<int> down = mainLosers.value(t / 2);
                for (int k = 0; k < losers.size(); ++k)
                    sides << losers[k] << down.value(k);
            }
            QList<int> winners, out;
            play(-t, sides, winners, &out);
            losers = winners;
            loserLosers << out;
        }
        QList<int> unused;
        play(101, {main.value(0), losers.value(0)}, unused, nullptr);
        // The losers of the fourth and third last losers' rounds play for places 7 and 5.
        const int L = int(loserLosers.size());
        play(-101, loserLosers.value(L - 4).mid(0, 2), unused, nullptr);
        play(-102, loserLosers.value(L - 3).mid(0, 2), unused, nullptr);
    }
    void swiss()
    {
        const long id = Swiss8;
        comp(id, u("Schüler Schweizer System"), 3, 8);
        for (int m = 0; m < 4; ++m)
            game(id, id * 10000 + m, 1, m + 1, m, m + 4, m % 2 + 1, m + 1, 11);
        for (int m = 0; m < 4; ++m)
            game(id, id * 10000 + 10 + m, 2, m + 1, 2 * m, 2 * m + 1, 0, m + 5, 12);
    }
    void group(long id, const QString& name, int n)
    {
        comp(id, name, 1, n);
        int num = 0;
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b, ++num)
                game(id, id * 10000 + num, num / (n / 2) + 1, num % (n / 2) + 1, a, b, num < n ? num % 2 + 1 : 0,
                     num % 8 + 1, 13 + num / 8);
    }

    // Two groups of four, every game played: one sheet with both groups.
    void twoGroups()
    {
        const long id = TwoGroups;
        comp(id, u("Damen Einzel"), 1, 8);
        m_sql << QStringLiteral("UPDATE Competitions SET GroupCnt = 2 WHERE ID = %1;").arg(id);
        m_sql << QStringLiteral("UPDATE SubCompetitions SET ParticipCnt = 4, Name = 'Gruppe 1' WHERE ID = %1;")
                     .arg(id * 100);
        m_sql << QStringLiteral(
                     "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, FirstPlace, Status) "
                     "VALUES (%1, %2, 'Gruppe 2', 2, 4, 1, 2);")
                     .arg(id * 100 + 1)
                     .arg(id);
        m_sql << QStringLiteral("UPDATE CompPlayers SET SubCompID = %1, Position = Position - 4 WHERE CompID = %2 "
                                "AND Position > 4;")
                     .arg(id * 100 + 1)
                     .arg(id);
        int num = 0;
        for (int g = 0; g < 2; ++g)
            for (int a = 0; a < 4; ++a)
                for (int b = a + 1; b < 4; ++b, ++num) {
                    game(id, id * 10000 + num, num % 6 / 2 + 1, num % 2 + 1, g * 4 + a, g * 4 + b, num % 2 + 1);
                    if (g == 1)
                        m_sql << QStringLiteral("UPDATE Games SET SubCompID = %1 WHERE ID = %2;")
                                     .arg(id * 100 + 1)
                                     .arg(id * 10000 + num);
                }
    }

    // Groups of n, every game played, the standings written.
    void groupsOf(long id, const QString& name, int groups, int n)
    {
        comp(id, name, 1, n * groups);
        m_sql << QStringLiteral("UPDATE Competitions SET GroupCnt = %2 WHERE ID = %1;").arg(id).arg(groups);
        m_sql << QStringLiteral("DELETE FROM SubCompetitions WHERE CompID = %1;").arg(id);
        for (int g = 0; g < groups; ++g)
            m_sql << QStringLiteral("INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, FirstPlace, "
                                    "Status) VALUES (%1, %2, 'Gruppe %3', %3, %4, 1, 2);")
                         .arg(id * 100 + g)
                         .arg(id)
                         .arg(g + 1)
                         .arg(n);
        m_sql << QStringLiteral(
                     "UPDATE CompPlayers SET SubCompID = %1 + (Position - 1) / %3, Position = (Position - 1) % %3 + 1, "
                     "Rank = (Position - 1) % %3 + 1, GamesOrPointsWon = %3 - Position % %3, "
                     "GamesOrPointsLost = Position % %3, SetsOrGamesWon = 12 - Position % %3, "
                     "SetsOrGamesLost = 3 + Position % %3, BallsOrSetsWon = 150 + Position, "
                     "BallsOrSetsLost = 145 - Position WHERE CompID = %2;")
                     .arg(id * 100)
                     .arg(id)
                     .arg(n);
        int num = 0;
        for (int g = 0; g < groups; ++g)
            for (int a = 0; a < n; ++a)
                for (int b = a + 1; b < n; ++b, ++num) {
                    game(id, id * 10000 + num, num % 10 / 2 + 1, num % 2 + 1, g * n + a, g * n + b, num % 2 + 1);
                    m_sql << QStringLiteral("UPDATE Games SET SubCompID = %1 WHERE ID = %2;")
                                 .arg(id * 100 + g)
                                 .arg(id * 10000 + num);
                }
    }

    QStringList m_sql;
};

// A form of texts at (x, y) in 0.01 mm from the A4 page's top-left corner, y up.
graphics::CDocFormDef MakeForm(QSize size, const QList<std::pair<QString, QPoint>>& texts, int fontHeight)
{
    graphics::CDocFormDef form;
    form.SetFormSize(size);
    for (const auto& [text, at] : texts) {
        auto object = std::make_unique<graphics::CTextObject>();
        object->SetText(text);
        object->SetFontHeight(fontHeight);
        object->SetRect(graphics::WinRect{at.x() - 8000, at.y(), at.x() + 8000, at.y() - 1200});
        form.Add(std::move(object));
    }
    return form;
}

// A line from (x1, y) to (x2, y) and a frame of the corners (left, top) and (right, bottom), 0.01 mm, y up.
void AddLine(graphics::CDocFormDef& form, int x1, int x2, int y)
{
    auto line = std::make_unique<graphics::CLineObject>();
    line->InitObject(graphics::WinRect{x1, y, x2, y}, nullptr);
    form.Add(std::move(line));
}
void AddFrame(graphics::CDocFormDef& form, graphics::WinRect corners)
{
    auto frame = std::make_unique<graphics::CRectangleObject>();
    frame->InitObject(corners, nullptr);
    form.InsertAt(0, std::move(frame));
}

// The designer's certificate: a border 2 mm inside the paper, the heading
// over a line, and the variables of the placed entry below it.
graphics::CDocFormDef CertificateDesign()
{
    graphics::CDocFormDef form = MakeForm(QSize(21000, 29700),
                                          {{u("Urkunde"), {10500, -3000}},
                                           {u("$Turniertitel"), {10500, -6500}},
                                           {u("$Rang"), {10500, -11000}},
                                           {u("$Teilnehmer"), {10500, -14000}},
                                           {u("$Verein"), {10500, -16500}},
                                           {u("$Wettbewerb"), {10500, -19000}},
                                           {u("$Ort+Datum"), {10500, -25000}}},
                                          -700);
    AddLine(form, 4000, 17000, -4700);
    AddFrame(form, graphics::WinRect{200, -200, 20800, -29500});
    return form;
}

// The designer's single receipt (148.5 x 105 mm): a frame inside the cell,
// the heading over a line, the person, the club and the fee.
graphics::CDocFormDef ReceiptDesign()
{
    graphics::CDocFormDef form = MakeForm(QSize(14850, 10500),
                                          {{u("Quittung"), {7425, -800}},
                                           {u("$Turniertitel"), {7425, -2600}},
                                           {u("$Teilnehmer"), {7425, -4300}},
                                           {u("$Verein"), {7425, -5800}},
                                           {u("Startgeld: $Startgeld"), {7425, -7500}}},
                                          -420);
    AddLine(form, 2000, 12850, -2200);
    AddFrame(form, graphics::WinRect{300, -300, 14550, -10200});
    return form;
}

// --- The table -------------------------------------------------------------------------------

// What a row makes: the printout and whatever it draws from.
struct Made
{
    std::unique_ptr<CZorPrint> printout;
    std::shared_ptr<void> keep;
    int countFlag = 0;
};

// A column whose place, width and size the printout's rules fix, in 0.1 mm from the printable area's
// left edge: its texts are cut with "..." at that width, whatever room the page leaves beside it.
struct PartColumn
{
    int x = 0;
    int width = 0;
    int tenthsOfPoint = 0;
};

struct Env
{
    CZorDoc* doc = nullptr;
    QString folder;                        // beside the tournament file
    QString file;                          // the tournament file
    bool longNames = false;                // person 4 has the longest name of the table
    bool namesakes = false;                // and person 5 the same last name, another long first name
    bool longestNames = false;             // persons 4 to 6 the longest name and the namesakes
    bool longClub = false;                 // the first club has the longest club name
    bool longestEntrant = false;           // person 4 the longest entrant, every fourth the longest club
    bool knowClubs = false;                // the checker knows the clubs (as with the longest entrant)
    QStringList keyTexts;                  // further texts the row prints, known in full (the grid's)
    std::function<CZorDocument*()> teams;  // a team tournament, made on first need
    QString teamsSql;                      // run on the team tournament when it is made
    QList<QStringList> pairs;              // the pairs the row prints, held whole
    QStringList teamNames;                 // the teams the row prints, held whole
    enum class Winners { Singles, Pairs, Teams } winners = Winners::Singles;
    // The row's columns of fixed widths on a page (from 0) of that printable width (0.1 mm); none when empty.
    std::function<QList<PartColumn>(int printableWidth, int page)> fixedColumns;
};

enum Faulty { Portrait = 1, Landscape = 2, Both = 3 };

struct PrintoutCase
{
    const char* name;
    std::function<Made(Env&)> make;
    QStringList names;  // printed in full somewhere in the PDF
    // Not null: a known fault of the layout, found by the checker, on the pages
    // faultyOn says; those rows are skipped until it is mended.
    const char* knownFault = nullptr;
    int faultyOn = Both;
    // Its frames are forms of a fixed size (referee papers): no room beyond them.
    bool fixedForms = false;
};

// The columns a printed sheet's page cuts its names (Name font) and first-round clubs (Club font) to,
// by the rules of its play mode, from the layout the page was laid out with (its widths and offsets
// as fitting the page left them): a bracket's name from its line's start and offset to the line's
// end, a table's from the name offset to the end of the name column.
QList<PartColumn> SheetNameColumns(CMatchPlanPrint& print, int page)
{
    using namespace zor::drawsheets;
    CSheetPrintJob& job = print.Job();
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    zor::canvas::CPainterCanvas measure(painter, zor::canvas::Unit::TenthMm, QPoint(), true);
    const CSheetLayout laid = job.LayoutBody(measure, page + 1);
    const CMatchplanParam& p = laid.m_PageLayout;
    const CMatchPlanData& d = job.Data();
    const int index = page + 1 - job.FirstPages().value(job.SheetOfPage(page + 1), 1);
    CSheetFonts fonts;
    fonts.Prepare(true, p);
    measure.SetFont(fonts.Pos);
    // The first round's names start after the widest position number.
    const int number = measure.TextExtent(QString::number(d.facts.m_FieldSize)).width();
    const int name = p.m_Name.height;
    const int club = p.m_Club.height;
    QList<PartColumn> columns;
    // A column from left over width whose texts start offset in; first round's with their clubs.
    const auto column = [&](int left, int width, int offset, bool clubs = false) {
        const int x = laid.m_Origin.x() + left + offset - print.GetMarginX();
        columns << PartColumn{x, width - offset, name};
        if (clubs)
            columns << PartColumn{x, width - offset, club};
    };
    const int w = p.m_xWidth;
    switch (d.facts.m_PlayMode) {
    case kKoPlan: {
        const KoPrint part = d.device.m_KoPages.value(index);
        int x = 0;
        for (int r = part.FirstRound; r <= part.LastRound && r <= d.facts.m_RoundCnt; ++r) {
            const int c = r == 0 ? p.m_xNameWidth : w;
            column(x, c, p.m_xNameOfs + (r == 0 ? number : 0), r == 0);
            x += c;
        }
        break;
    }
    case kDoubleKoPlan: {
        const DoubleKoPrint part = d.device.m_DoubleKoPages.value(index);
        // The main bracket's columns, then the finals'.
        int x = 0;
        int count = part.PosCount;
        for (int r = part.FirstRound; r <= part.LastRound && r <= d.facts.m_RoundCnt; ++r, count /= 2) {
            const int c = r == 0 ? p.m_xNameWidth : w;
            column(x, c, p.m_xNameOfs + (r == 0 ? p.m_xPosOfs + number : 0), r == 0);
            if (count > 1)
                x += c;
        }
        for (int z = std::max(part.FirstFinal, 0); z <= part.LastFinal && z <= 2; ++z, x += w)
            column(x, w, p.m_xNameOfs);
        // The losers' columns leftward from the page's rounds, the first round repeated beside them;
        // the placement games' sides on lines of nine tenths of a column.
        if (part.LastLoserRound >= part.FirstLoserRound && part.LastLoserRound >= 0) {
            const int rounds = std::max(p.m_curRndPerPage, 1);
            int right = part.FirstLoserRound > 0 ? w * rounds : w * (rounds - 1);
            if (part.FirstLoserRound == 0)
                column(right, p.m_xNameWidth, p.m_xNameOfs + p.m_xPosOfs + number, true);
            for (int t = std::max(part.FirstLoserRound, 0); t <= std::min(part.LastLoserRound, d.facts.m_LoserRoundCnt);
                 ++t, right -= w) {
                column(right - w, w, p.m_xNameOfs);
                if (t == d.facts.m_LoserRoundCnt - 1)
                    column(right - w, 9 * w / 10, p.m_xNameOfs);
            }
        }
        break;
    }
    case kGroupPlan: {
        // The groups of the page side by side, a column's width apart.
        const int C = std::max(p.m_GrpColPerPage, 1);
        int x = 0;
        for (int g = 0; g < C; ++g) {
            column(x, p.m_xNameWidth, p.m_xNameOfs, true);
            int most = 0;
            for (int k = g; k < d.facts.m_GroupSizes.size(); k += C)
                most = std::max(most, int(d.facts.m_GroupSizes[k]));
            x += most * w + 2 * p.m_xSetWidth + p.m_xRankWidth + p.m_xNameWidth + w;
        }
        break;
    }
    case kSwissPlan: column(0, p.m_xNameWidth, p.m_xNameOfs, true); break;
    default: break;
    }
    return columns;
}

Made DrawSheet(Env& env, long comp)
{
    auto p = std::make_unique<CMatchPlanPrint>(env.doc);
    p->SetSheets(zor::drawsheets::CSheetPrintJob::SheetsOf(env.doc, {comp}));
    CMatchPlanPrint* print = p.get();
    env.fixedColumns = [print](int, int page) { return SheetNameColumns(*print, page); };
    return {std::move(p), nullptr};
}

Made ClassList(Env&)
{
    listprint::ListPrintData d;
    d.kind = listprint::ListKind::Classes;
    for (int k = 0; k < classview::ColumnCount; ++k)
        d.kinds << k;
    d.hidden = (1u << classview::Stage) | (1u << classview::Age) | classview::kTtrBits;
    const char* names[] = {"Herren A", "Herren B", "Damen", "Senioren Ü60", "Schülerinnen U13", "Jugend U19"};
    for (const char* name : names) {
        QStringList cells(classview::ColumnCount);
        cells[classview::Name] = u(name);
        cells[classview::Group] = u("Erwachsene");
        cells[classview::Single] = QStringLiteral("1");
        cells[classview::Double] = QStringLiteral("1");
        cells[classview::Sex] = u("männlich");
        d.rows << cells;
    }
    auto p = std::make_unique<CClassesPrint>(nullptr);
    p->SetListData(d);
    return {std::move(p), nullptr};
}

Made PlacingList(Env& env)
{
    using namespace zor::placings;
    SelectionFacts f;
    f.playModes = kGroups;
    f.maxGroupCount = 2;
    f.several = true;
    CResultColumns columns;
    columns.Build(f, ColumnMode::All, {});
    QList<PlacingRow> rows;
    for (int i = 0; i < 12; ++i) {
        PlacingRow r;
        r.id = i + 1;
        r.compId = 1;
        r.compName = u("Herren A Einzel (Vorrunde)");
        r.name = listedName(i, env.longNames) + QStringLiteral(" (") + clubName(i) + QLatin1Char(')');
        if (env.longestEntrant && i % 4 == 0)
            r.name =
                (i == 4 ? longestEntrant() : fullName(i)) + QStringLiteral(" (") + u(kLongestClub) + QLatin1Char(')');
        // The first two places of the rows of pairs and teams: the pairs alike, the teams alike.
        if (env.winners == Env::Winners::Pairs && i < 2)
            r.name = PairEntry(i == 0 ? PairA() : PairB());
        else if (env.winners == Env::Winners::Teams && i < 2)
            r.name = i == 0 ? TeamA() : TeamB();
        r.playMode = 1;
        r.groupNum = i / 6 + 1;
        r.rank = i % 6 + 1;
        r.rankOffset = 0;
        r.compareFlags = 0;
        r.result[0] = Pair{true, 5 - i % 6, i % 6};
        r.sets = Pair{true, 15 - i % 6, 3 + i % 6};
        r.result[6] = Pair{true, 180 - i, 150 + i};
        rows << r;
    }
    // The name at 7 mm, on its one line up to its play mode's block of values.
    const int block = PrintBlockWidth(columns, 1);
    env.fixedColumns = [block](int width, int) { return QList<PartColumn>{{70, width - block - 70, 90}}; };
    PlacingListData data;
    data.title = u("Herren A Einzel (Vorrunde)");
    const QList<QStringList> texts = RowTexts(rows, columns, false);
    for (const QStringList& t : texts)
        data.rows << PlacingListRow{t, 1};
    auto p = std::make_unique<CPlacingListPrint>(env.doc);
    p->SetData(data, columns);
    return {std::move(p), nullptr};
}

Made WinnerList(Env& env)
{
    env.knowClubs = true;
    // One line a place at 12 pt: the name at 8 mm up to the printable area's right edge, shortened there.
    env.fixedColumns = [](int width, int) { return QList<PartColumn>{{80, width - 80, 120}}; };
    zor::placings::CWinnerList list;
    const char* events[] = {"Herren A Einzel", "Damen Einzel", "Senioren Ü60 Einzel", "Jugend Doppel"};
    for (int e = 0; e < 4; ++e) {
        QList<QPair<int, QString>> ranked;
        for (int r = 0; r < 4; ++r) {
            QString name = listedName(e * 4 + r, env.longNames) + QStringLiteral(" (") +
                           (env.longClub && r == 0 ? u(kLongestClub) : clubName(r)) + QLatin1Char(')');
            // The first two places of the rows of pairs and teams: the pairs alike, the teams alike.
            if (env.winners == Env::Winners::Pairs && r < 2)
                name = PairEntry(r == 0 ? PairA() : PairB());
            else if (env.winners == Env::Winners::Teams)
                name = r == 0 ? TeamA() : r == 1 ? TeamB() : clubName(r) + QStringLiteral(" I");
            ranked << qMakePair(r + 1, name);
        }
        list.Add(u(events[e]), 0, ranked);
    }
    auto p = std::make_unique<zor::placings::CWinnerListPrint>(env.doc);
    p->SetList(list, 4);
    return {std::move(p), nullptr};
}

Made Certificates(Env& env)
{
    graphics::CDocFormDef form = MakeForm(QSize(21000, 29700),
                                          {{u("$Turniertitel"), {10500, -4000}},
                                           {u("$Rang"), {10500, -12000}},
                                           {u("$Teilnehmer"), {10500, -15000}},
                                           {u("$Wettbewerb"), {10500, -18000}}},
                                          -700);
    EXPECT_EQ(form.SaveAs(env.folder + QStringLiteral("/Urkunde.urk")), graphics::CDocFormDef::kOk);
    zor::forms::RegisterCertificateForms(env.doc->Services());
    auto p = std::make_unique<zor::placings::CCertificatePrint>(env.doc);
    p->SetEntries({Ko8 * 1000 + 0, Ko8 * 1000 + 1}, 0, false, 1);
    return {std::move(p), nullptr};
}

Made Receipts(Env& env)
{
    auto sheet = std::make_shared<zor::printing::CReceiptSheet>();
    const QStringList vars = zor::printing::CReceiptVars::Names();
    const int name = int(vars.indexOf(zor::LoadString(IDS_PL_VAR_PARTICIPANT)));
    const int fee = int(vars.indexOf(zor::LoadString(IDS_RV_VAR_FEE)));
    sheet->Form() = MakeForm(
        QSize(10000, 7000),
        {{u("Quittung"), {5000, -500}}, {vars.value(name), {5000, -2200}}, {vars.value(fee), {5000, -3900}}}, -420);
    QList<QStringList> receipts;
    for (int i = 0; i < 7; ++i) {
        QStringList values(vars.size());
        values[name] = fullName(i);
        values[fee] = u("7,50 €");
        receipts << values;
    }
    sheet->SetReceipts(receipts);
    auto p = std::make_unique<players::print::CPlayersPrintout>(env.doc, QStringLiteral("CEntryFeePrint"));
    p->SetCanvasUnit(zor::canvas::Unit::HundredthMm);
    p->SetSteps(players::print::ReceiptCounter(*p, *sheet), players::print::ReceiptDrawer(*p, *sheet));
    return {std::move(p), sheet};
}

// The forms the program ships, as the start-up puts them into a user's data folder.
QString StockFormFile(const char* name)
{
    return QDir(zor::forms::StockFormsFolder(QCoreApplication::applicationDirPath())).filePath(u(name));
}

// Today as the forms' "$Ort+Datum" shows it.
QString PlaceAndToday()
{
    return u("Neustadt, den ") + COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y"));
}

// The first two places of Ko8 on a shipped certificate form, the tournament's form being a copy of it.
Made StockCertificates(Env& env, const char* form)
{
    const QString target = env.folder + QStringLiteral("/Urkunde.urk");
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(StockFormFile(form), target)) << form;
    zor::forms::RegisterCertificateForms(env.doc->Services());
    auto p = std::make_unique<zor::placings::CCertificatePrint>(env.doc);
    p->SetEntries({Ko8 * 1000 + 0, Ko8 * 1000 + 1}, 0, false, 1);
    return {std::move(p), nullptr};
}

// Receipts of the first five persons as the players view prints them, with their values
// read from the file: the fee set to come from the tournament (7,50), not the competitions.
Made FileReceipts(Env& env, const QString& formFile)
{
    CRegistry().WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("EntryFeeFromClickTT"), 0);
    auto sheet = std::make_shared<zor::printing::CReceiptSheet>();
    EXPECT_EQ(sheet->Form().Load(formFile), graphics::CDocFormDef::kOk) << formFile.toStdString();
    players::print::ReceiptSelection selection;
    selection.personIDs = {1, 2, 3, 4, 5};
    sheet->SetReceipts(players::print::ReadReceipts(env.doc, selection));
    auto p = std::make_unique<players::print::CPlayersPrintout>(env.doc, QStringLiteral("CEntryFeePrint"));
    p->SetCanvasUnit(zor::canvas::Unit::HundredthMm);
    p->SetSteps(players::print::ReceiptCounter(*p, *sheet), players::print::ReceiptDrawer(*p, *sheet));
    return {std::move(p), sheet};
}

// A receipt of the default size whose frame runs 2 mm inside its border, its foot 4 mm.
Made ReceiptsFillingTheSheet(Env& env)
{
    graphics::CDocFormDef form = MakeForm(QSize(14850, 10500),
                                          {{u("Quittung"), {7425, -600}},
                                           {u("$Teilnehmer"), {7425, -4300}},
                                           {u("Startgeld: $Startgeld"), {7425, -6500}},
                                           {u("Bitte aufbewahren"), {7425, -9300}}},
                                          -350);
    AddFrame(form, graphics::WinRect{200, -200, 14650, -10300});
    const QString file = env.folder + QStringLiteral("/Randnah.qit");
    EXPECT_EQ(form.SaveAs(file), graphics::CDocFormDef::kOk);
    return FileReceipts(env, file);
}

Made ParticipantListOf(Env& env, const QList<int>& columns)
{
    using namespace players;
    auto in = std::make_shared<players::print::ParticipantListInput>();
    in->columns = columns;
    for (int p = 0; p < 70; ++p) {
        QList<players::print::ListCell> cells(ColumnCount);
        const bool longer = env.longNames && p == 4;
        const bool namesake = env.namesakes && p == 5;
        cells[ColName].text = longer || namesake ? u(kLongLast) : lastName(p);
        cells[ColPreName].text = longer ? u(kLongFirst) : namesake ? u(kOtherLongFirst) : firstName(p);
        if (env.longestNames && p >= 4 && p <= 6) {
            cells[ColName].text = p == 4 ? u("Löwenstein-Wertheim-Freudenberg") : u(kLongLast);
            cells[ColPreName].text = p == 4 ? u(kLongFirst) : p == 5 ? u(kNamesakeFirstA) : u(kNamesakeFirstB);
        }
        cells[ColClub].text = env.longClub && p % 4 == 0 ? u(kLongClub) : clubName(p);
        if (env.longestEntrant && p % 4 == 0) {
            cells[ColClub].text = u(kLongestClub);
            if (p == 4) {
                cells[ColName].text = u(kLongestLast);
                cells[ColPreName].text = u(kLongestFirst);
            }
        }
        cells[ColClass].text = u("Herren A");
        cells[ColTTR].text = QString::number(1900 - p * 3);
        cells[ColPaid].text = u("ja");
        cells[ColBirth].text = QString::number(1970 + p % 40);
        for (int check : {ColSingles, ColMixed, ColAnnounced, ColPresent})
            cells[check].text = QStringLiteral("1");
        in->rows << cells;
    }
    in->filterText = u("Ungefiltert");
    // The visible columns' shares of the width, each text cut 2 mm short of the next column; the
    // check boxes print no text.
    env.fixedColumns = [in](int width, int) {
        QList<PartColumn> fixed;
        const QList<int> widths = players::print::ScaledWidths(*in, width);
        int x = 0;
        for (int i = 0; i < in->columns.size(); ++i) {
            const int c = in->columns[i];
            const bool box = c == ColAnnounced || c == ColPresent || c == ColPaid || c == ColSingles ||
                             c == ColDoubles || c == ColMixed;
            if (widths[i] > 0 && !box)
                fixed << PartColumn{x, widths[i] - 20, 90};
            x += widths[i];
        }
        return fixed;
    };
    auto printout =
        std::make_unique<players::print::CPlayersPrintout>(env.doc, QStringLiteral("CParticipantListPrint"));
    auto lines = std::make_shared<int>(0);
    CZorDocument* doc = env.doc;
    players::print::CPlayersPrintout* counted = printout.get();
    printout->SetSteps(
        [in, lines, doc, counted](zor::canvas::ICanvas& canvas, QSize printable, bool& landscape) {
            // Turned as the players view turns it.
            if (counted->CountOrientation() == 0 && !landscape &&
                players::print::TurnsLandscape(*in, printable.width())) {
                landscape = true;
                return 0;
            }
            const players::print::PageFrame frame = players::print::FrameOf(doc, canvas, printable);
            *lines = players::print::LinesPerPage(printable.height(), frame.extraHeader);
            return players::print::PageCount(in->ListRows(), *lines);
        },
        [in, lines, doc](zor::canvas::ICanvas& canvas, QSize printable, int page) {
            players::print::PageFrame frame = players::print::FrameOf(doc, canvas, printable);
            frame.page = page;
            players::print::DrawParticipantPage(canvas, frame, *in, *lines);
        });
    return {std::move(printout), in};
}

Made ParticipantList(Env& env)
{
    using namespace players;
    return ParticipantListOf(env, {ColName, ColPreName, ColClub, ColClass, ColTTR, ColPaid});
}

// The view with its check-box columns among the others.
Made ParticipantListWithCheckBoxes(Env& env)
{
    using namespace players;
    return ParticipantListOf(env, {ColName, ColPreName, ColClub, ColClass, ColSingles, ColBirth, ColMixed, ColAnnounced,
                                   ColPresent, ColTTR});
}

// Every column the view can show but the team's and the previous organizer's.
Made ParticipantListEveryColumn(Env& env)
{
    using namespace players;
    return ParticipantListOf(env, {ColName, ColPreName, ColClub, ColClass, ColSingles, ColDoubles, ColMixed, ColSex,
                                   ColBirth, ColTTR, ColLicense, ColStartNum, ColAnnounced, ColPresent, ColPaid});
}

Made PlayerList(Env& env, QList<std::pair<long, QString>> chosen,
                players::print::CompListKind kind = players::print::CompListKind::PlayerList)
{
    using namespace players::print;
    auto blocks = std::make_shared<QList<CompBlock>>(ReadCompetitionLists(env.doc, chosen, kind));
    auto pages = std::make_shared<QList<CompPage>>();
    auto printout = std::make_unique<CPlayersPrintout>(env.doc, QStringLiteral("CCompetitionListPrint"));
    CZorDocument* doc = env.doc;
    printout->SetSteps(
        [blocks, pages, doc](zor::canvas::ICanvas& canvas, QSize printable, bool&) {
            const PageFrame frame = FrameOf(doc, canvas, printable);
            *pages = CompetitionListPages(*blocks, CompListUsable(printable.height(), frame.extraHeader));
            return int(pages->size());
        },
        [blocks, pages, doc, kind](zor::canvas::ICanvas& canvas, QSize printable, int page) {
            PageFrame frame = FrameOf(doc, canvas, printable);
            frame.page = page;
            DrawCompetitionPage(canvas, frame, *blocks, pages->at(page - 1), kind);
        });
    return {std::move(printout), pages};
}

Made CompetitionList(Env& env)
{
    listprint::ListPrintData d;
    d.kind = listprint::ListKind::Competitions;
    for (int k = 0; k < compview::ColumnCount; ++k)
        d.kinds << k;
    // The view's usual set: without the second class, end, part, stage and limit.
    for (int k : {compview::Class2, compview::End, compview::Part, compview::Stage, compview::Limit})
        d.hidden |= 1u << k;
    const char* names[] = {"Herren A Einzel", "Senioren Ü60 Einzel", "Schülerinnen U13 Doppel", "Offene Klasse Einzel"};
    for (const char* name : names) {
        QStringList cells(compview::ColumnCount);
        cells[compview::Name] = u(name);
        cells[compview::Class] = u("Herren");
        cells[compview::Type] = u("Einzel");
        cells[compview::PlayMode] = u("Gruppen mit Endrunde");
        cells[compview::WinSets] = QStringLiteral("3");
        cells[compview::Participants] = QStringLiteral("128");
        cells[compview::Start] = u("Sa 09:00");
        cells[compview::Fee] = u("7,50");
        cells[compview::Sex] = u("männlich");
        d.rows << cells;
    }
    auto p = std::make_unique<CCompetitionsPrint>(env.doc);
    p->SetListData(d);
    return {std::move(p), nullptr};
}

Made ClubList(Env& env)
{
    using namespace listprint;
    ListPrintData d;
    d.kind = ListKind::Clubs;
    d.kinds = {ClubName, ClubPlace, ClubDistrict, ClubCounty, ClubAssociation, ClubNumber};
    const char* places[] = {"Neustadt an der Weinstraße", "Altdorf", "Bergheim", "Oberhausen"};
    for (int c = 0; c < 4; ++c) {
        QStringList cells(ClubNumber + 1);
        cells[ClubName] = env.longClub && c == 0 ? u(kLongestClub) : u(kClubs[c]);
        cells[ClubPlace] = u(places[c]);
        cells[ClubDistrict] = u("Rhein-Neckar");
        cells[ClubCounty] = u("Pfalz");
        cells[ClubAssociation] = u("PTTV");
        cells[ClubNumber] = QStringLiteral("0412%1").arg(c);
        d.rows << cells;
    }
    auto p = std::make_unique<CClubsPrint>(env.doc);
    p->SetListData(d);
    return {std::move(p), nullptr};
}

Made AddressList(Env& env, long classId)
{
    using namespace players::print;
    constexpr int hidden = kAddressHideClub | kAddressHideOrganizer;
    auto blocks = std::make_shared<QList<AddressClass>>(
        ReadAddressList(env.doc, {{classId, classId == 1 ? u("Herren") : u("Senioren Ü70")}}, false));
    auto pages = std::make_shared<QList<AddressPage>>();
    auto printout = std::make_unique<CPlayersPrintout>(env.doc, QStringLiteral("CAddressListPrint"));
    CZorDocument* doc = env.doc;
    // The name with its club up to the birth date's column: 700 of 1600 shares of the width less 30 mm.
    env.fixedColumns = [](int width, int) { return QList<PartColumn>{{0, (width - 300) * 700 / 1600, 90}}; };
    // On turned paper whatever is asked, as the players view prints it.
    printout->SetSteps(
        [blocks, pages, doc](zor::canvas::ICanvas& canvas, QSize printable, bool&) {
            const PageFrame frame = FrameOf(doc, canvas, printable);
            *pages = AddressListPages(*blocks, AddressBudget(printable.height(), frame.extraHeader));
            return int(pages->size());
        },
        [blocks, pages, doc](zor::canvas::ICanvas& canvas, QSize printable, int page) {
            PageFrame frame = FrameOf(doc, canvas, printable);
            frame.page = page;
            DrawAddressPage(canvas, frame, *blocks, pages->at(page - 1), hidden, false);
        },
        DMORIENT_LANDSCAPE);
    return {std::move(printout), pages};
}

Made GameList(Env& env, bool results)
{
    std::unique_ptr<CMatchesListParPrint> p;
    if (results)
        p = std::make_unique<CGameResultsPrint>(env.doc);
    else
        p = std::make_unique<CMatchesListPrint>(env.doc);
    p->SetCompetitions({{u("Herren A Einzel"), Ko8}, {u("Jugend 6er-Gruppe"), Groups6}});
    return {std::move(p), nullptr};
}

Made RefereePapers(Env& env)
{
    env.knowClubs = true;
    auto p = std::make_unique<CRefereePaperPrint>(env.doc);
    p->Setup(refpaper::SelectedCallable, false, 5);
    for (long id : {Ko16 * 10000 + 2, Ko16 * 10000 + 3, Ko16 * 10000 + 4, Groups4 * 10000 + 3})
        p->AddID(id);
    return {std::move(p), nullptr, 1};
}

Made BlankRefereePapers(Env& env)
{
    auto p = std::make_unique<CRefereePaperPrint>(env.doc);
    p->Setup(refpaper::Blank, true, 5);
    return {std::move(p), nullptr, 1};
}

Made BlankMatchSheets(Env& env)
{
    auto p = std::make_unique<CMatchSheetPrint>(env.teams());
    p->SetMode(sheetprint::ModeBlank);
    p->SetPlaySystem(8);
    return {std::move(p), nullptr};
}

Made Pairings(Env& env)
{
    auto p = std::make_unique<CMatchesPrint>(env.doc);
    p->AddID(Groups8);
    p->m_bGroupMode = true;
    p->m_nRound = 1;
    return {std::move(p), nullptr};
}

// The Swiss system's first round: every game played, the first sides on the left.
Made SwissPairings(Env& env)
{
    auto p = std::make_unique<CMatchesPrint>(env.doc);
    p->AddID(Swiss8);
    p->m_nRound = 1;
    return {std::move(p), nullptr};
}

Made TimePlanMatrixOf(Env& env, const char* const (&abbreviations)[4], const char* const (&names)[4], int round)
{
    tpprint::MatrixGrid grid;
    for (int t = 1; t <= 12; ++t)
        grid.tables << t;
    for (int r = 0; r < 16; ++r) {
        grid.times << QStringLiteral("Sa %1:%2")
                          .arg(9 + r / 2, 2, 10, QLatin1Char('0'))
                          .arg(r % 2 ? 30 : 0, 2, 10, QLatin1Char('0'));
        QStringList cells;
        for (int t = 0; t < 12; ++t)
            cells << ((r + t) % 5 ? QStringLiteral("%1 %2/%3")
                                        .arg(u(abbreviations[(r + t) % 4]))
                                        .arg(r / 4 + round)
                                        .arg(t + round)
                                  : QString());
        grid.cells << cells;
    }
    QList<tpprint::LegendEntry> legend;
    for (int k = 0; k < 4; ++k)
        legend << tpprint::LegendEntry{u(abbreviations[k]), u(names[k])};
    // The grid's texts known in full: a cell, a time or a legend's name cut is judged as the names are.
    for (const QStringList& cells : grid.cells)
        env.keyTexts << cells;
    env.keyTexts << grid.times;
    for (const tpprint::LegendEntry& e : legend)
        env.keyTexts << e.abbreviation << e.name;
    env.keyTexts.removeAll(QString());
    env.keyTexts.removeDuplicates();
    auto p = std::make_unique<CTimePlanPrint>(env.doc);
    p->SetMode(CTimePlanPrint::Matrix);
    p->SetGrid(grid, legend);
    return {std::move(p), nullptr};
}

Made TimePlanMatrix(Env& env)
{
    static const char* const abbreviations[] = {"HA", "HB", "DE", "JU"};
    static const char* const names[] = {"Herren A Einzel", "Herren B Einzel", "Damen Doppel-KO", "Jugend 6er-Gruppe"};
    return TimePlanMatrixOf(env, abbreviations, names, 1);
}

// The longest abbreviations and round codes, and long competition names in the legend.
Made TimePlanMatrixLongLabels(Env& env)
{
    static const char* const abbreviations[] = {"J18 E P1", "M15 D Hr", "S60 E Vr", "HAB M Tr"};
    static const char* const names[] = {"Jungen 18 Einzel (Platz 13-16)", "Mädchen 15 Doppel (Hauptrunde)",
                                        "Senioren 60 Einzel (Vorrunde)", "Herren A/B Mannschaft (Trostrunde)"};
    return TimePlanMatrixOf(env, abbreviations, names, 12);
}

Made KnockOutPairings(Env& env)
{
    auto p = std::make_unique<CMatchesPrint>(env.doc);
    p->AddID(Ko32);
    p->m_nRound = 1;
    return {std::move(p), nullptr};
}

Made TimePlan(Env& env)
{
    // Both sides' names (9 pt) and below them their clubs (7 pt), each 70 mm from 30 and 107 mm.
    env.fixedColumns = [](int, int) {
        return QList<PartColumn>{{300, 700, 90}, {1070, 700, 90}, {300, 700, 70}, {1070, 700, 70}};
    };
    auto p = std::make_unique<CTimePlanPrint>(env.doc);
    p->SetCompetitions({Ko8, Ko16, Swiss8, Groups6});
    return {std::move(p), nullptr};
}

Made TeamMatchSheets(Env& env)
{
    auto p = std::make_unique<CMatchSheetPrint>(env.teams());
    p->SetMode(sheetprint::ModeSelectedCallable);
    p->AddID(100);
    p->AddID(102);
    return {std::move(p), nullptr};
}

// The certificate's "$Teilnehmer": first name first.
QString Certified(long comp, int k)
{
    const int p = int(comp * 7 + k) % kPersons;
    return firstName(p) + QLatin1Char(' ') + lastName(p);
}

// What the pdf shows of the entrant of a competition at place k.
QString Entrant(long comp, int k)
{
    return fullName(int(comp * 7 + k) % kPersons);
}

// The rows of long names: the given persons (their entries too) get the
// longest name in the row's file, and the lists built here give it person 4.
Made WithLongName(Env& env, const std::function<Made(Env&)>& make, const QList<int>& persons = {})
{
    env.longNames = true;
    for (int p : persons)
        zortest::ExecRaw(env.file,
                         QStringLiteral("UPDATE Persons SET Name = '%1', PreName = '%2' WHERE ID = %3; "
                                        "UPDATE CompPlayers SET Name = '%4 (%5)' WHERE PartID1 = %3;")
                             .arg(u(kLongLast), u(kLongFirst), QString::number(p + 1), longName(), clubName(p)));
    return make(env);
}

// The given persons (their entries too) get the longest name and the two namesakes' in turn, and the
// lists built here give them to persons 4, 5 and 6.
Made WithLongestNames(Env& env, const std::function<Made(Env&)>& make, const QList<int>& persons = {})
{
    env.longestNames = true;
    const std::pair<const char*, const char*> parts[] = {
        {"Löwenstein-Wertheim-Freudenberg", kLongFirst}, {kLongLast, kNamesakeFirstA}, {kLongLast, kNamesakeFirstB}};
    for (int i = 0; i < persons.size() && i < 3; ++i) {
        const QString last = u(parts[i].first), first = u(parts[i].second);
        zortest::ExecRaw(env.file, QStringLiteral("UPDATE Persons SET Name = '%1', PreName = '%2' WHERE ID = %3; "
                                                  "UPDATE CompPlayers SET Name = '%4 (%5)' WHERE PartID1 = %3;")
                                       .arg(last, first, QString::number(persons[i] + 1),
                                            last + QStringLiteral(", ") + first, clubName(persons[i])));
    }
    return make(env);
}

// The knock-out of eight played to its end: entry 0 wins the final against entry 4.
Made FinishedKnockOut8(Env& env)
{
    const long g = Ko8 * 10000;
    zortest::ExecRaw(env.file,
                     QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1, Set1Won = 11, Set1Lost = 8, "
                                    "Set2Won = 9, Set2Lost = 11, Set3Won = 11, Set3Lost = 7, Set4Won = 12, "
                                    "Set4Lost = 10, SetsWon = 3, SetsLost = 1, Table1 = NULL WHERE ID IN (%1, %2); "
                                    "UPDATE Games SET RefID1 = %3, RefID2 = %4 WHERE ID = %2;")
                         .arg(g + 101)
                         .arg(g + 200)
                         .arg(Ko8 * 1000 + 0)
                         .arg(Ko8 * 1000 + 4));
    return DrawSheet(env, Ko8);
}

// The given persons (their entries too) get the longest entrant's name, of the longest club; the lists
// built here give it to person 4 and the club to every fourth person.
Made WithLongestEntrant(Env& env, const std::function<Made(Env&)>& make, const QList<int>& persons = {})
{
    env.longestEntrant = true;
    for (int p : persons)
        zortest::ExecRaw(env.file, QStringLiteral("UPDATE Persons SET Name = '%1', PreName = '%2' WHERE ID = %3; "
                                                  "UPDATE CompPlayers SET Name = '%4 (%5)' WHERE PartID1 = %3;")
                                       .arg(u(kLongestLast), u(kLongestFirst), QString::number(p + 1), longestEntrant(),
                                            u(kLongestClub)));
    return make(env);
}

// The first club gets the longest name of the table (or club), in the club list and the entries' names.
Made WithLongClub(Env& env, const std::function<Made(Env&)>& make, const char* club = kLongClub)
{
    env.longClub = club == kLongClub;
    zortest::ExecRaw(env.file, QStringLiteral("UPDATE Clubs SET Name = '%1' WHERE ID = 1; "
                                              "UPDATE CompPlayers SET Name = REPLACE(Name, '%2', '%1');")
                                   .arg(u(club), clubName(0)));
    return make(env);
}

// The tournament's name too wide for one line of the head: it takes two smaller ones.
Made WithLongTourneyName(Env& env, const std::function<Made(Env&)>& make)
{
    env.doc->CloseDatabase();
    zortest::ExecRaw(env.file, u("UPDATE Configuration SET TourneySubTitle = 'Damen und Herren, Jungen und Mädchen, "
                                 "Seniorinnen und Senioren aller Altersklassen des Kreises';"));
    EXPECT_TRUE(env.doc->OnOpenDocument(env.file));
    return make(env);
}

// The person of the entrant at place k of a competition.
int EntrantPerson(long comp, int k)
{
    return int(comp * 7 + k) % kPersons;
}

// The entrants at places k and l of a competition become the two pairs alike (their persons the
// first partners, persons 126 and 127 the second), all of the longest club; the competition a doubles.
Made WithLongPairs(Env& env, long comp, int k, int l, const std::function<Made(Env&)>& make)
{
    const QStringList pairs[] = {PairA(), PairB()};
    const int places[] = {k, l};
    for (int i = 0; i < 2; ++i) {
        const int first = EntrantPerson(comp, places[i]) + 1;
        const int second = 127 + i;
        const auto person = [&](int id, const QString& name) {
            zortest::ExecRaw(env.file, QStringLiteral("UPDATE Persons SET Name = '%1', PreName = '%2' WHERE ID = %3;")
                                           .arg(name.section(QStringLiteral(", "), 0, 0),
                                                name.section(QStringLiteral(", "), 1), QString::number(id)));
        };
        person(first, pairs[i][0]);
        person(second, pairs[i][1]);
        zortest::ExecRaw(
            env.file, QStringLiteral("UPDATE CompPlayers SET PartID2 = %1, Name = '%2' WHERE ID = %3;")
                          .arg(QString::number(second), PairEntry(pairs[i]), QString::number(comp * 1000 + places[i])));
        env.pairs << pairs[i];
    }
    zortest::ExecRaw(env.file, QStringLiteral("UPDATE Competitions SET CompType = 1 WHERE ID = %1;").arg(comp));
    return make(env);
}

// The team tournament's teams get the long names alike, its players the long names: namesakes at
// singles 1 and 2 of team A, the pairs alike as its doubles; team B's first two the second pair.
Made WithLongTeams(Env& env, const std::function<Made(Env&)>& make)
{
    const QStringList a = PairA(), b = PairB();
    const QString names[] = {a[0], b[0], a[1], b[1], b[0], b[1]};
    const int ids[] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        env.teamsSql += QStringLiteral("UPDATE Persons SET Name = '%1', PreName = '%2' WHERE ID = %3;")
                            .arg(names[i].section(QStringLiteral(", "), 0, 0),
                                 names[i].section(QStringLiteral(", "), 1), QString::number(ids[i]));
    // Doubles of team A: 1 with 3 and 2 with 4, the pairs alike.
    env.teamsSql += QStringLiteral("UPDATE TeamSelections SET Double1_ID2 = 3, Double2_ID1 = 2 WHERE ID = 21;");
    env.teamsSql += QStringLiteral("UPDATE Teams SET Name = '%1' WHERE ID = 1; UPDATE Teams SET Name = '%2' WHERE "
                                   "ID = 2; UPDATE CompTeams SET Name = '%1' WHERE ID = 11; UPDATE CompTeams SET "
                                   "Name = '%2' WHERE ID = 12;")
                        .arg(TeamA(), TeamB());
    env.pairs << a << b;
    env.teamNames << TeamA() << TeamB();
    return make(env);
}

// The second long name of the table.
const char* const kLongLast2 = "Löwenstein-Wertheim-Freudenberg";
const char* const kLongFirst2 = "Konstantin";
QString longName2()
{
    return u(kLongLast2) + QStringLiteral(", ") + u(kLongFirst2);
}

// The entrants at places k and k + 1 of a competition (neighbours on a
// sheet) get the two long names, both of the longest club.
Made WithTwoLongNames(Env& env, long comp, int k, const std::function<Made(Env&)>& make)
{
    const QString names[] = {longName(), longName2()};
    const std::pair<const char*, const char*> parts[] = {{kLongLast, kLongFirst}, {kLongLast2, kLongFirst2}};
    for (int i = 0; i < 2; ++i)
        zortest::ExecRaw(env.file, QStringLiteral("UPDATE Persons SET Name = '%1', PreName = '%2' WHERE ID = %3; "
                                                  "UPDATE CompPlayers SET Name = '%4 (%5)' WHERE PartID1 = %3;")
                                       .arg(u(parts[i].first), u(parts[i].second),
                                            QString::number(EntrantPerson(comp, k + i) + 1), names[i], u(kLongClub)));
    return make(env);
}

// The entrants at places k and k + 1 of a competition get the long last name, told apart by their
// long first names only.
Made WithNamesakes(Env& env, long comp, int k, const std::function<Made(Env&)>& make)
{
    const char* firsts[] = {kLongFirst, kOtherLongFirst};
    for (int i = 0; i < 2; ++i) {
        const int person = EntrantPerson(comp, k + i);
        const QString name = u(kLongLast) + QStringLiteral(", ") + u(firsts[i]);
        zortest::ExecRaw(env.file,
                         QStringLiteral("UPDATE Persons SET Name = '%1', PreName = '%2' WHERE ID = %3; "
                                        "UPDATE CompPlayers SET Name = '%4 (%5)' WHERE PartID1 = %3;")
                             .arg(u(kLongLast), u(firsts[i]), QString::number(person + 1), name, clubName(person)));
    }
    return make(env);
}

// The form designer's own printouts, of the entrant of a long name (Ko16's
// place 11: "Schmidt-Hoffmann2, Florian").
constexpr int kFormPlace = 10;
constexpr long kFormEntry = Ko16 * 1000 + kFormPlace;
constexpr int kFormPerson = (Ko16 * 7 + kFormPlace) % kPersons;

enum class FormPrintout { Designer, Certificate };

// The certificate form view on the tournament's form, showing the entrant's
// values; printed as the designer's page or as the certificate view's.
Made CertificateFormPrintout(Env& env, FormPrintout kind)
{
    EXPECT_EQ(CertificateDesign().SaveAs(env.folder + QStringLiteral("/Urkunde.urk")), graphics::CDocFormDef::kOk);
    auto view = std::make_shared<zor::forms::CDocumentFormView>();
    env.doc->AddView(view.get());
    view->OnInitialUpdate();
    EXPECT_EQ(view->Form().GetSize(), 9);
    view->ApplyExampleView(zor::forms::ExampleViewChoice{0, 1, Ko16, kFormEntry});
    std::unique_ptr<CZorPrint> p;
    if (kind == FormPrintout::Designer)
        p = std::make_unique<zor::forms::CFormPrint>(*view);
    else
        p = std::make_unique<zor::forms::CCertificateFormPrint>(*view);
    return {std::move(p), view};
}

// The receipt form view on the tournament's single receipt, showing the person's values.
Made EntryFeeFormPrintout(Env& env)
{
    const QString file = env.folder + QStringLiteral("/Quittung.qit");
    EXPECT_EQ(ReceiptDesign().SaveAs(file), graphics::CDocFormDef::kOk);
    EXPECT_TRUE(env.doc->Files().SetFeeFormName(file, false));
    // The fee of the tournament's record (the competitions name none).
    CRegistry().WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("EntryFeeFromClickTT"), 0);
    auto view = std::make_shared<zor::forms::CEntryFeeFormView>();
    env.doc->AddView(view.get());
    view->OnInitialUpdate();
    EXPECT_EQ(view->Form().GetSize(), 7);
    view->ApplyExampleChoice(true, 1, 1, kFormPerson + 1);
    return {std::make_unique<zor::forms::CEntryFeeFormPrint>(*view), view};
}

const PrintoutCase kCases[] = {
    {"PlacingList", PlacingList, {fullName(0), fullName(11), u("Herren A Einzel (Vorrunde)")}},
    {"WinnerList", WinnerList, {fullName(0), fullName(15), u("Senioren Ü60 Einzel")}},
    // Asked for on turned paper, certificates still print upright: turned, their head left the paper.
    {"Certificates", Certificates, {Certified(Ko8, 0), Certified(Ko8, 1), u("Kreismeisterschaften")}},
    {"Receipts", Receipts, {fullName(0), fullName(6), u("Quittung")}},
    {"ParticipantList", ParticipantList, {lastName(0), lastName(69), clubName(1)}},
    // Fixed shares of the width, texts cut to their columns: nothing runs into the next column.
    {"ParticipantListCheckBoxColumns", ParticipantListWithCheckBoxes, {lastName(0), lastName(69)}},
    {"ParticipantListEveryColumn", ParticipantListEveryColumn, {lastName(0)}},
    {"PlayerList",
     [](Env& e) {
         return PlayerList(e, {{Ko16, u("Herren B Einzel")}, {Groups5, u("Jugend")}});
     },
     {Entrant(Ko16, 0), Entrant(Groups5, 4)}},
    {"PlayerListNobodyThere",
     [](Env& e) {
         return PlayerList(e, {{Groups3, u("Jugend 3er-Gruppe")}});
     },
     // Nobody there: a competition without a counting row prints nothing, the page keeps its head alone.
     {}},
    {"LateEntries",
     [](Env& e) {
         return PlayerList(e, {{Ko32, u("Herren C Einzel")}}, players::print::CompListKind::LateEntries);
     },
     {Entrant(Ko32, 0), Entrant(Ko32, 31)}},
    {"AddressList", [](Env& e) { return AddressList(e, 1); }, {lastName(0), lastName(127), firstName(5)}},
    // The headings and the play mode in full: the narrow columns take room the name column leaves.
    {"CompetitionList",
     CompetitionList,
     {u("Schülerinnen U13 Doppel"), u("Senioren Ü60 Einzel"), u("Austragungssystem"), u("Teilnehmer"),
      u("Gruppen mit Endrunde")}},
    {"ClubList", ClubList, {u("DJK Eintracht Oberhausen"), u("Altdorf")}},
    {"ClassList", ClassList, {u("Senioren Ü60"), u("Schülerinnen U13")}},
    {"GameList", [](Env& e) { return GameList(e, false); }, {Entrant(Ko8, 0), Entrant(Groups6, 5)}},
    {"GameResults", [](Env& e) { return GameList(e, true); }, {Entrant(Ko8, 0), Entrant(Groups6, 1)}},
    {"RefereePapers", RefereePapers, {Entrant(Ko16, 4), Entrant(Ko16, 9)}, nullptr, Both, true},
    {"RoundPairings", Pairings, {Entrant(Groups8, 0), Entrant(Groups8, 1)}},
    {"BlankRefereePapers", BlankRefereePapers, {u("Sieger bitte ankreuzen!")}},
    {"BlankMatchSheets", BlankMatchSheets, {u("Mannschaft A"), u("Endergebnis")}},
    {"TeamMatchSheets",
     TeamMatchSheets,
     {u("TTC Eins - TSV Zwei"), u("Adam, A"), u("Hahn, H"), u("Tisch 1"), u("TSV Zwei 3 Runde 1")}},
    {"TimePlanMatrix", TimePlanMatrix, {u("Damen Doppel-KO"), u("Sa 16:30"), u("HA 1/2")}},
    {"TimePlanMatrixLongLabels",
     TimePlanMatrixLongLabels,
     {u("Herren A/B Mannschaft (Trostrunde)"), u("J18 E P1 12/13")}},
    {"KnockOutPairings", KnockOutPairings, {Entrant(Ko32, 0), Entrant(Ko32, 31)}},
    {"TimePlan", TimePlan, {Entrant(Ko8, 0), Entrant(Swiss8, 0)}},
    {"KnockOut8", [](Env& e) { return DrawSheet(e, Ko8); }, {Entrant(Ko8, 0), Entrant(Ko8, 7)}},
    {"KnockOut16", [](Env& e) { return DrawSheet(e, Ko16); }, {Entrant(Ko16, 0), Entrant(Ko16, 15)}},
    {"KnockOut32", [](Env& e) { return DrawSheet(e, Ko32); }, {Entrant(Ko32, 0), Entrant(Ko32, 31)}},
    {"KnockOut64", [](Env& e) { return DrawSheet(e, Ko64); }, {Entrant(Ko64, 0), Entrant(Ko64, 63)}},
    {"KnockOut128", [](Env& e) { return DrawSheet(e, Ko128); }, {Entrant(Ko128, 0), Entrant(Ko128, 127)}},
    // A bracket of one: its entrant holds the first place without a game.
    {"KnockOutOfOne", [](Env& e) { return DrawSheet(e, Ko1); }, {Entrant(Ko1, 0), u("Platz 1")}},
    {"DoubleKnockOut", [](Env& e) { return DrawSheet(e, DoubleKo8); }, {Entrant(DoubleKo8, 0), Entrant(DoubleKo8, 7)}},
    // Thirty-two in double elimination: the losers' pages begin below the page's head.
    {"DoubleKnockOut32",
     [](Env& e) { return DrawSheet(e, DoubleKo32); },
     {Entrant(DoubleKo32, 0), Entrant(DoubleKo32, 31)}},
    // The head on more lines: the losers' pages still begin below it.
    {"DoubleKnockOut32LongTourneyName",
     [](Env& e) { return WithLongTourneyName(e, [](Env& env) { return DrawSheet(env, DoubleKo32); }); },
     {Entrant(DoubleKo32, 0), Entrant(DoubleKo32, 31), u("Seniorinnen und Senioren")}},
    {"Swiss", [](Env& e) { return DrawSheet(e, Swiss8); }, {Entrant(Swiss8, 0), Entrant(Swiss8, 7)}},
    {"GroupOf3", [](Env& e) { return DrawSheet(e, Groups3); }, {Entrant(Groups3, 0), Entrant(Groups3, 2)}},
    {"GroupOf4", [](Env& e) { return DrawSheet(e, Groups4); }, {Entrant(Groups4, 0), Entrant(Groups4, 3)}},
    {"GroupOf5", [](Env& e) { return DrawSheet(e, Groups5); }, {Entrant(Groups5, 0), Entrant(Groups5, 4)}},
    {"GroupOf6", [](Env& e) { return DrawSheet(e, Groups6); }, {Entrant(Groups6, 0), Entrant(Groups6, 5)}},
    {"GroupOf7", [](Env& e) { return DrawSheet(e, Groups7); }, {Entrant(Groups7, 0), Entrant(Groups7, 6)}},
    {"GroupOf8", [](Env& e) { return DrawSheet(e, Groups8); }, {Entrant(Groups8, 0), Entrant(Groups8, 7)}},
    {"EightGroupsOf5",
     [](Env& e) { return DrawSheet(e, EightGroups); },
     {Entrant(EightGroups, 0), Entrant(EightGroups, 39)}},
    {"TwentyFourGroupsOf5",
     [](Env& e) { return DrawSheet(e, ManyGroups); },
     {Entrant(ManyGroups, 0), Entrant(ManyGroups, 119)}},
    {"TwoGroupsOf4", [](Env& e) { return DrawSheet(e, TwoGroups); }, {Entrant(TwoGroups, 0), Entrant(TwoGroups, 7)}},
    // Sixty-four groups: readable on several pages rather than tiny on two.
    {"SixtyFourGroupsOf3",
     [](Env& e) { return DrawSheet(e, SixtyFourGroups); },
     {Entrant(SixtyFourGroups, 0), Entrant(SixtyFourGroups, 191)}},
    // The rows of the two long names in neighbouring places: the names and their club cut at their
    // column's width whatever room the page leaves, the other entrants whole.
    {"KnockOut16LongNames",
     [](Env& e) { return WithTwoLongNames(e, Ko16, 2, [](Env& env) { return DrawSheet(env, Ko16); }); },
     {u("Schmidt-Hoffmann-Leuth"), u("Löwenstein-Wertheim-Fr"), u("TTC Blau-Weiß Niederkassel-Rh"), Entrant(Ko16, 0),
      Entrant(Ko16, 15)}},
    {"DoubleKnockOutLongNames",
     [](Env& e) { return WithTwoLongNames(e, DoubleKo8, 0, [](Env& env) { return DrawSheet(env, DoubleKo8); }); },
     {u("Schmidt-Hoffmann-Leuth"), u("Löwenstein-Wertheim-Fr"), u("TTC Blau-Weiß Niederkassel-Rh"),
      Entrant(DoubleKo8, 7)}},
    {"SwissLongNames",
     [](Env& e) { return WithTwoLongNames(e, Swiss8, 0, [](Env& env) { return DrawSheet(env, Swiss8); }); },
     {u("Schmidt-Hoffmann-Leuth"), u("Löwenstein-Wertheim-Fr"), u("TTC Blau-Weiß Niederkassel-Rh"),
      Entrant(Swiss8, 7)}},
    {"GroupOf4LongNames",
     [](Env& e) { return WithTwoLongNames(e, Groups4, 0, [](Env& env) { return DrawSheet(env, Groups4); }); },
     {u("Schmidt-Hoffmann-Leuth"), u("Löwenstein-Wertheim-Fr"), u("TTC Blau-Weiß Niederkassel-Rh"),
      Entrant(Groups4, 3)}},
    {"SwissLongName",
     [](Env& e) {
         return WithLongName(e, [](Env& env) { return DrawSheet(env, Swiss8); }, {EntrantPerson(Swiss8, 1)});
     },
     // The long name cut at the name column's width, though the page has room beside the table.
     {u("Schmidt-Hoffmann-Leuth"), Entrant(Swiss8, 0)}},
    {"PlacingListLongName", [](Env& e) { return WithLongName(e, PlacingList); }, {longName()}},
    {"WinnerListLongName", [](Env& e) { return WithLongName(e, WinnerList); }, {longName()}},
    // The first side's long name shares the room of the line with the second.
    {"SwissPairingsLongName",
     [](Env& e) { return WithLongName(e, SwissPairings, {EntrantPerson(Swiss8, 0)}); },
     {longName(), Entrant(Swiss8, 4)}},
    // The paper's size is fixed: a long name goes on more lines of its half; a club whole at 6.5 pt.
    {"RefereePapersLongName",
     [](Env& e) {
         return WithLongClub(
             e, [](Env& env) { return WithLongName(env, RefereePapers, {EntrantPerson(Ko16, 4)}); }, kSmallerClub);
     },
     {u("Schmidt-Hoffmann-Leutheuss"), Entrant(Ko16, 5), u(kSmallerClub)},
     nullptr,
     Both,
     true},
    // Namesakes on one paper: the names go on two lines rather than lose the first names.
    {"RefereePapersNamesakes",
     [](Env& e) { return WithNamesakes(e, Ko16, 4, RefereePapers); },
     {u("Schmidt-Hoffmann-Leutheusser,"), u("Maximilian-Alexander"), u("Maximilian-Konstantin")},
     nullptr,
     Both,
     true},
    // Sixty-four groups with the long name: cut at its group's name column, the other groups' entrants whole.
    {"SixtyFourGroupsOf3LongName",
     [](Env& e) {
         return WithLongName(e, [](Env& env) { return DrawSheet(env, SixtyFourGroups); },
                             {EntrantPerson(SixtyFourGroups, 0)});
     },
     {u("Schmidt-Hoffmann-Leutheusser, M"), Entrant(SixtyFourGroups, 191)}},
    // The longest name of a club as well: a side holds both.
    {"GameListLongClub",
     [](Env& e) {
         return WithLongClub(e, [](Env& env) {
             return WithLongName(env, [](Env& inner) { return GameList(inner, false); },
                                 {EntrantPerson(Ko8, 0), EntrantPerson(Groups6, 0)});
         });
     },
     {longName(), u(kLongClub)}},
    {"GameResultsLongClub",
     [](Env& e) {
         return WithLongClub(e, [](Env& env) {
             return WithLongName(env, [](Env& inner) { return GameList(inner, true); },
                                 {EntrantPerson(Ko8, 0), EntrantPerson(Groups6, 0)});
         });
     },
     {longName(), u(kLongClub)}},
    {"GameListLongName",
     [](Env& e) {
         return WithLongName(e, [](Env& env) { return GameList(env, false); },
                             {EntrantPerson(Ko8, 0), EntrantPerson(Groups6, 0)});
     },
     {longName()}},
    // A side's name goes up to the 70 mm of its column: the long name cut there, its opponent whole.
    {"TimePlanLongName",
     [](Env& e) {
         return WithLongName(e, TimePlan, {EntrantPerson(Ko8, 0), EntrantPerson(Swiss8, 0)});
     },
     {u("Schmidt-Hoffmann-Leutheusser, Maximilian-"), Entrant(Ko8, 1)}},
    // The longest name and two namesakes apart only after their 25th letter: whole on every printout
    // that has room for them, the cut name counted wherever the page has room.
    {"RefereePapersLongestNames",
     [](Env& e) {
         return WithLongestNames(e, RefereePapers,
                                 {EntrantPerson(Ko16, 4), EntrantPerson(Ko16, 6), EntrantPerson(Ko16, 7)});
     },
     // Read back from the PDF, a line ending in a hyphen joins the next without it; the other side's
     // line may come between a name's lines.
     {u("Löwenstein-Wertheim"), u("Freudenberg,"), u("Maximilian-Alexander"), u("Leutheusser, Maximilian"),
      u("Leutheusser, Magdalena")},
     nullptr,
     Both,
     true},
    // The sheet cuts the longest name at its column; the namesakes fit the first round's whole.
    {"FinishedKnockOut8LongestNames",
     [](Env& e) {
         return WithLongestNames(e, FinishedKnockOut8,
                                 {EntrantPerson(Ko8, 2), EntrantPerson(Ko8, 0), EntrantPerson(Ko8, 4)});
     },
     {u("Löwenstein-Wertheim-Freudenberg, Maxi"), namesakeA(), namesakeB()}},
    // The longest entrant and club: a side's name (9 pt) and club (7 pt) each cut at the 70 mm of their
    // column, wherever the page has room.
    {"TimePlanLongestEntrant",
     [](Env& e) {
         return WithLongestEntrant(e, TimePlan, {EntrantPerson(Ko8, 0), EntrantPerson(Ko8, 5), EntrantPerson(Swiss8, 0)});
     },
     {u("Löwenstein-Wertheim-Freudenberg, Constantin"), u("TTC Blau-Weiß Grün-Gold Niederhöchstadt-Oberkirchen"),
      Entrant(Ko8, 1)}},
    // The longest entrant's club whole on a line of its own below the name (before, cut on an
    // otherwise empty page).
    {"PlacingListLongestEntrant",
     [](Env& e) { return WithLongestEntrant(e, PlacingList); },
     {longestEntrant(), u(kLongestClub), fullName(11)}},
    {"DesignedForm",
     [](Env& e) { return CertificateFormPrintout(e, FormPrintout::Designer); },
     {u("Florian Schmidt-Hoffmann2"), u("TTC Grün-Weiß Neustadt"), u("11. Platz"), u("Herren B Einzel")}},
    {"CertificateForm",
     [](Env& e) { return CertificateFormPrintout(e, FormPrintout::Certificate); },
     {u("Florian Schmidt-Hoffmann2"), u("TTC Grün-Weiß Neustadt"), u("11. Platz"), u("Kreismeisterschaften")}},
    // The shipped forms, every variable filled: name, club, competition, place, place and date.
    {"StockSinglesCertificate",
     [](Env& e) { return StockCertificates(e, "TemplateUrkundeEinzel.urk"); },
     {Certified(Ko8, 0), Certified(Ko8, 1), clubName(EntrantPerson(Ko8, 0)), u("Herren A Einzel"), u("1. Platz"),
      u("2. Platz"), u("Kreismeisterschaften"), PlaceAndToday()}},
    {"StockDoublesCertificate",
     [](Env& e) { return StockCertificates(e, "TemplateUrkundeDoppel.urk"); },
     {Certified(Ko8, 0), clubName(EntrantPerson(Ko8, 0)), u("Herren A Einzel"), u("1. Platz"), PlaceAndToday()}},
    // The shipped certificates with the longest names and club (the winner's): each whole inside the frame,
    // smaller where it must be.
    {"StockSinglesCertificateLongNames",
     [](Env& e) {
         return WithLongClub(e, [](Env& env) {
             return WithTwoLongNames(env, Ko8, 0,
                                     [](Env& in) { return StockCertificates(in, "TemplateUrkundeEinzel.urk"); });
         });
     },
     {u("Maximilian-Alexander Schmidt-Hoffmann-Leutheusser"), u("Konstantin Löwenstein-Wertheim-Freudenberg"),
      u(kLongClub)}},
    {"StockDoublesCertificateLongNames",
     [](Env& e) {
         return WithLongClub(e, [](Env& env) {
             return WithTwoLongNames(env, Ko8, 0,
                                     [](Env& in) { return StockCertificates(in, "TemplateUrkundeDoppel.urk"); });
         });
     },
     {u("Maximilian-Alexander Schmidt-Hoffmann-Leutheusser"), u("Konstantin Löwenstein-Wertheim-Freudenberg"),
      u(kLongClub)}},
    // Namesakes told apart only late in their names: both whole.
    {"StockSinglesCertificateNamesakes",
     [](Env& e) {
         return WithNamesakes(e, Ko8, 0, [](Env& env) { return StockCertificates(env, "TemplateUrkundeEinzel.urk"); });
     },
     {u("Maximilian-Alexander Schmidt-Hoffmann-Leutheusser"), u("Maximilian-Konstantin Schmidt-Hoffmann-Leutheusser")}},
    {"StockDoublesCertificateNamesakes",
     [](Env& e) {
         return WithNamesakes(e, Ko8, 0, [](Env& env) { return StockCertificates(env, "TemplateUrkundeDoppel.urk"); });
     },
     {u("Maximilian-Alexander Schmidt-Hoffmann-Leutheusser"), u("Maximilian-Konstantin Schmidt-Hoffmann-Leutheusser")}},
    // The tournament's fee where the setting takes it from there, never "Betrag:  €".
    {"StockReceipts",
     [](Env& e) { return FileReceipts(e, StockFormFile("TemplateQuittung.qit")); },
     {firstName(0) + u(" ") + lastName(0), firstName(4) + u(" ") + lastName(4), clubName(0), u("Klasse: Herren"),
      u("Betrag: 7,50 €"), PlaceAndToday()}},
    // Two by two on the turned sheet: the grid keeps inside the printable area, the forms' foot too.
    {"ReceiptsFillingTheSheet",
     ReceiptsFillingTheSheet,
     {firstName(0) + u(" ") + lastName(0), u("Startgeld: 7,50 €"), u("Bitte aufbewahren")}},
    {"EntryFeeForm",
     EntryFeeFormPrintout,
     {u("Quittung"), u("Florian Schmidt-Hoffmann2"), u("TTC Grün-Weiß Neustadt"), u("Startgeld: 7,50")}},
    // The rows of pairs and teams with the longest names and club: a pair whole wherever it stands (both
    // partners, each with the last and the first name), a team's name whole, a club whole.
    {"WinnerListLongClub",
     [](Env& e) {
         e.longClub = true;
         return WithLongName(e, WinnerList);
     },
     {longName(), u(kLongestClub)}},
    {"WinnerListPairs",
     [](Env& e) {
         e.winners = Env::Winners::Pairs;
         e.pairs << PairA() << PairB();
         return WinnerList(e);
     },
     // One line a place at 12 pt: a pair's entry longer than the line is shortened with "...".
     {u("Senioren Ü60 Einzel")}},
    {"WinnerListTeams",
     [](Env& e) {
         e.winners = Env::Winners::Teams;
         e.teamNames << TeamA() << TeamB();
         return WinnerList(e);
     },
     {TeamA(), TeamB()}},
    {"RefereePapersPairs",
     [](Env& e) { return WithLongPairs(e, Ko16, 4, 5, RefereePapers); },
     {u("Constantin"), u("Sebastian"), u("Konstantin")},
     nullptr,
     Both,
     true},
    // Upright the names go on more lines of their rows; turned A4 (19 cm high) holds the sheet so only
    // widened into the room beside it. The checker knows the pairs, the teams and their club.
    {"TeamMatchSheetsLongNames",
     [](Env& e) {
         e.knowClubs = true;
         return WithLongTeams(e, TeamMatchSheets);
     },
     {u("Konstantin"), u("Sebastian"), u("Niederhöchstadt")}},
    // The sheet cuts a pair's players each to half its column: the partners' last names begun, the
    // singles whole.
    {"FinishedDoublesKnockOut8",
     [](Env& e) {
         Made made = WithLongPairs(e, Ko8, 0, 4, FinishedKnockOut8);
         e.pairs = {{u("Schmidt-Hoffmann-Leutheusser, Maximilian-A."), u("Löwenstein-Wertheim-Freudenberg, Constantin-S.")},
                    {u("Schmidt-Hoffmann-Leutheusser, Maximilian-K."), u("Löwenstein-Wertheim-Freudenberg, Constantin-A.")}};
         return made;
     },
     {u("Schmidt-Hoffm"), u("/ Löwenstein-"), Entrant(Ko8, 2), Entrant(Ko8, 7)}},
    // Every print function with the pairs alike, the teams alike and the longest entrant and club.
    // The placing list keeps an entry on its one line up to the block of values: the pairs cut there.
    {"PlacingListPairs",
     [](Env& e) {
         e.winners = Env::Winners::Pairs;
         e.pairs << PairA() << PairB();
         return PlacingList(e);
     },
     {PairA().at(0), PairB().at(0), u("Löwenstein-Wertheim-Freudenberg")}},
    {"PlacingListTeams",
     [](Env& e) {
         e.winners = Env::Winners::Teams;
         e.teamNames << TeamA() << TeamB();
         return PlacingList(e);
     },
     {TeamA(), TeamB()}},
    // The time plan cuts a pair's names at the 70 mm of its side.
    {"TimePlanPairs",
     [](Env& e) { return WithLongPairs(e, Ko8, 0, 1, TimePlan); },
     {u("Schmidt-Hoffmann-Leutheusser, Maximilian-"), Entrant(Ko8, 2)}},
    {"GameListPairs",
     [](Env& e) { return WithLongPairs(e, Ko8, 0, 1, [](Env& env) { return GameList(env, false); }); },
     {u("Constantin-Sebastian"), u("Constantin-Alexander")}},
    {"GameResultsPairs",
     [](Env& e) { return WithLongPairs(e, Ko8, 0, 1, [](Env& env) { return GameList(env, true); }); },
     {u("Constantin-Sebastian"), u("Constantin-Alexander")}},
    {"KnockOutPairingsPairs",
     [](Env& e) { return WithLongPairs(e, Ko32, 0, 1, KnockOutPairings); },
     {u("Constantin-Sebastian"), u("Constantin-Alexander")}},
    {"PlayerListPairs",
     [](Env& e) {
         return WithLongPairs(e, Ko16, 0, 1, [](Env& env) { return PlayerList(env, {{Ko16, u("Herren B Einzel")}}); });
     },
     {u("Constantin-Sebastian"), u("Constantin-Alexander")}},
    {"LateEntriesLongestEntrant",
     [](Env& e) {
         return WithLongClub(
             e,
             [](Env& env) {
                 return WithLongestEntrant(
                     env,
                     [](Env& in) {
                         return PlayerList(in, {{Ko32, u("Herren C Einzel")}}, players::print::CompListKind::LateEntries);
                     },
                     {EntrantPerson(Ko32, 0)});
             },
             kLongestClub);
     },
     {longestEntrant()}},
    {"ClubListLongestClub",
     [](Env& e) {
         e.longClub = true;
         return ClubList(e);
     },
     {u(kLongestClub)}},
};

// ZOR_LAYOUT_KNOWN_FAULTS=1 runs the rows of known faults too (to see whether they are mended).
bool RunKnownFaults()
{
    return qEnvironmentVariable("ZOR_LAYOUT_KNOWN_FAULTS") == QLatin1String("1");
}

PrinterParam A4(short orientation)
{
    PrinterParam p;
    p.paperSize = DMPAPER_A4;
    p.orientation = orientation;
    p.paperWidth = 2100;
    p.paperLength = 2970;
    return p;
}

// The tournament file, made once and copied for each case.
QString TournamentTemplate()
{
    static const QString path = [] {
        const QString file = zortest::NewTournamentFile(QStringLiteral("Druckvorlage.zorx"));
        zortest::ExecRaw(file, TournamentSql().Build());
        return file;
    }();
    return path;
}

class PrintoutFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        const QString dir = zortest::PrintFolder(QStringLiteral("layout-docs"));
        path = QDir(dir).filePath(QStringLiteral("Turnier-%1.zorx").arg(++s_count));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(TournamentTemplate(), path));
        doc = std::make_unique<CZorDoc>();
        doc->m_bAutoDelete = false;
        ASSERT_TRUE(doc->OnOpenDocument(path));
        env.doc = doc.get();
        env.folder = QFileInfo(path).absolutePath();
        env.file = path;
        env.teams = [this]() -> CZorDocument* {
            if (!teams)
                teams = std::make_unique<progresstest::ProgressFile>(
                    QStringLiteral("Mannschaften-%1").arg(s_count), TOURNEY_KIND_TEAM,
                    QLatin1String(lineuptest::kTeams) +
                        QStringLiteral("UPDATE TeamMatches SET Table1 = 3 WHERE ID = 100;") + env.teamsSql);
            return &teams->Doc();
        };
    }
    void TearDown() override
    {
        if (doc)
            doc->CloseDatabase();
        teams.reset();
        zortest::ResetSettings();
    }

    static inline int s_count = 0;
    zortest::ScriptedUiPort ui;
    QString path;
    std::unique_ptr<CZorDoc> doc;
    std::unique_ptr<progresstest::ProgressFile> teams;
    Env env;
};

struct LayoutParam
{
    const PrintoutCase* row;
    short orientation;
};

class PrintoutLayout : public PrintoutFixture, public ::testing::WithParamInterface<LayoutParam>
{};

// Every name of the table's persons, whole and in parts: texts holding one are names.
QStringList PersonNames()
{
    QStringList names = {longName(),    u(kLongLast),   u(kLongFirst),  longName2(),
                         u(kLongLast2), u(kLongFirst2), namesakeName(), u(kOtherLongFirst)};
    for (int p = 0; p < kPersons; ++p)
        names << fullName(p) << lastName(p) << firstName(p);
    names.removeDuplicates();
    return names;
}

// What the checker holds a recorded page to: the readable floors, 5 mm from the paper's edge, and a
// shortened name, club or row text judged by its width at the floor (or its own smaller size).
zor::canvas::LayoutCheckOptions PrintedOptions(const PrintoutCase& row, const zortest::RecordedPrint& rec,
                                               const Env& env, int page)
{
    const bool longestNames = env.longestNames;
    zor::canvas::LayoutCheckOptions o;
    o.names = PersonNames();
    // The pairs and teams of the row: whole wherever they stand.
    o.pairs = env.pairs;
    o.teams = env.teamNames;
    for (const QStringList& pair : env.pairs)
        o.names << pair;
    if (env.longestEntrant)
        o.names << longestEntrant() << u(kLongestLast) << u(kLongestFirst);
    // The rows of the longest names and namesakes know them too (only they: a cut name stands for
    // the shortest name it may be).
    if (longestNames)
        o.names << longestName() << u("Löwenstein-Wertheim-Freudenberg") << namesakeA() << namesakeB()
                << u(kNamesakeFirstA) << u(kNamesakeFirstB);
    o.fullTexts = o.names + row.names;
    for (const char* club : kClubs)
        o.fullTexts << u(club);
    o.fullTexts << u(kLongClub) << u(kSmallerClub) << u(kLongestClub) << env.teamNames << env.keyTexts;
    // The rows of the longest entrant, the referee papers and the winner list know the clubs: a text cut
    // inside one stands for the text with the club whole, and a club is held to the names' floor.
    if (env.longestEntrant || env.knowClubs) {
        for (const char* club : kClubs)
            o.clubs << u(club);
        o.clubs << u(kLongClub) << u(kSmallerClub) << u(kLongestClub);
    }
    o.smallestName = zor::canvas::kSmallestNameSize;
    o.smallestText = zor::canvas::kSmallestTextSize;
    o.paperEdge = zor::canvas::kPaperEdgeMm * rec.dpi * 10 / 254;
    o.fixedFrames = row.fixedForms;
    if (env.fixedColumns) {
        const auto pixels = [&rec](int tenthsOfMm) { return qRound(tenthsOfMm * rec.dpi / 254.0); };
        for (const PartColumn& c : env.fixedColumns(qRound(rec.printable.width() * 254.0 / rec.dpi), page))
            o.fixedColumns << zor::canvas::FixedColumn{rec.printable.left() + pixels(c.x), pixels(c.width),
                                                       c.tenthsOfPoint};
    }
    const QSet<QString> names(o.names.begin(), o.names.end());
    const QSet<QString> clubs(o.clubs.begin(), o.clubs.end());
    const int dpi = rec.dpi;
    o.smallestWidth = [names, clubs, dpi](const QString& full, const zor::canvas::Recorded& shortened) {
        // An entry, a name with its club, is held to the names' floor, and so is a club.
        const qsizetype club = full.indexOf(QStringLiteral(" ("));
        const bool name = names.contains(full) || (club > 0 && names.contains(full.left(club))) ||
                          clubs.contains(full) ||
                          (full.startsWith(QLatin1Char('(')) && clubs.contains(full.mid(1).chopped(1)));
        const int floor = name ? zor::canvas::kSmallestNameSize : zor::canvas::kSmallestTextSize;
        QFont font(shortened.font.face);
        font.setPixelSize(std::max(1, std::min(shortened.font.tenthsOfPoint, floor) * dpi / 720));
        font.setWeight(QFont::Weight(shortened.font.weight));
        font.setItalic(shortened.font.italic);
        return int(std::ceil(QFontMetricsF(font).horizontalAdvance(full)));
    };
    return o;
}

TEST_P(PrintoutLayout, NothingOverlapsCrossesLeavesThePageOrIsShortenedWithRoom)
{
    const PrintoutCase& row = *GetParam().row;
    if (row.knownFault && (row.faultyOn & (GetParam().orientation == DMORIENT_LANDSCAPE ? Landscape : Portrait)) &&
        !RunKnownFaults())
        GTEST_SKIP() << row.knownFault;
    Made made = row.make(env);
    ASSERT_TRUE(made.printout);
    auto printer = zortest::PdfPrinter(QDir(zortest::PrintFolder(QStringLiteral("layout"))).filePath(u("scratch.pdf")));
    const zortest::RecordedPrint rec =
        zortest::RecordPrintout(*made.printout, *printer, A4(GetParam().orientation), made.countFlag);
    ASSERT_FALSE(rec.pages.isEmpty()) << "nothing printed";
    for (int page = 0; page < rec.pages.size(); ++page) {
        const zor::canvas::CLayoutChecker checker(QRect(QPoint(), rec.pageSize), false, rec.printable,
                                                  PrintedOptions(row, rec, env, page));
        const QList<zor::canvas::LayoutFinding> found = checker.Check(rec.pages[page]);
        EXPECT_TRUE(found.isEmpty()) << "page " << page + 1 << " (pixels at " << rec.dpi << " dpi):\n"
                                     << zor::canvas::CLayoutChecker::Describe(found).toStdString();
    }
}

// A sheet of many groups shrinks to the page only down to a readable size (names 8 pt,
// everything else 6.5 pt); the groups that no longer fit go on further pages, whole.
TEST_F(PrintoutFixture, ManyGroupsShrinkOnlyToAReadableSizeAndBreakPagesBetweenGroups)
{
    for (short orientation : {short(DMORIENT_PORTRAIT), short(DMORIENT_LANDSCAPE)}) {
        Made made = DrawSheet(env, ManyGroups);
        auto printer =
            zortest::PdfPrinter(QDir(zortest::PrintFolder(QStringLiteral("layout"))).filePath(u("scratch.pdf")));
        const zortest::RecordedPrint rec = zortest::RecordPrintout(*made.printout, *printer, A4(orientation));
        ASSERT_GT(rec.pages.size(), 1) << "twenty-four groups do not fit one page readably";
        QSet<QString> names;
        for (int k = 0; k < 120; ++k)
            names << Entrant(ManyGroups, k);
        QSet<QString> seen;
        QList<int> groupsOnPage;
        for (const QList<zor::canvas::Recorded>& page : rec.pages) {
            int groups = 0;
            for (const zor::canvas::Recorded& r : page) {
                if (r.shape != zor::canvas::Shape::Text || r.text.trimmed().isEmpty())
                    continue;
                // The size from the line height (Arial's lines are 1.11 of its size; 1.15 errs low).
                const double points = r.size.height() * 72.0 / rec.dpi / 1.15;
                EXPECT_GE(points, 6.0) << r.text.toStdString();
                if (names.contains(r.text)) {
                    EXPECT_GE(points, 7.5) << r.text.toStdString();
                    seen << r.text;
                }
                if (r.text.startsWith(u("Gruppe ")))
                    ++groups;
            }
            groupsOnPage << groups;
        }
        EXPECT_EQ(seen.size(), 120) << "every entrant printed once in full";
        int all = 0;
        for (int g : groupsOnPage)
            all += g;
        EXPECT_EQ(all, 24) << "each group on one page only";
    }
}

// The tournament's name heads the club and competition lists in regular 12 pt;
// the players' printouts set it bold.
TEST_F(PrintoutFixture, TheListsSetTheTournamentsNameRegularThePlayersPrintoutsBold)
{
    const QString name = doc->ConstructTourneyName();
    ASSERT_FALSE(name.isEmpty());
    const struct
    {
        const char* what;
        Made (*make)(Env&);
        bool bold;
    } cases[] = {
        {"competition list", CompetitionList, false},
        {"club list", ClubList, false},
        {"participant list", ParticipantList, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Made made = c.make(env);
        auto printer =
            zortest::PdfPrinter(QDir(zortest::PrintFolder(QStringLiteral("layout"))).filePath(u("scratch.pdf")));
        const zortest::RecordedPrint rec =
            zortest::RecordPrintout(*made.printout, *printer, A4(DMORIENT_PORTRAIT), made.countFlag);
        ASSERT_FALSE(rec.pages.isEmpty());
        std::optional<zor::canvas::Font> font;
        for (const zor::canvas::Recorded& r : rec.pages.first())
            if (r.shape == zor::canvas::Shape::Text && r.text == name && !font)
                font = r.font;
        ASSERT_TRUE(font) << name.toStdString();
        EXPECT_EQ(font->tenthsOfPoint, 120);
        EXPECT_EQ(font->weight > zor::canvas::kNormal, c.bold);
    }
}

// One size per kind of field on a page: the names of a page's referee papers (a pair's, a long
// single's, short ones) in one size and weight, their clubs (the longest among them) in one.
TEST_F(PrintoutFixture, RefereePapersSetEveryNameOfAPageInOneSizeAndEveryClubInOne)
{
    Made made = WithLongClub(env, [](Env& e) {
        return WithLongPairs(e, Ko16, 4, 5, [](Env& in) {
            return WithLongestNames(in, RefereePapers, {EntrantPerson(Ko16, 6), EntrantPerson(Ko16, 8)});
        });
    });
    auto printer = zortest::PdfPrinter(QDir(zortest::PrintFolder(QStringLiteral("layout"))).filePath(u("scratch.pdf")));
    const zortest::RecordedPrint rec = zortest::RecordPrintout(*made.printout, *printer, A4(DMORIENT_PORTRAIT), 1);
    ASSERT_EQ(rec.pages.size(), 1);
    QStringList names = PersonNames() << PairA() << PairB() << longestName() << namesakeA() << namesakeB();
    QStringList clubs = {u(kLongClub), u(kLongestClub)};
    for (const char* club : kClubs)
        clubs << u(club);
    const auto partOf = [](const QStringList& wholes, const QString& text) {
        return text.size() >= 4 && std::any_of(wholes.cbegin(), wholes.cend(), [&text](const QString& w) {
                   return w.contains(text) || text.contains(w);
               });
    };
    QSet<QPair<int, int>> nameFonts, clubFonts;
    int named = 0;
    for (const zor::canvas::Recorded& r : rec.pages.first()) {
        QString text = r.text.trimmed();
        while (text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char(',')))
            text = text.chopped(1).trimmed();
        if (r.shape != zor::canvas::Shape::Text || text.isEmpty())
            continue;
        if (partOf(clubs, text)) {
            clubFonts << qMakePair(r.font.tenthsOfPoint, r.font.weight);
        } else if (partOf(names, text)) {
            nameFonts << qMakePair(r.font.tenthsOfPoint, r.font.weight);
            ++named;
        }
    }
    EXPECT_GE(named, 8) << "every side's names";
    EXPECT_EQ(nameFonts.size(), 1) << "the names of a page in more than one size or weight";
    EXPECT_EQ(clubFonts.size(), 1) << "the clubs of a page in more than one size";
}

QList<LayoutParam> EveryLayout()
{
    QList<LayoutParam> all;
    for (const PrintoutCase& row : kCases)
        for (short orientation : {short(DMORIENT_PORTRAIT), short(DMORIENT_LANDSCAPE)})
            all << LayoutParam{&row, orientation};
    return all;
}

INSTANTIATE_TEST_SUITE_P(A4, PrintoutLayout, ::testing::ValuesIn(EveryLayout()),
                         [](const ::testing::TestParamInfo<LayoutParam>& info) {
                             return std::string(info.param.row->name) +
                                    (info.param.orientation == DMORIENT_LANDSCAPE ? "_Landscape" : "_Portrait");
                         });

class PrintoutPdf : public PrintoutFixture, public ::testing::WithParamInterface<const PrintoutCase*>
{};

TEST_P(PrintoutPdf, PrintsOnA4WithTheNamesInFull)
{
    const PrintoutCase& row = *GetParam();
    if (row.knownFault && row.faultyOn == Both && !RunKnownFaults())
        GTEST_SKIP() << row.knownFault;
    Made made = row.make(env);
    ASSERT_TRUE(made.printout);
    const QString file = QDir(zortest::PrintFolder(QStringLiteral("layout"))).filePath(u(row.name) + u(".pdf"));
    int pages = 0;
    {
        auto printer = zortest::PdfPrinter(file);
        pages = zor::printing::PrintEveryPage(*made.printout, *printer, A4(DMORIENT_AUTO), made.countFlag);
    }
    zortest::KeepPicture(file);
    ASSERT_GT(pages, 0);
    const zortest::PdfFacts facts = zortest::ReadPdf(file);
    EXPECT_EQ(facts.pages, pages);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(30000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("(A4)"))) << out.toStdString();
    const QString text = zortest::PdfText(file).simplified();
    for (const QString& name : row.names)
        EXPECT_TRUE(text.contains(name)) << name.toStdString() << "\n" << text.toStdString();
}

QList<const PrintoutCase*> EveryPrintout()
{
    QList<const PrintoutCase*> all;
    for (const PrintoutCase& row : kCases)
        all << &row;
    return all;
}

INSTANTIATE_TEST_SUITE_P(Pdf, PrintoutPdf, ::testing::ValuesIn(EveryPrintout()),
                         [](const ::testing::TestParamInfo<const PrintoutCase*>& info) {
                             return std::string(info.param->name);
                         });

}  // namespace

namespace {

// zor_sheetrender looks at every page it draws with the layout checker: a
// clean sheet is reported clean, and the file is written either way.
TEST_F(PrintoutFixture, TheSheetRendererChecksThePagesItDraws)
{
    const QString pdf = QDir(zortest::PrintFolder(QStringLiteral("layout"))).filePath(u("render-check.pdf"));
    QString errors, findings;
    QTextStream err(&errors), out(&findings);
    EXPECT_EQ(zor::drawsheets::RunSheetRender({path, u("Herren A Einzel"), pdf}, err, &out), 0)
        << findings.toStdString() << errors.toStdString();
    EXPECT_TRUE(findings.contains(zor::LoadString(IDS_PLAN_TOOL_CHECK_CLEAN))) << findings.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // Wrong arguments: the usage names the check and its exit code.
    errors.clear();
    EXPECT_EQ(zor::drawsheets::RunSheetRender({path}, err, &out), 1);
    EXPECT_TRUE(errors.contains(zor::LoadString(IDS_PLAN_TOOL_CHECK_USAGE))) << errors.toStdString();
}

}  // namespace
