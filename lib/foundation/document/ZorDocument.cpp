#include "foundation/document/ZorDocument.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"
#include "foundation/net/ChannelHost.h"
#include "foundation/net/UpdateCommand.h"
#include "foundation/sets/DaoErrorDisplay.h"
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
    CloseDatabase();
    CDaoDatabase* db = OpenTmpDb(path, m_nOpenStatus);
    if (!db)
        return false;
    m_strDBPath = path;
    m_pDB = db;
    m_pDB->SetChangeSink(&m_commitSink);
    m_strFileName = zor::FileNameOf(path);
    return true;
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
        dropChanges();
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

VersionInfo CZorDocument::GetTourneyFileVersion(CDaoDatabase* db)
{
    // Only the two fields are read, so a table of any older structure answers.
    CDaoRecordset rs(db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Configuration]"));
    if (rs.IsEOF())
        return VersionInfo();
    bool hasKind = false;
    for (int i = 0; i < rs.GetFieldCount() && !hasKind; ++i) {
        CDaoFieldInfo info;
        rs.GetFieldInfo(i, info);
        hasKind = info.m_strName.compare(QLatin1String("TourneyKind"), Qt::CaseInsensitive) == 0;
    }
    const COleVariant version = rs.GetFieldValue(QStringLiteral("Version"));
    const COleVariant kind = hasKind ? rs.GetFieldValue(QStringLiteral("TourneyKind")) : COleVariant::Null();
    return VersionInfo::Parse(version.IsNull() ? QString() : version.ToString(),
                              kind.IsNull() ? 0 : int(kind.ToLong()));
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

void CZorDocument::HoldUpdates()
{
    ++m_nUpdateHolds;
}

void CZorDocument::ReleaseUpdates(bool publish)
{
    if (m_nUpdateHolds == 0 || --m_nUpdateHolds > 0)
        return;
    const bool held = m_bHeldUpdate;
    const long hint = m_nHeldHint;
    m_bHeldUpdate = false;
    m_nHeldHint = 0;
    if (publish && held)
        ExecUpdateAllViews(nullptr, hint);
}

void CZorDocument::PublishHeldUpdates()
{
    if (m_nUpdateHolds == 0 || !m_bHeldUpdate)
        return;
    const long hint = m_nHeldHint;
    m_bHeldUpdate = false;
    m_nHeldHint = 0;
    const int holds = m_nUpdateHolds;
    m_nUpdateHolds = 0;
    try {
        ExecUpdateAllViews(nullptr, hint);
    } catch (...) {
        m_nUpdateHolds = holds;
        throw;
    }
    m_nUpdateHolds = holds;
}

void CZorDocument::ExecUpdateAllViews(CViewBase* sender, long hint, CObject* hintObject, bool othersOnly)
{
    if (m_nUpdateHolds > 0) {
        m_bHeldUpdate = true;
        m_nHeldHint |= hint;
        return;
    }
    if (hint != 0 && !othersOnly)
        UpdateAllViews(sender, hint, hintObject);
    // Also a hint word of 0 goes out: the other instances refresh every view.
    if (IChannelHost* channel = zor::ChannelHost(); channel && channel->CanReceive())
        channel->PublishUpdate(ConstructUpdateCommand(ModifyHint(sender, hint), hintObject));
}

void CZorDocument::AnnounceChange(long hint, const CHintObject* object, CViewBase* sender)
{
    if (!m_announcedBefore) {
        m_announcedBefore = true;
        m_announcedSender = sender;
        m_announcedWithObject = object != nullptr;
        m_announcedObject = object ? *object : CHintObject();
    } else {
        // Views that sent one part must hear the others: no sender unless all agree.
        if (m_announcedSender != sender)
            m_announcedSender = nullptr;
        if (object || m_announcedWithObject)
            m_announcedObject.Join(object ? *object : CHintObject());
        m_announcedWithObject = m_announcedWithObject || object;
    }
    if (m_pDB && m_pDB->GetChangeSink() == &m_commitSink)
        CDaoTransaction::Announce(m_pDB, hint);
    else
        deliverChanges(hint);
}

void CZorDocument::deliverChanges(long hint)
{
    CHintObject object = m_announcedObject;
    const bool withObject = m_announcedWithObject;
    CViewBase* sender = m_announcedSender;
    dropChanges();
    // The write is committed: a view that fails to re-read must not make it look undone (and retried).
    try {
        ExecUpdateAllViews(sender, hint, withObject ? &object : nullptr);
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
    }
}

void CZorDocument::dropChanges()
{
    m_announcedBefore = false;
    m_announcedWithObject = false;
    m_announcedSender = nullptr;
    m_announcedObject.Init();
}

void CZorDocument::ExecUpdateAllViews(const QString& command)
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

QString CZorDocument::ConstructUpdateCommand(long hint, CObject* hintObject) const
{
    const auto* names = dynamic_cast<const CHintObject*>(hintObject);
    return CUpdateCommand::Construct(m_strDBPath, hint, names != nullptr, names ? names->name : 0,
                                     names ? names->subname : 0);
}

QString CZorDocument::LooserListCriteria(long id)
{
    // The list holds "id;" per competition; an item is the whole text between separators.
    return QStringLiteral("(LooserCompIDList = '%1' Or LooserCompIDList Like '%1;*' Or "
                          "LooserCompIDList Like '*;%1' Or LooserCompIDList Like '*;%1;*')")
        .arg(id);
}

QString CZorDocument::FeederCriteria(long id)
{
    return QStringLiteral("NextCompID = %1 Or %2").arg(QString::number(id), LooserListCriteria(id));
}
