// Follow-up and loser competitions of a finished stage: creating them with
// their stage texts and settings, entering qualifiers and non-qualified by
// group rank, their place ranges, and deleting a competition.

#include "progress/MatchesAdminEx.h"

#include "dao/DaoQueryDef.h"
#include "dao/DaoTransaction.h"
#include "progress/StageSizes.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/progress.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/names/ClassNames.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace zor::matchadmin;

namespace {

using Opt = std::optional<long>;

// An empty Opt stands for a null field, so a stored 0 stays different from nothing stored. The
// member has to be the recordset's own field, passed by reference, because IsFieldNull identifies
// it by its address.
template <class T> Opt OptOf(const CDaoRecordset& set, const T& member)
{
    if (set.IsFieldNull(&member))
        return std::nullopt;
    return long(member);
}

template <class T> void WriteOpt(CDaoRecordset& set, T& member, const Opt& value)
{
    if (value)
        set.SetValue(member, T(*value));
    else
        set.SetNull(member);
}

// The settings a follow-up or loser competition plays with.
struct StageSettings
{
    // FromNext and FromOwn fill these by position. All eight have the same type, so a changed
    // order here compiles without complaint and puts values into the wrong fields unless both
    // functions change with it.
    Opt playMode, winSets, takeOver, looserRounds, match3rd, matchesForRanks, compType, teamPlaySystem;
};

// Settings for a competition that does not exist yet. Play mode, winning sets, m_NextMatch3rdRank
// and the games for ranks come from the stage's Next fields; results taken over, loser rounds,
// type and team system are inherited from the stage itself.
StageSettings FromNext(const CCompetitionsSet& s)
{
    return {OptOf(s, s.m_NextPlayMode), OptOf(s, s.m_NextWinSets),      OptOf(s, s.m_TakeOverResults),
            OptOf(s, s.m_LooserRounds), OptOf(s, s.m_NextMatch3rdRank), OptOf(s, s.m_NextMatchesForRanks),
            OptOf(s, s.m_CompType),     OptOf(s, s.m_TeamPlaySystem)};
}

StageSettings FromOwn(const CCompetitionsSet& s)
{
    return {OptOf(s, s.m_PlayMode),     OptOf(s, s.m_WinSets),       OptOf(s, s.m_TakeOverResults),
            OptOf(s, s.m_LooserRounds), OptOf(s, s.m_Match3rdRank),  OptOf(s, s.m_MatchesForRanks),
            OptOf(s, s.m_CompType),     OptOf(s, s.m_TeamPlaySystem)};
}

// The next stage text after "1. Zwischenrunde" and the like: the leading
// number raised; empty when the text has none.
QString RaiseLeadingNumber(const QString& text)
{
    // With "1. Zwischenrunde" digits becomes 1, n is 1 and the result is "2" followed by ".
    // Zwischenrunde"; "9. X" becomes "10. X" because the whole run of digits is replaced.
    int digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    if (digits == 0 || !text.contains(QLatin1Char('.')))
        return {};
    const long n = text.left(digits).toLong();
    if (n <= 0)
        return {};
    return QString::number(n + 1) + text.mid(digits);
}

// One row of a rank list as far as the fill uses it.
struct RankRow
{
    // ID of the entry in the finished stage, not in the follow-up. The loser fill looks up with it
    // whether the player has retired, and both fills build a substitute player ID from it.
    long id = 0;
    long part1 = 0;
    Opt part2;
    QString name;
    Opt ttr;
    long group = 0;
    long rank = 0;
    long position = 0;
    QString playerID;
    Opt registered;
};

// Runs the stored query for the stage and copies the rows in the query's order. The copy is
// complete before the callers start writing entries, so their changes cannot disturb the reading.
// With finishedOnly, rows of groups whose status is not finished are left out.
std::vector<RankRow> ReadRankList(CZorDocument* doc, long comp, long compType, bool loosers, bool finishedOnly)
{
    std::vector<RankRow> rows;
    // The numbers of the finished groups, when only theirs count.
    QList<long> finished;
    if (finishedOnly) {
        CSubCompetitionsSet subs(doc, doc->GetDatabase());
        OpenWhere(subs, QStringLiteral("CompID = %1 And Status = %2")
                            .arg(QString::number(comp), QString::number(COMP_STATUS_FINISHED)));
        for (; !subs.IsEOF(); subs.MoveNext())
            finished << ValueOr(subs, subs.m_GroupNum);
    }
    CDaoQueryDef def(doc->GetDatabase());
    def.Open(CMatchesAdminEx::RankListName(compType, loosers));
    def.SetParamValue(QStringLiteral("CompIDNum"), COleVariant(comp));
    CDaoRecordset rs(doc->GetDatabase());
    rs.Open(&def, dbOpenSnapshot);
    const auto opt = [&rs](const char* field) -> Opt {
        const COleVariant v = rs.GetFieldValue(QLatin1String(field));
        if (v.IsNullOrEmpty())
            return std::nullopt;
        return long(v.ToLong());
    };
    for (; !rs.IsEOF(); rs.MoveNext()) {
        RankRow r;
        r.id = opt("ID").value_or(0);
        r.part1 = opt("PartID1").value_or(0);
        r.part2 = opt("PartID2");
        r.name = rs.GetFieldValue(QStringLiteral("Name")).ToString();
        r.ttr = opt("TTRValue");
        r.group = opt("GroupNum").value_or(0);
        r.rank = opt("Rank").value_or(0);
        r.position = opt("Position").value_or(0);
        const COleVariant pid = rs.GetFieldValue(QStringLiteral("PlayerID"));
        r.playerID = pid.IsNullOrEmpty() ? QString() : pid.ToString();
        r.registered = opt("Registered");
        if (finishedOnly && !finished.contains(r.group))
            continue;
        rows.push_back(r);
    }
    return rows;
}

// Finds the entry of the persons in the target competition or adds one;
// the set stands on it in edit mode afterwards. Adds to changed when new.
bool FindOrAddEntry(CCompParticipantsSet& set, long targetComp, long part1, const Opt& part2, bool& changed)
{
    // The same persons are recognised by their person IDs, since an entry gets an ID of its own in
    // the target. Without a partner only PartID1 is compared. The caller gets the row open for
    // editing and has to finish it with Update or CancelUpdate; on false it has no row to write
    // and skips the entrant.
    QString criteria =
        QStringLiteral("CompID = %1 And PartID1 = %2").arg(QString::number(targetComp), QString::number(part1));
    if (part2 && *part2 > 0)
        criteria += QStringLiteral(" And PartID2 = %1").arg(*part2);
    if (set.FindFirst(criteria))
        return EditRow(set);
    const long id = set.GetNextKeyID();
    set.AddNew();
    set.SetValue(set.m_ID, id);
    // Set for a new row only. Rewriting the name or rating of an existing one does not count as a
    // change and so does not reopen a finished competition.
    changed = true;
    return true;
}

// Whether a game (or team match) names the entry as a side: such an entry
// is never deleted, or the game would point at a missing row.
// A stage's groups in their order, with their qualifier offsets and loser counts.
struct DrawnPlace
{
    long row = 0;
    long group = 0;
    long rank = 0;
};

// offset starts as the number of qualifiers and then moves on by each loser competition's share,
// so it is the last rank of the group already given away. looserCnts[i] is this group's share of
// loser competition i.
struct StageGroup
{
    long num = 0;
    long offset = 0;
    QList<int> looserCnts;
};

std::vector<StageGroup> StageGroupsOf(CZorDocument* doc, long comp)
{
    std::vector<StageGroup> groups;
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp), QStringLiteral("GroupNum"));
    for (; !subs.IsEOF(); subs.MoveNext()) {
        StageGroup gr;
        // Counted from the order of GroupNum instead of read from it: the third group gets 3. The
        // fills compare num with the GroupNum of the rank rows, which requires the stage's groups
        // to be numbered 1, 2, 3 without a gap.
        gr.num = long(groups.size()) + 1;
        gr.offset = ValueOr(subs, subs.m_WinnerCnt);
        subs.GetLooserCnts(gr.looserCnts);
        groups.push_back(gr);
    }
    return groups;
}

