#pragma once
// Command ids of the game lists' menus (IDR_GAMELISTS, IDR_GAMELIST_TITLE) that no script defines.

namespace gamecmd {

constexpr unsigned Search = 57636;  // "S&uchen...\tStrg+F" (Ctrl+F)
// Commands of the calling, result and printing work that come later.

}  // namespace gamecmd
