#pragma once
#include "ui/UiOnly.h"
// The competition configuration dialog: how one competition is played (its
// play system in one or two stages, winning sets, deviation, take-over, loser
// rounds, placement games). The caller positions m_pCompSet on the record;
// the dialog writes it on OK (see CCompConfRecord) and the caller publishes.
// CIndivCompConfDlg serves individual tournaments, CTeamCompConfDlg team
// tournaments with the team play system and the team kind.

#include "competitions/config/CompConfChoice.h"
#include "competitions/config/ui/CompConfRow.h"
#include "ui/Dialog.h"

#include <QList>
#include <QStringList>

class CCompetitionsSet;
class CZorDoc;

namespace zor::compconf {

class CCompConfDlg : public CDialog
{
    Q_OBJECT
public:
    CCompConfDlg(unsigned templateId, CZorDoc* doc, bool individual, QWidget* parent = nullptr);

    CCompetitionsSet* m_pCompSet = nullptr;  // null: nothing loaded and nothing saved
    bool m_bNameChoice = false;              // the name field may be edited
    bool m_bApplyFurther = false;            // "Für weitere Wettbewerbe übernehmen" after OK
    bool m_bReadOnly = false;
    int m_nShowApplyFurther = 0;  // non-zero shows the check box
    const QStringList* m_pNameList = nullptr;
    const QList<unsigned>* m_pNameIDs = nullptr;
    int m_nNameID = 0;  // value of the chosen proposal after OK
    QString m_strCompName;

    // The choice shown on opening and read on OK.
    ChoiceState m_state;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    virtual void LoadFromComp();
    virtual void FillControls();
    virtual bool SaveToComp();
    virtual void EnableOK();

    CZorDoc* m_pDoc;
    bool m_bIndividual;
    CCompConfRow m_row;
};

class CIndivCompConfDlg : public CCompConfDlg
{
    Q_OBJECT
public:
    explicit CIndivCompConfDlg(CZorDoc* doc, QWidget* parent = nullptr);

protected:
    void FillControls() override;
};

class CTeamCompConfDlg : public CCompConfDlg
{
    Q_OBJECT
public:
    explicit CTeamCompConfDlg(CZorDoc* doc, QWidget* parent = nullptr);

    int m_nPlaySystem = kNone;  // the chosen team play system's code
    int m_nTeamKind = 0;        // index of the team kind list (= TEAM_KIND_*)
    bool m_bTeamKindEditable = false;

protected:
    void LoadFromComp() override;
    void FillControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool SaveToComp() override;
    void EnableOK() override;
    void OnOK() override;

private:
    int m_nLoadedPlaySystem = kNone;
};

}  // namespace zor::compconf
