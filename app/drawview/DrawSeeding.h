#pragma once
// The seeding list of the draw board's stage and its top players: which of
// "Setzliste erstellen...", "Setzliste anwenden" and "Top-Spieler direkt
// qualifizieren..." are open, the list checked, made automatically, edited in
// its dialog or emptied, its seeds placed, and the top players ticked. The
// seeded count goes into the board's draw state (its steps read it there).

#include <QList>

namespace zor::drawview {

class CDrawBoard;
struct SettingListEntries;

class CDrawSeeding
{
public:
    explicit CDrawSeeding(CDrawBoard& board) : m(board) {}

    struct SeedingCommands
    {
        bool create = false;      // "Setzliste erstellen..."
        bool apply = false;       // "Setzliste anwenden"
        bool topPlayers = false;  // "Top-Spieler direkt qualifizieren..."
    };
    SeedingCommands SeedingCommandState() const;
    // True with a valid list (its count becomes the seeded count).
    bool CheckSettingList();
    // The list checked; the seeded count (0 without a valid list).
    int CheckedSeedCount();
    bool CreateSettingList();
    void ClearSettingList();
    int GetSeedCount() const;
    bool OpenSettingListDialog();
    void ApplySettingList();
    void TopPlayers();
    // A "Top-Spieler" cell of the entrant list was ticked or unticked.
    bool TickTopPlayer(int entrantRow, bool ticked);

private:
    bool fillPreviousRanksUntilSeeded();
    // The dialog's rows written while the file holds what it showed; false (nothing written, told) when refused.
    bool storeAnswer(const SettingListEntries& seen, const QList<long>& ids);

    CDrawBoard& m;
};

}  // namespace zor::drawview
