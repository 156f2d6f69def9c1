/*
 * Switches between the game lists of one document, which are panes of a frame. A pane command, or
 * the focus entering an inactive list, ends in Activate() of that list: it finds its siblings by
 * walking the document's views, quiets them through Deactivate(), then shows its own filter bar
 * and search dialog and moves the frame's active view. The active state is a flag in each list's
 * heading, so the flags agree only while switches go through Activate().
 */
#include "games/ui/GameListPane.h"
#include "ResourceIds.h"

#include "games/ui/GameListFilterBar.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListRefresh.h"
#include "games/ui/GameListSearch.h"
#include "games/ui/GameListTitle.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/ui/ZorView.h"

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

CGameListPane::CGameListPane(IGameListHost& host, ListKind kind)
    : m_host(host), m_kind(kind), m_title(std::make_unique<CGameListTitle>(host, kind))
{}

// Defined here because the unique_ptr needs the complete CGameListTitle to delete it, and the
// header only declares that class.
CGameListPane::~CGameListPane() = default;

void CGameListPane::MapCommands(const zor::kit::CommandMap& map)
{
    for (unsigned id : {ID_GL_PANE_CALLABLE, ID_GL_PANE_CURRENT, ID_GL_PANE_FINISHED}) {
        // The command ids must follow each other in the order of ListKind: ID_GL_PANE_CALLABLE
        // gives kind 0, the next id kind 1.
        const ListKind k = ListKind(id - ID_GL_PANE_CALLABLE);
        map.command(id, [this, k] {
            if (IGameListHost* v = ListOf(k))
                v->Pane().Activate();
        });
        map.update(id, [this, k](CCmdUI* ui) { ui->SetCheck(m_kind == k); });
    }
}

QList<IGameListHost*> CGameListPane::Lists() const
{
    // One walk over the document's views: the print commands' states ask four times a second.
    IGameListHost* first[kListKinds] = {};
    if (CDocument* d = m_host.Window().GetDocument())
        for (CViewBase* v : d->GetViews())
            if (auto* list = dynamic_cast<IGameListHost*>(v); list && !first[list->Kind()])
                first[list->Kind()] = list;
    // The slots are indexed by kind, so views met with kinds 2, 0, 2 come out as 0, 2, and the
    // second view of kind 2 is left out.
    QList<IGameListHost*> lists;
    for (IGameListHost* list : first)
        if (list)
            lists << list;
    return lists;
}

IGameListHost* CGameListPane::ListOf(ListKind kind) const
{
    // The first list of the kind, as Lists() has it; asked by command states four times a second.
    if (CDocument* d = m_host.Window().GetDocument())
        for (CViewBase* v : d->GetViews())
            if (auto* list = dynamic_cast<IGameListHost*>(v); list && list->Kind() == kind)
                return list;
    return nullptr;
}

void CGameListPane::Activate()
{
    for (IGameListHost* v : Lists()) {
        if (v == &m_host)
            m_title->SetActive(true);
        else
            v->Pane().Deactivate();
    }
    m_host.FilterBar().ShowBar(true);
    m_host.Search().ShowDialog();
    CView& view = m_host.Window();
    for (QWidget* w = view.parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w)) {
            if (frame->GetActiveView() != &view) {
                // The old view is told off before the frame changes its active view; the view
                // activated here is told below, even when the frame already had it.
                if (CView* old = frame->GetActiveView())
                    if (auto* list = qobject_cast<CZorView*>(old))
                        list->OnActivateView(false);
                frame->SetActiveView(&view);
            }
            break;
        }
    if (auto* list = qobject_cast<CZorView*>(&view))
        list->OnActivateView(true);
    m_host.Refresh().RefillIfMarked();
    if (zor::CommandRouter* router = zor::CommandRouter::Main()) {
        const bool team = m_host.IsTeam();
        const int kind = team ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL;
        // Hiding comes before showing, so a command named in both sets stays visible.
        for (unsigned id : CommandsRemovedFor(kind))
            router->Action(id)->setVisible(false);
        for (unsigned id : CommandsRemovedFor(team ? TOURNEY_KIND_INDIVIDUAL : TOURNEY_KIND_TEAM))
            router->Action(id)->setVisible(true);
        CZorDoc* doc = m_host.Doc();
        zor::kit::ApplyClubsCommand(view.GetDocument(), doc && doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP);
    }
    CRepListCtrl* list = m_host.List();
    // The focus comes last: if setting it leads to OnListFocus(), the heading is already active
    // and no second activation starts.
    if (!list->hasFocus())
        list->setFocus();
}

bool CGameListPane::IsActive() const
{
    return m_title->IsActive();
}

void CGameListPane::Deactivate()
{
    m_title->SetActive(false);
    m_host.FilterBar().ShowBar(false);
    m_host.Search().HideDialog();
}

void CGameListPane::OnListFocus()
{
    if (!IsActive())
        Activate();
    else
        m_host.Refresh().RefillIfMarked();
}

void CGameListPane::PlaceTitle(const QRect& rect)
{
    m_title->SetGeometry(rect);
}

void CGameListPane::ShowTitle()
{
    // Sets the flag to the value it has, so the active pane stays the same.
    m_title->SetActive(m_title->IsActive());
}
