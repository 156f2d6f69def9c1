/*
 * Opens, saves and closes a tournament document and keeps the current program's list of such
 * documents. Opening turns an older file into a .zorx one before the base class opens it.
 * OpenDatabase makes sure that there is a tournament record, reads the tournament kind from it
 * into m_nTourneyKind, derives the document kind from both and then announces the file on the
 * network channel. Closing withdraws that announcement, leaves the list and lets the base end the
 * document, so what is needed later has to be moved into locals first.
 */
#include "document/ZorDoc.h"
#include "ResourceIds.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "dao/DaoException.h"
#include "dao/DaoFileCopy.h"
#include "dao/DaoTransaction.h"
#include "document/DocServices.h"
#include "document/Services.h"
#include "foundation/document/SwissRounds.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "foundation/lists/TTClubList.h"
#include "foundation/net/ChannelHost.h"
#include "foundation/net/NetMessage.h"
#include "foundation/net/UdpCommunication.h"
#include "foundation/lists/TTRegionList.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/sets/TourneySet.h"
#include "runtime/Program.h"
#include "runtime/SystemErrors.h"
#include "strings/StringUtil.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <filesystem>
#include <utility>

namespace {

// The program's documents in the order they were made; the last one is the
// current document. A document holds on to the list it joined only weakly: it
// may end after the program that it was made in.
struct OpenDocuments
{
    static constexpr zor::ProgramState kState = zor::ProgramState::OpenDocuments;
    std::shared_ptr<QList<CZorDoc*>> list = std::make_shared<QList<CZorDoc*>>();
};

QList<CZorDoc*>& openDocuments()
{
    return *zor::CProgram::Current().Own<OpenDocuments>().list;
}

bool onRecord(const CTourneySet* set)
{
    // The order of the tests matters: the pointer is checked before it is used, and the position
    // is asked for only on an open set.
    return set && set->IsOpen() && !set->IsEOF() && !set->IsBOF();
}

void sendOnChannel(const QString& text)
{
    // Does nothing when there is no channel or it cannot receive, so callers need no check of
    // their own.
    if (IChannelHost* channel = zor::ChannelHost(); channel && channel->CanReceive())
        channel->GetUdpCommunication()->Send(text);
}

// This computer's name as the channel's identity ("computer/pid") gives it,
// so that a process started here recognises itself as the receiver.
QString ownComputer()
{
    IChannelHost* host = zor::ChannelHost();
    const QString identity = host ? host->GetUdpCommunication()->GetIdentity() : QString();
    // "pc7/4120" gives "pc7". Without a slash indexOf returns -1, and left then returns the whole
    // text, so an empty identity stays empty.
    return identity.left(identity.indexOf(QLatin1Char('/')));
}

// A free name beside path for a file that replaces it once it is complete.
QString freeNameBeside(const QString& path)
{
    // For "cup.zorx" it tries "cup.zorx.new1", then ".new2" and so on. The name lies in the same
    // folder, so the finished file can take the target's place by a rename.
    for (int n = 1;; ++n) {
        const QString candidate = path + QStringLiteral(".new%1").arg(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

}  // namespace

// Uses the given services, or makes and owns a set when none are given. m_services points into
// m_ownServices in that case, so m_ownServices has to be declared before it in the class.
CZorDoc::CZorDoc(CServices* services)
    : m_ownServices(services ? nullptr : std::make_unique<CServices>()),
      m_services(services ? services : m_ownServices.get()),
      m_openDocuments(zor::CProgram::Current().Own<OpenDocuments>().list)
{
    openDocuments().append(this);
}

CZorDoc::~CZorDoc()
{
    FreeClubLists();
    FreeRegionLists();
    RemoveFromOpenDocuments();
}

CZorDoc* CZorDoc::GetCurrent()
{
    return openDocuments().isEmpty() ? nullptr : openDocuments().constLast();
}

CZorDoc* CZorDoc::GetActive()
{
    // The open documents share the program's services, which know the active window.
    CZorDoc* current = GetCurrent();
    return current ? current->Services().Shell().GetActiveDocument() : nullptr;
}

void CZorDoc::RemoveFromOpenDocuments()
{
    // The list is reached through the weak pointer and not through the current program, which may
    // be a different one by now. A second call is harmless, as removeAll finds nothing; closing
    // and the destructor both come here.
    if (const auto documents = m_openDocuments.lock())
        documents->removeAll(this);
}

bool CZorDoc::IsModified()
{
    return CZorDocument::IsModified();
}

void CZorDoc::SetModifiedFlag(bool modified)
{
    CZorDocument::SetModifiedFlag(modified);
}

// Opens a file, converting .zor and .zorm to .zorx first. In merge mode the path goes to the shell
// services instead and no conversion is made here. False means that the user declined or a step
// failed.
bool CZorDoc::OnOpenDocument(const QString& path)
{
    CRegistry reg;
    m_nBackupBeforeImport = int(reg.GetProfileInt(QStringLiteral("Backup"), QStringLiteral("BackupBeforeImport"), 1));

    IShellServices& services = Services().Shell();
    if (services.IsMergeMode())
        return services.MergeTournamentFiles(this, path);

    // A path without a dot has an empty extension and goes straight to the base class, so past the
    // check below dot is a valid position.
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : path.mid(dot);
    if (extension != QLatin1String(".zor") && extension != QLatin1String(".zorm"))
        return CZorDocument::OnOpenDocument(path);

    zor::WaitCursor wait;
    QString newPath = path.left(dot) + QStringLiteral(".zorx");
    // Rows must never go into a file that already holds a tournament: an
    // existing target is replaced only by a finished conversion.
    QString replaced;
    // "cup.zor" becomes "cup.zorx" beside it. If that name is taken, the user may choose another
    // target; "old.zorx" that exists is then converted as "old.zorx.new1" and renamed over it at
    // the end.
    if (QFileInfo::exists(newPath)) {
        const QString question = zor::FormatString(IDS_CONVERT_TARGET_EXISTS, zor::FileNameOf(path));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        zor::FileDialogRequest request;
        request.open = false;
        request.title = zor::LoadString(IDS_CONVERT_TITLE);
        request.filter = zor::LoadString(IDS_FILTER_TOURNEY);
        request.defaultExt = QStringLiteral("zorx");
        request.initialDir = services.GetDefaultFolder();
        request.confirmOverwrite = true;
        QString chosen;
        unsigned error = 0;
        if (!zor::UiPort().GetFileName(request, chosen, error)) {
            // Error 0 means that the dialog was cancelled, which needs no message.
            if (error != 0)
                AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error));
            return false;
        }
        const QFileInfo target(chosen);
        // Choosing the source itself as the target is refused, since the conversion reads from it.
        // Canonical paths also catch another spelling or a link; they are empty for a missing
        // file, hence the test for existence.
        if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(path).canonicalFilePath() && target.exists()) {
            DisplayLastError(ERROR_SHARING_VIOLATION);
            return false;
        }
        if (target.exists()) {
            if (!target.isFile() || !target.isWritable()) {
                DisplayLastError(target.isDir() ? ERROR_ACCESS_DENIED : zor::FileOpenErrorCode(chosen));
                return false;
            }
            replaced = chosen;
            newPath = freeNameBeside(chosen);
        } else {
            newPath = chosen;
        }
    }

