#pragma once
#include "ui/UiOnly.h"
// "Mannschaftsspielbogen" (298): the calling dialog's line-ups above, the
// single games below with their set cells, the running result at the bottom.
// It shows and passes edits in; CMatchSheet decides and stores.

#include "games/lineups/ui/LineupDialogs.h"
#include "games/teammatch/MatchSheet.h"

#include <memory>

class QKeyEvent;

namespace zor {
class QtUiPort;
}

class CMatchSheetDlg : public CCallTeamMatchDlg
{
    Q_OBJECT
public:
    CMatchSheetDlg(CZorDocument* doc, CViewBase* sender, QWidget* parent = nullptr);
    ~CMatchSheetDlg() override;

    // Reads the match; false when the sheet must not open (after its message).
    bool Load(long teamMatchID);
    zor::teammatch::CMatchSheet& Sheet() { return *m_sheet; }
    CRepListCtrl& Games() { return m_games; }
    bool m_bOfferDelete = false;

    // The list's column of a set (1-based), of "Sätze" and of "Spiele".
    int SetColumn(int set) const { return 3 + set; }
    int SetsColumn() const { return 4 + m_sheet->SetColumns(); }
    int GamesColumn() const { return SetsColumn() + 1; }
    // Every cell and the totals again from the sheet.
    void FillGames();
    // The bar between the line-ups and the games: its centre in percent of
    // the client height ("SplitPerCent" of "DialogMatchSheet").
    int SplitPerCent() const { return m_splitPerCent; }
    QWidget* SplitBar() const { return m_splitBar; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override;
    void UpdateOK() override;
    void OnLineupEdited(CRepListCtrl* list) override;

    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    int OnQueryDelete(CRepListCtrl* list, int row, long id) override;
    void OnBeginDelete(CRepListCtrl* list) override;
    int OnCellWinSets(CRepListCtrl* list) override;
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;

private:
    CMatchSheetDlg(std::unique_ptr<zor::teammatch::CMatchSheet> sheet, CZorDocument* doc, QWidget* parent);
    void SetupGames();
    void ShowRow(int row);
    void ShowTotals();
    // OK (a decided match) and "Merken" (both line-ups valid).
    void UpdateSheetButtons();
    void OnSheetSwap();
    void OnSheetStandard(int side);
    void OnWalkOver(int side);
    void OnKeep();
    void OnDelete();
    void UpdateTeamNames();
    QList<int> SelectedGameRows() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A game row opens for typing with one click or the first key typed into the games
    // list; its players on both sides (where a player is chosen by hand, too).
    bool CanEnterGame(int row) const;
    void OpenGame(int row, int clickedColumn);
    bool OpenGameByKey(QKeyEvent* key);
    // The bar follows the mouse (client y of its centre).
    void MoveSplitter(int y);
    // "SplitPerCent" and "HiddenColumns" of the section.
    void SaveLayout();

    std::unique_ptr<zor::teammatch::CMatchSheet> m_sheet;
    CRepListCtrl m_games;
    bool m_deleteAsked = false;
    bool m_deleteConfirmed = false;
    QWidget* m_splitBar = nullptr;
    int m_splitPerCent = 0;
    bool m_splitDragging = false;
};

// The runner the program's UI port shows for MatchSheetRequest.
void RegisterMatchSheetDialog(zor::QtUiPort& port);
