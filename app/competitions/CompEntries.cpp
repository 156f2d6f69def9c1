/*
 * Answers questions about a document's competitions: their names, types, stages, entries and
 * qualified players. Some record sets are opened on first use and kept as members; they are
 * shared, so a search in one method moves the record another method or caller may still be
 * reading. Other methods open a set of their own for the call, which leaves the shared positions
 * alone. Finding a person's competition combines both kinds: it searches the shared set and
 * measures stages with separate ones.
 */
#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"
#include "competitions/DatabaseRepair.h"

#include "document/ZorDoc.h"

#include "dao/JetSql.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/names/FirstNamePrefix.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/EntryName.h"
#include "foundation/sets/DistrictsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/RegionsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/Registry.h"

#include <QSet>

#include <algorithm>

using zor::dao::CriteriaText;

using zor::entries::Has;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {}  // namespace

CCompEntries::CCompEntries(CZorDoc* doc) : m_pDoc(doc)
{}

// Left to the language, members are destroyed in reverse order of declaration; the explicit resets
// fix the order instead.
CCompEntries::~CCompEntries()
{
    // Closed in member order.
    m_pParticipantsSet.reset();
    m_pOrgSet.reset();
    m_pClubsSet.reset();
    m_pCompetitionsSet.reset();
    m_pCompParticipantsSet.reset();
    m_pPersonsSet.reset();
    m_pCompPlayersSet.reset();
}

// Opened at the first call and then reused. Later calls return the set at whatever record the last
// search left it, so callers must search before they read. The other accessors work the same way.
CParticipantsSet& CCompEntries::participants()
{
    if (!m_pParticipantsSet) {
        m_pParticipantsSet = std::make_unique<CParticipantsSet>(m_pDoc, m_pDoc->GetDatabase());
        m_pParticipantsSet->Open();
    }
    return *m_pParticipantsSet;
}

// The team kind is read when the set is first made; later calls return that same set. The result
// is the common base type, so callers use what all three kinds offer, such as GetName.
CZorSet& CCompEntries::organisations()
{
    if (!m_pOrgSet) {
        CDaoDatabase* db = m_pDoc->GetDatabase();
        // Another stored kind names clubs, the kind a new tournament starts with.
        switch (m_pDoc->GetTeamKind()) {
        case TEAM_KIND_DISTRICTS: m_pOrgSet = std::make_unique<CDistrictsSet>(m_pDoc, db); break;
        case TEAM_KIND_REGIONS: m_pOrgSet = std::make_unique<CRegionsSet>(m_pDoc, db); break;
        default: m_pOrgSet = std::make_unique<CClubsSet>(m_pDoc, db); break;
        }
        m_pOrgSet->Open();
    }
    return *m_pOrgSet;
}

CClubsSet& CCompEntries::clubs()
{
    if (!m_pClubsSet) {
        m_pClubsSet = std::make_unique<CClubsSet>(m_pDoc, m_pDoc->GetDatabase());
        m_pClubsSet->Open();
    }
    return *m_pClubsSet;
}

CCompetitionsSet& CCompEntries::competitions()
{
    if (!m_pCompetitionsSet) {
        m_pCompetitionsSet = std::make_unique<CCompetitionsSet>(m_pDoc, m_pDoc->GetDatabase());
        m_pCompetitionsSet->Open();
    } else if (!m_pCompetitionsSet->m_strFilter.isEmpty()) {
        // A caller can leave a filter on the shared set. It is removed and the set read again,
        // because the searches here expect to see every competition.
        m_pCompetitionsSet->m_strFilter.clear();
        m_pCompetitionsSet->Requery();
    }
    return *m_pCompetitionsSet;
}

CCompParticipantsSet& CCompEntries::compParticipants()
{
    if (!m_pCompParticipantsSet) {
        m_pCompParticipantsSet = std::make_unique<CCompParticipantsSet>(m_pDoc, m_pDoc->GetDatabase());
        m_pCompParticipantsSet->Open();
    }
    return *m_pCompParticipantsSet;
}

CPersonsSet& CCompEntries::persons()
{
    if (!m_pPersonsSet) {
        m_pPersonsSet = std::make_unique<CPersonsSet>(m_pDoc, m_pDoc->GetDatabase());
        m_pPersonsSet->Open();
    }
    return *m_pPersonsSet;
}

CCompPlayersSet& CCompEntries::compPlayers()
{
    if (!m_pCompPlayersSet) {
        m_pCompPlayersSet = std::make_unique<CCompPlayersSet>(m_pDoc, m_pDoc->GetDatabase());
        m_pCompPlayersSet->Open();
    }
    return *m_pCompPlayersSet;
}

QString CCompEntries::GetCompName(long compID)
{
    CCompetitionsSet& set = competitions();
    if (!set.FindFirst(QStringLiteral("ID = %1").arg(compID)))
        return QString();
    return set.m_Name;
}

