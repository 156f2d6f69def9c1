// The TTR update of 2,000 selected persons from a Q-TTR list of 50,000
// players, every person found directly (no dialog):
//
//   build-*/bin/qttrupdate_bench
//
// WholeCommand: reading the enciphered list, the look-ups, the one write of
// all values and the one announcement, as the command runs them.
// LookUpAndWrite: the same without reading the list. Runs offscreen;
// settings go to a temporary folder.

#include "support/BenchTemplate.h"
#include "players/PlayerDataCommands.h"
#include "players/QttrUpdate.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/lists/QTTRList.h"
#include "foundation/sets/TourneySet.h"

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <random>

namespace {

constexpr long kFirstId = 100001;
constexpr int kPersons = 2000;
constexpr int kListPlayers = 50000;
constexpr int kClubs = 100;
QString g_file;
// Filled by makeFiles with the ID of every person, 100001 to 102000, and handed to each Run as the
// selection.
QList<long> g_ids;

// The tournament file and the list both spell clubs through this, so a person's club reads the
// same in both.
QString clubName(int i)
{
    return QStringLiteral("TTC Verein %1").arg(i);
}

void makeFiles(const QString& dir)
{
    g_file = dir + QStringLiteral("/Aktualisierung.zorx");
    QFile::copy(zorbench::TemplatePath(), g_file);
    // QFile::copy carries over the template's permissions, which may not allow writing.
    QFile(g_file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    std::mt19937 rng(4711);
    CQTTRList list;
    list.InitHeadLine(QStringLiteral("Nachname;Vorname;Verein;Q-TTR"));
    {
        // The block ends the recordsets and the database before the document opens the same file.
        CDaoDatabase db;
        db.Open(g_file);
        CDaoTransaction trans(db);
        CDaoRecordset clubs(&db);
        clubs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
        for (long i = 1; i <= kClubs; ++i) {
            clubs.AddNew();
            clubs.SetFieldValue(QStringLiteral("ID"), COleVariant(i));
            clubs.SetFieldValue(QStringLiteral("Name"), COleVariant(clubName(int(i))));
            clubs.Update();
        }
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        for (int i = 0; i < kPersons; ++i) {
            // Zero-padded and unique: Spieler00000 to Spieler01999. The list gets the same name,
            // first name and club below, which gives each person one exact counterpart.
            const QString name = QStringLiteral("Spieler%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString first = QStringLiteral("Vorname%1").arg(i % 97);
            const long club = 1 + i % kClubs;
            rs.AddNew();
            rs.SetFieldValue(QStringLiteral("ID"), COleVariant(kFirstId + i));
            rs.SetFieldValue(QStringLiteral("Name"), COleVariant(name));
            rs.SetFieldValue(QStringLiteral("PreName"), COleVariant(first));
            rs.SetFieldValue(QStringLiteral("ClubID"), COleVariant(club));
            // To be replaced by the list's value, 800 to 2499. No round sets it back, so later
            // rounds and the second benchmark work on a file already updated.
            rs.SetFieldValue(QStringLiteral("TTRValue"), COleVariant(short(1000)));
            rs.Update();
            g_ids << kFirstId + i;
            list.AddEntry(name, first, clubName(int(club)), QString::number(800 + int(rng() % 1700)));
        }
        trans.Commit();
    }
    // Fills the list up to 50,000 with 48,000 others. Their last names start with Andere and so
    // cannot equal a Spieler name, though about one in thirty shares a club with the persons.
    for (int i = kPersons; i < kListPlayers; ++i)
        list.AddEntry(QStringLiteral("Andere%1").arg(int(rng() % 1000000), 7, 10, QLatin1Char('0')),
                      QStringLiteral("Vorname%1").arg(i % 97), clubName(1 + int(rng() % 3000)),
                      QString::number(800 + int(rng() % 1700)));
    list.Sort();
    list.WriteEncrypted(dir + QStringLiteral("/rangliste.qttr"));

    CZorDoc doc;
    doc.m_bAutoDelete = false;
    doc.OnOpenDocument(g_file);
    CTourneySet* config = doc.GetTourneySet();
    config->Edit();
    config->SetValue(config->m_TourneyKind, long(TOURNEY_KIND_INDIVIDUAL));
    config->Update();
    // Has to happen before the document is closed; BM_LookUpAndWrite asks a newly opened document
    // for this name.
    doc.Files().SetQTTRListName(dir + QStringLiteral("/rangliste.qttr"));
    doc.CloseDatabase();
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

// A round counts only if all 2,000 persons are reported changed and none is left to be deselected.
// Otherwise the benchmark is marked as failed, since its time would be that of a smaller job.
void check(benchmark::State& state, const players::DataRun& run)
{
    if (run.changed.size() != kPersons || !run.deselect.isEmpty())
        state.SkipWithError("not every person got a value");
}

void BM_WholeCommand(benchmark::State& state)
{
    Document d;
    for (auto _ : state) {
        CQttrUpdate update(&d.doc);
        if (!update.LoadList()) {
            state.SkipWithError("the list was not read");
            // SkipWithError does not leave a range-for loop by itself.
            break;
        }
        // The run announces its change inside its transaction.
        const players::DataRun run = update.Run(g_ids);
        state.PauseTiming();
        check(state, run);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeCommand)->Unit(benchmark::kMillisecond);

void BM_LookUpAndWrite(benchmark::State& state)
{
    Document d;
    CQTTRList list;
    // Read once before the loop: this is the part BM_WholeCommand times in addition. The list is
    // declared outside the loop because each update is only given a pointer to it.
    list.ReadEncrypted(d.doc.Files().GetQTTRListName());
    for (auto _ : state) {
        CQttrUpdate update(&d.doc);
        update.UseList(&list);
        const players::DataRun run = update.Run(g_ids);
        state.PauseTiming();
        check(state, run);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LookUpAndWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return zorbench::RunBenchmarks<QCoreApplication>(argc, argv, [](const QString& dir) { makeFiles(dir); });
}
