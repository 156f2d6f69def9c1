/*
 * Drives the real program inside the test process with mouse clicks and key presses, as a user
 * would. Start brings up the application and its main window, the steps then act on menus, lists
 * and dialogs, and Quit takes everything down again. Most steps end in Settle, which lets the
 * program work off its events before the next step looks at the screen. A modal dialog blocks the
 * step that opens it, so its own steps must be handed to ShowDialog beforehand; they run from a
 * timer inside the dialog's event loop.
 */
#include "DayDriver.h"

#include "assistant/ui/ClassSplitDlg.h"
#include "assistant/ui/PutTogetherDlg.h"
#include "competitions/classes/ui/ClassDialogs.h"
#include "competitions/swissopts/ui/SwitzerPage.h"
#include "competitions/view/ui/ClickTTCompParamDlg.h"
#include "competitions/view/ui/EnterEntryFeeDlg.h"
#include "clubs/ui/XmlImportDialogs.h"
#include "document/ui/ImportDialogs.h"
#include "drawfields/ui/ExchangeRoundsDlg.h"
#include "drawview/ui/RoundCountDlg.h"
#include "forms/ui/DocFormExamViewDlg.h"
#include "games/lineups/ui/LineupDialogs.h"
#include "games/results/ui/GameDialogs.h"
#include "games/ui/GamesRegistration.h"
#include "players/ui/ParticipantsPage.h"
#include "players/ui/PlayersDialogs.h"
#include "printing/ui/PrintDialogs.h"
#include "shell/ui/ShellDialogs.h"
#include "tournament/ui/TourneyDialogs.h"

#include "foundation/controls/ComboButton.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/util/Registry.h"
#include "ui/CommandRouter.h"
#include "ui/Dialog.h"
#include "ui/DialogUnits.h"
#include "ui/UiRegistry.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPainter>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace daythrough {

namespace {

// Reduces a menu text to what a test writes: "&Drucken...\tCtrl+P" becomes "Drucken". The shortcut
// after the tab has to go first, because the dots are looked for only at the end of the text.
QString plain(QString text)
{
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        text.truncate(tab);
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text.trimmed();
}

}  // namespace

// Only registers dialogs and option pages; the application itself comes up in Start. The port is
// kept by reference and has to outlive the driver.
DayDriver::DayDriver(zortest::ScriptedUiPort& port) : m_port(port)
{
    // The program's dialogs, registered as main() does; they run only when a
    // step shows one with ShowDialog.
    RegisterShellDialogs(m_programDialogs);
    RegisterTourneyDialogs(m_programDialogs);
    RegisterCompViewDialogs(m_programDialogs);
    RegisterCompParamDialog(m_programDialogs);
    RegisterClassDialogs(m_programDialogs);
    RegisterDrawFieldDialogs(m_programDialogs);
    RegisterDrawViewDialogs(m_programDialogs);
    RegisterPlayersDialogs(m_programDialogs);
    {
        // The game lists' part: the result and line-up dialogs and the box of a store under another's lock.
        CUiRegistry games(&m_programDialogs);
        games::RegisterUi(games);
    }
    RegisterPrintingDialogs(m_programDialogs);
    RegisterPutTogetherDialog(m_programDialogs);
    RegisterSplitDialogs(m_programDialogs);
    exchange::RegisterImportDialogs(m_programDialogs);
    zor::exchange::RegisterXmlImportDialogs(m_programDialogs);
    zor::forms::RegisterDocFormExampleDialog(m_programDialogs);
    // The option pages go to the program the driver runs in, as the start does.
    zor::swiss::RegisterSwissOptionsPages();
    players::opts::RegisterParticipantsOptionsPages();
    zor::InstallFontSubstitutions();
}

// Quit returns at once when no application is running, so a test may already have called it.
DayDriver::~DayDriver()
{
    Quit();
}

