// The competitions view over a tournament of 200 competitions in 20 classes:
//
//   build/bin/compview_bench
//
// Fill: the view's first fill (columns, look-up lists, one row per
// competition and the append row). RefreshAfterHint: another connection
// changes one competition, then the hint "competitions changed" reaches the
// view (re-query, rows rewritten in place, selection kept). Targets: fill
// under 100 ms, refresh under 50 ms. Runs offscreen; settings go to a
// temporary folder.

#include "support/BenchTemplate.h"
#include "competitions/view/ui/CompetitionsView.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/TourneySet.h"

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kClasses = 20;
constexpr int kCompetitions = 200;
// makeFile sets this path; the benchmarks open that file, so it has to be written before one of
// them starts.
QString g_file;

// Works in two steps on a copy of the template: the document's own tournament set stores the kind,
// then a plain database connection adds classes and competitions. The document is closed before
// the second connection opens.
void makeFile(const QString& dir)
{
    g_file = dir + QStringLiteral("/Wettbewerbe.zorx");
    QFile::copy(zorbench::TemplatePath(), g_file);
    // QFile::copy carries the template's permissions over, so a read-only template would give a
    // copy that cannot be filled.
    QFile(g_file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        CZorDoc doc;
        // The document is a local object, so it must not delete itself.
        doc.m_bAutoDelete = false;
        doc.OnOpenDocument(g_file);
        CTourneySet* t = doc.GetTourneySet();
        t->Edit();
        t->SetValue(t->m_TourneyKind, long(TOURNEY_KIND_INDIVIDUAL));
        t->Update();
        doc.CloseDatabase();
    }
    CDaoDatabase db;
    db.Open(g_file);
    // One transaction spans all 220 inserts (20 classes and 200 competitions).
    CDaoTransaction trans(db);
    CDaoRecordset cls(&db);
    cls.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
    static const char* groups[] = {"Herren", "Damen", "Jungen", "Mädchen", "Senioren"};
    // Five groups times four letters give 20 distinct names: i = 7 takes group 2 and letter A + 1,
    // so class 8 is "Jungen B".
    for (int i = 0; i < kClasses; ++i) {
        cls.AddNew();
        cls.SetFieldValue(QStringLiteral("ID"), COleVariant(long(1 + i)));
        cls.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("%1 %2").arg(
                                                      QString::fromUtf8(groups[i % 5]), QString(QChar(u'A' + i / 5)))));
        cls.SetFieldValue(QStringLiteral("GroupCode"), COleVariant(short(i % 5 == 4 ? 4 : i % 5)));
        cls.SetFieldValue(QStringLiteral("Stage"), COleVariant(short(1 + i / 5)));
        cls.SetFieldValue(QStringLiteral("Sex"), COleVariant(short(i % 2 == 0 ? 1 : 0)));
        cls.Update();
    }
    CDaoRecordset comp(&db);
    comp.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
    static const char* types[] = {"Einzel", "Doppel", "Mixed"};
    // The type changes with each row, the group every third row, and the appended number keeps
    // names unique: i = 42 gives type 0 and group 14 % 5 = 4, so "Senioren Einzel 42" with ID
    // 1042.
    for (int i = 0; i < kCompetitions; ++i) {
        const int type = i % 3;
        const QString common =
            QStringLiteral("%1 %2 %3")
                .arg(QString::fromUtf8(groups[(i / 3) % 5]), QString::fromUtf8(types[type]), QString::number(i));
        comp.AddNew();
        comp.SetFieldValue(QStringLiteral("ID"), COleVariant(long(1000 + i)));
        comp.SetFieldValue(QStringLiteral("Name"), COleVariant(common));
        comp.SetFieldValue(QStringLiteral("CommonName"), COleVariant(common));
        // Stays within the class IDs 1 to 20 written above, ten competitions to each class.
        comp.SetFieldValue(QStringLiteral("ClassID"), COleVariant(long(1 + i % kClasses)));
        comp.SetFieldValue(QStringLiteral("CompType"), COleVariant(short(type)));
        comp.SetFieldValue(QStringLiteral("PlayMode"), COleVariant(short(i % 4)));
        comp.SetFieldValue(QStringLiteral("WinSets"), COleVariant(short(3)));
        comp.SetFieldValue(QStringLiteral("ParticipCnt"), COleVariant(short(i % 64)));
        comp.SetFieldValue(QStringLiteral("TourneyStage"), COleVariant(short(1)));
        comp.SetFieldValue(QStringLiteral("EntryFee"), COleVariant(QStringLiteral("7.50")));
        // Start hours run from 9 to 16, so many competitions share a start time.
        comp.SetFieldValue(QStringLiteral("StartDate"), COleVariant(COleDateTime(2024, 11, 16, 9 + i % 8, 0, 0)));
        comp.SetFieldValue(QStringLiteral("MaxParticipCnt"), COleVariant(short(64)));
        comp.Update();
    }
    trans.Commit();
}

