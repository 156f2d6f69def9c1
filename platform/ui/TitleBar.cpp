#include "ui/TitleBar.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

namespace zor {

namespace {
// The window icon and the minimize, maximize and close buttons, each about as wide as the bar is high.
constexpr int kTitleBarBoxes = 4;
// A box's margin beside the text height.
constexpr int kBoxMargin = 8;
// Room at the caption's ends.
constexpr int kCaptionPadding = 16;

int widthIn(QFont font, const QString& caption)
{
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + kCaptionPadding + kTitleBarBoxes * (metrics.height() + kBoxMargin);
}
}  // namespace

int TitleBarWidthFor(const QString& caption)
{
    return std::max(widthIn(QFontDatabase::systemFont(QFontDatabase::TitleFont), caption),
                    widthIn(QApplication::font("QMdiSubWindowTitle"), caption));
}

}  // namespace zor
