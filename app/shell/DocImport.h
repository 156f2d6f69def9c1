#pragma once
// The import command ("Datei/Importieren..."): one file dialog offers the
// kinds of source - another tournament file, a delimited table, the
// federation's XML file and, in a mini championship, the qualifier list - and
// the file type chosen in the dialog, not the file's name, decides where the
// chosen file goes. A tournament file is opened read-only, the source chooser
// asks what is taken over, and the choice runs as one import command (backup,
// one transaction, restore on failure).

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

    // The file dialog's filter, its types in the order of Kind: the tournament file, the delimited table,
    // the federation's file and, in a mini championship, the qualifier list.
    QString Filter() const;

    int ImportTourneyFile(const QString& path);
    int ImportQualifiers(const QString& path);

    // The source chooser's request for a source file: its competitions of the
    // open tournament's kind, grouped, and its classes.
    static ImportSourceRequest SourceChoice(CZorDoc* doc, CDaoDatabase* source, const QString& fileName);

private:
    CZorDoc* m_pDoc;
};
