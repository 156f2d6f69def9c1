#pragma once
// The club-list commands of the clubs view over the selected clubs: check the
// names against the federation's club list (correcting unknown ones),
// recompute places, take region, district or club number from the list,
// restore full names from club numbers, clear a level of the hierarchy, and
// set federation, region or district by a pick dialog. Each club is written
// in its own transaction; a run says which rows changed, which leave the
// selection and whether the clubs hint is due.

#include <QList>
#include <QString>
#include <QStringList>

class CClubsSet;
class CTTClubList;
class CTTFederationList;
class CZorDoc;

namespace zor::clubs {

struct ClubRun
{
    QList<long> changed;     // rows to show again
    QList<long> deselected;  // rows that leave the selection
    bool publish = false;    // hint "clubs changed" is due
    bool stopped = false;
    bool allFound = true;  // the name check found every club
};

// The levels of a club: clearing one empties those below it.
enum class ClubLevel { Federation, Region, District, ClubNumber };

// What "from the list" fills in.
enum class ListFields { RegionAndDistrict, ClubNumber };

class CClubCommands
{
public:
    CClubCommands(CZorDoc& doc, bool mini) : m_doc(doc), m_bMini(mini) {}

    // "OwnList" with the user's own club file, else the club's federation.
    static QString ClubListName(const CClubsSet& club);

    // Checks every name against its club list; unknown names go to the
    // correction dialog. Says 16687 when every club was found.
    ClubRun CheckNames(const QList<long>& ids);
    // The place part of each name again.
    ClubRun UpdateCityNames(const QList<long>& ids);
    ClubRun UpdateFromList(const QList<long>& ids, ListFields fields);
    // The list's club name for club number and region; a name another club
    // has is refused (16405) and the row leaves the selection.
    ClubRun FullNames(const QList<long>& ids);
    ClubRun Clear(const QList<long>& ids, ClubLevel level);

    // What a set command works with: the pick dialog's entries and preset,
    // the view's current rule set (regions) and listed region (districts).
    struct SetScope
    {
        QStringList items;
        QString preset;
        QString ruleSet;
        QString region;
        CTTFederationList* federations = nullptr;
    };
    // Asks the pick dialog (362 region, 363 district, 364 federation) and
    // applies the answer: a region only to clubs of the rule set, a district
    // only to clubs of the region; the others leave the selection.
    ClubRun Set(const QList<long>& ids, ClubLevel level, const SetScope& scope);

private:
    CTTClubList* clubList(const CClubsSet& club);
    // Name, place and the entry names, when no other club has the name; else 16405.
    bool rename(CClubsSet& club, const QString& name, const QString* region, const QString* district);

    CZorDoc& m_doc;
    bool m_bMini;
};

}  // namespace zor::clubs
