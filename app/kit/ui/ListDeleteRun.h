#pragma once
#include "ui/UiOnly.h"
// A delete run over a list view's rows, row by row: each row's question is
// asked, then its record deleted in a transaction of its own, before the next
// row is asked. What a row's question rests on (CQuestionBasis, read as it is
// asked) is read again inside that transaction: changed by another computer
// meanwhile, that record stays, the user is told once and the run ends. So
// ends an error, and in a run by command a record another computer deleted;
// rows deleted before stay deleted. After a run by command the rows of the deleted records go,
// with a row near the first one removed selected when none is.

#include "kit/QuestionBasis.h"

#include <QList>

#include <functional>

class CRepListCtrl;
class CZorSet;

class CListDeleteRun
{
public:
    explicit CListDeleteRun(CRepListCtrl& list) : m_list(list) {}

    // A run begins: by command, or by the Delete key (byKey: a record another
    // instance deleted is passed over, the run goes on).
    void Begin(bool byKey);
    // A row's question is about to be asked: what it rests on, read now.
    void Asking(zor::kit::CQuestionBasis basis) { m_basis = std::move(basis); }
    // The row just asked was answered for deleting: remove(id) with the set on
    // the record (default: the set's Delete) and announce() in one transaction
    // while the question's basis holds. False when the record stays: the run
    // has then ended (Ended()).
    bool Delete(CZorSet& set, long id, const std::function<void(long id)>& remove,
                const std::function<void()>& announce);
    // Refused, failed or the record gone: the run asks no more rows.
    bool Ended() const { return m_end != End::Open; }
    // A run by command ended at a record another instance had deleted.
    bool RecordGone() const { return m_end == End::Gone; }
    // The run ended at a row refused on what moved meanwhile (its refusal refreshed the views).
    bool Refused() const { return m_end == End::Refused; }
    // The records the run deleted, in order.
    const QList<long>& Deleted() const { return m_deleted; }
    // The rows of the records go; with select, a row near the first removed is selected when none is.
    void RemoveRows(const QList<long>& ids, bool select = true);

private:
    enum class End { Open, Refused, Failed, Gone };

    CRepListCtrl& m_list;
    zor::kit::CQuestionBasis m_basis;
    QList<long> m_deleted;
    End m_end = End::Open;
    bool m_byKey = false;
};
