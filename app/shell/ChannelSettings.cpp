/*
 * Stores the channel's settings in the profile section "Communication" and checks ports typed by
 * the user. Ports are kept as one string with ";" after each: Read splits it into rows,
 * ValidatePort brings a typed row into plain decimal form, and PortNumbers turns the rows into
 * integers. The methods keep no state between calls, so a changed value counts as stored only
 * after Save or one of the two Write methods.
 */
#include "shell/ChannelSettings.h"

#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/netdialogs.h"

namespace zor::shell {

namespace {
const QString kCsSection = QStringLiteral("Communication");
}  // namespace

ChannelValues CChannelSettings::Read()
{
    CRegistry reg;
    ChannelValues v;
    v.delay = int(reg.GetProfileInt(kCsSection, QStringLiteral("DelayTime"), 5000));
    v.autoStart = reg.GetProfileInt(kCsSection, QStringLiteral("AutoStart"), 0) != 0;
    v.showComputerList = reg.GetProfileInt(kCsSection, QStringLiteral("ShowComputerList"), 0) != 0;
    const QString ports = reg.GetProfileString(kCsSection, QStringLiteral("Ports"), QStringLiteral("1201"));
    // Save also ends the last port with ";", so "1201;1202;" splits into "1201", "1202" and an
    // empty part, which is skipped.
    for (const QString& part : ports.split(QLatin1Char(';'))) {
        const QString port = part.trimmed();
        if (!port.isEmpty())
            v.ports << port;
    }
    return v;
}

// values.showComputerList is not written here; WriteShowComputerList stores that setting on its
// own.
void CChannelSettings::Save(const ChannelValues& values)
{
    CRegistry reg;
    reg.WriteProfileInt(kCsSection, QStringLiteral("DelayTime"), values.delay);
    reg.WriteProfileInt(kCsSection, QStringLiteral("AutoStart"), values.autoStart ? 1 : 0);
    QString ports;
    for (const QString& port : values.ports)
        ports += port + QLatin1Char(';');
    reg.WriteProfileString(kCsSection, QStringLiteral("Ports"), ports);
}

void CChannelSettings::WriteAutoStart(bool on)
{
    CRegistry().WriteProfileInt(kCsSection, QStringLiteral("AutoStart"), on ? 1 : 0);
}

void CChannelSettings::WriteShowComputerList(bool on)
{
    CRegistry().WriteProfileInt(kCsSection, QStringLiteral("ShowComputerList"), on ? 1 : 0);
}

QStringList CChannelSettings::OfferedPorts()
{
    QStringList ports;
    for (int p = 1201; p <= 1210; ++p)
        ports << QString::number(p);
    return ports;
}

// text is changed only on success; after a refusal it still holds what the user typed.
int CChannelSettings::ValidatePort(QString& text, const QStringList& otherRows)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        AfxMessageBox(IDS_PORT_MISSING, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    // Checked by hand because toLongLong would also take a sign, as in "+1202".
    bool digits = true;
    for (QChar c : typed)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // A value above the last port would wrap at the socket: refused like any other bad port.
    bool ok = false;
    // Any 18 digits fit into a qlonglong; a longer text leaves ok false and is refused below.
    const qlonglong value = digits && typed.size() <= 18 ? typed.toLongLong(&ok) : 0;
    if (!digits || !ok || value <= 0 || value > kMaxPort) {
        AfxMessageBox(zor::LoadString(IDS_PORT_ILLEGAL).arg(typed), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    // Compared by value, so "01202" is not taken beside "1202".
    const QString normal = QString::number(value);
    bool listed = false;
    for (const QString& row : otherRows)
        listed = listed || row.trimmed() == normal || row.trimmed() == typed;
    if (listed) {
        AfxMessageBox(zor::LoadString(IDS_PORT_EXISTS).arg(typed), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    text = normal;
    return 0;
}

QList<int> CChannelSettings::PortNumbers(const QStringList& rows)
{
    // Rows that are no valid port are dropped silently: "1201", "abc", "70000" gives just 1201, so
    // positions need not match the rows.
    QList<int> ports;
    for (const QString& row : rows) {
        bool ok = false;
        const int port = row.trimmed().toInt(&ok);
        if (ok && port > 0 && port <= kMaxPort)
            ports << port;
    }
    return ports;
}

}  // namespace zor::shell
