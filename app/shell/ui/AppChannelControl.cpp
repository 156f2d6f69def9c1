/*
 * Forwards each call to the application object, which is looked up every time and not stored;
 * without one, IsListening and Start return false, Channel returns null and Stop does nothing.
 */
#include "shell/ui/AppChannelControl.h"

#include "foundation/appbase/ZorLibApp.h"

bool CAppChannelControl::IsListening() const
{
    CZorLibApp* app = GetZorLibApp();
    return app && app->CanReceive();
}

bool CAppChannelControl::Start(const QList<int>& ports)
{
    CZorLibApp* app = GetZorLibApp();
    return app && app->StartUdpCommunication(&ports);
}

void CAppChannelControl::Stop()
{
    if (CZorLibApp* app = GetZorLibApp())
        app->StopUdpCommunication();
}

CUdpCommunication* CAppChannelControl::Channel()
{
    CZorLibApp* app = GetZorLibApp();
    return app ? app->GetUdpCommunication() : nullptr;
}
