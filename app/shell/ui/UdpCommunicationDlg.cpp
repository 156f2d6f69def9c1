/*
 * Edits the ports and the delay of a UDP channel and starts, tests and stops it. Edits gather in
 * the list and the controls, SetModified marks them, and OnSave writes them to the settings; the
 * two check boxes are stored at once. UpdateState derives the buttons and the indicator from
 * whether the channel listens, so it has to run after each start, stop or edit. The port list ends
 * with an empty row for a new port, which PortRows leaves out. The computer list window exists
 * only on demand and is owned by this dialog.
 */
#include "shell/ui/UdpCommunicationDlg.h"

#include "shell/ui/ComputerListDlg.h"
#include "shell/WindowFit.h"

#include "ResourceIds.h"
#include "stringids/netdialogs.h"

#include "foundation/net/UdpCommunication.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "ui/TitleBar.h"
#include "ui/WindowStyles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

using zor::shell::CChannelSettings;
using zor::shell::ChannelValues;

CUdpCommunicationDlg::CUdpCommunicationDlg(zor::shell::IChannelControl& channel, QWidget* parent)
    : CDialog(IDD_COMMUNICATION, parent), m_channel(channel)
{
    MapCommand(IDC_NET_SAVE, [this] { OnSave(); });
    MapCommand(IDC_NET_CONNECT, [this] { OnConnect(); });
    MapCommand(IDC_NET_TEST, [this] { OnTest(); });
    MapCommand(IDC_NET_DISCONNECT, [this] { OnDisconnect(); });
    MapCommand(IDC_NET_AUTOSTART, [this] { OnAutoStart(); });
    MapCommand(IDC_NET_SHOW_LIST, [this] { OnShowList(); });
    MapCommand(IDC_NET_SET_KEY, [this] { OnSetKey(); });
    // Filling the field from the settings also raises EN_CHANGE; m_filling keeps that from
    // counting as an edit by the user.
    MapNotify(IDC_NET_DELAY, EN_CHANGE, [this] {
        if (!m_filling)
            SetModified();
    });
    connect(&m_ports, &CListCtrl::itemDblClick, this, [this](const NMLISTVIEW& info) {
        if (info.iItem >= 0)
            EditPort(info.iItem);
    });
}

CUdpCommunicationDlg::~CUdpCommunicationDlg()
{
    DestroyComputerList();
}

CUdpCommunicationDlg* CUdpCommunicationDlg::Current()
{
    return zor::CProgram::Current().Find<CUdpCommunicationDlg>();
}

bool CUdpCommunicationDlg::OnInitDialog()
{
    zor::WaitCursor wait;
    // The long caption is not cut in the desktop's title bar, whatever its title font; the
    // controls keep their places to each other in the middle of the wider dialog.
    const int wanted = std::max(width(), zor::TitleBarWidthFor(windowTitle()));
    // Half of the added width: a dialog widened from 300 to 360 moves its controls 30 to the
    // right.
    const int shift = (wanted - width()) / 2;
    setMinimumWidth(wanted);
    setMaximumWidth(std::max(maximumWidth(), wanted));
    resize(wanted, height());
    // Only direct children are moved, since deeper ones travel with their parents. Child windows
    // of their own have screen positions and are left alone.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            w->move(w->x() + shift, w->y());
    const ChannelValues values = CChannelSettings::Read();
    m_delay = values.delay;
    m_autoStart = values.autoStart;
    m_showList = values.showComputerList;
    // The list must be bound to its control before its style, column and rows are set.
    SubclassDlgItem(IDC_NET_PORTS, &m_ports);
    m_ports.Style().Modify(0, LVS_SINGLESEL);
    // One column over the whole list (the viewport has no size before the dialog shows).
    m_ports.InsertColumn(0, QStringLiteral("Port"), LVCFMT_CENTER,
                         qMax(40, m_ports.width() - 2 * m_ports.frameWidth()));
    for (const QString& port : values.ports)
        m_ports.InsertItem(m_ports.GetItemCount(), port);
    // The empty last row is where a new port is typed; PortRows, CommitEdit and
    // DeleteSelectedPorts count on it.
    m_ports.InsertItem(m_ports.GetItemCount(), QString());
    m_ports.installEventFilter(this);

    if (CRegistry().GetProfileInt(QStringLiteral("Communication"), QStringLiteral("TestSendParam"), 0) != 0) {
        GetDlgItem(IDC_NET_PID_LABEL)->show();
        GetDlgItem(IDC_NET_PID)->show();
    }
    SetDlgItemInt(IDC_NET_PID, int(QApplication::applicationPid()));
    // The base class fills the controls from the members, so the values read above have to be set
    // before this call.
    m_filling = true;
    CDialog::OnInitDialog();
    m_filling = false;
    UpdateState();
    // Has an effect only if the channel already listens, as ShowComputerList returns otherwise.
    if (m_showList)
        ShowComputerList();
    return true;
}

