/*
 * Lets views reach the main window through their document, and does nothing to the window when the
 * document is of another class or has no frame. The menu, the tool bar and the command states are
 * then adapted through that interface.
 */
#include "kit/ui/MainFrameAccess.h"
#include "ResourceIds.h"

#include "document/Services.h"
#include "document/ZorDoc.h"
#include "kit/ShellCommandIds.h"
#include "kit/ui/MenuHelpers.h"
#include "stringids/tournament.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

IMainFrameAccess* IMainFrameAccess::Of(const CDocument* doc)
{
    const auto* zorDoc = dynamic_cast<const CZorDoc*>(doc);
    return zorDoc ? zorDoc->Services().mainFrame : nullptr;
}

namespace zor::kit {

void ApplyClubsCommand(const CDocument* doc, bool mini)
{
    IMainFrameAccess* frame = IMainFrameAccess::Of(doc);
    if (!frame)
        return;
    // For a mini championship the clubs command gives way to the towns command, otherwise the
    // reverse. A menu already switched has no item with the old command, so a repeated call leaves
    // it alone.
    const unsigned from = mini ? ID_VIEW_CLUBS : ID_VIEW_TOWNS;
    const unsigned to = mini ? ID_VIEW_TOWNS : ID_VIEW_CLUBS;
    for (QAction* a : frame->MainMenuBar()->actions())
        if (QMenu* menu = a->menu())
            ChangeMenuItem(from, to, mini ? IDS_TOURNEY_TOWNS : IDS_TOURNEY_CLUBS, menu);
    frame->ReplaceToolBarButton(from, to);
}

void EnableViewCommands(CDocument* doc, bool enable)
{
    auto* zorDoc = dynamic_cast<CZorDoc*>(doc);
    if (!zorDoc)
        return;
    zorDoc->EnableViewCommands(enable);
    if (IMainFrameAccess* frame = IMainFrameAccess::Of(zorDoc))
        frame->UpdateCommands();
}

}  // namespace zor::kit
