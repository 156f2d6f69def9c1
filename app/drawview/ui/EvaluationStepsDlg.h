#pragma once
#include "ui/UiOnly.h"
// "Schrittweise Auslosung": the modeless list of the steps of the loaded
// stage. "Weiter" asks the draw view to run the current step (the step
// callback answers 0 when it was done); the step is ticked and the next one
// highlighted. "Abbrechen" (after the last step "Schließen") tells the view
// with step (0, 0) and closes; the view keeps the object for the next run.

#include "drawview/DrawSteps.h"

#include "foundation/controls/RepColorListCtrl.h"
#include "ui/Dialog.h"

#include <functional>

class CEvaluationStepsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CEvaluationStepsDlg(QWidget* parent = nullptr);

    // The view's side of the window message 0x1406: (mode, step) -> 0 when done.
    std::function<int(int mode, int step)> onStep;

    void SetSteps(const zor::drawview::StepPlan& plan);
    // Shows the window at the lower left of the parent's client area.
    void ShowSteps();
    const zor::drawview::CStepList& Steps() const { return m_steps; }
    CRepColorListCtrl* List() { return &m_list; }
    // "Weiter" and "Abbrechen" as if clicked (tests).
    void ClickOk() { OnOK(); }
    void ClickCancel() { OnCancel(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void fillRows();

    zor::drawview::CStepList m_steps;
    CRepColorListCtrl m_list;
    bool m_created = false;
};
