// The partner, class and club commands and the checks of the edited cells of
// the individual players view.

#include "players/ui/IndivPlayersView.h"
#include "ResourceIds.h"

#include "players/AssignPartnersRequest.h"
#include "players/ClassClubAssignment.h"
#include "players/ClassLimits.h"
#include "players/EntryCellEdits.h"
#include "players/PartnerCommands.h"
#include "players/PlayerChecks.h"
#include "players/RecordNames.h"
#include "players/PlayersSettings.h"
#include "players/ReceiptOffer.h"
#include "players/ui/PlayersPrint.h"

#include "competitions/EntryValues.h"
#include "competitions/view/SelectComboboxRequest.h"
#include "document/ZorDoc.h"
#include "docview/CmdUI.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/PersonsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

#include <QApplication>
#include <QComboBox>

using namespace players;
using zor::entries::IdOf;
using zor::entries::IsRealID;

// Registers a handler and an enable rule for each partner, class and club command. The rules run
// whenever a command's state is asked for, so the costly partner question is answered through
// CommandFacts, while the class and club commands just look at the selection.
void CIndivPlayersView::mapPartnerCommands()
{
    for (unsigned id : {ID_PV_DOUBLE_CONSISTENCY, ID_PV_MIXED_CONSISTENCY, ID_PV_ASSIGN_DOUBLE_PARTNERS,
                        ID_PV_ASSIGN_MIXED_PARTNERS}) {
        // The id is captured by value because the handler runs long after this loop has ended.
        MapCommand(id, [this, id] { OnPartnerCommand(id); });
        const int type =
            id == ID_PV_DOUBLE_CONSISTENCY || id == ID_PV_ASSIGN_DOUBLE_PARTNERS ? COMP_TYPE_DOUBLES : COMP_TYPE_MIXED;
        MapUpdate(id, [this, type](CCmdUI* ui) {
            CZorDoc* d = doc();
            const QList<long> ids = SelectedRecordIDs();
            // The classes to work on come from the filter bar or from one person. With no class in
            // the bar and three rows selected the command is off; with a class in the bar it goes
            // on to the check below, even with no row selected.
            if (!d || (FilterBar().Filter().ClassID() <= 0 && ids.size() != 1)) {
                ui->Enable(false);
                return;
            }
            // Read once for the class and person, then kept until the next change announcement.
            const long person = ids.value(0, 0);
            const long barClass = FilterBar().Filter().ClassID();
            // The key names all three inputs of the answer: type, bar class and person. Leaving
            // one out would show the answer for one person or class when another is chosen.
            const QString key = QStringLiteral("partners %1 %2 %3")
                                    .arg(QString::number(type), QString::number(barClass), QString::number(person));
            ui->Enable(CommandFacts().Get(key, [d, type, barClass, person] {
                return CPartnerCommands(d).CommandsOffered(type, barClass, person);
            }));
        });
    }
    for (unsigned id :
         {ID_PV_CLUB_SET, ID_PV_TOWN_SET, ID_PV_CLUB_CLEAR, ID_PV_TOWN_CLEAR, ID_PV_CLASS_SET, ID_PV_CLASS_CLEAR}) {
        MapCommand(id, [this, id] { assignClassOrClub(id); });
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(m_listCtrl.GetSelectedCount() > 0); });
    }
}

// --- Commands ----------------------------------------------------------------------------------

