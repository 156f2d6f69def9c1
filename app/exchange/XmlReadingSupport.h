#pragma once
// What the individual, team and mini-championship readers of the federation's
// interface files do alike and the base CZorXmlFile does not hold: the first
// pass of the two-pass dialects, the competition criteria, the fields a
// competition element gives its classes (free functions, so the base class
// stays small) and the map of the persons' entries StorePlayer searches.

#include "exchange/CompetitionParam.h"

#include "dao/DaoConnection.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class CClassesSet;
class CDaoDatabase;
class COleDateTime;
class CZorDocument;
class CZorXmlFile;

namespace zor {

// The first pass of the individual and team files: DOCTYPE, tournament,
// venue and every competition. False when a reader refused or the file has
// no tournament element (told: nothing may look imported).
bool ReadXmlFirstPass(CZorXmlFile& file, const QByteArray& bytes);

// The file's person found by criteria, else a similar one the user takes
// (asked as "name, first name (place)"), else a new announced one: the
// persons set in edit or add mode, its identifier; the caller stores the
// fields and updates. 0 when the user cancelled.
long EditFilePerson(CZorXmlFile& file, const QString& criteria, const QString& lastName, const QString& firstName,
                    const QString& place);

// The set's current record in edit mode when found, else a new record
// with the next free identifier; the record's identifier.
template <class Set> long EditOrAddRecord(Set& set, bool found)
{
    if (found) {
        set.Edit();
        return set.m_ID;
    }
    const long id = set.GetNextKeyID();
    set.AddNew();
    set.m_ID = id;
    return id;
}

// The next free ID of the set's table, asked of a set of its own that holds no
// record: GetNextKeyID on an unfiltered set reads it again whole (and sorts it)
// for every new record, which made an import grow with the square of its persons.
template <class Set> long NextFreeKey(CZorDocument* doc, const Set& set)
{
    Set keys(doc, set.m_pDatabase);
    keys.m_strFilter = QStringLiteral("ID Is Null");  // an ID is never null
    keys.Open();
    return keys.GetNextKeyID();
}

// Whether the list holds the competition; no list chooses every one.
bool IsChosenCompetition(const QList<CompetitionParam>* chosen, const CompetitionParam& param);

// Whether the competition is a later stage of another.
bool IsFollowUpCompetition(CZorDocument* doc, long competition);

// The competition and its follow-up and loser competitions, depth first.
void CollectCompetitionChain(CZorDocument* doc, QList<long>& list, long competition);
// Whether competition lies on the chain of start and the loser list.
bool IsInCompetitionChain(CZorDocument* doc, long competition, long start, const QString& loserList);

// "AgeGroup = '...' And CompType = n" of the element's competition.
QString XmlAgeGroupCriteria(const CompetitionParam& param, int type);
// The same narrowed to its power class and rating range (empty matches null or empty).
QString XmlCompetitionCriteria(const CompetitionParam& param, int type);

// "W" or "M" of a class by its group code (up to 11, odd female); empty
// for other groups or when the class is not found.
QString XmlSexTextOfClass(CClassesSet& classes, long classId);

// What a class name gives its class (CZorDocument::BuildGroupAndStage).
struct XmlClassCodes
{
    int group = 0;
    int stage = 0;  // 0 when the name gives none
    int age = 0;
};
XmlClassCodes ClassCodesOfName(CZorDocument* doc, const QString& name);
// Group code, stage and age (null for 0) of the current class record.
void WriteClassCodes(CClassesSet& k, const XmlClassCodes& codes);
// Birth window of the current class record; an invalid limit is null.
void WriteClassBirthWindow(CClassesSet& k, const COleDateTime& lower, const COleDateTime& upper);
// The element's rating range (only the limits it gives) and sex into the current class record.
void WriteClassRangeAndSex(CClassesSet& k, const CompetitionParam& param);
// Only the sex: "männlich" 1, "weiblich" 0, "gemischt" 2 outside mixed competitions.
void WriteClassSex(CClassesSet& k, const CompetitionParam& param);

// A replaced competition's chain takes the file's name, each stage keeping
// its stage text; a class id of 0 leaves that class as it is.
void RenameCompetitionChain(CZorDocument* doc, const QList<long>& chain, const QString& name, long classId,
                            long classId2 = 0);

}  // namespace zor

// The entries of each person of a tournament (as the first or the second of an
// entry), read once: the entries' person columns have no index, so a search
// per stored player read every entry and the import grew with the square of
// its players. The map is read again when entries were written by anything
// but its owner since it was read (the connection tells every written row);
// the owner declares its own writes with Absorb and new entries with Note.
class CPersonEntries : private zor::dao::Connection::RowWatch
{
public:
    explicit CPersonEntries(CDaoDatabase* db);
    ~CPersonEntries() override;
    CPersonEntries(const CPersonEntries&) = delete;
    CPersonEntries& operator=(const CPersonEntries&) = delete;

    // The IDs of the entries naming one of the persons (0 names none), ascending, each once.
    QList<long> Of(long person1, long person2 = 0);
    // The entries written since the last Of were the owner's own, and the persons of those it
    // changed stayed: the map stays. Call it after such writes, before anything else writes.
    void Absorb();
    // A new entry of the owner's (after Absorb or before it, with Absorb to follow).
    void Note(long entry, long person1, long person2);

    // A filter matching only the given entries ("ID In (...)"; none: no entry).
    static QString IdFilter(const QList<long>& ids);

private:
    void RowWritten(int op, const char* table, qint64 rowid) override;
    void read();

    CDaoDatabase* m_db = nullptr;
    zor::dao::Connection* m_conn = nullptr;
    QHash<long, QList<long>> m_ofPerson;
    qint64 m_writes = 0;   // entries' rows the connection wrote while watched
    qint64 m_readAt = -1;  // m_writes when the map was read (or absorbed); -1: not read
};
