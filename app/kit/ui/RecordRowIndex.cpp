/*
 * Finds a record's row through a hash that is built once and reused until the list changes.
 * RowOfRecord fetches the RowsById object stored under the list, or creates it on the first call.
 * The model's signals merely mark the hash as stale; the next lookup does the reading, so a burst
 * of inserts costs one pass.
 */
#include "kit/ui/RecordRowIndex.h"

#include "ui/ListCtrl.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QObject>

namespace zor::kit {

namespace {

// Kept as a child of the list: it goes with it, and the model's signals tell when the rows moved.
class RowsById : public QObject
{
public:
    explicit RowsById(CListCtrl& list) : QObject(&list), m_list(list)
    {
        setObjectName(QString::fromLatin1(kName));
        follow(list.model());
    }

    static constexpr const char* kName = "zorRecordRows";

    int RowOf(long id)
    {
        if (m_list.model() != m_model)
            follow(m_list.model());
        if (!current())
            read();
        int row = m_rows.value(id, -1);
        // Checks the hit against the list, as contents can change places without a signal or a new
        // count: if ID 7 was kept at row 3 and row 3 now holds 12, the rows are read again.
        if (row >= 0 && long(m_list.GetItemData(row)) != id) {
            read();
            row = m_rows.value(id, -1);
        }
        return row;
    }

private:
    bool current() const
    {
        return m_valid && m_count == m_list.GetItemCount() && m_valued == m_list.GetValuedItemCount();
    }

    void read()
    {
        m_rows.clear();
        m_count = m_list.GetItemCount();
        m_valued = m_list.GetValuedItemCount();
        m_rows.reserve(m_valued);
        // Rows with item data 0 are left out, so looking up 0 gives -1; of rows with the same ID
        // the last one wins.
        for (int row = 0; row < m_count; ++row)
            if (const long id = long(m_list.GetItemData(row)))
                m_rows.insert(id, row);
        m_valid = true;
    }

    void follow(QAbstractItemModel* model)
    {
        // Drops the old model's connections, so that its signals no longer invalidate rows read
        // from the new one.
        if (m_model)
            QObject::disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        m_valid = false;
        if (!model)
            return;
        const auto forget = [this] { m_valid = false; };
        connect(model, &QAbstractItemModel::rowsInserted, this, forget);
        connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(model, &QAbstractItemModel::rowsMoved, this, forget);
        connect(model, &QAbstractItemModel::modelReset, this, forget);
        connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    }

    CListCtrl& m_list;
    QAbstractItemModel* m_model = nullptr;
    QHash<long, int> m_rows;
    int m_count = -1;
    int m_valued = -1;
    bool m_valid = false;
};

}  // namespace

int RowOfRecord(const CListCtrl& list, long id)
{
    auto& l = const_cast<CListCtrl&>(list);
    // Only this file names a child so.
    QObject* kept = l.findChild<QObject*>(QString::fromLatin1(RowsById::kName), Qt::FindDirectChildrenOnly);
    // The static_cast rests on the name alone, so no other direct child of the list may carry it.
    auto* rows = kept ? static_cast<RowsById*>(kept) : new RowsById(l);
    return rows->RowOf(id);
}

}  // namespace zor::kit