// Settings and template have to be in place before InitInstance runs. The ASSERT lines leave only
// this function, so the caller must check for a fatal failure before going on.
void DayDriver::Start()
{
    zortest::ResetSettings();
    zortest::MarkUpdateChecked();
    // The installation names the template new files are made from.
    CRegistry reg;
    reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE);
    reg.RegSetString(QStringLiteral("DatabaseTemplate"), zortest::TemplatePath());
    // EditCell and Pick wait for this interval plus 60 ms, so 120 keeps each of those waits at 180
    // ms.
    QApplication::setDoubleClickInterval(120);
    m_app = std::make_unique<CZorApp>();
    ASSERT_TRUE(m_app->InitInstance(QStringList()));
    m_frame = m_app->GetMainFrame();
    ASSERT_NE(m_frame, nullptr);
    m_frame->resize(1280, 800);
    m_frame->show();
    m_frame->activateWindow();
    Settle();
}

// The window is closed while the application still exists, and Settle lets the closing finish
// before ExitInstance. The frame pointer is cleared at the end so that Shot, for one, sees that
// there is no window left.
void DayDriver::Quit()
{
    if (!m_app)
        return;
    if (m_frame)
        m_frame->close();
    Settle();
    m_app->ExitInstance();
    m_app.reset();
    m_frame = nullptr;
}

// Opens the top menu and walks down item, whose levels are separated by slashes: "A/B" means B in
// the submenu A. The top menu stays open in m_openMenu and the caller has to hide it. topMenu
// receives the menu for the failure text: the top menu, or the submenu in which a level was
// missing.
QAction* DayDriver::findItem(const QString& top, const QString& item, QMenu** topMenu)
{
    *topMenu = nullptr;
    m_openMenu = nullptr;
    QMenu* menu = nullptr;
    for (QAction* a : m_frame->menuBar()->actions())
        if (!menu && a->menu() && a->isVisible() && plain(a->text()) == top)
            menu = a->menu();
    if (!menu)
        return nullptr;
    *topMenu = menu;
    m_openMenu = menu;
    // The user opens the menu: its items get their state.
    m_frame->Router()->UpdateAll();
    // popup returns at once, where exec would hold the test until the menu closed.
    menu->popup(m_frame->mapToGlobal(QPoint(40, 30)));
    Settle(2);
    const QStringList path = item.split(QLatin1Char('/'));
    QAction* found = nullptr;
    for (int i = 0; i < path.size() && menu; ++i) {
        found = nullptr;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible() && plain(a->text()) == path[i]) {
                found = a;
                break;
            }
        if (!found) {
            *topMenu = menu;  // the menu the user looked into last
            break;
        }
        // The submenu is not really opened, so its aboutToShow signal is sent by hand for menus
        // that fill or update themselves on it.
        if (i + 1 < path.size()) {
            QMenu* sub = found->menu();
            if (sub)
                emit sub->aboutToShow();
            menu = sub;
        }
    }
    return found;
}

// Looks without running the command. An item that is missing gives false just like a greyed one.
bool DayDriver::MenuEnabled(const QString& top, const QString& item)
{
    QMenu* menu = nullptr;
    QAction* a = findItem(top, item, &menu);
    const bool enabled = a && a->isEnabled();
    if (m_openMenu)
        m_openMenu->hide();
    Settle(1);
    return enabled;
}

// Runs the command of a menu item; a missing or greyed item is recorded as a failure and gives
// false. trigger returns when the command is done, so a command with a modal dialog comes back
// only after the dialog has closed. Answers must therefore be prepared before this call.
bool DayDriver::Menu(const QString& top, const QString& item)
{
    QMenu* menu = nullptr;
    QAction* a = findItem(top, item, &menu);
    if (!a || !a->isEnabled()) {
        // Collects what the menu did show, greyed and invisible items marked, so that a failed run
        // can be understood from its log. The list stays empty when the top menu itself was not
        // found.
        QStringList shown;
        if (menu)
            for (QAction* x : menu->actions())
                if (!x->isSeparator())
                    shown << plain(x->text()) + (x->isEnabled() ? QString() : QStringLiteral(" (grau)")) +
                                 (x->isVisible() ? QString() : QStringLiteral(" (unsichtbar)"));
        ADD_FAILURE() << "menu " << top.toStdString() << " / " << item.toStdString()
                      << (a ? " is greyed" : " is not there") << "; the menu shows: " << shown.join(", ").toStdString();
        if (m_openMenu)
            m_openMenu->hide();
        return false;
    }
    // A click on the item closes the menus first, then runs the command.
    if (m_openMenu)
        m_openMenu->hide();
    a->trigger();
    Settle();
    return true;
}

