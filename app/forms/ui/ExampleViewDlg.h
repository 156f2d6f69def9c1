#pragma once
#include "ui/UiOnly.h"
// The common part of the form views' example view dialogs: whether text
// objects show values or variable names, whether the values are samples
// ("Simulation") or taken from the tournament (two lists: a first choice and
// an entry of it), OK and "Übernehmen", which applies without closing. The
// derived dialogs fill the two lists.

#include "forms/ExampleViewChoice.h"

#include "ui/Dialog.h"

class QComboBox;

class CExampleViewDlg : public CDialog
{
    Q_OBJECT
public:
    CExampleViewDlg(int dialogId, QWidget* parent = nullptr);

    // In and out, as the request carries them.
    zor::forms::ExampleViewChoice m_choice;
    zor::forms::IExampleViewTarget* m_pTarget = nullptr;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // The first list filled and the key's entry chosen; then the second.
    virtual void FillLists() = 0;
    // The first list's choice changed: the second list anew.
    virtual void OnFirstChosen() = 0;

    QComboBox* FirstList() const;
    QComboBox* SecondList() const;
    static void SelectItem(QComboBox* box, long id);
    void EnableButtons(bool enable);
    // OK and "Übernehmen" only with an entry chosen.
    void EnableForEntry();

private:
    void showSource(bool show);
    void takeChoice();
    void apply();
};
