#pragma once
#include "ui/UiOnly.h"
// A report list's style words and what they switch on the view: the window
// style's LVS_... words (single selection, no header, no sort header; kept on
// the widget like every window's style) and the extended LVS_EX_... words
// (check boxes, grid lines, header drag), which this part keeps. Setting a word
// applies it at once: selection mode, header shown and clickable, sections
// movable, check boxes shown.

class QTreeView;

class CListStyle
{
public:
    explicit CListStyle(QTreeView& view) : m_view(view) {}

    unsigned Words() const;
    void Modify(unsigned remove, unsigned add);
    unsigned Extended() const { return m_extended; }
    // Returns the extended style it replaces.
    unsigned SetExtended(unsigned extended);
    bool CheckBoxes() const;
    // A header the view got: set up as the style asks (before columns exist).
    void SetUpHeader();

private:
    void apply();

    QTreeView& m_view;
    unsigned m_extended = 0;
};
