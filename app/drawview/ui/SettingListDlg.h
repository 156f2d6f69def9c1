#pragma once
#include "ui/UiOnly.h"
// "Setzliste": how many entrants of a competition are seeded and in which
// order; row k of the list is seeding position k. The rows live in a
// CSettingListModel; the dialog shows them, lets the user pick names from a
// drop-down (first stages only), drag rows, empty them and refill the list,
// and on OK hands the order back in its request. It writes nothing.

#include "drawview/SettingListModel.h"
#include "drawview/SettingListRequest.h"

#include "foundation/controls/RepDragListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "kit/ui/ResizeDlg.h"

namespace zor {
class QtUiPort;
}

class CSettingListDlg : public CResizeDlg, public IRepListListener
{
    Q_OBJECT
public:
    CSettingListDlg(const SettingListRequest& request, QWidget* parent = nullptr);

    // After IDOK: the count and the entrant of each row.
    const SettingListRequest& Result() const { return m_request; }
    zor::drawview::CSettingListModel& Model() { return m_model; }
    CRepDragListCtrl& List() { return m_list; }
    // The number field lost the focus (also used by tests).
    void OnCountKillFocus();
    void OnInitialize();
    void OnFill();
    void OnStandard();

    // IRepListListener
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    int OnQueryDelete(CRepListCtrl* list, int row, long id) override;
    void OnItemsMoved(CRepListCtrl* list, int row, quintptr itemData) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override;

private:
    void fillList();
    void updateOk();
    void onCountEdited();
    void storeWidths();

    SettingListRequest m_request;
    zor::drawview::CSettingListModel m_model;
    CRepDragListCtrl m_list;
    int m_nCount = 0;
    bool m_filling = false;
};

int RunSettingListDialog(SettingListRequest& request, QWidget* parent);
