#pragma once
// What core code needs of the channel between program instances: whether it
// listens, publishing a change, and the channel itself for announcements. The
// application base provides it and hands itself to the program while it lives
// (zor::ProgramPart<IChannelHost>).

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

// The program's host; null when it has none (tools, most tests).
IChannelHost* ChannelHost();

}  // namespace zor
