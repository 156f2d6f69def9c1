// Writing participant rows: entering the entrants of a class, moving a
// person's rows after a class change, team ratings and stored names.

#include "competitions/CompEntries.h"
#include "competitions/EntryValues.h"

#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsExSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/competitions.h"

#include <QHash>

using zor::entries::Has;
using zor::entries::IdOf;
using zor::entries::IsRealID;

namespace {

// Writes a value only when it differs from what the row holds.
template <class M, class V> void Put(CDaoRecordset& set, M& member, V value)
{
    // The value is converted to the field's type before it is compared. A null field is written in
    // any case, whatever its member holds. Leaving equal values alone is what lets
    // EnterParticipants see that an entering changed nothing.
    if (set.IsFieldNull(&member) || member != M(value))
        set.SetValue(member, M(value));
}
template <class M> void PutNull(CDaoRecordset& set, M& member)
{
    if (!set.IsFieldNull(&member))
        set.SetNull(member);
}
void PutBool(CDaoRecordset& set, int& member, bool value)
{
    // Compared as truth values, so a stored -1 counts as true and is not rewritten as 1.
    if (set.IsFieldNull(&member) || bool(member) != value)
        set.SetValue(member, value ? 1 : 0);
}

// These names go straight into the filter of readEntrants. Teams have no such field here, and for
// them the filter leaves the condition out.
QString WaitingField(int compType)
{
    switch (compType) {
    case COMP_TYPE_SINGLES: return QStringLiteral("OnSingleWaitingList");
    case COMP_TYPE_DOUBLES: return QStringLiteral("OnDoubleWaitingList");
    case COMP_TYPE_MIXED: return QStringLiteral("OnMixedWaitingList");
    default: return QString();
    }
}

}  // namespace

// One entering of a competition's participants: the competition, the rows it
// writes and the present entrants of the first pass.
struct CCompEntries::EnterRun
{
    // One entrant as the first pass reads it.
    struct Entrant
    {
        long id = 0;
        long partner = CCompEntries::kNullID;
        short ttr = 0;
        // Kept beside the number because a missing rating and a low one are treated differently: a
        // single entry needs ValidTTR, the sum of a pair only asks that both ratings exist.
        bool hasTTR = false;
        bool waiting = false;
        // A rating that counts: null when missing or below 1.
        bool ValidTTR() const { return hasTTR && ttr >= 1; }
    };

    // The two sets are only constructed here. EnterParticipants opens rows, and readEntrants opens
    // entrants once it has set the filter.
    EnterRun(CZorDoc* doc, CDaoDatabase* db, long comp, int type, long cls, long cls2)
        : compID(comp), compType(type), classID(cls), classID2(cls2),
          pairs(type == COMP_TYPE_DOUBLES || type == COMP_TYPE_MIXED), rows(doc, db), admin(doc), entrants(doc, db)
    {}

    // A new row with its IDs (and the player ID a non-team row is registered by).
    void addRow(long rowID, long p1, long p2)
    {
        // Leaves the new row unfinished: the caller adds the remaining fields and must call
        // Update, just as it does for a row found and put into Edit.
        rows.AddNew();
        rows.SetValue(rows.m_ID, rowID);
        rows.SetValue(rows.m_CompID, compID);
        rows.SetValue(rows.m_PartID1, p1);
        if (compType != COMP_TYPE_TEAM) {
            // The look-up gets 0, not kNullID, for a missing second player. An ID that starts with
            // "Zor" marks the row as not registered (0); any other sets 1.
            const QString playerID = admin.Placings().GetClickTTPlayerID(compID, rowID, p1, p2 == kNullID ? 0 : p2);
            rows.SetValue(rows.m_PlayerID, playerID);
            rows.SetValue(rows.m_Registered, playerID.startsWith(QLatin1String("Zor")) ? 0 : 1);
        }
    }

    const long compID;
    const int compType;
    const long classID;
    const long classID2;
    const bool pairs;
    CCompParticipantsSet rows;
    // Read once from the set and then counted up here, so each added row of this run gets its own
    // ID.
    long nextID = 0;
    CMatchesAdmin admin;
    CParticipantsSet entrants;
    // Holds entrants of all classes, not just the one being entered, because the partner in a
    // mixed pair may belong to the other class.
    QHash<long, Entrant> present;
    QList<long> order;  // the entrants of the class, in the order read
};

