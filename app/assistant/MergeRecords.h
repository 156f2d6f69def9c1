#pragma once
// Small record operations of the merges, inside the caller's transaction.

#include <QList>
#include <QString>
#include <QStringList>

class CDaoRecordset;
class CParticipantsSet;
class CZorDoc;
class CZorSet;

namespace assistant {

// "Name = ... And PreName = ... And ClubID = ... And ClassID = ..." for the
// person's namesakes in the class (null fields match null fields).
QString NamesakeFilter(const CParticipantsSet& person, long classID);
// The fields a copy of a person into another class does not take over.
const QStringList& PersonEntryFields();
// Writes every field of source's current record, except those named, into
// target (which is in AddNew or Edit); null values stay unset.
void CopyFieldsExcept(CDaoRecordset& source, CDaoRecordset& target, const QStringList& except);
// The persons of the class in table order.
QList<long> PersonIdsOfClass(CZorDoc& doc, long classID);
// Deletes the class unless a competition, a person (also as doubles or mixed
// class) or a team still names it.
bool DeleteClassWhenUnused(CZorDoc& doc, long classID);
// Deletes every row of the filter; how many.
int DeleteWhere(CZorSet& set, const QString& filter);
// The entries of the competition lose group and position.
void ResetRows(CZorDoc& doc, bool team, long compID);
// Every row of the set's table in class from moves to class to.
void MoveClass(CParticipantsSet& set, long from, long to);

}  // namespace assistant
