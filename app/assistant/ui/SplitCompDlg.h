#pragma once
#include "ui/UiOnly.h"
// "Wettbewerb nach Klassen splitten": the old competition's row (its class
// may be renamed) and one row per new competition with its class and limits.
// The rows live in a CCompSplitModel; the dialog writes nothing and hands the
// rows back in its request.

#include "assistant/CompSplitModel.h"
#include "assistant/CompSplitRequest.h"

#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "ui/Dialog.h"

class CSplitCompDlg : public CDialog, public IRepListListener
{
    Q_OBJECT
public:
    CSplitCompDlg(const CompSplitRequest& request, QWidget* parent = nullptr);

    const CompSplitRequest& Result() const { return m_request; }
    assistant::CCompSplitModel& Model() { return m_model; }
    CRepListCtrl& OldList() { return m_old; }
    CRepListCtrl& NewList() { return m_new; }
    void OnModeChanged();

    // IRepListListener
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    // The class and limit cells of a new row are checked while it is edited.
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    int OnQueryDelete(CRepListCtrl* list, int row, long id) override;
    void OnItemDeleted(CRepListCtrl* list, int row, long id) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void buildColumns();
    void fillLists();

    CompSplitRequest m_request;
    assistant::CCompSplitModel m_model;
    CRepListCtrl m_old;
    CRepListCtrl m_new;
    QStringList m_pendingCells;  // the checked new row, taken when the list commits it
};
