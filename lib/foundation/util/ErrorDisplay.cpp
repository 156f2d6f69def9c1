/*
 * Turns a system error code into text, falling back to a message with the code when the system has
 * none, and shows it in a message box.
 */
#include "foundation/util/ErrorDisplay.h"

#include "runtime/SystemErrors.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

QString LastErrorText(unsigned long code, const QString& prefix)
{
    QString text = zor::SystemErrorText(code);
    if (text.isEmpty())
        text = zor::FormatString(IDS_SYSTEM_ERROR, unsigned(code));
    return prefix.isEmpty() ? text : prefix + QLatin1Char('\n') + text;
}

void DisplayLastError(unsigned long code, const QString& prefix)
{
    AfxMessageBox(LastErrorText(code, prefix), MB_OK);
}
