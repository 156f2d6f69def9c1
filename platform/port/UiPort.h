#pragma once
// The one way non-UI code talks to the user: message boxes, questions, file
// names and the results of named dialogs. The program plugs in the Qt port;
// tests plug in a scripted port and check what was asked.

#include "runtime/Program.h"

#include <QString>
#include <QVariantMap>

// Message-box styles and answers, with the numbers callers compare against.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_TYPEMASK = 0xF;
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_ICONMASK = 0xF0;
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

namespace zor {

// A file dialog as the callers describe it. The filter is in the
// "Text (*.ext)|*.ext|...||" form of the string table.
struct FileDialogRequest
{
    bool open = true;  // false: save dialog
    QString title;
    QString filter;
    QString defaultExt;  // without the dot
    QString initialDir;
    QString fileName;              // proposed name
    bool mustExist = true;         // open dialogs
    bool confirmOverwrite = true;  // save dialogs
};

class IUiPort
{
public:
    virtual ~IUiPort() = default;
    // Shows text; returns IDOK, IDCANCEL, IDYES, IDNO ... for the style in type.
    virtual int MessageBox(const QString& text, const QString& caption, unsigned type) = 0;
    // Asks for a file; false when cancelled. error is the dialog's error code (0 normally).
    virtual bool GetFileName(const FileDialogRequest& request, QString& path, unsigned& error) = 0;
    // Runs the dialog of that name with data in and out; returns its end code.
    virtual int DoModal(const QString& dialog, QVariantMap& data) = 0;
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // The main window's title ("Zor - Turnier.zorx"); empty, and setting it
    // does nothing, while the program has no main window.
    virtual QString MainWindowTitle() const { return {}; }
    virtual void SetMainWindowTitle(const QString&) {}
};

// The port the running program was handed (zor::ProgramPart<IUiPort>, by
// main() or a test); a quiet one that takes every box's default button while
// it has none.
IUiPort& UiPort();

// The caption of message boxes: the running program's title.
QString AppTitle();

// The answer a box gives when the user just presses Enter.
int DefaultButtonResult(unsigned type);

// Shows the wait cursor of the port in use while it lives.
class WaitCursor
{
public:
    WaitCursor() : m_port(UiPort()) { m_port.BeginWaitCursor(); }
    ~WaitCursor() { m_port.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    IUiPort& m_port;
};

}  // namespace zor

int AfxMessageBox(const QString& text, unsigned type = MB_OK, unsigned helpId = 0);
int AfxMessageBox(unsigned stringId, unsigned type = MB_OK, unsigned helpId = 0);
