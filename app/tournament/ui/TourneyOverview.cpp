/*
 * Turns the competitions recordset into list rows and keeps them current as hints arrive. The base
 * class CZorView drives the work through overrides: DefineColumns settles which columns exist,
 * ColumnDefinition their titles and widths, InsertRecordItem the cells of a row. The tournament
 * kind, asked from the document each time, decides titles, type texts and menu items. m_bHasPart,
 * found in DefineColumns, later keeps ChangeHiddenColumns from hiding the part column. The column
 * masks hold one bit per Column value, whatever order the columns are shown in.
 */
#include "tournament/ui/TourneyOverview.h"
#include "ResourceIds.h"
#include "kit/ui/ViewActivation.h"

#include "tournament/CompetitionStatus.h"
#include "tournament/ui/TourneyView.h"

#include "kit/ListViewTypes.h"
#include "kit/ui/CompetitionShowingView.h"
#include "kit/ui/MainFrameAccess.h"

#include "document/ZorDoc.h"
#include "docview/CmdUI.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"
#include "stringids/common.h"
#include "stringids/tournament.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>

using namespace listview;

namespace {
constexpr const char* kSection = "ViewOverview";
constexpr unsigned kAll = 0xFF;
// Bits 0 and 5, so Name and Status. ChangeHiddenColumns takes these bits out of each hidden mask
// and ToggleColumn refuses them.
constexpr unsigned kFixed = 0x21;
// Bits 0, 2 and 5: Name, PlayMode and Status. The masks follow the Column enum, so a new enum
// value in the middle would shift what they mean.
constexpr unsigned kStandard = 0x25;
constexpr unsigned kImportant = 0x21;

// The column commands and their columns; the second id of each pair is the column popup's "hide".
struct ColumnCommand
{
    unsigned show;
    unsigned hide;
    int column;
    int kind;  // the tournament kind the item belongs to; 0 both
};
// Type and Entrants stand here twice, once per tournament kind, so that the menu can word the same
// column differently. Name, Status and Part have no command.
constexpr ColumnCommand kColumnCommands[] = {
    {ID_OV_TYPE, ID_OV_TYPE_HIDE, CTourneyOverview::Type, TOURNEY_KIND_INDIVIDUAL},
    {ID_OV_PLAYSYSTEM, ID_OV_PLAYSYSTEM_HIDE, CTourneyOverview::Type, TOURNEY_KIND_TEAM},
    {33107, 33108, CTourneyOverview::PlayMode, 0},
    {ID_OV_PARTICIPANTS, ID_OV_PARTICIPANTS_HIDE, CTourneyOverview::Entrants, TOURNEY_KIND_INDIVIDUAL},
    {ID_OV_TEAMS, ID_OV_TEAMS_HIDE, CTourneyOverview::Entrants, TOURNEY_KIND_TEAM},
    {ID_OV_START, ID_OV_START_HIDE, CTourneyOverview::Start, 0},
    {ID_OV_END, ID_OV_END_HIDE, CTourneyOverview::End, 0},
};
}  // namespace

CTourneyOverview::CTourneyOverview(QWidget* parent) : CZorView(form::Overview, parent)
{
    m_columns.SetSection(QString::fromLatin1(kSection));
    m_listCtrl.SetEditStyle(false);
    mapColumnCommands();
    setWindowTitle(zor::LoadString(IDS_OVERVIEW_CAPTION));
}

CTourneyOverview::~CTourneyOverview() = default;

void CTourneyOverview::mapColumnCommands()
{
    for (const ColumnCommand& c : kColumnCommands) {
        const int column = c.column;
        // Both ids flip the column, so the hide id hides only while the column is shown.
        MapCommand(c.show, [this, column] { ToggleColumn(column); });
        MapCommand(c.hide, [this, column] { ToggleColumn(column); });
        MapUpdate(c.show, [this, column](CCmdUI* ui) { ui->SetCheck(m_columns.IsShown(column)); });
    }
    // Nothing is ever deleted here.
    MapUpdate(ID_RECORD_DELETE, [](CCmdUI* ui) { ui->Enable(false); });
    MapCommand(ID_OV_DRAWSHEET, [this] { ShowDrawSheet(); });
    // GetNextItem gives -1 when no row is selected, which greys the command.
    MapUpdate(ID_OV_DRAWSHEET, [this](CCmdUI* ui) { ui->Enable(m_listCtrl.GetNextItem(-1, LVNI_SELECTED) >= 0); });
    connect(&m_listCtrl, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            ShowDrawSheet();
    });
}

