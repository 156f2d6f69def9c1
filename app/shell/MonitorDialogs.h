#pragma once
// The monitor side of the network dispatch: the monitor dialog and the
// communication dialog while they are open, and the per-user monitor instance
// slots ("ViewMonitor\Instance%d"). They come with the draw-sheet and monitor
// part of the program, which implements this interface; until then
// CMonitorDialogsNotBuilt stands in.

#include <QString>

struct CommParam;
struct MonitorInfo;

class IMonitorDialogs
{
public:
    virtual ~IMonitorDialogs() = default;

    // The monitor dialog: whether it is open, whether it has just started a
    // program instance, a received message handed to it, and its list of
    // output devices rebuilt for this computer's monitor count.
    virtual bool IsMonitorDialogOpen() const = 0;
    virtual bool MonitorDialogStartedProcess() const = 0;
    virtual void ForwardToMonitorDialog(const CommParam& param, const QString& line) = 0;
    virtual void FillOutputList(int monitorCount) = 0;
    // The open communication dialog refreshes its computer list; nothing when none is open.
    virtual void RefreshComputerList() = 0;

    // Monitor instance slots. Each returns false when it could not do its work.
    // The first instance number after `after` that is free (an ended process's slot is cleared).
    virtual bool GetFreeInstance(int after, int& instance) = 0;
    // Reads a slot's settings for the tournament file at path.
    virtual bool ReadInstance(int instance, MonitorInfo& info, const QString& path) = 0;
    // The wanted monitor unless another instance uses it, else the lowest free of 1 to count.
    virtual bool GetFreeMonitor(int wanted, int count, int instance, int& monitor) = 0;
    virtual bool SetMonitor(int instance, int monitor) = 0;
    // Stores the settings in this process's slot for the tournament file at path.
    virtual bool WriteOwnInstance(const MonitorInfo& info, const QString& path) = 0;
    virtual bool SetProcessID(int instance, qint64 processId) = 0;
};

// No monitor or communication dialog exists yet, so none is ever open; the
// slots say that they are not built (zor::ServiceNotBuilt) and fail.
class CMonitorDialogsNotBuilt : public IMonitorDialogs
{
public:
    bool IsMonitorDialogOpen() const override { return false; }
    bool MonitorDialogStartedProcess() const override { return false; }
    void ForwardToMonitorDialog(const CommParam& param, const QString& line) override;
    void FillOutputList(int monitorCount) override;
    void RefreshComputerList() override {}

    bool GetFreeInstance(int after, int& instance) override;
    bool ReadInstance(int instance, MonitorInfo& info, const QString& path) override;
    bool GetFreeMonitor(int wanted, int count, int instance, int& monitor) override;
    bool SetMonitor(int instance, int monitor) override;
    bool WriteOwnInstance(const MonitorInfo& info, const QString& path) override;
    bool SetProcessID(int instance, qint64 processId) override;
};
