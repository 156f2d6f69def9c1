/*
 * Looks for whatever has already been built on a game's result, so that a delete can be refused
 * with a message naming it. Refusal goes from near to far: the winner's next game, the loser's
 * next game, the next Swiss round, then the stages filled from the placings. The first hit ends
 * the search, so the user hears of one obstacle at a time. PlayedSingles counts the single results
 * that hang on a team match.
 */
#include "games/results/ResultDependents.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "progress/MatchesAdminEx.h"
#include "strings/Sprintf.h"
#include "stringids/matchplanview.h"
#include "stringids/results.h"

using namespace zor::matchadmin;

namespace {

// The format must hold exactly one %ld, since a single long is passed to it.
QString criteria(const char* format, long a)
{
    return zor::Sprintf(QString::fromLatin1(format), a);
}

// The competition IDs of a LooserCompIDList ("12;15;").
QList<long> loserComps(const QString& list)
{
    // "12;;x;15;" gives 12 and 15: empty parts are skipped, and "x" converts to 0, which the test
    // for a positive ID drops.
    QList<long> ids;
    for (const QString& part : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const long id = part.trimmed().toLong(); id > 0)
            ids << id;
    return ids;
}

}  // namespace

QString resultdependents::Refusal(CZorDocument* doc, long gameID)
{
    // An empty string means "no objection", and that is also the answer without a database or when
    // the game is not found.
    if (!doc || !doc->GetDatabase())
        return QString();
    CMatchesExSet game(doc, doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    if (game.IsEOF())
        return QString();
    CMatchesAdminEx admin(doc);
    if (const long next = ValueOr(game, game.m_WinnerMatchID); next > 0 && !admin.CheckNextMatch(next))
        return zor::FormatString(IDS_RESULTS_NEXT_GAME_PLAYED, zor::LoadString(IDS_RESULTS_SIDE_WINNER));
    if (const long next = ValueOr(game, game.m_LooserMatchID); next > 0 && !admin.CheckNextMatch(next))
        return zor::FormatString(IDS_RESULTS_NEXT_GAME_PLAYED, zor::LoadString(IDS_RESULTS_SIDE_LOOSER));
    // Only group and Swiss games go on to the checks for a drawn round and a filled stage.
    const int mode = game.m_PlayMode;
    if (mode != PLAY_MODE_GROUPS && mode != PLAY_MODE_SWISS)
        return QString();
    const long subComp = ValueOr(game, game.m_SubCompID);
    // A game of round 3 is refused once round 4 holds games; a round of 0 or below skips this
    // check.
    if (mode == PLAY_MODE_SWISS && game.m_Round > 0 && !admin.IsRoundEmpty(short(game.m_Round + 1), subComp))
        return zor::FormatString(IDS_MPV_NEXT_SWISS_ROUND_DRAWN, game.m_Name1, game.m_Name2, int(game.m_Round) + 1);
    // A follow-up or loser stage filled from this stage's placings.
    QList<long> followUps;
    {
        CCompetitionsSet comp(doc, doc->GetDatabase());
        OpenWhere(comp, IdCriteria(game.m_CompID));
        if (comp.IsEOF())
            return QString();
        // The regular follow-up goes in before the loser stages, so it is the one named when
        // several are filled.
        if (const long next = ValueOr(comp, comp.m_NextCompID); next > 0)
            followUps << next;
        if (!comp.IsFieldNull(&comp.m_LooserCompIDList))
            followUps << loserComps(comp.m_LooserCompIDList);
    }
    // One entry is enough to count a stage as filled. If its competition row cannot be found, the
    // message shows the ID instead of a name.
    for (long id : std::as_const(followUps)) {
        CCompParticipantsSet entries(doc, doc->GetDatabase());
        OpenWhere(entries, criteria("CompID = %ld", id));
        if (entries.IsEOF())
            continue;
        CCompetitionsSet comp(doc, doc->GetDatabase());
        OpenWhere(comp, IdCriteria(id));
        return zor::FormatString(IDS_MPV_FOLLOW_UP_FILLED, game.m_Name1, game.m_Name2,
                                 comp.IsEOF() ? QString::number(id) : comp.m_Name);
    }
    return QString();
}

int resultdependents::PlayedSingles(CZorDocument* doc, long teamMatchID)
{
    if (!doc || !doc->GetDatabase() || doc->GetTourneyKind() != TOURNEY_KIND_TEAM)
        return 0;
    int played = 0;
    CGamesSet games(doc, doc->GetDatabase());
    // A single game counts as played once ResultWon holds a value, even 0.
    OpenWhere(games, criteria("TeamMatchID = %ld And ResultWon Is Not Null", teamMatchID));
    for (; !games.IsEOF(); games.MoveNext())
        ++played;
    return played;
}