void CTourneyOverview::ShowDrawSheet()
{
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    auto* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
    zor::CommandRouter* router = zor::CommandRouter::Main();
    if (row < 0 || !doc || !router)
        return;
    // The row carries its competition ID as item data, put there by InsertRecordItem. It is read
    // before the command runs, so the steps below no longer depend on the selection.
    const long compID = long(m_listCtrl.GetItemData(row));
    // The draw sheet opens for this tournament: its window comes to the front first.
    zor::kit::BringToFront(this);
    // The command comes before the search through the views, because it is what opens the draw
    // sheet the loop looks for.
    if (compID <= 0 || !router->Execute(ID_VIEW_MATCHPLANS))
        return;
    // The loop does not stop at the first hit: each draw sheet view of this document is switched
    // to the competition.
    for (CViewBase* v : doc->GetViews())
        if (v->GetViewKind() == ViewKind::MatchPlanDisplay)
            if (auto* sheet = dynamic_cast<ICompetitionShowingView*>(v))
                sheet->ShowCompetition(compID);
}

long CTourneyOverview::SenderBit() const
{
    return 0;
}

// Without a document the answer is TOURNEY_KIND_NONE, so callers need no null check of their own.
int CTourneyOverview::tourneyKind() const
{
    auto* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
    return doc ? doc->GetTourneyKind() : TOURNEY_KIND_NONE;
}

void CTourneyOverview::OnInitialUpdate()
{
    auto* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
    if (!doc)
        return;
    // m_set owns the recordset and m_pSet only borrows it. Both must be in place before the base
    // class's initial update, as InsertRecordItem dereferences m_set unchecked.
    if (!m_set) {
        m_set = std::make_unique<CCompetitionsSet>(doc);
        m_pSet = m_set.get();
    }
    CZorView::OnInitialUpdate();
    // Passing the unchanged mask is enough: the override below strips the Part bit when a
    // competition has a part name, so a hidden part column comes back.
    if (m_bHasPart && !m_columns.IsShown(Part))
        ChangeHiddenColumns(m_columns.Hidden());
    // The column menu of the tournament's kind; a tournament without a kind has none.
    const int kind = tourneyKind();
    zor::CommandRouter* router = zor::CommandRouter::Main();
    if (router && (kind == TOURNEY_KIND_INDIVIDUAL || kind == TOURNEY_KIND_TEAM))
        if (const zor::MenuTemplate* t =
                zor::Resources().FindMenu(kind == TOURNEY_KIND_TEAM ? IDR_OVERCOLS_TEAM : IDR_OVERCOLS_INDIV)) {
            // The view is the menu's parent and deletes it with itself.
            auto* menu = new QMenu(this);
            router->FillMenu(menu, t->items);
            SetColumnMenu(menu);
        }
    setWindowTitle(doc->GetFileName().isEmpty()
                       ? zor::LoadString(IDS_OVERVIEW_CAPTION)
                       : QStringLiteral("%1 - %2").arg(doc->GetFileName(), zor::LoadString(IDS_OVERVIEW_CAPTION)));
    ConnectMdiActivation(this, [this](bool active) { OnActivateView(active); });
}

void CTourneyOverview::OnActivateView(bool activate)
{
    CZorView::OnActivateView(activate);
    if (!activate)
        return;
    // The router's actions are shared by the windows of the main frame, and another tournament may
    // have set them for its own kind. They are therefore set again on each activation.
    AdaptMenuToKind(tourneyKind());
    auto* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
    CTourneyView::ApplyClubsCommand(doc, doc && doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP);
}

// For a team tournament ID_OV_TEAMS is shown and ID_OV_PARTICIPANTS is not, while ID_OV_START with
// kind 0 stays in both. Without a kind, just the items with kind 0 remain.
void CTourneyOverview::AdaptMenuToKind(int kind)
{
    zor::CommandRouter* router = zor::CommandRouter::Main();
    if (!router)
        return;
    for (const ColumnCommand& c : kColumnCommands)
        for (unsigned id : {c.show, c.hide})
            router->Action(id)->setVisible(c.kind == 0 || c.kind == kind);
}

