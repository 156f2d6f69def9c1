#pragma once
// Helpers of the channel tests: free ports on 127.0.0.1, a channel that
// exposes its parser, and waiting for a message.

#include "foundation/util/Registry.h"
#include "foundation/net/UdpCommunication.h"

#include <QElapsedTimer>
#include <QTest>
#include <QUdpSocket>

#include <memory>
#include <vector>

namespace nettest {

// n distinct UDP ports that were free a moment ago.
inline QList<int> FreePorts(int n)
{
    std::vector<std::unique_ptr<QUdpSocket>> held;
    QList<int> ports;
    while (ports.size() < n) {
        auto s = std::make_unique<QUdpSocket>();
        if (!s->bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress))
            continue;
        ports << int(s->localPort());
        held.push_back(std::move(s));
    }
    return ports;
}

// Every test talks to 127.0.0.1 only.
inline void UseLoopback(const QString& passPhrase = QString())
{
    CRegistry reg;
    reg.WriteProfileString("Communication", "BroadcastAddress", "127.0.0.1");
    CUdpCommunication::SetNetworkKey(passPhrase);
}

class TestChannel : public CUdpCommunication
{
public:
    using CUdpCommunication::CUdpCommunication;
    using CUdpCommunication::ParseMessage;
};

// Receives until a message arrives or two seconds pass; empty on time-out.
inline QString Next(CUdpCommunication& channel, int timeoutMs = 2000)
{
    QString text;
    QElapsedTimer t;
    t.start();
    while (!channel.Receive(text)) {
        if (t.elapsed() > timeoutMs)
            return QString();
        QTest::qWait(1);
    }
    return text;
}

// Sends raw bytes to 127.0.0.1:port, as a foreign or broken sender would.
inline void SendRaw(int port, const QByteArray& bytes)
{
    QUdpSocket s;
    s.writeDatagram(bytes, QHostAddress::LocalHost, quint16(port));
}

}  // namespace nettest