void CIndivPlayersView::OnPartnerCommand(unsigned id)
{
    // An open cell edit must be committed first; if that fails, the command ends before it has
    // read the selection.
    CZorDoc* d = doc();
    if (!d || !CommitEdit())
        return;
    // A partner still pending in the partner area is applied before the classes are worked out, so
    // the command starts from that choice.
    m_pane.ApplyPending();
    const QList<long> ids = SelectedRecordIDs();
    const long bar = FilterBar().Filter().ClassID();
    const bool consistency = id == ID_PV_DOUBLE_CONSISTENCY || id == ID_PV_MIXED_CONSISTENCY;
    if (consistency && bar <= 0 && ids.size() != 1)
        return;
    const int type =
        id == ID_PV_DOUBLE_CONSISTENCY || id == ID_PV_ASSIGN_DOUBLE_PARTNERS ? COMP_TYPE_DOUBLES : COMP_TYPE_MIXED;
    CPartnerCommands commands(d);
    // The first selected person, or 0 when nothing is selected.
    const long person = ids.value(0, 0);
    const PartnerClasses classes =
        type == COMP_TYPE_DOUBLES ? commands.DoubleClasses(bar, person) : commands.MixedClasses(bar, person);
    // The consistency check ends here with its own refresh; the assignment below is not run for
    // these two ids.
    if (consistency) {
        commands.CheckConsistency(type, classes);
        OnRefresh();
        return;
    }
    QList<long> changed;
    bool reset = false;
    {
        // The inner block ends the hold before OnRefresh, so the refresh does not run while
        // updates are still held.
        CUpdatesHeld held(d, this);
        commands.AssignPartners(type, classes, &changed, &reset);
    }
    OnRefresh();
}

// Sets or clears the class or club of the selected persons. The ids are taken after the edit is
// committed and the pending partner applied; a set command then asks for a name, a clear command
// runs at once. The list is refilled when the run reports changed persons.
void CIndivPlayersView::assignClassOrClub(unsigned id)
{
    CZorDoc* d = doc();
    if (!d || !CommitEdit())
        return;
    m_pane.ApplyPending();
    const QList<long> ids = SelectedRecordIDs();
    if (ids.isEmpty())
        return;
    // The town commands take the same branches as the club commands from here on, including the
    // dialog and the name list.
    const bool club = id == ID_PV_CLUB_SET || id == ID_PV_TOWN_SET || id == ID_PV_CLUB_CLEAR || id == ID_PV_TOWN_CLEAR;
    const bool set = id == ID_PV_CLUB_SET || id == ID_PV_TOWN_SET || id == ID_PV_CLASS_SET;
    CClassClubAssignment assignment(d, this);
    // A stored TTR value or birth date that does not fit the new class: OK skips the person, Cancel stops.
    CClassLimitChecks limits(d, players::ReadCheckOptions(m_setup.IsMini()));
    // Both lambdas hold limits by reference, so they may be called only while this method is
    // running. The assignment is a local too and does not outlive it.
    assignment.SetValueChecks([&](long person, long cls, bool) { return limits.CheckPersonTTR(person, cls); },
                              [&](long person, long cls, bool) { return limits.CheckPersonBirth(person, cls); });
    AssignRun run;
    if (set) {
        const QList<QPair<QString, long>> names = RecordNames(d, club);
        SelectComboboxRequest request;
        request.templateId = club ? IDD_PICK_NAME : IDD_PICK_CLASS;
        for (const auto& entry : names)
            request.items << entry.first;
        // The dialog opens with the club or class of the first selected person, as the list shows
        // it.
        const int row = m_listCtrl.FindItemID(ids.first());
        if (row >= 0)
            request.text = CellOf(row, club ? ColClub : ColClass);
        if (zor::AskDialog(request) != IDOK)
            return;
        // The dialog answers with a text, which is turned back into an ID through the same list
        // that filled it. A text without a positive ID ends the command with nothing assigned.
        const long chosen = IdOfName(names, request.text);
        if (chosen <= 0)
            return;
        run = club ? assignment.SetClub(ids, chosen) : assignment.SetClass(ids, chosen);
    } else {
        run = club ? assignment.ClearClub(ids) : assignment.ClearClass(ids);
    }
    // The partner area forgets its state before the rows are rebuilt and shows the selection
    // afterwards; refillLater keeps the same order.
    if (!run.changed.isEmpty()) {
        m_pane.Forget();
        RefillList(true);
        m_pane.Show();
    }
}

// --- Edited cells ----------------------------------------------------------------------------

