/*
 * Filters the selected persons down to the payers and turns the result into receipt values.
 * PrepareReceipts fills a ReceiptSelection and may ask the user, and ReadReceipts then takes that
 * selection as it stands. Call them in that order and go on only after true.
 */
#include "players/print/Receipts.h"

#include "document/ZorDoc.h"
#include "foundation/sets/PersonsSet.h"
#include "printing/receipts/ReceiptVars.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/playeropts.h"

namespace players::print {

namespace {

QString rcIdCriteria(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

}  // namespace

bool PrepareReceipts(CZorDoc* doc, const QList<long>& selectedIDs, const QString& firstClubText,
                     ReceiptSelection& selection)
{
    // Cleared first, so a false return leaves no persons from an earlier call.
    selection = {};
    if (!doc)
        return false;
    CPersonsSet persons(doc, doc->GetDatabase());
    persons.Open();
    bool oneClub = true;
    long club = 0;
    for (long id : selectedIDs) {
        persons.m_strFilter = rcIdCriteria(id);
        persons.Requery();
        // Ids without a record are skipped just like persons who have not paid.
        if (persons.IsEOF() || !persons.m_Paid)
            continue;
        // A null club counts as 0, so several payers without a club also pass as one club and
        // bring up the question.
        const long personClub = persons.IsFieldNull(&persons.m_ClubID) ? 0 : persons.m_ClubID;
        if (selection.personIDs.isEmpty())
            club = personClub;
        else if (personClub != club)
            oneClub = false;
        selection.personIDs << id;
    }
    if (selection.personIDs.isEmpty()) {
        AfxMessageBox(IDS_PO_NO_PAID_PLAYER, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (selection.personIDs.size() > 1 && oneClub) {
        switch (
            AfxMessageBox(zor::FormatString(IDS_PO_CLUB_RECEIPT, firstClubText), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: selection.clubReceipt = true; break;
        case IDNO: break;
        // Cancel empties the list again; No keeps it and leaves one receipt per person.
        default: selection.personIDs.clear(); return false;
        }
    }
    return true;
}

QList<QStringList> ReadReceipts(CZorDoc* doc, const ReceiptSelection& selection)
{
    QList<QStringList> receipts;
    if (!doc || selection.personIDs.isEmpty())
        return receipts;
    zor::printing::CReceiptVars vars(*doc);
    if (selection.clubReceipt) {
        receipts << vars.ChosenClubValues(selection.personIDs);
        return receipts;
    }
    for (long id : selection.personIDs)
        receipts << vars.Values(zor::printing::kSingleReceipt, 0, id);
    return receipts;
}

}  // namespace players::print