bool IsNamedByAGame(CZorDocument* doc, long entry)
{
    CMatchesSet games(doc, doc->GetDatabase());
    OpenWhere(games, QStringLiteral("RefID1 = %1 Or RefID2 = %1").arg(entry));
    return !games.IsEOF();
}

// The entrant a row of the follow-up holds: who, and the group rank that brought him there. Its place
// (group, position, the games naming the row) stays with the row.
void CopyEntrant(CCompParticipantsSet& to, const CCompParticipantsSet& from)
{
    // The target must be in edit mode, and the caller stores it. Nulls are carried over too, so a
    // value of the former entrant, such as a partner, does not stay behind. A field added for the
    // person belongs in this list; m_ID and m_CompID do not, because the row remains the same one.
    CopyValueOrNull(to, to.m_PartID1, from, from.m_PartID1);
    CopyValueOrNull(to, to.m_PartID2, from, from.m_PartID2);
    CopyValueOrNull(to, to.m_Name, from, from.m_Name);
    CopyValueOrNull(to, to.m_TTRValue, from, from.m_TTRValue);
    CopyValueOrNull(to, to.m_PlayerID, from, from.m_PlayerID);
    CopyValueOrNull(to, to.m_Present, from, from.m_Present);
    CopyValueOrNull(to, to.m_Registered, from, from.m_Registered);
    CopyValueOrNull(to, to.m_Qualified, from, from.m_Qualified);
    CopyValueOrNull(to, to.m_HasGivenUp, from, from.m_HasGivenUp);
    CopyValueOrNull(to, to.m_SetPosition, from, from.m_SetPosition);
    CopyValueOrNull(to, to.m_PrevGroupNum, from, from.m_PrevGroupNum);
    CopyValueOrNull(to, to.m_PrevGroupRank, from, from.m_PrevGroupRank);
    CopyValueOrNull(to, to.m_PrevGroupPos, from, from.m_PrevGroupPos);
    CopyValueOrNull(to, to.m_PrevRankOffset, from, from.m_PrevRankOffset);
}

// The follow-up's rows a game names, with the group rank each was drawn for.
std::vector<DrawnPlace> DrawnPlacesOf(CZorDocument* doc, long nextID)
{
    std::vector<DrawnPlace> places;
    CCompParticipantsSet rows(doc, doc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(nextID));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const long group = ValueOr(rows, rows.m_PrevGroupNum);
        const long rank = ValueOr(rows, rows.m_PrevGroupRank);
        // Rows without a group and rank, as for top players entered directly, have no drawn rank
        // to compare and are left out. The two cheap tests come first because IsNamedByAGame opens
        // a recordset for each row.
        if (group > 0 && rank > 0 && IsNamedByAGame(doc, rows.m_ID))
            places.push_back({rows.m_ID, group, rank});
    }
    return places;
}

// 2. Group count (groups) or round count (Swiss) of the follow-up as the stage plans it.
void PlanNextShape(const CCompetitionsSet& src, long nextMode, int totalWinners, long& g, Opt& r)
{
    if (nextMode == PLAY_MODE_GROUPS) {
        if (ValueOr(src, src.m_NextGroupCnt) > 0) {
            g = ValueOr(src, src.m_NextGroupCnt);
        } else {
            // With a default of 4 groups and 8 qualifiers, 8 is below 12 and g becomes 8 / 3 = 2.
            // With 2 groups and 2 qualifiers the division gives 0, which the last step lifts to 1.
            g = DefaultNextGroupCount(int(ValueOr(src, src.m_GroupCnt)));
            // Three per group at least, but never fewer than one group.
            if (g > 1 && totalWinners < 3 * g)
                g = totalWinners / 3;
            g = std::max(g, 1L);
        }
    } else if (nextMode == PLAY_MODE_SWISS) {
        r = OptOf(src, src.m_NextRoundCnt);
    }
}

// 3. An existing follow-up keeps its own counts.
void KeepOwnShape(const CCompetitionsSet& next, const StageSettings& settings, long& g, Opt& r)
{
    const long mode = settings.playMode.value_or(0);
    if (mode == PLAY_MODE_GROUPS) {
        if (ValueOr(next, next.m_GroupCnt) > 0)
            g = ValueOr(next, next.m_GroupCnt);
        r.reset();
    } else {
        g = 0;
        r = mode == PLAY_MODE_SWISS ? OptOf(next, next.m_RoundCnt) : std::nullopt;
    }
}

// 5. Stage texts of a stage and its follow-up of g groups.
struct StageTexts
{
    QString base;  // the name without its stage text
    QString stageText;
    QString nextText;
    bool renameSource = false;  // the stage gets its stage text now
};

StageTexts StageTextsOf(const QString& name, long g)
{
    StageTexts t;
    t.base = name;
    const int p = CClassNames::FindPosTourneyStageText(t.base);
    if (p < 0) {
        t.stageText = zor::LoadString(IDS_PRELIMINARY_ROUND);
        t.renameSource = true;
    } else {
        t.stageText = CClassNames::GetPartCompName(t.base);
        t.base = CClassNames::GetCommonCompName(t.base);
        // An unnumbered intermediate round followed by several groups leads to another
        // intermediate round, so the two need numbers. "Zwischenrunde" becomes "1. Zwischenrunde",
        // and RaiseLeadingNumber below makes "2. Zwischenrunde" of it for the follow-up.
        if (t.stageText == zor::LoadString(IDS_INTERMEDIATE_ROUND) && g > 1) {
            t.stageText = QStringLiteral("1. ") + t.stageText;
            t.renameSource = true;
        }
    }
    // Covers a single group and, with g = 0, a follow-up that is not played in groups.
    if (g < 2) {
        t.nextText = zor::LoadString(IDS_FINAL_STAGE);
    } else {
        t.nextText = RaiseLeadingNumber(t.stageText);
        if (t.nextText.isEmpty())
            t.nextText = zor::LoadString(IDS_INTERMEDIATE_ROUND);
    }
    return t;
}

