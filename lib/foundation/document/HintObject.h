#pragma once
// The object a change passes to the views with its hint word: which
// competition (name) and sub-competition (subname, 0 = none) changed. The
// sender makes it on the stack; it lives only for the update.
//
// A sender that knows every game its operation wrote (CTouchedGames) names
// them: the game lists then re-read only those rows. Without gamesNamed a
// receiver must assume any game may have changed.

#include "docview/Object.h"

#include <QList>

class CHintObject : public CObject
{
public:
    CHintObject() = default;
    CHintObject(long nameId, long subnameId) : name(nameId), subname(subnameId) {}
    CHintObject(const CHintObject&) = default;
    CHintObject& operator=(const CHintObject&) = default;
    ~CHintObject() override = default;

    void Init()
    {
        name = subname = 0;
        games.clear();
        gamesNamed = false;
    }
    // A later hint joined to this one (kept while a view waits): its
    // competition counts, and the games stay named only when both named them.
    void Join(const CHintObject& later)
    {
        const bool named = gamesNamed && later.gamesNamed;
        QList<long> both = games;
        both += later.games;
        *this = later;
        gamesNamed = named;
        games = named ? both : QList<long>();
    }
    // This object when it names a competition, else null (subname alone does not count).
    CHintObject* GetObjectPtr() { return name != 0 ? this : nullptr; }

    long name = 0;
    long subname = 0;
    QList<long> games;  // the games written, when gamesNamed
    bool gamesNamed = false;
};
