#pragma once
// The designer's editing commands over a form: delete, the private clipboard
// (copy, cut, paste), alignment, centring on the page, same size and length,
// equal spacing, drawing order, grouping, select all. Selection and focus live
// in the objects' state flags and the form's focus index, which the commands
// keep in step. Every command that changes the form calls the before-change
// hook first (the view records its undo snapshot there); a command that finds
// nothing to do calls nothing.

#include "forms/FormObjects.h"

#include <functional>
#include <memory>
#include <vector>

namespace graphics {
class CFormDC;
}

namespace zor::forms {

enum class Align { Left, HorzCentre, Right, Top, VertCentre, Bottom };
enum class SizeOf { Width, Height, Both };

class CFormEditor
{
public:
    using Hook = std::function<void()>;
    CFormEditor(IFormObjects& form, Hook beforeChange) : m_form(form), m_beforeChange(std::move(beforeChange)) {}

    // What the menus offer.
    int SelectedCount() const;
    bool AllSelectedOfType(int type) const;
    graphics::CGraObject* FocusObject() const { return m_form.At(m_form.Focus()); }
    bool CanPaste() const { return !m_clipboard.empty(); }
    bool CanSameSize() const;
    bool CanSameLength() const;

    // The newest selected object becomes the focus (-1 when none is).
    void SetFocusToNewestSel();
    void DeselectAll();
    void SelectAll();

    void DeleteSelection();
    void Copy();
    void Cut();
    // Pasted copies that would lie exactly on an object already present move
    // on by shift (form units) until they do not.
    void Paste(QPoint shift);

    void AlignTo(Align how);
    // Returns whether anything moved.
    bool CentreOnPage(bool horizontally, bool vertically);
    void SameSize(SizeOf what);
    void SameLength();
    void EqualSpacing(bool vertical);

    void ToFront();
    void ToBack();
    void Forward();
    void Backward();

    // The drawing order and selection of the sequence dialog: rows topmost
    // first, each an object of the form and whether its row is selected.
    // False (and nothing changed) when the rows are not the form's objects.
    struct SequenceRow
    {
        graphics::CGraObject* object;
        bool selected;
    };
    bool ApplySequence(const std::vector<SequenceRow>& rows);

    void Group();
    // dc: a form drawing context as the view draws with (for the members' turn).
    void Ungroup(graphics::CFormDC& dc);

private:
    void changing() const
    {
        if (m_beforeChange)
            m_beforeChange();
    }
    // The form in the given order of its current indices; the focus follows.
    void reorder(const std::vector<int>& order);
    // The selected objects to the front (drawn last) or to the back.
    void selectionToEnd(bool front);

    IFormObjects& m_form;
    Hook m_beforeChange;
    std::vector<std::unique_ptr<graphics::CGraObject>> m_clipboard;
};

}  // namespace zor::forms
