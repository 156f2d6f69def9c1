/*
 * Finds and repairs layout values of 0 or less by way of one table of member pointers, where each
 * row carries a label and the conditions under which the value counts. Both checks and the repair
 * walk that table, so a new row is covered by all three. The checks only return message text,
 * while the repair writes into the set it is given.
 */
#include "drawsheets/LayoutCheck.h"

#include "port/StringTable.h"
#include "stringids/drawsheets.h"

#include <QList>

namespace zor::drawsheets {

namespace {

struct LayoutValue
{
    int CMatchplanParam::*member;
    unsigned label;
    bool koOnly;       // single and double elimination only
    bool groupsOnly;   // groups only
    bool printerOnly;  // the portrait values of printers
};

// The row order decides which value CheckLayoutValues names when several are 0 or less.
const QList<LayoutValue>& layoutValues()
{
    static const QList<LayoutValue> values = {
        {&CMatchplanParam::m_yHeight, IDS_PLAN_LAYOUT_ROW_HEIGHT, false, false, false},
        {&CMatchplanParam::m_xNameWidth, IDS_PLAN_LAYOUT_NAME_WIDTH, false, false, false},
        {&CMatchplanParam::m_xWidth, IDS_PLAN_LAYOUT_COLUMN_WIDTH, false, false, false},
        {&CMatchplanParam::m_PosPerPage1, IDS_PLAN_LAYOUT_POSITIONS, true, false, false},
        {&CMatchplanParam::m_RndPerPage1, IDS_PLAN_LAYOUT_ROUNDS, true, false, false},
        {&CMatchplanParam::m_PosPerPage2, IDS_PLAN_LAYOUT_POSITIONS, true, false, true},
        {&CMatchplanParam::m_RndPerPage2, IDS_PLAN_LAYOUT_ROUNDS, true, false, true},
        {&CMatchplanParam::m_GrpColPerPage, IDS_PLAN_LAYOUT_GROUP_COLUMNS, false, true, false},
    };
    return values;
}

// Flags only narrow: a row without flags applies to every set. A double-elimination set for a
// monitor is checked for m_PosPerPage1 but not for m_PosPerPage2.
bool layoutApplies(const LayoutValue& v, const CMatchplanParam& p)
{
    const bool ko = p.m_kind == CMatchplanParam::kKo || p.m_kind == CMatchplanParam::kDoubleKo;
    if (v.koOnly && !ko)
        return false;
    if (v.groupsOnly && p.m_kind != CMatchplanParam::kGroups)
        return false;
    if (v.printerOnly && p.m_device != CMatchplanParam::kPrinter)
        return false;
    return true;
}

}  // namespace

QString CheckLayoutValues(const CMatchplanParam& param)
{
    for (const LayoutValue& v : layoutValues())
        if (layoutApplies(v, param) && param.*v.member <= 0)
            return zor::FormatString(IDS_PLAN_LAYOUT_ZERO, zor::LoadString(v.label));
    return QString();
}

QString CheckLayoutValue(const CMatchplanParam& param, int CMatchplanParam::*member, int value)
{
    if (value > 0)
        return QString();
    // A member outside the table, or one its set does not use, passes even with 0.
    for (const LayoutValue& v : layoutValues())
        if (v.member == member && layoutApplies(v, param))
            return zor::FormatString(IDS_PLAN_LAYOUT_ZERO, zor::LoadString(v.label));
    return QString();
}

bool GuardLayout(CMatchplanParam& param)
{
    CMatchplanParam defaults;
    defaults.GetDefParam(param.m_kind, param.m_type, param.m_device);
    bool mended = false;
    for (const LayoutValue& v : layoutValues()) {
        if (layoutApplies(v, param) && param.*v.member <= 0) {
            // The default may itself be 0 or less, so 1 is the last resort.
            param.*v.member = defaults.*v.member > 0 ? defaults.*v.member : 1;
            mended = true;
        }
    }
    // The current capacities are not in the table; they follow the loop so that they take over a
    // repaired m_PosPerPage1 or m_RndPerPage1, and they do not count as a repair in the result.
    if (param.m_curPosPerPage <= 0 && param.m_PosPerPage1 > 0)
        param.m_curPosPerPage = param.m_PosPerPage1;
    if (param.m_curRndPerPage <= 0 && param.m_RndPerPage1 > 0)
        param.m_curRndPerPage = param.m_RndPerPage1;
    return mended;
}

}  // namespace zor::drawsheets
