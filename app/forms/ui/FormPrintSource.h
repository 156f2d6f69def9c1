#pragma once
#include "ui/UiOnly.h"
// What the designer's printout asks of the form it prints: the form's page
// and its objects drawn on a form drawing context. The designer view answers.

#include <QSize>

namespace graphics {
class CFormDC;
}

namespace zor::forms {

class IFormPrintSource
{
public:
    // The form's page in 0.01 mm.
    virtual QSize PageSize() const = 0;
    // The page and its objects on a form drawing context (0.01 mm, y up);
    // printing draws only the objects at actual size.
    virtual void DrawForm(graphics::CFormDC& dc, bool printing) = 0;

protected:
    IFormPrintSource() = default;
    ~IFormPrintSource() = default;
    IFormPrintSource(const IFormPrintSource&) = delete;
    IFormPrintSource& operator=(const IFormPrintSource&) = delete;
};

}  // namespace zor::forms
