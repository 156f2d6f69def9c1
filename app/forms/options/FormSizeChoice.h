#pragma once
// The rules of the form size dialog: which paper format and orientation a
// receipt size shows, what size a chosen format gives, and the conversion
// between the form's hundredths of a millimetre and the dialog's millimetres.

#include <QList>
#include <QSizeF>
#include <QString>

namespace zor::forms {

struct PaperFormat
{
    int code = 0;
    QString name;
    int width = 0;   // 0.1 mm, portrait
    int length = 0;  // 0.1 mm
};

struct FormSizeShown
{
    int format = -1;  // index into the formats; -1 "Benutzerdefiniert"
    bool portrait = false;
};

constexpr double kMinFormMm = 50.0;
constexpr double kMaxFormMm = 420.0;

// The first format of exactly this size in either orientation; portrait
// when the width is smaller than the height. width, height in 0.01 mm.
FormSizeShown ShowFormSize(const QList<PaperFormat>& formats, int width, int height);
// A format's size in millimetres, turned for landscape.
QSizeF FormatSizeMm(const PaperFormat& format, bool landscape);
// Millimetres to the form's 0.01 mm, rounded half up.
int MmToFormUnits(double mm);

}  // namespace zor::forms
