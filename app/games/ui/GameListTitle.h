#pragma once
#include "ui/UiOnly.h"
// The heading of a game list's pane: the list's name, bold while the list is
// the active pane; a click activates the list, the right button opens the
// pane's menu.

#include "games/GameListRules.h"

#include <QObject>

class IGameListHost;
class QLabel;
class QPoint;
class QRect;

class CGameListTitle : public QObject
{
public:
    CGameListTitle(IGameListHost& host, gamelist::ListKind kind);

    bool IsActive() const { return m_bActive; }
    void SetActive(bool active);
    void SetGeometry(const QRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& global);

    IGameListHost& m_host;
    gamelist::ListKind m_kind;
    QLabel* m_label;
    bool m_bActive = false;
};
