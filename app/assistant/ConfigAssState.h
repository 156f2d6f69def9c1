#pragma once
// Every choice of the configuration assistant's pages, kept while the pages
// come and go, and read at the end by the generation of classes and
// competitions and by the finishing steps. Widget-free: the pages copy their
// controls from and into it.

#include "competitions/config/CompConfigAssistant.h"

#include <QString>

#include <array>
#include <vector>

class CZorDoc;

namespace assistant {

// The age groups, in the order the state, the age-groups page and the
// generation use them.
enum AgeGroup : int { kYouth = 0, kUnder22 = 1, kJuniors = 2, kAdults = 3, kSeniors = 4, kMinis = 5 };
constexpr int kAgeGroupCount = 6;

// Sex choice of the general page.
enum SexChoice : int { kSexBoth = 0, kSexMale = 1, kSexFemale = 2, kSexMixed = 3 };

struct Ticks
{
    bool male = true;
    bool female = true;
    bool both = false;
    bool operator==(const Ticks&) const = default;
};

struct ClassRow
{
    QString key;  // the text that goes into "$2"; used exactly, leading blank included
    bool chosen = false;
    Ticks ticks;
    bool operator==(const ClassRow&) const = default;
};

struct GroupChoice
{
    bool chosen = false;
    Ticks sexes;
    std::vector<ClassRow> rows;
    unsigned classTemplate = 0;  // string id of the class-name template
    unsigned compTemplate = 0;   // string id of the competition-name template
};

// The "Formats" values of a group (class and competition template choice).
struct FormatsKeys
{
    const char* classKey;
    const char* compKey;
    int classDefault;
    int compDefault;
};
const FormatsKeys& FormatsOf(int group);
class CConfigAssState
{
public:
    // The defaults, with the template choices read from "Formats".
    CConfigAssState();

    // What the tournament holds: table numbers (the [Tables] records, else the
    // user's last ones), certificate forms, tables per match, Q-TTR list, rule
    // set, automatic numbering, TTR regard, team chosen in a team tournament.
    void LoadFromDocument(CZorDoc& doc);

    // A group just ticked: its rows back to the group's defaults.
    void ResetRows(int group);
    // The group's sexes into its rows (the rows of each group that follow them).
    void PropagateSexes(int group);
    // The general page's sex choice into every group's sexes and rows.
    void ApplySexChoice();
    // The sexes a group takes from the sex choice.
    Ticks SexesOfChoice() const;

    bool AnyGroupChosen() const;
    bool AnyTypeChosen() const { return singles || doubles || mixed || team; }
    // The competition pages' view of the state: which types are generated
    // and how many groups are chosen.
    zor::compconf::AssistantCompConfig& CompConfig();

    int sexChoice = kSexBoth;
    bool singles = false, doubles = false, mixed = false, team = false;
    int firstTable = 1, lastTable = 12;
    bool autoTables = false;
    int tablesPerMatch = 1;
    QString certSingles, certDoubles;
    bool regardTTR = false;
    QString qttrList;
    QString ruleSet;  // short name of the federation's rule set
    std::array<GroupChoice, kAgeGroupCount> groups;
    zor::compconf::AssistantCompConfig comp;  // per competition type; team uses row 0

private:
    void setDefaultRows(int group);
};

}  // namespace assistant
