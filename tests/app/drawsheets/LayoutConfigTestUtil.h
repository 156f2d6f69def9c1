#pragma once
// The stored layout sets of the user's settings, by slot (9 x plan type +
// 3 x kind index + device), for the layout configuration's tests.

#include "drawsheets/MatchplanConfig.h"
#include "matchadmin/MatchplanParam.h"

#include <QList>

namespace layouttest {

using zor::drawsheets::CMatchplanConfig;

// The stored whose set is stored.
inline QList<int> StoredSlots()
{
    QList<int> stored;
    for (int slot = 0; slot < CMatchplanConfig::kSlots; ++slot) {
        CMatchplanParam p;
        if (p.ReadParam(slot / 9, CMatchplanConfig::StoredKind((slot % 9) / 3), slot % 3, 100, 100) == 1)
            stored << slot;
    }
    return stored;
}

// Every set stored with a row height of its own.
inline void StoreAllSets()
{
    for (int slot = 0; slot < CMatchplanConfig::kSlots; ++slot) {
        CMatchplanParam p;
        p.GetDefParam(slot / 9, CMatchplanConfig::StoredKind((slot % 9) / 3), slot % 3);
        p.m_yHeight = 100 + slot;
        p.WriteParam();
    }
}

inline int StoredRowHeight(int slot)
{
    CMatchplanParam p;
    p.ReadParam(slot / 9, CMatchplanConfig::StoredKind((slot % 9) / 3), slot % 3, 100, 100);
    return p.m_yHeight;
}

}  // namespace layouttest
