#pragma once
#include "ui/UiOnly.h"
// "Legende für Zeitplan": the competitions' abbreviations (edited in place,
// at most eight characters), the grid font and the two colours, beside the
// fixed explanation of the round codes. Modeless, made once by the time
// plan: "Übernehmen" hands the values to the time plan (which stores them and
// rebuilds) and the window stays open; "Initialisieren" puts back the made
// abbreviations and the default font and colours without storing anything;
// "Schließen" hides it, discarding what was not applied.

#include "timeplan/Legend.h"

#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "ui/Dialog.h"

#include <QColor>

#include <functional>

class CColorStaticRect;

class CLegendDlg : public CDialog, public IRepListListener
{
    Q_OBJECT
public:
    using ApplyHandler = std::function<void(const zor::timeplan::LegendRequest&)>;
    CLegendDlg(ApplyHandler onApply, QWidget* parent = nullptr);

    // Fills the dialog with what is stored (every showing).
    void Load(const zor::timeplan::LegendRequest& request);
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

    ApplyHandler m_onApply;
    zor::timeplan::LegendRequest m_request;
    CRepListCtrl m_list;
    CColorStaticRect* m_rects[2] = {nullptr, nullptr};
};
