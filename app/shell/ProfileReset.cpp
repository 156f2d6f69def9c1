/*
 * Clears saved settings below the program's key of the current user, section by section. Both
 * resets list the section names first, then decide by name whether a section is deleted whole,
 * thinned out or left alone. The monitor section goes through a shared helper that asks the
 * running callback about the process id stored in each slot. Only a failure to open or list the
 * top key makes a reset return false; failures further down are not reported.
 */
#include "shell/ProfileReset.h"

#include "foundation/util/Registry.h"

#include <QRegularExpression>
#include <QStringList>

#include <signal.h>
#include <sys/types.h>
#include <cerrno>

namespace zor::shell {

namespace {

const QString kMonitor = QStringLiteral("ViewMonitor");

// Deletes the monitor section except the slots of running instances.
void ResetMonitorSlots(CRegistry& product, const ProcessRunning& running)
{
    CRegistry monitor;
    if (monitor.OpenAppKey(true, kMonitor, HKEY_CURRENT_USER) != 0)
        return;
    QStringList instances;
    monitor.RegGetSubKeys(instances);
    // One kept slot is enough to spare the section itself, since deleting its tree would take the
    // slot along.
    bool kept = false;
    static const QRegularExpression pattern(QStringLiteral("^Instance\\d+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& instance : instances) {
        // Subkeys with other names, such as "Instance" without a number, are deleted without a
        // process check.
        if (pattern.match(instance).hasMatch()) {
            CRegistry s;
            if (s.OpenAppKey(false, kMonitor + QLatin1Char('\\') + instance, HKEY_CURRENT_USER) == 0) {
                // A slot without a stored id reads as 0 and counts as not running.
                const long pid = s.RegGetLongValue(QStringLiteral("ProcessID"), 0L);
                if (pid > 0 && running(pid)) {
                    kept = true;
                    continue;
                }
            }
        }
        monitor.DeleteTree(instance);
    }
    // The helper's own key is closed before the section is deleted through its parent.
    monitor.CloseKey();
    if (!kept)
        product.DeleteTree(kMonitor);
}

void DeleteValuesWhere(const QString& section, const std::function<bool(const QString&)>& match)
{
    CRegistry key;
    if (key.OpenAppKey(true, section, HKEY_CURRENT_USER) != 0)
        return;
    // Names are collected before the first deletion, so removing values cannot disturb the
    // listing.
    QStringList names;
    key.RegGetValueNames(names);
    for (const QString& name : names)
        if (match(name))
            key.RegDeleteValue(name);
}

void DeleteSubKeys(const QString& section)
{
    CRegistry key;
    if (key.OpenAppKey(true, section, HKEY_CURRENT_USER) != 0)
        return;
    QStringList names;
    key.RegGetSubKeys(names);
    for (const QString& name : names)
        key.DeleteTree(name);
}

}  // namespace

bool IsProcessRunning(long long pid)
{
    // For kill, 0 and negative numbers address process groups, not one process.
    if (pid <= 0)
        return false;
    // Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists but
    // may not be signalled by this user, so it counts as running.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool ResetWindowSettings(const ProcessRunning& running)
{
    CRegistry product;
    if (product.OpenAppKey(true, QString(), HKEY_CURRENT_USER) != 0)
        return false;
    QStringList sections;
    if (!product.RegGetSubKeys(sections))
        return false;
    for (const QString& name : sections) {
        if (name == QLatin1String("ViewClubs") || name == QLatin1String("ViewEvaluation")) {
            DeleteValuesWhere(name, [](const QString& value) {
                return value.contains(QLatin1String("Width")) || value == QLatin1String("HiddenColumns") ||
                       value == QLatin1String("StandardColumns") || value == QLatin1String("SpecColumnsCode") ||
                       value == QLatin1String("ColumnSequence");
            });
        } else if (name == QLatin1String("ViewMatches") || name == QLatin1String("ViewMatchPlan") ||
                   name == QLatin1String("ViewTeamMatches")) {
            DeleteSubKeys(name);
            // Besides its subkeys, this section loses just these three values; its other values
            // stay.
            if (name == QLatin1String("ViewMatchPlan"))
                DeleteValuesWhere(name, [](const QString& value) {
                    return value == QLatin1String("ChangeForAll") || value == QLatin1String("PlanSizeDisplay") ||
                           value == QLatin1String("PlanSizePrinter");
                });
        } else if (name == QLatin1String("ViewPlayers")) {
            // This branch and the monitor branch must come before the substring test below,
            // because both names contain "View" and would be deleted whole.
            continue;
        } else if (name.compare(kMonitor, Qt::CaseInsensitive) == 0) {
            ResetMonitorSlots(product, running);
        } else if (name.contains(QLatin1String("Dialog")) || name.contains(QLatin1String("Frame")) ||
                   name.contains(QLatin1String("View"))) {
            product.DeleteTree(name);
        }
    }
    return true;
}

bool ResetAllParameters(const ProcessRunning& running)
{
    CRegistry product;
    if (product.OpenAppKey(true, QString(), HKEY_CURRENT_USER) != 0)
        return false;
    QStringList sections;
    if (!product.RegGetSubKeys(sections))
        return false;
    const QString settings = QStringLiteral("Settings");
    const QStringList keep = {QStringLiteral("ZorLocalPath"), QStringLiteral("ComputerNumber")};
    for (const QString& name : sections) {
        if (name.compare(kMonitor, Qt::CaseInsensitive) == 0) {
            ResetMonitorSlots(product, running);
        } else if (name.compare(settings, Qt::CaseInsensitive) == 0) {
            DeleteSubKeys(name);
            // The section is emptied rather than deleted so that the values in keep survive; their
            // names are compared without regard to case.
            DeleteValuesWhere(name,
                              [&keep](const QString& value) { return !keep.contains(value, Qt::CaseInsensitive); });
        } else {
            product.DeleteTree(name);
        }
    }
    return true;
}

}  // namespace zor::shell
