/*
 * Carries text messages between program instances over UDP. Create reads the settings and opens
 * the sending socket, and must come before Listen, which binds the first free port of the list. An
 * arriving datagram wakes a notifier, which hands over to a timer that calls the poll handler
 * until nothing is left to do. Receive takes one datagram, checks its sender, parses it, drops
 * repeats and messages not meant for this instance, and books the peers. With a network key,
 * stamps of messages taken are remembered and kept in the settings.
 */
#include "foundation/net/UdpCommunication.h"

#include "foundation/net/DatagramSocket.h"
#include "foundation/net/NetMessage.h"

#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "runtime/QuietTimer.h"
#include "runtime/SystemErrors.h"
#include "strings/StringUtil.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QMessageAuthenticationCode>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <chrono>

Q_LOGGING_CATEGORY(lcZorNet, "zor.net")

namespace {

const QString kSection = QStringLiteral("Communication");
constexpr qint64 kRepeatWindowMs = 500;
// Least time between two readings of the interfaces, so that a burst of messages from unknown
// addresses does not read them each time.
constexpr qint64 kInterfaceRefreshMs = 1000;
// A SHA-256 code has 32 bytes, which makes 64 hex digits.
constexpr int kMacHexLength = 64;
const QByteArray kMacKey = QByteArrayLiteral(" -mac ");
const QByteArray kStartKey = QByteArrayLiteral(" -start ");
// How far a signed message's sending time may be from this computer's clock:
// generous, since the clocks of a club's computers differ.
constexpr qint64 kClockWindowMs = 15 * 60 * 1000;
// After this long a sender's last taken message no longer needs keeping: a
// copy of anything it sent before then is outside the clock window.
constexpr qint64 kKeepTakenMs = 2 * kClockWindowMs + 60 * 1000;

// One entry for each port, such as "Received1201". Instances on one computer hold different ports,
// so each writes its own entry.
QString ReceivedEntry(int port)
{
    return QStringLiteral("Received%1").arg(port);
}

int DefaultComputerNumber()
{
    CRegistry reg;
    // The default of -1 comes back as this unsigned value and shows that the first entry is
    // absent. The second lookup then falls back to 1.
    constexpr unsigned none = 0xFFFFFFFFu;
    const unsigned n = reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), -1);
    if (n != none)
        return int(n);
    return int(reg.RegGetLongValue(QStringLiteral("ComputerNumber"), 1L));
}

// The part before the slash: "PC1/4711" gives "PC1". An identity without a slash is taken whole.
QString ComputerOf(const QString& identity)
{
    const qsizetype slash = identity.indexOf(QLatin1Char('/'));
    return slash < 0 ? identity : identity.left(slash);
}

qsizetype IndexNoCase(const QStringList& list, const QString& value, qsizetype from = 0)
{
    for (qsizetype i = from; i < list.size(); ++i) {
        if (zor::CompareNoCase(list[i], value) == 0)
            return i;
    }
    return -1;
}

// Runs through all bytes even after a difference, so the time taken does not show how much of a
// code was right.
bool EqualConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray Mac(const QByteArray& key, const QByteArray& message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256).toHex();
}

}  // namespace

CUdpCommunication::CUdpCommunication(const QString& identity)
    : m_destination(zor::Ipv4Address::Broadcast()), m_computerNumber(&DefaultComputerNumber)
{
    m_identity = identity;
    if (m_identity.isEmpty()) {
        QString computer = QSysInfo::machineHostName();
        if (computer.isEmpty())
            computer = QStringLiteral("localhost");
        // The process id keeps two instances on the same computer apart.
        m_identity = QStringLiteral("%1/%2").arg(computer, QString::number(QCoreApplication::applicationPid()));
    }
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setInterval(UDP_POLL_INTERVAL_MS);
    // A poll changes nothing itself: what a message it takes in does shows as events of its own.
    zor::MarkQuietTimer(m_pollTimer);
    QObject::connect(&m_pollTimer, &QTimer::timeout, [this] { PollTick(); });
}

CUdpCommunication::~CUdpCommunication()
{
    StopPolling();
}