// 4./6. Writes the follow-up and loser competition records of a stage.
struct StageWriter
{
    // Held by reference and read live in Write, so src has to stand on the stage's record at each
    // call. That is why CreateNextCompetitions queries and finds the stage again after changing
    // it.
    const CCompetitionsSet& src;
    QString base;
    bool createdByTimeplan = false;

    QString NameWith(const QString& text) const { return base + QStringLiteral(" (") + text + QLatin1Char(')'); }
    void Write(CCompetitionsSet& dst, long id, bool isNew, const StageSettings& s, long groups, const Opt& rounds,
               const QString& text, long stage, bool devWinSets) const;
};

// Writes one competition, new or existing, for both the follow-up and the loser competitions. On
// an existing one the status, the settings for its own next stage and its links to further
// competitions are left alone; names, shape and play settings are written again. The entrants are
// not touched, only their count.
void StageWriter::Write(CCompetitionsSet& dst, long id, bool isNew, const StageSettings& s, long groups,
                        const Opt& rounds, const QString& text, long stage, bool devWinSets) const
{
    if (isNew) {
        dst.AddNew();
        dst.SetValue(dst.m_ID, id);
        for (auto* member :
             {&dst.m_GroupCnt, &dst.m_Status, &dst.m_NextPlayMode, &dst.m_NextWinSets, &dst.m_MatchesForRanks,
              &dst.m_NextMatchesForRanks, &dst.m_DevWinSetsCnt, &dst.m_DevWinSetsFromRnd})
            dst.SetNull(*member);
        dst.SetNull(dst.m_NextCompID);
        dst.SetNull(dst.m_LooserCompIDList);
        dst.SetValue(dst.m_CreatedByTimeplan, createdByTimeplan ? 1 : 0);
    } else if (!EditRow(dst)) {
        return;
    }
    WriteOpt(dst, dst.m_ClassID, OptOf(src, src.m_ClassID));
    WriteOpt(dst, dst.m_ClassID2, OptOf(src, src.m_ClassID2));
    dst.SetValue(dst.m_Name, NameWith(text));
    dst.SetValue(dst.m_TourneyStageText, text);
    WriteOpt(dst, dst.m_CompType, s.compType);
    WriteOpt(dst, dst.m_TeamPlaySystem, s.teamPlaySystem);
    const long mode = s.playMode.value_or(0);
    dst.SetValue(dst.m_PlayMode, short(mode));
    // The plan for what comes after is proposed only once, when the record is made: groups are
    // followed by groups, everything else by nothing. Later runs must not overwrite a choice made
    // since.
    if (isNew) {
        if (mode == PLAY_MODE_GROUPS)
            dst.SetValue(dst.m_NextPlayMode, short(PLAY_MODE_GROUPS));
        else
            dst.SetNull(dst.m_NextPlayMode);
    }
    const Opt winSets = s.winSets ? s.winSets : OptOf(src, src.m_WinSets);
    WriteOpt(dst, dst.m_WinSets, winSets);
    if (isNew)
        WriteOpt(dst, dst.m_NextWinSets, winSets);
    if (mode == PLAY_MODE_GROUPS) {
        dst.SetValue(dst.m_GroupCnt, short(groups));
        dst.SetNull(dst.m_RoundCnt);
    } else {
        dst.SetNull(dst.m_GroupCnt);
        WriteOpt(dst, dst.m_RoundCnt, mode == PLAY_MODE_SWISS ? rounds : std::nullopt);
    }
    dst.SetValue(dst.m_TakeOverResults, int(s.takeOver.value_or(0)));
    dst.SetValue(dst.m_LooserRounds, int(s.looserRounds.value_or(0)));
    dst.SetValue(dst.m_Match3rdRank, int(s.match3rd.value_or(0)));
    WriteOpt(dst, dst.m_MatchesForRanks, s.matchesForRanks);
    if (devWinSets) {
        WriteOpt(dst, dst.m_DevWinSetsCnt, OptOf(src, src.m_DevWinSetsCnt));
        WriteOpt(dst, dst.m_DevWinSetsFromRnd, OptOf(src, src.m_DevWinSetsFromRnd));
    }
    // The entrants are counted by FillNextCompetition or FillLooserCompetitions, so after this
    // call the count is 0 until one of them has run.
    dst.SetValue(dst.m_ParticipCnt, short(0));
    dst.SetValue(dst.m_CommonName, src.m_CommonName);
    dst.SetValue(dst.m_Sex, src.m_Sex);
    dst.SetValue(dst.m_TourneyStage, short(stage));
    dst.Update();
}

// 7./8. The loser competitions of a stage that has loser rounds, after its
// follow-up of g groups (Swiss: r rounds); surplus ones are deleted.
void WriteLooserCompetitions(CMatchesAdminEx& admin, long comp, CCompetitionsSet& src, const StageWriter& writer,
                             long nextMode, long g, const Opt& r, const QString& nextText, int totalWinners,
                             QList<long>& looserIDs)
{
    CZorDocument* doc = admin.GetDocument();
    const long srcStage = ValueOr(src, src.m_TourneyStage);
    src.GetLooserCompIDs(looserIDs);
    const int k = int(looserIDs.size());
    const int w = totalWinners;
    int rest = ValueOr(src, src.m_ParticipCnt) - w;
    const int n = admin.Placings().GetLooserCompCnt(comp);
    long groups = g;
    QString text = nextText;
    for (int i = 0; i < n; ++i) {
        long stage = srcStage + 1;
        if (nextMode == PLAY_MODE_GROUPS) {
            int size = rest;
            if (i < n - 1) {
                size = w;
                rest -= w;
            }
            // groups carries over from one loser competition to the next and only shrinks. With 20
            // participants, 8 qualifiers, g = 2 and n = 2, rest starts at 12: the first takes size
            // 8, enough for 2 groups; the last gets size 4, below 6, so groups becomes 1 and it is
            // a final.
            if (groups > 1 && size < 3 * groups)
                groups = std::max(size / 3, 1);
            if (groups == 1) {
                stage = srcStage + 2;
                text = zor::LoadString(IDS_FINAL_STAGE);
            }
        }
        if (i >= looserIDs.size()) {
            CCompetitionsSet keys(doc, doc->GetDatabase());
            keys.Open();
            looserIDs.append(keys.GetNextKeyID());
        }
        const long id = looserIDs[i];
        CCompetitionsSet dst(doc, doc->GetDatabase());
        OpenWhere(dst, IdCriteria(id));
        // Decided by the record and not by the list: an ID still listed whose competition is gone
        // is created again under that ID.
        const bool isNew = dst.IsEOF();
        // A new loser competition takes the stage's next settings.
        writer.Write(dst, id, isNew, isNew ? FromNext(src) : FromOwn(dst), groups, r, text, stage, false);
        if (isNew) {
            // Later loser competitions get new identifiers above this one.
            dst.Requery();
        }
    }
    // 8. Surplus loser competitions go.
    if (n != k) {
        // With more competitions needed than before (n > k) this loop does nothing and only the
        // longer list is stored; with fewer, the tail is deleted. If n equals k the list in the
        // stage is already right and src is not touched.
        for (int i = n; i < k; ++i)
            admin.DeleteCompetition(looserIDs[i]);
        looserIDs = looserIDs.mid(0, n);
        if (EditRow(src)) {
            src.SetLooserCompIDs(looserIDs);
            src.Update();
        }
    }
}

}  // namespace

