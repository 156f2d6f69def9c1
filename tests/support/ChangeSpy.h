#pragma once
// Records what the committed transactions of one database announce: the spy
// stands in for the database's change sink (the document's) while it lives.
// For code below the document only: while another sink is installed, the
// document's own AnnounceChange goes straight to the views (count those there).

#include "dao/ChangeSink.h"
#include "dao/DaoDatabase.h"

#include <QList>

namespace zortest {

class ChangeSpy : public zor::dao::IChangeSink
{
public:
    explicit ChangeSpy(CDaoDatabase* db) : m_db(db), m_previous(db->GetChangeSink()) { m_db->SetChangeSink(this); }
    ~ChangeSpy() override { m_db->SetChangeSink(m_previous); }
    ChangeSpy(const ChangeSpy&) = delete;
    ChangeSpy& operator=(const ChangeSpy&) = delete;

    void ChangesCommitted(long hint) override { committed << hint; }
    void ChangesDropped() override { ++dropped; }
    // Not a change: the document's views still read the file again after a refused write.
    void WriteRefused() override
    {
        ++refused;
        if (m_previous)
            m_previous->WriteRefused();
    }

    // Every word announced so far, joined.
    long Words() const
    {
        long all = 0;
        for (long h : committed)
            all |= h;
        return all;
    }
    void Clear()
    {
        committed.clear();
        dropped = 0;
        refused = 0;
    }

    QList<long> committed;  // one entry per commit that announced
    int dropped = 0;
    int refused = 0;  // writes refused on a moved basis

private:
    CDaoDatabase* m_db;
    zor::dao::IChangeSink* m_previous;
};

}  // namespace zortest
