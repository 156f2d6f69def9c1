#include "kit/ui/MainFrameAccess.h"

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
