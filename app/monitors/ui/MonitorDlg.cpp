/*
 * Edits the settings of the monitor outputs and starts or stops them. The fields show one entry of
 * m_outputs at a time: a change of row stores them into the entry left and then shows the new one,
 * and OnOK and FillOutputList store them too before they use the entries. Code that fills the
 * lists itself sets m_filling, so that change signals are not taken for the user's input. Network
 * answers come in through OnMonitorMessage and reach the list by RefreshRows.
 */
#include "monitors/ui/MonitorDlg.h"

#include "monitors/MonitorMessages.h"

#include "ResourceIds.h"
#include "stringids/monitors.h"

#include "foundation/appbase/ZorLibApp.h"
#include "document/DocServices.h"
#include "document/Services.h"
#include "document/ZorDoc.h"
#include "foundation/document/ViewKinds.h"
#include "foundation/net/ChannelHost.h"
#include "foundation/net/CommParam.h"
#include "foundation/net/UdpCommunication.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "ui/DataExchange.h"
#include "ui/WindowStyles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QSysInfo>

#include <algorithm>

using namespace zor::monitors;

namespace {

// The starter handed to CMonitorOutputs. The process runs on after this instance ends; error is
// set only when the start fails.
bool mdStartDetached(const QString& program, const QStringList& arguments, qint64& pid, unsigned long& error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached(&pid))
        return true;
    error = 2;  // the file was not found or could not be run
    return false;
}

CUdpCommunication* mdChannel()
{
    IChannelHost* host = zor::ChannelHost();
    return host ? host->GetUdpCommunication() : nullptr;
}

// Percentages of the large, medium and small entries, kept in the box as item data.
const int mdViewSizes[3] = {100, 75, 50};

}  // namespace

CMonitorDlg::CMonitorDlg(CZorDoc* doc, bool inMonitorView, QWidget* parent)
    : CDialog(IDD_MONITOR, parent), m_doc(doc), m_inMonitorView(inMonitorView)
{
    MapCommand(IDC_MON_STOP, [this] { OnStop(); });
    MapCommand(IDC_MON_ALL, [this] { OnRadio(0); });
    MapCommand(IDC_MON_SINGLES, [this] { OnRadio(1); });
    MapCommand(IDC_MON_DOUBLES, [this] { OnRadio(2); });
    MapCommand(IDC_MON_MIXED, [this] { OnRadio(3); });
    for (int id : {IDC_MON_SHEETS, IDC_MON_PAIRINGS, IDC_MON_ONLY_RUNNING})
        MapCommand(id, [this, id] {
            // Never neither sheets nor pairings: clearing one while the other is clear checks the other.
            if (id == IDC_MON_SHEETS && !IsDlgButtonChecked(IDC_MON_SHEETS) && !IsDlgButtonChecked(IDC_MON_PAIRINGS))
                CheckDlgButton(IDC_MON_PAIRINGS, 1);
            if (id == IDC_MON_PAIRINGS && !IsDlgButtonChecked(IDC_MON_PAIRINGS)) {
                // The current round narrows only the pairings, so it goes off with them.
                CheckDlgButton(IDC_MON_CURRENT_ROUND, 0);
                if (!IsDlgButtonChecked(IDC_MON_SHEETS))
                    CheckDlgButton(IDC_MON_SHEETS, 1);
            }
            UpdateFieldRules();
        });
    MapNotify(IDC_MON_INTERVAL, EN_CHANGE, [this] { OnIntervalEdited(); });
}

CMonitorDlg::~CMonitorDlg() = default;

// Null when no dialog is open, and also when the program holds another implementation of the
// interface.
CMonitorDlg* CMonitorDlg::Open()
{
    return dynamic_cast<CMonitorDlg*>(zor::monitors::OpenMonitorDialog());
}

int CMonitorDlg::MonitorCount() const
{
    // At least 1, so that clamping own.monitor to it cannot give 0.
    return std::max(int(QGuiApplication::screens().size()), 1);
}

// The number of the screen the main window is on, from 1, with the primary screen first as in the
// monitor view. The second screen in that order gives 2; without a parent or a known screen it is
// 1.
int CMonitorDlg::CurrentMonitor() const
{
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary && screens.removeOne(primary))
        screens.prepend(primary);
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    const int at = main ? int(screens.indexOf(main->screen())) : -1;
    return at < 0 ? 1 : at + 1;
}

