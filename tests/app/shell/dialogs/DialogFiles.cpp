/*
 * Builds small tournament files on first request and keeps them open for as long as the owning
 * DialogFiles lives. Make writes a configuration row and the inserts into a new file before a
 * CZorDoc opens it, so the document starts from complete data. Two getters build on top of such a
 * document: GroupField goes through a draw board over the individual file, and SwissCheck plays a
 * first round before its check loads. A file that does not open gives a null document and a
 * recorded test failure.
 */
#include "DialogFiles.h"

#include "app/games/lineups/LineupTestUtil.h"
#include "app/games/results/ResultsTestUtil.h"

#include "document/ZorDoc.h"
#include "drawfields/GroupField.h"
#include "drawfields/SwissRoundCheck.h"
#include "drawfields/SwitzerField.h"
#include "drawview/DrawBoard.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdmin.h"
#include "support/RawSql.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

namespace everydlg {

namespace {

// Eight players of class 1 in three clubs; competition 1 takes them from the
// class, competition 2 has its entries written. Class 2 and its competition 3
// have nobody yet.
const char* const kIndividual = R"(
INSERT INTO Clubs (ID, Name) VALUES (1, 'TTC Blau-Weiß Neustadt'), (2, 'TSV Bergheim'), (3, 'SV Eintracht Kirchdorf');
INSERT INTO Classes (ID, Name, SingleCompetition, DoubleCompetition, MixedCompetition, GroupCode, Sex)
  VALUES (1, 'Herren', -1, -1, 0, 0, 1), (2, 'Damen', -1, 0, 0, 0, 2);
INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, Present, PlaysSingle, TTRValue, Sex) VALUES
  (1, 'Bauer', 'Jonas', 1, 1, -1, -1, 1820, 1), (2, 'Schneider', 'Lukas', 2, 1, -1, -1, 1700, 1),
  (3, 'Fischer', 'Max', 3, 1, -1, -1, 1650, 1), (4, 'Weber', 'Paul', 1, 1, -1, -1, 1540, 1),
  (5, 'Meyer', 'Felix', 2, 1, -1, -1, 1500, 1), (6, 'Wagner', 'Leon', 3, 1, -1, -1, 1420, 1),
  (7, 'Becker', 'Tim', 1, 1, -1, -1, 1310, 1), (8, 'Hoffmann', 'Ben', 2, 1, -1, -1, 1200, 1);
INSERT INTO Competitions (ID, Name, CommonName, CompType, ClassID, PlayMode, WinSets, GroupCnt, NextPlayMode)
  VALUES (1, 'Herren Einzel', 'Herren Einzel', 0, 1, 1, 3, 2, 0), (2, 'Herren KO', 'Herren KO', 0, 1, 0, 3, NULL, NULL),
  (3, 'Damen Einzel', 'Damen Einzel', 0, 2, 0, 3, NULL, NULL);
INSERT INTO CompPlayers (ID, Name, CompID, PartID1, Present, OnWaitingList, Qualified, TTRValue) VALUES
  (21, 'Bauer, Jonas', 2, 1, -1, 0, 0, 1820), (22, 'Schneider, Lukas', 2, 2, -1, 0, 0, 1700),
  (23, 'Fischer, Max', 2, 3, -1, 0, 0, 1650), (24, 'Weber, Paul', 2, 4, -1, 0, 0, 1540),
  (25, 'Meyer, Felix', 2, 5, -1, 0, 0, 1500), (26, 'Wagner, Leon', 2, 6, -1, 0, 0, 1420),
  (27, 'Becker, Tim', 2, 7, -1, 0, 0, 1310), (28, 'Hoffmann, Ben', 2, 8, -1, 0, 0, 1200);
)";

// Four entrants of a Swiss stage, each of a club of its own.
const char* const kSwiss = R"(
INSERT INTO Competitions (ID, Name, CompType, PlayMode, WinSets, ParticipCnt) VALUES (1, 'Herren', 0, 3, 3, 4);
INSERT INTO Clubs (ID, Name) VALUES (1, 'Verein 1'), (2, 'Verein 2'), (3, 'Verein 3'), (4, 'Verein 4');
INSERT INTO Persons (ID, Name, ClubID) VALUES (1, 'P1', 1), (2, 'P2', 2), (3, 'P3', 3), (4, 'P4', 4);
INSERT INTO CompPlayers (ID, Name, PartID1, CompID, Present, OnWaitingList) VALUES
  (1, 'P1', 1, 1, -1, 0), (2, 'P2', 2, 1, -1, 0), (3, 'P3', 3, 1, -1, 0), (4, 'P4', 4, 1, -1, 0);
)";

}  // namespace

// Path and document stay together because IndividualPath hands out the path and SwissCheck writes
// to the file by path while its document is open. After a failed open the path is set and doc is
// null.
struct OpenFile
{
    QString path;
    std::unique_ptr<CZorDoc> doc;
};

namespace {

// Runs the Configuration insert and sql as one script. ADD_FAILURE records the failure without
// leaving the function, so the caller still gets the path, with a null doc.
OpenFile Make(const QString& name, int tourneyKind, const QString& sql)
{
    OpenFile f;
    f.path = zortest::NewTournamentFile(name);
    const QString config =
        QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) VALUES ('12.0.0.0', %1);\n").arg(tourneyKind);
    zortest::ExecRaw(f.path, config + sql);
    auto doc = std::make_unique<CZorDoc>();
    // The unique_ptr owns the document. As in MFC, a document with this flag set deletes itself on
    // closing, which would clash with that ownership.
    doc->m_bAutoDelete = false;
    if (doc->OnOpenDocument(f.path))
        f.doc = std::move(doc);
    else
        ADD_FAILURE() << "cannot open " << f.path.toStdString();
    return f;
}

}  // namespace

