/*
 * Turns the program's requests for message boxes, file dialogs, named dialogs, the wait cursor and
 * the main window's title into Qt calls. Button flags, result ids and filter strings come in the
 * Win32 form and are translated here. Named dialogs run through a table that must be filled before
 * they are asked for. The file dialog exchanges 1-based type numbers with its callers: one is used
 * up by the next dialog, the other is left by the last accepted one.
 */
#include "ui/QtUiPort.h"

#include "ui/FocusReturn.h"
#include "ui/MainWnd.h"
#include "ui/TitleBar.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <QApplication>
#include <QDebug>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace zor {

int QtUiPort::MessageBox(const QString& text, const QString& shownCaption, unsigned type)
{
    // Every box bears the program's title unless it names its own (Qt would put the short application name).
    const QString caption = shownCaption.isEmpty() ? AppTitle() : shownCaption;
    // Declared before the box, so it is destroyed after the box on each way out.
    const CFocusReturn focusBack;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Button
    {
        const char* text;
        int id;
        QMessageBox::ButtonRole role;
    };
    static const QList<QList<Button>> layouts = {
        {{"OK", IDOK, QMessageBox::AcceptRole}},
        {{"OK", IDOK, QMessageBox::AcceptRole}, {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}},
        {{"&Abbrechen", IDABORT, QMessageBox::RejectRole},
         {"&Wiederholen", IDRETRY, QMessageBox::AcceptRole},
         {"&Ignorieren", IDIGNORE, QMessageBox::AcceptRole}},
        {{"&Ja", IDYES, QMessageBox::YesRole},
         {"&Nein", IDNO, QMessageBox::NoRole},
         {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}},
        {{"&Ja", IDYES, QMessageBox::YesRole}, {"&Nein", IDNO, QMessageBox::NoRole}},
        {{"&Wiederholen", IDRETRY, QMessageBox::AcceptRole}, {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}},
    };
    // The low bits choose the row of layouts, in the Win32 order of the MB_ types: 4 is MB_YESNO,
    // the row with Ja and Nein. A value above 5 falls back to the plain OK box, which also keeps
    // the index within the list.
    const unsigned kind = (type & MB_TYPEMASK) <= 5 ? (type & MB_TYPEMASK) : 0;
    // The default button's number sits in the third hex digit: MB_DEFBUTTON2 is 0x100 and gives
    // index 1, the second button of the row. An index past the row's end sets no default here.
    const int defIndex = int((type & MB_DEFMASK) >> 8);
    QHash<QAbstractButton*, int> ids;
    const auto& layout = layouts[int(kind)];
    for (int i = 0; i < layout.size(); ++i) {
        QPushButton* b = box.addButton(QString::fromUtf8(layout[i].text), layout[i].role);
        ids.insert(b, layout[i].id);
        if (i == defIndex)
            box.setDefaultButton(b);
    }
    // A short text makes a narrow box whose caption the title bar cuts: the
    // box is at least as wide as its caption needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidthFor(caption), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    const auto it = ids.constFind(box.clickedButton());
    if (it != ids.constEnd())
        return *it;
    // Closed without a button: Cancel where the box has one, else its default.
    for (const Button& b : layout)
        if (b.id == IDCANCEL)
            return IDCANCEL;
    return DefaultButtonResult(type);
}

QString QtUiPort::ConvertFilter(const QString& filter)
{
    // Reads pairs of label and pattern up to the first empty label; a last part without a partner
    // is dropped. "Bilder|*.png;*.jpg||" becomes "Bilder (*.png *.jpg)". Qt takes the patterns
    // from the parentheses, separated by spaces, so a label's own parentheses give way to the real
    // pattern.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString label = parts[i];
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!label.contains(QLatin1Char('(')))
            label += QStringLiteral(" (%1)").arg(pattern);
        else
            label = label.left(label.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral(" (%1)").arg(pattern);
        out << label;
    }
    return out.join(QLatin1String(";;"));
}

bool QtUiPort::GetFileName(const FileDialogRequest& r, QString& path, unsigned& error)
{
    error = 0;
    const CFocusReturn focusBack;
    const QString filter = ConvertFilter(r.filter);
    const QStringList types = filter.split(QLatin1String(";;"));
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialDir, filter);
    // The preset holds for one dialog: it is taken and set back to 1 before the dialog runs, so a
    // cancelled dialog uses it up too.
    const int first = m_firstType;
    m_firstType = 1;
    if (first >= 1 && first <= types.size())
        dlg.selectNameFilter(types.at(first - 1));
    dlg.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(r.open && r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.defaultExt.isEmpty())
        dlg.setDefaultSuffix(r.defaultExt.startsWith(QLatin1Char('.')) ? r.defaultExt.mid(1) : r.defaultExt);
    if (!r.open && !r.confirmOverwrite)
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    path = dlg.selectedFiles().first();
    // Types count from 1 for the caller, the list from 0. A filter text missing from the list
    // leaves the preset number; a cancelled dialog has returned above and keeps the previous
    // choice.
    const qsizetype chosen = types.indexOf(dlg.selectedNameFilter());
    m_chosenType = chosen >= 0 ? int(chosen) + 1 : first;
    return true;
}

int QtUiPort::DoModal(const QString& dialog, QVariantMap& data)
{
    const auto it = m_dialogs.constFind(dialog);
    if (it != m_dialogs.constEnd())
        return (*it)(data);
    // A dialog this build lacks: a fault of the program, not a cancel by the user.
    qCritical().noquote() << "Zor: no dialog registered under the name" << dialog;
    MessageBox(FormatString(IDS_DIALOG_UNAVAILABLE, dialog), AppTitle(), MB_OK | MB_ICONERROR);
    return kDialogUnavailable;
}

QStringList QtUiPort::DialogNames() const
{
    // The hash has no order of its own; sorting gives callers a stable list.
    QStringList names = m_dialogs.keys();
    names.sort();
    return names;
}

void QtUiPort::BeginWaitCursor()
{
    // Qt keeps override cursors on a stack, so calls may nest and each needs its EndWaitCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUiPort::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

QString QtUiPort::MainWindowTitle() const
{
    const QWidget* main = AfxGetMainWnd();
    return main ? main->windowTitle() : QString();
}

void QtUiPort::SetMainWindowTitle(const QString& title)
{
    if (QWidget* main = AfxGetMainWnd())
        main->setWindowTitle(title);
}

void QtUiPort::RegisterDialog(const QString& name, DialogRunner runner)
{
    // A second registration under a name replaces the first runner.
    m_dialogs.insert(name, std::move(runner));
}

}  // namespace zor
