#pragma once
#include "ui/UiOnly.h"
// "Beispielansicht für Quittungsformular" (406): the receipt view's example
// dialog. Its lists offer the classes and, for the chosen class, the persons
// or teams of a single receipt, or the clubs of a club receipt (with "Alle
// Klassen" first).

#include "forms/ui/ExampleChoiceDlg.h"

namespace zor::forms {

class CEntryFeeFormView;

class CEntryFeeExamViewDlg : public CExampleChoiceDlg
{
    Q_OBJECT
public:
    explicit CEntryFeeExamViewDlg(CEntryFeeFormView& view);

    void Apply() override;

protected:
    bool OnInitDialog() override;
    void OnFirstChosen() override;

private:
    void fillSecond(long classId);

    CEntryFeeFormView& m_view;
    bool m_bClub = false;
};

}  // namespace zor::forms
