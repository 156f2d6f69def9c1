/*
 * Lists the team players and lets the user edit, delete and change them in groups. An edit passes
 * two stages: OnCellCheck tests a single cell while the row's editors are open, and
 * StoreEditedText settles unknown clubs and teams for the whole row before the base class stores
 * it. Commands on the selection commit an open edit first, run through CTeamPlayerCommands and
 * refill the list if a person changed. Names are turned into IDs by IdByName, where 0 stands for
 * no match throughout.
 */
#include "players/ui/TeamPlayersView.h"
#include "kit/RecordRows.h"
#include "players/ui/PlayersViewCommands.h"
#include "ResourceIds.h"

#include "players/ClassLimits.h"
#include "players/PlayersCommandIds.h"
#include "players/SimilarTeams.h"
#include "players/TeamPlayerDeletion.h"
#include "players/TeamPlayerRules.h"
#include "kit/ListViewTypes.h"

#include "dao/DaoRecordset.h"

#include "competitions/view/SelectComboboxRequest.h"
#include "dao/JetSql.h"
#include "document/ZorDoc.h"
#include "docview/CmdUI.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/compview.h"
#include "stringids/teamplayers.h"

#include <algorithm>

using namespace players;
using zor::dao::CriteriaText;

CTeamPlayersView::CTeamPlayersView(QWidget* parent) : CPlayersView(parent)
{
    m_columns.SetSection(QStringLiteral("ViewTeamPlayers"));
    m_sortInfo.form = listview::form::TeamPlayers;
    // Edit types are set per column, not per cell, so they have to follow the selected row. Only a
    // row that becomes selected, and is then the sole one, triggers this; in a multiple selection
    // there is no single row to set them for.
    connect(&m_listCtrl, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        const bool selected = (info.uNewState & LVIS_SELECTED) && !(info.uOldState & LVIS_SELECTED);
        if (selected && info.iItem >= 0 && m_listCtrl.GetSelectedCount() == 1)
            SetRowEditors(info.iItem);
    });
    mapTeamCommands();
}

CTeamPlayersView::~CTeamPlayersView() = default;

void CTeamPlayersView::mapTeamCommands()
{
    MapCommand(ID_PV_CLUB_SET, [this] { OnSetClub(); });
    MapCommand(ID_PV_CLUB_CLEAR, [this] { OnClearClub(); });
    MapCommand(ID_PV_CLASS_SET, [this] { OnSetClass(); });
    MapCommand(ID_PV_CLASS_CLEAR, [this] { OnClearClass(); });
    MapCommand(ID_PV_CLASS_FROM_TEAM, [this] { OnUpdateClassFromTeam(); });
    MapCommand(ID_PV_TEAM_SET, [this] { OnSetTeam(); });
    MapCommand(ID_PV_TEAM_CLEAR, [this] { OnClearTeam(); });
    MapCommand(ID_PV_TEAM, [this] { Commands().ToggleColumn(ColTeam); });
    MapCommand(team::cmd::HideTeamColumn, [this] { Commands().ToggleColumn(ColTeam); });
    for (unsigned id : {ID_PV_CLUB_SET, ID_PV_CLUB_CLEAR, ID_PV_CLASS_SET, ID_PV_CLASS_CLEAR, ID_PV_CLASS_FROM_TEAM})
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(HasSelection()); });
    // The team commands need the team column on show as well, unlike those for club and class.
    for (unsigned id : {ID_PV_TEAM_SET, ID_PV_TEAM_CLEAR})
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(HasSelection() && m_columns.IsShown(ColTeam)); });
    MapUpdate(ID_PV_TEAM, [this](CCmdUI* ui) { ui->SetCheck(m_columns.IsShown(ColTeam)); });
    MapUpdate(ID_PV_FILTER, [this](CCmdUI* ui) { ui->SetCheck(FilterBar().Filter().Flags() != 0); });
}

void CTeamPlayersView::OnInitialUpdate()
{
    zor::WaitCursor wait;
    CPlayersView::OnInitialUpdate();
    setWindowTitle(zor::LoadString(IDS_TP_CAPTION));
}