bool CCompEntries::EnterParticipants(long compID, int compType, long classID, long classID2, bool withMessages,
                                     CViewBase* sender)
{
    if (!ClassHasCompType(classID, compType))
        return false;
    // Runs before the transaction begins: the check puts questions to the user and writes its
    // corrections in transactions of its own, so those stay even if the entering then fails.
    if (!partnersConsistent(compID, compType, classID, classID2, withMessages))
        return false;

    CDaoDatabase* db = m_pDoc->GetDatabase();
    // Must be read before the first write of the run; the comparison further down decides by it
    // whether there is anything to commit.
    const qint64 changesBefore = db->GetConnection().TotalChanges();
    CDaoTransaction trans(db);

    if (compType == COMP_TYPE_TEAM && !competitions().FindFirst(QStringLiteral("ID = %1").arg(compID)))
        return false;

    EnterRun run(m_pDoc, db, compID, compType, classID, classID2);
    // No filter is set on this set, so each search in it has to name the CompID as well as the
    // participants.
    run.rows.Open();
    run.nextID = run.rows.GetNextKeyID();
    // Has to come before the two enter methods, which walk the order list and look up partners in
    // the hash it fills.
    readEntrants(run);
    const int entered = run.pairs ? enterPairs(run) : enterSingles(run);
    // With nobody to enter the method leaves without a commit and before the second pass, so the
    // existing rows of the competition are neither dropped nor re-marked.
    if (entered == 0) {
        if (withMessages) {
            const unsigned id = compType == COMP_TYPE_DOUBLES ? IDS_NONE_REGISTERED_DOUBLES
                                : compType == COMP_TYPE_MIXED ? IDS_NONE_REGISTERED_MIXED
                                : compType == COMP_TYPE_TEAM  ? IDS_NONE_REGISTERED_TEAMS
                                                              : IDS_NONE_REGISTERED_SINGLES;
            AfxMessageBox(zor::LoadString(id).arg(GetCompName(compID)), MB_OK | MB_ICONWARNING);
        }
        return false;
    }
    // Comes after the entering, because it opens its own set and so judges the new rows together
    // with the old ones. It is the step that removes rows of entrants who left the class or
    // changed partners.
    reviseEntries(run);
    {
        CCompetitionsSet comp(m_pDoc, db);
        // Stored inside the transaction, so count and rows are committed together. The check at
        // the end then finds the same number and has nothing left to write.
        storeParticipantCount(comp, compID, presentCount(compID));
    }
    // Entries that stood as they are entered again leave the file untouched:
    // a view's refresh enters anew and commits nothing then.
    if (db->GetConnection().TotalChanges() != changesBefore) {
        // The announcement is part of the transaction and therefore comes before Commit; an
        // entering that wrote nothing announces nothing.
        const CHintObject object(compID, 0);
        m_pDoc->AnnounceChange(hint::Competitions, &object, sender);
        trans.Commit();
    } else {
        trans.Rollback();
    }
    // Runs when the transaction is over: a false answer because of too many participants does not
    // take back the rows just committed.
    return CheckParticipantCount(compID);
}

bool CCompEntries::partnersConsistent(long compID, int compType, long classID, long classID2, bool withMessages)
{
    const int partners = CheckPartners(compType, classID, classID2);
    if (partners == PARTNERS_CONSISTENT)
        return true;
    if (withMessages) {
        const QString name = GetCompName(compID);
        if (partners == PARTNERS_NONE) {
            const unsigned id = compType == COMP_TYPE_DOUBLES ? IDS_NONE_PRESENT_DOUBLES
                                : compType == COMP_TYPE_MIXED ? IDS_NONE_PRESENT_MIXED
                                : compType == COMP_TYPE_TEAM  ? IDS_NONE_PRESENT_TEAMS
                                                              : IDS_NONE_PRESENT_SINGLES;
            AfxMessageBox(zor::LoadString(id).arg(name), MB_OK | MB_ICONWARNING);
        } else {
            // Of the valid types only doubles and mixed can end in a failed check, as singles and
            // teams answer either consistent or none; two messages are therefore enough.
            const unsigned id =
                compType == COMP_TYPE_DOUBLES ? IDS_DOUBLE_PARTNERS_INCONSISTENT : IDS_MIXED_PARTNERS_INCONSISTENT;
            AfxMessageBox(zor::LoadString(id).arg(name), MB_OK | MB_ICONERROR);
        }
    }
    // Called for its side effects, storing the count and giving its own message; its answer is
    // dropped, since the entering fails in any case.
    CheckParticipantCount(compID);
    return false;
}

