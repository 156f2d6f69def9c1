#pragma once
// The texts on and below the lines of a bracket, set alike on the single- and
// double-elimination sheets: a name in the layout's Name font, cut to its
// column with Truncate (TruncateNames); a club and an origin label likewise in
// their fonts; a result puts its set list on a line of its own or is set
// smaller before the set list is left off; a game label at its size, cut to
// its column with Truncate; a label too wide for its column waits until the
// page is laid out and then takes the room free to its right, shortened with
// "..." (with Truncate) where it would still run into another text or line,
// never set smaller.
//
//   CBracketTexts texts(sheet);
//   texts.NameLine(slot, x, y, width, offset);   // for every position
//   ...
//   texts.PlaceWaitingLabels();                  // once everything else is drawn

#include "canvas/Canvas.h"

#include <QList>
#include <QString>

#include <climits>

namespace zor::drawsheets {

class CSheetDrawing;

class CBracketTexts
{
public:
    explicit CBracketTexts(CSheetDrawing& sheet);

    // The line from x over width and the slot's name on it, offset in from x,
    // cut to width - offset with Truncate.
    void NameLine(int slot, int x, int y, int width, int offset);
    // The slot's result (without its set list unless ShowSets) below the line
    // at y, kept to width: as it is when it fits, else with its set list on a
    // line of its own when room (the height below the line) holds both, else
    // smaller, else without the set list. Its height, 0 without a result.
    int ResultLine(int slot, int x, int y, int width, int room);
    // A line in the Add font with its top at y, kept to width; its height
    // (0 for no text).
    int AddLine(int x, int y, const QString& text, int width);
    // A placement bracket's origin label in the Add font with its top at y,
    // cut to width with Truncate; its height (0 for no text).
    int OriginLine(int x, int y, const QString& text, int width);
    // The club below the line at y, cut to width with Truncate.
    void ClubLine(int x, int y, const QString& text, int width);
    // A game label in the Game font at its size centred on mid, aligned at x
    // (left or right); wider than width shortened with "..." (with Truncate).
    void GameLabel(int x, int mid, const QString& label, int width, zor::canvas::HAlign align);

    // Sets the labels that did not fit their columns, each in the room free
    // to its right up to right (the page's usable width, or INT_MIN) or the
    // rightmost column's edge; where nothing is free, in its column as before.
    void PlaceWaitingLabels(int right = INT_MIN);

private:
    struct Waiting
    {
        QString text;
        int x = 0;
        int y = 0;  // the top
        int columnRight = 0;
    };
    // Draws the label now when it fits its column at its own size, else keeps it waiting.
    void setOrWait(const QString& text, int x, int y, int columnRight);

    CSheetDrawing& m_s;
    QList<Waiting> m_waiting;
    int m_right = INT_MIN;  // the rightmost column edge so far
};

}  // namespace zor::drawsheets
