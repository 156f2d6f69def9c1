#pragma once
#include "ui/UiOnly.h"
// "Computer-Nummer": this computer's number, 1 to 9; the change itself
// (questions, the message to the others, the setting) is CComputerNumberChange.

#include "ui/Dialog.h"

class CUdpCommunication;

class CComputerNumDlg : public CDialog
{
    Q_OBJECT
public:
    // channel: the application's channel, or null.
    explicit CComputerNumDlg(CUdpCommunication* channel, QWidget* parent = nullptr);

    int m_number = 1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CUdpCommunication* m_channel;
    int m_old = 1;
};
