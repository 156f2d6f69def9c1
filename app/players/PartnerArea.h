#pragma once
// What the partner area below the individual players list shows and offers,
// without widgets: the persons a partner box lists (all persons, or the
// candidates: the others of the pair's class without a partner plus the
// current partner), and the entry state of a type for the selected person:
// -1 the class runs no such competition, 0 not started (the box is free), 2
// started (locked, the unlock button shows), 1 finished (locked). States are
// looked up only when the class differs from the cached one.

#include <QList>
#include <QString>

class CZorDoc;

namespace players {

struct PartnerCandidate
{
    long id = 0;
    QString text;  // "Name, PreName (club)"
};

// How a partner box looks for an entry state.
struct PartnerBoxLook
{
    bool enabled = false;
    bool unlockShown = false;
};
PartnerBoxLook PartnerBoxLookOf(int entryState);

// The person's fields the area reads.
struct PartnerPerson
{
    long id = 0;
    long classID = 0;
    long doublePartner = 0;
    long doubleClass = 0;
    long mixedPartner = 0;
    long mixedClass = 0;
};

}  // namespace players

class CPartnerArea
{
public:
    explicit CPartnerArea(CZorDoc* doc) : m_pDoc(doc) {}

    // The person's fields; false when not found.
    bool ReadPerson(long personID, players::PartnerPerson& person) const;

    QList<players::PartnerCandidate> AllPersons() const;
    QList<players::PartnerCandidate> DoubleCandidates(const players::PartnerPerson& person) const;
    QList<players::PartnerCandidate> MixedCandidates(const players::PartnerPerson& person) const;
    // The class the person's doubles (mixed) candidates come from.
    long DoubleCandidateClass(const players::PartnerPerson& person) const;
    long MixedCandidateClass(const players::PartnerPerson& person) const;

    int DoubleEntryState(const players::PartnerPerson& person);
    int MixedEntryState(const players::PartnerPerson& person);
    // The cached status of the type's competitions (0 after a reset).
    int CachedStatus(int compType) const;
    void ResetEntryState(int compType);

    // The nearest class of the same group and not higher stage that runs a
    // mixed competition joined with another class; 0 when none.
    long FindMixedPartnerClass(long classID) const;

private:
    struct Cache
    {
        long cls = -1;
        bool offers = false;
        long pairClass = -1;
        int status = 0;
    };
    QList<players::PartnerCandidate> personsWhere(const QString& criteria) const;

    CZorDoc* m_pDoc;
    Cache m_cache[3];
};
