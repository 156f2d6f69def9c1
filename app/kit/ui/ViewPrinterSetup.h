#pragma once
#include "ui/UiOnly.h"
// The printer set-up command of a list view over its print functions. The
// printing subsystem sits above the kit, so the program hands its set-up to
// its documents (CServices::viewPrinterSetup); without one the command
// reports "not built".

#include <QList>

class CDocument;
class QWidget;

namespace zor::kit {

// True when settings were stored.
bool RunViewPrinterSetup(CDocument* doc, QWidget* view, const QList<unsigned>& functions);

}  // namespace zor::kit
