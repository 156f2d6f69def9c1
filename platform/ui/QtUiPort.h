#pragma once
#include "ui/UiOnly.h"
// The UI port of the program: Qt message boxes and file dialogs.

#include "port/DialogRequest.h"
#include "port/FileTypeChoice.h"
#include "port/UiPort.h"

#include <functional>
#include <QHash>
#include <QStringList>

namespace zor {

class QtUiPort : public IUiPort, public IFileTypeChoice
{
public:
    using DialogRunner = std::function<int(QVariantMap&)>;

    int MessageBox(const QString& text, const QString& caption, unsigned type) override;
    bool GetFileName(const FileDialogRequest& request, QString& path, unsigned& error) override;
    // The type the next file dialog shows first, and the one chosen in the last.
    void ShowFirst(int type) override { m_firstType = type; }
    int Chosen() const override { return m_chosenType; }
    int DoModal(const QString& dialog, QVariantMap& data) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    // The title of the registered main window (AfxGetMainWnd).
    QString MainWindowTitle() const override;
    void SetMainWindowTitle(const QString& title) override;

    // Named dialogs register how they run. An unknown name is refused loudly
    // (logged and told to the user) and ends with kDialogUnavailable.
    void RegisterDialog(const QString& name, DialogRunner runner);
    // A dialog that answers a typed request: the runner gets the request's
    // inputs and fills its answers.
    template <DialogRequest R> void RegisterDialog(std::function<int(R&)> runner)
    {
        RegisterDialog(DialogName<R>(), [runner = std::move(runner)](QVariantMap& data) {
            R request = RequestFromWire<R>(data);
            const int result = runner(request);
            AnswersToWire(request, data);
            return result;
        });
    }
    bool HasDialog(const QString& name) const { return m_dialogs.contains(name); }
    QStringList DialogNames() const;

    // "Text (*.a)|*.a|Other (*.b)|*.b||" -> "Text (*.a);;Other (*.b)"
    static QString ConvertFilter(const QString& filter);

private:
    QHash<QString, DialogRunner> m_dialogs;
    int m_firstType = 1;   // for the next file dialog
    int m_chosenType = 1;  // of the last file dialog that ended with a file
};

}  // namespace zor
