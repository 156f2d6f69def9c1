#pragma once
#include "ui/UiOnly.h"
// The dialogs of AssignPartnersRequest: doubles pairs of one class (242) or
// mixed pairs across two classes (245). Free players stand on the left (for
// mixed one list per class), pairs on the right; "Paar bilden" joins the
// two chosen free players, "Paar lösen" parts the chosen pairs. "Zulosen"
// pairs the free players by lot (once, until "Rückgängig" returns to the
// pairs the dialog was opened with). "Speichern" answers the pairs; the
// caller stores them.

#include "players/AssignPartnersRequest.h"
#include "ui/Dialog.h"

#include <QHash>

namespace zor {
class QtUiPort;
}

class CAssignPartnersDlg : public CDialog
{
    Q_OBJECT
public:

    explicit CAssignPartnersDlg(const AssignPartnersRequest& request, QWidget* parent = nullptr);

    // The pairs as the user left them.
    const AssignPartnersRequest& Result() const { return m_request; }
    void OnPair();
    void OnUnpair();
    void OnDraw();
    void OnUndo();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool mixed() const { return m_request.compType == 2; }
    void fillLists();
    void changed();

    AssignPartnersRequest m_request;
    const AssignPartnersRequest m_opened;
    QHash<int, QString> m_names;
};

void RegisterAssignPartnersDialog(zor::QtUiPort& port);
