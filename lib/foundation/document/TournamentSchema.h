#pragma once
// The structure of a tournament file as res/schema describes it: the tables
// with their fields and indexes (tournament.schema) and the stored queries
// (queries.jet). The template database is made from it at build time; tests
// compare files against it.

#include "dao/DaoDefs.h"

#include <QList>
#include <QString>
#include <QStringList>

// A field that holds the key of a record of another table (or the same).
struct SchemaReference
{
    QString field;
    QStringList targets;  // the tables whose key it may name (usually one)
};

struct SchemaTable
{
    QString name;
    QString keyField;  // empty: no key
    QList<CDaoFieldInfo> fields;
    QList<CDaoIndexInfo> indexes;  // "PrimaryKey" first when there is a key
    // Checked by the file at every write (CWriteChecks): the references, and
    // the names no two records share (the name first, then the fields within
    // which it must be unique).
    QList<SchemaReference> references;
    QList<QStringList> distinct;
};

struct SchemaQuery
{
    QString name;
    QString sql;
};

class CTournamentSchema
{
public:
    // Reads both texts; false with a message naming the line when one is malformed.
    bool Parse(const QString& schemaText, const QString& queriesText, QString* error = nullptr);
    // The description embedded in the library.
    static const CTournamentSchema& Embedded();

    const QList<SchemaTable>& Tables() const { return m_tables; }
    const QList<SchemaQuery>& Queries() const { return m_queries; }
    const SchemaTable* FindTable(const QString& name) const;
    const SchemaQuery* FindQuery(const QString& name) const;

    // Creates a new database file with every table, index and stored query.
    // The checks of its references and names (CWriteChecks) come when the
    // program first opens a copy for writing.
    // Raises CDaoException on an engine error.
    void CreateDatabase(const QString& path) const;

private:
    QList<SchemaTable> m_tables;
    QList<SchemaQuery> m_queries;
};
