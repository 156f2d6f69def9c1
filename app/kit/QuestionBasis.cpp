/*
 * Guards a write that follows a question by comparing what the question rested on with what the
 * file holds when the write runs. A basis joins the texts of its readers and keeps them; Holds()
 * reads them afresh and compares. The write helpers check this inside the transaction, and on a
 * mismatch roll back first and only then let the run tell the user. A CBasisRun shared by several
 * writes limits that to one message.
 */
#include "kit/QuestionBasis.h"

#include "dao/DaoTransaction.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/meanwhile.h"

#include <utility>

namespace zor::kit {

CQuestionBasis::CQuestionBasis(Reader read)
{
    Add(std::move(read));
}

CQuestionBasis::CQuestionBasis(Reader read, QString seen) : m_seen(std::move(seen))
{
    m_readers << std::move(read);
}

void CQuestionBasis::Add(Reader read)
{
    // Every reader runs again here, so the seen text of earlier parts is renewed too and replaces
    // one passed to the constructor.
    m_readers << std::move(read);
    m_seen = readAll();
}

void CQuestionBasis::Seen()
{
    m_seen = readAll();
}

QString CQuestionBasis::readAll() const
{
    QStringList parts;
    for (const Reader& read : m_readers)
        parts << read();
    return parts.join(QLatin1Char('\n'));
}

bool CQuestionBasis::Holds() const
{
    return readAll() == m_seen;
}

void CBasisRun::Refuse(CDaoDatabase* db)
{
    Refuse(db, zor::LoadString(IDS_MW_RECORD_CHANGED_NAMELESS));
}

void CBasisRun::Refuse(CDaoDatabase* db, const QString& words, unsigned flags)
{
    static_assert(kRefusalIcon == (MB_OK | MB_ICONEXCLAMATION));
    // The flag is set before the box opens, so later refusals of the run neither tell nor refresh
    // again.
    if (std::exchange(m_moved, true))
        return;
    AfxMessageBox(words, flags);
    // The one place a refusal refreshes: the views show what moved, the other computers hear nothing.
    CDaoTransaction::Refused(db);
}

void RefuseWrite(CDaoTransaction& trans, const QString& words, unsigned flags)
{
    CDaoDatabase* db = trans.Database();
    // Rolled back before the message box, so the transaction is not open while the user reads.
    trans.Rollback();
    CBasisRun run;
    run.Refuse(db, words, flags);
}

bool HoldsInTransaction(CDaoTransaction& trans, const CQuestionBasis& basis, CBasisRun& run)
{
    if (basis.Holds())
        return true;
    trans.Rollback();
    run.Refuse(trans.Database());
    return false;
}

bool HoldsInTransaction(CDaoTransaction& trans, const CQuestionBasis& basis)
{
    CBasisRun run;
    return HoldsInTransaction(trans, basis, run);
}

bool WriteOnBasis(CDaoDatabase* db, const CQuestionBasis& basis, const std::function<void(CDaoTransaction&)>& write,
                  CBasisRun& run)
{
    bool moved = false;
    CDaoTransaction::RunWithRetries(db, [&](CDaoTransaction& trans) {
        // Assigned on each attempt, because a retry runs the whole lambda again and its own check
        // must decide.
        moved = !basis.Holds();
        if (moved) {
            trans.Rollback();
            return;
        }
        write(trans);
    });
    // Told only after the retry loop has ended, outside the transaction.
    if (moved)
        run.Refuse(db);
    return !moved;
}

bool WriteOnBasis(CDaoDatabase* db, const CQuestionBasis& basis, const std::function<void(CDaoTransaction&)>& write)
{
    CBasisRun run;
    return WriteOnBasis(db, basis, write, run);
}

}  // namespace zor::kit
