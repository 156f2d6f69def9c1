#include "kit/ui/Choosers.h"

#include "kit/ChooserRequests.h"

#include "port/UiPort.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "print/CanvasColour.h"

#include "port/StringTable.h"
#include "stringids/choosers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include <climits>
#include <cmath>

namespace zor::shell {

namespace {

// The sixteen colours the platform's font dialog offers for a text, 0x00BBGGRR.
constexpr unsigned kTextColours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                                     0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// The text colour among the font's effects, as the platform's font dialog has it.
QComboBox* addColourBox(QFontDialog& dlg, unsigned colour)
{
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("FontColour"));
    const auto addColour = [box](unsigned c) {
        QPixmap swatch(40, 12);
        swatch.fill(zor::canvas::ToQColor(c));
        box->addItem(QIcon(swatch), QString(), c);
    };
    for (unsigned c : kTextColours)
        addColour(c);
    int index = box->findData(colour);
    if (index < 0) {
        addColour(colour);  // a colour of the form's own
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    box->setIconSize(QSize(40, 12));
    auto* label = new QLabel(LoadString(IDS_CHOOSER_FONT_COLOUR));
    label->setBuddy(box);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(box, 1);
    QGroupBox* effects = nullptr;
    for (QGroupBox* g : dlg.findChildren<QGroupBox*>())
        if (!effects && !g->findChildren<QCheckBox*>().isEmpty())
            effects = g;
    if (effects && effects->layout()) {
        if (auto* column = qobject_cast<QBoxLayout*>(effects->layout()))
            column->addLayout(row);
        else
            effects->layout()->addItem(row);
    } else if (auto* column = qobject_cast<QBoxLayout*>(dlg.layout())) {
        column->addLayout(row);
    }
    return box;
}

// The dialog preselects its style by name, and a name its family lacks ("Italic"
// where the family says "Oblique") falls to the list's first style; a face the
// machine only substitutes ("Arial") shows a family of no styles at all. So the
// font is given the family the machine draws it with and that family's own
// nearest style.
void NameTheStyle(QFont& font, int weight, bool italic)
{
    const QString family = QFontInfo(font).family();
    if (!QFontDatabase::hasFamily(font.family()))
        font.setFamily(family);
    const int wanted = weight >= 600 ? QFont::Bold : QFont::Normal;
    QString best;
    int bestDistance = INT_MAX;
    for (const QString& style : QFontDatabase::styles(family)) {
        // Oblique counts as italic here, as the dialog's own matching has it.
        if ((QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal) != italic)
            continue;
        const int distance = std::abs(QFontDatabase::weight(family, style) - wanted);
        if (distance < bestDistance || (distance == bestDistance && style.size() < best.size())) {
            best = style;
            bestDistance = distance;
        }
    }
    if (!best.isEmpty())
        font.setStyleName(best);
}

}  // namespace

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
        NameTheStyle(font, r.weight, r.italic);
        QFontDialog dlg(font, AfxGetMainWnd());
        dlg.setOption(QFontDialog::DontUseNativeDialog);
        // A face the machine only substitutes stays the form's own unless another is picked.
        const QString shownFamily = dlg.currentFont().family();
        QComboBox* colour = addColourBox(dlg, r.colour);
        if (dlg.exec() != QDialog::Accepted)
            return int(IDCANCEL);
        r.colour = colour->currentData().toUInt();
        const QFont chosen = dlg.selectedFont();
        if (chosen.family() != shownFamily)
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
