/*
 * Shows the document's teams as an editable list with a class bar, a count line and menus that
 * follow the team kind. OnInitialUpdate reads the team kind, the look-ups and the column choice
 * before the base class fills the list, since column definitions and row texts are built from
 * them. Row texts come from the current record of m_set, and m_set also serves as the sign that
 * the view is set up. A filter change refills the list, and document hints reload the look-ups
 * before a refill is requested. Work that must not run inside a list notification or a fill is
 * queued to the event loop.
 */
#include "clubs/ui/TeamsView.h"
#include "clubs/ui/TeamCellChecks.h"
#include "ResourceIds.h"
#include "clubs/ui/TeamsKindMenus.h"
#include "clubs/ui/TeamsPrint.h"
#include "clubs/ui/TeamsViewCommands.h"
#include "kit/ui/ViewActivation.h"
#include "kit/ui/ViewToolBar.h"
#include "players/ui/ClassBar.h"
#include "players/ui/TeamPlayersSubView.h"

#include "clubs/SecondUnits.h"
#include "clubs/TeamChecks.h"
#include "clubs/TeamUnits.h"
#include "players/PlayersFilterRequest.h"

#include "competitions/EntryValues.h"
#include "dao/JetSql.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ListViewTypes.h"
#include "kit/RecordRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/CommandRouter.h"
#include "stringids/common.h"
#include "stringids/listview.h"
#include "stringids/players.h"
#include "stringids/teams.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QLayout>
#include <QPushButton>
#include <QStatusBar>

using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {
constexpr int kTvMargin = 10;
constexpr int kTvTop = 6;
const char* const kTvSection = "ViewTeams";

// Editors of the list: combination fields, check boxes, read-only.
constexpr unsigned kTvList = 2;
constexpr unsigned kTvCheck = 3;

// Any value but 0 becomes "1", the text that PaidRowSelected looks for in the paid cells.
QString tvFlagText(int value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

// The fields of the table each column shows and writes.
QStringList teamsViewStoredFields(int column);
// The fields naming other records; a team's units are clubs, districts or regions by the team kind.
QList<CStoredColumns::ReferenceColumn> teamsViewReferences(int teamKind);

CTeamsView::CTeamsView(QWidget* parent)
    : CZorView(listview::form::Teams, parent), m_columnChoice(*this, QString::fromLatin1(kTvSection))
{
    SetStoredFields(&teamsViewStoredFields);
    // The column model uses the same profile section as m_columnChoice, so the layout and the
    // user's own column set lie together.
    m_columns.SetSection(QString::fromLatin1(kTvSection));
    m_listCtrl.SetEditStyle(true);
    setWindowTitle(zor::LoadString(IDS_TABLE_TEAMS));
    // The class bar is a bar of the main window, docked right of the program's tool bar while this view is active.
    m_classToolBar =
        std::make_unique<zor::kit::CViewToolBar>(QStringLiteral("TeamsClassBar"), zor::LoadString(IDS_TABLE_TEAMS));
    // The bar is a child of the tool bar's controls, not of this view; the combo box and the
    // button kept below belong to it.
    m_classBar = new CClassBar(zor::LoadString(IDS_TV_CLASS_BAR_TIP), zor::LoadString(IDS_TV_ALL_CLASSES_TIP),
                               m_classToolBar->Controls());
    m_classToolBar->Controls()->layout()->addWidget(m_classBar);
    m_classCombo = m_classBar->Combo();
    m_allButton = m_classBar->AllButton();
    connect(m_classBar, &CClassBar::classChosen, this, [this](long id) { SelectClass(id); });
    // The count is the text of a status bar in simple mode along the bottom.
    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    // Passes the selected team on to the team players views. Moving from row 3 to row 5 reports
    // both rows: the newly selected one shows its team, and the loss of the old one matters only
    // when no row is left selected.
    connect(&m_listCtrl, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        // With several teams selected there is no single team to show, so the last one shown
        // stays.
        if (m_listCtrl.GetSelectedCount() > 1)
            return;
        if ((info.uNewState & LVIS_SELECTED) && !(info.uOldState & LVIS_SELECTED))
            ShowTeamOfRow(info.iItem);
        else if (m_listCtrl.GetSelectedCount() == 0)
            ShowTeamOfRow(-1);
    });
    m_kindMenus = std::make_unique<CTeamsKindMenus>(*this);
    // The commands object registers its handlers and their enabling through these two functions,
    // which forward to the view's own maps.
    const zor::kit::CommandMap map{
        [this](unsigned id, std::function<void()> handler) { MapCommand(id, std::move(handler)); },
        [this](unsigned id, std::function<void(CCmdUI*)> state) { MapUpdate(id, std::move(state)); }};
    m_commands = std::make_unique<CTeamsViewCommands>(*this, map);
}

CTeamsView::~CTeamsView() = default;

CZorDoc* CTeamsView::doc() const
{
    // Null when there is no document or it is of another class, so callers that can run without
    // one have to test the result.
    return qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
}

long CTeamsView::SenderBit() const
{
    return hint::sender::Teams;
}

// --- Set-up ----------------------------------------------------------------------

void CTeamsView::OnInitialUpdate()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    zor::WaitCursor wait;
    // Kept as a member so that OnUpdateHint can tell a change of the kind from other option
    // changes.
    m_nTeamKind = d->GetTeamKind();
    SetReferenceColumns(teamsViewReferences(m_nTeamKind));
    m_units = std::make_unique<CTeamUnits>(d);
    // Takes the units by reference and is therefore made after them. Later changes go through
    // m_units->Reload(), which keeps the same object.
    m_cellChecks = std::make_unique<CTeamCellChecks>(*this, *m_units, m_classes);
    m_classes.Load(doc());
    // Made once and owned by m_set; m_pSet is the plain pointer to the same set.
    if (!m_set) {
        m_set = std::make_unique<CTeamsSet>(d, d->GetDatabase());
        m_pSet = m_set.get();
    }
    // Has to come before the base class call, because DefineColumns asks the column choice for its
    // sets.
    m_columnChoice.Load();
    CZorView::OnInitialUpdate();
    rebuildClassCombo();
    UpdateCount();
    setWindowTitle(zor::LoadString(IDS_TABLE_TEAMS));
    m_kindMenus->Load(m_nTeamKind);
    ConnectPaneActivation(this, [this](bool active) { OnActivateView(active); });
}