// Runs in both directions: members to controls on opening, controls to members in OnSave. A delay
// outside the limits makes UpdateData fail there.
void CUdpCommunicationDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NET_DELAY, m_delay);
    DDV_MinMaxInt(pDX, m_delay, CChannelSettings::kMinDelay, CChannelSettings::kMaxDelay);
    DDX_Check(pDX, IDC_NET_AUTOSTART, m_autoStart);
    DDX_Check(pDX, IDC_NET_SHOW_LIST, m_showList);
}

void CUdpCommunicationDlg::UpdateState()
{
    const bool listening = m_channel.IsListening();
    // Saving needs a stopped channel. A delay changed while listening stays marked as modified,
    // and the button becomes available after disconnecting.
    GetDlgItem(IDC_NET_SAVE)->setEnabled(!listening && m_modified);
    GetDlgItem(IDC_NET_CONNECT)->setEnabled(!listening);
    GetDlgItem(IDC_NET_TEST)->setEnabled(listening);
    GetDlgItem(IDC_NET_DISCONNECT)->setEnabled(listening);
    GetDlgItem(IDC_NET_AUTOSTART)->setEnabled(true);
    CheckDlgButton(IDC_NET_RECEIVING, listening ? 1 : 0);
    GetDlgItem(IDC_NET_RECEIVING)
        ->setStyleSheet(listening ? QStringLiteral("background-color: rgb(0, 255, 0);")
                                  : QStringLiteral("background-color: rgb(255, 96, 96);"));
    // Ports are fixed while the channel runs, so an open editor is dropped without taking over its
    // text.
    if (listening)
        CloseEditor();
}

QStringList CUdpCommunicationDlg::PortRows() const
{
    QStringList rows;
    // Stops one short of the end: with the rows 4001, 4002 and the empty one, it returns two
    // ports.
    for (int row = 0; row + 1 < m_ports.GetItemCount(); ++row)
        rows << m_ports.GetItemText(row, 0);
    return rows;
}

void CUdpCommunicationDlg::SetModified()
{
    m_modified = true;
    UpdateState();
}

// Opens a combo box over the cell. A row of -1, as GetNextItem gives without a selection, is
// turned away here, so callers need not check.
void CUdpCommunicationDlg::EditPort(int row)
{
    if (m_channel.IsListening() || row < 0 || row >= m_ports.GetItemCount())
        return;
    CloseEditor();
    QRect cell;
    m_ports.Geometry().GetSubItemRect(row, 0, LVIR_BOUNDS, &cell);
    m_editRow = row;
    // A child of the viewport, because the cell rectangle is used directly as its geometry.
    m_editor = new QComboBox(m_ports.viewport());
    m_editor->setObjectName(QStringLiteral("PortEditor"));
    m_editor->setEditable(true);
    m_editor->addItems(CChannelSettings::OfferedPorts());
    m_editor->setEditText(m_ports.GetItemText(row, 0));
    m_editor->setGeometry(cell.adjusted(0, -2, 0, 2));
    // Keys and focus changes may reach either the combo box or its inner line edit, so both are
    // watched.
    m_editor->lineEdit()->installEventFilter(this);
    m_editor->installEventFilter(this);
    m_editor->show();
    m_editor->setFocus();
    m_editor->lineEdit()->selectAll();
}

// Discards the editor without reading it; CommitEdit takes the text first where it is wanted.
void CUdpCommunicationDlg::CloseEditor()
{
    if (m_editor) {
        QComboBox* editor = m_editor;
        // Cleared before hiding: hiding takes the focus away, and the event filter must no longer
        // see an editor whose text it could commit.
        m_editor = nullptr;
        editor->hide();
        // Deleted later because this can run inside an event of the editor itself.
        editor->deleteLater();
    }
    m_editRow = -1;
}

