/*
 * Turns a choice in the competition box or the part box into a filter string and hands it to the
 * m_apply callback. m_compEntries and m_subEntries hold the competition ids behind the boxes'
 * entries, index for index, so box and list must be filled together. The id list {1} means all
 * competitions and adds no condition. Choosing a competition sets m_chosenComps, refills the parts
 * from it and then applies the filter; choosing a part narrows the filter within that entry. Reset
 * and Reload only refill the boxes and do not call m_apply.
 */
#include "timeplan/ui/TimePlanCompFilter.h"

#include "stringids/timeplan.h"

#include "competitions/CommonCompList.h"
#include "document/ZorDoc.h"
#include "foundation/names/ClassNames.h"
#include "foundation/sets/CompetitionsSet.h"
#include "kit/ui/ViewToolBar.h"
#include "port/StringTable.h"

#include <QComboBox>
#include <QPushButton>

CTimePlanCompFilter::CTimePlanCompFilter(QWidget* parent, std::function<CZorDoc*()> doc, QString baseFilter,
                                         std::function<void(const QString&)> apply)
    : m_doc(std::move(doc)), m_baseFilter(std::move(baseFilter)), m_apply(std::move(apply))
{
    m_compBox = new QComboBox(parent);
    zor::kit::SetBarTips(m_compBox, IDS_TP_COMP_TIP);
    m_allButton = new QPushButton(zor::LoadString(IDS_TP_ALL_BUTTON), parent);
    zor::kit::SetBarTips(m_allButton, IDS_TP_ALL_TIP);
    m_subBox = new QComboBox(parent);
    zor::kit::SetBarTips(m_subBox, IDS_TP_PART_TIP);
    // activated is sent for the user's choice only, not for setCurrentIndex, so the Select methods
    // can set the index themselves without being called again.
    QObject::connect(m_compBox, qOverload<int>(&QComboBox::activated), parent, [this](int i) { SelectCompetition(i); });
    QObject::connect(m_subBox, qOverload<int>(&QComboBox::activated), parent,
                     [this](int i) { SelectSubCompetition(i); });
    QObject::connect(m_allButton, &QPushButton::clicked, parent, [this] { SelectAll(); });
}

void CTimePlanCompFilter::Place(int margin, int top, int height)
{
    m_compBox->setGeometry(margin, top, 320, height);
    m_subBox->setGeometry(margin + 330, top, 160, height);
    m_allButton->setGeometry(margin + 500, top, 60, height);
}

void CTimePlanCompFilter::Reset()
{
    FillCompetitions();
    m_chosenComps = {1};
    m_selectedPlayMode = -1;
    fillParts();
}

void CTimePlanCompFilter::Reload()
{
    FillCompetitions();
    // Read before fillParts clears the box.
    const QString part = m_subBox->currentText();
    fillParts();
    // fillParts has already chosen entry 0, so a part that is gone (-1) simply leaves "all parts"
    // chosen.
    if (const int again = m_subBox->findText(part); again > 0)
        m_subBox->setCurrentIndex(again);
}

void CTimePlanCompFilter::FillCompetitions()
{
    CZorDoc* d = m_doc();
    const QString current = m_compBox->currentText();
    m_compBox->clear();
    m_compEntries.clear();
    m_compBox->addItem(zor::LoadString(IDS_TP_ALL_COMPETITIONS));
    m_compEntries << QList<long>{1};
    CCommonCompList list(d, d->GetDatabase());
    // If the list cannot be filled, the box still offers the entry for all competitions.
    if (list.Fill()) {
        for (const CCommonCompList::Group& group : list.Groups()) {
            m_compBox->addItem(group.name);
            m_compEntries << group.ids;
        }
    }
    // Found by text, since positions may have shifted; a name that has vanished falls back to
    // entry 0.
    const int again = m_compBox->findText(current);
    m_compBox->setCurrentIndex(again >= 0 ? again : 0);
}

