/*
 * Carries a cell edit in a game list from the selection of a row to the outcome the list acts on.
 * A selection change decides whether the editors may open. Once a row is open, Begin fills in
 * proposed tables, Check judges the cell being left, and End splits the row's tab-joined texts and
 * passes them on as a call or as a result. A completed edit leaves its game in m_editedIDs for
 * TakeMoved, while an outcome of showFile is meant to be followed by ShowFile. The list kind and
 * team play decide which columns count.
 */
#include "games/ui/GameListCellEdits.h"

#include "games/CallFromList.h"
#include "games/CurrentListEdits.h"
#include "games/GameCellChecks.h"
#include "games/ShownRows.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListPane.h"
#include "kit/ColumnModel.h"
#include "kit/ListViewTypes.h"

#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/results.h"
#include "ui/ListCtrl.h"
#include "ui/View.h"

#include <QLineEdit>
#include <QTimer>

using gamelist::Callable;
using gamelist::Current;
using gamelist::Finished;

CGameListCellEdits::CGameListCellEdits(IGameListHost& host) : m_host(host)
{
    // A selected game whose edit is refused keeps its editors closed and says why.
    connect(host.List(), &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        if (info.uChanged & LVIF_STATE)
            updateRefuseEdit();
    });
}

// Reasons are gathered for exactly one selected game; with none or several the mask stays 0. Team
// lists other than the callable one are not asked, which matches Check, where their cells pass
// unexamined. The mask is kept in a member because SayRefused builds its message from it later.
void CGameListCellEdits::updateRefuseEdit()
{
    const QList<long> ids = m_host.SelectedGames();
    m_nRefuseReasons = 0;
    if ((!m_host.IsTeam() || m_host.Kind() == Callable) && ids.size() == 1 && m_host.Doc())
        m_nRefuseReasons = gamelist::RefuseReasons(m_host.Doc(), ids.first(), m_host.Kind());
    // Free-table rows have nothing to edit.
    CRepListCtrl* list = m_host.List();
    // Item data holds the game ID, and 0 marks a row without a game. Such a row is refused on its
    // own account, whatever the mask says.
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    const bool freeRow = row >= 0 && list->GetItemData(row) == 0;
    list->SetRefuseEdit(m_nRefuseReasons != 0 || freeRow);
}