void CTourneyOverview::DefineColumns(CColumnModel::Definition& d)
{
    m_bHasPart = false;
    if (auto* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()))) {
        // A recordset of its own, so that the filter and position of m_set stay untouched.
        CCompetitionsSet parts(doc);
        // Both tests are needed, since a part name may be stored as null or as an empty text.
        parts.m_strFilter = QStringLiteral("PartCompetition Is Not NULL And PartCompetition <> ''");
        parts.Open();
        // One matching record is enough; the set stands at its end right after opening when there
        // is none.
        m_bHasPart = !parts.IsEOF();
    }

    d.columns = ColumnCount;
    d.all = kAll;
    // A column taken out of this mask does not exist for the list at all, which is more than being
    // hidden.
    if (!m_bHasPart)
        d.all &= ~ColumnBit(Part);
    if (tourneyKind() == TOURNEY_KIND_NONE)
        d.all &= ~ColumnBit(Type);
    d.fixed = kFixed;
    d.defaultStandard = kStandard;
    d.defaultImportant = kImportant;
    // The order on screen differs from the enum: End (6) comes before Status (5).
    d.defaultOrder = {Name, Type, PlayMode, Entrants, Start, End, Status, Part};
}

CZorView::ListColumn CTourneyOverview::ColumnDefinition(int column) const
{
    const bool team = tourneyKind() == TOURNEY_KIND_TEAM;
    ListColumn c;
    const QList<int> widths = GetDefaultColumnWidths();
    // The 80 pixels apply only if a column has no entry in the width list.
    c.width = widths.value(column, 80);

    c.format = (column == Entrants || column == Start || column == End) ? LVCFMT_CENTER : LVCFMT_LEFT;
    c.edit = 0;  // read-only: the part name too
    switch (column) {
    case Name: c.title = zor::LoadString(IDS_TABLE_COMPETITIONS); break;
    case Type: c.title = zor::LoadString(team ? IDS_OVERVIEW_PLAY_SYSTEM : IDS_OVERVIEW_TYPE); break;
    case PlayMode: c.title = zor::LoadString(IDS_OVERVIEW_PLAY_MODE); break;
    case Entrants: c.title = zor::LoadString(team ? IDS_OVERVIEW_TEAM_COUNT : IDS_TABLE_PARTICIPANTS); break;
    case Start: c.title = zor::LoadString(IDS_OVERVIEW_START_TIME); break;
    case Status: c.title = zor::LoadString(IDS_OVERVIEW_STATUS); break;
    case End: c.title = zor::LoadString(IDS_OVERVIEW_END_TIME); break;
    case Part: c.title = zor::LoadString(IDS_OVERVIEW_PART); break;
    default: break;
    }
    // A new column is at least as wide as its title.
    c.width = qMax(c.width, m_listCtrl.fontMetrics().horizontalAdvance(c.title) + 16);
    return c;
}

// The entries go by Column value and not by place on screen, so the 330 at index 5 belongs to
// Status. The type width is 0 without a kind, when DefineColumns leaves that column out.
QList<int> CTourneyOverview::GetDefaultColumnWidths() const
{
    const int kind = tourneyKind();
    const int typeWidth = kind == TOURNEY_KIND_INDIVIDUAL ? 60 : kind == TOURNEY_KIND_TEAM ? 150 : 0;
    // The status column is wider than the classic 250 pixels: this font's status texts need it.
    return {170, typeWidth, 90, 70, 70, 330, 70, 80};
}

// With part names present, a wish to hide 0xA1 becomes 0x80 after the fixed bits are cleared and 0
// after the Part bit.
void CTourneyOverview::ChangeHiddenColumns(unsigned hidden)
{
    // Name and status are always shown; the part names whenever a competition has one.
    hidden &= ~kFixed;
    if (m_bHasPart)
        hidden &= ~ColumnBit(Part);
    CZorView::ChangeHiddenColumns(hidden);
}

void CTourneyOverview::ToggleColumn(int column)
{
    // An edit that cannot be committed stops the change, as do the fixed columns.
    if (!CommitEdit() || (m_columns.Fixed() & ColumnBit(column)))
        return;
    // The exclusive or flips one bit: with 0x80 hidden, toggling End (0x40) gives 0xC0, and
    // toggling it again gives 0x80.
    ChangeHiddenColumns(m_columns.Hidden() ^ ColumnBit(column));
}

