#pragma once
// One line of text on a form (type code 1): a placing, a name, a date or an
// amount. Words starting with '$' are text variables, replaced by the view's
// values when it hands over a CTextVarTable and shown as typed otherwise.
// The font is kept in form units (0.01 mm, height negative as character
// height) so that it prints at one size at every zoom; the object measures
// its text to size its box, turns about its centre, and its font follows
// when the box is dragged bigger or smaller.
//
// Its record after the base record: variable string id, text, font block,
// text and background colour (version 1), angle (version 3).

#include "graphics/GraObject.h"
#include "canvas/Canvas.h"

#include <QString>

#include <array>
#include <cstdint>

namespace graphics {

class CTextVarTable;

// The font attributes as the form file keeps them.
struct TextFontDesc
{
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    // italic, underline, strike-out, character set, output precision, clip
    // precision, quality, pitch and family
    std::array<std::uint8_t, 8> flags{};
    std::array<char, 32> faceName{};
    bool operator==(const TextFontDesc&) const = default;
};

// The device a font dialog measures on: its pixels per inch, and whether it
// is a printer (a screen measures both directions at its vertical resolution,
// so that a text keeps its proportions).
struct TextDevice
{
    int dpiX = 96;
    int dpiY = 96;
    bool printing = false;
};

class CTextObject : public CGraObject
{
public:
    CTextObject();

    std::unique_ptr<CGraObject> CreateCopy() const override { return std::make_unique<CTextObject>(*this); }
    void CopyObject(const CGraObject& source) override;
    void Serialize(CArchive& ar) override;
    void DrawObject(CFormDC& dc, const void* variables) override;
    void CalcTrackerRect(CFormDC& dc) override;
    void ChangeSize(int handle, QPoint point) override;
    void SetScaleFactor(double factor) override;
    // A dissolved group's turn: the centre moves through the group's
    // transform and the text takes the group's angle on top of its own.
    void SetGrpOrientation(CFormDC& dc, double angle) override;
    WinRect GetBoundRect() const override { return m_textBox; }

    // The text with the table's variables put in; also kept as the parsed text.
    QString ParseText(const QString& text, const CTextVarTable* table);
    // A new box (scaled coordinates); the font is scaled to follow it.
    void UpdateRect(const WinRect& scaled);
    // x: centre, y: top of the box, both scaled; returns centre | top (6).
    unsigned GetTextAlign(int& x, int& y) const;

    const QString& GetText() const { return m_strText; }
    void SetText(const QString& text) { m_strText = text; }
    const QString& GetParsedText() const { return m_strParsed; }
    bool ShowsParsedText() const { return m_bParsed; }
    int GetVarId() const { return m_nVarId; }
    void SetVarId(int id) { m_nVarId = id; }
    int GetFontHeight() const { return m_nFontHeight; }
    void SetFontHeight(int height) { m_nFontHeight = height; }
    // The font width as set (0: the font's natural width).
    int GetFontWidthField() const { return m_nFontWidth; }
    void SetFontWidth(int width) { m_nFontWidth = width; }
    const TextFontDesc& GetFontDesc() const { return m_font; }
    void SetFontDesc(const TextFontDesc& desc) { m_font = desc; }
    zor::canvas::Colour GetTextColour() const { return m_crText; }
    zor::canvas::Colour GetBackColour() const { return m_crBack; }
    void SetColours(zor::canvas::Colour text, zor::canvas::Colour back)
    {
        m_crText = text;
        m_crBack = back;
    }
    // The canvas font the text is drawn with at the current scale factor
    // (a set font width becomes the canvas font's width).
    zor::canvas::Font CanvasFont() const;
    // The angle the canvas turns the text by inside the drawing context's
    // transform: degrees counter-clockwise on the page.
    double CanvasAngle(const CFormDC& dc) const;

    // The font exchanged with the font dialog: out is the description with
    // height and width in pixels of device (the view's zoom applied when
    // scaled); returns the size in points.
    int GetFontParam(TextFontDesc& out, bool scaled, const TextDevice& device) const;
    // What the font dialog gave back (pixels of device) becomes the font.
    void SetFontParam(const TextFontDesc& in, bool scaled, const TextDevice& device);
    // The font width in form units: as set, or for 0 the natural width of the
    // font, its average character width measured on canvas.
    int GetFontWidth(zor::canvas::ICanvas& canvas) const;
    // For the text property dialog, a font given in pixels of device (as the
    // font dialog has it): the text measured in it, and its natural width
    // (whatever width it sets), both in form units on a canvas mapped in them.
    QSize GetTextExtent(zor::canvas::ICanvas& canvas, const TextFontDesc& pixels, const TextDevice& device) const;
    static int GetNaturalWidth(zor::canvas::ICanvas& canvas, const TextFontDesc& pixels, const TextDevice& device);
    // The canvas font of a description with height and width in form units
    // (width 0: the face's own).
    static zor::canvas::Font CanvasFontOf(const TextFontDesc& desc, int height, int width);
    // Form units (0.01 mm) to pixels of device and back, as the font dialog
    // exchange converts them (rounded half away from zero).
    static QSize FontSizeToDevice(QSize formUnits, const TextDevice& device);
    static QSize FontSizeFromDevice(QSize pixels, const TextDevice& device);

protected:
    // Measures shown in the text's font and places the box and the turned corners.
    void CalcTrackerRect(CFormDC& dc, const QString& shown);

private:
    // The corners of the base rectangle turned by the angle about its centre (form units).
    QList<QPoint> turnedCorners() const;

    QString m_strText;
    TextFontDesc m_font;
    int m_nFontHeight = 0;
    int m_nFontWidth = 0;
    int m_nVarId = 0;
    zor::canvas::Colour m_crText = 0;
    zor::canvas::Colour m_crBack = 0xFFFFFF;
    bool m_bParsed = false;
    QString m_strParsed;
    WinRect m_textBox;
    int m_nNaturalWidth = 0;  // form units, as the last measuring found it
};

}  // namespace graphics
