#pragma once
// The line-up of one team ("Mannschaftsaufstellung"): what the dialog
// shows and what its OK stores. Widget-free; made with the document for one
// team. A record a team match refers to is never changed: a changed line-up
// then goes into an equal existing record or a new one. The record and the
// team's standard line-up are written in one transaction and published.

#include "games/lineups/LineupSide.h"

#include <QString>

class CViewBase;
class CZorDocument;

namespace zor::lineups {

class CTeamLineupEditor
{
public:
    CTeamLineupEditor(CZorDocument* doc, CViewBase* sender = nullptr);

    // Reads the team, its standard line-up and players for the play system;
    // false when the team or the play system is not found.
    bool Load(long teamID, int playSystem);
    bool IsLoaded() const { return m_teamID != 0; }

    long TeamID() const { return m_teamID; }
    const QString& TeamName() const { return m_teamName; }
    short GroupCode() const { return m_groupCode; }
    long LineupID() const { return m_lineupID; }
    bool NoDoubles() const { return m_noDoubles; }
    CLineupSide& Side() { return m_side; }
    const CLineupSide& Side() const { return m_side; }

    // Whether the shown line-up differs from the stored record (or none was found).
    bool IsChanged() const;
    // OK: false when the line-up breaks a rule (nothing written). Otherwise
    // the line-up is stored and becomes the team's standard line-up.
    bool Store();

    // A step to the previous or next team: a valid line-up is stored; an
    // invalid one is left as stored before, without a question.
    void StoreBeforeStep();

private:
    CZorDocument* m_doc;
    CViewBase* m_sender;
    long m_teamID = 0;
    QString m_teamName;
    short m_groupCode = 0;
    long m_lineupID = 0;
    bool m_recordFound = false;
    bool m_noDoubles = false;
    std::vector<long> m_storedRows;
    CLineupSide m_side;
};

}  // namespace zor::lineups