void CTeamsView::PrepareColumnMenu(int column)
{
    // Remembered before the commands are updated: the enabling of the receipt commands asks
    // MenuColumn() and differs for the paid column.
    m_menuColumn = column;
    CZorView::PrepareColumnMenu(column);
    if (zor::CommandRouter* router = zor::CommandRouter::Main())
        router->UpdateAll();
}

// Judges by the text of the cells, without reading the records. With the paid column hidden there
// is no cell to read and the answer is false.
bool CTeamsView::PaidRowSelected() const
{
    const int paid = GetVisibleColumnPos(zor::clubs::ColPaid);
    if (paid < 0)
        return false;
    for (int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listCtrl.GetNextItem(row, LVNI_SELECTED))
        if (m_listCtrl.GetItemData(row) != 0 && m_listCtrl.GetItemText(row, paid) == QLatin1String("1"))
            return true;
    return false;
}

void CTeamsView::OnActivateView(bool activate)
{
    CZorView::OnActivateView(activate);
    // The class bar sits in the main window, so it must go when another view becomes active.
    m_classToolBar->Show(activate);
    // The main menu's items are adapted again on each activation. Before OnInitialUpdate there is
    // no set and the team kind has not been read, so nothing is adapted.
    if (activate && m_set)
        m_kindMenus->Adapt(m_nTeamKind);
}

void CTeamsView::ResizeListCtrl(int, int cx, int cy)
{
    const int statusHeight = m_statusBar ? m_statusBar->sizeHint().height() : 0;
    // With a view of 800 by 600 and a status bar 20 high, the list is 780 wide and 570 high. It
    // ends at 576, 4 above the status bar at 580. The limits at 0 keep a very small view from
    // giving negative sizes.
    m_listCtrl.setGeometry(kTvMargin, kTvTop, qMax(0, cx - 2 * kTvMargin), qMax(0, cy - kTvTop - statusHeight - 4));
    if (m_statusBar)
        m_statusBar->setGeometry(0, qMax(0, cy - statusHeight), cx, statusHeight);
}

