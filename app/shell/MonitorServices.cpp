/*
 * Passes the requests of the network dispatch on to the open monitor dialog, to the instance slots
 * or to a callback the frame hands in. The dialog is looked up on each call and no pointer to it
 * is kept, so it may open and close between calls.
 */
#include "shell/MonitorServices.h"

#include "monitors/OpenMonitorDialog.h"

using zor::monitors::OpenMonitorDialog;

bool CMonitorServices::IsMonitorDialogOpen() const
{
    return OpenMonitorDialog() != nullptr;
}

bool CMonitorServices::MonitorDialogStartedProcess() const
{
    return OpenMonitorDialog() && OpenMonitorDialog()->StartPending();
}

void CMonitorServices::ForwardToMonitorDialog(const CommParam& param, const QString& line)
{
    if (IOpenMonitorDialog* dialog = OpenMonitorDialog())
        dialog->OnMonitorMessage(param, line);
}

void CMonitorServices::FillOutputList(int monitorCount)
{
    if (IOpenMonitorDialog* dialog = OpenMonitorDialog())
        dialog->FillOutputList(monitorCount);
}

void CMonitorServices::RefreshComputerList()
{
    // Calling an empty std::function throws, so before a callback is set the request does nothing.
    if (m_refreshComputers)
        m_refreshComputers();
}

bool CMonitorServices::GetFreeInstance(int after, int& instance)
{
    instance = m_slots.GetFreeInstance(after);
    // A number of 0 or less counts as no free slot; instance is overwritten even then.
    return instance > 0;
}

bool CMonitorServices::ReadInstance(int instance, MonitorInfo& info, const QString& path)
{
    // A list that does not fit the file is replaced by the answer's reader; the values count.
    m_slots.ReadInstance(instance, info, path);
    return true;
}

bool CMonitorServices::GetFreeMonitor(int wanted, int count, int instance, int& monitor)
{
    monitor = m_slots.GetFreeMonitor(wanted, count, instance);
    // Reports success for whatever number the slots give; OnNewMonInfo hands it straight to
    // SetMonitor.
    return true;
}

bool CMonitorServices::SetMonitor(int instance, int monitor)
{
    return m_slots.SetMonitor(instance, monitor);
}

bool CMonitorServices::WriteOwnInstance(const MonitorInfo& info, const QString& path)
{
    return m_slots.WriteOwnInstance(info, path);
}

bool CMonitorServices::SetProcessID(int instance, qint64 processId)
{
    return m_slots.SetProcessID(instance, processId);
}
