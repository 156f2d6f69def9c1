#pragma once
// The import command ("Datei/Importieren..."): one file dialog offers the
// kinds of source that are built - another tournament file, a delimited
// table and, in a mini championship, the qualifier list - and the chosen
// file goes to its import. A tournament file is opened read-only, the source
// chooser asks what is taken over, and the choice runs as one import command
// (backup, one transaction, restore on failure). The federation's XML files
// are not offered; a typed ".xml" name says the import is not built yet.

#include "document/ImportSourceRequest.h"

#include <QString>

class CDaoDatabase;
class CZorDoc;

class CDocImport
{
public:
    explicit CDocImport(CZorDoc* doc) : m_pDoc(doc) {}

    enum Kind { NoKind = 0, TourneyFile, TableFile, FederationFile, QualifierList };

    // The whole command; lastFolder is where the dialog starts, and becomes
    // the chosen file's folder. Non-zero when something was imported.
    int Run(QString& lastFolder);

    // The file dialog's filter: the tournament file, the delimited table and,
    // in a mini championship, the qualifier list.
    QString Filter() const;
    // The kind of a chosen file: ".csv" is a table, or in a mini championship
    // what the user answers (NoKind when cancelled); ".xml" a federation
    // file; any other name a tournament file (a backup, too).
    int KindOf(const QString& path) const;

    int ImportTourneyFile(const QString& path);
    int ImportQualifiers(const QString& path);

    // The source chooser's request for a source file: its competitions of the
    // open tournament's kind, grouped, and its classes.
    static ImportSourceRequest SourceChoice(CZorDoc* doc, CDaoDatabase* source, const QString& fileName);

private:
    CZorDoc* m_pDoc;
};
