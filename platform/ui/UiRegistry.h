#pragma once
#include "ui/UiOnly.h"
// What each part of the program hands the shell when the program starts, in
// one call per part: its dialogs and option pages (on the program's Qt port;
// where every answer is scripted there is no such port and they are skipped)
// and what makes its views and frames, by view kind.

#include "docview/ViewBase.h"

#include <QHash>

#include <functional>

class CMDIChildWnd;
class CView;

namespace zor {
class QtUiPort;
}

class CUiRegistry
{
public:
    using ViewFactory = std::function<CView*()>;
    using FrameFactory = std::function<CMDIChildWnd*()>;

    // dialogPort: the port that shows the program's dialogs, or none.
    explicit CUiRegistry(zor::QtUiPort* dialogPort = nullptr);

    // Runs the part's dialog (and option page) registration on the port; nothing without one.
    void AddDialogs(const std::function<void(zor::QtUiPort&)>& registerDialogs);
    bool HasDialogPort() const { return m_port != nullptr; }

    // The view of a kind: shown in a child frame of its own, or as a pane of a split frame.
    void AddView(ViewKind kind, ViewFactory factory);
    // A frame of its own that creates the panes of a kind's window.
    void AddFrame(ViewKind kind, FrameFactory factory);
    // What was registered for a kind; empty when nothing was.
    ViewFactory View(ViewKind kind) const { return m_views.value(int(kind)); }
    FrameFactory Frame(ViewKind kind) const { return m_frames.value(int(kind)); }

private:
    zor::QtUiPort* m_port;
    QHash<int, ViewFactory> m_views;
    QHash<int, FrameFactory> m_frames;
};
