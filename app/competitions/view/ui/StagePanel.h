#pragma once
#include "ui/UiOnly.h"
// The row of stage controls below the competitions list (template 133): the
// follow-up stage, its winning sets and deviation, take-over, loser rounds,
// placement games of both stages and direct qualification of the top
// players, for the one selected competition. What is shown, enabled and
// written comes from compview::stage; every change is stored at once through
// CStagePanelStore, and the view publishes what changed.

#include "competitions/view/StagePanelRules.h"
#include "competitions/view/StagePanelStore.h"
#include "ui/Dialog.h"

#include <functional>
#include <vector>

class CViewBase;
class CZorDoc;
class QComboBox;

namespace compview {

class CStagePanel : public CDialog
{
    Q_OBJECT
public:
    explicit CStagePanel(QWidget* parent = nullptr);

    // view: the view that shows the panel; it hears nothing of the panel's stores.
    void Attach(CZorDoc* doc, bool team, CViewBase* view = nullptr);
    // Shows the competition (the panel is hidden when it is 0 or missing);
    // reload reads it again even when it is shown already.
    void ShowCompetition(long compID, bool reload = false);
    void HidePanel();
    long CompetitionID() const { return m_id; }
    // The panel's height in pixels.
    int PanelHeight() const;

    // What the view does after a store: publish, check counts, refill.
    std::function<void(const CStagePanelStore::Outcome&)> onStored;

    // For the tests and pictures.
    const stage::Panel& PanelState() const { return m_panel; }
    const stage::Layout& CurrentLayout() const { return m_layout; }
    // Chooses the entry with the value in a list as the user would (and stores).
    bool Choose(int control, std::optional<int> value);
    // Ticks or clears a check box as the user would (and stores).
    void Tick(int control, bool checked);

protected:
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, unsigned code) override;

private:
    void toControls();
    void fromControls();
    void arrange();
    void flow();
    void changed(int control);
    QComboBox* combo(int id) const;
    const std::vector<stage::Entry>& entriesOf(int id) const;

    CZorDoc* m_pDoc = nullptr;
    CViewBase* m_view = nullptr;
    bool m_bTeam = false;
    long m_id = 0;
    stage::Record m_record;
    stage::Context m_context;
    stage::Panel m_panel;
    stage::Layout m_layout;
    std::vector<stage::Entry> m_followUps, m_placements, m_nextPlacements, m_deviations, m_sets;
    bool m_bUpdating = false;
};

}  // namespace compview