CCtrlElem* CIndivPlayersView::cellEditor(int column) const
{
    // A hidden column has no editor, so callers must test for null. The list knows editors by
    // visible position, not by column number, hence the conversion.
    return m_columns.IsShown(column) ? m_listCtrl.GetCtrlElem(m_columns.VisiblePos(column)) : nullptr;
}

// Checks the class typed in the edited row and adapts the rest of the row to it: type cells,
// partner area and the text later checks compare with. Returns 0 to accept and a negative value to
// refuse; without a document, editor or focused row there is nothing to check and the answer is 0.
int CIndivPlayersView::checkClassCell(CCtrlElem* editor)
{
    CZorDoc* d = doc();
    const int row = m_listCtrl.GetNextItem(-1, LVNI_FOCUSED);
    if (!d || !editor || row < 0)
        return 0;
    ClassCellEdit edit;
    edit.text = editor->GetText().trimmed();
    // The class text last accepted in this edit, not necessarily the stored one: OnBeginLabelEdit
    // sets it and each accepted check moves it on.
    edit.oldText = m_editClassText;
    edit.classes = RecordNames(d, false);
    const long id = long(m_listCtrl.GetItemData(row));
    edit.storedPerson = id > 0;
    edit.duplicating = Edit().IsDuplicating();
    PartnerPerson p;
    // The order of the conditions matters: a new row has no record to read, and p holds partners
    // only once ReadPerson has succeeded.
    edit.hasPartner = id > 0 && CPartnerArea(d).ReadPerson(id, p) && (p.doublePartner || p.mixedPartner);
    edit.participant = rowName(row);
    edit.personID = id;
    // A new object, so that nothing held from an earlier cell or row enters this check.
    m_checks = CEntryChecks(d);
    const ClassCellResult r = CEntryCellEdits(d, m_checks).CheckClassCell(edit);
    noteClassAnswer(id, r);
    // The check may hand back another text than the one typed. It is written to the editor even
    // when the answer is a refusal.
    if (r.text != edit.text)
        editor->SetText(r.text);
    if (r.answer < 0)
        return r.answer;
    // The TTR value and birth date typed in the row must fit the new class too.
    if (!r.text.isEmpty() && !limitCellsFit(r.classID)) {
        // m_editClassText has not been moved on yet, so this puts back the class accepted before.
        editor->SetText(m_editClassText);
        return -1;
    }
    // Indexed by competition type, so the order must match COMP_TYPE_SINGLES to COMP_TYPE_MIXED.
    const int typeColumns[3] = {ColSingles, ColDoubles, ColMixed};
    for (int t = COMP_TYPE_SINGLES; t <= COMP_TYPE_MIXED; ++t) {
        CCtrlElem* typeEditor = cellEditor(typeColumns[t]);
        if (!typeEditor)
            continue;
        // Clearing the entry and locking the cell are separate results: a cell that is not cleared
        // keeps its text even when it becomes read-only.
        if (r.clearType[t])
            typeEditor->SetText(QStringLiteral("0"));
        typeEditor->SetReadOnly(!r.offers[t]);
    }
    m_pane.ShowOffers(r.offers[COMP_TYPE_DOUBLES], r.offers[COMP_TYPE_MIXED]);
    // From now on this is the accepted text. If "A" was changed to "B" here, checkRowClass later
    // compares "B" with "B" when the row is stored.
    m_editClassText = r.text;
    return 0;
}

// Records an accepted answer together with the basis it was given on. Refusals, checks that asked
// nothing and new persons without an ID leave no note.
void CIndivPlayersView::noteClassAnswer(long person, const ClassCellResult& r)
{
    if (r.answer >= 0 && r.asked && person > 0)
        NoteRowAsked(ColClass, r.text, r.basis);
}

