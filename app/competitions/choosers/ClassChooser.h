#pragma once
// What the class chooser decides: the classes it offers, which of them open
// selected, and which columns of the address list are hidden and cannot be
// shown in this tournament.

#include <QList>
#include <QString>

class CItemList;
class CZorDoc;

namespace zor::choosers {

// Columns of the address list the chooser may hide.
constexpr int kHideClub = 1;
constexpr int kHidePrevOrganizer = 2;

struct ClassEntry
{
    QString name;
    long id = 0;
};

// Every class of the tournament in name order.
QList<ClassEntry> ReadClasses(CZorDoc* doc);

// The classes to select: all when nothing was chosen before (or no list is
// given), else each class whose name a chosen entry names exactly (case
// ignored, as a list box searches); a renamed or deleted class is dropped.
QList<bool> PreselectClasses(const QList<ClassEntry>& classes, const CItemList* chosen);

// The columns that stay hidden whatever the user ticks: both outside a mini
// championship, the previous organiser at its first level, else none.
int ForcedHiddenColumns(int docKind, int miniChampLevel);

// The caller's list after OK: text = class name, value = ID, in list order.
void SaveChosenClasses(const QList<ClassEntry>& classes, const QList<bool>& selected, CItemList& chosen);

}  // namespace zor::choosers
