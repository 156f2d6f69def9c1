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
    static const std::vector<stage::Entry> sets = {{QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}, {QStringLiteral("4"), 4}};
    return sets;
}

int indexOf(const std::vector<stage::Entry>& entries, const Choice& c)
{
    if (!c.chosen)
        return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].value == c.value)
            return int(i);
    return -1;
}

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

void CStagePanel::Attach(CZorDoc* doc, bool team)
{
    m_pDoc = doc;
    m_bTeam = team;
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

QComboBox* CStagePanel::combo(unsigned id) const
{
    return GetDlgItem<QComboBox>(int(id));
}

const std::vector<stage::Entry>& CStagePanel::entriesOf(unsigned id) const
{
    static const std::vector<stage::Entry> none;
    switch (id) {
    case ctrl::FollowUp: return m_followUps;
    case ctrl::Placement: return m_placements;
    case ctrl::NextPlacement: return m_nextPlacements;
    case ctrl::DevFrom: return m_deviations;
    case ctrl::NextSets:
    case ctrl::DevCnt: return m_sets;
    default: return none;
    }
}

void CStagePanel::HidePanel()
{
    m_id = 0;
    m_panel = Cleared();
    m_layout = Layout{};
    m_bUpdating = true;
    toControls();
    for (unsigned id : AllControls())
        if (QWidget* w = GetDlgItem(int(id)))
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
    m_followUps = FollowUpEntries(m_record.playMode);
    m_placements = PlacementEntries(m_record.playMode);
    const std::optional<int> next = NextModeOf(m_panel);
    m_nextPlacements = next ? PlacementEntries(*next) : std::vector<stage::Entry>{};
    m_layout = Arrange(m_record, m_panel, m_context);
    m_bUpdating = true;
    toControls();
    for (unsigned id : AllControls())
        if (QWidget* w = GetDlgItem(int(id))) {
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
    for (unsigned id : AllControls()) {
        QWidget* w = GetDlgItem(int(id));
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
        x += width + (qobject_cast<QLabel*>(w) || id == stage::ctrl::DevFrom ? labelGap : groupGap);
    }
}

void CStagePanel::toControls()
{
    auto fill = [this](unsigned id, int index) {
        QComboBox* box = combo(id);
        if (!box)
            return;
        box->clear();
        for (const stage::Entry& e : entriesOf(id))
            box->addItem(e.text);
        box->setCurrentIndex(index);
    };
    fill(ctrl::FollowUp, indexOf(m_followUps, m_panel.followUp));
    fill(ctrl::Placement, indexOf(m_placements, m_panel.placement));
    fill(ctrl::NextPlacement, indexOf(m_nextPlacements, m_panel.nextPlacement));
    fill(ctrl::DevFrom, indexOf(m_deviations, m_panel.devFrom));
    fill(ctrl::NextSets, m_panel.nextSets ? indexOf(m_sets, Choice::Of(m_panel.nextSets)) : -1);
    fill(ctrl::DevCnt, m_panel.devCnt ? indexOf(m_sets, Choice::Of(m_panel.devCnt)) : -1);
    CheckDlgButton(int(ctrl::TakeOver), m_panel.takeOver ? 1 : 0);
    CheckDlgButton(int(ctrl::LooserRounds), m_panel.looserRounds ? 1 : 0);
    CheckDlgButton(int(ctrl::TopQualified), m_panel.topQualified ? 1 : 0);
}

void CStagePanel::fromControls()
{
    auto index = [this](unsigned id) { return combo(id) ? combo(id)->currentIndex() : -1; };
    m_panel.followUp = choiceAt(m_followUps, index(ctrl::FollowUp));
    m_panel.placement = choiceAt(m_placements, index(ctrl::Placement));
    m_panel.nextPlacement = choiceAt(m_nextPlacements, index(ctrl::NextPlacement));
    m_panel.devFrom = choiceAt(m_deviations, index(ctrl::DevFrom));
    m_panel.nextSets = choiceAt(m_sets, index(ctrl::NextSets)).value;
    m_panel.devCnt = choiceAt(m_sets, index(ctrl::DevCnt)).value;
    m_panel.takeOver = IsDlgButtonChecked(int(ctrl::TakeOver)) == 1;
    m_panel.looserRounds = IsDlgButtonChecked(int(ctrl::LooserRounds)) == 1;
    m_panel.topQualified = IsDlgButtonChecked(int(ctrl::TopQualified)) == 1;
}

bool CStagePanel::OnCommand(unsigned id, unsigned code)
{
    const bool list = id == ctrl::FollowUp || id == ctrl::NextSets || id == ctrl::DevFrom || id == ctrl::DevCnt ||
                      id == ctrl::Placement || id == ctrl::NextPlacement;
    const bool box = id == ctrl::TakeOver || id == ctrl::LooserRounds || id == ctrl::TopQualified;
    if ((list && code == CBN_SELCHANGE) || (box && code == BN_CLICKED)) {
        changed(id);
        return true;
    }
    return CDialog::OnCommand(id, code);
}

void CStagePanel::changed(unsigned control)
{
    if (m_bUpdating || !m_pDoc || m_id <= 0)
        return;
    fromControls();
    switch (control) {
    case ctrl::FollowUp: FollowUpChanged(m_panel, m_record); break;
    case ctrl::NextSets: NextSetsChanged(m_panel, m_record); break;
    case ctrl::DevFrom: DevFromChanged(m_panel, m_record); break;
    default: break;
    }
    const long id = m_id;
    CStagePanelStore store(*m_pDoc, m_bTeam);
    const CStagePanelStore::Outcome outcome = store.Store(id, m_panel, control);
    // Written or refused: the panel shows the record as it is now.
    ShowCompetition(id, true);
    if (outcome.written && onStored)
        onStored(outcome);
}

bool CStagePanel::Choose(unsigned control, std::optional<int> value)
{
    QComboBox* box = combo(control);
    if (!box || box->isHidden() || !box->isEnabled())
        return false;
    const int index = indexOf(entriesOf(control), Choice::Of(value));
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    SendNotify(int(control), CBN_SELCHANGE);
    return true;
}

void CStagePanel::Tick(unsigned control, bool checked)
{
    CheckDlgButton(int(control), checked ? 1 : 0);
    SendNotify(int(control), BN_CLICKED);
}

}  // namespace compview
