#pragma once
// Checks a laid out page as a recording holds it: no two texts overlap, no
// text is crossed by a line, nothing leaves the page, and no text is shortened
// ("...") while there is room beside it. The findings name the texts and
// where they are, for a test's failure message or a tool's log.
//
//   zor::canvas::CLayoutChecker checker(QRect(0, 0, 2000, 2870), canvas.Mapping().YUp());
//   const QList<zor::canvas::LayoutFinding> found = checker.Check(canvas.All());
//   EXPECT_TRUE(found.isEmpty()) << zor::canvas::CLayoutChecker::Describe(found).toStdString();

#include "canvas/RecordingCanvas.h"

#include <QList>
#include <QRect>
#include <QString>

namespace zor::canvas {

struct LayoutFinding
{
    enum Kind { Overlap, CrossesLine, OutsidePage, ShortenedWithRoom };
    Kind kind = Overlap;
    QString text;   // the text (or the shape) found at fault
    QString other;  // the other text or the line
    QRect box;      // where, in the recording's units (y down)
};

class CLayoutChecker
{
public:
    // page: the paper in the recording's units, y down (a metric page's rows
    // at y = -100 lie at 100 here); yUp: the recording's y grows upwards;
    // printable: the area inside the margins (empty: the page), the most a
    // shortened text could have used.
    CLayoutChecker(QRect page, bool yUp, QRect printable = QRect());

    QList<LayoutFinding> Check(const QList<Recorded>& records) const;

    // One line per finding: what, which texts and where.
    static QString Describe(const QList<LayoutFinding>& findings);

private:
    struct Box
    {
        QString text;
        QRect rect;   // the whole text, y down
        QRect inner;  // the part that must stay clear of other texts and lines
        int height = 0;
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

    QRect m_page;  // y down
    bool m_yUp;
    QRect m_printable;
};

}  // namespace zor::canvas
