#pragma once
#include "ui/UiOnly.h"
// The frame of each installation tool: a window system when there is one
// (with the dialogs on the Qt port), else no questions at all.

#include <QStringList>

#include <functional>

int RunInstallTool(int argc, char** argv, const std::function<int(const QStringList& arguments)>& work);
