#pragma once
// The texts on and below the lines of a bracket, set alike on the single- and
// double-elimination sheets, each in its layout font at the layout's size,
// never smaller: a name cut to its column with Truncate (TruncateNames); a club
// and an origin label likewise; a game label cut to its column with Truncate.
// A result (its set list only with ShowSets) and a label in the Add font stay
// on their one line: one too wide for its column waits until the page is laid
// out and then takes the room free to its right, shortened with "..." (with
// Truncate) where drawn whole it would still run into another text or line or
// off the page.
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
    // The slot's result (without its set list unless ShowSets) in the Result
    // font below the line at y, waiting when wider than width; its height, 0
    // without a result.
    int ResultLine(int slot, int x, int y, int width);
    // A line in the Add font with its top at y, waiting when wider than
    // width; its height (0 for no text).
    int AddLine(int x, int y, const QString& text, int width);
    // A placement bracket's origin label in the Add font with its top at y,
    // cut to width with Truncate; its height (0 for no text).
    int OriginLine(int x, int y, const QString& text, int width);
    // The club below the line at y, cut to width with Truncate.
    void ClubLine(int x, int y, const QString& text, int width);
    // A game label in the Game font at its size centred on mid, aligned at x
    // (left or right); wider than width shortened with "..." (with Truncate).
    void GameLabel(int x, int mid, const QString& label, int width, zor::canvas::HAlign align);

    // Sets the texts that did not fit their columns, each in the room free
    // to its right up to right (the page's usable width, or INT_MIN) or the
    // rightmost column's edge; where nothing is free, in its column.
    void PlaceWaitingLabels(int right = INT_MIN);

private:
    struct Waiting
    {
        zor::canvas::Font font;
        QString text;
        int x = 0;
        int y = 0;  // the top
        int columnRight = 0;
    };
    // Draws the text now when it fits its column at its own size, else keeps it waiting.
    void setOrWait(const zor::canvas::Font& font, const QString& text, int x, int y, int columnRight);

    CSheetDrawing& m_s;
    QList<Waiting> m_waiting;
    int m_right = INT_MIN;  // the rightmost column edge so far
};

}  // namespace zor::drawsheets
