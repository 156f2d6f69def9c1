#pragma once
#include "ui/UiOnly.h"
// When a game list reads its rows again: F5 ("Aktualisieren") here and the
// refill it leaves for the other panes until they are activated, the file's
// stamp and the criteria of the last whole fill (whether the rows may differ
// from the file), and the change announcements that came while a cell editor
// was open, joined, whose refill waits for the edit's end; and the whole
// refill itself. Rows of named games only are the view's (RefreshRows).

#include "games/GameListRules.h"
#include "kit/ui/CommandMap.h"

#include "dao/KeptRead.h"
#include "foundation/document/HintObject.h"

class IGameListHost;

class CGameListRefresh
{
public:
    explicit CGameListRefresh(IGameListHost& host);

    void MapCommands(const zor::kit::CommandMap& map);

    // "Aktualisieren": this list, then the tables' marks mended; every other list of the document that may
    // show something else than its file now refills when it is activated.
    void OnRefreshAll();
    // RefillList, with the rows made anew while "Nur aktuelle Runde" hides some.
    void Refill();
    // A whole fill begins: what it reads from is kept (taken before the read: a change made during it makes
    // the stamp differ next time), and no refill waits for the activation any more.
    void Filling();
    // Whether the rows may differ from what a refill would show: the file or the criteria changed since the
    // last whole fill, or a refill waits.
    bool MayBeStale() const;
    bool RefreshNeeded() const { return m_gate.RefreshNeeded(); }
    // A sibling's F5 came while this list had an open row: it refills when activated or focused.
    bool RefillWhenActivated() const { return m_refillWhenActivated; }
    // Another list's F5 while this one has an open row: when the rows may differ from the file, they are
    // read again on this list's activation (RefillIfMarked), not now.
    void MarkForActivation();
    // The refill a sibling's F5 left for this list's activation.
    void RefillIfMarked();

    // A change announcement: the rows follow now, or after the open edit's end.
    void OnHint(long hint, const CHintObject* object);
    // The edit ended: the rows follow the announcements that waited for it.
    void AfterEdit();
    // The whole list is read again after this edit: what waited for its end is done by that.
    void DropWaiting();

private:
    IGameListHost& m_host;
    gamelist::CRefreshGate m_gate;
    // The hints that came while a cell editor was open, joined (their refill waits for the edit's end).
    long m_waitingHint = 0;
    CHintObject m_waiting;
    // The set's texts and the file's state as the last whole fill read them.
    zor::dao::KeptRead m_filledAt;
    bool m_refillWhenActivated = false;
};
