#pragma once
// The competition's row as a draw field reads it: the winning sets (a team
// competition: its play system's win points), whether top players qualify
// directly, the status, the next stage's play mode and the group code, and
// the entry count. The draw board holds the count while its entries are not
// written yet (they are entered with the take-over): the count read while they
// were entered stands for the file's until it is released. Each field owns one.

class CZorDoc;

class CFieldCompetition
{
public:
    explicit CFieldCompetition(CZorDoc* doc) : m_pDoc(doc) {}

    // Reads the row of comp; its ParticipCnt (the held count while one is held),
    // or -1 (nothing changed) when the row is missing.
    int Read(long comp);
    void WriteParticipantCount(long comp, int count);
    // Whether the competition has a game row.
    bool HasMatches(long comp) const;

    int WinSets() const { return m_winSets; }
    bool TopPlayersQualified() const { return m_topPlayersQualified; }
    short Status() const { return m_status; }
    short NextPlayMode() const { return m_nextPlayMode; }
    short GroupCode() const { return m_groupCode; }
    // What the field's own writes leave: the status after a draw was deleted or
    // games were made, the next play mode read with the group count.
    void SetStatus(short status) { m_status = status; }
    void SetNextPlayMode(short mode) { m_nextPlayMode = mode; }

private:
    bool isTeam() const;

    CZorDoc* m_pDoc;
    int m_winSets = 3;
    bool m_topPlayersQualified = false;
    short m_status = 0;
    short m_nextPlayMode = 0;
    short m_groupCode = 0;
};
