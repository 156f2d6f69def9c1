/*
 * Shows the persons of a tournament as an editable list and stores what the user types.
 * OnInitialUpdate opens the record set and loads the names of clubs, classes and teams, which turn
 * IDs into cell texts and typed names back into IDs. InsertRecordItem makes a row from the current
 * record; on the way back StoreEditedText checks the typed row, WriteItemToRecord fills the
 * record, and AfterRecordWritten updates what depends on it. Hidden columns have no list position,
 * so code converts between column numbers and visible positions. OnUpdateHint reloads names and
 * rows when other data changes.
 */
#include "players/ui/PlayersView.h"
#include "players/ui/PlayersViewCommands.h"
#include "kit/ui/ViewActivation.h"
#include "ResourceIds.h"
#include "players/ui/ClassBar.h"
#include "players/ui/PlayersMenus.h"
#include "players/ui/PlayersPrint.h"
#include "kit/ui/MainFrameAccess.h"

#include "players/ClubByName.h"
#include "players/PersonChanges.h"
#include "players/PrintCommandRules.h"
#include "players/PlayerCells.h"
#include "players/PlayerDataCommandIds.h"
#include "players/PlayersCommandIds.h"
#include "players/PlayersFilterRequest.h"

#include "kit/ListViewTypes.h"
#include "kit/ShellCommandIds.h"

#include "competitions/EntryValues.h"
#include "document/ZorDoc.h"
#include "docview/CmdUI.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/compview.h"
#include "stringids/listview.h"
#include "stringids/players.h"

#include <QCursor>
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include <QMenu>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace players;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {
// The standard and important sets of the views until the individual and team
// views bring their own: names, club, class and the entries of each kind.
constexpr unsigned kIndividualStandard = 0xF | Bit(ColAnnounced) | Bit(ColPresent) | Bit(ColPaid) | Bit(ColTTR) |
                                         Bit(ColSingles) | Bit(ColDoubles) | Bit(ColMixed);
constexpr unsigned kTeamStandard = 0xF | Bit(ColTTR) | Bit(ColTeam);
constexpr unsigned kImportant = 0xF;

// Any value other than 0 becomes "1". WriteItemToRecord compares cells with exactly this text, so
// both ends must change together.
QString flagText(int value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
}  // namespace

// The fields of the table each column shows and writes.
QStringList playersViewStoredFields(int column);

CPlayersView::CPlayersView(QWidget* parent) : CZorView(listview::form::IndividualPlayers, parent)
{
    // Goes in by address, which is why the function is declared above the constructor though it is
    // defined further down.
    SetStoredFields(&playersViewStoredFields);
    // A team's players' list shows no team column: the names come from the view's names.
    SetReferenceColumns({{ColClub, QStringLiteral("ClubID"), QStringLiteral("Clubs"),
                          [this](long id) { return m_lookups.Clubs().value(id).name; }},
                         {ColClass, QStringLiteral("ClassID"), QStringLiteral("Classes"),
                          [this](long id) { return m_lookups.Classes().value(id); }},
                         {ColTeam, QStringLiteral("TeamID"), QStringLiteral("Teams"),
                          [this](long id) { return m_lookups.Teams().value(id); }}});
    m_columns.SetSection(QString::fromLatin1(kSection));
    m_listCtrl.SetEditStyle(true);
    setWindowTitle(zor::LoadString(IDS_PV_CAPTION));
    // The order is the stored value: index 0 is female, 1 is male. InsertRecordItem uses the field
    // as an index and WriteItemToRecord stores the index found, so swapping the texts would change
    // the meaning of existing records.
    m_sexTexts = {zor::LoadString(IDS_PV_SEX_FEMALE), zor::LoadString(IDS_PV_SEX_MALE)};

    connect(m_filterBar.Bar(), &CClassBar::classChosen, this, [this](long id) { SelectClass(id); });
    // The commands object registers its handlers and their update states through these two
    // functions, which forward to the view's own MapCommand and MapUpdate.
    const zor::kit::CommandMap map{
        [this](unsigned id, std::function<void()> handler) { MapCommand(id, std::move(handler)); },
        [this](unsigned id, std::function<void(CCmdUI*)> state) { MapUpdate(id, std::move(state)); }};
    m_commands = std::make_unique<CPlayersViewCommands>(*this, map);
    // F5 leaves open cell editors alone: the refresh waits until the row is stored or given up.
    MapCommand(ID_VIEW_REFRESH, [this] {
        if (!m_listCtrl.IsEditing())
            OnViewRefresh();
    });
}

// Defined here, where the type behind m_commands is complete, because destroying that object needs
// its full definition.
CPlayersView::~CPlayersView() = default;

// Null when there is no document or it is not a CZorDoc; code that may run without one has to test
// the result.
CZorDoc* CPlayersView::doc() const
{
    return qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
}

// The participant list has separate commands for printing and preview; the other two printouts
// take the preview flag themselves.
void CPlayersView::PrintList(Printout printout, bool preview)
{
    switch (printout) {
    case ParticipantList:
        if (preview)
            players::print::PreviewParticipantListCommand(*this);
        else
            players::print::PrintParticipantListCommand(*this);
        break;
    case LateEntries: players::print::PrintLateEntriesCommand(*this, preview); break;
    case PlayerList: players::print::PrintPlayerListCommand(*this, preview); break;
    }
}

// Marks a hint as coming from a players view. OnUpdateHint refreshes the rows on this bit even
// when the hint carries no Participants bit.
long CPlayersView::SenderBit() const
{
    return hint::sender::Players;
}

// --- Set-up -------------------------------------------------------------------

void CPlayersView::OnInitialUpdate()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    const int federationStructure = FederationStructure(d);
    // Created once, so a repeated set-up keeps the existing set and its filter. m_set owns the
    // object; m_pSet only points to it.
    if (!m_set) {
        m_set = std::make_unique<CPersonsSet>(d, d->GetDatabase());
        m_pSet = m_set.get();
        m_set->m_strFilter = ListCriteria();
    }
    const bool team = d->GetTourneyKind() == TOURNEY_KIND_TEAM;
    // A team tournament's players sort by the team players' rules; a list of one team keeps its own.
    if (team && m_sortInfo.form == listview::form::IndividualPlayers)
        m_sortInfo.form = listview::form::TeamPlayers;
    // The classes read once: the lookups' read gives the type columns' facts too.
    m_lookups.LoadClasses(d);
    // Must follow LoadClasses, which fills the kinds passed here, and precede everything that asks
    // m_setup about columns, titles or the tournament kind.
    m_setup.Start(ReadFacts(d, team, &m_lookups.Kinds()), federationStructure);
    m_lookups.LoadClubs(d);
    m_lookups.LoadTeams(d);
    // DefineColumns, ColumnDefinition and InsertRecordItem read m_setup and m_lookups, so both are
    // filled before the base set-up starts.
    CZorView::OnInitialUpdate();
    m_filterBar.ShowClasses(m_lookups.Classes());
    // CountText counts the list's rows, so it is asked only after the base set-up.
    m_filterBar.ShowCount(CountText());
    setWindowTitle(zor::LoadString(IDS_PV_CAPTION));
    loadColumnMenu();
    ConnectPaneActivation(this, [this](bool active) { OnActivateView(active); });
}