// Builds the texts of the set's current record. With insert it adds a row for them, otherwise it
// rewrites the given one; the return value is the row actually used.
int CTourneyOverview::InsertRecordItem(int row, bool insert)
{
    CCompetitionsSet& s = *m_set;
    auto* doc = qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
    const bool team = tourneyKind() == TOURNEY_KIND_TEAM;
    // The recordset tells its fields apart by the address of the member, so the member itself has
    // to be passed, not a copy.
    auto isNull = [&](const void* member) { return s.IsFieldNull(member); };

    QString name = s.m_CommonName.isEmpty() ? s.m_Name : s.m_CommonName;
    if (!isNull(&s.m_TourneyStageText) && !s.m_TourneyStageText.isEmpty())
        name += QStringLiteral(" (") + s.m_TourneyStageText + QLatin1Char(')');
    QString type;
    if (team) {
        if (doc && !isNull(&s.m_TeamPlaySystem))
            type = doc->GetTeamPlaySystemName(s.m_TeamPlaySystem);
    } else if (!isNull(&s.m_CompType)) {
        static const unsigned types[] = {IDS_SINGLES, IDS_DOUBLES, IDS_MIXED};
        // The stored number is used as an index, so a value outside 0 to 2 leaves the cell empty.
        if (s.m_CompType >= 0 && s.m_CompType < 3)
            type = zor::LoadString(types[s.m_CompType]);
    }
    QString mode;
    static const unsigned modes[] = {IDS_PLAY_MODE_KO, IDS_PLAY_MODE_GROUPS, IDS_PLAY_MODE_DOUBLE_KO,
                                     IDS_PLAY_MODE_SWISS};
    if (!isNull(&s.m_PlayMode) && s.m_PlayMode >= 0 && s.m_PlayMode < 4)
        mode = zor::LoadString(modes[s.m_PlayMode]);
    auto time = [&](COleDateTime& t) { return isNull(&t) || !doc ? QString() : doc->FormatStartTime(t); };
    tourney::CompetitionState state;
    state.id = s.m_ID;
    // A null status becomes -1, which keeps it apart from a stored 0.
    state.status = isNull(&s.m_Status) ? -1 : s.m_Status;
    state.playMode = isNull(&s.m_PlayMode) ? 0 : s.m_PlayMode;
    state.groupCount = isNull(&s.m_GroupCnt) ? 0 : s.m_GroupCnt;
    state.entrants = isNull(&s.m_ParticipCnt) ? 0 : s.m_ParticipCnt;
    QString status;
    if (doc) {
        CCompetitionStatus reader(*doc);
        status = reader.Text(state);
    }
    // The order must match the Column enum, Status before End, because the loop below uses the
    // column number as index.
    const QString texts[ColumnCount] = {
        name,
        type,
        mode,
        isNull(&s.m_ParticipCnt) ? QString() : QString::number(s.m_ParticipCnt),
        time(s.m_StartDate),
        status,
        time(s.m_EndTime),
        isNull(&s.m_PartCompetition) ? QString() : s.m_PartCompetition,
    };
    // Keeps the sort values by competition ID for Param, and renews them on a rewrite too. The
    // defaults 1 and 0 are the same as those Param gives for an unknown ID.
    m_sortParams.insert(
        s.m_ID, {isNull(&s.m_TourneyStage) ? 1 : s.m_TourneyStage, isNull(&s.m_RankOffset) ? 0 : s.m_RankOffset});
    if (insert) {
        // The list may answer with another index than the one asked for, so the item data and
        // cells use its result.
        row = m_listCtrl.InsertItem(row, name);
        m_listCtrl.SetItemData(row, quintptr(s.m_ID));
    }
    // A hidden column has no place in the list; VisiblePos turns the column number into the
    // position among the shown ones.
    for (int c = 0; c < ColumnCount; ++c)
        if (m_columns.IsShown(c))
            m_listCtrl.SetItemText(row, m_columns.VisiblePos(c), texts[c]);
    return row;
}

void CTourneyOverview::WriteItemToRecord(int)
{
    // Read-only: the row goes back to nothing.
}

int CTourneyOverview::QueryDeleteRecord(int, long)
{
    // Refuses here as well, should a delete arrive by another way than the disabled command.
    return KeepRow;
}

// Index 0 is the tournament stage, any other index the rank offset.
long CTourneyOverview::Param(quintptr item, int index) const
{
    const QPair<long, long> p = m_sortParams.value(long(item), {1, 0});
    return index == 0 ? p.first : p.second;
}

void CTourneyOverview::OnUpdateHint(long hint, CObject*)
{
    // Classes, competitions, games and results change what the rows say; new
    // or removed competitions need the set read again.
    constexpr long kRewrite = hint::Classes | hint::Competitions | hint::Games | hint::Results |
                              hint::ClassCompetitionsReset | hint::sender::Competitions;
    constexpr long kRequery = hint::Competitions | hint::sender::Competitions;
    // A results hint alone rewrites the rows from the set as it is; a hint with the competitions
    // bit passes true and has the set read again.
    if (hint & kRewrite)
        RefillList((hint & kRequery) != 0);
}
