/*
 * Keeps one list's filter state, shows it in a competition box, a part box and a button, and turns
 * it into the criteria of the host's record set. A choice updates the state and refills the part
 * box from the chosen competitions. Then afterFilterCommand sets the criteria, passes the
 * competition filter to the sibling lists when they are synchronised, and refills the lists of the
 * pane. The list's own filters, such as only callable games, toggle a flag and refresh through
 * their host alone. LeavesOut adds tests on single rows that the criteria cannot express.
 */
#include "games/ui/GameListFilterBar.h"
#include "ResourceIds.h"

#include "games/CallFromList.h"
#include "games/CompChoiceRequest.h"
#include "games/GameColumns.h"
#include "games/GameListCommandIds.h"
#include "games/GameRowText.h"
#include "games/results/FinishedGames.h"
#include "games/teammatch/TeamMatchLists.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListPane.h"
#include "games/ui/GameListRefresh.h"

#include "competitions/CommonCompList.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/games.h"
#include "kit/ui/ViewToolBar.h"
#include "ui/View.h"

#include <QComboBox>
#include <QLayout>
#include <QPushButton>

using gamelist::ListKind;

// The kind goes into the tool bar's name, so the bars of different lists have different names.
CGameListFilterBar::CGameListFilterBar(IGameListHost& host, ListKind kind)
    : m_host(host), m_filter(kind),
      m_bar(std::make_unique<zor::kit::CViewToolBar>(QStringLiteral("GameListBar%1").arg(int(kind)),
                                                     zor::LoadString(IDS_GL_CAPTION)))
{
    // The list's own tool bar: competition, part competition, "Alle".
    QWidget* bar = m_bar->Controls();
    m_compBox = new QComboBox(bar);
    m_compBox->setFixedWidth(212);
    // Only the part before the first line break is used: "Short\nLong" gives "Short".
    m_compBox->setToolTip(zor::LoadString(IDS_GL_TIP_COMP).section(QLatin1Char('\n'), 0, 0));
    m_partBox = new QComboBox(bar);
    m_partBox->setFixedWidth(83);
    m_partBox->setToolTip(zor::LoadString(IDS_GL_TIP_PART).section(QLatin1Char('\n'), 0, 0));
    m_allButton = new QPushButton(zor::LoadString(IDS_GL_ALL_BUTTON), bar);
    m_allButton->setFlat(true);
    m_allButton->setFixedWidth(34);
    m_allButton->setToolTip(zor::LoadString(IDS_GL_TIP_ALL).section(QLatin1Char('\n'), 0, 0));
    for (QWidget* control :
         {static_cast<QWidget*>(m_compBox), static_cast<QWidget*>(m_partBox), static_cast<QWidget*>(m_allButton)})
        bar->layout()->addWidget(control);
    // activated comes only from a choice by the user, not from setCurrentIndex, so the methods
    // below can set the boxes without calling their own handlers. The box as context ends the
    // connection when it is deleted.
    QObject::connect(m_compBox, qOverload<int>(&QComboBox::activated), m_compBox,
                     [this](int i) { OnSelectCompetition(i); });
    QObject::connect(m_partBox, qOverload<int>(&QComboBox::activated), m_partBox,
                     [this](int i) { OnSelectPartCompetition(i); });
    QObject::connect(m_allButton, &QPushButton::clicked, m_allButton, [this] { OnAllGames(); });
}

// Defined here, where the types held by the unique pointers are complete.
CGameListFilterBar::~CGameListFilterBar() = default;

void CGameListFilterBar::ShowBar(bool active)
{
    m_bar->Show(active);
}

void CGameListFilterBar::MapCommands(const zor::kit::CommandMap& map)
{
    using namespace gamelist;
    const ListKind kind = m_host.Kind();
    map.command(ID_GL_ALL_GAMES, [this] { OnAllGames(); });
    map.update(ID_GL_ALL_GAMES, [this](CCmdUI* ui) { ui->SetCheck(m_filter.flags & gamelist::filter::AllGames); });
    map.command(ID_GL_COMP_FILTER, [this] { OnCompetitionFilter(); });
    map.update(ID_GL_COMP_FILTER,
               [this](CCmdUI* ui) { ui->SetCheck(m_filter.flags & gamelist::filter::Competitions); });
    // The list filters are the callable's or the finished list's, whichever pane gives the command.
    const auto mapListFilter = [this, &map, kind](unsigned id, ListKind owner, unsigned flag,
                                                  void (CGameListFilterBar::*handler)()) {
        // The command is sent to the filter bar of the list that owns the filter, looked up at
        // each call because the pane may not have that list. map is captured by reference and used
        // only during MapCommands; the inner lambdas copy what they need.
        map.command(id, [this, owner, handler] {
            if (IGameListHost* v = m_host.Pane().ListOf(owner))
                (v->FilterBar().*handler)();
        });
        map.update(id, [this, owner, flag, kind](CCmdUI* ui) {
            IGameListHost* v = m_host.Pane().ListOf(owner);
            // Enabled only in the owner's own list, while the check mark shows the owner's state
            // in the others as well.
            ui->Enable(kind == owner);
            ui->SetCheck(v && (v->FilterBar().State().flags & flag));
        });
    };
    mapListFilter(ID_GL_ONLY_CALLABLE, Callable, gamelist::filter::OnlyCallable, &CGameListFilterBar::OnOnlyCallable);
    mapListFilter(ID_GL_WALKOVERS, Finished, gamelist::filter::WalkOvers, &CGameListFilterBar::OnWalkOvers);
    mapListFilter(ID_GL_CURRENT_ROUND, Callable, gamelist::filter::CurrentRound, &CGameListFilterBar::OnCurrentRound);
}

