#pragma once
// One UDP socket over IPv4 for the channel between instances, on the system's
// sockets: the program starts without a network library, which only the
// channel would need. Non-blocking; every datagram may go to a broadcast
// address; a bound port is never shared (a second instance finds it taken).
// Errors come as the Windows Sockets numbers of the German error texts.

#include "foundation/net/Ipv4Address.h"

#include <QByteArray>
#include <QList>

namespace zor {

class DatagramSocket
{
public:
    DatagramSocket() = default;
    ~DatagramSocket();
    DatagramSocket(const DatagramSocket&) = delete;
    DatagramSocket& operator=(const DatagramSocket&) = delete;

    // Opens the socket and binds it (port 0: any free port); false with Error() set.
    bool Bind(Ipv4Address address, quint16 port);
    bool IsBound() const { return m_fd >= 0; }
    // The system's descriptor (-1 when not bound), for a notifier that waits for a datagram.
    int Descriptor() const { return m_fd; }
    // The bytes sent, or -1 with Error() set.
    qint64 SendTo(const QByteArray& datagram, Ipv4Address destination, quint16 port);
    // Whether a datagram waits to be read.
    bool HasPending() const;
    // Reads the next datagram whole; false when none waits or reading failed (Error() set).
    bool Receive(QByteArray& data, Ipv4Address& sender);
    void Close();
    // The Windows Sockets number of the last failure (10048: address in use).
    unsigned long Error() const { return m_error; }

private:
    int m_fd = -1;
    unsigned long m_error = 0;
};

// This computer's IPv4 addresses, and the subnets of the interfaces that are up (loopback aside).
struct LocalAddresses
{
    QList<Ipv4Address> own;
    QList<QPair<Ipv4Address, int>> subnets;
};
LocalAddresses ReadLocalAddresses();

}  // namespace zor
