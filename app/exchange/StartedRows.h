#pragma once
// The question about a row of the file whose class has a started competition
// (16617 for a person, 16618 for a team), asked row by row: OK passes the row
// over, "Abbrechen" ends the reading there and the rows before it are
// imported. A file read again in the same import (after another instance
// wrote) asks no row twice and stops at the same row.

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

#include <QHash>
#include <QString>

class CStartedRows
{
public:
    enum Kind { Persons, Teams };

    // A new import: nothing asked.
    void Clear() { m_answers.clear(); }
    // Asks about the row at line (who1, who2: last and first name, or the team's name);
    // false: "Abbrechen", the reading ends here.
    bool Ask(Kind kind, int line, const QString& who1, const QString& who2, const QString& className)
    {
        auto it = m_answers.constFind(line);
        if (it == m_answers.constEnd()) {
            const QString text = kind == Persons ? zor::FormatString(IDS_PLAYER_CLASS_STARTED, who1, who2, className)
                                                 : zor::FormatString(IDS_TEAM_CLASS_STARTED, who1, className);
            it = m_answers.insert(line, AfxMessageBox(text, MB_ICONEXCLAMATION | MB_OKCANCEL));
        }
        return it.value() != IDCANCEL;
    }

private:
    QHash<int, int> m_answers;  // by line
};