void CTeamsView::DefineColumns(CColumnModel::Definition& d)
{
    // The sets depend on the team kind and the federation structure, so they are asked for anew on
    // each definition.
    const zor::clubs::TeamColumnSets sets = m_columnChoice.Sets();
    d.columns = zor::clubs::ColumnCount;
    d.all = sets.all;
    d.fixed = zor::clubs::kFixedColumns;
    d.defaultStandard = sets.standard;
    d.defaultImportant = sets.important;
    d.defaultOrder = {zor::clubs::ColName,     zor::clubs::ColUnit,  zor::clubs::ColUnit2, zor::clubs::ColRegion,
                      zor::clubs::ColDistrict, zor::clubs::ColClass, zor::clubs::ColTTR,   zor::clubs::ColAnnounced,
                      zor::clubs::ColPresent,  zor::clubs::ColPaid};
}

void CTeamsView::OnColumnsLoaded()
{
    m_columnChoice.ColumnsLoaded();
    // Sorting by name is only the default; a sort sequence already present is left alone.
    if (m_sortInfo.entries.isEmpty())
        LoadSortSequence(zor::clubs::ColName);
}

CZorView::ListColumn CTeamsView::ColumnDefinition(int column) const
{
    // Indexed by logical column, so a new column needs its width at the same place as its
    // constant.
    static const int widths[zor::clubs::ColumnCount] = {200, 150, 150, 150, 50, 50, 50, 120, 120, 80};
    ListColumn c;
    c.title = zor::clubs::TeamColumnTitle(column, m_nTeamKind);
    // The default widths are those of the original layout; a header must still fit.
    const int width = column >= 0 && column < zor::clubs::ColumnCount ? widths[column] : 80;
    // A heading 45 pixels wide needs 61 with its margin, so a column with a default of 50 grows to
    // 61, while one of 150 stays.
    c.width = qMax(width, m_listCtrl.GetHeaderCtrl()->fontMetrics().horizontalAdvance(c.title) + 16);
    const bool centred = column == zor::clubs::ColAnnounced || column == zor::clubs::ColPresent ||
                         column == zor::clubs::ColPaid || column == zor::clubs::ColTTR;
    c.format = centred ? LVCFMT_CENTER : LVCFMT_LEFT;
    // The editor is chosen by range: combination fields up to the class, check boxes up to the
    // paid flag, none beyond. Changing the order of the column constants changes the editors too.
    if (column <= zor::clubs::ColClass)
        c.edit = kTvList;
    else if (column <= zor::clubs::ColPaid)
        c.edit = kTvCheck;
    else
        c.edit = 0;
    return c;
}

QString CTeamsView::ChooserTitle(int column) const
{
    // The column display dialog speaks of the TTR values; the heading of one.
    return column == zor::clubs::ColTTR ? zor::LoadString(IDS_TV_FILTER_TTR) : CZorView::ChooserTitle(column);
}

QList<ColMask> CTeamsView::ColumnLinks() const
{
    // The two unit columns go together; so do the three flags.
    QList<ColMask> links;
    // Linked columns carry the same number in the fourth place: 1 for the two units, 2 for the
    // flags.
    links << ColMask{zor::clubs::ColUnit, 0, 0, 1, 0} << ColMask{zor::clubs::ColUnit2, 0, 0, 1, 0};
    // Relies on the three flag columns having consecutive numbers.
    for (int c = zor::clubs::ColAnnounced; c <= zor::clubs::ColPaid; ++c)
        links << ColMask{c, 0, 0, 2, 0};
    return links;
}

// --- Look-ups --------------------------------------------------------------------

void CTeamsView::rebuildClassCombo()
{
    // The class of the filter is passed along so that the rebuilt combo box still shows the choice
    // in force.
    m_classBar->SetClasses(m_classes.All(), m_filter.ClassID());
}

QString CTeamsView::ClassBarText() const
{
    // Class 0 stands for all classes and gives an empty text, which the printouts read as no limit
    // to one class.
    return m_filter.ClassID() ? m_classes.NameOf(m_filter.ClassID()) : QString();
}

// --- Rows ------------------------------------------------------------------------

