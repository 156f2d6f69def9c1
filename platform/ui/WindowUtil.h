#pragma once
#include "ui/UiOnly.h"
// What every control of a dialog carries besides its Qt state: its control
// identifier and the style words of its template. Also the window text of any
// control, read and written the same way for every kind.

#include <QString>

class QWidget;

namespace zor {

// The control identifier (0 when the widget has none).
void SetDlgCtrlID(QWidget* widget, int id);
int GetDlgCtrlID(const QWidget* widget);
// The first direct child of parent with that identifier; null when none.
QWidget* FindDlgItem(const QWidget* parent, int id);

// Style words (WS_..., BS_..., ES_... of ui/WindowStyles.h) as the template gave them.
unsigned GetWindowStyle(const QWidget* widget);
void SetWindowStyle(QWidget* widget, unsigned style);
void ModifyStyle(QWidget* widget, unsigned remove, unsigned add);
unsigned GetWindowExStyle(const QWidget* widget);
void SetWindowExStyle(QWidget* widget, unsigned exStyle);

// The text of a control: edit text, label, button caption, combo box text,
// group box title, window title, or the widget's "text" property.
QString GetWindowText(const QWidget* widget);
void SetWindowText(QWidget* widget, const QString& text);

// "&Name" -> "Name", "A && B" -> "A & B".
QString StripMnemonic(const QString& text);

}  // namespace zor
