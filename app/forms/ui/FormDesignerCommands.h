#pragma once
#include "ui/UiOnly.h"
// The designer's commands that open a dialog: the zoom dialog, the object
// sequence dialog, the font and colour choosers, and the example values. The
// view owns one and it maps its commands on the view; a certificate or
// receipt view that maps the example command itself replaces this one. The
// commands are handed the form, its objects and the settings; the rest they
// ask the window's host.

#include "forms/FormStyle.h"
#include "kit/ui/CommandMap.h"

namespace graphics {
class CDocFormDef;
}

namespace zor::forms {

class CFormDefObjects;
class CFormEditor;
class IFormViewHost;
struct FormViewSettings;

class CFormDesignerCommands
{
public:
    CFormDesignerCommands(IFormViewHost& host, graphics::CDocFormDef& form, CFormDefObjects& objects,
                          CFormEditor& editor, const FormViewSettings& settings, const zor::kit::CommandMap& map);

    void OnZoom();
    void OnObjectSequence();
    void OnFont();
    void OnColour(ColourCommand command);
    void OnExample();

    CFormStyle& Style() { return m_style; }

private:
    void mapCommands();

    IFormViewHost& m_host;
    graphics::CDocFormDef& m_form;
    CFormEditor& m_editor;
    const FormViewSettings& m_settings;
    zor::kit::CommandMap m_map;
    CFormStyle m_style;
};

}  // namespace zor::forms
