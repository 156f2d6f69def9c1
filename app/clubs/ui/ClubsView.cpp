/*
 * Shows the clubs of a tournament, or its places when m_bMini is set, as an editable list over a
 * record set of its own. The federation settings give a structure, the structure decides the
 * columns, and the regions offered for a row follow that row's federation. An edit passes the cell
 * checks, is written to the record, is checked again after writing and is then read back into the
 * row. Commands commit a running edit first, hand the selected IDs to CClubCommands and apply the
 * returned ClubRun to the list. Editing and commands share m_strRuleSet and m_pRegions, which
 * describe the same region list.
 */
#include "clubs/ui/ClubsView.h"
#include "kit/RecordRows.h"
#include "ResourceIds.h"

#include "clubs/ClubRecords.h"
#include "competitions/print/ui/ListPrint.h"

#include "kit/ListRecordWriter.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/ui/MenuHelpers.h"
#include "kit/ui/ViewActivation.h"

#include "dao/DaoTransaction.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/sets/SharedName.h"
#include "foundation/lists/TTRegionList.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"
#include "stringids/clubs.h"
#include "stringids/common.h"
#include "stringids/tournament.h"

#include <QMenu>
#include <QMenuBar>

#include <array>

using namespace zor::clubs;

namespace {

using ClubRowTexts = std::array<QString, ClubColumnCount>;

QStringList cvTexts(const CItemList& items)
{
    QStringList texts;
    for (int i = 0; i < items.GetCount(); ++i)
        texts << items.GetText(i);
    return texts;
}

// Read from the registry at each call, with 0 for a missing entry. When it is set, the region list
// already loaded stays in use, whatever federation a row has.
bool cvOwnRegionList()
{
    CRegistry reg;
    return reg.GetProfileInt(QStringLiteral("ViewClubs"), QStringLiteral("GetRegionList"), 0) != 0;
}

// Stores an empty text as null instead of an empty string, so the IsFieldNull tests in this view
// see "no value". The member must be one of the set's own fields.
void cvSetText(CClubsSet& set, QString& member, const QString& text)
{
    if (text.isEmpty())
        set.SetNull(member);
    else
        set.SetValue(member, text);
}

// Ties a column to its two commands. mapViewCommands gives both the same toggle, so the state of
// the column decides what happens, not which of the two was sent.
struct CvToggle
{
    unsigned show, hide;
    int column;
};

// The name has no entry here, as ToggleColumn refuses that column anyway.
constexpr CvToggle kCvToggles[] = {
    {ID_CV_CITY, ID_CV_CITY_HIDE, ClubColCity},
    {ID_PV_REGION, ID_PV_REGION_HIDE, ClubColRegion},
    {ID_PV_DISTRICT, ID_PV_DISTRICT_HIDE, ClubColDistrict},
    {ID_CV_FEDERATION, ID_CV_FEDERATION_HIDE, ClubColFederation},
    {ID_CV_CLUB_NUM, ID_CV_CLUB_NUM_HIDE, ClubColClubNum},
    {ID_CV_SHORT_NAME, ID_CV_SHORT_NAME_HIDE, ClubColShortName},
};

}  // namespace

// The fields of the table each column shows and writes.
QStringList clubsViewStoredFields(int column);

CClubsView::CClubsView(QWidget* parent)
    : CDocListView(listview::form::Clubs, IDS_TOURNEY_CLUBS, hint::sender::Clubs, parent)
{
    SetStoredFields(&clubsViewStoredFields);
    m_columns.SetSection(QStringLiteral("ViewClubs"));
    mapViewCommands();
}

// The printout is complete here.
CClubsView::~CClubsView() = default;

// Built anew for each command, so it works with the present m_bMini. It dereferences doc(), so a
// caller has to test the document first.
CClubCommands CClubsView::commands()
{
    return CClubCommands(*doc(), m_bMini);
}

// --- Set-up ---------------------------------------------------------------------------------

