/*
 * Turns the persons of chosen classes into printed pages in three steps. ReadAddressList builds
 * one block per class, AddressListPages cuts the blocks into page ranges by adding up heights, and
 * DrawAddressPage draws one such range. A page holds only indexes, so both later steps must get
 * the same list of blocks. The heights counted while paging are the steps the drawing takes, 160
 * for a heading with its first row and 100 for each further row, so they can only be changed
 * together.
 */
#include "players/print/AddressListPrint.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/names/AddressText.h"

#include "port/StringTable.h"
#include "stringids/playeropts.h"
#include "stringids/players.h"

#include <QHash>

#include <algorithm>

namespace players::print {

QList<AddressClass> ReadAddressList(CZorDoc* doc, const QList<std::pair<long, QString>>& chosen, bool fullBirth)
{
    QList<AddressClass> classes;
    if (!doc)
        return classes;
    // Read once for all classes, so a person's club is a lookup and not a query per row; a club ID
    // without a record adds no brackets to the name.
    QHash<long, QString> clubNames;
    {
        CClubsSet clubs(doc, doc->GetDatabase());
        clubs.Open();
        for (; !clubs.IsEOF(); clubs.MoveNext())
            clubNames.insert(clubs.m_ID, clubs.m_Name);
    }
    CPersonsSet persons(doc, doc->GetDatabase());
    persons.m_strSort = QStringLiteral("Name Asc, PreName Asc");
    for (const auto& [id, name] : chosen) {
        AddressClass block;
        block.id = id;
        block.name = name;
        // One set serves all classes: once it is open, a new filter takes effect only at Requery.
        persons.m_strFilter = QStringLiteral("ClassID = %1").arg(id);
        if (persons.IsOpen())
            persons.Requery();
        else
            persons.Open();
        for (; !persons.IsEOF(); persons.MoveNext()) {
            AddressPerson p;
            p.id = persons.m_ID;
            p.name = persons.m_PreName.isEmpty() ? persons.m_Name
                                                 : persons.m_Name + QStringLiteral(", ") + persons.m_PreName;
            if (!persons.IsFieldNull(&persons.m_ClubID) && clubNames.contains(persons.m_ClubID))
                p.name += QStringLiteral(" (") + clubNames.value(persons.m_ClubID) + u')';
            if (!persons.IsFieldNull(&persons.m_BirthDate))
                p.birth = persons.m_BirthDate.Format(fullBirth ? QStringLiteral("%d.%m.%Y") : QStringLiteral("%Y"));
            p.text = persons.m_TextField;
            p.organizer = persons.m_Organizer;
            block.persons << p;
        }
        // A class without persons stays in the list as an empty block, so block indexes match the
        // order of the chosen classes.
        classes << block;
    }
    return classes;
}

// With a budget of 500 and a class of five persons, used goes from 80 to 240, 340, 440 and 540.
// The fourth row passes the budget but stays on its page, and the fifth starts the next one at 80
// + 160 again.
QList<AddressPage> AddressListPages(const QList<AddressClass>& classes, int budget)
{
    QList<AddressPage> pages;
    int used = 80;
    bool open = false;  // a page holds rows
    int lastClass = 0, lastPerson = 0;
    auto endPage = [&](int cls, int person) {
        pages.last().endClass = cls;
        pages.last().endPerson = person;
        open = false;
        used = 80;
    };
    for (int c = 0; c < classes.size(); ++c) {
        const AddressClass& block = classes[c];
        if (block.persons.isEmpty())
            continue;
        // A new block needs room for its heading and first row; otherwise the page ends at the
        // last person of the block before.
        if (open && used + 160 > budget)
            endPage(lastClass, lastPerson);
        bool firstOfBlock = true;
        for (int p = 0; p < block.persons.size(); ++p) {
            if (!open) {
                pages << AddressPage{c, p, c, p};
                open = true;
                // A block carried over gets its heading again, so its first row here costs 160 and
                // not 100.
                firstOfBlock = true;
            }
            used += firstOfBlock ? 160 : 100;
            firstOfBlock = false;
            lastClass = c;
            lastPerson = p;
            // Tested after the row is counted, so a page takes at least one row even on a tiny
            // budget and the loop moves on.
            if (used > budget)
                endPage(c, p);
        }
    }
    if (open)
        endPage(lastClass, lastPerson);
    // Without any persons one default page remains, on which only the frame and the title appear.
    if (pages.isEmpty())
        pages << AddressPage{};
    return pages;
}

void DrawAddressPage(zor::canvas::ICanvas& canvas, const PageFrame& frame, const QList<AddressClass>& classes,
                     const AddressPage& page, int hidden, bool fullBirth)
{
    const int nameLine = DrawPageFrame(canvas, frame);
    canvas.SetFont(120, true);
    canvas.Text(0, nameLine - 100, zor::LoadString(IDS_PO_ADDRESS_LIST));
    const bool club = !(hidden & kAddressHideClub);
    const bool organizer = !(hidden & kAddressHideOrganizer);
    // 300 is kept for the birth column, centred at nameW + 150, and the rest is shared out by
    // units. With a width of 2700 and both optional columns shown, w is 2400 and the columns start
    // at 1000 (address), 1400 (phone), 1900 (club) and 2300 (organiser). The units of a hidden
    // column go to the others.
    const int w = frame.width - 300;
    const int units = (club ? 2000 : 1600) + (organizer ? 400 : 0);
    const int nameW = w * 700 / units, addrW = w * 400 / units, phoneW = w * 500 / units, clubW = w * 400 / units,
              orgW = w * 400 / units;
    const int addrX = nameW + 300, phoneX = addrX + addrW, clubX = phoneX + phoneW, orgX = club ? clubX + clubW : clubX;
    if (classes.isEmpty() || page.startClass >= classes.size())
        return;
    int y = -(frame.extraHeader + 120);
    bool firstHeading = true;
    for (int c = page.startClass; c <= page.endClass && c < classes.size(); ++c) {
        const AddressClass& block = classes[c];
        const int from = c == page.startClass ? page.startPerson : 0;
        // A class without persons (nobody there) shows nothing.
        const int to =
            qMin(c == page.endClass ? page.endPerson : int(block.persons.size()) - 1, int(block.persons.size()) - 1);
        if (from > to)
            continue;
        // The heading 80 above the block's first row.
        y -= 80;
        canvas.SetFont(120, true);
        canvas.Text(0, y, FitToWidth(canvas, block.name, nameW));
        if (firstHeading) {
            canvas.SetFont(90, true);
            canvas.TextCentred(nameW + 150, y,
                               zor::LoadString(fullBirth ? IDS_PV_COL_BIRTHDATE : IDS_PV_COL_BIRTHYEAR));
            canvas.Text(addrX, y, zor::LoadString(IDS_PO_HEAD_ADDRESS));
            canvas.Text(phoneX, y, zor::LoadString(IDS_PO_HEAD_PHONE_MAIL));
            if (club)
                canvas.Text(clubX, y, zor::LoadString(IDS_PV_COL_CLUB));
            if (organizer)
                canvas.Text(orgX, y, zor::LoadString(IDS_PO_HEAD_PREV_ORGANIZER));
            firstHeading = false;
        }
        y -= 80;
        canvas.SetFont(90, false);
        for (int p = from; p <= to; ++p) {
            if (p > from)
                y -= 100;
            const AddressPerson& person = block.persons[p];
            canvas.Text(0, y, FitToWidth(canvas, person.name, nameW));
            canvas.TextCentred(nameW + 150, y, person.birth);
            if (!person.text.isEmpty()) {
                zor::AddressParts parts;
                zor::SplitAddressText(person.text, parts);
                if (parts.street.isEmpty()) {
                    canvas.Text(addrX, y, FitToWidth(canvas, parts.zipCity, addrW));
                } else {
                    canvas.Text(addrX, y, FitToWidth(canvas, parts.street, addrW));
                    // The second line lies 40 lower, within the 100 between two rows, so it needs
                    // no height of its own.
                    canvas.Text(addrX, y - 40, FitToWidth(canvas, parts.zipCity, addrW));
                }
                if (parts.phone.isEmpty()) {
                    canvas.Text(phoneX, y, FitToWidth(canvas, parts.email, phoneW));
                } else {
                    canvas.Text(phoneX, y, FitToWidth(canvas, parts.phone, phoneW));
                    canvas.Text(phoneX, y - 40, FitToWidth(canvas, parts.email, phoneW));
                }
                // This club comes from the free text; the club of the person's record already
                // stands in brackets after the name.
                if (club)
                    canvas.Text(clubX, y, FitToWidth(canvas, parts.club, clubW));
            }
            if (organizer)
                canvas.Text(orgX, y, FitToWidth(canvas, person.organizer, orgW));
        }
    }
}

}  // namespace players::print
