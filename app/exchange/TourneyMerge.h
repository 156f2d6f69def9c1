#pragma once
// The merge of a second tournament file into the open one (a copy of the
// first file): table by table, every record of the second file is matched to
// a record of the open file by its names and references, or added with a new
// identifier; one identifier map per table translates the references of the
// later tables. A reference whose record has no counterpart becomes null;
// null stays null.

#include "dao/OleVariant.h"
#include "foundation/util/CorrespIDsArray.h"

#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class CDaoDatabase;
class CDaoRecordset;
class CZorDocument;
class IExchangeHost;

class CTourneyMerge
{
public:
    // The tables in merge order; also the index of their identifier maps.
    enum Table {
        Classes,
        Competitions,
        SubCompetitions,
        Clubs,
        Teams,
        Persons,
        TeamSelections,
        CompTeams,
        CompPlayers,
        TeamMatches,
        Games,
        TableCount
    };

    // host does the work after a merge (namesake flags of all classes).
    CTourneyMerge(CZorDocument* doc, IExchangeHost& host);

    // Whether the two files hold the same tournament: title, subtitle, start
    // and end date and kind equal, else IDS_MERGE_FILES_DIFFER is shown and false returned.
    // With a different federation tournament ID the user is asked (IDS_MERGE_OTHER_PARTICIPANTS).
    static bool CheckCompatible(CDaoDatabase* first, CDaoDatabase* second);

    // Merges every table of source into the document's database, in one
    // transaction. 1 on success; 0 when the database refused (shown; nothing
    // of the merge stays).
    int CopyTourneyData(CDaoDatabase* source);

    // The whole merge, after the shell has asked for the first source: asks
    // for the second source and the target (file dialogs from lastFolder,
    // which follows the chosen files), checks that both sources hold the same
    // tournament, copies the first source to the target, opens the target in
    // the document and merges the second source into it. openSource opens a
    // source file for reading (brought to the current structure; null when it
    // cannot be opened, shown). 1 when the target is built and open in the
    // document; 0 otherwise (a target that could not be filled is deleted).
    int MergeFiles(const QString& first, QString& lastFolder,
                   const std::function<std::shared_ptr<CDaoDatabase>(const QString&)>& openSource);

    // The map of one table after CopyTourneyData.
    CCorrespIDsArray& GetMap(Table table) { return m_maps[table]; }

    // Copies a tournament file through SQLite's online backup, so a file open
    // in this or another instance is copied in a consistent state. The copy is
    // written beside the target and renamed over it; false (and the target as
    // it was) on failure, with the system error code in error.
    static bool CopyTourneyFile(const QString& source, const QString& target, unsigned long* error = nullptr);

private:
    struct Rule;
    // The rules of the tables in merge order: classes and competitions;
    // clubs, teams, persons and line-ups; entries and matches.
    QList<Rule> structureRules();
    QList<Rule> participantRules();
    QList<Rule> resultRules();
    void copyTable(const Rule& rule);
    // The name a new team gets beside the teams of its class: the name, else "<name> (2)", ... none holds.
    QString freeTeamName(const QString& name, const COleVariant& classId);
    void followUps(Table table);
    // The target identifier of a source identifier; null for null or unmapped.
    COleVariant mapId(Table table, const COleVariant& id);
    // Sets the fields of the target records (found through the rows' map)
    // from the mapped source values: only null target fields, or always.
    void fillReferences(const QString& table, Table rows, const QList<QPair<QString, Table>>& fields, bool overwrite);

    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
    CDaoDatabase* m_pSrc = nullptr;
    std::array<CCorrespIDsArray, TableCount> m_maps;
    QString m_stageWord;
};
