// The players view over 5,000 persons (50 clubs, 8 classes) of an individual tournament:
//
//   build-*/bin/players_bench
//
// Fill: the view's first fill (column sets, look-ups, one row per person and
// the append row). ChangeOneRowAndPublish: one view stores an edited row (the
// person's competition rows follow in the same transaction) and publishes
// its hint; a second open view on the same document refreshes at once.
// StoreOneRowOnly: the storing view's share (one transaction, its commit on
// disk). OtherViewRefresh: the second view's share alone (the hint of a
// changed participant). Runs offscreen; settings go to a temporary folder.

#include "support/BenchTemplate.h"
#include "players/PlayersColumns.h"
#include "players/ui/PlayersView.h"

#include "kit/ListViewTypes.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/controls/CtrlElem.h"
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

constexpr long kFirstId = 100001;
constexpr int kPersons = 5000;
QString g_file;

void makeFile(const QString& dir)
{
    g_file = dir + QStringLiteral("/Teilnehmer.zorx");
    QFile::copy(zorbench::TemplatePath(), g_file);
    QFile(g_file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    CDaoDatabase db;
    db.Open(g_file);
    CDaoTransaction trans(db);
    CDaoRecordset clubs(&db);
    clubs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
    for (long i = 1; i <= 50; ++i) {
        clubs.AddNew();
        clubs.SetFieldValue(QStringLiteral("ID"), COleVariant(i));
        clubs.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("TTC Verein %1").arg(i)));
        clubs.SetFieldValue(QStringLiteral("District"), COleVariant(QStringLiteral("Kreis %1").arg(i % 7)));
        clubs.SetFieldValue(QStringLiteral("Region"), COleVariant(QStringLiteral("Bezirk %1").arg(i % 3)));
        clubs.Update();
    }
    CDaoRecordset classes(&db);
    classes.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
    for (long i = 1; i <= 8; ++i) {
        classes.AddNew();
        classes.SetFieldValue(QStringLiteral("ID"), COleVariant(i));
        classes.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Klasse %1").arg(i)));
        classes.SetFieldValue(QStringLiteral("SingleCompetition"), COleVariant::Bool(true));
        classes.SetFieldValue(QStringLiteral("DoubleCompetition"), COleVariant::Bool(true));
        classes.Update();
    }
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    static const char* names[] = {"Müller", "Schäfer", "Özdemir", "Becker", "Weiß", "Zander", "Ahrens", "Lange"};
    for (int i = 0; i < kPersons; ++i) {
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("ID"), COleVariant(kFirstId + i));
        rs.SetFieldValue(QStringLiteral("Name"),
                         COleVariant(QStringLiteral("%1 %2").arg(QString::fromUtf8(names[i % 8]),
                                                                 QString::number(i * 7919 % kPersons))));
        rs.SetFieldValue(QStringLiteral("PreName"), COleVariant(QStringLiteral("Vorname %1").arg(i % 97)));
        rs.SetFieldValue(QStringLiteral("ClubID"), COleVariant(long(1 + i % 50)));
        rs.SetFieldValue(QStringLiteral("ClassID"), COleVariant(long(1 + i % 8)));
        rs.SetFieldValue(QStringLiteral("LicenseNum"), COleVariant(QString::number(100000 + i)));
        rs.SetFieldValue(QStringLiteral("BirthDate"),
                         COleVariant(COleDateTime(1950 + i % 60, 1 + i % 12, 1 + i % 28, 0, 0, 0)));
        rs.SetFieldValue(QStringLiteral("TTRValue"), COleVariant(short(1000 + i * 13 % 1200)));
        rs.SetFieldValue(QStringLiteral("Present"), COleVariant::Bool(i % 3 != 0));
        rs.SetFieldValue(QStringLiteral("PlaysSingle"), COleVariant::Bool(true));
        rs.Update();
    }
    trans.Commit();
    db.Close();
    // The document writes its configuration record; the kind goes into it.
    CZorDoc doc;
    doc.m_bAutoDelete = false;
    doc.OnOpenDocument(g_file);
    CTourneySet* config = doc.GetTourneySet();
    config->Edit();
    config->SetValue(config->m_TourneyKind, long(TOURNEY_KIND_INDIVIDUAL));
    config->Update();
    doc.CloseDatabase();
}

std::unique_ptr<CPlayersView> newView(CZorDoc& doc)
{
    auto view = std::make_unique<CPlayersView>();
    doc.AddView(view.get());
    view->resize(1200, 700);
    return view;
}

struct Document
{
    Document()
    {
        doc.m_bAutoDelete = false;
        doc.OnOpenDocument(g_file);
    }
    CZorDoc doc;
};

void BM_Fill(benchmark::State& state)
{
    Document d;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = newView(d.doc);
        state.ResumeTiming();
        view->OnInitialUpdate();
        state.PauseTiming();
        if (view->GetList()->GetItemCount() != kPersons + 1)
            state.SkipWithError("rows missing");
        d.doc.RemoveView(view.get());
        view.reset();  // stores the layout: not part of the fill
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

// Stores edited first names of rows; with another view when withOther.
void changeRows(benchmark::State& state, bool withOther)
{
    Document d;
    auto editing = newView(d.doc);
    editing->OnInitialUpdate();
    std::unique_ptr<CPlayersView> other;
    if (withOther) {
        other = newView(d.doc);
        other->OnInitialUpdate();
        other->OnActivateView(true);  // the other view is on screen: it refreshes at once
    }
    CRepListCtrl* list = editing->GetList();
    const int pos = editing->GetVisibleColumnPos(players::ColPreName);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int row = 42 + (round % 100);
        list->CreateEditCtrls(row);
        list->GetCtrlElem(pos)->SetText(QStringLiteral("Geändert %1").arg(++round));
        editing->OnCellChanged(list, listview::kCellEditorBaseId + unsigned(pos));
        state.ResumeTiming();
        if (!list->UpdateItem())
            state.SkipWithError("the row was refused");
    }
    d.doc.RemoveView(editing.get());
    if (other)
        d.doc.RemoveView(other.get());
}

void BM_ChangeOneRowAndPublish(benchmark::State& state)
{
    changeRows(state, true);
}
BENCHMARK(BM_ChangeOneRowAndPublish)->Unit(benchmark::kMillisecond);

void BM_StoreOneRowOnly(benchmark::State& state)
{
    changeRows(state, false);
}
BENCHMARK(BM_StoreOneRowOnly)->Unit(benchmark::kMillisecond);

void BM_OtherViewRefresh(benchmark::State& state)
{
    Document d;
    auto other = newView(d.doc);
    other->OnInitialUpdate();
    other->OnActivateView(true);
    for (auto _ : state)
        other->OnUpdate(nullptr, hint::Clubs | hint::Participants, nullptr);
    d.doc.RemoveView(other.get());
}
BENCHMARK(BM_OtherViewRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return zorbench::RunBenchmarks<QApplication>(argc, argv, [](const QString& dir) { makeFile(dir); });
}
