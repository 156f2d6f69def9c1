// A text of the program's string table: the table the build wrote
// (port/StringTableData.h), searched by id.

#include "port/StringTable.h"
#include "port/StringTableData.h"

#include <algorithm>

namespace zor {

bool LoadString(unsigned id, QString& text)
{
    using namespace stringtable;
    const Entry* end = kEntries + kEntryCount;
    const Entry* it = std::lower_bound(kEntries, end, id, [](const Entry& e, unsigned key) { return e.id < key; });
    if (it == end || it->id != id) {
        text.clear();
        return false;
    }
    text = QString::fromUtf8(it->text, it->size);
    return true;
}

QString LoadString(unsigned id)
{
    QString t;
    LoadString(id, t);
    return t;
}

}  // namespace zor
