#include "shell/ui/WebPage.h"

#include "foundation/appbase/ZorLibApp.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/files.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenWebAddress(const QString& address)
{
    if (address.trimmed().isEmpty()) {
        AfxMessageBox(IDS_NO_HOMEPAGE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!CZorLibApp::IsWebAddress(address)) {
        AfxMessageBox(zor::FormatString(IDS_HOMEPAGE_NOT_WEB, address), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CZorLibApp* app = GetZorLibApp();
    const bool opened =
        app ? app->OpenWebPage(address) : QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
    if (!opened)
        AfxMessageBox(IDS_NO_BROWSER, MB_OK | MB_ICONEXCLAMATION);
    return opened;
}
