#pragma once
// A Swiss stage before it is drawn: which qualifier of the previous stage
// stands at which position, which games of the first rounds are fixed when
// the stage takes its groups' results over, and for every later round what
// can be said about the two sides of a game ("< ausgeloster Spieler mit 2
// Siegen >"). The win texts follow the score groups: after each round the
// upper half of every block of equal wins has one more; an odd block makes
// its sides uncertain ("1 oder 2") and ends the rounds that can be described.

#include "drawfields/SwitzerField.h"

#include <QStringList>

class CSwitzerFieldPreview : public CSwitzerField, public CCompFieldPreview
{
public:
    explicit CSwitzerFieldPreview(CZorDoc* doc);

    // One game of a taken-over round; position 0 is still open.
    struct PreviewGame
    {
        int round = 0;
        int matchNum = 0;
        int posA = 0;  // 1-based
        int posB = 0;
    };

    // Sized from the qualifiers of the groups (loser index -1: the winners,
    // 0..2 a loser list); false when the positions cannot be made or a
    // taken-over round repeats a game (the user is told which).
    bool SetGroupList(const QList<GroupData>* groups, int loserIndex);
    void SetGroups(QList<GroupData>& groups, int stage) override { SetGroupList(&groups, stage); }
    bool FillList(IDrawList* list) override;
    bool Draw() override;
    void SetParticipantCount(int n);
    // Rounded up to even, numbered, empty; nothing for 0.
    void CreatePositions(int n) override;
    // False for a game taken over from a group (not to be played).
    bool GetMatchTexts(int round, int game, QString& textA, QString& textB);

    void SetTakeOver(bool takeOver) { m_takeOverPreview = takeOver; }
    void SetLoserStage(bool losers) { m_loserStage = losers; }
    // Rule bits for the pairing of the qualifiers (0x8000: top half against bottom half).
    void SetRules(int rules)
    {
        m_rules = rules;
        m_rulesSet = true;
    }

    void InitWinTexts();
    // False beyond the last round that can be described.
    bool ComputeWinTexts(int round);
    const QStringList& WinTexts() const { return m_winTexts; }
    int LastRoundWithTexts() const { return m_lastTextRound; }
    const QList<PreviewGame>& TakenOverGames() const { return m_games; }
    int TakenOverRounds() const { return m_takenOverRounds; }
    QString LabelAt(int index) const;

private:
    bool DrawTakenOver();
    int Rules() const;
    QString DrawnWord() const;

    const QList<GroupData>* m_groupList = nullptr;
    int m_loserIndex = -1;
    int m_qualifiers = 0;
    QStringList m_winTexts;
    int m_textRound = 1;
    int m_lastTextRound = 99;
    QList<PreviewGame> m_games;
    int m_takenOverRounds = 0;
    bool m_takeOverPreview = false;
    bool m_loserStage = false;
    int m_rules = 0;
    bool m_rulesSet = false;
};
