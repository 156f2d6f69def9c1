#pragma once
// Checks a laid out page as a recording holds it: no two texts overlap, no
// text is crossed by a line, nothing leaves the page, and no text is shortened
// ("...") while there is room beside it; given the options, also what the eye
// sees on paper: no text below a size read from a metre (a name held higher
// than other text), no text shortened while its line leaves the page's width
// free at its end or the other columns of its table have room to spare, no
// text nearer the paper's edge than a printer prints. Texts keep to their
// columns: none so close to the text beside it on its line that the two read
// as one word ("EinzelGeburtsjahr").
// The findings name the texts and where they are, for a test's failure
// message or a tool's log.
//
// A recording with real fonts keeps room above and below the letters in a
// text's box, so only its middle must stay clear; a canvas with made-up
// metrics (letters filling the box) asks for the whole box (TightBoxes).
// Knowing the full texts and how wide they would be at the smallest font
// the layout allows, a shortened text is at fault exactly when that width
// fits its room (the next line to its right, the end of the line it stands
// on, the next column's text), or two lines of it fit the frame it stands in
// or, for a name, the line above or below it, where the page is free; else
// when four more letters would fit. A cut text that may stand for several
// (namesakes) stands for the shortest; one cut inside a known club stands for
// the text with that club whole. Names and clubs may be held to one size a
// page each.
//
//   zor::canvas::CLayoutChecker checker(QRect(0, 0, 2000, 2870), canvas.Mapping().YUp());
//   const QList<zor::canvas::LayoutFinding> found = checker.Check(canvas.All());
//   EXPECT_TRUE(found.isEmpty()) << zor::canvas::CLayoutChecker::Describe(found).toStdString();

#include "canvas/RecordingCanvas.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace zor::canvas {

struct LayoutFinding
{
    enum Kind {
        Overlap,
        CrossesLine,
        OutsidePage,
        ShortenedWithRoom,
        OutsidePrintable,
        BelowFloor,             // set smaller than the readable floor
        ShortenedWithPageRoom,  // cut while its line leaves room at its end or in its table
        NearPaperEdge,          // closer to the paper's edge than a printer prints
        IntoNextColumn,         // wider than its column: run into the text beside it on its line
        PairCut,                // a pair with a partner, a last or a first name cut or left out
        TeamCut,                // a team's name shortened
        MixedSizes,             // one kind of field (names, clubs) in more than one size on a page
        PastColumn              // wider than the fixed column it stands in
    };
    Kind kind = Overlap;
    QString text;   // the text (or the shape) found at fault
    QString other;  // the other text or the line
    QRect box;      // where, in the recording's units (y down)
};

// A column a printout's rules fix, place, width and size: its texts are cut with "..." at its
// width whatever room the page leaves beside it.
struct FixedColumn
{
    int left = 0;           // where its texts start, in the recording's units
    int width = 0;          // the most a text of it takes
    int tenthsOfPoint = 0;  // the size its texts are set in
};

struct LayoutCheckOptions
{
    // Text boxes hold just the letters: every part of them must stay clear.
    bool tightBoxes = false;
    // Texts stay inside the printable area, not only on the paper.
    bool textsInsidePrintable = false;
    // The full texts a shortened text ("Becker, To...") may stand for, and
    // the width one of them would take at the smallest font allowed (the
    // shortened text's record given for its font).
    QStringList fullTexts;
    std::function<int(const QString& full, const Recorded& shortened)> smallestWidth;
    // The names on the page: a text holding one, or shortened from one, is a
    // name and held to smallestName, as is a club (below); every other text
    // to smallestText (tenths of a point as the recording's fonts give them,
    // 7.9 pt below a floor of 8; 0: unchecked; canvas/ReadableSizes.h has the
    // floors every printout keeps).
    QStringList names;
    int smallestName = 0;
    int smallestText = 0;
    // Texts keep this far from the paper's edge, in the recording's units
    // (0: unchecked; kPaperEdgeMm is what a printer leaves unprinted).
    int paperEdge = 0;
    // The clubs on the page: a text cut inside one ("Becker, Tobias (TTC Blau-W...") stands for
    // the text with the club whole, a text holding one or cut from one is a club, held to the
    // names' floor.
    QStringList clubs;
    // Names and clubs each in one size on a page (a text holding both is an entry, a kind of its own).
    bool oneSizePerKind = false;
    // The frames drawn are forms of a fixed size (referee papers, cards): a
    // text has no room beyond the first upright line across it to its right
    // (its form's edge), whatever the page leaves.
    bool fixedFrames = false;
    // The pairs that may stand on the page, each its partners' "Name, First name": a text cut from
    // a partner's name is at fault, and so is a pair on the page (a text holds a partner's name or
    // its start) whose partners do not all stand on it with their last and first names (on any
    // lines, a line ending in a hyphen joined to the next). A pair has its lines wherever it goes.
    QList<QStringList> pairs;
    // The teams' names: a text cut from one is at fault.
    QStringList teams;
    // The columns of fixed widths: a text starting at one's left edge in its size keeps inside its
    // width and, cut, fills it (less than a letter short of its end); so cut, it is no fault of
    // room, pair or team. Such a text is held to its column's size rather than the floors. Of columns
    // starting alike in one size (a short line beside long ones), a text keeps to one of them.
    QList<FixedColumn> fixedColumns;
};