void CCompEntries::readEntrants(EnterRun& r)
{
    // Present entrants not on the kind's waiting list (sets A and B).
    const int compType = r.compType;
    const QString waiting = WaitingField(compType);
    CParticipantsSet& entrants = r.entrants;
    entrants.m_strFilter = QStringLiteral("Present = Yes");
    if (!waiting.isEmpty())
        entrants.m_strFilter += QStringLiteral(" And %1 = No").arg(waiting);
    entrants.Open();
    // Each entrant read goes into the hash, but only those of the class go into the order list.
    // The hash answers whether a partner is available, the list decides whose rows are written.
    for (; !entrants.IsEOF(); entrants.MoveNext()) {
        EnterRun::Entrant e;
        e.id = entrants.m_ID;
        e.ttr = entrants.m_TTRValue;
        e.hasTTR = !entrants.IsFieldNull(&entrants.m_TTRValue);
        if (compType == COMP_TYPE_DOUBLES)
            e.partner = IdOf(entrants, entrants.m_DoublePartnerID);
        else if (compType == COMP_TYPE_MIXED)
            e.partner = IdOf(entrants, entrants.m_MixedPartnerID);
        // A person can be in one class for singles and in others for doubles and mixed, so the
        // class field is chosen by the competition's type.
        const long cls = compType == COMP_TYPE_DOUBLES ? IdOf(entrants, entrants.m_DoubleClassID)
                         : compType == COMP_TYPE_MIXED ? IdOf(entrants, entrants.m_MixedClassID)
                                                       : IdOf(entrants, entrants.m_ClassID);
        const bool plays = compType != COMP_TYPE_SINGLES || entrants.m_PlaysSingle;
        r.present.insert(e.id, e);
        if (cls == r.classID && plays)
            r.order << e.id;
    }
}

int CCompEntries::enterSingles(EnterRun& r)
{
    CCompParticipantsSet& rows = r.rows;
    int entered = 0;
    for (long id : r.order) {
        const EnterRun::Entrant& e = r.present[id];
        // A row that exists is reused and keeps its ID, so whatever refers to the row by that ID
        // still finds it.
        if (rows.FindFirst(
                QStringLiteral("PartID1 = %1 And CompID = %2").arg(QString::number(id), QString::number(r.compID)))) {
            rows.Edit();
            if (!rows.IsEditing())
                continue;
        } else {
            r.addRow(r.nextID++, id, kNullID);
        }
        QString name;
        if (r.compType == COMP_TYPE_TEAM) {
            // GetTeamName reads the row the set stands on, and after readEntrants that set stands
            // at its end, so it has to be moved to the team first.
            r.entrants.FindFirst(QStringLiteral("ID = %1").arg(id));
            name = GetTeamName(r.entrants);
        } else {
            name = GetPlayerName(id, 0, NAME_WITH_CLUB);
        }
        Put(rows, rows.m_Name, name);
        PutNull(rows, rows.m_PartID2);
        if (e.ValidTTR())
            Put(rows, rows.m_TTRValue, e.ttr);
        else
            PutNull(rows, rows.m_TTRValue);
        PutBool(rows, rows.m_Present, true);
        if (r.compType == COMP_TYPE_SINGLES)
            PutBool(rows, rows.m_OnWaitingList, false);
        rows.Update();
        // Counts rows found as well as rows added, even when no value differed; 0 therefore means
        // nobody could be entered, not that nothing changed.
        ++entered;
    }
    return entered;
}