// --- The boxes ---------------------------------------------------------------------

void CGameListFilterBar::applyCriteria()
{
    // Only sets the criteria; the rows change with the refill or refresh the callers start
    // afterwards.
    if (CMatchesExSet* set = m_host.GamesSet())
        set->m_strFilter = m_filter.Criteria();
}

// Reads the setting again and returns true only when it went from off to on. Staying on or being
// switched off gives false. Without a stored value it counts as on.
bool CGameListFilterBar::ReloadSync()
{
    const bool wasOn = m_bSyncCompetitions;
    m_bSyncCompetitions =
        CRegistry().GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SyncCompetitions"), 1) != 0;
    return m_bSyncCompetitions && !wasOn;
}

void CGameListFilterBar::Fill()
{
    m_bSyncCompetitions =
        CRegistry().GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SyncCompetitions"), 1) != 0;
    fillCompetitionBox();
}

void CGameListFilterBar::fillCompetitionBox()
{
    CZorDoc* d = m_host.Doc();
    if (!d)
        return;
    if (!m_events)
        m_events = std::make_unique<CCommonCompList>(d, d->GetDatabase());
    m_events->RemoveAll();
    m_events->Fill();
    m_compEntries = gamelist::CompetitionBoxEntries(*m_events);
    // While this flag is set, the two selection handlers return at once, so filling a box is never
    // taken for a choice.
    m_bFillingBoxes = true;
    m_compBox->clear();
    for (const gamelist::CompBoxEntry& e : m_compEntries)
        m_compBox->addItem(e.text);
    m_compBox->setCurrentIndex(0);
    m_bFillingBoxes = false;
    // State and box must agree: entry 0 is selected, so the state is set to all competitions.
    // fillPartBox reads compIDs, which therefore has to be set before the call.
    m_filter.compSel = 0;
    m_filter.compIDs = {gamelist::kAllCompsEntry};
    fillPartBox();
    m_partBox->setCurrentIndex(m_partBox->count() > 0 ? 0 : -1);
    m_filter.partSel = m_partBox->currentIndex() < 0 ? 0 : m_partBox->currentIndex();
}

// Rebuilds the part box from m_filter.compIDs and leaves it with nothing selected; the caller sets
// the index and, where it changes, partSel.
void CGameListFilterBar::fillPartBox()
{
    CZorDoc* d = m_host.Doc();
    m_partEntries.clear();
    if (d)
        m_partEntries = gamelist::PartBoxEntries(m_filter.compIDs, gamelist::CDocCompFacts(d));
    m_bFillingBoxes = true;
    m_partBox->clear();
    for (const gamelist::PartBoxEntry& e : m_partEntries)
        m_partBox->addItem(e.text);
    m_partBox->setCurrentIndex(-1);
    m_partBox->setEnabled(!m_partEntries.isEmpty());
    m_bFillingBoxes = false;
}

void CGameListFilterBar::RefillCompetitionBoxes()
{
    // The selection is remembered by text, since entries may have moved to other indices after the
    // refill.
    const QString compText = m_compBox->currentText();
    const QString partText = m_partBox->currentText();
    const gamelist::FilterState kept = m_filter;
    fillCompetitionBox();
    // fillCompetitionBox resets the selection fields only; the competition criteria and flags are
    // written back from the copy, so the filter goes on as it was.
    m_filter.comp = kept.comp;
    m_filter.flags = kept.flags;
    int index = m_compBox->findText(compText, Qt::MatchExactly);
    // If the exact text is gone, the first entry beginning with it is taken: "Open" would find
    // "Open B".
    if (index < 0)
        index = m_compBox->findText(compText, Qt::MatchStartsWith);
    m_compBox->setCurrentIndex(index);
    m_filter.compSel = index;
    // Without a match the ids stay at the all-competitions entry set by the fill, and the part box
    // is built from that.
    if (index >= 0)
        m_filter.compIDs = m_compEntries.at(index).ids;
    fillPartBox();
    m_partBox->setCurrentIndex(m_partBox->findText(partText, Qt::MatchExactly));
    m_filter.partSel = m_partBox->currentIndex();
}

