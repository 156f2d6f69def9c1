#pragma once
#include "ui/UiOnly.h"
// The application's channel as the communication dialog drives it.

#include "shell/ChannelSettings.h"

class CAppChannelControl : public zor::shell::IChannelControl
{
public:
    bool IsListening() const override;
    bool Start(const QList<int>& ports) override;
    void Stop() override;
    CUdpCommunication* Channel() override;
};