// Builds the column menu once: a menu already kept in m_columnPopups, a missing router or a
// missing template ends the method with nothing changed. The view is the menu's parent and so
// deletes it.
void CPlayersView::loadColumnMenu()
{
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_INDIVPLAYERS_COLUMNS);
    if (!router || !t || m_columnPopups)
        return;
    auto* menu = new QMenu(this);
    router->FillMenu(menu, t->items);
    // The club's popup is the town's in a mini championship.
    const QList<QAction*> popups = menu->actions();
    // The popups stand in column order, so a column number is also the index of its action.
    // ColumnPopup relies on the same order.
    if (m_setup.IsMini() && popups.size() > ColClub)
        popups[ColClub]->setText(ColumnTitle(ColClub, true, false));
    PruneColumnMenu(menu);
    m_columnPopups = menu;
    SetColumnMenu(menu);
}

void CPlayersView::PruneColumnMenu(QMenu* menu)
{
    menus::PruneColumnMenu(menu, m_setup.IsMini());
}

// Null when the menu was not loaded, when the column lies beyond its actions, or when the action
// has no submenu; value() returns null for an index out of range.
QMenu* CPlayersView::ColumnPopup(int column) const
{
    QAction* popup = m_columnPopups ? m_columnPopups->actions().value(column) : nullptr;
    return popup ? popup->menu() : nullptr;
}

// The command states are refreshed last, after the base has prepared the menu for this column.
void CPlayersView::PrepareColumnMenu(int column)
{
    CZorView::PrepareColumnMenu(column);
    if (zor::CommandRouter* router = zor::CommandRouter::Main())
        router->UpdateAll();
}

// The caller passes the kinds already read with the classes as known; the tournament kind picks
// which standard column set goes into the facts.
ColumnFacts CPlayersView::ReadFacts(CZorDoc* d, bool team, const ClassKinds* known)
{
    return ReadColumnFacts(d, team ? kTeamStandard : kIndividualStandard, kImportant, known);
}

void CPlayersView::OnActivateView(bool activate)
{
    CZorView::OnActivateView(activate);
    // Without m_set the set-up has not run yet, and m_setup could not tell the tournament kind
    // that AdaptMenu needs.
    if (activate && m_set)
        AdaptMenu();
}

// The clubs command is adapted in any case; the main menu only if the document leads to a main
// frame.
void CPlayersView::AdaptMenu()
{
    zor::kit::ApplyClubsCommand(GetDocument(), m_setup.IsMini());
    if (IMainFrameAccess* frame = IMainFrameAccess::Of(GetDocument()))
        menus::AdaptMainMenu(frame->MainMenuBar(), m_setup.Facts().tourneyKind == TOURNEY_KIND_TEAM, m_setup.IsMini());
}

// The filter bar and the list share the same area, so the bar gets the list and the whole size and
// lays them out together.
void CPlayersView::ResizeListCtrl(int, int cx, int cy)
{
    m_filterBar.Layout(&m_listCtrl, cx, cy);
}

void CPlayersView::DefineColumns(CColumnModel::Definition& d)
{
    // Decides the column sets from the facts given to m_setup.Start, so it must not run before
    // that call. OnColumnsLoaded reads the hidden columns of this decision through Sets().
    const ColumnSets& sets = m_setup.Decide();
    d.columns = ColumnCount;
    d.all = sets.all;
    d.fixed = kFixedColumns;
    d.defaultStandard = sets.standard;
    d.defaultImportant = sets.important;
    d.defaultOrder = DefaultColumnOrder();
}

