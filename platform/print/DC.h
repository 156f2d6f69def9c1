#pragma once
#include "ui/UiOnly.h"
// A device context over a QPainter: the page the print base hands to a
// printout. It knows whether it prints (printer, PDF or a page image) or draws
// on the screen, reports the device's resolution and printable area, and
// keeps a mapping mode:
//   MM_TEXT      one unit is one device pixel, y grows downwards;
//   MM_LOMETRIC  one unit is 0.1 mm, y grows upwards (points below the page's
//                top edge have negative y).
// Printouts draw on it through zor::canvas::CPainterCanvas (print/PainterCanvas.h),
// never on the context itself. A new context's painter draws lines one device
// pixel wide in black.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QTransform>

class QPainter;
class QPaintDevice;

constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;

// What GetDeviceCaps reports.
enum DeviceCap : int {
    HORZSIZE,    // printable width in mm
    VERTSIZE,    // printable height in mm
    HORZRES,     // printable width in pixels
    VERTRES,     // printable height in pixels
    LOGPIXELSX,  // pixels per inch
    LOGPIXELSY,
};

class CDC
{
public:
    CDC(QPainter* painter, bool printing);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* GetPainter() const { return m_painter; }
    QPaintDevice* GetDevice() const;
    bool IsPrinting() const { return m_printing; }

    int GetDeviceCaps(DeviceCap index) const;

    // Returns the previous mode.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_mapMode; }

    // Between logical units and device pixels.
    QPoint LPtoDP(QPoint p) const;
    QPoint DPtoLP(QPoint p) const;
    // Extents (always positive).
    QSize DPtoLP(QSize s) const;
    QSize LPtoDP(QSize s) const;

private:
    QTransform Mapping() const;
    double ScaleX() const;
    double ScaleY() const;

    QPainter* m_painter;
    bool m_printing;
    int m_mapMode = MM_TEXT;
};
