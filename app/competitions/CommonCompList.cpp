/*
 * Builds the event groups from competition rows and turns them into chooser lines. Both Fill
 * variants pass their rows one at a time to add, which compares each row with the one before it.
 * Only neighbouring rows are joined, so the order of the rows decides the groups.
 */
#include "competitions/CommonCompList.h"

#include "document/ZorDoc.h"

#include "foundation/sets/CompetitionsSet.h"

#include <optional>

bool CCommonCompList::Fill()
{
    CCompetitionsSet set(m_pDoc, m_pDatabase ? m_pDatabase : m_pDoc->GetDatabase());
    set.m_strFilter = m_strFilter;
    set.Open();
    const qsizetype before = m_list.size();
    for (; !set.IsEOF(); set.MoveNext()) {
        // Null is kept apart from an empty text here, so the two make separate groups although
        // both show an empty name.
        const std::optional<QString> common =
            set.IsFieldNull(&set.m_CommonName) ? std::nullopt : std::optional<QString>(set.m_CommonName);
        const std::optional<short> stage =
            set.IsFieldNull(&set.m_TourneyStage) ? std::nullopt : std::optional<short>(set.m_TourneyStage);
        // The size equals before only until the first row has added its group, so this is true for
        // exactly one row per call.
        add(set.m_ID, set.m_Name, common, stage, set.m_TourneyStageText, set.m_PartCompetition,
            m_list.size() == before);
    }
    return true;
}

void CCommonCompList::Fill(const QList<CCompetitionStages::StageRow>& rows)
{
    const qsizetype before = m_list.size();
    for (const CCompetitionStages::StageRow& r : rows)
        add(r.id, r.compName, r.named ? std::optional<QString>(r.name) : std::nullopt,
            r.stage ? std::optional<short>(short(*r.stage)) : std::nullopt, r.text, r.part, m_list.size() == before);
}

void CCommonCompList::add(long id, const QString& name, const std::optional<QString>& common,
                          const std::optional<short>& stage, const QString& stageText, const QString& part, bool first)
{
    // Null common names and stages count as values of their own.
    m_names.insert(id, name);
    // Rows A/1, A/1, A/2, A/1 give three groups, since the last row isn't joined to the first two.
    // The first flag keeps a new Fill from extending an older group. It also covers a first row
    // with null name and stage, which would match the initial values and reach last() on an empty
    // list.
    if (first || common != m_lastCommon || stage != m_lastStage) {
        Group g;
        g.name = common.value_or(QString());
        if (!stageText.isEmpty())
            g.name += QStringLiteral(" (") + stageText + QLatin1Char(')');
        g.firstPart = part;
        g.ids << id;
        m_list << g;
    } else {
        m_list.last().ids << id;
    }
    m_lastCommon = common;
    m_lastStage = stage;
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
        // The count covers the whole group, even when shown hides some parts: with IDs 4 and 5 and
        // only 5 shown, the header says 2 and one part follows.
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
    // Stops at the shorter list. A selected header alone yields nothing, as its parts aren't added
    // for it.
    for (int i = 0; i < items.size() && i < selected.size(); ++i)
        if (selected[i] && items[i].IsCompetition())
            chosen << items[i];
    return chosen;
}