int CCompEntries::enterPairs(EnterRun& r)
{
    CCompParticipantsSet& rows = r.rows;
    const QString compID = QString::number(r.compID);
    int entered = 0;
    // A pair whose players are both in the class is met twice. With 7 and 9, player 7 finds or
    // adds the row 7/9, and player 9 then finds it through the swapped search. The count is 2 for
    // that one pair, which is enough for the caller, who only asks whether it is 0.
    for (long p : r.order) {
        const EnterRun::Entrant& ep = r.present[p];
        // Also passes over entrants without a partner, since kNullID is not among the IDs read.
        if (!r.present.contains(ep.partner))
            continue;  // the partner is absent or waiting
        const EnterRun::Entrant& eq = r.present[ep.partner];
        long first = p, second = eq.id;
        const QString pairCriteria = QStringLiteral("PartID1 = %1 And PartID2 = %2 And CompID = %3");
        if (rows.FindFirst(pairCriteria.arg(QString::number(p), QString::number(eq.id), compID))) {
            rows.Edit();
        } else if (rows.FindFirst(pairCriteria.arg(QString::number(eq.id), QString::number(p), compID))) {
            // The row keeps the order in which it stores its players, and the name is built in
            // that same order, so meeting the pair from the other side does not turn the name
            // around.
            first = eq.id;
            second = p;
            rows.Edit();
        } else {
            r.addRow(r.nextID++, p, eq.id);
            // addRow uses the second ID only for the player ID look-up and does not store it, so
            // the pair's second player is set here.
            rows.SetValue(rows.m_PartID2, eq.id);
        }
        if (!rows.IsEditing())
            continue;
        Put(rows, rows.m_Name, GetPlayerName(first, second, NAME_WITH_CLUB));
        // Ratings of 1500 and 1420 give 2920. If one of them is missing the pair has no rating at
        // all, rather than half a sum.
        if (ep.hasTTR && eq.hasTTR)
            Put(rows, rows.m_TTRValue, short(ep.ttr + eq.ttr));
        else
            PutNull(rows, rows.m_TTRValue);
        PutBool(rows, rows.m_Present, true);
        PutBool(rows, rows.m_OnWaitingList, false);
        rows.Update();
        ++entered;
    }
    return entered;
}

void CCompEntries::reviseEntries(EnterRun& r)
{
    // Second pass: every row of the competition against all entrants.
    CDaoDatabase* db = m_pDoc->GetDatabase();
    const int compType = r.compType;
    // Opened without a filter, because absent and waiting entrants must be found too: they keep
    // their row and only its marks change, whereas a row whose entrant no longer exists is
    // deleted.
    CParticipantsSet all(m_pDoc, db);
    all.Open();
    CCompParticipantsSet own(m_pDoc, db);
    own.m_strFilter = QStringLiteral("CompID = %1").arg(r.compID);
    own.Open();
    struct Side
    {
        long partner, cls;
        bool present, waiting;
    };
    // Copies what it needs into Side because the next call moves the shared set to the other
    // player. False means the player does not exist, and the row of the pair is then dropped.
    auto side = [&](long id, Side& s) {
        if (!all.FindFirst(QStringLiteral("ID = %1").arg(id)))
            return false;
        const bool mixed = compType == COMP_TYPE_MIXED;
        s.partner = mixed ? IdOf(all, all.m_MixedPartnerID) : IdOf(all, all.m_DoublePartnerID);
        s.cls = mixed ? IdOf(all, all.m_MixedClassID) : IdOf(all, all.m_DoubleClassID);
        s.present = all.m_Present;
        s.waiting = mixed ? all.m_OnMixedWaitingList : all.m_OnDoubleWaitingList;
        return true;
    };
    auto classFits = [&](long cls) {
        // Has to come first, since classID2 can itself be kNullID and a player without a class
        // would otherwise fit a mixed competition.
        if (cls == kNullID)
            return false;
        return cls == r.classID || (compType == COMP_TYPE_MIXED && cls == r.classID2);
    };
    for (; !own.IsEOF(); own.MoveNext()) {
        bool keep = false;
        bool isPresent = false;
        bool isWaiting = false;
        if (!r.pairs) {
            if (all.FindFirst(QStringLiteral("ID = %1").arg(own.m_PartID1))) {
                // A single entry stays only while its player is in the class and still plays
                // singles; a team entry needs just the class.
                keep = IdOf(all, all.m_ClassID) == r.classID && (compType != COMP_TYPE_SINGLES || all.m_PlaysSingle);
                isPresent = all.m_Present;
                isWaiting = all.m_OnSingleWaitingList;
            }
        } else {
            Side a{}, b{};
            const long p1 = own.m_PartID1;
            const long p2 = IdOf(own, own.m_PartID2);
            if (p2 != kNullID && side(p1, a) && side(p2, b)) {
                // Both players must name each other and both must be in a fitting class. If the
                // row holds 7 and 9 but 9 now names 4, the row goes; the pair 9/4 gets its own row
                // in the first pass when it can be entered.
                keep = a.partner == p2 && b.partner == p1 && classFits(a.cls) && classFits(b.cls);
                isPresent = a.present && b.present;
                isWaiting = a.waiting && b.waiting;
            }
        }
        if (!keep) {
            own.Delete();
            continue;
        }
        // Edit and Update are reached only when a mark really differs, so a run over unchanged
        // rows leaves the change counter alone. Teams are left out of the waiting mark.
        const bool presentDiffers = bool(own.m_Present) != isPresent;
        const bool waitingDiffers = compType != COMP_TYPE_TEAM && bool(own.m_OnWaitingList) != isWaiting;
        if (presentDiffers || waitingDiffers) {
            own.Edit();
            if (!own.IsEditing())
                continue;
            if (presentDiffers)
                own.SetValue(own.m_Present, isPresent ? 1 : 0);
            if (waitingDiffers)
                own.SetValue(own.m_OnWaitingList, isWaiting ? 1 : 0);
            own.Update();
        }
    }
}