bool CCompEntries::ClassHasCompType(long classID, int compType)
{
    CClassesSet classes(m_pDoc, m_pDoc->GetDatabase());
    classes.m_strFilter = QStringLiteral("ID = %1").arg(classID);
    classes.Open();
    if (classes.IsEOF())
        return false;
    switch (compType) {
    case COMP_TYPE_SINGLES: return classes.m_SingleCompetition != 0;
    case COMP_TYPE_DOUBLES: return classes.m_DoubleCompetition != 0;
    case COMP_TYPE_MIXED: return classes.m_MixedCompetition != 0;
    // Any existing class can have team competitions; a missing class has already returned false
    // above.
    case COMP_TYPE_TEAM: return true;
    default: return false;
    }
}

long CCompEntries::GetMixedPartnerClass(long classID)
{
    return MixedPartnerClass(m_pDoc, classID);
}

// Reads the first mixed competition that names the class on either side and returns the class on
// the other side. For a competition with classes 3 and 7, asking for 7 gives 3. Without such a
// competition the result is kNullID.
long CCompEntries::MixedPartnerClass(CZorDocument* doc, long classID)
{
    CCompetitionsSet set(doc, doc->GetDatabase());
    set.m_strFilter = QStringLiteral("CompType = %1 And (ClassID = %2 Or ClassID2 = %2)")
                          .arg(QString::number(COMP_TYPE_MIXED), QString::number(classID));
    set.Open();
    if (set.IsEOF())
        return kNullID;
    if (IdOf(set, set.m_ClassID) == classID)
        return IdOf(set, set.m_ClassID2);
    if (IdOf(set, set.m_ClassID2) == classID)
        return IdOf(set, set.m_ClassID);
    return kNullID;
}

int CCompEntries::GetQualifiedCount(long compID)
{
    CCompParticipantsSet set(m_pDoc, m_pDoc->GetDatabase());
    set.m_strFilter = QStringLiteral("CompID = %1 And Qualified = Yes").arg(compID);
    set.Open();
    return int(set.GetRecordCount());
}

// Counts how many stages lead up to a competition by following NextCompID backwards. If 3 leads to
// 5 and 5 leads to 8, the depth of 8 is 2 and that of 3 is 0. Where several competitions lead to
// the same one, the first found is followed. The set stays unfiltered because each step searches
// for another ID.
int CCompEntries::GetStageDepth(long compID)
{
    CCompetitionsSet set(m_pDoc, m_pDoc->GetDatabase());
    set.Open();
    QSet<long> seen{compID};
    int depth = 0;
    long current = compID;
    while (set.FindFirst(QStringLiteral("NextCompID = %1").arg(current))) {
        current = set.m_ID;
        if (seen.contains(current))
            break;  // a cycle: the chain cannot lead further back
        seen.insert(current);
        ++depth;
    }
    return depth;
}

long CCompEntries::GetCompIDOfSubComp(long subCompID)
{
    CSubCompetitionsSet set(m_pDoc, m_pDoc->GetDatabase());
    set.m_strFilter = QStringLiteral("ID = %1").arg(subCompID);
    set.Open();
    if (set.IsEOF())
        return kNullID;
    return IdOf(set, set.m_CompID);
}

// Returns the first participant's ID of an entry row, or 0 when the row doesn't exist.
long CCompEntries::GetEntryPartID(long rowID)
{
    CCompParticipantsSet& set = compParticipants();
    if (!set.FindFirst(QStringLiteral("ID = %1").arg(rowID)))
        return 0;
    return set.m_PartID1;
}

QString CCompEntries::GetPlayerName(long firstID, long secondID, int flags)
{
    // One form for every entry of the tournament, the imported ones too.
    return zor::EntryPlayerName(persons(), clubs(), firstID, secondID, flags);
}

// Adds the club, district or region in brackets unless the team's name already contains it: "Team
// 1" with units Adorf and Bdorf becomes "Team 1 (Adorf / Bdorf)". If the first unit's name is
// already contained, the second isn't added either.
QString CCompEntries::GetTeamName(CParticipantsSet& team)
{
    QString name = team.m_Name;
    const long unit = IdOf(team, team.m_ClubID);
    const long unit2 = IdOf(team, team.m_ClubID2);
    CZorSet& org = organisations();
    if (IsRealID(unit) && org.FindFirst(QStringLiteral("ID = %1").arg(unit))) {
        // Copied before the search for the second unit moves the same set to another record.
        const QString unitName = org.GetName();
        if (!name.contains(unitName)) {
            name += QStringLiteral(" (") + unitName;
            if (IsRealID(unit2) && unit2 != unit && org.FindFirst(QStringLiteral("ID = %1").arg(unit2)))
                name += QStringLiteral(" / ") + org.GetName();
            name += QLatin1Char(')');
        }
    }
    // The limit applies to the finished text, so a long name can lose its closing bracket.
    return name.left(kMaxEntryName);
}