// Adjusts the loaded layout before rows are shown. Example with three columns: if All is 111 and
// Shown is 011 in binary, the user has hidden something and the hiddenAtFill columns are added to
// the hidden ones; if Shown is 111 too, nothing is added.
void CPlayersView::OnColumnsLoaded()
{
    // Columns the tournament does not use now stay hidden unless the user shows every column.
    if ((m_columns.Shown() & m_columns.All()) != m_columns.All())
        m_columns.SetHidden(m_columns.Hidden() | m_setup.Sets().hiddenAtFill);
    // Asks IsShown only after the hidden columns were settled above; asked earlier, the answer
    // could be out of date.
    m_lookups.LoadPrevRanks(doc(), m_columns.IsShown(ColPrevRank));
    // Sorted by name from the start; a sorted list refreshes its rows in place.
    if (m_sortInfo.entries.isEmpty())
        LoadSortSequence(ColName);
}

CZorView::ListColumn CPlayersView::ColumnDefinition(int column) const
{
    const ColumnInfo& info = Info(column);
    ListColumn c;
    c.title = ColumnTitle(column, m_setup.IsMini(), m_setup.Settings().showBirthDate);
    // The default widths are those of the original layout; a header must still fit.
    const QFontMetrics metrics = m_listCtrl.GetHeaderCtrl()->fontMetrics();
    // The larger of the preset width and the title's width plus 16 for spacing wins. A preset of
    // 60 with a title 50 wide gives 66; with a title 30 wide it stays 60.
    c.width = qMax(info.width, metrics.horizontalAdvance(c.title) + 16);
    c.format = info.align == Align::Center ? LVCFMT_CENTER : LVCFMT_LEFT;
    c.edit = m_setup.Editor(column);
    return c;
}

QString CPlayersView::ChooserTitle(int column) const
{
    // The column display dialog names the birth column by the tournament, not by the shown date format.
    return ColumnTitle(column, m_setup.IsMini(), m_setup.IsMini());
}

QList<ColMask> CPlayersView::ColumnLinks() const
{
    // The names, club and class belong together; so do the entry flags and the competition types.
    return m_setup.Links();
}

// The first name becomes a further sort key that decides between equal last names. It is added
// only if absent, so it never stands in the sequence twice through this method.
void CPlayersView::InitSortSequence(int column)
{
    CZorView::InitSortSequence(column);
    // By last name, then first name.
    if (column == ColName && !m_sortInfo.entries.contains(ColPreName))
        m_sortInfo.entries << ColPreName;
}

// --- Rows -------------------------------------------------------------------------

int CPlayersView::InsertRecordItem(int row, bool insert)
{
    // With insert a new row is made and gets the person's ID as item data; otherwise the given row
    // is rewritten in place. Item data 0 marks a row without a stored person. The list may place
    // an inserted row elsewhere, so row is taken from its answer and returned.
    CPersonsSet& s = *m_set;
    // A row without record (a duplicate being made) shows no class, paid flag or team.
    const bool duplicate = !insert && row < m_listCtrl.GetItemCount() && m_listCtrl.GetItemData(row) == 0;
    if (insert) {
        row = m_listCtrl.InsertItem(row, s.m_Name);
        m_listCtrl.SetItemData(row, quintptr(s.m_ID));
    } else {
        m_listCtrl.SetItemText(row, 0, s.m_Name);
    }
    // Stays null when the person has no club or the club is not among the loaded ones; the club,
    // district and region cells are then empty.
    const ClubNames* club = nullptr;
    if (!s.IsFieldNull(&s.m_ClubID)) {
        auto it = m_lookups.Clubs().constFind(s.m_ClubID);
        if (it != m_lookups.Clubs().cend())
            club = &it.value();
    }
    // Takes the member by reference because IsFieldNull recognises a field by its address; a copy
    // would have a different address.
    auto number = [&s](const short& member) { return s.IsFieldNull(&member) ? QString() : QString::number(member); };
    // Starts after the last name, which was already written as the row's first cell. Hidden
    // columns are skipped because they have no list position.
    for (int c = ColPreName; c < ColumnCount; ++c) {
        if (!m_columns.IsShown(c))
            continue;
        QString text;
        switch (c) {
        case ColPreName: text = s.m_PreName; break;
        case ColClub: text = club ? club->name : QString(); break;
        case ColClass:
            if (!duplicate && !s.IsFieldNull(&s.m_ClassID))
                text = m_lookups.Classes().value(s.m_ClassID);
            break;
        case ColAnnounced: text = flagText(s.m_Announced); break;
        case ColPresent: text = flagText(s.m_Present); break;
        case ColPaid: text = flagText(duplicate ? 0 : s.m_Paid); break;
        // The setting that chooses between the full date and the year also governs CheckBirth and
        // the reading in WriteItemToRecord, so all three must agree on the format.
        case ColBirth:
            if (!s.IsFieldNull(&s.m_BirthDate))
                text = s.m_BirthDate.Format(m_setup.Settings().showBirthDate ? QStringLiteral("%d.%m.%Y")
                                                                             : QStringLiteral("%Y"));
            break;
        case ColTTR: text = number(s.m_TTRValue); break;
        case ColLicense: text = s.m_LicenseNum; break;
        case ColStartNum: text = number(s.m_StartNum); break;
        case ColPrevRank:
            // Asks contains first, so a person without an earlier placing shows an empty cell and
            // not a 0.
            if (m_lookups.PrevRanks().contains(s.m_ID))
                text = QString::number(m_lookups.PrevRanks().value(s.m_ID));
            break;
        case ColPrevOrganizer: text = s.m_Organizer; break;
        case ColTeam:
            if (!duplicate && !s.IsFieldNull(&s.m_TeamID))
                text = m_lookups.Teams().value(s.m_TeamID);
            break;
        case ColDistrict: text = club ? club->district : QString(); break;
        case ColRegion: text = club ? club->region : QString(); break;
        case ColSex:
            // A null or out-of-range value leaves the cell empty instead of indexing past the two
            // texts.
            if (!s.IsFieldNull(&s.m_Sex) && s.m_Sex >= 0 && s.m_Sex < m_sexTexts.size())
                text = m_sexTexts[s.m_Sex];
            break;
        case ColSingles: text = flagText(s.m_PlaysSingle); break;
        case ColDoubles: text = flagText(s.m_PlaysDouble); break;
        case ColMixed: text = flagText(s.m_PlaysMixed); break;
        default: break;
        }
        m_listCtrl.SetItemText(row, m_columns.VisiblePos(c), text);
    }
    return row;
}

