// The list printouts' layout without a device: the width the visible
// columns need, the scaled widths, rows and pages, and what one page draws
// (recorded on the recording canvas at ten units a character).

#include "competitions/print/ListPrintColumns.h"

#include "competitions/classes/ClassColumns.h"
#include "competitions/view/CompViewColumns.h"

#include "kit/ListPrintLayout.h"

#include "canvas/RecordingCanvas.h"
#include "port/StringTable.h"

#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace listprint;
namespace pp = players::print;

// One text taken off the canvas: the position of its first recorded point and its font size in
// tenths of a point, so 90 means 9 point.
struct Drawn
{
    int x, y;
    QString text;
    int font;
};

// Ten units a letter, half the font's tenths of a point a line.
class RecordingCanvas : public zor::canvas::CRecordingCanvas
{
public:
    RecordingCanvas() : CRecordingCanvas(10, 0) {}
    // Keeps the canvas's own order and reduces each text record to its first point, which is the
    // anchor the position checks compare.
    std::vector<Drawn> texts() const
    {
        std::vector<Drawn> found;
        for (const zor::canvas::Recorded& r : Of(zor::canvas::Shape::Text))
            found.push_back({r.points[0].x(), r.points[0].y(), r.text, r.font.tenthsOfPoint});
        return found;
    }
    // Needs an exact match and returns the first one. A text that was shortened with "..." is
    // therefore not found under its full wording, which the tests use to tell whether a cell or
    // title was cut.
    std::optional<Drawn> find(const QString& text) const
    {
        for (const Drawn& d : texts())
            if (d.text == text)
                return d;
        return std::nullopt;
    }
    // Check boxes are the rectangles the tests count; a tick shows up separately, as two recorded
    // lines.
    qsizetype boxes() const { return Of(zor::canvas::Shape::Rectangle).size(); }
    qsizetype lines() const { return Of(zor::canvas::Shape::Line).size(); }
};

// Lists the kinds 0 to count - 1 in order, so position and kind agree. The scaled width test
// relies on this when it indexes the widths by classview::Name.
QList<int> AllKinds(int count)
{
    QList<int> kinds;
    for (int k = 0; k < count; ++k)
        kinds << k;
    return kinds;
}

// The hidden argument is a bit mask with one bit per kind, where a set bit leaves that column out.
// 0xFFE, for example, leaves bit 0 alone visible, which is the name.
ListPrintData Classes(unsigned hidden)
{
    ListPrintData d;
    d.kind = ListKind::Classes;
    d.hidden = hidden;
    d.kinds = AllKinds(classview::ColumnCount);
    return d;
}

// Takes the kinds in display order. The team flag changes more than titles: the type column needs
// 150 units for individual competitions but 450 for team ones (950 and 1250, less the 800 of name
// and play mode).
ListPrintData Competitions(QList<int> kinds, bool team = false, unsigned hidden = 0)
{
    ListPrintData d;
    d.kind = ListKind::Competitions;
    d.team = team;
    d.hidden = hidden;
    d.kinds = std::move(kinds);
    return d;
}

// Sums base widths over the distinct, known and visible kinds. Classes with every column need 2130
// and lose the group's 200 when it is hidden; the name (450) and three check boxes (120 each) give
// 810.
TEST(ListPrintLayout, NeededWidthCountsTheVisibleColumnsOnly)
{
    using namespace compview;
    ListPrintData clubs;
    clubs.kind = ListKind::Clubs;
    clubs.kinds = AllKinds(ClubKindCount);
    ListPrintData clubName = clubs;
    // Sets bits 1 to 6, so of the club kinds the name on bit 0 is left with its 450.
    clubName.hidden = 0x7E;
    const struct
    {
        const char* what;
        ListPrintData data;
        int needed;
    } cases[] = {
        {"classes, every column", Classes(0), 2130},
        {"classes without the group", Classes(classview::Bit(classview::Group)), 1930},
        {"classes: name and the three check boxes", Classes(0xFC6), 810},
        {"classes: date and TTR pairs count each", Classes(0xC06), 1550},
        {"clubs, every column", clubs, 2000},
        {"clubs, name only", clubName, 450},
        {"competitions: name and play mode", Competitions({Name, PlayMode}), 800},
        {"competitions: part and stage", Competitions({Name, Part, PlayMode, Stage}), 1250},
        {"competitions: individual type", Competitions({Name, Type, PlayMode}), 950},
        {"competitions: team play system", Competitions({Name, Type, PlayMode}, true), 1250},
        {"competitions: hidden second class", Competitions({Name, Class, Class2, PlayMode}, true, Bit(Class2)), 1150},
        {"competitions: limit by its own bit", Competitions({Name, PlayMode, WinSets, Limit}, false, Bit(WinSets)),
         920},
        {"a kind listed twice counts once", Competitions({Name, PlayMode, Name}), 800},
        {"unknown kinds count nothing", Competitions({Name, PlayMode, 20, -1}), 800},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NeededWidth(c.data), c.needed) << c.what;
}

