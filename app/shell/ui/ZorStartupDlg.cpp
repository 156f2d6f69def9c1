#include "shell/ui/ZorStartupDlg.h"

#include "shell/StartupDpiScale.h"

#include "foundation/util/Registry.h"
#include "ui/ResourceScript.h"

#include <QLabel>
#include <QPixmap>

namespace {
const QString kBitmap = QStringLiteral("132");
const QString kLargeBitmap = QStringLiteral("STARTUP_LARGE");
}  // namespace

bool CZorStartupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* picture = GetDlgItem<QLabel>(kPictureId);
    const QPixmap bitmap = zor::LoadBitmap(kBitmap);
    m_scale = 100;
    if (picture && !bitmap.isNull()) {
        // The picture control takes the bitmap's own pixel size, then covers
        // the client area when that is larger.
        const QSize client = size();
        picture->setGeometry(0, 0, bitmap.width(), bitmap.height());
        m_scale = StartupDpiScale(client.width(), client.height(), bitmap.width(), bitmap.height());
        if (client.width() >= bitmap.width() + 2 && client.height() >= bitmap.height() + 2) {
            QPixmap large = zor::LoadBitmap(kLargeBitmap);
            if (large.isNull())
                large = bitmap;
            const qreal ratio = devicePixelRatioF();
            QPixmap scaled = large.scaled(client * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            scaled.setDevicePixelRatio(ratio);
            picture->setPixmap(scaled);
            picture->setGeometry(rect());
        }
        picture->lower();
    }
    CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("DpiScale"), m_scale);
    return true;
}
