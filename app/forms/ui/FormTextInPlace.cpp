/*
 * Lets a text be typed in a line editor laid over the page and carries the result into the form.
 * BeginNew and EditFocusText work out a box and a font and hand both to open, which notes in
 * m_newText which kind of edit it is. Return runs End, which changes the form and then calls
 * Close; Close alone drops what was typed. At most one editor is open at a time.
 */
#include "forms/ui/FormTextInPlace.h"

#include "forms/FormEditor.h"
#include "forms/ui/FormCanvas.h"
#include "forms/ui/FormPageHost.h"

#include "graphics/DocFormDef.h"
#include "graphics/TextObject.h"

#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace zor::forms {

namespace {

// Arial of tenthsOfPoint, kept in form units as a character height.
void SetInPlaceFont(graphics::CTextObject& text, int tenthsOfPoint)
{
    graphics::TextFontDesc desc;
    // 12 points, given as 120, become 120 * 2540 / 720 = 423.3, rounded to 423 and stored as -423.
    desc.height = -int(tenthsOfPoint * 2540 / 720.0 + 0.5);  // a point is 2540 / 72 of 0.01 mm
    desc.weight = zor::canvas::kNormal;
    const QByteArray face("Arial");
    std::copy(face.begin(), face.end(), desc.faceName.begin());
    text.SetFontDesc(desc);
    text.SetFontHeight(desc.height);
}

}  // namespace

CFormTextInPlace::CFormTextInPlace(IFormPageHost& page, graphics::CDocFormDef& form, CFormEditor& editor,
                                   int textPointSize)
    : m_page(page), m_form(form), m_editor(editor), m_textPointSize(textPointSize)
{}

void CFormTextInPlace::BeginNew(QPoint point)
{
    // Still tenths of a point, but at the page's zoom: 120 at factor 1.5 gives 180, an 18 point
    // editor font.
    const int size = int(m_textPointSize * m_page.Zoom().factor + 0.5);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(size / 10.0);
    const QSize ext = QFontMetrics(font).size(0, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    // The alphabet's extent gives the editor its room, with 2 pixels more on each side that End
    // takes off again.
    open(QRect(QPoint(point.x() - ext.width() / 2 - 2, point.y() - ext.height() / 2 - 2),
               QPoint(point.x() + ext.width() / 2 + 2, point.y() + ext.height() / 2 + 2)),
         QString(), font, true);
}

void CFormTextInPlace::open(const QRect& rect, const QString& text, const QFont& font, bool newText)
{
    // Drops an editor still open without its text. It has to come before m_edit is overwritten, or
    // the old editor would stay on the page.
    Close();
    m_newText = newText;
    m_edit = new QLineEdit(m_page.Canvas());
    m_edit->setFont(font);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setTextMargins(0, 0, 0, 0);
    m_edit->setGeometry(rect);
    m_edit->setText(text);
    m_edit->selectAll();
    m_edit->show();
    m_edit->setFocus();
    QObject::connect(m_edit, &QLineEdit::returnPressed, m_edit, [this] { End(); });
}

void CFormTextInPlace::End()
{
    if (!m_edit)
        return;
    // Saved before the form is touched, so that undo leads back to the state before this edit.
    m_page.SaveUndoState();
    const QString t = m_edit->text();
    if (!t.isEmpty()) {
        graphics::CTextObject* text = nullptr;
        std::unique_ptr<graphics::CTextObject> created;
        if (m_newText) {
            created = std::make_unique<graphics::CTextObject>();
            text = created.get();
            const QRect r = m_edit->geometry().adjusted(2, 2, -2, -2);
            const QPoint a = m_page.ClientToScaled(r.topLeft());
            // bottomRight() is the last pixel inside a QRect, so one is added to reach the edge:
            // pixels 102 to 197 give the edges 102 and 198.
            const QPoint b = m_page.ClientToScaled(r.bottomRight() + QPoint(1, 1));
            text->SetScaleFactor(m_page.Zoom().factor);
            text->SetOriginalRect(graphics::WinRect{a.x(), a.y(), b.x(), b.y()});
            // The unzoomed size goes into the object; only the editor's font was scaled.
            SetInPlaceFont(*text, m_textPointSize);
        } else {
            text = dynamic_cast<graphics::CTextObject*>(m_editor.FocusObject());
        }
        if (text) {
            text->SetText(t);
            // Looked up anew from the whole text after each edit, so the id follows the wording.
            text->SetVarId(TextVarIdOf(m_variables, t));
        }
        if (created)
            m_form.Add(std::move(created));
    } else if (!m_newText && m_editor.FocusObject()) {
        // An existing text that was emptied is removed, while an empty new one was never added.
        // The focus is settled before ObjectsChanged, because those told of the change look at the
        // focus object.
        m_form.DeleteAt(m_form.GetFocus());
        m_editor.SetFocusToNewestSel();
        // The deleted object's property dialog re-targets itself.
        m_page.ObjectsChanged();
    }
    Close();
    m_page.Canvas()->update();
}

void CFormTextInPlace::Close()
{
    if (!m_edit)
        return;
    // m_edit is cleared first, so a call coming back in while the editor hides finds none open.
    // deleteLater is needed because End runs inside the editor's own returnPressed signal.
    QLineEdit* edit = std::exchange(m_edit, nullptr);
    edit->hide();
    edit->deleteLater();
    m_page.Canvas()->setFocus();
}

void CFormTextInPlace::EditFocusText()
{
    auto* text = dynamic_cast<graphics::CTextObject*>(m_editor.FocusObject());
    if (!text)
        return;
    const double factor = m_page.Zoom().factor;
    // The text's own box at the zoom on screen (not the box of its turned corners).
    text->SetScaleFactor(factor);
    const graphics::WinRect scaled = text->GetScaledRect();
    const zor::canvas::CCanvasMapping map = m_page.ScreenMapping();
    const QPoint a = map.ToDevice(QPoint(scaled.left, scaled.top));
    const QPoint b = map.ToDevice(QPoint(scaled.right, scaled.bottom));
    // Extra room on the right for typing on, growing with the zoom: 52 pixels at factor 1, 102 at
    // factor 2.
    const QRect r = ToQRect(graphics::WinRect{a.x(), a.y(), b.x(), b.y()}.Normalized())
                        .adjusted(-2, -2, 2 + int(factor * 50 + 0.5), 2);
    // The text's own font at the zoom, as the page shows it.
    const zor::canvas::Font f = text->CanvasFont();
    QFont font(f.face);
    font.setPointSizeF(f.tenthsOfPoint / 10.0);
    // Qt takes weights from 1 to 1000, so a weight of 0 becomes 1.
    font.setWeight(QFont::Weight(std::clamp(f.weight, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    open(r, text->GetText(), font, false);
}

}  // namespace zor::forms
