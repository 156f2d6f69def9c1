// Splitting a competition that several classes played as one group into one
// competition per class: persons, entries and the games between two entrants
// of the same class are copied into the targets.

#include "progress/MatchesAdminEx.h"

#include "dao/DaoTransaction.h"
#include "dao/JetSql.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/progress.h"

#include <QMap>
#include <QSet>

#include <optional>
#include <vector>

using namespace zor::matchadmin;

namespace {

// Rating limits of a class without its own.
constexpr long kTTRNoMin = 0;
// Together with the lower default this admits 0 to 9999, both included.
constexpr long kTTRNoMax = 9999;

// One target competition with the limits of its class. ReadTargets fills the limits,
// MakeTargetGroups the group, and CopyEntrant advances the counter.
struct Target
{
    long comp = 0;
    long classID = 0;
    // An empty optional means that the class has no bound on that side.
    std::optional<COleDateTime> lower, upper;
    long ttrMin = kTTRNoMin;
    long ttrMax = kTTRNoMax;
    long subComp = 0;
    // The last position given out in the group; only present entrants raise it.
    int counter = 0;
};

// An invalid date is treated like a missing one: a class loses that bound, and a person is left
// out of a split by birth date.
bool ValidDate(const COleDateTime& d)
{
    return d.GetStatus() == COleDateTime::valid;
}

// The target whose class takes the value with both its bounds; among several,
// the narrowest (the latest lower bound, then the earliest upper bound). -1 when none fits.
int ChooseByBirthDate(const std::vector<Target>& targets, const COleDateTime& birth)
{
    int best = -1;
    for (int i = 0; i < int(targets.size()); ++i) {
        const Target& t = targets[size_t(i)];
        // Only a bound that exists can exclude, so a class without dates accepts every birth date.
        if ((t.lower && birth < *t.lower) || (t.upper && *t.upper < birth))
            continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const Target& b = targets[size_t(best)];
        // A class with a lower bound counts as narrower than one without.
        const bool laterLower = t.lower && (!b.lower || *b.lower < *t.lower);
        // True when both classes lack a lower bound or both have the same one. Comparing has_value
        // first ensures that an empty optional is not dereferenced. If the upper bounds tie as
        // well, the earlier target is kept.
        const bool sameLower = (t.lower.has_value() == b.lower.has_value()) && (!t.lower || *t.lower == *b.lower);
        const bool earlierUpper = t.upper && (!b.upper || *t.upper < *b.upper);
        if (laterLower || (sameLower && earlierUpper))
            best = i;
    }
    return best;
}

// Both limits are inclusive. Among fitting classes the highest minimum wins, then the lowest
// maximum. With ranges 0-9999, 1000-1400 and 1000-1200, a value of 1100 moves from the first to
// the second and ends at the third, while 1300 stays with the second. Returns -1 when none fits.
int ChooseByTTR(const std::vector<Target>& targets, long value)
{
    int best = -1;
    for (int i = 0; i < int(targets.size()); ++i) {
        const Target& t = targets[size_t(i)];
        if (value < t.ttrMin || value > t.ttrMax)
            continue;
        if (best < 0 || t.ttrMin > targets[size_t(best)].ttrMin ||
            (t.ttrMin == targets[size_t(best)].ttrMin && t.ttrMax < targets[size_t(best)].ttrMax))
            best = i;
    }
    return best;
}

// Ties a source entry and its person to a target. The target is an index into SplitRun::targets,
// not a competition identifier, so that vector must not be reordered once the entrants are read.
struct Entrant
{
    long entry = 0;
    long person = 0;
    int target = -1;
};

// What the steps of a split share: the document, the targets and where each
// entrant went.
struct SplitRun
{
    // Borrowed pointers: the run neither creates nor frees the document or the database.
    CZorDocument* doc = nullptr;
    CDaoDatabase* db = nullptr;
    std::vector<Target> targets;
    QMap<long, long> mapped;       // source entry -> target entry (present entrants)
    QMap<long, long> mappedGroup;  // target entry -> its group
};

// The target competitions with the bounds of their classes; false when a
// competition or its class is missing.
bool ReadTargets(SplitRun& run, const QList<long>& targetIDs)
{
    // The targets keep the order of targetIDs, which settles ties between classes with equal
    // limits. After a false return the list may be partly filled and must not be used.
    for (long id : targetIDs) {
        CCompetitionsSet t(run.doc, run.db);
        OpenWhere(t, IdCriteria(id));
        if (t.IsEOF())
            return false;
        CClassesSet c(run.doc, run.db);
        OpenWhere(c, IdCriteria(ValueOr(t, t.m_ClassID)));
        if (c.IsEOF())
            return false;
        Target target;
        target.comp = id;
        target.classID = c.m_ID;
        if (!c.IsFieldNull(&c.m_LowerDate) && ValidDate(c.m_LowerDate))
            target.lower = c.m_LowerDate;
        if (!c.IsFieldNull(&c.m_UpperDate) && ValidDate(c.m_UpperDate))
            target.upper = c.m_UpperDate;
        // A null limit falls back to the open end of the range, so ChooseByTTR needs no null
        // check.
        target.ttrMin = ValueOr(c, c.m_TTRMin, kTTRNoMin);
        target.ttrMax = ValueOr(c, c.m_TTRMax, kTTRNoMax);
        run.targets.push_back(target);
    }
    return true;
}

// The entrants of the competition (by position) that fit a target.
std::vector<Entrant> ReadEntrants(const SplitRun& run, long comp, bool byTTR)
{
    std::vector<Entrant> entrants;
    CCompParticipantsSet entries(run.doc, run.db);
    // The order by position carries through to CopyEntrant, which numbers the entrants of each
    // target in the order they arrive.
    OpenWhere(entries, QStringLiteral("CompID = %1").arg(comp), QStringLiteral("Position"));
    for (; !entries.IsEOF(); entries.MoveNext()) {
        CParticipantsSet person(run.doc, run.db);
        OpenWhere(person, IdCriteria(ValueOr(entries, entries.m_PartID1)));
        if (person.IsEOF())
            continue;
        int target = -1;
        if (byTTR) {
            // A missing rating does not leave a person out: the fallback of ValueOr is tried
            // against the ranges. A missing birth date does, as the other branch shows.
            target = ChooseByTTR(run.targets, ValueOr(person, person.m_TTRValue));
        } else {
            if (person.IsFieldNull(&person.m_BirthDate) || !ValidDate(person.m_BirthDate))
                continue;
            target = ChooseByBirthDate(run.targets, person.m_BirthDate);
        }
        // Somebody who fits no class is simply not listed, and so stays in the source competition
        // only.
        if (target >= 0)
            entrants.push_back({entries.m_ID, person.m_ID, target});
    }
    return entrants;
}

// A group per target, named and numbered as the source's; false when one cannot be edited.
bool MakeTargetGroups(SplitRun& run, const CSubCompetitionsSet& sourceSub)
{
    // Works on references, because the group's identifier has to be kept in the target for the
    // entries, counts, games and standings that follow.
    for (Target& t : run.targets) {
        CSubCompetitionsSet sub(run.doc, run.db);
        OpenWhere(sub, QStringLiteral("CompID = %1").arg(t.comp));
        // A group that already exists in the target is reused, so splitting into the same targets
        // again does not add a second one.
        if (sub.IsEOF()) {
            const long id = sub.GetNextKeyID();
            sub.AddNew();
            sub.SetValue(sub.m_ID, id);
        } else if (!EditRow(sub)) {
            // The caller then leaves without committing, which also takes back the groups written
            // for earlier targets.
            return false;
        }
        // Holds the key just assigned for a new row and the stored key for an existing one.
        t.subComp = sub.m_ID;
        sub.SetValue(sub.m_CompID, t.comp);
        sub.SetValue(sub.m_Name, sourceSub.m_Name);
        sub.SetValue(sub.m_GroupNum, sourceSub.m_GroupNum);
        sub.Update();
    }
    return true;
}

// The person under the target's class (found by name, club and class, or
// added); 0 when the found row cannot be edited.
long CopyPerson(const SplitRun& run, const CParticipantsSet& person, long classID)
{
    CParticipantsSet copy(run.doc, run.db);
    // The class is part of the search, so the person's row under another class is not taken for
    // the copy. The names stand inside quoted literals and therefore go through CriteriaText.
    // Filling all four places in one arg call keeps a percent sign in a name from being read as a
    // placeholder.
    OpenWhere(copy, QStringLiteral("Name = '%1' And PreName = '%2' And ClubID = %3 And ClassID = %4")
                        .arg(zor::dao::CriteriaText(person.m_Name), zor::dao::CriteriaText(person.m_PreName),
                             QString::number(ValueOr(person, person.m_ClubID)), QString::number(classID)));
    if (copy.IsEOF()) {
        const long id = copy.GetNextKeyID();
        copy.AddNew();
        copy.SetValue(copy.m_ID, id);
    } else if (!EditRow(copy)) {
        return 0;
    }
    const long copyID = copy.m_ID;
    copy.SetValue(copy.m_Name, person.m_Name);
    copy.SetValue(copy.m_PreName, person.m_PreName);
    // Fields that may be null are copied with their null state, so an unknown birth date, club or
    // rating does not turn into a real value.
    CopyValueOrNull(copy, copy.m_BirthDate, person, person.m_BirthDate);
    CopyValueOrNull(copy, copy.m_ClubID, person, person.m_ClubID);
    copy.SetValue(copy.m_Announced, person.m_Announced);
    copy.SetValue(copy.m_Present, person.m_Present);
    CopyValueOrNull(copy, copy.m_TTRValue, person, person.m_TTRValue);
    copy.SetValue(copy.m_LicenseNum, person.m_LicenseNum);
    copy.SetValue(copy.m_ClassID, classID);
    copy.SetValue(copy.m_Paid, person.m_Paid);
    copy.SetValue(copy.m_StartNum, person.m_StartNum);
    copy.SetValue(copy.m_Sex, person.m_Sex);
    copy.SetValue(copy.m_TextField, person.m_TextField);
    copy.Update();
    return copyID;
}

// The entrant's person and entry in its target; a present entrant gets the
// target's group and the next position there.
void CopyEntrant(SplitRun& run, const Entrant& e)
{
    // Must be a reference: the counter raised below has to last until the next entrant of this
    // target.
    Target& t = run.targets[size_t(e.target)];
    CParticipantsSet person(run.doc, run.db);
    OpenWhere(person, IdCriteria(e.person));
    CCompParticipantsSet entry(run.doc, run.db);
    OpenWhere(entry, IdCriteria(e.entry));
    if (person.IsEOF() || entry.IsEOF())
        return;
    // The person comes first, since the entry refers to the copy through PartID1.
    const long copyID = CopyPerson(run, person, t.classID);
    // Without a copy of the person the entrant is passed over and the split goes on. As nothing is
    // put into the mapping, no game of this entrant is copied either.
    if (copyID == 0)
        return;

    CCompParticipantsSet target(run.doc, run.db);
    // Only an entry without a second person matches, so a doubles entry of the same person is not
    // overwritten.
    OpenWhere(target, QStringLiteral("PartID1 = %1 And PartID2 Is Null And CompID = %2")
                          .arg(QString::number(copyID), QString::number(t.comp)));
    if (target.IsEOF()) {
        const long id = target.GetNextKeyID();
        target.AddNew();
        target.SetValue(target.m_ID, id);
    } else if (!EditRow(target)) {
        return;
    }
    const long targetID = target.m_ID;
    target.SetValue(target.m_PartID1, copyID);
    target.SetValue(target.m_Name, entry.m_Name);
    CopyValueOrNull(target, target.m_TTRValue, entry, entry.m_TTRValue);
    target.SetValue(target.m_Present, entry.m_Present);
    target.SetValue(target.m_CompID, t.comp);
    // Present entrants at source positions 1, 4 and 6 that go to the same target get 1, 2 and 3
    // there. An absent one keeps an entry without group or position and stays out of the mapping,
    // so games against him are not copied.
    if (entry.m_Present) {
        target.SetValue(target.m_SubCompID, t.subComp);
        target.SetValue(target.m_Position, short(++t.counter));
        run.mapped.insert(e.entry, targetID);
        run.mappedGroup.insert(targetID, t.subComp);
    } else {
        target.SetNull(target.m_SubCompID);
        target.SetNull(target.m_Position);
    }
    target.Update();
}

// Counts and status of every target competition and its group, the group
// count and status as the source's.
void StoreTargetCounts(const SplitRun& run, const CCompetitionsSet& source, const CSubCompetitionsSet& sourceSub)
{
    // A flag and a value rather than std::optional<short>, which GCC takes for
    // maybe-uninitialized once SetValue is inlined.
    const bool statusNull = sourceSub.IsFieldNull(&sourceSub.m_Status);
    // Zero is only a filler here; where the source status is null, the targets get null as well.
    const short status = statusNull ? short(0) : sourceSub.m_Status;
    for (const Target& t : run.targets) {
        short n = 0;
        {
            CCompParticipantsSet count(run.doc, run.db);
            // Counted from the stored entries, so entries that were in the target before the split
            // are included. This has to run after the entrants have been copied.
            OpenWhere(count, QStringLiteral("CompID = %1 And Present = Yes And OnWaitingList = No").arg(t.comp));
            for (; !count.IsEOF(); count.MoveNext())
                ++n;
        }
        CCompetitionsSet c(run.doc, run.db);
        OpenWhere(c, IdCriteria(t.comp));
        if (!c.IsEOF() && EditRow(c)) {
            CopyValueOrNull(c, c.m_GroupCnt, source, source.m_GroupCnt);
            c.SetValue(c.m_ParticipCnt, n);
            if (!statusNull)
                c.SetValue(c.m_Status, status);
            else
                c.SetNull(c.m_Status);
            c.Update();
        }
        CSubCompetitionsSet sub(run.doc, run.db);
        OpenWhere(sub, IdCriteria(t.subComp));
        if (!sub.IsEOF() && EditRow(sub)) {
            sub.SetValue(sub.m_ParticipCnt, n);
            // Everyone counted as a participant is counted as a winner too, so no one in the group
            // is cut off.
            sub.SetValue(sub.m_WinnerCnt, n);
            if (!statusNull)
                sub.SetValue(sub.m_Status, status);
            else
                sub.SetNull(sub.m_Status);
            sub.Update();
        }
    }
}

// Games between two entrants of the same target: a game against someone who
// stayed behind or went elsewhere is not copied.
void CopyGames(const SplitRun& run, long sourceSubID)
{
    // These fields belong to the copy and are set or left alone separately. The rest are copied by
    // name, so a column added to the table later is carried over without a change here.
    static const QSet<QString> kOwnFields{QStringLiteral("ID"), QStringLiteral("SubCompID"), QStringLiteral("RefID1"),
                                          QStringLiteral("RefID2"), QStringLiteral("OnlyForTourney")};
    // The identifiers are collected first, because the copies go into the same table that is being
    // read.
    std::vector<long> gameIDs;
    {
        CMatchesSet games(run.doc, run.db);
        OpenWhere(games, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(sourceSubID),
                  QStringLiteral("Round Asc, MatchNum Asc"));
        for (; !games.IsEOF(); games.MoveNext())
            gameIDs.push_back(games.m_ID);
    }
    for (long gameID : gameIDs) {
        CMatchesSet game(run.doc, run.db);
        OpenWhere(game, IdCriteria(gameID));
        if (game.IsEOF())
            continue;
        // An entry missing from the mapping yields 0, and the game is skipped. Say 11 and 12
        // became 201 and 202 in group 31, and 13 became 203 in group 32: the game 11-12 is copied
        // as 201-202, while 11-13 is not.
        const long ref1 = run.mapped.value(ValueOr(game, game.m_RefID1));
        const long ref2 = run.mapped.value(ValueOr(game, game.m_RefID2));
        if (ref1 <= 0 || ref2 <= 0 || run.mappedGroup.value(ref1) != run.mappedGroup.value(ref2))
            continue;
        const long sub = run.mappedGroup.value(ref1);
        CMatchesSet copy(run.doc, run.db);
        // An existing game with the same sides in the same group is overwritten rather than
        // doubled. The order of the sides matters: 202-201 is not found when looking for 201-202.
        OpenWhere(copy, QStringLiteral("RefID1 = %1 And RefID2 = %2 And SubCompID = %3")
                            .arg(QString::number(ref1), QString::number(ref2), QString::number(sub)));
        if (copy.IsEOF()) {
            const long id = copy.GetNextKeyID();
            copy.AddNew();
            copy.SetValue(copy.m_ID, id);
        } else if (!EditRow(copy)) {
            continue;
        }
        for (short i = 0; i < game.GetFieldCount(); ++i) {
            CDaoFieldInfo info;
            game.GetFieldInfo(i, info);
            if (kOwnFields.contains(info.m_strName))
                continue;
            const COleVariant value = game.GetFieldValue(i);
            // Empty values are written as null explicitly, so a reused row does not keep an old
            // value where the source has none.
            if (value.IsNullOrEmpty())
                copy.SetFieldValueNull(info.m_strName);
            else
                copy.SetFieldValue(info.m_strName, value);
        }
        // Only now does the row point to the target's entries and group; the loop above left these
        // fields out.
        copy.SetValue(copy.m_RefID1, ref1);
        copy.SetValue(copy.m_RefID2, ref2);
        copy.SetValue(copy.m_SubCompID, sub);
        copy.SetValue(copy.m_OnlyForTourney, 1);
        copy.Update();
    }
}

}  // namespace

