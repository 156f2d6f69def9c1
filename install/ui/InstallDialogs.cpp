/*
 * Asks the questions of the installation tools in modal Qt dialogs and shows the progress of a
 * removal. A request object carries texts and lists in; the matching Run function builds the
 * window, waits where an answer is needed, writes the answer back into the request and returns
 * IDOK, IDCANCEL or, for the version page, Retry. RegisterInstallDialogs ties the request types to
 * these functions and has to run before the port can serve them. The progress window differs from
 * the rest: it outlives the single call, is held by the program, and goes through Open, any
 * updates, and Close.
 */
#include "InstallDialogs.h"

#include "../core/InstallRequests.h"
#include "../core/InstallTexts.h"
#include "runtime/Program.h"
#include "ui/QtUiPort.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString Title(const QString& edition, const QString& what)
{
    // Both values go in with one arg call, so a "%2" inside the edition name stays plain text and
    // is not replaced in a second pass.
    return QStringLiteral("%1 - %2").arg(edition, what);
}

// The white band at the top with the step's heading.
QWidget* HeaderBand(const QString& heading, QWidget* parent)
{
    auto* band = new QLabel(heading, parent);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(13.5);
    font.setWeight(QFont::Medium);
    band->setFont(font);
    // A label does not paint its own background by default; without this the white set in the
    // palette below would not show.
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, Qt::white);
    band->setPalette(pal);
    band->setContentsMargins(12, 12, 12, 12);
    band->setObjectName(QStringLiteral("header"));
    return band;
}

// "Abbrechen", "< Zurück" (never enabled: there is no step before) and "Weiter >".
QPushButton* WizardButtons(QDialog& dlg, QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* back = new QPushButton(QStringLiteral("< Zurück"), &dlg);
    back->setEnabled(false);
    auto* next = new QPushButton(QStringLiteral("Weiter >"), &dlg);
    // Enter triggers this button, so each dialog must start with choices that do no harm when
    // confirmed at once.
    next->setDefault(true);
    next->setObjectName(QStringLiteral("next"));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), &dlg);
    cancel->setObjectName(QStringLiteral("cancel"));
    row->addWidget(back);
    row->addWidget(next);
    row->addSpacing(12);
    row->addWidget(cancel);
    layout->addLayout(row);
    // The two buttons end exec() with Accepted or Rejected, which is what the callers test; Escape
    // and closing the window also count as Rejected.
    QObject::connect(next, &QPushButton::clicked, &dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    return next;
}

