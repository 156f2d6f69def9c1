/*
 * Shared plumbing for editable record lists: it finds the view's document, reads its tournament
 * kind and writes a record's cells into the columns currently shown.
 */
#include "kit/ui/DocListView.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"

#include <QMenu>

CDocListView::CDocListView(int formId, unsigned captionId, long senderBit, QWidget* parent)
    : CZorView(formId, parent), m_senderBit(senderBit)
{
    m_listCtrl.SetEditStyle(true);
    setWindowTitle(zor::LoadString(captionId));
}

CDocListView::~CDocListView()
{
    // The column menu has no parent widget.
    delete m_columnMenu.data();
}

CZorDoc* CDocListView::doc() const
{
    return qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
}

// cells is indexed by column, not by list position: with column 1 hidden, cells[2] goes wherever
// VisiblePos(2) says. The id is stored only on insertion; a rewritten row keeps its item data.
int CDocListView::WriteRowCells(int row, bool insert, long id, const QString* cells, int count)
{
    if (insert) {
        row = m_listCtrl.InsertItem(row, cells[0]);
        m_listCtrl.SetItemData(row, quintptr(id));
    }
    for (int c = 0; c < count; ++c)
        if (m_columns.IsShown(c))
            m_listCtrl.SetItemText(row, m_columns.VisiblePos(c), cells[c]);
    return row;
}

CDaoDatabase* CDocListView::docDatabase(CZorDoc* d)
{
    return d->GetDatabase();
}

CZorDoc* CDocListView::ReadDocKind()
{
    CZorDoc* d = doc();
    // Without a document both flags keep their earlier values.
    if (d) {
        m_bTeam = d->GetTourneyKind() == TOURNEY_KIND_TEAM;
        m_bMini = d->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    }
    return d;
}
