#pragma once
// The draw under way on the draw board: what the user's draw changes, through
// CDrawState's named steps only (the loaded stage it is drawn on is
// DrawStage.h's one value).

namespace zor::drawview {

enum class UnsavedDraw {
    None,
    Unsaved,
    Declined,
};

// The draw under way: whether the field holds anybody, whether a complete
// draw waits to be taken over, the seeds, and the Swiss round shown.
class CDrawState
{
public:
    bool IsEmpty() const { return m_empty; }
    UnsavedDraw Unsaved() const { return m_unsaved; }
    // Seeds of the seeding list placed on the field.
    int PlacedSeeds() const { return m_placedSeeds; }
    // The seeded count of the checked seeding list (CDrawSeeding).
    int SeededCount() const { return m_seededCount; }

    // Nobody placed: a deleted draw, a cleared view.
    void MarkEmpty()
    {
        m_empty = true;
        m_placedSeeds = 0;
    }
    // "Starten" ran: the draw counts as begun even where it failed.
    void MarkDrawn() { m_empty = false; }
    // As the field says: on every refill of the board's lists (so after each
    // placement step) and after a placement by hand.
    void FollowField(bool fieldEmpty) { m_empty = fieldEmpty; }
    void CountPlacedSeeds(int placed) { m_placedSeeds = placed; }
    void CountSeeded(int seeded) { m_seededCount = seeded; }

    // Every entrant placed: the draw is asked about before it is left.
    void MarkUnsaved() { m_unsaved = UnsavedDraw::Unsaved; }
    // Taken over, asked about, deleted or incomplete again: nothing to ask.
    void ForgetUnsaved() { m_unsaved = UnsavedDraw::None; }
    // The user chose not to take the draw over when the view was left.
    void DeclineSaving() { m_unsaved = UnsavedDraw::Declined; }

    // --- The Swiss rounds --------------------------------------------------------------
    // The round shown (0 without a Swiss stage) and the stage's current round.
    int ShownRound() const { return m_shownRound; }
    int CurrentRound() const { return m_currentRound; }
    // The shown round's results were taken over from a previous stage.
    bool TakenOverRound() const { return m_takenOverRound; }
    void ShowRounds(int shown, int current)
    {
        m_shownRound = shown;
        m_currentRound = current;
    }
    void ShowRound(int shown) { m_shownRound = shown; }
    void SetCurrentRound(int current) { m_currentRound = current; }
    void MarkTakenOverRound(bool takenOver) { m_takenOverRound = takenOver; }

private:
    bool m_empty = true;
    UnsavedDraw m_unsaved = UnsavedDraw::None;
    int m_placedSeeds = 0;
    int m_seededCount = 0;
    int m_shownRound = 0;
    int m_currentRound = 0;
    bool m_takenOverRound = false;
};

}  // namespace zor::drawview
