#pragma once
// One German collator for the whole process: names sort and compare as a German
// user expects ("Äpfel" before "Bäume"). The SQLite collation of the database
// layer and every sorted list use these two functions.

#include <QString>
#include <QStringView>

namespace zor {

int Collate(QStringView a, QStringView b);        // case counts
int CollateNoCase(QStringView a, QStringView b);  // case ignored, accents count

// The shortcut of CollateNoCase (and Collate) on two UTF-8 texts, for the
// database's collation: -1, 0 or 1 when the first difference decides alone,
// 2 when the collator must be asked.
int QuickCollateUtf8(const char* a, int na, const char* b, int nb);

namespace detail {
// The collator without the shortcut both functions take first; for checking
// that the shortcut never answers differently.
int CollateByCollator(QStringView a, QStringView b, Qt::CaseSensitivity cs);
}  // namespace detail

}  // namespace zor
