#pragma once
// What the players' printouts need of a page, without a device: text in a
// font of tenths of a point, its extent, lines, rectangles. Coordinates are
// 0.1 mm from the top-left corner of the printable area, y pointing up (rows
// below the top have negative y); text is placed by its top-left corner.
// The program draws through an adapter over the print base's device context;
// tests measure and record with plain implementations.

#include <QString>

#include <cstdint>

namespace players::print {

// 0x00BBGGRR as the list's cell colours are kept.
using Colour = std::uint32_t;
constexpr Colour kWhite = 0xFFFFFF;

class IPrintCanvas
{
public:
    virtual ~IPrintCanvas() = default;
    // Fonts: tenths of a point, bold or normal; "Arial" unless face is given.
    virtual void SetFont(int tenthsOfPoint, bool bold, const QString& face = QString()) = 0;
    virtual int TextWidth(const QString& text) = 0;
    // Line height of the current font.
    virtual int TextHeight() = 0;
    virtual void Text(int x, int y, const QString& text) = 0;
    // Text with a filled background behind it (list cells with a colour).
    virtual void TextOnColour(int x, int y, const QString& text, Colour background) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // An outlined rectangle, filled with fill unless it is white.
    virtual void Rectangle(int left, int top, int right, int bottom, Colour fill) = 0;
};

// Shortens text with "..." until it fits width in the canvas's current font.
QString FitToWidth(IPrintCanvas& canvas, const QString& text, int width);
void TextRight(IPrintCanvas& canvas, int right, int y, const QString& text);
void TextCentred(IPrintCanvas& canvas, int centre, int y, const QString& text);

// The frame every list page of the players views shares: date and time at
// the top right, the tournament name at the top left (two lines when the
// header has an extra height), and the footer line.
struct PageFrame
{
    int width = 0;        // printable width
    int height = 0;       // printable height
    QString dateTime;     // "%d.%m.%Y  %H:%M"
    QString name;         // the tournament's name in one line
    QString nameFirst;    // and split in two
    QString nameSecond;
    int extraHeader = 0;  // the line height of the name when it needs two lines, else 0
    int page = 1;
};
// Draws the frame; returns the y of the top of the name's last line.
int DrawPageFrame(IPrintCanvas& canvas, const PageFrame& frame);
// The extra header height: the name's line height when it does not fit beside the date.
int ExtraHeaderHeight(IPrintCanvas& canvas, const QString& name, const QString& dateTime, int width);

// The small square of a check-box cell: 25 by 25, 5 below the line; centred
// alignment moves it 12 to the left of x.
void DrawCheckBox(IPrintCanvas& canvas, int x, int y, bool checked, Colour background, bool centred);

}  // namespace players::print
