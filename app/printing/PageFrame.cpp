/*
 * Draws the parts that list pages have in common: header, footer and check boxes.
 * ExtraHeaderHeight measures whether the name needs a second line, and its result belongs in
 * PageFrame::extraHeader before DrawPageFrame runs. These two functions change the canvas's font
 * and do not restore it, so a caller sets its own font afterwards.
 */
#include "printing/PageFrame.h"

#include "kit/ListPrintLayout.h"

#include "port/StringTable.h"
#include "stringids/files.h"
#include "stringids/playeropts.h"

namespace players::print {

QString FitToWidth(zor::canvas::ICanvas& canvas, const QString& text, int width)
{
    QString fitted = text;
    listprint::FitTextToWidth(fitted, width, [&canvas](const QString& t) { return canvas.TextWidth(t); });
    return fitted;
}

int ExtraHeaderHeight(zor::canvas::ICanvas& canvas, const QString& name, const QString& dateTime, int width,
                      bool boldName)
{
    canvas.SetFont(70, false);
    const int dateWidth = canvas.TextWidth(dateTime);
    canvas.SetFont(120, boldName);
    // The name's font is set last, so the height returned is that of a name line. The gap of 20 (2
    // mm) and both fonts must match DrawPageFrame, or the decision for two lines would not suit
    // the room there.
    return canvas.TextWidth(name) > width - dateWidth - 20 ? canvas.TextHeight() : 0;
}

int DrawPageFrame(zor::canvas::ICanvas& canvas, const PageFrame& f)
{
    canvas.SetFont(70, false);
    const int dateWidth = canvas.TextWidth(f.dateTime);
    canvas.TextRight(f.width, -f.dateY, f.dateTime);
    const int nameWidth = f.width - dateWidth - 20;
    canvas.SetFont(120, f.boldName);
    const auto name = [&](int y, const QString& text) {
        if (f.centredName)
            canvas.TextCentred(f.width / 2, y, FitToWidth(canvas, text, nameWidth));
        else
            canvas.Text(0, y, FitToWidth(canvas, text, nameWidth));
    };
    int lastLine = 0;
    if (f.extraHeader > 0) {
        name(0, f.nameFirst);
        lastLine = -f.extraHeader;
        name(lastLine, f.nameSecond);
    } else {
        name(0, f.name);
    }
    // Footer on the bottom line of the printable area.
    canvas.SetFont(70, false);
    // Text hangs down from its y, so the footer starts one line height above the lower edge: a
    // height of 2700 and a line of 25 give -2675. The small font must be set before this is
    // measured.
    const int bottom = -f.height + canvas.TextHeight();
    canvas.Text(0, bottom, zor::LoadString(IDS_APP_VERSION));
    canvas.TextCentred(f.width / 2, bottom, zor::FormatString(IDS_PO_PAGE, f.page));
    canvas.TextRight(f.width, bottom, zor::LoadString(IDS_PO_NOTICE));
    return lastLine;
}

void DrawCheckBox(zor::canvas::ICanvas& canvas, int x, int y, bool checked, zor::canvas::Colour background,
                  bool centred)
{
    if (centred)
        x -= 12;
    // A y of -100 gives a box from -105 down to -130.
    const int top = y - 5, bottom = y - 30, right = x + 25;
    canvas.Rectangle(x, top, right, bottom, background);
    if (checked) {
        canvas.Line(x, top, right, bottom);
        canvas.Line(x, bottom, right, top);
    }
}

}  // namespace players::print
