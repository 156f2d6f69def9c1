#pragma once
// Documents and views for the document tests, and tournament files of older
// structures made from the current structure description.

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTableDef.h"
#include "foundation/document/TournamentSchema.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/TourneySet.h"
#include "ui/View.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

#include <functional>

// Test classes live outside any namespace: their run-time class names are the bare names.

// The library's document as the program's document uses it: after the
// database, the configuration set is opened and kept.
class CTestDocument : public CZorDocument
{
    Q_OBJECT
public:
    CTestDocument() { m_bAutoDelete = false; }

    using CZorDocument::ConvertDatabase;
    using CZorDocument::OpenFile;
    using CZorDocument::OpenTmpDb;

    bool OpenDatabase(const QString& path) override
    {
        if (!CZorDocument::OpenDatabase(path))
            return false;
        OpenTourneySet();
        return true;
    }

    QList<long> hintsPublished;
    long ModifyHint(CViewBase* sender, long hint) override
    {
        hintsPublished << hint;
        return sender ? hint | 0x10000 : hint;
    }
};

// A view that records what its document tells it.
class CRecordingView : public CView
{
    Q_OBJECT
public:
    struct Update
    {
        CViewBase* sender;
        long hint;
        bool withObject;
        long name;
        long subname;
    };
    QList<Update> updates;
    std::function<void()> onUpdate;

    void OnUpdate(CViewBase* sender, long hint, CObject* hintObject) override;
};

class CClubsView : public CRecordingView
{
    Q_OBJECT
};
class CCallMatchesView : public CRecordingView
{
    Q_OBJECT
};
class CCallGamesView : public CCallMatchesView
{
    Q_OBJECT
};

namespace doctest {

// A table as the description gives it, cut to its first count fields
// (or to the listed fields).
struct OldTable
{
    QString name;
    QList<CDaoFieldInfo> fields;
    QList<CDaoIndexInfo> indexes;
};

// The current table of that name.
const SchemaTable& CurrentTable(const QString& name);
// The current table with only its first count fields (and the indexes over them).
OldTable FirstFields(const QString& name, int count);
// The current table with the named fields in that order.
OldTable PickFields(const QString& name, const QStringList& fields);

// Makes a tournament file of the given tables (by name: replaces the current
// one) and the current structure for the rest, without stored queries unless
// withQueries. Tables listed in leaveOut are not made.
void MakeFile(const QString& path, const QList<OldTable>& tables, const QStringList& leaveOut = {},
              bool withQueries = false);

// Values by field name, one map per row.
using Row = QMap<QString, COleVariant>;
void AddRow(CDaoDatabase& db, const QString& table, const Row& row);
QList<Row> ReadRows(CDaoDatabase& db, const QString& table, const QString& order = QStringLiteral("ID"));
// A value of the field's type that no rule refuses; distinct per seed.
COleVariant SampleValue(const CDaoFieldInfo& field, int seed);
// A row of sample values for every field of the table (rules honoured: fields
// with a validation rule stay null).
Row SampleRow(const OldTable& table, int seed);

QStringList FieldNames(CDaoDatabase& db, const QString& table);

// The file as an older program left it, without the checks of references and
// names: for rows such a program wrote (references to records made later or never).
void WithoutWriteChecks(CDaoDatabase& db);

}  // namespace doctest
