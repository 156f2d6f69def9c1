#pragma once
// The program's document on fresh tournament files, services that record what
// the document asks of the program's other parts, and rows for fixtures.

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "document/DocServices.h"
#include "document/Services.h"
#include "document/ZorDoc.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "support/ScriptedFileTypes.h"
#include "support/ScriptedUiPort.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <QString>

#include <initializer_list>
#include <ostream>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace zordoctest {

using zortest::Expect;

class RecordingServices : public CDocServices
{
public:
    bool IsMergeMode() const override { return mergeMode; }
    bool MergeTournamentFiles(CZorDoc*, const QString& path) override
    {
        merged << path;
        return true;
    }
    QString GetDefaultFolder() const override { return folder; }
    void SetDefaultFolder(const QString& f) override { folder = f; }
    bool HasMainFrame() const override { return true; }
    void FillMonitorInfo(MonitorInfo& info) override { info = monitor; }
    void LoadViewToolBar(unsigned id) override { toolBars << id; }
    void ShowStartupWindow() override { ++startupShown; }
    void ShowTourneyForm() override { ++tourneyFormShown; }
    void Pause(int ms) override { pauses << ms; }
    int CalcSumOfResults(CZorDocument*, long subCompID, int playMode, int round) override
    {
        sums << std::make_tuple(subCompID, playMode, round);
        return 0;
    }

    bool mergeMode = false;
    QStringList merged;
    QString folder;
    MonitorInfo monitor;
    QList<unsigned> toolBars;
    int startupShown = 0;
    int tourneyFormShown = 0;
    QList<int> pauses;
    QList<std::tuple<long, int, int>> sums;
};

using Values = std::initializer_list<std::pair<const char*, COleVariant>>;

// Adds one row to a table of the file; the ID it was given.
template <class Fields> void AddRecord(CDaoDatabase* db, const char* table, const Fields& values)
{
    CDaoRecordset rs(db);
    rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
    rs.AddNew();
    for (const auto& v : values)
        rs.SetFieldValue(QString::fromLatin1(v.first), v.second);
    rs.Update();
    rs.Close();
}
inline void AddRow(CDaoDatabase* db, const char* table, Values values)
{
    AddRecord(db, table, values);
}
// Fields gathered row by row.
inline void AddRow(CDaoDatabase* db, const char* table, const std::vector<std::pair<const char*, COleVariant>>& values)
{
    AddRecord(db, table, values);
}

// A value of a field of the first row that matches the criteria; null when none.
inline COleVariant FieldOf(CDaoDatabase* db, const char* table, const QString& criteria, const char* field)
{
    CDaoRecordset rs(db);
    rs.m_strFilter = criteria;
    rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
    if (rs.IsEOF())
        return COleVariant::Null();
    return rs.GetFieldValue(QString::fromLatin1(field));
}

inline long CountRows(CDaoDatabase* db, const char* table, const QString& criteria = QString())
{
    CDaoRecordset rs(db);
    rs.m_strFilter = criteria;
    rs.Open(dbOpenDynaset, QStringLiteral("[%1]").arg(QLatin1String(table)));
    return rs.GetRecordCount();
}

inline void SetProfileInt(const char* section, const char* value, int v)
{
    CRegistry reg;
    reg.WriteProfileInt(QString::fromLatin1(section), QString::fromLatin1(value), v);
}

inline void SetProfileString(const char* section, const char* value, const QString& v)
{
    CRegistry reg;
    reg.WriteProfileString(QString::fromLatin1(section), QString::fromLatin1(value), v);
}

inline void SetMachineString(const QString& key, const char* value, const QString& v)
{
    CRegistry reg;
    reg.CreateAppKey(key, HKEY_LOCAL_MACHINE);
    reg.RegSetString(QString::fromLatin1(value), v);
}

// A fresh tournament file per test, clean settings, a scripted UI and recording services.
class DocTest : public ::testing::Test
{
protected:
    DocTest() { context.docServices = &services; }
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile();
    }
    void TearDown() override { zortest::ResetSettings(); }

    // The document on path (default: the fresh file); null when the open failed.
    std::unique_ptr<CZorDoc> Open(const QString& file = QString())
    {
        auto doc = std::make_unique<CZorDoc>(&context);
        doc->m_bAutoDelete = false;
        if (!doc->OnOpenDocument(file.isEmpty() ? path : file))
            return nullptr;
        return doc;
    }

    // Configuration fields of the open document's file, written directly.
    static void SetConfig(CZorDoc& doc, Values values)
    {
        CDaoRecordset rs(doc.GetDatabase());
        rs.Open(dbOpenDynaset, QStringLiteral("[Configuration]"));
        rs.Edit();
        for (const auto& v : values)
            rs.SetFieldValue(QString::fromLatin1(v.first), v.second);
        rs.Update();
        doc.GetTourneySet()->Requery();
    }

    zortest::ScriptedUiPort ui;
    zortest::ScriptedFileTypes fileTypes;  // the file types chosen in the file dialogs
    RecordingServices services;
    // The services the test's documents get (Open), with the recording ones.
    CServices context;
    QString path;
};

}  // namespace zordoctest
