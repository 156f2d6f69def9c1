#pragma once
// The editing commands' view of a form definition.

#include "forms/FormObjects.h"
#include "graphics/DocFormDef.h"

namespace zor::forms {

class CFormDefObjects : public IFormObjects
{
public:
    // page: the view's page, which a loaded form file does not change.
    CFormDefObjects(graphics::CDocFormDef& form, const QSize& page) : m_form(form), m_page(page) {}

    int Count() const override { return m_form.GetSize(); }
    graphics::CGraObject* At(int index) const override { return m_form.GetAt(index); }
    void Append(std::unique_ptr<graphics::CGraObject> object) override { m_form.Add(std::move(object)); }
    std::unique_ptr<graphics::CGraObject> Take(int index) override { return m_form.RemoveAt(index); }
    int Focus() const override { return m_form.GetFocus(); }
    void SetFocus(int index) override { m_form.SetFocus(index); }
    QSize PageSize() const override { return m_page; }

private:
    graphics::CDocFormDef& m_form;
    const QSize& m_page;
};

}  // namespace zor::forms
