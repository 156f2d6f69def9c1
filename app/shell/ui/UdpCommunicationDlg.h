#pragma once
#include "ui/UiOnly.h"
// "Kommunikation mit anderen Programm-Instanzen einrichten": the ports of the
// channel (one row per port and an empty row for a new one, edited in place
// with a drop-down of the usual ports), the delay of received updates, the
// automatic connection, the network key, connecting, testing and
// disconnecting, and the list of connected computers below the dialog.

#include "shell/ChannelSettings.h"
#include "shell/ui/ComputerListDlg.h"

#include "runtime/Program.h"
#include "ui/Dialog.h"
#include "ui/ListCtrl.h"

#include <QComboBox>
#include <QPointer>

class CUdpCommunicationDlg : public CDialog
{
    Q_OBJECT
public:
    CUdpCommunicationDlg(zor::shell::IChannelControl& channel, QWidget* parent = nullptr);
    ~CUdpCommunicationDlg() override;

    // The dialog while it is open (the frame refreshes its computer list); null otherwise.
    static CUdpCommunicationDlg* Current();

    void UpdateState();
    void UpdateComputerList();

    CListCtrl& Ports() { return m_ports; }
    // The in-place editor of a port row while one is open.
    QComboBox* PortEditor() const { return m_editor; }
    CComputerListDlg* ComputerList() const { return m_computerList; }
    // Opens the editor on a row (a double click does so).
    void EditPort(int row);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSave();
    void OnConnect();
    void OnTest();
    void OnDisconnect();
    void OnAutoStart();
    void OnShowList();
    void OnSetKey();
    void CommitEdit();
    void CloseEditor();
    void DeleteSelectedPorts();
    void ShowComputerList();
    void DestroyComputerList();
    QStringList PortRows() const;
    void SetModified();

    zor::shell::IChannelControl& m_channel;
    CListCtrl m_ports;
    QPointer<QComboBox> m_editor;
    int m_editRow = -1;
    QPointer<CComputerListDlg> m_computerList;
    int m_delay = 5000;
    bool m_autoStart = false;
    bool m_showList = false;
    bool m_modified = false;
    bool m_filling = false;
    zor::ProgramPart<CUdpCommunicationDlg> m_openPart{this};  // last: handed in once the rest is made
};
