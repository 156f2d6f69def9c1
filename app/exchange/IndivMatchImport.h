#pragma once
// The games of our own interface file taken back into an individual
// tournament: each match line finds (or makes) its stage competition, its
// group or bracket, the two entries and the game and stores the result; at
// the end of a competition's games (and when a new stage begins) the stage
// is completed: positions, byes the file leaves out, winner and loser links,
// third-place games, the counts of the competition and its predecessor, the
// standings, and the numbers each group passes on.
//
// It works on the record sets of the file object and runs inside the import
// command's transaction; a false result ends the import (told), which the
// command rolls back. The stage completion works on the tournament's matches
// and entries (team matches and team entries in a team tournament), so the
// team import (CTeamMatchImport) completes its stages through it as well.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class CCompParticipantsSet;
class CMatchRowWriter;
class CCompetitionsSet;
class CSubCompetitionsSet;
class CZorXmlFile;

class CIndivMatchImport
{
public:
    explicit CIndivMatchImport(CZorXmlFile& file);
    ~CIndivMatchImport();
    CIndivMatchImport(const CIndivMatchImport&) = delete;
    CIndivMatchImport& operator=(const CIndivMatchImport&) = delete;

    // "<matches>" of the competition current in the file's competitions set.
    void BeginMatches();
    // One match line; false (told) ends the import.
    bool ReadMatch(const QByteArray& tag);
    // "</matches>": completes the stage read last and its chain; false (told) on failure.
    bool EndMatches();

    // The stage of a match's group text: a new stage completes the one read
    // so far and makes (or finds) its competition. False ends the import;
    // badGroup then tells that the caller still has to tell the bad line.
    bool FollowStage(const QString& group, bool& badGroup);
    // The entry matching criteria (e.g. "PlayerID = 'x'") in the current
    // competition, copied there from the nearest earlier stage that has it;
    // 0 when none has it. gamePlayers: [CompPlayers] even in a team tournament.
    long StageEntry(const QString& criteria, bool gamePlayers);
    // StageEntry of a player identifier ([CompPlayers]); the current stage's
    // entries are read into a map once, a search per game side went through
    // all of them.
    long PlayerEntry(const QString& player);
    // The entry's bracket position from the first match it plays; one first
    // met in round 2 gets the bye of round 1.
    void PlaceInKoField(long entry, bool sideA, int round, int nr);

    // --- Steps (public for the tests) -------------------------------------------
    // Whether the group text begins a new stage or bracket.
    bool TrackStage(const QString& group);
    // The competition of the current stage, made and linked when missing.
    bool CreateStageCompetition(long& id);
    // Sets the competition's play mode and makes the group or bracket current; its round.
    bool ParseMatchGroup(const QString& group, int& round);
    // Completes the current competition after its last game.
    bool StoreMatches();
    // Winner and loser counts of every group of the competition and its
    // follow-ups; elimination stages completed by their draw fields (host).
    bool CompleteImportedStages(long competition);
    // The entry of a side of the current bracket's game (round, nr), 0 when
    // none; a missing second loser round game is made from the third (empty).
    long FindOrCreateMatch(bool sideA, int round, int nr);
    // Each placement bracket of the current competition refers to the
    // bracket its entrants come from (RefSubCompID).
    void LinkKoStages(int lastPlace, int placementMode);

    long CurrentCompetition() const { return m_comp; }
    long CurrentSubCompetition() const { return m_sub; }

private:
    // By competition: a player identifier's first entry, read once per matches block.
    QHash<long, QHash<QString, long>> m_entryOfPlayer;
    // The group found for a group text of the file, per stage: looked at again by its ID (a search by name
    // read every group of the stage for every match).
    QHash<long, QHash<QString, long>> m_groupOfName;
    // What the match lines read of the current stage's competition, read
    // once per stage and block instead of with every line (three sets a
    // line): its win sets (0 when empty) and play mode (-1 when empty).
    struct StageFacts
    {
        long comp = 0;
        int winSets = 0;
        int playMode = -1;
    };
    StageFacts m_facts;
    // false when the competition is gone.
    bool stageFacts();
    // Entries seen present in a group in this block (and stage): not opened again per game.
    QSet<long> m_seated;
    // Groups found or made in this block (and stage): not looked at again per game.
    QSet<long> m_groupsSeen;
    // The current stage's groups by name, equal as the file's text compare
    // (the German collation, case ignored); read once per block and stage.
    struct CollatedLess
    {
        bool operator()(const QString& a, const QString& b) const;
    };
    using StageGroups = std::map<QString, long, CollatedLess>;
    StageGroups m_stageGroups;
    long m_stageGroupsOf = 0;  // the competition they are of; 0: not read
    const StageGroups& stageGroups();
    // What the stage reads so far is forgotten: a new block or stage.
    void forgetStageFacts();
    struct Side
    {
        QByteArray player;
        long entry = 0;
    };
    bool badMatch(const QByteArray& tag);
    bool findEntry(Side& side, const QByteArray& tag);
    // The entry (the set's current row) is present in the current group.
    void enterSubCompetition(CCompParticipantsSet& entry);
    // The entry of a side of the bracket's game (round, nr); 0 when none.
    long sideOfGame(long sub, bool sideA, int round, int nr);
    long addGame(long sub, int round, int nr, long a, long b, int won, int lost);
    int winSets();
    // Byes the file leaves out, the bracket's size and first place.
    void completeKoField(CSubCompetitionsSet& sub, int entrants, int rankOffset, int& placement);
    // Winner links and the third-place game of a bracket.
    void linkKoGames(long sub, int mode, int& thirdPlace, int& placement);
    long predecessorOf(long competition);
    // An elimination stage handed to its draw field (through the host); false (told) when refused.
    bool completeField(const CCompetitionsSet& comp);
    // The played games of a competition, one text each (bracket, round,
    // number, pair and result, the same whichever side a player is on).
    QStringList playedGames(long competition);
    // Byes of the first loser round the file leaves out.
    void completeDoubleKoField(long sub, int entrants, int sets);
    // The place-7 game a double elimination plays but the file lacks; placement code.
    void completeDoubleKoPlacements(long sub, int entrants, int& placement);
    // Games of a group taken over from the preliminary stage; true when any.
    bool takeOverGroupResults(long sub, long predecessor);
    // Marks the twins of games only for the tournament as only for the federation.
    void markClickTTTwins(long sub);
    // Byes of a Swiss group of an odd size; the group's round count.
    void completeSwissGroup(long sub, int entrants, int sets, int& highest);

    CZorXmlFile& m_file;
    QString m_stageText;
    int m_stageIndex = 0;
    QList<long> m_stageComps;
    QList<int> m_loserIndex;
    long m_comp = 0;  // the competition of the current stage
    long m_sub = 0;   // the current group or bracket
    bool m_bHasMatches = false;
    bool m_bTeams = false;  // a team tournament: entries are teams, known by name

private:
    // The writer of the match lines' games, made at the first line.
    CMatchRowWriter& rowWriter();
    std::unique_ptr<CMatchRowWriter> m_rowWriter;
};
