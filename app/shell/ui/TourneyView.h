#pragma once
#include "ui/UiOnly.h"
// INTERIM FORM: a read-only summary of the open tournament, shown by the first
// document template until the tournament-data view with its form and dialogs
// replaces this class (same name, same template). It only reads.

#include "shell/TourneySummary.h"

#include "ui/View.h"

class QLabel;
class QGridLayout;

class CTourneyView : public CView
{
    Q_OBJECT
public:
    explicit CTourneyView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(CViewBase* sender, long hint, CObject* hintObject) override;

    // The texts shown, for tests.
    const TourneySummary& Summary() const { return m_summary; }

private:
    void addRow(int row, unsigned label, QLabel*& value);
    void fill();

    TourneySummary m_summary;
    QLabel* m_heading = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_city = nullptr;
    QLabel* m_season = nullptr;
    QLabel* m_dates = nullptr;
    QLabel* m_kind = nullptr;
    QLabel* m_classes = nullptr;
    QLabel* m_competitions = nullptr;
    QLabel* m_participants = nullptr;
    QLabel* m_teamsLabel = nullptr;
    QLabel* m_teams = nullptr;
    QLabel* m_file = nullptr;
    QGridLayout* m_grid = nullptr;
};
