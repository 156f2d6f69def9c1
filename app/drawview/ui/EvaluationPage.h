#pragma once
#include "ui/UiOnly.h"
// The page "Auslosung" of the options sheet: seeding by TTR values,
// separation by club, district and region, club-internal games, the group
// game order, seeding of group heads and of group winners in an elimination
// final, the take-over of ranking-game groups, and a mirror of the Swiss
// rule family and draw control (kept in step with the Swiss-system page).
// The values and their storage are CDrawOptions'.

#include "competitions/swissopts/SwissRulesPeer.h"
#include "drawview/DrawOptions.h"
#include "kit/ui/OptionsPage.h"

class CEvaluationPage : public COptionsPage, public ISwissRulesPeer
{
    Q_OBJECT
public:
    CEvaluationPage(CZorDoc* doc, COptionsDlg* sheet);

    bool SaveOptions() override;
    void LoadOptions(int source) override;
    void ResetOptions(bool notifyNow) override;

    void SelectRules(int code) override;
    void SetAutoDraw(bool automatic) override;
    // Called by the clubs page when the federation changes.
    void UpdateDistrictOption(int structure);

    // The values the controls show now.
    zor::drawview::DrawOptions Shown() const;
    const zor::drawview::DrawOptions& Read() const { return m_read; }

    static constexpr int kOptionsTab = 1;

protected:
    bool OnInitDialog() override;

private:
    zor::drawview::DrawOptionsContext context() const;
    void show(const zor::drawview::DrawOptions& o);
    void setEnabledStates();
    void onTTRClicked();
    void onHeadsDrawnClicked();
    void onClubBoxClicked(int box);
    void onSwissChanged();
    ISwissRulesPeer* peer() const;

    zor::drawview::DrawOptions m_read;
    int m_structure = 0;
    bool m_showing = false;
};

void RegisterEvaluationPage();
