#include "competitions/swissopts/SwissRulesModel.h"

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
    {idc::Buchholz, SWISS_RULE_BUCHHOLZ},   {idc::FineBuchholz, SWISS_RULE_FINE_BUCHHOLZ},
    {idc::Direct, SWISS_RULE_DIRECT},       {idc::Box1547, SWISS_RULE_SET_DIFF},
    {idc::Box1548, SWISS_RULE_SETS_WON},    {idc::Box1549, SWISS_RULE_BALL_DIFF},
    {idc::Box1550, SWISS_RULE_BALLS_WON},   {idc::LowerTtr, SWISS_RULE_LOWER_TTR},
    {idc::Lot, SWISS_RULE_RANDOM},
};
// In team tournaments the first level counts games, the second sets, the third balls.
const BoxBit kTeam[] = {
    {idc::Buchholz, SWISS_RULE_BUCHHOLZ},        {idc::FineBuchholz, SWISS_RULE_FINE_BUCHHOLZ},
    {idc::Direct, SWISS_RULE_DIRECT},            {idc::TeamGameDiff, SWISS_RULE_SET_DIFF},
    {idc::TeamGamesWon, SWISS_RULE_SETS_WON},    {idc::Box1547, SWISS_RULE_BALL_DIFF},
    {idc::Box1548, SWISS_RULE_BALLS_WON},        {idc::Box1549, SWISS_RULE_TEAM_BALL_DIFF},
    {idc::Box1550, SWISS_RULE_TEAM_BALLS_WON},   {idc::LowerTtr, SWISS_RULE_LOWER_TTR},
    {idc::Lot, SWISS_RULE_RANDOM},
};

const int kFamilyCodes[] = {kFamilyRuleSet, kFamilyBavarian, kFamilyUserDefined, kFamilyMktt};

}  // namespace

int FamilyCode(int family)
{
    return family >= 0 && family < 4 ? kFamilyCodes[family] : 0;
}

int FamilyOfCode(int code)
{
    for (int f = 0; f < 4; ++f)
        if (kFamilyCodes[f] == code)
            return f;
    return -1;
}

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
    family = (word & kFamilyBavarian) ? BavarianFamily
             : (word & kFamilyUserDefined) ? UserFamily
             : (word & kFamilyMktt) ? MkttFamily
                                     : RuleSetFamily;
    drawWithCheck = (word & kDrawWithCheck) != 0;
    seedByMktt = (word & kSeedByMktt) != 0;
    for (int box : m_boxes)
        m_checked[box] = (word & m_bits.value(box)) != 0;
    EnableCriteria((word & kFamilyUserDefined) != 0);
}

int CSwissRulesModel::Word() const
{
    int word = family == BavarianFamily ? kFamilyBavarian
               : family == UserFamily    ? kFamilyUserDefined
               : family == MkttFamily    ? kFamilyMktt
                                         : kFamilyRuleSet;
    if (drawWithCheck)
        word |= kDrawWithCheck;
    if (seedByMktt)
        word |= kSeedByMktt;
    for (int box : m_boxes)
        if (m_checked.value(box))
            word |= m_bits.value(box);
    return word;
}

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
    QList<int> on{idc::Buchholz};
    switch (preset) {
    case RuleSetFamily:
        on << idc::Direct << idc::Lot;
        break;
    case BavarianFamily:
        on << idc::Direct << idc::LowerTtr;
        break;
    case MkttFamily:
        on << idc::FineBuchholz << idc::Box1547 << idc::Box1548;
        if (m_team)
            on << idc::TeamGameDiff << idc::TeamGamesWon;
        break;
    default:
        return;
    }
    seedByMktt = preset == MkttFamily;
    for (int box : m_boxes)
        m_checked[box] = on.contains(box);
    EnableCriteria(false);
}

void CSwissRulesModel::EnableCriteria(bool enable)
{
    seedEnabled = enable;
    for (int box : {idc::Buchholz, idc::Direct, idc::Box1547, idc::LowerTtr, idc::Lot})
        m_enabled[box] = enable;
    m_enabled[idc::FineBuchholz] = enable && IsChecked(idc::Buchholz);
    m_enabled[idc::Box1548] = enable && IsChecked(idc::Box1547);
    m_enabled[idc::Box1549] = enable && IsChecked(idc::Box1547);
    m_enabled[idc::Box1550] = enable && IsChecked(idc::Box1549);
    if (m_team) {
        m_enabled[idc::TeamGameDiff] = enable;
        m_enabled[idc::TeamGamesWon] = enable && IsChecked(idc::TeamGameDiff);
        m_enabled[idc::Box1547] = enable && IsChecked(idc::TeamGameDiff);
    }
}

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
    Depend(idc::Box1547, {idc::Box1548, idc::Box1549});
    Depend(idc::Box1549, {idc::Box1550});
}

void CSwissRulesModel::Clicked(int box)
{
    switch (box) {
    case idc::Buchholz:
        Depend(idc::Buchholz, {idc::FineBuchholz});
        break;
    case idc::Box1547:
        OnLevelOne();
        break;
    case idc::Box1549:
        Depend(idc::Box1549, {idc::Box1550});
        break;
    case idc::TeamGameDiff:
        if (!m_team)
            break;
        Depend(idc::TeamGameDiff, {idc::TeamGamesWon, idc::Box1547});
        if (!IsChecked(idc::TeamGameDiff))
            m_checked[idc::Box1548] = m_checked[idc::Box1549] = false;
        OnLevelOne();
        break;
    default:
        break;
    }
}

}  // namespace zor::swiss
