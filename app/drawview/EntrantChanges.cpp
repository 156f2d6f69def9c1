#include "drawview/EntrantChanges.h"

#include "port/StringTable.h"
#include "stringids/drawview.h"

namespace zor::drawview {

void CEntrantChanges::Compare(const ShownEntrant& seen, const ShownEntrant* now)
{
    // Taken out tells the name the user saw; a new state the name the file holds now.
    if (!now || (seen.entered && !now->entered))
        m_lines << zor::FormatString(IDS_DRAWVIEW_ENTRY_REMOVED, seen.name);
    else if (seen.present && !now->present)
        m_lines << zor::FormatString(IDS_DRAWVIEW_ENTRY_ABSENT, now->name);
    else if (!seen.waiting && now->waiting)
        m_lines << zor::FormatString(IDS_DRAWVIEW_ENTRY_WAITING, now->name);
    else if (!(seen == *now) && m_changed != 0)
        m_lines << zor::FormatString(m_changed, seen.name);
}

void CEntrantChanges::Added(const ShownEntrant& now)
{
    m_lines << zor::FormatString(m_added, now.name);
}

}  // namespace zor::drawview