ColumnFacts CTeamPlayersView::ReadFacts(CZorDoc* d, bool, const ClassKinds*)
{
    // The team flag and the class kinds passed in are not used; the column sets come from the team
    // players' own constants.
    ColumnFacts f = ReadColumnFacts(d, team::kStandard, team::kImportant);
    f.all = team::kAll;
    return f;
}

QList<int> CTeamPlayersView::DefaultColumnOrder() const
{
    return team::DefaultOrder();
}

// --- Look-ups ---------------------------------------------------------------------------

QStringList CTeamPlayersView::namesOf(const char* table, const QString& criteria) const
{
    // An empty criteria string takes all rows of the table. Rows without a name are left out, and
    // the rest is sorted here by the user's locale.
    CDaoRecordset rs(doc()->GetDatabase());
    rs.m_strFilter = criteria;
    rs.Open(dbOpenSnapshot, QStringLiteral("[%1]").arg(QLatin1String(table)));
    QStringList names;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const COleVariant v = rs.GetFieldValue(QStringLiteral("Name"));
        if (!v.IsNull())
            names << v.ToString();
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    return names;
}

// Returns 0 for an empty name and for one not found, so callers test the result as a yes or no. A
// classID above 0 narrows the search to that class; with 0 the first record of that name counts,
// whatever its class. The name stands between quotes in the criterion and therefore passes through
// CriteriaText.
long CTeamPlayersView::IdByName(const char* table, const QString& name, long classID) const
{
    if (name.isEmpty())
        return 0;
    CDaoRecordset rs(doc()->GetDatabase());
    rs.m_strFilter = QStringLiteral("Name = '%1'").arg(CriteriaText(name));
    if (classID > 0)
        rs.m_strFilter += QStringLiteral(" And ClassID = %1").arg(classID);
    rs.Open(dbOpenSnapshot, QStringLiteral("[%1]").arg(QLatin1String(table)));
    return rs.IsEOF() ? 0 : rs.GetFieldValue(QStringLiteral("ID")).ToLong();
}

QString CTeamPlayersView::NameById(const char* table, long id) const
{
    // An ID of 0 or below means no reference and gives an empty name without a query.
    if (id <= 0)
        return QString();
    CDaoRecordset rs(doc()->GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
    rs.Open(dbOpenSnapshot, QStringLiteral("[%1]").arg(QLatin1String(table)));
    if (rs.IsEOF())
        return QString();
    const COleVariant v = rs.GetFieldValue(QStringLiteral("Name"));
    return v.IsNull() ? QString() : v.ToString();
}

// While a row is edited, the class typed in its open editor decides which teams are offered, even
// if it is not stored yet. With no edit running, the class column hidden or a class that is empty
// or unknown, classID stays 0 and the teams of all classes are offered.
QStringList CTeamPlayersView::TeamChoices() const
{
    long classID = 0;
    if (m_listCtrl.IsEditing() && m_columns.IsShown(ColClass))
        if (CCtrlElem* editor = m_listCtrl.GetCtrlElem(m_columns.VisiblePos(ColClass)))
            classID = IdByName("Classes", editor->GetText());
    return namesOf("Teams", classID > 0 ? QStringLiteral("ClassID = %1").arg(classID) : QString());
}

// --- Editing ---------------------------------------------------------------------------

void CTeamPlayersView::SetRowEditors(int row)
{
    if (row < 0 || row >= m_listCtrl.GetItemCount())
        return;
    // The item data of a row is the ID of its person.
    const team::PersonFacts f = team::ReadPersonFacts(doc(), long(m_listCtrl.GetItemData(row)));
    // A new row (no person yet) may take any club and class.
    const bool member = f.found && f.teamID != 0;
    // Membership in a team decides about both cells: for the club together with the team kind, for
    // the class together with whether the class cell is still empty.
    if (m_columns.IsShown(ColClub))
        m_listCtrl.SetEditType(m_columns.VisiblePos(ColClub), team::ClubCellEditor(m_setup.Facts().teamKind, member));
    if (m_columns.IsShown(ColClass))
        m_listCtrl.SetEditType(m_columns.VisiblePos(ColClass),
                               team::ClassCellEditor(member, CellOf(row, ColClass).isEmpty()));
}

void CTeamPlayersView::OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text)
{
    CPlayersView::OnSetDispInfo(list, row, itemData, text);
    // Comes after the base class, since the edit types depend on the row's person and on its class
    // cell.
    SetRowEditors(row);
}

