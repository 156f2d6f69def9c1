#pragma once
#include "ui/UiOnly.h"
// "Spiele suchen" (dialog 188): the modeless search window of the game
// lists. "Suchen" (and F3) asks the list for the next matching game and
// keeps the player and competition texts in their boxes' histories;
// "Löschen" empties the four texts; "Schließen" only hides the window.

#include "games/GameSort.h"

#include "ui/Dialog.h"

class CSearchMatchDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CSearchMatchDlg(QWidget* parent = nullptr);

    int m_nTourneyKind = 0;
    QString m_strPlayer, m_strCompetition, m_strGroup, m_strRound;
    bool m_bShown = false;

    gamelist::SearchTexts Texts() const { return {m_strPlayer, m_strCompetition, m_strGroup, m_strRound}; }
    const gamelist::CSearchHistory& PlayerHistory() const { return m_players; }
    const gamelist::CSearchHistory& CompetitionHistory() const { return m_competitions; }
    void Show();
    void OnClear();
    // "Suchen": the histories, then the list's next game; the dialog stays open.
    void OnOK() override;
    // "Schließen" only hides the window.
    void OnCancel() override;

signals:
    // "Suchen" or F3: the list finds the next game.
    void findNext();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showHistory(int boxId, const gamelist::CSearchHistory& history, const QString& text);

    gamelist::CSearchHistory m_players;
    gamelist::CSearchHistory m_competitions;
};
