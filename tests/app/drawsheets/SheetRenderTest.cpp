// The sheet renderer tool on fixture files: an undrawn competition shows its
// title and "Noch keine Auslosung durchgeführt", a drawn group stage its
// entries; wrong arguments end with their own codes. The overview drawn on a
// recording canvas places title and text as the sheets do.

#include "SheetTestUtil.h"

#include "canvas/RecordingCanvas.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetOverview.h"
#include "drawsheets/ui/SheetRender.h"
#include "support/TournamentBuilder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <unistd.h>

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

// Only the canvas test compares this text directly; the image tests cannot read letters and count
// coloured pixels instead.
const QString kNotDrawn = QStringLiteral("Noch keine Auslosung durchgeführt");

// Runs the tool inside the test process and returns its exit code. What it would print as errors
// is collected in a string, handed over only if the caller passes a target.
int renderRun(const QStringList& args, QString* errors = nullptr)
{
    QString text;
    QTextStream err(&text);
    const int code = RunSheetRender(args, err);
    err.flush();
    if (errors)
        *errors = text;
    return code;
}

// Counts clearly blue pixels in the rows from top up to, but not including, bottom. Rows past the
// image's end are skipped, so bottom may be larger than the height.
int blueInRows(const QImage& image, int top, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave out pale edge pixels of smoothed letters: pure blue mixed half with
            // white has red and green near 128 and is not counted.
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80)
                ++n;
        }
    return n;
}

// Same row rule as blueInRows, but by brightness. Pure blue has a qGray of about 39 and so counts
// as dark too; a check meant for black text must keep to rows without blue text.
int darkInRows(const QImage& image, int top, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++n;
    return n;
}

// Gives each test its own temporary folder for the drawn files. The folder goes away with the
// fixture, so a picture wanted afterwards has to pass through Keep.
class SheetRender : public SheetTest
{
protected:
    QString Output(const char* name) const { return QDir(out.path()).filePath(QString::fromLatin1(name)); }
    // Does nothing unless the environment variable names a folder. QFile::copy does not replace an
    // existing file, so new pictures need a folder without the old ones.
    void Keep(const QString& file) const
    {
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QFile::copy(file, QDir(dir).filePath(QFileInfo(file).fileName()));
    }
    QTemporaryDir out;
};

}  // namespace

TEST_F(SheetRender, UndrawnCompetitionShowsTitleAndNotDrawnText)
{
    // The file holds a competition row but no sub-competition and no game, which is what makes it
    // undrawn.
    const QString file = zortest::TournamentBuilder(QStringLiteral("Kreis.zorx"))
                             .Sql(QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, CompType, "
                                                 "PlayMode) VALUES (77, 'Herren-Einzel A', 'Herren-Einzel A', 0, 0)"))
                             .Build();
    const QString png = Output("herren.png");
    QString errors;
    ASSERT_EQ(renderRun({file, QStringLiteral("Herren-Einzel A"), png}, &errors), 0) << errors.toStdString();
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    Keep(png);
    // Display layout: the title from 20 px, the blue text one title height (44 px) below.
    EXPECT_GT(darkInRows(image, 20, 44), 100);
    // No blue in the title's rows shows that the blue counted next belongs to the line below it.
    EXPECT_EQ(blueInRows(image, 0, 60), 0);
    // The text starts at 20 + 44 = 64 px, hence the first row.
    EXPECT_GT(blueInRows(image, 64, 100), 100);

    // By number and into a PDF with the printer layout.
    const QString pdf = Output("herren.pdf");
    EXPECT_EQ(renderRun({file, QStringLiteral("77"), pdf}), 0);
    // Only a rough check that a document with content was written; the text inside the PDF is not
    // looked at.
    EXPECT_GT(QFileInfo(pdf).size(), 500);
}

