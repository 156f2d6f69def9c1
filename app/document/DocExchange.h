#pragma once
// What the document's commands exchange with other files: delimited tables,
// qualifier lists, the export, the merge of two tournament files, and records
// taken over from another tournament file. Each member hands the document, as
// the exchange classes' host, to the class that does the work.

#include <QList>
#include <QString>

class CDaoDatabase;
class CZorDoc;

class CDocExchange
{
public:
    explicit CDocExchange(CZorDoc* doc) : m_pDoc(doc) {}

    // The table of a delimited file is chosen in the "Excel-Format" dialog
    // (asked as "CExcelTabConfigDlg"; its answer "table": 0 participants,
    // 1 clubs, 2 teams).
    int ImportTableFile(const QString& path);
    int ExportTableFile(const QString& path);
    int ImportParticipantsTable(const QString& path);
    int ImportClubsTable(const QString& path);
    int ImportTeamsTable(const QString& path);
    int ExportParticipantsTable(const QString& path);
    int ExportClubsTable(const QString& path);
    int ExportTeamsTable(const QString& path);
    int ImportMiniQualifiers(const QString& path, int qualified, const QString& ruleSet);
    int OnExport(QString& lastFolder);
    int MergeTourneyFiles(const QString& first, QString& lastFolder);
    int CopyTourneyData(CDaoDatabase* source);

    // Records of another tournament file (CTourneyImport); the status is not used.
    int ImportConfiguration(CDaoDatabase* source, int status);
    int ImportOptions(CDaoDatabase* source, int status);
    int ImportClubs(CDaoDatabase* source, int status);
    int ImportCompetition(CDaoDatabase* source, int status, long compID);
    int ImportParticipants(CDaoDatabase* source, int status, long classID);
    int ImportTeams(CDaoDatabase* source, int status, long classID, bool withPlayers);
    // The import command's part after the source chooser: the chosen data
    // type (CTourneyImport::DataType) and entries, with backup, in one
    // transaction, restored on failure.
    int ImportFromTourneyFile(CDaoDatabase* source, int dataType, const QList<long>& ids, bool withPlayers);

private:
    CZorDoc* m_pDoc;
};