int CTeamsView::InsertRecordItem(int row, bool insert)
{
    CTeamsSet& s = *m_set;
    // An existing row with item data 0 is not tied to a stored team yet. It takes its texts from
    // the current record as a duplicate, but without the class and with the paid flag at 0.
    const bool duplicate = !insert && row < m_listCtrl.GetItemCount() && m_listCtrl.GetItemData(row) == 0;
    if (insert) {
        row = m_listCtrl.InsertItem(row, s.m_Name);
        // The team's ID in the item data ties the row to its record; the printouts, the count and
        // the selection all go by it.
        m_listCtrl.SetItemData(row, quintptr(s.m_ID));
    } else {
        m_listCtrl.SetItemText(row, 0, s.m_Name);
    }
    // A missing second unit counts as the first one. With first unit 7 and second null both are 7,
    // and the row is treated as a team of one unit.
    const long unit1 = IsRealID(IdOf(s, s.m_ClubID)) ? s.m_ClubID : 0;
    const long unit2 = s.IsFieldNull(&s.m_ClubID2) ? unit1 : s.m_ClubID2;
    // A team with a unit but a null second unit has its record completed later. The row itself
    // needs no refresh, since unit2 already has a value here.
    if (unit1 && s.IsFieldNull(&s.m_ClubID2))
        completeSecondUnits();
    // Joins the names for a team of two units: "North" and "South" give "North / South", while two
    // clubs of the same district give its name once.
    auto both = [&](const QString& first, const QString& second) {
        return unit2 != unit1 && !second.isEmpty() && second != first ? first + QStringLiteral(" / ") + second : first;
    };
    for (int c = zor::clubs::ColUnit; c < zor::clubs::ColumnCount; ++c) {
        // A hidden column has no visible position to write to, and skipping it also saves the
        // look-up.
        if (!m_columns.IsShown(c))
            continue;
        QString text;
        switch (c) {
        case zor::clubs::ColUnit: text = m_units->NameOf(unit1); break;
        case zor::clubs::ColUnit2: text = unit2 != unit1 ? m_units->NameOf(unit2) : QString(); break;
        case zor::clubs::ColClass:
            if (!duplicate && !s.IsFieldNull(&s.m_ClassID))
                text = m_classes.NameOf(s.m_ClassID);
            break;
        case zor::clubs::ColAnnounced: text = tvFlagText(s.m_Announced); break;
        case zor::clubs::ColPresent: text = tvFlagText(s.m_Present); break;
        case zor::clubs::ColPaid: text = tvFlagText(duplicate ? 0 : s.m_Paid); break;
        case zor::clubs::ColDistrict:
            // Only clubs lie in a district or region; for the other team kinds these cells stay
            // empty.
            if (m_nTeamKind == TEAM_KIND_CLUBS && unit1)
                text = both(m_units->DistrictOfClub(unit1), m_units->DistrictOfClub(unit2));
            break;
        case zor::clubs::ColRegion:
            if (m_nTeamKind == TEAM_KIND_CLUBS && unit1)
                text = both(m_units->RegionOfClub(unit1), m_units->RegionOfClub(unit2));
            break;
        case zor::clubs::ColTTR:
            if (!s.IsFieldNull(&s.m_TTRValue))
                text = QString::number(s.m_TTRValue);
            break;
        default: break;
        }
        m_listCtrl.SetItemText(row, m_columns.VisiblePos(c), text);
    }
    return row;
}

void CTeamsView::completeSecondUnits()
{
    // Filling 500 rows may ask for the completion 500 times; the flag turns that into one queued
    // run.
    if (m_bCompletingUnits)
        return;
    m_bCompletingUnits = true;
    // Not while the list walks its record set: once the fill is done, all such teams in one transaction.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the work starts, so that a row filled later can ask for another run.
            m_bCompletingUnits = false;
            // The completion announces itself; this view shows the second units already.
            CZorDoc* d = doc();
            CUpdatesHeld held(d, this);
            if (d)
                zor::clubs::CSecondUnits::Complete(d);
        },
        Qt::QueuedConnection);
}

QString CTeamsView::CellOf(int row, int column) const
{
    // A hidden column gives an empty text even if the record has a value. Callers that need the
    // value regardless of the display have to read the record, as CollectTeamList does for the
    // second unit.
    if (!m_columns.IsShown(column) || row < 0 || row >= m_listCtrl.GetItemCount())
        return QString();
    return m_listCtrl.GetItemText(row, m_columns.VisiblePos(column));
}

long CTeamsView::ChangeHint()
{
    // The members that followed the team are in the teams' word.
    // A class's competitions reset announces itself inside the same transaction.
    return hint::Teams | hint::Participants;
}

void CTeamsView::NotifyDataChanged()
{
    // The list may still be inside its own notification: its columns change afterwards.
    QMetaObject::invokeMethod(
        this, [this] { m_columnChoice.UpdateSecondUnits(); }, Qt::QueuedConnection);
    // The count touches only the status bar and can follow at once, unlike the columns.
    UpdateCount();
}