// Works in the order the records depend on each other: the stage's text first, then the follow-up,
// then the stage's link to a new one, then the loser competitions. All of it is one transaction,
// and the early returns lie before the first write. Running it again on an existing follow-up
// updates that one and keeps its own settings. The entrants are entered afterwards by the two fill
// methods.
int CMatchesAdminEx::CreateNextCompetitions(long comp, long& nextID, QList<long>& looserIDs, bool createdByTimeplan)
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return 0;
    CDaoTransaction trans(doc->GetDatabase());
    CCompetitionsSet src(doc, doc->GetDatabase());
    OpenWhere(src, IdCriteria(comp));
    if (src.IsEOF())
        return 0;

    // 1. The follow-up's identifier.
    nextID = ValueOr(src, src.m_NextCompID);
    if (nextID <= 0) {
        CCompetitionsSet keys(doc, doc->GetDatabase());
        keys.Open();
        nextID = keys.GetNextKeyID();
    }

    // 2. Group and round counts of the follow-up.
    const int totalWinners = Placings().GetTotalWinnerCnt(comp);
    long g = 0;
    Opt r;
    const long nextMode = ValueOr(src, src.m_NextPlayMode, -1);
    PlanNextShape(src, nextMode, totalWinners, g, r);

    // 3. Settings: an existing follow-up keeps its own.
    CCompetitionsSet next(doc, doc->GetDatabase());
    OpenWhere(next, IdCriteria(nextID));
    const bool exists = !next.IsEOF();
    // exists is decided by the record, so a stored m_NextCompID without a competition leads to a
    // new one under the same ID, made from the stage's plan.
    StageSettings settings = exists ? FromOwn(next) : FromNext(src);
    // A follow-up whose own play mode is not the stage's next one (changed in the competitions view) is
    // shaped for its own: groups without a count of their own get the count planned for them.
    if (exists && settings.playMode.value_or(0) != nextMode)
        PlanNextShape(src, settings.playMode.value_or(0), totalWinners, g, r);
    if (exists)
        KeepOwnShape(next, settings, g, r);

    // 5. Stage texts of the stage and its follow-up.
    const StageTexts texts = StageTextsOf(src.m_Name, g);
    const StageWriter writer{src, texts.base, createdByTimeplan};
    if (EditRow(src)) {
        // A new follow-up is named once it is there (the file refuses a reference to nothing).
        if (exists)
            src.SetValue(src.m_NextCompID, nextID);
        if (texts.renameSource) {
            src.SetValue(src.m_Name, writer.NameWith(texts.stageText));
            src.SetValue(src.m_TourneyStageText, texts.stageText);
        }
        src.Update();
    }
    src.Requery();
    src.FindFirst(IdCriteria(comp));

    const long srcStage = ValueOr(src, src.m_TourneyStage);
    writer.Write(next, nextID, !exists, settings, g, r, texts.nextText, srcStage + 1, true);
    // Second half of the link: only now is there a record the stage can refer to. It is written
    // through a recordset of its own, so src has to be read again before the loser competitions
    // use it.
    if (!exists) {
        CCompetitionsSet link(doc, doc->GetDatabase());
        OpenWhere(link, IdCriteria(comp));
        if (!link.IsEOF() && EditRow(link)) {
            link.SetValue(link.m_NextCompID, nextID);
            link.Update();
        }
        src.Requery();
        src.FindFirst(IdCriteria(comp));
    }

    // 7. Loser competitions.
    looserIDs.clear();
    if (src.m_LooserRounds)
        WriteLooserCompetitions(*this, comp, src, writer, nextMode, g, r, texts.nextText, totalWinners, looserIDs);
    trans.Commit();
    return 1;
}

// Gives the drawn row leaving to a newly qualified entrant of the same former group. On success
// the row keeps its ID, so the games need no change, the taker's own row is deleted, and entered
// names leaving in place of the taker. On false no entry has been written and the row stays with
// its entrant.
bool CMatchesAdminEx::handOverPlace(long leaving, QList<long>& entered)
{
    CZorDocument* doc = GetDocument();
    CCompParticipantsSet old(doc, doc->GetDatabase());
    OpenWhere(old, IdCriteria(leaving));
    if (old.IsEOF())
        return false;
    const long group = ValueOr(old, old.m_PrevGroupNum);
    const long rank = ValueOr(old, old.m_PrevGroupRank);

    // The newly qualified of the same group without a place: the one of the leaving entry's rank first.
    long taker = 0;
    long takerRank = 0;
    for (const long id : std::as_const(entered)) {
        CCompParticipantsSet candidate(doc, doc->GetDatabase());
        OpenWhere(candidate, IdCriteria(id));
        if (candidate.IsEOF() || ValueOr(candidate, candidate.m_PrevGroupNum) != group || IsNamedByAGame(doc, id))
            continue;
        const long r = ValueOr(candidate, candidate.m_PrevGroupRank);
        // A candidate of exactly the leaving rank wins; until one is found the lowest rank leads.
        // For rank 2 and candidates 3, 1, 2 the taker goes from 3 to 1 to 2 and then stays,
        // because takerRank equals rank.
        if (taker == 0 || (r == rank && takerRank != rank) || (takerRank != rank && r < takerRank)) {
            taker = id;
            takerRank = r;
        }
    }
    if (taker == 0)
        return false;

    // Asked only once a taker is known, so m_placesFixed is set when a hand-over was really
    // blocked and not merely because a held place has nobody to take it.
    if (placeHeld(leaving)) {
        m_placesFixed = true;
        return false;
    }

    // The row with the place takes the entrant; the games keep naming it.
    CCompParticipantsSet now(doc, doc->GetDatabase());
    OpenWhere(now, IdCriteria(taker));
    if (now.IsEOF() || !EditRow(old))
        return false;
    // The copy comes before the delete because it reads from now. The delete comes before the
    // update, so the entrant does not stand in two rows of the follow-up.
    CopyEntrant(old, now);
    now.Delete();
    old.Update();
    // Keeps the number of entered rows the same. The next call does not offer leaving as a
    // candidate, because a game names it.
    entered.replace(entered.indexOf(taker), leaving);
    CDaoTransaction::Announce(doc->GetDatabase(), hint::Games | hint::CompParticipants);
    return true;
}

