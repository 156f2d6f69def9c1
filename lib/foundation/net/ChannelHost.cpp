/*
 * Looks up the channel host registered with the running program.
 */
#include "foundation/net/ChannelHost.h"

#include "runtime/Program.h"

namespace zor {

IChannelHost* ChannelHost()
{
    return CProgram::Current().Find<IChannelHost>();
}

}  // namespace zor
