#pragma once
#include "ui/UiOnly.h"
// What the tournament document needs of the program window, answered by the
// application and its main frame.

#include "document/DocServices.h"

class CZorApp;

class ShellServices : public CDocServices
{
public:
    explicit ShellServices(CZorApp& app) : m_app(app) {}

    bool IsMergeMode() const override;
    bool MergeTournamentFiles(CZorDoc* doc, const QString& path) override;
    QString GetDefaultFolder() const override;
    void SetDefaultFolder(const QString& folder) override;
    bool HasMainFrame() const override;
    void FillMonitorInfo(MonitorInfo& info) override;
    void LoadViewToolBar(unsigned toolBarId) override;
    void ShowStartupWindow() override;
    void ShowTourneyForm() override;
    CZorDoc* GetActiveDocument() const override;

private:
    CZorApp& m_app;
};