    if (!ConvertDatabase(path, newPath, false))
        return false;
    if (!replaced.isEmpty()) {
        // The return value is an error code, with 0 for success. This has to succeed before the
        // rename; on failure the converted file is removed and the chosen target is not replaced.
        if (const unsigned long stale = zor::dao::RemoveStaleCompanions(replaced)) {
            QFile::remove(newPath);
            DisplayLastError(stale);
            return false;
        }
        std::error_code error;
        // The rename puts the finished file in the place of the existing one in a single step. The
        // overload with an error code reports a failure without throwing, so the converted file
        // can be cleaned up below.
        std::filesystem::rename(QFile::encodeName(newPath).toStdString(), QFile::encodeName(replaced).toStdString(),
                                error);
        if (error) {
            QFile::remove(newPath);
            DisplayLastError(zor::SystemErrorFromErrno(error.value()));
            return false;
        }
        newPath = replaced;
    }
    if (!CZorDocument::OnOpenDocument(newPath))
        return false;
    // The document was opened from the converted file, so its path must name that one and not the
    // path passed in.
    SetPathName(newPath);
    return true;
}

bool CZorDoc::OpenDatabase(const QString& path)
{
    if (const OpenOutcome outcome = OpenFile(path); !outcome.opened) {
        // The engine's message has been shown; a refused file often has an outside cause.
        if (outcome.engineError == zor::dao::errCannotOpen)
            AfxMessageBox(zor::LoadString(IDS_ACCESS_REFUSED) + QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1),
                          MB_OK, IDS_ACCESS_REFUSED);
        return false;
    }

    CRegistry reg;
    m_nStartTimeFormat = int(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("StartTimeFormat"), 2));
    if (m_nStartTimeFormat < 0)
        m_nStartTimeFormat = 2;

    // A file the upgrade could not bring up to date (or a damaged one) fails
    // here with its message; nothing is thrown out of the opening.
    CTourneySet* set = nullptr;
    try {
        set = OpenTourneySet();
        if (!set->IsEOF()) {
            // Files below version 11.6 get their sums recalculated. This needs the set to be on a
            // record, which the test for the end has just shown.
            const VersionInfo version = GetTourneyFileVersion();
            if (version.IsBelow(11, 6))
                RecalculateFinishedSums();
        } else {
            AddFirstTourneyRecord();
        }
    } catch (const CDaoException& e) {
        DisplayDaoException(&e);
        // The database is open by now, so it has to be closed again before the failure is reported
        // to the caller.
        CloseDatabase();
        return false;
    }

    // Has to come before DetermineDocKind, which reads this member. A missing record or a null
    // field gives TOURNEY_KIND_NONE.
    m_nTourneyKind =
        onRecord(set) && !set->IsFieldNull(&set->m_TourneyKind) ? int(set->m_TourneyKind) : TOURNEY_KIND_NONE;
    SetDocKind(DetermineDocKind());
    NoteBackups();
    AnnounceOnNetwork();
    return true;
}

