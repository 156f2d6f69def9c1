#pragma once
// Whether a job that brings stored data up to date changed anything. Such a
// job (a view's refresh) may write rows again as they were; it runs in its
// transaction, and the transaction commits only when the check says so, so
// that a file that was up to date sees no commit. The rows the job may
// rewrite are compared before and after (every column); a row written in any
// other table counts as a change.

#include "dao/DaoConnection.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

class CDaoDatabase;

namespace zor::dao {

class CContentCheck : private Connection::RowWatch
{
public:
    // rowQueries: SELECTs of every column of the rows the job may rewrite,
    // each in a fixed order; tables: the tables they read.
    CContentCheck(CDaoDatabase* db, const QStringList& rowQueries, const QStringList& tables);
    ~CContentCheck() override;
    CContentCheck(const CContentCheck&) = delete;
    CContentCheck& operator=(const CContentCheck&) = delete;

    bool Changed() const;

private:
    QByteArray snapshot() const;
    void RowWritten(int op, const char* table, qint64 rowid) override;

    Connection& m_conn;
    QStringList m_queries;
    QSet<QString> m_tables;  // lower case
    QByteArray m_before;
    bool m_otherWritten = false;
};

}  // namespace zor::dao
