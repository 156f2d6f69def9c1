#include "forms/FormViewSettings.h"
#include "forms/options/FormViewOptions.h"

#include "foundation/util/Registry.h"

namespace zor::forms {

void FormViewSettings::ReadOptions(const QString& section)
{
    const FormViewValues v = CFormViewOptions::ReadSection(section);
    translateParameters = v.translate;
    movesPerKey = v.movesPerKey;
    moveUnitPixel = v.moveUnitPixel;
    pasteShift = v.pasteShift;
    shiftUnitPixel = v.shiftUnitPixel;
    showFullObject = v.showFullObject;
}

void FormViewSettings::Read(const QString& section)
{
    ReadOptions(section);
    CRegistry reg;
    scaleMode = int(reg.GetProfileInt(section, QStringLiteral("ScaleMode"), 0));
    scalePercent = int(reg.GetProfileInt(section, QStringLiteral("ScaleFactor"), 100));
    optimizeUpdates = reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 1) != 0;
}

void FormViewSettings::WriteZoom(const QString& section) const
{
    CRegistry reg;
    reg.WriteProfileInt(section, QStringLiteral("ScaleMode"), scaleMode);
    reg.WriteProfileInt(section, QStringLiteral("ScaleFactor"), scalePercent);
}

}  // namespace zor::forms
