/*
 * Keeps each target's handlers in one list and finds the one for a command, notification or state
 * request. The Map functions append entries in a common form, find searches them, and OnCmdMsg
 * runs the match. RouteCmdMsg offers a request to several targets until one reports it handled.
 */
#include "docview/CmdTarget.h"

#include "docview/CmdUI.h"

// Both ends of an entry's range count. State entries match by identifier alone, since code is
// ignored when update is set. The result points into m_entries and holds only until that list
// changes.
const CCmdTarget::Entry* CCmdTarget::find(unsigned id, unsigned code, bool update) const
{
    // The latest registration wins, so a derived class can replace a base's handler.
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it)
        if (it->update == update && id >= it->first && id <= it->last && (update || it->code == code))
            return &*it;
    return nullptr;
}

bool CCmdTarget::OnCmdMsg(unsigned id, unsigned code, CCmdUI* ui)
{
    if (ui) {
        const Entry* e = find(id, 0, true);
        if (!e)
            return false;
        // Cleared first, so that a request to continue made by an earlier target does not count
        // for this one. A handler that calls ContinueRouting makes the result false, and the route
        // goes on.
        ui->m_bContinueRouting = false;
        e->state(ui);
        return !ui->m_bContinueRouting;
    }
    const Entry* e = find(id, code, false);
    if (!e)
        return false;
    // Copy: the handler may register or remove handlers while it runs.
    const auto handler = e->command;
    handler(id);
    return true;
}

bool CCmdTarget::HasHandler(unsigned id, unsigned code) const
{
    return find(id, code, false) != nullptr;
}

bool CCmdTarget::HasUpdateHandler(unsigned id) const
{
    return find(id, 0, true) != nullptr;
}

void CCmdTarget::MapCommand(unsigned id, std::function<void()> handler)
{
    MapNotify(id, 0, std::move(handler));
}

void CCmdTarget::MapCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler)
{
    m_entries << Entry{first, last, 0, false, std::move(handler), {}};
}

void CCmdTarget::MapNotify(unsigned id, unsigned code, std::function<void()> handler)
{
    // The wrapper drops the identifier, so single and range handlers fit the same Entry member.
    m_entries << Entry{id, id, code, false, [h = std::move(handler)](unsigned) { h(); }, {}};
}

void CCmdTarget::MapUpdate(unsigned id, std::function<void(CCmdUI*)> handler)
{
    m_entries << Entry{id, id, 0, true, {}, std::move(handler)};
}

void CCmdTarget::MapUpdateRange(unsigned first, unsigned last, std::function<void(CCmdUI*)> handler)
{
    m_entries << Entry{first, last, 0, true, {}, std::move(handler)};
}

bool RouteCmdMsg(const QList<CCmdTarget*>& route, unsigned id, unsigned code, CCmdUI* ui)
{
    for (CCmdTarget* t : route)
        if (t && t->OnCmdMsg(id, code, ui))
            return true;
    return false;
}
