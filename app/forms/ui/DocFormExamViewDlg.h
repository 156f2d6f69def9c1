#pragma once
#include "ui/UiOnly.h"
// "Beispielansicht für Urkundenformular" (405): the example view dialog of
// the certificate form view, offering the finished competitions of the
// view's competition types and their placed entries.

#include "forms/ui/ExampleViewDlg.h"

class CZorDocument;

class CDocFormExamViewDlg : public CExampleViewDlg
{
    Q_OBJECT
public:
    CDocFormExamViewDlg(CZorDocument* doc, int selection, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void FillLists() override;
    void OnFirstChosen() override;

private:
    CZorDocument* m_pDoc;
    int m_nSelection;
};

namespace zor {
class QtUiPort;
}
namespace zor::forms {
void RegisterDocFormExampleDialog(zor::QtUiPort& port);
}
