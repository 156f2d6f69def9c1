/*
 * Sends and receives UDP datagrams over IPv4 on plain system sockets. Bind opens the descriptor
 * that the other methods work on; until then, and again after Close, it is -1 and they report
 * failure or nothing pending. Addresses are kept in host byte order and turned into network order
 * just at the system calls. Failures are translated from errno into Windows Sockets numbers, and
 * ReadLocalAddresses separately lists this computer's addresses and subnets.
 */
#include "foundation/net/DatagramSocket.h"

#include "runtime/SystemErrors.h"

#include <QPair>

#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <limits>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zor {

namespace {

// A UDP datagram's length field has 16 bits: no datagram is longer.
constexpr qsizetype kLargestDatagram = std::numeric_limits<quint16>::max();

// Port and address go in host byte order and are swapped here, so callers must not swap them
// beforehand.
sockaddr_in SocketAddress(Ipv4Address address, quint16 port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(address.Value());
    return a;
}

// The Windows Sockets numbers of the German texts of DisplayLastError, for a failure of making or
// binding a socket: the kinds of failure Qt's sockets told apart before.
unsigned long OpenErrorCode(int errnoValue)
{
    switch (errnoValue) {
    case EACCES:
    case EPERM: return 10013;
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM: return 10055;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return 10049;
    case EINVAL:
    case EAFNOSUPPORT:
    case EPROTONOSUPPORT: return 10045;
    default: return 10022;
    }
}

// A datagram not sent: too large, or the network refused it.
unsigned long SendErrorCode(int errnoValue)
{
    switch (errnoValue) {
    case EMSGSIZE: return WSAEMSGSIZE;
    case ECONNRESET: return 10022;
    default: return 10050;
    }
}

int PrefixLength(const sockaddr* mask)
{
    if (!mask || mask->sa_family != AF_INET)
        return 0;
    const quint32 bits = ntohl(reinterpret_cast<const sockaddr_in*>(mask)->sin_addr.s_addr);
    int length = 0;
    for (quint32 b = bits; b & 0x80000000u; b <<= 1)
        ++length;
    return length;
}

}  // namespace

DatagramSocket::~DatagramSocket()
{
    Close();
}

bool DatagramSocket::Bind(Ipv4Address address, quint16 port)
{
    // A second Bind gives up the earlier socket first, so its descriptor does not leak.
    Close();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        m_error = OpenErrorCode(errno);
        return false;
    }
    // Messages go to the broadcast address of the settings.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    const sockaddr_in a = SocketAddress(address, port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        // errno is read before close, which could overwrite it.
        m_error = OpenErrorCode(errno);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_error = 0;
    return true;
}

qint64 DatagramSocket::SendTo(const QByteArray& datagram, Ipv4Address destination, quint16 port)
{
    if (m_fd < 0) {
        m_error = 10038;  // not a socket
        return -1;
    }
    const sockaddr_in a = SocketAddress(destination, port);
    ssize_t sent;
    do {
        // A signal may interrupt the call before anything is sent, so it is simply repeated.
        sent = ::sendto(m_fd, datagram.constData(), size_t(datagram.size()), 0, reinterpret_cast<const sockaddr*>(&a),
                        sizeof a);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        m_error = SendErrorCode(errno);
        return -1;
    }
    return qint64(sent);
}

bool DatagramSocket::HasPending() const
{
    if (m_fd < 0)
        return false;
    // The timeout of 0 makes poll answer at once instead of waiting.
    pollfd p{m_fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

bool DatagramSocket::Receive(QByteArray& data, Ipv4Address& sender)
{
    if (m_fd < 0)
        return false;
    // Room for the longest datagram: recvfrom would cut off and lose whatever does not fit.
    data.resize(kLargestDatagram);
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    ssize_t got;
    do {
        got = ::recvfrom(m_fd, data.data(), size_t(data.size()), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
    } while (got < 0 && errno == EINTR);
    // An empty queue ends here too, since the socket does not block. A datagram of zero bytes is a
    // success with empty data.
    if (got < 0) {
        m_error = 10050;
        data.clear();
        return false;
    }
    data.resize(qsizetype(got));
    sender = Ipv4Address(ntohl(from.sin_addr.s_addr));
    return true;
}

void DatagramSocket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

LocalAddresses ReadLocalAddresses()
{
    LocalAddresses result;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return result;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        const Ipv4Address ip(ntohl(reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr));
        result.own << ip;
        const int prefix = PrefixLength(i->ifa_netmask);
        // A prefix of 0 must stay out, because InSubnet would then match any address. Loopback
        // addresses still count as own.
        if ((i->ifa_flags & IFF_UP) && !ip.IsLoopback() && prefix > 0)
            result.subnets.append({ip, prefix});
    }
    ::freeifaddrs(list);
    return result;
}

}  // namespace zor
