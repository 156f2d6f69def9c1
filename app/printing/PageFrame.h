#pragma once
// The frame every list page of the players views shares, drawn on the
// canvas in 0.1 mm from the top-left corner of the printable area, y pointing
// up (rows below the top have negative y), and the helpers the list layouts
// use on it. The printouts draw through zor::canvas::CPainterCanvas; tests
// record on zor::canvas::CRecordingCanvas.

#include "canvas/Canvas.h"

#include <QString>
#include <QStringList>

namespace players::print {

// Shortens text with "..." until it fits width in the canvas's current font.
QString FitToWidth(zor::canvas::ICanvas& canvas, const QString& text, int width);

// Date and time at the top right, the tournament name at the top left (two
// lines when the header has an extra height), and the footer line.
struct PageFrame
{
    int width = 0;      // printable width
    int height = 0;     // printable height
    QString dateTime;   // "%d.%m.%Y  %H:%M"
    QString name;       // the tournament's name in one line
    QString nameFirst;  // and split in two
    QString nameSecond;
    int extraHeader = 0;  // the line height of the name when it needs two lines, else 0
    int page = 1;
    bool centredName = false;  // the name centred over the width (else at the left edge)
    int dateY = 0;             // distance of the date below the top
    bool boldName = true;      // the name's 12 pt bold (the class, club and competition lists: regular)
};
// Draws the frame; returns the y of the top of the name's last line.
int DrawPageFrame(zor::canvas::ICanvas& canvas, const PageFrame& frame);
// The extra header height: the name's line height when it does not fit beside the date.
int ExtraHeaderHeight(zor::canvas::ICanvas& canvas, const QString& name, const QString& dateTime, int width,
                      bool boldName = true);

// The small square of a check-box cell: 25 by 25, 5 below the line; centred
// alignment moves it 12 to the left of x.
void DrawCheckBox(zor::canvas::ICanvas& canvas, int x, int y, bool checked, zor::canvas::Colour background,
                  bool centred);

}  // namespace players::print
