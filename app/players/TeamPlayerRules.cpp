/*
 * Answers the lists' rule questions from plain values, so those functions need no database.
 * ReadPersonFacts alone reads records: it brings a person into the form the rules take and hands
 * his sex, or for a null sex the group code of his class, to IsMale.
 */
#include "players/TeamPlayerRules.h"

#include "competitions/EntryValues.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/PersonsSet.h"

using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace players::team {

QList<int> DefaultOrder()
{
    return {ColStartNum, ColName, ColPreName, ColClub, ColRegion,  ColDistrict,
            ColClass,    ColSex,  ColBirth,   ColTTR,  ColLicense, ColTeam};
}

QList<int> SubDefaultOrder()
{
    return {ColName, ColPreName, ColClub, ColDistrict, ColRegion, ColClass, ColSex, ColBirth, ColTTR, ColLicense};
}

unsigned ClubCellEditor(int teamKind, bool hasTeam)
{
    return teamKind == TEAM_KIND_CLUBS && hasTeam ? edit::None : edit::List;
}

unsigned ClassCellEditor(bool hasTeam, bool classEmpty)
{
    return !hasTeam || classEmpty ? edit::List : edit::None;
}

unsigned MemberClubEditor(long secondClubID)
{
    return IsRealID(secondClubID) ? edit::List : edit::None;
}

bool IsMale(std::optional<short> sex, std::optional<short> classGroupCode)
{
    // A stored sex decides even against the class; 0 is female.
    if (sex)
        return *sex != 0;
    if (!classGroupCode)
        return true;
    const short code = *classGroupCode;
    // Code 4 is a men's class and 3 a women's; 10 is even but beyond 8, so it counts as a women's
    // class.
    return code >= 0 && code <= 8 && code % 2 == 0;
}

PersonFacts ReadPersonFacts(CZorDoc* doc, long personID)
{
    PersonFacts f;
    CPersonsSet p(doc, doc->GetDatabase());
    p.m_strFilter = QStringLiteral("ID = %1").arg(personID);
    p.Open();
    // A person not found comes back with the defaults, so callers test found before they use the
    // rest.
    if (p.IsEOF())
        return f;
    f.found = true;
    f.name = p.IsFieldNull(&p.m_PreName) || p.m_PreName.isEmpty()
                 ? p.m_Name
                 : QStringList{p.m_Name, p.m_PreName}.join(QStringLiteral(", "));
    // An ID that IsRealID rejects becomes 0, so callers can simply test teamID for nonzero.
    auto real = [&p](const long& member) { return IsRealID(IdOf(p, member)) ? member : 0; };
    f.teamID = real(p.m_TeamID);
    f.clubID = real(p.m_ClubID);
    f.classID = real(p.m_ClassID);
    std::optional<short> sex;
    if (!p.IsFieldNull(&p.m_Sex))
        sex = p.m_Sex;
    std::optional<short> groupCode;
    // The class is read only when the sex is null; a missing class record leaves groupCode empty,
    // and IsMale then answers male.
    if (!sex && IsRealID(f.classID)) {
        CClassesSet c(doc, doc->GetDatabase());
        c.m_strFilter = QStringLiteral("ID = %1").arg(f.classID);
        c.Open();
        if (!c.IsEOF() && !c.IsFieldNull(&c.m_GroupCode))
            groupCode = c.m_GroupCode;
    }
    f.male = IsMale(sex, groupCode);
    f.sex = sex;
    return f;
}

}  // namespace players::team
