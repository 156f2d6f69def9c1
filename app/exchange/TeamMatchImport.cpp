#include "exchange/TeamMatchImport.h"

#include "exchange/IndivMatchImport.h"
#include "exchange/TeamXmlFile.h"
#include "exchange/XmlTag.h"

#include "dao/JetSql.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/sets/TeamMatchesSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/exchange-indiv.h"
#include "stringids/exchange-team.h"
#include "strings/StringUtil.h"

#include <QMap>

#include <algorithm>

namespace {

QString tmById(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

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

void tmSetStart(CMatchesSet& set, QString scheduled)
{
    scheduled.replace(u'T', u' ');
    const COleDateTime start = CZorXmlFile::ParseDateTime(scheduled);
    if (!scheduled.isEmpty() && start.GetStatus() == COleDateTime::valid)
        set.SetValue(set.m_StartTime, start);
    else
        set.SetFieldNull(&set.m_StartTime);
}

QString tmFlags(bool onlyForTourney, bool takenOver)
{
    return QStringLiteral(" And OnlyForTourney = %1 And ResultTakenOver = %2")
        .arg(onlyForTourney ? QStringLiteral("Yes") : QStringLiteral("No"),
             takenOver ? QStringLiteral("Yes") : QStringLiteral("No"));
}

}  // namespace

CTeamMatchImport::CTeamMatchImport(CTeamXmlFile& file) : m_file(file) {}

CTeamMatchImport::~CTeamMatchImport() = default;

void CTeamMatchImport::BeginMatches()
{
    m_stages = std::make_unique<CIndivMatchImport>(m_file);
    m_stages->BeginMatches();
    m_comp = m_stages->CurrentCompetition();
    m_teamMatch = 0;
    m_bHasMatches = false;
}

bool CTeamMatchImport::bad(unsigned id, const QByteArray& tag)
{
    AfxMessageBox(zor::FormatString(id, m_file.Text(tag.left(300))), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

int CTeamMatchImport::playMode()
{
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = tmById(m_comp);
    comp.Open();
    return comp.IsEOF() ? -1 : tmValue(comp, comp.m_PlayMode, -1);
}

int CTeamMatchImport::winSets()
{
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = tmById(m_comp);
    comp.Open();
    return comp.IsEOF() ? 3 : tmValue(comp, comp.m_WinSets, 3);
}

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
    if (t.IsCut() || group.isEmpty() || names[0].isEmpty() || names[1].isEmpty() || names[0] == names[1] ||
        !m_comp || gamesA < 0 || gamesB < 0)
        return bad(IDS_XML_BAD_TEAM_MATCH, tag);
    const int nr = tmNumber(t, "nr");
    const bool onlyForTourney = t.Value("only-for-tourney") == "yes";
    const bool takenOver = t.Value("result-taken-over") == "yes";
    const bool onlyForClickTT = t.Value("only-for-click-tt") == "yes";

    if (m_stages->TrackStage(group)) {
        zor::ServiceNotBuilt(QStringLiteral("Import der Mannschaftskämpfe mehrerer Stufen eines Wettbewerbs"));
        return false;
    }
    int round = 0;
    if (!m_stages->ParseMatchGroup(group, round))
        return bad(IDS_XML_BAD_TEAM_MATCH, tag);
    const long sub = m_stages->CurrentSubCompetition();
    const int mode = playMode();
    m_bHasMatches = true;

    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = tmById(m_comp);
    comp.Open();
    long entries[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        CTeamsSet team(doc, doc->GetDatabase());
        team.m_strFilter = QStringLiteral("ClassID = %1 And Name = '%2'")
                               .arg(QString::number(comp.m_ClassID), zor::dao::CriteriaText(names[side]));
        team.Open();
        CCompTeamsSet entry(doc, doc->GetDatabase());
        if (!team.IsEOF()) {
            entry.m_strFilter = QStringLiteral("CompID = %1 And PartID1 = %2").arg(m_comp).arg(team.m_ID);
            entry.Open();
        }
        if (team.IsEOF() || entry.IsEOF()) {
            AfxMessageBox(zor::FormatString(IDS_XML_TEAM_UNKNOWN, names[side], comp.m_Name, m_file.Text(tag.left(300))),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        entries[side] = entry.m_ID;
        if (!entry.m_Present || entry.IsFieldNull(&entry.m_SubCompID) || entry.m_SubCompID != sub)
            EnterSubCompetition(entry.m_ID);
        if (mode == PLAY_MODE_KO || mode == PLAY_MODE_DOUBLE_KO || (mode == PLAY_MODE_SWISS && round == 1))
            PlaceInKoField(entry.m_ID, side == 0, round, nr);
    }

    CTeamMatchesSet match(doc, doc->GetDatabase());
    match.m_strFilter = QStringLiteral("SubCompID = %1 And RefID1 = %2 And RefID2 = %3")
                            .arg(QString::number(sub), QString::number(entries[0]), QString::number(entries[1])) +
                        tmFlags(onlyForTourney, takenOver);
    if (mode == PLAY_MODE_DOUBLE_KO)
        match.m_strFilter += QStringLiteral(" And Round = %1").arg(round);
    match.Open();
    if (match.IsEOF()) {
        const long id = addTeamMatch(sub, round, nr, entries[0], entries[1], -1, -1);
        match.m_strFilter = tmById(id);
        match.Requery();
    }
    match.Edit();
    match.SetValue(match.m_Round, short(round));
    if (nr > 0)
        match.SetValue(match.m_MatchNum, short(nr));
    else
        match.SetFieldNull(&match.m_MatchNum);
    match.SetValue(match.m_ResultWon, short(gamesA));
    match.SetValue(match.m_ResultLost, short(gamesB));
    tmSetPair(match, match.m_SetsWon, match.m_SetsLost, tmNumber(t, "sets-a", -1), tmNumber(t, "sets-b", -1));
    tmSetPair(match, match.m_SetPtsWon, match.m_SetPtsLost, tmNumber(t, "points-a", -1), tmNumber(t, "points-b", -1));
    tmSetStart(match, QString::fromLatin1(t.Value("scheduled")));
    match.m_OnlyForTourney = onlyForTourney ? 1 : 0;
    match.m_OnlyForClickTT = onlyForClickTT ? 1 : 0;
    match.m_ResultTakenOver = takenOver ? 1 : 0;
    match.Update();
    m_teamMatch = match.m_ID;
    if (onlyForTourney && round != 0) {
        CMatchesAdmin admin(doc);
        const long loser = admin.GetLooserID(&match);
        if (loser)
            admin.SetGivenUpFlag(loser, 1);
    }
    return true;
}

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
        comp.m_strFilter = tmById(m_comp);
        comp.Open();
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
        CCompPlayersSet entry(doc, doc->GetDatabase());
        entry.m_strFilter =
            QStringLiteral("CompID = %1 And PlayerID = '%2'").arg(QString::number(m_comp), zor::dao::CriteriaText(id));
        entry.Open();
        if (entry.IsEOF()) {
            CCompetitionsSet comp(doc, doc->GetDatabase());
            comp.m_strFilter = tmById(m_comp);
            comp.Open();
            AfxMessageBox(zor::FormatString(IDS_XML_MATCH_PLAYER_UNKNOWN, id, comp.IsEOF() ? QString() : comp.m_Name,
                                            m_file.Text(tag.left(300))),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        entries[side] = entry.m_ID;
    }
    const bool onlyForTourney = t.Value("only-for-tourney") == "yes";
    const bool takenOver = t.Value("result-taken-over") == "yes";
    CGamesSet game(doc, doc->GetDatabase());
    game.m_strFilter = QStringLiteral("SubCompID = %1 And RefID1 = %2 And RefID2 = %3")
                           .arg(QString::number(sub), QString::number(entries[0]), QString::number(entries[1])) +
                       tmFlags(onlyForTourney, takenOver);
    if (playMode() == PLAY_MODE_DOUBLE_KO)
        game.m_strFilter += QStringLiteral(" And Round = %1").arg(round);
    game.Open();
    if (game.IsEOF()) {
        const long id = game.GetNextKeyID();
        game.AddNew();
        game.m_ID = id;
        game.m_SubCompID = sub;
        game.m_RefID1 = entries[0];
        game.m_RefID2 = entries[1];
        game.SetValue(game.m_Round, short(round));
        game.Update();
        game.m_strFilter = tmById(id);
        game.Requery();
    }
    const int nr = tmNumber(t, "nr");
    game.Edit();
    game.SetValue(game.m_Round, short(round));
    if (nr > 0)
        game.SetValue(game.m_MatchNum, short(nr));
    else
        game.SetFieldNull(&game.m_MatchNum);
    game.SetValue(game.m_ResultWon, short(setsA));
    game.SetValue(game.m_ResultLost, short(setsB));
    short* fields[7][2] = {{&game.m_Set1Won, &game.m_Set1Lost}, {&game.m_Set2Won, &game.m_Set2Lost},
                           {&game.m_Set3Won, &game.m_Set3Lost}, {&game.m_Set4Won, &game.m_Set4Lost},
                           {&game.m_Set5Won, &game.m_Set5Lost}, {&game.m_Set6Won, &game.m_Set6Lost},
                           {&game.m_Set7Won, &game.m_Set7Lost}};
    for (int i = 0; i < 7; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        const int a = tmNumber(t, QByteArray("set-a-" + n).constData());
        const int b = tmNumber(t, QByteArray("set-b-" + n).constData());
        // A set of 0 : 0 was not played.
        tmSetPair(game, *fields[i][0], *fields[i][1], a || b ? a : -1, a || b ? b : -1);
    }
    game.SetValue(game.m_TeamMatchID, m_teamMatch);
    tmSetStart(game, QString::fromLatin1(t.Value("scheduled")));
    game.m_OnlyForTourney = onlyForTourney ? 1 : 0;
    game.m_ResultTakenOver = takenOver ? 1 : 0;
    game.Update();
    return true;
}

long CTeamMatchImport::lineUp(long team, const QList<long>& singles, const QList<QPair<long, long>>& pairs)
{
    CZorDocument* doc = m_file.GetDocument();
    CTeamSelectionsSet set(doc, doc->GetDatabase());
    long* singleFields[6] = {&set.m_Single1_ID, &set.m_Single2_ID, &set.m_Single3_ID,
                             &set.m_Single4_ID, &set.m_Single5_ID, &set.m_Single6_ID};
    long* pairFields[5][2] = {{&set.m_Double1_ID1, &set.m_Double1_ID2}, {&set.m_Double2_ID1, &set.m_Double2_ID2},
                              {&set.m_Double3_ID1, &set.m_Double3_ID2}, {&set.m_Double4_ID1, &set.m_Double4_ID2},
                              {&set.m_Double5_ID1, &set.m_Double5_ID2}};
    QString criteria = QStringLiteral("TeamID = %1").arg(team);
    auto condition = [](const QString& field, long value) {
        return value ? QStringLiteral(" And %1 = %2").arg(field).arg(value) : QStringLiteral(" And %1 Is Null").arg(field);
    };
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

bool CTeamMatchImport::BuildLineUps()
{
    if (!m_teamMatch)
        return true;
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = tmById(m_comp);
    comp.Open();
    const int system = comp.IsEOF() ? -1 : tmValue(comp, comp.m_TeamPlaySystem, -1);
    CMatchesAdmin admin(doc);
    int games = 0;
    int players = 0;
    int doubles = 0;
    int mixed = 0;
    if (!admin.GetNumOfGamesAndPlayers(system, games, players, doubles, mixed) || players + doubles + mixed == 0)
        return true;  // without a play system the games name no positions
    QList<long> singles[2] = {QList<long>(players, 0), QList<long>(players, 0)};
    QList<QPair<long, long>> pairs[2] = {QList<QPair<long, long>>(doubles + mixed, {0, 0}),
                                         QList<QPair<long, long>>(doubles + mixed, {0, 0})};
    CGamesSet game(doc, doc->GetDatabase());
    game.m_strFilter = QStringLiteral("TeamMatchID = %1").arg(m_teamMatch);
    game.Open();
    CCompPlayersSet entry(doc, doc->GetDatabase());
    entry.Open();
    for (; !game.IsEOF(); game.MoveNext()) {
        int kind = 0;
        int positions[2] = {0, 0};
        admin.GetPlayersOfGame(system, 0, tmValue(game, game.m_MatchNum), kind, positions[0], positions[1]);
        const long refs[2] = {tmValue(game, game.m_RefID1), tmValue(game, game.m_RefID2)};
        for (int side = 0; side < 2; ++side) {
            if (!refs[side] || !entry.FindFirst(tmById(refs[side])))
                continue;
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
        if (!refs[side] || !teamEntry.FindFirst(tmById(refs[side])))
            continue;
        const long teamId = teamEntry.m_PartID1;
        selections[side] = lineUp(teamId, singles[side], pairs[side]);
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
    if (team.IsEOF() || team.m_Present)
        return;
    team.Edit();
    team.m_Present = 1;
    team.Update();
}

long CTeamMatchImport::addTeamMatch(long sub, int round, int nr, long a, long b, int won, int lost)
{
    CZorDocument* doc = m_file.GetDocument();
    CTeamMatchesSet match(doc, doc->GetDatabase());
    match.m_strFilter = QStringLiteral("ID = 0");
    match.Open();
    const long id = match.GetNextKeyID();
    match.AddNew();
    match.m_ID = id;
    match.m_SubCompID = sub;
    match.SetValue(match.m_Round, short(round));
    if (nr > 0)
        match.SetValue(match.m_MatchNum, short(nr));
    tmSetNullable(match, match.m_RefID1, a);
    tmSetNullable(match, match.m_RefID2, b);
    if (won >= 0 && lost >= 0) {
        match.SetValue(match.m_ResultWon, short(won));
        match.SetValue(match.m_ResultLost, short(lost));
    }
    match.Update();
    return id;
}

void CTeamMatchImport::PlaceInKoField(long id, bool sideA, int round, int nr)
{
    CZorDocument* doc = m_file.GetDocument();
    CCompTeamsSet entry(doc, doc->GetDatabase());
    entry.m_strFilter = tmById(id);
    entry.Open();
    if (entry.IsEOF() || !entry.IsFieldNull(&entry.m_Position))
        return;
    int position = nr;
    if (round == 1) {
        position = sideA ? 2 * nr - 1 : 2 * nr;
    } else if (round == 2) {
        // Came in with a bye in the first round, which the file does not hold.
        position = sideA ? 4 * nr - 3 : 4 * nr;
        const int sets = winSets();
        addTeamMatch(m_stages->CurrentSubCompetition(), 1, (position + 1) / 2, sideA ? id : 0, sideA ? 0 : id,
                     sideA ? sets : 0, sideA ? 0 : sets);
    }
    entry.Edit();
    entry.SetValue(entry.m_Position, short(position));
    entry.Update();
}

long CTeamMatchImport::sideOfTeamMatch(long sub, bool sideA, int round, int nr)
{
    CZorDocument* doc = m_file.GetDocument();
    CTeamMatchesSet match(doc, doc->GetDatabase());
    match.m_strFilter = QStringLiteral("SubCompID = %1 And Round = %2 And MatchNum = %3")
                            .arg(QString::number(sub), QString::number(round), QString::number(nr));
    match.Open();
    if (match.IsEOF())
        return 0;
    return sideA ? tmValue(match, match.m_RefID1) : tmValue(match, match.m_RefID2);
}

void CTeamMatchImport::completeKoField(CSubCompetitionsSet& sub, int entrants, int& placement)
{
    CZorDocument* doc = m_file.GetDocument();
    const int half = CKoFieldSize::GetKoFieldSize(entrants) / 2;
    const int sets = winSets();
    CTeamMatchesSet first(doc, doc->GetDatabase());
    first.m_strFilter = QStringLiteral("SubCompID = %1 And Round = 1").arg(sub.m_ID);
    first.Open();
    QList<int> present;
    int filled = 0;
    for (; !first.IsEOF(); first.MoveNext()) {
        present << tmValue(first, first.m_MatchNum);
        filled += (first.IsFieldNull(&first.m_RefID1) ? 0 : 1) + (first.IsFieldNull(&first.m_RefID2) ? 0 : 1);
    }
    // The file leaves out byes: the team that came on takes the missing team match.
    for (int k = 1; k <= half; ++k) {
        if (present.contains(k))
            continue;
        const bool odd = k % 2 == 1;
        const long team = sideOfTeamMatch(sub.m_ID, odd, 2, (k + 1) / 2);
        if (!team)
            continue;
        addTeamMatch(sub.m_ID, 1, k, odd ? team : 0, odd ? 0 : team, odd ? sets : 0, odd ? 0 : sets);
        ++filled;
    }
    const int size = entrants > 0 ? entrants : filled;
    const int firstPlace = zor::LeadingNumber(sub.m_Name);
    // Every bracket keeps its size, as the individual file's import does; a main one has no first place.
    sub.SetValue(sub.m_FieldSize, short(CKoFieldSize::GetKoFieldSize(size)));
    if (firstPlace < 2) {
        sub.SetFieldNull(&sub.m_FirstPlace);
    } else {
        sub.SetValue(sub.m_FirstPlace, short(firstPlace));
        if (firstPlace == 5 && placement < 1)
            placement = 1;
        else if (firstPlace > 5)
            placement = placement < 1 ? 3 : 2;
    }
    sub.SetValue(sub.m_ParticipCnt, short(size));
}

void CTeamMatchImport::linkKoMatches(long sub, int mode, int& thirdPlace, int& placement)
{
    CZorDocument* doc = m_file.GetDocument();
    CTeamMatchesSet matches(doc, doc->GetDatabase());
    matches.m_strFilter = QStringLiteral("SubCompID = %1 And Round > 0").arg(sub);
    matches.m_strSort = QStringLiteral("Round Asc, MatchNum Asc");
    matches.Open();
    QMap<QPair<int, int>, long> ids;
    int highest = 0;
    for (; !matches.IsEOF(); matches.MoveNext()) {
        ids.insert({matches.m_Round, tmValue(matches, matches.m_MatchNum)}, matches.m_ID);
        highest = std::max(highest, int(matches.m_Round));
    }
    CTeamMatchesSet target(doc, doc->GetDatabase());
    target.Open();
    auto link = [&](long match, bool winner, long to) {
        if (!target.FindFirst(tmById(match)))
            return;
        target.Edit();
        target.SetValue(winner ? target.m_WinnerMatchID : target.m_LooserMatchID, to);
        target.Update();
    };
    bool stop = false;
    for (int r = 1; r < highest && !stop; ++r) {
        for (int i = 1;; ++i) {
            const long a = ids.value({r, 2 * i - 1});
            const long b = ids.value({r, 2 * i});
            if (!a && !b)
                break;
            const long next = ids.value({r + 1, i});
            if (!next) {
                stop = true;  // the walk ends at the first missing successor
                break;
            }
            for (long m : {a, b}) {
                if (m)
                    link(m, true, next);
            }
        }
    }
    if (mode != PLAY_MODE_KO)
        return;
    const int rounds = highest;
    const long semi1 = ids.value({rounds - 1, 1});
    const long semi2 = ids.value({rounds - 1, 2});
    CTeamMatchesSet third(doc, doc->GetDatabase());
    third.m_strFilter = QStringLiteral("SubCompID = %1 And Round = -1").arg(sub);
    third.Open();
    long thirdMatch = third.IsEOF() ? 0 : third.m_ID;
    if (!thirdMatch && thirdPlace && semi1 && semi2) {
        // Made with the losers known so far and no result.
        CMatchesAdmin admin(doc);
        long losers[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            if (target.FindFirst(tmById(k == 0 ? semi1 : semi2)) && !target.IsFieldNull(&target.m_ResultWon))
                losers[k] = admin.GetLooserID(&target);
        }
        thirdMatch = addTeamMatch(sub, -1, 1, losers[0], losers[1], -1, -1);
    }
    if (!thirdMatch || rounds < 2)
        return;
    for (long semi : {semi1, semi2}) {
        if (semi)
            link(semi, false, thirdMatch);
    }
    thirdPlace = 1;
    if (placement == -1)
        placement = 0;
    else if (placement == 3)
        placement = 4;
}

void CTeamMatchImport::addSwissByes(long sub, int entrants, int& highest)
{
    CZorDocument* doc = m_file.GetDocument();
    CTeamMatchesSet matches(doc, doc->GetDatabase());
    matches.m_strFilter = QStringLiteral("SubCompID = %1").arg(sub);
    matches.Open();
    for (; !matches.IsEOF(); matches.MoveNext())
        highest = std::max(highest, int(matches.m_Round));
    if (entrants % 2 == 0)
        return;
    const int sets = winSets();
    CCompTeamsSet entries(doc, doc->GetDatabase());
    entries.m_strFilter = QStringLiteral("SubCompID = %1").arg(sub);
    entries.Open();
    for (; !entries.IsEOF(); entries.MoveNext()) {
        for (int r = 1; r <= highest; ++r) {
            CTeamMatchesSet played(doc, doc->GetDatabase());
            played.m_strFilter = QStringLiteral("SubCompID = %1 And Round = %2 And (RefID1 = %3 Or RefID2 = %3)")
                                     .arg(QString::number(sub), QString::number(r), QString::number(entries.m_ID));
            played.Open();
            if (!played.IsEOF())
                continue;
            addTeamMatch(sub, r, (entrants + 1) / 2, entries.m_ID, 0, sets, 0);
            break;  // one bye per team
        }
    }
}

bool CTeamMatchImport::StoreMatches()
{
    if (!m_comp || !m_bHasMatches)
        return true;
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = tmById(m_comp);
    comp.Open();
    if (comp.IsEOF())
        return false;
    const int mode = tmValue(comp, comp.m_PlayMode, -1);
    int thirdPlace = comp.m_Match3rdRank ? 1 : 0;
    int placement = -1;
    int groups = 0;
    int highest = 0;
    int total = 0;
    QList<long> subIds;
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID = %1").arg(m_comp);
    subs.Open();
    for (; !subs.IsEOF(); subs.MoveNext()) {
        subIds << subs.m_ID;
        CCompTeamsSet entries(doc, doc->GetDatabase());
        entries.m_strFilter = QStringLiteral("SubCompID = %1").arg(subs.m_ID);
        entries.m_strSort = QStringLiteral("TTRValue Desc");
        entries.Open();
        int n = 0;
        bool swissPlaced = false;
        QList<long> ids;
        for (; !entries.IsEOF(); entries.MoveNext())
            ids << entries.m_ID;
        n = int(ids.size());
        if (mode == PLAY_MODE_GROUPS || (mode == PLAY_MODE_SWISS && !comp.IsFieldNull(&comp.m_NextPlayMode)))
            ++groups;
        for (int k = 0; k < n && (mode == PLAY_MODE_GROUPS || mode == PLAY_MODE_SWISS); ++k) {
            CCompTeamsSet entry(doc, doc->GetDatabase());
            entry.m_strFilter = tmById(ids[k]);
            entry.Open();
            if (mode == PLAY_MODE_SWISS && (swissPlaced || n % 2 == 0 || !entry.IsFieldNull(&entry.m_Position)))
                continue;
            entry.Edit();
            entry.SetValue(entry.m_Position, short(mode == PLAY_MODE_GROUPS ? k + 1 : n));
            entry.Update();
            swissPlaced = mode == PLAY_MODE_SWISS;
        }
        subs.Edit();
        subs.SetValue(subs.m_Status, short(1));
        subs.SetValue(subs.m_ParticipCnt, short(n));
        if (mode == PLAY_MODE_KO)
            completeKoField(subs, n, placement);
        subs.Update();
        if (mode == PLAY_MODE_KO || mode == PLAY_MODE_DOUBLE_KO)
            linkKoMatches(subs.m_ID, mode, thirdPlace, placement);
        if (mode == PLAY_MODE_SWISS)
            addSwissByes(subs.m_ID, n, highest);
        total += n;
    }
    comp.Edit();
    comp.SetValue(comp.m_ParticipCnt, short(total));
    if (mode == PLAY_MODE_GROUPS || (mode == PLAY_MODE_SWISS && groups > 0))
        comp.SetValue(comp.m_GroupCnt, short(groups));
    else
        comp.SetFieldNull(&comp.m_GroupCnt);
    if (mode == PLAY_MODE_SWISS)
        comp.SetValue(comp.m_RoundCnt, short(highest));
    else
        comp.SetFieldNull(&comp.m_RoundCnt);
    if (total > 0)
        comp.SetValue(comp.m_Status, short(1));
    comp.m_Match3rdRank = thirdPlace;
    if (placement >= 0 && comp.IsFieldNull(&comp.m_MatchesForRanks))
        comp.SetValue(comp.m_MatchesForRanks, short(placement));
    comp.SetValue(comp.m_RankOffset, short(0));
    comp.SetValue(comp.m_PrevOffset, short(0));
    comp.Update();
    CMatchesAdmin admin(doc);
    for (long id : std::as_const(subIds))
        admin.CalcSumOfResults(id, mode, 0);
    return true;
}

bool CTeamMatchImport::EndMatches()
{
    if (!m_bHasMatches)
        return true;
    const bool ok = StoreMatches();
    m_bHasMatches = false;
    return ok;
}