// Takes the typed port into the list, or keeps the editor open if the check refuses it. Empty text
// in the last row and unchanged text just close the editor, without marking the dialog as
// modified.
void CUdpCommunicationDlg::CommitEdit()
{
    if (!m_editor || m_editRow < 0)
        return;
    const int row = m_editRow;
    // Only the part before the first tab counts: "4001", a tab and a description give "4001".
    QString text = m_editor->currentText().split(QLatin1Char('\t')).value(0);
    const bool lastRow = row == m_ports.GetItemCount() - 1;
    if (text.trimmed().isEmpty() && lastRow) {
        CloseEditor();  // nothing typed into the new row
        return;
    }
    if (text.trimmed() == m_ports.GetItemText(row, 0)) {
        CloseEditor();
        return;
    }
    // The edited row is left out, so that a port is not compared with its own old value. The new
    // row is not in PortRows at all: with two ports its index is 2, and nothing is removed.
    QStringList others = PortRows();
    if (row < others.size())
        others.removeAt(row);
    // The editor stays open while a box asks; its focus loss must not commit twice.
    QPointer<QComboBox> editor = m_editor;
    // With -1 the FocusOut branch of the event filter and CommitEdit itself both do nothing until
    // the check is over.
    m_editRow = -1;
    const int result = CChannelSettings::ValidatePort(text, others);
    m_editRow = row;
    if (result != 0) {
        // The box may have run an event loop in which the editor was deleted; the QPointer is null
        // then.
        if (editor) {
            editor->setFocus();
            editor->lineEdit()->selectAll();
        }
        return;
    }
    CloseEditor();
    m_ports.SetItemText(row, 0, text);
    // The former empty row now holds a port, so a new empty one follows it.
    if (lastRow)
        m_ports.InsertItem(m_ports.GetItemCount(), QString());
    SetModified();
}

void CUdpCommunicationDlg::DeleteSelectedPorts()
{
    if (m_channel.IsListening())
        return;
    bool removed = false;
    // Begins above the empty last row and goes upwards, so a deletion does not shift the rows
    // still to be looked at.
    for (int row = m_ports.GetItemCount() - 2; row >= 0; --row) {
        if (m_ports.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) {
            m_ports.DeleteItem(row);
            removed = true;
        }
    }
    const int count = m_ports.GetItemCount();
    if (count == 0 || !m_ports.GetItemText(count - 1, 0).isEmpty())
        m_ports.InsertItem(count, QString());
    if (removed)
        SetModified();
}

// Gives the editor and the port list their keys. Handled keys return true, which keeps Enter from
// pressing a default button and Escape from closing the dialog while a port is edited.
bool CUdpCommunicationDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (m_editor && (watched == m_editor || watched == m_editor->lineEdit())) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CommitEdit();
                return true;
            }
            if (key == Qt::Key_Escape) {
                CloseEditor();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && m_editRow >= 0 && watched == m_editor->lineEdit()) {
            // Clicking elsewhere takes the typed port; a box the check opens takes the focus without committing.
            if (QApplication::activeModalWidget() == this || !QApplication::activeModalWidget())
                CommitEdit();
        }
    } else if (watched == &m_ports && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            DeleteSelectedPorts();
            return true;
        }
        if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditPort(m_ports.GetNextItem(-1, LVNI_SELECTED));
            return true;
        }
    }
    return CDialog::eventFilter(watched, event);
}

void CUdpCommunicationDlg::OnSave()
{
    // If the delay is refused, m_modified stays true; OnConnect reads that as the sign of a failed
    // save.
    if (!m_modified || !UpdateData(true))
        return;
    ChannelValues values;
    values.ports = PortRows();
    values.delay = m_delay;
    values.autoStart = m_autoStart;
    values.showComputerList = m_showList;
    CChannelSettings::Save(values);
    m_modified = false;
    UpdateState();
}