void CZorDoc::RecalculateFinishedSums()
{
    CTourneySet* set = GetTourneySet();
    // Runs before OpenDatabase sets the kind, so the member is filled here for the services that
    // receive this document.
    m_nTourneyKind = set->IsFieldNull(&set->m_TourneyKind) ? TOURNEY_KIND_NONE : int(set->m_TourneyKind);
    IMatchAdminServices& services = Services().MatchAdmin();
    CCompetitionsSet competitions(this, m_pDB);
    competitions.m_strFilter = QStringLiteral("Status = %1").arg(COMP_STATUS_FINISHED);
    competitions.Open();
    for (; !competitions.IsEOF(); competitions.MoveNext()) {
        // A null play mode is replaced by -1, so the value lying in the member is not taken for a
        // real one.
        const int playMode = competitions.IsFieldNull(&competitions.m_PlayMode) ? -1 : competitions.m_PlayMode;
        if (playMode != PLAY_MODE_KO && playMode != PLAY_MODE_DOUBLE_KO)
            continue;
        CSubCompetitionsSet subs(this, m_pDB);
        subs.m_strFilter = QStringLiteral("CompID = %1").arg(competitions.m_ID);
        // Sorting by FirstPlace puts the subcompetition with the lowest first place at the front,
        // and that one alone is calculated; the set is not moved on.
        subs.m_strSort = QStringLiteral("FirstPlace");
        subs.Open();
        if (!subs.IsEOF())
            services.CalcSumOfResults(this, subs.m_ID, playMode, 0);
    }
}