bool CMatchesAdminEx::placeHeld(long entry)
{
    // One of its games called, played or given a line-up (a bye's game: what it led to), as for a
    // winner moved on in an elimination.
    CZorDocument* doc = GetDocument();
    const bool team = doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    CMatchesSet games(doc, doc->GetDatabase());
    OpenWhere(games, QStringLiteral("RefID1 = %1 Or RefID2 = %1").arg(entry));
    for (; !games.IsEOF(); games.MoveNext()) {
        // A game with one side missing is not judged by its own fields; there CheckNextMatch
        // decides, and a false answer counts as held.
        const bool bye = games.IsFieldNull(&games.m_RefID1) || games.IsFieldNull(&games.m_RefID2);
        const bool held =
            !games.IsFieldNull(&games.m_Table1) || !games.IsFieldNull(&games.m_Table2) ||
            !games.IsFieldNull(&games.m_ResultWon) || !games.IsFieldNull(&games.m_ResultLost) ||
            (team && (!games.IsFieldNull(&games.m_TeamSelectionID1) || !games.IsFieldNull(&games.m_TeamSelectionID2)));
        if (bye ? !CheckNextMatch(games.m_ID) : held)
            return true;
    }
    return false;
}

// rows[i] and drawnFor[i] describe the same place, so both lists must have equal length. False
// means that a held game or a record that could not be read or edited stopped the exchange; true
// also covers the cases where nothing was exchanged.
bool CMatchesAdminEx::takeRankPlaces(const std::vector<long>& rows, const std::vector<std::pair<long, long>>& drawnFor)
{
    // Each drawn place goes to the row whose entrant now has the rank the place was drawn for.
    CZorDocument* doc = GetDocument();
    // Each row's rank now, read once (a row gone holds none).
    std::vector<std::optional<std::pair<long, long>>> rankNow(rows.size());
    for (size_t j = 0; j < rows.size(); ++j) {
        CCompParticipantsSet now(doc, doc->GetDatabase());
        OpenWhere(now, IdCriteria(rows[j]));
        if (!now.IsEOF())
            rankNow[j] =
                std::make_pair(long(ValueOr(now, now.m_PrevGroupNum)), long(ValueOr(now, now.m_PrevGroupRank)));
    }
    std::vector<std::pair<long, long>> moves;  // (place's row, row whose entrant it takes)
    // If row 11 was drawn for group 1 rank 1 and row 12 for group 1 rank 2, and the ranks are now
    // turned, the moves are (11, 12) and (12, 11). A row that is gone has no rank and matches no
    // place.
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows.size(); ++j)
            if (i != j && rankNow[j] == drawnFor[i])
                moves.emplace_back(rows[i], rows[j]);
    // Only whole exchanges among drawn rows: an entrant taken from a row whose place nobody takes
    // would stand twice in the draw.
    std::vector<long> targets, sources;
    for (const auto& [place, from] : moves) {
        targets.push_back(place);
        sources.push_back(from);
    }
    // After sorting, equal lists mean that each row that takes an entrant also gives one up. If
    // row 12 now has the rank of row 11's place but 11 has dropped to a rank nobody was drawn for,
    // the lists are {11} and {12} and nothing moves. The test for neighbours catches two entrants
    // claiming one place.
    std::sort(targets.begin(), targets.end());
    std::sort(sources.begin(), sources.end());
    if (moves.empty() || targets != sources || std::adjacent_find(targets.begin(), targets.end()) != targets.end())
        return true;
    // All places are tested before the first write, so a held one does not leave half an exchange.
    for (const long place : targets)
        if (placeHeld(place)) {
            m_placesFixed = true;
            return false;
        }

    // The entrants as they stand now, then each written into the place of its rank.
    std::vector<std::unique_ptr<CCompParticipantsSet>> before;
    // All sources are opened before any place is written. Read one at a time, row 12 would find in
    // row 11 the entrant that 11 had just taken from it.
    for (const auto& [place, from] : moves) {
        before.push_back(std::make_unique<CCompParticipantsSet>(doc, doc->GetDatabase()));
        OpenWhere(*before.back(), IdCriteria(from));
    }
    for (size_t k = 0; k < moves.size(); ++k) {
        CCompParticipantsSet place(doc, doc->GetDatabase());
        OpenWhere(place, IdCriteria(moves[k].first));
        if (place.IsEOF() || before[k]->IsEOF() || !EditRow(place))
            return false;
        CopyEntrant(place, *before[k]);
        place.Update();
    }
    CDaoTransaction::Announce(doc->GetDatabase(), hint::Games | hint::CompParticipants);
    return true;
}

