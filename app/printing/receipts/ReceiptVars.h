#pragma once
// The 22 text variables of an entry-fee receipt ("$Turniername" ...
// "$Anzahl"): sample values for the designer and the values of one person,
// team or club read from the tournament file. A single receipt names one
// person or team, a club receipt up to six persons of a club and their fees.

#include "graphics/TextVarTable.h"

#include <QList>
#include <QString>
#include <QStringList>

class CZorDoc;

namespace zor::printing {

constexpr int kReceiptVarCount = 22;

namespace receiptvar {
// Where each variable stands in the value lists below.
enum Var : int {
    TourneyName,
    Title,
    SubTitle,
    Year,
    CityDate,
    City,
    Date,
    StartDate,
    EndDate,
    Participant,
    Team,
    Class,
    Club,
    Fee,
    Alternative,
    Player1,
    Player2,
    Player3,
    Player4,
    Player5,
    Player6,
    Count,
};
}  // namespace receiptvar

enum ReceiptType { kSingleReceipt = 0, kClubReceipt = 1 };

// The class key of a club receipt for all classes. Class IDs start at 1 in
// our files, so a real class can never be taken for "Alle Klassen".
constexpr long kAllClasses = -1;

class CReceiptVars
{
public:
    explicit CReceiptVars(CZorDoc& doc) : m_doc(doc) {}

    // The names in search order.
    static QStringList Names();
    // The string ids of the names in the order the designer lists them.
    static QList<unsigned> DesignerOrder();

    // Sample values; persons, clubs and team names are free texts.
    QStringList Examples(ReceiptType type);
    // The sample fee alone (it follows the tournament's adult fee).
    QString ExampleFee(ReceiptType type);
    // classId: the class of a club receipt (kAllClasses for all);
    // subjectId: the person or team of a single receipt, the club of a club receipt.
    QStringList Values(ReceiptType type, long classId, long subjectId);
    // The club receipt of chosen persons (the entry-fee printout's): the
    // first six listed, class and club while all share them, the sum of all
    // their fees and their number.
    QStringList ChosenClubValues(const QList<long>& personIds);

    // Names and values as the table the text objects translate with.
    static graphics::CTextVarTable Table(const QStringList& values);

private:
    QStringList tourneyValues();
    QString currency() const;

    CZorDoc& m_doc;
};

}  // namespace zor::printing