// The comparison is strict: a list needing exactly the printable width stays upright, and a single
// unit more turns the page.
TEST(ListPrintLayout, OrientationTurnsOnlyAboveThePrintableWidth)
{
    EXPECT_FALSE(TurnsLandscape(1850, 1850));
    EXPECT_TRUE(TurnsLandscape(1851, 1850));
    EXPECT_FALSE(TurnsLandscape(0, 1850));
}

// Each visible column gets width * base / needed in integer arithmetic, so each loses less than
// one unit and the sum can never exceed the page.
TEST(ListPrintLayout, ScaledWidthsFillThePrintableWidth)
{
    const ListPrintData data = Classes(classview::Bit(classview::Group));
    const QList<int> widths = ScaledColumnWidths(data, 1850);
    // Hidden kinds keep an entry too, so the widths stay parallel to data.kinds and must be
    // filtered by IsPrintedKind before they are added up.
    ASSERT_EQ(widths.size(), data.kinds.size());
    int printed = 0;
    for (int i = 0; i < data.kinds.size(); ++i)
        if (IsPrintedKind(data, data.kinds[i]))
            printed += widths[i];
    EXPECT_LE(printed, 1850);
    EXPECT_GT(printed, 1850 - int(data.kinds.size()));  // only rounding is lost
    // 832500 / 1930 gives 431, slightly under the base of 450 because the needed 1930 is wider
    // than the page.
    EXPECT_EQ(widths[classview::Name], 1850 * 450 / 1930);

    ListPrintData none = data;
    // With all bits set the needed width is 0, which cannot serve as a divisor; the base widths
    // come back unscaled instead.
    none.hidden = 0xFFFFFFFF;
    EXPECT_EQ(ScaledColumnWidths(none, 1850)[classview::Name], 450);  // nothing printed: base widths
}

TEST(ListPrintLayout, RowsAndPages)
{
    // Rows are (height - extra - 340) / 40 rounded down: 2770 gives 2430 / 40 = 60, and 380 just
    // holds one row. Heights below that must give 0, not a negative count, as 200 would by the
    // bare formula.
    const struct
    {
        int height, extra, rowsPerPage;
    } heights[] = {{2770, 0, 60}, {1850, 0, 37}, {2770, 60, 59}, {380, 0, 1}, {379, 0, 0}, {200, 0, 0}};
    for (const auto& h : heights)
        EXPECT_EQ(ListRowsPerPage(h.height, h.extra), h.rowsPerPage) << h.height << " " << h.extra;

    // The list rows include the append row at the end, which is not printed, so 61 list rows are
    // 60 printed ones and fit one page. An empty list (1) still gets a page, while zero rows a
    // page gives zero pages rather than a division by zero.
    const struct
    {
        int listRows, rowsPerPage, pages;
    } pages[] = {{1, 60, 1}, {2, 60, 1}, {61, 60, 1}, {62, 60, 2}, {121, 60, 2}, {122, 60, 3}, {121, 0, 0}};
    for (const auto& p : pages)
        EXPECT_EQ(ListPageCount(p.listRows, p.rowsPerPage), p.pages) << p.listRows << " " << p.rowsPerPage;

    // Page 2 of 61 printable rows at 60 a page holds row 60 alone; the append row (61) never.
    EXPECT_EQ(RowsOfPage(62, 60, 1), std::make_pair(0, 60));
    // The pair is a half-open range of row indexes, and pages count from 1.
    EXPECT_EQ(RowsOfPage(62, 60, 2), std::make_pair(60, 61));
    // Only the append row exists, so the one page has an empty range.
    EXPECT_EQ(RowsOfPage(1, 60, 1), std::make_pair(0, 0));
}