void CClubsView::OnInitialUpdate()
{
    CZorDoc* d = ReadDocKind();
    if (!d)
        return;
    zor::WaitCursor wait;
    // InsertRecordItem dereferences m_set without a test, so the set has to stand before the base
    // class starts its own set-up.
    MakeOwnSet(m_set, d);
    SetPrintFunctions({m_bMini ? ID_PRINT_TOWNS : ID_PRINT_CLUBS});
    CZorView::OnInitialUpdate();
    if (zor::CommandRouter* router = zor::CommandRouter::Main()) {
        // The popup of the name is found by position: the template's entry at index ClubColName
        // has to be that popup. value() gives null for a menu that is too short, and the changes
        // to the popup are then skipped.
        if (const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_CLUBCOLS)) {
            auto* menu = new QMenu;
            // Own actions: "Bezirke setzen..." beside the main menu's "&Setzen...".
            FillColumnMenu(router, menu, t->items, false);
            // The name's popup: duplicating takes exactly one club; places
            // have no club-name check and no full names.
            if (QMenu* names =
                    menu->actions().value(ClubColName) ? menu->actions().value(ClubColName)->menu() : nullptr) {
                if (m_bMini) {
                    // The separator is known only by the item before it, so it has to go before
                    // DeleteMenuItem takes that item away. With check names, full names,
                    // separator, duplicate, the loop matches at i = 1 and removes item 2. The loop
                    // runs over a copy of the list, so removing an action does not shift the
                    // indexes.
                    const QList<QAction*> items = names->actions();
                    for (int i = 0; i + 1 < items.size(); ++i)
                        if (!items[i]->isSeparator() && items[i]->data().toUInt() == ID_CV_FULL_NAMES &&
                            items[i + 1]->isSeparator())
                            names->removeAction(items[i + 1]);
                    DeleteMenuItem(ID_CV_CHECK_NAMES, names);
                    DeleteMenuItem(ID_CV_FULL_NAMES, names);
                    ReplaceMenuItemText(ID_EDIT_DUPLICATE, ID_EDIT_DUPLICATE, IDS_TABLE_CLUBS, IDS_CV_TOWN, names);
                }
                // Set each time the popup opens, because the selection may have changed since the
                // last time.
                connect(names, &QMenu::aboutToShow, this, [this, names] {
                    for (QAction* a : names->actions()) {
                        const unsigned id = a->data().toUInt();
                        if (id == ID_EDIT_DUPLICATE)
                            a->setEnabled(SelectedRecordIDs().size() == 1);
                        else if (id == ID_CV_CHECK_NAMES || id == ID_CV_FULL_NAMES)
                            a->setEnabled(!m_bMini && !SelectedRecordIDs().isEmpty());
                    }
                });
            }
            SetColumnMenu(menu);
        }
    }
    setWindowTitle(zor::LoadString(m_bMini ? IDS_TOURNEY_TOWNS : IDS_TOURNEY_CLUBS));
    ConnectMdiActivation(this, [this](bool active) { OnActivateView(active); });
}

// Nothing is put back when the view loses the activation. Instead each activation sets the shared
// actions either way, so a view of clubs that follows a view of places brings the hidden ones
// back.
void CClubsView::OnActivateView(bool activate)
{
    CZorView::OnActivateView(activate);
    if (!activate)
        return;
    zor::kit::ApplyClubsCommand(GetDocument(), m_bMini);
    zor::CommandRouter* router = zor::CommandRouter::Main();
    if (!router)
        return;
    // Places have no club numbers, short names or club-name checks.
    for (unsigned id : {ID_CV_CHECK_NAMES, ID_CV_CITY_NAMES, ID_CV_FULL_NAMES, ID_CV_CLUB_NUM_UPDATE,
                        ID_CV_CLUB_NUM_CLEAR, ID_CV_CITY, ID_CV_CLUB_NUM, ID_CV_SHORT_NAME})
        router->Action(id)->setVisible(!m_bMini);
    adaptMainMenu();
}

void CClubsView::adaptMainMenu()
{
    IMainFrameAccess* frame = IMainFrameAccess::Of(GetDocument());
    QMenuBar* bar = frame ? frame->MainMenuBar() : nullptr;
    if (!bar)
        return;
    // Every clubs view shares the loaded menu, so each sets it its own way
    // (the submenus are hidden, not deleted, for the next view of a club tournament).
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        if (!menu)
            continue;
        // Each branch looks for the IDs of the other kind and puts in its own. A menu left with
        // ID_PRINT_TOWNS by a view of places is therefore turned back to ID_PRINT_CLUBS when a
        // view of clubs is activated.
        if (m_bMini) {
            ReplaceMenuItemText(ID_PRINT_CLUBS, ID_PRINT_TOWNS, IDS_TABLE_CLUBS, IDS_CV_TOWN, menu);
            ReplaceMenuItemText(ID_PREVIEW_CLUBS, ID_PREVIEW_TOWNS, IDS_TABLE_CLUBS, IDS_CV_TOWN, menu);
        } else {
            ReplaceMenuItemText(ID_PRINT_TOWNS, ID_PRINT_CLUBS, IDS_CV_TOWN, IDS_TABLE_CLUBS, menu);
            ReplaceMenuItemText(ID_PREVIEW_TOWNS, ID_PREVIEW_CLUBS, IDS_CV_TOWN, IDS_TABLE_CLUBS, menu);
        }
        for (unsigned title : {IDS_CV_MENU_CLUB_NAMES, IDS_CV_MENU_CLUB_NUMBERS})
            if (QMenu* sub = FindSubMenu(title, nullptr, menu))
                sub->menuAction()->setVisible(!m_bMini);
    }
}

void CClubsView::InitSortSequence(int column)
{
    // A click on the place, region or district starts the sequences of the
    // hierarchy below it; every other column sorts by itself, then by name.
    static const QMap<int, QList<int>> presets = {
        {ClubColDistrict, {ClubColDistrict, ClubColCity, ClubColName}},
        {ClubColCity, {ClubColCity, ClubColName}},
        {ClubColRegion, {ClubColRegion, ClubColDistrict, ClubColCity, ClubColName}},
    };
    if (!presets.contains(column)) {
        CZorView::InitSortSequence(column);
        return;
    }
    // A preset replaces the whole sequence and starts again with direction 1. A click on the
    // region gives region, district, place, name, whatever the list was sorted by before.
    m_sortInfo.direction = 1;
    m_sortInfo.entries = presets.value(column);
}

