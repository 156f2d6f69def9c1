#pragma once
#include "ui/UiOnly.h"
// The value dialogs: a player's birth date (247) or TTR value (253) that does
// not fit the class. Row "Nein" keeps the class, row "Ja" (when a class of
// the same group takes the value) changes to it; the coloured line says
// whether the value fits the selected row; the check box ignores the age
// limit or too low TTR values. Answers InconsistentClassRequest.

#include "players/PlayerDataRequests.h"

#include "ui/Dialog.h"

class CListCtrl;
class QLabel;

namespace zor {
class QtUiPort;
}

class CInconsValueDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CInconsValueDlg(InconsistentClassRequest& request, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool ttr() const { return m_r.kind == InconsistentClassRequest::TTR; }
    int ignoreBox() const;
    CListCtrl* list() const;
    void onRowChanged(int row, bool selected);
    // Shows the message of the value against the current limits; true when it fits.
    bool checkValue();

    InconsistentClassRequest& m_r;
    QString m_lower, m_upper;
};

void RegisterInconsValueDialogs(zor::QtUiPort& port);
