/*
 * Passes each exchange command of the document to the class that carries it out and returns that
 * class's result unchanged. Table, qualifier, export and merge calls build a CDocExchangeHost for
 * the one call, through which the worker reaches services of the document such as backups and
 * player names. The takeovers of a single kind of record go to CTourneyImport without a host,
 * while ImportFromTourneyFile gives it one. Only the document pointer is kept between calls, and
 * it must be valid.
 */
#include "document/DocExchange.h"
#include "document/SourceDatabase.h"

#include "document/DocExchangeHost.h"
#include "document/TourneyImport.h"
#include "document/ZorDoc.h"
#include "exchange/DelimitedTable.h"
#include "exchange/QualifierImport.h"
#include "exchange/TourneyExport.h"
#include "exchange/TourneyMerge.h"
#include "foundation/document/FileUpgrade.h"

int CDocExchange::ImportTableFile(const QString& path)
{
    CDocExchangeHost host(m_pDoc);
    return CDelimitedTable(m_pDoc, host).ImportTableFile(path);
}

int CDocExchange::ExportTableFile(const QString& path)
{
    CDocExchangeHost host(m_pDoc);
    return CDelimitedTable(m_pDoc, host).ExportTableFile(path);
}

// The kind of table is fixed by the method called, not left open as in ImportTableFile.
int CDocExchange::ImportParticipantsTable(const QString& path)
{
    CDocExchangeHost host(m_pDoc);
    return CDelimitedTable(m_pDoc, host).ImportTable(CDelimitedTable::Participants, path);
}

int CDocExchange::ImportClubsTable(const QString& path)
{
    CDocExchangeHost host(m_pDoc);
    return CDelimitedTable(m_pDoc, host).ImportTable(CDelimitedTable::Clubs, path);
}

int CDocExchange::ImportTeamsTable(const QString& path)
{
    CDocExchangeHost host(m_pDoc);
    return CDelimitedTable(m_pDoc, host).ImportTable(CDelimitedTable::Teams, path);
}

int CDocExchange::ExportParticipantsTable(const QString& path)
{
    CDocExchangeHost host(m_pDoc);
    return CDelimitedTable(m_pDoc, host).ExportParticipants(path);
}

int CDocExchange::ExportClubsTable(const QString& path)
{
    CDocExchangeHost host(m_pDoc);
    return CDelimitedTable(m_pDoc, host).ExportClubs(path);
}

int CDocExchange::ExportTeamsTable(const QString& path)
{
    CDocExchangeHost host(m_pDoc);
    return CDelimitedTable(m_pDoc, host).ExportTeams(path);
}

int CDocExchange::ImportMiniQualifiers(const QString& path, int qualified, const QString& ruleSet)
{
    CDocExchangeHost host(m_pDoc);
    // The clubs are taken from the document at the time of the call; the other settings come from
    // the caller.
    return CQualifierImport(m_pDoc, host).Run(path, qualified, m_pDoc->GetClubList(), ruleSet);
}

int CDocExchange::OnExport(QString& lastFolder)
{
    CDocExchangeHost host(m_pDoc);
    return CTourneyExport(m_pDoc, host).OnExport(lastFolder);
}

int CDocExchange::MergeTourneyFiles(const QString& first, QString& lastFolder)
{
    CDocExchangeHost host(m_pDoc);
    // The second source in the current structure: an older file is upgraded on a temporary copy, as the
    // import's source is, never in place (another program may hold it, and the merge only reads it).
    return CTourneyMerge(m_pDoc, host)
        .MergeFiles(first, lastFolder, [this](const QString& path) -> std::shared_ptr<CDaoDatabase> {
            // The merge gets a database pointer that keeps its CSourceDatabase alive: the returned
            // shared_ptr shares ownership of source but points to db. Returning the bare db would
            // leave it without its owner once this function ends.
            auto source = std::make_shared<CSourceDatabase>();
            if (!source->Open(path, m_pDoc->GetDatabase()))
                return nullptr;
            // Fetched before source is moved from, as the database could not be reached through it
            // afterwards.
            CDaoDatabase* db = source->GetDatabase();
            return std::shared_ptr<CDaoDatabase>(std::move(source), db);
        });
}

// The source is passed on as a plain pointer and is not released here, so it has to stay open for
// the whole call.
int CDocExchange::CopyTourneyData(CDaoDatabase* source)
{
    CDocExchangeHost host(m_pDoc);
    return CTourneyMerge(m_pDoc, host).CopyTourneyData(source);
}

int CDocExchange::ImportConfiguration(CDaoDatabase* source, int)
{
    return CTourneyImport(m_pDoc, source).ImportConfiguration();
}

int CDocExchange::ImportOptions(CDaoDatabase* source, int)
{
    return CTourneyImport(m_pDoc, source).ImportOptions();
}

int CDocExchange::ImportClubs(CDaoDatabase* source, int)
{
    return CTourneyImport(m_pDoc, source).ImportClubs();
}

int CDocExchange::ImportCompetition(CDaoDatabase* source, int, long compID)
{
    return CTourneyImport(m_pDoc, source).ImportCompetition(compID);
}

int CDocExchange::ImportParticipants(CDaoDatabase* source, int, long classID)
{
    return CTourneyImport(m_pDoc, source).ImportParticipants(classID);
}

int CDocExchange::ImportTeams(CDaoDatabase* source, int, long classID, bool withPlayers)
{
    return CTourneyImport(m_pDoc, source).ImportTeams(classID, withPlayers);
}

int CDocExchange::ImportFromTourneyFile(CDaoDatabase* source, int dataType, const QList<long>& ids, bool withPlayers)
{
    // The host lets ImportSelection make a backup and return to it. Its RestoreBackup refuses
    // while the last backup path is empty, so an import that made no backup cannot bring back an
    // older state.
    CDocExchangeHost host(m_pDoc);
    return CTourneyImport(m_pDoc, source).ImportSelection(host, dataType, ids, withPlayers);
}