// The federation list is read from its file once and kept; only while it is empty is the file
// tried again. It has to come before GetFederationStructure, which works with it. Rule set,
// structure and regions are read anew at every call, so a change of the options takes effect.
// Without a document the structure is 2 and there are no regions.
void CClubsView::readFederationSettings()
{
    CZorDoc* d = doc();
    if (m_federations.GetCount() == 0) {
        CRegistry reg;
        const QString file = reg.RegGetString(QStringLiteral("FederationList"), QString());
        if (!file.isEmpty())
            m_federations.Read(file);
    }
    CRegistry reg;
    m_strRuleSet = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"));
    m_nStructure = d ? d->GetFederationStructure(m_strRuleSet, &m_federations, false) : 2;
    m_pRegions = d ? d->GetRegionList() : nullptr;
}

// Changes the region list and m_strRuleSet together, because callers compare a federation with
// m_strRuleSet to see whether they must load at all. The listed region is cleared, as it belonged
// to the list just left. Without a document m_pRegions is null, which regionNames and
// districtNames answer with empty lists.
void CClubsView::loadRegions(const QString& ruleSet)
{
    CZorDoc* d = doc();
    m_strRuleSet = ruleSet;
    m_pRegions = d ? d->GetRegionList(ruleSet) : nullptr;
    m_strListedRegion.clear();
}

void CClubsView::DefineColumns(CColumnModel::Definition& d)
{
    // Has to come first, as it sets the m_nStructure from which the column sets are decided.
    readFederationSettings();
    const ClubColumnSets sets = DecideClubColumns(m_nStructure, m_bMini);
    d.columns = ClubColumnCount;
    d.all = sets.all;
    d.fixed = kClubMandatoryColumns;
    d.defaultStandard = sets.standard;
    d.defaultImportant = sets.important;
    d.defaultOrder = DefaultClubColumnOrder();
}

// Fits the stored column choice to the present structure. Columns the structure never has are
// hidden in addition to those the user hid: with the region hidden by the user and the district in
// sets.never, both end up hidden. The standard set is cut down to the columns in sets.all.
void CClubsView::OnColumnsLoaded()
{
    const ClubColumnSets sets = DecideClubColumns(m_nStructure, m_bMini);
    unsigned hidden = m_columns.Hidden() | sets.never;
    // Outside mini championships the place is always shown at first.
    if (!m_bMini)
        hidden &= ~ClubBit(ClubColCity);
    m_columns.ChangeStandardSet(m_columns.Standard() & sets.all);
    m_columns.SetHidden(hidden);
}

QList<int> CClubsView::GetDefaultColumnWidths() const
{
    QList<int> widths;
    for (int c = 0; c < ClubColumnCount; ++c)
        widths << DefaultClubColumnWidth(c);
    return widths;
}

CZorView::ListColumn CClubsView::ColumnDefinition(int column) const
{
    ListColumn c;
    c.title = ClubColumnTitle(column, m_bMini);
    c.width = DefaultClubColumnWidth(column);
    c.format = column == ClubColClubNum ? LVCFMT_CENTER : LVCFMT_LEFT;
    // Region and district can be picked from a dropdown only while a list with at least one region
    // is loaded; without one they are typed freely. The place is read-only because it is derived
    // from the name when the row is written.
    const bool regions = m_pRegions && m_pRegions->GetCount() > 0;
    switch (column) {
    case ClubColCity: c.edit = EDIT_READONLY_TEXT; break;
    case ClubColRegion:
    case ClubColDistrict: c.edit = regions ? EDIT_DROPDOWN : EDIT_TEXT; break;
    case ClubColFederation: c.edit = EDIT_DROPDOWN; break;
    default: c.edit = EDIT_TEXT; break;
    }
    return c;
}

// --- Rows ---------------------------------------------------------------------------------

QString CClubsView::federationFullName(const QString& shortName)
{
    if (shortName.isEmpty())
        return shortName;
    // Cells show the full name while the record keeps the short one, and federationShortName is
    // the way back. A name the list does not know, or any name while the list is empty, passes
    // through both unchanged, so it is not lost when the row is written.
    const QString full = m_federations.GetCount() > 0 ? m_federations.FindFederation(shortName) : QString();
    return full.isEmpty() ? shortName : full;
}

QString CClubsView::federationShortName(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QString nick = m_federations.GetCount() > 0 ? m_federations.FindNickname(text) : QString();
    return nick.isEmpty() ? text : nick;
}

// Writes the record on which m_set stands into the row, so the caller has to position the set
// first. With insert false the existing row is overwritten in place, which OnSetDispInfo and
// applyRun use to refresh single rows.
int CClubsView::InsertRecordItem(int row, bool insert)
{
    CClubsSet& s = *m_set;
    // Takes the member by reference, since the set recognises a field by its address; a copy would
    // have another one.
    auto text = [&](const QString& member) { return s.IsFieldNull(&member) ? QString() : member; };
    // A row being duplicated shows no club number and no short name, in line with
    // WriteItemToRecord, which never gives them to the copy.
    const bool duplicating = Edit().IsDuplicating() && !insert;
    ClubRowTexts cells;
    cells[ClubColName] = s.GetName();
    cells[ClubColCity] = text(s.m_City);
    cells[ClubColRegion] = text(s.m_Region);
    cells[ClubColDistrict] = text(s.m_District);
    cells[ClubColFederation] = federationFullName(text(s.m_Federation));
    cells[ClubColClubNum] = duplicating ? QString() : text(s.m_ClubNum);
    cells[ClubColShortName] = duplicating ? QString() : text(s.m_ShortName);
    return WriteRowCells(row, insert, s.m_ID, cells.data(), ClubColumnCount);
}

