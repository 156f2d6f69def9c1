/*
 * Picks the font and the message for a monitor without a sheet and paints the line at a point
 * worked out from two fractions the caller passes in, so nothing here keeps state between
 * drawings.
 */
#include "monitors/EmptyMonitorSheet.h"

#include "monitors/MonitorMessages.h"

#include "port/StringTable.h"
#include "stringids/monitors.h"

namespace zor::monitors {

zor::canvas::Font EmptySheetFont(const zor::canvas::Font* title)
{
    if (title)
        return *title;
    zor::canvas::Font font;
    font.face = QStringLiteral("Arial");
    font.tenthsOfPoint = 160;
    font.weight = 400;
    return font;
}

QString EmptySheetText(int showFlags)
{
    return zor::LoadString((showFlags & kOnlyRunning) ? IDS_MON_NO_RUNNING : IDS_MON_NONE_DRAWN);
}

QPoint EmptySheetCentre(QSize window, double fx, double fy)
{
    const int w = window.width(), h = window.height();
    // For a window 1000 wide, fx = 0 gives 500 - 50 = 450, fx = 0.5 gives 500 and fx = 1 gives
    // 550.
    return QPoint(w / 2 + int((w * fx - w / 2.0) / 10.0), h / 2 + int((h * fy - h / 2.0) / 10.0));
}

void DrawEmptyMonitorSheet(zor::canvas::ICanvas& canvas, QSize window, const zor::canvas::Font& font,
                           const QString& text, double fx, double fy)
{
    using namespace zor::canvas;
    canvas.Save();
    canvas.SetFont(font);
    canvas.SetTextColour(0xFF0000);  // blue (0x00BBGGRR)
    const QPoint at = EmptySheetCentre(window, fx, fy);
    // The text hangs down from the point it is given, so half its height is taken off to centre it
    // vertically.
    const int half = canvas.TextExtent(text).height() / 2;
    canvas.Text(QPoint(at.x(), at.y() - half), text, TextAlign{HAlign::Centre, VAlign::Top});
    canvas.Restore();
}

}  // namespace zor::monitors
