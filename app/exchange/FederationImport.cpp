#include "exchange/FederationImport.h"

#include "exchange/ExchangeHost.h"
#include "exchange/ImportAnswerBook.h"
#include "exchange/ImportCommand.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/IndivXmlFile.h"
#include "exchange/MiniXmlFile.h"
#include "exchange/PlanDocument.h"
#include "exchange/TeamXmlFile.h"
#include "exchange/XmlFileCheck.h"
#include "exchange/XmlImportCompChoice.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "stringids/common.h"
#include "stringids/exchange-import.h"
#include "stringids/import-reliability.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace {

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

QString CFederationImport::CancelledBeforeWriting()
{
    // The import's message after a failure, without the sentence about the backup: none was needed.
    const QString text = zor::LoadString(IDS_IMPORT_CANCELLED_RESTORED);
    const qsizetype end = text.indexOf(QStringLiteral(". "));
    return end < 0 ? text : text.left(end + 1);
}

QDateTime CFederationImport::EarliestFileTime()
{
    return QDateTime(QDate(2018, 5, 15), QTime(0, 0));
}

// What the user decided before the import and what its readings share.
struct CFederationImport::Setup
{
    CTTFederationList federations;
    int choice = ImportTourneyRequest::All;
    QList<CompetitionParam> list;
    bool mini = false;
    bool team = false;
    bool chosen = false;
    CTTClubList* clubList = nullptr;
    CTTRegionList* regionList = nullptr;
    TeamXmlPlan teamPlan;
};

int CFederationImport::Run(const QString& path)
{
    m_created.clear();
    if (!acceptFile(path))
        return 0;
    Setup s;
    if (!decide(path, s))
        return 0;
    const bool hadCompetitions = m_host.HasCompetitions();
    const int result = runImport(path, s);
    // A rolled-back import leaves the document's configuration record behind the file.
    if (!result && m_pDoc->GetTourneySet() && m_pDoc->GetTourneySet()->IsOpen()) {
        try {
            m_pDoc->GetTourneySet()->Requery();
        } catch (CDaoException& e) {
            DisplayDaoException(&e);
        }
    }
    if (!result) {
        m_created.clear();
        return 0;
    }
    if (!m_host.CompleteImportedTournament(m_created, hadCompetitions)) {
        m_created.clear();
        return 0;
    }
    return result;
}

