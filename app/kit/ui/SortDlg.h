#pragma once
#include "ui/UiOnly.h"
// "Sortierreihenfolge angeben" (dialog 248): the columns of a list in sort
// order, ticked when they sort and "Invers" when descending, moved with the
// two arrow buttons; the overall direction; "Speichern" keeps the order for
// the primary column; "Standard" shows the default order of the first ticked
// column. OK rewrites the owner's sort record. The base list view offers all
// its columns, the game lists their sortable ones.

#include "kit/ListSort.h"

#include "foundation/controls/BitmapTooltipBtn.h"
#include "foundation/controls/RepListCtrl.h"
#include "ui/Dialog.h"

#include <functional>

class CSortDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CSortDlg(QWidget* parent = nullptr);

    SortInfo* m_pSortInfo = nullptr;      // the owner's, not owned
    unsigned m_columnMask = 0xFFFFFFFFu;  // columns offered
    QStringList m_titles;                 // heading per logical column
    QList<int> m_headerOrder;             // shown columns in header order; empty: from the record
    std::function<void(SortInfo&, int)> m_defaultOrder;
    int m_nDirection = -1;  // 0 ascending, 1 descending
    bool m_bSaveOrder = false;

    CRepListCtrl& List() { return m_list; }
    QList<listsort::SortLine> Lines() const;
    void MoveSelected(int step);
    void OnStandard();
    void ToggleInverse(int row);
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void fillLines(const QList<listsort::SortLine>& lines);
    void updateButtons();

    CRepListCtrl m_list;
    CBitmapTooltipBtn m_up;
    CBitmapTooltipBtn m_down;
};