QString CCompEntries::GetEntryName(long rowID, QString& rest)
{
    // Emptied first so that a missing row doesn't leave the caller's old text in it.
    rest.clear();
    CCompParticipantsSet& rows = compParticipants();
    if (!rows.FindFirst(QStringLiteral("ID = %1").arg(rowID)))
        return QString();
    QString name = rows.m_Name;
    // Splits at the first bracket: "Maier (Adorf)" gives the name "Maier" and the rest "(Adorf)",
    // without the space between them.
    const qsizetype bracket = name.indexOf(QLatin1Char('('));
    if (bracket >= 0) {
        rest = name.mid(bracket);
        name = name.left(bracket);
        while (!name.isEmpty() && name.back().isSpace())
            name.chop(1);
    }
    // A single player's name is taken from the participant instead of the stored entry text. If
    // the participant isn't found, the stored name stays.
    if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_INDIVIDUAL && rows.IsFieldNull(&rows.m_PartID2)) {
        CParticipantsSet& people = participants();
        if (people.FindFirst(QStringLiteral("ID = %1").arg(rows.m_PartID1)))
            name = people.GetLastName() + QStringLiteral(", ") + people.GetFirstName();
    }
    return name;
}

// Finds the competition of the given type that suits the person's class at the same stage as the
// entry's present one. The class comes from the person's record, so a changed class leads to
// another competition.
long CCompEntries::FindCompForPerson(int compType, CCompParticipantsSet& row, CParticipantsSet& person)
{
    CCompetitionsSet& set = competitions();
    long comp = IdOf(row, row.m_CompID);
    // An entry may name only its sub-competition; the competition is then looked up through that.
    if (comp == kNullID && !row.IsFieldNull(&row.m_SubCompID))
        comp = GetCompIDOfSubComp(row.m_SubCompID);
    if (comp == kNullID || !set.FindFirst(QStringLiteral("ID = %1").arg(comp)))
        return kNullID;
    // A different type returns a literal 0, while the other failures return kNullID.
    if (compType != set.m_CompType)
        return 0;

    QString classCondition;
    long classID = kNullID;
    switch (compType) {
    case COMP_TYPE_DOUBLES:
        classID = IdOf(person, person.m_DoubleClassID);
        classCondition = QStringLiteral("ClassID = %1").arg(classID);
        break;
    case COMP_TYPE_MIXED:
        classID = IdOf(person, person.m_MixedClassID);
        classCondition = QStringLiteral("(ClassID = %1 Or ClassID2 = %1)").arg(classID);
        break;
    default:
        classID = IdOf(person, person.m_ClassID);
        classCondition = QStringLiteral("ClassID = %1").arg(classID);
        break;
    }
    if (classID == kNullID)
        return kNullID;

    // The class alone can match several stages, so the depth picks the right one: an entry at
    // depth 1 goes to a competition that also has one stage before it.
    const int depth = GetStageDepth(comp);
    const QString criteria = QStringLiteral("CompType = %1 And %2").arg(QString::number(compType), classCondition);
    QList<long> candidates;
    for (bool found = set.FindFirst(criteria); found; found = set.FindNext(criteria))
        candidates << set.m_ID;
    // The first candidate at this depth wins, in the order of the set.
    for (long candidate : candidates)
        if (GetStageDepth(candidate) == depth)
            return candidate;
    return kNullID;
}

// Looks up a competition's qualified entries in the next one and appends the IDs of the rows found
// there, highest TTRValue first. The list isn't cleared, and it's filled even when the result is
// false. With no qualified entries the result is true.
bool CCompEntries::FindQualifiedInNextComp(long compID, long nextCompID, QList<long>& ids)
{
    CCompParticipantsSet all(m_pDoc, m_pDoc->GetDatabase());
    all.Open();
    CCompParticipantsSet qualified(m_pDoc, m_pDoc->GetDatabase());
    qualified.m_strFilter = QStringLiteral("CompID = %1 And Qualified = Yes").arg(compID);
    qualified.m_strSort = QStringLiteral("TTRValue Desc");
    qualified.Open();
    bool every = true;
    for (; !qualified.IsEOF(); qualified.MoveNext()) {
        QString criteria = QStringLiteral("CompID = %1 And PartID1 = %2")
                               .arg(QString::number(nextCompID), QString::number(qualified.m_PartID1));
        // A pair must match in both partners; the second ID is compared only when there is one.
        if (!qualified.IsFieldNull(&qualified.m_PartID2))
            criteria += QStringLiteral(" And PartID2 = %1").arg(qualified.m_PartID2);
        if (all.FindFirst(criteria))
            ids << all.m_ID;
        else
            every = false;
    }
    return every;
}

bool CCompEntries::IsCompetitionDrawn(long compID)
{
    CCompetitionsSet set(m_pDoc, m_pDoc->GetDatabase());
    set.m_strFilter = QStringLiteral("ID = %1").arg(compID);
    set.Open();
    if (set.IsEOF())
        return false;
    // A null status decides nothing by itself; like "not started", it leaves the answer to the
    // sub-competitions.
    if (!set.IsFieldNull(&set.m_Status) && set.m_Status != COMP_STATUS_NOT_STARTED)
        return true;
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID = %1").arg(compID);
    subs.Open();
    // One existing sub-competition is enough to count as drawn.
    return !subs.IsEOF();
}

void CCompEntries::RepairDatabase()
{
    // The repair is given the document, not the sets this object keeps open.
    CDatabaseRepair(m_pDoc).Run();
}
