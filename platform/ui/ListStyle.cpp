/*
 * Maps list style words onto the tree view and its header. Window style changes pass through
 * Modify, which stores them on the widget and then reapplies the view settings; extended words are
 * kept here and act in SetExtended.
 */
#include "ui/ListStyle.h"

#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <QHeaderView>
#include <QTreeView>

unsigned CListStyle::Words() const
{
    return zor::GetWindowStyle(&m_view);
}

void CListStyle::Modify(unsigned remove, unsigned add)
{
    // Stored first, because apply reads the words back from the widget.
    zor::ModifyStyle(&m_view, remove, add);
    apply();
}

bool CListStyle::CheckBoxes() const
{
    return m_extended & LVS_EX_CHECKBOXES;
}

unsigned CListStyle::SetExtended(unsigned extended)
{
    const unsigned old = m_extended;
    const bool hadCheckBoxes = CheckBoxes();
    m_extended = extended;
    m_view.header()->setSectionsMovable(extended & LVS_EX_HEADERDRAGDROP);
    QAbstractItemModel* rows = m_view.model();
    // Check boxes belong to the first column, so only its cells are announced as changed. An empty
    // model is skipped because it has no valid first and last index.
    if (hadCheckBoxes != CheckBoxes() && rows && rows->rowCount() && rows->columnCount())
        emit rows->dataChanged(rows->index(0, 0), rows->index(rows->rowCount() - 1, 0));
    m_view.viewport()->update();
    return old;
}

void CListStyle::SetUpHeader()
{
    QHeaderView* header = m_view.header();
    header->setStretchLastSection(false);
    // A new header starts with Qt's defaults, so the extended style set earlier must be applied to
    // it again.
    header->setSectionsMovable(m_extended & LVS_EX_HEADERDRAGDROP);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    apply();
}

// Selection mode, header shown and heading clicks from the window style.
void CListStyle::apply()
{
    const unsigned style = Words();
    m_view.setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                    : QAbstractItemView::ExtendedSelection);
    m_view.setHeaderHidden(style & LVS_NOCOLUMNHEADER);
    m_view.header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
}