bool CMonitorDlg::OnInitDialog()
{
    m_comps = GetDlgItem<QListWidget>(IDC_MON_COMPS);
    m_viewBox = GetDlgItem<QComboBox>(IDC_MON_VIEW_SIZE);
    // Attaches m_outputsList by way of DoDataExchange; step 6 needs it.
    CDialog::OnInitDialog();

    // 1. Who this instance is.
    CUdpCommunication* channel = mdChannel();
    const QString identity = channel ? channel->GetIdentity() : QString();
    const QString computer = identity.isEmpty() ? QSysInfo::machineHostName().left(15) : ComputerOf(identity);
    const QString path = m_doc ? m_doc->GetPathName() : QString();
    m_outputs = std::make_unique<CMonitorOutputs>(computer, QCoreApplication::applicationPid(), path, m_slots);
    // The callbacks ask for the channel when they run, since it may not listen before step 7.
    // Without a listening channel the sender returns false.
    m_outputs->SetSender([](const QString& line) {
        CUdpCommunication* c = mdChannel();
        return c && c->IsListening() && c->Send(line);
    });
    m_outputs->SetStarter(&mdStartDetached);
    m_outputs->SetChannelListens([] {
        CUdpCommunication* c = mdChannel();
        return c && c->IsListening();
    });
    m_outputs->SetDefaultCompetitions([this](MonitorInfo& info) { SetDefaultCompetitions(info); });
    // The fields belong to the selected entry; news of another one must not overwrite what is
    // being typed.
    m_outputs->onShowEntry = [this](int index) {
        if (index == SelectedIndex())
            ShowEntry(index);
    };
    m_outputs->onStartAgain = [this] { OnOK(); };

    // 2./3. The own slot.
    MonitorInfo own;
    if (m_slots.ReadOwnInstance(own, path) == 0)
        SetDefaultCompetitions(own);
    const int count = MonitorCount();
    // 0 takes the screen of the main window. A number from a larger setup is cut back: 3 becomes 2
    // on a computer with two screens.
    if (own.monitor == 0)
        own.monitor = CurrentMonitor();
    own.monitor = std::min(own.monitor, count);
    own.monitorCount = count;
    // Active when the dialog was opened from the monitor view, or when the document has a view of
    // that kind open.
    bool showing = m_inMonitorView;
    if (m_doc)
        for (CViewBase* view : m_doc->GetViews())
            showing = showing || view->GetViewKind() == ViewKind::MatchPlanMonitor;
    own.active = showing ? 1 : 0;

    // 4. The competitions.
    m_filling = true;
    if (m_doc) {
        CCompetitionsSet set(m_doc, m_doc->GetDatabase());
        set.Open();
        for (; !set.IsEOF(); set.MoveNext()) {
            auto* item = new QListWidgetItem(set.m_Name, m_comps);
            item->setData(Qt::UserRole, qlonglong(set.m_ID));
        }
    }
    m_filling = false;
    connect(m_comps, &QListWidget::itemSelectionChanged, this, [this] { OnCompetitionsChanged(); });

    // 5. View sizes.
    m_viewBox->clear();
    m_viewBox->addItem(zor::LoadString(IDS_MON_VIEW_LARGE), mdViewSizes[0]);
    m_viewBox->addItem(zor::LoadString(IDS_MON_VIEW_MEDIUM), mdViewSizes[1]);
    m_viewBox->addItem(zor::LoadString(IDS_MON_VIEW_SMALL), mdViewSizes[2]);
    m_viewBox->setEditable(true);
    connect(m_viewBox, &QComboBox::editTextChanged, this, [this](const QString& text) { OnViewSizeEdited(text); });

    // 6. The output list, entry 0 this instance.
    const int width = std::max(m_outputsList.width() - 4, 200);
    m_outputsList.InsertColumn(0, zor::LoadString(IDS_MON_COL_COMPUTER), LVCFMT_LEFT, (width - 50) / 2);
    m_outputsList.InsertColumn(1, zor::LoadString(IDS_MON_COL_DEVICE), LVCFMT_LEFT, (width - 50) / 2);
    m_outputsList.InsertColumn(2, zor::LoadString(IDS_MON_COL_ACTIVE), LVCFMT_CENTER, 50);
    m_outputsList.SetListener(this);
    m_outputsList.SetEditStyle(true);
    m_outputsList.Style().SetExtended(m_outputsList.Style().Extended() | LVS_EX_FULLROWSELECT);
    m_outputsList.SetEditType(0, EDIT_READONLY_TEXT);
    m_outputsList.SetEditType(1, EDIT_DROPDOWN);
    // "Aktiv" is shown, never edited.
    m_outputsList.SetEditType(2, EDIT_CHECKBOX | EDIT_READONLY);
    m_outputs->SetCurrentMonitor(CurrentMonitor());
    m_outputs->SetOwn(own, m_outputs->DeviceName(0, own.monitor));
    connect(&m_outputsList, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) { OnOutputChanged(info); });

    // 7. The other outputs.
    if (!own.active) {
        // Skipped while this instance shows a monitor: the list then holds only its own entry.
        StartChannel();
        m_outputs->FillOutputList(count, channel ? *channel->GetInstanceList() : QStringList());
    }
    RefreshRows();
    // Comes back through OnOutputChanged, where m_selected is still -1: nothing is stored from the
    // unfilled fields, and entry 0 is shown. If no change is reported, the call below shows it.
    m_outputsList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (m_selected != 0)
        ShowEntry(0);
    return true;
}

void CMonitorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MON_OUTPUTS, m_outputsList);
}

void CMonitorDlg::OnCellFillList(CRepListCtrl*, unsigned, CComboListbox* box)
{
    box->clear();
    for (const auto& device : m_outputs->DeviceNames(m_outputsList.GetEditItem()))
        box->addItem(device.first);
}

// Returns 0 when the trimmed text is one of the row's device names, -1 for anything else.
int CMonitorDlg::OnCellCheck(CRepListCtrl*, unsigned, QWidget*)
{
    const CCtrlElem* cell = m_outputsList.GetCtrlElem(1);
    const QString text = cell ? cell->GetText().trimmed() : QString();
    for (const auto& device : m_outputs->DeviceNames(m_outputsList.GetEditItem()))
        if (device.first == text)
            return 0;
    return -1;
}

int CMonitorDlg::OnEndLabelEdit(CRepListCtrl*, int row, quintptr, QString& text)
{
    // The row's cells come parted by tabs, the device second. Text without a tab gives an empty
    // name.
    const QString device = text.split(QLatin1Char('\t')).value(1).trimmed();
    for (const auto& known : m_outputs->DeviceNames(row))
        if (known.first == device) {
            // Only the device changes: the other cells keep what the list holds.
            text = QStringList{m_outputsList.GetItemText(row, 0), device, m_outputsList.GetItemText(row, 2)}.join(
                QLatin1Char('\t'));
            return 0;
        }
    return 1;
}

void CMonitorDlg::OnSetDispInfo(CRepListCtrl*, int row, quintptr, const QString&)
{
    // SetDevice has the last word; if it refuses, the cell gets the entry's device back.
    if (m_outputs->SetDevice(row, m_outputsList.GetItemText(row, 1)))
        UpdateButtons();
    else
        RefreshRows();  // what the entry holds
}

void CMonitorDlg::StartChannel()
{
    CZorLibApp* app = GetZorLibApp();
    CUdpCommunication* channel = mdChannel();
    if (!app || !channel || channel->IsListening())
        return;
    CRegistry reg;
    QString text = reg.GetProfileString(QStringLiteral("Communication"), QStringLiteral("Ports"));
    QList<int> ports = CUdpCommunication::ParsePortList(text);
    bool extended = false;
    // Missing ports are numbered on from the last one: an empty setting and two monitors give 1201
    // and 1202, stored as "1201;1202;". A setting without a closing semicolon gets it first, so
    // that two numbers do not run together.
    while (ports.size() < MonitorCount()) {
        const int next = ports.isEmpty() ? 1201 : ports.back() + 1;
        ports << next;
        if (!text.isEmpty() && !text.endsWith(QLatin1Char(';')))
            text += QLatin1Char(';');
        text += QString::number(next) + QLatin1Char(';');
        extended = true;
    }
    // A setting with enough ports is left as it stands.
    if (extended)
        reg.WriteProfileString(QStringLiteral("Communication"), QStringLiteral("Ports"), text);
    app->StartUdpCommunication(&ports);
}

