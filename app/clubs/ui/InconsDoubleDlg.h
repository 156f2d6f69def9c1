#pragma once
#include "ui/UiOnly.h"
// The dialog of an inconsistent double or mixed pairing (200): the persons of
// the case in a list, the corrections as options and "Korrigieren ?". "Ja"
// shows the list as the chosen correction would leave it; "Nein" shows it as
// stored again. It changes no record; the caller applies the choice.

#include "competitions/InconsDoubleRequest.h"
#include "ui/Dialog.h"

class CListCtrl;

namespace zor {
class QtUiPort;
}

class CInconsDoubleDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CInconsDoubleDlg(InconsDoubleRequest& request, QWidget* parent = nullptr);

    // -1 when "Korrigieren ?" is answered "Nein", else the chosen option.
    int GetChoice() const { return m_nAnswer == 0 ? m_nOption : InconsDoubleRequest::kNoCorrection; }

    CListCtrl* List() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void fillRows(bool corrected);
    void onAnswer(bool correct);

    InconsDoubleRequest& m_r;
    int m_nOption = 0;  // radio index of the options
    int m_nAnswer = 1;  // 0 "Ja", 1 "Nein"
};

void RegisterInconsDoubleDialog(zor::QtUiPort& port);
