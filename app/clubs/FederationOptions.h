#pragma once
// The values of the options page "Verband": the federation (its full name
// and its short name, the rule set "Settings"/"DefaultWO"), the federation
// structure (0 automatic, 1 regions only, 2 regions and districts) and where
// the club and region lists come from (0 the installed files, 1 an own file
// with its path). Saving writes only what changed and says which hint the
// views need; an own region file can be made from a club file.

#include <QString>

class CTTFederationList;
class CZorDoc;

namespace zor::clubs {

struct FederationValues
{
    QString federation;  // full name
    QString ruleSet;     // short name
    int structure = 0;
    int clubChoice = 0;
    QString clubFile;
    int regionChoice = 0;
    QString regionFile;

    bool operator==(const FederationValues&) const = default;
};

class CFederationOptions
{
public:
    // The federation list is read from the machine-wide "FederationList" file when empty.
    CFederationOptions(CZorDoc* doc, CTTFederationList& federations);

    FederationValues ReadProfile();
    // The structure and rule set the tournament file keeps ([Configuration]
    // Flags1 and DefaultWO); the list choices stay as given. False without a record.
    bool ReadFile(FederationValues& v);
    // The structure that applies for the rule set (1 or 2, 0 unknown):
    // from the list, else 2 in mini championships, else by the date rule.
    int AutomaticStructure(const QString& ruleSet);
    // Full name and short name of each other.
    QString FullName(const QString& ruleSet);
    QString ShortName(const QString& federation);

    // Writes what differs from initial; the hint for the views (0x40400 when
    // federation, structure or the region list changed, else 0). The
    // document's cached lists go when their source changed.
    long Save(const FederationValues& now, const FederationValues& initial);
    // Deletes the page's profile values but the rule set; the values now.
    FederationValues Reset();

    // The installed list file of the rule set (clubs ".zev" or regions ".rgn"); empty when none exists.
    static QString InstalledFile(const QString& ruleSet, bool clubs);
    // Writes the distinct region/district pairs of the club file as a region
    // file; false (after the library's message) when either step fails.
    static bool CreateRegionFile(const QString& clubFile, const QString& regionFile);

private:
    CZorDoc* m_pDoc;
    CTTFederationList& m_federations;
};

}  // namespace zor::clubs
