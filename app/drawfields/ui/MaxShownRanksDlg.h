#pragma once
#include "ui/UiOnly.h"
// "Max. angezeigte Platzierungen": a box for all placings and a field for the
// highest rank the winner list shows, kept in step by CShownRanksChoice.

#include "drawfields/SettingsChoices.h"
#include "competitions/RuleSetChoice.h"
#include "ui/Dialog.h"

namespace zor {
class QtUiPort;
}

class CMaxShownRanksDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CMaxShownRanksDlg(QWidget* parent = nullptr);

    int m_nRanks = CShownRanksChoice::kDefaultRanks;  // in and out: 999 = all

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnAllClicked();
    void OnChangeRank();
    void ShowChoice();

    CShownRanksChoice m_choice;
};

void RegisterSettingsChoiceDialogs(zor::QtUiPort& port);