// Brings the follow-up's entries in line with the stage's ranking and can be repeated: existing
// rows are updated, missing ones added, those no longer qualified removed unless a game names
// them. The return value tells only whether stage and follow-up were found; whether a corrected
// ranking ran into a held place is left in m_placesFixed.
bool CMatchesAdminEx::FillNextCompetition(long comp, long nextID)
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return false;
    CDaoTransaction trans(doc->GetDatabase());
    CCompetitionsSet src(doc, doc->GetDatabase());
    OpenWhere(src, IdCriteria(comp));
    if (src.IsEOF())
        return false;
    CCompetitionsSet next(doc, doc->GetDatabase());
    OpenWhere(next, IdCriteria(nextID));
    if (next.IsEOF())
        return false;
    const bool individual = doc->GetTourneyKind() != TOURNEY_KIND_TEAM;

    // The drawn places with the group rank each was drawn for, before the ranks are written again.
    std::vector<long> drawnRows;
    std::vector<std::pair<long, long>> drawnFor;
    for (const DrawnPlace& p : DrawnPlacesOf(doc, nextID)) {
        drawnRows.push_back(p.row);
        drawnFor.emplace_back(p.group, p.rank);
    }

    CCompParticipantsSet entries(doc, doc->GetDatabase());
    OpenWhere(entries, QStringLiteral("CompID = %1").arg(nextID));
    QList<long> entered;
    bool changed = false;

    // 1. Top players qualified straight into an elimination follow-up.
    if (ValueOr(src, src.m_PlayMode) == PLAY_MODE_GROUPS && ValueOr(src, src.m_NextPlayMode) == PLAY_MODE_KO &&
        src.m_TopPlayersQualified) {
        CCompParticipantsSet top(doc, doc->GetDatabase());
        OpenWhere(top, QStringLiteral("CompID = %1 And Qualified = Yes").arg(comp));
        for (; !top.IsEOF(); top.MoveNext()) {
            const Opt part2 = OptOf(top, top.m_PartID2);
            if (!FindOrAddEntry(entries, nextID, ValueOr(top, top.m_PartID1), part2, changed))
                continue;
            entries.SetValue(entries.m_CompID, nextID);
            entries.SetValue(entries.m_PartID1, ValueOr(top, top.m_PartID1));
            WriteOpt(entries, entries.m_PartID2, part2 && *part2 > 0 ? part2 : std::nullopt);
            entries.SetValue(entries.m_Name, top.m_Name);
            WriteOpt(entries, entries.m_TTRValue, OptOf(top, top.m_TTRValue));
            entries.SetValue(entries.m_PlayerID, top.m_PlayerID);
            entries.SetValue(entries.m_Present, 1);
            entries.SetValue(entries.m_Registered, top.m_Registered);
            entries.SetValue(entries.m_Qualified, 0);
            // The ID is read while the set still stands on the row; after Update and Requery it no
            // longer has to be there. The Requery lets the next search work on the rows as stored.
            const long id = entries.m_ID;
            entries.Update();
            entered.append(id);
            entries.Requery();
        }
    }

    // 2. The qualifiers of the rank list, in its order.
    for (const RankRow& row : ReadRankList(doc, comp, ValueOr(src, src.m_CompType), false, m_finishedGroupsOnly)) {
        const Opt part2 = individual ? row.part2 : std::nullopt;
        if (!FindOrAddEntry(entries, nextID, row.part1, part2, changed))
            continue;
        const long id = entries.m_ID;
        if (entered.contains(id)) {
            // A top player who also stands in the rank list was written in step 1 and is not
            // written twice. FindOrAddEntry has opened the row for editing, so the edit has to be
            // dropped before going on.
            entries.CancelUpdate();
            continue;
        }
        entries.SetValue(entries.m_CompID, nextID);
        entries.SetValue(entries.m_PartID1, row.part1);
        WriteOpt(entries, entries.m_PartID2, part2 && *part2 > 0 ? part2 : std::nullopt);
        entries.SetValue(entries.m_Name, row.name);
        WriteOpt(entries, entries.m_TTRValue, row.ttr);
        entries.SetValue(entries.m_PrevGroupNum, short(row.group));
        entries.SetValue(entries.m_PrevGroupRank, short(row.rank));
        entries.SetValue(entries.m_PrevGroupPos, short(row.position));
        entries.SetNull(entries.m_PrevRankOffset);
        entries.SetValue(entries.m_PlayerID,
                         individual ? (row.playerID.isEmpty() ? QStringLiteral("Zor%1").arg(row.id) : row.playerID)
                                    : QString());
        entries.SetValue(entries.m_Present, 1);
        entries.SetValue(entries.m_Registered, individual ? int(row.registered.value_or(0)) : 0);
        entries.SetValue(entries.m_Qualified, 0);
        entries.Update();
        entered.append(id);
        entries.Requery();
    }

    // 3. Entries that no longer qualify go. One a game of the drawn follow-up
    // names hands its place to the newly qualified entrant of its group (a
    // corrected result turned the group round); where it cannot, it stays.
    QList<long> placed;
    for (entries.Requery(); !entries.IsEOF(); entries.MoveNext()) {
        if (entered.contains(entries.m_ID))
            continue;
        changed = true;
        if (IsNamedByAGame(doc, entries.m_ID)) {
            // Only collected here: handOverPlace deletes and edits rows of the same competition,
            // which must wait until this loop has finished walking the set.
            placed << entries.m_ID;
            continue;
        }
        entries.Delete();
    }
    // Hand-overs come before takeRankPlaces, since they put new entrants with their ranks into
    // drawn rows and the exchange compares the ranks those rows hold now. kept counts the rows
    // that stay without being qualified.
    int kept = 0;
    for (const long row : std::as_const(placed))
        if (!handOverPlace(row, entered))
            ++kept;
    // A corrected result that turned the ranks of entrants still qualified: the entrants take the places
    // their new ranks had in the draw (group winners kept apart as drawn). Where a game holds a place the
    // result road refuses the correction (m_placesFixed); the other roads keep the places, as for a hand-over.
    takeRankPlaces(drawnRows, drawnFor);

    // 4. Count and status.
    if (EditRow(next)) {
        // With 8 qualifiers and one row kept for its game the count is 9; after a successful
        // hand-over entered already names that row, and the count stays 8.
        next.SetValue(next.m_ParticipCnt, short(entered.size() + kept));
        if (changed && ValueOr(next, next.m_Status) == COMP_STATUS_FINISHED) {
            next.SetValue(next.m_Status, short(COMP_STATUS_STARTED));
            next.SetNull(next.m_EndTime);
        }
        next.Update();
    }

    // 5. Place range.
    if (src.m_LooserRounds) {
        // Comes after next.Update because SetPlacesText reads the new entrant count from the
        // stored record. It gets a set of its own over all competitions, as it searches through
        // them and moves the set about.
        CCompetitionsSet all(doc, doc->GetDatabase());
        all.Open();
        SetPlacesText(nextID, all);
    }

    // 6. The stage's next settings follow what the follow-up plays.
    next.Requery();
    if (!next.IsEOF() && EditRow(src)) {
        if (!next.IsFieldNull(&next.m_PlayMode))
            src.SetValue(src.m_NextPlayMode, next.m_PlayMode);
        if (!next.IsFieldNull(&next.m_WinSets))
            src.SetValue(src.m_NextWinSets, next.m_WinSets);
        if (!next.IsFieldNull(&next.m_GroupCnt))
            src.SetValue(src.m_NextGroupCnt, next.m_GroupCnt);
        src.Update();
    }
    trans.Commit();
    return true;
}

