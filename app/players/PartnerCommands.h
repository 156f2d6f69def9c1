#pragma once
// The partner commands of the individual players list: which class (or
// classes, for mixed) a command is about, the consistency check of a class's
// pairs with its message, and the assignment of pairs through the dialog of
// AssignPartnersRequest, whose answer is stored in one transaction.

#include <QList>

class CZorDoc;

namespace players {

// The classes of a partner command; first is 0 when there is none.
struct PartnerClasses
{
    long first = 0;
    long second = 0;  // mixed: the other class of the competition
};

}  // namespace players

class CPartnerCommands
{
public:
    explicit CPartnerCommands(CZorDoc* doc) : m_pDoc(doc) {}

    // barClass: the class bar's class (0 or a value naming no class: none);
    // else the person's pair class, else the person's class.
    players::PartnerClasses DoubleClasses(long barClass, long personID) const;
    players::PartnerClasses MixedClasses(long barClass, long personID) const;
    // Whether the command may run: the first class runs the type (mixed: and a second class exists).
    bool Enabled(int compType, const players::PartnerClasses& classes) const;
    // Whether the menu offers the commands: the class of the bar, else the person's class of the type
    // (its DoubleClassID or MixedClassID, else its ClassID) runs the type.
    bool CommandsOffered(int compType, long barClass, long personID) const;

    // Checks the pairs (the inconsistency dialog may correct them) and tells
    // the result; the CheckPartners answer.
    int CheckConsistency(int compType, const players::PartnerClasses& classes);
    // Asks, checks and opens the assignment; true when pairs were stored (the
    // caller refreshes and publishes). changed: the persons written.
    bool AssignPartners(int compType, const players::PartnerClasses& classes, QList<long>* changed = nullptr,
                        bool* classesReset = nullptr);

private:
    QString classesText(int compType, const players::PartnerClasses& classes, const char* separator) const;

    CZorDoc* m_pDoc;
};