QStringList clubsViewStoredFields(int column)
{
    switch (column) {
    // The place follows the name.
    case ClubColName: return {QStringLiteral("Name"), QStringLiteral("City")};
    case ClubColCity: return {QStringLiteral("City")};
    case ClubColRegion: return {QStringLiteral("Region")};
    case ClubColDistrict: return {QStringLiteral("District")};
    case ClubColFederation: return {QStringLiteral("Federation")};
    case ClubColClubNum: return {QStringLiteral("ClubNum")};
    case ClubColShortName: return {QStringLiteral("ShortName")};
    default: return {};
    }
}

// Moves the cells of the row into the record that m_set is adding or editing. A hidden column has
// no cell to read, so its field is left alone here and, for a duplicate, filled from the source
// club further down.
void CClubsView::WriteItemToRecord(int row)
{
    CZorDoc* d = doc();
    CClubsSet& s = *m_set;
    auto cell = [&](int c) { return m_listCtrl.GetItemText(row, m_columns.VisiblePos(c)).trimmed(); };
    const bool adding = s.GetEditMode() == dbEditAdd;
    const bool duplicating = Edit().IsDuplicating();
    // A new or duplicated row counts as edited in every column. Otherwise a column counts only if
    // its bit is in ChangedColumns: after a change of the region alone, the name is not written
    // again.
    auto edited = [&](int c) { return adding || duplicating || (Edit().ChangedColumns() & ClubBit(c)); };
    if (edited(ClubColName))
        s.SetValue(s.m_Name, cell(ClubColName));
    // Has to follow the name, as the place is taken from it.
    s.SetCityName();
    for (int c : {ClubColRegion, ClubColDistrict})
        if (m_columns.IsShown(c) && edited(c))
            cvSetText(s, c == ClubColRegion ? s.m_Region : s.m_District, cell(c));
    if (m_columns.IsShown(ClubColFederation))
        cvSetText(s, s.m_Federation, federationShortName(cell(ClubColFederation)));
    if (m_columns.IsShown(ClubColClubNum))
        cvSetText(s, s.m_ClubNum, cell(ClubColClubNum));
    if (m_columns.IsShown(ClubColShortName))
        cvSetText(s, s.m_ShortName, cell(ClubColShortName));
    if (!duplicating || !d)
        return;
    // A duplicate takes what its columns do not show from the club it copies,
    // but never its club number or short name.
    CClubsSet source(d, d->GetDatabase());
    // The source is read through a set of its own, because m_set holds the row being written and
    // must not be moved off it. If the source club is gone, the hidden fields are not filled.
    if (!CClubRecords::Find(source, Edit().DuplicateID()))
        return;
    // A null in the source stays null in the copy and does not become an empty text.
    auto copy = [&](QString& to, const QString& from) {
        source.IsFieldNull(&from) ? s.SetNull(to) : s.SetValue(to, from);
    };
    if (!m_columns.IsShown(ClubColRegion))
        copy(s.m_Region, source.m_Region);
    if (!m_columns.IsShown(ClubColDistrict))
        copy(s.m_District, source.m_District);
    if (!m_columns.IsShown(ClubColFederation))
        copy(s.m_Federation, source.m_Federation);
    // Done last, so both fields end up null even if their columns are shown and were written
    // further up.
    s.SetNull(s.m_ClubNum);
    s.SetNull(s.m_ShortName);
}

void CClubsView::AfterRecordWritten(long id, bool added)
{
    // Inside the row's transaction: a name another club took meanwhile is refused (the cell's check
    // saw the list only), and the entry names carry the club's name.
    CZorDoc* d = doc();
    // The query runs only when the name can be new: for an added row, a duplicate or a changed
    // name. A change of the region alone passes without it.
    if (d && (added || Edit().IsDuplicating() || (Edit().ChangedColumns() & ClubBit(ClubColName)))) {
        const QString shared = zor::SharedName(*d->GetDatabase(), QStringLiteral("Clubs"), id);
        if (!shared.isEmpty())
            throw CListRecordWriter::Refusal{
                zor::FormatString(m_bMini ? IDS_CV_TOWN_EXISTS : IDS_CV_CLUB_EXISTS, shared)};
    }
    // Comes after the check for a shared name, so a refused name never reaches the entries. A club
    // just added is left out.
    if (d && !added && (Edit().ChangedColumns() & ClubBit(ClubColName)))
        CClubRecords(*d).RewriteEntryNames(id);
}

long CClubsView::ChangeHint()
{
    return hint::Clubs;
}

