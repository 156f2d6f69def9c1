/*
 * Builds menu texts for windows, putting the document's title in front where the window's title
 * lacks it.
 */
#include "shell/WindowList.h"

namespace zor::shell {

QString WindowTitleWithDocument(const QString& windowTitle, const QString& documentTitle)
{
    // The tournament window's title holds the file's name already.
    if (documentTitle.isEmpty() || windowTitle.contains(documentTitle))
        return windowTitle;
    return documentTitle + QStringLiteral(" - ") + windowTitle;
}

QString WindowListEntry(int index, const QString& windowTitle, const QString& documentTitle)
{
    QString title = WindowTitleWithDocument(windowTitle, documentTitle);
    // Doubling must come before the shortcut's own "&" is added: index 0 with "A & B" gives "&1 A
    // && B".
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + QString::number(index + 1) + QLatin1Char(' ') + title;
}

}  // namespace zor::shell
