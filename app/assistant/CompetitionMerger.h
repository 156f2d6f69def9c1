#pragma once
// Merges competitions of one type into a base competition, inside the
// caller's transaction: the base is renamed and reset (its stages and games
// go, its entries lose group and position), the players of the absorbed
// competitions come into the base's classes (a namesake there, same Name,
// PreName and ClubID, takes the entry over; else a copy is made) with their
// partners, teams move with their rows, the absorbed competitions are
// deleted, and classes left without any competition go unless kept.
// Nothing here asks the user.

#include <QHash>
#include <QList>
#include <QString>

class CZorDoc;
class CParticipantsSet;
class CTeamsSet;

namespace assistant {

class CCompetitionMerger
{
public:
    // different: the merge runs across sexes ("Unterschiedlich"); mixedName
    // is then the AgeGroup of the merged competition.
    CCompetitionMerger(CZorDoc& doc, bool different, bool keepEmpty, const QString& mixedName = QString());

    // False when the base competition is missing (nothing written).
    // targets: one class, or ClassID and ClassID2 of a mixed base merged
    // within one sex; an empty list only renames and resets the base.
    bool Merge(long baseID, const QList<long>& targets, const QList<long>& absorbed, const QString& name);

    // The counterpart of the partner in the class: its namesake there unless
    // that one is paired with somebody other than person; else a copy of
    // the partner. 0 when the partner is missing or its namesake is taken.
    long FindOrCopyPartner(long partnerID, long classID, long personID, bool mixed);
    // Re-letters the teams of the class that share their clubs by rating.
    void RenameClubTeams(long classID);

    // A copy of the person in the class without any entry; its identifier.
    long CopyPerson(long personID, long classID);
    // The person of the class with the same Name, PreName and ClubID; 0 for none.
    long FindNamesake(const CParticipantsSet& person, long classID);

    // Deletes the competition's sub-competitions with their games.
    void DeleteStages(long compID);

    // The hint bits of what changed.
    long Hints() const { return m_hints; }
    bool Team() const { return m_team; }

private:
    void absorbPersons(long fromClass, long targetClass, long partnerClass, int type, bool alwaysSingles);
    void dropEntries(long classID, int type);
    void clearClassFlag(long classID, int type);
    void deleteAbsorbed(long compID);
    void moveTeams(long compID, long baseID, long absorbedClass, long baseClass);
    static QString passingName(long teamID);
    // Opens the team and stores its name (and letter).
    static void setTeamName(CTeamsSet& teams, long teamID, const QString& name, const QString* letter = nullptr);

    CZorDoc& m_doc;
    bool m_team;
    bool m_different;
    bool m_keepEmpty;
    QString m_mixedName;
    long m_hints = 0;
    QList<long> m_emptied;  // classes without competition types, deleted at the end unless still used
    // Teams moved into a class that holds their name, under a passing name until
    // RenameClubTeams gives them their own (or the club's next letter): their names.
    QHash<long, QString> m_passing;
};

}  // namespace assistant