// Compares trimmed names without regard to case, so " tsv nord" clashes with "TSV Nord". The
// edited row is skipped, or it would clash with itself, and the last row is never compared. With 5
// items and row 2 being edited, rows 0, 1 and 3 are checked. The name is read from position 0.
bool CClubsView::isDuplicateName(const QString& name, int row) const
{
    const QString wanted = name.trimmed();
    const int last = m_listCtrl.GetItemCount() - 1;
    for (int r = 0; r < last; ++r)
        if (r != row && m_listCtrl.GetItemText(r, 0).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The text holds all cells of the row, separated by tabs in the order of the list. Each piece is
// traced to its column in two steps: with an order of 0, 2, 1, piece 1 stands at visible position
// 2, and ColumnFromVisiblePos then gives the column. Only a name that is not empty is checked. On
// a duplicate the method returns false and leaves result untouched; otherwise result gets the
// trimmed pieces.
bool CClubsView::StoreEditedText(const QString& text, QString& result)
{
    QStringList pieces = text.split(QLatin1Char('\t'));
    QList<int> order = m_columns.ListColumnOrder();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        pieces[i] = pieces[i].trimmed();
        const int pos = int(i < order.size() ? order[i] : i);
        if (m_columns.ColumnFromVisiblePos(pos) != ClubColName || pieces[i].isEmpty())
            continue;
        if (isDuplicateName(pieces[i], m_nEditRow)) {
            AfxMessageBox(zor::FormatString(m_bMini ? IDS_CV_TOWN_EXISTS : IDS_CV_CLUB_EXISTS, pieces[i]),
                          MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    result = pieces.join(QLatin1Char('\t'));
    return true;
}

void CClubsView::OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText)
{
    CZorView::OnBeginLabelEdit(list, row, itemData, text, setText);
    m_nEditRow = row;
    m_lEditID = long(itemData);
    // The values the edit starts from. OnCellCheck compares with them, so passing through a cell
    // without changing it does not clear the region or district that depends on it.
    m_strCheckedRegion = currentText(row, ClubColRegion);
    m_strCheckedFederation = currentText(row, ClubColFederation);
}

int CClubsView::OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text)
{
    // StoreEditedText is not told the row and reads m_nEditRow, so it is set before the base class
    // takes over.
    m_nEditRow = row;
    return CZorView::OnEndLabelEdit(list, row, itemData, text);
}

void CClubsView::OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text)
{
    CZorView::OnSetDispInfo(list, row, itemData, text);
    m_nEditRow = -1;
    m_lEditID = 0;
    // The row again from its record: the place follows the name.
    if (row < 0 || row >= m_listCtrl.GetItemCount())
        return;
    // The ID is taken from the list, not from itemData, which dates from before the base class's
    // work. A row without a record has no positive ID and is left as it is. The set is queried
    // again before Find, so that it holds the values just written.
    const long id = long(m_listCtrl.GetItemData(row));
    if (id > 0 && m_set->IsOpen()) {
        m_set->Requery();
        if (CListRecordWriter(m_set.get()).Find(id))
            InsertRecordItem(row, false);
    }
}

// Empty without a running edit or for a hidden column, so an empty result does not prove that the
// cell is empty.
QString CClubsView::editorText(int column) const
{
    if (!m_listCtrl.IsEditing() || !m_columns.IsShown(column))
        return QString();
    const CCtrlElem* e = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(column));
    return e ? e->GetText().trimmed() : QString();
}

void CClubsView::setEditorText(int column, const QString& text)
{
    if (!m_listCtrl.IsEditing() || !m_columns.IsShown(column))
        return;
    if (CCtrlElem* e = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(column)))
        e->SetText(text);
}

// Gives what the user sees at the moment. In the row being edited that is the content of the
// editor, which the list does not have yet; in other rows it is the text of the list. A hidden
// column or a negative row gives an empty text.
QString CClubsView::currentText(int row, int column) const
{
    if (!m_columns.IsShown(column) || row < 0)
        return QString();
    if (m_listCtrl.IsEditing() && m_listCtrl.GetEditItem() == row)
        return editorText(column);
    return m_listCtrl.GetItemText(row, m_columns.VisiblePos(column)).trimmed();
}

QStringList CClubsView::regionNames() const
{
    CItemList items;
    if (m_pRegions)
        m_pRegions->FillWithRegions(&items);
    return cvTexts(items);
}

// An empty region lists the districts without a filter by region. The call also notes the region
// in m_strListedRegion, which OnSet passes on to its command, so this is more than a plain query.
QStringList CClubsView::districtNames(const QString& region)
{
    CItemList items;
    if (m_pRegions) {
        if (region.isEmpty())
            m_pRegions->FillWithDistricts(&items);
        else
            m_pRegions->FillWithDistricts(region, &items);
    }
    m_strListedRegion = region;
    return cvTexts(items);
}