QList<long> CCompEntries::UpdateEntriesOfPerson(int compType, CParticipantsSet& person)
{
    QList<long> kept;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CDaoTransaction trans(db);
    CCompPlayersSet& rows = compPlayers();
    // The set is kept for the life of this object, so it is queried again to see rows written
    // since its last use.
    rows.Requery();
    const long personID = person.m_ID;
    // The IDs are collected before anything is written, because moving or deleting rows during
    // FindNext would disturb the search. The person may stand in either place of a pair, hence the
    // two rounds.
    QList<long> rowIDs;
    for (int i = 1; i <= 2; ++i) {
        const QString criteria = QStringLiteral("PartID%1 = %2").arg(QString::number(i), QString::number(personID));
        for (bool found = rows.FindFirst(criteria); found; found = rows.FindNext(criteria))
            if (!rowIDs.contains(rows.m_ID))
                rowIDs << rows.m_ID;
    }
    for (long rowID : rowIDs) {
        // Besides finding the row again, this puts the set on it: FindCompForPerson reads the
        // row's competition from there.
        if (!rows.FindFirst(QStringLiteral("ID = %1").arg(rowID)))
            continue;
        const long target = FindCompForPerson(compType, rows, person);
        // Two answers must be kept apart: 0 means the row belongs to another type and is left
        // alone, while kNullID means the new class has no such competition and the row may be
        // deleted.
        if (target == 0)
            continue;  // a row of another type
        const long current = IdOf(rows, rows.m_CompID);
        if (target == current)
            continue;
        // Games may point at rows of drawn competitions: those rows stay.
        const bool drawn = !rows.IsFieldNull(&rows.m_SubCompID) || (current != kNullID && IsCompetitionDrawn(current));
        // A drawn target blocks the move as well. If a row should go from competition 4, not
        // drawn, to 6, already drawn, it stays in 4 and 6 is the one returned and named; if 4 is
        // drawn, 4 is named.
        if (drawn || (target != kNullID && IsCompetitionDrawn(target))) {
            const long named = drawn ? current : target;
            if (named != kNullID && !kept.contains(named))
                kept << named;
            continue;
        }
        if (target == kNullID) {
            rows.Delete();
        } else {
            rows.Edit();
            if (rows.IsEditing()) {
                rows.SetValue(rows.m_CompID, target);
                // The row keeps its ID and its players in the new competition, but its registered
                // mark is taken back.
                rows.SetValue(rows.m_Registered, 0);
                rows.Update();
            }
        }
    }
    // Committed before the message box, so no transaction stays open while the user reads it.
    trans.Commit();
    if (!kept.isEmpty()) {
        QStringList names;
        for (long comp : kept)
            names << GetCompName(comp);
        AfxMessageBox(zor::LoadString(IDS_DRAWN_ENTRIES_KEPT).arg(names.join(QLatin1Char('\n'))),
                      MB_OK | MB_ICONINFORMATION);
    }
    return kept;
}