QLabel* Text(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The choice is written after a cancel as well, so the caller must look at the result before using
// r.choice.
int RunUninstallChoice(UninstallChoiceRequest& r)
{
    QDialog dlg;
    dlg.setWindowTitle(Title(r.edition, QStringLiteral("Deinstallation")));
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(HeaderBand(QStringLiteral("%1 entfernen").arg(r.edition), &dlg));
    layout->addWidget(Text(QStringLiteral("Der erste Teil der Deinstallation ist abgeschlossen. "
                                          "Wie wollen Sie jetzt fortfahren?"),
                           &dlg));
    auto* complete = new QRadioButton(QStringLiteral("Komplette Deinstallation durchführen"), &dlg);
    auto* keep = new QRadioButton(
        QStringLiteral("Benutzerspezifische Dateien und Einstellungen für eine Neuinstallation behalten"), &dlg);
    // The two radio buttons share the dialog as parent and therefore exclude each other. Keeping
    // the data is preselected, so only a deliberate click leads to the complete removal.
    keep->setChecked(true);
    layout->addWidget(complete);
    layout->addWidget(keep);
    WizardButtons(dlg, layout);
    const int result = dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    r.choice = complete->isChecked() ? UninstallChoiceRequest::Complete : UninstallChoiceRequest::KeepUserData;
    return result;
}

// Lets the user tick files for deletion. After a cancel r.chosen stays untouched; after "Weiter >"
// it holds the texts of the ticked rows, in the order of r.files.
int RunDeleteUserFiles(DeleteUserFilesRequest& r)
{
    QDialog dlg;
    dlg.setWindowTitle(Title(r.edition, QStringLiteral("Deinstallation")));
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(HeaderBand(QStringLiteral("Dateien löschen"), &dlg));
    layout->addWidget(Text(QStringLiteral("Die folgenden Dateien wurden vom Benutzer erzeugt. Sie können jetzt "
                                          "entscheiden, ob Sie diese Dateien löschen oder behalten wollen. Markieren "
                                          "Sie die Dateien, die gelöscht werden sollen."),
                           &dlg));
    layout->addWidget(Text(r.folder, &dlg));
    auto* list = new QListWidget(&dlg);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const QString& file : r.files) {
        auto* item = new QListWidgetItem(file, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A row shows its box only once it has a check state, and nothing is marked for deletion
        // beforehand. The signals are connected further down, so filling the list does not set off
        // the handlers.
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(list);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Zum Löschen markieren:"), &dlg));
    auto* all = new QPushButton(QStringLiteral("Alle"), &dlg);
    auto* none = new QPushButton(QStringLiteral("Keine"), &dlg);
    none->setEnabled(false);
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch();
    layout->addLayout(row);
    WizardButtons(dlg, layout);

    // Check marks and selection always agree; the buttons follow them.
    bool syncing = false;
    // Counts anew on each change instead of keeping a running total. With 3 files and 1 ticked
    // both buttons are enabled; with 3 ticked only "Keine" is, with 0 only "Alle".
    auto update = [&] {
        int checked = 0;
        for (int i = 0; i < list->count(); ++i)
            checked += list->item(i)->checkState() == Qt::Checked ? 1 : 0;
        all->setEnabled(checked < list->count());
        none->setEnabled(checked > 0);
    };
    QObject::connect(list, &QListWidget::itemChanged, &dlg, [&](QListWidgetItem* item) {
        if (syncing)
            return;
        syncing = true;
        item->setSelected(item->checkState() == Qt::Checked);
        syncing = false;
        update();
    });
    QObject::connect(list, &QListWidget::itemSelectionChanged, &dlg, [&] {
        if (syncing)
            return;
        syncing = true;
        // The signal does not say which rows changed, so the selection is carried over to the
        // check marks of the whole list.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(list->item(i)->isSelected() ? Qt::Checked : Qt::Unchecked);
        syncing = false;
        update();
    });
    // Sets mark and selection of each row under the guard and updates the buttons once at the end.
    // Without the guard the first changed mark would already start the handlers in the middle of
    // the loop.
    auto setAll = [&](bool on) {
        syncing = true;
        for (int i = 0; i < list->count(); ++i) {
            list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            list->item(i)->setSelected(on);
        }
        syncing = false;
        list->setFocus();
        update();
    };
    QObject::connect(all, &QPushButton::clicked, &dlg, [&] { setAll(true); });
    QObject::connect(none, &QPushButton::clicked, &dlg, [&] { setAll(false); });
    if (dlg.exec() != QDialog::Accepted)
        return IDCANCEL;
    // Reached only after acceptance; answers left from an earlier run of the same request are
    // dropped before the new ones are gathered.
    r.chosen.clear();
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            r.chosen << list->item(i)->text();
    }
    return IDOK;
}

// Offers the found editions as a list of check boxes. Nothing is ticked at first, so confirming at
// once adds nothing to r.chosen, and a cancel returns before r.chosen is touched.
int RunOldVersions(OldVersionsRequest& r)
{
    QDialog dlg;
    dlg.setWindowTitle(Title(r.edition, QStringLiteral("Deinstallation")));
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(HeaderBand(QStringLiteral("Vorgängerversionen gefunden"), &dlg));
    layout->addWidget(Text(QStringLiteral("Auf Ihrem Rechner sind Vorgängerversionen des Programms installiert. Sie "
                                          "können jetzt entscheiden, ob Sie diese Versionen deinstallieren wollen "
                                          "oder nicht. Markieren Sie die Versionen, die deinstalliert werden sollen."),
                           &dlg));
    auto* list = new QListWidget(&dlg);
    for (const QString& edition : r.found) {
        auto* item = new QListWidgetItem(edition, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(list);
    WizardButtons(dlg, layout);
    if (dlg.exec() != QDialog::Accepted)
        return IDCANCEL;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            r.chosen << list->item(i)->text();
    }
    return IDOK;
}

// The removal runs without an event loop of its own: the window lives between
// the requests and is painted at each one. It is the program's and ends with it
// at the latest.
struct UninstallingWindow
{
    static constexpr zor::ProgramState kState = zor::ProgramState::UninstallingWindow;
    // Becomes null by itself when the dialog is deleted elsewhere, so the destructor never deletes
    // a window that Close has already removed.
    QPointer<QDialog> dialog;
    UninstallingWindow() = default;
    UninstallingWindow(const UninstallingWindow&) = delete;
    UninstallingWindow& operator=(const UninstallingWindow&) = delete;
    ~UninstallingWindow() { delete dialog; }
};

// Hands out the pointer itself by reference, because Open has to store a new window in it. It
// needs a current program to exist.
QPointer<QDialog>& uninstallingWindow()
{
    return zor::CProgram::Current().Own<UninstallingWindow>().dialog;
}

// Lets pending paint and layout events through while the removal keeps the thread busy. User input
// is held back, so no click can start something in the middle of a removal step.
void ShowNow()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Serves one step of the progress display and returns without waiting for the user. Open builds
// the window and then falls through to the common part, which sets text and bar for each kind of
// step; Close shows that last state before the window goes. Without an open window the answer is
// IDCANCEL and nothing is shown.
int RunUninstalling(UninstallProgressRequest& r)
{
    if (r.step == UninstallProgressRequest::Open) {
        // A window left from an earlier Open is removed first, as there is room for only one;
        // deleting a null pointer does nothing.
        delete uninstallingWindow();
        auto* dlg = new QDialog;
        dlg->setObjectName(QLatin1String(UninstallProgressRequest::kDialog));
        dlg->setWindowTitle(Title(r.edition, QStringLiteral("Deinstallation")));
        dlg->resize(420, dlg->sizeHint().height());
        auto* layout = new QVBoxLayout(dlg);
        layout->addWidget(HeaderBand(zorinstall::text::UninstallingHeading(), dlg));
        auto* text = new QLabel(r.text, dlg);
        // The later steps find the label and the bar by these object names. The heading is a
        // QLabel too, so the type alone would not be enough.
        text->setObjectName(QStringLiteral("text"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        // Room for two lines is reserved, so a text that wraps once does not need more height than
        // a short one.
        text->setMinimumHeight(text->fontMetrics().height() * 2);
        layout->addWidget(text);
        auto* bar = new QProgressBar(dlg);
        bar->setObjectName(QStringLiteral("progress"));
        bar->setTextVisible(false);
        layout->addWidget(bar);
        layout->addStretch();
        uninstallingWindow() = dlg;
        dlg->show();
    }
    QDialog* dlg = uninstallingWindow();
    if (!dlg)
        return IDCANCEL;
    if (auto* text = dlg->findChild<QLabel*>(QStringLiteral("text")))
        text->setText(r.text);
    if (auto* bar = dlg->findChild<QProgressBar*>(QStringLiteral("progress"))) {
        // A range of 0 to 0 would turn the bar into a moving busy display, so the maximum is at
        // least 1. With maximum 0 and position 5 the bar runs from 0 to 1 and stands at 1; with
        // maximum 10 and position 12 it stands at 10.
        bar->setRange(0, std::max(r.maximum, 1));
        bar->setValue(std::clamp(r.position, 0, std::max(r.maximum, 1)));
    }
    ShowNow();
    if (r.step == UninstallProgressRequest::Close) {
        if (r.closeDelay > 0) {
            // A local event loop keeps the window painted during the delay, which a plain sleep
            // would not. With closeDelay 1500 the final state stays for about a second and a half.
            QEventLoop pause;
            QTimer::singleShot(r.closeDelay, &pause, &QEventLoop::quit);
            pause.exec(QEventLoop::ExcludeUserInputEvents);
        }
        dlg->hide();
        // This also clears the stored pointer, so a further step gets IDCANCEL until the next
        // Open.
        delete dlg;
        ShowNow();
    }
    return IDOK;
}

// Shows the page about the published version, or the offline notice. The caller gets Retry, IDOK
// or IDCANCEL and has to fetch the page and ask again itself on Retry.
int RunVersionPage(VersionPageRequest& r)
{
    QDialog dlg;
    dlg.setWindowTitle(Title(r.edition, QStringLiteral("Installation")));
    dlg.resize(620, 560);
    auto* layout = new QVBoxLayout(&dlg);
    if (r.offline)
        layout->addWidget(HeaderBand(zorinstall::text::NoInternetTitle(), &dlg));
    auto* page = new QTextBrowser(&dlg);
    // The page is shown as text with its markup; no script, no loading of further content.
    page->setOpenLinks(false);
    if (r.offline)
        page->setPlainText(r.html);
    else
        page->setHtml(r.html);
    layout->addWidget(page);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* retry = new QPushButton(QStringLiteral("Wiederholen"), &dlg);
    auto* next = new QPushButton(QStringLiteral("Weiter >"), &dlg);
    next->setDefault(true);
    // Offline there is nothing to go on with; only repeating or cancelling remains.
    next->setEnabled(!r.offline);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), &dlg);
    row->addWidget(retry);
    row->addWidget(next);
    row->addWidget(cancel);
    layout->addLayout(row);
    // Preset for Escape and the window's close button, which end exec() without running one of the
    // three handlers below.
    int result = IDCANCEL;
    QObject::connect(retry, &QPushButton::clicked, &dlg, [&] {
        result = VersionPageRequest::Retry;
        dlg.done(result);
    });
    QObject::connect(next, &QPushButton::clicked, &dlg, [&] {
        result = IDOK;
        dlg.done(result);
    });
    QObject::connect(cancel, &QPushButton::clicked, &dlg, [&] {
        result = IDCANCEL;
        dlg.done(result);
    });
    dlg.exec();
    return result;
}
}  // namespace

// Binding goes by request type: a new dialog needs its own request type, a Run function taking it
// by reference, and a line here.
void RegisterInstallDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<UninstallChoiceRequest>(RunUninstallChoice);
    port.RegisterDialog<DeleteUserFilesRequest>(RunDeleteUserFiles);
    port.RegisterDialog<OldVersionsRequest>(RunOldVersions);
    port.RegisterDialog<VersionPageRequest>(RunVersionPage);
    port.RegisterDialog<UninstallProgressRequest>(RunUninstalling);
}
