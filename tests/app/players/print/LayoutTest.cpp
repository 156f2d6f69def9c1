// The players printouts' arithmetic and texts: lines and pages of the
// participant list (a page too small for a single line prints nothing and
// says so), when it turns landscape, the address text's parts, and the
// receipts' forms on a sheet.

#include "foundation/names/AddressText.h"
#include "players/PlayersColumns.h"
#include "players/print/AddressListPrint.h"
#include "players/print/CompetitionListPrint.h"
#include "players/print/ParticipantListPrint.h"

#include "stringids/files.h"
#include "stringids/playeropts.h"
#include "stringids/players.h"
#include "canvas/ReadableSizes.h"
#include "canvas/RecordingCanvas.h"
#include "port/StringTable.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace players;
using namespace players::print;
using zor::canvas::Colour;
using zor::canvas::kWhite;
using zortest::Expect;

// Measures text as 20 units a character, a line 40 high.
class RecordingCanvas : public zor::canvas::CRecordingCanvas
{
public:
    RecordingCanvas() : CRecordingCanvas(20, 40) {}
    bool Has(const QString& t) const { return FindText(t) != nullptr; }
    // The backgrounds filled, in order.
    QList<Colour> Colours() const
    {
        QList<Colour> colours;
        for (const zor::canvas::Recorded& r : Of(zor::canvas::Shape::Fill))
            colours << r.colour;
        return colours;
    }
    qsizetype Rectangles() const { return Of(zor::canvas::Shape::Rectangle).size(); }
};

TEST(ParticipantListLayout, LinesAndPages)
{
    struct Case
    {
        int height, extra, rows;
        int lines, pages;
    };
    const Case cases[] = {
        {2770, 0, 1, 60, 1},    // only the append row: still one page
        {2770, 0, 61, 60, 1},   // 60 persons fill the page exactly
        {2770, 0, 62, 60, 2},   // the 61st person starts page 2
        {2770, 60, 62, 59, 2},  // a two-line tournament name takes a line
        {1850, 0, 200, 37, 6},  // landscape A4
        {379, 0, 5, 0, 0},      // not a single line fits: nothing to print
        {300, 0, 5, 0, 0},      // smaller than the header
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " / " << c.rows);
        EXPECT_EQ(LinesPerPage(c.height, c.extra), c.lines);
        EXPECT_EQ(PageCount(c.rows, LinesPerPage(c.height, c.extra)), c.pages);
    }
}

TEST(ParticipantListLayout, PaperTooSmallSaysSoAndPrintsNothing)
{
    zortest::ScriptedUiPort ui;
    ui.ExpectBox(Expect::Text(QStringLiteral("Das Papierformat ist für das Drucken von Teilnehmerliste zu klein.")));
    EXPECT_EQ(PageCountOrComplain(30, LinesPerPage(350, 0), IDS_PO_PARTICIPANT_LIST), 0);
    EXPECT_EQ(PageCountOrComplain(30, LinesPerPage(2770, 0), IDS_PO_PARTICIPANT_LIST), 1);
    ui.VerifyAllUsed();
}

