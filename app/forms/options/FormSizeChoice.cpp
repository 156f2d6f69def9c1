#include "forms/options/FormSizeChoice.h"

namespace zor::forms {

FormSizeShown ShowFormSize(const QList<PaperFormat>& formats, int width, int height)
{
    FormSizeShown shown;
    shown.portrait = width < height;
    for (int i = 0; i < formats.size(); ++i) {
        const int w = formats[i].width * 10;
        const int l = formats[i].length * 10;
        if ((w == width && l == height) || (w == height && l == width)) {
            shown.format = i;
            break;
        }
    }
    return shown;
}

QSizeF FormatSizeMm(const PaperFormat& format, bool landscape)
{
    const QSizeF portrait(format.width * 0.1, format.length * 0.1);
    return landscape ? portrait.transposed() : portrait;
}

int MmToFormUnits(double mm)
{
    return int(mm * 100 + 0.5);
}

}  // namespace zor::forms
