#pragma once
#include "ui/UiOnly.h"
// The command map of a game list, handed to the parts of the list that bring
// commands of their own: each part registers its commands and their enabling
// with the list, so the frame's routing reaches the list as before.

#include <functional>

class CCmdUI;

namespace gamelist {

struct CommandMap
{
    std::function<void(unsigned id, std::function<void()> handler)> command;
    std::function<void(unsigned id, std::function<void(CCmdUI*)> state)> update;
};

}  // namespace gamelist
