#pragma once
// What core code needs of the channel between program instances: whether it
// listens, publishing a change, and the channel itself for announcements. The
// application base provides it and registers itself while it lives.

class CUdpCommunication;
class QString;

class IChannelHost
{
public:
    virtual ~IChannelHost() = default;
    // True while the channel listens.
    virtual bool CanReceive() const = 0;
    // Broadcasts the "Update" text of a change while the channel listens.
    virtual bool PublishUpdate(const QString& command) = 0;
    virtual CUdpCommunication* GetUdpCommunication() = 0;
};

namespace zor {

// The registered host; null when the program has none (tools, most tests).
IChannelHost* ChannelHost();
// Registers the host (not owned); null removes it.
void SetChannelHost(IChannelHost* host);

}  // namespace zor
