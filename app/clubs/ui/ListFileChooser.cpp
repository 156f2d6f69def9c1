#include "clubs/ui/ListFileChooser.h"

#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "ui/QtUiPort.h"
#include "stringids/common.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace zor::clubs {

namespace {

const QString kChooserSection = QStringLiteral("Settings");
const QString kChooserFolder = QStringLiteral("ZorDefPath");

QStringList chooseSeveralListFiles(const FileDialogRequest& r)
{
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialDir, QtUiPort::ConvertFilter(r.filter));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    if (dlg.exec() != QDialog::Accepted)
        return {};
    return dlg.selectedFiles();
}

}  // namespace

QStringList ChooseListFiles(FileDialogRequest request, bool several)
{
    CRegistry reg;
    request.initialDir = reg.GetProfileString(kChooserSection, kChooserFolder);
    QStringList paths;
    if (several && request.open && dynamic_cast<QtUiPort*>(&UiPort())) {
        paths = chooseSeveralListFiles(request);
    } else {
        QString path;
        unsigned error = 0;
        if (!UiPort().GetFileName(request, path, error)) {
            if (error)
                AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error), MB_OK | MB_ICONEXCLAMATION);
            return {};
        }
        paths = several ? path.split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList{path};
    }
    paths.removeAll(QString());
    if (!paths.isEmpty())
        reg.WriteProfileString(kChooserSection, kChooserFolder, QFileInfo(paths.last()).absolutePath());
    return paths;
}

}  // namespace zor::clubs
