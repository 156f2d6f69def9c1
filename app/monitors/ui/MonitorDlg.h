#pragma once
#include "ui/UiOnly.h"
// "Monitor-Funktion konfigurieren": which competitions the monitors of the
// open tournament file show and how, and on which output: this instance,
// other instances here and on other computers, and free monitor slots.
// "Start" on this instance ends with IDOK (the own slot holds the settings),
// on a free slot here starts a new instance of the program, on another
// computer's free slot asks one of its instances to start one, and on a
// running instance sends "StartMonitor"; "Stop" ends a monitor (on this
// instance the dialog ends with kStop). While it is open the main window
// hands it the monitor messages (Open()).

#include "monitors/MonitorInstances.h"
#include "monitors/MonitorOutputs.h"
#include "monitors/OpenMonitorDialog.h"

#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "runtime/Program.h"
#include "ui/Dialog.h"

#include <memory>

class CZorDoc;
class QComboBox;
class QListWidget;
struct CommParam;
struct NMLISTVIEW;

class CMonitorDlg : public CDialog, public IOpenMonitorDialog, public IRepListListener
{
    Q_OBJECT
public:
    static constexpr int kStop = 8;

    // inMonitorView: opened from the monitor view (only this instance is listed).
    CMonitorDlg(CZorDoc* doc, bool inMonitorView, QWidget* parent = nullptr);
    ~CMonitorDlg() override;

    // The dialog that is open now; null when none.
    static CMonitorDlg* Open();

    void OnMonitorMessage(const CommParam& param, const QString& text) override;
    void FillOutputList(int monitorCount) override;
    bool StartPending() const override { return m_outputs && m_outputs->StartPending(); }

    CMonitorOutputs* Outputs() { return m_outputs.get(); }
    CRepListCtrl* OutputList() { return &m_outputsList; }
    QListWidget* CompetitionList() const { return m_comps; }
    QComboBox* ViewSizeBox() const { return m_viewBox; }
    // The settings the fields hold now.
    MonitorInfo FieldValues() const;
    int GetViewSize() const;
    void SetViewSize(int size);

    // The device cell of the output list (the drop-down editor's items and checks).
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    // Delete in the output list removes nothing.
    int OnQueryDelete(CRepListCtrl*, int, long) override { return 1; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnStop();
    void OnOutputChanged(const NMLISTVIEW& info);
    void ShowEntry(int index);
    void StoreEntry(int index);
    void RefreshRows();
    void UpdateButtons();
    void UpdateFieldRules();
    // The settings (competitions, show flags, interval, view size) enabled with Start on selecting an entry,
    // disabled once its monitor started, enabled again when it stopped.
    void EnableSettings(bool enable);
    void OnRadio(int mode);
    void OnCompetitionsChanged();
    void OnViewSizeEdited(const QString& text);
    void OnIntervalEdited();
    void SetDefaultCompetitions(MonitorInfo& info) const;
    void ApplyPreselection(const QString& idList, int select);
    QString SelectedCompetitionIDs() const;
    int SelectedIndex() const;
    int MonitorCount() const;
    int CurrentMonitor() const;
    void StartChannel();

    CZorDoc* m_doc;
    bool m_inMonitorView;
    CMonitorInstances m_slots;
    std::unique_ptr<CMonitorOutputs> m_outputs;
    CRepListCtrl m_outputsList;
    QListWidget* m_comps = nullptr;
    QComboBox* m_viewBox = nullptr;
    int m_selected = -1;
    int m_select = -1;
    bool m_settingsEnabled = true;
    bool m_filling = false;
    QString m_lastViewText;
    // The network dispatch reaches the dialog while it is open.
    zor::ProgramPart<IOpenMonitorDialog> m_openPart{this};  // last: handed in once the rest is made
};
