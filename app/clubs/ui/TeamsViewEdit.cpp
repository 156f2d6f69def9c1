// The teams view's in-place editing: the drop-down lists, the check of each
// cell while it is edited, the check of the whole row at commit, the row into
// the record and what follows a stored row.

#include "clubs/ui/TeamsView.h"
#include "clubs/ui/TeamCellChecks.h"
#include "clubs/ui/TeamsViewCommands.h"

#include "clubs/TeamChecks.h"
#include "clubs/TeamUnits.h"
#include "players/ClubByName.h"
#include "players/ui/TeamPlayersSubView.h"

#include "competitions/EntryValues.h"
#include "document/ZorDoc.h"
#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ListViewTypes.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/teams.h"

#include <algorithm>
#include <utility>

using zor::entries::IdOf;
using zor::entries::IsRealID;

// Prepares the checks for the row about to be edited. Item data 0 marks the append row: with class
// 12 in the bar a new team starts in 12, while a stored row or a duplicate passes 0. m_cellChecks
// does not exist before the list has opened, hence the test.
void CTeamsView::OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText)
{
    CZorView::OnBeginLabelEdit(list, row, itemData, text, setText);
    m_before = zor::clubs::TeamMemory{};
    // A team typed into the append row starts in the class the bar shows.
    if (m_cellChecks)
        m_cellChecks->Begin(row, itemData == 0 && !Edit().IsDuplicating() ? m_filter.ClassID() : 0);
}

void CTeamsView::OnCellFillList(CRepListCtrl*, unsigned editorId, CComboListbox* box)
{
    const int column = GetColumnFromVisiblePos(int(editorId) - int(listview::kCellEditorBaseId));
    QStringList texts;
    switch (column) {
    case zor::clubs::ColName: {
        // The units of the bar's class first, then the others.
        const QList<zor::clubs::Unit> ofClass = m_units->OfClass(m_filter.ClassID());
        for (const zor::clubs::Unit& u : ofClass)
            texts << u.name;
        // An empty entry parts the two groups, and is left out when there is no first group or no
        // class is chosen in the bar.
        if (!texts.isEmpty() && m_filter.ClassID())
            texts << QString();
        for (const zor::clubs::Unit& u : m_units->All())
            if (!texts.contains(u.name))
                texts << u.name;
        break;
    }
    case zor::clubs::ColUnit:
    case zor::clubs::ColUnit2: {
        // Each entry carries its unit's ID: a unit taken from the list is that one, namesake or not.
        box->clear();
        new QListWidgetItem(QString(), box);
        for (const zor::clubs::Unit& u : m_units->All())
            (new QListWidgetItem(u.name, box))->setData(Qt::UserRole, qlonglong(u.id));
        return;
    }
    case zor::clubs::ColClass: {
        QList<QPair<QString, long>> classes;
        for (auto it = m_classes.All().cbegin(); it != m_classes.All().cend(); ++it)
            classes << qMakePair(it.value(), it.key());
        // Classes of the same name are ordered by ID, so their order in the list stays the same
        // from one opening to the next.
        std::sort(classes.begin(), classes.end(), [](const QPair<QString, long>& a, const QPair<QString, long>& b) {
            const int order = a.first.localeAwareCompare(b.first);
            return order != 0 ? order < 0 : a.second < b.second;
        });
        box->clear();
        new QListWidgetItem(QString(), box);
        for (const auto& [name, id] : std::as_const(classes))
            (new QListWidgetItem(name, box))->setData(Qt::UserRole, qlonglong(id));
        return;
    }
    default: return;
    }
    box->clear();
    box->addItems(texts);
}

int CTeamsView::OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control)
{
    const int column = GetColumnFromVisiblePos(int(editorId) - int(listview::kCellEditorBaseId));
    CCtrlElem* editor = m_cellChecks ? m_cellChecks->Editor(column) : nullptr;
    if (!editor || !doc())
        return CZorView::OnCellCheck(list, editorId, control);
    return m_cellChecks->CheckCell(column, editor);
}

