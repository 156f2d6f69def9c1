/*
 * Shows the stage settings of one competition as a row of lists and check boxes and stores a
 * change as soon as it is made. ShowCompetition reads the record through CStagePanelStore, turns
 * it into m_panel and lets arrange fill, show and place the controls. A user's change comes back
 * through OnCommand and changed, which read the controls into m_panel, apply the rules, store, and
 * then read the record again. Attach has to come first, since without a document nothing is shown
 * or stored.
 */
#include "competitions/view/ui/StagePanel.h"
#include "ResourceIds.h"

#include "document/ZorDoc.h"
#include "docview/CmdTarget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

namespace compview {

using namespace stage;

namespace {
constexpr int kPanelWidthDlu = 760;
constexpr int kPanelHeightDlu = 16;

const std::vector<stage::Entry>& setEntries()
{
    static const std::vector<stage::Entry> sets = {
        {QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}, {QStringLiteral("4"), 4}};
    return sets;
}

// Nothing chosen and a value missing from the list both give -1, which a combo box takes as no
// selection. With the set entries 2, 3 and 4, a chosen 3 gives index 1.
int indexOf(const std::vector<stage::Entry>& entries, const Choice& c)
{
    if (!c.chosen)
        return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].value == c.value)
            return int(i);
    return -1;
}

// The inverse of indexOf: a combo's -1, or an index past the end, becomes Choice::None() and never
// reaches the vector.
Choice choiceAt(const std::vector<stage::Entry>& entries, int index)
{
    if (index < 0 || index >= int(entries.size()))
        return Choice::None();
    return Choice::Of(entries[size_t(index)].value);
}
}  // namespace

CStagePanel::CStagePanel(QWidget* parent) : CDialog(IDD_STAGE_PANEL, parent)
{
    // A row inside the view, not a window of its own.
    setWindowFlags(Qt::Widget);
    m_deviations = DeviationEntries();
    m_sets = setEntries();
}

void CStagePanel::Attach(CZorDoc* doc, bool team, CViewBase* view)
{
    m_pDoc = doc;
    m_bTeam = team;
    m_view = view;
}

bool CStagePanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    HidePanel();
    return false;
}

int CStagePanel::PanelHeight() const
{
    return MapDialogRect(QRect(0, 0, kPanelWidthDlu, kPanelHeightDlu)).height();
}

QComboBox* CStagePanel::combo(int id) const
{
    return GetDlgItem<QComboBox>(id);
}

// The entries behind a list in the order of its rows, so that a row number is also the vector
// index. An unknown id gets a static empty vector, as the returned reference must outlive the
// call.
const std::vector<stage::Entry>& CStagePanel::entriesOf(int id) const
{
    static const std::vector<stage::Entry> none;
    switch (id) {
    case IDC_SP_FOLLOW_UP: return m_followUps;
    case IDC_SP_PLACEMENT: return m_placements;
    case IDC_SP_NEXT_PLACEMENT: return m_nextPlacements;
    case IDC_SP_DEV_FROM: return m_deviations;
    case IDC_SP_NEXT_SETS:
    case IDC_SP_DEV_COUNT: return m_sets;
    default: return none;
    }
}

// Hides the controls, not the panel widget itself. With m_id at 0, changed() ignores events and
// the next ShowCompetition for the same competition reads it again.
void CStagePanel::HidePanel()
{
    m_id = 0;
    m_panel = Cleared();
    m_layout = Layout{};
    m_bUpdating = true;
    toControls();
    for (int id : AllControls())
        if (QWidget* w = GetDlgItem(id))
            w->hide();
    m_bUpdating = false;
}

void CStagePanel::ShowCompetition(long compID, bool reload)
{
    if (!m_pDoc || compID <= 0) {
        HidePanel();
        return;
    }
    if (compID == m_id && !reload)
        return;
    Record record;
    Context context;
    CStagePanelStore store(*m_pDoc, m_bTeam);
    if (!store.Read(compID, record, context)) {
        HidePanel();
        return;
    }
    m_id = compID;
    m_record = record;
    m_context = context;
    m_panel = Load(record);
    arrange();
}

void CStagePanel::arrange()
{
    // The entries must be rebuilt before toControls, which fills the lists from them; fromControls
    // later looks up the row numbers in the same vectors. Without a next mode the next placements
    // are empty.
    m_followUps = FollowUpEntries(m_record.playMode);
    m_placements = PlacementEntries(m_record.playMode);
    const std::optional<int> next = NextModeOf(m_panel);
    m_nextPlacements = next ? PlacementEntries(*next) : std::vector<stage::Entry>{};
    m_layout = Arrange(m_record, m_panel, m_context);
    // Filling the controls can raise the same notifications as a user's choice; the flag makes
    // changed() drop them, so that showing a record does not store it.
    m_bUpdating = true;
    toControls();
    for (int id : AllControls())
        if (QWidget* w = GetDlgItem(id)) {
            w->setVisible(m_layout.shown.contains(id));
            w->setEnabled(!m_layout.disabled.contains(id));
        }
    flow();
    m_bUpdating = false;
}

void CStagePanel::flow()
{
    // The shown controls close up from the left: a label next to its list,
    // a wider gap before the next group.
    const int labelGap = MapDialogRect(QRect(0, 0, 3, 0)).width();
    const int groupGap = MapDialogRect(QRect(0, 0, 10, 0)).width();
    int x = labelGap;
    for (int id : AllControls()) {
        QWidget* w = GetDlgItem(id);
        // isHidden asks for the control's own state; isVisible would be false for every control
        // while the panel itself is not on screen.
        if (!w || w->isHidden())
            continue;
        int width = w->width();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            width = label->fontMetrics().horizontalAdvance(label->text()) + 2;
            w->resize(width, w->height());
        } else if (qobject_cast<QAbstractButton*>(w)) {
            width = w->sizeHint().width();
            w->resize(width, w->height());
        }
        w->move(x, w->y());
        x += width + (qobject_cast<QLabel*>(w) || id == IDC_SP_DEV_FROM ? labelGap : groupGap);
    }
}

