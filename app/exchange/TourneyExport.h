#pragma once
// Export of the open tournament: a copy of the tournament file, or one of its
// tables as a separator-delimited file.

#include <QString>

#include <functional>

class CZorDocument;

class CTourneyExport
{
public:
    explicit CTourneyExport(CZorDocument* doc) : m_pDoc(doc) {}

    // A consistent copy of the document's file at path (overwritten). The
    // document's own file is refused (IDS_EXPORT_TO_OWN_FILE); a failed copy shows the system
    // error and leaves path as it was. Non-zero on success.
    int ExportTourneyFile(const QString& path);
    // One table (0 participants, 1 clubs, 2 teams) in its stored layout.
    int ExportTableFile(int table, const QString& path);

    // The export command: a save dialog (title IDS_EXPORT_TITLE; tournament file,
    // delimited table or federation file, told apart by the extension) from
    // lastFolder, which then follows the chosen file. A tournament file is
    // copied; a table goes through chooseTable (the layout dialog: the table,
    // or a negative number when cancelled); a federation file through
    // exportXml. Unset hooks end the command. Non-zero when something was written.
    int OnExport(QString& lastFolder, const std::function<int(const QString& path)>& chooseTable,
                 const std::function<int(const QString& path)>& exportXml);

    // The kind of export a chosen file name asks for, by its extension:
    // 1 tournament file, 2 delimited table, 3 federation file, 0 unknown.
    static int FileTypeOf(const QString& path);

private:
    CZorDocument* m_pDoc;
};
