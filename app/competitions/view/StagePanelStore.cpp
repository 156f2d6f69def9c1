/*
 * Moves a competition's stage fields between the database and the stage panel's rules, and carries
 * out what a change brings with it. Store takes the current record from Read, lets Apply and
 * Compare work out the new values and their effects, asks its questions, and then writes inside
 * one guarded transaction. The competition row is written first, because the steps after it open
 * record sets of their own and read the new values back. Those steps adjust games, statuses and
 * follow-up competitions and return hint bits, which are gathered in the Outcome and announced
 * together at the end.
 */
#include "competitions/view/StagePanelStore.h"

#include "competitions/view/CompSetValues.h"
#include "competitions/view/CompStages.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/stagepanel.h"

namespace compview {

using namespace stage;

namespace {

// The stage settings of competitions changed (read by the views that show stages).
constexpr long kStageHint = hint::sender::Evaluation;
// Round under which the game for third place is stored. With MatchNum 1 it finds the game when no
// semi-final links to it.
constexpr short kThirdPlaceRound = -1;

// The field must be passed as the set's own member, since IsFieldNull recognises a field by its
// address; a copy would not be found. Fields of different integer types all come out as int.
template <class M> std::optional<int> optOf(const CCompetitionsSet& s, const M& m)
{
    return s.IsFieldNull(&m) ? std::nullopt : std::optional<int>(int(m));
}
// Counterpart of optOf: the value is cast back to the field's own type, and an empty optional
// becomes Null, not 0. The set must be in Edit or AddNew.
template <class M> void putOpt(CCompetitionsSet& s, M& m, std::optional<int> v)
{
    if (v)
        s.SetValue(m, M(*v));
    else
        s.SetNull(m);
}
// Null reads as false and any non-zero value as true, so a yes stored as 1 or as -1 gives the same
// result.
bool flagOf(const CCompetitionsSet& s, const int& m)
{
    return !s.IsFieldNull(&m) && m != 0;
}

// On true the set stands on the competition, so callers can read or edit it at once. A set that is
// already open is moved to the new row, which lets propagate use one set for several competitions.
bool findComp(CCompetitionsSet& s, long id)
{
    OpenWhere(s, QStringLiteral("ID = %1").arg(id));
    return !s.IsEOF();
}

// The games of one bracket that the third place depends on.
struct ThirdPlaceGames
{
    // Derived from the number of participants, not from the stored games; below 2 there is no
    // semi-final.
    int rounds = 0;
    // False while the bracket holds no games apart from those marked OnlyForClickTT.
    bool anyGame = false;
    QList<long> semis;  // at most two, by game number
    long third = 0;     // the game for third place, 0 when there is none
};

// Finds the semi-finals first and then the third place game through them. For a bracket without
// games or with fewer than two rounds it returns early, with semis empty and third 0.
ThirdPlaceGames thirdPlaceGamesOf(CZorDoc& doc, long subID, int participants)
{
    ThirdPlaceGames g;
    g.rounds = CKoFieldSize::GetRoundCount(participants);
    CMatchesSet games(&doc, doc.GetDatabase());
    // The Null test is needed because a comparison with Null is not true in SQL; without it, games
    // whose mark was never set would drop out.
    const QString bracket =
        QStringLiteral("SubCompID = %1 And (OnlyForClickTT Is Null Or OnlyForClickTT = No)").arg(subID);
    OpenWhere(games, bracket);
    g.anyGame = !games.IsEOF();
    if (!g.anyGame || g.rounds < 2)
        return g;
    // The order matters beyond this function: UpdateThirdPlaceMatch puts the loser of semis[0] on
    // the first side of the third place game and that of semis[1] on the second. ID settles equal
    // game numbers.
    games.m_strSort = QStringLiteral("MatchNum, ID");
    // The final is the last round, so the semi-finals are one before it: with 3 rounds, Round = 2.
    OpenWhere(games, bracket + QStringLiteral(" And Round = %1").arg(g.rounds - 1));
    long target = 0;
    for (; !games.IsEOF() && g.semis.size() < 2; games.MoveNext()) {
        g.semis << games.m_ID;
        if (!target && !games.IsFieldNull(&games.m_LooserMatchID))
            target = games.m_LooserMatchID;
    }
    // The game the semi-finals send their losers to; else round -1, game 1. Other
    // games of negative rounds (consolation, placement) are never touched.
    if (target) {
        // The round is checked as well as the ID, so a link that leads to a game of another round
        // is not taken for the third place game.
        OpenWhere(games, bracket + QStringLiteral(" And ID = %1 And Round = %2")
                                       .arg(QString::number(target), QString::number(kThirdPlaceRound)));
        if (!games.IsEOF())
            g.third = games.m_ID;
    }
    // Also reached when a link exists but its game is gone or lies in another round.
    if (!g.third) {
        OpenWhere(games, bracket + QStringLiteral(" And Round = %1 And MatchNum = 1").arg(kThirdPlaceRound));
        if (!games.IsEOF())
            g.third = games.m_ID;
    }
    return g;
}

// One sub-competition, reduced to what the search for its third place game needs.
struct SubRow
{
    long id;
    int participants;
};
// Copies the rows into a list, so the record set is closed before callers start to read and change
// games. A missing participant count becomes 0.
QList<SubRow> subsOf(CZorDoc& doc, long compID)
{
    CSubCompetitionsSet subs(&doc, doc.GetDatabase());
    subs.m_strSort = QStringLiteral("ID");
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(compID));
    QList<SubRow> rows;
    for (; !subs.IsEOF(); subs.MoveNext())
        rows << SubRow{subs.m_ID, subs.IsFieldNull(&subs.m_ParticipCnt) ? 0 : int(subs.m_ParticipCnt)};
    return rows;
}

// What the panel's store and its questions rest on: the competition's stage fields as read.
QString stageBasis(CZorDoc& doc, long compID)
{
    // These fields decide whether an answer still holds when the write begins. Besides the panel's
    // own fields they include the name shown in the questions and the links that propagate
    // follows. A field that Store newly depends on belongs here too, or a change to it during a
    // question would go unnoticed.
    static const QStringList fields = {QStringLiteral("Name"),
                                       QStringLiteral("PlayMode"),
                                       QStringLiteral("NextPlayMode"),
                                       QStringLiteral("GroupCnt"),
                                       QStringLiteral("NextGroupCnt"),
                                       QStringLiteral("WinSets"),
                                       QStringLiteral("NextWinSets"),
                                       QStringLiteral("DevWinSetsFromRnd"),
                                       QStringLiteral("DevWinSetsCnt"),
                                       QStringLiteral("MatchesForRanks"),
                                       QStringLiteral("NextMatchesForRanks"),
                                       QStringLiteral("Match3rdRank"),
                                       QStringLiteral("NextMatch3rdRank"),
                                       QStringLiteral("TakeOverResults"),
                                       QStringLiteral("LooserRounds"),
                                       QStringLiteral("TopPlayersQualified"),
                                       QStringLiteral("Status"),
                                       QStringLiteral("TourneyStage"),
                                       QStringLiteral("NextCompID"),
                                       QStringLiteral("LooserCompIDList")};
    return zor::rows::RowsBasis(doc.GetDatabase(), QStringLiteral("Competitions"),
                                QStringLiteral("ID = %1").arg(compID), fields);
}

}  // namespace

