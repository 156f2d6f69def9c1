#include "competitions/CommonCompList.h"

#include "document/ZorDoc.h"

#include "foundation/sets/CompetitionsSet.h"

#include <optional>

bool CCommonCompList::Fill()
{
    CCompetitionsSet set(m_pDoc, m_pDatabase ? m_pDatabase : m_pDoc->GetDatabase());
    set.m_strFilter = m_strFilter;
    set.Open();
    // Null common names and stages count as values of their own.
    bool first = true;
    std::optional<QString> lastCommon;
    std::optional<short> lastStage;
    for (; !set.IsEOF(); set.MoveNext()) {
        const std::optional<QString> common =
            set.IsFieldNull(&set.m_CommonName) ? std::nullopt : std::optional<QString>(set.m_CommonName);
        const std::optional<short> stage =
            set.IsFieldNull(&set.m_TourneyStage) ? std::nullopt : std::optional<short>(set.m_TourneyStage);
        m_names.insert(set.m_ID, set.m_Name);
        if (first || common != lastCommon || stage != lastStage) {
            Group g;
            g.name = common.value_or(QString());
            if (!set.m_TourneyStageText.isEmpty())
                g.name += QStringLiteral(" (") + set.m_TourneyStageText + QLatin1Char(')');
            g.firstPart = set.m_PartCompetition;
            g.ids << set.m_ID;
            m_list << g;
        } else {
            m_list.last().ids << set.m_ID;
        }
        first = false;
        lastCommon = common;
        lastStage = stage;
    }
    return true;
}

QList<CCommonCompList::Item> CCommonCompList::ChooserItems(const QSet<long>* shown) const
{
    QList<Item> items;
    for (const Group& g : m_list) {
        if (g.ids.size() == 1 && g.firstPart.isEmpty()) {
            if (!shown || shown->contains(g.ids.first()))
                items << Item{Item::CompetitionItem, g.name, g.ids.first()};
            continue;
        }
        items << Item{Item::GroupItem, g.name, long(g.ids.size())};
        for (long id : g.ids)
            if (!shown || shown->contains(id))
                items << Item{Item::PartItem, QStringLiteral("\t") + m_names.value(id), id};
    }
    return items;
}

QList<CCommonCompList::Item> CCommonCompList::SelectedCompetitions(const QList<Item>& items,
                                                                   const QList<bool>& selected)
{
    QList<Item> chosen;
    for (int i = 0; i < items.size() && i < selected.size(); ++i)
        if (selected[i] && items[i].IsCompetition())
            chosen << items[i];
    return chosen;
}
