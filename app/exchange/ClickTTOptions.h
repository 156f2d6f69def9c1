#pragma once
// The options of the click-TT page: the federation whose lists and rule set
// the imports use ("Settings"/"DefaultWO", its short name) and seven switches
// of the profile section "Click-TT" that the imports and exports read. Read
// from the profile or from what the tournament file mirrored ([Configuration]
// Flags2 and DefaultWO); saving writes only what changed since the page opened.

#include <QString>

class CTTFederationList;
class CZorDocument;

namespace zor::exchange {

struct ClickTTValues
{
    QString federation;  // full name; empty when none is chosen or found
    bool replaceClubNames = true;
    bool classNamesFromTTR = true;
    bool agesFromTtrRemarks = false;
    bool autoHierarchy = false;
    bool hierarchyEquality = true;
    bool checkCompetitions = true;
    bool buildTeams = true;

    bool operator==(const ClickTTValues&) const = default;
};

class CClickTTOptions
{
public:
    // The federation list is read from the machine-wide "FederationList" file when empty.
    explicit CClickTTOptions(CTTFederationList& federations);

    ClickTTValues ReadProfile();
    // False (nothing changed) without the document's configuration record.
    bool ReadFile(CZorDocument* doc, ClickTTValues& values);
    // Writes what differs from initial ("HierarchyEquality" only while
    // "AutoHierarchy" is set); the hint the views need (0x40400 when the
    // federation changed, else 0).
    long Save(const ClickTTValues& now, const ClickTTValues& initial);
    // Deletes the section "Click-TT" with all its values (also those the
    // page does not show); "DefaultWO" stays.
    static void Reset();

private:
    QString fullName(const QString& ruleSet);

    CTTFederationList& m_federations;
};

}  // namespace zor::exchange
