#pragma once
// The texts on and below the lines of a bracket, set alike on the single- and
// double-elimination sheets: a name keeps to the room it has (a smaller font
// first, shortened last), a result puts its set list on a line of its own or
// is set smaller before the set list is left off, a label keeps to its
// column. A name too wide for its column waits until the page is laid out and
// then takes the room free to its right: beside most names the next column
// holds nothing but the bracket lines; too long for that room at the floor, it
// goes on more lines where the rows above it are free.
//
//   CBracketTexts texts(sheet);
//   texts.NameLine(slot, x, y, width, offset);   // for every position
//   ...
//   texts.PlaceWaitingNames();                   // once everything else is drawn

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

    // The line from x over width and the slot's name on it, offset in from x.
    void NameLine(int slot, int x, int y, int width, int offset);
    // The slot's result (without its set list unless ShowSets) below the line
    // at y, kept to width: as it is when it fits, else with its set list on a
    // line of its own when room (the height below the line) holds both, else
    // smaller, else without the set list. Its height, 0 without a result.
    int ResultLine(int slot, int x, int y, int width, int room);
    // A line in the Add font with its top at y, kept to width; its height
    // (0 for no text).
    int AddLine(int x, int y, const QString& text, int width);
    // The club (or another text in the Club font) below the line at y.
    void ClubLine(int x, int y, const QString& text, int width);
    // A game label in the Game font centred on mid, aligned at x (left or
    // right), kept to width: smaller down to kTextFloor, then shortened.
    void GameLabel(int x, int mid, const QString& label, int width, zor::canvas::HAlign align);

    // Sets the names, clubs and labels that did not fit their columns, each
    // in the room free to its right up to right (the page's usable width, or
    // INT_MIN) or the rightmost column's edge; where nothing is free, in its
    // column as before.
    void PlaceWaitingNames(int right = INT_MIN);

private:
    enum class Kind { Name, Club, Add };
    struct Waiting
    {
        Kind kind = Kind::Name;
        QString text;
        int x = 0;
        int y = 0;  // names: the bottom; clubs and labels: the top
        int columnRight = 0;
    };
    // Draws the text now when it fits its column at its own size, else keeps it waiting.
    void setOrWait(Kind kind, const QString& text, int x, int y, int columnRight);
    zor::canvas::Font fontOf(Kind kind) const;
    // A name too long for its room at the floor on up to three lines, the ones above it where the
    // rows above are free (beside a later column's line), the largest size that fits down to the
    // floor; false, nothing drawn, when they are not free.
    bool moreLines(const Waiting& w, const zor::canvas::Font& own, int width, int limit);

    CSheetDrawing& m_s;
    QList<Waiting> m_waiting;
    int m_right = INT_MIN;  // the rightmost column edge so far
};

}  // namespace zor::drawsheets
