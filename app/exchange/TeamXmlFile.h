#pragma once
// The federation's interface file of a team tournament: the import in two
// passes. The first pass stores the tournament, its venue and the team
// competitions with their classes (tidying the ranged class names
// afterwards); the second reads, competition by competition, the team play
// system, the teams with their clubs, the members with their persons and,
// from the program's own files only, the team matches with their games and
// line-ups (CTeamMatchImport).
//
// The questions about the file as a whole (competitions of an individual
// tournament in it, a competition named twice, whether teams and results are
// taken over) are asked by Plan before the import command takes the write
// lock; ImportFile then only writes. One object per import.

#include "exchange/TwoPassXmlFile.h"

#include <QMap>
#include <QSet>

class CCompTeamsSet;
class CTeamsSet;

// What the user decided before the import writes.
struct TeamXmlPlan
{
    bool asked = false;           // Plan ran and asked its questions
    bool skipIndividual = false;  // individual competitions of the file are passed over
    // A competition the tournament lacks while it has similar ones, by its
    // key (TeamCompetitionKey): the similar one it replaces, 0 to add it.
    QMap<QString, long> similar;
};

class CTeamXmlFile : public CTwoPassXmlFile
{
public:
    explicit CTeamXmlFile(CZorDocument* doc);
    ~CTeamXmlFile() override;

    // Reads the file's competitions without writing and asks their questions
    // in the order the file raises them (teams and results are asked where
    // the reading meets them). False when the user ended the
    // import or the file names a competition twice (told); a file that
    // cannot be read is left for ImportFile to tell.
    static bool Plan(CZorDocument* doc, const QString& path, const QList<CompetitionParam>* chosen, TeamXmlPlan& plan);
    void SetPlan(const TeamXmlPlan& plan);

    // A competition element: the team competition found or created with its
    // class; 0 ends the import, 1 also for a competition passed over.
    int ReadCompetition(const QByteArray& tag) override;
    // Ranged class names ("Herren [1200 - 1500]") get their plain name, or
    // merge into an empty class of that name.
    void TidyClassNames() override;

    // --- Element readers: 1 goes on, 0 ends the import (told) -----------------
    int ReadCompetitionAddon(const QByteArray& tag);
    int ReadTeam(const QByteArray& tag);
    // A person element of the current player: the person found (name, first
    // name, club, class) or added, and linked to the player's team.
    int FindPlayer(const QByteArray& tag);
    // The team rating of every entry of the competition from its members.
    void SetTeamTTRValues(long competition, int teamPlaySystem);

    // What tells two competition elements of the same competition apart.
    static QString TeamCompetitionKey(const CompetitionParam& param);

    // The display name of a team entry: its name and, when the name does not
    // already say it, its club (or both clubs) in brackets.
    QString TeamEntryName(long teamId);

    CTeamsSet* GetTeamsSet();
    CCompTeamsSet* GetCompTeamsSet();
    long CurrentTeam() const { return m_team; }

private:
    bool secondPass(const QByteArray& bytes) override;
    // The club of a team element's first or second club; 0 when it has no name.
    long storeClub(const QString& name, const QByteArray& number, const QString& region, const QString& district,
                   const QString& federation);
    int takeExistingCompetition(const CompetitionParam& param);
    int createCompetition(const CompetitionParam& param);
    void editClassOfParam(const CompetitionParam& param, long classId);
    // The chosen similar competition (and its later stages) takes the file's names and class.
    bool replaceSimilar(const CompetitionParam& param, long chosen, const QString& className, const QString& compName);
    // The question for a competition the tournament lacks; false when cancelled.
    static bool offerSimilar(CZorDocument* doc, const CompetitionParam& param, TeamXmlPlan& plan);
    // Moves the persons and teams of a class to another, and its team
    // competitions (named baseName and the type word) unless baseName is empty.
    void moveClassContents(long from, long to, const QString& baseName);

    std::unique_ptr<CTeamsSet> m_pTeams;
    std::unique_ptr<CCompTeamsSet> m_pCompTeams;
    TeamXmlPlan m_plan;
    long m_team = 0;
    QSet<long> m_replaced;
};
