#pragma once
#include "ui/UiOnly.h"
// The dialogs of an entry not found in a federation list (251 a name not in
// the Q-TTR list, 254 a club name no club list holds, 318 a club name of a
// change list; 252 adds its radio buttons in CClubNotFndInListDlg): the entry
// alone in the upper list, the list's candidates below it, "Ja" (take the
// candidate), "Nein" (leave the entry) and "Abbrechen" (end the walk).
// Resizable; both lists keep the same column widths.

#include "kit/ui/ResizeDlg.h"

#include <QRect>
#include <QStringList>

class CListCtrl;

class CNotFndInListDlg : public CResizeDlg
{
    Q_OBJECT
public:
    // entry and candidates hold their fields joined by ";".
    CNotFndInListDlg(unsigned templateId, const QString& entry, const QStringList& candidates,
                     QWidget* parent = nullptr);

    // In: a candidate the caller selects (-1 none); after IDOK the candidate taken, -1 none.
    int m_nChosen = -1;

    CListCtrl* EntryList() const;
    CListCtrl* CandidateList() const;
    void ResizeControls(int cx, int cy) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Whether "Ja" may answer without a candidate (252's "Der Vereinsname ist korrekt").
    virtual bool NeedsNoCandidate() const { return false; }
    // The candidate "Ja" takes: the only one, else the selected one; -1 none.
    int ChosenRow() const;
    void UpdateButtons();

private:
    struct Column
    {
        unsigned title;
        int width;
        int format;
    };
    QList<Column> columns() const;
    void addRow(CListCtrl* list, const QString& text, quintptr data);
    void syncWidth(CListCtrl* from, int column, int width);
    void end(int result);

    QString m_entry;
    QStringList m_candidates;
    QSize m_baseSize;
    QList<QRect> m_baseRects;  // of Controls(), in their order
    bool m_syncing = false;
};
