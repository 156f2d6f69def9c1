#pragma once
// The names the players' list shows and checks typed cells against, read
// once and again after a change: the clubs (with district and region), the
// classes, the teams with their classes, and the previous placings (read
// only while their column is shown).

#include <QHash>
#include <QList>
#include <QString>

class CZorDoc;

namespace players {

// Whether any class offers singles, doubles or mixed (the type columns the list may show).
struct ClassKinds
{
    bool singles = false, doubles = false, mixed = false;
};

struct ClubNames
{
    QString name, district, region;
};

class CPlayerLookups
{
public:
    void LoadClubs(CZorDoc* doc);
    void LoadClasses(CZorDoc* doc);
    void LoadTeams(CZorDoc* doc);
    void LoadPrevRanks(CZorDoc* doc, bool shown);

    const QHash<long, ClubNames>& Clubs() const { return m_clubs; }
    const QHash<long, QString>& Classes() const { return m_classes; }
    const ClassKinds& Kinds() const { return m_classKinds; }
    const QHash<long, QString>& Teams() const { return m_teams; }
    // The class of a team (0: none or unknown).
    long TeamClass(long team) const { return m_teamClass.value(team); }
    // person -> previous placing
    const QHash<long, short>& PrevRanks() const { return m_prevRanks; }

    // The ID of the club or class of that name; 0 when there is none. Of namesakes
    // (imports and older files keep them) the first as the clubs or classes are read.
    long ClubByName(const QString& name) const;
    long ClassByName(const QString& name) const;

private:
    QHash<long, ClubNames> m_clubs;
    QHash<long, QString> m_classes;
    QList<long> m_clubOrder;   // as read from the file
    QList<long> m_classOrder;  // as read from the file
    ClassKinds m_classKinds;
    QHash<long, QString> m_teams;
    QHash<long, long> m_teamClass;   // team -> its class
    QHash<long, short> m_prevRanks;  // person -> previous placing
};

}  // namespace players
