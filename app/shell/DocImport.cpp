/*
 * Runs the import command from the file dialog to the importer that fits the chosen file type. Run
 * shows the dialog and branches on the type; a tournament file goes through SourceChoice, which
 * reads what the source offers, and then through the chooser dialog, while a qualifier list first
 * asks for a count. The writing itself is left to CDocExchange and CFederationImport. A cancelled
 * dialog or an unreadable source ends the command with 0 before any of them is called.
 */
#include "shell/DocImport.h"

#include "document/SourceDatabase.h"
#include "document/ZorDoc.h"

#include "competitions/CommonCompList.h"
#include "drawfields/NumberRequest.h"
#include "document/DocExchangeHost.h"
#include "exchange/FederationImport.h"
#include "exchange/QualifierImport.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/FileTypeChoice.h"
#include "port/UiPort.h"
#include "dao/DaoException.h"
#include "runtime/SystemErrors.h"
#include "strings/Sprintf.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"
#include "stringids/import.h"
#include "document/DocExchange.h"

#include <QFile>
#include <QFileInfo>

QString CDocImport::Filter() const
{
    // The tournament file, then the table and the federation's file (read in every kind of tournament),
    // and in a mini championship the qualifier list: the types 1 to 4 of the dialog.
    QString filter = zor::LoadString(IDS_FILTER_TOURNEY);
    // The last character is cut before the next part is appended. The order of the parts gives the
    // type numbers that Run compares with Kind, so a new type must be added in the same place in
    // both.
    filter.chop(1);
    filter += zor::LoadString(IDS_FILTER_EXPORT);
    if (m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP) {
        filter.chop(1);
        filter += zor::LoadString(IDS_FILTER_MINI_QUALIFIERS);
    }
    return filter;
}

int CDocImport::Run(QString& lastFolder)
{
    zor::FileDialogRequest request;
    request.open = true;
    request.mustExist = true;
    request.title = zor::LoadString(IDS_IMPORT_TITLE);
    request.filter = Filter();
    request.defaultExt = QStringLiteral("zorx");
    request.initialDir = lastFolder;
    QString path;
    int type = TourneyFile;
    unsigned error = 0;
    // A false result with error still 0 is a plain cancel and ends without a message.
    if (!zor::GetFileNameOfType(request, TourneyFile, path, type, error)) {
        if (error)
            AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error));
        return 0;
    }
    // Set as soon as a file is chosen, so the folder is remembered even when the import then fails
    // or is cancelled.
    lastFolder = QFileInfo(path).absolutePath();
    // The file type chosen in the dialog decides, whatever the file's name ends with.
    switch (type) {
    case TableFile: return CDocExchange(m_pDoc).ImportTableFile(path);
    case FederationFile: {
        CDocExchangeHost host(m_pDoc);
        return CFederationImport(m_pDoc, host).Run(path);
    }
    // The kind is tested again here although Filter offers this type only in a mini championship.
    case QualifierList:
        if (m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP)
            return ImportQualifiers(path);
        return 0;
    default: return ImportTourneyFile(path);
    }
}

int CDocImport::ImportQualifiers(const QString& path)
{
    // A file that cannot be read is told before the count is asked.
    if (!QFile(path).open(QIODevice::ReadOnly)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return 0;
    }
    // The dialog starts with the default count for this document and limits the entry to 1 to 99;
    // the accepted number comes back in count.value.
    NumberRequest count;
    count.kind = NumberRequest::QualifiedPlayers;
    count.text = m_pDoc->GetMiniChampLevelString();
    count.value = CQualifierImport::DefaultQualifiedCount(m_pDoc);
    count.minimum = 1;
    count.maximum = 99;
    if (zor::AskDialog(count) != IDOK)
        return 0;
    const QString ruleSet =
        CRegistry().GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), QString());
    return CDocExchange(m_pDoc).ImportMiniQualifiers(path, count.value, ruleSet);
}

int CDocImport::ImportTourneyFile(const QString& path)
{
    // Must live until the end of the method: the chooser's data and the import both read through
    // its database.
    CSourceDatabase source;
    if (!source.Open(path, m_pDoc->GetDatabase()))
        return 0;  // the engine's message has been shown; nothing changed
    ImportSourceRequest choice;
    // SourceChoice opens the source's tables, so a database without them shows itself here, before
    // the user is asked anything.
    try {
        choice = SourceChoice(m_pDoc, source.GetDatabase(), QFileInfo(path).fileName());
    } catch (const CDaoException&) {
        // A database file, but no tournament file.
        AfxMessageBox(zor::FormatString(IDS_IMPORT_SOURCE_UNREADABLE, QFileInfo(path).fileName()),
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (zor::AskDialog(choice) != IDOK)
        return 0;
    // Only these three data types pass on the chosen ids; for the others the import gets an empty
    // list.
    const bool needsIds = choice.dataType == ImportSourceRequest::Competitions ||
                          choice.dataType == ImportSourceRequest::Participants ||
                          choice.dataType == ImportSourceRequest::Teams;
    QList<long> ids;
    if (needsIds)
        for (int id : choice.ids)
            ids << id;
    // Created after the chooser has closed, so the wait cursor covers just the import.
    zor::WaitCursor wait;
    return CDocExchange(m_pDoc).ImportFromTourneyFile(source.GetDatabase(), choice.dataType, ids, choice.withPlayers);
}

ImportSourceRequest CDocImport::SourceChoice(CZorDoc* doc, CDaoDatabase* source, const QString& fileName)
{
    ImportSourceRequest r;
    r.fileName = fileName;
    r.towns = doc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    const int kind = doc->GetTourneyKind();
    {
        CTourneySet config(doc, source);
        config.Open();
        // Teams are offered only if the open tournament is not an individual one and the source
        // has a settings record that marks it as a team tournament.
        r.offerTeams = kind != TOURNEY_KIND_INDIVIDUAL && !config.IsEOF() && config.m_TourneyKind == TOURNEY_KIND_TEAM;
    }
    CCommonCompList comps(doc, source);
    // The open tournament's kind decides, not the source's: a team tournament lists team
    // competitions, any other the types from singles to mixed.
    comps.m_strFilter = kind == TOURNEY_KIND_TEAM
                            ? zor::Sprintf("CompType = %d", COMP_TYPE_TEAM)
                            : zor::Sprintf("CompType >= %d And CompType <= %d", COMP_TYPE_SINGLES, COMP_TYPE_MIXED);
    comps.Fill();
    for (const CCommonCompList::Item& item : comps.ChooserItems()) {
        r.compTexts << item.text;
        // Items that are no competition get id 0 instead of being left out, so compTexts and
        // compIds stay parallel by index.
        r.compIds << (item.IsCompetition() ? int(item.value) : 0);
    }
    CClassesSet classes(doc, source);
    classes.Open();
    for (; !classes.IsEOF(); classes.MoveNext()) {
        r.classTexts << classes.m_Name;
        r.classIds << int(classes.m_ID);
    }
    return r;
}