// Compares the texts in the open editors, not the stored values, with the limits of the class. A
// hidden TTR or birth column has no editor and is passed over; without a class there is no limit
// to break.
bool CIndivPlayersView::limitCellsFit(long classID)
{
    CZorDoc* d = doc();
    if (!d || classID <= 0)
        return true;
    CClassLimitChecks limits(d, players::ReadCheckOptions(m_setup.IsMini()));
    if (const CCtrlElem* ttr = cellEditor(ColTTR); ttr && !limits.TTRCellFits(ttr->GetText(), classID))
        return false;
    if (const CCtrlElem* birth = cellEditor(ColBirth);
        birth && !limits.BirthCellFits(birth->GetText(), m_setup.Settings().showBirthDate, classID))
        return false;
    return true;
}

// Repeats the class check for the whole row when StoreEditedText hands over its pieces, then looks
// for the same person in that class. False refuses the row; on success the class piece may have
// been replaced. A row without a class column passes here, and AfterRecordWritten does its own
// duplicate check during the write.
bool CIndivPlayersView::checkRowClass(QStringList& pieces, long id)
{
    CZorDoc* d = doc();
    if (!d)
        return true;
    // The pieces come in screen order. If the user has moved columns so that the order is {1, 0,
    // 2}, piece 0 belongs to visible position 1, which is then turned into the column. A piece
    // beyond the order's end counts as its own position.
    const QList<int> order = m_listCtrl.GetColumnOrderArray();
    int classPiece = -1;
    QString name, first, club;
    for (int i = 0; i < pieces.size(); ++i) {
        switch (GetColumnFromVisiblePos(i < order.size() ? order[i] : i)) {
        case ColName: name = pieces[i].trimmed(); break;
        case ColPreName: first = pieces[i].trimmed(); break;
        case ColClub: club = pieces[i].trimmed(); break;
        case ColClass: classPiece = i; break;
        default: break;
        }
    }
    // An emptied name drops the row; nothing to check.
    if (classPiece < 0 || (name.isEmpty() && id <= 0))
        return true;
    // The class cell as if it had just been entered (nothing is asked again for a text already accepted).
    ClassCellEdit edit;
    edit.text = pieces[classPiece].trimmed();
    edit.oldText = m_editClassText;
    edit.classes = RecordNames(d, false);
    edit.storedPerson = id > 0;
    edit.duplicating = Edit().IsDuplicating();
    PartnerPerson p;
    edit.hasPartner = id > 0 && CPartnerArea(d).ReadPerson(id, p) && (p.doublePartner || p.mixedPartner);
    // Built from the texts typed in the row: "Muster" and "Eva" give "Muster, Eva", and an empty
    // first name leaves no comma.
    edit.participant = first.isEmpty() ? name : QStringList{name, first}.join(QStringLiteral(", "));
    edit.personID = id;
    m_checks = CEntryChecks(d);
    const ClassCellResult r = CEntryCellEdits(d, m_checks).CheckClassCell(edit);
    noteClassAnswer(id, r);
    if (r.answer < 0)
        return false;
    // The caller joins the pieces again for storing, so the text as the check returned it must go
    // back into the list.
    pieces[classPiece] = r.text;
    m_editClassText = r.text;
    // The same person twice in one class is refused.
    const long clubID = IdOfName(RecordNames(d, true), club);
    const long classID = IdOfName(RecordNames(d, false), r.text);
    // Anything but IDYES refuses the row. The person's own id is passed along with the typed names
    // and the club and class looked up from their texts.
    return CheckDuplicateInClass(d, id, name, first, clubID, classID, 0) == IDYES;
}

void CIndivPlayersView::onEditUndo()
{
    // The undo must come first, as the text is read back from the editor afterwards. The text is
    // taken over only while the focus is in the class cell.
    OnEditUndo();
    // The class cell's text as it is again after the undo is the one later checks compare with.
    if (CCtrlElem* cls = cellEditor(ColClass); cls && cls->IsMeOrChild(QApplication::focusWidget()))
        m_editClassText = cls->GetText().trimmed();
}

