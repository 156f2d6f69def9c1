#pragma once
// Calling a team match ("Mannschaftsspielaufruf"): both line-ups side by
// side, the exchange of the roles A and B, standard line-ups, the tables.
// Widget-free; made with the document for one team match. Team A is the team
// of RefID1 unless the match's ExchangeTeamAB is set; line-ups are stored by
// role (the RefID1 team's into TeamSelectionID1).
//
// OK asks every question first (occupied table, busy players), then writes
// in one transaction: the line-ups (an equal existing record or a new one;
// a stored record is never changed), the team match, the standard line-ups
// asked for, the single games, and the tables; then publishes the change.
// The transaction first re-reads what the questions looked at: a table
// changed meanwhile refuses, a participant busy meanwhile asks again.

#include "games/ShownGame.h"
#include "games/lineups/LineupSide.h"

#include <QString>

#include <memory>

class CMatchesAdminEx;
class CMatchesExSet;
class CViewBase;
class CZorDocument;

namespace zor::lineups {

class CTeamMatchCall
{
public:
    enum class Loaded {
        Ok,
        NotFound,
        BadPlaySystem,  // after the message
        NoFreeTable,    // after "Es ist kein Tisch mehr frei."
    };
    enum End {
        StayOpen = 0,
        Ok = 1,
        Cancel = 2,
    };
    static constexpr int kSideA = 0;
    static constexpr int kSideB = 1;

    CTeamMatchCall(CZorDocument* doc, CViewBase* sender = nullptr);

    // Reads the team match. sheet: for the match sheet (no planned or
    // automatic tables).
    Loaded Load(long teamMatchID, bool sheet = false);
    // After Load: the list row the dialog was opened from; Confirm compares
    // the match's tables and result with it (it may be older than Load's).
    void CompareWith(const ShownGame& shown)
    {
        if (shown.Known() && shown.id == m_matchID)
            m_seenMatch = shown;
    }
    long TeamMatchID() const { return m_matchID; }

    int TablesPerMatch() const { return m_tablesPerMatch; }
    const QString& Table1() const { return m_table1; }
    const QString& Table2() const { return m_table2; }
    bool Exchanged() const { return m_exchanged; }
    short GroupCode() const { return m_groupCode; }
    bool NoDoubles() const { return m_noDoubles; }

    // Sides in display order: kSideA, kSideB.
    const QString& NameOf(int side) const { return m_sides[side].name; }
    long TeamOf(int side) const { return m_sides[side].teamID; }
    CLineupSide& Lineup(int side) { return m_sides[side].lineup; }
    const CLineupSide& Lineup(int side) const { return m_sides[side].lineup; }
    const CLineupLayout& Layout() const { return m_sides[kSideA].lineup.Layout(); }

    // "A und B vertauschen": the sides change names, teams, players and
    // line-ups; the row labels stay.
    void SwapSides();
    // "Standard laden": the team's standard line-up into the side; false when it has none.
    bool LoadStandard(int side);

    // Keeps only digits; false when something was removed.
    static bool KeepDigits(QString& text);
    // Both fields name the same table (a number above 0).
    static bool EqualTables(const QString& table1, const QString& table2);

    struct OkState
    {
        bool ok = false;
        bool standardAllowed[2] = {false, false};
    };
    // Equal tables keep OK disabled; otherwise each side must be valid or
    // empty. Duplicates show their messages when showMessages.
    OkState Evaluate(const QString& table1, const QString& table2, bool showMessages) const;

    // OK: StayOpen after a refusal (its message shown), else Ok with the
    // change announced to every view (the list that opened the dialog too). makeStandard: "Als Standard übernehmen" per
    // side. called: the match stands on its tables now.
    int Confirm(const QString& table1, const QString& table2, const bool makeStandard[2], bool& called);
    // Only the line-ups and the exchange flag, in one transaction (the match
    // sheet); 1 when at least one side's line-up was stored.
    int SaveLineups();

private:
    struct SideData
    {
        QString name;
        long teamID = 0;
        int role = 0;  // 0: the RefID1 team, 1: the RefID2 team
        CLineupSide lineup;
    };
    // Writes line-ups, exchange flag and standards; the line-up IDs by role.
    void WriteLineups(const bool makeStandard[2], long ids[2]);
    // Checks of the typed tables and the questions; false to stay open.
    bool CheckTables(long table1, long table2);
    // Inside the call's transaction: the match and its tables are still as CheckTables saw them.
    bool StillAsChecked(long table1, long table2);
    // Under the write lock: the match's table and result as the user saw them; else the message's id.
    unsigned ChangedSinceSeen();
    // The busy question about the match as the file holds it now; seen receives the row it looked at.
    bool AskBusy(CMatchesAdminEx& admin, std::unique_ptr<CMatchesExSet>& seen);
    // Inside the call's transaction: line-ups, standards, single games and,
    // with onTables, the tables; false when the match is gone or the tables fail.
    bool WriteCall(CMatchesAdminEx& admin, bool onTables, long t1, long t2, const bool makeStandard[2]);
    // Announces a change of the match's competition in the running transaction.
    void announce(long hint) const;

    CZorDocument* m_doc;
    long m_matchID = 0;
    long m_compID = 0;
    long m_subCompID = 0;
    long m_oldTable1 = 0;
    ShownGame m_seenMatch;  // the match as Load read it, or as the list row showed it
    long m_oldTable2 = 0;
    long m_seenHolders[2] = {0, 0};  // the match on table 1 and 2 when CheckTables ran
    int m_tablesPerMatch = 1;
    QString m_table1, m_table2;
    bool m_exchanged = false;
    bool m_noDoubles = false;
    short m_groupCode = 0;
    SideData m_sides[2];
};

}  // namespace zor::lineups