// Reads the whole plan first and then writes everything in one transaction, so a refusal leaves
// the targets unchanged. Team tournaments are refused. The source competition itself is only read.
CMatchesAdminEx::SplitOutcome CMatchesAdminEx::SplitCompetition(long comp, bool byTTR, const QList<long>& targetIDs,
                                                                int* entrantCount)
{
    // Stays 0 on every outcome but Split.
    if (entrantCount)
        *entrantCount = 0;
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase() || doc->GetTourneyKind() == TOURNEY_KIND_TEAM)
        return SplitOutcome::Refused;
    SplitRun run;
    run.doc = doc;
    run.db = doc->GetDatabase();

    // The plan, read before anything is written.
    CCompetitionsSet source(doc, run.db);
    OpenWhere(source, IdCriteria(comp));
    if (source.IsEOF())
        return SplitOutcome::Refused;
    CSubCompetitionsSet sourceSub(doc, run.db);
    // The set stays on the group with the lowest number, which supplies the name, number, status
    // and games for the targets.
    OpenWhere(sourceSub, QStringLiteral("CompID = %1").arg(comp), QStringLiteral("GroupNum"));
    if (sourceSub.IsEOF())
        return SplitOutcome::Refused;
    if (!ReadTargets(run, targetIDs))
        return SplitOutcome::Refused;
    const std::vector<Entrant> entrants = ReadEntrants(run, comp, byTTR);
    if (entrants.empty()) {
        // The message appears before the transaction is opened, so no write lock is held while it
        // waits for an answer.
        AfxMessageBox(zor::LoadString(IDS_SPLIT_NOBODY_FITTED), MB_OK | MB_ICONINFORMATION);
        return SplitOutcome::NobodyFitted;
    }

    CDaoTransaction trans(run.db);
    // The order of the steps matters: entries need the group identifiers, the counts need the
    // stored entries, the games need the mapping, and the standings need the copied games.
    if (!MakeTargetGroups(run, sourceSub))
        return SplitOutcome::Refused;
    for (const Entrant& e : entrants)
        CopyEntrant(run, e);
    StoreTargetCounts(run, source, sourceSub);
    CopyGames(run, sourceSub.m_ID);
    // Standings of every target group.
    for (const Target& t : run.targets)
        CalcSumOfResults(t.subComp, PLAY_MODE_GROUPS, 0);
    trans.Commit();
    // The number of entrants that fitted a class, absent ones included, so it can exceed the
    // number of participants stored with the targets.
    if (entrantCount)
        *entrantCount = int(entrants.size());
    return SplitOutcome::Split;
}
