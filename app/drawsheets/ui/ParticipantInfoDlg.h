#pragma once
#include "ui/UiOnly.h"
// "Info über Wettbewerbsteilnehmer" (204) and "Info über Mannschaft" (331):
// the rows of CParticipantInfo for one entry of a draw sheet, under the
// information icon and the program's own; "Aufgegeben" a read-only check
// box. Only reads.

#include "ui/Dialog.h"
#include "foundation/controls/RepListCtrl.h"

class CZorDoc;

class CParticipantInfoDlg : public CDialog
{
    Q_OBJECT
public:
    // entryID: the competition entry under the cursor of the draw sheet.
    CParticipantInfoDlg(CZorDoc* doc, long entryID, QWidget* parent = nullptr);

    CRepListCtrl& List() { return m_list; }

protected:
    bool OnInitDialog() override;
    // The list would keep Return and Escape to itself; here they answer the dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CZorDoc* m_pDoc;
    long m_entryID;
    CRepListCtrl m_list;
};
