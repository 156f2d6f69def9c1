#pragma once
// The text channel between program instances: one-line UDP messages sent to
// every port of a fixed list and received on the first of them that is free
// on this computer. The channel also keeps the peers it has heard of:
// computers, their computer numbers and program instances.
//
// Wire form: "<command> <options> -msgnum <n> -send <computer>/<pid>", in
// windows-1252, followed by CR LF. With a network key set,
// " -start <ms> -time <ms> -mac <hex>" follows "-send": the sender's start and
// sending times (milliseconds since 1970) and the HMAC-SHA256 of everything
// before it. Messages without a valid code are dropped, and so is one that is
// not newer (start time, then "-msgnum") than the last one taken from its
// sender or whose sending time is more than 15 minutes off this computer's
// clock. The last taken per sender is kept in the settings for the port the
// channel listens on, so that a restarted instance does not take a recorded
// message again either. Without a key datagrams from this computer's own
// addresses and from the subnets of its network interfaces are taken, and the
// parsed message says which (CommParam::trust): the caller lets only the own
// ones act. The peer lists book every message taken, whatever its trust. "-msgnum" makes each message unique, so that
// copies of one datagram are dropped but a real repeat is not.
//
// Settings ("Communication"): "Ports", "BroadcastAddress" (default
// 255.255.255.255), "NetworkKey" (the key derived from the pass phrase the
// user chose, never the phrase itself; empty: no key), "Received<port>" (the
// last signed message taken per sender: sender, start, number, time taken).

#include "foundation/net/CommParam.h"
#include "foundation/net/Ipv4Address.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace zor {
class DatagramSocket;
}

// Timer ids of the main frame: polling the channel, and the delayed replay of
// received updates (used in turn). The poll ticks at most once per interval, and
// only while a datagram waits or its handler still has work: a quiet channel
// sleeps until the system says its socket has something to read.
constexpr int TIMER_UDP_POLL = 19;
constexpr int UDP_POLL_INTERVAL_MS = 100;

class CUdpCommunication
{
public:
    // Where a datagram without a network key came from.
    enum class AddressClass { Own, LocalSubnet, Other };

    // identity: normally empty, giving "<computer>/<process id>"; tests that run
    // several channels in one process give each its own.
    explicit CUdpCommunication(const QString& identity = QString());
    virtual ~CUdpCommunication();
    CUdpCommunication(const CUdpCommunication&) = delete;
    CUdpCommunication& operator=(const CUdpCommunication&) = delete;

    // Resets the peer lists, takes the port list (null keeps the previous one),
    // reads the settings and creates the two sockets.
    bool Create(const QList<int>* ports);
    // Binds the receiving socket to the first free port of the list and starts polling.
    bool Listen();
    // Adds the sender part and sends the text to every port; false at the first failure.
    bool Send(const QString& text);
    // Takes at most one datagram: true when a message for this instance arrived;
    // text is the line without the line end (and without "-mac").
    bool Receive(QString& text);
    // Whether a datagram waits to be read (Receive may still drop it).
    bool HasPendingDatagrams() const;
    const CommParam* GetParsedMessage() const { return &m_param; }
    // Stops polling and closes both sockets.
    bool Close();
    bool IsListening() const { return m_listening; }

    const QStringList* GetComputerList() const { return &m_computers; }
    const QStringList* GetCompNumbList() const { return &m_compNumbers; }
    const QStringList* GetInstanceList() const { return &m_instances; }
    int GetComputerCnt() const { return int(m_computers.size()); }
    int GetInstanceCnt() const { return int(m_instances.size()); }

    // False when another known computer has this computer's number; own and
    // other then name the two computers.
    bool CheckComputerNumber(QString& own, QString& other) const;
    // A number 1 to 9 that no other known computer has, stored as this
    // computer's; 0 when alone or when all are taken.
    int AutoComputerNumber();
    // This computer's entry of the number list (the number dialog's change).
    void SetOwnComputerNumber(int number);

    const QString& GetIdentity() const { return m_identity; }
    const QList<int>& GetPorts() const { return m_ports; }
    int GetBoundPort() const { return m_boundPort; }
    zor::Ipv4Address GetDestination() const { return m_destination; }

    // Called on every tick of the poll timer (the main frame receives and dispatches there).
    void SetPollHandler(std::function<void()> handler) { m_pollHandler = std::move(handler); }
    // Whether the handler has work left when no datagram waits (messages it kept for later): the
    // poll keeps ticking while it says so.
    void SetPollWanted(std::function<bool()> wanted) { m_pollWanted = std::move(wanted); }
    // The poll runs while the channel listens: ticking, or waiting for a datagram.
    bool IsPolling() const { return m_polling; }
    // Whether a tick is due (a datagram waits or the handler has work); false while the poll sleeps.
    bool IsPollTicking() const { return m_pollTimer.isActive(); }
    // Stops the poll while the channel stays open (the program is ending).
    void StopPolling();