void CUdpCommunicationDlg::OnConnect()
{
    if (m_channel.IsListening())
        return;
    // Unsaved edits are stored first, so the channel does not start with ports that differ from
    // the settings.
    if (m_modified) {
        OnSave();
        if (m_modified)
            return;  // the delay was refused
    }
    // A channel that does not start leaves the dialog as it is: "Verbinden" stays enabled, the indicator red.
    if (!m_channel.Start(CChannelSettings::PortNumbers(PortRows())))
        return;
    UpdateState();
    if (m_showList)
        ShowComputerList();
}

void CUdpCommunicationDlg::OnTest()
{
    // The channel object is checked apart from the listening state, as the pointer is used
    // directly.
    if (m_channel.IsListening() && m_channel.Channel())
        m_channel.Channel()->Send(QStringLiteral("Test"));
}

void CUdpCommunicationDlg::OnDisconnect()
{
    if (!m_channel.IsListening())
        return;
    m_channel.Stop();
    UpdateState();
    // The list window was given the channel when it was created, so it goes when the channel
    // stops; a later start builds a new one.
    DestroyComputerList();
}

void CUdpCommunicationDlg::OnAutoStart()
{
    m_autoStart = IsDlgButtonChecked(IDC_NET_AUTOSTART) != 0;
    // Stored at once and before connecting, so the choice stays even if the channel does not
    // start.
    CChannelSettings::WriteAutoStart(m_autoStart);
    if (m_autoStart && GetDlgItem(IDC_NET_CONNECT)->isEnabled())
        OnConnect();
    else if (!m_autoStart && GetDlgItem(IDC_NET_DISCONNECT)->isEnabled())
        OnDisconnect();
}

void CUdpCommunicationDlg::OnShowList()
{
    m_showList = IsDlgButtonChecked(IDC_NET_SHOW_LIST) != 0;
    CChannelSettings::WriteShowComputerList(m_showList);
    if (m_showList)
        ShowComputerList();
    else
        DestroyComputerList();
}

void CUdpCommunicationDlg::OnSetKey()
{
    CUdpCommunication* channel = m_channel.Channel();
    const QString phrase = GetDlgItemText(IDC_NET_KEY);
    // The phrase is cleared from the field before the result is known, so it has to be typed again
    // after a failure.
    SetDlgItemText(IDC_NET_KEY, QString());
    // A key that could not be stored is said so: the other computers would
    // otherwise drop this one's messages without a word.
    if (!channel || !channel->SetNetworkKey(phrase))
        AfxMessageBox(IDS_NET_KEY_NOT_SAVED, MB_OK | MB_ICONEXCLAMATION);
    else
        AfxMessageBox(phrase.isEmpty() ? IDS_NET_KEY_REMOVED : IDS_NET_KEY_SAVED, MB_OK | MB_ICONINFORMATION);
}

void CUdpCommunicationDlg::ShowComputerList()
{
    if (!m_channel.IsListening())
        return;
    // Created once and then reused: later calls only place, refill and show it.
    if (!m_computerList) {
        m_computerList = new CComputerListDlg(m_channel.Channel(), this);
        m_computerList->setWindowFlag(Qt::Tool);
        m_computerList->Create(this);
    }
    // Below the dialog, or above it where the screen ends first.
    const QRect frame = frameGeometry();
    const QScreen* shown = screen();
    // Without a screen, an area three times the dialog's size from its top left corner is assumed,
    // which leaves room below.
    const QRect avail = shown ? shown->availableGeometry() : QRect(frame.topLeft(), frame.size() * 3);
    const QRect place = zor::shell::PlaceBelow(frame, frame.size(), avail);
    const QMargins decoration = zor::shell::kWindowDecoration;
    // setGeometry excludes the window frame while the place includes it, so the decoration is
    // taken off first.
    m_computerList->setGeometry(place.marginsRemoved(decoration));
    m_computerList->FillList();
    m_computerList->show();
}

void CUdpCommunicationDlg::DestroyComputerList()
{
    if (m_computerList) {
        CComputerListDlg* list = m_computerList;
        // The pointer is cleared first, so UpdateComputerList cannot reach a window that is only
        // waiting for its deletion.
        m_computerList = nullptr;
        list->hide();
        list->deleteLater();
    }
}

void CUdpCommunicationDlg::UpdateComputerList()
{
    // Without an open list there is nothing to refresh; ShowComputerList fills it anyway when it
    // opens.
    if (m_computerList)
        m_computerList->FillList();
}
