/*
 * Measures the date and the name in their own fonts and returns the extra height a second header
 * line takes.
 */
#include "kit/ListPageHeader.h"

#include "kit/ListPrintLayout.h"

namespace listprint {

int HeaderNameHeight(zor::canvas::ICanvas& canvas, const QString& name, const QString& dateTime, int printableWidth)
{
    canvas.SetFont(kSmallPrintFont);
    const int dateWidth = canvas.TextWidth(dateTime);
    canvas.SetFont(kLargePrintFont);
    const int height = canvas.TextExtent(name).height();
    // The fitting cuts a copy; only whether it had to cut matters here.
    QString fitted = name;
    const bool shortened = FitTextToWidth(fitted, printableWidth - dateWidth - 20,
                                          [&canvas](const QString& t) { return canvas.TextWidth(t); });
    return shortened ? height : 0;
}

}  // namespace listprint
