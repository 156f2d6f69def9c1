#pragma once
#include "ui/UiOnly.h"
// The string operations that dialogs use on combo boxes and list boxes, with
// the answers the system's code expects: indexes, -1 for "not found". A box
// whose style has CBS_SORT or LBS_SORT keeps its items in German order (case
// ignored), and AddString returns where the item went.

#include <QString>

class QComboBox;
class QListWidget;

constexpr int CB_ERR = -1;
constexpr int LB_ERR = -1;

namespace zor {

int AddString(QComboBox* box, const QString& text);
int AddString(QListWidget* box, const QString& text);
// index -1 appends; no sorting.
int InsertString(QComboBox* box, int index, const QString& text);
int InsertString(QListWidget* box, int index, const QString& text);
// Returns the number of items left, -1 for a bad index.
int DeleteString(QComboBox* box, int index);
int DeleteString(QListWidget* box, int index);

// First item after startAfter (-1: from the top) whose text begins with
// prefix (FindString) or equals text (FindStringExact), case ignored; the
// search wraps round to the top. -1 when none.
int FindString(const QComboBox* box, int startAfter, const QString& prefix);
int FindString(const QListWidget* box, int startAfter, const QString& prefix);
int FindStringExact(const QComboBox* box, int startAfter, const QString& text);
int FindStringExact(const QListWidget* box, int startAfter, const QString& text);
// Selects the item FindString finds; its index, or -1 (selection unchanged).
int SelectString(QComboBox* box, int startAfter, const QString& prefix);
int SelectString(QListWidget* box, int startAfter, const QString& prefix);

int GetCurSel(const QComboBox* box);
int GetCurSel(const QListWidget* box);
// -1 clears the selection; returns the index, or -1 for a bad one.
int SetCurSel(QComboBox* box, int index);
int SetCurSel(QListWidget* box, int index);

quintptr GetItemData(const QComboBox* box, int index);
quintptr GetItemData(const QListWidget* box, int index);
bool SetItemData(QComboBox* box, int index, quintptr data);
bool SetItemData(QListWidget* box, int index, quintptr data);

}  // namespace zor
