#pragma once
// Drives the program window as a user does: the program's start-up (its
// dialogs registered as main() registers them), menu commands through the
// menu bar's actions, clicks on list cells, typed keys, and pictures of the
// window after each step (ZOR_E2E_SHOTS=<folder>).
//
// Questions asked through the UI port go to the scripted port: file names and
// message boxes are scripted answers; a named dialog the user fills in is
// shown for real with ShowDialog and driven with the same input events.

#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "ui/MDIChildWnd.h"
#include "ui/QtUiPort.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUiPort.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <QTreeView>
#include <QWidget>

#include <functional>
#include <ostream>
#include <memory>

class CListCtrl;
class QComboBox;
class QMenu;

namespace daythrough {

// Steps that meet a fault another branch mends are done a second legitimate
// way while this is on; switched off once the mends are merged.
inline constexpr bool kKnownFaultWorkarounds = false;

class DayDriver
{
public:
    explicit DayDriver(zortest::ScriptedUiPort& port);
    ~DayDriver();

    // The program as main() starts it, in a window of a usual size.
    void Start();
    // Closes the window and ends the program as the user's "Beenden" would.
    void Quit();

    CZorApp* App() const { return m_app.get(); }
    CMainFrame* Frame() const { return m_frame; }
    CZorDoc* Document() const { return m_frame ? m_frame->GetActiveChildDocument() : nullptr; }
    zortest::ScriptedUiPort& Port() { return m_port; }

    // Opens the menu bar's popup top (text without "&") and clicks item (text
    // without "&", its key and "..."), in nested popups as "Sub/Item". Fails
    // the test when the item is missing or greyed; returns whether it ran.
    bool Menu(const QString& top, const QString& item);
    // Whether the item is there and enabled, as the opened menu shows it.
    bool MenuEnabled(const QString& top, const QString& item);

    // A click on the cell of a list (row and model column) at its place on screen.
    void ClickCell(QTreeView* list, int row, int column, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void DoubleClickCell(QTreeView* list, int row, int column);
    // A click on the row, a pause as long as a double click, a second click:
    // the list's way to open a row's editors at that cell.
    void EditCell(QTreeView* list, int row, int column);
    // Keys into the widget that has the focus.
    void Type(const QString& text);
    static void TypeInto(QWidget* widget, const QString& text);
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // A left click in the middle of a widget (buttons, check boxes).
    void Click(QWidget* widget);
    QWidget* Focus() const { return QApplication::focusWidget(); }
    // Clicks into the editor that lies over a cell of a row being edited and
    // types text over what it holds; returns the editor (null when none lies there).
    QWidget* TypeInCell(QTreeView* list, int row, int column, const QString& text);
    // Clicks the drop-down editor over a cell and picks the entry that reads text.
    void PickInCell(QTreeView* list, int row, int column, const QString& text);
    // Opens the box and clicks the entry that reads text (first one starting with it).
    void Pick(QComboBox* box, const QString& text);

    // A control of a dialog or form by its resource id (of a sheet: on its visible page).
    static QWidget* Control(QWidget* dialog, int id);
    template <class T> static T* Control(QWidget* dialog, int id) { return qobject_cast<T*>(Control(dialog, id)); }

    // The view of type T in the active child frame (split frames: any pane).
    template <class T> T* ActiveView() const
    {
        QMdiSubWindow* child = m_frame ? m_frame->MdiArea()->activeSubWindow() : nullptr;
        if (!child)
            return nullptr;
        if (auto* v = dynamic_cast<T*>(child->widget()))
            return v;
        for (QWidget* w : child->findChildren<QWidget*>())
            if (auto* v = dynamic_cast<T*>(w))
                return v;
        return nullptr;
    }

    // The next named dialog is the program's own, shown modally; drive gets
    // it once it is on screen and ends it with input events.
    void ShowDialog(const QString& name, std::function<void(QWidget* dialog)> drive);
    // The next modal window (a dialog or the print preview) gets drive once it is on screen.
    void WhenModal(const QString& what, std::function<void(QWidget* window)> drive);
    template <class R> void ShowDialog(std::function<void(QWidget* dialog)> drive)
    {
        ShowDialog(zor::DialogName<R>(), std::move(drive));
    }

    // The active window maximised, as its title bar's button does.
    void Maximize();
    // Lets posted events and timers run, as the event loop between two inputs.
    static void Settle(int rounds = 5);
    // The main window as a picture "<nn>-<name>.png" in ZOR_E2E_SHOTS (nothing without it).
    void Shot(const QString& name);
    // The text of a list cell as shown.
    static QString CellText(QTreeView* list, int row, int column);
    // The first row whose cell in column shows text; -1 when none.
    static int FindRow(QTreeView* list, int column, const QString& text);
    // The first model column whose header reads title ("&" and case ignored); -1 when none.
    static int ColumnOf(QTreeView* list, const QString& title);

private:
    QAction* findItem(const QString& top, const QString& item, QMenu** topMenu);

    zortest::ScriptedUiPort& m_port;
    zor::QtUiPort m_programDialogs;
    std::unique_ptr<CZorApp> m_app;
    CMainFrame* m_frame = nullptr;
    int m_shot = 0;
    QPointer<QMenu> m_openMenu;
};

}  // namespace daythrough
