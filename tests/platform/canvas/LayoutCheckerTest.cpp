// The layout checker on pages drawn on the recording canvas (letters 20
// wide, lines 40 high, 0.1 mm with y up): each fault it knows, found and
// named, and a clean page passing; with the options of a canvas whose text
// boxes hold just the letters and whose full names and clubs are known, of
// the readable floors and the paper's unprinted edge, and of one size for
// each kind of field on a page.

#include "canvas/LayoutChecker.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace zor::canvas;

struct CheckerCase
{
    const char* name;
    std::function<void(CRecordingCanvas&)> draw;
    QList<LayoutFinding::Kind> expected;  // empty: a clean page
    const char* named;                    // a text the description names
    QRect printable = QRect();            // inside the margins (empty: the page)
    LayoutCheckOptions options = {};
};

const TextAlign kTopLeft{HAlign::Left, VAlign::Top};

// Options of a canvas whose text boxes hold just the letters, with the
// full names known: at the smallest font a letter is `letter` wide.
LayoutCheckOptions Tight(int letter = 0)
{
    LayoutCheckOptions o;
    o.tightBoxes = true;
    o.textsInsidePrintable = true;
    if (letter > 0) {
        o.fullTexts = {QStringLiteral("Werner, Jonas"), QStringLiteral("Becker, Tobias")};
        o.smallestWidth = [letter](const QString& full, const Recorded&) { return int(full.size()) * letter; };
    }
    return o;
}

// The readable floors (names 8 pt, other text 6.5 pt) with the names known,
// and texts kept 5 mm from the paper's edge.
LayoutCheckOptions Readable()
{
    LayoutCheckOptions o;
    o.names = {QStringLiteral("Becker, Tobias"), QStringLiteral("Werner, Jonas")};
    o.smallestName = 80;
    o.smallestText = 65;
    o.paperEdge = 50;
    return o;
}

LayoutCheckOptions Fixed(LayoutCheckOptions o)
{
    o.fixedFrames = true;
    return o;
}

// The names known as names too (a name may go on on a second line).
LayoutCheckOptions Named(LayoutCheckOptions o)
{
    o.names = o.fullTexts;
    return o;
}

// Namesakes parting late: "Becker, To..." stands for either.
LayoutCheckOptions Namesakes()
{
    LayoutCheckOptions o = Tight(18);
    o.fullTexts = {QStringLiteral("Becker, Tobias-Alexander"), QStringLiteral("Becker, Tom")};
    return o;
}

// The clubs known too: a text cut inside one stands for the text with the club whole.
LayoutCheckOptions Clubs(LayoutCheckOptions o)
{
    o.clubs = {QStringLiteral("TTC Blau-Weiß Grün-Gold"), QStringLiteral("TSV Neustadt Ost")};
    return o;
}

// Names and clubs each held to one size a page.
LayoutCheckOptions OneSize()
{
    LayoutCheckOptions o = Clubs(LayoutCheckOptions{});
    o.names = {QStringLiteral("Becker, Tobias"), QStringLiteral("Werner, Jonas")};
    o.oneSizePerKind = true;
    return o;
}

// A bracket's last column at the printable area's right edge (1750): the winner's name cut on
// the line it stands on (1500 to 1750), the rows above and below it as given.
void CutWinner(CRecordingCanvas& c, const QString& above, const QString& below)
{
    c.Line(QPoint(1500, -500), QPoint(1750, -500));
    c.Text(QPoint(1510, -460), QStringLiteral("Becker, T..."), kTopLeft);  // to 1730
    if (!above.isEmpty())
        c.Text(QPoint(1510, -420), above, kTopLeft);
    if (!below.isEmpty())
        c.Text(QPoint(1510, -505), below, kTopLeft);
}

Font Sized(int tenthsOfPoint)
{
    Font f;
    f.tenthsOfPoint = tenthsOfPoint;
    return f;
}

