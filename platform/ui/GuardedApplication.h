#pragma once
#include "ui/UiOnly.h"
// The program's QApplication. Commands catch the errors of the database layer
// where they start (ui/CommandGuard.h); what runs outside a command - a timer,
// a message from another instance that makes the views re-read, a window's
// own event - meets the same rule here, where Qt delivers every event: the
// error is shown and the program goes on instead of ending with every
// window's unsaved work.

#include <QApplication>

namespace zor {

class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zor
