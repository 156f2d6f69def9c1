#include "players/print/Receipts.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TourneySet.h"
#include "ole/OleDateTime.h"

#include "printing/ReceiptGrid.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/playeropts.h"

namespace players::print {

namespace {

// The text's distance from the form's edges.
constexpr int kReceiptInset = 60;
// A club receipt names this many persons and counts the others.
constexpr int kClubReceiptNames = 6;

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
            // A late entrant pays the late fee on top.
            r.amount = doc->GetClassEntryFee(persons.m_ClassID, group, persons.m_Announced != 0).trimmed();
        }
        r.placeDate = placeDate;
        if (selection.clubReceipt) {
            clubReceipt.names << r.names;
            ++clubReceipt.persons;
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

QSize ReceiptFormSize()
{
    return {1050, 990};
}

bool ReceiptsPreferLandscape(QSize portraitPaper)
{
    return zor::printing::FormsPreferLandscape(portraitPaper, ReceiptFormSize());
}

int ReceiptPages(const QList<ReceiptText>& receipts, QSize paper, bool notify, QSize form)
{
    const zor::printing::FormGrid grid = zor::printing::CountFormsPerPage(paper, form);
    if (grid.PerPage() <= 0) {
        if (notify)
            AfxMessageBox(zor::FormatString(IDS_PO_PAPER_TOO_SMALL, zor::LoadString(IDS_PO_RECEIPTS)),
                          MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return zor::printing::FormPages(int(receipts.size()), grid);
}

namespace {

// One receipt inside its form; corner is the form's top-left corner on the canvas.
void rcDrawReceipt(zor::canvas::ICanvas& canvas, const ReceiptText& r, QPoint corner, QSize form)
{
    const int left = corner.x() + kReceiptInset;
    const int width = form.width() - 2 * kReceiptInset;
    int down = kReceiptInset;
    auto line = [&](int x, const QString& text, int advance) {
        canvas.Text(x, canvas.Below(corner.y(), down), FitToWidth(canvas, text, width - (x - left)));
        down += advance;
    };
    canvas.SetFont(140, true);
    line(left, zor::LoadString(r.club ? IDS_PO_RECEIPT_CLUB_TITLE : IDS_PO_RECEIPT_TITLE), 120);
    canvas.SetFont(100, false);
    line(left, zor::LoadString(IDS_PO_RECEIPT_RECEIVED), 60);
    canvas.SetFont(100, true);
    for (const QString& name : r.names.mid(0, kClubReceiptNames))
        line(left + 40, name, 50);
    canvas.SetFont(100, false);
    if (r.club)
        line(left, zor::FormatString(IDS_PO_RECEIPT_PLAYERS, r.persons), 50);
    line(left, zor::FormatString(IDS_PO_RECEIPT_CLUB, r.clubName), 50);
    if (!r.club)
        line(left, zor::FormatString(IDS_PO_RECEIPT_CLASS, r.className), 50);
    down += 10;
    canvas.SetFont(120, true);
    line(left, zor::FormatString(IDS_PO_RECEIPT_AMOUNT, r.amount), 120);
    canvas.SetFont(90, false);
    line(left, r.placeDate, 40);
    const int signature = canvas.Below(corner.y(), down);
    canvas.Line(left + width / 2, signature, left + width, signature);
    canvas.Text(left + width / 2, canvas.Below(signature, 10), zor::LoadString(IDS_PO_RECEIPT_SIGNATURE));
}

}  // namespace

void DrawReceiptPage(zor::canvas::ICanvas& canvas, const QList<ReceiptText>& receipts, QSize paper,
                     QPoint paperCorner, int page)
{
    const QSize form = ReceiptFormSize();
    const zor::printing::FormGrid grid = zor::printing::CountFormsPerPage(paper, form);
    const int pages = zor::printing::FormPages(int(receipts.size()), grid);
    if (page < 1 || page > pages)
        return;
    zor::printing::DrawCuttingLines(canvas, paperCorner, grid, form);
    const int first = grid.PerPage() * (page - 1);
    for (int slot = 0; slot < grid.PerPage() && first + slot < receipts.size(); ++slot) {
        const QPoint at = zor::printing::FormCorner(grid, form, slot);
        rcDrawReceipt(canvas, receipts[first + slot],
                      QPoint(paperCorner.x() + at.x(), canvas.Below(paperCorner.y(), at.y())), form);
    }
}

}  // namespace players::print
