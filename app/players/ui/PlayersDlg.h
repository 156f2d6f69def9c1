#pragma once
#include "ui/UiOnly.h"
// The resizable list dialogs of players left aside by an import or export:
// CPlayersDlg lists competition entries by competition and player under a
// caption with an OK button; CPlayersExDlg adds Cancel and lists person rows
// of five texts. The dialogs of the import and export only choose their
// template (267, 270, 332, 333).

#include "players/PlayerListRows.h"
#include "kit/ui/ResizeDlg.h"

class CListCtrl;
class CZorDoc;

class CPlayersDlg : public CResizeDlg
{
    Q_OBJECT
public:
    CPlayersDlg(unsigned templateId, CZorDoc* doc, QWidget* parent = nullptr);

    // The entries to show ([CompPlayers] IDs); null: an empty list.
    const QList<long>* m_pIDs = nullptr;

    CListCtrl* List() const;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

    CZorDoc* m_pDoc;
    int m_nListGap = -1;
};

class CPlayersExDlg : public CPlayersDlg
{
    Q_OBJECT
public:
    CPlayersExDlg(unsigned templateId, CZorDoc* doc, QWidget* parent = nullptr);

    // Column titles of the five texts and the rows; null: an empty list.
    QStringList m_titles;
    const QList<players::PersonInfo>* m_pPersons = nullptr;

    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};
