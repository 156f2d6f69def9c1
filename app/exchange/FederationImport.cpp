#include "exchange/FederationImport.h"

#include "exchange/CheckCompRequest.h"
#include "exchange/ExchangeHost.h"
#include "exchange/ImportCommand.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/IndivXmlFile.h"
#include "exchange/XmlImportCompChoice.h"

#include "dao/DaoException.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "stringids/common.h"
#include "stringids/exchange-import.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kClickTT = QStringLiteral("Click-TT");

bool fileIsOutdated(const QString& path)
{
    const QFileInfo info(path);
    const QDateTime earliest = CFederationImport::EarliestFileTime();
    // Linux file systems may keep no creation time: then only the last write counts.
    const QDateTime born = info.birthTime();
    return (born.isValid() && born < earliest) || info.lastModified() < earliest;
}

// "Herren [1200 - 1500] Einzel" as 17288 names a competition of the tournament.
QString missingCompetitionText(const CompetitionParam& p)
{
    QString text = p.AgeGroup;
    if (!p.TTRFrom.isEmpty() && !p.TTRTo.isEmpty())
        text += QStringLiteral(" [%1 - %2]").arg(p.TTRFrom, p.TTRTo);
    else if (!p.TTRFrom.isEmpty())
        text += QStringLiteral(" [%1 - max]").arg(p.TTRFrom);
    else if (!p.TTRTo.isEmpty())
        text += QStringLiteral(" [0 - %1]").arg(p.TTRTo);
    return text + u' ' + p.Type;
}

}  // namespace

QDateTime CFederationImport::EarliestFileTime()
{
    return QDateTime(QDate(2018, 5, 15), QTime(0, 0));
}

int CFederationImport::Run(const QString& path)
{
    m_created.clear();
    if (!QFile(path).open(QIODevice::ReadOnly)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return 0;
    }
    if (fileIsOutdated(path)) {
        AfxMessageBox(zor::LoadString(IDS_XML_FILE_OUTDATED) + QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1),
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    int choice = ImportTourneyRequest::All;
    if (!askOptions(choice))
        return 0;
    if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_NONE && choice == ImportTourneyRequest::All &&
        !CZorXmlFile(m_pDoc).ReadTourneyKind(path))
        return 0;
    QList<CompetitionParam> list;
    if (choice != ImportTourneyRequest::All && !chooseCompetitions(path, choice, list))
        return 0;
    if (m_pDoc->GetTourneyKind() != TOURNEY_KIND_INDIVIDUAL || m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP) {
        zor::ServiceNotBuilt(QStringLiteral("Import einer click-TT-Schnittstellendatei in ein Mannschaftsturnier "
                                            "oder eine mini-Meisterschaft"));
        return 0;
    }
    // Asked before the import holds the write lock.
    const int results = CIndivXmlFile::AskForResults(path);
    if (results < 0)
        return 0;
    CImportCommand command(m_pDoc, m_host);
    const bool chosen = choice != ImportTourneyRequest::All;
    const int result = command.Run([this, &path, &list, chosen, results](QStringList&) {
        m_created.clear();
        CIndivXmlFile file(m_pDoc);
        file.SetHost(&m_host);
        file.SetResultsAnswer(results);
        if (chosen)
            file.AttachCompetitions(&list);
        if (!file.ImportFile(path))
            return 0;
        // The checks read what the import wrote; Abbrechen there undoes it all.
        if (!m_host.CheckImportedTTRValues() || !m_host.CheckImportedBirthDates())
            return 0;
        m_created = file.CreatedCompetitions();
        m_pDoc->ExecUpdateAllViews(nullptr, hint::Classes | hint::Competitions | hint::Clubs | hint::Participants |
                                                hint::CompParticipants | hint::Tourney | hint::Configuration);
        return 1;
    });
    // A rolled-back import leaves the document's configuration record behind the file.
    if (!result && m_pDoc->GetTourneySet() && m_pDoc->GetTourneySet()->IsOpen()) {
        try {
            m_pDoc->GetTourneySet()->Requery();
        } catch (CDaoException& e) {
            DisplayDaoException(&e);
        }
    }
    if (!result)
        m_created.clear();
    else if (!m_created.isEmpty())
        offerCompetitionCheck();
    return result;
}

bool CFederationImport::askOptions(int& choice)
{
    CTTFederationList federations;
    const QString file = CTTList::GetListFile(QStringLiteral("FederationList"));
    if (!file.isEmpty())
        federations.Read(file);
    ImportTourneyRequest request;
    CItemList names;
    federations.FillWithFederations(&names);
    for (int i = 0; i < names.GetCount(); ++i)
        request.federations << names.GetText(i);
    CRegistry reg;
    const QString ruleSet = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"));
    // "DefaultWO" may hold the short or the full name.
    QString full = ruleSet.isEmpty() ? QString() : federations.FindFederation(ruleSet);
    if (full.isEmpty() && request.federations.contains(ruleSet))
        full = ruleSet;
    if (request.federations.contains(full))
        request.federation = full;
    request.choice = m_host.HasCompetitions() ? ImportTourneyRequest::Update : ImportTourneyRequest::All;
    if (zor::AskDialog(request) != IDOK)
        return false;
    if (!request.federation.isEmpty()) {
        const QString nick = federations.FindNickname(request.federation);
        if (!nick.isEmpty())
            reg.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), nick);
    }
    choice = request.choice;
    return true;
}

bool CFederationImport::chooseCompetitions(const QString& path, int choice, QList<CompetitionParam>& list)
{
    // The tournament's competitions without age group get their class's, so that they compare with the file's.
    m_host.FillCompetitionAgeGroups();
    CZorXmlFile scanner(m_pDoc);
    scanner.AttachCompetitions(&list);
    if (!scanner.ScanCompetitions(path))
        return false;
    QList<CompetitionParam> own;
    m_host.CompetitionParams(own);
    if (choice == ImportTourneyRequest::Choose) {
        CXmlImportCompChoice chooser(list, m_pDoc->GetTourneyKind(), m_pDoc->GetDocKind(), own);
        XmlImportCompRequest request = chooser.Request();
        if (zor::AskDialog(request) != IDOK)
            return false;
        const int kind = chooser.Apply(request.chosen);
        if (kind != m_pDoc->GetTourneyKind())
            m_pDoc->SetTourneyKind(kind);
        return true;
    }
    for (const CompetitionParam& p : std::as_const(own)) {
        bool inFile = false;
        for (const CompetitionParam& f : std::as_const(list))
            inFile = inFile || p.IsSameCompetition(f);
        if (inFile)
            continue;
        const QString remark =
            p.TTRRemarks.isEmpty() ? QString() : zor::FormatString(IDS_XML_REMARK_PART, p.TTRRemarks);
        const QString text = zor::FormatString(IDS_XML_COMP_NOT_IN_FILE, missingCompetitionText(p), remark) +
                             QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1);
        if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return false;
    }
    // Only the tournament's own competitions are updated.
    list = own;
    return true;
}

void CFederationImport::offerCompetitionCheck()
{
    CRegistry reg;
    if (!reg.GetProfileInt(kClickTT, QStringLiteral("CheckCompetitions"), 1))
        return;
    CheckCompRequest request;
    const int answer = zor::AskDialog(request);
    if (request.never)
        reg.WriteProfileInt(kClickTT, QStringLiteral("CheckCompetitions"), 0);
    if (answer == IDYES)
        zor::ServiceNotBuilt(QStringLiteral("Überprüfen der erzeugten Wettbewerbe"));
}
