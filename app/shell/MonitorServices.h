#pragma once
// The monitors behind the network dispatch: the open monitor dialog (when
// one is open) and the monitor instance slots of this computer.

#include "shell/MonitorDialogs.h"

#include "monitors/MonitorInstances.h"

class CMonitorServices : public IMonitorDialogs
{
public:
    bool IsMonitorDialogOpen() const override;
    bool MonitorDialogStartedProcess() const override;
    void ForwardToMonitorDialog(const CommParam& param, const QString& line) override;
    void FillOutputList(int monitorCount) override;
    // The communication dialog is not part of the monitors.
    void RefreshComputerList() override {}

    bool GetFreeInstance(int after, int& instance) override;
    bool ReadInstance(int instance, MonitorInfo& info, const QString& path) override;
    bool GetFreeMonitor(int wanted, int count, int instance, int& monitor) override;
    bool SetMonitor(int instance, int monitor) override;
    bool WriteOwnInstance(const MonitorInfo& info, const QString& path) override;
    bool SetProcessID(int instance, qint64 processId) override;

private:
    CMonitorInstances m_slots;
};
