#pragma once
#include "ui/UiOnly.h"
// The form designer's windows and dialogs for the shell: the certificate and receipt form views.

class CUiRegistry;

namespace forms {

void RegisterUi(CUiRegistry& registry);

}  // namespace forms
