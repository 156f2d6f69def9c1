/*
 * Builds the text lines with which program instances agree on monitors, and reads the settings
 * options of such a line back into a MonitorInfo. Most builders put a command and its addressing
 * option into a CNetMessage and return its text; the lines that carry settings share
 * mmAddSettings, so their options stay in one order. ReadMonitorInfo is the counterpart and goes
 * by option keys, so a key changed in a builder must change there too. Nothing is sent or kept
 * here.
 */
#include "monitors/MonitorMessages.h"

#include "foundation/net/NetMessage.h"

namespace zor::monitors {

namespace {

// Appends to the caller's message and hands the same message back, so a caller can go straight on
// to Text(). The id list alone goes through AddQuoted, as it is text while the other settings are
// numbers.
CNetMessage& mmAddSettings(CNetMessage& m, const MonitorInfo& info)
{
    return m.Add(QStringLiteral("-intval"), info.interval)
        .Add(QStringLiteral("-view"), info.view)
        .Add(QStringLiteral("-show"), info.show)
        .AddQuoted(QStringLiteral("-idlist"), info.idList)
        .Add(QStringLiteral("-select"), info.select)
        .Add(QStringLiteral("-afterend"), info.afterEnd);
}

// SetMonInfo and AddMonInfo: count, monitor, (instance,) active, then the settings.
QString mmInfoLine(const QString& command, const QString& key, const QString& value, bool quoted,
                   const MonitorInfo& info, bool withInstance)
{
    CNetMessage m(command);
    if (quoted)
        m.AddQuoted(key, value);
    else
        m.Add(key, value);
    m.Add(QStringLiteral("-moncnt"), info.monitorCount).Add(QStringLiteral("-monitor"), info.monitor);
    if (withInstance)
        m.Add(QStringLiteral("-instnum"), info.instance);
    m.Add(QStringLiteral("-active"), info.active);
    return mmAddSettings(m, info).Text();
}

QString mmRecLine(const QString& command, const QString& rec)
{
    return CNetMessage(command).Add(QStringLiteral("-rec"), rec).Text();
}

}  // namespace

QString GetMonInfoLine(const QString& path)
{
    return CNetMessage(QStringLiteral("GetMonInfo")).AddQuoted(QStringLiteral("-file"), path).Text();
}

QString SetMonInfoReplyLine(const QString& rec, const MonitorInfo& info)
{
    return mmInfoLine(QStringLiteral("SetMonInfo"), QStringLiteral("-rec"), rec, false, info, false);
}

QString SetMonInfoFileLine(const QString& path, const MonitorInfo& info)
{
    return mmInfoLine(QStringLiteral("SetMonInfo"), QStringLiteral("-file"), path, true, info, false);
}

// Passes withInstance as true, unlike the SetMonInfo builders: a computer may offer several slots
// under one name, and CMonitorOutputs::OnMonitorMessage tells them apart by "-instnum".
QString AddMonInfoLine(const QString& rec, const MonitorInfo& info)
{
    return mmInfoLine(QStringLiteral("AddMonInfo"), QStringLiteral("-rec"), rec, false, info, true);
}

QString DelMonInfoRecLine(const QString& rec)
{
    return mmRecLine(QStringLiteral("DelMonInfo"), rec);
}

QString DelMonInfoFileLine(const QString& path)
{
    return CNetMessage(QStringLiteral("DelMonInfo")).AddQuoted(QStringLiteral("-file"), path).Text();
}

QString NewMonInfoLine(const QString& rec, const QString& node)
{
    return CNetMessage(QStringLiteral("NewMonInfo"))
        .Add(QStringLiteral("-rec"), rec)
        .Add(QStringLiteral("-node"), node)
        .Text();
}

QString StartProcessLine(const QString& rec, int instance)
{
    return CNetMessage(QStringLiteral("StartProcess"))
        .Add(QStringLiteral("-rec"), rec)
        .Add(QStringLiteral("-instnum"), instance)
        .Text();
}

// Carries no "-moncnt", "-instnum" or "-active"; ReadMonitorInfo on such a line leaves those three
// fields as they were.
QString StartMonitorLine(const QString& rec, const MonitorInfo& info)
{
    CNetMessage m(QStringLiteral("StartMonitor"));
    m.Add(QStringLiteral("-rec"), rec).Add(QStringLiteral("-monitor"), info.monitor);
    return mmAddSettings(m, info).Text();
}

QString StopMonitorLine(const QString& rec)
{
    return mmRecLine(QStringLiteral("StopMonitor"), rec);
}

QString ExitProcessLine(const QString& rec)
{
    return mmRecLine(QStringLiteral("ExitProcess"), rec);
}

QString ChangeMonInfoLine()
{
    return QStringLiteral("ChangeMonInfo");
}

void ReadMonitorInfo(const CNetMessage& message, MonitorInfo& info)
{
    // Pairs each numeric option with the member it fills, through a pointer to member. A new int
    // setting needs one more row here and an Add in the builder.
    const struct
    {
        const char* key;
        int MonitorInfo::*field;
    } numbers[] = {{"-instnum", &MonitorInfo::instance},  {"-moncnt", &MonitorInfo::monitorCount},
                   {"-monitor", &MonitorInfo::monitor},   {"-intval", &MonitorInfo::interval},
                   {"-afterend", &MonitorInfo::afterEnd}, {"-view", &MonitorInfo::view},
                   {"-show", &MonitorInfo::show},         {"-select", &MonitorInfo::select},
                   {"-active", &MonitorInfo::active}};
    for (const auto& n : numbers) {
        const QString key = QLatin1String(n.key);
        if (message.Has(key))
            info.*(n.field) = int(message.IntValue(key));
    }
    // The id list is a QString, so it cannot stand in the table of int members.
    if (message.Has(QStringLiteral("-idlist")))
        info.idList = message.Value(QStringLiteral("-idlist"));
}

// "pc1/4711" gives "pc1", and "pc1" stays "pc1", so an instance and a free slot of one computer
// yield the same key.
QString ComputerOf(const QString& instance)
{
    const qsizetype slash = instance.indexOf(QLatin1Char('/'));
    return slash < 0 ? instance : instance.left(slash);
}

}  // namespace zor::monitors
