#pragma once
// An IPv4 address as the channel between instances uses it: parsed from the
// settings' dotted form, compared with this computer's own addresses and the
// subnets of its interfaces, and written into the log.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zor {

class Ipv4Address
{
public:
    Ipv4Address() = default;
    // value in host byte order (127.0.0.1 is 0x7F000001).
    explicit constexpr Ipv4Address(quint32 value) : m_value(value) {}

    static constexpr Ipv4Address Any() { return Ipv4Address(0); }
    static constexpr Ipv4Address LocalHost() { return Ipv4Address(0x7F000001u); }
    static constexpr Ipv4Address Broadcast() { return Ipv4Address(0xFFFFFFFFu); }
    // The dotted form ("192.168.1.255"); nothing for anything else (an IPv6 address too).
    static std::optional<Ipv4Address> Parse(const QString& text);

    quint32 Value() const { return m_value; }
    bool IsLoopback() const { return (m_value >> 24) == 127; }
    // Whether the address lies in the subnet of network with that many leading bits.
    bool InSubnet(Ipv4Address network, int prefixLength) const;
    QString ToString() const;

    friend bool operator==(Ipv4Address a, Ipv4Address b) { return a.m_value == b.m_value; }
    friend bool operator!=(Ipv4Address a, Ipv4Address b) { return a.m_value != b.m_value; }

private:
    quint32 m_value = 0;
};

}  // namespace zor
