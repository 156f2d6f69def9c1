/*
 * Reads the tournament's classes and converts between the caller's list of chosen classes and one
 * selection flag per class. Flags and classes belong together by index, so both must keep the same
 * order between PreselectClasses and SaveChosenClasses.
 */
#include "competitions/choosers/ClassChooser.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/util/ItemList.h"

namespace zor::choosers {

QList<ClassEntry> ReadClasses(CZorDoc* doc)
{
    QList<ClassEntry> classes;
    CClassesSet set(doc, doc->GetDatabase());
    set.Open();
    for (; !set.IsEOF(); set.MoveNext())
        classes << ClassEntry{set.m_Name, set.m_ID};
    return classes;
}

QList<bool> PreselectClasses(const QList<ClassEntry>& classes, const CItemList* chosen)
{
    // Only a missing or empty list selects everything. If the list has entries but none of their
    // names exists any more, nothing is selected.
    const bool all = !chosen || chosen->GetCount() == 0;
    QList<bool> selected(classes.size(), all);
    if (all)
        return selected;
    for (int i = 0; i < chosen->GetCount(); ++i) {
        const QString name = chosen->GetText(i);
        for (int c = 0; c < classes.size(); ++c) {
            if (classes[c].name.compare(name, Qt::CaseInsensitive) == 0) {
                selected[c] = true;
                break;
            }
        }
    }
    return selected;
}

int ForcedHiddenColumns(int docKind, int miniChampLevel)
{
    if (docKind != DOC_KIND_MINI_CHAMPIONSHIP)
        return kHideClub | kHidePrevOrganizer;
    return miniChampLevel == 1 ? kHidePrevOrganizer : 0;
}

void SaveChosenClasses(const QList<ClassEntry>& classes, const QList<bool>& selected, CItemList& chosen)
{
    // Entries of the earlier choice go first, so a class that is no longer selected does not stay
    // in the caller's list.
    chosen.ResetContent();
    for (int c = 0; c < classes.size() && c < selected.size(); ++c)
        if (selected[c])
            chosen.SetItemData(chosen.AddString(classes[c].name), (unsigned long)classes[c].id);
}

}  // namespace zor::choosers
