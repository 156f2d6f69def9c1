#include "ImportCommand.h"

#include "ExchangeHost.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/FileStamp.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/ZorSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/import-reliability.h"

#include <optional>

namespace {
constexpr int kShownNotes = 30;

// Hints of the import are held until the operation is decided.
class CHeldUpdates
{
public:
    explicit CHeldUpdates(CZorDocument* doc) : m_pDoc(doc) { m_pDoc->Updates().HoldUpdates(); }
    ~CHeldUpdates()
    {
        if (!m_released)
            m_pDoc->Updates().ReleaseUpdates(false);
    }
    void Release(bool publish)
    {
        m_released = true;
        m_pDoc->Updates().ReleaseUpdates(publish);
    }

private:
    CZorDocument* m_pDoc;
    bool m_released = false;
};

// The database's wait for another instance's write lock, set for one scope.
class CLockWait
{
public:
    CLockWait(CDaoDatabase* db, int ms) : m_db(db), m_prev(db->GetConnection().BeginWait())
    {
        m_db->SetTransactionWait(ms);
    }
    ~CLockWait()
    {
        if (m_db->IsOpen())
            m_db->SetTransactionWait(m_prev);
    }

private:
    CDaoDatabase* m_db;
    int m_prev;
};

}  // namespace

CImportCommand::CImportCommand(CZorDocument* doc, IExchangeHost& host, Backup backup)
    : m_pDoc(doc), m_host(host), m_backup(backup)
{}

int CImportCommand::Run(const Step& plan, const Step& write)
{
    m_started = false;
    const zor::dao::FileStamp atBackup = zor::dao::FileStamp::Of(m_pDoc->GetDatabase());
    if (m_backup == Backup::RestoreOnFailure && !m_host.CreateBackup())
        return 0;

    QStringList notes;
    int result = 0;
    {
        CHeldUpdates updates(m_pDoc);
        try {
            result = runInTransaction(plan, write, notes);
        } catch (const CDaoException& e) {
            result = 0;
            DisplayDaoException(&e);
        }
        updates.Release(result != 0);
    }
    if (result == 0) {
        // An import that never got the write lock has changed nothing; a caller that
        // wrote before it (the backup made first) has its writes undone by the restore.
        if ((m_backup == Backup::RestoreOnFailure && m_started) || m_backup == Backup::MadeBefore)
            undo(atBackup);
        return 0;
    }
    ShowNotes(notes);
    return result;
}

int CImportCommand::runInTransaction(const Step& plan, const Step& write, QStringList& notes)
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    // Nested in an outer operation, that operation owns the lock and the retry.
    const bool nested = db->InTransaction();
    CLockWait wait(db, m_lockWaitMs);
    // The plan's and the write's new keys in one block: the computer's number read once per import.
    const CZorSet::ComputerNumberHold computerNumber;
    int planRounds = 0;
    int replans = 0;
    bool planAgain = false;
    for (int attempt = 1;; ++attempt) {
        // Read and ask first, without the lock.
        const bool planned = plan && !nested && (planRounds < kPlanRounds || planAgain);
        planAgain = false;
        zor::dao::FileStamp atPlan;
        if (planned) {
            ++planRounds;
            atPlan = zor::dao::FileStamp::Of(db);
            QStringList planNotes;
            if (!plan(planNotes))
                return 0;
        }
        // Another instance holding the write lock past the wait: the engine's error ends the import.
        std::optional<CDaoTransaction> trans;
        trans.emplace(db);
        // Another instance wrote while the plan was read: read again, still without the lock.
        if (planned && planRounds < kPlanRounds && !zor::dao::FileStamp::Of(db).SameCommits(atPlan)) {
            trans.reset();
            --attempt;
            continue;
        }
        m_started = true;
        notes.clear();
        try {
            const int result = write(notes);
            if (result == kPlanAgain) {
                // The file changed after the plan: nothing of this write stays.
                trans.reset();
                if (!plan || nested || ++replans > kAttempts)
                    return 0;
                planAgain = true;
                --attempt;
                continue;
            }
            if (result != 0)
                trans->Commit();
            return result;
        } catch (const CDaoException& e) {
            // A lock met inside: everything is rolled back (the guard goes) and
            // the import runs again from what the file now holds.
            if (e.GetEngineError() != zor::dao::errLocked || nested || attempt >= kAttempts)
                throw;
        }
    }
}

void CImportCommand::undo(const zor::dao::FileStamp& atBackup)
{
    // The rollback has undone the import; a backup restored now also takes
    // back what other instances stored since it was made.
    if (!m_host.HasImportBackup()) {
        AfxMessageBox(IDS_IMPORT_CANCELLED_NO_BACKUP, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The import's own writes are rolled back: only other instances' commits count.
    if (!zor::dao::FileStamp::Of(m_pDoc->GetDatabase()).SameCommits(atBackup)) {
        if (AfxMessageBox(IDS_IMPORT_RESTORE_OVER_OTHERS, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
    } else {
        AfxMessageBox(IDS_IMPORT_CANCELLED_RESTORED, MB_OK | MB_ICONEXCLAMATION);
    }
    m_host.RestoreBackup();
}

void CImportCommand::ShowNotes(const QStringList& notes)
{
    if (notes.isEmpty())
        return;
    QStringList shown = notes.mid(0, kShownNotes);
    if (notes.size() > kShownNotes)
        shown << zor::FormatString(IDS_IMPORT_MORE_NOTES, int(notes.size() - kShownNotes));
    AfxMessageBox(zor::FormatString(IDS_IMPORT_NOTES, shown.join(QLatin1Char('\n'))), MB_OK | MB_ICONINFORMATION);
}