// Columns without a case give an empty list: district and region come from the club, and the
// earlier placing and organizer are only displayed. WriteItemToRecord writes none of them.
QStringList playersViewStoredFields(int column)
{
    switch (column) {
    case ColName: return {QStringLiteral("Name")};
    case ColPreName: return {QStringLiteral("PreName")};
    case ColClub: return {QStringLiteral("ClubID")};
    case ColClass: return {QStringLiteral("ClassID")};
    case ColAnnounced: return {QStringLiteral("Announced")};
    case ColPresent: return {QStringLiteral("Present")};
    case ColPaid: return {QStringLiteral("Paid")};
    case ColBirth: return {QStringLiteral("BirthDate")};
    case ColTTR: return {QStringLiteral("TTRValue")};
    case ColLicense: return {QStringLiteral("LicenseNum")};
    case ColStartNum: return {QStringLiteral("StartNum")};
    case ColTeam: return {QStringLiteral("TeamID")};
    case ColSex: return {QStringLiteral("Sex")};
    case ColSingles: return {QStringLiteral("PlaysSingle")};
    case ColDoubles: return {QStringLiteral("PlaysDouble")};
    case ColMixed: return {QStringLiteral("PlaysMixed")};
    default: return {};
    }
}

// Replaces only the loaded names; the rows keep their old texts until they are filled again.
void CPlayersView::ReloadNames()
{
    m_lookups.LoadClubs(doc());
    m_lookups.LoadClasses(doc());
    m_lookups.LoadTeams(doc());
}

// An empty answer can mean a hidden column, a row out of range or an empty cell. Whoever clears a
// field on empty text must ask IsShown first, as WriteItemToRecord does from the club onwards.
QString CPlayersView::CellOf(int row, int column) const
{
    if (!m_columns.IsShown(column) || row < 0 || row >= m_listCtrl.GetItemCount())
        return QString();
    return m_listCtrl.GetItemText(row, m_columns.VisiblePos(column));
}

bool CPlayersView::StoreEditedText(const QString& text, QString& result)
{
    // The pieces come in display order.
    QStringList pieces = text.split(QLatin1Char('\t'));
    const QList<int> order = m_listCtrl.GetColumnOrderArray();
    // Shows the message with the rejected text and returns false, so a caller can leave with the
    // result at once. The output parameter result is not set on this way.
    auto refuse = [](unsigned message, const QString& typed) {
        AfxMessageBox(zor::FormatString(message, typed), MB_OK | MB_ICONEXCLAMATION);
        return false;
    };
    // Class and team are compared only after the loop, because the user may have moved the team
    // column in front of the class column.
    long classID = 0;
    QString teamText;
    // The size is read again in each round, so shortening pieces at an empty last name also ends
    // the loop.
    for (int i = 0; i < pieces.size(); ++i) {
        // Maps the piece to its list column, then to the view's column. With the display order 0,
        // 2, 1 the second piece belongs to list column 2. Pieces beyond the order array count as
        // undisplaced.
        const int listColumn = i < order.size() ? order[i] : i;
        const int column = GetColumnFromVisiblePos(listColumn);
        QString& piece = pieces[i];
        switch (column) {
        case ColName:
            // An emptied last name is stored as such; the cells after it are dropped
            // (they keep what the row showed) and not checked.
            if (piece.trimmed().isEmpty())
                pieces.resize(i + 1);
            break;
        case ColClub:
            // A club picked from the list is known by its ID, so its name needs no search.
            if (ChosenID(ColClub))
                break;
            // enterClubByName may add the club and may change piece, which is a reference into
            // pieces. The next test therefore searches again with the text as it is now.
            if (!piece.isEmpty() && !m_lookups.ClubByName(piece) && !enterClubByName(piece))
                return false;
            if (!piece.isEmpty() && !m_lookups.ClubByName(piece))
                return refuse(m_setup.IsMini() ? IDS_PV_UNKNOWN_TOWN : IDS_PV_UNKNOWN_CLUB, piece);
            break;
        case ColClass:
            if (const std::optional<long> chosen = ChosenID(ColClass)) {
                classID = *chosen;
                break;
            }
            // The assignment is intended: classID is kept for the team check below, and 0 means
            // that no class has this name. An empty cell skips the search and leaves 0.
            if (!piece.isEmpty() && !(classID = m_lookups.ClassByName(piece)))
                return refuse(IDS_COMPVIEW_BAD_CLASS, piece);
            break;
        case ColTeam: teamText = piece; break;
        case ColSex:
            if (!piece.isEmpty() && !m_sexTexts.contains(piece))
                return refuse(IDS_PV_UNKNOWN_SEX, piece);
            break;
        case ColBirth:
        case ColTTR:
        case ColLicense:
        case ColStartNum: {
            const CellCheck check = column == ColBirth     ? CheckBirth(piece, m_setup.Settings().showBirthDate)
                                    : column == ColTTR     ? CheckTTRValue(piece)
                                    : column == ColLicense ? CheckLicenseNumber(piece)
                                                           : CheckStartNumber(piece);
            if (!check.ok)
                return refuse(check.message, piece);
            // The text returned by the check replaces the typed one, so the accepted form is what
            // ends up in result.
            piece = check.text;
            break;
        }
        default: break;
        }
    }
    if (!teamText.isEmpty()) {
        // The name alone does not identify a team. If classes 3 and 5 both have a team "A" and the
        // class cell says 5, only the team of class 5 counts; with classID 0 a team of any class
        // matches.
        bool found = false;
        for (auto it = m_lookups.Teams().cbegin(); it != m_lookups.Teams().cend() && !found; ++it)
            found = it.value() == teamText && (!classID || m_lookups.TeamClass(it.key()) == classID);
        if (!found)
            return refuse(IDS_PV_UNKNOWN_TEAM, teamText);
    }
    result = pieces.join(QLatin1Char('\t'));
    return true;
}

