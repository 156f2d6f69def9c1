#pragma once
#include "ui/UiOnly.h"
// The computers and program instances the channel knows, one row per
// instance: computer name, instance, computer number. Modeless, owned by the
// communication dialog, which fills it again when the channel's lists change.

#include "foundation/controls/RepListCtrl.h"
#include "ui/Dialog.h"

class CUdpCommunication;

class CComputerListDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CComputerListDlg(CUdpCommunication* channel, QWidget* parent = nullptr);

    // Refills the rows while the channel listens; otherwise leaves them.
    void FillList();
    CListCtrl& List() { return m_list; }

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CUdpCommunication* m_channel;
    CRepListCtrl m_list;
};
