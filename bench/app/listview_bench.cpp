// The base list view over 5,000 persons against plain sqlite3 reads of the same rows:
//
//   build-*/bin/listview_bench
//
// Fill: the view's first fill (columns, layout, one row per record and the
// append row). SortBy/<column>: sorting the filled list by one column (both
// directions in turn). RefreshAfterOneChange: another connection changes
// one person, then the view's refresh (re-query, rows anew, sort, selection).
// PlainRead: the same rows and columns read with sqlite3, nothing kept.
// SetWalkOnly and ListInsertOnly: the two shares of a fill that the view
// stands on (walking the record set; 5,000 rows of seven texts into the list).
// Runs offscreen; settings go to a temporary folder.

#include "support/BenchTemplate.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/ZorView.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/PersonsSet.h"

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Person i gets ID kFirstId + i, so the IDs run from 100001 to 105000.
constexpr long kFirstId = 100001;
constexpr int kPersons = 5000;
QString g_file;

// Seven columns of [Persons]; all shown.
class CBenchPersonsView : public CZorView
{
public:
    // The base is constructed before m_set exists, so the pointer to the set is handed over in the
    // body. The set is built on the document, which must therefore outlive the view.
    explicit CBenchPersonsView(CZorDoc* doc) : CZorView(900), m_set(doc)
    {
        m_pSet = &m_set;
        m_columns.SetSection(QStringLiteral("ViewBenchPersons"));
        m_listCtrl.SetEditStyle(true);
    }

protected:
    // All three masks name the same seven columns, so no column is left out of the measured work.
    void DefineColumns(CColumnModel::Definition& d) override
    {
        d.columns = 7;
        d.all = d.defaultStandard = d.defaultImportant = listview::AllBits(7);
        d.fixed = 1;
    }
    // The order of the titles must match the column numbers that InsertRecordItem writes.
    ListColumn ColumnDefinition(int column) const override
    {
        static const char* titles[] = {"Name", "Vorname", "Lizenz", "Geburtsdatum", "TTR", "Startnr.", "Bemerkung"};
        return {QString::fromUtf8(titles[column]), 0, 90, 1};
    }
    // Writes the set's current record into one row, so the set must already stand on the right
    // record. A new row also gets the record's ID as item data; an existing row keeps its item
    // data and only has its texts replaced.
    int InsertRecordItem(int row, bool insert) override
    {
        if (insert) {
            // The list returns the index it really used; the later columns and the return value
            // must go by that one.
            row = m_listCtrl.InsertItem(row, m_set.m_Name);
            m_listCtrl.SetItemData(row, quintptr(m_set.m_ID));
        } else {
            m_listCtrl.SetItemText(row, 0, m_set.m_Name);
        }
        m_listCtrl.SetItemText(row, 1, m_set.m_PreName);
        m_listCtrl.SetItemText(row, 2, m_set.m_LicenseNum);
        m_listCtrl.SetItemText(row, 3, m_set.m_BirthDate.Format(QStringLiteral("%d.%m.%Y")));
        m_listCtrl.SetItemText(row, 4, QString::number(m_set.m_TTRValue));
        m_listCtrl.SetItemText(row, 5, QString::number(m_set.m_StartNum));
        m_listCtrl.SetItemText(row, 6, m_set.m_TextField);
        return row;
    }

private:
    CPersonsSet m_set;
};

// Fills a copy of the template with repeatable data: the values are computed from i, so every run
// sorts and reads the same rows.
void makeFile(const QString& dir)
{
    g_file = dir + QStringLiteral("/Personen.zorx");
    QFile::copy(zorbench::TemplatePath(), g_file);
    QFile(g_file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    CDaoDatabase db;
    db.Open(g_file);
    // One transaction spans all 5,000 inserts.
    CDaoTransaction trans(db);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    static const char* names[] = {"Müller", "Schäfer", "Özdemir", "Becker", "Weiß", "Zander", "Ahrens", "Lange"};
    for (int i = 0; i < kPersons; ++i) {
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("ID"), COleVariant(kFirstId + i));
        // 7919 shares no factor with 5000, so the numbers are 0 to 4999 in scattered order, each
        // used once. For i = 1 the name is "Schäfer 2919". The rows are thus not stored in name
        // order and sorting has work to do.
        rs.SetFieldValue(QStringLiteral("Name"),
                         COleVariant(QStringLiteral("%1 %2").arg(QString::fromUtf8(names[i % 8]),
                                                                 QString::number(i * 7919 % kPersons))));
        // Only 97 different first names, so sorting this column meets many equal texts.
        rs.SetFieldValue(QStringLiteral("PreName"), COleVariant(QStringLiteral("Vorname %1").arg(i % 97)));
        rs.SetFieldValue(QStringLiteral("LicenseNum"), COleVariant(QStringLiteral("L%1").arg(i * 31 % 10007)));
        // Days stop at 28, which makes every date valid in every month; the years run from 1950 to
        // 2009.
        COleDateTime birth(1950 + i % 60, 1 + i % 12, 1 + i % 28, 0, 0, 0);
        rs.SetFieldValue(QStringLiteral("BirthDate"), COleVariant(birth));
        // The remainder is taken before the addition, so values lie between 1000 and 2199 and fit
        // a short: i = 100 gives 1000 + 1300 % 1200 = 1100.
        rs.SetFieldValue(QStringLiteral("TTRValue"), COleVariant(short(1000 + i * 13 % 1200)));
        // Numbers 0 to 1999 occur twice, because the last 2,000 persons start again from 0.
        rs.SetFieldValue(QStringLiteral("StartNum"), COleVariant(short(i % 3000)));
        rs.SetFieldValue(QStringLiteral("TextField"), COleVariant(QStringLiteral("Bemerkung %1").arg(i % 50)));
        rs.Update();
    }
    trans.Commit();
}

