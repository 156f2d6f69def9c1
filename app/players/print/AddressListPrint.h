#pragma once
// The address list of the individual players view: the persons of chosen
// classes with birth date, address, telephone and e-mail from their free
// text field, club and previous organiser. Class blocks run over page
// breaks with their heading repeated; a heading that no longer fits starts
// the next page. Layout in 0.1 mm, drawing through the canvas (zor::canvas::ICanvas).

#include "printing/PageFrame.h"

#include <QList>
#include <QString>

class CZorDoc;

namespace players::print {

// Address-list flags: columns left out.
constexpr int kAddressHideClub = 1;
constexpr int kAddressHideOrganizer = 2;

struct AddressPerson
{
    long id = 0;
    QString name;   // "Name, PreName" with " (club)" when the club exists
    QString birth;  // as the view shows it
    QString text;   // the free text field
    QString organizer;
};

struct AddressClass
{
    long id = 0;
    QString name;
    QList<AddressPerson> persons;
};

// Page i runs from (startClass, startPerson) to (endClass, endPerson), indexes
// into the classes and their persons, both inclusive.
struct AddressPage
{
    int startClass = 0, startPerson = 0;
    int endClass = 0, endPerson = 0;
    bool operator==(const AddressPage&) const = default;
};

// The persons of the classes ("ClassID = n", surname then first name).
QList<AddressClass> ReadAddressList(CZorDoc* doc, const QList<std::pair<long, QString>>& classes, bool fullBirthDates);

// Height left for the body.
inline int AddressBudget(int printableHeight, int headerHeight)
{
    return printableHeight - headerHeight - 420;
}
// The pages for a body budget; at least one.
QList<AddressPage> AddressListPages(const QList<AddressClass>& classes, int budget);

// Draws one page.
void DrawAddressPage(zor::canvas::ICanvas& canvas, const PageFrame& frame, const QList<AddressClass>& classes,
                     const AddressPage& page, int hiddenColumns, bool fullBirthDates);

}  // namespace players::print
