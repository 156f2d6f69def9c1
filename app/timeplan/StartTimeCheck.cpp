/*
 * Decides whether one game may start at a given time, by reading it and its related games from the
 * document's database. CheckText parses typed text and hands the time to Check, which loads the
 * game and tests the competition's start, the games before it, the games after it and its
 * participants' other entries. The tests run in that order and stop at the first failure, so at
 * most one message is shown. A refusal with a reason goes through refuse, which keeps its id and
 * text for the caller.
 */
#include "timeplan/StartTimeCheck.h"

#include "stringids/timeplan.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

namespace zor::timeplan {

namespace {

QString idText(long id)
{
    return QString::number(id);
}

bool hasResult(CMatches2Set& g)
{
    return !g.IsFieldNull(&g.m_ResultWon) && !g.IsFieldNull(&g.m_ResultLost);
}

// An open side can be stored as Null or as 0, so both are tested.
bool sideMissing(CMatches2Set& g)
{
    return g.IsFieldNull(&g.m_RefID1) || g.IsFieldNull(&g.m_RefID2) || g.m_RefID1 == 0 || g.m_RefID2 == 0;
}

// A Swiss pairing without either side, in the slot after the last full pair: with 9 participants
// that is 9 / 2 + 1 = match 5.
bool isSwissByeGame(CMatches2Set& g)
{
    return g.m_PlayMode == PLAY_MODE_SWISS && (g.IsFieldNull(&g.m_RefID1) || g.m_RefID1 == 0) &&
           (g.IsFieldNull(&g.m_RefID2) || g.m_RefID2 == 0) && g.m_MatchNum == g.m_ParticipCnt / 2 + 1;
}

// The member must be g's own, passed by reference: IsFieldNull recognises a field by its address,
// so a copy would not do. Null becomes 0, which callers read as no reference.
long refOf(CMatches2Set& g, long& member)
{
    return g.IsFieldNull(&member) ? 0 : member;
}

}  // namespace

// The result is false in every case so that a check can end with this call. The id and text are
// kept even when quiet suppresses the box.
bool CStartTimeCheck::refuse(unsigned id, const QString& text, bool quiet)
{
    m_message = id;
    m_text = text;
    if (!quiet)
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CStartTimeCheck::CheckText(long gameId, const QString& text, bool quiet)
{
    QString typed = text.trimmed();
    if (typed.isEmpty())
        return true;
    const COleDateTime time = m_doc->ParseStartTime(typed);
    if (time.GetStatus() != COleDateTime::valid) {
        m_message = 0;
        m_text.clear();
        return false;
    }
    return Check(gameId, time, quiet);
}

bool CStartTimeCheck::Check(long gameId, const COleDateTime& time, bool quiet)
{
    m_message = 0;
    m_text.clear();
    // Tested before the game is looked up, so an empty time passes whatever gameId is.
    if (time.GetStatus() != COleDateTime::valid)
        return true;
    if (gameId <= 0 || !m_doc)
        return false;
    CMatches2Set game(m_doc, m_doc->GetDatabase());
    game.m_strFilter = QStringLiteral("ID = %1").arg(gameId);
    game.Open();
    if (game.IsEOF())
        return false;

    CCompetitionsSet comp(m_doc, m_doc->GetDatabase());
    comp.m_strFilter = QStringLiteral("ID = %1").arg(game.m_CompID);
    comp.Open();
    // A start equal to the competition's is allowed. The test is skipped when the competition has
    // no row or no valid start date.
    if (!comp.IsEOF() && !comp.IsFieldNull(&comp.m_StartDate) && comp.m_StartDate.GetStatus() == COleDateTime::valid &&
        time < comp.m_StartDate)
        return refuse(IDS_TP_BEFORE_COMP_START,
                      zor::FormatString(IDS_TP_BEFORE_COMP_START, m_doc->FormatStartTime(comp.m_StartDate)), quiet);
    return checkEarlier(game, time, quiet) && checkLater(game, time, quiet) && checkParticipants(game, time, quiet);
}

// Finds the games this one depends on and demands a start strictly before time. In the elimination
// modes these are the games whose winner or loser link points here; otherwise they are the games
// of the preceding round in the same SubCompID.
bool CStartTimeCheck::checkEarlier(CMatches2Set& game, const COleDateTime& time, bool quiet)
{
    const bool elimination = game.m_PlayMode == PLAY_MODE_KO || game.m_PlayMode == PLAY_MODE_DOUBLE_KO;
    // Outside plain KO a round 1 game passes without a query; a KO game is looked up by its links
    // in whatever round.
    if (game.m_Round == 1 && game.m_PlayMode != PLAY_MODE_KO)
        return true;
    QString filter;
    if (elimination) {
        filter = QStringLiteral("CompID = %1 And (WinnerMatchID = %2 Or LooserMatchID = %2)")
                     .arg(idText(game.m_CompID), idText(game.m_ID));
    } else {
        filter = QStringLiteral("SubCompID = %1 And Round = %2 And OnlyForClickTT = No And ResultTakenOver = No")
                     .arg(idText(game.m_SubCompID), QString::number(game.m_Round - 1));
        // Known sides narrow the search to their own games of that round. With neither known the
        // filter stays at the whole round, so all its games are tested.
        const long a = refOf(game, game.m_RefID1);
        const long b = refOf(game, game.m_RefID2);
        if (a && b)
            filter += QStringLiteral(" And (RefID1 = %1 Or RefID2 = %1 Or RefID1 = %2 Or RefID2 = %2)")
                          .arg(idText(a), idText(b));
        else if (a || b)
            filter += QStringLiteral(" And (RefID1 = %1 Or RefID2 = %1)").arg(idText(a ? a : b));
    }
    CMatches2Set earlier(m_doc, m_doc->GetDatabase());
    earlier.m_strFilter = filter;
    earlier.m_strSort = QStringLiteral("ID");
    earlier.Open();
    for (; !earlier.IsEOF(); earlier.MoveNext()) {
        if (earlier.m_ID == game.m_ID)
            continue;
        if (!earlier.IsFieldNull(&earlier.m_StartTime) && earlier.m_StartTime.GetStatus() == COleDateTime::valid) {
            // An equal time is refused too: with a predecessor at 10:00, 10:00 fails and 10:01
            // passes.
            if (!(time > earlier.m_StartTime))
                return refuse(IDS_TP_EARLIER_NOT_BEFORE,
                              zor::FormatString(IDS_TP_EARLIER_NOT_BEFORE, m_doc->FormatStartTime(earlier.m_StartTime)),
                              quiet);
            continue;
        }
        // An untimed predecessor is tolerated only as a Swiss bye, or when it already has a result
        // although a side is missing.
        if (isSwissByeGame(earlier) || (hasResult(earlier) && sideMissing(earlier)))
            continue;
        return refuse(IDS_TP_EARLIER_UNTIMED, zor::LoadString(IDS_TP_EARLIER_UNTIMED), quiet);
    }
    return true;
}

// Counterpart of checkEarlier for the games that follow. Games without a start time are passed
// over here, so a plan can be filled from the first round onwards.
bool CStartTimeCheck::checkLater(CMatches2Set& game, const COleDateTime& time, bool quiet)
{
    QString filter;
    if (game.m_PlayMode == PLAY_MODE_KO || game.m_PlayMode == PLAY_MODE_DOUBLE_KO) {
        const long w = refOf(game, game.m_WinnerMatchID);
        const long l = refOf(game, game.m_LooserMatchID);
        if (!w && !l)
            return true;
        filter = QStringLiteral("CompID = %1 And ").arg(game.m_CompID);
        filter += w && l ? QStringLiteral("(ID = %1 Or ID = %2)").arg(idText(w), idText(l))
                         : QStringLiteral("ID = %1").arg(idText(w ? w : l));
    } else {
        filter = QStringLiteral("SubCompID = %1 And Round = %2 And (RefID1 = %3 Or RefID2 = %3 Or RefID1 = %4 Or "
                                "RefID2 = %4)")
                     .arg(idText(game.m_SubCompID), QString::number(game.m_Round + 1),
                          idText(refOf(game, game.m_RefID1)), idText(refOf(game, game.m_RefID2)));
    }
    CMatches2Set later(m_doc, m_doc->GetDatabase());
    later.m_strFilter = filter;
    later.Open();
    for (; !later.IsEOF(); later.MoveNext()) {
        if (later.IsFieldNull(&later.m_StartTime) || later.m_StartTime.GetStatus() != COleDateTime::valid)
            continue;
        if (!(time < later.m_StartTime))
            return refuse(IDS_TP_LATER_NOT_AFTER,
                          zor::FormatString(IDS_TP_LATER_NOT_AFTER, m_doc->FormatStartTime(later.m_StartTime)), quiet);
    }
    return true;
}

QString CStartTimeCheck::personText(long partId)
{
    if (m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM) {
        CTeamsSet team(m_doc, m_doc->GetDatabase());
        team.m_strFilter = QStringLiteral("ID = %1").arg(partId);
        team.Open();
        return team.IsEOF() ? QString() : team.m_Name;
    }
    CPersonsSet person(m_doc, m_doc->GetDatabase());
    person.m_strFilter = QStringLiteral("ID = %1").arg(partId);
    person.Open();
    return person.IsEOF() ? QString() : person.m_PreName + QLatin1Char(' ') + person.m_Name;
}

// Goes from each side's entry to its one or two participants, from there to their entries under
// other SubCompIDs, and then to the timed games of those entries. Games under the same SubCompID
// are not compared here.
bool CStartTimeCheck::checkParticipants(CMatches2Set& game, const COleDateTime& time, bool quiet)
{
    for (long ref : {refOf(game, game.m_RefID1), refOf(game, game.m_RefID2)}) {
        if (!ref)
            continue;
        CCompParticipantsSet side(m_doc, m_doc->GetDatabase());
        side.m_strFilter = QStringLiteral("ID = %1").arg(ref);
        side.Open();
        if (side.IsEOF())
            continue;
        const long p1 = side.IsFieldNull(&side.m_PartID1) ? 0 : side.m_PartID1;
        const long p2 = side.IsFieldNull(&side.m_PartID2) ? 0 : side.m_PartID2;
        const QString sideName = side.m_Name;
        for (long person : {p1, p2}) {
            if (!person)
                continue;
            CCompParticipantsSet rows(m_doc, m_doc->GetDatabase());
            rows.m_strFilter = QStringLiteral("(PartID1 = %1 Or PartID2 = %1) And SubCompID <> %2")
                                   .arg(idText(person), idText(game.m_SubCompID));
            rows.Open();
            for (; !rows.IsEOF(); rows.MoveNext()) {
                CMatches2Set other(m_doc, m_doc->GetDatabase());
                other.m_strFilter =
                    QStringLiteral("(RefID1 = %1 Or RefID2 = %1) And ID <> %2 And StartTime Is Not Null")
                        .arg(idText(rows.m_ID), idText(game.m_ID));
                other.Open();
                for (; !other.IsEOF(); other.MoveNext()) {
                    // Only the identical time value clashes; a game elsewhere one minute earlier
                    // or later passes.
                    if (double(other.m_StartTime) != double(time))
                        continue;
                    QString name = personText(person);
                    // A person's text holds at least the blank between the two names, so it is
                    // trimmed before it counts as empty.
                    if (name.trimmed().isEmpty())
                        name = sideName;
                    return refuse(IDS_TP_SAME_TIME_ELSEWHERE, zor::FormatString(IDS_TP_SAME_TIME_ELSEWHERE, name),
                                  quiet);
                }
            }
        }
    }
    return true;
}

}  // namespace zor::timeplan