bool CFederationImport::acceptFile(const QString& path)
{
    // No file status to read: nothing to say.
    if (!QFileInfo(path).exists())
        return false;
    if (fileIsOutdated(path)) {
        AfxMessageBox(zor::LoadString(IDS_XML_FILE_OUTDATED) + QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A file cut short or hostile is refused before anything is asked or written.
    CXmlFileCheck check;
    QByteArray bytes;
    const CXmlFileCheck::Problem problem = check.ReadWhole(path, bytes);
    if (problem != CXmlFileCheck::Problem::None) {
        check.Tell(problem);
        if (problem != CXmlFileCheck::Problem::Unreadable)
            AfxMessageBox(CancelledBeforeWriting(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CFederationImport::decide(const QString& path, Setup& s)
{
    // The federations name the options' rule sets and the region of a person without one.
    const QString federationFile = CTTList::GetListFile(QStringLiteral("FederationList"));
    if (!federationFile.isEmpty())
        s.federations.Read(federationFile);
    if (!askOptions(s.federations, s.choice))
        return false;
    // The backup comes before anything is written; the import restores it when it fails.
    if (!m_host.CreateBackup())
        return false;
    // The tournament's competitions without age group get their class's, so that they compare with the file's.
    m_host.FillCompetitionAgeGroups();
    const int kindBefore = m_pDoc->GetTourneyKind();
    if (kindBefore == TOURNEY_KIND_NONE) {
        CZorXmlFile header(m_pDoc);
        if (s.choice == ImportTourneyRequest::All && !header.ReadTourneyKind(path))
            return false;
        if (!header.ReadTournamentHeader(path))
            return false;
    }
    // A tournament without kind, or an individual one without competitions yet,
    // learns from the file that it is a mini championship.
    if ((kindBefore == TOURNEY_KIND_NONE || (kindBefore == TOURNEY_KIND_INDIVIDUAL && !m_host.HasCompetitions())) &&
        m_pDoc->GetDocKind() != DOC_KIND_MINI_CHAMPIONSHIP && CMiniXmlFile::IsMiniFile(path))
        m_pDoc->SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
    if (s.choice != ImportTourneyRequest::All && !chooseCompetitions(path, s.choice, s.list))
        return false;
    s.mini = m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    // A tournament still without kind after the chooser takes the file's; a
    // file naming no competition is read as an individual tournament's.
    if (!s.mini && m_pDoc->GetTourneyKind() == TOURNEY_KIND_NONE && !CZorXmlFile(m_pDoc).ReadTourneyKind(path))
        return false;
    s.team = !s.mini && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    s.chosen = s.choice != ImportTourneyRequest::All;
    // The federation's lists that complete the clubs, read before the import.
    s.clubList = m_host.ClubList();
    s.regionList = m_host.RegionList();
    return true;
}

// One reading of the file into doc (the plan's copy or the open file).
// A team file's competition questions are asked once before the reading; teams and results as met.
bool CFederationImport::readFile(const QString& path, Setup& s, CZorDocument* doc, QList<long>* created, bool planning)
{
    if (s.team) {
        CTeamXmlFile file(doc);
        file.SetReferenceLists(s.clubList, s.regionList, &s.federations);
        file.SetPlan(s.teamPlan);
        // As for individual files: the draw fields complete the open file's stages only.
        if (planning)
            file.SetPlanning(true);
        else
            file.SetHost(&m_host);
        if (s.chosen)
            file.AttachCompetitions(&s.list);
        file.SetChosenByUser(s.choice == ImportTourneyRequest::Choose);
        if (!file.ImportFile(path))
            return false;
        if (created)
            *created = file.CreatedCompetitions();
        return true;
    }
    if (s.mini) {
        CMiniXmlFile file(doc, m_host);
        if (s.chosen)
            file.AttachCompetitions(&s.list);
        file.SetChosenByUser(s.choice == ImportTourneyRequest::Choose);
        if (!file.ImportFile(path))
            return false;
        if (created)
            *created = file.CreatedCompetitions();
        return true;
    }
    CIndivXmlFile file(doc);
    // The draw fields complete the open file's stages; the plan's copy keeps them as read.
    if (planning)
        file.SetPlanning(true);
    else
        file.SetHost(&m_host);
    file.SetReferenceLists(s.clubList, s.regionList, &s.federations);
    if (s.chosen)
        file.AttachCompetitions(&s.list);
    file.SetChosenByUser(s.choice == ImportTourneyRequest::Choose);
    if (!file.ImportFile(path))
        return false;
    if (created)
        *created = file.CreatedCompetitions();
    return true;
}

int CFederationImport::runImport(const QString& path, Setup& s)
{
    // The questions are asked on a copy of the file, without its write lock;
    // the write takes their answers.
    CImportAnswerBook book;
    bool planned = false;
    bool checked = false;
    int replansLeft = CImportCommand::kAttempts - 1;
    // The checks read what the import wrote; Abbrechen there ends the import.
    auto checkPlayers = [this](CZorDocument* doc) {
        return m_host.CheckImportedTTRValues(doc) && m_host.CheckImportedBirthDates(doc);
    };
    auto plan = [&book, &planned, &checked, &checkPlayers, this, &path, &s](QStringList&) {
        // Kept answers are not asked again when the plan runs once more after another computer wrote.
        if (s.team && !CTeamXmlFile::Plan(m_pDoc, path, s.chosen ? &s.list : nullptr, s.teamPlan))
            return 0;
        CPlanDocument copy;
        planned = copy.Open(*m_pDoc);
        if (!planned)
            return 1;  // without a copy the reading asks while it writes
        // One transaction on the copy, never committed: the copy goes with the
        // plan, and a row written outside one would wait for the disk each.
        CDaoTransaction copyWrites(copy.GetDatabase());
        CImportAnswerBook::Scope asking(book, CImportAnswerBook::Mode::Record);
        if (!readFile(path, s, &copy, nullptr, true))
            return 0;
        // Asked on the copy too, once: a plan made again after another computer wrote keeps the answer.
        if (!checked && !checkPlayers(&copy))
            return 0;
        checked = true;
        return 1;
    };
    auto write = [this, &book, &planned, &replansLeft, &checkPlayers, &path, &s](QStringList&) {
        m_created.clear();
        QList<long> created;
        try {
            std::optional<CImportAnswerBook::Scope> replay;
            if (planned)
                replay.emplace(book, CImportAnswerBook::Mode::Replay, replansLeft <= 0);
            if (!readFile(path, s, m_pDoc, &created, false))
                return 0;
        } catch (const CUnplannedQuestion&) {
            // Another computer changed the file after the plan: plan again rather than ask under the lock.
            --replansLeft;
            return CImportCommand::kPlanAgain;
        }
        // Without a copy the checks ask here, and Abbrechen undoes it all.
        if (!planned && !checkPlayers(m_pDoc))
            return 0;
        m_created = created;
        m_pDoc->AnnounceChange(hint::Classes | hint::Competitions | hint::Clubs | hint::Participants |
                               hint::CompParticipants | hint::Tourney | hint::Configuration |
                               (s.team ? hint::Teams : 0));
        return 1;
    };
    // The backup was made before the writes of the options; any failure from here restores it (16550).
    CImportCommand command(m_pDoc, m_host, CImportCommand::Backup::MadeBefore);
    return command.Run(plan, write);
}

bool CFederationImport::askOptions(CTTFederationList& federations, int& choice)
{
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
    std::unique_ptr<CZorXmlFile> scanner;
    if (m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP)
        scanner = std::make_unique<CMiniXmlFile>(m_pDoc, m_host);
    else
        scanner = std::make_unique<CZorXmlFile>(m_pDoc);
    scanner->AttachCompetitions(&list);
    if (!scanner->ScanCompetitions(path))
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