// The cell is scrolled into view first, because visualRect gives its place in the viewport as it
// stands now. The click goes to the viewport for the same reason: the coordinates are the
// viewport's, not the list's.
void DayDriver::ClickCell(QTreeView* list, int row, int column, Qt::KeyboardModifiers mods)
{
    const QModelIndex index = list->model()->index(row, column);
    list->scrollTo(index);
    const QRect rect = list->visualRect(index);
    EXPECT_TRUE(rect.isValid()) << "no cell " << row << "/" << column << " on screen";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, rect.center());
    Settle(2);
}

void DayDriver::DoubleClickCell(QTreeView* list, int row, int column)
{
    const QModelIndex index = list->model()->index(row, column);
    list->scrollTo(index);
    // The point is taken once, so both clicks land on the same spot even if the first one changes
    // the list.
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    Settle(2);
}

// Brings a cell into editing. If the first click has opened the editor in this row, nothing more
// is done; otherwise a second click follows.
void DayDriver::EditCell(QTreeView* list, int row, int column)
{
    auto* rep = qobject_cast<CRepListCtrl*>(list);
    ClickCell(list, row, column);
    if (rep && rep->IsEditing() && rep->GetEditItem() == row)
        return;
    // With the interval of 120 ms set in Start this waits 180 ms, so that the second click counts
    // as a new single click and not as half of a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 60);
    ClickCell(list, row, column);
}

void DayDriver::Type(const QString& text)
{
    QWidget* w = Focus();
    ASSERT_NE(w, nullptr) << "no widget has the focus for \"" << text.toStdString() << '"';
    TypeInto(w, text);
}

void DayDriver::TypeInto(QWidget* w, const QString& text)
{
    // QTest knows keys only for ASCII; other letters come as text of an unknown key,
    // as an input method delivers them.
    for (const QChar c : text) {
        // "a" goes out as an ordinary key. "ä" (U+00E4) is sent with the key code of its capital,
        // 0xC4, which is Qt's key for that letter, and with "ä" itself as text. A letter beyond
        // U+00FF has no such code and goes as Key_unknown.
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, c.unicode() < 256 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
    Settle(1);
}

void DayDriver::Key(Qt::Key key, Qt::KeyboardModifiers mods)
{
    QWidget* w = Focus();
    // Without a focused widget the key goes to the active window, and failing that to the main
    // window, so a shortcut still has a receiver.
    if (!w)
        w = QApplication::activeWindow() ? QApplication::activeWindow() : m_frame;
    QTest::keyClick(w, key, mods);
    Settle(2);
}

void DayDriver::Click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    // The centre suits push buttons. In a check box 200 pixels wide it would lie at x = 99,
    // possibly past the text, so x is limited to 6 for those two kinds.
    QPoint at = widget->rect().center();
    // A check box or radio button takes clicks on its mark and text only,
    // and its control is often wider than both.
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        at.setX(qMin(at.x(), 6));
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    Settle(2);
}

// For lists that keep an editor lying over the cell. Replaces the editor's content with text and
// returns the editor, or null with a recorded failure when none is there.
QWidget* DayDriver::TypeInCell(QTreeView* list, int row, int column, const QString& text)
{
    const QModelIndex index = list->model()->index(row, column);
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QWidget* editor = list->viewport()->childAt(at);
    if (!editor) {
        ADD_FAILURE() << "no editor over cell " << row << "/" << column;
        return nullptr;
    }
    QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, editor->mapFrom(list->viewport(), at));
    Settle(1);
    // The click may have put the focus on a widget inside the editor; keys have to go there.
    // Ctrl+A then selects the old content, so that the typed text replaces it.
    QWidget* w = Focus() ? Focus() : editor;
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    TypeInto(w, text);
    return editor;
}

