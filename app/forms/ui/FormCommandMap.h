#pragma once
#include "ui/UiOnly.h"
// The command map of the form designer's view, handed to the parts that bring
// commands of their own (CFormViewCommands, CFormDesignerCommands): each part
// registers its commands and their enabling with the view, so the frame's
// routing reaches the view as before.

#include <functional>

class CCmdUI;

namespace zor::forms {

struct FormCommandMap
{
    std::function<void(unsigned id, std::function<void()> handler)> command;
    std::function<void(unsigned id, std::function<void(CCmdUI*)> state)> update;
};

}  // namespace zor::forms
