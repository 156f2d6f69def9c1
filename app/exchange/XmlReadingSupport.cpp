/*
 * Gives the readers of the XML files their shared steps: a first pass that hands each tag to the
 * file object, criteria for finding a competition, walks along linked stages, and writers for
 * class fields. The class writers only set fields of the current record and leave Edit or AddNew
 * before and Update after to their caller. RenameCompetitionChain instead finds and updates its
 * records itself, from a list such as CollectCompetitionChain builds. CPersonEntries maps persons
 * to their entries and compares two write counts to tell when the map must be read again.
 */
#include "exchange/XmlReadingSupport.h"

#include "exchange/XmlLineScanner.h"
#include "exchange/ZorXmlFile.h"

#include "dao/DaoDatabase.h"
#include "dao/JetSql.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "ole/OleDateTime.h"
#include "port/UiPort.h"
#include "stringids/xmlexchange.h"
#include "strings/StringUtil.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/names/ClassNames.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

// The empty-or-equal condition of a text field of a competition.
QString xmlReadingTextCondition(const char* field, const QString& value)
{
    const QString name = QString::fromLatin1(field);
    if (value.isEmpty())
        return QStringLiteral(" And (%1 Is Null Or %1 = '')").arg(name);
    // Both texts go into one arg call, so a "%1" inside the value is not taken for a placeholder.
    return QStringLiteral(" And %1 = '%2'").arg(name, zor::dao::CriteriaText(value));
}

}  // namespace

