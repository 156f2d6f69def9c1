#pragma once
#include "ui/UiOnly.h"
// The designer's commands that open a dialog: the zoom dialog, the object
// sequence dialog, the font and colour choosers, and the example values. The
// view owns one and it maps its commands on the view; a certificate or
// receipt view that maps the example command itself replaces this one.

#include "forms/FormStyle.h"
#include "kit/ui/CommandMap.h"

namespace zor::forms {

class CDocFormView;

class CFormDesignerCommands
{
public:
    CFormDesignerCommands(CDocFormView& view, const zor::kit::CommandMap& map);

    void OnZoom();
    void OnObjectSequence();
    void OnFont();
    void OnColour(ColourCommand command);
    void OnExample();

    CFormStyle& Style() { return m_style; }

private:
    void mapCommands();

    CDocFormView& m_view;
    zor::kit::CommandMap m_map;
    CFormStyle m_style;
};

}  // namespace zor::forms