TEST_F(SheetRender, DrawnGroupsListTheirEntries)
{
    const long comp = Comp("Damen B", kGroupPlan, true, {{"GroupCnt", I(2)}});
    const long g1 = Sub(comp, 1, 3);
    const long g2 = Sub(comp, 2, 3);
    for (int i = 1; i <= 3; ++i) {
        Entry(comp, g1, i, QStringLiteral("Erste%1").arg(i).toUtf8().constData());
        Entry(comp, g2, i, QStringLiteral("Zweite%1").arg(i).toUtf8().constData());
    }
    // The fixture lets go of its document before the tool opens the same file by its path; all
    // rows must be entered before this.
    doc.reset();
    const QString png = Output("damen.png");
    ASSERT_EQ(renderRun({path, QStringLiteral("Damen B"), png}), 0);
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    Keep(png);
    // The blue not-drawn text must be missing from the whole sheet, not just from its usual rows.
    EXPECT_EQ(blueInRows(image, 0, image.height()), 0);
    // Two headings and six entries below the title.
    EXPECT_GT(image.height(), 44 + 8 * 40);
    // Row 64 is the end of the title (20 + 44), so the title's own pixels cannot satisfy this
    // check.
    EXPECT_GT(darkInRows(image, 64, image.height()), 500);
}

