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

// A paper on which no line fits gives no page, and the command ends without a word.
TEST(ParticipantListLayout, PaperTooSmallPrintsNothingSilently)
{
    zortest::ScriptedUiPort ui;
    EXPECT_EQ(PageCount(30, LinesPerPage(350, 0)), 0);
    EXPECT_EQ(PageCount(30, LinesPerPage(2770, 0)), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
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

TEST(ParticipantListPage, FrameAndHeadersArePlacedOnThePage)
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
    const QList<int> widths = ScaledWidths(in, 1850);
    EXPECT_EQ(at(zor::LoadString(IDS_PO_HEAD_NAME)), QPoint(0, -180));
    EXPECT_EQ(at(zor::LoadString(IDS_PV_COL_CLUB)), QPoint(widths[0], -180));
    const QString paid = zor::LoadString(IDS_PV_COL_PAID).left(3);
    EXPECT_EQ(at(paid), QPoint(widths[0] + widths[2] + widths[3] / 2 - 30, -180));
    // No rule under the headers: the only strokes are the tick's.
    const QList<zor::canvas::Recorded> lines = canvas.Of(zor::canvas::Shape::Line);
    // The row 60 below the headers; its ticked box centred in the last column with both diagonals.
    EXPECT_EQ(at(QStringLiteral("Berg, Ida")), QPoint(0, -240));
    const QList<zor::canvas::Recorded> boxes = canvas.Of(zor::canvas::Shape::Rectangle);
    ASSERT_EQ(boxes.size(), 1);
    const int boxLeft = widths[0] + widths[2] + widths[3] / 2 - 12;
    EXPECT_EQ(boxes[0].points, QList<QPoint>({QPoint(boxLeft, -245), QPoint(boxLeft + 25, -270)}));
    EXPECT_EQ(lines.size(), 2) << "the tick's two strokes";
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
// in the order, printed "Last, First" when the last name leads and "First Last" when the first name
// does, the other name column left out. Every column keeps its scaled nominal width; a text wider
// than its column less 2 mm is cut with "..." to it, and every person takes one 4 mm line.
TEST(ParticipantListPage, TextsAreCutToTheirScaledColumnsOneLineAPerson)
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
        // 1120 nominal (350 name, 450 club, 250 class, 70 box) on 1850.
        const QList<int> widths = ScaledWidths(in, 1850);
        const qsizetype name = in.columns.indexOf(c.lastFirst ? ColName : ColPreName);
        const qsizetype other = in.columns.indexOf(c.lastFirst ? ColPreName : ColName);
        EXPECT_EQ(widths[name], 350 * 1850 / 1120);
        EXPECT_EQ(widths[other], 0) << "one name column";
        EXPECT_EQ(widths[in.columns.indexOf(ColClub)], 450 * 1850 / 1120);
        RecordingCanvas canvas;
        PageFrame frame;
        frame.width = 1850;
        frame.height = 2770;
        DrawParticipantPage(canvas, frame, in, 60);
        const QString whole = c.lastFirst ? last + QStringLiteral(", ") + first : first + u' ' + last;
        EXPECT_FALSE(canvas.Has(whole)) << "too wide for its column";
        EXPECT_FALSE(canvas.Has(club));
        const auto cutTo = [&canvas](const QString& text, int width) {
            for (const zor::canvas::Recorded& r : canvas.Of(zor::canvas::Shape::Text))
                if (r.text.endsWith(QStringLiteral("...")) && text.startsWith(r.text.chopped(3)))
                    return int(r.text.size()) * 20 <= width && (int(r.text.size()) + 1) * 20 > width - 20;
            return false;
        };
        EXPECT_TRUE(cutTo(whole, widths[name] - 20)) << "the name cut to its column";
        EXPECT_TRUE(cutTo(club, widths[in.columns.indexOf(ColClub)] - 20)) << "the club cut to its column";
        // The short ones whole, one line a person.
        const zor::canvas::Recorded* berg =
            canvas.FindText(c.lastFirst ? QStringLiteral("Berg, Ida") : QStringLiteral("Ida Berg"));
        ASSERT_TRUE(berg);
        EXPECT_EQ(berg->points[0].y(), -240 - 40);
        const zor::canvas::Recorded* altdorf = canvas.FindText(QStringLiteral("TSV Altdorf"));
        ASSERT_TRUE(altdorf);
        EXPECT_EQ(altdorf->font.tenthsOfPoint, 90) << "one size";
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

// The columns are W*700/A (name), W*400/A (address), W*500/A (telephone and e-mail), W*400/A (club,
// organiser) of W = width - 300, with A = 1600, plus 400 for each of club and organiser printed,
// filled or not; an entry is fitted on its one line, cut with "...".
TEST(AddressListLayout, FixedColumnsAndEntriesCutToTheirWidth)
{
    const QString club = QStringLiteral("(TSV Blau-Gelb Altdorf 1899 e.V.)");
    struct Case
    {
        const char* what;
        int hidden;
        int units;
    };
    const Case cases[] = {
        {"name, address, phone", kAddressHideClub | kAddressHideOrganizer, 1600},
        {"with the club", kAddressHideOrganizer, 2000},
        {"with club and organiser", 0, 2400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<AddressClass> classes{addressClass("Herren", 2)};
        const QString name = QString(30, QLatin1Char('n')) + QStringLiteral(", Vor");
        classes[0].persons[1].name = name + u' ' + club;
        PageFrame frame;
        frame.width = 2770;
        frame.height = 1850;
        RecordingCanvas canvas;
        DrawAddressPage(canvas, frame, classes, {0, 0, 0, 1}, c.hidden, false);
        const int w = 2770 - 300, nameW = w * 700 / c.units;
        const zor::canvas::Recorded* address = canvas.FindText(QStringLiteral("Adresse"));
        ASSERT_TRUE(address);
        EXPECT_EQ(address->points[0].x(), nameW + 300);
        const zor::canvas::Recorded* phone = canvas.FindText(QStringLiteral("Telefon / E-Mail"));
        ASSERT_TRUE(phone);
        EXPECT_EQ(phone->points[0].x(), nameW + 300 + w * 400 / c.units);
        EXPECT_FALSE(canvas.Has(classes[0].persons[1].name)) << "too wide for the name column";
        bool cut = false;
        for (const zor::canvas::Recorded& r : canvas.Of(zor::canvas::Shape::Text))
            if (r.text.startsWith(name.left(10)) && r.text.endsWith(QStringLiteral("..."))) {
                cut = true;
                EXPECT_LE(int(r.text.size()) * 20, nameW);
            }
        EXPECT_TRUE(cut);
        EXPECT_FALSE(canvas.Has(club)) << "no second line";
    }
}

// Classes without persons print nothing, not even a line naming them.
TEST(AddressListLayout, ClassesWithoutPersonsPrintNothing)
{
    QList<AddressClass> classes{addressClass("Senioren", 0)};
    PageFrame frame;
    frame.width = 2770;
    frame.height = 1850;
    RecordingCanvas canvas;
    DrawAddressPage(canvas, frame, classes, {}, 0, false);
    for (const zor::canvas::Recorded& r : canvas.Of(zor::canvas::Shape::Text))
        EXPECT_FALSE(r.text.contains(QStringLiteral("Senioren"))) << r.text.toStdString();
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
