#pragma once
#include "ui/UiOnly.h"
// "Benutzerdefiniertes Mannschafts-Spielsystem": edits a team play system
// (team size, doubles, mixed, the split of mixed teams, the games with their
// kind and positions) and saves it as the user's ".tmpls" file; a built-in
// system can be shown and saved under a new name, never changed in place.

#include "competitions/config/PlaySystemEditModel.h"
#include "foundation/controls/RepDragListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "ui/Dialog.h"

class CZorDoc;
class QComboBox;

namespace zor::compconf {

class CTeamPlaySystemDlg : public CDialog, public IRepListListener
{
    Q_OBJECT
public:
    // doc may be null (the main menu's command).
    explicit CTeamPlaySystemDlg(CZorDoc* doc, QWidget* parent = nullptr);

    // The code of the saved system after IDOK.
    int m_nCode = -1;

    CRepDragListCtrl& Games() { return m_games; }
    const CPlaySystemEditModel& Model() const { return m_model; }
    // Appends a game as the user would by typing into the empty last row.
    void AddGame(const QString& type, const QString& posA, const QString& posB);
    // The games as rows of number, type, position A, position B.
    QList<QStringList> GameRows() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    int OnQueryDelete(CRepListCtrl* list, int row, long id) override;
    void OnItemDeleted(CRepListCtrl* list, int row, long id) override;
    void OnItemsMoved(CRepListCtrl* list, int row, quintptr itemData) override;

private:
    QComboBox* Combo(int id) const;
    void ShowCounts();
    void OnSizeChosen();
    void OnDoublesChosen();
    void OnMixedChosen();
    void OnMixedTeamsClicked();
    void OnWomenChosen();
    void OnWomensDoublesChosen();
    void OnNameEdited();
    void OnNameChosen();
    void OnDelete();
    void EnableSave();
    void AppendEmptyRow();
    void Renumber();
    int GameCount() const;
    // The kind in the open "Typ" editor, -1 when it names none.
    int EditedKind() const;
    QStringList PositionsOf(int column, int kind) const;

    CZorDoc* m_pDoc;
    CPlaySystemEditModel m_model;
    CRepDragListCtrl m_games;
    int m_nameCode = -1;  // code of the entry the typed name names (ignoring case), -1 none
    int m_lastNameLength = 0;
    bool m_filling = false;
};

}  // namespace zor::compconf