void CTeamPlayersView::OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText)
{
    CPlayersView::OnBeginLabelEdit(list, row, itemData, text, setText);
    // Remembers the class the row starts with, so that checkClassText can put it back when a new
    // class is refused.
    const CCtrlElem* cls = openEditor(ColClass);
    m_editClassText = cls ? cls->GetText().trimmed() : QString();
}

CCtrlElem* CTeamPlayersView::openEditor(int column) const
{
    // Null when the column is hidden or has no editor; callers take this as "nothing typed there".
    return m_columns.IsShown(column) ? m_listCtrl.GetCtrlElem(m_columns.VisiblePos(column)) : nullptr;
}

// Returns -1 to refuse the cell. Club, class, team, rating and birth have their own rules here,
// and the other columns go straight to the base class. The text is read from the open editors, so
// the cells are checked against each other as typed, before anything is stored.
int CTeamPlayersView::OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control)
{
    // Editor IDs count up from kCellEditorBaseId by visible position: base + 3 is the editor at
    // visible position 3, which is then mapped to its logical column.
    const int column = GetColumnFromVisiblePos(int(editorId) - int(listview::kCellEditorBaseId));
    CCtrlElem* editor = openEditor(column);
    if (!editor || !doc())
        return CPlayersView::OnCellCheck(list, editorId, control);
    const QString text = editor->GetText().trimmed();
    switch (column) {
    // AcceptUnknownClub is asked only for a typed text without a valid Choice that names no club.
    // It is virtual, so a derived list can apply another rule here.
    case ColClub:
        // The list's own club rule first (a namesake view settles clubs its way); then the club's areas.
        if (!editor->Choice().isValid() && !text.isEmpty() && !IdByName("Clubs", text) && AcceptUnknownClub(text) < 0)
            return -1;
        return CPlayersView::OnCellCheck(list, editorId, control);
    case ColClass: return checkClassText(*editor);
    case ColTeam: {
        const CCtrlElem* clsEditor = openEditor(ColClass);
        const long classID = clsEditor ? IdByName("Classes", clsEditor->GetText().trimmed()) : 0;
        // An empty team is accepted. The name is looked up within the class typed in the row; if
        // that class is empty or unknown, classID is 0 and a team of any class will do.
        if (text.isEmpty() || IdByName("Teams", text, classID))
            return 0;
        const team::UnknownTeamAnswer answer = team::AskUnknownTeam(doc(), text, classID);
        if (!answer.accepted)
            return -1;
        // The user took an existing team: its name replaces the typed one in the editor, and the
        // cell is accepted.
        if (!answer.create) {
            editor->SetText(answer.text);
            return 0;
        }
        // A new team needs the row's stored person.
        const int row = m_listCtrl.GetEditItem();
        if (row < 0 || row >= m_listCtrl.GetItemCount() || long(m_listCtrl.GetItemData(row)) <= 0)
            return -1;
        const CCtrlElem* club = openEditor(ColClub);
        // The new team gets the class and club typed in the row. The hint follows once the team
        // exists.
        CTeamPlayerCommands(doc(), this)
            .AddTeam(text, classID, club ? IdByName("Clubs", club->GetText().trimmed()) : 0);
        CPlayersView::OnUpdateHint(hint::Teams, nullptr);
        return 1;
    }
    case ColTTR:
    case ColBirth: {
        const CCtrlElem* cls = openEditor(ColClass);
        // The limits belong to the class typed in the row, not to the stored one; 0 is passed when
        // no known class is there.
        const long classID = cls ? IdByName("Classes", cls->GetText().trimmed()) : 0;
        CClassLimitChecks limits(doc(), players::ReadCheckOptions(m_setup.IsMini()));
        const bool fits = column == ColTTR
                              ? limits.TTRCellFits(editor->GetText(), classID)
                              : limits.BirthCellFits(editor->GetText(), m_setup.Settings().showBirthDate, classID);
        return fits ? CPlayersView::OnCellCheck(list, editorId, control) : -1;
    }
    default: return CPlayersView::OnCellCheck(list, editorId, control);
    }
}