void CMonitorDlg::FillOutputList(int monitorCount)
{
    if (!m_outputs)
        return;
    // Stored before the entries are filled anew, or what was typed in the fields would be lost.
    StoreEntry(SelectedIndex());
    if (m_outputsList.IsEditing())
        m_outputsList.DeleteEditCtrls(false);
    CUdpCommunication* channel = mdChannel();
    m_outputs->FillOutputList(monitorCount, channel ? *channel->GetInstanceList() : QStringList());
    RefreshRows();
}

void CMonitorDlg::OnMonitorMessage(const CommParam& param, const QString& text)
{
    if (!m_outputs)
        return;
    // Remembered by its text, because the message can add or remove entries and a row number would
    // not survive that.
    const QString selected = SelectedIndex() >= 0 ? m_outputs->At(SelectedIndex()).text : QString();
    if (m_outputs->OnMonitorMessage(param, text)) {
        // Rows come and go under an open device cell: it closes without taking its text.
        if (m_outputsList.IsEditing())
            m_outputsList.DeleteEditCtrls(false);
        RefreshRows();
        const int again = m_outputs->IndexOf(selected);
        if (again >= 0 && again != SelectedIndex())
            m_outputsList.SetItemState(again, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        UpdateButtons();
    }
}

// Brings the rows into line with the entries: with 4 rows and 2 entries, rows 3 and 2 are deleted
// and the others overwritten. m_filling keeps OnOutputChanged from storing the fields meanwhile,
// so m_selected is brought up to date by hand at the end.
void CMonitorDlg::RefreshRows()
{
    m_filling = true;
    const int selected = SelectedIndex();
    while (m_outputsList.GetItemCount() > m_outputs->Count())
        m_outputsList.DeleteItem(m_outputsList.GetItemCount() - 1);
    for (int i = 0; i < m_outputs->Count(); ++i) {
        const CMonitorOutputs::Output& entry = m_outputs->At(i);
        if (i >= m_outputsList.GetItemCount())
            m_outputsList.InsertItem(i, entry.text);
        m_outputsList.SetItemText(i, 0, entry.text);
        m_outputsList.SetItemText(i, 1, entry.device);
        m_outputsList.SetItemChecked(i, 2, entry.info.active != 0);
    }
    if (selected >= 0 && selected < m_outputsList.GetItemCount())
        m_outputsList.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_filling = false;
    m_selected = SelectedIndex();
}

int CMonitorDlg::SelectedIndex() const
{
    return m_outputsList.GetNextItem(-1, LVNI_SELECTED);
}

void CMonitorDlg::OnOutputChanged(const NMLISTVIEW& info)
{
    if (m_filling || !(info.uChanged & LVIF_STATE))
        return;
    const int now = SelectedIndex();
    // State changes also report the focus; those that leave the selected row as it was end here.
    if (now == m_selected)
        return;
    // Stored first, as ShowEntry overwrites the fields. Index -1 passes through both: StoreEntry
    // ignores it and ShowEntry disables the settings.
    StoreEntry(m_selected);
    m_selected = now;
    ShowEntry(now);
}

// Reads the settings from the fields; the monitor and the active state are not among them and keep
// their defaults. Sheets are set when neither sheets nor pairings are checked, and an empty
// interval counts as 1.
MonitorInfo CMonitorDlg::FieldValues() const
{
    MonitorInfo info;
    info.show = (IsDlgButtonChecked(IDC_MON_SHEETS) ? kShowSheets : 0) |
                (IsDlgButtonChecked(IDC_MON_PAIRINGS) ? kShowPairings : 0) |
                (IsDlgButtonChecked(IDC_MON_CURRENT_ROUND) ? kShowCurrentRound : 0) |
                (IsDlgButtonChecked(IDC_MON_SORT_GROUPS) ? kSortGroupsByRank : 0) |
                (IsDlgButtonChecked(IDC_MON_ONLY_RUNNING) ? kOnlyRunning : 0);
    if (!(info.show & (kShowSheets | kShowPairings)))
        info.show |= kShowSheets;
    info.interval = std::max(GetDlgItemInt(IDC_MON_INTERVAL), 1);
    info.afterEnd = GetDlgItemInt(IDC_MON_AFTER_END);
    info.view = GetViewSize();
    info.select = m_select;
    info.idList = SelectedCompetitionIDs();
    return info;
}

// Copied one by one: assigning the whole MonitorInfo would wipe the entry's monitor and active
// state.
void CMonitorDlg::StoreEntry(int index)
{
    if (!m_outputs || index < 0 || index >= m_outputs->Count())
        return;
    CMonitorOutputs::Output& entry = m_outputs->At(index);
    const MonitorInfo values = FieldValues();
    entry.info.show = values.show;
    entry.info.interval = values.interval;
    entry.info.afterEnd = values.afterEnd;
    entry.info.view = values.view;
    entry.info.select = values.select;
    entry.info.idList = values.idList;
}

void CMonitorDlg::EnableSettings(bool enable)
{
    // Remembered for the boxes that also depend on other boxes; UpdateFieldRules combines the two
    // conditions.
    m_settingsEnabled = enable;
    m_comps->setEnabled(enable);
    for (unsigned id : {unsigned(IDC_MON_ALL), unsigned(IDC_MON_SINGLES), unsigned(IDC_MON_DOUBLES),
                        unsigned(IDC_MON_MIXED), unsigned(IDC_MON_ONLY_RUNNING), unsigned(IDC_MON_SHEETS),
                        unsigned(IDC_MON_PAIRINGS), unsigned(IDC_MON_INTERVAL), unsigned(IDC_MON_VIEW_SIZE)})
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(enable);
    UpdateFieldRules();
}

// Fills the fields from an entry, with defaults for an interval or view size of 0. EnableSettings
// comes last, because it ends in UpdateButtons, which reads what is set here.
void CMonitorDlg::ShowEntry(int index)
{
    if (!m_outputs || index < 0 || index >= m_outputs->Count()) {
        EnableSettings(false);
        return;
    }
    const CMonitorOutputs::Output& entry = m_outputs->At(index);
    const MonitorInfo& info = entry.info;
    CheckDlgButton(IDC_MON_SHEETS, (info.show & kShowSheets) ? 1 : 0);
    CheckDlgButton(IDC_MON_PAIRINGS, (info.show & kShowPairings) ? 1 : 0);
    CheckDlgButton(IDC_MON_CURRENT_ROUND, (info.show & kShowCurrentRound) ? 1 : 0);
    CheckDlgButton(IDC_MON_SORT_GROUPS, (info.show & kSortGroupsByRank) ? 1 : 0);
    CheckDlgButton(IDC_MON_ONLY_RUNNING, (info.show & kOnlyRunning) ? 1 : 0);
    SetDlgItemInt(IDC_MON_INTERVAL, info.interval > 0 ? info.interval : kDefaultInterval);
    SetDlgItemInt(IDC_MON_AFTER_END, info.afterEnd);
    SetViewSize(info.view > 0 ? info.view : kDefaultViewSize);
    ApplyPreselection(info.idList, info.select);
    const int size = GetViewSize();
    // This instance's entry can be changed even while it is active, another output only while
    // inactive and with a device.
    EnableSettings(size >= 25 && size <= 200 && (index == 0 || (info.active == 0 && !entry.device.isEmpty())));
}

void CMonitorDlg::UpdateFieldRules()
{
    const bool sheets = IsDlgButtonChecked(IDC_MON_SHEETS);
    const bool pairings = IsDlgButtonChecked(IDC_MON_PAIRINGS);
    GetDlgItem(IDC_MON_SORT_GROUPS)->setEnabled(m_settingsEnabled && sheets);
    GetDlgItem(IDC_MON_CURRENT_ROUND)->setEnabled(m_settingsEnabled && pairings);
    GetDlgItem(IDC_MON_AFTER_END)->setEnabled(m_settingsEnabled && IsDlgButtonChecked(IDC_MON_ONLY_RUNNING));
    UpdateButtons();
}

void CMonitorDlg::UpdateButtons()
{
    const int index = SelectedIndex();
    bool start = false, stop = false;
    if (m_outputs && index >= 0 && index < m_outputs->Count()) {
        const CMonitorOutputs::Output& entry = m_outputs->At(index);
        const int size = GetViewSize();
        const bool sizeOk = size >= 25 && size <= 200;
        const bool active = entry.info.active != 0;
        // Start needs a usable size, an interval and a selected competition. For entry 0 it is
        // allowed while active too, so that new settings can be applied.
        start = sizeOk && !GetDlgItemText(IDC_MON_INTERVAL).isEmpty() &&
                (index == 0 || (!active && !entry.device.isEmpty())) && !m_comps->selectedItems().isEmpty();
        stop = active;
    }
    GetDlgItem(IDOK)->setEnabled(start);
    GetDlgItem(IDC_MON_STOP)->setEnabled(stop);
    // The device cell opens only on an entry that may change its monitor.
    m_outputsList.SetRefuseEdit(!m_outputs || !m_outputs->CanEditDevice(index));
}

// Fills idList by select: a negative value is turned into 0, which takes every competition, while
// 1 takes type 0, 2 type 1 and so on. IDs 3 and 7 give "3;7;". Without a document the list is
// empty.
void CMonitorDlg::SetDefaultCompetitions(MonitorInfo& info) const
{
    if (info.select < 0)
        info.select = 0;
    info.idList.clear();
    if (!m_doc)
        return;
    CCompetitionsSet set(m_doc, m_doc->GetDatabase());
    set.Open();
    for (; !set.IsEOF(); set.MoveNext())
        if (info.select == 0 || set.m_CompType == info.select - 1)
            info.idList += QString::number(set.m_ID) + QLatin1Char(';');
}

// Selects the rows whose IDs are listed: "3;7;" selects only 3 where the rows are 3 and 5. If no
// listed ID is present, select decides: 0 or -1 selects every row, a higher value none.
void CMonitorDlg::ApplyPreselection(const QString& idList, int select)
{
    m_filling = true;
    QList<long> ids;
    for (const QString& part : idList.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        ids << part.trimmed().toLong();
    bool any = false;
    for (int row = 0; row < m_comps->count(); ++row)
        any = any || ids.contains(long(m_comps->item(row)->data(Qt::UserRole).toLongLong()));
    for (int row = 0; row < m_comps->count(); ++row) {
        QListWidgetItem* item = m_comps->item(row);
        const bool chosen = any ? ids.contains(long(item->data(Qt::UserRole).toLongLong())) : select < 1;
        item->setSelected(chosen);
    }
    m_select = select;
    const int radios[4] = {IDC_MON_ALL, IDC_MON_SINGLES, IDC_MON_DOUBLES, IDC_MON_MIXED};
    // With -1, a choice by hand, all four stay clear.
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(radios[i], select == i ? 1 : 0);
    m_filling = false;
}

// IDs in row order, each followed by a semicolon, the form ApplyPreselection splits again.
QString CMonitorDlg::SelectedCompetitionIDs() const
{
    QString ids;
    for (int row = 0; row < m_comps->count(); ++row)
        if (m_comps->item(row)->isSelected())
            ids += QString::number(m_comps->item(row)->data(Qt::UserRole).toLongLong()) + QLatin1Char(';');
    return ids;
}

// Selects rows by a word in the competition's name, case included. Mode 0 has to be tested first,
// because words[0] is null. Without m_filling, OnCompetitionsChanged would take this for a choice
// by hand and clear the radio buttons.
void CMonitorDlg::OnRadio(int mode)
{
    static const char* words[4] = {nullptr, "Einzel", "Doppel", "Mixed"};
    m_filling = true;
    for (int row = 0; row < m_comps->count(); ++row) {
        QListWidgetItem* item = m_comps->item(row);
        item->setSelected(mode == 0 || item->text().contains(QLatin1String(words[mode])));
    }
    m_filling = false;
    m_select = mode;
    UpdateButtons();
}

void CMonitorDlg::OnCompetitionsChanged()
{
    if (m_filling)
        return;
    // A choice by hand is an explicit list.
    for (int id : {IDC_MON_ALL, IDC_MON_SINGLES, IDC_MON_DOUBLES, IDC_MON_MIXED})
        CheckDlgButton(id, 0);
    m_select = -1;
    UpdateButtons();
}

// An entry's text gives its stored percentage, other text its leading number: "80%" gives 80.
// Empty text or a number too large for an int gives 0, which fails the check for 25 to 200.
int CMonitorDlg::GetViewSize() const
{
    const QString text = m_viewBox ? m_viewBox->currentText() : QString();
    for (int i = 0; i < m_viewBox->count(); ++i)
        if (m_viewBox->itemText(i) == text)
            return m_viewBox->itemData(i).toInt();
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isDigit())
        ++n;
    return text.left(n).toInt();
}

void CMonitorDlg::SetViewSize(int size)
{
    const int at = m_viewBox->findData(size);
    m_lastViewText.clear();
    if (at >= 0) {
        m_viewBox->setCurrentIndex(at);
        m_viewBox->setEditText(m_viewBox->itemText(at));
    } else {
        m_viewBox->setEditText(QString::number(size) + QLatin1Char('%'));
    }
    m_lastViewText = m_viewBox->currentText();
}

void CMonitorDlg::OnViewSizeEdited(const QString& text)
{
    if (m_filling)
        return;
    QLineEdit* edit = m_viewBox->lineEdit();
    // Completion runs only when the text grew; otherwise a deletion would bring the removed
    // letters back.
    const bool grown = text.size() > m_lastViewText.size();
    m_lastViewText = text;
    if (grown) {
        for (int i = 0; i < m_viewBox->count(); ++i) {
            const QString item = m_viewBox->itemText(i);
            if (item.startsWith(text, Qt::CaseInsensitive) && item.size() > text.size()) {
                m_filling = true;
                // The added part is selected, so the next key replaces it: for an entry "Abcde",
                // typing "Ab" leaves "cde" selected.
                edit->setText(item);
                edit->setSelection(int(text.size()), int(item.size() - text.size()));
                m_filling = false;
                // Keeps the typed part, not the completed text: a third letter after "Ab" then
                // counts as growth and completes again.
                m_lastViewText = text;
                UpdateButtons();
                return;
            }
        }
    }
    bool isItem = false;
    for (int i = 0; i < m_viewBox->count(); ++i)
        isItem = isItem || m_viewBox->itemText(i) == text;
    // Text that is no entry is cut to its leading digits: "80x" becomes "80", and "80%" loses its
    // sign, as n is compared with the whole text.
    if (!isItem) {
        QString digits = text;
        if (digits.endsWith(QLatin1Char('%')))
            digits.chop(1);
        qsizetype n = 0;
        while (n < digits.size() && digits.at(n).isDigit())
            ++n;
        if (n != text.size()) {
            m_filling = true;
            edit->setText(digits.left(n));
            m_filling = false;
            m_lastViewText = digits.left(n);
        }
    }
    UpdateButtons();
}

void CMonitorDlg::OnIntervalEdited()
{
    QLineEdit* edit = GetDlgItem<QLineEdit>(IDC_MON_INTERVAL);
    if (!edit)
        return;
    const QString text = edit->text();
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isDigit())
        ++n;
    // Cuts from the first character that is no digit, so "1x5" becomes "1", with the cursor behind
    // it.
    if (n != text.size()) {
        edit->setText(text.left(n));
        edit->setCursorPosition(int(n));
    }
    UpdateButtons();
}