void CTimePlanCompFilter::fillParts()
{
    m_subBox->clear();
    m_subEntries.clear();
    m_subBox->addItem(zor::LoadString(IDS_TP_ALL_PARTS));
    m_subEntries << 1;
    // An entry of several competitions offers each as a part. For the ids 12 and 13, both found,
    // m_subEntries becomes {1, 12, 13}.
    bool parts = m_chosenComps.size() > 1;
    CZorDoc* d = m_doc();
    if (d && !(m_chosenComps.size() == 1 && m_chosenComps.first() == 1)) {
        for (long id : m_chosenComps) {
            CCompetitionsSet comp(d, d->GetDatabase());
            comp.m_strFilter = QStringLiteral("ID = %1").arg(id);
            comp.Open();
            if (comp.IsEOF())
                continue;
            // A single competition offers its part only when it names one.
            if (m_chosenComps.size() == 1 && comp.m_PartCompetition.isEmpty())
                break;
            parts = true;
            m_subBox->addItem(CClassNames::GetPartCompName(comp.m_Name));
            m_subEntries << id;
        }
    }
    // The second condition keeps the box disabled when several ids were chosen but none of them
    // was found.
    m_subBox->setEnabled(parts && m_subEntries.size() > 1);
    m_subBox->setCurrentIndex(0);
}

void CTimePlanCompFilter::SelectSubCompetition(int index)
{
    if (index < 0 || index >= m_subEntries.size())
        return;
    m_subBox->setCurrentIndex(index);
    if (index > 0)
        m_selectedPlayMode = playModeOf(m_subEntries.at(index));
    applyFilter(index == 0 ? m_chosenComps : QList<long>{m_subEntries.at(index)});
}

int CTimePlanCompFilter::playModeOf(long comp) const
{
    CZorDoc* d = m_doc();
    // Ids 0 and 1 name no single competition; they give -1, as do a missing record and an empty
    // play mode field.
    if (!d || comp <= 1)
        return -1;
    CCompetitionsSet set(d, d->GetDatabase());
    set.m_strFilter = QStringLiteral("ID = %1").arg(comp);
    set.Open();
    return set.IsEOF() || set.IsFieldNull(&set.m_PlayMode) ? -1 : int(set.m_PlayMode);
}

void CTimePlanCompFilter::applyFilter(const QList<long>& comps)
{
    QString filter = m_baseFilter;
    if (!(comps.size() == 1 && comps.first() == 1) && !comps.isEmpty()) {
        QStringList parts;
        for (long id : comps)
            parts << QStringLiteral("CompID = %1").arg(id);
        // The brackets are needed because And binds tighter than Or: ids 12 and 13 give "base And
        // (CompID = 12 Or CompID = 13)". Without them the base filter would not restrict
        // competition 13. As the text starts with And, the base filter must not be empty.
        filter += QStringLiteral(" And (%1)").arg(parts.join(QStringLiteral(" Or ")));
    }
    m_apply(filter);
}

void CTimePlanCompFilter::SelectCompetition(int index)
{
    if (index <= 0 || index >= m_compEntries.size()) {
        SelectAll();
        return;
    }
    m_compBox->setCurrentIndex(index);
    m_chosenComps = m_compEntries.at(index);
    // The first id stands for the whole entry, both for the games marked in the grid and for the
    // play mode.
    m_selectedComp = m_chosenComps.value(0);
    m_selectedPlayMode = playModeOf(m_selectedComp);
    // Needs m_chosenComps already set, as the parts are made from it.
    fillParts();
    applyFilter(m_chosenComps);
}

void CTimePlanCompFilter::SelectAll()
{
    m_compBox->setCurrentIndex(0);
    m_chosenComps = {1};
    m_selectedComp = 0;
    m_selectedPlayMode = -1;
    fillParts();
    applyFilter(m_chosenComps);
}

// A chosen part stands alone. Otherwise the first competition comes first and the parts follow
// without repeating it: with 12 selected and the parts {1, 12, 13} the result is 12, 13. With all
// competitions chosen the list is empty.
QList<long> CTimePlanCompFilter::ChosenForRounds() const
{
    QList<long> comps;
    if (m_subBox->currentIndex() > 0 && m_subBox->currentIndex() < m_subEntries.size()) {
        comps << m_subEntries.at(m_subBox->currentIndex());
    } else if (m_selectedComp > 1) {
        comps << m_selectedComp;
        for (int i = 1; i < m_subEntries.size(); ++i)
            if (!comps.contains(m_subEntries.at(i)))
                comps << m_subEntries.at(i);
    }
    return comps;
}