void CCompEntries::UpdateTeamTTRValues(long compID)
{
    if (m_pDoc->GetTourneyKind() != TOURNEY_KIND_TEAM)
        return;
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CDaoTransaction trans(db);
    CCompetitionsSet comps(m_pDoc, db);
    if (compID != 0)
        comps.m_strFilter = QStringLiteral("ID = %1").arg(compID);
    comps.Open();
    CMatchesAdmin admin(m_pDoc);
    for (; !comps.IsEOF(); comps.MoveNext()) {
        int games = 0, players = 0, doubles = 0, mixed = 0, women = 0;
        // A competition without a play system is looked up as system 0.
        const int system = comps.IsFieldNull(&comps.m_TeamPlaySystem) ? 0 : comps.m_TeamPlaySystem;
        admin.TeamGames().GetNumOfGamesAndPlayers(system, games, players, doubles, mixed, &women);
        if (system == PLAY_SYSTEM_THREE_OR_FOUR)
            --players;  // rated by three players
        CCompTeamsSet rows(m_pDoc, db);
        rows.m_strFilter = QStringLiteral("CompID = %1").arg(comps.m_ID);
        rows.Open();
        for (; !rows.IsEOF(); rows.MoveNext()) {
            // A sum of 0 or less stands for no rating and is stored as null. So a row that is
            // already null counts as unchanged, while a stored 4500 is cleared when the sum falls
            // to 0.
            const int sum = m_pDoc->CalcTeamTTRValue(rows.m_PartID1, players, women);
            const bool same = sum > 0 ? (!rows.IsFieldNull(&rows.m_TTRValue) && rows.m_TTRValue == sum)
                                      : rows.IsFieldNull(&rows.m_TTRValue);
            if (same)
                continue;
            rows.Edit();
            if (!rows.IsEditing())
                continue;
            if (sum > 0)
                rows.SetValue(rows.m_TTRValue, short(sum));
            else
                rows.SetNull(rows.m_TTRValue);
            rows.Update();
        }
    }
    trans.Commit();
}

bool CCompEntries::UpdateEntryNames()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    CDaoTransaction trans(db);
    CPersonsSet& people = persons();
    CCompPlayersSet rows(m_pDoc, db);
    rows.Open();
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // A row whose first player no longer exists keeps the name stored in it.
        if (!people.FindFirst(QStringLiteral("ID = %1").arg(rows.m_PartID1)))
            continue;
        const QString name = GetPlayerName(rows.m_PartID1, IdOf(rows, rows.m_PartID2), NAME_WITH_CLUB);
        if (name == rows.m_Name)
            continue;
        rows.Edit();
        if (rows.IsEditing()) {
            rows.SetValue(rows.m_Name, name);
            rows.Update();
        }
    }
    if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM) {
        CTeamsSet teams(m_pDoc, db);
        teams.Open();
        CClubsSet& clubSet = clubs();
        for (; !teams.IsEOF(); teams.MoveNext()) {
            if (teams.IsFieldNull(&teams.m_ClubID) || !clubSet.FindFirst(QStringLiteral("ID = %1").arg(teams.m_ClubID)))
                continue;
            // A name that contains the club's name is taken as the club's own team and left as it
            // is; teams without a club, or whose club is missing, were passed over just before.
            if (teams.m_Name.contains(clubSet.GetName()))
                continue;
            // A team named after its players: the two best-rated.
            CPersonsExSet members(m_pDoc, db);
            members.m_strFilter = QStringLiteral("TeamID = %1").arg(teams.m_ID);
            members.m_strSort = QStringLiteral("TTRValue Desc");
            members.Open(AFX_DAO_USE_DEFAULT_TYPE, QStringLiteral("[PersonsEx]"));
            // Naming the team takes two members; with fewer, the team and its rows keep their
            // names. The set then stands on the best-rated member, and one MoveNext leads to the
            // second.
            if (members.GetRecordCount() < 2)
                continue;
            const long best = members.m_ID;
            members.MoveNext();
            const long second = members.m_ID;
            const QString teamName = GetPlayerName(best, second, 0);
            if (teamName != teams.m_Name) {
                teams.Edit();
                if (teams.IsEditing()) {
                    teams.SetValue(teams.m_Name, teamName);
                    teams.Update();
                }
            }
            // The team itself carries the two names without a club, its rows carry them with it.
            // The rows are compared on their own, in all competitions of the team, so they are
            // brought up to date even when the team's name did not change.
            const QString rowName = GetPlayerName(best, second, NAME_WITH_CLUB);
            CCompTeamsSet teamRows(m_pDoc, db);
            teamRows.m_strFilter = QStringLiteral("PartID1 = %1").arg(teams.m_ID);
            teamRows.Open();
            for (; !teamRows.IsEOF(); teamRows.MoveNext()) {
                if (teamRows.m_Name == rowName)
                    continue;
                teamRows.Edit();
                if (teamRows.IsEditing()) {
                    teamRows.SetValue(teamRows.m_Name, rowName);
                    teamRows.Update();
                }
            }
        }
    }
    trans.Commit();
    return true;
}
