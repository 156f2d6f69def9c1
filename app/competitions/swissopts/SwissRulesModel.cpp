/*
 * Translates between a single integer of Swiss system rules and the state of a page of check
 * boxes. Load spreads the word over the family, two flags and the boxes, and Word puts it together
 * again. In between, ChooseFamily applies a fixed preset or opens the criteria for editing, and
 * Clicked keeps dependent boxes in step. Boxes are addressed by control id, and the constructor
 * settles whether the team or the individual table applies.
 */
#include "competitions/swissopts/SwissRulesModel.h"
#include "ResourceIds.h"

#include "foundation/vocab/Kinds.h"

namespace zor::swiss {

namespace {

struct BoxBit
{
    int box;
    int bit;
};

// Which box shows which bit; the order is the pages' layout order.
const BoxBit kIndividual[] = {
    {IDC_SWISS_BUCHHOLZ, SWISS_RULE_BUCHHOLZ}, {IDC_SWISS_FINE, SWISS_RULE_FINE_BUCHHOLZ},
    {IDC_SWISS_DIRECT, SWISS_RULE_DIRECT},     {IDC_SWISS_1547, SWISS_RULE_SET_DIFF},
    {IDC_SWISS_1548, SWISS_RULE_SETS_WON},     {IDC_SWISS_1549, SWISS_RULE_BALL_DIFF},
    {IDC_SWISS_1550, SWISS_RULE_BALLS_WON},    {IDC_SWISS_LOWER_TTR, SWISS_RULE_LOWER_TTR},
    {IDC_SWISS_LOT, SWISS_RULE_RANDOM},
};
// In team tournaments the first level counts games, the second sets, the third balls.
const BoxBit kTeam[] = {
    {IDC_SWISS_BUCHHOLZ, SWISS_RULE_BUCHHOLZ},   {IDC_SWISS_FINE, SWISS_RULE_FINE_BUCHHOLZ},
    {IDC_SWISS_DIRECT, SWISS_RULE_DIRECT},       {IDC_SWISS_GAME_DIFF, SWISS_RULE_SET_DIFF},
    {IDC_SWISS_GAMES_WON, SWISS_RULE_SETS_WON},  {IDC_SWISS_1547, SWISS_RULE_BALL_DIFF},
    {IDC_SWISS_1548, SWISS_RULE_BALLS_WON},      {IDC_SWISS_1549, SWISS_RULE_TEAM_BALL_DIFF},
    {IDC_SWISS_1550, SWISS_RULE_TEAM_BALLS_WON}, {IDC_SWISS_LOWER_TTR, SWISS_RULE_LOWER_TTR},
    {IDC_SWISS_LOT, SWISS_RULE_RANDOM},
};

// The index is the family number, so the order here must match the numbering that the callers of
// FamilyCode and FamilyOfCode use.
const int kFamilyCodes[] = {kFamilyRuleSet, kFamilyBavarian, kFamilyUserDefined, kFamilyMktt};

}  // namespace

int FamilyCode(int family)
{
    return family >= 0 && family < 4 ? kFamilyCodes[family] : 0;
}

int FamilyOfCode(int code)
{
    // Compares the whole value, so the argument must be a bare family code. A full rules word with
    // criteria bits set is for Load, which tests single bits.
    for (int f = 0; f < 4; ++f)
        if (kFamilyCodes[f] == code)
            return f;
    return -1;
}

// Boxes start unchecked and enabled; the order of the table becomes the order of m_boxes.
CSwissRulesModel::CSwissRulesModel(bool team) : m_team(team)
{
    const auto add = [this](const BoxBit& b) {
        m_boxes << b.box;
        m_bits.insert(b.box, b.bit);
        m_checked.insert(b.box, false);
        m_enabled.insert(b.box, true);
    };
    if (team)
        for (const BoxBit& b : kTeam)
            add(b);
    else
        for (const BoxBit& b : kIndividual)
            add(b);
}

void CSwissRulesModel::Load(int word)
{
    // If several family bits are set, the first one tested wins; with none of the three set, the
    // family is the rule set.
    family = (word & kFamilyBavarian)      ? BavarianFamily
             : (word & kFamilyUserDefined) ? UserFamily
             : (word & kFamilyMktt)        ? MkttFamily
                                           : RuleSetFamily;
    drawWithCheck = (word & kDrawWithCheck) != 0;
    seedByMktt = (word & kSeedByMktt) != 0;
    // Only bits that have a box in the chosen table are taken over, so Word cannot give back any
    // other criteria bits.
    for (int box : m_boxes)
        m_checked[box] = (word & m_bits.value(box)) != 0;
    // Has to follow the loop, because which boxes are enabled depends on which are checked.
    EnableCriteria((word & kFamilyUserDefined) != 0);
}

int CSwissRulesModel::Word() const
{
    int word = family == BavarianFamily ? kFamilyBavarian
               : family == UserFamily   ? kFamilyUserDefined
               : family == MkttFamily   ? kFamilyMktt
                                        : kFamilyRuleSet;
    if (drawWithCheck)
        word |= kDrawWithCheck;
    if (seedByMktt)
        word |= kSeedByMktt;
    // Whether a box is enabled plays no part: a preset disables its boxes, yet their criteria
    // belong to the word.
    for (int box : m_boxes)
        if (m_checked.value(box))
            word |= m_bits.value(box);
    return word;
}

// Switching to the user's own family keeps the current checks, so the preset chosen before becomes
// the starting point for editing. A negative number, meaning no choice, is only stored.
void CSwissRulesModel::ChooseFamily(int chosen)
{
    family = chosen;
    if (chosen == UserFamily)
        EnableCriteria(true);
    else if (chosen >= 0)
        ApplyPreset(chosen);
}

void CSwissRulesModel::ApplyPreset(int preset)
{
    QList<int> on{IDC_SWISS_BUCHHOLZ};
    switch (preset) {
    case RuleSetFamily: on << IDC_SWISS_DIRECT << IDC_SWISS_LOT; break;
    case BavarianFamily: on << IDC_SWISS_DIRECT << IDC_SWISS_LOWER_TTR; break;
    case MkttFamily:
        // In a team tournament 1547 and 1548 stand one level lower than in an individual one, so
        // the preset adds the two game boxes above them.
        on << IDC_SWISS_FINE << IDC_SWISS_1547 << IDC_SWISS_1548;
        if (m_team)
            on << IDC_SWISS_GAME_DIFF << IDC_SWISS_GAMES_WON;
        break;
    // Any other preset leaves the checks, the seeding flag and the enabled state untouched.
    default: return;
    }
    seedByMktt = preset == MkttFamily;
    for (int box : m_boxes)
        m_checked[box] = on.contains(box);
    EnableCriteria(false);
}

// Works out the enabled state from the current checks and never changes a check. A dependent box
// is open only when editing is allowed and its master is checked.
void CSwissRulesModel::EnableCriteria(bool enable)
{
    seedEnabled = enable;
    for (int box : {IDC_SWISS_BUCHHOLZ, IDC_SWISS_DIRECT, IDC_SWISS_1547, IDC_SWISS_LOWER_TTR, IDC_SWISS_LOT})
        m_enabled[box] = enable;
    m_enabled[IDC_SWISS_FINE] = enable && IsChecked(IDC_SWISS_BUCHHOLZ);
    m_enabled[IDC_SWISS_1548] = enable && IsChecked(IDC_SWISS_1547);
    m_enabled[IDC_SWISS_1549] = enable && IsChecked(IDC_SWISS_1547);
    m_enabled[IDC_SWISS_1550] = enable && IsChecked(IDC_SWISS_1549);
    if (m_team) {
        m_enabled[IDC_SWISS_GAME_DIFF] = enable;
        m_enabled[IDC_SWISS_GAMES_WON] = enable && IsChecked(IDC_SWISS_GAME_DIFF);
        // Replaces the value set by the loop above: in team tournaments 1547 is no longer a top
        // level box but depends on the game difference.
        m_enabled[IDC_SWISS_1547] = enable && IsChecked(IDC_SWISS_GAME_DIFF);
    }
}

// Reaches one level down only, so a chain has to be worked from the top. Checking the master opens
// its dependents without checking them; unchecking it also clears them, so no closed box keeps a
// criterion.
void CSwissRulesModel::Depend(int master, std::initializer_list<int> slaves)
{
    const bool on = IsChecked(master);
    for (int box : slaves) {
        m_enabled[box] = on;
        if (!on)
            m_checked[box] = false;
    }
}

void CSwissRulesModel::OnLevelOne()
{
    // The order matters: unchecking 1547 clears 1549 here, and only then does the second call see
    // 1549 unchecked and clear 1550.
    Depend(IDC_SWISS_1547, {IDC_SWISS_1548, IDC_SWISS_1549});
    Depend(IDC_SWISS_1549, {IDC_SWISS_1550});
}

// Looks only at the state of the box, so the new check must already be stored when this is called.
// Boxes without dependents need nothing.
void CSwissRulesModel::Clicked(int box)
{
    switch (box) {
    case IDC_SWISS_BUCHHOLZ: Depend(IDC_SWISS_BUCHHOLZ, {IDC_SWISS_FINE}); break;
    case IDC_SWISS_1547: OnLevelOne(); break;
    case IDC_SWISS_1549: Depend(IDC_SWISS_1549, {IDC_SWISS_1550}); break;
    case IDC_SWISS_GAME_DIFF:
        if (!m_team)
            break;
        Depend(IDC_SWISS_GAME_DIFF, {IDC_SWISS_GAMES_WON, IDC_SWISS_1547});
        if (!IsChecked(IDC_SWISS_GAME_DIFF))
            m_checked[IDC_SWISS_1548] = m_checked[IDC_SWISS_1549] = false;
        // The step above may have cleared 1547, so the levels below it are worked through again.
        // Unchecking the game difference thus clears everything down to 1550.
        OnLevelOne();
        break;
    default: break;
    }
}

}  // namespace zor::swiss
