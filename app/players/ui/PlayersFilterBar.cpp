/*
 * Keeps the chosen class and the filter conditions in one state object and mirrors them in a class
 * bar above the list and a count line below it. Changing the filter does not refresh the count
 * line; the view has to call ShowCount afterwards.
 */
#include "players/ui/PlayersFilterBar.h"
#include "players/ui/ClassBar.h"

#include "port/StringTable.h"
#include "stringids/players.h"

#include <QLabel>

namespace {
constexpr int kMargin = 10;
constexpr int kBarHeight = 28;
constexpr int kCountHeight = 20;
}  // namespace

CPlayersFilterBar::CPlayersFilterBar(QWidget* view)
{
    m_bar = new CClassBar(zor::LoadString(IDS_PV_CLASS_BAR_TIP), zor::LoadString(IDS_PV_ALL_CLASSES_TIP), view);
    m_count = new QLabel(view);
}

void CPlayersFilterBar::ChooseClass(long classID)
{
    m_filter.SetClass(classID);
    m_bar->ShowClass(classID);
}

void CPlayersFilterBar::Apply(const players::FilterValues& values, players::FilterView view)
{
    m_filter.Apply(values, view);
}

void CPlayersFilterBar::ShowClasses(const QHash<long, QString>& classes)
{
    m_bar->SetClasses(classes, m_filter.ClassID());
}

void CPlayersFilterBar::ShowCount(const QString& countText)
{
    // Both texts go in with one arg call, so a percent sign and digit inside countText is not
    // taken for a placeholder.
    m_count->setText(QStringLiteral("%1    %2").arg(countText, Description()));
}

void CPlayersFilterBar::Layout(QWidget* list, int cx, int cy)
{
    const int width = qMax(0, cx - 2 * kMargin);
    m_bar->setGeometry(kMargin, 4, width, kBarHeight - 6);
    // In a view 300 high the list gets 300 - 28 - 20 - 4 = 248 and ends at 276; the count line
    // starts at 278.
    list->setGeometry(kMargin, kBarHeight, width, qMax(0, cy - kBarHeight - kCountHeight - 4));
    m_count->setGeometry(kMargin, qMax(0, cy - kCountHeight - 2), width, kCountHeight);
}

void CPlayersFilterBar::Hide()
{
    m_bar->hide();
    m_count->hide();
}

QComboBox* CPlayersFilterBar::ClassCombo() const
{
    return m_bar->Combo();
}
