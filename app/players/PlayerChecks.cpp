/*
 * Answers two questions about classes from the database without writing: whether a namesake of the
 * same club is already in a class, and which class shares a mixed competition with a given one.
 * CheckDuplicateInClass only adds the message box to the text that DuplicateInClassText finds.
 */
#include "players/PlayerChecks.h"

#include "competitions/EntryValues.h"
#include "dao/JetSql.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/indivplayers.h"

using zor::dao::CriteriaText;
using zor::entries::IsRealID;

namespace players {

namespace {
QString withoutControlCharacters(QString text)
{
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

// Any table name other than Clubs is looked up in the classes; a missing record gives an empty
// name.
QString playerCheckName(CZorDoc* doc, const char* table, long id)
{
    if (QLatin1String(table) == QLatin1String("Clubs")) {
        CClubsSet set(doc, doc->GetDatabase());
        set.m_strFilter = QStringLiteral("ID = %1").arg(id);
        set.Open();
        return set.IsEOF() ? QString() : set.m_Name;
    }
    CClassesSet set(doc, doc->GetDatabase());
    set.m_strFilter = QStringLiteral("ID = %1").arg(id);
    set.Open();
    return set.IsEOF() ? QString() : set.m_Name;
}
}  // namespace

QString DuplicateInClassText(CZorDoc* doc, long personID, const QString& name, const QString& preName, long clubID,
                             long classID)
{
    // Without both names, a club and a class there is nothing to compare, and the empty text then
    // reads as no duplicate.
    if (name.isEmpty() || preName.isEmpty() || !IsRealID(clubID) || !IsRealID(classID))
        return QString();
    CPersonsSet persons(doc, doc->GetDatabase());
    // The person's own ID is left out, or a stored person would be reported as his own duplicate.
    persons.m_strFilter = QStringLiteral("Name = '%1' And PreName = '%2' And ClubID = %3 And ClassID = %4 And ID <> %5")
                              .arg(CriteriaText(name), CriteriaText(preName), QString::number(clubID),
                                   QString::number(classID), QString::number(personID));
    persons.Open();
    if (persons.IsEOF())
        return QString();
    return zor::FormatString(IDS_IP_DUPLICATE_IN_CLASS, withoutControlCharacters(name),
                             withoutControlCharacters(preName), playerCheckName(doc, "Clubs", clubID),
                             playerCheckName(doc, "Classes", classID));
}

int CheckDuplicateInClass(CZorDoc* doc, long personID, const QString& name, const QString& preName, long clubID,
                          long classID, unsigned style)
{
    const QString text = DuplicateInClassText(doc, personID, name, preName, clubID, classID);
    if (text.isEmpty())
        return IDYES;
    if (style == 0) {
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return IDNO;
    }
    return AfxMessageBox(text, style);
}

long GetMixedPairClass(CZorDoc* doc, long classID)
{
    if (!IsRealID(classID))
        return 0;
    CCompetitionsSet comps(doc, doc->GetDatabase());
    comps.m_strFilter = QStringLiteral("CompType = %1 And ClassID2 = %2")
                            .arg(QString::number(COMP_TYPE_MIXED), QString::number(classID));
    // Several mixed competitions may name the class; sorting by ID settles which one counts as the
    // first, in both queries.
    comps.m_strSort = QStringLiteral("ID");
    comps.Open();
    if (!comps.IsEOF() && comps.m_ClassID != classID)
        return comps.m_ClassID;
    // The other direction: with ClassID 4 and ClassID2 7 a call for 7 was answered with 4 above,
    // and a call for 4 gets 7 here.
    comps.m_strFilter = QStringLiteral("CompType = %1 And ClassID = %2 And ClassID2 Is Not Null")
                            .arg(QString::number(COMP_TYPE_MIXED), QString::number(classID));
    comps.Requery();
    if (!comps.IsEOF() && comps.m_ClassID2 != classID)
        return comps.m_ClassID2;
    return 0;
}

}  // namespace players
