#pragma once
#include "ui/UiOnly.h"
// The class chooser (IDD_CHOOSE_CLASSES "Konkurrenzen selektieren"): the classes
// whose participants an address list is printed for, and which of its
// columns stay hidden. The caller hands in the classes chosen last time and
// the hidden columns and reads both back after OK.

#include "competitions/choosers/ClassChooser.h"
#include "foundation/controls/RepColorListCtrl.h"
#include "ui/Dialog.h"

class CItemList;
class CZorDoc;

class CClassesDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CClassesDlg(CZorDoc* doc, QWidget* parent = nullptr);

    // In: the classes chosen before (names); out after OK: the chosen classes
    // (text = name, value = ID). Null: nothing is read or written.
    CItemList* m_pClassList = nullptr;
    // In and out: zor::choosers::kHideClub | kHidePrevOrganizer.
    int m_nHiddenColumns = 0;

    // The columns this tournament never shows (after OnInitDialog).
    int ForcedColumns() const { return m_nForced; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SelectAll();
    void OnColumnChanged(const NMLISTVIEW& info);

    CZorDoc* m_pDoc;
    QList<zor::choosers::ClassEntry> m_classes;
    CRepColorListCtrl m_columns;
    int m_nForced = 0;
    bool m_bFilling = true;
};
