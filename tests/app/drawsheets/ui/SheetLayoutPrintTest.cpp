// A group sheet of six groups (3 to 8 entries with name and club) and a
// bracket of 32 printed from the draw-sheet view to PDF files on A4, read back
// with pdftotext: every name and set list in full. With ZOR_KEEP_PRINTS set the PDFs and a
// picture of their first page are kept there.

#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "app/drawsheets/ui/SheetViewFixture.h"

#include "drawsheets/MatchplanConfig.h"
#include "foundation/appbase/ZorLibApp.h"
#include "matchadmin/MatchplanParam.h"
#include "printing/PrintRequests.h"
#include "printing/ui/ViewPrinting.h"
#include "support/PdfFiles.h"
#include "support/TextLiteral.h"
#include "ui/CommandIds.h"

#include "ResourceIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace sheetlayoutprint {

using zortest::u;

// The 11 surnames and 13 first names have no common divisor, so a pair repeats only after 143
// entries and the 65 used here all differ. The names are put between single quotes in the SQL, so
// none may contain an apostrophe.
const QStringList kSurnames{u("Becker"),           u("Richter"), u("Werner"),     u("Weber"),
                            u("Schmidt-Hoffmann"), u("Krüger"),  u("Zimmermann"), u("Lange"),
                            u("Hoffmann"),         u("Schäfer"), u("Koch")};
const QStringList kFirstNames{u("Tobias"), u("Florian"),   u("Jonas"), u("Andreas"), u("Maximilian"),
                              u("Lena"),   u("Katharina"), u("Paul"),  u("Sophie"),  u("Leonie"),
                              u("Jan"),    u("Elias"),     u("Marie")};
const QStringList kClubs{u("TTC Grün-Weiß Neustadt"), u("SV Blau-Rot Altdorf 1912"), u("TSV Oberheim"),
                         u("DJK Sportfreunde Mittelstadt")};

// The tests use this to work out the names they look for, so it must match what tournamentSql()
// stores. Entry 14 is "Weber, Florian": 14 % 11 = 3 and 14 % 13 = 1.
QString personName(int i)
{
    return kSurnames[i % kSurnames.size()] + u(", ") + kFirstNames[i % kFirstNames.size()];
}

// Six groups of 3 to 8 in "Herren Einzel", a bracket of 32 with its first
// round played in "Damen Einzel" with its set scores; every entry with a club, seeds in the bracket.
QString tournamentSql()
{
    QStringList sql;
    sql << u(
        "INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneySubTitle, TourneyCity, TourneyYear, "
        "TourneyStartDate, TourneyEndDate) VALUES ('12.0.0.0', 4, 'Vereinsmeisterschaft', '2026', "
        "'Neustadt', '2026', 46151, 46151);");
    sql << u(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, ParticipCnt, Status, RoundCnt, "
        "TourneyStage) VALUES (1, 'Herren Einzel', 'Herren Einzel', 1, 3, 6, 33, 2, NULL, 1),"
        "(2, 'Damen Einzel', 'Damen Einzel', 0, 3, 1, 32, 2, NULL, 1);");
    // Runs on through both competitions: entries 0 to 32 are in the groups, 33 to 64 in the
    // bracket. The tests rely on these ranges.
    int entry = 0;
    // Writes a person and its competition entry under the same ID and returns that ID for the
    // games. seed goes into the SQL as it stands, so it is either a number or the word NULL.
    const auto add = [&](int comp, int sub, int position, const QString& seed) {
        const int id = 100 + entry;
        sql << QStringLiteral("INSERT INTO Persons (ID, Name, PreName) VALUES (%1, '%2', '%3');")
                   .arg(QString::number(id), kSurnames[entry % kSurnames.size()],
                        kFirstNames[entry % kFirstNames.size()]);
        sql << QStringLiteral("INSERT INTO CompPlayers (ID, Name, PartID1, CompID, SubCompID, Position, SetPosition) "
                              "VALUES (%1, '%2 (%3)', %1, %4, %5, %6, %7);")
                   .arg(QString::number(id), personName(entry), kClubs[entry % kClubs.size()], QString::number(comp),
                        QString::number(sub), QString::number(position), seed);
        ++entry;
        return id;
    };
    // Group IDs 11 to 16 with 3, 4, 5, 6, 7 and 8 entries, together the 33 given as ParticipCnt of
    // the competition.
    for (int g = 0; g < 6; ++g) {
        const int size = g + 3;
        sql << QStringLiteral(
                   "INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, FirstPlace, Status) "
                   "VALUES (%1, 1, 'Gruppe %2', %2, %3, 1, 2);")
                   .arg(QString::number(11 + g), QString::number(g + 1), QString::number(size));
        for (int k = 1; k <= size; ++k)
            add(1, 11 + g, k, u("NULL"));
    }
    sql << u("INSERT INTO SubCompetitions (ID, CompID, Name, GroupNum, ParticipCnt, FirstPlace, Status) VALUES "
             "(21, 2, '1', 1, 32, 1, 2);");
    // Entry IDs in the order of their positions, 133 to 164; the games below pick their sides from
    // it by index. Positions 1 to 4 are seeded.
    QList<int> ko;
    for (int p = 1; p <= 32; ++p)
        ko << add(2, 21, p, p <= 4 ? QString::number(p) : u("NULL"));
    // Round 1 takes the IDs 3001 to 3016. Neighbouring positions meet, and two games in a row lead
    // to the same next one: 3001 and 3002 to 3017, 3015 and 3016 to 3024.
    int game = 3001;
    for (int i = 0; i < 16; ++i, ++game)
        sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, "
                              "ResultWon, ResultLost, Set1Won, Set1Lost, Set2Won, Set2Lost, Set3Won, Set3Lost, "
                              "Set4Won, Set4Lost) "
                              "VALUES (%1, 21, 1, %2, %3, %4, %5, 3, 1, 11, 8, 9, 11, 11, 7, 12, 10);")
                   .arg(QString::number(game), QString::number(i + 1), QString::number(ko[2 * i]),
                        QString::number(ko[2 * i + 1]), QString::number(3017 + i / 2));
    // game goes on at 3017, which the WinnerMatchID values above depend on. Every first side won
    // 3:1, so the winners stand at every second place of ko: game 3017 gets ko[0] and ko[2], the
    // winners of 3001 and 3002.
    for (int i = 0; i < 8; ++i, ++game)
        sql << QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID) "
                              "VALUES (%1, 21, 2, %2, %3, %4, %5);")
                   .arg(QString::number(game), QString::number(i + 1), QString::number(ko[4 * i]),
                        QString::number(ko[4 * i + 2]), QString::number(3025 + i / 2));
    return sql.join(QLatin1Char('\n'));
}