// The mini flag turns the clubs list into a list of places, in its title, its name column and its
// print command alike. For competitions the team flag switches the titles of the type and
// participants columns.
TEST(ListPrintLayout, TitlesOfTheListsAndTheirKinds)
{
    ListPrintData clubs;
    clubs.kind = ListKind::Clubs;
    EXPECT_EQ(ListTitle(clubs), QStringLiteral("Vereinsliste"));
    EXPECT_EQ(zor::LoadString(ColumnLayoutOf(clubs, ClubName).titleId), QStringLiteral("Verein"));
    clubs.mini = true;
    EXPECT_EQ(ListTitle(clubs), QStringLiteral("Ortsliste"));
    EXPECT_EQ(zor::LoadString(ColumnLayoutOf(clubs, ClubName).titleId), QStringLiteral("Ortsname"));
    EXPECT_EQ(zor::LoadString(PrintCommandTitleId(ListKind::Clubs, true)), QStringLiteral("Ortsliste drucken"));

    EXPECT_EQ(ListTitle(Classes(0)), QStringLiteral("Turnierklassenliste"));
    const ListPrintData single = Competitions({compview::Type, compview::Participants});
    const ListPrintData team = Competitions({compview::Type, compview::Participants}, true);
    EXPECT_EQ(zor::LoadString(ColumnLayoutOf(single, compview::Type).titleId), QStringLiteral("Typ"));
    EXPECT_EQ(zor::LoadString(ColumnLayoutOf(team, compview::Type).titleId), QStringLiteral("Spielsystem"));
    EXPECT_EQ(zor::LoadString(ColumnLayoutOf(single, compview::Participants).titleId), QStringLiteral("Teilnehmer"));
    EXPECT_EQ(zor::LoadString(ColumnLayoutOf(team, compview::Participants).titleId), QStringLiteral("Teamanzahl"));
    EXPECT_EQ(PrintoutClassName(ListKind::Competitions), QStringLiteral("CCompetitionsPrint"));
}

// Both forms of the clubs list share one setup key although their commands differ, so the key
// alone does not tell which of the two is being printed.
TEST(ListPrintLayout, PrintFunctionsOfTheLists)
{
    const struct
    {
        ListKind kind;
        bool mini;
        const char* key;
    } functions[] = {{ListKind::Classes, false, "PrintClassesList"},
                     {ListKind::Clubs, false, "PrintClubsList"},
                     {ListKind::Clubs, true, "PrintClubsList"},
                     {ListKind::Competitions, false, "PrintCompList"}};
    for (const auto& f : functions) {
        const PrintFunction setup = PrintFunctionSetup(PrintCommandOf(f.kind, f.mini));
        EXPECT_STREQ(setup.key, f.key);
        EXPECT_EQ(setup.options, 0x101u) << f.key;  // A4 fixed and forced
    }
    // The shared key must not come from a shared command: the two forms need separate commands
    // because their titles differ.
    EXPECT_NE(PrintCommandOf(ListKind::Clubs, true), PrintCommandOf(ListKind::Clubs, false));
}

// Page drawing: a classes list of 70 rows at 60 rows a page, the group hidden.
class ListPageDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Together with the five kinds set next, this leaves the name and three box columns
        // printed, a base width of 810.
        data = Classes(classview::Bit(classview::Group) | 0xFC0);
        // The group stays in the kinds although its bit is hidden, so the tests show that the
        // mask, not the absence of the kind, keeps it off the page.
        data.kinds = {classview::Name, classview::Group, classview::Single, classview::Double, classview::Mixed};
        for (int r = 0; r < 70; ++r) {
            // Cells are addressed by kind and not by the position in data.kinds, so a row needs
            // room for all kinds even when few are listed.
            QStringList cells(classview::ColumnCount);
            cells[classview::Name] = QStringLiteral("Klasse %1").arg(r);
            cells[classview::Group] = QStringLiteral("Gruppe %1").arg(r);
            // "1" is drawn as a ticked box and "0" as an empty one. Rows 0 to 59 contain 30 odd
            // numbers, hence 30 ticks on the first page.
            cells[classview::Single] = r % 2 ? QStringLiteral("1") : QStringLiteral("0");
            cells[classview::Double] = QStringLiteral("0");
            cells[classview::Mixed] = QStringLiteral("0");
            data.rows << cells;
        }
        frame.width = 1850;
        frame.height = 2770;
    }
    // Draws one page, counted from 1, on a fresh canvas. The same extra height goes into the frame
    // and the rows per page; if the two differed, the rows would not match the space left below
    // the header.
    RecordingCanvas draw(int page, int extra = 0)
    {
        RecordingCanvas canvas;
        frame.page = page;
        frame.extraHeader = extra;
        DrawListBody(canvas, frame, data, ListRowsPerPage(frame.height, extra));
        return canvas;
    }
    ListPrintData data;
    pp::PageFrame frame;
};

