/*
 * Turns a pick in the combo box or a press of the button into one signal, classChosen. It listens
 * to activated, which Qt emits only for the user's own choice, so SetClasses and ShowClass can
 * change the combo without setting off a filter run.
 */
#include "players/ui/ClassBar.h"

#include "port/StringTable.h"
#include "stringids/players.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace {
// The item data of "Alle Klassen": no class has the ID 1 as the first entry's data.
constexpr long kAllClassesItem = 1;

// A tip without a line break has no second part, so its status text serves as the tool tip too.
void setTips(QWidget* control, const QString& tip)
{
    control->setStatusTip(tip.section(QLatin1Char('\n'), 0, 0));
    const QString shortTip = tip.section(QLatin1Char('\n'), 1);
    control->setToolTip(shortTip.isEmpty() ? control->statusTip() : shortTip);
}
}  // namespace

CClassBar::CClassBar(const QString& comboTip, const QString& allTip, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_combo = new QComboBox(this);
    m_combo->setMinimumWidth(200);
    setTips(m_combo, comboTip);
    m_all = new QPushButton(zor::LoadString(IDS_PV_ALL), this);
    setTips(m_all, allTip);
    layout->addWidget(m_combo);
    layout->addWidget(m_all);
    layout->addStretch(1);
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const long id = m_combo->itemData(index).toLongLong();
        // Both tests are needed: a real class may have the ID 1 and stand further down. Index 0
        // with data 1 gives 0, index 3 with data 1 gives 1.
        emit classChosen(id == kAllClassesItem && index == 0 ? 0 : id);
    });
    connect(m_all, &QPushButton::clicked, this, [this] { emit classChosen(0); });
}

void CClassBar::SetClasses(const QHash<long, QString>& classes, long selected)
{
    m_combo->clear();
    m_combo->addItem(zor::LoadString(IDS_PV_ALL_CLASSES), QVariant::fromValue(qlonglong(kAllClassesItem)));
    QList<QPair<QString, long>> sorted;
    for (auto it = classes.cbegin(); it != classes.cend(); ++it)
        sorted << qMakePair(it.value(), it.key());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    for (const auto& entry : sorted)
        m_combo->addItem(entry.first, QVariant::fromValue(qlonglong(entry.second)));
    ShowClass(selected);
}

void CClassBar::ShowClass(long classID)
{
    // Preset, so an ID that is not in the list ends at the first entry.
    m_combo->setCurrentIndex(0);
    if (classID == 0)
        return;
    for (int i = 1; i < m_combo->count(); ++i)
        if (m_combo->itemData(i).toLongLong() == classID)
            m_combo->setCurrentIndex(i);
}