// An open document with a filled view, ready before the timed loop begins. The view is declared
// after the document and so is destroyed first, while the document its set refers to still exists.
struct Fixture
{
    Fixture()
    {
        doc.m_bAutoDelete = false;
        doc.OnOpenDocument(g_file);
        view = std::make_unique<CBenchPersonsView>(&doc);
        view->resize(900, 600);
        view->OnInitialUpdate();
    }
    CZorDoc doc;
    std::unique_ptr<CBenchPersonsView> view;
};

// The document stays open across rounds, while each round builds a new view with its own record
// set. Only OnInitialUpdate is timed.
void BM_Fill(benchmark::State& state)
{
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    doc.OnOpenDocument(g_file);
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<CBenchPersonsView>(&doc);
        view->resize(900, 600);
        state.ResumeTiming();
        view->OnInitialUpdate();
        state.PauseTiming();
        // One row per person plus the append row: 5,001.
        if (view->GetList()->GetItemCount() != kPersons + 1)
            state.SkipWithError("rows missing");
        view.reset();  // stores the layout: not part of the fill
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

// The list is filled once, outside the loop; every round is one click on the same column header,
// so the result averages both directions.
void BM_SortBy(benchmark::State& state)
{
    Fixture f;
    const int column = int(state.range(0));
    for (auto _ : state)
        f.view->OnColumnClick(column);
}
// DenseRange includes both ends: seven runs, one for each column from 0 to 6.
BENCHMARK(BM_SortBy)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterOneChange(benchmark::State& state)
{
    Fixture f;
    // Sorts by name, the very column the loop changes, so the refresh has to sort again and the
    // changed person can move: "Özdemir 2598" becomes "Geändert 1" in the first round.
    f.view->OnColumnClick(0);
    f.view->GetList()->SetItemState(10, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    CDaoDatabase other;
    other.Open(g_file);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The block closes off the record set before timing resumes.
            CDaoRecordset rs(&other);
            rs.m_strFilter = QStringLiteral("ID = %1").arg(kFirstId + 42);
            rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
            rs.Edit();
            rs.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Geändert %1").arg(++round)));
            rs.Update();
        }
        state.ResumeTiming();
        f.view->OnViewRefresh();
    }
}
BENCHMARK(BM_RefreshAfterOneChange)->Unit(benchmark::kMillisecond);

// Opens the set once; Requery at the start of each round brings it back to the first record, since
// the walk before it ended at EOF.
void BM_SetWalkOnly(benchmark::State& state)
{
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    doc.OnOpenDocument(g_file);
    CPersonsSet set(&doc);
    set.Open();
    for (auto _ : state) {
        set.Requery();
        // Summing the name lengths uses a field of every record, and DoNotOptimize keeps the
        // compiler from dropping the sum.
        long n = 0;
        for (; !set.IsEOF(); set.MoveNext())
            n += set.m_Name.size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SetWalkOnly)->Unit(benchmark::kMillisecond);

// Needs no document or database: one constant text goes into every cell, so neither reading nor
// formatting is counted.
void BM_ListInsertOnly(benchmark::State& state)
{
    CRepListCtrl list;
    for (int c = 0; c < 7; ++c)
        list.InsertColumn(c, QStringLiteral("C"), 0, 80);
    const QString text = QStringLiteral("Schäfer 1234");
    for (auto _ : state) {
        // Clearing is inside the timed part, so from the second round on the time includes
        // removing the previous 5,000 rows.
        list.DeleteAllItems();
        for (int r = 0; r < kPersons; ++r) {
            const int row = list.InsertItem(r, text);
            list.SetItemData(row, quintptr(r + 1));
            for (int c = 1; c < 7; ++c)
                list.SetItemText(row, c, text);
        }
    }
}
BENCHMARK(BM_ListInsertOnly)->Unit(benchmark::kMillisecond);

// Opening, preparing and closing are timed along with the reading, as they stand inside the loop.
void BM_PlainRead(benchmark::State& state)
{
    long rows = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(g_file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT ID, Name, PreName, LicenseNum, BirthDate, TTRValue, StartNum, TextField "
                           "FROM Persons",
                           -1, &s, nullptr);
        rows = 0;
        // Eight columns are read, the seven shown and the ID. Asking for text makes SQLite convert
        // the numbers too, as the list needs them.
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < 8; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            ++rows;
        }
        // The statement must go first: sqlite3_close refuses to close a connection that still has
        // an open statement.
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    // The count of the last round only, since rows starts at 0 in each; it shows whether the whole
    // table was read.
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

// A QApplication is needed because the list views are widgets.
int main(int argc, char** argv)
{
    return zorbench::RunBenchmarks<QApplication>(argc, argv, [](const QString& dir) { makeFile(dir); });
}
