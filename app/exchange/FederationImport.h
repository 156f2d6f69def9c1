#pragma once
// The import of a federation interface file into the open tournament, as
// the import command and the tournament form start it. Everything the user
// decides up front is asked before the import's transaction: a file older
// than the federation's current format is refused, the options dialog gives
// the rule set and whether all, chosen or only the tournament's own
// competitions are imported, and the chooser or the comparison with the
// tournament's competitions gives the list the reader keeps to. A tournament
// without kind takes it from the file (or from the first chosen competition).
// An individual tournament's file is then read by CIndivXmlFile (a team
// tournament's by CTeamXmlFile, its questions planned first) inside one
// import command (backup first, all or nothing, the backup restored after a
// failure), followed by the checks of the imported players. The reading
// runs twice: first on a copy of the open file, where every question is
// asked without the file's write lock, then on the file in the command's
// transaction with the answers given (CImportAnswerBook). After the commit
// the host has the user complete competitions, tables and teams
// (CXmlImportFollowUp).

#include "exchange/CompetitionParam.h"

#include <QDateTime>
#include <QList>
#include <QString>

class CTTFederationList;
class CZorDocument;
class IExchangeHost;

class CFederationImport
{
public:
    CFederationImport(CZorDocument* doc, IExchangeHost& host) : m_pDoc(doc), m_host(host) {}

    // Non-zero when the file was imported; 0 when refused, cancelled or rolled back (told).
    int Run(const QString& path);

    // Files written before this (local time) hold the federation's old format.
    static QDateTime EarliestFileTime();
    // What follows the refusal of a file before anything was written:
    // the first sentence of the import's message after a failure.
    static QString CancelledBeforeWriting();

    // The competitions the last Run created, in order.
    const QList<long>& CreatedCompetitions() const { return m_created; }

private:
    struct Setup;
    // The file can be opened, is of the current format and whole; else told (false).
    bool acceptFile(const QString& path);
    // Everything asked before the import: options, kind, competitions,
    // results or players; false ends the import.
    bool decide(const QString& path, Setup& s);
    // One reading of the file into doc (the plan's copy or the open file).
    bool readFile(const QString& path, Setup& s, CZorDocument* doc, QList<long>* created, bool planning);
    // The plan on a copy and the write with its answers, in one import command.
    int runImport(const QString& path, Setup& s);
    // The options dialog; false when cancelled. Stores the chosen rule set.
    bool askOptions(CTTFederationList& federations, int& choice);
    // The list for choices 1 and 2 (chooser, or the tournament's own
    // competitions, each checked against the file); false ends the import.
    bool chooseCompetitions(const QString& path, int choice, QList<CompetitionParam>& list);

    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
    QList<long> m_created;
};
