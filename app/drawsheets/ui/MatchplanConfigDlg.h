#pragma once
#include "ui/UiOnly.h"
// "Konfiguration der Spielpläne für 100%-Darstellung" (standard) and
// "Erweiterte Konfiguration der Spielpläne für 100%-Darstellung" (extended):
// plan type, entry kind and device choose one of the 36 layout sets, whose
// page is shown in the tab area. The state and the writing are
// CMatchplanConfig's; this class shows the pages and the buttons.

#include "drawsheets/MatchplanConfig.h"

#include "ui/Dialog.h"

#include <QPointer>
#include <array>

class CMatchplanConfigPage;
class CTabCtrl;

class CMatchplanConfigDlg : public CDialog
{
    Q_OBJECT
public:
    CMatchplanConfigDlg(bool extended, QWidget* parent = nullptr);
    ~CMatchplanConfigDlg() override;

    // The choice before the dialog opens (plan type, kind index 0-2, device 0-2) and after.
    int m_plan = 0;
    int m_kindIndex = 0;
    int m_device = 0;
    // Redrawn after each "Übernehmen" (the draw-sheet view when one is open).
    QPointer<QWidget> m_owner;

    zor::drawsheets::CMatchplanConfig& Config() { return m_config; }
    CMatchplanConfigPage* CurrentPage() const;

    // Standard first; "Erweitert..." and "Reduziert..." switch with the same choice.
    static void Run(int plan, int kindIndex, int device, QWidget* owner, QWidget* parent);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnChoice();
    void OnApply();
    void OnReset();
    void OnInitialise();
    void OnCopy();
    void OnPaste();
    void OnForAll();
    void OnSwitchMode(int code);
    void ShowPage(int slot);
    void UpdateButtons();
    void Finish(int code);

    zor::drawsheets::CMatchplanConfig m_config;
    CTabCtrl* m_tab = nullptr;
    std::array<CMatchplanConfigPage*, zor::drawsheets::CMatchplanConfig::kSlots> m_pages{};
    bool m_choosing = false;
};
