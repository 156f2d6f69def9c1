#pragma once
#include "ui/UiOnly.h"
// "Zusatzparameter für Mannschafts-Wettbewerbe": the kind of teams and the
// tables per team match of the tournament, and the user's rules for team
// matches without doubles and for their end. Without a document only the
// user's rules are shown and stored.

#include "competitions/config/TeamKindConf.h"
#include "ui/Dialog.h"

class CItemList;
class CZorDoc;

namespace zor::compconf {

class CTeamKindConfDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CTeamKindConfDlg(CZorDoc* doc, QWidget* parent = nullptr);

    TeamKindValues m_values;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnNoDoubles();

    CZorDoc* m_pDoc;
};

// "Leere Spielbögen drucken": one team play system out of the caller's list.
class CPlaySystemDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPlaySystemDlg(QWidget* parent = nullptr);

    const CItemList* m_pPlaySystems = nullptr;  // name and code of each system
    int m_nPlaySystem = 0;                      // preselection; the choice after OK

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace zor::compconf
