#pragma once
// A table definition: its fields and indexes, read and changed.
//
// Open works on an existing table (engine error 3265 when there is none, so
// callers can tell); Create + CreateField + Append makes a new one, e.g. from
// another file's field definitions. Field properties SQLite cannot change in
// place (name, position, size) are changed by rebuilding the table, keeping
// every row (and its rowid), the indexes and the stored queries; the other
// properties (required, empty texts, default, validation rule and text) live
// in the field catalog and change at once.

#include <QList>
#include <QString>

#include "dao/DaoDefs.h"

class CDaoDatabase;

class CDaoTableDef
{
public:
    explicit CDaoTableDef(CDaoDatabase* pDatabase);
    virtual ~CDaoTableDef();
    CDaoTableDef(const CDaoTableDef&) = delete;
    CDaoTableDef& operator=(const CDaoTableDef&) = delete;

    // A new table definition; Append creates the table with the fields
    // created so far (engine error 3010 when the name is taken).
    virtual void Create(const QString& name);
    virtual void Append();
    virtual void Open(const QString& name);
    virtual void Close();
    bool IsOpen() const { return m_open; }
    QString GetName() const { return m_name; }
    bool CanUpdate() const;
    long GetRecordCount() const;

    short GetFieldCount() const;
    void GetFieldInfo(int index, CDaoFieldInfo& info, unsigned options = AFX_DAO_PRIMARY_INFO) const;
    void GetFieldInfo(const QString& name, CDaoFieldInfo& info, unsigned options = AFX_DAO_PRIMARY_INFO) const;
    // A field from a full definition (type, size, attributes, required,
    // zero-length, default, validation rule and text, ordinal position);
    // on an appended table it is added at once, existing rows get null (No
    // for a Yes/No field).
    void CreateField(const CDaoFieldInfo& info);
    void CreateField(const QString& name, short type, long size, long attributes = 0);
    void DeleteField(const QString& name);
    void DeleteField(int index);

    // Properties the class library reached through the engine's own field object.
    void SetFieldName(const QString& name, const QString& newName);
    void SetFieldOrdinalPosition(const QString& name, short position);
    void SetFieldSize(const QString& name, long size);  // text fields; longer values stay only when they fit
    void SetFieldRequired(const QString& name, bool required);
    void SetFieldAllowZeroLength(const QString& name, bool allow);
    void SetFieldDefaultValue(const QString& name, const QString& defaultValue);
    void SetFieldValidationRule(const QString& name, const QString& rule);
    void SetFieldValidationText(const QString& name, const QString& text);

    short GetIndexCount() const;
    void GetIndexInfo(int index, CDaoIndexInfo& info, unsigned options = AFX_DAO_PRIMARY_INFO) const;
    void GetIndexInfo(const QString& name, CDaoIndexInfo& info, unsigned options = AFX_DAO_PRIMARY_INFO) const;
    // Engine error 3022 when a unique index meets duplicate rows, 3284 when
    // the name exists, 3283 for a second primary key.
    void CreateIndex(const CDaoIndexInfo& info);
    void DeleteIndex(const QString& name);
    void DeleteIndex(int index);

    CDaoDatabase* m_pDatabase;

private:
    void requireOpen() const;
    bool m_open = false;
    bool m_appended = false;
    QString m_name;
    QList<CDaoFieldInfo> m_newFields;  // before Append
};
