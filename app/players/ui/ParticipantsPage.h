#pragma once
#include "ui/UiOnly.h"
// Tab 0 of the options sheet, "Teilnehmer": the participant lists' and entry
// fees' options. CPlayersPage (260) for individual tournaments, CTeamsPage
// (329) for team tournaments, CParticipantsPage (334) for other documents.
// The values and where they live are players::opts::CParticipantsOptions';
// a page shows them, keeps the values it opened with, and applies the fee
// edits' typing rules.

#include "players/ParticipantsOptions.h"
#include "kit/ui/OptionsPage.h"

class CColorStaticRect;

class CParticipantsPage : public COptionsPage
{
    Q_OBJECT
public:
    CParticipantsPage(CZorDoc* doc, COptionsDlg* sheet);

    bool SaveOptions() override;
    void LoadOptions(int source) override;
    void ResetOptions(bool notifyNow) override;

    // The values the controls show now and those the page opened with.
    players::opts::OptionValues ShownValues();
    const players::opts::OptionValues& InitialValues() const { return m_initial; }

protected:
    CParticipantsPage(unsigned templateId, players::opts::PageKind kind, CZorDoc* doc, COptionsDlg* sheet);
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Writes the values into the controls, reads them back.
    virtual void ShowValues(const players::opts::OptionValues& v);
    virtual void ReadValues(players::opts::OptionValues& v);

    players::opts::CParticipantsOptions m_options;
    players::opts::OptionValues m_shown;
    players::opts::OptionValues m_initial;

private:
    void OnFeeChanged(int id);
    void OnFromCompetitions();
    void OnReceiptClicked();
    void ShowCurrency(const QString& text);
    void SetFeeText(int id, const QString& text);

    bool m_bSettingText = false;
};

class CPlayersPage : public CParticipantsPage
{
    Q_OBJECT
public:
    CPlayersPage(CZorDoc* doc, COptionsDlg* sheet);

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowValues(const players::opts::OptionValues& v) override;
    void ReadValues(players::opts::OptionValues& v) override;

private:
    void PickColour(int id);
    CColorStaticRect* m_pColorPlayer = nullptr;
    CColorStaticRect* m_pColorType = nullptr;
};

class CTeamsPage : public CParticipantsPage
{
    Q_OBJECT
public:
    CTeamsPage(CZorDoc* doc, COptionsDlg* sheet);

    // The federation page's structure: without districts "Kreisauswahlmannschaften"
    // is disabled, and when it was chosen the club teams are chosen instead.
    void AllowDistrictTeams(bool allowed);

protected:
    bool OnInitDialog() override;
    void ShowValues(const players::opts::OptionValues& v) override;
    void ReadValues(players::opts::OptionValues& v) override;
};

namespace players::opts {

constexpr int kOptionsTab = 0;
// Registers the three pages on tab 0.
void RegisterParticipantsOptionsPages();

}  // namespace players::opts
