#pragma once
#include "ui/UiOnly.h"
// "Legende für Zeitplan": the competitions' abbreviations (edited in place,
// at most eight characters), the grid font and the two colours, beside the
// fixed explanation of the round codes. "Übernehmen" ends with Apply (the
// time plan stores, rebuilds and shows the dialog again), "Initialisieren"
// puts back the made abbreviations and the default font and colours without
// storing anything, "Schließen" discards.

#include "timeplan/Legend.h"

#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "ui/Dialog.h"

#include <QColor>

class CColorStaticRect;
namespace zor {
class QtUiPort;
}

class CLegendDlg : public CDialog, public IRepListListener
{
    Q_OBJECT
public:
    CLegendDlg(const zor::timeplan::LegendRequest& request, QWidget* parent = nullptr);

    const zor::timeplan::LegendRequest& Result() const { return m_request; }
    CRepListCtrl& List() { return m_list; }
    CColorStaticRect* MarkRect() const { return m_rects[0]; }
    CColorStaticRect* BlockRect() const { return m_rects[1]; }
    void OnApply();
    void OnInitialise();

    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showValues();

    zor::timeplan::LegendRequest m_request;
    CRepListCtrl m_list;
    CColorStaticRect* m_rects[2] = {nullptr, nullptr};
};

void RegisterLegendDialog(zor::QtUiPort& port);