void DayDriver::PickInCell(QTreeView* list, int row, int column, const QString& text)
{
    const QModelIndex index = list->model()->index(row, column);
    list->scrollTo(index);
    QWidget* at = list->viewport()->childAt(list->visualRect(index).center());
    CCtrlElem* cell = nullptr;
    // childAt gives the innermost widget, perhaps the button or the edit field, so the search
    // climbs the parents until it meets the cell's CCtrlElem.
    for (QWidget* w = at; w && !cell; w = w->parentWidget())
        cell = qobject_cast<CCtrlElem*>(w);
    ASSERT_TRUE(cell && cell->GetButtonPtr() && cell->GetListboxPtr())
        << "no drop-down editor over cell " << row << "/" << column << " ("
        << (at ? at->metaObject()->className() : "nothing") << ")";
    Click(cell->GetButtonPtr());
    CComboListbox* box = cell->GetListboxPtr();
    ASSERT_TRUE(box->isVisible()) << "the button opens the list of cell " << row << "/" << column;
    QStringList shown;
    QListWidgetItem* item = nullptr;
    // Runs through all entries even after a match, to have the full list for the failure text. The
    // first entry that begins with text wins, so a short text can hit an earlier, longer entry.
    for (int i = 0; i < box->count(); ++i) {
        shown << box->item(i)->text();
        if (!item && box->item(i)->text().startsWith(text))
            item = box->item(i);
    }
    ASSERT_NE(item, nullptr) << "no entry \"" << text.toStdString() << "\" among: " << shown.join(" | ").toStdString();
    box->scrollToItem(item);
    const QPoint p = box->visualItemRect(item).center();
    QTest::mouseMove(box->viewport(), p);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    Settle(2);
}

void DayDriver::Pick(QComboBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    // An exact match goes before a prefix: with the entries "Herren A" and "Herren", the text
    // "Herren" picks the second one.
    int row = box->findText(text, Qt::MatchExactly);
    if (row < 0)
        row = box->findText(text, Qt::MatchStartsWith);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    ASSERT_GE(row, 0) << "no entry \"" << text.toStdString() << "\" among: " << items.join(" | ").toStdString();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    Settle(2);
    QAbstractItemView* view = box->view();
    if (view && view->isVisible()) {
        // The box ignores a release that follows its opening click too fast, as a user's second click is later.
        QTest::qWait(QApplication::doubleClickInterval() + 60);
        const QModelIndex index = box->model()->index(row, box->modelColumn());
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    } else {
        // The failure is recorded, but the choice is still made so that later steps find the box
        // as expected. setCurrentIndex does not send activated, which Qt keeps for a user's
        // choice, so it is sent by hand.
        ADD_FAILURE() << "the list of the box did not open";
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    Settle(2);
}

// Finds a control by its id, or returns null if the widget is no CDialog. Hidden pages are passed
// over, since another page may use the same id.
QWidget* DayDriver::Control(QWidget* dialog, int id)
{
    auto* d = dynamic_cast<CDialog*>(dialog);
    if (!d)
        return nullptr;
    // A sheet's controls live on its pages: the visible page that has the id.
    if (!d->HasDlgItem(id))
        for (CDialog* page : dialog->findChildren<CDialog*>())
            if (page->isVisible() && page->HasDlgItem(id))
                return page->GetDlgItem(id);
    return d->GetDlgItem(id);
}

// Returns at once and leaves a timer behind; the caller opens the dialog afterwards, and the
// dialog's event loop lets the timer fire. The modal window already open, if there is one, is
// remembered in before so that it is not taken for the new one.
void DayDriver::WhenModal(const QString& what, std::function<void(QWidget*)> drive)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto attempts = std::make_shared<int>(0);
    auto tryDrive = std::make_shared<std::function<void()>>();
    *tryDrive = [attempts, tryDrive, drive, what, before] {
        QWidget* modal = QApplication::activeModalWidget();
        // Keys go where the focus is: wait until the window is active and has it,
        // as a user waits for a dialog to come up before typing.
        QWidget* focus = QApplication::focusWidget();
        const bool ready = modal && modal != before && modal->isActiveWindow() && focus &&
                           (focus == modal || modal->isAncestorOf(focus));
        if (!ready) {
            // Tries again every 20 ms and stops at the hundredth try, after about two seconds. A
            // dialog that is up but never got the focus is still driven; only one that did not
            // appear is reported here.
            if (++*attempts < 100) {
                QTimer::singleShot(20, *tryDrive);
                return;
            }
            if (!modal || modal == before) {
                ADD_FAILURE() << what.toStdString() << " did not come up";
                return;
            }
        }
        drive(modal);
        // A window the steps left open would block the test for ever.
        QTimer::singleShot(0, [modal = QPointer<QWidget>(modal), what] {
            // The steps have usually closed the dialog and it may be deleted, hence the QPointer.
            // It is closed here only if it is still the topmost modal window, not while another
            // one stands above it.
            if (modal && modal->isVisible() && QApplication::activeModalWidget() == modal) {
                ADD_FAILURE() << what.toStdString() << " stayed open after its steps";
                modal->close();
            }
        });
    };
    QTimer::singleShot(0, *tryDrive);
}

