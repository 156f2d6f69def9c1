#include "players/print/Receipts.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TourneySet.h"
#include "ole/OleDateTime.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/playeropts.h"

namespace players::print {

namespace {

constexpr int kReceiptGap = 60;

QString rcIdCriteria(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

}  // namespace

bool PrepareReceipts(CZorDoc* doc, const QList<long>& selectedIDs, const QString& firstClubText,
                     ReceiptSelection& selection)
{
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
        if (persons.IsEOF() || !persons.m_Paid)
            continue;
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
        switch (AfxMessageBox(zor::FormatString(IDS_PO_CLUB_RECEIPT, firstClubText), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: selection.clubReceipt = true; break;
        case IDNO: break;
        default: selection.personIDs.clear(); return false;
        }
    }
    return true;
}

QList<ReceiptText> ReadReceipts(CZorDoc* doc, const ReceiptSelection& selection)
{
    QList<ReceiptText> receipts;
    if (!doc)
        return receipts;
    CPersonsSet persons(doc, doc->GetDatabase());
    persons.Open();
    CClubsSet clubs(doc, doc->GetDatabase());
    clubs.Open();
    CClassesSet classes(doc, doc->GetDatabase());
    classes.Open();
    QString city;
    if (CTourneySet* config = doc->GetTourneySet(); config && config->IsOpen() && !config->IsEOF())
        city = config->m_TourneyCity;
    const QString date = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y"));
    const QString placeDate = city.isEmpty() ? date : zor::FormatString(IDS_PO_RECEIPT_PLACE_DATE, city, date);
    auto nameOf = [](const CPersonsSet& p) { return (p.m_PreName + u' ' + p.m_Name).trimmed(); };
    ReceiptText clubReceipt;
    clubReceipt.club = true;
    clubReceipt.placeDate = placeDate;
    double clubSum = 0;
    QString currency;
    for (long id : selection.personIDs) {
        persons.m_strFilter = rcIdCriteria(id);
        persons.Requery();
        if (persons.IsEOF())
            continue;
        ReceiptText r;
        r.names << nameOf(persons);
        if (!persons.IsFieldNull(&persons.m_ClubID)) {
            clubs.m_strFilter = rcIdCriteria(persons.m_ClubID);
            clubs.Requery();
            if (!clubs.IsEOF())
                r.clubName = clubs.m_Name;
        }
        short group = 0;
        if (!persons.IsFieldNull(&persons.m_ClassID)) {
            classes.m_strFilter = rcIdCriteria(persons.m_ClassID);
            classes.Requery();
            if (!classes.IsEOF()) {
                r.className = classes.m_Name;
                group = classes.m_GroupCode;
            }
            r.amount = doc->GetClassEntryFee(persons.m_ClassID, group, true).trimmed();
        }
        r.placeDate = placeDate;
        if (selection.clubReceipt) {
            clubReceipt.names << r.names;
            clubReceipt.clubName = r.clubName;
            const int blank = r.amount.lastIndexOf(u' ');
            QString value = blank > 0 ? r.amount.left(blank) : r.amount;
            currency = blank > 0 ? r.amount.mid(blank + 1) : currency;
            value.replace(u',', u'.');
            clubSum += value.toDouble();
        } else {
            receipts << r;
        }
    }
    if (selection.clubReceipt && !clubReceipt.names.isEmpty()) {
        clubReceipt.amount = (QString::number(clubSum, 'f', 2).replace(u'.', u',') + u' ' + currency).trimmed();
        receipts << clubReceipt;
    }
    return receipts;
}

int ReceiptHeight(const ReceiptText& r)
{
    // Title, "received from", the names, club, class, amount, place and date, signature.
    return 120 + 60 + 50 * int(r.names.size()) + 50 + (r.club ? 0 : 50) + 70 + 120 + 60;
}

int ReceiptPages(const QList<ReceiptText>& receipts, int printableHeight, QList<int>* firstOfPage)
{
    if (firstOfPage)
        firstOfPage->clear();
    int pages = 0;
    int used = printableHeight;  // forces a first page
    for (int i = 0; i < receipts.size(); ++i) {
        const int h = ReceiptHeight(receipts[i]);
        if (h > printableHeight) {
            AfxMessageBox(zor::FormatString(IDS_PO_PAPER_TOO_SMALL, zor::LoadString(IDS_PO_RECEIPTS)),
                          MB_OK | MB_ICONEXCLAMATION);
            if (firstOfPage)
                firstOfPage->clear();
            return 0;
        }
        if (used + h > printableHeight) {
            ++pages;
            used = 0;
            if (firstOfPage)
                *firstOfPage << i;
        }
        used += h + kReceiptGap;
    }
    return pages;
}

void DrawReceiptPage(zor::canvas::ICanvas& canvas, const QList<ReceiptText>& receipts, int width, int height, int page)
{
    QList<int> first;
    const int pages = ReceiptPages(receipts, height, &first);
    if (page < 1 || page > pages)
        return;
    const int end = page < pages ? first[page] : int(receipts.size());
    int y = 0;
    for (int i = first[page - 1]; i < end; ++i) {
        const ReceiptText& r = receipts[i];
        const int top = y;
        canvas.SetFont(140, true);
        canvas.Text(40, y - 30, zor::LoadString(r.club ? IDS_PO_RECEIPT_CLUB_TITLE : IDS_PO_RECEIPT_TITLE));
        y -= 120;
        canvas.SetFont(100, false);
        canvas.Text(40, y, zor::LoadString(IDS_PO_RECEIPT_RECEIVED));
        y -= 60;
        canvas.SetFont(100, true);
        for (const QString& name : r.names) {
            canvas.Text(80, y, FitToWidth(canvas, name, width - 120));
            y -= 50;
        }
        canvas.SetFont(100, false);
        canvas.Text(40, y, FitToWidth(canvas, zor::FormatString(IDS_PO_RECEIPT_CLUB, r.clubName), width - 80));
        y -= 50;
        if (!r.club) {
            canvas.Text(40, y, FitToWidth(canvas, zor::FormatString(IDS_PO_RECEIPT_CLASS, r.className), width - 80));
            y -= 50;
        }
        canvas.SetFont(120, true);
        canvas.Text(40, y - 10, zor::FormatString(IDS_PO_RECEIPT_AMOUNT, r.amount));
        y -= 70;
        canvas.SetFont(90, false);
        canvas.Text(40, y - 60, r.placeDate);
        canvas.Line(width / 2, y - 100, width - 40, y - 100);
        canvas.Text(width / 2, y - 110, zor::LoadString(IDS_PO_RECEIPT_SIGNATURE));
        y -= 120;
        y -= 60;
        canvas.Rectangle(0, top, width, y + 30, zor::canvas::kWhite);
        y -= kReceiptGap;
    }
}

}  // namespace players::print
