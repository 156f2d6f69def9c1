#pragma once
#include "ui/UiOnly.h"
// The pages of the options sheet by tab and tournament kind. Each subsystem
// registers the page of its tab with the running program (its registrations
// end with it); a tab nobody registered stays disabled. Tabs 0 to 8 need a
// document; only tab 9 exists without one.

#include <functional>

class COptionsDlg;
class COptionsPage;
class CZorDoc;

namespace zor::shell {

using OptionsPageFactory = std::function<COptionsPage*(CZorDoc* doc, COptionsDlg* sheet)>;

// Any tournament kind not registered by itself.
constexpr int kAnyOtherKind = -1;

// tab 0 to 9; kind TOURNEY_KIND_* or kAnyOtherKind. A later registration
// of the same tab and kind replaces the earlier one.
void RegisterOptionsPage(int tab, int tourneyKind, OptionsPageFactory factory);
// The page for the tab and kind, null when none is registered (or tabs 0
// to 8 without a document).
COptionsPage* CreateOptionsPage(int tab, int tourneyKind, CZorDoc* doc, COptionsDlg* sheet);

}  // namespace zor::shell