// Prepares the answer for the next time the program asks the port for this dialog. The real dialog
// is then shown with the program's own data, and its result goes back to the program.
void DayDriver::ShowDialog(const QString& name, std::function<void(QWidget*)> drive)
{
    EXPECT_TRUE(m_programDialogs.HasDialog(name)) << "the program does not show " << name.toStdString();
    m_port.AnswerDialogBy(name, [this, name, drive = std::move(drive)](QVariantMap& data) {
        // Has to come before DoModal, which does not return until the dialog is closed.
        WhenModal(QStringLiteral("dialog ") + name, drive);
        const int result = m_programDialogs.DoModal(name, data);
        // The window manager hands the activation back to the main window.
        if (m_frame && !QApplication::activeModalWidget()) {
            // Only when no modal window is left: after a dialog opened from another dialog, the
            // outer one must keep the activation.
            QApplication::setActiveWindow(m_frame);
            // The offscreen platform leaves the child window restored to normal size
            // after the dialog; the user's maximised windows stay maximised.
            if (QMdiSubWindow* child = m_frame->MdiArea()->activeSubWindow(); child && !child->isMaximized())
                child->showMaximized();
        }
        return result;
    });
}

void DayDriver::Maximize()
{
    if (QMdiSubWindow* child = m_frame->MdiArea()->activeSubWindow())
        child->showMaximized();
    Settle(2);
}

// Works off pending events for the given number of rounds. processEvents does not reliably delete
// objects given to deleteLater, so those deletions are sent explicitly. The 5 ms pause gives short
// timers a chance to run out.
void DayDriver::Settle(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
}

void DayDriver::Shot(const QString& name)
{
    const QString dir = qEnvironmentVariable("ZOR_E2E_SHOTS");
    if (dir.isEmpty() || !m_frame)
        return;
    QDir().mkpath(dir);
    Settle(3);
    // The number rises only for pictures really taken and puts them in the order of the steps:
    // "01-urkundenformular.png" comes before "02-urkunde-beispielansicht.png".
    const QString file = QStringLiteral("%1-%2.png").arg(++m_shot, 2, 10, QLatin1Char('0')).arg(name);
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) {
        modal->grab().save(QDir(dir).filePath(file));
        return;
    }
    // A modeless dialog (the form designer's properties) is drawn where it stands over the window.
    QImage shot = m_frame->grab().toImage();
    QPainter painter(&shot);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_frame && w->isVisible() && qobject_cast<QDialog*>(w))
            painter.drawPixmap(w->mapToGlobal(QPoint()) - m_frame->mapToGlobal(QPoint()), w->grab());
    // The painter must let go of the image before it is saved.
    painter.end();
    shot.save(QDir(dir).filePath(file));
}

QString DayDriver::CellText(QTreeView* list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}

// Returns the first row whose text equals text exactly, or -1. Only top-level rows are searched.
int DayDriver::FindRow(QTreeView* list, int column, const QString& text)
{
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (CellText(list, r, column) == text)
            return r;
    return -1;
}

// Compares without regard to case and to the & of a shortcut key. The result is the model's column
// number, which stays right for CellText and ClickCell even if the columns are shown in another
// order; -1 means there is no such title.
int DayDriver::ColumnOf(QTreeView* list, const QString& title)
{
    QAbstractItemModel* m = list->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString().remove(QLatin1Char('&')).compare(title, Qt::CaseInsensitive) ==
            0)
            return c;
    return -1;
}

}  // namespace daythrough
