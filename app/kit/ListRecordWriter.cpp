#include "kit/ListRecordWriter.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/WriteRefusal.h"
#include "foundation/sets/SeenRecord.h"
#include "foundation/sets/ZorSet.h"
#include "kit/QuestionBasis.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/listview.h"
#include "stringids/meanwhile.h"
#include "stringids/references.h"

bool CListRecordWriter::Find(long id)
{
    if (!m_set->IsOpen())
        m_set->Open();
    return m_set->FindFirst(QStringLiteral("ID = %1").arg(id));
}

CListRecordWriter::Result CListRecordWriter::run(const std::function<void()>& op, unsigned failureText)
{
    CDaoDatabase* db = m_set->m_pDatabase;
    try {
        cancelEdit();
        // The transaction waits for another computer's write lock; an error after that is told below.
        CDaoTransaction trans(db);
        op();
        trans.Commit();
        return Result::Stored;
    } catch (const BasisMoved&) {
        // Told after the rollback: nothing written, and no lock held while the user reads.
        cancelEdit();
        try {
            m_set->Requery();
        } catch (const CDaoException&) {}
        zor::kit::CBasisRun ownRun;  // one write, its own run
        ownRun.Refuse(db);
        return Result::Refused;
    } catch (const Refusal& refusal) {
        // Another computer's write stood in the way, named in the refusal's own words: the same road as a
        // moved basis (told after the rollback, this window's views refreshed).
        cancelEdit();
        try {
            m_set->Requery();
        } catch (const CDaoException&) {}
        zor::kit::CBasisRun ownRun;
        ownRun.Refuse(db, refusal.text);
        return Result::Refused;
    } catch (const CDaoException& e) {
        cancelEdit();
        // The set may still show rows the rollback took back.
        try {
            m_set->Requery();
        } catch (const CDaoException&) {}
        // A write the file itself refused (a record deleted or a namesake made
        // meanwhile, which a view's own checks did not see): its German text says it.
        if (zor::dao::WriteRefusalOf(e)) {
            AfxMessageBox(zor::dao::ErrorMessage(e), MB_OK | MB_ICONEXCLAMATION);
            return Result::Failed;
        }
        const QString detail = e.m_pErrorInfo ? e.m_pErrorInfo->m_strDescription : QString::fromUtf8(e.what());
        AfxMessageBox(zor::FormatString(failureText, detail), MB_OK | MB_ICONEXCLAMATION);
        return Result::Failed;
    }
}

void CListRecordWriter::cancelEdit()
{
    // A write refused before its Edit began (a file open read-only) has nothing to cancel.
    if (m_set->IsOpen() && m_set->GetEditMode() != dbEditNone)
        m_set->CancelUpdate();
}

void CListRecordWriter::compare(const SeenRow& row)
{
    if (!row.seen || !row.seen->IsBegun() || !row.now)
        return;
    const QStringList now = row.now();
    if (now.isEmpty())
        throw Refusal{zor::LoadString(IDS_MW_RECORD_CHANGED_NAMELESS)};
    const QString refusal = row.seen->Refusal(row.edited, now, row.changedMeanwhile);
    if (!refusal.isEmpty())
        throw Refusal{refusal};
    if (row.merge)
        row.merge(row.seen->Merged(row.edited, now));
}

void CListRecordWriter::update()
{
    try {
        m_set->Update();
    } catch (const CDaoException& e) {
        nameRefusedReference(e);
        throw;
    }
}

void CListRecordWriter::nameRefusedReference(const CDaoException& e) const
{
    // The file refused a reference the row names (its record deleted before the
    // look-up below could see it): said as the look-up says it, naming the record.
    const std::optional<zor::dao::WriteRefusal> refusal = zor::dao::WriteRefusalOf(e);
    if (!refusal || refusal->engineError != zor::dao::errRelatedRecordMissing)
        return;
    for (const Reference& ref : m_references) {
        if (ref.field.compare(refusal->field, Qt::CaseInsensitive) != 0)
            continue;
        QString name = ref.name;
        if (name.isEmpty() && ref.nameOf) {
            try {
                const COleVariant value = m_set->GetPendingValue(ref.field);
                if (!value.IsNull())
                    name = ref.nameOf(long(value.ToInt64()));
            } catch (const CDaoException&) {}
        }
        if (!name.isEmpty())
            throw Refusal{zor::FormatString(IDS_REF_RECORD_GONE, ref.kind, name)};
        return;
    }
}

