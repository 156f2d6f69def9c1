#pragma once
// The channel between the instances for tests with two documents on one
// file: what this instance publishes is kept, and DeliverTo hands the lines
// for the other document's file to it, as the other computer would hear them.

#include "foundation/net/ChannelHost.h"
#include "foundation/net/UpdateCommand.h"
#include "foundation/document/ZorDocument.h"
#include "runtime/Program.h"

#include <QStringList>

namespace zortest {

class ChannelDouble : public IChannelHost
{
public:
    ChannelDouble() = default;
    ChannelDouble(const ChannelDouble&) = delete;
    ChannelDouble& operator=(const ChannelDouble&) = delete;

    bool CanReceive() const override { return true; }
    bool PublishUpdate(const QString& command) override
    {
        lines << command;
        return true;
    }
    CUdpCommunication* GetUdpCommunication() override { return nullptr; }

    void DeliverTo(CZorDocument& other)
    {
        for (const QString& line : std::as_const(lines))
            if (CUpdateCommand::SameFileName(CUpdateCommand::Parse(line).file, other.GetDatabasePath()))
                other.ReplayUpdate(line);
    }

    QStringList lines;

private:
    zor::ProgramPart<IChannelHost> m_inFront{this};  // last: in front once the rest is made
};

}  // namespace zortest
