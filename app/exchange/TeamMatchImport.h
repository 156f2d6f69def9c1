#pragma once
// The team matches of our own interface file taken back into a team
// tournament: each team-match line finds its group or bracket, the entries
// of both teams and the team match and stores its result; the game lines
// inside it store the single games; at its end tag the line-ups of both
// teams are rebuilt from the games (two team matches with the same players
// in the same positions share a line-up). At the end of a competition's
// team matches the draw is completed: positions, byes the file leaves out,
// winner and third-place links, Swiss byes, the counts and the standings.
//
// The stages, groups and the completion of each stage are shared with the
// individual file (CIndivMatchImport works on the tournament's matches and
// entries, team matches and team entries here): team matches of a later
// stage make or find its follow-up competition, byes of the loser rounds,
// placement matches, results taken over from a group stage and the twins of
// team matches only for the tournament are completed there.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class CIndivMatchImport;
class CTeamXmlFile;

class CTeamMatchImport
{
public:
    explicit CTeamMatchImport(CTeamXmlFile& file);
    ~CTeamMatchImport();

    // "<matches>" of the competition current in the file's competitions set.
    void BeginMatches();
    // A team-match start tag; false (told) ends the import.
    bool ReadTeamMatch(const QByteArray& tag);
    // A game of the current team match; false (told) ends the import.
    bool ReadMatch(const QByteArray& tag);
    // "</team-match>": the line-ups of both teams from the games read.
    bool BuildLineUps();
    // "</matches>": completes the competition; false (told) on failure.
    bool EndMatches();

    // --- Steps (public for the tests) -------------------------------------------
    void EnterSubCompetition(long entry);
    // The entry's bracket position from the first team match it plays; a
    // team first met in round 2 gets the bye of round 1 (shared).
    void PlaceInKoField(long entry, bool sideA, int round, int nr);
    bool StoreMatches();

    long CurrentTeamMatch() const { return m_teamMatch; }

private:
    bool bad(unsigned id, const QByteArray& tag);
    long addTeamMatch(long sub, int round, int nr, long a, long b);
    long competition() const;
    int playMode();
    // The line-up of a team with these positions, found or made.
    long lineUp(long team, const QList<long>& singles, const QList<QPair<long, long>>& pairs);

    CTeamXmlFile& m_file;
    std::unique_ptr<CIndivMatchImport> m_stages;
    long m_teamMatch = 0;
    bool m_bHasMatches = false;
};
