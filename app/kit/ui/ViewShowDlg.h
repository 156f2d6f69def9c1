#pragma once
#include "ui/UiOnly.h"
// The column chooser of a list view ("Spalten ein- oder ausblenden"): which
// columns are shown and in which order; the standard, most important or all
// columns at a click; the choice kept as the user's standard or most
// important set, or those sets reset to the built-in ones. The rules (fixed,
// locked and linked columns, groups and blocks) are CColumnChooser's.

#include "kit/ColumnChooser.h"
#include "kit/ColumnModel.h"

#include "foundation/controls/BitmapTooltipBtn.h"
#include "foundation/controls/RepDragColorListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "ui/Dialog.h"

#include <QList>

class CColumnListView;

// Show commands of the set lines.
constexpr int SW_HIDE_SETS = 0;
constexpr int SW_SHOW_SETS = 5;

class CViewShowDlg : public CDialog, public IRepListListener
{
    Q_OBJECT
public:
    CViewShowDlg(QWidget* parent, int showSets);

    // In: the columns in display order and the masks. Out (after IDOK): Order(), m_dwHidden, SetChoice().
    QList<CColumnChooser::Column> m_columns;
    QList<ColMask> m_links;
    unsigned m_dwHidden = 0;
    unsigned m_dwFixed = 0;
    unsigned m_dwLocked = 0;
    unsigned m_dwStandard = 0;
    unsigned m_dwImportant = 0;
    unsigned m_dwAll = 0;
    QString m_strSection;
    unsigned m_dwDefaultStandard = 0;
    unsigned m_dwDefaultImportant = 0;
    bool m_bMovable = false;
    bool m_bAsStandard = false;
    bool m_bAsImportant = false;
    bool m_bResetStandard = false;
    bool m_bResetImportant = false;
    // The view that gives the default order ("Standard" order box); may be null.
    CColumnListView* m_pView = nullptr;

    QList<int> Order() const { return m_order; }
    CColumnModel::SetChoice SetChoice() const;

    CRepDragColorListCtrl& List() { return m_list; }
    const CColumnChooser& Chooser() const { return m_chooser; }
    // The user's actions, as the controls report them.
    void ClickRow(int row);  // toggles its check mark
    void SelectRow(int row);
    void OnUp();
    void OnDown();
    void OnSetButton(unsigned set);
    // Reads the rows and the set boxes, then ends with IDOK.
    void OnOK() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnItemsMoved(CRepListCtrl*, int row, quintptr) override;

private:
    void fillList();
    void showRows();
    void afterMove(int row);
    void onItemChanged(const NMLISTVIEW& info);
    void updateMoveButtons();
    void onSetBox(int id);
    void layoutControls();

    int m_nShowSets;
    bool m_bFilling = false;
    bool m_bResetLineHidden = false;
    CRepDragColorListCtrl m_list;
    CBitmapTooltipBtn m_up;
    CBitmapTooltipBtn m_down;
    CColumnChooser m_chooser;
    QList<int> m_order;
};