namespace zor {

// Stops at the first reader that returns 0, without a message of its own; only the missing
// tournament element is reported here.
bool ReadXmlFirstPass(CZorXmlFile& file, const QByteArray& bytes)
{
    CXmlLineScanner scanner(bytes);
    QByteArray tag;
    bool tournament = false;
    while (scanner.Next(tag)) {
        int result = 1;
        tournament = tournament || CXmlLineScanner::IsElement(tag, "tournament");
        // DOCTYPE must be tested before the general "<!" case, which would skip it like a comment.
        if (tag.startsWith("<!DOCTYPE"))
            result = file.ParseDocType(tag) ? 1 : 0;
        else if (tag.startsWith("<!") || tag.startsWith("<?"))
            continue;
        else if (CXmlLineScanner::IsElement(tag, "tournament"))
            result = file.ReadTournament(tag) == 1 ? 1 : 0;
        else if (CXmlLineScanner::IsElement(tag, "tournament-location"))
            result = file.ReadTournamentLocation(tag);
        else if (CXmlLineScanner::IsElement(tag, "competition"))
            result = file.ReadCompetition(tag);
        if (result == 0)
            return false;
    }
    if (!tournament) {
        AfxMessageBox(IDS_XML_BAD_FORMAT, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

long EditFilePerson(CZorXmlFile& file, const QString& criteria, const QString& lastName, const QString& firstName,
                    const QString& place)
{
    CPersonsSet& p = *file.GetPersonsSet();
    // FindFirst moves the shared persons set, and Edit below works on whichever record is current
    // then.
    bool found = p.FindFirst(criteria);
    // A participant of the file the tournament lacks: perhaps one of similar name or another club.
    if (!found &&
        !file.AskSimilarPerson(lastName + QStringLiteral(", ") + firstName + QStringLiteral(" (") + place + u')',
                               lastName, firstName, found))
        return 0;
    if (found) {
        p.Edit();
        return p.m_ID;
    }
    // The persons set stays as it is: it holds what this reading added.
    const long id = NextFreeKey(file.GetDocument(), p);
    p.AddNew();
    p.m_ID = id;
    p.m_Announced = 1;
    return id;
}

bool IsChosenCompetition(const QList<CompetitionParam>* chosen, const CompetitionParam& param)
{
    // A null list chooses everything, while an empty list chooses nothing.
    if (!chosen)
        return true;
    for (const CompetitionParam& c : *chosen) {
        if (param.IsSameCompetition(c))
            return true;
    }
    return false;
}

bool IsFollowUpCompetition(CZorDocument* doc, long competition)
{
    CCompetitionsSet feeders(doc, doc->GetDatabase());
    // The filter has to be set before Open; one matching feeder is enough for a yes.
    feeders.m_strFilter = CCompetitionStages::FeederCriteria(competition);
    feeders.Open();
    return !feeders.IsEOF();
}

// Searches with a work list instead of recursion. The start and loser ids are compared before any
// lookup, so they count even if no record has them.
bool IsInCompetitionChain(CZorDocument* doc, long competition, long start, const QString& loserList)
{
    QList<long> todo;
    if (start)
        todo << start;
    for (const QString& item : loserList.split(u';', Qt::SkipEmptyParts))
        todo << item.trimmed().toLong();
    QList<long> seen;
    CCompetitionsSet walk(doc, doc->GetDatabase());
    walk.Open();
    while (!todo.isEmpty()) {
        const long id = todo.takeFirst();
        if (id == competition)
            return true;
        if (!id || seen.contains(id))
            continue;  // a chain that loops ends
        seen << id;
        if (!walk.FindFirst(QStringLiteral("ID = %1").arg(id)))
            continue;
        QList<long> next;
        if (!walk.IsFieldNull(&walk.m_NextCompID) && walk.m_NextCompID)
            next << walk.m_NextCompID;
        for (const QString& item : walk.m_LooserCompIDList.split(u';', Qt::SkipEmptyParts))
            next << item.trimmed().toLong();
        // With 10 and 20 waiting, taking 10 whose follow-up is 11 and loser stage 12 leaves 11,
        // 12, 20.
        todo = next + todo;  // depth first
    }
    return false;
}

// The list is both the result and the memory of visited stages: an id already in it ends the walk,
// so a loop cannot recurse forever. An id without a record is left out.
void CollectCompetitionChain(CZorDocument* doc, QList<long>& list, long competition)
{
    if (!competition || list.contains(competition))
        return;
    CCompetitionsSet walk(doc, doc->GetDatabase());
    walk.Open();
    if (!walk.FindFirst(QStringLiteral("ID = %1").arg(competition)))
        return;
    // Appended before the recursion, since a stage that leads back here must already find itself
    // listed.
    list << competition;
    const long next = walk.IsFieldNull(&walk.m_NextCompID) ? 0 : walk.m_NextCompID;
    const QStringList losers = walk.m_LooserCompIDList.split(u';', Qt::SkipEmptyParts);
    // The links were copied out above, so this set can be closed before the calls below open their
    // own.
    walk.Close();
    CollectCompetitionChain(doc, list, next);
    for (const QString& item : losers)
        CollectCompetitionChain(doc, list, item.trimmed().toLong());
}

QString XmlAgeGroupCriteria(const CompetitionParam& param, int type)
{
    return QStringLiteral("AgeGroup = '%1' And CompType = %2")
        .arg(zor::dao::CriteriaText(param.AgeGroup), QString::number(type));
}

// With power class "A", no lower limit and upper limit "1200" this adds PowerClass = 'A', then
// TTRFrom null or empty, then TTRTo = '1200'.
QString XmlCompetitionCriteria(const CompetitionParam& param, int type)
{
    return XmlAgeGroupCriteria(param, type) + xmlReadingTextCondition("PowerClass", param.TTRRemarks) +
           xmlReadingTextCondition("TTRFrom", param.TTRFrom) + xmlReadingTextCondition("TTRTo", param.TTRTo);
}

QString XmlSexTextOfClass(CClassesSet& classes, long classId)
{
    if (!classes.FindFirst(QStringLiteral("ID = %1").arg(classId)))
        return {};
    // A null group code counts as 0 and so gives "M"; 11 gives "W" and 12 gives no text.
    const int group = classes.IsFieldNull(&classes.m_GroupCode) ? 0 : classes.m_GroupCode;
    if (group > 11)
        return {};
    return group % 2 ? QStringLiteral("W") : QStringLiteral("M");
}

XmlClassCodes ClassCodesOfName(CZorDocument* doc, const QString& name)
{
    XmlClassCodes codes;
    // When the name cannot be split, only the stage is reset; group and age keep what the call
    // left in them.
    if (!doc->BuildGroupAndStage(name, codes.group, codes.stage, &codes.age))
        codes.stage = 0;
    return codes;
}

void WriteClassCodes(CClassesSet& k, const XmlClassCodes& codes)
{
    k.SetValue(k.m_GroupCode, short(codes.group));
    k.SetValue(k.m_Stage, short(codes.stage));
    if (codes.age)
        k.SetValue(k.m_Age, short(codes.age));
    else
        k.SetFieldNull(&k.m_Age);
}

// Both limits are written every time, so an invalid date also clears a limit the record had
// before.
void WriteClassBirthWindow(CClassesSet& k, const COleDateTime& lower, const COleDateTime& upper)
{
    if (lower.GetStatus() == COleDateTime::valid)
        k.SetValue(k.m_LowerDate, lower);
    else
        k.SetFieldNull(&k.m_LowerDate);
    if (upper.GetStatus() == COleDateTime::valid)
        k.SetValue(k.m_UpperDate, upper);
    else
        k.SetFieldNull(&k.m_UpperDate);
}

// Unlike the birth window, an empty limit leaves the field untouched, so an edited class keeps its
// earlier value.
void WriteClassRangeAndSex(CClassesSet& k, const CompetitionParam& param)
{
    if (!param.TTRFrom.isEmpty())
        k.SetValue(k.m_TTRMin, short(zor::LeadingNumber(param.TTRFrom)));
    if (!param.TTRTo.isEmpty())
        k.SetValue(k.m_TTRMax, short(zor::LeadingNumber(param.TTRTo)));
    WriteClassSex(k, param);
}

// Any other text, and "gemischt" in a "Mixed" competition, leaves the sex field unchanged.
void WriteClassSex(CClassesSet& k, const CompetitionParam& param)
{
    if (param.Sex == u"männlich")
        k.SetValue(k.m_Sex, short(1));
    else if (param.Sex == u"weiblich")
        k.SetValue(k.m_Sex, short(0));
    else if (param.Sex == u"gemischt" && param.Type != u"Mixed")
        k.SetValue(k.m_Sex, short(2));
}

void RenameCompetitionChain(CZorDocument* doc, const QList<long>& chain, const QString& name, long classId,
                            long classId2)
{
    CCompetitionsSet stages(doc, doc->GetDatabase());
    stages.Open();
    for (long id : chain) {
        if (!stages.FindFirst(QStringLiteral("ID = %1").arg(id)))
            continue;
        // The position is taken from the old name before it is overwritten. If the stage text of
        // "Herren A Vorrunde" starts at 9, the new name "Herren B" becomes "Herren B Vorrunde"; a
        // negative position means the new name stands alone.
        const int stagePos = CClassNames::FindPosTourneyStageText(stages.m_Name);
        stages.Edit();
        stages.m_Name = stagePos < 0 ? name : name + u' ' + stages.m_Name.mid(stagePos);
        if (classId)
            stages.m_ClassID = classId;
        if (classId2)
            stages.m_ClassID2 = classId2;
        stages.Update();
    }
}

}  // namespace zor

// Without an open database m_conn stays null and Of returns nothing. Otherwise the connection
// holds a pointer to this object until the destructor takes it back, and m_db must outlive it.
CPersonEntries::CPersonEntries(CDaoDatabase* db) : m_db(db)
{
    if (m_db && m_db->IsOpen()) {
        m_conn = &m_db->GetConnection();
        m_conn->AddRowWatch(this);
    }
}

CPersonEntries::~CPersonEntries()
{
    // The file may have been closed meanwhile (its connection went with it).
    if (m_conn && m_db->IsOpen() && &m_db->GetConnection() == m_conn)
        m_conn->RemoveRowWatch(this);
}

// Counts written rows of the entries table whatever the operation; writes to other tables leave
// the map valid.
void CPersonEntries::RowWritten(int, const char* table, qint64)
{
    if (std::strcmp(table, "CompPlayers") == 0)
        ++m_writes;
}

// Rebuilds the whole map in one pass. An entry naming the same person twice is listed once for
// that person.
void CPersonEntries::read()
{
    m_ofPerson.clear();
    zor::dao::Statement s = m_conn->Prepare(QStringLiteral("SELECT ID, PartID1, PartID2 FROM CompPlayers"));
    while (s.Step()) {
        if (s.IsNull(0))
            continue;
        const long id = long(s.Int64(0));
        const long first = s.IsNull(1) ? 0 : long(s.Int64(1));
        const long second = s.IsNull(2) ? 0 : long(s.Int64(2));
        if (first)
            m_ofPerson[first].append(id);
        if (second && second != first)
            m_ofPerson[second].append(id);
    }
    // From here on the map counts as current until the next entry row is written.
    m_readAt = m_writes;
}

// Reads the map on first use, because -1 never equals a write count, and again after writes that
// were not absorbed.
QList<long> CPersonEntries::Of(long person1, long person2)
{
    if (!m_conn)
        return {};
    if (m_readAt != m_writes)
        read();
    QList<long> ids = m_ofPerson.value(person1);
    if (person2 && person2 != person1)
        ids += m_ofPerson.value(person2);
    // Two persons can share an entry, and Note appends out of order: 3, 8 and 8, 2 become 2, 3, 8.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void CPersonEntries::Absorb()
{
    // A map that was never read must stay marked so, or the next Of would take the empty map for
    // current.
    if (m_readAt >= 0)
        m_readAt = m_writes;
}

// Only adds the entry to its persons' lists; it does not take it away from persons it named
// before.
void CPersonEntries::Note(long entry, long person1, long person2)
{
    if (m_readAt < 0)
        return;  // read whole at the next Of
    // An equal second person becomes 0 and is skipped below.
    for (long person : {person1, person2 == person1 ? 0 : person2}) {
        if (!person)
            continue;
        QList<long>& ids = m_ofPerson[person];
        if (!ids.contains(entry))
            ids.append(entry);
    }
}

// An empty list needs a condition that matches nothing, because an empty filter would let every
// entry through. The ids 3 and 8 give "ID In (3,8)".
QString CPersonEntries::IdFilter(const QList<long>& ids)
{
    if (ids.isEmpty())
        return QStringLiteral("ID Is Null");  // an entry always has its ID
    QStringList items;
    items.reserve(ids.size());
    for (long id : ids)
        items << QString::number(id);
    return QStringLiteral("ID In (%1)").arg(items.join(u','));
}
