/*
 * Stores the team matches of a tournament XML file, the games played in them and the line-ups that
 * follow from those games. ReadTeamMatch finds or adds the team match and keeps its ID in
 * m_teamMatch; ReadMatch then hangs games on that ID, and BuildLineUps reads these stored games
 * back to work out who played at which position. So the calls must come in this order for each
 * team match. Stages, groups and entries are left to a CIndivMatchImport in m_stages, which also
 * does the closing work in StoreMatches and EndMatches.
 */
#include "exchange/TeamMatchImport.h"

#include "exchange/IndivMatchImport.h"
#include "exchange/MatchRecordFields.h"
#include "exchange/TeamXmlFile.h"
#include "exchange/XmlTag.h"

#include "dao/JetSql.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/TeamMatchesSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/exchange-indiv.h"
#include "stringids/exchange-team.h"
#include "strings/StringUtil.h"

#include <algorithm>

namespace {

QString tmById(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

// Reads a nullable field as an int; a null field gives the fallback, so callers can tell null from
// a stored 0 by passing -1.
template <class T> int tmValue(const CDaoRecordset& set, const T& member, int fallback = 0)
{
    return set.IsFieldNull(&member) ? fallback : int(member);
}

// A number attribute; fallback when it is missing or no number.
int tmNumber(const CXmlTag& tag, const char* name, int fallback = 0)
{
    const QByteArray value = tag.Value(name).trimmed();
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok ? n : fallback;
}

// 0 means "no record" in the callers' lists and is stored as null, not as an ID of 0.
void tmSetNullable(CDaoRecordset& set, long& member, long value)
{
    if (value)
        set.SetValue(member, value);
    else
        set.SetFieldNull(&member);
}

// A pair of fields: both values when both are 0 or more, else both null.
void tmSetPair(CDaoRecordset& set, short& won, short& lost, int a, int b)
{
    if (a >= 0 && b >= 0) {
        set.SetValue(won, short(a));
        set.SetValue(lost, short(b));
    } else {
        set.SetFieldNull(&won);
        set.SetFieldNull(&lost);
    }
}

// The file may put a "T" between date and time, which becomes a space before parsing. A missing or
// unreadable time clears the start time, also one stored by an earlier import.
void tmSetStart(CMatchesSet& set, QString scheduled)
{
    scheduled.replace(u'T', u' ');
    const COleDateTime start = CZorXmlFile::ParseDateTime(scheduled);
    if (!scheduled.isEmpty() && start.GetStatus() == COleDateTime::valid)
        set.SetValue(set.m_StartTime, start);
    else
        set.SetFieldNull(&set.m_StartTime);
}

}  // namespace

CTeamMatchImport::CTeamMatchImport(CTeamXmlFile& file) : m_file(file)
{}

// Destroying m_stages needs the complete type CIndivMatchImport, which is included here.
CTeamMatchImport::~CTeamMatchImport() = default;

// Starts with a new stage reader, so nothing of matches read before carries over. With m_teamMatch
// at 0, ReadMatch refuses games until a team match has been read.
void CTeamMatchImport::BeginMatches()
{
    m_stages = std::make_unique<CIndivMatchImport>(m_file);
    m_stages->BeginMatches();
    m_teamMatch = 0;
    m_bHasMatches = false;
}

// Shows the message with at most the first 300 bytes of the tag. The result is false in every
// case, so that a reader can leave with "return bad(...)".
bool CTeamMatchImport::bad(unsigned id, const QByteArray& tag)
{
    AfxMessageBox(zor::FormatString(id, m_file.Text(tag.left(300))), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// The competition is known to the stage reader only; 0 means that reading has not begun or that no
// competition is current.
long CTeamMatchImport::competition() const
{
    return m_stages ? m_stages->CurrentCompetition() : 0;
}

// Read from the database at each call; -1 when the competition is not found or its mode is null.
int CTeamMatchImport::playMode()
{
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = tmById(competition());
    comp.Open();
    return comp.IsEOF() ? -1 : tmValue(comp, comp.m_PlayMode, -1);
}

// Adds the match through a set of its own and returns the new ID, by which ReadTeamMatch loads the
// record again. The filter on ID 0 is there because the set is needed for adding, not for reading.
long CTeamMatchImport::addTeamMatch(long sub, int round, int nr, long a, long b)
{
    CZorDocument* doc = m_file.GetDocument();
    CTeamMatchesSet match(doc, doc->GetDatabase());
    match.m_strFilter = QStringLiteral("ID = 0");
    match.Open();
    const long id = zor::AddMatchBetween(match, sub, round, nr, a, b);
    match.Update();
    return id;
}

// Checks the tag, lets the stage reader follow the group, resolves both team names to entries of
// that stage and then updates the match between them or adds it. False ends with m_teamMatch at 0,
// so no game can be attached to the match before.
bool CTeamMatchImport::ReadTeamMatch(const QByteArray& tag)
{
    if (!m_stages)
        BeginMatches();
    m_teamMatch = 0;
    const CXmlTag t(tag);
    const QString group = m_file.Text(t.Value("group"));
    const QString names[2] = {m_file.Text(t.Value("team-a")), m_file.Text(t.Value("team-b"))};
    const int gamesA = tmNumber(t, "games-a");
    const int gamesB = tmNumber(t, "games-b");
    // Missing game counts read as 0 and are accepted; only negative ones are refused. Two equal
    // team names are refused too, since a match needs two different entries.
    if (t.IsCut() || group.isEmpty() || names[0].isEmpty() || names[1].isEmpty() || names[0] == names[1] ||
        !competition() || gamesA < 0 || gamesB < 0)
        return bad(IDS_XML_BAD_TEAM_MATCH, tag);
    const int nr = tmNumber(t, "nr");
    const bool onlyForTourney = t.Value("only-for-tourney") == "yes";
    const bool takenOver = t.Value("result-taken-over") == "yes";
    const bool onlyForClickTT = t.Value("only-for-click-tt") == "yes";

    bool badGroup = false;
    // badGroup tells the two failures apart: a group that is wrong gets the message here, any
    // other failure is passed on without one.
    if (!m_stages->FollowStage(group, badGroup))
        return badGroup ? bad(IDS_XML_BAD_TEAM_MATCH, tag) : false;
    int round = 0;
    if (!m_stages->ParseMatchGroup(group, round))
        return bad(IDS_XML_BAD_TEAM_MATCH, tag);
    const long sub = m_stages->CurrentSubCompetition();
    const int mode = playMode();
    // From here on EndMatches has a stage to complete.
    m_bHasMatches = true;

    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = tmById(competition());
    comp.Open();
    long entries[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        CTeamsSet team(doc, doc->GetDatabase());
        team.m_strFilter = QStringLiteral("ClassID = %1 And Name = '%2'")
                               .arg(QString::number(comp.m_ClassID), zor::dao::CriteriaText(names[side]));
        // An unknown team gives ID 0 without asking for a stage entry. The entry set is opened
        // only for a real ID, and the test of !id comes first so that IsEOF is not asked of an
        // unopened set.
        team.Open();
        // A team of a later stage is entered there from the stage before.
        const long id = team.IsEOF() ? 0 : m_stages->StageEntry(QStringLiteral("PartID1 = %1").arg(team.m_ID), false);
        CCompTeamsSet entry(doc, doc->GetDatabase());
        entry.m_strFilter = tmById(id);
        if (id)
            entry.Open();
        if (!id || entry.IsEOF()) {
            AfxMessageBox(zor::FormatString(IDS_XML_TEAM_UNKNOWN, names[side], comp.m_Name, m_file.Text(tag.left(300))),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        entries[side] = entry.m_ID;
        // An entry that is absent, without a subcompetition or in another one is moved to the
        // current one. EnterSubCompetition writes through its own set, so the values in entry are
        // old afterwards; only its ID is used from here on.
        if (!entry.m_Present || entry.IsFieldNull(&entry.m_SubCompID) || entry.m_SubCompID != sub)
            EnterSubCompetition(entry.m_ID);
        // Both KO modes place the teams in every round, Swiss only in round 1. Side 0 is team-a
        // and takes side A of the field.
        if (mode == PLAY_MODE_KO || mode == PLAY_MODE_DOUBLE_KO || (mode == PLAY_MODE_SWISS && round == 1))
            PlaceInKoField(entry.m_ID, side == 0, round, nr);
    }

    CTeamMatchesSet match(doc, doc->GetDatabase());
    // The search is by stage and entries, so reading the same match again updates it. In a double
    // KO the same two can meet twice, hence the flag and the round.
    match.m_strFilter = zor::MatchBetweenCriteria(sub, entries[0], entries[1], onlyForTourney, takenOver,
                                                  mode == PLAY_MODE_DOUBLE_KO, round);
    match.Open();
    if (match.IsEOF()) {
        // The new record is loaded by its ID into match, so that new and found matches take the
        // same path through Edit and Update below.
        const long id = addTeamMatch(sub, round, nr, entries[0], entries[1]);
        match.m_strFilter = tmById(id);
        match.Requery();
    }
    match.Edit();
    zor::SetMatchRound(match, round, nr, gamesA, gamesB);
    // The fallback -1 marks a missing number: sets-a 3 without sets-b leaves both fields null,
    // while 3 and 0 are stored as they are.
    tmSetPair(match, match.m_SetsWon, match.m_SetsLost, tmNumber(t, "sets-a", -1), tmNumber(t, "sets-b", -1));
    tmSetPair(match, match.m_SetPtsWon, match.m_SetPtsLost, tmNumber(t, "points-a", -1), tmNumber(t, "points-b", -1));
    tmSetStart(match, QString::fromLatin1(t.Value("scheduled")));
    match.m_OnlyForTourney = onlyForTourney ? 1 : 0;
    match.m_OnlyForClickTT = onlyForClickTT ? 1 : 0;
    match.m_ResultTakenOver = takenOver ? 1 : 0;
    match.Update();
    // Set only after the record is written; ReadMatch and BuildLineUps work on this ID.
    m_teamMatch = match.m_ID;
    zor::MarkLoserGivenUp(doc, match, onlyForTourney, round);
    return true;
}

// Stores one game of the team match read last. Unlike ReadTeamMatch it does not follow the group
// to another stage: the group only gives the round, and the stage stays that of the team match.
// Missing set counts read as -1 and are refused.
bool CTeamMatchImport::ReadMatch(const QByteArray& tag)
{
    const CXmlTag t(tag);
    const QByteArray players[2] = {t.Value("player-a"), t.Value("player-b")};
    const int setsA = tmNumber(t, "sets-a", -1);
    const int setsB = tmNumber(t, "sets-b", -1);
    const QString group = m_file.Text(t.Value("group"));
    if (t.IsCut() || !m_teamMatch || group.isEmpty() || players[0].isEmpty() || players[1].isEmpty() ||
        players[0] == players[1] || setsA < 0 || setsB < 0)
        return bad(IDS_XML_BAD_MATCH, tag);
    CZorDocument* doc = m_file.GetDocument();
    {
        CCompetitionsSet comp(doc, doc->GetDatabase());
        comp.m_strFilter = tmById(competition());
        comp.Open();
        // The winner's sets give the competition's number of sets to win: 3 : 1 stores 3 unless it
        // is already there. A result of 0 : 0 says nothing and leaves the value alone.
        const int most = std::max(setsA, setsB);
        if (!comp.IsEOF() && most > 0 && most != tmValue(comp, comp.m_WinSets)) {
            comp.Edit();
            comp.SetValue(comp.m_WinSets, short(most));
            comp.Update();
        }
    }
    int round = 0;
    if (!m_stages->ParseMatchGroup(group, round))
        return bad(IDS_XML_BAD_MATCH, tag);
    const long sub = m_stages->CurrentSubCompetition();
    long entries[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        const QString id = QString::fromUtf8(players[side]);
        // A member of a later stage is entered there from the stage before.
        const long entry = m_stages->PlayerEntry(id);
        if (!entry) {
            CCompetitionsSet comp(doc, doc->GetDatabase());
            comp.m_strFilter = tmById(competition());
            comp.Open();
            AfxMessageBox(zor::FormatString(IDS_XML_MATCH_PLAYER_UNKNOWN, id, comp.IsEOF() ? QString() : comp.m_Name,
                                            m_file.Text(tag.left(300))),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        entries[side] = entry;
    }
    const bool onlyForTourney = t.Value("only-for-tourney") == "yes";
    const bool takenOver = t.Value("result-taken-over") == "yes";
    CGamesSet game(doc, doc->GetDatabase());
    game.m_strFilter = zor::MatchBetweenCriteria(sub, entries[0], entries[1], onlyForTourney, takenOver,
                                                 playMode() == PLAY_MODE_DOUBLE_KO, round);
    game.Open();
    if (game.IsEOF()) {
        // AddNewMatch leaves the record open for the two entries, which must be set before Update.
        // The filter on the new ID then loads it for the common Edit below.
        const long id = zor::AddNewMatch(game, sub, round);
        game.m_RefID1 = entries[0];
        game.m_RefID2 = entries[1];
        game.Update();
        game.m_strFilter = tmById(id);
        game.Requery();
    }
    const int nr = tmNumber(t, "nr");
    game.Edit();
    zor::SetMatchRound(game, round, nr, setsA, setsB);
    const auto fields = zor::MatchSetFields(game);
    // All seven sets are written, so sets no longer in the file are cleared. Missing attributes
    // read as 0 : 0 and become null; 0 : 11 has one number other than 0 and keeps both.
    for (int i = 0; i < 7; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        const int a = tmNumber(t, QByteArray("set-a-" + n).constData());
        const int b = tmNumber(t, QByteArray("set-b-" + n).constData());
        // A set of 0 : 0 was not played.
        tmSetPair(game, *fields[i].first, *fields[i].second, a || b ? a : -1, a || b ? b : -1);
    }
    // BuildLineUps finds the games of the match by this link.
    game.SetValue(game.m_TeamMatchID, m_teamMatch);
    tmSetStart(game, QString::fromLatin1(t.Value("scheduled")));
    game.m_OnlyForTourney = onlyForTourney ? 1 : 0;
    game.m_ResultTakenOver = takenOver ? 1 : 0;
    game.Update();
    return true;
}

// Returns the ID of the team's line-up with these players, adding it only when none matches.
// Entries of singles and pairs are in position order, 0 for an empty position; what exceeds 6
// singles or 5 pairs is not stored.
long CTeamMatchImport::lineUp(long team, const QList<long>& singles, const QList<QPair<long, long>>& pairs)
{
    CZorDocument* doc = m_file.GetDocument();
    CTeamSelectionsSet set(doc, doc->GetDatabase());
    // The addresses of the position fields, so that position i + 1 is reached by index i here and
    // in the criteria.
    long* singleFields[6] = {&set.m_Single1_ID, &set.m_Single2_ID, &set.m_Single3_ID,
                             &set.m_Single4_ID, &set.m_Single5_ID, &set.m_Single6_ID};
    long* pairFields[5][2] = {{&set.m_Double1_ID1, &set.m_Double1_ID2},
                              {&set.m_Double2_ID1, &set.m_Double2_ID2},
                              {&set.m_Double3_ID1, &set.m_Double3_ID2},
                              {&set.m_Double4_ID1, &set.m_Double4_ID2},
                              {&set.m_Double5_ID1, &set.m_Double5_ID2}};
    // Positions given as 0 enter the criteria as well; positions beyond the lists' lengths do not.
    QString criteria = QStringLiteral("TeamID = %1").arg(team);
    const auto condition = &CZorXmlFile::IdCondition;
    for (qsizetype i = 0; i < singles.size() && i < 6; ++i)
        criteria += condition(QStringLiteral("Single%1_ID").arg(i + 1), singles[i]);
    for (qsizetype i = 0; i < pairs.size() && i < 5; ++i) {
        criteria += condition(QStringLiteral("Double%1_ID1").arg(i + 1), pairs[i].first);
        criteria += condition(QStringLiteral("Double%1_ID2").arg(i + 1), pairs[i].second);
    }
    set.m_strFilter = criteria;
    set.Open();
    if (!set.IsEOF())
        return set.m_ID;
    const long id = set.GetNextKeyID();
    set.AddNew();
    set.m_ID = id;
    set.m_TeamID = team;
    // All positions start as null because the lists may be shorter than the table: with 4 singles
    // and 2 pairs, singles 5 and 6 and doubles 3 to 5 stay null.
    for (auto& field : singleFields)
        set.SetFieldNull(field);
    for (auto& pair : pairFields) {
        set.SetFieldNull(pair[0]);
        set.SetFieldNull(pair[1]);
    }
    for (qsizetype i = 0; i < singles.size() && i < 6; ++i)
        tmSetNullable(set, *singleFields[i], singles[i]);
    for (qsizetype i = 0; i < pairs.size() && i < 5; ++i) {
        tmSetNullable(set, *pairFields[i][0], pairs[i].first);
        tmSetNullable(set, *pairFields[i][1], pairs[i].second);
    }
    set.Update();
    return id;
}

// Needs the games of the match stored already, since it reads them from the database. A match for
// which no line-up can be worked out is no error: the result is true there too.
bool CTeamMatchImport::BuildLineUps()
{
    if (!m_teamMatch)
        return true;
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = tmById(competition());
    comp.Open();
    const int system = comp.IsEOF() ? -1 : tmValue(comp, comp.m_TeamPlaySystem, -1);
    CMatchesAdmin admin(doc);
    int games = 0;
    int players = 0;
    int doubles = 0;
    int mixed = 0;
    if (!admin.TeamGames().GetNumOfGamesAndPlayers(system, games, players, doubles, mixed) ||
        players + doubles + mixed == 0)
        return true;  // without a play system the games name no positions
    // One list per side, indexed by position - 1, with 0 where no game names a player. Doubles and
    // mixed share the pairs list.
    QList<long> singles[2] = {QList<long>(players, 0), QList<long>(players, 0)};
    QList<QPair<long, long>> pairs[2] = {QList<QPair<long, long>>(doubles + mixed, {0, 0}),
                                         QList<QPair<long, long>>(doubles + mixed, {0, 0})};
    CGamesSet game(doc, doc->GetDatabase());
    game.m_strFilter = QStringLiteral("TeamMatchID = %1").arg(m_teamMatch);
    game.Open();
    CCompPlayersSet entry(doc, doc->GetDatabase());
    // Opened once without a filter and searched with FindFirst for both sides of each game.
    entry.Open();
    for (; !game.IsEOF(); game.MoveNext()) {
        int kind = 0;
        int positions[2] = {0, 0};
        // The play system and the game's number give its kind and each side's position, counted
        // from 1. For a singles with positions 1 and 2, the first side's player goes to
        // singles[0][0] and the second side's to singles[1][1].
        admin.TeamGames().GetPlayersOfGame(system, 0, tmValue(game, game.m_MatchNum), kind, positions[0], positions[1]);
        const long refs[2] = {tmValue(game, game.m_RefID1), tmValue(game, game.m_RefID2)};
        for (int side = 0; side < 2; ++side) {
            if (!refs[side] || !entry.FindFirst(tmById(refs[side])))
                continue;
            // A position outside the list is passed over. When several games name the same
            // position, the one read last decides.
            const int p = positions[side] - 1;
            if (kind == GAME_KIND_SINGLES && p >= 0 && p < singles[side].size())
                singles[side][p] = entry.m_PartID1;
            else if (kind != GAME_KIND_SINGLES && p >= 0 && p < pairs[side].size())
                pairs[side][p] = {entry.m_PartID1, tmValue(entry, entry.m_PartID2)};
        }
    }
    CTeamMatchesSet match(doc, doc->GetDatabase());
    match.m_strFilter = tmById(m_teamMatch);
    match.Open();
    if (match.IsEOF())
        return true;
    CCompTeamsSet teamEntry(doc, doc->GetDatabase());
    teamEntry.Open();
    CTeamsSet team(doc, doc->GetDatabase());
    team.Open();
    long selections[2] = {0, 0};
    const long refs[2] = {tmValue(match, match.m_RefID1), tmValue(match, match.m_RefID2)};
    for (int side = 0; side < 2; ++side) {
        // A side without a known entry keeps selection 0, which is stored as null in the match
        // below.
        if (!refs[side] || !teamEntry.FindFirst(tmById(refs[side])))
            continue;
        const long teamId = teamEntry.m_PartID1;
        selections[side] = lineUp(teamId, singles[side], pairs[side]);
        // The team's own line-up is set only while it has none, so the first match read supplies
        // it and later ones do not change it. The match itself gets its own line-up in either
        // case.
        if (team.FindFirst(tmById(teamId)) && team.IsFieldNull(&team.m_TeamSelectionID)) {
            team.Edit();
            team.SetValue(team.m_TeamSelectionID, selections[side]);
            team.Update();
        }
    }
    match.Edit();
    tmSetNullable(match, match.m_TeamSelectionID1, selections[0]);
    tmSetNullable(match, match.m_TeamSelectionID2, selections[1]);
    match.Update();
    return true;
}

// Puts the entry into the stage reader's current subcompetition and marks it present, then the
// team behind it. An entry that does not exist is passed over silently.
void CTeamMatchImport::EnterSubCompetition(long id)
{
    CZorDocument* doc = m_file.GetDocument();
    CCompTeamsSet entry(doc, doc->GetDatabase());
    entry.m_strFilter = tmById(id);
    entry.Open();
    if (entry.IsEOF())
        return;
    entry.Edit();
    entry.SetValue(entry.m_SubCompID, m_stages->CurrentSubCompetition());
    entry.m_Present = 1;
    entry.Update();
    CTeamsSet team(doc, doc->GetDatabase());
    team.m_strFilter = tmById(entry.m_PartID1);
    team.Open();
    // A team already marked present needs no further write.
    if (team.IsEOF() || team.m_Present)
        return;
    team.Edit();
    team.m_Present = 1;
    team.Update();
}

void CTeamMatchImport::PlaceInKoField(long id, bool sideA, int round, int nr)
{
    m_stages->PlaceInKoField(id, sideA, round, nr);
}

// Without a stage reader nothing was read, which counts as success.
bool CTeamMatchImport::StoreMatches()
{
    return !m_stages || m_stages->StoreMatches();
}

bool CTeamMatchImport::EndMatches()
{
    if (!m_stages || !m_bHasMatches)
        return true;
    // Cleared before the work, so a second call does nothing until another team match has been
    // read.
    m_bHasMatches = false;
    // Completes the stage read last, then the chain from its first stage.
    return m_stages->EndMatches();
}
