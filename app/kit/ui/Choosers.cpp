#include "kit/ui/Choosers.h"

#include "kit/ChooserRequests.h"

#include "port/UiPort.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "print/CanvasColour.h"

#include <QColorDialog>
#include <QFontDialog>

#include <cmath>

namespace zor::shell {

void RegisterChooserDialogs(QtUiPort& port)
{
    port.RegisterDialog<ColourChoiceRequest>([](ColourChoiceRequest& r) {
        QColorDialog dlg(zor::canvas::ToQColor(r.colour), AfxGetMainWnd());
        dlg.setOption(QColorDialog::DontUseNativeDialog);
        if (dlg.exec() != QDialog::Accepted)
            return int(IDCANCEL);
        r.colour = zor::canvas::FromQColor(dlg.selectedColor());
        return int(IDOK);
    });
    port.RegisterDialog<FontChoiceRequest>([](FontChoiceRequest& r) {
        QFont font(r.face);
        font.setPointSizeF(std::max(1, r.pointSize) / 10.0);
        font.setBold(r.weight >= 600);
        font.setItalic(r.italic);
        font.setUnderline(r.underline);
        font.setStrikeOut(r.strikeOut);
        QFontDialog dlg(font, AfxGetMainWnd());
        dlg.setOption(QFontDialog::DontUseNativeDialog);
        if (dlg.exec() != QDialog::Accepted)
            return int(IDCANCEL);
        const QFont chosen = dlg.selectedFont();
        r.face = chosen.family();
        r.pointSize = int(std::lround(chosen.pointSizeF() * 10));
        r.weight = chosen.bold() ? 700 : 400;
        r.italic = chosen.italic();
        r.underline = chosen.underline();
        r.strikeOut = chosen.strikeOut();
        return int(IDOK);
    });
}

}  // namespace zor::shell