TEST(ParticipantListLayout, OrientationFollowsTheVisibleColumns)
{
    struct Case
    {
        const char* what;
        QList<int> columns;
        bool mini;
        int sum;
        bool landscape;  // on A4 portrait (1850)
    };
    const QList<int> fixed = {ColName, ColPreName, ColClub, ColClass};
    const Case cases[] = {
        {"names, club and class", fixed, false, 1050, false},
        {"with singles the class is wider", fixed + QList<int>{ColSingles}, false, 1120, false},
        {"mini championship", fixed, true, 850, false},
        {"every column",
         fixed + QList<int>{ColAnnounced, ColPresent, ColPaid, ColBirth, ColTTR, ColLicense, ColStartNum, ColPrevRank,
                            ColPrevOrganizer, ColTeam, ColDistrict, ColRegion, ColSex, ColSingles, ColDoubles,
                            ColMixed},
         false, 3690, true},
        {"team and region just too wide", fixed + QList<int>{ColTeam, ColRegion, ColSex}, false, 2000, true},
        {"team alone still fits", fixed + QList<int>{ColTeam, ColSex}, false, 1750, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int sum = OrientationSum(c.columns, c.mini, true);
        EXPECT_EQ(sum, c.sum);
        EXPECT_EQ(NeedsLandscape(1850, sum), c.landscape);
    }
}

TEST(ParticipantListLayout, ColumnsFillTheWidthAndShareOneNameColumn)
{
    ParticipantListInput in;
    in.columns = {ColPreName, ColName, ColClub, ColClass, ColPaid};
    const QList<int> widths = ScaledWidths(in, 1850);
    // 350 + 0 + 450 + 250 + 70 = 1120 nominal.
    EXPECT_EQ(widths[1], 0);
    EXPECT_EQ(widths[0], 350 * 1850 / 1120);
    EXPECT_EQ(widths[2], 450 * 1850 / 1120);
    int sum = 0;
    for (int w : widths)
        sum += w;
    EXPECT_LE(1850 - sum, 5);
}

TEST(ParticipantListPage, FrameHeadersAndRuleArePlacedOnThePage)
{
    ParticipantListInput in;
    in.columns = {ColName, ColPreName, ColClub, ColPaid};
    QList<ListCell> cells(ColumnCount);
    cells[ColName].text = QStringLiteral("Berg");
    cells[ColPreName].text = QStringLiteral("Ida");
    cells[ColPaid].text = QStringLiteral("1");
    in.rows << cells;
    PageFrame frame;
    frame.width = 1850;
    frame.height = 2770;
    frame.dateTime = QStringLiteral("01.02.2026  10:00");
    frame.name = QStringLiteral("Stadtmeisterschaften");
    RecordingCanvas canvas;
    DrawParticipantPage(canvas, frame, in, 60);

    const auto at = [&canvas](const QString& text) {
        const zor::canvas::Recorded* r = canvas.FindText(text);
        return r ? r->points[0] : QPoint(-1, -1);
    };
    // The frame: date at the top right, the name at the top left, the footer on the last line.
    EXPECT_EQ(at(frame.dateTime), QPoint(1850 - 17 * 20, 0));
    EXPECT_EQ(at(frame.name), QPoint(0, 0));
    EXPECT_EQ(canvas.FindText(frame.name)->font.tenthsOfPoint, 120);
    EXPECT_EQ(canvas.FindText(frame.name)->font.weight, zor::canvas::kBold);
    EXPECT_EQ(at(zor::LoadString(IDS_APP_VERSION)), QPoint(0, -2770 + 40));
    EXPECT_EQ(at(QStringLiteral("Seite 1")), QPoint(925 - 7 * 20 / 2, -2770 + 40));
    // The title a line below, the column headers 80 below it, left or centred in their columns.
    EXPECT_EQ(at(zor::LoadString(IDS_PO_PARTICIPANT_LIST)), QPoint(0, -100));
    const QList<int> widths = FittedWidths(canvas, in, 1850).widths;
    EXPECT_EQ(at(zor::LoadString(IDS_PO_HEAD_NAME)), QPoint(0, -180));
    EXPECT_EQ(at(zor::LoadString(IDS_PV_COL_CLUB)), QPoint(widths[0], -180));
    const QString paid = zor::LoadString(IDS_PV_COL_PAID).left(3);
    EXPECT_EQ(at(paid), QPoint(widths[0] + widths[2] + widths[3] / 2 - 30, -180));
    // One rule under the headers across the page.
    const QList<zor::canvas::Recorded> lines = canvas.Of(zor::canvas::Shape::Line);
    ASSERT_GE(lines.size(), 1);
    EXPECT_EQ(lines[0].points, QList<QPoint>({QPoint(0, -220), QPoint(1850, -220)}));
    // The row 60 below the headers; its ticked box centred in the last column with both diagonals.
    EXPECT_EQ(at(QStringLiteral("Berg, Ida")), QPoint(0, -240));
    const QList<zor::canvas::Recorded> boxes = canvas.Of(zor::canvas::Shape::Rectangle);
    ASSERT_EQ(boxes.size(), 1);
    const int boxLeft = widths[0] + widths[2] + widths[3] / 2 - 12;
    EXPECT_EQ(boxes[0].points, QList<QPoint>({QPoint(boxLeft, -245), QPoint(boxLeft + 25, -270)}));
    EXPECT_EQ(lines.size(), 3) << "the rule and the tick's two strokes";
}

TEST(ParticipantListPage, RowsNamesChecksAndCount)
{
    ParticipantListInput in;
    in.columns = {ColName, ColPreName, ColClub, ColPaid};
    for (int i = 0; i < 5; ++i) {
        QList<ListCell> cells(ColumnCount);
        cells[ColName].text = QStringLiteral("Name%1").arg(i);
        cells[ColPreName].text = QStringLiteral("Vor%1").arg(i);
        cells[ColClub].text = QStringLiteral("TTC");
        cells[ColClub].background = i == 3 ? 0xFFFF : kWhite;
        cells[ColPaid].text = i % 2 ? QStringLiteral("1") : QStringLiteral("0");
        in.rows << cells;
    }
    in.filterText = QStringLiteral("Ungefiltert");
    PageFrame frame;
    frame.width = 1850;
    frame.height = 2770;
    frame.page = 2;
    frame.name = QStringLiteral("Vereinsmeisterschaften");
    RecordingCanvas canvas;
    DrawParticipantPage(canvas, frame, in, 3);  // three lines a page: page 2 holds rows 3 and 4
    EXPECT_TRUE(canvas.Has(QStringLiteral("Name3, Vor3")));
    EXPECT_TRUE(canvas.Has(QStringLiteral("Name4, Vor4")));
    EXPECT_FALSE(canvas.Has(QStringLiteral("Name2, Vor2")));
    EXPECT_TRUE(canvas.Has(QStringLiteral("Anzahl der Teilnehmer: 5")));
    EXPECT_TRUE(canvas.Has(QStringLiteral("Seite 2")));
    EXPECT_TRUE(canvas.Has(QStringLiteral("Bez")));
    EXPECT_EQ(canvas.Colours(), QList<Colour>{0xFFFF});  // the coloured club cell
    EXPECT_EQ(canvas.Rectangles(), 2);                   // one box a row
    // The first-name column first: "first last".
    in.columns = {ColPreName, ColName, ColClub};
    RecordingCanvas second;
    frame.page = 1;
    DrawParticipantPage(second, frame, in, 3);
    EXPECT_TRUE(second.Has(QStringLiteral("Vor0 Name0")));
}

// Whichever name column leads, in whichever place of the order: the name column is the one put first
// (its long name whole, the club giving), printed "Last, First" when the last name leads and "First
// Last" when the first name does; the club, put next, takes what the other columns leave beyond their
// least, every club of the column is set in one size, and a club too wide for its column goes on more
// lines of its row before the clubs are set smaller.
TEST(ParticipantListPage, TheNameColumnComesFirstWhicheverNameLeads)
{
    const QString last = QStringLiteral("Schmidt-Hoffmann-Leutheusser"), first = QStringLiteral("Maximilian-Alexander");
    const QString club = QStringLiteral("TTC Blau-Weiß Grün-Gold Niederhöchstadt-Oberkirchen 1921 e.V.");
    struct Case
    {
        const char* order;
        QList<int> columns;
        bool lastFirst;
    };
    const Case cases[] = {
        {"last name first", {ColName, ColPreName, ColClub, ColClass, ColPaid}, true},
        {"first name first", {ColPreName, ColName, ColClub, ColClass, ColPaid}, false},
        {"club before the last name", {ColClub, ColName, ColClass, ColPreName, ColPaid}, true},
        {"club before the first name", {ColClub, ColPreName, ColClass, ColName, ColPaid}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        ParticipantListInput in;
        in.columns = c.columns;
        for (int i = 0; i < 3; ++i) {
            QList<ListCell> cells(ColumnCount);
            cells[ColName].text = i == 0 ? last : QStringLiteral("Berg");
            cells[ColPreName].text = i == 0 ? first : QStringLiteral("Ida");
            cells[ColClub].text = i == 0 ? club : QStringLiteral("TSV Altdorf");
            cells[ColClass].text = QStringLiteral("Herren A");
            cells[ColPaid].text = QStringLiteral("1");
            in.rows << cells;
        }
        // 20 a letter and 20 beside: the name needs about 1000, the club 1260, the class 180, the box 80;
        // the page holds 1850.
        const QString whole = c.lastFirst ? last + QStringLiteral(", ") + first : first + u' ' + last;
        const int need = int(whole.size()) * 20 + 20;
        RecordingCanvas canvas;
        const zor::printing::ColumnFit fit = FittedWidths(canvas, in, 1850);
        const qsizetype name = in.columns.indexOf(c.lastFirst ? ColName : ColPreName);
        const qsizetype other = in.columns.indexOf(c.lastFirst ? ColPreName : ColName);
        const qsizetype clubAt = in.columns.indexOf(ColClub);
        EXPECT_EQ(fit.widths[name], need) << "the long name whole";
        EXPECT_EQ(fit.widths[other], 0) << "one name column";
        EXPECT_EQ(fit.widths[clubAt], 1850 - need - 180 - 80) << "the club takes what the others leave";
        PageFrame frame;
        frame.width = 1850;
        frame.height = 2770;
        DrawParticipantPage(canvas, frame, in, 60);
        EXPECT_TRUE(canvas.Has(whole));
        EXPECT_TRUE(canvas.Has(c.lastFirst ? QStringLiteral("Berg, Ida") : QStringLiteral("Ida Berg")));
        const zor::canvas::Recorded* plain = canvas.FindText(QStringLiteral("TSV Altdorf"));
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->font.tenthsOfPoint, fit.tenths) << "clubs at the rows' size: on more lines before smaller";
        // The long club on the lines of its row, each the column's size, joined whole.
        QString joined;
        int lines = 0;
        for (const zor::canvas::Recorded& r : canvas.Of(zor::canvas::Shape::Text))
            if (r.points[0].x() == plain->points[0].x() && r.points[0].y() > plain->points[0].y() &&
                r.points[0].y() < -220) {  // the rows above, below the headings
                joined += (joined.isEmpty() || joined.endsWith(u'-') ? QString() : QStringLiteral(" ")) + r.text;
                ++lines;
                EXPECT_EQ(r.font.tenthsOfPoint, plain->font.tenthsOfPoint) << "one size for the clubs";
            }
        EXPECT_EQ(joined, club);
        EXPECT_GT(lines, 1);
    }
}

// Every order the list's columns can be put in (the two name columns, the club, the class and a check
// box, each anywhere), on a page with room and on one too narrow for every text: the leading name
// column is the one put first, whole at its one width while the others give, the other name column
// left out, the name printed in the leading name's order.
TEST(ParticipantListPage, TheNameColumnIsPutFirstInEveryColumnOrder)
{
    const QString last = QStringLiteral("Schmidt-Hoffmann-Leutheusser"), first = QStringLiteral("Maximilian-Alexander");
    QList<int> order = {ColName, ColPreName, ColClub, ColClass, ColPaid};
    std::sort(order.begin(), order.end());
    int orders = 0;
    do {
        ++orders;
        QStringList said;
        for (int c : order)
            said << QString::number(c);
        for (int width : {1850, 1450}) {
            SCOPED_TRACE(testing::Message() << said.join(u' ').toStdString() << " on " << width);
            ParticipantListInput in;
            in.columns = order;
            for (int i = 0; i < 3; ++i) {
                QList<ListCell> cells(ColumnCount);
                cells[ColName].text = i == 0 ? last : QStringLiteral("Berg");
                cells[ColPreName].text = i == 0 ? first : QStringLiteral("Ida");
                cells[ColClub].text = QStringLiteral("TTC Blau-Weiß Grün-Gold Niederhöchstadt-Oberkirchen 1921 e.V.");
                cells[ColClass].text = QStringLiteral("Herren A");
                cells[ColPaid].text = QStringLiteral("1");
                in.rows << cells;
            }
            const bool lastFirst = order.indexOf(ColName) < order.indexOf(ColPreName);
            const QString whole = lastFirst ? last + QStringLiteral(", ") + first : first + u' ' + last;
            RecordingCanvas canvas;
            const zor::printing::ColumnFit fit = FittedWidths(canvas, in, width);
            ASSERT_EQ(fit.widths.size(), order.size());
            EXPECT_EQ(fit.widths[order.indexOf(lastFirst ? ColName : ColPreName)], int(whole.size()) * 20 + 20)
                << "the leading name column whole";
            EXPECT_EQ(fit.widths[order.indexOf(lastFirst ? ColPreName : ColName)], 0) << "one name column";
            PageFrame frame;
            frame.width = width;
            frame.height = 2770;
            DrawParticipantPage(canvas, frame, in, 60);
            EXPECT_TRUE(canvas.Has(whole));
            EXPECT_TRUE(canvas.Has(lastFirst ? QStringLiteral("Berg, Ida") : QStringLiteral("Ida Berg")));
        }
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 120);
}

// A club too wide for its column goes on more lines of its row (as many as a name may take) before the
// clubs are set smaller; only a club those lines do not hold makes them smaller, down to 8 pt.
TEST(ParticipantListPage, AClubTakesMoreLinesBeforeTheClubsAreSetSmaller)
{
    // Letters a tenth of the size wide: 9 units at 9 pt.
    struct Case
    {
        const char* what;
        int words;  // of nine letters and a blank
        int size;
        int lines;
    };
    const Case cases[] = {
        {"one line", 4, 90, 1},
        {"two lines at the rows' size", 12, 90, 2},
        {"three lines", 20, 90, 3},
        // Three lines are the most a row gives a club: one needing a fourth at 9 pt sets the rows and the
        // clubs smaller, the club whole on three.
        {"four lines at the rows' size: smaller, on three", 27, 85, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticipantListInput in;
        in.columns = {ColName, ColPreName, ColClub, ColClass};
        QStringList words;
        for (int k = 0; k < c.words; ++k)
            words << QStringLiteral("Wwwwwwww%1").arg(k % 10);
        for (int i = 0; i < 2; ++i) {
            QList<ListCell> cells(ColumnCount);
            cells[ColName].text = QStringLiteral("Berg");
            cells[ColPreName].text = QStringLiteral("Ida");
            cells[ColClub].text = i == 0 ? words.join(u' ') : QStringLiteral("TSV");
            cells[ColClass].text = QStringLiteral("Herren A");
            in.rows << cells;
        }
        zor::canvas::CRecordingCanvas canvas(0, 40);
        PageFrame frame;
        frame.width = 1000;
        frame.height = 2770;
        const zor::printing::ColumnFit fit = FittedWidths(canvas, in, frame.width);
        ASSERT_EQ(fit.tenths, c.size);
        DrawParticipantPage(canvas, frame, in, 60);
        int lines = 0;
        QStringList club;
        for (const zor::canvas::Recorded& r : canvas.Of(zor::canvas::Shape::Text))
            if (r.text.startsWith(QStringLiteral("Wwww")) || r.text == QStringLiteral("TSV")) {
                EXPECT_EQ(r.font.tenthsOfPoint, c.size) << r.text.toStdString();
                if (r.text.startsWith(QStringLiteral("Wwww"))) {
                    ++lines;
                    club << r.text;
                }
            }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(club.join(u' '), words.join(u' ')) << "the club whole";
    }
}

// Text columns that print empty on every row (start number, district, region, licence number) give their
// room to the name and the club before anything is shortened or set smaller; with room to spare they keep
// their headings whole.
TEST(ParticipantListPage, ColumnsPrintingEmptyGiveTheirRoomWhenItIsNeeded)
{
    struct Case
    {
        const char* club;
        bool narrow;  // the empty columns go narrow
    };
    const Case cases[] = {
        // 640 for the name, 800 for the club, 80 the box: with the four headings' 720 beyond 1850.
        {"TTC Blau-Weiß Grün-Gold Niederhöchstadt", true},
        // 240 for the club: the headings fit beside it.
        {"TSV Altdorf", false},
    };
    const QList<int> empty = {ColStartNum, ColDistrict, ColRegion, ColLicense};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.club);
        ParticipantListInput in;
        in.columns = {ColName, ColPreName, ColClub, ColStartNum, ColDistrict, ColRegion, ColLicense, ColPaid};
        for (int i = 0; i < 3; ++i) {
            QList<ListCell> cells(ColumnCount);
            cells[ColName].text = i == 0 ? QStringLiteral("Löwenstein-Wertheim") : QStringLiteral("Berg");
            cells[ColPreName].text = i == 0 ? QStringLiteral("Constantin") : QStringLiteral("Ida");
            cells[ColClub].text = i == 0 ? QString::fromUtf8(c.club) : QStringLiteral("TSV Altdorf");
            cells[ColPaid].text = QStringLiteral("1");
            in.rows << cells;
        }
        RecordingCanvas canvas;
        const zor::printing::ColumnFit fit = FittedWidths(canvas, in, 1850);
        const int club = int(QString::fromUtf8(c.club).size()) * 20 + 20;
        EXPECT_GE(fit.widths[in.columns.indexOf(ColClub)], club) << "the club whole";
        EXPECT_EQ(fit.tenths, 90) << "nothing set smaller";
        for (int column : empty) {
            const int heading = int(HeaderText(canvas, column, 1000, in).size()) * 20 + 20;
            const int width = fit.widths[in.columns.indexOf(column)];
            if (c.narrow) {
                EXPECT_LT(width, heading) << column;
            } else {
                EXPECT_GE(width, heading) << column;
            }
        }
        PageFrame frame;
        frame.width = 1850;
        frame.height = 2770;
        DrawParticipantPage(canvas, frame, in, 60);
        EXPECT_TRUE(canvas.Has(QString::fromUtf8(c.club)));
        EXPECT_EQ(canvas.Has(zor::LoadString(IDS_PV_COL_STARTNUM)), !c.narrow);
    }
}

