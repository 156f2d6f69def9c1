#pragma once
// The arithmetic of the group division dialog, without widgets: the number of
// groups, the size classes (one row per group size, largest first), how many
// of each group advance to the winner round and to up to three loser rounds,
// and the checks of the preview's group or round count. It works on copies
// of the field's division; the field changes only when the dialog's OK hands
// PerGroup() back. Corrections are announced in message boxes through the UI
// port and made in place, as the dialog's fields would show them.

#include "drawfields/FieldTypes.h"

#include <QList>
#include <QString>

#include <functional>

namespace zor::drawview {

// What the dialog is given about the stage and its following stage.
struct GroupsSetup
{
    int entrants = 0;              // n, the competition's ParticipCnt
    int maxGroupSize = 18;         // 18 round-robin groups, 128 Swiss groups
    bool looserRounds = false;     // the competition has loser rounds
    int nextPlayMode = -1;         // PLAY_MODE_* of the following stage; -1 none
    bool takeOver = false;         // ranking games (TakeOverResults)
    int nextMatchesForRanks = -1;  // -1 when not set
    int nextGroupCount = 0;        // following group stage; 0 automatic
    int nextRoundCount = 0;        // following Swiss stage; 0 automatic
    QList<GroupData> groups;       // the field's per-group records
};

class CGroupsEditor
{
public:
    static constexpr int kMaxGroups = 32;
    static constexpr int kMaxAdvancing = 64;
    static constexpr int kRows = 3;

    // Divides n entrants into k groups (the field's rule); proposes a division
    // for n and returns its group count.
    std::function<void(int n, int k, QList<GroupData>& groups)> divide;
    std::function<int(int n, QList<GroupData>& groups)> propose;

    // Step 1: everything from the field's values (also "Rückgängig").
    void Load(const GroupsSetup& setup);

    // "Gruppenanzahl:" typed; the division is made anew.
    void SetGroupCount(int g);
    // "Insgesamt:" under "Siegerrunde:" typed.
    void SetTotalAdvancing(int w);
    // "Je Gruppe:" of a row typed (winner round).
    void SetWinnersPerGroup(int row, int value);
    // A loser-round field of a row typed (round 0..2).
    void SetLoserCount(int row, int round, int value);
    // A size typed in the group list; false when refused (message shown).
    bool SetGroupSize(int index, int size);
    // Rows of the group list dragged: order[i] is the old index now shown at i.
    void ReorderGroups(const QList<int>& order);
    // "&Vorschlag".
    void Propose();
    // A division rearranged elsewhere (the byes of the final round) comes back.
    void SetDivision(const QList<GroupData>& groups);
    // The entrants divided anew into the same number of groups.
    void Redivide();

    // The preview's counts: typed values are checked and corrected.
    void SetPreviewGroupCount(int c, bool withMessages = true);
    void SetPreviewRoundCount(int r, bool withMessages = true);
    void SetPreviewGroupAuto(bool on);
    void SetPreviewRoundAuto(bool on);
    // Ranking games demand that G be a multiple of the preview group count;
    // returns false when the count was reset (after the message).
    bool CheckPreviewGroupsDivide(bool withMessages = true);

    // --- State shown by the dialog ---------------------------------------------
    int Entrants() const { return m_setup.entrants; }
    int GroupCount() const { return int(m_groups.size()); }
    const QList<GroupData>& PerGroup() const { return m_groups; }
    // Up to three size classes, largest size first (count 0: the row is hidden).
    const GroupData& Row(int row) const { return m_rows[row]; }
    int RowCount() const;
    int TotalAdvancing() const { return m_total; }
    int TotalLosers(int round) const { return m_loserTotals[round]; }
    bool ShowsLoserRounds() const { return m_setup.looserRounds && GroupCount() > 1; }
    bool ShowsPreview() const { return GroupCount() >= 2; }
    bool GroupCountReadOnly() const { return m_setup.entrants <= 5 && GroupCount() == 1; }
    bool CanDragRows() const { return RowCount() >= 2; }
    int PreviewGroupCount() const { return m_previewGroups; }
    bool PreviewGroupAuto() const { return m_previewGroupAuto; }
    int PreviewRoundCount() const { return m_previewRounds; }
    bool PreviewRoundAuto() const { return m_previewRoundAuto; }
    const GroupsSetup& Setup() const { return m_setup; }
    // The smallest size a group may be given in the list.
    int SmallestAllowedSize() const;

    // KO(m) of the round-count checks (RR(m) is zor::swiss::RoundRobinRounds).
    static int KoRounds(int m);
    // The title above a group stage's preview for c preview groups: with one group the text from the word
    // "Zwischenrunde" on becomes "Endrunde", with more the text from "Endrunde" on becomes "Zwischenrunde";
    // otherwise the title stays as it is.
    static QString PreviewTitle(const QString& title, int c);

private:
    void recompute();
    void summarize();
    void rebuildGroups();
    void updateTotals();
    void checkGroupCount(bool withMessages);
    void checkAdvancing(bool withMessages);
    void spreadAdvancing(bool withMessages);
    void spreadLoserCounts(int row);
    int loserRoundsUsed() const;
    void updateAdvancingCount(bool withMessages);
    void autoPreviewCounts();
    void checkPreviewGroupCount(bool withMessages);
    void checkPreviewRoundCount(bool withMessages);
    int maxM() const;

    GroupsSetup m_setup;
    QList<GroupData> m_groups;
    GroupData m_rows[kRows];
    int m_total = 0;
    int m_loserTotals[3] = {0, 0, 0};
    int m_previewGroups = 0;
    bool m_previewGroupAuto = false;
    int m_previewRounds = 0;
    bool m_previewRoundAuto = false;
};

}  // namespace zor::drawview
