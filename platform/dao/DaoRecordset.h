#pragma once
// A record set over a table, a stored query, a Jet SELECT statement or a query
// definition with parameters.
//
// Dynaset rules: Open and Requery take the list of row keys (in the order of
// the sort) once; a row's values are read when the set moves to it. Rows that
// other connections add appear only after Requery; a row another connection
// deleted raises 3167 when the set reaches it, a changed row shows its new
// values. Sets over one table with plain fields are keyed by the table's
// rowid and can be written (AddNew/Edit/Update/Delete, optimistic: Update
// writes only when the row still holds what was read, else 3197, or 3167 when
// it is gone). Sets over joins, groups and stored queries hold their rows as
// read at Open/Requery and are read-only.
//
// m_strFilter and m_strSort are Jet criteria and sort texts applied on top
// of the SQL (the sort replaces the SQL's own order); FindFirst/Next (and
// Position()'s FindLast/Prev) search the set in its order with Jet criteria.

#include <QString>

#include <memory>
#include <utility>

#include "dao/DaoDefs.h"
#include "dao/OleVariant.h"
#include "dao/RecordsetPosition.h"

class CDaoDatabase;
class CDaoFieldExchange;
class CDaoQueryDef;
class CDaoTableDef;

class CDaoRecordset
{
public:
    // Without a database the set opens its own connection to GetDefaultDBName().
    explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // SQL: a table or query name ("[Persons]") or a Jet SELECT; empty: GetDefaultSQL().
    virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const QString& sql = QString(), int nOptions = 0);
    virtual void Open(CDaoQueryDef* pQueryDef, int nOpenType = dbOpenDynaset, int nOptions = 0);
    virtual void Open(CDaoTableDef* pTableDef, int nOpenType = dbOpenTable, int nOptions = 0);
    virtual void Close();
    bool IsOpen() const;
    // A set without a database opens its own connection now, as Open would: a caller can take the file's
    // stamp on it before the rows are read. A set with one (or open) keeps it.
    void Connect();
    // Makes what the first Open of this set's SQL, filter and sort on its connection makes (the
    // translated statement, its columns, the prepared statements), reads no row and stays closed:
    // the next Open finds them made.
    void PlanOpen(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE);
    // Takes the rows again with the current filter, sort and parameters; moves to the first.
    virtual void Requery();

    virtual QString GetDefaultDBName();
    virtual QString GetDefaultSQL();
    virtual void DoFieldExchange(CDaoFieldExchange* pFX);

    // The walk every reader makes; the rest of moving, the bookmarks and the
    // absolute position are the set's Position().
    bool IsBOF() const;
    bool IsEOF() const;
    bool IsDeleted() const;  // the current record was deleted
    void MoveFirst();
    void MoveNext();
    long GetRecordCount() const;
    // Jet criteria; true and positioned on the record found, else false and unmoved.
    bool FindFirst(const QString& criteria);
    bool FindNext(const QString& criteria);
    // Where the set stands and how it moves (RecordsetPosition.h).
    zor::dao::RecordsetPosition& Position();

    // Fields of the set (all columns, bound or not).
    short GetFieldCount() const;
    void GetFieldInfo(int index, CDaoFieldInfo& info, unsigned options = AFX_DAO_PRIMARY_INFO) const;
    void GetFieldInfo(const QString& name, CDaoFieldInfo& info, unsigned options = AFX_DAO_PRIMARY_INFO) const;
    COleVariant GetFieldValue(const QString& name);
    COleVariant GetFieldValue(int index);
    // Only in AddNew/Edit mode (else 3020); a bound member receives the value too.
    // In AddNew/Edit: the value Update writes to the field (a bound member's
    // as it stands, or what SetFieldValue gave); else as GetFieldValue.
    COleVariant GetPendingValue(const QString& name);
    void SetFieldValue(const QString& name, const COleVariant& value);
    void SetFieldValue(int index, const COleVariant& value);
    void SetFieldValueNull(const QString& name);
    void SetFieldValueNull(int index);

    // Bound members, by address; nullptr means all bound fields.
    bool IsFieldNull(const void* member) const;
    void SetFieldNull(void* member, bool isNull = true);
    bool IsFieldNullable(const void* member) const;
    bool IsFieldDirty(const void* member) const;
    // The one way to write a bound member: the value (or null) is written by
    // Update even when it equals the member's null marker (FALSE, an empty
    // text, the pseudo-null numbers), which a plain assignment after AddNew
    // would leave unwritten. Only in AddNew/Edit mode (else 3020); a member
    // that is not bound raises 3265, one of a joined table 3027.
    template <class M, class V> void SetValue(M& member, V&& value)
    {
        markWritten(&member, false);
        member = static_cast<M>(std::forward<V>(value));
    }
    template <class M> void SetNull(M& member) { markWritten(&member, true); }

    // Writing (sets over one table only).
    virtual void AddNew();
    virtual void Edit();
    virtual void Update();
    virtual void Delete();
    virtual void CancelUpdate();
    short GetEditMode() const;
    bool CanUpdate() const;
    bool CanAppend() const;
    // Kept for callers; every write is optimistic (see above).
    void SetLockingMode(bool pessimistic);

    // Parameter values of a set over a query with parameters (before Open or Requery).
    void SetParamValue(const QString& name, const COleVariant& value);
    void SetParamValue(int index, const COleVariant& value);

    QString GetSQL() const;  // the SQL the set was opened with
    short GetType() const;

    CDaoDatabase* m_pDatabase;
    QString m_strFilter;
    QString m_strSort;
    int m_nFields = 0;
    int m_nParams = 0;
    int m_nDefaultType = dbOpenDynaset;
    CDaoQueryDef* m_pQueryDef = nullptr;
    CDaoTableDef* m_pTableDef = nullptr;

private:
    void markWritten(void* member, bool isNull);
    struct Impl;
    std::unique_ptr<Impl> d;
    friend class CDaoDatabase;
};