// The order matters: criteria and siblings are set before any list is refilled, or a list would
// read its rows with the old filter. All lists of the pane are refilled, whether they are
// synchronised or not.
void CGameListFilterBar::afterFilterCommand(bool copyChosen)
{
    applyCriteria();
    if (m_bSyncCompetitions)
        SyncCompetitionFilter(copyChosen);
    for (IGameListHost* v : m_host.Pane().Lists())
        v->Refresh().Refill();
}

// --- The competition filter ----------------------------------------------------------

void CGameListFilterBar::OnAllGames()
{
    // setCurrentIndex does not emit activated, so this does not come back through
    // OnSelectCompetition, which itself calls here for the all entry.
    m_compBox->setCurrentIndex(0);
    m_filter.ShowAllGames();
    fillPartBox();
    m_partBox->setCurrentIndex(m_partBox->count() > 0 ? 0 : -1);
    afterFilterCommand(false);
}

void CGameListFilterBar::OnSelectCompetition(int index)
{
    if (m_bFillingBoxes || index < 0 || index >= m_compEntries.size())
        return;
    const QList<long> ids = m_compEntries.at(index).ids;
    // An entry without ids, or with 0 as its first, selects nothing and leaves the filter as it
    // is.
    if (ids.isEmpty() || ids.first() == 0)
        return;
    m_filter.compIDs = ids;
    fillPartBox();
    m_partBox->setCurrentIndex(m_partBox->count() > 0 ? 0 : -1);
    if (ids.first() == gamelist::kAllCompsEntry && ids.size() == 1) {
        OnAllGames();
        return;
    }
    // compSel has not been changed yet at this point, so cancelling the chooser can put the box
    // back to the earlier entry.
    if (ids.first() == gamelist::kSeveralCompsEntry && ids.size() == 1) {
        OnCompetitionFilter();
        return;
    }
    m_filter.SelectEvent(index, ids);
    afterFilterCommand(false);
}

void CGameListFilterBar::OnSelectPartCompetition(int index)
{
    if (m_bFillingBoxes || index < 0 || index >= m_partEntries.size())
        return;
    m_filter.SelectPart(index, m_partEntries.at(index).data);
    afterFilterCommand(false);
}

void CGameListFilterBar::OnCompetitionFilter()
{
    OnCompetitionFilterChosen();
}

// Returns false without a document or when the chooser is cancelled, and true once the choice is
// applied to the lists; OnSaveResultList goes on only after true.
bool CGameListFilterBar::OnCompetitionFilterChosen()
{
    CZorDoc* d = m_host.Doc();
    if (!d)
        return false;
    CompetitionChoiceRequest choice;
    choice.doc = d;
    choice.SetChosen(m_filter.chosen);
    if (zor::AskDialog(choice) != IDOK) {
        // Back to what the boxes showed before.
        m_compBox->setCurrentIndex(m_filter.compSel);
        // OnSelectCompetition may already have changed compIDs, so they are taken again from the
        // earlier entry before the part box is rebuilt. compSel can be -1, hence the range test.
        if (m_filter.compSel >= 0 && m_filter.compSel < m_compEntries.size())
            m_filter.compIDs = m_compEntries.at(m_filter.compSel).ids;
        fillPartBox();
        m_partBox->setCurrentIndex(m_filter.partSel);
        return false;
    }
    const QList<QPair<QString, long>> competitions = choice.Chosen();
    QList<long> ids;
    for (const auto& c : competitions)
        ids << c.second;
    m_filter.ChooseCompetitions(competitions);
    // With an empty choice the boxes stay as they are; the filter is still applied below.
    if (!ids.isEmpty()) {
        const QPair<QString, QString> texts =
            gamelist::BoxTextsForChoice(ids, gamelist::CDocCompFacts(d), m_compEntries);
        const int index = m_compBox->findText(texts.first, Qt::MatchExactly);
        m_compBox->setCurrentIndex(index);
        m_filter.compSel = index;
        // A choice that matches no entry gives index -1: the box shows no selection and the part
        // box is built from an empty id list.
        m_filter.compIDs = index >= 0 ? m_compEntries.at(index).ids : QList<long>();
        fillPartBox();
        m_partBox->setCurrentIndex(m_partBox->findText(texts.second, Qt::MatchExactly));
        m_filter.partSel = m_partBox->currentIndex();
    }
    // true lets the sibling lists take over the chosen competitions too; the box selections and
    // the all button pass false.
    afterFilterCommand(true);
    return true;
}