// Play mode, status and stage number get a default when Null, because the rules need a definite
// value there. The other numbers stay empty, since for them "no value" is a choice of its own.
Record ReadStageRecord(const CCompetitionsSet& s)
{
    Record r;
    r.playMode = optOf(s, s.m_PlayMode).value_or(PLAY_MODE_KO);
    r.nextPlayMode = optOf(s, s.m_NextPlayMode);
    r.groupCnt = optOf(s, s.m_GroupCnt);
    r.nextGroupCnt = optOf(s, s.m_NextGroupCnt);
    r.winSets = optOf(s, s.m_WinSets);
    r.nextWinSets = optOf(s, s.m_NextWinSets);
    r.devFrom = optOf(s, s.m_DevWinSetsFromRnd);
    r.devCnt = optOf(s, s.m_DevWinSetsCnt);
    r.matchesForRanks = optOf(s, s.m_MatchesForRanks);
    r.nextMatchesForRanks = optOf(s, s.m_NextMatchesForRanks);
    r.match3rd = flagOf(s, s.m_Match3rdRank);
    r.nextMatch3rd = flagOf(s, s.m_NextMatch3rdRank);
    r.takeOver = flagOf(s, s.m_TakeOverResults);
    r.looserRounds = flagOf(s, s.m_LooserRounds);
    r.topQualified = flagOf(s, s.m_TopPlayersQualified);
    r.status = optOf(s, s.m_Status).value_or(COMP_STATUS_NOT_STARTED);
    r.tourneyStage = optOf(s, s.m_TourneyStage).value_or(1);
    return r;
}

