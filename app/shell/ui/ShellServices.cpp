#include "shell/ui/ShellServices.h"
#include "ResourceIds.h"

#include "shell/ui/ChildFrame.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "document/DocExchange.h"

namespace {
// Whether every window left in the frame is closing (with the tournament that goes).
bool onlyClosingWindows(CMainFrame& frame)
{
    for (CMDIChildWnd* child : frame.GetChildFrames()) {
        auto* own = qobject_cast<CChildFrame*>(child);
        if (!own || !own->IsClosing())
            return false;
    }
    return true;
}
}  // namespace

bool ShellServices::IsMergeMode() const
{
    return m_app.IsMergeMode();
}

bool ShellServices::MergeTournamentFiles(CZorDoc* doc, const QString& path)
{
    // The merge switch holds for one opening only.
    m_app.SetMergeMode(false);
    QString folder = m_app.GetDefaultFolder();
    const int result = CDocExchange(doc).MergeTourneyFiles(path, folder);
    m_app.SetDefaultFolder(folder);
    return result == 1;
}

QString ShellServices::GetDefaultFolder() const
{
    return m_app.GetDefaultFolder();
}

void ShellServices::SetDefaultFolder(const QString& folder)
{
    m_app.SetDefaultFolder(folder);
}

bool ShellServices::HasMainFrame() const
{
    return m_app.GetMainFrame() != nullptr;
}

void ShellServices::FillMonitorInfo(MonitorInfo& info)
{
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->FillMonitorInfo(info);
}

void ShellServices::LoadViewToolBar(unsigned toolBarId)
{
    // The tool bar is the active window's: a tournament that closes while
    // another one's windows stay leaves them theirs.
    if (CMainFrame* frame = m_app.GetMainFrame(); frame && !frame->IsClosing() && onlyClosingWindows(*frame))
        frame->LoadViewToolBar(toolBarId);
}

void ShellServices::ShowTourneyForm()
{
    if (CMainFrame* frame = m_app.GetMainFrame(); frame && !frame->IsClosing())
        frame->Router()->Execute(ID_VIEW_TOURNEY);
}

void ShellServices::ShowStartupWindow()
{
    CMainFrame* frame = m_app.GetMainFrame();
    // Another tournament still open keeps its window; the picture is for an empty frame.
    if (frame && onlyClosingWindows(*frame))
        m_app.ShowStartupWindow();
}

CZorDoc* ShellServices::GetActiveDocument() const
{
    CMainFrame* frame = m_app.GetMainFrame();
    return frame ? frame->GetActiveChildDocument() : CDocServices::GetActiveDocument();
}