void CGameListCellEdits::SayRefused(long gameID)
{
    const QString text = gamelist::RefusedEditMessage(m_host.Doc(), gameID, m_nRefuseReasons, m_host.Kind());
    if (!text.isEmpty())
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

int CGameListCellEdits::Check(unsigned editorId, QWidget* control)
{
    using namespace gamelist;
    auto* edit = qobject_cast<QLineEdit*>(control);
    CRepListCtrl* list = m_host.List();
    const ListKind kind = m_host.Kind();
    if ((m_host.IsTeam() && kind != Callable) || !edit || !list->IsEditing())
        return 0;
    // The editor's ID encodes a visible position, which shifts when columns are hidden, so it is
    // turned back into the logical column before a rule is chosen. An editor with
    // kCellEditorBaseId + 2 sits at position 2.
    const int column = m_host.ListColumns().ColumnFromVisiblePos(int(editorId - listview::kCellEditorBaseId));
    const long id = long(list->GetItemData(list->GetEditItem()));
    QString text = edit->text();
    bool ok = true;
    if (kind == Callable && column == ColTable1 && text.trimmed().isEmpty()) {
        // No second table without a first: leaving table 1 empty empties table 2, and the cursor
        // stays in table 1 (Escape leaves the row without a call).
        if (m_host.ListColumns().IsShown(ColTable2))
            if (QLineEdit* second = list->GetEditCtrl(m_host.ListColumns().VisiblePos(ColTable2)))
                second->clear();
        return -1;
    }
    // The order matters: the other table's cell is compared only after this text has passed, and
    // in the form the first check left it.
    if (kind == Callable && (column == ColTable1 || column == ColTable2))
        ok = CheckTableText(m_host.Doc(), text) && checkOtherTable(column, text);
    else if (kind != Callable && column == ColResult)
        ok = CheckResultText(text, WinSetsOfGame(m_host.Doc(), id));
    else if (kind != Callable && column >= ColSet1 && column <= ColSet7)
        ok = CheckSetText(text, column - ColResult);
    else
        return 0;
    // The checks work on a copy of the text. An accepted text that differs from the typed one goes
    // back into the editor; a refused entry stays as typed, so the user can correct it.
    if (ok && text != edit->text())
        edit->setText(text);
    return ok ? 0 : -1;
}

bool CGameListCellEdits::checkOtherTable(int column, const QString& text) const
{
    // A team match on two tables: the other table's editor must hold another number.
    const int other = column == gamelist::ColTable1 ? gamelist::ColTable2 : gamelist::ColTable1;
    // With the other table column hidden, or without an editor for it, there is nothing to compare
    // and the text is accepted.
    if (!m_host.ListColumns().IsShown(other))
        return true;
    const QLineEdit* edit = m_host.List()->GetEditCtrl(m_host.ListColumns().VisiblePos(other));
    return !edit || gamelist::SameTablesAccepted(text, edit->text());
}

// Gives 0 while no row is being edited. A negative edit row is passed on as game ID 0 instead of
// being used to look up item data.
int CGameListCellEdits::WinSets()
{
    CRepListCtrl* list = m_host.List();
    if (!list->IsEditing())
        return 0;
    return gamelist::WinSetsOfGame(m_host.Doc(),
                                   long(list->GetEditItem() >= 0 ? list->GetItemData(list->GetEditItem()) : 0));
}

// Finds a logical column's text in three steps: logical column, visible position, place in the
// display order. If the column has visible position 3 and the order array is 0, 3, 1, 2, its text
// is piece 1. A hidden column or a missing piece gives an empty string, so End passes an empty
// second table when that column is hidden.
QString CGameListCellEdits::editedCell(const QStringList& pieces, int column) const
{
    if (!m_host.ListColumns().IsShown(column))
        return QString();
    // The pieces come in display order, which the column chooser may have changed.
    const int pos = int(m_host.List()->GetColumnOrderArray().indexOf(m_host.ListColumns().VisiblePos(column)));
    return pos >= 0 && pos < pieces.size() ? pieces.at(pos).trimmed() : QString();
}

void CGameListCellEdits::Begin(long gameID)
{
    using namespace gamelist;
    if (m_host.Kind() != Callable || !m_host.ListColumns().IsShown(ColTable1))
        return;
    bool noneFree = false;
    const int count = m_host.ListColumns().IsShown(ColTable2) ? 2 : 1;
    // One table is requested for each table column shown. The loop runs over what came back, so a
    // shorter answer leaves the remaining editors untouched. The message about noneFree is tied to
    // the window and is dropped if that is destroyed before the timer fires.
    const QStringList tables = CCallFromList(m_host.Doc()).ProposedTables(gameID, count, &noneFree);
    for (int i = 0; i < tables.size(); ++i)
        if (QLineEdit* edit =
                m_host.List()->GetEditCtrl(m_host.ListColumns().VisiblePos(i == 0 ? ColTable1 : ColTable2)))
            edit->setText(tables.at(i));
    // Said after the row has opened, outside the list's notification.
    if (noneFree)
        QTimer::singleShot(10, &m_host.Window(),
                           [] { AfxMessageBox(zor::LoadString(IDS_RESULTS_NO_FREE_TABLE), MB_OK); });
}

CGameListCellEdits::Ended CGameListCellEdits::End(long gameID, const QString& text)
{
    using namespace gamelist;
    Ended ended;
    const QStringList pieces = text.split(QLatin1Char('\t'));
    // Tables and results take separate paths: the callable list returns from inside this block, so
    // the code below deals with sets and results alone.
    if (m_host.Kind() == Callable) {
        switch (CCallFromList(m_host.Doc())
                    .CallTyped(gameID, editedCell(pieces, ColTable1), editedCell(pieces, ColTable2))) {
        case CCallFromList::Typed::Refused: ended.refused = true; break;
        case CCallFromList::Typed::Called:
            ended.called = true;
            // Remembered for TakeMoved: the called game now belongs in the current list.
            m_editedIDs = {gameID};
            m_editedTarget = Current;
            break;
        case CCallFromList::Typed::Taken: ended.showFile = true; break;
        case CCallFromList::Typed::Unchanged: break;
        }
        return ended;
    }
    QStringList sets;
    for (int c = ColSet1; c <= ColSet7; ++c)
        sets << editedCell(pieces, c);
    CCurrentListEdits edits(m_host.Doc());
    const QString result = editedCell(pieces, ColResult);
    // The row as the user saw it, not what the file holds by now.
    ShownGame shown = m_host.Shown().Of(gameID);
    // The shown row goes in by pointer, so the call can replace it with what the file holds; the
    // refusal branch below reads it back from there.
    const CCurrentListEdits::Edit done = m_host.Kind() == Current ? edits.EnterResult(gameID, result, sets, &shown)
                                                                  : edits.CorrectResult(gameID, result, sets, &shown);
    if (done == CCurrentListEdits::Edit::KeptOthers) {
        ended.showFile = true;
        return ended;
    }
    if (done == CCurrentListEdits::Edit::Refused) {
        ended.refused = true;
        if (shown.Known())
            ended.told = shown;
        return ended;
    }
    // Both entering and correcting a result end with the game in the finished list, hence one
    // target for the two.
    if (done == CCurrentListEdits::Edit::Stored) {
        m_editedIDs = {gameID};
        m_editedTarget = Finished;
    }
    return ended;
}

// The swap empties the member, so a second call returns no games. The target is written even then
// and means something only together with a non-empty list.
QList<long> CGameListCellEdits::TakeMoved(gamelist::ListKind* target)
{
    *target = m_editedTarget;
    QList<long> ids;
    ids.swap(m_editedIDs);
    return ids;
}

void CGameListCellEdits::ShowFile(long gameID)
{
    CZorDoc* doc = m_host.Doc();
    if (!doc)
        return;
    // Nothing was written here: only this program's views read the file again.
    doc->RefreshAfterFailedCommand();
    // The refresh must come first, because the game may have changed lists and the row IDs have to
    // be current. The search stops at the first list that contains the game.
    for (IGameListHost* list : m_host.Pane().Lists())
        if (list->RowIDs().contains(gameID)) {
            list->SelectGames({gameID});
            break;
        }
}
