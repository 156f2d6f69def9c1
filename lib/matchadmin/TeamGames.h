#pragma once
// Team play systems and the games of team matches: counts and orders of the
// systems, the game points that decide a match, the single games and their
// entries made from the two line-ups, the standard line-up and the labels.
// Part of CMatchesAdmin (TeamGames()).

#include "matchadmin/MatchesAdminPart.h"
#include "matchadmin/PlaySystem.h"

#include <QString>

#include <vector>

class CMatchesExSet;

class CTeamGames : public CMatchesAdminPart
{
public:
    CTeamGames(CMatchesAdmin& admin, CZorDocument* pDoc) : CMatchesAdminPart(admin, pDoc) {}

    // Counts of a play system (built-in, tournament file or user's file);
    // women and women's doubles may be null. A code that names no system
    // gives zeros and false.
    bool GetNumOfGamesAndPlayers(int code, int& games, int& players, int& doubles, int& mixed, int* women = nullptr,
                                 int* womensDoubles = nullptr);
    // Singles players of the system; 1 when it cannot be read.
    int GetNumOfPlayers(int code);
    // Kind (GAME_KIND_*) and line-up positions of one game; zeros outside
    // the system's games (variant: only for the three-or-four system, 0 to 3).
    void GetPlayersOfGame(int code, int variant, int game, int& kind, int& positionA, int& positionB);
    // Game points that decide a team match ("ViewMatches": "NoTeamDouble",
    // "EndOfMatchMode").
    int GetWinPoints(int code);
    // Creates or updates the competition entries and the single games of the
    // team match from its play system and both line-ups, in one transaction:
    // a game whose sides change loses its result; surplus games are deleted;
    // a line-up of another team than the side's (the match row was reused)
    // is dropped from the match together with all its games. The variant
    // through the pointer; nonzero when team B's line-up was found.
    int CreateOrUpdateGames(CMatchesExSet* teamMatch, int* variant = nullptr);
    // A team's standard line-up, 0 when none.
    long GetStandardTeam(long team);
    void SetStandardTeam(long team, long lineUp);
    // Labels of a line-up position (number within its kind, 1-based; letter
    // ' ' for none) and of a game of the system; ageCode AGE_CODE_YOUTH_*
    // selects the youth prefixes.
    QString GetGameTypeText(int code, int kind, int number, short ageCode, char letter);
    QString GetGamePositionsText(int code, int variant, int game, short ageCode);

    // The entries of one side's line-up: singles positions and pair slots, 0
    // where a person is missing; found when the line-up exists.
    struct LineUpEntries
    {
        bool found = false;
        std::vector<long> singles;
        std::vector<long> pairs;
    };

private:
    // The single games of the team match from both sides' entries: a game
    // whose sides change loses its result, surplus games are deleted.
    void WriteGames(const CMatchesExSet& teamMatch, int code, int variant, int games, const LineUpEntries (&sides)[2]);

    // The last user-defined play system read.
    CPlaySystem m_playSystem;
};