void CClubsView::OnCellFillList(CRepListCtrl*, unsigned editorId, CComboListbox* box)
{
    box->clear();
    // Editors are numbered by visible position, not by column. The editor with the base ID plus 2
    // belongs to visible position 2, which can be another column than number 2 once columns are
    // hidden or moved.
    const int column = m_columns.ColumnFromVisiblePos(int(editorId - listview::kCellEditorBaseId));
    const int row = m_listCtrl.IsEditing() ? m_listCtrl.GetEditItem() : m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    if (column == ClubColRegion) {
        QString federation;
        if (m_columns.IsShown(ClubColFederation)) {
            federation = federationShortName(currentText(row, ClubColFederation));
        } else if (CZorDoc* d = doc(); d && row >= 0) {
            CClubsSet club(d, d->GetDatabase());
            // With the federation hidden the row does not show it, so the stored record is asked.
            // A row without a record, or a club with a null federation, leaves it empty.
            if (CClubRecords::Find(club, long(m_listCtrl.GetItemData(row))) && !club.IsFieldNull(&club.m_Federation))
                federation = club.m_Federation;
        }
        // Loads only when the row's federation differs from the one whose regions are held, and
        // not at all under the user's own region list.
        if (federation != m_strRuleSet && !cvOwnRegionList())
            loadRegions(federation);
        box->addItems(regionNames());
    } else if (column == ClubColDistrict) {
        // Without the region column no districts are offered. currentText would give an empty
        // region then, and districtNames would list the districts of all regions.
        if (m_columns.IsShown(ClubColRegion))
            box->addItems(districtNames(currentText(row, ClubColRegion)));
    } else if (column == ClubColFederation) {
        CItemList items;
        m_federations.FillWithFederations(&items);
        box->addItems(cvTexts(items));
    }
}

// Checks the cell being left: -1 refuses it, 0 accepts it. Only a duplicate name is refused. A
// changed region or federation is accepted, but empties the cells below it that no longer fit.
int CClubsView::OnCellCheck(CRepListCtrl*, unsigned editorId, QWidget*)
{
    const int column = m_columns.ColumnFromVisiblePos(int(editorId - listview::kCellEditorBaseId));
    if (!m_listCtrl.IsEditing())
        return 0;
    const int row = m_listCtrl.GetEditItem();
    const QString text = editorText(column);
    if (column == ClubColName) {
        if (!text.isEmpty() && isDuplicateName(text, row)) {
            AfxMessageBox(zor::FormatString(m_bMini ? IDS_CV_TOWN_EXISTS : IDS_CV_CLUB_EXISTS, text),
                          MB_OK | MB_ICONINFORMATION);
            return -1;
        }
        return 0;
    }
    if (column == ClubColRegion && text != m_strCheckedRegion) {
        // Noted at once, so a second pass over the same text does nothing. A district that also
        // occurs in the new region's list stays; any other is emptied.
        m_strCheckedRegion = text;
        if (m_columns.IsShown(ClubColDistrict) && !districtNames(text).contains(editorText(ClubColDistrict)))
            setEditorText(ClubColDistrict, QString());
    } else if (column == ClubColFederation && text != m_strCheckedFederation) {
        m_strCheckedFederation = text;
        const QString federation = federationShortName(text);
        if (m_columns.IsShown(ClubColRegion) && federation != m_strRuleSet && !cvOwnRegionList()) {
            loadRegions(federation);
            // A region the new federation also has is kept along with its district. Otherwise both
            // are emptied, and the checked region is cleared with them so that the next check of
            // the region cell does not take the emptying for a change by the user.
            if (!regionNames().contains(editorText(ClubColRegion))) {
                setEditorText(ClubColRegion, QString());
                m_strCheckedRegion.clear();
                setEditorText(ClubColDistrict, QString());
            }
        }
    }
    return 0;
}

// --- Deleting -----------------------------------------------------------------------------

QString CClubsView::DeleteBasis(long id)
{
    // The club as the run found it; one in use is kept, one not in use goes without a question.
    CZorDoc* d = doc();
    // Joins the state of the record with the result of UsedBy, so the text differs as soon as
    // either has changed. If an entry starts to use the club, the 0 at the end becomes another
    // number although the record is the same. Without a document or a valid ID it is empty.
    return d && id > 0 ? zor::rows::RecordBasis(d->GetDatabase(), QStringLiteral("Clubs"), id) + u'\n' +
                             QString::number(CClubRecords(*d).UsedBy(id, m_bTeam))
                       : QString();
}

int CClubsView::QueryDeleteRecord(int row, long id)
{
    CZorDoc* d = doc();
    if (!d || id <= 0)
        return listview::KeepRow;
    // 0 means the club is not in use; any other value is the ID of the string that says by what,
    // which the message loads. With several rows selected the box also offers Cancel, which stops
    // the whole run, while OK keeps this club and goes on.
    const unsigned usedBy = CClubRecords(*d).UsedBy(id, m_bTeam);
    if (usedBy == 0)
        return listview::DeleteRow;
    const bool several = SelectedRecordIDs().size() > 1;
    const QString name = m_listCtrl.GetItemText(row, 0);
    const int answer = AfxMessageBox(zor::FormatString(IDS_CV_CLUB_IN_USE, name, zor::LoadString(usedBy)),
                                     (several ? MB_OKCANCEL : MB_OK) | MB_ICONINFORMATION);
    return answer == IDOK ? listview::KeepRow : listview::StopRun;
}

void CClubsView::DeleteRecordData(long id)
{
    // Asked before the run; checked again in its transaction, where an entry
    // made meanwhile keeps the club (the refill shows it again).
    CZorDoc* d = doc();
    if (d && CClubRecords(*d).UsedBy(id, m_bTeam) != 0) {
        RequestRefill();
        return;
    }
    // Deletes the record on which the set stands, not the one given by id, so the set has to be on
    // that club when this is called.
    m_pSet->Delete();
}