// Stores the fields, then lets Start decide what starting means for this output. OwnWritten closes
// the dialog with IDOK, upon which the monitor view reads its slot again; the other results leave
// it open.
void CMonitorDlg::OnOK()
{
    const int index = SelectedIndex();
    if (!m_outputs || index < 0)
        return;
    StoreEntry(index);
    const MonitorInfo settings = m_outputs->At(index).info;
    switch (m_outputs->Start(index, settings)) {
    case CMonitorOutputs::StartResult::OwnWritten: EndDialog(IDOK); return;
    case CMonitorOutputs::StartResult::ProcessStarted:
        if (m_doc)
            m_doc->MonitorProcesses().append(m_outputs->StartedProcess());
        break;
    case CMonitorOutputs::StartResult::Failed:
        // Shown only for a further output on this computer, not for entry 0 or another computer.
        if (index > 0 && m_outputs->At(index).text == m_outputs->OwnComputer())
            DisplayLastError(m_outputs->LastError());
        break;
    case CMonitorOutputs::StartResult::Nothing:
        if (index > 0 && m_outputs->At(index).text == m_outputs->OwnComputer())
            AfxMessageBox(IDS_MON_NEEDS_CHANNEL, MB_OK | MB_ICONINFORMATION);
        break;
    // The settings of an output just started are locked; OnStop opens them again.
    case CMonitorOutputs::StartResult::MonitorStarted: EnableSettings(false); break;
    default: break;
    }
    RefreshRows();
    UpdateButtons();
}

void CMonitorDlg::OnStop()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // The dialog does not stop its own instance: it returns kStop, and the monitor view answers
    // that with OnEnd.
    if (index == 0) {
        EndDialog(kStop);
        return;
    }
    if (m_outputs->Stop(index)) {
        RefreshRows();
        EnableSettings(true);
    }
}
