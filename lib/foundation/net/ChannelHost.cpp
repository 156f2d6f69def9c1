#include "foundation/net/ChannelHost.h"

namespace {
IChannelHost* g_host = nullptr;
}

namespace zor {

IChannelHost* ChannelHost()
{
    return g_host;
}

void SetChannelHost(IChannelHost* host)
{
    g_host = host;
}

}  // namespace zor
