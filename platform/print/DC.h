#pragma once
#include "ui/UiOnly.h"
// A device context over a QPainter: what printouts and drawings need of one.
// It knows whether it prints (printer, PDF or a page image) or draws on the
// screen, reports the device's resolution and printable area, and keeps a
// mapping mode:
//   MM_TEXT      one unit is one device pixel, y grows downwards;
//   MM_LOMETRIC  one unit is 0.1 mm, y grows upwards (points below the page's
//                top edge have negative y), text stays upright.
// Text is placed by its top-left corner, as the drawing code expects. A new
// context draws lines one device pixel wide in black.

#include <QFont>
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

    // A font of height tenths of a point for this context: in logical units
    // while the metric mode is set, in points of the device on the screen.
    QFont CreatePointFont(int tenthsOfPoint, int weight, const QString& face) const;
    void SelectFont(const QFont& font);
    const QFont& GetFont() const { return m_font; }

    void MoveTo(int x, int y) { m_current = QPoint(x, y); }
    void LineTo(int x, int y);
    // Text with its top-left corner at (x, y) in logical units.
    void TextOut(int x, int y, const QString& text);
    // Width and height of the text in logical units.
    QSize GetTextExtent(const QString& text) const;

private:
    QTransform Mapping() const;
    double ScaleX() const;
    double ScaleY() const;

    QPainter* m_painter;
    bool m_printing;
    int m_mapMode = MM_TEXT;
    QFont m_font;
    QPoint m_current;
};
