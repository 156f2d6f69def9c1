#pragma once
#include "ui/UiOnly.h"
// "Ergebnisse und Urkunden": the placings of one event (the competitions of
// a chooser entry) with the values that decided each rank; the columns
// follow the event's play modes and the column mode. From here the placing
// list and the certificates are printed, the standings recomputed, the
// places below the top four given for certificates, and a finished group
// competition split.

#include "placings/PlacingEvent.h"
#include "placings/ResultColumns.h"
#include "placings/ui/PlacingsPrint.h"

#include "kit/ui/ZorView.h"

#include "dao/KeptRead.h"

#include "foundation/document/ViewKinds.h"
#include "foundation/sets/CompParticipantsExSet.h"

#include <QComboBox>
#include <QPainter>
#include <QHash>
#include <QPointer>
#include <QToolBar>

#include <memory>
#include <optional>

class CCommonCompList;
class CZorDoc;

class CResultsView : public CZorView
{
    Q_OBJECT
public:
    explicit CResultsView(QWidget* parent = nullptr);
    ~CResultsView() override;

    ViewKind GetViewKind() const override { return ViewKind::Results; }
    long SenderBit() const override;
    void OnInitialUpdate() override;
    // The base resets its own columns on hint::RebuildColumns; here the column mode does.
    void OnUpdate(CViewBase* sender, long hint, CObject* hintObject) override;
    void OnActivateView(bool activate);

    QComboBox* Chooser() const { return m_chooser; }
    // The bar of the chooser: docked in the program window next to its tool
    // bar while this view is active and the tool bar is shown.
    QToolBar* ChooserBar() const { return m_chooserBar; }
    // The chooser's entry chosen: columns and rows of its competitions.
    void OnSelectCompetition();
    void SetColumnMode(zor::placings::ColumnMode mode);
    void SetRelevantParameters(bool relevant);
    void OnRefresh();
    void OnCertificatesForAll();
    void OnSplit();
    void OnPrintPlacings(bool preview);
    void OnPrintCertificates(bool preview);
    // Whether the certificates of the rows (the selected, or all) can be printed; asks otherwise.
    bool CheckCertificatesPrintable();

    const zor::placings::CResultColumns& ResultColumns() const { return m_resultColumns; }
    const zor::placings::EventFacts& Facts() const { return m_facts; }
    bool PlacingsFinal() const { return m_bPlacingsFinal; }
    zor::placings::ColumnMode CurrentColumnMode() const { return m_columnMode; }
    // The text of a slot in a row of the list; empty when the slot is not shown.
    QString CellText(int row, int slot) const;
    // The headers of the list's columns, in slot order.
    QStringList Headers() const;
    // What the placing list prints (rows in list order).
    zor::placings::PlacingListData PlacingList() const;
    zor::placings::CPlacingListPrint* PlacingPrintout() const { return m_placingPrint.get(); }
    // Rebuilds since the view was opened (a hint for another event leaves it).
    int Rebuilds() const { return m_nRebuilds; }
    // The hint the view shows while no event is chosen (the idle warm-up draws it once: its font's first use).
    static void DrawChooseHint(QPainter& painter, const QRect& area);

protected:
    void DefineColumns(CColumnModel::Definition& definition) override;
    ListColumn ColumnDefinition(int column) const override;
    void OnColumnsLoaded() override;
    int InsertRecordItem(int row, bool insert) override;
    int QueryDeleteRecord(int row, long id) override;
    // The certificate popup of the place and name columns, enabled while the placings are final.
    void PrepareColumnMenu(int column) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;
    void ResizeListCtrl(int type, int cx, int cy) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CZorDoc* doc() const;
    void mapResultCommands();
    void fillChooser();
    QList<long> currentIds() const;
    void loadSlotWidths();
    void saveSlotWidths();
    void storeSlotWidths();
    // Writes the stage numbers and texts CCompetitionStages mends.
    void mendStages();
    void buildColumnMenu();
    void showChooserBar(bool show);
    int listTop() const;
    bool isCurrentView() const;
    // The width a column needs for its header text.
    int headerWidth(const QString& title) const;

    // What a read of the rows is read from: the file, the event and the columns. An F5 on the key of its
    // last standings check has nothing to compute; one whose check finds the rows' key has nothing to read.
    zor::dao::ReadKey refreshKey(const QList<long>& ids) const;

    QPointer<QToolBar> m_chooserBar;
    QPointer<QComboBox> m_chooser;
    bool m_bActive = false;
    std::unique_ptr<CCommonCompList> m_events;
    std::unique_ptr<CCompParticipantsExSet> m_set;
    zor::placings::EventFacts m_facts;
    zor::placings::CResultColumns m_resultColumns;
    QList<int> m_slots;  // the list's columns
    QHash<long, QStringList> m_texts;
    QHash<long, int> m_playModes;
    QHash<int, int> m_slotWidths;                // slot -> width, written to the settings when the view closes
    mutable QHash<QString, int> m_headerWidths;  // headerWidth's answers
    QList<long> m_order;
    zor::placings::ColumnMode m_columnMode = zor::placings::ColumnMode::Necessary;
    bool m_bRelevant = true;
    bool m_bPlacingsFinal = false;
    bool m_bOnePerPlayer = false;
    int m_nRebuilds = 0;
    zor::dao::KeptRead m_refreshed;         // the rows shown; forgotten on any word but a sheet's standings
    zor::dao::KeptRead m_standingsChecked;  // the last F5's standings check, found done; kept as m_refreshed
    std::unique_ptr<zor::placings::CPlacingListPrint> m_placingPrint;
    std::unique_ptr<zor::placings::CCertificatePrint> m_certificatePrint;
};
