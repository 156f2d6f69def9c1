#include "kit/ui/MainFrameAccess.h"
#include "ResourceIds.h"

#include "kit/ShellCommandIds.h"
#include "kit/ui/MenuHelpers.h"
#include "stringids/tournament.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

IMainFrameAccess* g_mainFrameAccess = nullptr;

}  // namespace

IMainFrameAccess* IMainFrameAccess::Get()
{
    return g_mainFrameAccess;
}

IMainFrameAccess::IMainFrameAccess()
{
    g_mainFrameAccess = this;
}

IMainFrameAccess::~IMainFrameAccess()
{
    if (g_mainFrameAccess == this)
        g_mainFrameAccess = nullptr;
}

namespace zor::kit {

void ApplyClubsCommand(bool mini)
{
    IMainFrameAccess* frame = IMainFrameAccess::Get();
    if (!frame)
        return;
    const unsigned from = mini ? ID_VIEW_CLUBS : ID_VIEW_TOWNS;
    const unsigned to = mini ? ID_VIEW_TOWNS : ID_VIEW_CLUBS;
    for (QAction* a : frame->MainMenuBar()->actions())
        if (QMenu* menu = a->menu())
            ChangeMenuItem(from, to, mini ? IDS_TOURNEY_TOWNS : IDS_TOURNEY_CLUBS, menu);
    frame->ReplaceToolBarButton(from, to);
}

}  // namespace zor::kit
