#pragma once
// The parsed form of the last message taken in by the UDP channel: the
// command word and the options the library itself reads. A field stays empty
// when its option was absent.

#include <QString>

// How far the sender of a message is known. Messages that act (start or end a
// process, open a file or a monitor, change a computer number) need Own or
// Authenticated; messages that only inform are taken from the local subnet too.
enum class SenderTrust {
    None,           // not received through the channel
    LocalSubnet,    // no network key set; from another computer of this computer's subnets
    Own,            // no network key set; from one of this computer's addresses
    Authenticated,  // carried a valid code of the shared network key
};

struct CommParam
{
    QString command;  // first word of the message
    QString send;     // "-send": identity of the sending instance
    QString rec;      // "-rec": the one instance meant, empty for all
    QString file;     // "-file": tournament file, without the quotes
    QString compnum;  // "-compnum": sender's computer number, as text
    SenderTrust trust = SenderTrust::None;

    // From this computer or with the shared key: may act.
    bool IsTrusted() const { return trust == SenderTrust::Own || trust == SenderTrust::Authenticated; }

    void Clear()
    {
        trust = SenderTrust::None;
        command.clear();
        send.clear();
        rec.clear();
        file.clear();
        compnum.clear();
    }
};
