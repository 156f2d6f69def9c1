/*
 * Converts IPv4 addresses between dotted text and a host-order number, and compares their leading
 * bits.
 */
#include "foundation/net/Ipv4Address.h"

#include <arpa/inet.h>

namespace zor {

std::optional<Ipv4Address> Ipv4Address::Parse(const QString& text)
{
    in_addr address{};
    if (inet_pton(AF_INET, text.toLatin1().constData(), &address) != 1)
        return std::nullopt;
    return Ipv4Address(ntohl(address.s_addr));
}

bool Ipv4Address::InSubnet(Ipv4Address network, int prefixLength) const
{
    if (prefixLength <= 0)
        return true;
    // Prefix 24 gives the mask 0xFFFFFF00. 32 is handled apart because shifting a 32-bit value by
    // 32 is undefined.
    const quint32 mask = prefixLength >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> prefixLength);
    return (m_value & mask) == (network.m_value & mask);
}

QString Ipv4Address::ToString() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(m_value >> 24)
        .arg((m_value >> 16) & 0xFF)
        .arg((m_value >> 8) & 0xFF)
        .arg(m_value & 0xFF);
}

}  // namespace zor
