#pragma once
#include "ui/UiOnly.h"
// The print canvas of the widget-free layouts drawn onto a device context.

#include "foundation/appbase/ZorPrint.h"
#include "printing/PrintCanvas.h"

#include <QPoint>

#include <functional>

namespace players::print {

// The canvas over a device context in metric mode; origin at the printable
// area's top-left corner (the margins).
class CDCCanvas : public IPrintCanvas
{
public:
    using FontSource = std::function<const QFont*(long tenths, long weight, const QString& face)>;
    CDCCanvas(CDC& dc, QPoint origin, FontSource fonts);

    void SetFont(int tenthsOfPoint, bool bold, const QString& face = QString()) override;
    int TextWidth(const QString& text) override;
    int TextHeight() override;
    void Text(int x, int y, const QString& text) override;
    void TextOnColour(int x, int y, const QString& text, Colour background) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(int left, int top, int right, int bottom, Colour fill) override;

private:
    void Fill(int left, int top, int right, int bottom, Colour fill);
    CDC& m_dc;
    QPoint m_origin;
    FontSource m_fonts;
};

}  // namespace players::print
