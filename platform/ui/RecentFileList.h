#pragma once
#include "ui/UiOnly.h"
// The most-recently-used file list of the program: newest first, no
// duplicates, abbreviated names for the menu. Storage is left to subclasses.

#include <QString>
#include <QStringList>

class CRecentFileList
{
public:
    CRecentFileList(unsigned startIndex, const QString& section, const QString& entryFormat, int size,
                    int maxDisplayLength = 30);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return int(m_names.size()); }
    const QString& operator[](int index) const { return m_names[index]; }

    // Puts the path first; an entry for the same file moves up instead of repeating.
    virtual void Add(const QString& path);
    virtual void Remove(int index);

    // The entry as the menu shows it: the file name alone when it lies in
    // currentDir, else the path shortened to the display length with "...".
    bool GetDisplayName(QString& name, int index, const QString& currentDir, bool atLeastName = true) const;

    virtual void ReadList() {}
    virtual void WriteList() {}

    // Entry name of value i (counted from 1): the entry format with i.
    QString EntryName(int i) const;

    static QString AbbreviateName(const QString& path, int maxLength, bool atLeastName);

protected:
    QStringList m_names;  // always GetSize() entries, empty ones at the end
    unsigned m_startIndex;
    QString m_section;
    QString m_entryFormat;
    int m_maxDisplayLength;
};
