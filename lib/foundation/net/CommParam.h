#pragma once
// The parsed form of the last message taken in by the UDP channel: the
// command word and the options the library itself reads. A field stays empty
// when its option was absent.

#include <QString>

struct CommParam
{
    QString command;  // first word of the message
    QString send;     // "-send": identity of the sending instance
    QString rec;      // "-rec": the one instance meant, empty for all
    QString file;     // "-file": tournament file, without the quotes
    QString compnum;  // "-compnum": sender's computer number, as text

    void Clear()
    {
        command.clear();
        send.clear();
        rec.clear();
        file.clear();
        compnum.clear();
    }
};
