#pragma once
#include "ui/UiOnly.h"
// Turns a dialog template into Qt widgets: one widget per control, placed at
// its position converted from dialog units, with its identifier, style words,
// text, visibility and tab order. Dialogs, property pages and dialog bars are
// built with it.
//
// Classes of controls and the widgets made for them:
//   Button     push button (QPushButton), check box (QCheckBox), radio button
//              (QRadioButton), group box (QGroupBox), by the BS_ type
//   Edit       QLineEdit; with ES_MULTILINE a QPlainTextEdit
//   Static     QLabel; icons and bitmaps as pictures; frames, rectangles and
//              etched lines as QFrame
//   ComboBox   QComboBox (editable unless CBS_DROPDOWNLIST)
//   ListBox    QListWidget
//   ScrollBar  QScrollBar
//   SysListView32 CListCtrl, SysTabControl32 CTabCtrl, SysTreeView32 QTreeWidget,
//   msctls_progress32 QProgressBar, msctls_trackbar32 QSlider,
//   SysDateTimePick32 QDateTimeEdit, RichEdit... QTextEdit
// Any other class gets the factory registered for it, else an empty QWidget
// that the dialog replaces with its own control (DDX_Control).

#include "ui/DialogUnits.h"
#include "ui/ResourceScript.h"

#include <QList>

#include <functional>

class QWidget;

namespace zor {

using ControlFactory = std::function<QWidget*(const DialogItemTemplate& item, QWidget* parent)>;

// Makes controls of a class name of our own (for "CONTROL" lines) with factory.
void RegisterControlClass(const QString& className, ControlFactory factory);

// The font, base units and client size of a template.
struct DialogLayout
{
    QFont font;
    DialogBaseUnits units;
    QSize clientSize;
};
DialogLayout LayoutOf(const DialogTemplate& dialog);

// Creates one control (not yet placed).
QWidget* CreateControl(const DialogItemTemplate& item, QWidget* parent);
// The control's rectangle in pixels. Combo boxes take the height of their
// edit field (the template's height is that of the open list); icons without
// a size take their picture's.
QRect ControlRect(const DialogItemTemplate& item, const QWidget* control, DialogBaseUnits units);

// Builds every control of the template into parent, in template order.
QList<QWidget*> BuildControls(const DialogTemplate& dialog, QWidget* parent, const DialogLayout& layout);

// Tab order as the list gives it (controls without keyboard focus are skipped).
void ApplyTabOrder(const QList<QWidget*>& controls);

// Calls sink(id, code) for every notification of the control: BN_CLICKED,
// EN_CHANGE, EN_SETFOCUS, EN_KILLFOCUS, CBN_SELCHANGE, CBN_EDITCHANGE,
// CBN_SETFOCUS, CBN_KILLFOCUS, LBN_SELCHANGE, LBN_DBLCLK, LBN_SETFOCUS,
// LBN_KILLFOCUS. CBN_SELCHANGE comes from the user's choices only,
// LBN_SELCHANGE from changes while the list box has the focus.
void ConnectNotifications(QWidget* control, std::function<void(int id, unsigned code)> sink);

// Puts replacement in the place of control: geometry, identifier, style
// words, text, font, visibility, enabled state, group and tab position; then
// deletes control.
void ReplaceControl(QWidget* control, QWidget* replacement);

// The radio buttons and other controls of the group the control belongs to
// (a group starts at each control with WS_GROUP), in template order.
QList<QWidget*> GroupOf(const QWidget* control);

}  // namespace zor
