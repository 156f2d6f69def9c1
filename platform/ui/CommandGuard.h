#pragma once
#include "ui/UiOnly.h"
// Where a user's command starts: a menu, tool-bar or accelerator command, a
// dialog's button, a list's committed edit or deleted rows, a drop, a
// context menu's choice. An error of the database layer (a full disk, an
// I/O error, a damaged page, a refused write) ends that command, never the
// program: its transaction has rolled back, so the file is as it was; the
// error is shown in German through the UI port, and the views of the open
// documents re-read the file, so none keeps what the command had begun to
// show. Commands need no catch of their own for this; only where they can do
// better than ending (a question, a retry) do they catch.
//
//   connect(action, &QAction::triggered, this, [this] { zor::RunCommand([&] { doIt(); }); });

#include <functional>

class CDaoException;

namespace zor {

// Runs command; false when an error of the database layer ended it (shown,
// views refreshed). Other exceptions pass on.
bool RunCommand(const std::function<void()>& command);

// What RunCommand does with an error it caught: shows it, then lets every
// document with a window re-read the file (CDocument::RefreshAfterFailedCommand).
void CommandFailed(const CDaoException& e);

}  // namespace zor