// Enters the non-qualified into the loser competitions, one competition after the other, with the
// ranks each group still has to give. Unlike FillNextCompetition it hands no places over: a row
// that lost its claim stays and is counted when a game names it, and is deleted otherwise.
// looserIDs must be in the order of the groups' loser counts.
bool CMatchesAdminEx::FillLooserCompetitions(long comp, const QList<long>& looserIDs)
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return false;
    CDaoTransaction trans(doc->GetDatabase());
    CCompetitionsSet src(doc, doc->GetDatabase());
    OpenWhere(src, IdCriteria(comp));
    if (src.IsEOF())
        return false;
    const bool individual = doc->GetTourneyKind() != TOURNEY_KIND_TEAM;

    // 1. Qualifiers and loser counts per group.
    std::vector<StageGroup> groups = StageGroupsOf(doc, comp);
    if (ValueOr(src, src.m_GroupCnt) != long(groups.size()) && EditRow(src)) {
        src.SetValue(src.m_GroupCnt, short(groups.size()));
        src.Update();
    }

    // 2. The non-qualified, group by group in rank order.
    const std::vector<RankRow> rows = ReadRankList(doc, comp, ValueOr(src, src.m_CompType), true, m_finishedGroupsOnly);
    for (int i = 0; i < looserIDs.size(); ++i) {
        const long target = looserIDs[i];
        CCompParticipantsSet entries(doc, doc->GetDatabase());
        OpenWhere(entries, QStringLiteral("CompID = %1").arg(target));
        QList<long> entered;
        bool changed = false;
        // offset walks on through the loser competitions. A group with 2 qualifiers and loser
        // counts 2 and 3 gives ranks 3 and 4 to the first, moves offset to 4, and gives ranks 5 to
        // 7 to the second. A group without a count for this competition is passed over with its
        // offset unchanged.
        for (StageGroup& gr : groups) {
            if (i >= gr.looserCnts.size())
                continue;
            const int c = gr.looserCnts[i];
            for (const RankRow& row : rows) {
                if (row.group != gr.num || row.rank <= gr.offset || row.rank > gr.offset + c)
                    continue;
                // A retired player's rank is used up, but he is not entered.
                CCompParticipantsSet source(doc, doc->GetDatabase());
                OpenWhere(source, IdCriteria(row.id));
                if (source.IsEOF() || source.m_HasGivenUp)
                    continue;
                const Opt part2 = individual ? row.part2 : std::nullopt;
                if (!FindOrAddEntry(entries, target, row.part1, part2, changed))
                    continue;
                const long id = entries.m_ID;
                entries.SetValue(entries.m_CompID, target);
                entries.SetValue(entries.m_PartID1, row.part1);
                WriteOpt(entries, entries.m_PartID2, part2 && *part2 > 0 ? part2 : std::nullopt);
                entries.SetValue(entries.m_Name, row.name);
                WriteOpt(entries, entries.m_TTRValue, row.ttr);
                entries.SetValue(entries.m_PrevRankOffset, short(gr.offset));
                // Counted from the offset, so rank 5 with offset 4 is stored as rank 1; together
                // with m_PrevRankOffset the rank in the group can be restored.
                entries.SetValue(entries.m_PrevGroupRank, short(row.rank - gr.offset));
                entries.SetValue(entries.m_PrevGroupNum, short(gr.num));
                entries.SetValue(entries.m_PrevGroupPos, short(row.position));
                entries.SetValue(entries.m_PlayerID,
                                 individual
                                     ? (row.playerID.isEmpty() ? QStringLiteral("Zor%1").arg(row.id) : row.playerID)
                                     : QString());
                entries.SetValue(entries.m_Present, 1);
                entries.SetValue(entries.m_Registered, individual ? int(row.registered.value_or(0)) : 0);
                entries.SetValue(entries.m_Qualified, 0);
                entries.SetValue(entries.m_HasGivenUp, 0);
                entries.Update();
                entered.append(id);
                entries.Requery();
            }
            // Moved by the planned count c and not by the number entered, so the next loser
            // competition begins at the same rank whoever has retired.
            gr.offset += c;
        }
        int kept = 0;
        for (entries.Requery(); !entries.IsEOF(); entries.MoveNext()) {
            if (entered.contains(entries.m_ID))
                continue;
            changed = true;
            if (IsNamedByAGame(doc, entries.m_ID)) {
                ++kept;
                continue;
            }
            entries.Delete();
        }
        // 4. The count is written also when nobody was entered, so no stale count stays.
        CCompetitionsSet dst(doc, doc->GetDatabase());
        OpenWhere(dst, IdCriteria(target));
        if (dst.IsEOF())
            continue;
        if (EditRow(dst)) {
            dst.SetValue(dst.m_ParticipCnt, short(entered.size() + kept));
            if (changed && ValueOr(dst, dst.m_Status) == COMP_STATUS_FINISHED) {
                dst.SetValue(dst.m_Status, short(COMP_STATUS_STARTED));
                dst.SetNull(dst.m_EndTime);
            }
            dst.Update();
        }
        // The range adds up the counts of the follow-up and of the loser competitions before this
        // one. They must therefore be stored first: FillNextCompetition has to run before this
        // method, and the list is worked through in its order.
        if (src.m_LooserRounds && !entered.isEmpty()) {
            CCompetitionsSet all(doc, doc->GetDatabase());
            all.Open();
            SetPlacesText(target, all);
        }
    }
    trans.Commit();
    return true;
}

void CMatchesAdminEx::SetPlacesText(long comp, CCompetitionsSet& set)
{
    if (!set.FindFirst(IdCriteria(comp)))
        return;
    const QString name = set.m_Name;
    const int p = CClassNames::FindPosTourneyStageText(name);
    const QString base = p >= 0 ? name.left(p) : name;
    const long size = ValueOr(set, set.m_ParticipCnt);

    long offset = 0;
    long previous = 0;
    // Three cases: comp is the follow-up of a stage and begins at the stage's offset; comp is in a
    // stage's loser list and begins after everyone placed ahead; or neither, then both offsets
    // stay 0.
    if (set.FindFirst(QStringLiteral("NextCompID = %1").arg(comp))) {
        offset = ValueOr(set, set.m_RankOffset);
    } else if (set.FindFirst(CCompetitionStages::LooserListCriteria(comp))) {
        // A loser competition: after the stage's offset, its follow-up and
        // the loser competitions before it.
        const long stageOffset = ValueOr(set, set.m_RankOffset);
        const long followUp = ValueOr(set, set.m_NextCompID);
        QList<long> loosers;
        set.GetLooserCompIDs(loosers);
        long before = 0;
        // The IDs are collected first because the searches in the next loop move set off the
        // stage's record. With stage offset 16, a follow-up of 8 and a first loser competition of
        // 6, the second one has before = 14 and offset = 30; with 5 entrants its places are 31 to
        // 35.
        std::vector<long> counted;
        if (followUp > 0)
            counted.push_back(followUp);
        for (long id : loosers) {
            if (id == comp)
                break;
            counted.push_back(id);
        }
        for (long id : counted)
            if (set.FindFirst(IdCriteria(id)))
                before += ValueOr(set, set.m_ParticipCnt);
        offset = stageOffset + before;
        previous = before;
    }
    if (!set.FindFirst(IdCriteria(comp)) || !EditRow(set))
        return;
    const QString text = zor::FormatString(IDS_PLACES_RANGE, int(offset + 1), int(offset + size));
    set.SetValue(set.m_Name, base + QLatin1Char('(') + text + QLatin1Char(')'));
    set.SetValue(set.m_PartCompetition, text);
    set.SetValue(set.m_RankOffset, short(offset));
    set.SetValue(set.m_PrevOffset, short(previous));
    set.Update();
}

namespace {

// An entry as the fills write it, for comparing with a stored one.
struct WantedEntry
{
    long part1 = 0;
    long part2 = 0;
    QString name;
    long ttr = 0;
    long group = 0;
    long rank = 0;
    long position = 0;
    long offset = 0;
    bool groupFields = true;  // false: a top player, whose group fields the fill leaves
};

long EntryValue(const CDaoRecordset& set, const short& member)
{
    return set.IsFieldNull(&member) ? 0 : member;
}

// Whether the stored entries of target are exactly wanted (compared by persons);
// withOffset: loser competitions keep the rank offset too.
bool EntriesAre(CZorDocument* doc, long target, const std::vector<WantedEntry>& wanted, bool withOffset)
{
    CCompParticipantsSet entries(doc, doc->GetDatabase());
    OpenWhere(entries, QStringLiteral("CompID = %1").arg(target));
    // Each wanted entry may be used once. Without this mark two stored rows of the same persons
    // would both match one wanted entry.
    std::vector<bool> matched(wanted.size(), false);
    size_t count = 0;
    for (; !entries.IsEOF(); entries.MoveNext(), ++count) {
        const long part1 = entries.IsFieldNull(&entries.m_PartID1) ? 0 : entries.m_PartID1;
        const long part2 = entries.IsFieldNull(&entries.m_PartID2) ? 0 : entries.m_PartID2;
        bool found = false;
        for (size_t i = 0; i < wanted.size() && !found; ++i) {
            const WantedEntry& w = wanted[i];
            if (matched[i] || w.part1 != part1 || w.part2 != part2)
                continue;
            found = w.name == entries.m_Name && w.ttr == EntryValue(entries, entries.m_TTRValue) &&
                    (!w.groupFields || (w.group == EntryValue(entries, entries.m_PrevGroupNum) &&
                                        w.rank == EntryValue(entries, entries.m_PrevGroupRank) &&
                                        w.position == EntryValue(entries, entries.m_PrevGroupPos) &&
                                        (!withOffset || w.offset == EntryValue(entries, entries.m_PrevRankOffset))));
            matched[i] = found;
        }
        if (!found)
            return false;
    }
    // Every stored row has found its match by now, but wanted ones may be left over: 7 stored
    // against 8 wanted is not equal.
    return count == wanted.size();
}

}  // namespace

