#pragma once
#include "ui/UiOnly.h"
// "Tische sperren oder Sperre aufheben": one row per table with a tick for
// blocked and its status ("gesperrt", "frei", or "belegt" for a table with a
// game when opened from the game lists). "Sperren aufheben" unticks all,
// "Zurücksetzen" shows the stored state again; only OK answers the ticks.

#include "games/TableBlocks.h"

#include "foundation/controls/RepListCtrl.h"
#include "kit/ui/ResizeDlg.h"

namespace zor {
class QtUiPort;
}

class CBlockTablesDlg : public CResizeDlg
{
    Q_OBJECT
public:
    CBlockTablesDlg(const gamelist::BlockTablesRequest& request, QWidget* parent = nullptr);

    const gamelist::BlockTablesRequest& Result() const { return m_request; }
    CRepListCtrl& List() { return m_list; }
    void OnUnblockAll();
    void OnReset();
    void OnOK() override;

protected:
    bool OnInitDialog() override;
    void ResizeControls(int cx, int cy) override;
    void FitColumnWidths() override;

private:
    void fill();
    QString statusOf(int row, bool checked) const;
    void onItemChanged(const NMLISTVIEW& info);

    gamelist::BlockTablesRequest m_request;
    CRepListCtrl m_list;
    bool m_filling = false;
};

void RegisterBlockTablesDialog(zor::QtUiPort& port);
