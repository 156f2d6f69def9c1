#pragma once
#include "ui/UiOnly.h"
// The page of one age group ("Erwachsene", "Nachwuchs", "Senioren",
// "Junioren", "Unter 22", "Minis"): which rows (classes) with which sexes,
// and the name templates of the group's classes and competitions. The
// template lists show example names made the way the generation makes them.

#include "assistant/ui/ConfigPage.h"

#include <QList>

namespace assistant {

class CClassConfigPage : public CConfigPage
{
    Q_OBJECT
public:
    CClassConfigPage(CConfigAssDlg& assistant, int group);

    void UpdateNextButton() override;
    void SaveToAssistant() override;
    void LoadFromAssistant() override;

    int Group() const { return m_group; }
    // The page's template offers (string ids), in list order.
    const QList<unsigned>& ClassTemplates() const { return m_classTemplates; }
    const QList<unsigned>& CompTemplates() const { return m_compTemplates; }
    // Whether the youth page shows the earlier scheme (a row without key and
    // the letters A to C).
    bool EarlierScheme() const { return m_earlier; }
    // Shows the row's sex boxes while the row is chosen and shown.
    void OnRowCheck(int row);

protected:
    bool OnInitDialog() override;

private:
    int rowCount() const;
    void onRow(int row);
    void fillTemplates();

    int m_group;
    bool m_earlier = false;
    QList<unsigned> m_classTemplates, m_compTemplates;
};

}  // namespace assistant
