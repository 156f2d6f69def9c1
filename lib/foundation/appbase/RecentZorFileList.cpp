/*
 * Loads and saves the recent files in the user's registry section, one numbered entry for each
 * place in the list.
 */
#include "foundation/appbase/RecentZorFileList.h"

#include "foundation/util/Registry.h"

CRecentZorFileList::CRecentZorFileList(unsigned startIndex, const QString& section, const QString& entryFormat,
                                       int size, int maxDisplayLength)
    : CRecentFileList(startIndex, section, entryFormat, size, maxDisplayLength)
{}

void CRecentZorFileList::ReadList()
{
    CRegistry reg;
    // Places count from 0, entries from 1: m_names[0] is read from File1 when the format is
    // "File%d".
    for (int i = 0; i < m_names.size(); ++i)
        m_names[i] = reg.GetProfileString(m_section, EntryName(i + 1));
}

void CRecentZorFileList::WriteList()
{
    CRegistry reg;
    // The section is written anew, so entries of an earlier, longer list go.
    if (reg.OpenAppKey(true, QString(), HKEY_CURRENT_USER) == 0)
        reg.DeleteTree(m_section);
    reg.CloseKey();
    for (int i = 0; i < m_names.size(); ++i) {
        // Empty places are skipped without renumbering the later ones.
        if (!m_names[i].isEmpty())
            reg.WriteProfileString(m_section, EntryName(i + 1), m_names[i]);
    }
}
