#pragma once
#include "ui/UiOnly.h"
// The designer's commands that work on the view directly: the insert
// commands, undo and the clipboard, arranging the selected objects (align,
// centre, size, spacing, drawing order, groups), printing, the zoom steps and
// the sequence display. The view owns one; it maps its commands on the view.
// The commands change the form through its editor and read the form and the
// settings; what else they need of the window they ask its host.

#include "kit/ui/CommandMap.h"

#include <memory>

namespace graphics {
class CDocFormDef;
}

namespace zor::forms {

class CFormEditor;
class CFormMouseTool;
class CFormPrint;
class CFormProperties;
class IFormViewHost;
struct FormViewSettings;

class CFormViewCommands
{
public:
    struct Parts
    {
        const graphics::CDocFormDef& form;
        CFormEditor& editor;
        const FormViewSettings& settings;
        CFormMouseTool& mouse;
        CFormProperties& properties;
    };
    CFormViewCommands(IFormViewHost& host, const Parts& parts, const zor::kit::CommandMap& map);
    ~CFormViewCommands();

    void Print(bool preview);

private:
    void mapInsertCommands();
    void mapEditCommands();
    void mapArrangeCommands();
    void mapFileAndViewCommands();

    IFormViewHost& m_host;
    const graphics::CDocFormDef& m_form;
    CFormEditor& m_editor;
    const FormViewSettings& m_settings;
    CFormMouseTool& m_mouse;
    CFormProperties& m_properties;
    zor::kit::CommandMap m_map;
    std::unique_ptr<CFormPrint> m_printout;
    bool m_printDirect = false;  // set by the direct-print command for the next print
};

}  // namespace zor::forms
