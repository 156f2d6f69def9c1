#pragma once
// The settings of the channel between program instances as the communication
// dialog edits them (profile section "Communication"): the ports, the delay of
// received updates, the automatic connection and the computer list beside the
// dialog; and the check of a port typed into the list.

#include <QList>
#include <QString>
#include <QStringList>

class CUdpCommunication;

namespace zor::shell {

struct ChannelValues
{
    QStringList ports;  // as the rows show them
    int delay = 5000;   // ms
    bool autoStart = false;
    bool showComputerList = false;
};

class CChannelSettings
{
public:
    static constexpr int kMinDelay = 0;
    static constexpr int kMaxDelay = 60000;
    static constexpr int kMaxPort = 65535;

    static ChannelValues Read();
    // "DelayTime", "AutoStart" and "Ports" (each port followed by ";").
    static void Save(const ChannelValues& values);
    static void WriteAutoStart(bool on);
    static void WriteShowComputerList(bool on);

    // The ten ports the port editor offers.
    static QStringList OfferedPorts();
    // Checks a typed port against the other rows: 0 and the text in its
    // decimal form, or -1 after telling the user why not (missing, not a
    // port number 1 to 65535, or already listed).
    static int ValidatePort(QString& text, const QStringList& otherRows);
    // The port numbers of the rows.
    static QList<int> PortNumbers(const QStringList& rows);
};

// What the communication dialog does with the application's channel.
class IChannelControl
{
public:
    virtual ~IChannelControl() = default;
    virtual bool IsListening() const = 0;
    // Starts the channel on the ports (it announces itself); false when it could not.
    virtual bool Start(const QList<int>& ports) = 0;
    // Announces the end and closes the channel.
    virtual void Stop() = 0;
    virtual CUdpCommunication* Channel() = 0;
};

}  // namespace zor::shell
