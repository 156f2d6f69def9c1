#pragma once
// Entry-fee receipts of the selected persons who have paid: which persons,
// whether one club receipt stands for all of them (asked when they are all
// of one club), and the printout's text layout: one receipt block per person
// or one for the club, stacked on the page.

#include "printing/PageFrame.h"

#include <QList>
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
    QStringList names;  // "PreName Name" per person
    QString clubName;
    QString className;  // single receipts
    QString amount;     // "12,00 €"
    QString placeDate;  // "Neustadt, den 13.12.2026"
};
// The receipts of a selection, read from the file.
QList<ReceiptText> ReadReceipts(CZorDoc* doc, const ReceiptSelection& selection);

// Height of one receipt block for its number of names.
int ReceiptHeight(const ReceiptText& receipt);
// Pages for the receipts on a printable height; 0 (after the "paper too
// small" message) when one receipt does not fit. firstOfPage receives the
// index of each page's first receipt.
int ReceiptPages(const QList<ReceiptText>& receipts, int printableHeight, QList<int>* firstOfPage = nullptr);
// Draws the receipts of page (1-based).
void DrawReceiptPage(zor::canvas::ICanvas& canvas, const QList<ReceiptText>& receipts, int printableWidth,
                     int printableHeight, int page);

}  // namespace players::print
