#pragma once
// The UI port of the program: Qt message boxes and file dialogs.

#include "port/UiPort.h"

#include <functional>
#include <QHash>

namespace zor {

class QtUiPort : public IUiPort
{
public:
    using DialogRunner = std::function<int(QVariantMap&)>;

    int MessageBox(const QString& text, const QString& caption, unsigned type) override;
    bool GetFileName(const FileDialogRequest& request, QString& path, unsigned& error) override;
    int DoModal(const QString& dialog, QVariantMap& data) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    // The title of the registered main window (AfxGetMainWnd).
    QString MainWindowTitle() const override;
    void SetMainWindowTitle(const QString& title) override;

    // Named dialogs register how they run; an unknown name ends with IDCANCEL.
    void RegisterDialog(const QString& name, DialogRunner runner);

    // "Text (*.a)|*.a|Other (*.b)|*.b||" -> "Text (*.a);;Other (*.b)"
    static QString ConvertFilter(const QString& filter);

private:
    QHash<QString, DialogRunner> m_dialogs;
};

}  // namespace zor
