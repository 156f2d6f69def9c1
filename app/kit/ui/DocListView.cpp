#include "kit/ui/DocListView.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"

#include <QMenu>

CDocListView::CDocListView(int formId, unsigned captionId, QWidget* parent) : CZorView(formId, parent)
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

CZorDoc* CDocListView::ReadDocKind()
{
    CZorDoc* d = doc();
    if (d) {
        m_bTeam = d->GetTourneyKind() == TOURNEY_KIND_TEAM;
        m_bMini = d->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    }
    return d;
}
