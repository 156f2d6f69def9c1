// Group and Swiss sheets drawn by the sheet renderer tool and on a monitor
// page into pictures: three groups of 4, 4 and 3 with their game lists,
// taken-over results, table and start marks; a Swiss stage of 7 entrants
// over 5 rounds. The pictures hold the colours of the marks; with
// ZOR_SCREENSHOT_DIR set they are kept there to be looked at.

#include "SheetTestUtil.h"
#include "TableSheetTestUtil.h"

#include "drawsheets/GroupSheetPainter.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/ui/SheetRender.h"
#include "foundation/util/Registry.h"
#include "print/PainterCanvas.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

// Compares the lower 24 bits, so the alpha byte of a PNG read back does not matter. A pixel counts
// on an exact match alone and edges blended by antialiasing are left out, so the tests ask for
// lower bounds and not for exact numbers.
int picturesCount(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                ++n;
    return n;
}

class TableSheetPictures : public SheetTest
{
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        CRegistry reg;
        reg.WriteProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("ShowGamesBelow"), 1);
        reg.WriteProfileInt(QStringLiteral("ViewMatchPlan"), QStringLiteral("ShowStartTimes"), 1);
    }

    // An entrant with first name and club, as the entries store them.
    long Player(long comp, long sub, int pos, const char* name, const char* club, Row extra)
    {
        const QString full = QString::fromUtf8(name);
        // The name must hold a comma and one blank: for "Becker, Jonas" the comma is at 6, left(6)
        // gives "Becker" and mid(8) gives "Jonas".
        const qsizetype comma = full.indexOf(QLatin1Char(','));
        const long person = ++nextID;
        Insert(db, "Persons",
               {{"ID", L(person)},
                {"Name", COleVariant(full.left(comma))},
                {"PreName", COleVariant(full.mid(comma + 2))}});
        const long id = ++nextID;
        Row row{{"ID", L(id)},
                {"CompID", L(comp)},
                {"SubCompID", L(sub)},
                {"PartID1", L(person)},
                {"Position", I(pos)},
                {"Name", COleVariant(full + QStringLiteral(" (") + QString::fromUtf8(club) + QLatin1Char(')'))}};
        Insert(db, "CompPlayers", row + extra);
        return id;
    }

    // Three groups of 4, 4 and 3: group 1's first round taken over from an
    // earlier stage, the last rounds open, called to tables or planned.
    long MakeGroups()
    {
        const long comp = Comp("Herren A", kGroupPlan, true, {{"GroupCnt", I(3)}});
        const char* names[3][4] = {{"Becker, Jonas", "Wagner, Lukas", "Schulz, Paul", "Hoffmann, Felix"},
                                   {"Koch, Emil", "Richter, Noah", "Klein, Ben", "Wolf, Elias"},
                                   {"Neumann, Leon", "Schröder, Finn", "Braun, Max", nullptr}};
        const char* clubs[3] = {"TTC Nordstadt", "SV Blau-Weiß Süd", "TV Kirchberg"};
        // Pairs and rounds of a group of four and of three (positions).
        const int four[6][3] = {{1, 4, 1}, {2, 3, 1}, {4, 3, 2}, {1, 2, 2}, {2, 4, 3}, {3, 1, 3}};
        // In both tables a line is first position, second position, round, and each pair of the
        // group occurs once: six games for four entrants, three for three.
        const int three[3][3] = {{2, 3, 1}, {1, 3, 2}, {1, 2, 3}};
        for (int g = 0; g < 3; ++g) {
            const int size = g < 2 ? 4 : 3;
            const long sub = Sub(comp, g + 1, size);
            QList<long> ids;
            for (int pos = 1; pos <= size; ++pos) {
                // Sums by formula, falling with the position: in a group of four, position 1 gets
                // 18:0 sets and 3:0 games, position 4 gets 0:9 and 0:3. They are stored on the
                // entry and are not added up from the games below, which end 3:1 where they are
                // played.
                const int won = (size - pos) * 2, lost = pos - 1;
                Row sums{{"SetsOrGamesWon", I(won * 3)},
                         {"SetsOrGamesLost", I(lost * 3)},
                         {"GamesOrPointsWon", I(won / 2)},
                         {"GamesOrPointsLost", I(lost)},
                         {"Rank", I(pos)}};
                if (pos <= 2)
                    sums << qMakePair(QStringLiteral("CompareFlags"), I(4))
                         << qMakePair(QStringLiteral("DirGamesOrPointsCpWon"), I(pos == 1 ? 1 : 0))
                         << qMakePair(QStringLiteral("DirGamesOrPointsCpLost"), I(pos == 1 ? 0 : 1))
                         << qMakePair(QStringLiteral("BallsOrSetsWon"), I(60 - pos))
                         << qMakePair(QStringLiteral("BallsOrSetsLost"), I(50));
                ids << Player(comp, sub, pos, names[g][pos - 1], clubs[(g + pos) % 3], sums);
            }
            const int games = size == 4 ? 6 : 3;
            for (int i = 0; i < games; ++i) {
                const int* pair = size == 4 ? four[i] : three[i];
                const long a = ids[pair[0] - 1], b = ids[pair[1] - 1];
                const int round = pair[2];
                // Index i is even for the fifth game of a group of four and for the last game of a
                // group of three, so each group has one called game, at tables 3, 4 and 5. The
                // sixth game of groups 1 and 2 has an odd index and becomes a planned one, at
                // tables 7 and 8; group 3 has none.
                if (round == 3 && i % 2 == 0) {
                    Game(sub, round, i + 1, a, b, -1, -1, {{"Table1", L(3 + g)}});
                } else if (round == 3) {
                    Game(sub, round, i + 1, a, b, -1, -1,
                         {{"PlannedTable1", L(7 + g)},
                          {"StartTime", COleVariant(COleDateTime(2026, 12, 14, 15, 30, 0))}});
                } else {
                    Row sets{{"Set1Won", I(11)}, {"Set1Lost", I(7)}, {"Set2Won", I(9)},  {"Set2Lost", I(11)},
                             {"Set3Won", I(11)}, {"Set3Lost", I(5)}, {"Set4Won", I(11)}, {"Set4Lost", I(8)}};
                    // Two games carry the flag, the first round of group 1; the test of the groups
                    // looks for their grey.
                    if (g == 0 && round == 1)
                        sets << qMakePair(QStringLiteral("ResultTakenOver"), COleVariant::Bool(true));
                    Game(sub, round, i + 1, a, b, 3, 1, sets);
                }
            }
        }
        return comp;
    }

    // Seven entrants, five rounds (a circle of eight, the eighth the bye);
    // rounds 1 to 4 played, round 5 called or planned.
    long MakeSwiss()
    {
        const long comp = Comp("Schweizer System", kSwissPlan, true, {{"RoundCnt", I(5)}});
        swissSub = Sub(comp, 0, 7);
        ExecRawOnFile(QStringLiteral("UPDATE SubCompetitions SET RoundCnt = 5 WHERE ID = %1").arg(swissSub));
        const char* names[7] = {"Lange, Mia",  "Krause, Ida", "Vogel, Ella", "Jung, Lina",
                                "Frank, Emma", "Berger, Lea", "Roth, Nele"};
        QList<long> ids;
        for (int i = 0; i < 7; ++i) {
            // Integer division pairs the entrants: 4, 4, 3, 3, 2, 2 and 1 wins for i from 0 to 6,
            // the rest of four games lost. Like the sums of the groups, these do not follow from
            // the games stored below.
            const int wins = 4 - i / 2;
            ids << Player(comp, swissSub, i + 1, names[i], "DJK Eiche",
                          {{"GamesOrPointsWon", I(wins)},
                           {"GamesOrPointsLost", I(4 - wins)},
                           {"RankCode", I(12 - i)},
                           {"Rank", I(i + 1)},
                           {"CompareFlags", I(0x2)},
                           {"FineRankCode", I(40 - i)}});
        }
        for (int r = 0; r < 5; ++r) {
            // Turning the circle by one each round brings new pairs. In round 1 it runs from 0 to
            // 6, giving 0 the bye and 1-6, 2-5, 3-4; in round 2 it starts with 1, giving 1 the bye
            // and 2-0, 3-6, 4-5. The two indices of a pair add up to 2r modulo 7, so no pair meets
            // twice in the five rounds.
            QList<int> circle;
            for (int i = 0; i < 7; ++i)
                circle << (i + r) % 7;
            const int pairs[4][2] = {
                {circle[0], 7}, {circle[1], circle[6]}, {circle[2], circle[5]}, {circle[3], circle[4]}};
            for (int m = 0; m < 4; ++m) {
                const long a = ids[pairs[m][0]];
                // Index 7 is the bye and has no entry in ids, which holds 0 to 6, so it has to
                // become 0 before the lookup.
                const long b = pairs[m][1] == 7 ? 0 : ids[pairs[m][1]];
                // A bye is stored as won 3:0 even in round 5, so just three games stay open there:
                // the second match called to table 2, the third and fourth planned for tables 6
                // and 7.
                if (r < 4 || !b) {
                    Row extra;
                    if (r == 0 && m == 3)
                        extra << qMakePair(QStringLiteral("ResultTakenOver"), COleVariant::Bool(true));
                    Game(swissSub, r + 1, m + 1, a, b, 3, b ? (m + r) % 3 : 0, extra);
                } else if (m == 1) {
                    Game(swissSub, r + 1, m + 1, a, b, -1, -1, {{"Table1", L(2)}});
                } else {
                    Game(swissSub, r + 1, m + 1, a, b, -1, -1,
                         {{"PlannedTable1", L(m + 4)},
                          {"StartTime", COleVariant(COleDateTime(2026, 12, 14, 17, 0, 0))}});
                }
            }
        }
        return comp;
    }

    // Runs the sheet tool on the file at path, with the competition chosen by its name, and reads
    // the PNG back. A failed run is recorded by EXPECT_EQ but does not stop the test; if nothing
    // readable was written the returned image is null, and the callers assert on that.
    QImage Render(const QString& comp, const char* file, const QStringList& extra = {})
    {
        const QString png = QDir(out.path()).filePath(QString::fromLatin1(file));
        QString text;
        QTextStream err(&text);
        EXPECT_EQ(RunSheetRender(QStringList{path, comp, png} + extra, err), 0) << text.toStdString();
        Keep(png);
        return QImage(png);
    }
    void Keep(const QString& file) const
    {
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            const QString target = QDir(dir).filePath(QFileInfo(file).fileName());
            // QFile::copy does not overwrite, so without the remove a picture of an earlier run
            // would stay.
            QFile::remove(target);
            QFile::copy(file, target);
        }
    }

    // Removed with its contents when the fixture object goes, so without ZOR_SCREENSHOT_DIR no
    // picture outlives the test.
    QTemporaryDir out;
    long swissSub = 0;
};

}  // namespace