class CLayoutChecker
{
public:
    // page: the paper in the recording's units, y down (a metric page's rows
    // at y = -100 lie at 100 here); yUp: the recording's y grows upwards;
    // printable: the area inside the margins (empty: the page), the most a
    // shortened text could have used.
    CLayoutChecker(QRect page, bool yUp, QRect printable = QRect(), LayoutCheckOptions options = {});

    QList<LayoutFinding> Check(const QList<Recorded>& records) const;

    // One line per finding: what, which texts and where.
    static QString Describe(const QList<LayoutFinding>& findings);
    // The pairs among entries' names ("Name, First / Name, First (clubs)"): each its partners.
    static QList<QStringList> PairsOf(const QStringList& entryNames);

private:
    struct Box
    {
        QString text;
        QRect rect;   // the whole text, y down
        QRect inner;  // the part that must stay clear of other texts
        QRect clear;  // the part no line may cross
        int height = 0;
        const Recorded* record = nullptr;
    };
    struct Segment
    {
        QPoint from;
        QPoint to;
    };
    QList<Box> texts(const QList<Recorded>& records) const;
    QList<Segment> segments(const QList<Recorded>& records) const;
    QPoint down(QPoint p) const;
    void checkPage(const QList<Recorded>& records, const QList<Box>& boxes, QList<LayoutFinding>& found) const;
    static void checkOverlaps(const QList<Box>& boxes, QList<LayoutFinding>& found);
    static void checkLines(const QList<Box>& boxes, const QList<Segment>& lines, QList<LayoutFinding>& found);
    void checkShortened(const QList<Box>& boxes, const QList<Segment>& lines, QList<LayoutFinding>& found) const;
    void checkReadable(const QList<Box>& boxes, QList<LayoutFinding>& found) const;
    void checkPaperEdge(const QList<Box>& boxes, QList<LayoutFinding>& found) const;
    static void checkColumns(const QList<Box>& boxes, QList<LayoutFinding>& found);
    void checkPairs(const QList<Box>& boxes, QList<LayoutFinding>& found) const;
    void checkTeams(const QList<Box>& boxes, QList<LayoutFinding>& found) const;
    void checkSizes(const QList<Box>& boxes, QList<LayoutFinding>& found) const;
    void checkFixedColumns(const QList<Box>& boxes, QList<LayoutFinding>& found) const;
    // The fixed column a text stands in (null: none).
    const FixedColumn* fixedColumnOf(const Box& b) const;
    // Whether a text is cut at the width its fixed column gives it.
    bool cutAtFixedWidth(const Box& b) const;
    // What the other cells of a text's table, right of from, leave free beyond their widest text.
    int siblingRoom(const Box& b, int from, const QList<Box>& boxes, const QList<Segment>& lines) const;
    // Whether the page is free on the line above or below a text over its room (to limit).
    bool rowBesideFree(const Box& b, int limit, const QList<Box>& boxes, const QList<Segment>& lines) const;
    // Whether the frame closed round a text holds one more line of it.
    bool frameHoldsAnotherLine(const Box& b, const QList<Box>& boxes, const QList<Segment>& lines, int& width) const;
    // Where the things on a text's line end: the rightmost text of it and the
    // rows around it, or line crossing it (the page's room lies beyond).
    int lineEnd(const Box& b, const QList<Box>& boxes, const QList<Segment>& lines) const;
    bool isName(const QString& text) const;
    bool isClub(const QString& text) const;
    // The right edge of the room a text has from its left edge on (its column).
    int roomEnd(const Box& b, const QList<Box>& boxes, const QList<Segment>& lines) const;
    // The full text a shortened one stands for; empty when none is known.
    QString fullTextOf(const QString& shortened) const;

    QRect m_page;  // y down
    bool m_yUp;
    QRect m_printable;
    LayoutCheckOptions m_options;
};

}  // namespace zor::canvas
