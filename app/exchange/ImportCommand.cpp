#include "ImportCommand.h"

#include "ExchangeHost.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

namespace {
constexpr int kShownNotes = 30;

// Hints of the import are held until the operation is decided.
class CHeldUpdates
{
public:
    explicit CHeldUpdates(CZorDocument* doc) : m_pDoc(doc) { m_pDoc->HoldUpdates(); }
    ~CHeldUpdates()
    {
        if (!m_released)
            m_pDoc->ReleaseUpdates(false);
    }
    void Release(bool publish)
    {
        m_released = true;
        m_pDoc->ReleaseUpdates(publish);
    }

private:
    CZorDocument* m_pDoc;
    bool m_released = false;
};

}  // namespace

CImportCommand::CImportCommand(CZorDocument* doc, IExchangeHost& host, Backup backup)
    : m_pDoc(doc), m_host(host), m_backup(backup)
{
}

int CImportCommand::Run(const std::function<int(QStringList& notes)>& import)
{
    if (m_backup == Backup::RestoreOnFailure && !m_host.CreateBackup())
        return 0;

    QStringList notes;
    int result = 0;
    {
        CHeldUpdates updates(m_pDoc);
        try {
            CDaoTransaction trans(m_pDoc->GetDatabase());
            result = import(notes);
            if (result != 0)
                trans.Commit();
        } catch (const CDaoException& e) {
            result = 0;
            DisplayDaoException(&e);
        }
        updates.Release(result != 0);
    }
    if (result == 0) {
        if (m_backup == Backup::RestoreOnFailure) {
            AfxMessageBox(IDS_IMPORT_CANCELLED_RESTORED, MB_OK | MB_ICONEXCLAMATION);
            m_host.RestoreBackup();
        }
        return 0;
    }
    ShowNotes(notes);
    return result;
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