// Takes a typed club name through CClubByName. text is both input and output and may come back
// changed. StoreEditedText passes no editor; OnCellCheck passes the open one, which is then
// brought up to date. False means the entry was not accepted.
bool CPlayersView::enterClubByName(QString& text, CCtrlElem* editor)
{
    CZorDoc* d = doc();
    if (!d)
        return false;
    const ClubEntry entry = CClubByName(d, this).SetClubByName(text);
    if (entry.result < 0)
        return false;
    text = entry.text;
    // Without this the following ClubByName calls would search the old names and miss a club just
    // created.
    if (entry.created || entry.clubID)
        m_lookups.LoadClubs(doc());
    if (!editor)
        return true;
    if (editor->GetText() != text)
        editor->SetText(text);
    // The club's district and region into their open editors.
    const long club = text.isEmpty() ? 0 : m_lookups.ClubByName(text);
    // An unknown or empty club gives ID 0 and empty names; the test on club in the loop then
    // leaves the district and region editors as they are.
    const auto names = m_lookups.Clubs().value(club);
    for (const auto& [column, value] : {std::pair{ColDistrict, names.district}, std::pair{ColRegion, names.region}})
        if (club && m_columns.IsShown(column))
            if (CCtrlElem* area = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(column)))
                area->SetText(value);
    return true;
}

// Returns 0 to accept the cell and -1 to refuse it. Only club, licence number and start number are
// checked here; the remaining columns wait for StoreEditedText.
int CPlayersView::OnCellCheck(CRepListCtrl*, unsigned editorId, QWidget*)
{
    // The editor's ID is the base ID plus the visible position, so base + 3 is the editor of list
    // column 3, whichever column is shown there.
    const int column = GetColumnFromVisiblePos(int(editorId) - int(listview::kCellEditorBaseId));
    CCtrlElem* editor = m_columns.IsShown(column) ? m_listCtrl.GetCtrlElem(m_columns.VisiblePos(column)) : nullptr;
    if (!editor)
        return 0;
    QString text = editor->GetText().trimmed();
    switch (column) {
    case ColClub:
        // An entry taken from the cell's list is a club of the file.
        if (editor->Choice().isValid())
            return 0;
        return enterClubByName(text, editor) ? 0 : -1;
    case ColLicense:
    case ColStartNum: {
        const CellCheck check = column == ColLicense ? CheckLicenseNumber(text) : CheckStartNumber(text);
        if (!check.ok) {
            AfxMessageBox(zor::FormatString(check.message, text), MB_OK | MB_ICONEXCLAMATION);
            return -1;
        }
        // Writes back only if the accepted form differs from what stands in the editor, for
        // example after surrounding blanks were trimmed.
        if (check.text != editor->GetText())
            editor->SetText(check.text);
        return 0;
    }
    default: return 0;
    }
}

