#pragma once
// A doubles or mixed entry is a pair of persons who point at each other.
// This job carries a partner change over to every person it touches in one
// transaction: the person, the old partner (who loses the link), the new
// partner (who gets it) and the new partner's former partner, so that no
// person is ever left pointing at someone who does not point back. The
// duplicate check of the new partner runs before anything is written; a
// refused partner changes nothing. It also stores the pairs of the
// assignment dialogs.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class CZorDoc;

namespace zor::kit {
class CQuestionBasis;
}

namespace players {

struct PartnerOutcome
{
    QList<long> changed;        // persons written
    bool refused = false;       // the new partner is a namesake in the pair's class
    bool classesReset = false;  // a class's competitions lost their status
};

// Any pair class: computed from the person (doubles: the pair's class or the
// person's class; mixed: the other class of the class's mixed competition).
constexpr long kPairClassOfPerson = -1;

}  // namespace players

class CPartnerChanges
{
public:
    explicit CPartnerChanges(CZorDoc* doc) : m_pDoc(doc) {}

    // The person's partner of the type becomes newPartner (0: none). With
    // clearEntry the old partner stops playing the type as well. pairClass is
    // the class the person's pair plays in (kPairClassOfPerson: computed).
    players::PartnerOutcome Apply(long personID, int compType, long newPartner, bool clearEntry,
                                  long pairClass = players::kPairClassOfPerson);
    // The person's partner of the type taken away from both.
    players::PartnerOutcome Detach(long personID, int compType, bool clearEntry)
    {
        return Apply(personID, compType, 0, clearEntry);
    }

    // Stores the pairs of an assignment: every person listed in persons (the
    // persons of the dialog's lists) loses its partner and pair class of the
    // type (and stops playing it) unless a pair names it; each pair then points
    // at each other and plays the type. Doubles pairs play in resetClass (the
    // doubles class); a mixed pair's class is the other person's class. Persons
    // whose pair is unchanged are not written; the entries of every person
    // without a pair and of every person written follow. All or nothing, with the reset of
    // resetClass's competitions of the type; false (nothing written) when a
    // person is missing (told by the name shown, from names, else by number).
    // basis: what the dialog showed, read again in the transaction; changed
    // meanwhile, nothing is written and the user is told once (false).
    bool StorePairs(int compType, const QList<long>& persons, const QList<QPair<long, long>>& pairs, long resetClass,
                    players::PartnerOutcome& outcome, const QHash<long, QString>& names = {},
                    const zor::kit::CQuestionBasis* basis = nullptr);

private:
    CZorDoc* m_pDoc;
};