// Checks the whole row at commit; false refuses it. The text holds the visible cells in display
// order, separated by tabs, and result is put together in that same order. The duplicate check
// waits until after the loop because name and class may stand in either order.
bool CTeamsView::StoreEditedText(const QString& text, QString& result)
{
    QStringList pieces = text.split(QLatin1Char('\t'));
    const QList<int> order = m_listCtrl.GetColumnOrderArray();
    QString name, classText;
    for (int i = 0; i < pieces.size(); ++i) {
        // With the column order {1, 0} the first piece belongs to list column 1. Pieces beyond the
        // order array keep their own index.
        const int listColumn = i < order.size() ? order[i] : i;
        const int column = GetColumnFromVisiblePos(listColumn);
        QString& piece = pieces[i];
        piece = piece.trimmed();
        switch (column) {
        case zor::clubs::ColName:
            name = piece;
            if (name.isEmpty()) {
                // The rest of the row goes unchecked.
                result = pieces.join(QLatin1Char('\t'));
                return true;
            }
            break;
        case zor::clubs::ColUnit:
        case zor::clubs::ColUnit2:
            if (RefuseNamesake(column, piece, m_units->Named(piece)) ||
                m_cellChecks->CheckUnit(column, piece, nullptr) < 0)
                return false;
            break;
        case zor::clubs::ColClass:
            if (RefuseNamesake(column, piece, m_classes.Named(piece)) || m_cellChecks->CheckClass(piece, nullptr) < 0)
                return false;
            classText = piece;
            break;
        case zor::clubs::ColPresent:
            if (m_cellChecks->CheckPresent(piece, true) < 0)
                return false;
            break;
        default: break;
        }
    }
    // The pieces hold visible columns only, so a hidden class is read from the row's cell;
    // otherwise the name would be checked against no class.
    if (!m_columns.IsShown(zor::clubs::ColClass))
        classText = CellOf(m_cellChecks->EditedRow(), zor::clubs::ColClass);
    const long id = long(m_listCtrl.GetItemData(m_cellChecks->EditedRow()));
    if (CTeamChecks(doc()).HasDuplicateName(id, name, m_classes.IdOf(classText))) {
        AfxMessageBox(zor::FormatString(IDS_TV_DUPLICATE_NAME, name, classText), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    result = pieces.join(QLatin1Char('\t'));
    return true;
}

// The table fields that an edit of a column stands for. Columns without a case, such as
// ColDistrict and ColRegion, give an empty list.
QStringList teamsViewStoredFields(int column)
{
    using namespace zor::clubs;
    switch (column) {
    case ColName: return {QStringLiteral("Name")};
    // The second unit follows the first while it is the same.
    case ColUnit: return {QStringLiteral("ClubID"), QStringLiteral("ClubID2")};
    case ColUnit2: return {QStringLiteral("ClubID2")};
    case ColClass: return {QStringLiteral("ClassID")};
    case ColAnnounced: return {QStringLiteral("Announced")};
    case ColPresent: return {QStringLiteral("Present")};
    case ColPaid: return {QStringLiteral("Paid")};
    case ColTTR: return {QStringLiteral("TTRValue")};
    default: return {};
    }
}

// The field names stay ClubID and ClubID2 for every team kind; what changes is the table the IDs
// point into. A kind other than districts or regions counts as clubs.
QList<CStoredColumns::ReferenceColumn> teamsViewReferences(int teamKind)
{
    const QString units = teamKind == TEAM_KIND_DISTRICTS ? QStringLiteral("Districts")
                          : teamKind == TEAM_KIND_REGIONS ? QStringLiteral("Regions")
                                                          : QStringLiteral("Clubs");
    return {{zor::clubs::ColUnit, QStringLiteral("ClubID"), units},
            {zor::clubs::ColUnit2, QStringLiteral("ClubID2"), units},
            {zor::clubs::ColClass, QStringLiteral("ClassID"), QStringLiteral("Classes")}};
}

void CTeamsView::ReloadNames()
{
    m_units->Reload();
    m_classes.Load(doc());
}

// Fills the record the set has open for adding or editing; it does not store it. Flag and TTR
// fields of hidden columns are left alone at first, so that a cell the user did not see is not
// written; a duplicate has them filled at the end.
void CTeamsView::WriteItemToRecord(int row)
{
    CTeamsSet& s = *m_set;
    const bool adding = s.GetEditMode() == dbEditAdd;
    const unsigned changed = Edit().ChangedColumns();
    auto cell = [&](int c) { return CellOf(row, c); };
    // What the record holds under the write lock, before this write: the players
    // follow only this store's change, not what another computer stored meanwhile.
    m_before = zor::clubs::TeamMemory{};
    if (!adding) {
        m_before.classID = IdOf(s, s.m_ClassID);
        m_before.clubID = IdOf(s, s.m_ClubID);
        // A null ClubID2 means that the second unit is the first: ClubID 5 with a null ClubID2 is
        // remembered as 5 and 5.
        m_before.clubID2 = s.IsFieldNull(&s.m_ClubID2) ? m_before.clubID : s.m_ClubID2;
    }
    auto shown = [&](int c) { return m_columns.IsShown(c); };
    if (adding || Edit().IsDuplicating() || (changed & zor::clubs::Bit(zor::clubs::ColName)))
        s.SetValue(s.m_Name, cell(zor::clubs::ColName).trimmed());
    // Has to be read before ClubID is overwritten below; a hidden second unit is decided by
    // comparing the old and the new first unit.
    const long before = adding ? 0 : IdOf(s, s.m_ClubID);
    // A unit or class taken from the cell's list is that record; a typed name names its own.
    const long unit = ChosenID(zor::clubs::ColUnit).value_or(m_units->IdOf(cell(zor::clubs::ColUnit)));
    if (unit)
        s.SetValue(s.m_ClubID, unit);
    else
        s.SetNull(s.m_ClubID);
    // A visible second unit left empty takes the first. While the column is hidden, a team with
    // units 5 and 7 keeps 7 as long as the first is unchanged; changing 5 to 8 sets both to 8,
    // because the user cannot see the old 7.
    if (shown(zor::clubs::ColUnit2)) {
        const long second = ChosenID(zor::clubs::ColUnit2).value_or(m_units->IdOf(cell(zor::clubs::ColUnit2)));
        s.SetValue(s.m_ClubID2, second ? second : unit);
    } else if (adding || unit != before || s.IsFieldNull(&s.m_ClubID2)) {
        s.SetValue(s.m_ClubID2, unit);
    }
    const long classID = ChosenID(zor::clubs::ColClass).value_or(m_classes.IdOf(cell(zor::clubs::ColClass)));
    // No class found clears the field when the column is visible; with the column hidden the
    // stored class is kept.
    if (classID)
        s.SetValue(s.m_ClassID, classID);
    else if (shown(zor::clubs::ColClass))
        s.SetNull(s.m_ClassID);
    if (shown(zor::clubs::ColAnnounced))
        s.SetValue(s.m_Announced, cell(zor::clubs::ColAnnounced) == QLatin1String("1") ? 1 : 0);
    if (shown(zor::clubs::ColPresent))
        s.SetValue(s.m_Present, cell(zor::clubs::ColPresent) == QLatin1String("1") ? 1 : 0);
    if (shown(zor::clubs::ColPaid))
        s.SetValue(s.m_Paid, cell(zor::clubs::ColPaid) == QLatin1String("1") ? 1 : 0);
    if (shown(zor::clubs::ColTTR)) {
        bool ok = false;
        const int value = cell(zor::clubs::ColTTR).toInt(&ok);
        // The field is a short, so 1 to 32767 is stored. An empty cell, text, 0 or 40000 stores
        // null, meaning no value.
        if (ok && value > 0 && value < 32768)
            s.SetValue(s.m_TTRValue, short(value));
        else
            s.SetNull(s.m_TTRValue);
    }
    if (!(adding && Edit().IsDuplicating()))
        return;
    // A duplicate takes the hidden columns of the team it copies; the fee starts unpaid.
    CZorDoc* d = doc();
    CTeamsSet source(d, d->GetDatabase());
    source.m_strFilter = QStringLiteral("ID = %1").arg(Edit().DuplicateID());
    source.Open();
    if (source.IsEOF())
        return;
    // Replaces the first unit that was written above for a hidden second unit. If the copied team
    // has none stored, that default stays.
    if (!shown(zor::clubs::ColUnit2) && !source.IsFieldNull(&source.m_ClubID2))
        s.SetValue(s.m_ClubID2, source.m_ClubID2);
    if (!shown(zor::clubs::ColAnnounced))
        s.SetValue(s.m_Announced, source.m_Announced);
    if (!shown(zor::clubs::ColPresent))
        s.SetValue(s.m_Present, source.m_Present);
    if (!shown(zor::clubs::ColPaid))
        s.SetValue(s.m_Paid, 0);
    if (!shown(zor::clubs::ColTTR)) {
        if (source.IsFieldNull(&source.m_TTRValue))
            s.SetNull(s.m_TTRValue);
        else
            s.SetValue(s.m_TTRValue, source.m_TTRValue);
    }
}

// Carries a written row into what depends on it. m_before, taken in WriteItemToRecord, tells
// FollowPlayers the class and units held before. Entries and players are handled for an existing
// team; the name is followed for a new team as well.
void CTeamsView::AfterRecordWritten(long id, bool added)
{
    CTeamChanges changes(doc(), *m_units);
    const unsigned changed = Edit().ChangedColumns();
    if (!added) {
        changes.FollowEntries(id, changed);
        // Inside the row's transaction: the players' change goes out with its commit.
        if (changes.FollowPlayers(id, m_before, (changed & zor::clubs::Bit(zor::clubs::ColClass)) != 0))
            doc()->AnnounceChange(hint::Teams, nullptr, this);
    }
    if (added || (changed & zor::clubs::Bit(zor::clubs::ColName)))
        changes.FollowName(id);
    // A change of the paid column may also be a clearing, so the stored value is read again. The
    // ID is kept rather than acted on here, inside the transaction; OnSetDispInfo takes it and
    // resets it to 0, so one marking leads to one offer.
    if (changed & zor::clubs::Bit(zor::clubs::ColPaid)) {
        CTeamsSet team(doc(), doc()->GetDatabase());
        team.m_strFilter = QStringLiteral("ID = %1").arg(id);
        team.Open();
        if (!team.IsEOF() && team.m_Paid)
            m_lPaidNow = id;
    }
}

void CTeamsView::OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text)
{
    CZorView::OnSetDispInfo(list, row, itemData, text);
    CZorDoc* d = doc();
    const long id = row >= 0 && row < m_listCtrl.GetItemCount() ? long(m_listCtrl.GetItemData(row)) : 0;
    // Everything below is for a row that was really stored: the append row has ID 0, a row out of
    // range is given 0 too, and an edit that ended without a store must bring neither a notice nor
    // a receipt.
    if (id <= 0 || Edit().LastStore() != CListRecordWriter::Result::Stored)
        return;
    // The team limit of the class is a notice after the store.
    CTeamsSet team(d, d->GetDatabase());
    team.m_strFilter = QStringLiteral("ID = %1").arg(id);
    team.Open();
    if (!team.IsEOF() && team.m_Present)
        CTeamChecks(d).CheckTeamLimit(IdOf(team, team.m_ClassID), 0);
    ShowTeamOfRow(row);
    // The receipt is offered once the edit has ended.
    if (const long paid = std::exchange(m_lPaidNow, 0); paid == id)
        QMetaObject::invokeMethod(
            this, [this, paid] { m_commands->OfferReceipts({paid}); }, Qt::QueuedConnection);
}