// --- Hints and columns ----------------------------------------------------------------------

void CClubsView::OnUpdateHint(long hintWord, CObject*)
{
    // Has to be tested first, since the second condition also matches on the sender bit alone.
    // Changed options need the settings read again and the columns rebuilt; for other changes a
    // refill of the rows is enough.
    if ((hintWord & hint::sender::Clubs) && (hintWord & hint::Options)) {
        readFederationSettings();
        applyFederationStructure();
    } else if (hintWord & (hint::Clubs | hint::sender::Clubs)) {
        RequestRefill();
    }
}

void CClubsView::applyFederationStructure()
{
    // The column sets follow the structure; a refill builds the columns again.
    CommitEdit();
    FillList();
}

void CClubsView::ChangeHiddenColumns(unsigned hidden)
{
    // The fixed columns are taken out last, so they stay visible even if the structure excludes
    // them. With hidden 0100, never 1001 and fixed 0001, the first step gives 1101 and the second
    // 1100.
    hidden |= DecideClubColumns(m_nStructure, m_bMini).never;
    hidden &= ~m_columns.Fixed();
    CZorView::ChangeHiddenColumns(hidden);
}

void CClubsView::ToggleColumn(int column)
{
    // CommitEdit stands last in the condition, so a column that cannot be toggled does not end a
    // running edit. If the commit fails, the columns stay as they are.
    if (column <= ClubColName || column >= ClubColumnCount || !CommitEdit())
        return;
    const unsigned bit = ClubBit(column);
    if (DecideClubColumns(m_nStructure, m_bMini).never & bit)
        return;
    // Only the bit of this column changes, set to hide it and cleared to show it; the others are
    // passed on as they were.
    ChangeHiddenColumns(m_columns.IsShown(column) ? m_columns.Hidden() | bit : m_columns.Hidden() & ~bit);
}

// --- Commands --------------------------------------------------------------------------------

void CClubsView::mapViewCommands()
{
    for (const CvToggle& t : kCvToggles) {
        const int column = t.column;
        MapCommand(t.show, [this, column] { ToggleColumn(column); });
        MapCommand(t.hide, [this, column] { ToggleColumn(column); });
        MapUpdate(t.show, [this, column](CCmdUI* ui) {
            ui->Enable(!(DecideClubColumns(m_nStructure, m_bMini).never & ClubBit(column)));
            ui->SetCheck(m_columns.IsShown(column));
        });
    }
    // The handlers run long after this function has returned, so they hold these two lambdas, and
    // the column and level further down, by value.
    auto selected = [this] { return !SelectedRecordIDs().isEmpty(); };
    auto selectedWith = [this, selected](int column) { return selected() && m_columns.IsShown(column); };
    MapCommand(ID_CV_CHECK_NAMES, [this] { OnCheckNames(); });
    MapUpdate(ID_CV_CHECK_NAMES, [this, selected](CCmdUI* ui) { ui->Enable(!m_bMini && selected()); });
    MapCommand(ID_CV_CITY_NAMES, [this] { OnCityNames(); });
    MapUpdate(ID_CV_CITY_NAMES, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(ClubColCity)); });
    MapCommand(ID_CV_FULL_NAMES, [this] { OnFullNames(); });
    MapUpdate(ID_CV_FULL_NAMES, [this, selected](CCmdUI* ui) { ui->Enable(!m_bMini && selected()); });
    // The commands for region and district do the same work, as both fields are updated together.
    // They differ only in the column that has to be shown for the command to be enabled.
    MapCommand(ID_CV_REGION_UPDATE, [this] { OnUpdateFromList(ListFields::RegionAndDistrict); });
    MapUpdate(ID_CV_REGION_UPDATE, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(ClubColRegion)); });
    MapCommand(ID_CV_DISTRICT_UPDATE, [this] { OnUpdateFromList(ListFields::RegionAndDistrict); });
    MapUpdate(ID_CV_DISTRICT_UPDATE, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(ClubColDistrict)); });
    MapCommand(ID_CV_CLUB_NUM_UPDATE, [this] { OnUpdateFromList(ListFields::ClubNumber); });
    MapUpdate(ID_CV_CLUB_NUM_UPDATE, [selectedWith](CCmdUI* ui) { ui->Enable(selectedWith(ClubColClubNum)); });
    struct LevelCommand
    {
        unsigned set, clear;
        ClubLevel level;
        int column;
    };
    // A set ID of 0 means there is no such command: club numbers can be cleared for a selection
    // but not set to one common value. The loop tests for it before mapping.
    const LevelCommand levels[] = {
        {ID_CV_FEDERATION_SET, ID_CV_FEDERATION_CLEAR, ClubLevel::Federation, ClubColFederation},
        {ID_CV_REGION_SET, ID_CV_REGION_CLEAR, ClubLevel::Region, ClubColRegion},
        {ID_CV_DISTRICT_SET, ID_CV_DISTRICT_CLEAR, ClubLevel::District, ClubColDistrict},
        {0, ID_CV_CLUB_NUM_CLEAR, ClubLevel::ClubNumber, ClubColClubNum}};
    for (const LevelCommand& l : levels) {
        const ClubLevel level = l.level;
        const int column = l.column;
        if (l.set) {
            MapCommand(l.set, [this, level] { OnSet(level); });
            MapUpdate(l.set, [selectedWith, column](CCmdUI* ui) { ui->Enable(selectedWith(column)); });
        }
        MapCommand(l.clear, [this, level] { OnClear(level); });
        MapUpdate(l.clear, [selectedWith, column](CCmdUI* ui) { ui->Enable(selectedWith(column)); });
    }
    for (unsigned id : {ID_PRINT_CLUBS, ID_PRINT_TOWNS, ID_PREVIEW_CLUBS, ID_PREVIEW_TOWNS}) {
        const bool preview = id == ID_PREVIEW_CLUBS || id == ID_PREVIEW_TOWNS;
        MapCommand(id, [this, preview] { OnPrint(preview); });
        // More than one row is needed, as the last row does not count as a club; isDuplicateName
        // leaves it out in the same way.
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(m_listCtrl.GetItemCount() > 1); });
    }
    MapCommand(ID_VIEW_REFRESH, [this] {
        if (CommitEdit())
            RefillList(true);
    });
}

