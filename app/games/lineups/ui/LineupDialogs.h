#pragma once
#include "ui/UiOnly.h"
// The line-up dialogs: the common base of every line-up list (rows,
// drop-downs, typed names, deletion), "Mannschaftsaufstellung" (300) for one
// team and "Mannschaftsspielaufruf" (301) for a team match. They show and
// read the lists; the rules and the writing are done by CLineupSide,
// CTeamLineupEditor and CTeamMatchCall.

#include "foundation/controls/RepListCtrl.h"
#include "games/lineups/ui/LineupListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "games/lineups/TeamLineupEditor.h"
#include "games/lineups/TeamMatchCall.h"
#include "kit/ui/ResizeDlg.h"

class CViewBase;
class CZorDocument;

namespace zor {
class QtUiPort;
}

class CTeamSelParentDlg : public CResizeDlg, public IRepListListener
{
    Q_OBJECT
public:
    CTeamSelParentDlg(unsigned templateId, CZorDocument* doc, QWidget* parent);

protected:
    // The side a list shows, null for an unknown list.
    virtual zor::lineups::CLineupSide* SideOf(CRepListCtrl* list) = 0;
    virtual bool NoDoubles() const = 0;
    // Re-check and enable OK.
    virtual void UpdateOK() = 0;
    // A list's rows changed by the user.
    virtual void OnLineupEdited(CRepListCtrl*) {}

    // Columns "Spieler", "Name", "TTR-Wert".
    void SetupList(CLineupListCtrl& list, int nameWidth, unsigned basicId);
    // One row per position with its label; then the players.
    void FillRows(CRepListCtrl& list, const zor::lineups::CLineupSide& side, short groupCode, char letter);
    void ShowPlayers(CRepListCtrl& list, const zor::lineups::CLineupSide& side);
    // Column "Name" takes what the other columns leave.
    static void FitNameColumn(CRepListCtrl& list);

    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    int OnQueryDelete(CRepListCtrl* list, int row, long id) override;

    CZorDocument* m_pDoc;
};

class CTeamSelectionDlg : public CTeamSelParentDlg
{
    Q_OBJECT
public:
    CTeamSelectionDlg(CZorDocument* doc, CViewBase* sender, QWidget* parent = nullptr);

    // Reads the team; false when it or the play system is unknown.
    bool Load(long teamID, int playSystem);
    // 1-based place among the edited teams and their number.
    void InitParams(int index, int count);

    zor::lineups::CTeamLineupEditor& Editor() { return m_editor; }
    CLineupListCtrl& List() { return m_list; }
    // Shows the line-up again and re-checks it (after a change from outside the list).
    void Refresh();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override;

    zor::lineups::CLineupSide* SideOf(CRepListCtrl* list) override;
    bool NoDoubles() const override { return m_editor.NoDoubles(); }
    void UpdateOK() override;

private:
    void OnStep(int result);

    zor::lineups::CTeamLineupEditor m_editor;
    CLineupListCtrl m_list;
    int m_index = 1;
    int m_count = 1;
};

class CCallTeamMatchDlg : public CTeamSelParentDlg
{
    Q_OBJECT
public:
    CCallTeamMatchDlg(CZorDocument* doc, CViewBase* sender, QWidget* parent = nullptr);

    // Reads the team match; false when the dialog must not open (after its message).
    bool Load(long teamMatchID);

    zor::lineups::CTeamMatchCall& Call() { return m_call; }
    CLineupListCtrl& List(int side) { return side == 0 ? m_listA : m_listB; }
    // Shows both line-ups again and re-checks them.
    void Refresh();
    bool m_bPrintSheet = false;
    bool m_bCalled = false;

protected:
    // A dialog built on this one (the match sheet) with its own template,
    // working on a calling it owns.
    CCallTeamMatchDlg(unsigned templateId, zor::lineups::CTeamMatchCall& call, CZorDocument* doc, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override;

    zor::lineups::CLineupSide* SideOf(CRepListCtrl* list) override;
    bool NoDoubles() const override { return m_call.NoDoubles(); }
    void UpdateOK() override;
    void OnLineupEdited(CRepListCtrl* list) override;

    void OnSwap();
    void OnLoadStandard(int side);
    void SaveWidths();

private:
    void OnTableChanged(int field);

    zor::lineups::CTeamMatchCall m_ownCall;
    zor::lineups::CTeamMatchCall& m_call;
    CLineupListCtrl m_listA;
    CLineupListCtrl m_listB;
    bool m_filling = false;
};

// The runners the program's UI port shows for the line-up requests and the match sheet.
void RegisterLineupDialogs(zor::QtUiPort& port);