// A table row from x 100 to right: the name's column ends at 370, the club's, which its club
// fills, at 700; from there columns of 200 with a text of 180 each.
void CutNameInARow(CRecordingCanvas& c, int right)
{
    c.Rectangle(100, -100, right, -160);
    c.Line(QPoint(370, -100), QPoint(370, -160));
    c.Text(QPoint(120, -110), QStringLiteral("Becker, T..."), TextAlign{HAlign::Left, VAlign::Top});      // to 360
    c.Text(QPoint(380, -110), QStringLiteral("TSV Neustadt Ost"), TextAlign{HAlign::Left, VAlign::Top});  // to 700
    for (int x = 700; x + 200 <= right; x += 200) {
        c.Line(QPoint(x, -100), QPoint(x, -160));
        c.Text(QPoint(x + 10, -110), QStringLiteral("3:1 (11:8"), TextAlign{HAlign::Left, VAlign::Top});
    }
}

// The pair of the rows of pairs, and a team.
LayoutCheckOptions Pairs()
{
    LayoutCheckOptions o;
    o.pairs = {{QStringLiteral("Becker, Tobias"), QStringLiteral("Werner, Jonas")}};
    o.teams = {QStringLiteral("TTC Blau-Weiß Neustadt")};
    return o;
}

// A column at x 100 whose width (and the size of its texts) a printout's rules fix.
LayoutCheckOptions InColumn(LayoutCheckOptions o, int width, int tenthsOfPoint = 100)
{
    o.fixedColumns = {FixedColumn{100, width, tenthsOfPoint}};
    return o;
}

// Texts, each closed in a frame just as wide (no room beside it), one below the other from y 100.
void Framed(CRecordingCanvas& c, const QStringList& texts)
{
    int y = 100;
    for (const QString& t : texts) {
        c.Rectangle(100, -y, 100 + 20 * int(t.size()) + 20, -(y + 60));
        c.Text(QPoint(110, -(y + 10)), t, TextAlign{HAlign::Left, VAlign::Top});
        y += 60;
    }
}