TEST_F(TableSheetPictures, ThreeGroupsWithGameListsMarksAndTakenOverResults)
{
    const long comp = MakeGroups();
    (void)comp;
    // The fixture lets go of its document before the tool works on the same file, which it is
    // given by path alone.
    doc.reset();
    const QImage image = Render(QStringLiteral("Herren A"), "gruppen-4-4-3.png");
    ASSERT_FALSE(image.isNull());
    // Taken-over results grey, table marks blue, start marks green.
    EXPECT_GT(picturesCount(image, qRgb(128, 128, 128)), 50);
    EXPECT_GT(picturesCount(image, qRgb(0, 0, 255)), 50);
    EXPECT_GT(picturesCount(image, qRgb(128, 255, 128)), 50);
    // Three tables with their game lists below each other.
    EXPECT_GT(image.height(), 3 * 5 * 40);
    // The printer layout into a PDF page.
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("gruppen.pdf"));
    QString text;
    QTextStream err(&text);
    EXPECT_EQ(RunSheetRender({path, QStringLiteral("Herren A"), pdf}, err), 0);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    Keep(pdf);
}

TEST_F(TableSheetPictures, SwissOfSevenOverFiveRounds)
{
    MakeSwiss();
    doc.reset();
    const QImage image = Render(QStringLiteral("Schweizer System"), "schweizer-7x5.png");
    ASSERT_FALSE(image.isNull());
    // Opponent cells green in every round, the called game blue, a taken-over result grey.
    EXPECT_GT(picturesCount(image, qRgb(128, 255, 128)), 7 * 5 * 20);
    EXPECT_GT(picturesCount(image, qRgb(0, 0, 255)), 20);
    EXPECT_GT(picturesCount(image, qRgb(128, 128, 128)), 10);
    // Name column, five rounds of two columns, the sums and the rank.
    EXPECT_GE(image.width(), 300 + 5 * 2 * 40 + 2 * 55 + 50);
}

