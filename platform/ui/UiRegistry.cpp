/*
 * Keeps view and frame factories by kind and passes dialog registration straight on to the port.
 */
#include "ui/UiRegistry.h"

CUiRegistry::CUiRegistry(zor::QtUiPort* dialogPort) : m_port(dialogPort)
{}

void CUiRegistry::AddDialogs(const std::function<void(zor::QtUiPort&)>& registerDialogs)
{
    if (m_port && registerDialogs)
        registerDialogs(*m_port);
}

void CUiRegistry::AddView(ViewKind kind, ViewFactory factory)
{
    // A second factory for the same kind replaces the first.
    m_views.insert(int(kind), std::move(factory));
}

void CUiRegistry::AddFrame(ViewKind kind, FrameFactory factory)
{
    m_frames.insert(int(kind), std::move(factory));
}