// Takes over the other bar's filter state and sets the boxes by its indices, so both bars must
// hold the same entries in the same order. The list is not refilled here; afterFilterCommand does
// that for the whole pane.
void CGameListFilterBar::ApplyCompetitionFilter(const CGameListFilterBar& source, bool copyChosen)
{
    const int oldSel = m_filter.compSel;
    m_filter.ApplyFrom(source.m_filter, copyChosen);
    applyCriteria();
    m_compBox->setCurrentIndex(m_filter.compSel);
    // The part box depends only on the competition, so it is rebuilt only when that selection
    // changed. It must happen before the part index is set, as rebuilding clears the selection.
    if (m_filter.compSel != oldSel)
        fillPartBox();
    m_partBox->setCurrentIndex(m_filter.partSel);
}

void CGameListFilterBar::SyncCompetitionFilter(bool copyChosen)
{
    for (IGameListHost* v : m_host.Pane().Lists())
        if (v != &m_host)
            v->FilterBar().ApplyCompetitionFilter(*this, copyChosen);
}

// --- The list filters ------------------------------------------------------------------

void CGameListFilterBar::OnOnlyCallable()
{
    if (m_host.Kind() != gamelist::Callable)
        return;
    // Exclusive or flips just this flag: the first call switches the filter on, the next one off,
    // and the other flags keep their values.
    m_filter.flags ^= gamelist::filter::OnlyCallable;
    // The text begins with " And", so it can only follow another condition; switched off, it is
    // empty and adds nothing.
    m_filter.list =
        (m_filter.flags & gamelist::filter::OnlyCallable) ? QStringLiteral(" And (Callable = Yes)") : QString();
    applyCriteria();
    m_host.Refresh().OnRefreshAll();
}

void CGameListFilterBar::OnCurrentRound()
{
    if (m_host.Kind() != gamelist::Callable)
        return;
    m_filter.flags ^= gamelist::filter::CurrentRound;
    // Drops the rounds read earlier, so LeavesOut reads them again for the refreshed rows.
    m_currentRounds.reset();
    // The current rounds of the groups read best group by group.
    if (CMatchesExSet* set = m_host.GamesSet())
        set->m_strSort = gamelist::BaseSort(gamelist::Callable, (m_filter.flags & gamelist::filter::CurrentRound) != 0);
    applyCriteria();
    m_host.Refresh().OnRefreshAll();
}

// The preparation is tested before the flag flips, so it runs only when walk-overs are being
// switched on, not off.
void CGameListFilterBar::OnWalkOvers()
{
    if (m_host.Kind() != gamelist::Finished)
        return;
    // Team tournaments: the walk-over preparation asked before the walk-overs show.
    if (m_host.IsTeam() && !(m_filter.flags & gamelist::filter::WalkOvers))
        zor::teammatch::CTeamMatchLists(dynamic_cast<CZorDocument*>(m_host.Window().GetDocument())).PrepareWalkOvers();
    m_filter.flags ^= gamelist::filter::WalkOvers;
    m_filter.result = finishedgames::ResultCriteria(m_filter.flags & gamelist::filter::WalkOvers);
    applyCriteria();
    m_host.Refresh().OnRefreshAll();
}

// Returns true for a row that must not appear although the criteria let it through. Both tests
// apply to the callable list only, and only while their flag is set.
bool CGameListFilterBar::LeavesOut(const gamelist::GameRow& game)
{
    // "Callable = Yes" of the criteria does not know a player busy under another entry.
    if (m_host.Kind() == gamelist::Callable && (m_filter.flags & gamelist::filter::OnlyCallable) && !game.callable)
        return true;
    // Games outside group play and games without a positive round number are not touched by the
    // round filter.
    if (m_host.Kind() != gamelist::Callable || !(m_filter.flags & gamelist::filter::CurrentRound) ||
        game.playMode != PLAY_MODE_GROUPS || game.round <= 0)
        return false;
    // Of a group only the lowest round that still has an open game.
    if (!m_currentRounds)
        m_currentRounds = CCallFromList(m_host.Doc()).CurrentRounds(m_filter.base + m_filter.comp);
    // The default is the game's own round, so a group without an entry keeps its games. If the
    // entry says round 2, a game of round 2 stays and one of round 3 is left out.
    return m_currentRounds->value(game.subCompID, game.round) != game.round;
}
