/*
 * Keeps numbered slots in the current user's settings and ties each to a process by its id and
 * start mark. OwnInstance looks for the slot of the running process and only when it finds none
 * takes the lock, looks again and claims a free one. ReadOwnInstance and WriteOwnInstance go
 * through it before they move the settings. Claim and settings are written by different methods,
 * so saving settings leaves the claim alone. GetFreeInstance and SetProcessID take no lock
 * themselves; finding and claiming are one step only under the lock OwnInstance holds.
 */
#include "monitors/MonitorInstances.h"

#include "foundation/util/Registry.h"
#include "port/UiPort.h"
#include "registry/RegStore.h"
#include "runtime/Program.h"
#include "runtime/SystemErrors.h"
#include "stringids/monitors.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <algorithm>

using namespace zor::monitors;

namespace {

const QString miMonitorKey = QStringLiteral("ViewMonitor");
const QString miProcessId = QStringLiteral("ProcessID");
const QString miProcessStart = QStringLiteral("ProcessStart");

// The program says it once while the lock stays out of reach, and again
// after it was taken once more.
struct miLockReport
{
    static constexpr zor::ProgramState kState = zor::ProgramState::MonitorLockReport;
    bool reported = false;
};

// Held while a slot is found and taken.
class miSlotLock
{
public:
    explicit miSlotLock(int waitMs) : m_file(preparedPath())
    {
        // A lock left by an ended process is taken over at once; one of a
        // running instance only after this long.
        m_file.setStaleLockTime(30 * 1000);
        m_locked = m_file.tryLock(waitMs);
        // The flag belongs to the program and not to this object, which lives for one attempt;
        // kept here, it would be lost and each failed attempt would show the message again.
        bool& reported = zor::CProgram::Current().Own<miLockReport>().reported;
        if (m_locked) {
            reported = false;
        } else if (!reported) {
            reported = true;
            AfxMessageBox(IDS_MON_SLOTS_LOCKED, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    bool Locked() const { return m_locked; }

private:
    static QString preparedPath()
    {
        // QLockFile does not create missing folders, so without this step the lock could not be
        // taken before the settings folder exists.
        const QString path = CMonitorInstances::LockFilePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        return path;
    }

    // Its destructor releases the lock, so the lock lasts exactly as long as the miSlotLock object
    // is in scope.
    QLockFile m_file;
    bool m_locked = false;
};

int miProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    CRegistry reg;
    return int(reg.GetProfileInt(section, entry, defaultValue));
}

}  // namespace

// The table is kept as a reference, so one passed in must outlive this object.
CMonitorInstances::CMonitorInstances(IProcessTable* table, int lockWaitMs)
    : m_table(table ? *table : ProcessTable()), m_lockWaitMs(lockWaitMs)
{}

QString CMonitorInstances::LockFilePath()
{
    return zor::RegStore::Hive(zor::RegHive::CurrentUser).FilePath() + QStringLiteral(".slots.lock");
}

QString CMonitorInstances::SlotSection(int n)
{
    return miMonitorKey + QStringLiteral("\\Instance") + QString::number(n);
}

QList<int> CMonitorInstances::GetInstanceNumbers() const
{
    QList<int> numbers;
    CRegistry key;
    if (key.OpenAppKey(false, miMonitorKey, HKEY_CURRENT_USER) != 0)
        return numbers;
    QStringList names;
    key.RegGetSubKeys(names);
    // Seven digits at most keep toInt from overflowing. A leading zero is refused because
    // "Instance01" would become slot 1, whose section is "Instance1", a different key.
    static const QRegularExpression pattern(QStringLiteral("^Instance([1-9][0-9]{0,6})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : std::as_const(names)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch() && !numbers.contains(m.captured(1).toInt()))
            numbers << m.captured(1).toInt();
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

qint64 CMonitorInstances::GetProcessID(int n) const
{
    return miProfileInt(SlotSection(n), miProcessId, 0);
}

bool CMonitorInstances::IsTaken(int n) const
{
    const qint64 pid = GetProcessID(n);
    if (pid <= 0)
        return false;
    // An empty mark is read as "no such process". Otherwise it is compared with the stored one: if
    // the slot holds id 4000 with mark A and process 4000 now has mark B, the id was given out
    // again and the slot is free.
    const QString running = m_table.StartMark(pid);
    if (running.isEmpty())
        return false;
    CRegistry reg;
    const QString stored = reg.GetProfileString(SlotSection(n), miProcessStart);
    // A slot written without a mark counts as taken while its id runs.
    return stored.isEmpty() || stored == running;
}

int CMonitorInstances::FindByProcessID(qint64 pid) const
{
    if (pid <= 0)
        return 0;
    for (int n : GetInstanceNumbers())
        if (GetProcessID(n) == pid && IsTaken(n))
            return n;
    return 0;
}

// Gaps in the numbering are not filled: with slots 1 (taken), 2 (free) and 4 (taken), after = 0
// gives 2 and after = 2 gives 5, not 3. The number is only proposed; it is claimed by
// SetProcessID, and a number past the highest has no section yet.
int CMonitorInstances::GetFreeInstance(int after)
{
    const QList<int> numbers = GetInstanceNumbers();
    for (int n : numbers) {
        if (n <= after)
            continue;
        if (GetProcessID(n) == 0)
            return n;
        if (!IsTaken(n)) {
            SetProcessID(n, 0);
            return n;
        }
    }
    const int highest = numbers.isEmpty() ? 0 : numbers.back();
    return std::max(highest, after) + 1;
}

bool CMonitorInstances::SetProcessID(int n, qint64 pid)
{
    if (n <= 0)
        return false;
    CRegistry reg;
    const QString section = SlotSection(n);
    // Freeing a slot writes an empty mark along with the 0, so no mark of the former process stays
    // behind. The mark is written only when the id could be.
    return reg.WriteProfileInt(section, miProcessId, int(pid)) &&
           reg.WriteProfileString(section, miProcessStart, pid > 0 ? m_table.StartMark(pid) : QString());
}

bool CMonitorInstances::SetMonitor(int n, int monitor)
{
    CRegistry reg;
    return n > 0 && reg.WriteProfileInt(SlotSection(n), QStringLiteral("Monitor"), monitor);
}

bool CMonitorInstances::ReadInstance(int n, MonitorInfo& info, const QString& path) const
{
    // One read of the whole slot, as it is written in one: another instance writing it meanwhile is seen
    // wholly or not at all.
    QList<zor::RegValue> values;
    zor::RegStore::Hive(zor::RegHive::CurrentUser).EnumValues(CRegistry().AppKeyPath(SlotSection(n)), values);
    // Name and type must both fit: a value stored under the right name with another type counts as
    // missing, and the fallback is used.
    const auto find = [&values](const char* name, unsigned long type) -> const zor::RegValue* {
        for (const zor::RegValue& v : values)
            if (v.type == type && v.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return &v;
        return nullptr;
    };
    const auto number = [&find](const char* name, int fallback) {
        const zor::RegValue* v = find(name, REG_DWORD);
        return v ? int(v->dword) : fallback;
    };
    const auto text = [&find](const char* name) {
        const zor::RegValue* v = find(name, REG_SZ);
        return v ? v->text : QString();
    };
    info.instance = n;
    info.monitor = number("Monitor", 0);
    info.show = number("ShowFlags", kDefaultShowFlags);
    info.interval = number("TimeInterval", kDefaultInterval);
    info.view = number("PlanSizeDisplay", kDefaultViewSize);
    info.select = number("SelectMode", 0);
    info.afterEnd = number("TimeAfterEnd", kDefaultAfterEnd);
    info.idList = text("CompetitionIDs");
    const QString database = text("Database");
    if (path.isEmpty())
        return true;
    // info is already filled here, so a false result still leaves the slot's settings in it. The
    // path is compared exactly, including case, so another spelling of the same file does not
    // match.
    return database == path && info.select < 0;
}

bool CMonitorInstances::WriteInstance(int n, const MonitorInfo& info, const QString& path)
{
    if (n <= 0)
        return false;
    // One write for the whole slot: another instance never reads half of it.
    const QString key = CRegistry().AppKeyPath(SlotSection(n));
    const auto dword = [](const char* name, int value) {
        return zor::RegValue::Dword(QString::fromLatin1(name), quint32(value));
    };
    zor::RegStore& store = zor::RegStore::Hive(zor::RegHive::CurrentUser);
    // The values are written only once the key exists. Process id and start mark are not among
    // them, which keeps the slot with its process.
    return store.CreateKey(key) == ERROR_SUCCESS &&
           store.SetValues(key, {dword("Monitor", info.monitor), dword("ShowFlags", info.show),
                                 dword("TimeInterval", info.interval), dword("PlanSizeDisplay", info.view),
                                 dword("TimeAfterEnd", info.afterEnd), dword("SelectMode", info.select),
                                 zor::RegValue::String(QStringLiteral("CompetitionIDs"), info.idList),
                                 zor::RegValue::String(QStringLiteral("Database"), path)}) == ERROR_SUCCESS;
}

int CMonitorInstances::OwnInstance()
{
    const qint64 own = m_table.CurrentProcessId();
    // The slot this process holds is found without the lock: no other instance takes the slot of a
    // running process. Only taking a slot needs the lock.
    if (const int n = FindByProcessID(own))
        return n;
    miSlotLock lock(m_lockWaitMs);
    if (!lock.Locked())
        return 0;
    // The first look ran without the lock, so it is repeated before claiming; a claim made for
    // this process in between would otherwise leave it with two slots.
    if (const int n = FindByProcessID(own))
        return n;
    // The lock is held until the return. If it were released between finding and claiming, two
    // instances could choose the same number.
    const int n = GetFreeInstance(0);
    return SetProcessID(n, own) ? n : 0;
}

int CMonitorInstances::ReadOwnInstance(MonitorInfo& info, const QString& path)
{
    const int n = OwnInstance();
    // With n = 0 this reads section "Instance0", which SetProcessID, SetMonitor and WriteInstance
    // refuse to write, so info normally gets the defaults.
    const bool matches = ReadInstance(n, info, path);
    return n > 0 && matches ? n : 0;
}

bool CMonitorInstances::WriteOwnInstance(const MonitorInfo& info, const QString& path)
{
    const int n = OwnInstance();
    return n > 0 && WriteInstance(n, info, path);
}

int CMonitorInstances::GetFreeMonitor(int wanted, int count, int n) const
{
    const QList<int> numbers = GetInstanceNumbers();
    if (numbers.isEmpty())
        return 1;
    // Monitors of the other slots (a slot without a value counts as the main monitor).
    QList<int> used;
    // Each existing slot but n counts, whether or not its process still runs. With wanted = 2,
    // count = 3 and the others on 1 and 2, the result is 3.
    for (int slot : numbers)
        if (slot != n)
            used << miProfileInt(SlotSection(slot), QStringLiteral("Monitor"), 1);
    if (!used.contains(wanted))
        return wanted;
    for (int m = 1; m <= count; ++m)
        if (!used.contains(m))
            return m;
    return wanted;  // every monitor is in use
}