// Play mode, winning sets, status and stage number are part of Record but are not written here;
// Store resets the status itself after a redraw. The flags are written as 0 or 1, so a Null flag
// becomes 0 with the first store.
void WriteStageRecord(CCompetitionsSet& s, const Record& r)
{
    putOpt(s, s.m_NextPlayMode, r.nextPlayMode);
    putOpt(s, s.m_GroupCnt, r.groupCnt);
    putOpt(s, s.m_NextGroupCnt, r.nextGroupCnt);
    putOpt(s, s.m_NextWinSets, r.nextWinSets);
    putOpt(s, s.m_DevWinSetsFromRnd, r.devFrom);
    putOpt(s, s.m_DevWinSetsCnt, r.devCnt);
    putOpt(s, s.m_MatchesForRanks, r.matchesForRanks);
    putOpt(s, s.m_NextMatchesForRanks, r.nextMatchesForRanks);
    s.SetValue(s.m_Match3rdRank, int(r.match3rd));
    s.SetValue(s.m_NextMatch3rdRank, int(r.nextMatch3rd));
    s.SetValue(s.m_TakeOverResults, int(r.takeOver));
    s.SetValue(s.m_LooserRounds, int(r.looserRounds));
    s.SetValue(s.m_TopPlayersQualified, int(r.topQualified));
}

CStagePanelStore::CStagePanelStore(CZorDoc& doc, bool team, CViewBase* sender)
    : m_doc(doc), m_team(team), m_sender(sender)
{}

// When it returns false, record and context are left as the caller passed them. The conversion of
// the third place is done in memory first, and the database is written only if that changed
// something.
bool CStagePanelStore::Read(long compID, Record& record, Context& context)
{
    bool found = false;
    {
        // The block closes this record set before the write below opens its own on the same row.
        CCompetitionsSet s(&m_doc, m_doc.GetDatabase());
        if (!findComp(s, compID))
            return false;
        record = ReadStageRecord(s);
        Record converted = record;
        found = ConvertThirdPlace(converted);
        record = converted;
        context = Context{};
        context.individual = !m_team;
        if (!IsNull(s, s.m_NextCompID)) {
            CCompetitionsSet next(&m_doc, m_doc.GetDatabase());
            // A follow-up that no longer exists, or has no status, counts as not started and so
            // leaves the panel free.
            context.followUpFree = !findComp(next, s.m_NextCompID) || IsNull(next, next.m_Status) ||
                                   next.m_Status == COMP_STATUS_NOT_STARTED;
        }
        QList<long> losers;
        s.GetLooserCompIDs(losers);
        for (long id : std::as_const(losers))
            if (m_doc.GetCompetitionStatus(id) != COMP_STATUS_NOT_STARTED)
                context.loserFree = false;
    }
    context.isFollowUpOfOther = m_doc.IsFollowUpCompetition(compID);
    if (found) {
        // Looks the row up again, as it may have gone since the read, and sets just the two
        // placement fields, so changes made elsewhere to other fields survive.
        CDaoTransaction::RunWithRetries(m_doc.GetDatabase(), [&](CDaoTransaction&) {
            CCompetitionsSet s(&m_doc, m_doc.GetDatabase());
            if (!findComp(s, compID))
                return;
            s.Edit();
            putOpt(s, s.m_MatchesForRanks, record.matchesForRanks);
            putOpt(s, s.m_NextMatchesForRanks, record.nextMatchesForRanks);
            s.Update();
        });
    }
    return true;
}

