#pragma once
// Command ids of the game lists' menus (frame menu 147, title menu 283).

namespace gamecmd {

constexpr unsigned FindNext = 32900;  // F3
constexpr unsigned Search = 57636;            // "S&uchen...\tStrg+F" (Ctrl+F)
// Commands of the calling, result and printing work that come later.

}  // namespace gamecmd