TEST_F(ListPageDrawing, HiddenColumnIsLeftOutAndTheOthersFillTheWidth)
{
    const RecordingCanvas canvas = draw(1);
    EXPECT_FALSE(canvas.find(QStringLiteral("Gruppe")));
    EXPECT_FALSE(canvas.find(QStringLiteral("Gruppe 0")));
    const std::optional<Drawn> name = canvas.find(QStringLiteral("Klasse"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->x, 0);
    // Each column first gets what its texts need (ten units a letter, 20 between columns; a box
    // column at least its base width): the names 90 + 20, each box column 120. The 1380 left
    // over go by the base widths (450, 3 x 120): "Einzel" is centred in the column right of the name.
    const int nameWidth = 110 + 1380 * 450 / 810, boxWidth = 120 + 1380 * 120 / 810;
    const std::optional<Drawn> single = canvas.find(QStringLiteral("Einzel"));
    ASSERT_TRUE(single);
    // The widths come to 876 and 324. "Einzel" is 60 units wide, so centring takes off 30: 876 +
    // 162 - 30 = 1008.
    EXPECT_EQ(single->x, nameWidth + boxWidth / 2 - 30);
    const std::optional<Drawn> mixed = canvas.find(QStringLiteral("Mixed"));
    ASSERT_TRUE(mixed);
    // The third box column starts after the name and two boxes: 876 + 648 + 162 - 25 = 1661.
    EXPECT_EQ(mixed->x, nameWidth + 2 * boxWidth + boxWidth / 2 - 25);
}

TEST_F(ListPageDrawing, RowsOfEachPageInListOrder)
{
    const RecordingCanvas first = draw(1);
    const std::optional<Drawn> row0 = first.find(QStringLiteral("Klasse 0"));
    ASSERT_TRUE(row0);
    // Y grows more negative down the page. The first row sits at -240 and each further one 40
    // lower, so row 59 lands at -2600.
    EXPECT_EQ(row0->y, -240);
    EXPECT_EQ(first.find(QStringLiteral("Klasse 59"))->y, -(240 + 59 * 40));
    EXPECT_FALSE(first.find(QStringLiteral("Klasse 60")));
    // Three box columns a row; ticked boxes (odd rows' singles) get their diagonals.
    EXPECT_EQ(first.boxes(), 60 * 3);
    // The exact count also shows that the page body draws no lines besides the ticks.
    EXPECT_EQ(first.lines(), 30 * 2);

    const RecordingCanvas second = draw(2);
    const std::optional<Drawn> row60 = second.find(QStringLiteral("Klasse 60"));
    ASSERT_TRUE(row60);
    // Positions restart on each page: row 60 takes the place row 0 had on the first.
    EXPECT_EQ(row60->y, -240);
    EXPECT_TRUE(second.find(QStringLiteral("Klasse 69")));
    EXPECT_FALSE(second.find(QStringLiteral("Klasse 59")));
    EXPECT_EQ(second.boxes(), 10 * 3);
    // Title and title row on every page.
    EXPECT_TRUE(second.find(QStringLiteral("Turnierklassenliste")));
    EXPECT_TRUE(second.find(QStringLiteral("Klasse")));
}

TEST_F(ListPageDrawing, TwoLineHeaderMovesEverythingDown)
{
    const RecordingCanvas canvas = draw(1, 55);
    // The extra 55 is added to each vertical position: the title moves from -100, the title row
    // from -180 and the first row from -240.
    EXPECT_EQ(canvas.find(QStringLiteral("Turnierklassenliste"))->y, -155);
    EXPECT_EQ(canvas.find(QStringLiteral("Klasse"))->y, -235);
    EXPECT_EQ(canvas.find(QStringLiteral("Klasse 0"))->y, -295);
    // (2770 - 55 - 340) / 40 = 59 rows.
    EXPECT_TRUE(canvas.find(QStringLiteral("Klasse 58")));
    EXPECT_FALSE(canvas.find(QStringLiteral("Klasse 59")));
}

TEST_F(ListPageDrawing, LongCellsAreShortenedToTheirColumn)
{
    data.hidden = 0xFFE;  // the name alone: the full width
    // 200 letters take 2000 units, more than the 1830 left in the full width after the 20 between
    // columns. This canvas keeps ten units a letter, so a smaller font cannot make the text fit.
    data.rows[0][classview::Name] = QString(200, QLatin1Char('x'));
    const RecordingCanvas canvas = draw(1);
    // The shortened text's exact length is not known beforehand, so it is looked up by its prefix
    // instead of with find.
    std::optional<Drawn> cut;
    for (const Drawn& d : canvas.texts())
        if (d.text.startsWith(QLatin1String("xxx")))
            cut = d;
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->text.endsWith(QLatin1String("...")));
    EXPECT_LE(10 * cut->text.size(), 1850 - 20);
}

