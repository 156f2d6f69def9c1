#pragma once
// A club typed into a players list, checked against the tournament's clubs
// and the federations' club lists before the row is stored: a known name is
// taken as it is; an unknown one may become a similar known name (the
// similar-name dialog) or a new club with the list's region, district and
// number, or with what the club parameters dialog gives. In mini
// championships the column holds places, and one club is kept per place.

#include <QString>
#include <QStringList>

class CTTClubList;
class CViewBase;
class CZorDoc;

namespace players {

struct ClubEntry
{
    int result = 0;        // 0 the text may be stored, -1 refused; places: 1 created or proposed
    QString text;          // the name to store (a chosen similar name replaces the typed one)
    long clubID = 0;       // the club of that name, 0 when none (empty text)
    bool created = false;  // a club record was added (the clubs' hint is due)
    QString district, region;
};

// The club lists to search, by rule-set name: only "OwnList" when the user
// chose his own list; else "Settings"/"DefaultWO" first, then every other
// rule set with a club list, sorted without case.
QStringList ClubListsToSearch();

}  // namespace players

class CClubByName
{
public:
    // A new club announces itself; sender, the view whose cell named it, refreshes itself.
    explicit CClubByName(CZorDoc* doc, CViewBase* sender = nullptr) : m_pDoc(doc), m_sender(sender) {}

    players::ClubEntry SetClubByName(const QString& text);
    players::ClubEntry SetCityByName(const QString& text);

private:
    struct ListHit
    {
        QString list;  // rule-set name
        int index = -1;
        CTTClubList* clubs = nullptr;
    };
    // The tournament club of exactly that name; 0 when none.
    long tournamentClub(const QString& name, QString* district = nullptr, QString* region = nullptr);
    // The first list holding the name exactly; similar names of the lists are added to similar.
    ListHit searchLists(const QString& name, QStringList* similar);
    // The club of that name the file holds now (another computer may have made it
    // while the user answered), else a new one; created tells which.
    long createClub(const QString& name, const QString& federation, const QString& region, const QString& district,
                    const QString& clubNum, bool& created);
    void finish(players::ClubEntry& entry);

    CZorDoc* m_pDoc;
    CViewBase* m_sender;
};
