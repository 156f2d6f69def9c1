/*
 * Holds the choices of a configuration assistant and keeps the dependent ones in step. The
 * constructor sets default class rows, name templates from the registry and competition settings;
 * LoadFromDocument then adds what the document and its tables know. A change of sex spreads to the
 * class rows through ApplySexChoice for all groups or PropagateSexes for one. Rows are addressed
 * by position throughout, so the key lists in setDefaultRows and the index lists elsewhere must
 * change together.
 */
#include "assistant/ConfigAssState.h"

#include "document/ZorDoc.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "competitions/classes/ClassCompNames.h"

namespace assistant {

namespace {

// Indexed by age group number, so the order must follow the group constants. Each entry has the
// registry keys for class and competition names, then the default template number for each.
const FormatsKeys kFormats[kAgeGroupCount] = {
    {"YouthClasses", "YouthCompetitions", 1, 9},
    // The Unter 22 page offers only "$1 $3"; "$1 $2 $4 $3" would cut the
    // group word ("Unter 22Einzel"), so the page's own template is the default.
    {"Under22Classes", "Under22Competitions", 6, 7},
    {"JuniorClasses", "JuniorCompetitions", 1, 9},
    {"AdultClasses", "AdultCompetitions", 1, 9},
    {"SeniorClasses", "SeniorCompetitions", 1, 9},
    {"MiniClasses", "MiniCompetitions", 1, 9},
};

// True only when the set is there, open and standing on a record, so that its fields can be read.
bool onRecord(CTourneySet* set)
{
    return set && set->IsOpen() && !set->IsBOF() && !set->IsEOF();
}

}  // namespace

// The group is used as an index unchecked and must lie between 0 and kAgeGroupCount - 1.
const FormatsKeys& FormatsOf(int group)
{
    return kFormats[group];
}

CConfigAssState::CConfigAssState()
{
    CRegistry reg;
    const QString section = QStringLiteral("Formats");
    for (int g = 0; g < kAgeGroupCount; ++g) {
        GroupChoice& group = groups[size_t(g)];
        setDefaultRows(g);
        const FormatsKeys& f = kFormats[g];
        // The registry holds a template number, which is turned into the template's identifier; a
        // missing entry falls back to the group's default number.
        group.classTemplate =
            classview::TemplateIdOfNumber(reg.GetProfileInt(section, QLatin1String(f.classKey), f.classDefault));
        group.compTemplate =
            classview::TemplateIdOfNumber(reg.GetProfileInt(section, QLatin1String(f.compKey), f.compDefault));
    }
    using namespace zor::compconf;
    for (ChoiceState& row : comp.rows) {
        row.choice = kKo;
        row.winSets = 1;
        row.devMode = kDevStandard;
        row.devNumber = kNone;
        row.takeOver = kNo;
        row.looserRounds = kNo;
        row.placement = kNone;
    }
    // Has to follow the loop, which gives every row kKo, this one included.
    comp.rows[0].choice = kGroupsKo;
}

// Replaces the group's rows, so choices and ticks made before are lost. The position of a key in
// its list is the index used by the other methods.
void CConfigAssState::setDefaultRows(int group)
{
    auto rows = [](std::initializer_list<const char*> keys) {
        std::vector<ClassRow> out;
        for (const char* k : keys)
            out.push_back({QString::fromLatin1(k), false, {}});
        return out;
    };
    std::vector<ClassRow>& r = groups[size_t(group)].rows;
    switch (group) {
    // One-digit ages carry a leading blank, which makes all keys of the list two characters long.
    case kYouth: r = rows({"19", "18", "17", "16", "15", "14", "13", "12", "11", "10", " 9", " 8"}); break;
    case kUnder22:
    case kJuniors: r = rows({"22"}); break;
    case kAdults: r = rows({"A", "B", "C", "D", "E"}); break;
    case kSeniors: r = rows({"40", "45", "50", "55", "60", "65", "70", "75", "80", "85", "90"}); break;
    case kMinis: r = rows({"11-12", " 9-10", " 0-8"}); break;
    }
    // Only after the list is filled, because it picks rows by index.
    ResetRows(group);
    if (group == kAdults) {
        // Ticks are in the order male, female, both: rows D and E start with male alone.
        r[3].ticks = {true, false, false};
        r[4].ticks = {true, false, false};
    }
}

// Restores which rows are chosen and leaves the ticks alone, except for the minis, whose rows also
// take over the group's sexes.
void CConfigAssState::ResetRows(int group)
{
    std::vector<ClassRow>& r = groups[size_t(group)].rows;
    auto choose = [&r](std::initializer_list<int> chosen) {
        // Everything is cleared first, so that exactly the listed rows end up chosen.
        for (ClassRow& row : r)
            row.chosen = false;
        for (int i : chosen)
            r[size_t(i)].chosen = true;
    };
    switch (group) {
    case kYouth: choose({0, 4, 6, 8}); break;  // 19, 15, 13, 11
    case kUnder22:
    case kJuniors: choose({0}); break;
    case kAdults: choose({0, 1, 2, 3}); break;
    case kSeniors: choose({0, 2, 4, 6}); break;  // 40, 50, 60, 70
    case kMinis:
        choose({0, 1, 2});
        for (ClassRow& row : r)
            row.ticks = groups[kMinis].sexes;
        break;
    }
}

// Hands the group's own sexes down to its rows. Rows not listed keep their ticks, for example 17,
// 16 and 10 of the youth group.
void CConfigAssState::PropagateSexes(int group)
{
    GroupChoice& g = groups[size_t(group)];
    const Ticks s = g.sexes;
    auto take = [&g, s](std::initializer_list<int> rows) {
        for (int i : rows)
            g.rows[size_t(i)].ticks = s;
    };
    switch (group) {
    case kYouth: take({0, 1, 4, 5, 6, 7, 8}); break;  // 19, 18, 15, 14, 13, 12, 11
    case kUnder22:
    case kJuniors: take({0}); break;
    case kAdults:
        take({0, 1, 2});
        // The two lowest adult rows are never ticked for female, and without male they also lose
        // their choice.
        g.rows[3].ticks = {s.male, false, s.both};
        g.rows[4].ticks = {s.male, false, false};
        for (int i : {3, 4})
            if (!g.rows[size_t(i)].ticks.male)
                g.rows[size_t(i)].chosen = false;
        break;
    case kSeniors:
    case kMinis:
        for (ClassRow& row : g.rows)
            row.ticks = s;
        break;
    }
}

// The first two ticks are both set for kSexBoth, while the third is set for kSexMixed alone.
// kSexMale thus gives {true, false, false}.
Ticks CConfigAssState::SexesOfChoice() const
{
    return {sexChoice == kSexBoth || sexChoice == kSexMale, sexChoice == kSexBoth || sexChoice == kSexFemale,
            sexChoice == kSexMixed};
}

// Overwrites the sexes of every group, chosen or not, and passes them on to selected rows. The
// youth and senior lists are narrower than in PropagateSexes: 14 and 12 or 45 and 55, for
// instance, keep their ticks.
void CConfigAssState::ApplySexChoice()
{
    const Ticks s = SexesOfChoice();
    for (int g = 0; g < kAgeGroupCount; ++g) {
        GroupChoice& group = groups[size_t(g)];
        group.sexes = s;
        auto take = [&group, s](std::initializer_list<int> rows) {
            for (int i : rows)
                group.rows[size_t(i)].ticks = s;
        };
        switch (g) {
        case kYouth: take({0, 1, 4, 6, 8}); break;  // 19, 18, 15, 13, 11
        case kUnder22:
        case kJuniors: take({0}); break;
        case kAdults:
            take({0, 1, 2});
            for (int i : {3, 4}) {
                group.rows[size_t(i)].ticks = {s.male, false, s.both};
                if (!s.male)
                    group.rows[size_t(i)].chosen = false;
            }
            break;
        case kSeniors: take({0, 2, 4, 5, 6, 7, 8}); break;  // 40, 50, 60, 65, 70, 75, 80
        case kMinis: take({0, 1, 2}); break;
        }
    }
}

bool CConfigAssState::AnyGroupChosen() const
{
    for (const GroupChoice& g : groups)
        if (g.chosen)
            return true;
    return false;
}

// Brings the derived fields up to date on each call, so the configuration should be fetched here
// and not read from comp directly.
zor::compconf::AssistantCompConfig& CConfigAssState::CompConfig()
{
    // A team tourney uses the first slot only, whatever singles, doubles and mixed say.
    if (team) {
        comp.generates[0] = true;
        comp.generates[1] = comp.generates[2] = false;
    } else {
        comp.generates[0] = singles;
        comp.generates[1] = doubles;
        comp.generates[2] = mixed;
    }
    // Counted anew each time, so repeated calls do not add up: youth and adults chosen give 2.
    comp.ageGroupsChosen = 0;
    for (const GroupChoice& g : groups)
        comp.ageGroupsChosen += g.chosen ? 1 : 0;
    return comp;
}

void CConfigAssState::LoadFromDocument(CZorDoc& doc)
{
    CRegistry reg;
    const QString matches = QStringLiteral("ViewMatches");
    {
        CTablesSet tables(&doc, doc.GetDatabase());
        // The sort makes the first record the lowest table number and the last the highest, which
        // is all that is read.
        tables.m_strSort = QStringLiteral("TableNum");
        tables.Open();
        if (tables.IsEOF()) {
            // A document without tables takes the range from the registry, or 1 to 12 if nothing
            // is stored there.
            firstTable = int(reg.GetProfileInt(matches, QStringLiteral("FirstTable"), 1));
            lastTable = int(reg.GetProfileInt(matches, QStringLiteral("LastTable"), 12));
        } else {
            firstTable = int(tables.m_TableNum);
            tables.Position().MoveLast();
            lastTable = int(tables.m_TableNum);
        }
    }
    CTourneySet* set = doc.GetTourneySet();
    // Without a current tourney record these three fields keep the values they had.
    if (onRecord(set)) {
        certSingles = set->m_TourneyDocument;
        certDoubles = set->m_TourneyDocument2;
        qttrList = set->m_QTTRListFile;
    }
    tablesPerMatch = doc.GetTablesPerMatch();
    ruleSet = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), QString());
    autoTables = reg.GetProfileInt(matches, QStringLiteral("AutoTableMode"), 0) != 0;
    regardTTR = doc.GetRegardTTRValues() != 0;
    team = doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
}

}  // namespace assistant