// Has to run before the receiving socket is closed, since the notifier watches its descriptor.
// PollTick looks at the cleared flag to see that its handler stopped the channel.
void CUdpCommunication::StopPolling()
{
    m_polling = false;
    m_pollTimer.stop();
    m_readable.reset();
}

// The timer is not started here: it rests until the notifier reports the first datagram. Without a
// bound socket there is no notifier at all.
void CUdpCommunication::StartPolling()
{
    m_polling = true;
    m_readable.reset();
    if (m_recvSocket && m_recvSocket->IsBound()) {
        m_readable = std::make_unique<QSocketNotifier>(m_recvSocket->Descriptor(), QSocketNotifier::Read);
        // Waking up for a datagram changes nothing by itself either.
        zor::MarkQuietTimer(*m_readable);
        QObject::connect(m_readable.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
    }
}

void CUdpCommunication::OnReadable()
{
    // Level-triggered: it would fire again until the datagram is read, so it rests while the poll ticks.
    m_readable->setEnabled(false);
    // Keeps a full interval between two ticks. If the last one is longer ago than that, or there
    // was none, the wait is 0 and the poll runs at once.
    const qint64 since = m_lastTick.isValid() ? m_lastTick.elapsed() : UDP_POLL_INTERVAL_MS;
    m_pollTimer.start(int(std::clamp<qint64>(UDP_POLL_INTERVAL_MS - since, 0, UDP_POLL_INTERVAL_MS)));
}

// Ticks go on while datagrams wait or the owner still wants polls. After that the timer rests and
// the notifier takes over again.
void CUdpCommunication::PollTick()
{
    m_lastTick.start();
    // Armed before the handler: a box it opens keeps the ticks coming (they keep what arrives for later).
    m_pollTimer.start(UDP_POLL_INTERVAL_MS);
    if (m_pollHandler)
        m_pollHandler();
    // The handler may have stopped or closed the channel.
    if (!m_polling)
        return;
    if (HasPendingDatagrams() || (m_pollWanted && m_pollWanted())) {
        // A tick inside the handler's box may have found nothing and let the poll sleep.
        if (!m_pollTimer.isActive())
            m_pollTimer.start(UDP_POLL_INTERVAL_MS);
        return;
    }
    m_pollTimer.stop();
    if (m_readable)
        m_readable->setEnabled(true);
}

void CUdpCommunication::SetComputerNumberSource(int (*source)())
{
    // A null source brings back the default, so ComputerNumber can call the pointer without a
    // check.
    m_computerNumber = source ? source : &DefaultComputerNumber;
}

int CUdpCommunication::ComputerNumber() const
{
    return m_computerNumber();
}

// Keeps the order of the text, which is the order Listen tries. "1202; 1201;x" gives 1202 and
// 1201, and x is logged and left out.
QList<int> CUdpCommunication::ParsePortList(const QString& text)
{
    QList<int> ports;
    for (const QString& item : zor::TokenizeAll(text, QStringLiteral(";"))) {
        bool ok = false;
        const int port = item.trimmed().toInt(&ok);
        if (ok && port > 0 && port <= 65535)
            ports << port;
        else
            qCWarning(lcZorNet) << "port list: ignoring" << item;
    }
    return ports;
}

// Stores a hash of the pass phrase, not the phrase itself. Every computer given the same phrase
// gets the same key, and an empty phrase clears the entry, which turns signing off. Create is what
// reads the stored value.
bool CUdpCommunication::SetNetworkKey(const QString& passPhrase)
{
    CRegistry reg;
    if (passPhrase.isEmpty())
        return reg.WriteProfileString(kSection, QStringLiteral("NetworkKey"), QString());
    const QByteArray key =
        QCryptographicHash::hash("Zor network key\n" + passPhrase.toUtf8(), QCryptographicHash::Sha256).toHex();
    return reg.WriteProfileString(kSection, QStringLiteral("NetworkKey"), QString::fromLatin1(key));
}

QList<int> CUdpCommunication::ConfiguredPorts()
{
    CRegistry reg;
    return ParsePortList(reg.GetProfileString(kSection, QStringLiteral("Ports"), QStringLiteral("1201")));
}

// Milliseconds of a clock that does not jump when the system time is set. Good for measuring spans
// here, but meaningless to other computers, which is why stamps use WallNow.
qint64 CUdpCommunication::Now() const
{
    if (m_clock)
        return m_clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 CUdpCommunication::WallNow() const
{
    return m_wallClock ? m_wallClock() : QDateTime::currentMSecsSinceEpoch();
}

// Index 0 of each list is this instance's own entry, and the later methods count on that. The
// computers and their numbers are parallel lists: entries must be added and removed in both
// together.
void CUdpCommunication::ResetPeers()
{
    m_computers = QStringList{ComputerOf(m_identity)};
    m_compNumbers = QStringList{QString::number(ComputerNumber())};
    m_instances = QStringList{m_identity};
}

bool CUdpCommunication::Create(const QList<int>* ports)
{
    ResetPeers();
    // With a null list the ports already set stay as they are.
    if (ports)
        m_ports = *ports;

    CRegistry reg;
    // The key is used as its stored hex text and not decoded, so sender and receiver work with the
    // same bytes.
    m_key = reg.GetProfileString(kSection, QStringLiteral("NetworkKey")).trimmed().toUtf8();
    const QString address =
        reg.GetProfileString(kSection, QStringLiteral("BroadcastAddress"), QStringLiteral("255.255.255.255"));
    const std::optional<zor::Ipv4Address> destination = zor::Ipv4Address::Parse(address.trimmed());
    if (!destination) {
        AfxMessageBox(zor::FormatString(IDS_BAD_BROADCAST_ADDRESS, address), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_destination = *destination;
    // A channel that only talks to this computer is not reachable from outside.
    m_bindAddress = m_destination.IsLoopback() ? zor::Ipv4Address::LocalHost() : zor::Ipv4Address::Any();
    // 0 means never read and makes the next call read the interfaces without regard to the time
    // limit.
    m_interfacesRead = 0;
    RefreshInterfaces();
    m_recent.clear();
    // Stays the same when the channel is created again. The message number goes on counting too,
    // so receivers keep seeing rising stamps.
    if (m_startTime == 0)
        m_startTime = WallNow();

    StopPolling();
    m_listening = false;
    m_boundPort = 0;
    m_recvSocket.reset();
    // Sending has its own socket on any free port, so an instance can send without listening.
    m_sendSocket = std::make_unique<zor::DatagramSocket>();
    if (!m_sendSocket->Bind(m_bindAddress, 0)) {
        DisplayLastError(m_sendSocket->Error());
        return false;
    }
    // Still unbound: its presence tells Listen that Create has succeeded.
    m_recvSocket = std::make_unique<zor::DatagramSocket>();
    return true;
}

bool CUdpCommunication::Listen()
{
    if (!m_recvSocket)
        return false;
    if (m_listening)
        return true;
    // Before binding: whatever the other instances of this computer recorded
    // was sent before this port could receive it, so it never shadows a new
    // message; and an instance that comes back on another port keeps the
    // history of the one it had.
    LoadTaken();
    for (qsizetype i = 0; i < m_ports.size(); ++i) {
        const int port = m_ports[i];
        // A fresh socket per attempt: a failed bind leaves nothing behind.
        auto socket = std::make_unique<zor::DatagramSocket>();
        // No address sharing: a second instance must find the port taken and use the next one.
        if (socket->Bind(m_bindAddress, quint16(port))) {
            m_recvSocket = std::move(socket);
            m_boundPort = port;
            m_listening = true;
            StartPolling();
            return true;
        }
        const unsigned long error = socket->Error();
        // Just a port in use leads on to the next one. With ports 1201 and 1202, a second instance
        // on this computer finds 1201 taken and gets 1202. Any other error, or a taken last port,
        // is shown and ends the attempt.
        if (error == WSAEADDRINUSE && i + 1 < m_ports.size())
            continue;
        DisplayLastError(error);
        return false;
    }
    // Reached with an empty port list: no port is bound, so m_boundPort stays 0 and StartPolling
    // sets up no notifier.
    m_listening = true;
    StartPolling();
    return true;
}

// The order of the added parts is fixed: number and sender, then the stamp, then the code, then
// the line end. Authenticate and TakeStamp take them off again from the end.
bool CUdpCommunication::Send(const QString& text)
{
    const QString full = QStringLiteral("%1 -msgnum %2 -send %3").arg(text, QString::number(++m_msgNum), m_identity);
    QByteArray datagram = zor::ToWindows1252(full);
    if (!m_key.isEmpty()) {
        // Signed with the text: a recorded copy cannot pass for a new message.
        datagram += kStartKey + QByteArray::number(m_startTime) + " -time " + QByteArray::number(WallNow());
        // The code covers everything before it, including the stamp, so neither text nor time can
        // be changed without the key.
        datagram += kMacKey + Mac(m_key, datagram);
    }
    datagram += "\r\n";
    // Instances on one computer listen on different ports, so each port of the list gets its own
    // datagram. The first failure ends the loop, and later ports get nothing.
    for (int port : std::as_const(m_ports)) {
        if (!Send(port, datagram))
            return false;
    }
    return true;
}

bool CUdpCommunication::Send(int port, const QByteArray& datagram)
{
    if (!m_sendSocket) {
        DisplayLastError(10038);  // not a socket: Create was not called
        return false;
    }
    const qint64 sent = m_sendSocket->SendTo(datagram, m_destination, quint16(port));
    if (sent < 0) {
        DisplayLastError(m_sendSocket->Error());
        return false;
    }
    // A datagram goes out whole or not at all, so a smaller count is reported as a message too
    // large.
    if (sent < datagram.size()) {
        DisplayLastError(WSAEMSGSIZE);
        return false;
    }
    return true;
}

void CUdpCommunication::RefreshInterfaces()
{
    const qint64 now = Now();
    if (m_interfacesRead != 0 && now - m_interfacesRead < kInterfaceRefreshMs)
        return;
    // A clock reading of 0 is stored as 1, because 0 stands for never read.
    m_interfacesRead = now == 0 ? 1 : now;
    zor::LocalAddresses local = zor::ReadLocalAddresses();
    m_ownAddresses = std::move(local.own);
    m_subnets = std::move(local.subnets);
}

bool CUdpCommunication::IsOwnAddress(const zor::Ipv4Address& address) const
{
    return address.IsLoopback() || m_ownAddresses.contains(address);
}

bool CUdpCommunication::IsLocalSubnet(const zor::Ipv4Address& address) const
{
    for (const auto& [ip, prefix] : m_subnets) {
        if (address.InSubnet(ip, prefix))
            return true;
    }
    return false;
}

// An address known as own is answered from the stored lists. For any other, the lists are
// refreshed, at most once in the refresh interval, and asked again.
CUdpCommunication::AddressClass CUdpCommunication::ClassifyAddress(const zor::Ipv4Address& address)
{
    if (m_classifier)
        return m_classifier(address);
    auto known = [&] {
        if (IsOwnAddress(address))
            return AddressClass::Own;
        return IsLocalSubnet(address) ? AddressClass::LocalSubnet : AddressClass::Other;
    };
    AddressClass result = known();
    if (result == AddressClass::Own)
        return result;
    // Addresses may have changed since the channel was created.
    RefreshInterfaces();
    return known();
}

// Takes the code and the stamp off the message, so that what remains is the text to parse. None
// means that the message is to be dropped.
SenderTrust CUdpCommunication::Authenticate(QByteArray& bytes, const zor::Ipv4Address& sender)
{
    QByteArray mac;
    const qsizetype at = bytes.lastIndexOf(kMacKey);
    // Exactly 64 characters must follow the last " -mac "; otherwise those words stay part of the
    // text.
    if (at >= 0 && bytes.size() - at - kMacKey.size() == kMacHexLength) {
        mac = bytes.mid(at + kMacKey.size());
        bytes.truncate(at);
    }
    if (!m_key.isEmpty()) {
        // The code is checked before the stamp, so a message without a valid code cannot change
        // what is remembered of a sender. Lower case is needed because Mac writes its hex digits
        // that way.
        if (mac.isEmpty() || !EqualConstantTime(mac.toLower(), Mac(m_key, bytes))) {
            qCWarning(lcZorNet) << "dropped a message without a valid key from" << sender.ToString();
            return SenderTrust::None;
        }
        if (!TakeStamp(bytes)) {
            qCWarning(lcZorNet) << "dropped a replayed or outdated message from" << sender.ToString();
            return SenderTrust::None;
        }
        return SenderTrust::Authenticated;
    }
    // Without a key the times of a keyed sender mean nothing here: only left out.
    static const QRegularExpression stamp(QStringLiteral(" -start \\d{1,15} -time \\d{1,15}$"));
    // Removed only where it forms the very end of the text; the same words further inside a
    // message stay.
    const qsizetype stampAt = bytes.lastIndexOf(kStartKey);
    if (stampAt >= 0 && stamp.match(QString::fromLatin1(bytes.mid(stampAt))).hasMatch())
        bytes.truncate(stampAt);
    switch (ClassifyAddress(sender)) {
    case AddressClass::Own: return SenderTrust::Own;
    case AddressClass::LocalSubnet: return SenderTrust::LocalSubnet;
    case AddressClass::Other: break;
    }
    qCWarning(lcZorNet) << "dropped a message from outside the local network without a network key:"
                        << sender.ToString();
    return SenderTrust::None;
}

// Takes a message only if it is newer than the last one from the same sender. Newer means a later
// start time, or the same start and a higher number: after number 7, a 7 or 6 is refused and 8 is
// taken. A gap in the numbers is no obstacle, since datagrams can get lost.
bool CUdpCommunication::TakeStamp(QByteArray& bytes)
{
    static const QRegularExpression stampForm(QStringLiteral("^ -start (\\d{1,15}) -time (\\d{1,15})$"));
    static const QRegularExpression senderForm(QStringLiteral(" -msgnum (\\d{1,10}) -send (\\S+)$"));
    const qsizetype at = bytes.lastIndexOf(kStartKey);
    if (at < 0)
        return false;
    const auto stamp = stampForm.match(QString::fromLatin1(bytes.mid(at)));
    if (!stamp.hasMatch())
        return false;
    const qint64 start = stamp.captured(1).toLongLong();
    const qint64 sent = stamp.captured(2).toLongLong();
    // Number and sender must stand right before the stamp, where Send puts them, so the same words
    // earlier in the text are not mistaken for them.
    const auto from = senderForm.match(zor::FromWindows1252(bytes.left(at)));
    if (!from.hasMatch())
        return false;
    if (qAbs(sent - WallNow()) > kClockWindowMs)
        return false;
    const qint64 number = from.captured(1).toLongLong();
    // Lower case makes the lookup agree with Receive, which compares identities without regard to
    // case.
    const QString sender = from.captured(2).toLower();
    auto last = m_lastTaken.find(sender);
    if (last != m_lastTaken.end()) {
        if (start < last->start || (start == last->start && number <= last->number))
            return false;
    }
    // Recorded after all checks have passed, so a refused message leaves the last stamp as it was.
    m_lastTaken.insert(sender, {start, number, WallNow()});
    // Kept before the message acts ("ExitProcess" ends this instance). The own
    // messages need no keeping: the channel never takes those.
    if (sender != m_identity.toLower())
        SaveTaken();
    bytes.truncate(at);
    return true;
}

// Reads the entries of all configured ports, not just one, since the port is not yet known. Each
// item holds sender, start, number and time taken, parted by blanks; items that do not fit this
// form or are too old are skipped.
void CUdpCommunication::LoadTaken()
{
    CRegistry reg;
    QStringList items;
    for (int port : std::as_const(m_ports))
        items << reg.GetProfileString(kSection, ReceivedEntry(port)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const qint64 keepFrom = WallNow() - kKeepTakenMs;
    for (const QString& item : std::as_const(items)) {
        const QStringList parts = item.split(QLatin1Char(' '));
        if (parts.size() != 4)
            continue;
        const QString sender = QUrl::fromPercentEncoding(parts[0].toLatin1());
        bool ok[3] = {};
        const Taken taken{parts[1].toLongLong(&ok[0]), parts[2].toLongLong(&ok[1]), parts[3].toLongLong(&ok[2])};
        if (!ok[0] || !ok[1] || !ok[2] || taken.takenAt < keepFrom)
            continue;
        auto known = m_lastTaken.find(sender);
        // Several entries may name the same sender. The latest stamp wins, so loading never sets a
        // sender back to an older one.
        if (known == m_lastTaken.end() || known->start < taken.start ||
            (known->start == taken.start && known->number < taken.number))
            m_lastTaken.insert(sender, taken);
    }
}

void CUdpCommunication::SaveTaken()
{
    // Without a bound port there is no entry to write to.
    if (m_boundPort == 0)
        return;
    const qint64 keepFrom = WallNow() - kKeepTakenMs;
    QStringList items;
    for (auto it = m_lastTaken.cbegin(); it != m_lastTaken.cend(); ++it) {
        // Leaves out senders last heard more than 31 minutes ago, which keeps the entry from
        // growing without end. Percent encoding keeps blanks and semicolons in a name from
        // breaking the format.
        if (it->takenAt >= keepFrom)
            items << QStringLiteral("%1 %2 %3 %4")
                         .arg(QString::fromLatin1(QUrl::toPercentEncoding(it.key())), QString::number(it->start),
                              QString::number(it->number), QString::number(it->takenAt));
    }
    CRegistry reg;
    reg.WriteProfileString(kSection, ReceivedEntry(m_boundPort), items.join(QLatin1Char(';')));
}

// Send numbers each message, so two messages of one instance differ even with the same words, and
// equal lines are copies of one datagram. The time of the first copy counts: a further copy does
// not extend the window.
bool CUdpCommunication::RepeatedCopy(const QString& text)
{
    const qint64 now = Now();
    m_recent.removeIf([now](const QPair<QString, qint64>& r) { return now - r.second >= kRepeatWindowMs; });
    for (const auto& r : std::as_const(m_recent)) {
        if (r.first == text)
            return true;
    }
    m_recent.append({text, now});
    return false;
}

bool CUdpCommunication::HasPendingDatagrams() const
{
    return m_recvSocket && m_recvSocket->HasPending();
}

// False does not mean that the queue is empty: a dropped message gives false as well, and
// HasPendingDatagrams tells the two apart. The parsed fields may then already hold the dropped
// message, so they belong to the text only after true.
bool CUdpCommunication::Receive(QString& text)
{
    if (!HasPendingDatagrams())
        return false;
    // Read whole, whatever its size (up to the 64 KiB a UDP datagram can hold).
    QByteArray bytes;
    zor::Ipv4Address sender;
    if (!m_recvSocket->Receive(bytes, sender)) {
        qCWarning(lcZorNet) << "reading a datagram failed, error" << m_recvSocket->Error();
        return false;
    }
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // The line end goes first because Authenticate expects the code at the very end of the bytes.
    const qsizetype lineEnd = bytes.indexOf("\r\n");
    if (lineEnd >= 0)
        bytes.truncate(lineEnd);
    if (bytes.isEmpty())
        return false;
    const SenderTrust trust = Authenticate(bytes, sender);
    if (trust == SenderTrust::None)
        return false;

    const QString line = zor::FromWindows1252(bytes);
    ParseMessage(line);
    // Set after parsing, since ParseMessage clears the trust along with the other fields.
    m_param.trust = trust;
    if (RepeatedCopy(line))
        return false;
    // A broadcast also comes back to the computer that sent it, so own messages are dropped before
    // they are booked.
    if (zor::CompareNoCase(m_param.send, m_identity) == 0)
        return false;
    if (!m_param.rec.isEmpty() && zor::CompareNoCase(m_param.rec, m_identity) != 0)
        return false;
    Bookkeeping();
    text = line;
    return true;
}

// A computer can run several instances: it is listed once and goes when its last instance has
// stopped.
void CUdpCommunication::Bookkeeping()
{
    const QString computer = ComputerOf(m_param.send);
    if (m_param.command == QLatin1String("Started") || m_param.command == QLatin1String("Confirm")) {
        if (IndexNoCase(m_computers, computer) < 0) {
            m_computers << computer;
            m_compNumbers << m_param.compnum;
        }
        if (IndexNoCase(m_instances, m_param.send) < 0)
            m_instances << m_param.send;
    } else if (m_param.command == QLatin1String("ComputerNum")) {
        // The list is what the peers say of themselves, like "Started": booked from any sender taken.
        const qsizetype i = IndexNoCase(m_computers, computer);
        if (i >= 0)
            m_compNumbers[i] = m_param.compnum;
    } else if (m_param.command == QLatin1String("Stopped")) {
        const qsizetype i = IndexNoCase(m_instances, m_param.send);
        if (i >= 0)
            m_instances.removeAt(i);
        // Another instance on that computer still runs, so its number stays listed. This also
        // protects index 0, since the own instance remains in the list.
        for (const QString& instance : std::as_const(m_instances)) {
            if (zor::CompareNoCase(ComputerOf(instance), computer) == 0)
                return;
        }
        const qsizetype c = IndexNoCase(m_computers, computer);
        if (c >= 0) {
            m_computers.removeAt(c);
            m_compNumbers.removeAt(c);
        }
    }
}

// Reads the line with the same word and value rules as CNetMessage. Unknown keys are passed over
// together with their values, and when a key comes twice the last value counts.
void CUdpCommunication::ParseMessage(const QString& text)
{
    m_param.Clear();
    qsizetype pos = 0;
    m_param.command = CNetMessage::ReadWord(text, pos);
    while (true) {
        const QString key = CNetMessage::ReadWord(text, pos);
        if (key.isEmpty())
            break;
        const QString value = CNetMessage::ReadValue(text, pos);
        if (key == QLatin1String("-file"))
            m_param.file = value;
        else if (key == QLatin1String("-send"))
            m_param.send = value;
        else if (key == QLatin1String("-rec"))
            m_param.rec = value;
        else if (key == QLatin1String("-compnum"))
            m_param.compnum = value;
    }
}

bool CUdpCommunication::Close()
{
    // Comes first so that the notifier is gone before its descriptor is closed.
    StopPolling();
    // Both sockets are closed whatever happens to the other one.
    if (m_recvSocket)
        m_recvSocket->Close();
    if (m_sendSocket)
        m_sendSocket->Close();
    m_recvSocket.reset();
    m_sendSocket.reset();
    m_listening = false;
    m_boundPort = 0;
    return true;
}

// True means no clash. Otherwise the two names tell which computers share the number, the own one
// and the first peer found.
bool CUdpCommunication::CheckComputerNumber(QString& own, QString& other) const
{
    own.clear();
    other.clear();
    if (m_computers.size() < 2)
        return true;
    // Starts at 1 because 0 is this computer. Numbers are compared as text, so "1" and "01" count
    // as different.
    for (qsizetype i = 1; i < m_computers.size() && i < m_compNumbers.size(); ++i) {
        if (m_compNumbers[i] == m_compNumbers[0]) {
            own = m_computers[0];
            other = m_computers[i];
            return false;
        }
    }
    return true;
}

void CUdpCommunication::SetOwnComputerNumber(int number)
{
    if (m_compNumbers.isEmpty())
        m_compNumbers << QString();
    m_compNumbers[0] = QString::number(number);
}

// Picks the lowest number from 1 to 9 that no peer has and enters it as the own one: with peers 1
// and 2 it gives 3. 0 means that there are no peers or that all nine are taken, and the own number
// then stays.
int CUdpCommunication::AutoComputerNumber()
{
    if (m_computers.size() < 2)
        return 0;
    for (int n = 1; n <= 9; ++n) {
        const QString number = QString::number(n);
        bool taken = false;
        for (qsizetype i = 1; i < m_compNumbers.size(); ++i)
            taken = taken || m_compNumbers[i] == number;
        if (!taken) {
            m_compNumbers[0] = number;
            return n;
        }
    }
    return 0;
}
