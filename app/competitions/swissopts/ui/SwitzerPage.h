#pragma once
#include "ui/UiOnly.h"
// Tab 5 of the options sheet, "Schweizer System": the rule family, the draw
// control, the order of entrants with equal wins, the tie-break criteria and
// the table assignment of Swiss rounds. CSwissRulesModel holds the controls'
// logic; the page mirrors it. CIndivSwitzerPage (IDD_SWISS_INDIVIDUAL_PAGE) and
// CTeamSwitzerPage (IDD_SWISS_TEAM_PAGE) differ only in the criteria boxes.

#include "competitions/swissopts/SwissRulesModel.h"
#include "competitions/swissopts/SwissRulesPeer.h"
#include "kit/ui/OptionsPage.h"

class CSwitzerPage : public COptionsPage, public ISwissRulesPeer
{
    Q_OBJECT
public:
    CSwitzerPage(unsigned templateId, bool team, CZorDoc* doc, COptionsDlg* sheet);

    bool SaveOptions() override;
    void LoadOptions(int source) override;
    void ResetOptions(bool notifyNow) override;

    void SelectRules(int code) override;
    void SetAutoDraw(bool automatic) override;

    // The word the controls give now.
    int RuleWord();
    // The word and table assignment read when the page opened (or was reset).
    int InitialRuleWord() const { return m_nInitialWord; }
    const zor::swiss::CSwissRulesModel& Model() const { return m_model; }

protected:
    bool OnInitDialog() override;

private:
    void ReadInitialValues();
    void ShowModel();
    void ReadControls();
    void OnFamilyClicked(int family);
    void OnBoxClicked(int box);
    void OnDrawClicked();
    // The draw options page of the same sheet, when it is there.
    ISwissRulesPeer* Peer() const;

    zor::swiss::CSwissRulesModel m_model;
    int m_nInitialWord = 0;
    int m_nRandomTable = 1;
    int m_nInitialRandomTable = 1;
    bool m_bShowing = false;
};

class CIndivSwitzerPage : public CSwitzerPage
{
    Q_OBJECT
public:
    CIndivSwitzerPage(CZorDoc* doc, COptionsDlg* sheet);
};

class CTeamSwitzerPage : public CSwitzerPage
{
    Q_OBJECT
public:
    CTeamSwitzerPage(CZorDoc* doc, COptionsDlg* sheet);
};

namespace zor::swiss {

// The sheet's tab of these pages.
constexpr int kOptionsTab = 5;
// The tab of the draw options page, which shows the family and the draw control as well.
constexpr int kDrawOptionsTab = 1;

// Registers both pages on tab 5 for individual and team tournaments.
void RegisterSwissOptionsPages();

}  // namespace zor::swiss
