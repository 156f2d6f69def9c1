/*
 * Keeps the counts of a team play system consistent while they are edited one at a time. Each
 * Choose method with a body, and SetMixedTeams, changes the chosen count, shifts the counts that
 * depend on it and ends in Clamp, which cuts the rest to their maxima. GameKinds and Positions
 * derive the offered lists from the current counts, so they have to be fetched again after a
 * change.
 */
#include "competitions/config/PlaySystemEditModel.h"

#include "port/StringTable.h"
#include "stringids/common.h"

#include <algorithm>

namespace zor::compconf {

// In a mixed team, men and women pair up separately, so each half is rounded down by itself: size
// 6 with 3 women gives 1 + 1 = 2 doubles, not 3.
int CPlaySystemEditModel::MaxDoubles() const
{
    if (mixedTeams && women > 0)
        return Men() / 2 + women / 2;
    return size / 2;
}

int CPlaySystemEditModel::MaxMixed() const
{
    return std::min(women, Men());
}

std::vector<GameKindEntry> CPlaySystemEditModel::GameKinds() const
{
    const QString singles = zor::LoadString(IDS_SINGLES);
    const QString dbl = zor::LoadString(IDS_DOUBLES);
    std::vector<GameKindEntry> kinds;
    if (!mixedTeams) {
        kinds.push_back({singles, kEditSingles});
        if (doubles > 0)
            kinds.push_back({dbl, kEditDoubles});
        return kinds;
    }
    const QString men = QStringLiteral("H ");
    const QString ladies = QStringLiteral("D ");
    kinds.push_back({men + singles, kEditSingles});
    kinds.push_back({ladies + singles, kEditWomensSingles});
    if (doubles > 0) {
        if (MensDoubles() > 0)
            kinds.push_back({men + dbl, kEditDoubles});
        if (womensDoubles > 0)
            kinds.push_back({ladies + dbl, kEditWomensDoubles});
    }
    if (mixed > 0)
        kinds.push_back({zor::LoadString(IDS_MIXED), kEditMixed});
    return kinds;
}

// Compares with the kinds offered at this moment, so the text of a kind whose count has dropped to
// 0 gives -1.
int CPlaySystemEditModel::KindOf(const QString& text) const
{
    for (const GameKindEntry& k : GameKinds())
        if (k.text == text)
            return k.kind;
    return -1;
}

QStringList CPlaySystemEditModel::Positions(int kind, QChar letter) const
{
    int count = 0;
    switch (kind) {
    case kEditSingles: count = Men(); break;
    case kEditDoubles: count = MensDoubles(); break;
    case kEditMixed: count = mixed; break;
    case kEditWomensSingles: count = women; break;
    case kEditWomensDoubles: count = womensDoubles; break;
    // An unknown kind, such as the -1 of KindOf, keeps count 0 and gives an empty list.
    default: break;
    }
    QStringList positions;
    if (count == 1)
        positions << QString(letter);
    else
        for (int i = 1; i <= count; ++i)
            positions << QString(letter) + QString::number(i);
    return positions;
}

// The order matters: women comes first because Men() and the other maxima depend on it. The last
// step keeps womensDoubles from exceeding the reduced doubles, which would make MensDoubles()
// negative. size must be at least 1, or MaxWomen() falls below the lower bound of std::clamp.
void CPlaySystemEditModel::Clamp()
{
    women = std::clamp(women, 0, MaxWomen());
    womensDoubles = std::clamp(womensDoubles, 0, MaxWomensDoubles());
    doubles = std::clamp(doubles, 0, MaxDoubles());
    mixed = std::clamp(mixed, 0, MaxMixed());
    womensDoubles = std::min(womensDoubles, doubles);
}

void CPlaySystemEditModel::ChooseSize(int newSize)
{
    const bool changed = newSize != size;
    size = newSize;
    if (changed) {
        doubles = 0;
        mixed = 0;
        womensDoubles = 0;
    }
    Clamp();
}

void CPlaySystemEditModel::ChooseDoubles(int n)
{
    const int old = doubles;
    // Men's pairs are filled first and the rest goes to the women: with 4 men and 2 women, 3
    // doubles give 3 - 2 = 1 women's double. When the number falls, the women's doubles give way
    // first; MensDoubles() must still see the old doubles here, so the new value is assigned
    // afterwards.
    if (n >= old && Men() / 2 < n)
        womensDoubles = n - Men() / 2;
    else if (n < old && womensDoubles > 0)
        womensDoubles = std::max(0, n - MensDoubles());
    doubles = n;
    Clamp();
}

void CPlaySystemEditModel::SetMixedTeams(bool on)
{
    mixedTeams = on;
    if (on) {
        women = 1;
    } else {
        women = 0;
        womensDoubles = 0;
        mixed = 0;
    }
    Clamp();
}

void CPlaySystemEditModel::ChooseWomen(int n)
{
    if (n == 0) {
        SetMixedTeams(false);
        return;
    }
    women = n;
    // Men's doubles that the remaining men can't fill pass to the women. With size 6, 2 men's
    // doubles and 4 women chosen, 2 men fill one pair, so one double becomes a women's double.
    if (Men() / 2 < MensDoubles())
        womensDoubles = doubles - Men() / 2;
    womensDoubles = std::min(womensDoubles, women / 2);
    Clamp();
}

}  // namespace zor::compconf
