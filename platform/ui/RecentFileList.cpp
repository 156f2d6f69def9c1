/*
 * Keeps a fixed number of file paths with the newest in front and shortens them for display. The
 * number of slots is set once in the constructor; adding and removing shift paths between the
 * slots, and an empty string marks a free slot, which the display method refuses.
 */
#include "ui/RecentFileList.h"

#include <QDir>
#include <QFileInfo>

CRecentFileList::CRecentFileList(unsigned startIndex, const QString& section, const QString& entryFormat, int size,
                                 int maxDisplayLength)
    : m_startIndex(startIndex), m_section(section), m_entryFormat(entryFormat), m_maxDisplayLength(maxDisplayLength)
{
    for (int i = 0; i < size; ++i)
        m_names << QString();
}

QString CRecentFileList::EntryName(int i) const
{
    QString name = m_entryFormat;
    name.replace(QLatin1String("%d"), QString::number(i));
    return name;
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty() || m_names.isEmpty())
        return;
    const QString full = QFileInfo(path).absoluteFilePath();
    // Without a match the last slot counts as found, so its path drops out. With a, b, c: adding b
    // gives b, a, c; adding d gives d, a, b.
    int found = int(m_names.size()) - 1;
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == full) {
            found = i;
            break;
        }
    }
    for (int i = found; i > 0; --i)
        m_names[i] = m_names[i - 1];
    m_names[0] = full;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_names.size())
        return;
    m_names.removeAt(index);
    m_names << QString();
}

QString CRecentFileList::AbbreviateName(const QString& path, int maxLength, bool atLeastName)
{
    if (path.size() <= maxLength)
        return path;
    const QString name = QFileInfo(path).fileName();
    // The 4 covers "..." and the slash before the name.
    if (name.size() + 4 > maxLength)
        return atLeastName ? name : QString();
    // Keep the root and the file name, then as many trailing folders as fit.
    const int firstSep = path.indexOf(QLatin1Char('/'), 1);
    const QString root = firstSep > 0 ? path.left(firstSep + 1) : QString();
    QString tail = QStringLiteral("/") + name;
    QString rest = path.left(path.size() - tail.size());
    // With a limit of 24, "/home/user/projects/zor/plan.txt" keeps "/home/" and takes in "/zor" (6
    // + 3 + 13 = 22) but not "/projects" (31), which gives "/home/.../zor/plan.txt".
    while (true) {
        const int cut = rest.lastIndexOf(QLatin1Char('/'));
        if (cut <= firstSep)
            break;
        const QString candidate = rest.mid(cut) + tail;
        if (root.size() + 3 + candidate.size() > maxLength)
            break;
        tail = candidate;
        rest = rest.left(cut);
    }
    QString result = root + QStringLiteral("...") + tail;
    if (result.size() > maxLength)
        result = QStringLiteral("...") + tail;
    if (result.size() > maxLength)
        return atLeastName ? name : QString();
    return result;
}

bool CRecentFileList::GetDisplayName(QString& name, int index, const QString& currentDir, bool atLeastName) const
{
    // A free slot or a wrong index returns false and leaves name as it was.
    if (index < 0 || index >= m_names.size() || m_names[index].isEmpty())
        return false;
    const QFileInfo fi(m_names[index]);
    if (!currentDir.isEmpty() && QDir(currentDir).absolutePath() == fi.absolutePath())
        name = fi.fileName();
    else
        name = AbbreviateName(m_names[index], m_maxDisplayLength, atLeastName);
    return true;
}
