#pragma once
#include "ui/UiOnly.h"
// Tab 2 of the options sheet, "Spiele": the tables, the game lists' marks,
// the start-time format and the lists' synchronisation (CMatchesPage, 255,
// any tournament kind), plus result entry and referee papers
// (CIndivMatchesPage, 366) or team matches (CTeamMatchesPage, 262). The
// values and where they live are gameopts::CGameOptions'; a page shows them,
// keeps the values it opened with and asks the questions of its controls.

#include "games/GameOptions.h"
#include "kit/ui/OptionsPage.h"

class CColorStaticRect;

class CMatchesPage : public COptionsPage
{
    Q_OBJECT
public:
    CMatchesPage(CZorDoc* doc, COptionsDlg* sheet);

    bool CheckOptions() override;
    bool SaveOptions() override;
    void LoadOptions(int source) override;
    void ResetOptions(bool notifyNow) override;

    // The values the controls show now and those the page opened with.
    gameopts::GameOptionValues ShownValues();
    const gameopts::GameOptionValues& InitialValues() const { return m_initial; }

    static constexpr int kOptionsTab = 2;

protected:
    CMatchesPage(unsigned templateId, gameopts::PageKind kind, CZorDoc* doc, COptionsDlg* sheet);
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual void ShowValues(const gameopts::GameOptionValues& v);
    virtual void ReadValues(gameopts::GameOptionValues& v);

    gameopts::CGameOptions m_options;
    gameopts::GameOptionValues m_shown;
    gameopts::GameOptionValues m_initial;

private:
    CColorStaticRect* m_swatches[3] = {};
};

class CIndivMatchesPage : public CMatchesPage
{
    Q_OBJECT
public:
    CIndivMatchesPage(CZorDoc* doc, COptionsDlg* sheet);

protected:
    void ShowValues(const gameopts::GameOptionValues& v) override;
    void ReadValues(gameopts::GameOptionValues& v) override;

private:
    void onSetInputMode(int mode);
    bool m_bShowing = false;
};

class CTeamMatchesPage : public CMatchesPage
{
    Q_OBJECT
public:
    CTeamMatchesPage(CZorDoc* doc, COptionsDlg* sheet);

protected:
    bool OnInitDialog() override;
    void ShowValues(const gameopts::GameOptionValues& v) override;
    void ReadValues(gameopts::GameOptionValues& v) override;

private:
    void onNoDoubles();
};

// Registers the three pages on tab 2.
void RegisterGamesOptionsPages();