void CStagePanel::toControls()
{
    auto fill = [this](int id, int index) {
        QComboBox* box = combo(id);
        if (!box)
            return;
        box->clear();
        for (const stage::Entry& e : entriesOf(id))
            box->addItem(e.text);
        box->setCurrentIndex(index);
    };
    fill(IDC_SP_FOLLOW_UP, indexOf(m_followUps, m_panel.followUp));
    fill(IDC_SP_PLACEMENT, indexOf(m_placements, m_panel.placement));
    fill(IDC_SP_NEXT_PLACEMENT, indexOf(m_nextPlacements, m_panel.nextPlacement));
    fill(IDC_SP_DEV_FROM, indexOf(m_deviations, m_panel.devFrom));
    fill(IDC_SP_NEXT_SETS, m_panel.nextSets ? indexOf(m_sets, Choice::Of(m_panel.nextSets)) : -1);
    fill(IDC_SP_DEV_COUNT, m_panel.devCnt ? indexOf(m_sets, Choice::Of(m_panel.devCnt)) : -1);
    CheckDlgButton(IDC_SP_TAKE_OVER, m_panel.takeOver ? 1 : 0);
    CheckDlgButton(IDC_SP_LOOSER_ROUNDS, m_panel.looserRounds ? 1 : 0);
    CheckDlgButton(IDC_SP_TOP_QUALIFIED, m_panel.topQualified ? 1 : 0);
}

// Reads the rows back through the vectors they were filled from, so it must run before arrange
// replaces them. Row 2 of a set list gives 4; a missing list counts as nothing chosen.
void CStagePanel::fromControls()
{
    auto index = [this](int id) { return combo(id) ? combo(id)->currentIndex() : -1; };
    m_panel.followUp = choiceAt(m_followUps, index(IDC_SP_FOLLOW_UP));
    m_panel.placement = choiceAt(m_placements, index(IDC_SP_PLACEMENT));
    m_panel.nextPlacement = choiceAt(m_nextPlacements, index(IDC_SP_NEXT_PLACEMENT));
    m_panel.devFrom = choiceAt(m_deviations, index(IDC_SP_DEV_FROM));
    m_panel.nextSets = choiceAt(m_sets, index(IDC_SP_NEXT_SETS)).value;
    m_panel.devCnt = choiceAt(m_sets, index(IDC_SP_DEV_COUNT)).value;
    m_panel.takeOver = IsDlgButtonChecked(IDC_SP_TAKE_OVER) == 1;
    m_panel.looserRounds = IsDlgButtonChecked(IDC_SP_LOOSER_ROUNDS) == 1;
    m_panel.topQualified = IsDlgButtonChecked(IDC_SP_TOP_QUALIFIED) == 1;
}

bool CStagePanel::OnCommand(unsigned command, unsigned code)
{
    const int id = int(command);
    const bool list = id == IDC_SP_FOLLOW_UP || id == IDC_SP_NEXT_SETS || id == IDC_SP_DEV_FROM ||
                      id == IDC_SP_DEV_COUNT || id == IDC_SP_PLACEMENT || id == IDC_SP_NEXT_PLACEMENT;
    const bool box = id == IDC_SP_TAKE_OVER || id == IDC_SP_LOOSER_ROUNDS || id == IDC_SP_TOP_QUALIFIED;
    if ((list && code == CBN_SELCHANGE) || (box && code == BN_CLICKED)) {
        changed(id);
        return true;
    }
    return CDialog::OnCommand(command, code);
}

void CStagePanel::changed(int control)
{
    if (m_bUpdating || !m_pDoc || m_id <= 0)
        return;
    // The controls are read first, as the rule functions adjust m_panel starting from the user's
    // new choice. A control without a rule goes to the store as it is.
    fromControls();
    switch (control) {
    case IDC_SP_FOLLOW_UP: FollowUpChanged(m_panel, m_record); break;
    case IDC_SP_NEXT_SETS: NextSetsChanged(m_panel, m_record); break;
    case IDC_SP_DEV_FROM: DevFromChanged(m_panel, m_record); break;
    default: break;
    }
    const long id = m_id;
    CStagePanelStore store(*m_pDoc, m_bTeam, m_view);
    const CStagePanelStore::Outcome outcome = store.Store(id, m_panel, control);
    // Written or refused: the panel shows the record as it is now.
    ShowCompetition(id, true);
    // Called after the reread, so that the callback finds the panel already showing the stored
    // record.
    if (outcome.written && onStored)
        onStored(outcome);
}

// Fails without touching the list when it is hidden, disabled or lacks the value. True means that
// the choice was made and notified, not that the store accepted it.
bool CStagePanel::Choose(int control, std::optional<int> value)
{
    QComboBox* box = combo(control);
    if (!box || box->isHidden() || !box->isEnabled())
        return false;
    const int index = indexOf(entriesOf(control), Choice::Of(value));
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    SendNotify(control, CBN_SELCHANGE);
    return true;
}

void CStagePanel::Tick(int control, bool checked)
{
    // The mark is set before the notification, because changed() reads it back from the box.
    CheckDlgButton(control, checked ? 1 : 0);
    SendNotify(control, BN_CLICKED);
}

}  // namespace compview
