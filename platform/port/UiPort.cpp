/*
 * Sends the program's questions to the user through the port the running program holds, or through
 * a silent fallback while it holds none. UiPort() looks again on each call, so a port plugged in
 * later takes effect from the next call on. The AfxMessageBox functions turn an id into its text
 * where needed and end in the port's MessageBox with AppTitle() as caption.
 */
#include "port/UiPort.h"

#include "port/StringTable.h"
#include "runtime/Program.h"

#include <QDebug>

namespace zor {

int DefaultButtonResult(unsigned type)
{
    static const int buttons[6][3] = {{IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL},
                                      {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                      {IDYES, IDNO, IDNO},          {IDRETRY, IDCANCEL, IDCANCEL}};
    // For 0x104 (yes/no, second button) kind is 4 and def is 1, which gives IDNO; a kind above 5
    // gives IDOK.
    const unsigned kind = type & MB_TYPEMASK;
    const unsigned def = (type & MB_DEFMASK) >> 8;
    if (kind > 5)
        return IDOK;
    return buttons[kind][def > 2 ? 0 : def];
}

namespace {

class QuietUiPort : public IUiPort
{
public:
    int MessageBox(const QString& text, const QString&, unsigned type) override
    {
        qWarning().noquote() << "Zor:" << text;
        return DefaultButtonResult(type);
    }
    bool GetFileName(const FileDialogRequest&, QString&, unsigned& error) override
    {
        error = 0;
        return false;
    }
    int DoModal(const QString&, QVariantMap&) override { return IDCANCEL; }
};

}  // namespace

IUiPort& UiPort()
{
    if (IUiPort* port = CProgram::Current().Find<IUiPort>())
        return *port;
    static QuietUiPort quiet;  // keeps no state
    return quiet;
}

QString AppTitle()
{
    return CProgram::Current().Title();
}

}  // namespace zor

int AfxMessageBox(const QString& text, unsigned type, unsigned)
{
    return zor::UiPort().MessageBox(text, zor::AppTitle(), type);
}

int AfxMessageBox(unsigned stringId, unsigned type, unsigned helpId)
{
    return AfxMessageBox(zor::LoadString(stringId), type, helpId);
}