void CListRecordWriter::checkReferences(const QStringList& kept) const
{
    for (const Reference& ref : m_references) {
        if (kept.contains(ref.field))
            continue;
        const COleVariant value = m_set->GetFieldValue(ref.field);
        if (value.IsNull())
            continue;
        const qint64 id = value.ToInt64();
        // 0 and below name no record.
        if (id <= 0)
            continue;
        zor::dao::Statement found = m_set->m_pDatabase->GetConnection().Prepare(
            QStringLiteral("SELECT 1 FROM [%1] WHERE ID = ?").arg(ref.table));
        found.BindInt64(1, id);
        if (found.Step())
            continue;
        QString name = ref.name;
        if (name.isEmpty() && ref.nameOf)
            name = ref.nameOf(long(id));
        if (name.isEmpty())
            name = QString::number(id);
        throw Refusal{zor::FormatString(IDS_REF_RECORD_GONE, ref.kind, name)};
    }
}

CListRecordWriter::Result CListRecordWriter::StoreExisting(long id, const std::function<void()>& write,
                                                           const std::function<void()>& after, const SeenRow* row)
{
    bool missing = false;
    const Result ran = run(
        [&] {
            missing = false;
            if (!Find(id)) {
                missing = true;
                return;
            }
            m_set->Edit();
            if (!m_set->IsEditing()) {
                // Deleted (or changed and re-read) by another instance meanwhile.
                if (!Find(id)) {
                    missing = true;
                    return;
                }
                m_set->Edit();
            }
            if (row)
                checkAsked(row->asked);
            if (row)
                compare(*row);
            // What the record holds of the fields the user left, taken back after the view's write.
            QList<COleVariant> kept;
            if (row)
                for (const QString& field : row->kept)
                    kept << m_set->GetFieldValue(field);
            write();
            for (qsizetype i = 0; i < kept.size(); ++i)
                m_set->SetFieldValue(row->kept.at(i), kept.at(i));
            update();
            // The record as written (the set holds its fields after Update); a refusal rolls it back.
            checkReferences(row ? row->kept : QStringList());
            if (after)
                after();
            if (m_announce)
                m_announce();
        },
        IDS_LISTVIEW_WRITE_FAILED);
    if (ran != Result::Stored)
        return ran;
    return missing ? Result::Missing : Result::Stored;
}

CListRecordWriter::Result CListRecordWriter::StoreNew(long& id, const std::function<void()>& write,
                                                      const std::function<void()>& after,
                                                      const QList<zor::kit::CQuestionBasis>& asked)
{
    bool found = false;
    const Result ran = run(
        [&] {
            checkAsked(asked);
            if (!m_set->IsOpen())
                m_set->Open();
            id = m_set->GetNextKeyID();
            m_set->AddNew();
            m_set->SetValue(m_set->m_ID, id);
            write();
            update();
            found = Find(id);
            if (found)
                checkReferences({});
            if (found && after)
                after();
            if (found && m_announce)
                m_announce();
        },
        IDS_LISTVIEW_WRITE_FAILED);
    if (ran != Result::Stored)
        return ran;
    return found ? Result::Stored : Result::Missing;
}

void CListRecordWriter::checkAsked(const QList<zor::kit::CQuestionBasis>& asked)
{
    for (const zor::kit::CQuestionBasis& basis : asked)
        if (!basis.Holds())
            throw BasisMoved{};
}

CListRecordWriter::Result CListRecordWriter::DeleteRecord(long id, const std::function<void(long)>& remove,
                                                          const zor::kit::CQuestionBasis& basis)
{
    bool missing = false;
    const Result ran = run(
        [&] {
            // A record another instance deleted ends the run there; else the question's basis must hold.
            missing = !Find(id);
            if (missing)
                return;
            checkAsked({basis});
            if (remove)
                remove(id);
            else
                m_set->Delete();
            if (m_announce)
                m_announce();
        },
        IDS_LISTVIEW_DELETE_FAILED);
    if (ran != Result::Stored)
        return ran;
    return missing ? Result::Missing : Result::Stored;
}
