#pragma once
#include "ui/UiOnly.h"
// "Klasse aufspalten": the user picks how the class is divided and adds one
// row per target class; the rows live in a CClassSplitModel, which checks
// them and counts their players. OK is possible once every player is
// covered; OK makes the backup before the change (a failed one keeps the
// dialog open), writes nothing else and hands the rows back in its request.

#include "assistant/ClassSplitModel.h"
#include "assistant/ClassSplitRequest.h"

#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "kit/ui/ResizeDlg.h"

namespace zor {
class QtUiPort;
}

class CClassSplitDlg : public CResizeDlg, public IRepListListener
{
    Q_OBJECT
public:
    CClassSplitDlg(const ClassSplitRequest& request, QWidget* parent = nullptr);

    const ClassSplitRequest& Result() const { return m_request; }
    assistant::CClassSplitModel& Model() { return m_model; }
    CRepListCtrl& List() { return m_list; }
    // The mode controls were clicked (also used by tests).
    void OnModeChanged();
    void OnSubModeChanged();
    // OK hands the rows back (also used by tests).
    void OnOK() override;

    // IRepListListener
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    // The rule of the cell while the row is edited: the class always, the
    // limits by TTR, the count by number of players.
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    int OnQueryDelete(CRepListCtrl* list, int row, long id) override;
    void OnItemDeleted(CRepListCtrl* list, int row, long id) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override;

private:
    void buildColumns();
    void fillList();
    void updateControls();

    ClassSplitRequest m_request;
    assistant::CClassSplitModel m_model;
    CRepListCtrl m_list;
    QStringList m_pendingCells;  // the checked row, taken when the list commits it
    int m_bySex = 0;
    int m_kind = assistant::kSplitPerformanceClasses;
    int m_subMode = assistant::CClassSplitModel::kByTTR;
};

void RegisterSplitDialogs(zor::QtUiPort& port);
