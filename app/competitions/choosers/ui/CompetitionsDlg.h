#pragma once
#include "ui/UiOnly.h"
// The competition chooser (IDD_CHOOSE_COMPETITIONS "Wettbewerbe selektieren"): the caller
// hands in the competitions to preselect and reads the chosen ones from the
// same list after OK. Derived choosers bring their own template and may
// override the preselection, the saving and the quick selection.

#include "competitions/choosers/CompChooserList.h"
#include "ui/Dialog.h"

class CItemList;
class CZorDoc;
class QListWidget;

class CCompetitionsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CCompetitionsDlg(CZorDoc* doc, QWidget* parent = nullptr);
    CCompetitionsDlg(unsigned templateId, CZorDoc* doc, QWidget* parent = nullptr);

    // In: the competitions to preselect (text, ID); out after OK: the chosen
    // ones (part lines keep their leading tab). Must be set before opening.
    CItemList* m_pCompList = nullptr;
    QString m_strTitle;   // prefix of the window title
    QString m_strFilter;  // criteria of the competitions shown
    QString m_strSort;    // their order
    int m_nListMode = zor::choosers::CCompChooserList::Grouped;

    // The lines shown (after OnInitDialog) and their selection.
    const zor::choosers::CCompChooserList& Lines() const { return m_lines; }
    QList<bool> Selection() const;
    void SetSelection(const QList<bool>& selected);

    virtual void ApplyPreselection();
    virtual void SaveSelection();
    // Selects exactly the lines that contain the text of the string id.
    virtual void SelectByText(unsigned stringId);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

    QListWidget* List() const;
    CZorDoc* m_pDoc;

private:
    void OnSelChange();

    zor::choosers::CCompChooserList m_lines;
    bool m_bFilling = false;
};
