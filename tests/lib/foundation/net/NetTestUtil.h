#pragma once
// Helpers of the channel tests: free ports on 127.0.0.1, a channel that
// exposes its parser, and waiting for a message.

#include "foundation/util/Registry.h"
#include "foundation/net/UdpCommunication.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QSet>
#include <QUdpSocket>

#include <memory>
#include <vector>

namespace nettest {

// n distinct UDP ports that were free a moment ago. They lie below the
// kernel's ephemeral range: a channel's send socket binds port 0, and an
// ephemeral pick (here or in a test running beside) must not take a port a
// test is about to listen on.
inline QList<int> FreePorts(int n)
{
    int low = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> bounds = range.readAll().simplified().split(' ');
        if (!bounds.isEmpty() && bounds[0].toInt() > 11000)
            low = bounds[0].toInt();
    }
    // A channel keeps what it took per port in the settings, so a port handed
    // out twice in one run would meet what an earlier case's channel kept.
    static QSet<int> handedOut;
    std::vector<std::unique_ptr<QUdpSocket>> held;
    QList<int> ports;
    while (ports.size() < n) {
        const int port = 10000 + int(QRandomGenerator::global()->bounded(low - 10000));
        if (handedOut.contains(port))
            continue;
        auto s = std::make_unique<QUdpSocket>();
        if (!s->bind(QHostAddress::LocalHost, quint16(port), QAbstractSocket::DontShareAddress))
            continue;
        ports << port;
        handedOut.insert(port);
        held.push_back(std::move(s));
    }
    return ports;
}

// Every test talks to 127.0.0.1 only.
inline void UseLoopback(const QString& passPhrase = QString())
{
    CRegistry reg;
    reg.WriteProfileString("Communication", "BroadcastAddress", "127.0.0.1");
    CUdpCommunication().SetNetworkKey(passPhrase);  // any channel stores the computer's key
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
