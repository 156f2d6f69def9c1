/*
 * Builds the display name of a player or pair, with start numbers and clubs on request. One
 * template holds the rule and gets its data through three callables, so it serves two callers:
 * EntryPlayerName searches the two sets it is given, while CEntryNames looks in a cache filled by
 * Read and opens whole tables only on demand. Calling Read first is optional, since Name searches
 * the persons' table for an ID that is not cached.
 */
#include "foundation/sets/EntryName.h"
#include "foundation/sets/EntryNames.h"

#include "dao/DaoDefs.h"
#include "dao/JetSql.h"
#include "foundation/names/FirstNamePrefix.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/util/Registry.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace {

bool entryNameRealId(long id)
{
    return id > 0 && id != AFX_RFX_LONG_PSEUDO_NULL;
}

}  // namespace

namespace zor {

// Setting 0 shortens every first name and 2 keeps them full; 1, a missing setting and other values
// shorten them in pairs only.
int EntryNameFirstNameForm()
{
    CRegistry reg;
    switch (reg.GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("WithPreName"), 1)) {
    case 0: return kEntryNameShortFirst;
    case 2: return kEntryNameFullFirst;
    default: return kEntryNameShortInPairs;
    }
}

namespace {

// Copies the record, because the search for namesakes may move the same set afterwards. startNum
// is copied even when null, so hasStartNum must be asked first.
CEntryNames::Person entryPersonOf(CPersonsSet& set)
{
    CEntryNames::Person p;
    p.id = set.m_ID;
    p.storedName = set.m_Name;
    p.last = set.GetLastName();
    p.first = set.GetFirstName();
    p.hasFirst = !set.IsFieldNull(&set.m_PreName);
    p.clubID = set.IsFieldNull(&set.m_ClubID) ? AFX_RFX_LONG_PSEUDO_NULL : set.m_ClubID;
    p.startNum = set.m_StartNum;
    p.hasStartNum = !set.IsFieldNull(&set.m_StartNum);
    return p;
}

// The one rule of entry names: find gives a person by ID, whole is the
// persons' table (searched for namesakes), clubs the clubs' table.
template <typename Find, typename Whole, typename Clubs>
QString entryName(Find&& find, Whole&& whole, Clubs&& clubs, long firstID, long secondID, int flags)
{
    if (!(flags & (kEntryNameShortFirst | kEntryNameShortInPairs | kEntryNameFullFirst)))
        flags |= EntryNameFirstNameForm();
    const bool pair = entryNameRealId(secondID);
    QList<long> ids{firstID};
    if (pair)
        ids << secondID;

    QString name;
    QList<long> clubIDs;
    for (int i = 0; i < ids.size(); ++i) {
        CEntryNames::Person p;
        // An unknown first person gives an empty name. An unknown second one leaves the first
        // alone, but still in the form for pairs, as pair depends on the ID only.
        if (!find(ids[i], p))
            break;
        QString first = p.first;
        clubIDs << p.clubID;

        if (i > 0)
            name += QStringLiteral(" / ");
        name += p.last;
        if (p.hasFirst && ((flags & kEntryNameShortFirst) || ((flags & kEntryNameShortInPairs) && pair))) {
            // The shortest prefix that tells the first name from every namesake's.
            CPersonsSet& set = whole();
            qsizetype length = 1;
            const QString criteria = QStringLiteral("Name = '%1' And ID <> %2")
                                         .arg(zor::dao::CriteriaText(p.storedName), QString::number(p.id));
            for (bool found = set.FindFirst(criteria); found; found = set.FindNext(criteria)) {
                // Persons without a first name, or whose stored name is not exactly equal, do not
                // lengthen the prefix. length carries over from one namesake to the next, so the
                // result covers them all.
                if (set.m_Name != p.storedName || set.IsFieldNull(&set.m_PreName))
                    continue;
                length = zor::GrowFirstNamePrefix(first, set.GetFirstName(), length);
            }
            first = zor::ShortFirstName(first, length);
        }
        name += QStringLiteral(", ") + first;
        if ((flags & kEntryNameWithStartNum) && p.hasStartNum)
            name += QStringLiteral(" [%1]").arg(p.startNum);
    }

    // The first person's club decides: if it is null or not found, no club is shown, even when the
    // second person has one. Two players of club 7 show it once; clubs 7 and 9 appear as " (A /
    // B)".
    if ((flags & kEntryNameWithClub) && !clubIDs.isEmpty() && entryNameRealId(clubIDs[0])) {
        CClubsSet& clubSet = clubs();
        if (clubSet.FindFirst(QStringLiteral("ID = %1").arg(clubIDs[0]))) {
            name += QStringLiteral(" (") + clubSet.GetName();
            if (clubIDs.size() > 1 && entryNameRealId(clubIDs[1]) && clubIDs[1] != clubIDs[0] &&
                clubSet.FindFirst(QStringLiteral("ID = %1").arg(clubIDs[1])))
                name += QStringLiteral(" / ") + clubSet.GetName();
            name += QLatin1Char(')');
        }
    }
    // The limit covers the finished text, so the clubs at its end are the first to be cut.
    return name.left(kMaxEntryName);
}

bool entryFindInSet(CPersonsSet& set, long id, CEntryNames::Person& p)
{
    if (!set.FindFirst(QStringLiteral("ID = %1").arg(id)))
        return false;
    p = entryPersonOf(set);
    return true;
}

}  // namespace

