#pragma once
#include "ui/UiOnly.h"
// The tournament data form: the first view of every tournament. It shows the
// form template (101) over the start-up picture and leaves every decision to
// CTourneyForm; it implements what the form asks of a window (focus, buttons,
// the main frame's view commands, the mini-championship swap of the clubs
// command) and what the document's save asks of the form.

#include "tournament/TourneyForm.h"

#include "document/DocServices.h"
#include "kit/ui/PendingUpdateView.h"
#include "ui/KeyPreTranslation.h"
#include "ui/View.h"
#include "foundation/document/ViewKinds.h"

#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>
#include <utility>

class CBitmapTooltipBtn;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

class CTourneyView : public CView,
                     public ITourneyFormHost,
                     public ITourneyFormView,
                     public IKeyPreTranslation,
                     public zor::kit::IPendingUpdateView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::Tourney; }
    explicit CTourneyView(QWidget* parent = nullptr);
    ~CTourneyView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CViewBase* sender, long hint, CObject* hintObject) override;
    long SenderBit() const override;
    void OnActivateView(bool activate);

    CTourneyForm* Form() const { return m_form.get(); }
    // The form's controls by their template ids (for tests and pictures).
    QWidget* Control(int id) const { return m_controls.value(id); }

    // ITourneyFormView: the document's save.
    CTourneySet* GetTourneyRecordset() override;
    bool UpdateData(bool saveAndValidate = true) override;

    // ITourneyFormHost
    void EnableViewCommands(bool enable) override;
    void SetApplyEnabled(bool enable) override;
    void FocusField(tourney::Field field, int selectFrom) override;
    void ShowForm() override;
    void MiniChampionshipChanged(bool mini) override;
    void TakeTypedTexts() override { readControls(); }

    // The clubs command of the main window's menu and tool bar for a mini
    // championship ("Ortsnamen") or any other tournament ("Vereine").
    static void ApplyClubsCommand(const CDocument* doc, bool mini);

    // Enter applies the form (on a shown choice button: opens it), Escape undoes; both taken once,
    // before the frame hands them to the other controls.
    bool PreTranslateKey(QWidget* focus, int key) override;
    // The hints kept while the view was inactive behind maximised windows, applied once.
    void ApplyPendingUpdate() override;
    long PendingHint() const { return m_nPendingHint; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void readControls();
    void layoutDates(bool keepRange = false);
    void onYearEdited();
    void onVenue();
    void onImport();
    void onAssistant();
    void enlargePicture();
    void centrePage();
    QLineEdit* edit(int id) const;

    std::unique_ptr<CTourneyForm> m_form;
    QWidget* m_page = nullptr;
    QHash<int, QWidget*> m_controls;
    CBitmapTooltipBtn* m_kindButton = nullptr;
    CBitmapTooltipBtn* m_proposalButton = nullptr;
    CBitmapTooltipBtn* m_applyButton = nullptr;
    QPointer<QMdiSubWindow> m_frame;
    int m_startLeftRange = 0;
    int m_startLeftCentred = 0;
    bool m_bActive = false;
    long m_nPendingHint = 0;
    std::optional<std::pair<tourney::Field, int>> m_pendingFocus;  // asked for while another window was active
    bool m_bOptimizeUpdates = true;                                // "Settings"/"OptimizeWindowUpdates"
};
