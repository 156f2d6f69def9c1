#pragma once
// The rows of the Q-TTR list editor: rating-list files merged into one list
// sorted by name without duplicates, sorted again by any column, moved to
// new clubs by a club-change list, and saved as ".csv" or ".qttr".
//
// Each file is read by its own extension (".qttr" in any letter case: the
// enciphered form; anything else: plain text). The rows count as saved only
// after a save that succeeded, so corrections are never lost silently.

#include "foundation/lists/QTTRList.h"
#include "foundation/lists/TTChangeClubList.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zor::clubs {

enum QttrColumn { QttrColLast = 0, QttrColFirst = 1, QttrColClub = 2, QttrColValue = 3 };

class CQttrListRows
{
public:
    // Surname particles ("von", "de" ...) and name suffixes ("jun." ...) for
    // lists that hold the whole name in one column.
    void SetNameWords(const QStringList& prefixes, const QStringList& postfixes);
    // The word lists named by the machine-wide values "NamePrefixesFile" and
    // "NamePostfixesFile"; a file that cannot be opened is reported.
    void ReadNameWords();

    // Appends the file's entries and sorts by name without duplicates; false
    // when the file could not be read (the list class said why).
    bool LoadFile(const QString& path);
    void Clear();

    // Stable sort by the column's keys; duplicates (all four keys equal, letter
    // case ignored) removed only when asked.
    void Sort(int column, bool removeDuplicates);
    int SortColumn() const { return m_nSortColumn; }

    const QList<QTTRParam>& Rows() const { return m_rows; }
    bool IsSaved() const { return m_bSaved; }
    void SetSaved(bool saved) { m_bSaved = saved; }

    // Writes the rows in their order; the saved flag is set only on success.
    bool Save(const QString& path);

    // Moves players to their new clubs: only changes within one federation,
    // and only players the list rates above 0. The rows are then sorted by
    // name (without removing duplicates) and count as not saved.
    void ApplyChanges(const QList<ChangeParam>& changes);

    // "first names last" split into (first name, last name) with the word lists.
    QPair<QString, QString> SplitWholeName(const QString& name) const;

    // Whether a path names the enciphered form (".qttr", letter case ignored).
    static bool IsEncipheredFile(const QString& path);
    static int Compare(const QTTRParam& a, const QTTRParam& b, int column);

private:
    QList<QTTRParam> m_rows;
    QStringList m_prefixes;
    QStringList m_postfixes;
    int m_nSortColumn = -1;
    bool m_bSaved = false;
};

}  // namespace zor::clubs