// Letters a tenth of the size wide: 9 point first, half a point smaller while the name does not
// fit (with the 20 between columns), never below 8.
TEST_F(ListPageDrawing, RowsAreSetSmallerDownToTheFloorBeforeTheyAreCut)
{
    data.hidden = 0xFFE;  // the name alone: the full width
    // 200 letters at 9 units plus 20 are 1820 and fit 1850. 205 need 1865, so they drop to 8.5
    // point. 240 still need 1940 at 8 point but stop there, leaving the rest to shortening.
    for (const auto& [letters, tenths] : {std::pair(200, 90), std::pair(205, 85), std::pair(240, 80)}) {
        data.rows[0][classview::Name] = QString(letters, QLatin1Char('x'));
        // Uses the base canvas, whose letter width follows the font size; on the fixed ten units a
        // letter no smaller size would ever help.
        zor::canvas::CRecordingCanvas canvas;
        EXPECT_EQ(FittedListSize(canvas, data, 1850), tenths) << letters;
    }
}

// The part column's title starts at the column's left edge while its cells are centred, unlike the
// box columns, whose titles are centred as well.
TEST(ListPrintCompetitions, PartColumnHasLeftTitleOverCentredCells)
{
    using namespace compview;
    ListPrintData data = Competitions({Name, PlayMode, Part});
    // The play mode cell stays empty, so that column's needed width comes from its title alone.
    data.rows << QStringList(ColumnCount);
    data.rows[0][Name] = QStringLiteral("Herren A Einzel");
    data.rows[0][Part] = QStringLiteral("Vorrunde");
    pp::PageFrame frame;
    frame.width = 1100;  // the base widths' sum
    frame.height = 2770;
    RecordingCanvas canvas;
    DrawListBody(canvas, frame, data, ListRowsPerPage(frame.height, 0));
    const std::optional<Drawn> title = canvas.find(QStringLiteral("Teilwettbewerb"));
    const std::optional<Drawn> cell = canvas.find(QStringLiteral("Vorrunde"));
    ASSERT_TRUE(title && cell);
    // The texts need 150 + 20 (the name), 170 + 20 ("Austragungssystem") and 140 + 20; the 580
    // left over go by the base widths 600, 200 and 300.
    const int nameWidth = 170 + 580 * 600 / 1100, modeWidth = 190 + 580 * 200 / 1100,
              partWidth = 160 + 580 * 300 / 1100;
    // The widths come to 486, 295 and 318, so the title starts at 781.
    EXPECT_EQ(title->x, nameWidth + modeWidth);
    // "Vorrunde" is 80 units wide: 781 + 159 - 40 = 900.
    EXPECT_EQ(cell->x, nameWidth + modeWidth + partWidth / 2 - 40);
    EXPECT_EQ(cell->font, 90);
    EXPECT_EQ(canvas.find(QStringLiteral("Wettbewerbsliste"))->font, 120);

    // Half the width still holds every text (before, the part's title was cut here: its base
    // share was 150 less 20).
    frame.width = 550;
    RecordingCanvas half;
    DrawListBody(half, frame, data, ListRowsPerPage(frame.height, 0));
    EXPECT_TRUE(half.find(QStringLiteral("Teilwettbewerb")));
    EXPECT_TRUE(half.find(QStringLiteral("Austragungssystem")));

    // Below the 520 the texts need the widest columns narrow to one width and are shortened;
    // the columns still fit the page.
    frame.width = 400;
    RecordingCanvas narrow;
    DrawListBody(narrow, frame, data, ListRowsPerPage(frame.height, 0));
    EXPECT_FALSE(narrow.find(QStringLiteral("Teilwettbewerb")));
    EXPECT_FALSE(narrow.find(QStringLiteral("Austragungssystem")));
    // Finds the rightmost edge of the column texts at ten units a letter. The list title is
    // skipped by its height on the page, since it belongs to no column and is not bound by the
    // column widths.
    int right = 0;
    for (const Drawn& d : narrow.texts())
        if (d.y != narrow.find(QStringLiteral("Wettbewerbsliste"))->y)
            right = std::max(right, d.x + 10 * int(d.text.size()));
    EXPECT_LE(right, 400);
}

}  // namespace
