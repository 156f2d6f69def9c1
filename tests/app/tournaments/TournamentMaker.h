#pragma once
// Whole tournaments for the tests: a fresh file with classes, clubs in
// districts and regions, competitions and named entrants with rating values
// (teams with their players and standard line-ups in a team tournament),
// written through the database layer's record sets; each stage drawn through
// its draw field and played to its end by the result simulator, follow-up
// and loser competitions included. Everything random comes from the seed.

#include "document/Services.h"
#include "document/ZorDoc.h"
#include "progress/SwissRounds.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace tourney {

// The settings of a competition's first stage and of the stage after it.
struct StageSetup
{
    int playMode = 0;
    int groupCnt = 0;
    int winSets = 3;
    bool third = false;
    int matchesForRanks = -1;  // -1: null
    int roundCnt = 0;          // Swiss rounds (0: null)
    int compType = 0;
    int teamPlaySystem = -1;  // -1: null
    int nextPlayMode = -1;    // -1: no following stage
    int nextGroupCnt = 0;
    int nextRoundCnt = 0;
    bool nextThird = false;
    int nextMatchesForRanks = -1;  // -1: null
    bool looserRounds = false;
    QString looserList;  // LooserCompIDList as stored
    bool takeOver = false;
};

class TournamentMaker
{
public:
    TournamentMaker(const QString& fileName, int tourneyKind, unsigned seed);
    ~TournamentMaker();

    bool IsOpen() const { return m_doc != nullptr; }
    CZorDoc& Doc() { return *m_doc; }
    QString Path() const { return m_path; }

    // clubs spread over districts, the districts over regions.
    void Clubs(int clubs, int districts, int regions);
    long Class(const QString& name);
    long Competition(const QString& name, long classID, const StageSetup& stage);
    // count entrants of the competition: persons with names, a club and a
    // rating value, or in a team tournament teams of players (players per
    // team from the competition's play system) with a standard line-up.
    void Entrants(long comp, int count);

    // The qualifiers of each group, set after the draw as the user may.
    void QualifiersPerGroup(long comp, int count) { m_qualifiers[comp] = count; }

    // Draws the stage through its field: the qualifiers of the previous
    // stage, else the separated draw. Empty when done, else what failed.
    QString Draw(long comp);
    // Draws and simulates the stage, then every follow-up and loser
    // competition it produced, to the end. Empty when done, else what failed.
    QString PlayThrough(long comp);
    // The competitions played, in order.
    QList<long> Played() const { return m_played; }

    // Checks of a finished tournament; each an empty list when sound.
    QStringList OpenGames() const;
    QStringList EntrantsTwiceInARound() const;
    QStringList PlacesNotGivenOnce() const;
    QStringList DanglingReferences() const;
    // The tables' contents as text (time stamps left out), for replays.
    QString Contents() const;

    long long Int(const QString& sql) const;
    QString Text(const QString& sql) const;

private:
    long NextID(const char* table);
    bool IsTeam() const;

    QString m_path;
    // The program's draw fields behind match progress, as its start hands them over.
    CServices m_services;
    std::unique_ptr<CZorDoc> m_doc;
    int m_kind;
    int m_clubs = 0;
    QList<long> m_played;
    QHash<long, int> m_qualifiers;
};

}  // namespace tourney
