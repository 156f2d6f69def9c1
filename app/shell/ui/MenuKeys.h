#pragma once
#include "ui/UiOnly.h"
// Alt and a menu's letter opens that menu wherever the main window's keys
// go. The window's shortcut map takes the key only once the window is the
// active one; a key that comes before the start's activation is handled (the
// first Alt+T right after the program starts) went to the focused edit as
// text, so "t" landed in the tournament's title. This filter gives such a
// key to the menu bar; a key the shortcut map took never reaches it.

#include <QObject>

class QMainWindow;

namespace zor::shell {

class CMenuKeys : public QObject
{
public:
    // Watches the application's keys for the frame; the frame owns it.
    explicit CMenuKeys(QMainWindow& frame);
    ~CMenuKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& m_frame;
};

}  // namespace zor::shell
