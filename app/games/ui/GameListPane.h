#pragma once
#include "ui/UiOnly.h"
// A game list as a pane of its document's frame: the lists of the document
// (one of each kind, in pane order), which of them is the active pane (its
// heading bold), and the switch to another pane, which hides the other lists'
// search dialogs, gives the frame its active view and shows the commands of
// the tournament's kind. The pane commands of the frame's menu are mapped here.

#include "games/GameListRules.h"
#include "kit/ui/CommandMap.h"

#include <QList>

#include <memory>

class CGameListTitle;
class IGameListHost;
class QRect;

class CGameListPane
{
public:
    CGameListPane(IGameListHost& host, gamelist::ListKind kind);
    ~CGameListPane();

    void MapCommands(const zor::kit::CommandMap& map);

    // The lists of the document, this one included, in pane order (the first of each kind).
    QList<IGameListHost*> Lists() const;
    IGameListHost* ListOf(gamelist::ListKind kind) const;

    // Makes this list the active pane of its frame.
    void Activate();
    bool IsActive() const;
    // Another list became the active pane: the heading plain, the search dialog hidden.
    void Deactivate();
    // The list got the focus: activated, or the refill left for its activation runs.
    void OnListFocus();
    void PlaceTitle(const QRect& rect);
    // The heading's texts again (after the document is known).
    void ShowTitle();

private:
    IGameListHost& m_host;
    gamelist::ListKind m_kind;
    std::unique_ptr<CGameListTitle> m_title;
};
