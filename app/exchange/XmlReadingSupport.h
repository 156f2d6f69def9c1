#pragma once
// What the individual, team and mini-championship readers of the federation's
// interface files do alike and the base CZorXmlFile does not hold: the first
// pass of the two-pass dialects, the competition criteria and the fields a
// competition element gives its classes. Free functions, so the base class
// stays small.

#include "exchange/CompetitionParam.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CClassesSet;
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

// Whether the list holds the competition; no list chooses every one.
bool IsChosenCompetition(const QList<CompetitionParam>* chosen, const CompetitionParam& param);

// Whether the competition is a later stage of another.
bool IsFollowUpCompetition(CZorDocument* doc, long competition);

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
