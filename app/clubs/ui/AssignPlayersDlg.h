#pragma once
#include "ui/UiOnly.h"
// "Spieler zuordnen": the players of a class who may play in one team, with
// check boxes (ticked: in the team). For an existing team its own players and
// the free players of its units (or, with "Spieler anderer Vereine
// zulassen", every free player of its class); for a new team the class's
// free players, the team being named after the first two units ticked.
// "Vorschlag" ticks the best players for the play system, "Alle"/"Keine"
// tick or clear all, "Löschen" deletes a team nobody can join. "<<" and ">>"
// step through the caller's walk (asking 16918 before a change is left). OK
// stores through CPlayerAssignment.

#include "clubs/PlayerAssignment.h"
#include "document/AssignPlayersRequest.h"
#include "kit/ui/ResizeDlg.h"

#include <QHash>
#include <QRect>

namespace zor {
class QtUiPort;
}
class CListCtrl;

class CAssignPlayersDlg : public CResizeDlg
{
    Q_OBJECT
public:
    explicit CAssignPlayersDlg(const AssignPlayersRequest& request, QWidget* parent = nullptr);

    bool Stored() const { return m_bStored; }
    bool Changed() const { return m_bChanged; }
    const QList<zor::clubs::AssignRow>& Rows() const { return m_rows; }
    CListCtrl* List() const;

    void OnAll();
    void OnPropose();
    void OnOtherUnits();
    void OnStep(int result);
    // A header click: sorts by that column; the same column again reverses.
    void OnColumnClick(int column);
    // A click on a row toggles its check box and leaves the row unselected.
    void OnRowClick(int row);

    void ResizeControls(int cx, int cy) override;
    // Verein, Nachname and Vorname (and Kreis/Bezirk) share the list's spare width.
    void FitColumnWidths() override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool newTeam() const { return m_request.teamId <= 0; }
    void load();
    void fill();
    void readChecks();
    void updateButtons();
    bool store();
    // Column widths and placement, on every way out.
    void saveLayout();

    AssignPlayersRequest m_request;
    // The template's size and control places (by control id), for the layout on resizing.
    QSize m_templateSize;
    QHash<int, QRect> m_templateRects;
    CPlayerAssignment m_assignment;
    zor::clubs::AssignSize m_size;
    QList<zor::clubs::AssignRow> m_rows;
    QList<zor::clubs::AssignColumn> m_columnKinds;  // what each list column shows
    zor::clubs::AssignColumn m_sortColumn = zor::clubs::AssignColumn::TTR;
    bool m_bAscending = true;
    int m_nTeamKind = 0;
    bool m_bChanged = false;
    bool m_bStored = false;
    bool m_bFilling = false;
    // Check changes so far and at the last mouse press on the list.
    int m_checkChanges = 0;
    int m_checkChangesAtPress = 0;
};

void RegisterAssignPlayersDialog(zor::QtUiPort& port);
