#pragma once
// The controls of the Swiss-system options pages as plain state: which rule
// family is chosen, the two radio pairs, and each criteria box's check and
// enabled state by control id. The pages only mirror this state, so the rule
// word, the family presets and the dependencies between the boxes are tested
// without windows. The individual and the team page differ only in which
// control carries which bit and in the team page's extra game-level boxes.

#include <QHash>
#include <QList>

namespace zor::swiss {

// Rule-family bits of the word and the codes the draw options page exchanges.
constexpr int kFamilyUserDefined = 0x100;
constexpr int kFamilyBavarian = 0x200;
constexpr int kFamilyRuleSet = 0x400;
constexpr int kFamilyMktt = 0x800;
constexpr int kDrawWithCheck = 0x4000;
constexpr int kSeedByMktt = 0x8000;

// Radio index of the family group, in the group's order.
enum Family { RuleSetFamily = 0, BavarianFamily = 1, UserFamily = 2, MkttFamily = 3 };

// The family code (kFamily...) of a radio index and back; -1 / no index for other codes.
int FamilyCode(int family);
int FamilyOfCode(int code);

class CSwissRulesModel
{
public:
    explicit CSwissRulesModel(bool team);

    bool IsTeam() const { return m_team; }
    // The criteria boxes of this page, in the order they are laid out.
    const QList<int>& CriteriaBoxes() const { return m_boxes; }
    // The bit a criteria box stands for on this page.
    int BitOf(int box) const { return m_bits.value(box); }

    // Controls from a rule word, then the criteria enabled as the word's family says.
    void Load(int word);
    // The word rebuilt from the controls: every bit not shown by a control is clear.
    int Word() const;

    // A family radio was clicked: the preset of its family (the user-defined
    // family keeps the boxes and opens them); the draw-control radios stay.
    void ChooseFamily(int family);
    // A criteria box was clicked (its new state already set with SetChecked).
    void Clicked(int box);
    void EnableCriteria(bool enable);

    int family = RuleSetFamily;  // -1: no family radio checked
    bool drawWithCheck = false;  // 1703 instead of 1702
    bool seedByMktt = false;     // 1705 instead of 1704
    bool seedEnabled = true;     // 1704, 1705 and their label

    bool IsChecked(int box) const { return m_checked.value(box); }
    bool IsEnabled(int box) const { return m_enabled.value(box); }
    void SetChecked(int box, bool on) { m_checked[box] = on; }

private:
    void ApplyPreset(int family);
    void OnLevelOne();
    void Depend(int master, std::initializer_list<int> slaves);

    bool m_team;
    QList<int> m_boxes;
    QHash<int, int> m_bits;
    QHash<int, bool> m_checked;
    QHash<int, bool> m_enabled;
};

}  // namespace zor::swiss
