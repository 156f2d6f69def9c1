// The time plan's context menus of both lists; its commands are
// CTimePlanViewCommands.

#include "timeplan/ui/TimePlanView.h"
#include "kit/ui/ViewActivation.h"

#include "ResourceIds.h"
#include "stringids/timeplan.h"
#include "timeplan/GameWindow.h"
#include "timeplan/Legend.h"
#include "timeplan/ParticipantTexts.h"
#include "timeplan/SwissRoundCount.h"
#include "games/TableBlocks.h"
#include "timeplan/TimePlanStore.h"
#include "timeplan/ui/TimeGridCtrl.h"
#include "timeplan/ui/TimePlanCompFilter.h"
#include "timeplan/ui/TimePlanGridEdits.h"
#include "timeplan/ui/TimePlanPrint.h"

#include "games/CompChoiceRequest.h"
#include "kit/PrintFunctions.h"
#include "printing/ui/ViewPrinting.h"
#include "ui/CommandIds.h"

#include "document/ZorDoc.h"
#include "drawfields/NumberRequest.h"
#include "drawfields/RoundExchange.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "docview/CmdUI.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>
#include <utility>

using namespace zor::timeplan;

// Tells commands which of the two lists they are meant for. An open context menu decides first,
// through m_contextPart, because the keyboard focus may be elsewhere while it is open; otherwise
// the list holding the focus counts, and None is returned when neither does.
ITimePlanHost::Focus CTimePlanView::FocusedPart() const
{
    if (m_contextPart != Focus::None)
        return m_contextPart;
    const QWidget* focused = QApplication::focusWidget();
    // Descendants count too: the editor of a start time is a child widget of the grid, so typing
    // there still means Grid.
    const auto within = [focused](const QWidget* part) {
        return part && focused && (focused == part || part->isAncestorOf(focused));
    };
    if (within(m_grid->Ctrl()))
        return Focus::Grid;
    if (within(&m_listCtrl))
        return Focus::List;
    return Focus::None;
}

void CTimePlanView::contextMenuEvent(QContextMenuEvent* event)
{
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_TIMEPLAN_CONTEXT);
    // Two submenus are needed: item 0 is for the grid, item 1 for the list.
    if (!router || !t || t->items.size() < 2)
        return;
    // Besides the hit test this call records the clicked column, so it has to run before the
    // menu's commands do. A click anywhere outside the grid's viewport gets the list's menu.
    const bool overGrid = m_grid->OpenContextAt(event->globalPos());
    QMenu menu(this);
    router->FillMenu(&menu, t->items.at(overGrid ? 0 : 1).items);
    // The menu's commands are those of the list it was opened on.
    m_contextPart = overGrid ? Focus::Grid : Focus::List;
    router->UpdateAll();
    zor::kit::ExecViewPopup(&menu, event->globalPos(), this);
    // Cleared only once the popup has returned; left set, it would outrank the focus in later
    // FocusedPart calls.
    m_contextPart = Focus::None;
}
