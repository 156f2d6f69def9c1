#include "shell/ui/ZorStartupDlg.h"
#include "ResourceIds.h"

#include "shell/StartupDpiScale.h"

#include "foundation/util/Registry.h"
#include "ui/ResourceScript.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

namespace {
const QString kStartupBitmap = QStringLiteral("132");
const QString kStartupLargeBitmap = QStringLiteral("STARTUP_LARGE");
}  // namespace

bool CZorStartupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The tournament form takes its picture's size from this window (found by this name).
    setObjectName(QStringLiteral("StartupPicture"));
    auto* picture = GetDlgItem<QLabel>(IDC_STARTUP_PICTURE);
    // The template's picture control shows this bitmap already: decoding it again
    // cost as much as a tenth of the start.
    QPixmap bitmap = picture ? picture->pixmap() : QPixmap();
    if (bitmap.isNull())
        bitmap = zor::LoadBitmap(kStartupBitmap);
    m_scale = 100;
    if (picture && !bitmap.isNull()) {
        // The template is the bitmap's size in dialog units of the standard
        // dialog font, so the ratio of the two is the screen's scale. The
        // picture covers the client area whenever that is larger: our fonts'
        // dialog units are not exactly the bitmap's pixels even at 100 %.
        const QSize client = size();
        picture->setGeometry(0, 0, bitmap.width(), bitmap.height());
        m_scale = StartupDpiScale(client.width(), client.height(), bitmap.width(), bitmap.height());
        if (client.width() > bitmap.width() || client.height() > bitmap.height()) {
            const qreal ratio = devicePixelRatioF();
            // Decoding the large picture is a tenth of the program's start: it
            // is worth it only where the small one would be blown up visibly.
            const QSize device = client * ratio;
            const bool blownUp =
                device.width() * 10 > bitmap.width() * 11 || device.height() * 10 > bitmap.height() * 11;
            QPixmap large = blownUp ? zor::LoadBitmap(kStartupLargeBitmap) : bitmap;
            if (large.isNull())
                large = bitmap;
            QPixmap scaled = large.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            scaled.setDevicePixelRatio(ratio);
            picture->setPixmap(scaled);
            picture->setGeometry(rect());
        }
        picture->lower();
    }
    // The name is the picture's title: larger and bold, kept centred on its place.
    if (auto* text = GetDlgItem<QLabel>(IDC_STARTUP_TEXT)) {
        QFont font = text->font();
        font.setBold(true);
        font.setPixelSize(qMax(12, height() / 9));
        text->setFont(font);
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, QColor(0x1f, 0x3b, 0x5c));
        text->setPalette(palette);
        const QPoint centre = text->geometry().center();
        const QSize needed = QFontMetrics(font).size(Qt::TextSingleLine, text->text()) + QSize(8, 4);
        text->setGeometry(QRect(QPoint(0, 0), needed.expandedTo(text->size()))
                              .translated(centre - QPoint(needed.width() / 2, needed.height() / 2)));
        text->setAlignment(Qt::AlignCenter);
    }
    CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("DpiScale"), m_scale);
    return true;
}