void CZorDoc::AddFirstTourneyRecord()
{
    // Two instances may open a fresh copy of the template at the same moment:
    // the check and the insert share one transaction, which waits for the
    // other's write lock at its start and then finds the other's record.
    CTourneySet* set = GetTourneySet();
    const COleDateTime today(QDate::currentDate());
    CDaoTransaction::RunWithRetries(m_pDB, [&](CDaoTransaction&) {
        try {
            // Reads again inside the transaction, because a record from the other instance may
            // have arrived since the set was opened. A retry runs this body anew and so repeats
            // the check.
            set->Requery();
            if (set->IsEOF()) {
                set->AddNew();
                set->SetValue(set->m_TourneyTitle, zor::LoadString(IDS_TOURNEY_TITLE));
                set->SetValue(set->m_TourneySubTitle, zor::LoadString(IDS_TOURNEY_SUBTITLE));
                set->SetValue(set->m_TourneyCity, zor::LoadString(IDS_TOURNEY_CITY));
                set->SetValue(set->m_TourneyYear, QString::number(today.GetYear()).rightJustified(4, u'0'));
                set->SetValue(set->m_TourneyStartDate, today);
                set->SetValue(set->m_TourneyEndDate, today);
                set->SetValue(set->m_TourneyKind, 0);
                set->Update();
            }
        } catch (const CDaoException&) {
            // Ends the pending AddNew so that the set can be used again. An error from this
            // cleanup is swallowed, and the throw below passes on the first exception, which the
            // retry logic and OpenDatabase get to see.
            try {
                set->CancelUpdate();
            } catch (const CDaoException&) {}
            throw;
        }
    });
    // Puts the set on the stored record, whichever instance wrote it; OpenDatabase reads the kind
    // from it next.
    set->Requery();
}

int CZorDoc::DetermineDocKind()
{
    CTourneySet* set = GetTourneySet();
    if (!onRecord(set))
        return DOC_KIND_ORDINARY;
    // An individual tournament with both words in its titles is settled inside this branch, and
    // its tournament type is not looked at.
    if (m_nTourneyKind == TOURNEY_KIND_INDIVIDUAL &&
        zor::MakeLower(set->m_TourneyTitle).contains(QLatin1String("mini")) &&
        zor::MakeLower(set->m_TourneySubTitle).contains(QLatin1String("entscheid"))) {
        CClassesSet classes(this, m_pDB);
        classes.Open();
        if (classes.IsEOF())
            return DOC_KIND_MINI_CHAMPIONSHIP;
        // One class with another group code is enough to make the tournament ordinary: codes 10,
        // 11 count as a mini championship, codes 10, 11, 3 do not. A file without classes counts
        // as one, too.
        const bool other = classes.FindFirst(
            QStringLiteral("GroupCode <> %1 And GroupCode <> %2").arg(QString::number(10), QString::number(11)));
        return other ? DOC_KIND_ORDINARY : DOC_KIND_MINI_CHAMPIONSHIP;
    }
    const QString& type = set->m_TourneyType;
    if (type == QStringLiteral("offenes Turnier"))
        return DOC_KIND_OPEN;
    if (type == QStringLiteral("weiterführendes Turnier"))
        return DOC_KIND_ADVANCING;
    // This type and the next are compared by their beginning, so text after it does not matter;
    // the two above have to match in full.
    if (type.startsWith(QStringLiteral("BTTV Bavarian TT-Race")))
        return DOC_KIND_TT_RACE;
    if (type.startsWith(QStringLiteral("BTTV Junior-Race")))
        return DOC_KIND_JUNIOR_RACE;
    return DOC_KIND_ORDINARY;
}

