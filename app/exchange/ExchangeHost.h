#pragma once
// What the exchange classes (delimited tables, qualifier lists, export,
// merge, the import command) need of the tournament document. Each takes one
// host in its constructor, so no service can be left unset; the document
// implements it (CDocExchangeHost), tests give their own.

#include <QList>
#include <QString>

class CompetitionParam;
class CTTClubList;
class CTTRegionList;
class CZorDocument;

class IExchangeHost
{
public:
    virtual ~IExchangeHost() = default;

    // Non-zero when a competition of the class and competition type has
    // started or ended (rows for such a class are not imported).
    virtual int ClassStatus(long classId, int compType) = 0;
    // The work after persons or teams came in (namesake flags of all classes).
    virtual void AfterImport() = 0;
    // The work after a merge of tournament files.
    virtual void AfterMerge() = 0;
    // The display name of a person in a competition entry: name, first name and club.
    virtual QString PlayerName(long personId) = 0;
    // The backup before an import as the settings say; false (shown) when
    // nothing may be imported.
    virtual bool CreateBackup() = 0;
    // Whether the last CreateBackup made (or found unchanged) a backup for
    // this import; with backups before imports switched off it did not.
    virtual bool HasImportBackup() = 0;
    // Brings back the backup made for this import; false when there is none.
    virtual bool RestoreBackup() = 0;
    // The layout dialog ("Excel-Format") with the caption suffix: the table
    // (participants, clubs, teams), or a negative number when cancelled.
    virtual int ChooseTable(const QString& caption) = 0;

    // For the import of a federation file:
    // whether the tournament has competitions;
    virtual bool HasCompetitions() = 0;
    // its first-stage competitions as a file would name them (age group,
    // type, ratings, remarks, start date);
    virtual void CompetitionParams(QList<CompetitionParam>& params) = 0;
    // first-stage competitions without age group take their class's values
    // (one transaction), so that they can be compared with a file;
    virtual void FillCompetitionAgeGroups() = 0;
    // the checks of the imported players in doc (the import's plan copy, or
    // the open file when no copy could be made) against their classes'
    // limits (TTR values, birth dates); false: the user ended the import there.
    virtual bool CheckImportedTTRValues(CZorDocument* doc) = 0;
    virtual bool CheckImportedBirthDates(CZorDocument* doc) = 0;
    // what follows a committed import (CXmlImportFollowUp): the user
    // completes competitions, tables, the team kind and the teams; false when
    // a competition was left incomplete and the import was taken back (told);
    virtual bool CompleteImportedTournament(const QList<long>& created, bool hadCompetitions) = 0;
    // the teams of a competition built from its class's players, then the
    // players assigned to them (asked unless automatic); false when no team
    // was built;
    virtual bool BuildTeamsOfCompetition(long compId, bool automatic) = 0;
    // The club list of a federation (short name; a null name: the tournament's
    // federation), null when none is installed; the tournament's region list likewise.
    virtual CTTClubList* ClubList(const QString& federation = QString()) = 0;
    virtual CTTRegionList* RegionList() = 0;
    // The full name of a federation from its short name, empty when unknown.
    virtual QString FederationName(const QString& nick) = 0;
    // An imported single- or double-elimination stage completed by its draw
    // field: positions saved, empty places jokers, the games not played yet
    // made and linked (results kept). kFieldRefused when the field refuses
    // it, kFieldNotBuilt (already told) when the program has no draw fields.
    enum { kFieldNotBuilt = -1, kFieldRefused = 0, kFieldCompleted = 1 };
    virtual int CompleteImportedKoField(long competition) = 0;
};
