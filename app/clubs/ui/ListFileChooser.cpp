/*
 * Asks for one or more list files and remembers the folder of the last one for the next call. The
 * program's own port gets a Qt dialog built here, since it needs multiple selection and a starting
 * filter; another port answers through its GetFileName.
 */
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

// The program's own dialog: several files at once, and the filter it starts with.
QStringList chooseListFiles(const FileDialogRequest& r, bool several, int startFilter)
{
    const QString filters = QtUiPort::ConvertFilter(r.filter);
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialDir, filters);
    dlg.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (r.open)
        dlg.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    else
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    dlg.setDefaultSuffix(r.defaultExt);
    const QStringList names = filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    // startFilter counts from 1, so 2 selects names[1]; 0 or a number beyond the list leaves the
    // dialog's own first filter.
    if (startFilter > 0 && startFilter <= names.size())
        dlg.selectNameFilter(names[startFilter - 1]);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    if (dlg.exec() != QDialog::Accepted)
        return {};
    return dlg.selectedFiles();
}

}  // namespace

QStringList ChooseListFiles(FileDialogRequest request, bool several, int startFilter)
{
    CRegistry reg;
    request.initialDir = reg.GetProfileString(kChooserSection, kChooserFolder);
    QStringList paths;
    if (dynamic_cast<QtUiPort*>(&UiPort())) {
        paths = chooseListFiles(request, several, startFilter);
    } else {
        QString path;
        unsigned error = 0;
        if (!UiPort().GetFileName(request, path, error)) {
            // An error code of 0 means the user cancelled, which shows no message.
            if (error)
                AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error), MB_OK | MB_ICONEXCLAMATION);
            return {};
        }
        // With several files the answer is split at line breaks, so "a" and "b" on two lines
        // become two paths.
        paths = several ? path.split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList{path};
    }
    paths.removeAll(QString());
    // The check protects last(), which must not be called on an empty list; after a cancel the
    // remembered folder stays.
    if (!paths.isEmpty())
        reg.WriteProfileString(kChooserSection, kChooserFolder, QFileInfo(paths.last()).absolutePath());
    return paths;
}

}  // namespace zor::clubs
