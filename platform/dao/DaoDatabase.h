#pragma once
// A tournament file opened through the database layer: one SQLite connection
// per object. Opened shared (read-write) or exclusive and/or read-only; a file
// that cannot be opened, is no database or is locked exclusively by another
// program raises engine error 3051. Closing the database closes the record
// sets and definitions still open on it.

#include <QSet>
#include <QString>

#include <memory>

#include "dao/DaoDefs.h"

class CDaoRecordset;
class CDaoTableDef;
class CDaoQueryDef;

namespace zor::dao {
class Connection;
class IChangeSink;
}  // namespace zor::dao

class CDaoDatabase
{
public:
    CDaoDatabase();
    virtual ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    virtual void Open(const QString& name, bool bExclusive = false, bool bReadOnly = false,
                      const QString& connect = QString());
    // Creates a new, empty file and opens it (engine error 3051 when it exists).
    virtual void Create(const QString& name);
    virtual void Close();
    bool IsOpen() const { return m_conn != nullptr; }
    QString GetName() const;
    bool CanUpdate() const;
    // Why a database open only for reading is so; told by whoever opened it
    // for a cause the layer cannot see (a newer program's file).
    void SetReadOnlyCause(zor::dao::ReadOnlyCause cause);
    // The German refusal of a change while CanUpdate() is false, naming why.
    QString ReadOnlyText() const;
    bool CanTransact() const { return true; }

    // Transactions are made with CDaoTransaction (dao/DaoTransaction.h) only.
    // A rollback leaves open record sets with data that may be gone: requery them.
    bool InTransaction() const;
    // How long a transaction waits for another instance's write lock (ms).
    void SetTransactionWait(int ms);
    // Hears the hint words of every committed transaction (not owned; null: nobody).
    void SetChangeSink(zor::dao::IChangeSink* sink) { m_changeSink = sink; }
    zor::dao::IChangeSink* GetChangeSink() const { return m_changeSink; }

    short GetTableDefCount();
    void GetTableDefInfo(int index, CDaoTableDefInfo& info, unsigned options = AFX_DAO_PRIMARY_INFO);
    void GetTableDefInfo(const QString& name, CDaoTableDefInfo& info, unsigned options = AFX_DAO_PRIMARY_INFO);
    short GetQueryDefCount();
    void GetQueryDefInfo(int index, CDaoQueryDefInfo& info, unsigned options = AFX_DAO_PRIMARY_INFO);
    void GetQueryDefInfo(const QString& name, CDaoQueryDefInfo& info, unsigned options = AFX_DAO_PRIMARY_INFO);
    void DeleteTableDef(const QString& name);
    void DeleteQueryDef(const QString& name);

    // The connection of an open database (engine error 3420 when closed); for the layer's classes.
    zor::dao::Connection& GetConnection() const;

    // Whether a table or stored query (a Jet name or SELECT) has a row that meets
    // the Jet criteria (none: any row). One SELECT 1 ... LIMIT 1, no record set:
    // what a command's state may ask of the file.
    bool HasRow(const QString& source, const QString& criteria = QString());

private:
    friend class CDaoRecordset;
    friend class CDaoTransaction;
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    friend class CDaoTableDef;
    friend class CDaoQueryDef;
    std::unique_ptr<zor::dao::Connection> m_conn;
    QSet<CDaoRecordset*> m_recordsets;
    QSet<CDaoTableDef*> m_tableDefs;
    QSet<CDaoQueryDef*> m_queryDefs;
    // What the running transaction announced (CDaoTransaction::Announce).
    zor::dao::IChangeSink* m_changeSink = nullptr;
    long m_announcedHint = 0;
    bool m_announced = false;
    // A write refused inside the running transaction (CDaoTransaction::Refused).
    bool m_refused = false;
};
