#pragma once
#include "ui/UiOnly.h"
// What the text objects of a form show while it is designed: the
// variables' names, or values, either samples ("Simulation") or the data of
// an entry chosen in two lists (a competition and a placed entry for
// certificates, a class and a person, team or club for receipts). The base
// of the certificate's and the receipt's example dialogs: the radio groups,
// which controls show, when OK and "Übernehmen" may be pressed and the keys
// the lists give. "Übernehmen" applies the choice and keeps the dialog open.

#include "ui/Dialog.h"

class QComboBox;

namespace zor::forms {

class CExampleChoiceDlg : public CDialog
{
    Q_OBJECT
public:
    CExampleChoiceDlg(unsigned templateId, QWidget* parent);

    int m_nShowMode = 0;     // 0 values, 1 the variables' names
    int m_nValueSource = 0;  // 0 samples, 1 the chosen entry's data
    int m_nFirstKey = 0;
    int m_nSecondKey = 0;

    // The view takes the choice (after OK, and on "Übernehmen").
    virtual void Apply() = 0;

    QComboBox* FirstList() const;
    QComboBox* SecondList() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // Another entry of the first list: the second list is filled for it.
    virtual void OnFirstChosen() = 0;

    // The source's controls; the lists only when the data are the source.
    void ShowSourceControls(bool show);
    // OK and "Übernehmen" together.
    void EnableEnd(bool enable);
    bool BothChosen() const;
    // Selects the entry whose item data is id (none when missing).
    static void SelectData(QComboBox* box, long id);

private:
    void takeKeys();
};

}  // namespace zor::forms