int CTeamsView::QueryDeleteRecord(int row, long id)
{
    CTeamChecks checks(doc());
    // The checks are told whether this row is one of several being deleted.
    checks.SetSeveralRows(m_listCtrl.GetSelectedCount() > 1);
    const QString name = CellOf(row, zor::clubs::ColName);
    // The deletion question belongs to the entries; a team without entries goes without one.
    zor::kit::CBasisRun run;
    const zor::clubs::Withdrawal w = checks.WithdrawTeam(id, name, IDS_TV_DRAWN_DELETE, true, &m_deleteQuestion, run);
    // Stopping ends the whole run over the selected rows, while a team that may not go only keeps
    // its own row.
    if (w == zor::clubs::StopCommand)
        return listview::StopRun;
    return w == zor::clubs::TeamMayGo ? listview::DeleteRow : listview::KeepRow;
}

// Joins the text of the team's record and that of its entries with a position, one below the
// other, so a change in either part gives a different text.
QString CTeamsView::DeleteBasis(long id)
{
    // The team as the question named it; a drawn entry keeps it (its undrawn ones go while it is asked about).
    return zor::rows::RecordBasis(doc()->GetDatabase(), QStringLiteral("Teams"), id) + u'\n' +
           zor::rows::RowsBasis(doc()->GetDatabase(), QStringLiteral("CompTeams"),
                                QStringLiteral("PartID1 = %1 And Position Is Not Null").arg(id),
                                {QStringLiteral("ID")});
}

void CTeamsView::DeleteRecordData(long id)
{
    // The players stay, without team; the team's line-ups go with it.
    CZorDoc* d = doc();
    CDaoDatabase* db = d->GetDatabase();
    // The link is set to null in each player's record; the players themselves are not deleted.
    CPersonsSet persons(d, db);
    persons.m_strFilter = QStringLiteral("TeamID = %1").arg(id);
    persons.Open();
    for (; !persons.IsEOF(); persons.MoveNext()) {
        persons.Edit();
        persons.SetNull(persons.m_TeamID);
        persons.Update();
    }
    CTeamSelectionsSet lineUps(d, db);
    lineUps.m_strFilter = QStringLiteral("TeamID = %1").arg(id);
    lineUps.Open();
    for (; !lineUps.IsEOF(); lineUps.MoveNext())
        lineUps.Delete();
    // Deletes the current record of m_set. The ID passed in only selects the players and line-ups,
    // so m_set must already stand on the same team.
    m_set->Delete();
}

void CTeamsView::OnItemDeleted(CRepListCtrl* list, int row, long id)
{
    CZorView::OnItemDeleted(list, row, id);
    // Removing a row with ID 0 takes no team away, so the second units cannot have changed.
    // Otherwise the update waits until the list has finished its own deletion handling.
    if (id != 0)
        QMetaObject::invokeMethod(
            this, [this] { m_columnChoice.UpdateSecondUnits(); }, Qt::QueuedConnection);
}

// --- Columns ---------------------------------------------------------------------

void CTeamsView::ChangeHiddenColumns(unsigned hidden)
{
    CZorView::ChangeHiddenColumns(hidden);
    UpdateCount();
}

// --- Filter ------------------------------------------------------------------------

void CTeamsView::ApplyFilter()
{
    // Without a set the list has not been set up yet, and there is nothing to filter.
    if (!m_set)
        return;
    m_set->m_strFilter = m_filter.Criteria();
    // Comes after the filter has its new class and before the refill: the answer depends on the
    // class, and InsertRecordItem fills only the columns shown at that moment.
    m_columnChoice.UpdateSecondUnits();
    RefillList(true);
    UpdateCount();
}

void CTeamsView::SelectClass(long classID)
{
    // The refill would take away the row being edited. If the edit cannot be committed, the filter
    // and the list stay as they are.
    if (!CommitEdit())
        return;
    m_filter.SetClass(classID);
    m_classBar->ShowClass(classID);
    ApplyFilter();
}

// --- Hints and the count -------------------------------------------------------------