void CPlayersView::WriteItemToRecord(int row)
{
    // Expects the set to be in add or edit mode already and fills fields only; saving is not done
    // here. From the club onwards a hidden column is not written, so an edited record keeps its
    // value. The names are written for new records or when their columns changed.
    CPersonsSet& s = *m_set;
    const bool adding = s.GetEditMode() == dbEditAdd;
    const unsigned changed = Edit().ChangedColumns();
    auto cell = [&](int c) { return CellOf(row, c); };
    // The class under the write lock, before this write: what
    // follows from the change is this store's, not another computer's meanwhile.
    if (!adding) {
        m_lOldClassID = IdOf(s, s.m_ClassID);
    }
    auto shown = [&](int c) { return m_columns.IsShown(c); };
    // Empty text is stored as null, not as an empty string.
    auto setText = [&](QString& member, const QString& text) {
        if (text.isEmpty())
            s.SetNull(member);
        else
            s.SetValue(member, text);
    };
    // Uses SetValue directly and not setText, so an emptied last name is stored as an empty text
    // and never as null.
    if (adding || (changed & Bit(ColName)))
        s.SetValue(s.m_Name, cell(ColName).trimmed());
    if (adding || (changed & Bit(ColPreName)))
        setText(s.m_PreName, cell(ColPreName).trimmed());
    // A club or class cell names the record taken from its list, else the one
    // whose name equals the cell (of namesakes the first read); empty means none.
    // The store keeps what the record holds when the user left the cell.
    if (shown(ColClub)) {
        // An ID chosen from the list goes before the name search, even if it is 0, which clears
        // the club. ClubByName only answers for typed text.
        const long club = ChosenID(ColClub).value_or(m_lookups.ClubByName(cell(ColClub)));
        if (club)
            s.SetValue(s.m_ClubID, club);
        else
            s.SetNull(s.m_ClubID);
    }
    // Also used for the team further down. It stays 0 if the class column is hidden, and the team
    // is then searched by name alone.
    long classID = 0;
    if (shown(ColClass)) {
        classID = ChosenID(ColClass).value_or(m_lookups.ClassByName(cell(ColClass)));
        if (classID)
            s.SetValue(s.m_ClassID, classID);
        else
            s.SetNull(s.m_ClassID);
    }
    // Only the exact text "1" sets the flag; anything else, an empty cell included, stores 0. The
    // other flag columns follow the same rule.
    if (shown(ColAnnounced))
        s.SetValue(s.m_Announced, cell(ColAnnounced) == QLatin1String("1") ? 1 : 0);
    if (shown(ColPresent))
        s.SetValue(s.m_Present, cell(ColPresent) == QLatin1String("1") ? 1 : 0);
    if (shown(ColPaid))
        s.SetValue(s.m_Paid, cell(ColPaid) == QLatin1String("1") ? 1 : 0);
    if (shown(ColBirth)) {
        const QString text = cell(ColBirth);
        if (text.isEmpty()) {
            s.SetNull(s.m_BirthDate);
        } else if (m_setup.Settings().showBirthDate) {
            // Relies on StoreEditedText having accepted the cell through CheckBirth with the same
            // setting; the date is not tested for validity again here.
            const QDate date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
            COleDateTime value;
            value.SetDate(date.year(), date.month(), date.day());
            s.SetValue(s.m_BirthDate, value);
        } else {
            // A year keeps the day and month known so far (never a day still to come).
            const bool known = !adding && !s.IsFieldNull(&s.m_BirthDate);
            // For a new person, or one without a birth date, an invalid QDate is passed, so there
            // is no earlier day and month to keep.
            s.SetValue(s.m_BirthDate,
                       COleDateTime(BirthDateOfYear(text.toInt(), known ? s.m_BirthDate.ToQDate() : QDate())));
        }
    }
    // Leaves the field alone if the column is hidden and sets it to null if the cell holds no
    // number. The cast to short counts on the cells having passed CheckTTRValue or
    // CheckStartNumber.
    auto setShort = [&](short& member, int c) {
        if (!shown(c))
            return;
        if (const auto value = CellNumber(cell(c)))
            s.SetValue(member, short(*value));
        else
            s.SetNull(member);
    };
    setShort(s.m_TTRValue, ColTTR);
    setShort(s.m_StartNum, ColStartNum);
    if (shown(ColLicense))
        setText(s.m_LicenseNum, cell(ColLicense));
    // Outside team tournaments the team field is not touched, even if the column should be shown.
    if (shown(ColTeam) && m_setup.Facts().tourneyKind == TOURNEY_KIND_TEAM) {
        const QString text = cell(ColTeam);
        long team = ChosenID(ColTeam).value_or(0);
        // Searches only if no ID was chosen and stops at the first match, by the same rule of name
        // and class as in StoreEditedText.
        for (auto it = m_lookups.Teams().cbegin(); it != m_lookups.Teams().cend() && !team; ++it)
            if (it.value() == text && (!classID || m_lookups.TeamClass(it.key()) == classID))
                team = it.key();
        if (team)
            s.SetValue(s.m_TeamID, team);
        else
            s.SetNull(s.m_TeamID);
    }
    if (shown(ColSex)) {
        // The position in m_sexTexts is the stored value, so the male text gives 1. An empty or
        // unknown text gives -1 and is stored as null.
        const int index = int(m_sexTexts.indexOf(cell(ColSex)));
        if (index < 0)
            s.SetNull(s.m_Sex);
        else
            s.SetValue(s.m_Sex, short(index));
    }
    // Can stand among the writes of the shown columns because it touches hidden columns only; no
    // field is written by both.
    if (adding && Edit().IsDuplicating())
        copyHiddenFromDuplicated();
    if (shown(ColSingles))
        s.SetValue(s.m_PlaysSingle, cell(ColSingles) == QLatin1String("1") ? 1 : 0);
    if (shown(ColDoubles))
        s.SetValue(s.m_PlaysDouble, cell(ColDoubles) == QLatin1String("1") ? 1 : 0);
    if (shown(ColMixed))
        s.SetValue(s.m_PlaysMixed, cell(ColMixed) == QLatin1String("1") ? 1 : 0);
}