// Keeps the document open for the length of a benchmark. Declared ahead of the view there, it is
// destroyed after it.
struct Open
{
    Open()
    {
        doc.m_bAutoDelete = false;
        doc.OnOpenDocument(g_file);
    }
    ~Open() { doc.CloseDatabase(); }
    CZorDoc doc;
};

// The document learns of the view but the caller owns it, so the caller must call RemoveView
// before the view dies. OnInitialUpdate is left to the caller, which lets BM_Fill time it alone.
std::unique_ptr<CCompetitionsView> makeView(CZorDoc& doc)
{
    auto view = std::make_unique<CCompetitionsView>();
    doc.AddView(view.get());
    view->resize(1200, 700);
    return view;
}

// Each round fills a new view on the same open document; creating, checking and destroying it
// happen with the clock stopped.
void BM_Fill(benchmark::State& state)
{
    Open o;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = makeView(o.doc);
        state.ResumeTiming();
        view->OnInitialUpdate();
        state.PauseTiming();
        // One row per competition plus the append row: 201.
        if (view->GetList()->GetItemCount() != kCompetitions + 1)
            state.SkipWithError("rows missing");
        // Has to come before the reset, or the document would keep a pointer to a destroyed view.
        o.doc.RemoveView(view.get());
        view.reset();  // stores the layout: not part of the fill
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

// A single view lives through all rounds. The write to the file is untimed; the clock covers only
// the view's reaction to the hint.
void BM_RefreshAfterHint(benchmark::State& state)
{
    Open o;
    auto view = makeView(o.doc);
    view->OnInitialUpdate();
    view->show();
    // Gives the refresh a selected and focused row to keep.
    view->GetList()->SetItemState(10, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    CDaoDatabase other;
    other.Open(g_file);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The inner block ends the record set's life before the clock starts again.
            CDaoRecordset rs(&other);
            rs.m_strFilter = QStringLiteral("ID = %1").arg(1042);
            rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
            rs.Edit();
            // The rising number makes the text differ in every round, so each refresh meets a real
            // change.
            rs.SetFieldValue(QStringLiteral("CommonName"), COleVariant(QStringLiteral("Geändert %1").arg(++round)));
            rs.Update();
        }
        state.ResumeTiming();
        // Called on the view directly, not through the document, so no other work is timed.
        view->OnUpdate(nullptr, hint::Competitions | hint::sender::Competitions, nullptr);
    }
    o.doc.RemoveView(view.get());
}
BENCHMARK(BM_RefreshAfterHint)->Unit(benchmark::kMillisecond);

}  // namespace

// The views are widgets, which need a QApplication rather than a QCoreApplication.
int main(int argc, char** argv)
{
    return zorbench::RunBenchmarks<QApplication>(argc, argv, [](const QString& dir) { makeFile(dir); });
}
