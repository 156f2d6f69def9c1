#pragma once
#include "ui/UiOnly.h"
// "Beispielansicht für Quittungsformular" (406): the receipt view's example
// dialog. Its lists offer the classes and, for the chosen class, the persons
// or teams of a single receipt, or the clubs of a club receipt (with "Alle
// Klassen" first).

#include "forms/ui/ExampleChoiceDlg.h"

#include <functional>

class CZorDoc;

namespace zor::forms {

class CEntryFeeExamViewDlg : public CExampleChoiceDlg
{
    Q_OBJECT
public:
    // What "Übernehmen" and OK hand to the receipt view: the names (translate
    // off) or values, samples (source 0) or the data of the two keys.
    using ApplyChoice = std::function<void(bool translate, int source, int firstKey, int secondKey)>;

    // doc: the tournament the lists are read from (none: empty lists); club:
    // a club receipt.
    CEntryFeeExamViewDlg(QWidget* parent, CZorDoc* doc, bool club, ApplyChoice apply);

    void Apply() override;

protected:
    bool OnInitDialog() override;
    void OnFirstChosen() override;

private:
    void fillSecond(long classId);

    CZorDoc* m_doc;
    bool m_bClub = false;
    ApplyChoice m_apply;
};

}  // namespace zor::forms