// Asks whether to print or preview a receipt after a stored row. It runs from the event queue,
// after OnSetDispInfo has returned.
void CIndivPlayersView::offerReceipt()
{
    const QString section = QString::fromLatin1(kSection);
    if (!ReceiptOfferWanted(section))
        return;
    const ReceiptChoice choice = AskReceiptOffer(section);
    if (choice == ReceiptChoice::None)
        return;
    // The view's own receipt commands, whichever frame the view sits in.
    players::print::PrintReceiptsCommand(*this, choice == ReceiptChoice::Preview);
}

// Sends the check of a left cell to the rule of its column; a negative result refuses the text.
// Columns without a rule here, and calls without an editor or document, go to the base class.
int CIndivPlayersView::OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control)
{
    // Editor ids count up from the base by visible position: base + 2 is the editor at position 2,
    // whichever column is shown there.
    const int column = GetColumnFromVisiblePos(int(editorId) - int(listview::kCellEditorBaseId));
    CCtrlElem* editor = cellEditor(column);
    CZorDoc* d = doc();
    if (!editor || !d)
        return CPlayersView::OnCellCheck(list, editorId, control);
    switch (column) {
    case ColClass: return checkClassCell(editor);
    case ColTTR:
    case ColBirth: {
        const CCtrlElem* classEditor = cellEditor(ColClass);
        // The class typed in this row counts, even if it is not stored yet. With the class column
        // hidden cls is 0.
        const long cls = classEditor ? IdOfName(RecordNames(d, false), classEditor->GetText().trimmed()) : 0;
        CClassLimitChecks limits(d, players::ReadCheckOptions(m_setup.IsMini()));
        const bool fits = column == ColTTR
                              ? limits.TTRCellFits(editor->GetText(), cls)
                              : limits.BirthCellFits(editor->GetText(), m_setup.Settings().showBirthDate, cls);
        // The base class check runs only for a value that fits the class.
        return fits ? CPlayersView::OnCellCheck(list, editorId, control) : -1;
    }
    case ColPaid:
        // Paying can make the person present. The present cell is changed only if its column is
        // shown, as otherwise it has no editor.
        if (PaidMakesPresent(editor->GetText()))
            if (CCtrlElem* present = cellEditor(ColPresent))
                present->SetText(QStringLiteral("1"));
        return 0;
    case ColSingles:
    case ColDoubles:
    case ColMixed: {
        const CCtrlElem* classEditor = cellEditor(ColClass);
        const long cls = classEditor ? IdOfName(RecordNames(d, false), classEditor->GetText().trimmed()) : 0;
        bool present = false;
        // The present cell of the row wins over the record, since it may have been changed in this
        // edit. The record is read only when the column is hidden.
        if (const CCtrlElem* presentEditor = cellEditor(ColPresent)) {
            present = presentEditor->GetText() == QLatin1String("1");
        } else if (const int row = m_listCtrl.GetNextItem(-1, LVNI_FOCUSED); row >= 0) {
            CPersonsSet person(d, d->GetDatabase());
            person.m_strFilter = QStringLiteral("ID = %1").arg(long(m_listCtrl.GetItemData(row)));
            person.Open();
            present = !person.IsEOF() && person.m_Present;
        }
        m_checks = CEntryChecks(d);
        // Relies on the three type columns being numbered in the same order as the competition
        // types.
        const int type = column - ColSingles;
        zor::kit::CQuestionBasis asked;
        const int r = CEntryCellEdits(d, m_checks)
                          .CheckCompTypeCell(cls, type, editor->GetText() == QLatin1String("1"), present, &asked);
        // An empty seen text means that no question was asked, so there is no answer to note.
        if (r >= 0 && !asked.SeenText().isEmpty())
            NoteRowAsked(column, editor->GetText(), asked);
        return r;
    }
    default: return CPlayersView::OnCellCheck(list, editorId, control);
    }
}

