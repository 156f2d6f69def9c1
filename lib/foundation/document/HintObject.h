#pragma once
// The object a change passes to the views with its hint word: which
// competition (name) and sub-competition (subname, 0 = none) changed. The
// sender makes it on the stack; it lives only for the update.
//
// A sender that knows every game its operation wrote (CTouchedGames) names
// them: the game lists then re-read only those rows. Without gamesNamed a
// receiver must assume any game may have changed.

#include "docview/Object.h"
#include "foundation/vocab/UpdateHints.h"

#include <QList>
#include <QString>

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
    // A later hint joined to this one (one commit, or kept while a view waits):
    // two different competitions name none, so that the views of both refresh;
    // the games stay named only when both named them.
    void Join(const CHintObject& later)
    {
        const bool named = gamesNamed && later.gamesNamed;
        QList<long> both = games;
        both += later.games;
        const bool sameCompetition = name == later.name;
        const bool sameSub = sameCompetition && subname == later.subname;
        *this = later;
        if (!sameCompetition)
            name = 0;
        if (!sameSub)
            subname = 0;
        gamesNamed = named;
        games = named ? both : QList<long>();
    }
    // Whether a change with this hint word only rewrote the rows of the games
    // named (games, results and the game lists' bits, nothing else): a view
    // may then read just those rows again.
    bool NamesRowsOnly(long hint) const
    {
        constexpr long kRowsOnly = hint::Games | hint::Results | hint::GameLists;
        return gamesNamed && (hint & 0xFFFF & ~kRowsOnly) == 0 && hint != hint::RebuildColumns;
    }
    // The named games as an SQL list of IDs ("12,14").
    QString GameIdList() const
    {
        QString ids;
        ids.reserve(int(games.size()) * 7);
        for (long id : games) {
            if (!ids.isEmpty())
                ids += QLatin1Char(',');
            ids += QString::number(id);
        }
        return ids;
    }
    // This object when it names a competition, else null (subname alone does not count).
    CHintObject* GetObjectPtr() { return name != 0 ? this : nullptr; }

    long name = 0;
    long subname = 0;
    QList<long> games;  // the games written, when gamesNamed
    bool gamesNamed = false;
};
