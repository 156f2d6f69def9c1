#include "foundation/document/ZorDocument.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "foundation/document/FileUpgrade.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/SwissRounds.h"
#include "foundation/net/UpdateCommand.h"
#include "foundation/sets/TourneySet.h"
#include "port/UiPort.h"
#include "strings/StringUtil.h"

namespace {
// The main window's title without the file part: the text before the first "-".
QString titleBeforeDash(const QString& title)
{
    const qsizetype dash = title.indexOf(u'-');
    return dash < 0 ? title : zor::TrimRight(title.left(dash));
}

// The configuration set with a current record.
bool onRecord(const CTourneySet* set)
{
    return set && set->IsOpen() && !set->IsEOF() && !set->IsBOF();
}

}  // namespace

CZorDocument::CZorDocument() = default;

CZorDocument::~CZorDocument()
{
    CloseDatabase();
}

bool CZorDocument::OnNewDocument()
{
    return true;
}

bool CZorDocument::OnOpenDocument(const QString& path)
{
    zor::WaitCursor wait;
    zor::IUiPort& ui = zor::UiPort();
    ui.SetMainWindowTitle(titleBeforeDash(ui.MainWindowTitle()) + QStringLiteral(" - ") + zor::FileNameOf(path));
    return OpenDatabase(path);
}

void CZorDocument::OnCloseDocument()
{
    m_bClosing = true;
    // The base closes the views and deletes the document: no member is used afterwards.
    CDocument::OnCloseDocument();
    zor::IUiPort& ui = zor::UiPort();
    const QString title = ui.MainWindowTitle();
    if (title.contains(u'-'))
        ui.SetMainWindowTitle(titleBeforeDash(title));
}

bool CZorDocument::OpenDatabase(const QString& path)
{
    return OpenFile(path).opened;
}

CZorDocument::OpenOutcome CZorDocument::OpenFile(const QString& path)
{
    CloseDatabase();
    OpenOutcome outcome;
    CFileUpgrade opener(this);
    int status = 0;
    CDaoDatabase* db = opener.Open(path, status);
    if (!db) {
        outcome.engineError = opener.EngineError();
        return outcome;
    }
    m_strDBPath = path;
    m_pDB = db;
    m_pDB->SetChangeSink(m_updates.Sink());
    m_strFileName = zor::FileNameOf(path);
    outcome.opened = true;
    return outcome;
}

CDaoDatabase* CZorDocument::OpenTmpDb(const QString& path, int& status, bool upgrade, bool readOnly)
{
    return CFileUpgrade(this).Open(path, status, upgrade, readOnly);
}

bool CZorDocument::IsReadOnly() const
{
    return m_pDB && m_pDB->IsOpen() && !m_pDB->CanUpdate();
}

void CZorDocument::CloseDatabase()
{
    if (m_pTourneySet) {
        if (m_pTourneySet->IsOpen())
            m_pTourneySet->Close();
        delete m_pTourneySet;
        m_pTourneySet = nullptr;
    }
    if (m_pDB) {
        m_pDB->SetChangeSink(nullptr);
        m_updates.DropChanges();
        if (m_pDB->IsOpen())
            m_pDB->Close();
        delete m_pDB;
        m_pDB = nullptr;
    }
}

long CZorDocument::ModifyHint(CViewBase*, long hint)
{
    return hint;
}

std::unique_ptr<ISwissRounds> CZorDocument::NewSwissRounds()
{
    return nullptr;
}

void CZorDocument::SetTourneySet(CTourneySet* set)
{
    if (set == m_pTourneySet)
        return;
    delete m_pTourneySet;
    m_pTourneySet = set;
}

CTourneySet* CZorDocument::OpenTourneySet()
{
    auto* set = new CTourneySet(this, m_pDB);
    SetTourneySet(set);
    set->Open();
    m_nTourneyKind =
        !set->IsEOF() && !set->IsFieldNull(&set->m_TourneyKind) ? int(set->m_TourneyKind) : TOURNEY_KIND_NONE;
    return set;
}

