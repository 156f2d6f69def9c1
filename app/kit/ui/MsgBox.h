#pragma once
#include "ui/UiOnly.h"
// The question box with the check box "Antwort für alle Datensätze
// übernehmen" (IDD_MESSAGE_BOX): a run over several records asks once per record
// until the user ticks the box. Answers MsgBoxRequest in the program.

#include "ui/Dialog.h"

class CMsgBox : public CDialog
{
    Q_OBJECT
public:
    explicit CMsgBox(QWidget* parent = nullptr);

    // DoModal gives IDYES, IDNO, IDOK or IDCANCEL.

    QString m_strText;
    bool m_bForAll = false;  // read back on Yes, No and OK only
    unsigned m_nType = 0;    // MB_ icon, button and default-button bits

    // The default button after the box was shown.
    int DefaultButton() const { return m_defaultButton; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void EndWith(int result);
    void ApplyDefaultButton();

    int m_defaultButton = 0;
};
