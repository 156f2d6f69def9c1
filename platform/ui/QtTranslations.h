#pragma once
#include "ui/UiOnly.h"
// Qt's own dialogs and buttons (file dialog, print dialog, "Cancel") in German,
// from the translations of the Qt installation (Debian: qt6-translations-l10n).

namespace zor {

// Installs the German translations of Qt once per process; false when the
// installation has none (Qt's texts then stay English).
bool InstallQtTranslations();

}  // namespace zor