void CPlayersView::copyHiddenFromDuplicated()
{
    // The hidden columns of a duplicate come from the person duplicated; fees and entries start anew.
    CPersonsSet& s = *m_set;
    CZorDoc* d = doc();
    // A set of its own, because m_set is in add mode and holds the new record; moving it to the
    // old person would lose that.
    CPersonsSet source(d, d->GetDatabase());
    source.m_strFilter = QStringLiteral("ID = %1").arg(Edit().DuplicateID());
    source.Open();
    // If the duplicated person no longer exists, the hidden fields stay as the new record has
    // them.
    if (source.IsEOF())
        return;
    auto hidden = [this](int c) { return !m_columns.IsShown(c); };
    if (hidden(ColAnnounced))
        s.SetValue(s.m_Announced, source.m_Announced);
    if (hidden(ColPresent))
        s.SetValue(s.m_Present, source.m_Present);
    if (hidden(ColPaid))
        s.SetValue(s.m_Paid, 0);
    if (hidden(ColBirth)) {
        if (source.IsFieldNull(&source.m_BirthDate))
            s.SetNull(s.m_BirthDate);
        else
            s.SetValue(s.m_BirthDate, source.m_BirthDate);
    }
    // The source field must be a member of source itself, passed by reference, since IsFieldNull
    // looks it up by address. Null is carried over as null, not as 0.
    auto copyShort = [&](short& to, const short& from, int c) {
        if (!hidden(c))
            return;
        if (source.IsFieldNull(&from))
            s.SetNull(to);
        else
            s.SetValue(to, from);
    };
    copyShort(s.m_TTRValue, source.m_TTRValue, ColTTR);
    copyShort(s.m_StartNum, source.m_StartNum, ColStartNum);
    copyShort(s.m_Sex, source.m_Sex, ColSex);
    if (hidden(ColLicense)) {
        if (source.IsFieldNull(&source.m_LicenseNum))
            s.SetNull(s.m_LicenseNum);
        else
            s.SetValue(s.m_LicenseNum, source.m_LicenseNum);
    }
    if (hidden(ColSingles))
        s.SetValue(s.m_PlaysSingle, 0);
    if (hidden(ColDoubles))
        s.SetValue(s.m_PlaysDouble, 0);
    if (hidden(ColMixed))
        s.SetValue(s.m_PlaysMixed, 0);
}

void CPlayersView::OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text)
{
    // The class before the change decides which competitions lose their status.
    m_lOldClassID = 0;
    // Rows without a stored person have no ID and keep the old class 0. The record is read through
    // a separate set so that m_set does not move. For an existing person WriteItemToRecord reads
    // the class once more, just before writing.
    if (const long id = long(itemData); id > 0) {
        CZorDoc* d = doc();
        CPersonsSet person(d, d->GetDatabase());
        person.m_strFilter = QStringLiteral("ID = %1").arg(id);
        person.Open();
        if (!person.IsEOF()) {
            m_lOldClassID = IdOf(person, person.m_ClassID);
        }
    }
    CZorView::OnSetDispInfo(list, row, itemData, text);
}

void CPlayersView::OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText)
{
    CZorView::OnBeginLabelEdit(list, row, itemData, text, setText);
    // A person typed into the append row starts in the class the bar shows.
    const long barClass = m_filterBar.Filter().ClassID();
    // The class editor is left alone for a stored person, for a duplicate, when the bar shows no
    // single class, and when the class column is hidden.
    if (itemData != 0 || Edit().IsDuplicating() || barClass <= 0 || !m_columns.IsShown(ColClass))
        return;
    if (CCtrlElem* editor = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(ColClass)))
        editor->SetText(m_lookups.Classes().value(barClass));
}

void CPlayersView::AfterRecordWritten(long id, bool added)
{
    CPersonChanges changes(doc());
    // A new person is only compared with namesakes; for an edited one the set of changed columns
    // tells FollowChange what to carry on.
    if (added)
        changes.MarkNamesakes(id);
    else
        changes.FollowChange(id, Edit().ChangedColumns());
    CPersonsSet& s = *m_set;
    // Relies on m_set still standing on the record just written, since the new class and the
    // present flag come from it.
    const long newClass = IdOf(s, s.m_ClassID);
    const long oldClass = added ? zor::entries::kNullID : m_lOldClassID;
    // Only a person who is present affects the competitions. Moving such a person from class 3 to
    // class 5 resets the singles of both classes; without a change of class, nothing is reset.
    if (s.m_Present && newClass != oldClass) {
        // Each reset announces itself inside the row's transaction.
        changes.ResetClassCompetitionStatus(oldClass, COMP_TYPE_SINGLES);
        changes.ResetClassCompetitionStatus(newClass, COMP_TYPE_SINGLES);
    }
}

long CPlayersView::ChangeHint()
{
    // A class's competitions reset announces itself inside the same transaction.
    return hint::Clubs | hint::Participants;
}

void CPlayersView::NotifyDataChanged()
{
    m_filterBar.ShowCount(CountText());
}

// The namesake is released first, while the person to be deleted can still be read.
void CPlayersView::DeleteRecordData(long id)
{
    // The set stands on the record; the namesake is written through a set of its own.
    CPersonChanges(doc()).ReleaseNamesake(id);
    m_set->Delete();
}