// If the competition is not found, the Outcome comes back empty: nothing written and no reload
// asked for.
CStagePanelStore::Outcome CStagePanelStore::Store(long compID, const Panel& panel, int trigger)
{
    Outcome out;
    Record before;
    Context context;
    if (!Read(compID, before, context))
        return out;
    // The record from Read already has its third place converted, so Compare reports what the
    // panel changed and not the conversion.
    const Record after = Apply(panel, before);
    const Effects effects = Compare(before, after);
    QString name;
    {
        CCompetitionsSet s(&m_doc, m_doc.GetDatabase());
        if (findComp(s, compID))
            name = s.m_Name;
    }
    // Questions first, with no lock held; what they and the new values rest on is read again at the write.
    zor::kit::CQuestionBasis basis([this, compID] { return stageBasis(m_doc, compID); });
    // Switching the third place off deletes its game. If that game gets a table or a result while
    // a question is open, this text changes from empty to "played" and the basis no longer
    // matches.
    if (effects.thirdPlace && !after.match3rd)
        basis.Add([this, compID] { return ThirdPlacePlayed(compID) ? QStringLiteral("played") : QString(); });
    bool resetStatus = false;
    // Asked only when the placement list itself was changed; a store set off by another control
    // never resets the status.
    if (trigger == IDC_SP_PLACEMENT &&
        PlacementNeedsRedraw(before.status, Choice::Of(before.matchesForRanks), panel.placement)) {
        if (AfxMessageBox(zor::FormatString(IDS_STAGE_REDRAW_QUESTION, name),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            out.reload = true;
            return out;
        }
        resetStatus = true;
    }
    // The played check comes before the message box in the condition, so there is no question for
    // a game that is merely planned. This can follow the redraw question for the same change.
    if (effects.thirdPlace && !after.match3rd && ThirdPlacePlayed(compID) &&
        AfxMessageBox(zor::FormatString(IDS_STAGE_THIRD_PLACE_PLAYED, name),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        out.reload = true;
        return out;
    }

    const bool held = zor::kit::WriteOnBasis(m_doc.GetDatabase(), basis, [&](CDaoTransaction&) {
        // Each run starts with an empty outcome, so hints and flags of an earlier run cannot mix
        // with this one.
        out = Outcome{};
        CCompetitionsSet s(&m_doc, m_doc.GetDatabase());
        if (!findComp(s, compID))
            return;
        s.Edit();
        WriteStageRecord(s, after);
        // Null is the state that ReadStageRecord reads as not started. The sub-competitions are
        // set back to Null below as well, so that both levels agree.
        if (resetStatus)
            s.SetNull(s.m_Status);
        // Must come before the steps below: takeOverChanged may clear group counts just written
        // here, and looserRoundsChanged reads the new flag from the row.
        s.Update();
        out.written = true;
        out.hint |= hint::Competitions;
        if (resetStatus) {
            CSubCompetitionsSet subs(&m_doc, m_doc.GetDatabase());
            OpenWhere(subs, QStringLiteral("CompID = %1").arg(compID));
            for (; !subs.IsEOF(); subs.MoveNext()) {
                subs.Edit();
                subs.SetNull(subs.m_Status);
                subs.Update();
            }
        }
        if (effects.stageHint)
            out.hint |= kStageHint;
        if (effects.thirdPlace)
            out.hint |= UpdateThirdPlaceMatch(compID, after.match3rd);
        if (effects.takeOver)
            out.hint |= takeOverChanged(compID, after, out);
        // ResetQualified is not called for a team competition, and the participants hint is added
        // only if it reports a change.
        if (effects.qualifiedOff && !m_team && ResetQualified(m_doc, compID)) {
            out.qualifiedReset = true;
            out.hint |= hint::CompParticipants;
        }
        // Read at this point because UpdateThirdPlaceMatch can move the competition between
        // started and finished.
        const bool finished = m_doc.GetCompetitionStatus(compID) == COMP_STATUS_FINISHED;
        if (trigger == IDC_SP_FOLLOW_UP && finished) {
            propagate(compID, Carry::PlayMode, after.nextPlayMode, out);
            out.hint |= looserRoundsChanged(compID, out);
        } else if (trigger == IDC_SP_LOOSER_ROUNDS) {
            out.hint |= looserRoundsChanged(compID, out);
        } else if (trigger == IDC_SP_NEXT_PLACEMENT && finished) {
            propagate(compID, Carry::Placement, after.nextMatchesForRanks, out);
        }
        m_doc.AnnounceChange(out.hint, nullptr, m_sender);
    });
    // The basis had changed by the time of the write, so the panel has to show the record as it is
    // now.
    if (!held)
        out.reload = true;
    return out;
}

// Goes through the sub-competitions and stops at the first third place game that counts as played.
bool CStagePanelStore::ThirdPlacePlayed(long compID)
{
    for (const SubRow& sub : subsOf(m_doc, compID)) {
        const ThirdPlaceGames g = thirdPlaceGamesOf(m_doc, sub.id, sub.participants);
        if (!g.third)
            continue;
        CMatchesSet game(&m_doc, m_doc.GetDatabase());
        OpenWhere(game, QStringLiteral("ID = %1").arg(g.third));
        if (game.IsEOF())
            continue;
        // Table 0 means no table. One filled result field is enough: ResultWon Null with
        // ResultLost 3 counts as a result.
        const bool called = !game.IsFieldNull(&game.m_Table1) && game.m_Table1 > 0;
        const bool result = !game.IsFieldNull(&game.m_ResultWon) || !game.IsFieldNull(&game.m_ResultLost);
        if (called || result)
            return true;
    }
    return false;
}

// For each drawn bracket with semi-finals, links or unlinks the semi-finals first and then
// creates, updates or deletes the game itself. Statuses follow once all brackets are done.
long CStagePanelStore::UpdateThirdPlaceMatch(long compID, bool on)
{
    long hints = 0;
    QList<long> touched;
    CMatchesAdmin admin(&m_doc);
    for (const SubRow& sub : subsOf(m_doc, compID)) {
        const ThirdPlaceGames g = thirdPlaceGamesOf(m_doc, sub.id, sub.participants);
        if (g.rounds < 2 || !g.anyGame)
            continue;
        hints |= hint::Games | hint::Results;
        touched << sub.id;
        CMatchesSet games(&m_doc, m_doc.GetDatabase());
        // An existing game keeps its ID. For a new one the key is drawn before the row exists,
        // because the semi-finals are linked to it first.
        const long target = on ? (g.third ? g.third : games.GetNextKeyID()) : 0;
        // Stays 0 for a semi-final without a known loser; that side of the third place game is
        // then left Null.
        long losers[2] = {0, 0};
        for (int i = 0; i < g.semis.size(); ++i) {
            OpenWhere(games, QStringLiteral("ID = %1").arg(g.semis[i]));
            if (games.IsEOF())
                continue;
            if (on)
                losers[i] = admin.GetLooserID(&games);
            games.Edit();
            if (on)
                games.SetValue(games.m_LooserMatchID, target);
            else
                games.SetNull(games.m_LooserMatchID);
            games.Update();
        }
        // The semi-finals have lost their links above, so no link from them points to the deleted
        // game.
        if (!on) {
            if (g.third) {
                OpenWhere(games, QStringLiteral("ID = %1").arg(g.third));
                if (!games.IsEOF())
                    games.Delete();
            }
            continue;
        }
        // A freshly drawn key finds no row and leads to AddNew. An existing game is edited, and
        // just its two sides change.
        OpenWhere(games, QStringLiteral("ID = %1").arg(target));
        if (games.IsEOF()) {
            games.AddNew();
            games.SetValue(games.m_ID, target);
            games.SetValue(games.m_SubCompID, sub.id);
            games.SetValue(games.m_Round, kThirdPlaceRound);
            games.SetValue(games.m_MatchNum, short(1));
            // Keeps the new game within the bracket filter of thirdPlaceGamesOf, so later calls
            // find it.
            games.SetValue(games.m_OnlyForClickTT, 0);
        } else {
            games.Edit();
        }
        if (losers[0] > 0)
            games.SetValue(games.m_RefID1, losers[0]);
        else
            games.SetNull(games.m_RefID1);
        if (losers[1] > 0)
            games.SetValue(games.m_RefID2, losers[1]);
        else
            games.SetNull(games.m_RefID2);
        games.Update();
    }
    refreshStatus(compID, touched);
    return hints;
}

// Leaves a competition alone that is neither started nor finished. Otherwise an open game sets
// bracket and competition to started, while a completed bracket finishes the competition only if
// all its brackets are finished. With bracket A open and B complete, the competition ends as
// started whichever comes first.
void CStagePanelStore::refreshStatus(long compID, const QList<long>& subs)
{
    const short status = m_doc.GetCompetitionStatus(compID);
    if (subs.isEmpty() || (status != COMP_STATUS_STARTED && status != COMP_STATUS_FINISHED))
        return;
    // Every bracket whose games changed, not only the last one.
    CMatchesAdmin admin(&m_doc);
    for (long sub : subs) {
        if (admin.NumGamesNotFinished(sub) != 0) {
            admin.SetSubWtbStatus(sub, COMP_STATUS_STARTED);
            admin.SetWtbStatus(compID, COMP_STATUS_STARTED);
        } else {
            admin.SetSubWtbStatus(sub, COMP_STATUS_FINISHED);
            if (admin.AreAllSubWtbFinished(compID))
                admin.SetWtbStatus(compID, COMP_STATUS_FINISHED);
        }
        // The third place game affects the final order, so positions are worked out again in
        // either case.
        admin.Placings().CalcPositionsKoSystem(sub);
    }
}

// Works on the row that Store has just written, and so must run after WriteStageRecord.
long CStagePanelStore::takeOverChanged(long compID, const Record& r, Outcome& out)
{
    long hints = kStageHint;
    // With 8 groups before 4 the counts stay, as 8 is twice 4; with 6 before 4 both are cleared.
    // The record passed in still holds the old counts afterwards.
    if (r.takeOver && !TakeOverKeepsGroupCounts(r.groupCnt, r.nextGroupCnt)) {
        CCompetitionsSet s(&m_doc, m_doc.GetDatabase());
        if (findComp(s, compID)) {
            s.Edit();
            s.SetNull(s.m_GroupCnt);
            s.SetNull(s.m_NextGroupCnt);
            s.Update();
        }
        propagate(compID, Carry::GroupCount, std::nullopt, out);
    }
    // Existing follow-up and loser competitions get both flags before createFollowUps runs;
    // without any, the two calls find no targets.
    if (m_doc.GetCompetitionStatus(compID) == COMP_STATUS_FINISHED) {
        propagate(compID, Carry::TakeOver, int(r.takeOver), out);
        propagate(compID, Carry::LooserRounds, int(r.looserRounds), out);
        hints |= createFollowUps(compID);
    }
    return hints;
}

// Returns 0 when CreateNextCompetitions reports false, which callers use as "nothing created".
// Filling comes second because it needs the IDs that the creation hands back.
long CStagePanelStore::createFollowUps(long compID)
{
    CMatchesAdminEx admin(&m_doc);
    long next = 0;
    QList<long> losers;
    if (!admin.CreateNextCompetitions(compID, next, losers, false))
        return 0;
    admin.FillNextCompetition(compID, next);
    if (!losers.isEmpty())
        admin.FillLooserCompetitions(compID, losers);
    return hint::Competitions | kStageHint | hint::CompParticipants;
}

// Takes the flag from the database, not from the panel, so the new value must already be written.
long CStagePanelStore::looserRoundsChanged(long compID, Outcome& out)
{
    bool looserRounds = false;
    bool hasNext = false;
    bool hasLosers = false;
    {
        CCompetitionsSet s(&m_doc, m_doc.GetDatabase());
        if (!findComp(s, compID))
            return 0;
        looserRounds = flagOf(s, s.m_LooserRounds);
        hasNext = !IsNull(s, s.m_NextCompID);
        // An empty list text counts like Null: no loser competitions.
        hasLosers = !IsNull(s, s.m_LooserCompIDList) && !s.m_LooserCompIDList.isEmpty();
    }
    // Without loser rounds the stored counts have no use, so they are cleared in every
    // sub-competition, whatever the status.
    if (!looserRounds) {
        CSubCompetitionsSet subs(&m_doc, m_doc.GetDatabase());
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(compID));
        for (; !subs.IsEOF(); subs.MoveNext()) {
            subs.Edit();
            subs.SetNull(subs.m_LooserCnts);
            subs.Update();
        }
    }
    long hints = 0;
    // Acts only where flag and links disagree: loser rounds on with no loser competitions listed,
    // or off with some still listed. If both agree, there is nothing to create.
    if (m_doc.GetCompetitionStatus(compID) == COMP_STATUS_FINISHED && hasNext && looserRounds != hasLosers) {
        const long created = createFollowUps(compID);
        if (created) {
            // Runs after the creation because propagate reads the linked IDs afresh.
            propagate(compID, Carry::LooserRounds, int(looserRounds), out);
            hints |= created | hint::Competitions;
            out.refresh = true;
        }
    }
    return hints;
}

// Carries one value into the next competition and the loser competitions alike. The status test at
// the top lets callers such as takeOverChanged call it without checking first.
void CStagePanelStore::propagate(long compID, Carry kind, std::optional<int> value, Outcome& out)
{
    if (m_doc.GetCompetitionStatus(compID) != COMP_STATUS_FINISHED)
        return;
    QList<long> targets;
    {
        // The target IDs are collected and this set closed before the targets are opened for
        // editing.
        CCompetitionsSet s(&m_doc, m_doc.GetDatabase());
        if (!findComp(s, compID))
            return;
        if (!IsNull(s, s.m_NextCompID))
            targets << s.m_NextCompID;
        QList<long> losers;
        s.GetLooserCompIDs(losers);
        targets << losers;
    }
    CCompetitionsSet t(&m_doc, m_doc.GetDatabase());
    for (long id : std::as_const(targets)) {
        // A linked competition that no longer exists is passed over, and the others still get the
        // value.
        if (!findComp(t, id))
            continue;
        t.Edit();
        switch (kind) {
        case Carry::PlayMode:
            // "Nein" leaves no second stage to carry a mode into.
            if (value)
                t.SetValue(t.m_PlayMode, short(*value));
            // A Swiss stage carried over gets no second stage of its own, so one set earlier is
            // removed.
            if (value == PLAY_MODE_SWISS)
                t.SetNull(t.m_NextPlayMode);
            break;
        case Carry::Placement:
            // The second stage's placement here is the first stage's placement there, just as
            // NextPlayMode goes into PlayMode.
            putOpt(t, t.m_MatchesForRanks, value);
            // The third place goes with its placement value, as the panel writes it.
            t.SetValue(t.m_Match3rdRank,
                       int(PlaysThirdPlace(optOf(t, t.m_PlayMode).value_or(PLAY_MODE_KO), Choice::Of(value))));
            break;
        case Carry::TakeOver: t.SetValue(t.m_TakeOverResults, value.value_or(0)); break;
        case Carry::LooserRounds: t.SetValue(t.m_LooserRounds, value.value_or(0)); break;
        case Carry::GroupCount: putOpt(t, t.m_GroupCnt, value); break;
        }
        t.Update();
        out.refresh = true;
    }
}

}  // namespace compview
