#pragma once
// A table definition: its fields and indexes, read and changed.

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

    // Opens an existing table (engine error 3265 when there is none).
    virtual void Open(const QString& name);
    virtual void Close();
    bool IsOpen() const { return m_open; }
    QString GetName() const { return m_name; }

    CDaoDatabase* m_pDatabase;

private:
    bool m_open = false;
    QString m_name;
};