void CZorDoc::AnnounceOnNetwork()
{
    IChannelHost* host = zor::ChannelHost();
    if (!host || !host->CanReceive())
        return;
    CUdpCommunication* channel = host->GetUdpCommunication();

    QString own, other;
    if (!channel->CheckComputerNumber(own, other)) {
        const QString question = zor::FormatString(IDS_SAME_COMPUTER_NUMBER, own, other);
        // After a yes the number is checked once more, as the clash may have been resolved while
        // the question was open. An automatic number is fetched only if it still exists, and a
        // result below 1 leaves the setting unchanged.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES && !channel->CheckComputerNumber(own, other)) {
            const int number = channel->AutoComputerNumber();
            if (number >= 1) {
                CRegistry reg;
                reg.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), number);
                channel->Send(QStringLiteral("ComputerNum -compnum %1").arg(number));
            }
        }
    }

    MonitorInfo info;
    Services().Shell().FillMonitorInfo(info);
    // The file path in this message is the one that OnCloseDocument sends with DelMonInfo to
    // withdraw it.
    channel->Send(CNetMessage(QStringLiteral("SetMonInfo"))
                      .AddQuoted(QStringLiteral("-file"), m_strDBPath)
                      .Add(QStringLiteral("-moncnt"), info.monitorCount)
                      .Add(QStringLiteral("-monitor"), info.monitor)
                      .Add(QStringLiteral("-active"), info.active)
                      .Add(QStringLiteral("-intval"), info.interval)
                      .Add(QStringLiteral("-view"), info.view)
                      .Add(QStringLiteral("-show"), info.show)
                      .AddQuoted(QStringLiteral("-idlist"), info.idList)
                      .Add(QStringLiteral("-select"), info.select)
                      .Add(QStringLiteral("-afterend"), info.afterEnd)
                      .Text());
}

void CZorDoc::OnCloseDocument()
{
    zor::WaitCursor wait;
    // Sent first, while m_strDBPath can still be read.
    sendOnChannel(CNetMessage(QStringLiteral("DelMonInfo")).AddQuoted(QStringLiteral("-file"), m_strDBPath).Text());
    RemoveFromOpenDocuments();
    // The base deletes the document: no member is used afterwards, and
    // services the document owns and its monitor processes live on here until the end.
    std::unique_ptr<CServices> own = m_bAutoDelete ? std::move(m_ownServices) : nullptr;
    // The reference stays valid after the base call: services owned by the document are held by
    // the local pointer when it deletes itself, and others are not the document's to destroy. The
    // process list is moved out for the same reason.
    IShellServices& services = m_services->Shell();
    QList<qint64> processes = std::exchange(m_monitorProcesses, {});
    CZorDocument::OnCloseDocument();

    if (services.HasMainFrame())
        services.LoadViewToolBar(IDR_MAINFRAME);
    if (!processes.isEmpty()) {
        const QString computer = ownComputer();
        while (!processes.isEmpty()) {
            const qint64 pid = processes.takeLast();
            // Each process is addressed as computer/pid, for example "-rec pc7/4120". The pause
            // after the loop happens just when there were processes to end.
            sendOnChannel(QStringLiteral("ExitProcess -rec %1/%2").arg(computer, QString::number(pid)));
        }
        services.Pause(1000);
    }
    services.ShowStartupWindow();
}

// Writes the form's values into the tournament record. Without a form view nothing is written and
// true is returned. An exception leaves the modified flag as it was, because it is cleared after
// the update.
bool CZorDoc::DoFileSave()
{
    auto* form = GetView<ITourneyFormView>();
    if (!form)
        return true;
    if (CTourneySet* set = form->GetTourneyRecordset()) {
        try {
            set->Edit();
        } catch (const CDaoException& e) {
            // The document changed the record since the view read it: the set
            // now shows the stored values, and the form's values go over them.
            if (e.GetEngineError() != zor::dao::errDataChanged)
                throw;
            // The second Edit starts from the values now stored; any other engine error goes on to
            // the caller.
            set->Edit();
        }
        set->SetValue(set->m_TourneyKind, m_nTourneyKind);
        // Must stand between Edit and Update, since it moves the form's input into the set's
        // fields.
        form->UpdateData(true);
        set->Update();
    }
    SetModifiedFlag(false);
    return true;
}

long CZorDoc::ModifyHint(CViewBase* sender, long hint)
{
    // The sender's bit is added to the hint without touching the others: hint 0x10 with sender bit
    // 0x01 gives 0x11. Without a sender the hint stays as it is.
    return sender ? hint | sender->SenderBit() : hint;
}

std::unique_ptr<ISwissRounds> CZorDoc::NewSwissRounds()
{
    // The factory may be unset, so callers have to be ready for a null result; otherwise they own
    // the object returned.
    return m_services->swissRounds ? m_services->swissRounds(this) : nullptr;
}