void CPlayersView::OnCellFillList(CRepListCtrl*, unsigned editorId, CComboListbox* box)
{
    const int column = GetColumnFromVisiblePos(int(editorId) - int(listview::kCellEditorBaseId));
    // Each entry carries its record's ID: a club taken from the list is that club, namesake or not.
    QList<QPair<QString, long>> entries;
    switch (column) {
    case ColClub:
        for (auto it = m_lookups.Clubs().cbegin(); it != m_lookups.Clubs().cend(); ++it)
            entries << qMakePair(it.value().name, it.key());
        break;
    case ColClass:
        for (auto it = m_lookups.Classes().cbegin(); it != m_lookups.Classes().cend(); ++it)
            entries << qMakePair(it.value(), it.key());
        break;
    case ColTeam:
        for (auto it = m_lookups.Teams().cbegin(); it != m_lookups.Teams().cend(); ++it)
            entries << qMakePair(it.value(), it.key());
        break;
    case ColSex:
        for (const QString& text : std::as_const(m_sexTexts))
            entries << qMakePair(text, 0L);
        break;
    default: return;
    }
    // Sorting by ID after the name gives namesakes a fixed order. The empty entry with ID 0 is
    // added after sorting so that it stands at the top. The sexes keep the order of their stored
    // values and get no empty entry.
    if (column != ColSex) {
        std::sort(entries.begin(), entries.end(), [](const QPair<QString, long>& a, const QPair<QString, long>& b) {
            const int order = a.first.localeAwareCompare(b.first);
            return order != 0 ? order < 0 : a.second < b.second;
        });
        entries.prepend(qMakePair(QString(), 0L));
    }
    box->clear();
    for (const auto& [text, id] : std::as_const(entries)) {
        // Giving box as parent also appends the item to the list and makes the list its owner.
        auto* item = new QListWidgetItem(text, box);
        // The ID travels with the entry under Qt::UserRole. The sexes carry none, as they are
        // stored by text position and not by record.
        if (column != ColSex)
            item->setData(Qt::UserRole, qlonglong(id));
    }
}

// --- Columns ------------------------------------------------------------------------

void CPlayersView::ChangeHiddenColumns(unsigned hidden)
{
    // The placings are read before the rows are written; the base still needs the old layout to keep the widths.
    m_lookups.LoadPrevRanks(doc(), !(hidden & Bit(ColPrevRank)) && (m_columns.All() & Bit(ColPrevRank)));
    // The new mask takes effect only with this call, which is why the condition above tests hidden
    // itself and does not ask IsShown.
    CZorView::ChangeHiddenColumns(hidden);
}

// --- Filter -------------------------------------------------------------------------

void CPlayersView::applyFilter()
{
    // Before the set-up there is nothing to filter. Afterwards the order matters: the criteria
    // must be in the set before the refill, and the count is taken from the refilled rows.
    if (!m_set)
        return;
    m_set->m_strFilter = ListCriteria();
    RefillList(true);
    m_filterBar.ShowCount(CountText());
}

void CPlayersView::SelectClass(long classID)
{
    // An open row is stored first, since the refill would replace it. If it cannot be stored, the
    // filter stays as it was.
    if (!CommitEdit())
        return;
    m_filterBar.ChooseClass(classID);
    applyFilter();
}

void CPlayersView::ApplyFilterValues(const FilterValues& values)
{
    // The same values are applied by the rules of the team or the individual view, depending on
    // the tournament kind and not on the class of this view object.
    m_filterBar.Apply(values, m_setup.Facts().tourneyKind == TOURNEY_KIND_TEAM ? FilterView::TeamPlayers
                                                                               : FilterView::IndividualPlayers);
    applyFilter();
}

void CPlayersView::OnUnfiltered()
{
    if (!CommitEdit())
        return;
    m_filterBar.Unfilter();
    applyFilter();
}

// --- Hints and the count ------------------------------------------------------------------

void CPlayersView::OnUpdateHint(long hint, CObject*)
{
    // Works through the hint's bits in order: first names and settings are reloaded, then the rows
    // are refreshed, so new rows already use the new texts. Hints before the set-up are ignored,
    // as OnInitialUpdate reads everything itself.
    if (!m_set)
        return;
    // The clubs' options may change the rule set: without districts the district column goes.
    if ((hint & hint::Options) && (hint & hint::sender::Clubs))
        if (const std::optional<unsigned> hidden =
                m_setup.FollowFederationStructure(FederationStructure(doc()), m_columns.Hidden(), m_columns.All()))
            ChangeHiddenColumns(*hidden);
    if (hint & hint::Teams)
        m_lookups.LoadTeams(doc());
    if (hint & hint::Options) {
        m_setup.ReadSettings();
        // The mask is passed unchanged; the call serves to rebuild the columns with the new title
        // and date format. It also rewrites the rows, so the method can end here.
        if (m_columns.IsShown(ColBirth)) {
            // The header follows the birth display.
            ChangeHiddenColumns(m_columns.Hidden());
            return;
        }
    }
    if (hint & (hint::Clubs | hint::Classes)) {
        if (hint & hint::Clubs)
            m_lookups.LoadClubs(doc());
        if (hint & hint::Classes) {
            m_lookups.LoadClasses(doc());
            m_filterBar.ShowClasses(m_lookups.Classes());
        }
        // If persons changed too, this refill is skipped because the one requested at the end
        // covers it. Classes alone refills here and returns below; Classes with Participants
        // reloads the names and refreshes the rows once, at the end.
        if (!(hint & hint::Participants))
            RefillList(false);
        if (!(hint & (hint::Participants | hint::sender::Players)))
            return;
    } else if (!(hint & (hint::Participants | hint::sender::Players | hint::Teams | hint::Options))) {
        return;
    }
    // A change of persons can alter which placings are needed, so they are read before the rows
    // are requested again.
    m_lookups.LoadPrevRanks(doc(), m_columns.IsShown(ColPrevRank));
    RequestRefill();
    m_filterBar.ShowCount(CountText());
}

QString CPlayersView::CountText() const
{
    // The last row is not counted if its item data is 0, because it stands for no stored person.
    // With 13 rows, the last of them empty for new entries, the text says 12.
    int rows = m_listCtrl.GetItemCount();
    if (rows > 0 && m_listCtrl.GetItemData(rows - 1) == 0)
        --rows;
    return zor::FormatString(IDS_PV_COUNT, rows);
}
