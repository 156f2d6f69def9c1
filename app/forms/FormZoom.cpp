#include "forms/FormZoom.h"
#include "strings/StringUtil.h"

namespace zor::forms {

ZoomState ZoomFromPercent(int percent)
{
    if (percent == 100)
        return {0, 1.0};
    if (percent >= 0 && percent <= kZoomFitWidth)
        return {percent, 1.0};
    return {percent, percent * 0.01};
}

double FitFactor(int mode, QPoint clientCorner, QSize page)
{
    if (mode == kZoomFitHeight && page.height() > 0)
        return -double(clientCorner.y()) / page.height();
    if (mode == kZoomFitWidth && page.width() > 0)
        return double(clientCorner.x()) / page.width();
    return 1.0;
}

int StoredPercent(double factor)
{
    return int(factor * 100 + 0.5);
}

namespace {

QString LeadingDigits(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i].isDigit())
        ++i;
    return text.left(i);
}

}  // namespace

ZoomTextEdit CompleteZoomText(const QString& typed, int lastLength, const QStringList& items)
{
    ZoomTextEdit edit{typed, int(typed.size()), int(typed.size()), lastLength, false};
    if (typed.size() > lastLength && !typed.isEmpty()) {
        int first = -1;
        for (int i = 0; i < items.size() && first < 0; ++i) {
            if (items[i].startsWith(typed, Qt::CaseInsensitive))
                first = i;
        }
        if (first >= 0 && first < 3) {
            edit.text = items[first];
            edit.lastLength = int(typed.size());
            edit.selStart = int(typed.size());
            edit.selEnd = int(edit.text.size());
            edit.changed = true;
            return edit;
        }
    }
    QString t = typed;
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    const QString digits = LeadingDigits(t);
    if (digits != typed) {
        edit.text = digits;
        edit.lastLength = int(digits.size());
        edit.selStart = edit.selEnd = int(digits.size());
        edit.changed = true;
    }
    return edit;
}

QList<int> ZoomItemData(const QStringList& items)
{
    QList<int> data;
    int named = 0;
    for (const QString& item : items) {
        const int n = zor::LeadingDigitsValue(item);
        data.append(n > 0 ? n : named++);
    }
    return data;
}

std::optional<ZoomState> ConfirmedZoom(const QString& text, const QStringList& items)
{
    const int v = zor::LeadingDigitsValue(text);
    if (v >= kZoomMin && v <= kZoomMax)
        return ZoomFromPercent(v);
    if (v != 0)
        return std::nullopt;
    const QList<int> data = ZoomItemData(items);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].compare(text, Qt::CaseInsensitive) == 0 && data[i] <= kZoomFitWidth)
            return ZoomState{data[i], 1.0};
    }
    return std::nullopt;
}

}  // namespace zor::forms
