#pragma once
// The designer's zoom: scale mode 0 actual size, 1 fit height, 2 fit width,
// any other value a percentage (100 is always kept as mode 0), and the rules
// of the zoom combo box (completion of the three named modes while typing, a
// typed percentage confirmed).

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace zor::forms {

struct ZoomState
{
    int mode = 0;
    double factor = 1.0;
};

constexpr int kZoomFitHeight = 1;
constexpr int kZoomFitWidth = 2;
constexpr int kZoomMin = 10;
constexpr int kZoomMax = 1000;

// A percentage as mode and factor.
ZoomState ZoomFromPercent(int percent);
// The factor of a fit mode: clientCorner is the client area's lower right
// corner in form units at factor 1 (y negative).
double FitFactor(int mode, QPoint clientCorner, QSize page);
// "ScaleFactor" as stored: factor x 100, rounded.
int StoredPercent(double factor);

// What a change of the combo box's edit text turns it into.
struct ZoomTextEdit
{
    QString text;
    int selStart = 0;
    int selEnd = 0;
    int lastLength = 0;  // the completion's memory for the next change
    bool changed = false;
};
// items: the combo box's texts; the first three are the named modes.
ZoomTextEdit CompleteZoomText(const QString& typed, int lastLength, const QStringList& items);

// The item data of a zoom item: its leading number, or its position among the
// named modes (0, 1, 2).
QList<int> ZoomItemData(const QStringList& items);

// A confirmed edit text: a percentage within 10..1000, or the mode of a named
// item typed exactly; nothing otherwise.
std::optional<ZoomState> ConfirmedZoom(const QString& text, const QStringList& items);

}  // namespace zor::forms