const CheckerCase kCases[] = {
    {"ACleanTable",
     [](CRecordingCanvas& c) {
         c.Rectangle(100, -100, 1100, -300);
         c.Line(QPoint(600, -100), QPoint(600, -300));
         c.Line(QPoint(100, -200), QPoint(1100, -200));
         c.Text(QPoint(120, -110), QStringLiteral("Becker, Tobias"), kTopLeft);  // 280 wide
         c.Text(QPoint(620, -110), QStringLiteral("TTC"), kTopLeft);
         c.Text(QPoint(120, -210), QStringLiteral("Werner, Jonas"), kTopLeft);
         c.Text(QPoint(1080, -210), QStringLiteral("3:1"), TextAlign{HAlign::Right, VAlign::Top});
         // A name shortened where its column ends.
         c.Text(QPoint(620, -210), QStringLiteral("Sportverein ..."), kTopLeft);  // 300 wide, to 920
         c.Line(QPoint(940, -200), QPoint(940, -300));
         // Underlined: the line at the text's lower edge.
         c.Text(QPoint(120, -400), QStringLiteral("Platz"), kTopLeft);
         c.Line(QPoint(120, -440), QPoint(220, -440));
     },
     {},
     nullptr},
    {"TwoNamesRunIntoEachOther",
     [](CRecordingCanvas& c) {
         c.Text(QPoint(100, -100), QStringLiteral("Richter, Florian"), kTopLeft);  // to 420
         c.Text(QPoint(350, -110), QStringLiteral("SV Blau"), kTopLeft);
     },
     {LayoutFinding::Overlap},
     "Richter, Florian"},
    {"TwoRowsTooLowForTheirLines",
     [](CRecordingCanvas& c) {
         c.Text(QPoint(100, -100), QStringLiteral("Weber, Andreas"), kTopLeft);
         c.Text(QPoint(100, -115), QStringLiteral("TSV Rot"), kTopLeft);
     },
     {LayoutFinding::Overlap},
     "TSV Rot"},
    {"ASetListRunsAcrossABracketLine",
     [](CRecordingCanvas& c) {
         c.Text(QPoint(100, -100), QStringLiteral("3:1 (11:8, 9:11)"), kTopLeft);  // to 420
         c.Line(QPoint(300, -50), QPoint(300, -300));
     },
     {LayoutFinding::CrossesLine},
     "3:1 (11:8, 9:11)"},
    {"ARowRuleThroughTheMiddleOfAName",
     [](CRecordingCanvas& c) {
         c.Text(QPoint(100, -100), QStringLiteral("Bälle +5"), kTopLeft);
         c.Rectangle(50, -80, 600, -120);
     },
     {LayoutFinding::CrossesLine},
     "Bälle +5"},
    {"ATextOffTheRightEdge",
     [](CRecordingCanvas& c) { c.Text(QPoint(1900, -100), QStringLiteral("Vereinsmeister"), kTopLeft); },
     {LayoutFinding::OutsidePage},
     "Vereinsmeister"},
    {"ALineBelowThePage",
     [](CRecordingCanvas& c) { c.Line(QPoint(100, -2800), QPoint(100, -3000)); },
     {LayoutFinding::OutsidePage},
     "<shape"},
    {"ANameShortenedThoughItsBoxHasRoom",
     [](CRecordingCanvas& c) {
         c.Rectangle(100, -100, 1500, -160);
         c.Text(QPoint(120, -110), QStringLiteral("Becker, Tobi..."), kTopLeft);  // to 420, room to 1500
     },
     {LayoutFinding::ShortenedWithRoom},
     "Becker, Tobi..."},
    {"ANameShortenedAtTheMarginHasNoRoomLeft",
     [](CRecordingCanvas& c) { c.Text(QPoint(1500, -110), QStringLiteral("Becker, Tobi..."), kTopLeft); },  // to 1800
     {},
     nullptr,
     QRect(100, 100, 1720, 2670)},
    {"ANameStandingOnALineHasTheLineAsItsRoom",
     [](CRecordingCanvas& c) {
         c.Text(QPoint(120, -110), QStringLiteral("Becker, To..."), kTopLeft);  // to 380
         c.Line(QPoint(100, -150), QPoint(400, -150));
     },
     {},
     nullptr},
    {"ALineThroughTheTopOfALetterBox",
     [](CRecordingCanvas& c) {
         c.Text(QPoint(100, -100), QStringLiteral("Platz 3"), kTopLeft);  // 100 to 140 high
         c.Line(QPoint(50, -105), QPoint(400, -105));
     },
     {LayoutFinding::CrossesLine},
     "Platz 3",
     QRect(),
     Tight()},
    {"AFootAboveTheMargin",
     [](CRecordingCanvas& c) { c.Text(QPoint(800, -2790), QStringLiteral("Seite 1"), kTopLeft); },
     {LayoutFinding::OutsidePrintable},
     "Seite 1",
     QRect(100, 100, 1800, 2670),
     Tight()},
    {"ANameCutThoughItFitsAtTheSmallestFont",
     [](CRecordingCanvas& c) {
         c.Rectangle(100, -100, 400, -160);
         c.Text(QPoint(120, -110), QStringLiteral("Becker, To..."), kTopLeft);  // to 380 of 400
     },
     {LayoutFinding::ShortenedWithRoom},
     "Becker, Tobias",
     QRect(),
     Tight(18)},  // 14 letters: 252 of the 280 from its start
    // The page ends with its box: nowhere to go.
    {"ANameCutThatIsTooLongEvenAtTheSmallestFont",
     [](CRecordingCanvas& c) {
         c.Rectangle(100, -100, 400, -160);
         c.Text(QPoint(120, -110), QStringLiteral("Becker, To..."), kTopLeft);
     },
     {},
     nullptr,
     QRect(0, 0, 400, 2870),
     Tight(21)},  // 294
    // 252 wide at the smallest font, 250 in its column: the 2 it lacks are free at the line's end.
    {"ANameCutInItsColumnWhileThePageIsEmptyBesideTheTable",
     [](CRecordingCanvas& c) { CutNameInARow(c, 700); },
     {LayoutFinding::ShortenedWithPageRoom},
     "Becker, Tobias",
     QRect(100, 100, 1800, 2670),
     Tight(18)},
    {"ANameCutInATableAcrossThePage",
     [](CRecordingCanvas& c) { CutNameInARow(c, 1900); },
     {},
     nullptr,
     QRect(100, 100, 1800, 2670),
     Tight(18)},
    // The row above fills a last column this row leaves empty: that room is the column's.
    {"ANameCutBesideACellLeftEmpty",
     [](CRecordingCanvas& c) {
         c.Text(QPoint(120, -50), QStringLiteral("Werner, Jonas"), kTopLeft);
         c.Text(QPoint(1700, -50), QStringLiteral("3:1 (11:8)"), kTopLeft);  // to the margin
         CutNameInARow(c, 700);
     },
     {},
     nullptr,
     QRect(100, 0, 1800, 2770),
     Tight(18)},
    // A referee paper: the frame is the form's edge, the page's room beside it is not the name's.
    {"ANameCutInAFormOfFixedSize",
     [](CRecordingCanvas& c) { CutNameInARow(c, 700); },
     {},
     nullptr,
     QRect(100, 100, 1800, 2670),
     Fixed(Tight(18))},
    // The sums columns of its table keep more than their heading needs: the name column could have it.
    {"ANameCutBesideColumnsWithRoomToSpare",
     [](CRecordingCanvas& c) {
         c.Rectangle(100, -100, 930, -200);
         c.Line(QPoint(100, -150), QPoint(930, -150));
         for (int x : {330, 630})
             c.Line(QPoint(x, -100), QPoint(x, -200));
         c.Text(QPoint(120, -155), QStringLiteral("Becker,..."), kTopLeft);  // to 320 of 330
         c.Text(QPoint(480, -105), QStringLiteral("Sätze"), TextAlign{HAlign::Centre, VAlign::Top});
         c.Text(QPoint(780, -105), QStringLiteral("Spiele"), TextAlign{HAlign::Centre, VAlign::Top});
     },
     {LayoutFinding::ShortenedWithPageRoom},
     "free in the columns beside it",
     QRect(100, 100, 830, 2670),
     Tight(18)},
    // A frame of a fixed size two lines high holds the name on two lines.
    {"ANameCutInAFrameWithRoomForASecondLine",
     [](CRecordingCanvas& c) {
         c.Rectangle(100, -100, 300, -300);
         c.Text(QPoint(110, -110), QStringLiteral("Becker..."), kTopLeft);  // to 290
     },
     {LayoutFinding::ShortenedWithRoom},
     "fits on two lines",
     QRect(),
     Fixed(Tight(18))},
    // "Becker, Tobias" (252 at the floor) lacks 12 in its 240 and nothing is free at the line's end,
    // but the page is free above the name: it goes on on a second line there.
    {"AWinnersNameCutWithTheLineAboveItFree",
     [](CRecordingCanvas& c) { CutWinner(c, QString(), QStringLiteral("3:1 (11:8)")); },
     {LayoutFinding::ShortenedWithPageRoom},
     "fits on two lines, the line beside it free",
     QRect(100, 100, 1650, 2670),
     Named(Tight(18))},
    {"AWinnersNameCutWithTheLineBelowItFree",
     [](CRecordingCanvas& c) { CutWinner(c, QStringLiteral("Finale"), QString()); },
     {LayoutFinding::ShortenedWithPageRoom},
     "fits on two lines, the line beside it free",
     QRect(100, 100, 1650, 2670),
     Named(Tight(18))},
    // Texts above and below: no room for a second line; cut as it must be.
    {"AWinnersNameCutBetweenTexts",
     [](CRecordingCanvas& c) { CutWinner(c, QStringLiteral("Finale"), QStringLiteral("3:1 (11:8)")); },
     {},
     nullptr,
     QRect(100, 100, 1650, 2670),
     Named(Tight(18))},
    // A cut text that may stand for either namesake stands for the one most easily whole.
    {"ANamesakeCutThoughTheShorterNameFits",
     [](CRecordingCanvas& c) {
         c.Rectangle(100, -100, 400, -160);
         c.Text(QPoint(110, -110), QStringLiteral("Becker, To..."), kTopLeft);  // to 350, room to 400
     },
     {LayoutFinding::ShortenedWithRoom},
     "\"Becker, Tom\" fits in 290",
     QRect(),
     Namesakes()},
    // A club cut in its column (to 400) while the page is empty beside the table: its 23 letters
    // (414 at the floor) lack 134, free at the line's end. Not known as a club, the cut went unseen.
    {"AClubCutInItsColumnWhileThePageIsEmptyBesideIt",
     [](CRecordingCanvas& c) {
         c.Rectangle(100, -100, 400, -160);
         c.Text(QPoint(120, -110), QStringLiteral("TTC Blau-W..."), kTopLeft);  // to 380
     },
     {LayoutFinding::ShortenedWithPageRoom},
     "\"TTC Blau-Weiß Grün-Gold\" lacks 134",
     QRect(100, 100, 1800, 2670),
     Clubs(Tight(18))},
    // The page ends with the column: cut as it must be.
    {"AClubCutThatIsTooLongEvenAtTheSmallestFont",
     [](CRecordingCanvas& c) {
         c.Rectangle(100, -100, 400, -160);
         c.Text(QPoint(120, -110), QStringLiteral("TTC Blau-W..."), kTopLeft);
     },
     {},
     nullptr,
     QRect(100, 100, 300, 2670),
     Clubs(Tight(18))},
    // An entry whose club is cut inside its bracket: the whole entry (33 letters, 594) fits its 620.
    {"AnEntrysClubCutThoughTheEntryFits",
     [](CRecordingCanvas& c) {
         c.Rectangle(100, -100, 740, -160);
         c.Text(QPoint(120, -110), QStringLiteral("Becker, Tobias (TSV Ne..."), kTopLeft);  // to 620
     },
     {LayoutFinding::ShortenedWithRoom},
     "\"Becker, Tobias (TSV Neustadt Ost)\" fits in 620",
     QRect(100, 100, 640, 2670),
     Clubs(Tight(18))},
    // Names in 9 and 8 pt on one page; clubs in 7 and 6.5 pt.
    {"NamesInTwoSizesOnAPage",
     [](CRecordingCanvas& c) {
         c.SetFont(Sized(90));
         c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobias"), kTopLeft);
         c.Text(QPoint(100, -200), QStringLiteral("Werner, Jonas"), kTopLeft);
         c.SetFont(Sized(80));
         c.Text(QPoint(100, -300), QStringLiteral("Werner, Jonas"), kTopLeft);
     },
     {LayoutFinding::MixedSizes},
     "\"Werner, Jonas\" at (100, 300, 260 x 40), names in 9.0 pt, 8.0 pt",
     QRect(),
     OneSize()},
    {"ClubsInTwoSizesOnAPage",
     [](CRecordingCanvas& c) {
         c.SetFont(Sized(70));
         c.Text(QPoint(100, -100), QStringLiteral("(TSV Neustadt Ost)"), kTopLeft);
         c.SetFont(Sized(65));
         c.Text(QPoint(100, -200), QStringLiteral("TTC Blau-Weiß Grün-Gold"), kTopLeft);
         c.Text(QPoint(100, -300), QStringLiteral("TSV Neustadt Ost"), kTopLeft);
     },
     {LayoutFinding::MixedSizes},
     "\"(TSV Neustadt Ost)\" at (100, 100, 360 x 40), clubs in 7.0 pt, 6.5 pt",
     QRect(),
     OneSize()},
    // Each kind in a size of its own: names 9 pt, clubs 7 pt, entries (a name with its club) 8 pt.
    {"EachKindInOneSize",
     [](CRecordingCanvas& c) {
         c.SetFont(Sized(120));
         c.Text(QPoint(100, -50), QStringLiteral("Teilnehmerliste"), kTopLeft);
         c.SetFont(Sized(90));
         c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobias"), kTopLeft);
         c.Text(QPoint(1000, -100), QStringLiteral("Werner, Jonas"), kTopLeft);
         c.SetFont(Sized(70));
         c.Text(QPoint(100, -150), QStringLiteral("(TSV Neustadt Ost)"), kTopLeft);
         c.Text(QPoint(1000, -150), QStringLiteral("(TTC Blau-Weiß Grün-Gold)"), kTopLeft);
         c.SetFont(Sized(80));
         c.Text(QPoint(100, -300), QStringLiteral("Becker, Tobias (TSV Neustadt Ost)"), kTopLeft);
         c.Text(QPoint(100, -350), QStringLiteral("Werner, Jonas (TTC Blau-Weiß Grün-Gold)"), kTopLeft);
     },
     {},
     nullptr,
     QRect(),
     OneSize()},
    // A heading wider than its column runs into the next one's.
    {"TwoHeadingsReadAsOneWord",
     [](CRecordingCanvas& c) {
         c.Text(QPoint(100, -100), QStringLiteral("Einzel"), kTopLeft);       // to 220
         c.Text(QPoint(222, -100), QStringLiteral("Geburtsjahr"), kTopLeft);  // 2 apart
     },
     {LayoutFinding::IntoNextColumn},
     "\"Einzel\" runs into \"Geburtsjahr\""},
    {"TextsBelowTheReadableSize",
     [](CRecordingCanvas& c) {
         c.SetFont(Sized(70));
         c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobias (TTC)"), kTopLeft);  // a name below 8 pt
         c.SetFont(Sized(60));
         c.Text(QPoint(100, -200), QStringLiteral("TTC Neustadt"), kTopLeft);  // other text below 6.5 pt
         c.SetFont(Sized(65));
         c.Text(QPoint(100, -300), QStringLiteral("3:1"), kTopLeft);
         c.SetFont(Sized(80));
         c.Text(QPoint(100, -400), QStringLiteral("Werner, Jonas"), kTopLeft);
         c.SetFont(Sized(70));
         c.Text(QPoint(1700, -500), QStringLiteral("Werner, J..."), kTopLeft);  // shortened, still a name
     },
     {LayoutFinding::BelowFloor, LayoutFinding::BelowFloor, LayoutFinding::BelowFloor},
     "Becker, Tobias (TTC)\" at (100, 100, 400 x 40), 7.0 pt, at least 8.0 pt",
     QRect(),
     Readable()},
    // The floors to a tenth of a point: 7.9 pt is below 8, for a name and for a club alike; a club is
    // held to the names' floor where other text may go down to 6.5 pt.
    {"ANameAtSevenPointNine",
     [](CRecordingCanvas& c) {
         c.SetFont(Sized(79));
         c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobias"), kTopLeft);
     },
     {LayoutFinding::BelowFloor},
     "\"Becker, Tobias\" at (100, 100, 280 x 40), 7.9 pt, at least 8.0 pt",
     QRect(),
     Clubs(Readable())},
    {"ANameAtEightPoint",
     [](CRecordingCanvas& c) {
         c.SetFont(Sized(80));
         c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobias"), kTopLeft);
     },
     {},
     nullptr,
     QRect(),
     Clubs(Readable())},
    {"AClubAtSevenPointNine",
     [](CRecordingCanvas& c) {
         c.SetFont(Sized(79));
         c.Text(QPoint(100, -100), QStringLiteral("(TSV Neustadt Ost)"), kTopLeft);
         c.SetFont(Sized(70));
         c.Text(QPoint(100, -200), QStringLiteral("Spiel 12"), kTopLeft);  // other text: 6.5 pt will do
     },
     {LayoutFinding::BelowFloor},
     "\"(TSV Neustadt Ost)\" at (100, 100, 360 x 40), 7.9 pt, at least 8.0 pt",
     QRect(),
     Clubs(Readable())},
    {"AClubAtEightPoint",
     [](CRecordingCanvas& c) {
         c.SetFont(Sized(80));
         c.Text(QPoint(100, -100), QStringLiteral("(TSV Neustadt Ost)"), kTopLeft);
         c.Text(QPoint(100, -200), QStringLiteral("TTC Blau-Weiß Grün-Gold"), kTopLeft);
     },
     {},
     nullptr,
     QRect(),
     Clubs(Readable())},
    // A club cut is still a club: "TTC Blau-We..." at 6.5 pt is below the names' floor.
    {"ACutClubAtSixPointFive",
     [](CRecordingCanvas& c) {
         c.SetFont(Sized(65));
         c.Text(QPoint(1610, -100), QStringLiteral("TTC Blau-We..."), kTopLeft);  // to the printable edge
     },
     {LayoutFinding::BelowFloor},
     "6.5 pt, at least 8.0 pt",
     QRect(0, 0, 1900, 2870),
     Clubs(Readable())},
    {"TextsWhereNoPrinterPrints",
     [](CRecordingCanvas& c) {
         c.Text(QPoint(30, -1000), QStringLiteral("Seite 1"), kTopLeft);   // 3 mm from the left
         c.Text(QPoint(60, -1200), QStringLiteral("Neustadt"), kTopLeft);  // 6 mm: printed
         c.Text(QPoint(800, -2825), QStringLiteral("Druck"), kTopLeft);    // its letters 1.5 mm from the foot
     },
     {LayoutFinding::NearPaperEdge, LayoutFinding::NearPaperEdge},
     "Seite 1",
     QRect(),
     Readable()},
    // A pair: both partners whole, each with the last and the first name, on as many lines as it takes.
    {"APairWholeOnFourLines",
     [](CRecordingCanvas& c) {
         Framed(c, {QStringLiteral("Becker,"), QStringLiteral("Tobias /"), QStringLiteral("Werner,"),
                    QStringLiteral("Jonas")});
     },
     {},
     nullptr,
     QRect(),
     Pairs()},
    {"APairShowingOnePartner",
     [](CRecordingCanvas& c) { Framed(c, {QStringLiteral("Becker, Tobias")}); },
     {LayoutFinding::PairCut},
     "pair not whole: \"Werner\" of \"Becker, Tobias / Werner, Jonas\" missing",
     QRect(),
     Pairs()},
    {"APairWithItsFirstNamesLost",
     [](CRecordingCanvas& c) { Framed(c, {QStringLiteral("Becker / Werner")}); },
     {LayoutFinding::PairCut, LayoutFinding::PairCut},
     "\"Tobias\" of \"Becker, Tobias / Werner, Jonas\" missing",
     QRect(),
     Pairs()},
    {"APairCutInsideItsLine",
     [](CRecordingCanvas& c) { Framed(c, {QStringLiteral("Becker, T... / Werner...")}); },
     {LayoutFinding::PairCut},
     "pair cut: \"Becker, T... / Werner...\"",
     QRect(),
     Pairs()},
    {"APairsSecondPartnerCut",
     [](CRecordingCanvas& c) { Framed(c, {QStringLiteral("Becker, Tobias / Wer...")}); },
     {LayoutFinding::PairCut},
     "pair cut",
     QRect(),
     Pairs()},
    {"ATeamNameCut",
     [](CRecordingCanvas& c) {
         Framed(c, {QStringLiteral("TTC Blau-Weiß Neustadt"), QStringLiteral("Mannschaft A: TTC Blau-Weiß N...")});
     },
     {LayoutFinding::TeamCut},
     "team cut: \"Mannschaft A: TTC Blau-Weiß N...\" of \"TTC Blau-Weiß Neustadt\"",
     QRect(),
     Pairs()},
    // Cut where its fixed column ends: right, however much room the page leaves; cut well short of
    // that end or running past it, at fault.
    {"ANameCutAtTheWidthItsColumnIsFixedTo",
     [](CRecordingCanvas& c) { c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobi..."), kTopLeft); },
     {},
     nullptr,
     QRect(),
     InColumn(Tight(20), 310)},
    {"ANameCutShortOfItsFixedColumnsEnd",
     [](CRecordingCanvas& c) { c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobi..."), kTopLeft); },
     {LayoutFinding::ShortenedWithRoom},
     "cut 100 before its column's end",
     QRect(),
     InColumn(Tight(20), 400)},
    {"ANamePastItsFixedColumn",
     [](CRecordingCanvas& c) { c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobias"), kTopLeft); },
     {LayoutFinding::PastColumn},
     "past its column: \"Becker, Tobias\"",
     QRect(),
     InColumn(Tight(20), 250)},
    // Columns starting alike in one size (a short line beside long ones): a text kept to one of them
    // is right, one cut short of every one at fault.
    {"ANameCutAtTheShorterOfTwoColumnsStartingAlike",
     [](CRecordingCanvas& c) { c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobi..."), kTopLeft); },
     {},
     nullptr,
     QRect(),
     [] {
         LayoutCheckOptions o = Tight(20);
         o.fixedColumns = {FixedColumn{100, 400, 100}, FixedColumn{100, 310, 100}};
         return o;
     }()},
    {"ANameCutShortOfEveryColumnStartingThere",
     [](CRecordingCanvas& c) { c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobi..."), kTopLeft); },
     {LayoutFinding::ShortenedWithRoom},
     "cut 100 before its column's end",
     QRect(),
     [] {
         LayoutCheckOptions o = Tight(20);
         o.fixedColumns = {FixedColumn{100, 400, 100}, FixedColumn{100, 500, 100}};
         return o;
     }()},
    // A text in another size is no text of the column: judged by the room beside it.
    {"ANameCutInAnotherSizeThanItsColumns",
     [](CRecordingCanvas& c) { c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobi..."), kTopLeft); },
     {LayoutFinding::ShortenedWithRoom},
     "\"Becker, Tobias\" fits",
     QRect(),
     InColumn(Tight(20), 310, 90)},
    // A pair and a team cut at their column's width, a club set in its column's size below the floor.
    {"APairATeamAndAClubInFixedColumns",
     [](CRecordingCanvas& c) {
         c.Text(QPoint(100, -100), QStringLiteral("Becker, Tobias / We..."), kTopLeft);
         c.Text(QPoint(100, -200), QStringLiteral("TTC Blau-Weiß Neust..."), kTopLeft);
         c.SetFont(Sized(70));
         c.Text(QPoint(100, -300), QStringLiteral("(TSV Neustadt Ost)"), kTopLeft);
     },
     {},
     nullptr,
     QRect(),
     [] {
         LayoutCheckOptions o = Clubs(Readable());
         o.pairs = Pairs().pairs;
         o.teams = Pairs().teams;
         o.fixedColumns = {FixedColumn{100, 440, 100}, FixedColumn{100, 440, 70}};
         return o;
     }()},
    {"ANameOffThePage",
     [](CRecordingCanvas& c) { c.Text(QPoint(1800, -100), QStringLiteral("Becker, Tobias"), kTopLeft); },
     {LayoutFinding::OutsidePage},
     "off the page: \"Becker, Tobias\""},
};

class LayoutCheckerCases : public ::testing::TestWithParam<CheckerCase>
{};

TEST_P(LayoutCheckerCases, FindsWhatIsWrongAndNamesIt)
{
    const CheckerCase& c = GetParam();
    CRecordingCanvas canvas(20, 40);
    c.draw(canvas);
    const CLayoutChecker checker(QRect(0, 0, 2000, 2870), canvas.Mapping().YUp(), c.printable, c.options);
    const QList<LayoutFinding> found = checker.Check(canvas.All());
    const QString described = CLayoutChecker::Describe(found);
    QList<LayoutFinding::Kind> kinds;
    for (const LayoutFinding& f : found)
        kinds << f.kind;
    EXPECT_EQ(kinds, c.expected) << described.toStdString();
    if (c.named) {
        EXPECT_TRUE(described.contains(QString::fromUtf8(c.named))) << described.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, LayoutCheckerCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CheckerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
