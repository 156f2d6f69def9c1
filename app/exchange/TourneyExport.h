#pragma once
// Export of the open tournament: a copy of the tournament file, or one of its
// tables as a separator-delimited file.

#include <QString>

class CZorDocument;
class IExchangeHost;

class CTourneyExport
{
public:
    // host asks for the table of a delimited file.
    CTourneyExport(CZorDocument* doc, IExchangeHost& host) : m_pDoc(doc), m_host(host) {}

    // A consistent copy of the document's file at path (overwritten). The
    // document's own file is refused (IDS_EXPORT_TO_OWN_FILE), so is a file another window or program
    // holds open (IDS_FILE_HELD_ELSEWHERE); a failed copy shows the system error and leaves path as
    // it was. Non-zero on success.
    int ExportTourneyFile(const QString& path);
    // One table (0 participants, 1 clubs, 2 teams) in its stored layout.
    int ExportTableFile(int table, const QString& path);
    // The federation's interface file of the competitions the chooser
    // (XmlExportCompRequest) gives; non-zero when it was written.
    int ExportFederationFile(const QString& path);

    // The export command: a save dialog (title IDS_EXPORT_TITLE) from lastFolder, which
    // then follows the chosen file. It offers three file types, and the type chosen
    // in the dialog decides: a tournament file (copied), a delimited table (the
    // host's layout dialog gives the table) or the federation's interface file.
    // Non-zero when something was written.
    int OnExport(QString& lastFolder);

    // The file types of the export dialog, in its order (1 for the first).
    enum FileType { TourneyFile = 1, TableFile = 2, FederationFile = 3 };

private:
    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
};