TEST(AddressText, SplitsLinesByTheirForm)
{
    struct Case
    {
        const char* what;
        const char* text;
        zor::AddressParts parts;
    };
    const Case cases[] = {
        {"street with number", "Hauptstraße 12", {"Hauptstraße 12", "", "", "", ""}},
        {"street with number and letter", "Am Markt 3 b", {"Am Markt 3 b", "", "", "", ""}},
        {"postcode and city", "12345 Neustadt", {"", "12345 Neustadt", "", "", ""}},
        {"city with hyphen and dot", "79098 Freiburg i. Br.-Süd", {"", "79098 Freiburg i. Br.-Süd", "", "", ""}},
        {"telephone", "0761 / 12 34-5", {"", "", "0761 / 12 34-5", "", ""}},
        {"international telephone", "+49 761 1234", {"", "", "+49 761 1234", "", ""}},
        {"e-mail", "anna@example.de", {"", "", "", "anna@example.de", ""}},
        {"club abbreviation", "TTC Neustadt", {"", "", "", "", "TTC Neustadt"}},
        {"club with hyphenated abbreviation", "SV-DJK Waldau", {"", "", "", "", "SV-DJK Waldau"}},
        {"short lines are skipped", "Weg1\r\nTTC", {"", "", "", "", ""}},
        {"five characters are read, four are skipped", "DJK 1\r\nSV 1", {"", "", "", "", "DJK 1"}},
        {"number zero is no house number", "Hauptstraße 0", {"", "", "", "", ""}},
        {"one capital is no club", "A Weg", {"A Weg", "", "", "", ""}},
        {"letters only: street, then city, then club",
         "Hinterhof\r\nNeustadt\r\nSportfreunde\r\nNochwas",
         {"Hinterhof", "Neustadt", "", "", "Sportfreunde"}},
        {"a later line replaces an earlier one", "Weg 1a x 5\r\nGasse 7", {"Gasse 7", "", "", "", ""}},
        {"a whole address",
         "Hauptstraße 12\r\n12345 Neustadt\r\n07071 1234\r\nanna@example.de\r\nTTC Neustadt",
         {"Hauptstraße 12", "12345 Neustadt", "07071 1234", "anna@example.de", "TTC Neustadt"}},
        {"unrecognised line is dropped", "#+*?!", {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zor::AddressParts parts;
        zor::SplitAddressText(QString::fromUtf8(c.text), parts);
        EXPECT_EQ(parts, c.parts);
    }
}

TEST(AddressText, KeepsPartsNoLineMatchesAndJoinsInOrder)
{
    zor::AddressParts parts{QStringLiteral("alt"), QStringLiteral("alt"), QStringLiteral("alt"), QStringLiteral("alt"),
                            QStringLiteral("alt")};
    zor::SplitAddressText(QStringLiteral("anna@example.de"), parts);
    EXPECT_EQ(parts.street, QStringLiteral("alt"));
    EXPECT_EQ(parts.email, QStringLiteral("anna@example.de"));
    const zor::AddressParts some{QStringLiteral("Weg 1"), QString(), QStringLiteral("0761 1"), QString(),
                                 QStringLiteral("TTC X")};
    EXPECT_EQ(zor::JoinAddressText(some), QStringLiteral("Weg 1\r\n0761 1\r\nTTC X"));
    zor::AddressParts back;
    zor::SplitAddressText(zor::JoinAddressText(some), back);
    EXPECT_EQ(back, some);
}

}  // namespace

namespace {

using namespace players::print;

AddressClass addressClass(const char* name, int persons)
{
    AddressClass c;
    c.name = QString::fromLatin1(name);
    for (int i = 0; i < persons; ++i)
        c.persons << AddressPerson{i + 1, QStringLiteral("P%1").arg(i), QString(), QString(), QString()};
    return c;
}

TEST(AddressListLayout, ClassesBreakAcrossPages)
{
    // Budget 1000: 80 used at the top; a class block takes 160 for its first row, 100 for each further one.
    struct Case
    {
        const char* what;
        QList<int> sizes;
        QList<AddressPage> pages;
    };
    const Case cases[] = {
        {"nothing to print: one empty page", {}, {AddressPage{}}},
        {"one class fits", {3}, {{0, 0, 0, 2}}},
        // 80 + 160 + 7 * 100 = 940; the ninth row passes 1000 and ends the page with it.
        {"a long class runs over with its heading again", {10}, {{0, 0, 0, 8}, {0, 9, 0, 9}}},
        // After 5 rows 640 are used; the next heading needs 160: 800 fits, then 900, 1000, 1100 ends.
        {"a second class follows on the page", {5, 5}, {{0, 0, 1, 3}, {1, 4, 1, 4}}},
        // 80 + 160 + 7 * 100 = 940; the next heading (+160) would pass 1000: the page ends after the class.
        {"a heading that does not fit starts the next page", {8, 2}, {{0, 0, 0, 7}, {1, 0, 1, 1}}},
        {"empty classes are skipped", {0, 2}, {{1, 0, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<AddressClass> classes;
        for (int n : c.sizes)
            classes << addressClass("K", n);
        EXPECT_EQ(AddressListPages(classes, 1000), c.pages);
    }
    EXPECT_EQ(AddressBudget(1850, 0), 1430);
}

TEST(AddressListLayout, PageShowsAddressPartsAndOnlyTheChosenColumns)
{
    QList<AddressClass> classes{addressClass("Jugend", 2)};
    classes[0].persons[0].text =
        QStringLiteral("Hauptstraße 12\r\n12345 Neustadt\r\n07071 1234\r\nanna@example.de\r\nTTC Neustadt");
    classes[0].persons[0].organizer = QStringLiteral("TV Vorort");
    PageFrame frame;
    frame.width = 2770;
    frame.height = 1850;
    RecordingCanvas all;
    DrawAddressPage(all, frame, classes, {0, 0, 0, 1}, 0, true);
    for (const char* t : {"Adressliste", "Jugend", "Hauptstraße 12", "12345 Neustadt", "07071 1234", "anna@example.de",
                          "TTC Neustadt", "TV Vorort", "Verein", "Veranstalter (vorherig)", "Geburtsdatum", "P1"})
        EXPECT_TRUE(all.Has(QString::fromUtf8(t))) << t;
    RecordingCanvas plain;
    DrawAddressPage(plain, frame, classes, {0, 0, 0, 1}, kAddressHideClub | kAddressHideOrganizer, false);
    for (const char* t : {"TTC Neustadt", "TV Vorort", "Verein", "Veranstalter (vorherig)"})
        EXPECT_FALSE(plain.Has(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(plain.Has(QStringLiteral("Geburtsjahr")));
}

// A column no person of the list fills (address, phone, club, organizer) keeps its heading's width and
// leaves the rest to the names; an entry still too wide puts its club on the second line of its row.
TEST(AddressListLayout, EmptyColumnsLeaveTheirRoomToTheNames)
{
    // 20 a letter: the entry takes 980 of the name column's 1129 when the address and phone columns
    // are narrow, of 922 when the address is filled.
    const QString club = QStringLiteral("(TSV Blau-Gelb Altdorf 1899 e.V.)");
    struct Case
    {
        const char* what;
        QString text;     // the first person's address text
        int letters;      // of the second person's name before its club
        bool wholeEntry;  // the second person's entry on one line
    };
    const Case cases[] = {
        {"every column empty: the entry on one line", QString(), 10, true},
        {"an address filled: the entry's club on its second line", QStringLiteral("Hauptstr. 1\r\n12345 Neustadt"), 10,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<AddressClass> classes{addressClass("Herren", 2)};
        classes[0].persons[0].text = c.text;
        const QString name = QString(c.letters, QLatin1Char('n')) + QStringLiteral(", Vor");
        classes[0].persons[1].name = name + u' ' + club;
        PageFrame frame;
        frame.width = 1850;
        frame.height = 2770;
        RecordingCanvas canvas;
        DrawAddressPage(canvas, frame, classes, {0, 0, 0, 1}, kAddressHideClub | kAddressHideOrganizer, false);
        EXPECT_EQ(canvas.Has(classes[0].persons[1].name), c.wholeEntry);
        if (!c.wholeEntry) {
            const zor::canvas::Recorded* first = canvas.FindText(name);
            const zor::canvas::Recorded* second = canvas.FindText(club);
            ASSERT_TRUE(first && second);
            EXPECT_EQ(first->points[0].y() - second->points[0].y(), 40) << "the club on the row's second line";
        }
        EXPECT_TRUE(canvas.Has(QStringLiteral("Adresse")));
        EXPECT_TRUE(canvas.Has(QStringLiteral("Telefon / E-Mail")));
    }
}

TEST(CompetitionListLayout, HeadingsNeedRoomAndRowsRunOver)
{
    auto block = [](int rows) {
        CompBlock b;
        b.heading = QStringLiteral("Wettbewerb");
        for (int i = 0; i < rows; ++i)
            b.rows << QStringLiteral("Spieler %1").arg(i);
        return b;
    };
    struct Case
    {
        const char* what;
        QList<int> sizes;
        QList<CompPage> pages;
    };
    // Usable 500: 80 at the top, a heading 100, each row 40.
    const Case cases[] = {
        {"nothing: one empty page", {}, {CompPage{}}},
        {"one competition", {3}, {{0, 0, 0, 2}}},
        // 80 + 100 + 8 * 40 = 500 fits; the ninth row passes and ends the page with it.
        {"rows run over", {10}, {{0, 0, 0, 8}, {0, 9, 0, 9}}},
        // 80 + 100 + 7 * 40 = 460: less than 140 left, the next competition starts a page.
        {"a heading without room", {7, 2}, {{0, 0, 0, 6}, {1, 0, 1, 1}}},
        {"room for the next heading", {2, 2}, {{0, 0, 1, 1}}},
        {"competitions without rows are left out", {0, 1}, {{1, 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<CompBlock> blocks;
        for (int n : c.sizes)
            blocks << block(n);
        EXPECT_EQ(CompetitionListPages(blocks, 500), c.pages);
    }
    // 80 + 100 + 5 * 40 = 380 used: with 520 usable 140 are left and the next heading fits, with 519 it does not.
    EXPECT_EQ(CompetitionListPages({block(5), block(2)}, 520), (QList<CompPage>{{0, 0, 1, 1}}));
    EXPECT_EQ(CompetitionListPages({block(5), block(2)}, 519), (QList<CompPage>{{0, 0, 0, 4}, {1, 0, 1, 1}}));
}

}  // namespace