// Brings the list up to date after a command without filling it anew. The set is queried again
// only if records changed; then each one is found and written over its row, and IDs no longer in
// the list are skipped. Publishing comes last, when this view's own rows are already current.
void CClubsView::applyRun(const ClubRun& run)
{
    if (!run.changed.isEmpty() && m_set->IsOpen())
        m_set->Requery();
    CListRecordWriter writer(m_set.get());
    for (long id : run.changed) {
        const int row = m_listCtrl.FindItemID(id);
        if (row >= 0 && writer.Find(id))
            InsertRecordItem(row, false);
    }
    for (long id : run.deselected) {
        const int row = m_listCtrl.FindItemID(id);
        // State 0 under the mask LVIS_SELECTED takes away the selection alone and leaves the other
        // states of the row.
        if (row >= 0)
            m_listCtrl.SetItemState(row, 0, LVIS_SELECTED);
    }
    if (run.publish)
        PublishChange();
}

void CClubsView::OnCheckNames()
{
    // The order counts here and in the commands below: the running edit is stored first, so the
    // command works on the records as the user sees them. If the commit is refused, nothing runs.
    if (CommitEdit() && doc())
        applyRun(commands().CheckNames(SelectedRecordIDs()));
}

void CClubsView::OnCityNames()
{
    if (CommitEdit() && doc())
        applyRun(commands().UpdateCityNames(SelectedRecordIDs()));
}

void CClubsView::OnUpdateFromList(ListFields fields)
{
    if (CommitEdit() && doc())
        applyRun(commands().UpdateFromList(SelectedRecordIDs(), fields));
}

void CClubsView::OnFullNames()
{
    if (CommitEdit() && doc())
        applyRun(commands().FullNames(SelectedRecordIDs()));
}

void CClubsView::OnClear(ClubLevel level)
{
    if (CommitEdit() && doc())
        applyRun(commands().Clear(SelectedRecordIDs(), level));
}

void CClubsView::OnSet(ClubLevel level)
{
    const QList<long> ids = SelectedRecordIDs();
    if (!CommitEdit() || ids.isEmpty() || !doc())
        return;
    // The first selected club stands for the whole selection: its federation and region decide
    // which lists are offered, and its value is the preset. If its record is gone, the command
    // ends without asking.
    CClubsSet first(doc(), doc()->GetDatabase());
    if (!CClubRecords::Find(first, ids.first()))
        return;
    auto text = [&](const QString& member) { return first.IsFieldNull(&member) ? QString() : member; };
    CClubCommands::SetScope scope;
    scope.federations = &m_federations;
    if (level == ClubLevel::Region || level == ClubLevel::District) {
        // The same rule as in OnCellFillList, so the command offers the same regions as the
        // dropdown in the cell.
        if (text(first.m_Federation) != m_strRuleSet && !cvOwnRegionList())
            loadRegions(text(first.m_Federation));
    }
    if (level == ClubLevel::Federation) {
        CItemList items;
        m_federations.FillWithFederations(&items);
        scope.items = cvTexts(items);
        scope.preset = federationFullName(text(first.m_Federation));
    } else if (level == ClubLevel::Region) {
        scope.items = regionNames();
        scope.preset = text(first.m_Region);
    } else {
        // Only the district is left for this branch, as the club number has no set command.
        // districtNames also notes the region, so it has to run before m_strListedRegion is read
        // into the scope below.
        scope.items = districtNames(text(first.m_Region));
        scope.preset = text(first.m_District);
    }
    scope.ruleSet = m_strRuleSet;
    scope.region = m_strListedRegion;
    applyRun(commands().Set(ids, level, scope));
}

void CClubsView::OnPrint(bool preview)
{
    // Preview and print take the same arguments, so only the function is chosen here. Places are
    // printed as ListKind::Clubs too. m_print belongs to the view and so outlives this call.
    if (CommitEdit())
        (preview ? listprint::PreviewListCommand : listprint::PrintListCommand)(*this, m_print,
                                                                                listprint::ListKind::Clubs);
}