class SheetLayoutPrint : public sheetviewtest::SheetViewFixture
{
protected:
    SheetLayoutPrint() : SheetViewFixture(QSize(1400, 900)) {}

    void SetUp() override
    {
        ProgramFixture::SetUp();
        OpenSheetView(zortest::TournamentBuilder(u("Layout.zorx")).Sql(tournamentSql()));
    }

    // The current sheet printed through its menu item into file, in the orientation (0 automatic).
    QString print(const QString& file, int orientation)
    {
        const QString pdf = QDir(zortest::PrintFolder(u("sheetlayout"))).filePath(file);
        // Without this a file from an earlier run could pass for the new print.
        QFile::remove(pdf);
        // Replaces the printers of the print before. The path is captured by value, so the
        // callback does not depend on this function's local variable.
        printers.emplace([pdf] { return pdf; });
        // The answer has to be waiting before the action is triggered, since the dialog is asked
        // for during the print.
        port.AnswerDialog<zor::printing::PrintSetupRequest>(IDOK, [orientation](zor::printing::PrintSetupRequest& r) {
            r.orientation = orientation;
            r.fromPage = 1;
            r.toPage = r.pages;
        });
        QAction* item = frame->Router()->Action(ID_MP_PRINT_PLAN);
        // No menu is opened here that would refresh the item, so its state is brought up to date
        // by hand before it is checked.
        frame->Router()->UpdateAction(item);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        GetZorLibApp()->SetPrinter(nullptr);  // finishes the file
        // Needs the finished file, so it comes after the printer is released.
        zortest::KeepPicture(pdf);
        return pdf;
    }
    // Every page A4, upright or turned (points).
    static bool allA4(const QString& pdf)
    {
        QProcess p;
        // With a page range pdfinfo prints one numbered size line for each page, the form the
        // expression below looks for. The range covers the first 99 pages.
        p.start(u("pdfinfo"), {u("-f"), u("1"), u("-l"), u("99"), pdf});
        p.waitForFinished(30000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression size(u("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)"));
        int pages = 0;
        for (auto it = size.globalMatch(out); it.hasNext(); ++pages) {
            const auto m = it.next();
            // Sorting the two sides lets one comparison serve both orientations. A4 is about 595.3
            // x 841.9 points, and 2 points are allowed for rounding.
            const double a = std::min(m.captured(1).toDouble(), m.captured(2).toDouble());
            const double b = std::max(m.captured(1).toDouble(), m.captured(2).toDouble());
            if (std::abs(a - 595) > 2 || std::abs(b - 842) > 2)
                return false;
        }
        // If pdfinfo could not run or read the file, no line matches and the answer is false
        // rather than true for want of pages.
        return pages > 0;
    }

    // Held as a member so that the printers outlive print() and stay until the next print or the
    // end of the test.
    std::optional<zortest::PdfPrinters> printers;  // the PDF printers of the print last made
};

TEST_F(SheetLayoutPrint, TheGroupSheetPrintsEveryNameAndClubInFullOnA4)
{
    // A fatal failure inside choose() would only leave choose(); the macro ends the test as well.
    ASSERT_NO_FATAL_FAILURE(choose("Herren Einzel", 1));
    const QString pdf = print(u("gruppen.pdf"), 0);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(allA4(pdf));
    const QString text = zortest::PdfText(pdf);
    // The 33 entries of the groups, 3 + 4 + 5 + 6 + 7 + 8.
    for (int i = 0; i < 33; ++i)
        EXPECT_TRUE(text.contains(personName(i))) << personName(i).toStdString();
    for (const QString& club : kClubs)
        EXPECT_TRUE(text.contains(club)) << club.toStdString();
    for (int g = 1; g <= 6; ++g)
        EXPECT_TRUE(text.contains(u("Gruppe %1").arg(g))) << g;
}

// With the layout's Truncate every entrant stands in the bracket: whole, or cut to its column
// with "..." at the end (the seed's number goes with the cut).
TEST_F(SheetLayoutPrint, TheBracketPrintedUprightShowsEveryEntrantWholeOrCutToItsColumn)
{
    ASSERT_NO_FATAL_FAILURE(choose("Damen Einzel", 2));
    const QString pdf = print(u("ko-hoch.pdf"), 1);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(allA4(pdf));
    EXPECT_FALSE(zortest::ReadPdf(pdf).landscape);
    const QString text = zortest::PdfText(pdf);
    QStringList cuts;
    for (const QString& line : text.split(QLatin1Char('\n')))
        for (const QString& part : line.split(u(" / "))) {
            // "Schmidt-Hoff..." is kept as "Schmidt-Hoff". indexOf() gives -1 where nothing was
            // cut, and the limit of 3 also drops parts with hardly any text before the dots.
            const qsizetype cut = part.indexOf(u("..."));
            if (cut >= 3)
                cuts << part.left(cut).trimmed();
        }
    int whole = 0;
    // The bracket's entries follow the 33 of the groups, so they are numbers 33 to 64.
    for (int i = 33; i < 33 + 32; ++i) {
        const QString name = personName(i);
        if (text.contains(name)) {
            ++whole;
            continue;
        }
        // A name not found whole must begin with one of the texts kept from before the dots.
        EXPECT_TRUE(std::any_of(cuts.begin(), cuts.end(), [&](const QString& kept) { return name.startsWith(kept); }))
            << name.toStdString();
    }
    // Names that are all cut would pass the loop, so at least one has to fit its column.
    EXPECT_GT(whole, 0);
}

TEST_F(SheetLayoutPrint, AStoredLayoutSetLaysTheSheetOutAgainWhenTheDialogSaysSoNotWhenItPaints)
{
    using zor::drawsheets::CMatchplanConfig;
    ASSERT_NO_FATAL_FAILURE(choose("Damen Einzel", 2));
    // value() gives a null rectangle for a position that is not there, which the next line rules
    // out; otherwise the comparisons below would say nothing.
    const QRect before = view->Layout().m_PosRects.value(1);
    ASSERT_FALSE(before.isNull());
    CMatchplanConfig config(false);
    config.Open(CMatchplanParam::kKo, 0, CMatchplanParam::kDisplay);
    // Changes the display set of the bracket, the one the open view is laid out with. Apply()
    // returns a text, and an empty one means it was stored.
    config.CurrentPage().param.m_yHeight *= 2;
    config.Edited();
    ASSERT_TRUE(config.Apply().isEmpty());
    // Painting at once and handling waiting events must both leave the old layout alone, although
    // the new set is already stored.
    view->Sheet()->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Layout().m_PosRects.value(1), before);
    // postEvent() takes ownership of the event, so it has to come from new and is not deleted
    // here.
    QCoreApplication::postEvent(view, new QEvent(QEvent::Type(CMatchplanConfig::AppliedEvent())));
    QCoreApplication::processEvents();
    // With rows twice as high the first position moves down, which shows that the sheet was laid
    // out again.
    EXPECT_GT(view->Layout().m_PosRects.value(1).top(), before.top());
    // Removes the set this test stored, so that the doubled height does not stay behind in the
    // settings.
    config.CurrentPage().param.DeleteParam();
}

}  // namespace sheetlayoutprint
