#pragma once
// The monitors behind the network dispatch: the open monitor dialog (when
// one is open) and the monitor instance slots of this computer.

#include "shell/MonitorDialogs.h"

#include "monitors/MonitorInstances.h"

#include <functional>

class CMonitorServices : public IMonitorDialogs
{
public:
    bool IsMonitorDialogOpen() const override;
    bool MonitorDialogStartedProcess() const override;
    void ForwardToMonitorDialog(const CommParam& param, const QString& line) override;
    void FillOutputList(int monitorCount) override;
    // The communication dialog is the frame's (UI code): it hands in how to refresh its list.
    void RefreshComputerList() override;
    void SetComputerListRefresh(std::function<void()> refresh) { m_refreshComputers = std::move(refresh); }

    bool GetFreeInstance(int after, int& instance) override;
    bool ReadInstance(int instance, MonitorInfo& info, const QString& path) override;
    bool GetFreeMonitor(int wanted, int count, int instance, int& monitor) override;
    bool SetMonitor(int instance, int monitor) override;
    bool WriteOwnInstance(const MonitorInfo& info, const QString& path) override;
    bool SetProcessID(int instance, qint64 processId) override;

private:
    CMonitorInstances m_slots;
    std::function<void()> m_refreshComputers;
};
