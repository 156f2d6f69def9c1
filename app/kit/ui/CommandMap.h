#pragma once
#include "ui/UiOnly.h"
// A view's command map, handed to the parts that bring commands of their own:
// each part registers its commands and their states with the view (mapping is
// the view's own, protected right), so the frame's routing reaches the view as
// before and no part needs more of the view than this.

#include <functional>

class CCmdUI;

namespace zor::kit {

struct CommandMap
{
    std::function<void(unsigned id, std::function<void()> handler)> command;
    std::function<void(unsigned id, std::function<void(CCmdUI*)> state)> update;
};

}  // namespace zor::kit
