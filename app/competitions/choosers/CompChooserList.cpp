/*
 * Builds the chooser's lines from the competitions in the database and works out selections as
 * lists of flags, one per line in the same order. Fill or SetItems must come first, because the
 * other methods work on the lines held in m_items. The selection itself is not kept here: the
 * caller holds the flags and passes them back in. A group has no link to its parts other than
 * position: they are the part lines directly after it.
 */
#include "competitions/choosers/CompChooserList.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/util/ItemList.h"
#include "foundation/names/ClassNames.h"

#include <QSet>

namespace zor::choosers {

namespace {

const QString kTab = QStringLiteral("\t");

}  // namespace

void CCompChooserList::Fill(CZorDoc* doc, int mode, const QString& filter, const QString& sort)
{
    m_items.clear();
    CCompetitionsSet set(doc, doc->GetDatabase());
    set.m_strFilter = filter;
    set.m_strSort = sort;
    set.Open();
    // Here the query only decides which IDs are shown. They go into an unordered set, so the sort
    // text has no influence on the order of the grouped lines, which comes from CCommonCompList.
    if (mode == Grouped) {
        QSet<long> shown;
        for (; !set.IsEOF(); set.MoveNext())
            shown.insert(set.m_ID);
        CCommonCompList groups(doc);
        groups.Fill();
        const QList<Item> lines = groups.ChooserItems(&shown);
        // A group line whose competitions the filter all left out is dropped.
        for (int i = 0; i < lines.size(); ++i) {
            // A group line is empty when it is the last line or when the next line is not a part.
            const bool empty =
                lines[i].kind == Item::GroupItem && (i + 1 >= lines.size() || lines[i + 1].kind != Item::PartItem);
            if (!empty)
                m_items << lines[i];
        }
        return;
    }
    for (; !set.IsEOF(); set.MoveNext()) {
        if (mode == CommonNames && doc->IsFollowUpCompetition(set.m_ID))
            continue;
        const QString text = CClassNames::GetCommonCompName(set.m_Name);
        // The search covers the lines added so far, so the first competition with a common name
        // provides the line and its ID, and later ones are skipped.
        if (mode == CommonNamesWithFollowUps && FindExact(text) >= 0)
            continue;
        m_items << Item{Item::CompetitionItem, text, set.m_ID};
    }
}

int CCompChooserList::FindExact(const QString& text) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].text.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<bool> CCompChooserList::Preselect(const CItemList& chosen) const
{
    // With an empty list all flags start as true and the loop over the entries does nothing.
    QList<bool> selected(m_items.size(), chosen.GetCount() == 0);
    for (int e = 0; e < chosen.GetCount(); ++e) {
        const QString text = chosen.GetText(e);
        int found = FindExact(text);
        if (found < 0)
            found = FindExact(kTab + text);
        if (found >= 0) {
            selected[found] = true;
            continue;
        }
        // The entry matched no line as it stands. If its common name is shorter or otherwise
        // different, only that common line is tried, and the search by beginning is skipped even
        // when this finds nothing.
        const QString part = kTab + text;
        const QString common = CClassNames::GetCommonCompName(part);
        if (common != part) {
            found = FindExact(common);
            if (found >= 0)
                selected[found] = true;
            continue;
        }
        // An entry "X" selects both "\tX 1" and "\tX 2" here.
        for (int i = 0; i < m_items.size(); ++i)
            if (m_items[i].text.startsWith(part, Qt::CaseInsensitive))
                selected[i] = true;
    }
    // Runs after all entries are handled, because a group's state depends on the final flags of
    // its parts.
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].kind != Item::GroupItem || selected[i])
            continue;
        bool all = true;
        for (int p = i + 1; p < m_items.size() && m_items[p].kind == Item::PartItem; ++p)
            all = all && selected[p];
        selected[i] = all;
    }
    return selected;
}

QList<bool> CCompChooserList::SelectByText(const QString& text) const
{
    QList<bool> selected;
    for (const Item& item : m_items)
        selected << item.text.contains(text, Qt::CaseSensitive);
    return selected;
}

void CCompChooserList::FollowGroup(QList<bool>& selected, int caret) const
{
    if (caret < 0 || caret >= m_items.size() || caret >= selected.size() || m_items[caret].kind != Item::GroupItem)
        return;
    // Stops at the first line that is not a part, so the next group keeps its state.
    for (int p = caret + 1; p < m_items.size() && p < selected.size() && m_items[p].kind == Item::PartItem; ++p)
        selected[p] = selected[caret];
}

void CCompChooserList::Save(const QList<bool>& selected, CItemList& chosen) const
{
    chosen.ResetContent();
    for (int i = 0; i < m_items.size() && i < selected.size(); ++i)
        if (selected[i] && m_items[i].IsCompetition())
            chosen.SetItemData(chosen.AddString(m_items[i].text), (unsigned long)m_items[i].value);
}

}  // namespace zor::choosers
