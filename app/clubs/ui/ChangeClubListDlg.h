#pragma once
#include "ui/UiOnly.h"
// The club-change list dialog ("Vereinswechselliste", 304): the changes of
// the chosen files in one list sorted by name without duplicates, club names
// of the own federation checked against its club list (the wrong-club
// question), "Speichern..." for the corrected list, and on "Integrieren" the
// rows for the caller. Corrections not saved are offered for saving before
// the dialog closes.

#include "clubs/ChangeClubRows.h"
#include "kit/ui/ResizeDlg.h"

#include <QStringList>

class CListCtrl;

class CChangeClubListDlg : public CResizeDlg
{
    Q_OBJECT
public:
    explicit CChangeClubListDlg(QWidget* parent = nullptr);

    QStringList m_paths;  // the files to load (in)
    // The club list checked against; empty: the rule set's own club list.
    QString m_clubListPath;

    // After "Integrieren": every row in the list's order.
    const QList<ChangeParam>& Changes() const { return m_result; }
    const zor::clubs::CChangeClubRows& Rows() const { return m_rows; }
    CListCtrl* List() const;
    void ResizeControls(int cx, int cy) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void showRows();
    bool save();
    void offerSave();

    zor::clubs::CChangeClubRows m_rows;
    QList<ChangeParam> m_result;
};