// Prepares a row for editing after the base class has done its part: it sets the class text that
// later checks compare with, enters singles for a new person and locks type cells the class does
// not offer.
void CIndivPlayersView::OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText)
{
    CPlayersView::OnBeginLabelEdit(list, row, itemData, text, setText);
    // A new row starts with an empty text, so a class left from the previous edit is not taken as
    // already accepted.
    m_editClassText = row >= 0 && itemData != 0 ? CellOf(row, ColClass) : QString();
    // A new person starts with singles.
    if (itemData == 0 && !Edit().IsDuplicating())
        if (CCtrlElem* singles = cellEditor(ColSingles))
            singles->SetText(QStringLiteral("1"));
    // A stored person's type cells are open only for the types his class runs (none without a class).
    CZorDoc* d = doc();
    if (!d || long(itemData) <= 0 || Edit().IsDuplicating())
        return;
    CPersonsSet person(d, d->GetDatabase());
    person.m_strFilter = QStringLiteral("ID = %1").arg(long(itemData));
    person.Open();
    // A person no longer found is treated like one without a class.
    const long cls = person.IsEOF() ? 0 : IdOf(person, person.m_ClassID);
    CEntryChecks checks(d);
    const int typeColumns[3] = {ColSingles, ColDoubles, ColMixed};
    for (int t = COMP_TYPE_SINGLES; t <= COMP_TYPE_MIXED; ++t)
        if (CCtrlElem* typeEditor = cellEditor(typeColumns[t]))
            typeEditor->SetReadOnly(!checks.IsCompTypeOfClass(cls, t));
}

// Stores the edited row through the base class and then brings the person's entries into line with
// the new class and fee. The old values must be read before the store, because AfterRowStored
// compares against them.
void CIndivPlayersView::OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text)
{
    CZorDoc* d = doc();
    m_storeOldClass = 0;
    // -1 stands for no earlier fee state, as opposed to 0 for unpaid and 1 for paid; a new person
    // keeps it.
    m_storeOldPaid = -1;
    if (d && long(itemData) > 0) {
        CPersonsSet person(d, d->GetDatabase());
        person.m_strFilter = QStringLiteral("ID = %1").arg(long(itemData));
        person.Open();
        if (!person.IsEOF()) {
            m_storeOldClass = IsRealID(IdOf(person, person.m_ClassID)) ? person.m_ClassID : 0;
            m_storeOldPaid = person.m_Paid ? 1 : 0;
        }
    }
    // WriteItemToRecord reads the old class and fee again under the write lock, so the members may
    // hold newer values after this call than those read above.
    CPlayersView::OnSetDispInfo(list, row, itemData, text);
    // A refused store was told once; nothing follows it. A new person's row
    // carries the record's ID once it was stored: his entries are checked as well.
    const long personID = long(itemData) > 0                            ? long(itemData)
                          : row >= 0 && row < m_listCtrl.GetItemCount() ? long(m_listCtrl.GetItemData(row))
                                                                        : 0;
    if (!d || personID <= 0 || Edit().LastStore() != CListRecordWriter::Result::Stored)
        return;
    m_checks = CEntryChecks(d);
    RowStoreFollowUp f;
    {
        // The partner changes announce themselves: with the row's follow-up the views hear it once.
        CUpdatesHeld held(d, this);
        f = CEntryCellEdits(d, m_checks).AfterRowStored(personID, m_storeOldClass, m_storeOldPaid);
        // Announced inside the hold, so it goes out together with the partner changes made by
        // AfterRowStored.
        if (!f.changed.isEmpty())
            d->AnnounceChange(hint::Participants, nullptr, this);
    }
    // Queued because a question opened here would interrupt the list while it is still finishing
    // the edit.
    if (f.offerReceipt)
        QMetaObject::invokeMethod(
            this, [this] { offerReceipt(); }, Qt::QueuedConnection);
    // The list is still finishing the edit: the refill follows when it is done.
    if (f.partnerRemoved || f.coloursChanged || !f.changed.isEmpty())
        refillLater();
}

// Rebuilds the list and the partner area from the event queue. Qt drops the queued call if the
// view is destroyed first, since the view is its context object.
void CIndivPlayersView::refillLater()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pane.Forget();
            RefillList(true);
            m_pane.Show();
        },
        Qt::QueuedConnection);
}
