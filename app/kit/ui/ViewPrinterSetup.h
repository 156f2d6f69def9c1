#pragma once
#include "ui/UiOnly.h"
// The printer set-up command of a list view over its print functions. The
// printing subsystem sits above the kit, so the program installs its set-up
// here when it starts; without one the command reports "not built".

#include <QList>

class QWidget;

namespace zor::kit {

using ViewPrinterSetupFn = bool (*)(QWidget* view, const QList<unsigned>& functions);

void SetViewPrinterSetup(ViewPrinterSetupFn setup);
// True when settings were stored.
bool RunViewPrinterSetup(QWidget* view, const QList<unsigned>& functions);

}  // namespace zor::kit
