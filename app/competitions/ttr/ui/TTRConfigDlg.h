#pragma once
#include "ui/UiOnly.h"
// The TTR range configuration (IDD_TTR_CONFIG "Konfiguration der TTR-Wertebereiche"):
// the classes of one rule set with their lowest and highest TTR value, edited
// in place and saved into the machine-wide settings. Works without a
// tournament file. CTtrRangeTable keeps the rows and does the writing.

#include "competitions/ttr/TtrRanges.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "foundation/lists/TTFederationList.h"
#include "ui/Dialog.h"

class CTTRConfigDlg : public CDialog, public IRepListListener
{
    Q_OBJECT
public:
    explicit CTTRConfigDlg(QWidget* parent = nullptr);

    // Chooses the rule set by federation name, as the drop-down list does.
    void ChooseFederation(const QString& federation);
    // Enters a finished row edit ("class\tminimum\tmaximum") into row, as the
    // list's editors do; false when it was refused.
    bool EnterRow(int row, const QString& text);
    // The Delete key on a row, the delete button and "Speichern".
    void DeleteRow(int row);
    void OnDeleteAll();
    void OnSave();

    const zor::ttr::CTtrRangeTable& Table() const { return m_table; }
    CRepListCtrl& List() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    int OnQueryDelete(CRepListCtrl* list, int row, long id) override;
    void OnItemDeleted(CRepListCtrl* list, int row, long id) override;
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;

private:
    void OnRuleSetChosen();
    void Fill();
    void AppendEmptyRow();
    void EnableButtons();

    CTTFederationList m_federations;
    zor::ttr::CTtrRangeTable m_table;
    CRepListCtrl m_list;
    // Rows the user agreed to delete, removed from the table once the list dropped them.
    QList<int> m_deleting;
};
