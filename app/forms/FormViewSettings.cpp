#include "forms/FormViewSettings.h"

#include "foundation/util/Registry.h"

namespace zor::forms {

void FormViewSettings::ReadOptions(const QString& section)
{
    CRegistry reg;
    auto value = [&](const char* name, int fallback) {
        return int(reg.GetProfileInt(section, QString::fromLatin1(name), fallback));
    };
    translateParameters = value("TranslateParameters", 1) != 0;
    movesPerKey = value("MovesPerKey", 10);
    moveUnitPixel = value("MoveUnitPixel", 0) != 0;
    pasteShift = value("PasteShift", 50);
    shiftUnitPixel = value("ShiftUnitPixel", 0) != 0;
    showFullObject = value("ShowFullObject", 0) != 0;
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