TEST_F(TableSheetPictures, MonitorPagesOfTheGroups)
{
    const long comp = MakeGroups();
    ASSERT_TRUE(Load(comp));
    // Has to come before the lines below: it fills in the display device, the default parameters
    // and a page of 800 x 600, of which the device and the height are then replaced. The width
    // stays 800.
    ScreenLayout(data, kGroupPlan);
    data.device.m_Device = kMonitor;
    data.device.m_bFitToWindow = true;
    data.choices.m_ShowGamesBelow = 1;
    data.choices.m_ShowStartTimes = 1;
    data.device.m_PageHeight = 900;
    // First and last group of a page, counted from 0: at a height of 900 the first page takes
    // groups 1 and 2, the second takes group 3 alone.
    const QList<std::pair<int, int>> expected{{0, 1}, {2, 2}};
    CSheetPage shown;
    for (int page = 0; page < 2; ++page) {
        QImage image(data.device.m_PageWidth, data.device.m_PageHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The block ends the painter before the image is saved; shown is copied out because
            // the sheet painter goes with it.
            QPainter painter(&image);
            zor::canvas::CPainterCanvas canvas(painter);
            CSheetFonts fonts;
            fonts.Prepare(false, data.device.m_Param);
            CGroupSheetPainter groups(canvas, data, fonts);
            CSheetPage monitorPage;
            monitorPage.monitorPage = page;
            groups.SetPage(monitorPage);
            groups.DrawGroupPlan(QStringLiteral("Herren A"));
            shown = groups.Page();
        }
        EXPECT_EQ(std::pair(shown.firstGroup, shown.lastGroup), expected[page]) << page;
        const QString png = QDir(out.path()).filePath(QStringLiteral("monitor-gruppen-seite%1.png").arg(page + 1));
        ASSERT_TRUE(image.save(png));
        Keep(png);
    }
}
