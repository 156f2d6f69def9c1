#pragma once
#include "ui/UiOnly.h"
// Tab 3 of the options sheet, "Spielplan": the draw-sheet settings and the
// result simulation's, and the button that opens the layout configuration.
// The values and where they live are CMatchPlanOptions'.

#include "drawsheets/MatchPlanOptions.h"
#include "kit/ui/OptionsPage.h"

class CMatchPlanOptPage : public COptionsPage
{
    Q_OBJECT
public:
    CMatchPlanOptPage(CZorDoc* doc, COptionsDlg* sheet);

    bool CheckOptions() override;
    bool SaveOptions() override;
    void LoadOptions(int source) override;
    void ResetOptions(bool notifyNow) override;

    static constexpr int kOptionsTab = 3;
    // The hint word of a reset: time plan, competitions, the game lists, tables and options.
    static constexpr long kResetHint = 0x4027C00;

    const zor::drawsheets::MatchPlanOptionValues& Shown() const { return m_shown; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ShowDependent();
    void OnConfigure();

    zor::drawsheets::MatchPlanOptionValues m_shown;
    zor::drawsheets::MatchPlanOptionValues m_initial;
};

void RegisterMatchPlanOptionsPage();
