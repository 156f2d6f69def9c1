#pragma once
#include "ui/UiOnly.h"
// The designer's commands that work on the view directly: the insert
// commands, undo and the clipboard, arranging the selected objects (align,
// centre, size, spacing, drawing order, groups), printing, the zoom steps and
// the sequence display. The view owns one; it maps its commands on the view.

#include "kit/ui/CommandMap.h"

#include <memory>

namespace zor::forms {

class CDocFormView;
class CFormPrint;

class CFormViewCommands
{
public:
    CFormViewCommands(CDocFormView& view, const zor::kit::CommandMap& map);
    ~CFormViewCommands();

    void Print(bool preview);

private:
    void mapInsertCommands();
    void mapEditCommands();
    void mapArrangeCommands();
    void mapFileAndViewCommands();

    CDocFormView& m_view;
    zor::kit::CommandMap m_map;
    std::unique_ptr<CFormPrint> m_printout;
    bool m_printDirect = false;  // set by the direct-print command for the next print
};

}  // namespace zor::forms
