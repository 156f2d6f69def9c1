#pragma once
#include "ui/UiOnly.h"
// The designer's commands that work on the view directly: the insert
// commands, undo and the clipboard, arranging the selected objects (align,
// centre, size, spacing, drawing order, groups), printing, the zoom steps and
// the sequence display. The view owns one; it maps its commands on the view.

#include <memory>

namespace zor::forms {

class CDocFormView;
class CFormPrint;

class CFormViewCommands
{
public:
    explicit CFormViewCommands(CDocFormView& view);
    ~CFormViewCommands();

    void Print(bool preview);

private:
    void mapInsertCommands();
    void mapEditCommands();
    void mapArrangeCommands();
    void mapFileAndViewCommands();

    CDocFormView& m_view;
    std::unique_ptr<CFormPrint> m_printout;
};

}  // namespace zor::forms
