#pragma once
// The counts of a team play system being edited (team size, doubles, mixed,
// the split between men and women of mixed teams), the game kinds and line-up
// positions they allow, and how the counts follow each other when one is
// chosen. Pure: the editor dialog shows it.

#include <QString>
#include <QStringList>

#include <vector>

namespace zor::compconf {

// Kinds of the editor's "Typ" column: 0 (men's) singles, 1 (men's) doubles,
// 2 mixed, 3 women's singles, 4 women's doubles.
enum EditKind : int {
    kEditSingles = 0,
    kEditDoubles = 1,
    kEditMixed = 2,
    kEditWomensSingles = 3,
    kEditWomensDoubles = 4
};

struct GameKindEntry
{
    QString text;
    int kind;
};

class CPlaySystemEditModel
{
public:
    int size = 2;  // team size, 2 to 6
    int doubles = 0;
    int mixed = 0;
    bool mixedTeams = false;
    int women = 0;  // women among the singles players
    int womensDoubles = 0;

    int Men() const { return size - women; }
    int MensDoubles() const { return doubles - womensDoubles; }

    // Highest entries of the count lists.
    int MaxDoubles() const;
    int MaxMixed() const;
    int MaxWomen() const { return size - 1; }
    int MaxWomensDoubles() const { return women / 2; }

    std::vector<GameKindEntry> GameKinds() const;
    // The kind of a "Typ" text; -1 when it is none of the offered kinds.
    int KindOf(const QString& text) const;
    // Positions of a kind for team letter 'A' or 'B': the letter alone for one
    // position, else the letter with 1 ... count.
    QStringList Positions(int kind, QChar letter) const;

    // Reactions to a chosen count.
    void ChooseSize(int newSize);
    void ChooseDoubles(int n);
    void ChooseMixed(int n) { mixed = n; }
    void SetMixedTeams(bool on);
    void ChooseWomen(int n);
    void ChooseWomensDoubles(int n) { womensDoubles = n; }

private:
    // Counts whose list no longer holds them take the list's named entry.
    void Clamp();
};

}  // namespace zor::compconf
