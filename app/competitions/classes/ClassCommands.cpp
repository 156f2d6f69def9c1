/*
 * Writes class records, one at a time, inside retried transactions. The date and TTR commands each
 * hand forEach a small change function; forEach finds each record by its id, applies the function
 * between Edit and Update, and returns how many records were written. Rename runs its own
 * transaction, because it checks the new name after writing it and may have to roll back.
 */
#include "competitions/classes/ClassCommands.h"
#include "kit/QuestionBasis.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/SharedName.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/classes.h"
#include "foundation/names/ClassGroups.h"

namespace classview {

template <class F> int CClassCommands::forEach(const QList<long>& ids, F change)
{
    int count = 0;
    CDaoTransaction::RunWithRetries(m_doc.GetDatabase(), [&](CDaoTransaction&) {
        // The body can run again on a retry, so the count starts over; otherwise records of an
        // abandoned attempt would be counted too.
        count = 0;
        CClassesSet set(&m_doc, m_doc.GetDatabase());
        for (long id : ids) {
            set.m_strFilter = QStringLiteral("ID = %1").arg(id);
            if (set.IsOpen())
                set.Requery();
            else
                set.Open();
            // An id without a record is passed over and not counted: three ids with one gone
            // return 2.
            if (set.IsEOF())
                continue;
            set.Edit();
            change(set);
            set.Update();
            ++count;
        }
    });
    return count;
}

int CClassCommands::UpdateDates(const QList<long>& ids)
{
    return forEach(ids, [this](CClassesSet& s) {
        // Both start as null, so a limit that SetAgeLimits leaves alone clears its field instead
        // of storing a date.
        COleDateTime lower, upper;
        lower.SetStatus(COleDateTime::null);
        upper.SetStatus(COleDateTime::null);
        m_doc.SetAgeLimits(s.m_Name, s.m_GroupCode, lower, upper);
        if (lower.GetStatus() == COleDateTime::valid)
            s.SetValue(s.m_LowerDate, lower);
        else
            s.SetNull(s.m_LowerDate);
        if (upper.GetStatus() == COleDateTime::valid)
            s.SetValue(s.m_UpperDate, upper);
        else
            s.SetNull(s.m_UpperDate);
    });
}

int CClassCommands::ClearDates(const QList<long>& ids)
{
    return forEach(ids, [](CClassesSet& s) {
        s.SetNull(s.m_LowerDate);
        s.SetNull(s.m_UpperDate);
    });
}

int CClassCommands::SetTtrRanges(const QList<long>& ids)
{
    return forEach(ids, [](CClassesSet& s) {
        QString min, max;
        CClassGroups::SetTTRLimits(s.m_Name, min, max);
        bool ok = false;
        // Text that is empty or no number becomes a null field, not 0: "1400" stores 1400, ""
        // stores null.
        const int low = min.trimmed().toInt(&ok);
        if (min.trimmed().isEmpty() || !ok)
            s.SetNull(s.m_TTRMin);
        else
            s.SetValue(s.m_TTRMin, short(low));
        const int high = max.trimmed().toInt(&ok);
        if (max.trimmed().isEmpty() || !ok)
            s.SetNull(s.m_TTRMax);
        else
            s.SetValue(s.m_TTRMax, short(high));
    });
}

int CClassCommands::ClearTtrRanges(const QList<long>& ids)
{
    return forEach(ids, [](CClassesSet& s) {
        s.SetNull(s.m_TTRMin);
        s.SetNull(s.m_TTRMax);
    });
}

bool CClassCommands::Rename(long id, const QString& name)
{
    // Another class that took the name meanwhile refuses it inside the write, which is rolled back.
    QString taken;
    bool renamed = false;
    CDaoTransaction::RunWithRetries(m_doc.GetDatabase(), [&](CDaoTransaction& trans) {
        // Reset for each attempt, so that only the last one decides the result.
        taken.clear();
        renamed = false;
        CClassesSet set(&m_doc, m_doc.GetDatabase());
        set.m_strFilter = QStringLiteral("ID = %1").arg(id);
        set.Open();
        if (set.IsEOF())
            return;
        set.Edit();
        set.SetValue(set.m_Name, name);
        set.Update();
        taken = zor::SharedName(*m_doc.GetDatabase(), QStringLiteral("Classes"), id);
        if (!taken.isEmpty()) {
            trans.Rollback();
            return;
        }
        renamed = true;
    });
    // Refused only after the transaction is over, so a retried attempt can't refuse twice.
    if (!taken.isEmpty()) {
        zor::kit::CBasisRun run;
        run.Refuse(m_doc.GetDatabase(), zor::FormatString(IDS_CLS_NAME_EXISTS, taken));
    }
    return renamed;
}

}  // namespace classview