// Works out the entries the two fills would write and compares them with the stored ones, writing
// nothing. It repeats their rules for choosing and ranking, so a change to FillNextCompetition or
// FillLooserCompetitions has to be made here as well. A non-qualified entry that stays because a
// game names it is in no wanted list, so the answer is false while it is there.
bool CMatchesAdminEx::FollowUpEntriesCurrent(long comp)
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return false;
    CCompetitionsSet src(doc, doc->GetDatabase());
    OpenWhere(src, IdCriteria(comp));
    if (src.IsEOF())
        return false;
    const long nextID = ValueOr(src, src.m_NextCompID);
    if (nextID <= 0)
        return false;
    const bool individual = doc->GetTourneyKind() != TOURNEY_KIND_TEAM;
    const long compType = ValueOr(src, src.m_CompType);

    // The follow-up: top players qualified straight away, then the rank list's qualifiers.
    std::vector<WantedEntry> wanted;
    const auto addOnce = [&wanted](const WantedEntry& w) {
        for (const WantedEntry& o : wanted)
            if (o.part1 == w.part1 && o.part2 == w.part2)
                return;
        wanted.push_back(w);
    };
    if (ValueOr(src, src.m_PlayMode) == PLAY_MODE_GROUPS && ValueOr(src, src.m_NextPlayMode) == PLAY_MODE_KO &&
        src.m_TopPlayersQualified) {
        CCompParticipantsSet top(doc, doc->GetDatabase());
        OpenWhere(top, QStringLiteral("CompID = %1 And Qualified = Yes").arg(comp));
        for (; !top.IsEOF(); top.MoveNext()) {
            const long part2 = top.IsFieldNull(&top.m_PartID2) || top.m_PartID2 <= 0 ? 0 : top.m_PartID2;
            WantedEntry w{ValueOr(top, top.m_PartID1), part2, top.m_Name, EntryValue(top, top.m_TTRValue)};
            w.groupFields = false;
            addOnce(w);
        }
    }
    for (const RankRow& row : ReadRankList(doc, comp, compType, false, m_finishedGroupsOnly)) {
        const long part2 = individual && row.part2 && *row.part2 > 0 ? *row.part2 : 0;
        addOnce({row.part1, part2, row.name, row.ttr.value_or(0), row.group, row.rank, row.position, 0});
    }
    if (!EntriesAre(doc, nextID, wanted, false))
        return false;

    if (!src.m_LooserRounds)
        return true;
    QList<long> looserIDs;
    src.GetLooserCompIDs(looserIDs);
    if (looserIDs.size() != Placings().GetLooserCompCnt(comp))
        return false;
    std::vector<StageGroup> groups = StageGroupsOf(doc, comp);
    QList<long> retired;
    {
        CCompParticipantsSet given(doc, doc->GetDatabase());
        OpenWhere(given, QStringLiteral("CompID = %1 And HasGivenUp = Yes").arg(comp));
        for (; !given.IsEOF(); given.MoveNext())
            retired << given.m_ID;
    }
    const std::vector<RankRow> rows = ReadRankList(doc, comp, compType, true, m_finishedGroupsOnly);
    for (int i = 0; i < looserIDs.size(); ++i) {
        std::vector<WantedEntry> losers;
        for (StageGroup& gr : groups) {
            if (i >= gr.looserCnts.size())
                continue;
            const int c = gr.looserCnts[i];
            for (const RankRow& row : rows) {
                if (row.group != gr.num || row.rank <= gr.offset || row.rank > gr.offset + c ||
                    retired.contains(row.id))
                    continue;
                const long part2 = individual && row.part2 && *row.part2 > 0 ? *row.part2 : 0;
                losers.push_back({row.part1, part2, row.name, row.ttr.value_or(0), gr.num, row.rank - gr.offset,
                                  row.position, gr.offset});
            }
            // Has to move exactly as in the fill, or the next competition would be compared with
            // the wrong ranks.
            gr.offset += c;
        }
        if (!EntriesAre(doc, looserIDs[i], losers, true))
            return false;
    }
    return true;
}

// Removes the competition's record, its entries, its groups and their games in one transaction.
// References to it in a stage's follow-up field or loser list are not cleared here;
// WriteLooserCompetitions shortens the list itself after calling this.
void CMatchesAdminEx::DeleteCompetition(long comp)
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return;
    CDaoTransaction trans(doc->GetDatabase());
    const auto deleteAll = [](CZorSet& set, const QString& filter) {
        OpenWhere(set, filter);
        for (; !set.IsEOF(); set.MoveNext())
            set.Delete();
    };
    {
        CCompetitionsSet set(doc, doc->GetDatabase());
        deleteAll(set, IdCriteria(comp));
    }
    {
        CCompParticipantsSet set(doc, doc->GetDatabase());
        deleteAll(set, QStringLiteral("CompID = %1").arg(comp));
    }
    // The groups' IDs are collected first, so that the set that lists them is closed before their
    // deletion starts; each group's games go before the group itself.
    std::vector<long> subs;
    {
        CSubCompetitionsSet set(doc, doc->GetDatabase());
        OpenWhere(set, QStringLiteral("CompID = %1").arg(comp));
        for (; !set.IsEOF(); set.MoveNext())
            subs.push_back(set.m_ID);
    }
    for (long sub : subs) {
        {
            CMatchesSet games(doc, doc->GetDatabase());
            OpenWhere(games, QStringLiteral("SubCompID = %1").arg(sub));
            for (; !games.IsEOF(); games.MoveNext())
                Deletion().DeleteMatch(&games);
        }
        CSubCompetitionsSet set(doc, doc->GetDatabase());
        deleteAll(set, IdCriteria(sub));
    }
    trans.Commit();
}

// Any type other than singles and team uses the doubles query. The parts are joined to the name of
// a stored query, such as SingleRankListLoosers, which ReadRankList opens by that name, so they
// have to match the queries in the database.
QString CMatchesAdminEx::RankListName(long compType, bool loosers)
{
    QString name = compType == COMP_TYPE_SINGLES ? QStringLiteral("SingleRankList")
                   : compType == COMP_TYPE_TEAM  ? QStringLiteral("TeamRankList")
                                                 : QStringLiteral("DoubleRankList");
    if (loosers)
        name += QStringLiteral("Loosers");
    return name;
}