    // The port list of the settings text ("1201;1202"); entries that are no
    // port number are left out.
    static QList<int> ParsePortList(const QString& text);
    // The ports of "Communication"/"Ports" (default "1201").
    static QList<int> ConfiguredPorts();

    // Stores the key derived from a pass phrase in this computer's settings
    // (an empty phrase removes the key), never the phrase; every instance that
    // shares the phrase takes the others' messages. This channel and the
    // computer's others take it at their next Create.
    bool SetNetworkKey(const QString& passPhrase);

    // Where this computer's number comes from: by default the settings as
    // they are; the channel's owner hands the rule the record-identifier
    // blocks use (null: the default again).
    void SetComputerNumberSource(int (*source)());
    int ComputerNumber() const;

    // Milliseconds of a steady clock; tests replace it to check the repeat filter.
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // Milliseconds since 1970 of the start and sending times of signed messages.
    void SetWallClock(std::function<qint64()> clock) { m_wallClock = std::move(clock); }
    // Which class a sender's address has; by default this computer's own
    // addresses, the subnets of its interfaces, or other. Tests on 127.0.0.1
    // replace it to stand for other computers.
    void SetAddressClassifier(std::function<AddressClass(const zor::Ipv4Address&)> classifier)
    {
        m_classifier = std::move(classifier);
    }
    AddressClass ClassifyAddress(const zor::Ipv4Address& address);

protected:
    // One datagram to one port.
    bool Send(int port, const QByteArray& datagram);
    void ParseMessage(const QString& text);

private:
    // The line from the bytes of a datagram, checked against the key or the
    // sender's address; None (logged) when it is to be dropped.
    SenderTrust Authenticate(QByteArray& bytes, const zor::Ipv4Address& sender);
    bool IsOwnAddress(const zor::Ipv4Address& address) const;
    bool IsLocalSubnet(const zor::Ipv4Address& address) const;
    // Reads the interfaces again, at most once a second (foreign floods must not make every datagram costly).
    void RefreshInterfaces();
    bool RepeatedCopy(const QString& text);
    // Checks and removes the signed " -start .. -time .." of a keyed message:
    // false when it is missing, outdated or not newer than the sender's last.
    bool TakeStamp(QByteArray& bytes);
    qint64 WallNow() const;
    // The last taken per sender: read from the records of every port of the
    // list (newest per sender), written to the record of the bound port.
    void LoadTaken();
    void SaveTaken();
    void Bookkeeping();
    void ResetPeers();
    qint64 Now() const;
    void StartPolling();
    // The receiving socket is readable: a tick as soon as the interval since the last allows.
    void OnReadable();
    void PollTick();

    QList<int> m_ports;
    int m_boundPort = 0;
    std::unique_ptr<zor::DatagramSocket> m_sendSocket;
    zor::Ipv4Address m_destination;
    std::unique_ptr<zor::DatagramSocket> m_recvSocket;
    zor::Ipv4Address m_bindAddress;
    bool m_listening = false;
    QString m_identity;
    CommParam m_param;
    QStringList m_computers;
    QStringList m_compNumbers;
    QStringList m_instances;
    // Texts accepted within the repeat window, with their arrival times.
    QList<QPair<QString, qint64>> m_recent;
    QByteArray m_key;
    QList<zor::Ipv4Address> m_ownAddresses;
    QList<QPair<zor::Ipv4Address, int>> m_subnets;
    qint64 m_interfacesRead = 0;
    std::function<AddressClass(const zor::Ipv4Address&)> m_classifier;
    quint32 m_msgNum = 0;
    QTimer m_pollTimer;
    std::unique_ptr<QSocketNotifier> m_readable;  // wakes the sleeping poll
    QElapsedTimer m_lastTick;
    bool m_polling = false;
    std::function<void()> m_pollHandler;
    std::function<bool()> m_pollWanted;
    int (*m_computerNumber)();
    std::function<qint64()> m_clock;
    std::function<qint64()> m_wallClock;
    qint64 m_startTime = 0;
    // Per sender (lower case) the start time and number of the last signed
    // message taken, and when it was taken (this computer's clock).
    struct Taken
    {
        qint64 start = 0;
        qint64 number = 0;
        qint64 takenAt = 0;
    };
    QHash<QString, Taken> m_lastTaken;
};
