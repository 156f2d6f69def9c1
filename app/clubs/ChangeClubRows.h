#pragma once
// The rows of the club-change list dialog: the changes of one or more
// club-change list files in one list sorted by name without duplicates, the
// club names corrected against the federation's club list, and saved again.
// A club text of a file is "name (federation/...)"; without a federation the
// rule set's name stands for it.

#include "foundation/lists/TTChangeClubList.h"

#include <QList>
#include <QString>

class CTTClubList;

namespace zor::clubs {

enum ChangeColumn {
    ChangeColLast = 0,
    ChangeColFirst,
    ChangeColOldClub,
    ChangeColOldFed,
    ChangeColNewClub,
    ChangeColNewFed
};

class CChangeClubRows
{
public:
    explicit CChangeClubRows(const QString& ruleSet) : m_ruleSet(ruleSet) {}

    // The rule set's name ("Settings"/"DefaultWO", "DeZED" when not set).
    static QString DefaultRuleSet();
    // (club name, federation) of a club text of a change-list file.
    QPair<QString, QString> ParseClubText(const QString& text) const;

    // Appends the file's changes (entries without a new club are left out) and
    // sorts by name without duplicates; false when the file could not be read.
    bool LoadFile(const QString& path);
    // Stable sort by the column's keys (letter case ignored); duplicates
    // (equal names and clubs, federations aside) removed only when asked.
    void Sort(int column, bool removeDuplicates);

    // Asks for every club of the rule set's federation that the club list does
    // not know; a correction replaces the same name in this row and all later
    // ones. False when the user stopped the check.
    bool CheckClubs(CTTClubList& clubs);

    // Writes the rows as a club-change list; the modified flag is cleared only on success.
    bool Save(const QString& path);

    const QList<ChangeParam>& Rows() const { return m_rows; }
    bool IsModified() const { return m_bModified; }
    static int Compare(const ChangeParam& a, const ChangeParam& b, int column);

private:
    QString m_ruleSet;
    QList<ChangeParam> m_rows;
    bool m_bModified = false;
};

}  // namespace zor::clubs