TEST_F(SheetRender, WrongArgumentsEndWithTheirCodes)
{
    const long comp = Comp("Mixed", kKoPlan, false);
    (void)comp;
    doc.reset();
    // A folder that cannot be written, and a name taken by a folder: the target is blamed, not the suffix.
    const QString locked = Output("gesperrt");
    // The folder can be read and entered but not written to, so creating a file in it fails for an
    // ordinary user.
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    ASSERT_TRUE(QDir().mkdir(Output("ordner.png")));
    const QString suffix = QStringLiteral("muss auf .png oder .pdf enden");
    const QString unwritable = QStringLiteral("kann nicht geschrieben werden");
    // One call of the tool and its expected end: code 1 for a wrong command line, 2 for a file
    // that does not open, 3 for an unknown competition, 4 for a target that cannot be used.
    // notSaid holds a message that would blame the wrong thing.
    struct Case
    {
        const char* what;
        QStringList args;
        int code;
        QString says;
        QString notSaid;
    };
    QList<Case> cases = {
        {"no competition", {path}, 1, QStringLiteral("Aufruf"), unwritable},
        {"an unknown option alone", {QStringLiteral("--bogus")}, 1, QStringLiteral("Aufruf"), unwritable},
        // A wrong command line draws nothing, also where the rest would draw.
        {"an unknown option",
         {path, QStringLiteral("Mixed"), Output("x.png"), QStringLiteral("--bogus")},
         1,
         QStringLiteral("Aufruf"),
         unwritable},
        {"a sub-competition that is no number",
         {path, QStringLiteral("Mixed"), Output("x.png"), QStringLiteral("zwei")},
         1,
         QStringLiteral("Aufruf"),
         unwritable},
        {"a page without its number",
         {path, QStringLiteral("Mixed"), Output("x.png"), QStringLiteral("--page")},
         1,
         QStringLiteral("Aufruf"),
         unwritable},
        {"other suffix", {path, QStringLiteral("Mixed"), Output("x.gif")}, 4, suffix, unwritable},
        {"missing folder", {path, QStringLiteral("Mixed"), Output("fehlt/x.png")}, 4, unwritable, suffix},
        {"a folder's name", {path, QStringLiteral("Mixed"), Output("ordner.png")}, 4, unwritable, suffix},
        {"missing file",
         {Output("fehlt.zorx"), QStringLiteral("Mixed"), Output("x.png")},
         2,
         QStringLiteral("geöffnet"),
         unwritable},
        // A name is only compared, never part of a query.
        {"no such competition",
         {path, QStringLiteral("x' Or 1=1 Or Name='"), Output("x.png")},
         3,
         QStringLiteral("nicht vorhanden"),
         unwritable},
    };
    // Root writes into any folder.
    if (::geteuid() != 0)
        cases.append({"read-only folder",
                      {path, QStringLiteral("Mixed"), QDir(locked).filePath(QStringLiteral("x.pdf"))},
                      4,
                      unwritable,
                      suffix});
    // EXPECT rather than ASSERT lets the remaining cases run after a failure; the case's text
    // tells which one failed.
    for (const Case& c : cases) {
        QString errors;
        EXPECT_EQ(renderRun(c.args, &errors), c.code) << c.what;
        EXPECT_TRUE(errors.contains(c.says)) << c.what << ": " << errors.toStdString();
        EXPECT_FALSE(errors.contains(c.notSaid)) << c.what << ": " << errors.toStdString();
    }
    // The cases ending with 1, 2 or 3 that name a target all name x.png, so one look at the end
    // covers them together.
    EXPECT_FALSE(QFileInfo::exists(Output("x.png")));
    // Write permission is given back before the temporary folder is cleared, because files inside
    // a folder without it could not be removed.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(SheetOverview, NotDrawnTextUnderTheTitleInBlue)
{
    // The same layout is checked for display and printer, which differ in parameters, fonts and
    // the direction of the y axis.
    for (bool printing : {false, true}) {
        CMatchPlanData d;
        // Only the play mode is set; with no groups or games filled in, the overview has to fall
        // back to the not-drawn text.
        d.facts.m_PlayMode = kKoPlan;
        d.device.m_Param.GetDefParam(0, 0, printing ? 1 : 0);
        // The texts are centred, so a width of 1000 puts both anchors at x = 500 below.
        d.device.m_PageWidth = 1000;
        CSheetFonts fonts;
        fonts.Prepare(printing, d.device.m_Param);
        zor::canvas::CRecordingCanvas canvas(
            10, 20,
            printing ? zor::canvas::CCanvasMapping::Metric(zor::canvas::Unit::TenthMm, 300, 300)
                     : zor::canvas::CCanvasMapping::Device());
        DrawSheetOverview(canvas, d, fonts, QStringLiteral("Herren"));
        const auto* title = canvas.FindText(QStringLiteral("Herren"));
        const auto* text = canvas.FindText(kNotDrawn);
        ASSERT_TRUE(title && text);
        // In the metric mapping y grows upwards, so positions further down the page are negative;
        // in device pixels they are positive.
        const int sign = printing ? -1 : 1;
        EXPECT_EQ(title->anchor, QPoint(500, sign * d.device.m_Param.m_yTopOfs));
        EXPECT_EQ(text->anchor, QPoint(500, sign * (d.device.m_Param.m_yTopOfs + d.device.m_Param.m_yTitleHeight)));
        EXPECT_EQ(text->colour, zor::canvas::Rgb(0, 0, 255));
        // 160 tenths are 16 points, expected on both devices.
        EXPECT_EQ(title->font.tenthsOfPoint, 160);
    }
}

TEST(SheetFonts, OneCacheEntryPerFaceHeightWeightAndDevice)
{
    CSheetFonts fonts;
    const zor::canvas::Font& a = fonts.GetFont(false, 110, 700, QStringLiteral("Arial"));
    EXPECT_EQ(a.tenthsOfPoint, 110);
    // Asking again with the same four values must find the first entry, so the count stays 1.
    fonts.GetFont(false, 110, 700, QStringLiteral("Arial"));
    EXPECT_EQ(fonts.CacheSize(), 1);
    fonts.GetFont(true, 110, 700, QStringLiteral("Arial"));
    // The face name is compared with its case: "arial" is a third entry beside "Arial" for the
    // display and "Arial" for the printer.
    fonts.GetFont(false, 110, 700, QStringLiteral("arial"));
    EXPECT_EQ(fonts.CacheSize(), 3);
    CMatchplanParam p;
    p.GetDefParam(0, 0, 0);
    fonts.Prepare(false, p);
    EXPECT_EQ(fonts.BoldName.tenthsOfPoint, p.m_Name.height);
    // The bold name font mixes two settings: its height comes from the name, its weight from the
    // title.
    EXPECT_EQ(fonts.BoldName.weight, p.m_Title.weight);
    // The club font's height lies halfway between the club and name heights.
    EXPECT_EQ(fonts.ClubName.tenthsOfPoint, (p.m_Club.height + p.m_Name.height) / 2);
    const int made = fonts.CacheSize();
    fonts.Prepare(false, p);
    // A second Prepare with unchanged parameters must be served wholly from the cache.
    EXPECT_EQ(fonts.CacheSize(), made);
}

namespace {

// Adds whole brackets to the render fixture. A test enters competition, entries and games, then
// resets doc, and only then calls Render, which has the tool open the file at path.
class EliminationRender : public SheetRender
{
protected:
    // A single-elimination field from its first-round slots (0 a bye): every
    // game of a round up to `played` won by its first side, a bye's entrant
    // moved on; with third place the semi-final losers meet in round -R.
    // firstLosers: the games the first round's losers go to (a placement bracket's).
    void KoField(long sub, const QList<long>& firstRound, bool third, int played, const QList<long>& firstLosers = {})
    {
        // The same value 1 goes into every game before the last round; it says that the winner
        // leads on, not to which game.
        const Row leadOn{{"WinnerMatchID", L(1)}};
        QList<long> cur = firstRound;
        QList<long> semiLosers;
        int R = 0;
        // R becomes the smallest number of rounds whose bracket holds all slots: 8 slots give 3,
        // 64 give 6.
        while ((1 << R) < firstRound.size())
            ++R;
        for (int r = 1; r <= R; ++r) {
            QList<long> next;
            for (int j = 0; j < cur.size() / 2; ++j) {
                const long a = cur[2 * j], b = cur[2 * j + 1];
                Row extra = r < R ? leadOn : Row{};
                // A placement bracket's game takes precedence in round 1; the third-place mark is
                // for the round before the last, so with eight slots the two fall in rounds 1 and
                // 2.
                if (r == 1 && j < firstLosers.size())
                    extra << qMakePair(QStringLiteral("LooserMatchID"), L(firstLosers[j]));
                else if (third && r == R - 1)
                    extra << qMakePair(QStringLiteral("LooserMatchID"), L(1));
                // A game with an empty side is never played and is stored with -1 for both scores.
                const bool play = a && b && r <= played;
                Game(sub, r, j + 1, a, b, play ? 3 : -1, play ? 1 : -1, extra);
                // A played game passes on its first side, an open one 0, and a bye its only
                // entrant. Since 0 means both open and bye, a field with byes needs round 1
                // played; otherwise an entrant would walk past an undecided game.
                next << (a && b ? (play ? a : 0) : (a ? a : b));
                if (r == R - 1)
                    semiLosers << (play ? b : 0);
            }
            cur = next;
        }
        // With eight slots this is round -3. The losers are known once the semi-finals are played,
        // but the result 3:2 is entered only if the final's round is played too.
        if (third && R >= 2)
            Game(sub, -R, 1, semiLosers.value(0), semiLosers.value(1), played >= R ? 3 : -1, played >= R ? 2 : -1);
    }

    // Names and positions count from 1, the returned list from 0: "Fuenf1" is the list's element
    // 0.
    QList<long> Entries(long comp, long sub, int n, const char* prefix)
    {
        QList<long> e;
        for (int i = 1; i <= n; ++i)
            e << Entry(comp, sub, i, (QString::fromLatin1(prefix) + QString::number(i)).toUtf8().constData(),
                       {{"SetPosition", I(i)}});
        return e;
    }
    // Extra arguments follow the target, such as a sub-competition's number or a page option. A
    // failure is noted but does not stop the test; the code is returned for callers that cannot go
    // on without the file.
    int Render(const char* comp, const char* file, QStringList more = {})
    {
        const QString out = Output(file);
        QString errors;
        const int code = renderRun(QStringList{path, QString::fromUtf8(comp), out} + more, &errors);
        EXPECT_EQ(code, 0) << comp << " " << errors.toStdString();
        if (code == 0)
            Keep(out);
        return code;
    }
};

}  // namespace

TEST_F(EliminationRender, KoAndDoubleKoSheetsPageByPage)
{
    // Five entrants in a bracket of eight: three byes.
    const long five = Comp("KO fünf", kKoPlan, true);
    const long fiveSub = Sub(five, 0, 5);
    const QList<long> f = Entries(five, fiveSub, 5, "Fuenf");
    // Only the second game has two sides: f[3] beats f[4], and then meets f[0], who had a bye.
    // That second round stays open.
    KoField(fiveSub, {f[0], 0, f[3], f[4], f[2], 0, f[1], 0}, false, 1);
    // Eight with third place, all played; the quarter-final losers play for places 5 to 8.
    const long eight = Comp("KO acht", kKoPlan, true, {{"Match3rdRank", COleVariant::Bool(true)}});
    const long main = Sub(eight, 0, 8, "Hauptfeld");
    const long place = ++nextID;
    Insert(db, "SubCompetitions",
           {{"ID", L(place)},
            {"CompID", L(eight)},
            {"ParticipCnt", I(4)},
            {"Name", T("5.-8. Platz")},
            {"FirstPlace", I(5)},
            {"RefSubCompID", L(main)}});
    const QList<long> a = Entries(eight, main, 8, "Acht");
    // The placement games come before the main field because KoField needs their IDs for the
    // losers. The first two games' losers, a[1] and a[3], meet in p1; a[5] and a[7] meet in p2,
    // still open.
    const long p1 = Game(place, 1, 1, a[1], a[3], 3, 2, {{"WinnerMatchID", L(1)}});
    const long p2 = Game(place, 1, 2, a[5], a[7], -1, -1, {{"WinnerMatchID", L(1)}});
    Game(place, 2, 1, a[1], 0);
    KoField(main, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]}, true, 3, {p1, p1, p2, p2});
    // Sixty-four, three rounds played.
    const long big = Comp("KO 64", kKoPlan, true);
    const long bigSub = Sub(big, 0, 64);
    // Three rounds reduce 64 to 8, so round 4 shows its entrants without results and later rounds
    // are empty.
    KoField(bigSub, Entries(big, bigSub, 64, "Teilnehmer"), false, 3);
    doc.reset();

    // Printed pages of 16 positions and 4 rounds.
    CMatchplanParam printer;
    printer.ReadParam(CMatchplanParam::kKo, 0, CMatchplanParam::kPrinter, 100, 100);
    printer.m_PosPerPage1 = 16;
    printer.m_RndPerPage1 = 4;
    printer.m_PosPerPageFit = printer.m_RndPerPageFit = 0;
    // The tool runs with the stored settings, so the page-by-page checks below make sense only if
    // they were saved.
    ASSERT_TRUE(printer.WriteParam());

    Render("KO fünf", "ko-5-byes.png");
    Render("KO acht", "ko-8-third.png");
    Render("KO acht", "ko-8-placement-5-8.png", {QString::number(place)});
    Render("KO acht", "ko-8-third-page1.png", {QStringLiteral("--seite"), QStringLiteral("1")});
    Render("KO 64", "ko-64.png");
    ASSERT_EQ(Render("KO 64", "ko-64-page5.pdf", {QStringLiteral("--seite"), QStringLiteral("5")}), 0);
    Render("KO 64", "ko-64-all.pdf");
    // The page option is taken in both spellings, --seite and --page.
    Render("KO 64", "ko-64-page5.png", {QStringLiteral("--page"), QStringLiteral("5")});
    QImage page5(Output("ko-64-page5.png"));
    ASSERT_FALSE(page5.isNull());
    EXPECT_GT(darkInRows(page5, 0, page5.height()), 2000);
    // The comparison shows that leaving out the page option prints more than the one page.
    EXPECT_GT(QFileInfo(Output("ko-64-all.pdf")).size(), QFileInfo(Output("ko-64-page5.pdf")).size());

    QString errors;
    // A page beyond the last one counts as a wrong argument and is named in the message.
    EXPECT_EQ(
        renderRun({path, QStringLiteral("KO 64"), Output("x.pdf"), QStringLiteral("--seite"), QStringLiteral("40")},
                  &errors),
        1);
    EXPECT_TRUE(errors.contains(QStringLiteral("keine Seite 40"))) << errors.toStdString();
    EXPECT_EQ(renderRun({path, QStringLiteral("KO 64"), Output("x.pdf"), QStringLiteral("--seite")}), 1);
}

