#include "forms/FormStyle.h"

#include "graphics/FilledFormObject.h"
#include "graphics/LineObject.h"
#include "graphics/TextObject.h"

#include <algorithm>
#include <cmath>

namespace zor::forms {

namespace {

constexpr double kStyleUnitsPerPoint = 2540.0 / 72.0;

bool styleIsClosedShape(int type)
{
    return type == graphics::kGraRectangle || type == graphics::kGraEllipse ||
           (type >= graphics::kGraChord && type <= graphics::kGraRhombus);
}

// Lines and texts are their own kind; the closed shapes are one kind together.
bool sameStyleKind(int kind, int type)
{
    return styleIsClosedShape(kind) ? styleIsClosedShape(type) : type == kind;
}

QString styleFaceOf(const graphics::TextFontDesc& desc)
{
    const auto nul = std::find(desc.faceName.begin(), desc.faceName.end(), '\0');
    return QString::fromLatin1(desc.faceName.data(), nul - desc.faceName.begin());
}

}  // namespace

int CFormStyle::kindFor(ColourCommand command) const
{
    const graphics::CGraObject* focus = m_form.At(m_form.Focus());
    if (!focus)
        return 0;
    const int type = focus->GetType();
    switch (command) {
    case ColourCommand::Text:
    case ColourCommand::Back: return type == graphics::kGraText ? type : 0;
    case ColourCommand::Line: return type == graphics::kGraLine ? type : 0;
    default: return styleIsClosedShape(type) ? type : 0;
    }
}

bool CFormStyle::CanColour(ColourCommand command) const
{
    const int kind = kindFor(command);
    if (!kind)
        return false;
    for (int i = 0; i < m_form.Count(); ++i) {
        const graphics::CGraObject* o = m_form.At(i);
        if (o->IsSelected() && !sameStyleKind(kind, o->GetType()))
            return false;
    }
    return true;
}

unsigned CFormStyle::CurrentColour(ColourCommand command) const
{
    const graphics::CGraObject* focus = m_form.At(m_form.Focus());
    if (const auto* text = dynamic_cast<const graphics::CTextObject*>(focus))
        return command == ColourCommand::Back ? text->GetBackColour() : text->GetTextColour();
    if (const auto* line = dynamic_cast<const graphics::CLineObject*>(focus))
        return line->m_crColour;
    if (const auto* shape = dynamic_cast<const graphics::CFilledFormObject*>(focus)) {
        if (command == ColourCommand::Frame)
            return shape->GetFrameColour();
        if (command == ColourCommand::Fill)
            return shape->GetFillColour();
    }
    return 0xFFFFFF;
}

bool CFormStyle::ApplyColour(ColourCommand command, unsigned colour)
{
    const int kind = kindFor(command);
    if (!kind)
        return false;
    if (m_beforeChange)
        m_beforeChange();
    if (command == ColourCommand::NoFill)
        colour = 0xFFFFFF;
    for (int i = 0; i < m_form.Count(); ++i) {
        graphics::CGraObject* o = m_form.At(i);
        if (!o->IsSelected() || !sameStyleKind(kind, o->GetType()))
            continue;
        if (auto* text = dynamic_cast<graphics::CTextObject*>(o)) {
            if (command == ColourCommand::Text)
                text->SetColours(colour, text->GetBackColour());
            else
                text->SetColours(text->GetTextColour(), colour);
        } else if (auto* line = dynamic_cast<graphics::CLineObject*>(o)) {
            line->m_crColour = colour;
        } else if (auto* shape = dynamic_cast<graphics::CFilledFormObject*>(o)) {
            if (command == ColourCommand::Frame) {
                shape->SetFrame(shape->GetFrameWidth(), colour);
            } else {
                shape->SetFilled(command == ColourCommand::Fill ? 1 : 0);
                shape->SetFillColour(colour);
            }
        }
    }
    return true;
}

bool CFormStyle::CanFont() const
{
    return CanColour(ColourCommand::Text);
}

TextFontChoice CFormStyle::CurrentFont() const
{
    TextFontChoice font;
    const auto* text = dynamic_cast<const graphics::CTextObject*>(m_form.At(m_form.Focus()));
    if (!text)
        return font;
    const graphics::TextFontDesc& desc = text->GetFontDesc();
    font.face = styleFaceOf(desc);
    font.pointSize = int(std::lround(std::abs(text->GetFontHeight()) * 10 / kStyleUnitsPerPoint));
    font.weight = desc.weight;
    font.italic = desc.flags[0] != 0;
    font.underline = desc.flags[1] != 0;
    font.strikeOut = desc.flags[2] != 0;
    font.colour = text->GetTextColour();
    return font;
}

bool CFormStyle::ApplyFont(const TextFontChoice& font)
{
    if (!kindFor(ColourCommand::Text))
        return false;
    if (m_beforeChange)
        m_beforeChange();
    // The form keeps the character height in its own units (negative); the
    // chosen font has its natural width.
    const int height = -int(std::lround(font.pointSize * kStyleUnitsPerPoint / 10));
    const QByteArray face = font.face.toLatin1().left(31);
    for (int i = 0; i < m_form.Count(); ++i) {
        auto* text = dynamic_cast<graphics::CTextObject*>(m_form.At(i));
        if (!text || !(text->IsSelected() || i == m_form.Focus()))
            continue;
        graphics::TextFontDesc desc = text->GetFontDesc();
        desc.faceName.fill('\0');
        std::copy(face.begin(), face.end(), desc.faceName.begin());
        desc.height = height;
        desc.width = 0;
        desc.weight = font.weight;
        desc.flags[0] = font.italic ? 1 : 0;
        desc.flags[1] = font.underline ? 1 : 0;
        desc.flags[2] = font.strikeOut ? 1 : 0;
        text->SetFontDesc(desc);
        text->SetFontHeight(height);
        text->SetFontWidth(0);
        text->SetColours(font.colour, text->GetBackColour());
    }
    return true;
}

}  // namespace zor::forms
