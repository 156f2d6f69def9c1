#include "games/ui/GameListPane.h"
#include "ResourceIds.h"

#include "games/ui/GameListTitle.h"
#include "games/ui/MatchesView.h"
#include "kit/ui/MainFrameAccess.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/ListCtrl.h"
#include "ui/MDIChildWnd.h"

#include <QAction>
#include <QRect>

using namespace gamelist;

CGameListPane::CGameListPane(CMatchesView& view, ListKind kind)
    : m_view(view), m_kind(kind), m_title(std::make_unique<CGameListTitle>(view, kind))
{}

CGameListPane::~CGameListPane() = default;

void CGameListPane::MapCommands(const zor::kit::CommandMap& map)
{
    for (unsigned id : {ID_GL_PANE_CALLABLE, ID_GL_PANE_CURRENT, ID_GL_PANE_FINISHED}) {
        const ListKind k = ListKind(id - ID_GL_PANE_CALLABLE);
        map.command(id, [this, k] {
            if (CMatchesView* v = ListOf(k))
                v->Pane().Activate();
        });
        map.update(id, [this, k](CCmdUI* ui) { ui->SetCheck(m_kind == k); });
    }
}

QList<CMatchesView*> CGameListPane::Lists() const
{
    // One walk over the document's views: the print commands' states ask four times a second.
    CMatchesView* first[kListKinds] = {};
    if (CDocument* d = m_view.GetDocument())
        for (CViewBase* v : d->GetViews())
            if (auto* list = dynamic_cast<CMatchesView*>(v); list && !first[list->Kind()])
                first[list->Kind()] = list;
    QList<CMatchesView*> lists;
    for (CMatchesView* list : first)
        if (list)
            lists << list;
    return lists;
}

CMatchesView* CGameListPane::ListOf(ListKind kind) const
{
    // The first list of the kind, as Lists() has it; asked by command states four times a second.
    if (CDocument* d = m_view.GetDocument())
        for (CViewBase* v : d->GetViews())
            if (auto* list = dynamic_cast<CMatchesView*>(v); list && list->Kind() == kind)
                return list;
    return nullptr;
}

void CGameListPane::Activate()
{
    for (CMatchesView* v : Lists()) {
        v->Pane().m_title->SetActive(v == &m_view);
        if (v != &m_view)
            v->Search().HideDialog();
    }
    for (QWidget* w = m_view.parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w)) {
            if (frame->GetActiveView() != &m_view) {
                if (CView* old = frame->GetActiveView())
                    if (auto* list = qobject_cast<CZorView*>(old))
                        list->OnActivateView(false);
                frame->SetActiveView(&m_view);
            }
            break;
        }
    m_view.OnActivateView(true);
    m_view.Refresh().RefillIfMarked();
    if (zor::CommandRouter* router = zor::CommandRouter::Main()) {
        const bool team = m_view.IsTeam();
        const int kind = team ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL;
        for (unsigned id : CommandsRemovedFor(kind))
            router->Action(id)->setVisible(false);
        for (unsigned id : CommandsRemovedFor(team ? TOURNEY_KIND_INDIVIDUAL : TOURNEY_KIND_TEAM))
            router->Action(id)->setVisible(true);
        CZorDoc* doc = m_view.Doc();
        zor::kit::ApplyClubsCommand(m_view.GetDocument(), doc && doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP);
    }
    CRepListCtrl* list = m_view.GetList();
    if (!list->hasFocus())
        list->setFocus();
}

bool CGameListPane::IsActive() const
{
    return m_title->IsActive();
}

void CGameListPane::OnListFocus()
{
    if (!IsActive())
        Activate();
    else
        m_view.Refresh().RefillIfMarked();
}

void CGameListPane::PlaceTitle(const QRect& rect)
{
    m_title->SetGeometry(rect);
}

void CGameListPane::ShowTitle()
{
    m_title->SetActive(m_title->IsActive());
}
