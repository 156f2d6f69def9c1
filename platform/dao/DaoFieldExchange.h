#pragma once
// Field exchange: a record set's DoFieldExchange names its columns and the
// members that hold them (DFX_Long(pFX, "[ID]", m_ID) ...). The set collects
// these bindings when it opens and from then on loads the members when it
// moves and reads them back on Update; a member is written only when it
// changed (or was marked dirty or null), so untouched fields keep what the
// file holds, or their default on AddNew.
//
// Null fields: IsFieldNull(&m_x) tells; the member then holds a marker
// (AFX_RFX_LONG_PSEUDO_NULL, AFX_RFX_SHORT_PSEUDO_NULL, an empty text, a
// null date, FALSE) and is never to be tested by value.

#include <QList>
#include <QString>

#include "ole/OleDateTime.h"

class CDaoRecordset;

constexpr unsigned AFX_DAO_ENABLE_FIELD_CACHE = 0x1;
constexpr unsigned AFX_DAO_DISABLE_FIELD_CACHE = 0x0;

class CDaoFieldExchange
{
public:
    enum FieldType { none = 0, outputColumn = 1, param = 2 };
    enum class Kind { Long, Int, Short, BoolInt, Bool, Byte, Date, Text, Double };

    struct Binding
    {
        QString name;  // without brackets
        Kind kind = Kind::Long;
        void* member = nullptr;
        bool isParam = false;
    };

    explicit CDaoFieldExchange(CDaoRecordset* recordset) : m_prs(recordset) {}

    void SetFieldType(unsigned fieldType) { m_fieldType = fieldType; }
    unsigned GetFieldType() const { return m_fieldType; }

    void Bind(const QString& name, Kind kind, void* member);
    const QList<Binding>& Bindings() const { return m_bindings; }

    CDaoRecordset* m_prs;

private:
    unsigned m_fieldType = outputColumn;
    QList<Binding> m_bindings;
};

void DFX_Long(CDaoFieldExchange* pFX, const QString& name, long& value,
              unsigned bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Long(CDaoFieldExchange* pFX, const QString& name, int& value,
              unsigned bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Short(CDaoFieldExchange* pFX, const QString& name, short& value,
               unsigned bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
// A BOOL word (TRUE = 1) or a bool; stored as Jet's -1/0.
void DFX_Bool(CDaoFieldExchange* pFX, const QString& name, int& value,
              unsigned bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Bool(CDaoFieldExchange* pFX, const QString& name, bool& value,
              unsigned bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Byte(CDaoFieldExchange* pFX, const QString& name, unsigned char& value,
              unsigned bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_DateTime(CDaoFieldExchange* pFX, const QString& name, COleDateTime& value,
                  unsigned bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Text(CDaoFieldExchange* pFX, const QString& name, QString& value, int preAllocSize = 255,
              unsigned bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Double(CDaoFieldExchange* pFX, const QString& name, double& value,
                unsigned bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
