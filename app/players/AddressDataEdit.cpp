/*
 * Loads one person's row, splits its free text field into the parts of a dialog request, and joins
 * the answers back into that field. Name and birth date go along to the dialog but are not written
 * back. The state the question rests on is noted before the dialog opens and handed to the write,
 * which reads the row again before it edits it.
 */
#include "players/AddressDataEdit.h"

#include "document/ZorDoc.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/names/AddressText.h"
#include "tournament/TourneyRequests.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "port/DialogRequest.h"

namespace players {

bool EditAddressData(CZorDoc* doc, long personID, CViewBase* sender)
{
    if (!doc)
        return false;
    CPersonsSet person(doc, doc->GetDatabase());
    person.m_strFilter = QStringLiteral("ID = %1").arg(personID);
    person.Open();
    if (person.IsEOF())
        return false;
    // The address the dialog shows is the one its OK writes over.
    const zor::kit::CQuestionBasis basis([doc, personID] {
        return zor::rows::RowsBasis(doc->GetDatabase(), QStringLiteral("Persons"),
                                    QStringLiteral("ID = %1").arg(personID), {QStringLiteral("TextField")});
    });
    zor::AddressParts parts;
    zor::SplitAddressText(person.m_TextField, parts);
    AddressDataRequest request;
    // Trimming drops the joining space when one half is empty: an empty first name and "Meier"
    // give "Meier".
    request.name = (person.m_PreName + u' ' + person.m_Name).trimmed();
    if (!person.IsFieldNull(&person.m_BirthDate))
        request.birthDate = person.m_BirthDate.Format(QStringLiteral("%d.%m.%Y"));
    request.street = parts.street;
    request.zipPlace = parts.zipCity;
    request.phone = parts.phone;
    request.email = parts.email;
    request.club = parts.club;
    request.doc = doc;
    if (zor::AskDialog(request) != IDOK)
        return false;
    const QString text =
        zor::JoinAddressText({request.street, request.zipPlace, request.phone, request.email, request.club});
    zor::kit::WriteOnBasis(doc->GetDatabase(), basis, [&](CDaoTransaction&) {
        // The row was read before the dialog stood open, so it is fetched afresh before Edit.
        person.Requery();
        person.Edit();
        // When the joined text is empty the field becomes null, not an empty string.
        if (text.isEmpty())
            person.SetNull(person.m_TextField);
        else
            person.SetValue(person.m_TextField, text);
        person.Update();
        doc->AnnounceChange(hint::Participants, nullptr, sender);
    });
    return true;
}

}  // namespace players