// Accepts an empty class, refuses an unknown one with a message, and otherwise tests the row's
// rating and birth against the new class. m_editClassText holds the last accepted text: if the row
// started with class A and B is typed but the rating does not fit B, the editor shows A again and
// the cell is refused.
int CTeamPlayersView::checkClassText(CCtrlElem& editor)
{
    const QString text = editor.GetText().trimmed();
    if (text.isEmpty()) {
        m_editClassText = text;
        return 0;
    }
    const long classID = IdByName("Classes", text);
    if (!classID) {
        AfxMessageBox(zor::FormatString(IDS_COMPVIEW_BAD_CLASS, text), MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    // The rating and birth typed in this row must fit the new class.
    CClassLimitChecks limits(doc(), players::ReadCheckOptions(m_setup.IsMini()));
    // Either editor is null when its column is hidden, and that limit is then not tested.
    const CCtrlElem* ttr = openEditor(ColTTR);
    const CCtrlElem* birth = openEditor(ColBirth);
    if ((ttr && !limits.TTRCellFits(ttr->GetText(), classID)) ||
        (birth && !limits.BirthCellFits(birth->GetText(), m_setup.Settings().showBirthDate, classID))) {
        editor.SetText(m_editClassText);
        return -1;
    }
    // From here on a refused class falls back to this one.
    m_editClassText = text;
    // The open team editor's list offers the teams of the new class.
    if (CCtrlElem* team = openEditor(ColTeam); team && team->GetListboxPtr())
        OnCellFillList(&m_listCtrl, listview::kCellEditorBaseId + unsigned(m_columns.VisiblePos(ColTeam)),
                       team->GetListboxPtr());
    return 0;
}

void CTeamPlayersView::OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box)
{
    const int column = GetColumnFromVisiblePos(int(editorId) - int(listview::kCellEditorBaseId));
    if (column != ColTeam) {
        CPlayersView::OnCellFillList(list, editorId, box);
        return;
    }
    QStringList texts = TeamChoices();
    // The empty entry at the top lets the user choose no team.
    texts.prepend(QString());
    box->clear();
    box->addItems(texts);
}

// Returns the ID of the club, 0 for no club, or a negative value when the text is refused. Callers
// test for below 0, and overrides must keep to that.
long CTeamPlayersView::AcceptUnknownClub(const QString& text)
{
    // The club is settled before the team question, so that a new team is made with its club.
    if (text.isEmpty())
        return 0;
    QString typed = text;
    if (!enterClubByName(typed))
        return -1;
    return IdByName("Clubs", typed);
}

// Receives the row as texts separated by tabs and returns false to refuse it. The unknown club is
// settled first, then the unknown team, and only then does the base class store the row, with the
// team text replaced if a similar team was chosen.
bool CTeamPlayersView::StoreEditedText(const QString& text, QString& result)
{
    // The row's club, class and team texts by logical column.
    QStringList pieces = text.split(QLatin1Char('\t'));
    int teamPiece = -1;
    // The texts come in display order, so each index is translated first to a visible position and
    // then to a logical column. With the order 2, 0, 1 the first text belongs to visible position
    // 2. An index beyond the array stands for itself.
    const QList<int> order = m_listCtrl.GetColumnOrderArray();
    QString club, cls, teamText;
    bool hasClub = false;
    for (int i = 0; i < pieces.size(); ++i) {
        const int column = GetColumnFromVisiblePos(i < order.size() ? order[i] : i);
        if (column == ColClub) {
            club = pieces[i].trimmed();
            hasClub = true;
        } else if (column == ColClass) {
            cls = pieces[i].trimmed();
        } else if (column == ColTeam) {
            teamText = pieces[i].trimmed();
            // Kept so that a similar team can replace exactly this piece below.
            teamPiece = i;
        }
    }
    // An empty club is passed on too, because an override of AcceptUnknownClub may refuse it. With
    // the club column hidden there is no club text, and the step is skipped.
    if (hasClub && (club.isEmpty() || !IdByName("Clubs", club))) {
        const long added = AcceptUnknownClub(club);
        if (added < 0)
            return false;
        // Settled by its name now: a club taken from the list is no longer in the file.
        ForgetChoice(ColClub);
        // A result of 0 means the row stays without a club, so there is no club to announce.
        if (added > 0)
            CPlayersView::OnUpdateHint(hint::Clubs | hint::Participants, nullptr);
    }
    const long classID = IdByName("Classes", cls);
    // The question is put when the row has no class or a known one. A class text that names no
    // class gives classID 0 with cls not empty; the team is then not asked about, and the row goes
    // on to the base class unchanged.
    if (!teamText.isEmpty() && (cls.isEmpty() || classID) && !IdByName("Teams", teamText, classID)) {
        // A similar team instead, or a new team of the row's class and club, after the question.
        const team::UnknownTeamAnswer answer = team::AskUnknownTeam(doc(), teamText, classID);
        if (!answer.accepted)
            return false;
        // The team taken from the list, if any, is gone: the answer names the team to store.
        ForgetChoice(ColTeam);
        if (answer.create) {
            // A new team needs the row's stored person: a row not stored yet (the append row) is refused.
            const int row = m_listCtrl.GetEditItem();
            if (row < 0 || row >= m_listCtrl.GetItemCount() || long(m_listCtrl.GetItemData(row)) <= 0)
                return false;
            // The club is looked up by name again, since it may have been entered only a few lines
            // above.
            CTeamPlayerCommands(doc(), this).AddTeam(teamText, classID, IdByName("Clubs", club));
            CPlayersView::OnUpdateHint(hint::Teams, nullptr);
        } else {
            pieces[teamPiece] = answer.text;
        }
    }
    return CPlayersView::StoreEditedText(pieces.join(QLatin1Char('\t')), result);
}

// --- Deleting --------------------------------------------------------------------------

int CTeamPlayersView::QueryDeleteRecord(int, long id)
{
    // The last argument tells the question whether more than one row is selected. m_deleteQuestion
    // is handed to each call.
    return CTeamPlayerDeletion(doc()).Query(id, m_deleteQuestion, m_listCtrl.GetSelectedCount() > 1);
}

QString CTeamPlayersView::DeleteBasis(long id)
{
    // The person as the question named him, and what goes with him.
    return zor::rows::RecordBasis(doc()->GetDatabase(), QStringLiteral("Persons"), id) + u'\n' +
           CTeamPlayerDeletion(doc()).Basis(id);
}

void CTeamPlayersView::DeleteRecordData(long id)
{
    // The person's entries are dealt with first, while his record is still there; the base class
    // does its part afterwards.
    CTeamPlayerDeletion(doc()).DeleteEntries(id);
    CPlayersView::DeleteRecordData(id);
}

// --- Commands --------------------------------------------------------------------------

QString CTeamPlayersView::pick(unsigned templateId, const QStringList& items, const QString& preset) const
{
    SelectComboboxRequest request;
    request.templateId = int(templateId);
    request.items = items;
    request.text = preset;
    // Cancel gives an empty text, which IdByName turns into 0, so the calling commands stop
    // without a test of their own for Cancel.
    if (zor::AskDialog(request) != IDOK)
        return QString();
    return request.text;
}

// Refills the list only if the run changed at least one person.
void CTeamPlayersView::FinishRun(const team::PersonRun& run)
{
    if (!run.changed.isEmpty())
        RefillList(true);
}

void CTeamPlayersView::OnSetClub()
{
    // An open edit is stored before the selection is read, so the command works on current
    // records. If the edit is refused, the command does not run. The other commands on the
    // selection begin the same way.
    if (!CommitEdit() || !HasSelection())
        return;
    // The first selected row supplies the preset; the chosen club then goes to all selected
    // persons.
    const int first = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    const QString name = pick(IDD_PICK_NAME, namesOf("Clubs", QString()), CellOf(first, ColClub));
    const long club = IdByName("Clubs", name);
    if (!club)
        return;
    FinishRun(CTeamPlayerCommands(doc(), this).SetClub(SelectedRecordIDs(), club));
}

void CTeamPlayersView::OnClearClub()
{
    if (!CommitEdit() || !HasSelection())
        return;
    FinishRun(CTeamPlayerCommands(doc(), this).ClearClub(SelectedRecordIDs()));
}

void CTeamPlayersView::OnSetClass()
{
    if (!CommitEdit() || !HasSelection())
        return;
    const int first = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    const QString name = pick(IDD_PICK_CLASS, namesOf("Classes", QString()), CellOf(first, ColClass));
    const long cls = IdByName("Classes", name);
    if (!cls)
        return;
    CTeamPlayerCommands commands(doc(), this);
    CClassLimitChecks limits(doc(), players::ReadCheckOptions(m_setup.IsMini()));
    // Both checks refer to the local limits object, which must therefore live until SetClass has
    // returned. They let the rating and birth of each person be tested against the new class.
    commands.SetValueChecks([&](long person, long c, bool) { return limits.CheckPersonTTR(person, c); },
                            [&](long person, long c, bool) { return limits.CheckPersonBirth(person, c); });
    FinishRun(commands.SetClass(SelectedRecordIDs(), cls));
}

void CTeamPlayersView::OnClearClass()
{
    if (!CommitEdit() || !HasSelection())
        return;
    FinishRun(CTeamPlayerCommands(doc(), this).ClearClass(SelectedRecordIDs()));
}

void CTeamPlayersView::OnUpdateClassFromTeam()
{
    if (!CommitEdit() || !HasSelection())
        return;
    FinishRun(CTeamPlayerCommands(doc(), this).UpdateClassFromTeam(SelectedRecordIDs()));
}

void CTeamPlayersView::OnSetTeam()
{
    if (!CommitEdit() || !HasSelection())
        return;
    const QList<long> ids = SelectedRecordIDs();
    // The first selected person decides which teams are offered, though the chosen team is passed
    // on for all selected persons.
    const team::PersonFacts first = team::ReadPersonFacts(doc(), ids.first());
    if (!first.found)
        return;
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    // A person without a class needs "Is Null", as a comparison with "=" does not match Null in
    // SQL.
    const QString criteria =
        first.classID ? QStringLiteral("ClassID = %1").arg(first.classID) : QStringLiteral("ClassID Is Null");
    const QString name = pick(IDD_PICK_NAME, namesOf("Teams", criteria), CellOf(row, ColTeam));
    const long teamID = IdByName("Teams", name, first.classID);
    if (!teamID)
        return;
    FinishRun(CTeamPlayerCommands(doc(), this).SetTeam(ids, teamID));
}

void CTeamPlayersView::OnClearTeam()
{
    if (!CommitEdit() || !HasSelection())
        return;
    FinishRun(CTeamPlayerCommands(doc(), this).ClearTeam(SelectedRecordIDs()));
}

// --- Hints ------------------------------------------------------------------------------

void CTeamPlayersView::OnUpdateHint(long hint, CObject* hintObject)
{
    // A new team kind changes which of district and region is a standard column.
    if ((hint & hint::Teams) && (hint & hint::Options) && doc()) {
        // Has to be read before the standard set changes, or a list that shows the standard
        // columns could no longer be recognised as such.
        const bool standardShown = m_columns.CurrentSet() == listview::SetStandard;
        m_setup.SetTeamKind(doc()->GetTeamKind());
        const unsigned areas = Bit(ColDistrict) | Bit(ColRegion);
        // Replaces just the bits of district and region and leaves the rest of the standard set
        // alone. If the old set has district and the new team kind wants region, the district bit
        // is cleared and the region bit set.
        m_columns.ChangeStandardSet((m_columns.Standard() & ~areas) | (m_setup.Sets().standard & areas));
        // A list showing the standard set shows the new one.
        if (standardShown && m_columns.Shown() != m_columns.Standard())
            ChangeHiddenColumns(m_columns.HiddenForSet(m_columns.Standard()));
    }
    // The base class handles the hint last, with the columns already adapted to the new team kind.
    CPlayersView::OnUpdateHint(hint, hintObject);
}
