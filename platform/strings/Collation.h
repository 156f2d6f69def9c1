#pragma once
// One German collator for the whole process: names sort and compare as a German
// user expects ("Äpfel" before "Bäume"). The SQLite collation of the database
// layer and every sorted list use these two functions.

#include <QString>
#include <QStringView>

namespace zor {

int Collate(QStringView a, QStringView b);        // case counts
int CollateNoCase(QStringView a, QStringView b);  // case ignored, accents count

}  // namespace zor