TEST_F(EliminationRender, DoubleEliminationWinnersAndLosersPages)
{
    const long comp = Comp("Doppel-KO acht", kDoubleKoPlan, true, {{"MatchesForRanks", I(1)}});
    const long sub = Sub(comp, 0, 8);
    const QList<long> s = Entries(comp, sub, 8, "Doppel");
    // The leading 0 lets e[1] to e[8] match the names "Doppel1" to "Doppel8".
    QList<long> e{0};
    e << s;
    Game(sub, 1, 1, e[1], e[2], 3, 0);
    Game(sub, 1, 2, e[3], e[4], 3, 0);
    Game(sub, 1, 3, e[5], e[6], 3, 0);
    Game(sub, 1, 4, e[7], e[8], 3, 0);
    Game(sub, 2, 1, e[1], e[3], 3, 1);
    Game(sub, 2, 2, e[5], e[7], 3, 1);
    Game(sub, 3, 1, e[1], e[5], 3, 2);
    // Negative rounds are the losers' side. The beaten of round 1 start here; those of round 2
    // join in -2 crosswise, so e[2] meets e[7] and e[6] meets e[3]. e[5], beaten in round 3, joins
    // in -4.
    Game(sub, -1, 1, e[2], e[4], 3, 0);
    Game(sub, -1, 2, e[6], e[8], 3, 0);
    Game(sub, -2, 1, e[2], e[7], 0, 3);
    Game(sub, -2, 2, e[6], e[3], 0, 3);
    Game(sub, -3, 1, e[7], e[3], 3, 1);
    Game(sub, -4, 1, e[7], e[5], 3, 2);
    // e[7] comes from the losers' side and wins this final 3:1, which gives e[1] a first defeat
    // and makes the second final, 102, necessary.
    Game(sub, 101, 1, e[1], e[7], 1, 3);
    Game(sub, 102, 1, e[1], e[7], 3, 0);
    // Ranking games of the early losers: those beaten in -1 meet in -101, those beaten in -2 in
    // -102, which is still running on table 4.
    Game(sub, -101, 1, e[4], e[8], 3, 2);
    Game(sub, -102, 1, e[2], e[6], -1, -1, {{"Table1", L(4)}});
    doc.reset();

    CMatchplanParam printer;
    printer.ReadParam(CMatchplanParam::kDoubleKo, 0, CMatchplanParam::kPrinter, 100, 100);
    printer.m_PosPerPage1 = 8;
    printer.m_RndPerPage1 = 4;
    printer.m_PosPerPageFit = printer.m_RndPerPageFit = 0;
    ASSERT_TRUE(printer.WriteParam());

    Render("Doppel-KO acht", "dko-8.png");
    Render("Doppel-KO acht", "dko-8.pdf");
    // Each page is also drawn alone, so that Keep can store it as a separate picture.
    for (int page = 1; page <= 4; ++page)
        Render("Doppel-KO acht", QStringLiteral("dko-8-page%1.png").arg(page).toUtf8().constData(),
               {QStringLiteral("--seite"), QString::number(page)});
    QImage screen(Output("dko-8.png"));
    ASSERT_FALSE(screen.isNull());
    // A rough lower limit only; it fails if the screen sheet shrinks to a few columns.
    EXPECT_GT(screen.width(), 800);
}
