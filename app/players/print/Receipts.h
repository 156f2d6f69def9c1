#pragma once
// Entry-fee receipts of the selected persons who have paid: which persons,
// whether one club receipt stands for all of them (asked when they are all
// of one club), and the printout's text layout: one receipt form per person
// or one for the club, as many forms across and down the sheet as fit.

#include "printing/PageFrame.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class CZorDoc;

namespace players::print {

struct ReceiptSelection
{
    QList<long> personIDs;  // paid persons in the order of the selection
    bool clubReceipt = false;
};

// Collects the paid persons of selectedIDs; false when nothing is to be
// printed: no paid person (after the message) or Cancel in the club
// question. firstClubText is the club cell of the first selected row.
bool PrepareReceipts(CZorDoc* doc, const QList<long>& selectedIDs, const QString& firstClubText,
                     ReceiptSelection& selection);

// One receipt's texts.
struct ReceiptText
{
    bool club = false;
    QStringList names;  // "PreName Name" per person (a club receipt shows the first six)
    int persons = 0;    // persons on a club receipt
    QString clubName;
    QString className;  // single receipts
    QString amount;     // "12,00 €"
    QString placeDate;  // "Neustadt, den 13.12.2026"
};
// The receipts of a selection, read from the file.
QList<ReceiptText> ReadReceipts(CZorDoc* doc, const ReceiptSelection& selection);

// The size of one receipt of the text layout (105 x 99 mm in 0.1 mm): six
// on an A4 sheet in portrait.
QSize ReceiptFormSize();
// Automatic orientation: landscape only when the turned paper holds more receipts.
bool ReceiptsPreferLandscape(QSize portraitPaper);
// Pages for the receipts on the paper (a club receipt is one); 0 when none
// fits, after the "paper too small" message when notify is set.
// form: the size of one receipt.
int ReceiptPages(const QList<ReceiptText>& receipts, QSize paper, bool notify = true, QSize form = ReceiptFormSize());
// Draws page (1-based): the cutting lines of the whole grid and the page's
// receipts, the paper's top-left corner at paperCorner on the canvas.
void DrawReceiptPage(zor::canvas::ICanvas& canvas, const QList<ReceiptText>& receipts, QSize paper,
                     QPoint paperCorner, int page);

}  // namespace players::print