VersionInfo CZorDocument::GetTourneyFileVersion(CTourneySet* set)
{
    if (!set)
        set = m_pTourneySet;
    if (!onRecord(set))
        return VersionInfo();
    const int kind = set->IsFieldNull(&set->m_TourneyKind) ? 0 : int(set->m_TourneyKind);
    return VersionInfo::Parse(set->m_Version, kind);
}

void CZorDocument::SetSwitzerRules(int rules)
{
    if (!m_pTourneySet)
        return;
    m_pTourneySet->Edit();
    m_pTourneySet->m_SwitzerRules = rules;
    m_pTourneySet->Update();
}

int CZorDocument::GetTeamKind() const
{
    if (!onRecord(m_pTourneySet) || m_pTourneySet->IsFieldNull(&m_pTourneySet->m_TeamKind))
        return 0;
    return int(m_pTourneySet->m_TeamKind);
}

void CZorDocument::SetTourneyKind(int kind)
{
    m_nTourneyKind = kind;
    if (!m_pTourneySet)
        return;
    m_pTourneySet->Edit();
    m_pTourneySet->m_TourneyKind = kind;
    m_pTourneySet->Update();
}

void CZorDocument::SetTeamKind(int kind)
{
    if (!m_pTourneySet)
        return;
    m_pTourneySet->Edit();
    m_pTourneySet->m_TeamKind = kind;
    m_pTourneySet->Update();
}

int CZorDocument::GetTablesPerMatch() const
{
    if (!onRecord(m_pTourneySet) || m_pTourneySet->IsFieldNull(&m_pTourneySet->m_TablesPerMatch))
        return 1;
    return m_pTourneySet->m_TablesPerMatch > 0 ? int(m_pTourneySet->m_TablesPerMatch) : 1;
}

void CZorDocument::SetTablesPerMatch(int tables)
{
    if (!m_pTourneySet)
        return;
    m_pTourneySet->Edit();
    m_pTourneySet->m_TablesPerMatch = tables;
    m_pTourneySet->Update();
}

void CZorDocument::AnnounceChange(long hint, const CHintObject* object, CViewBase* sender, bool othersOnly)
{
    m_updates.AnnounceChange(hint, object, sender, othersOnly);
}

void CZorDocument::RefreshAfterFailedCommand()
{
    // The command's transaction rolled back as the error left it; an open one
    // here is a guard kept beyond its command and would hold the write lock.
    if (m_pDB && m_pDB->IsOpen() && m_pDB->InTransaction())
        qCritical("a failed command left a transaction open on %s", qUtf8Printable(m_strDBPath));
    // Rows a list changed before the write failed go back to what the file holds, and a write refused on a
    // moved basis shows what moved: the game lists and the time plan refill on games and results, the lists
    // of players, classes, competitions, clubs and teams on their own kind's word (as when a view of their
    // kind on another computer wrote). Never the entrant words: they would reload views that hold unsaved
    // work (a draw not taken over).
    constexpr long kRowsShown = hint::Games | hint::Results | hint::sender::Players | hint::sender::Classes |
                                hint::sender::Competitions | hint::sender::Clubs | hint::sender::Teams;
    try {
        if (m_pTourneySet && m_pTourneySet->IsOpen())
            m_pTourneySet->Requery();
        UpdateAllViews(nullptr, kRowsShown, nullptr);
    } catch (const CDaoException&) {
        // The file cannot be read either: the views keep what they show, the user has been told.
    }
}

void CZorDocument::ReplayUpdate(const QString& command)
{
    const CUpdateCommand::Parsed parsed = CUpdateCommand::Parse(command);
    if ((parsed.hint & hint::Configuration) && m_pTourneySet && m_pTourneySet->IsOpen())
        m_pTourneySet->Requery();
    if (parsed.name != 0 || parsed.subname != 0) {
        CHintObject hintObject(parsed.name, parsed.subname);
        UpdateAllViews(nullptr, parsed.hint, &hintObject);
    } else {
        UpdateAllViews(nullptr, parsed.hint, nullptr);
    }
}