void CTeamsView::OnUpdateHint(long hint, CObject*)
{
    if (!m_set)
        return;
    CZorDoc* d = doc();
    // A new team kind is handled on its own and returns early. The stored kind is replaced first,
    // since the references and headings below are chosen by it.
    if ((hint & hint::Options) && d->GetTeamKind() != m_nTeamKind) {
        // Another team kind: other units, other headers, other columns.
        m_nTeamKind = d->GetTeamKind();
        SetReferenceColumns(teamsViewReferences(m_nTeamKind));
        m_units->Reload();
        const zor::clubs::TeamColumnSets sets = m_columnChoice.Sets();
        // Columns the new kind does not have are added to the hidden ones, and those hidden before
        // stay hidden. With four columns, 0111 available and 0010 hidden, the result is 1010.
        ChangeHiddenColumns(m_columns.Hidden() | (zor::clubs::kAllColumns & ~sets.all));
        m_kindMenus->Adapt(m_nTeamKind);
        return;
    }
    // Only the two bits together, options changed and the clubs as sender, lead to a new look at
    // the federation structure.
    if ((hint & hint::sender::Clubs) && (hint & hint::Options))
        followFederationStructure();
    // The look-ups are reloaded before the refill is requested, because the rows take their unit
    // and class names from them.
    if (hint & (hint::Clubs | hint::Options))
        m_units->Reload();
    if (hint & hint::Classes) {
        m_classes.Load(doc());
        rebuildClassCombo();
    }
    if (hint & (hint::Teams | hint::Clubs | hint::Classes | hint::Options | hint::sender::Teams)) {
        RequestRefill();
        UpdateCount();
    }
}

void CTeamsView::followFederationStructure()
{
    using namespace zor::clubs;
    // Noted before the columns are defined again, to tell a district column that was missing from
    // one already on screen.
    const bool district = m_columns.IsShown(ColDistrict);
    // The columns defined again for the structure now in force; the user's layout kept.
    m_columnChoice.Load();
    // Widths and layout are saved before the refill, so that the arrangement on screen is not lost
    // with the old definition.
    SaveColumnWidths();
    m_columns.SaveLayout();
    FillList();
    // Nothing more to do if the structure has no district column, if it was shown before, or if
    // the refill has already brought it up.
    if (!(m_columns.All() & Bit(ColDistrict)) || district || m_columns.IsShown(ColDistrict))
        return;
    // A list showing every other column shows the district again, as its menu command does.
    if ((m_columns.All() & ~Bit(ColDistrict) & m_columns.Hidden()) == 0)
        m_columnChoice.Toggle(ColDistrict, true);
}

QString CTeamsView::CountText() const
{
    int rows = m_listCtrl.GetItemCount();
    // The last row may be the empty one without a team: 13 rows with item data 0 in the last count
    // as 12 teams.
    if (rows > 0 && m_listCtrl.GetItemData(rows - 1) == 0)
        --rows;
    return zor::clubs::TeamCountText(rows);
}

void CTeamsView::UpdateCount()
{
    m_statusBar->showMessage(CountText());
}

void CTeamsView::ShowTeamOfRow(int row)
{
    CZorDoc* d = doc();
    if (!d)
        return;
    players::team::ShownTeam shown;
    // Row -1, a row out of range and the empty row all give 0. The sub views then receive a team
    // without values, which replaces the one shown before.
    const long id = row >= 0 && row < m_listCtrl.GetItemCount() ? long(m_listCtrl.GetItemData(row)) : 0;
    if (id > 0) {
        // Read from the record, since the list holds names rather than the IDs of class and units,
        // and its columns may be hidden. A team no longer found leaves the values empty.
        CTeamsSet team(d, d->GetDatabase());
        team.m_strFilter = QStringLiteral("ID = %1").arg(id);
        team.Open();
        if (!team.IsEOF()) {
            shown.teamID = id;
            shown.name = team.m_Name;
            shown.classID = IsRealID(IdOf(team, team.m_ClassID)) ? team.m_ClassID : 0;
            shown.clubID = IsRealID(IdOf(team, team.m_ClubID)) ? team.m_ClubID : 0;
            // A null second club is passed on as the first, the same rule as for the rows of the
            // list.
            shown.secondClubID = team.IsFieldNull(&team.m_ClubID2) ? shown.clubID : team.m_ClubID2;
        }
    }
    // Goes through all views of the document, so every open team players view follows the
    // selection.
    for (CViewBase* view : d->GetViews())
        if (view->GetViewKind() == ViewKind::TeamPlayersSub)
            if (auto* sub = dynamic_cast<CTeamPlayersSubView*>(view))
                sub->SetTeam(shown);
}

// --- Commands on the selected teams ---------------------------------------------------
