#pragma once
// Entry-fee receipts of the selected persons who have paid: which persons,
// whether one club receipt stands for all of them (asked when they are all
// of one club), and the values each receipt fills its form with. The forms
// themselves are printed by zor::printing::CReceiptSheet.

#include <QList>
#include <QString>
#include <QStringList>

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

// The receipts' variable values (zor::printing::CReceiptVars): one single
// receipt per person, or one club receipt of them all.
QList<QStringList> ReadReceipts(CZorDoc* doc, const ReceiptSelection& selection);

}  // namespace players::print