// The files are declared before the objects that read them, so destruction in reverse order also
// ends check, field and board ahead of the documents.
struct DialogFiles::Impl
{
    OpenFile individual, games, teams, swiss, empty, fresh;
    std::unique_ptr<zor::drawview::CDrawBoard> board;
    std::unique_ptr<CSwitzerField> swissField;
    std::unique_ptr<CSwissRoundCheck> swissCheck;
};

DialogFiles::DialogFiles() : d(std::make_unique<Impl>())
{}

DialogFiles::~DialogFiles()
{
    // The field and the board read their documents until they go.
    d->swissCheck.reset();
    // The check was built on a pointer to this field, so the field goes after it. The documents
    // follow when Impl itself is destroyed.
    d->swissField.reset();
    d->board.reset();
}

CZorDoc* DialogFiles::Individual()
{
    // The test is on doc and not on path, so a file that failed to open is made again on the next
    // call.
    if (!d->individual.doc)
        d->individual = Make(QStringLiteral("Einzel.zorx"), TOURNEY_KIND_INDIVIDUAL, QString::fromUtf8(kIndividual));
    return d->individual.doc.get();
}

// Calls Individual first because the path is empty until Make has run.
QString DialogFiles::IndividualPath()
{
    Individual();
    return d->individual.path;
}

CZorDoc* DialogFiles::Empty()
{
    if (!d->empty.doc)
        d->empty = Make(QStringLiteral("Leer.zorx"), TOURNEY_KIND_INDIVIDUAL, QString());
    return d->empty.doc.get();
}

CZorDoc* DialogFiles::New()
{
    if (!d->fresh.doc)
        d->fresh = Make(QStringLiteral("Neu.zorx"), TOURNEY_KIND_NONE, QString());
    return d->fresh.doc.get();
}

// Two scripts fill one file, so their ids must not meet: games 1001 to 1004 come from one, 2001 to
// 2003 from the other.
CZorDoc* DialogFiles::Games()
{
    if (!d->games.doc)
        d->games = Make(QStringLiteral("Spiele.zorx"), TOURNEY_KIND_INDIVIDUAL,
                        QString::fromUtf8(resultstest::kKo4) + QString::fromUtf8(resultstest::kGroup3));
    return d->games.doc.get();
}

CZorDoc* DialogFiles::Teams()
{
    if (!d->teams.doc)
        d->teams = Make(QStringLiteral("Mannschaft.zorx"), TOURNEY_KIND_TEAM, QString::fromUtf8(lineuptest::kTeams));
    return d->teams.doc.get();
}

// The board is made once and kept even if competition 1 does not load, so the failure is recorded
// once. Null comes back without a document or when the board's field is not a CGroupField.
CGroupField* DialogFiles::GroupField()
{
    if (!d->board) {
        CZorDoc* doc = Individual();
        if (!doc)
            return nullptr;
        d->board = std::make_unique<zor::drawview::CDrawBoard>(doc);
        if (!d->board->SelectCompetition({1}))
            ADD_FAILURE() << "the draw board does not load competition 1";
    }
    return dynamic_cast<CGroupField*>(d->board->Field());
}

CSwissRoundCheck* DialogFiles::SwissCheck()
{
    if (d->swissCheck)
        return d->swissCheck.get();
    d->swiss = Make(QStringLiteral("Schweizer.zorx"), TOURNEY_KIND_INDIVIDUAL, QString::fromUtf8(kSwiss));
    if (!d->swiss.doc)
        return nullptr;
    // Round 1 drawn and played (the lower number wins); the field stands at round 2.
    d->swissField = std::make_unique<CSwitzerField>(d->swiss.doc.get());
    CSwitzerField& field = *d->swissField;
    if (!field.Open(1, nullptr))
        return nullptr;
    // The first argument runs from 0 to 3 while the second runs over the CompPlayers ids 1 to 4 of
    // the script.
    for (int i = 1; i <= 4; ++i)
        field.SetPosition(i - 1, i, 0, 0);
    field.FillEmptyWithJokers();
    // Short-circuiting keeps CreateMatches from running on positions that were not saved.
    if (!field.SavePositionsChecked() || !field.CreateMatches())
        return nullptr;
    const long subComp = field.GetSubCompetition();
    // The rows to update exist only once CreateMatches has run. A game whose RefID2 is null gets
    // no result; the 3 matches the WinSets of the competition.
    zortest::ExecRaw(d->swiss.path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 1 "
                                                   "WHERE SubCompID = %1 AND Round = 1 AND RefID2 IS NOT NULL;")
                                        .arg(subComp));
    field.SetCurrentRound(2);
    // The sums have to follow the raw update, whose results they take in, and precede Load.
    CMatchesAdmin(d->swiss.doc.get()).CalcSumOfResults(subComp, PLAY_MODE_SWISS, 2);
    d->swissCheck = std::make_unique<CSwissRoundCheck>(&field, COMP_TYPE_SINGLES);
    d->swissCheck->Load();
    return d->swissCheck.get();
}

}  // namespace everydlg