QString EntryPlayerName(CPersonsSet& set, CClubsSet& clubSet, long firstID, long secondID, int flags)
{
    return entryName([&set](long id, CEntryNames::Person& p) { return entryFindInSet(set, id, p); },
                     [&set]() -> CPersonsSet& { return set; }, [&clubSet]() -> CClubsSet& { return clubSet; }, firstID,
                     secondID, flags);
}

CEntryNames::CEntryNames(IRecordsetDocument* doc, CDaoDatabase* db) : m_doc(doc), m_db(db)
{}

CEntryNames::~CEntryNames() = default;

// Opened on first use and kept as long as this object, so later names share one open table.
CPersonsSet& CEntryNames::persons()
{
    if (!m_persons) {
        m_persons = std::make_unique<CPersonsSet>(m_doc, m_db);
        m_persons->Open();
    }
    return *m_persons;
}

CClubsSet& CEntryNames::clubs()
{
    if (!m_clubs) {
        m_clubs = std::make_unique<CClubsSet>(m_doc, m_db);
        m_clubs->Open();
    }
    return *m_clubs;
}

void CEntryNames::Read(const QList<long>& personIDs)
{
    QList<long> wanted;
    QSet<long> taken;
    for (long id : personIDs)
        if (entryNameRealId(id) && !m_read.contains(id) && !taken.contains(id)) {
            taken.insert(id);
            wanted << id;
        }
    if (wanted.isEmpty())
        return;
    constexpr qsizetype kShort = kShortList;
    constexpr qsizetype kLong = kLongList;
    CPersonsSet set(m_doc, m_db);
    for (qsizetype at = 0; at < wanted.size(); at += kLong) {
        const qsizetype count = qMin(kLong, wanted.size() - at);
        // 10 IDs make one list filled up to 16; 200 IDs make a full list of 128, then 72 filled up
        // to 128.
        const qsizetype length = count <= kShort ? kShort : kLong;
        QString list;
        list.reserve(int(length) * 8);
        for (qsizetype i = 0; i < length; ++i) {
            if (i)
                list += QLatin1Char(',');
            // Repeating the block's first ID fills the list without adding rows, since In matches
            // a row once.
            list += QString::number(wanted.at(at + (i < count ? i : 0)));
        }
        set.m_strFilter = QStringLiteral("ID In (%1)").arg(list);
        if (set.IsOpen())
            set.Requery();
        else
            set.Open(dbOpenSnapshot);  // one statement; a keyed set read the keys, then the rows
        for (; !set.IsEOF(); set.MoveNext())
            m_read.insert(set.m_ID, entryPersonOf(set));
    }
}

QString CEntryNames::Name(long firstID, long secondID, int flags)
{
    return entryName(
        [this](long id, Person& p) {
            // Persons found by the search below are not added to the cache, so naming them again
            // searches again.
            if (auto at = m_read.constFind(id); at != m_read.constEnd()) {
                p = *at;
                return true;
            }
            return entryFindInSet(persons(), id, p);
        },
        [this]() -> CPersonsSet& { return persons(); }, [this]() -> CClubsSet& { return clubs(); }, firstID, secondID,
        flags);
}

}  // namespace zor
