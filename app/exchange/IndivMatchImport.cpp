/*
 * Turns the match tags of an XML file into games, groups, entries and follow-up competitions of
 * the tournament. BeginMatches starts a block on the file's current competition, ReadMatch takes
 * one tag at a time, and EndMatches finishes the last stage and then completes the KO fields along
 * the chain of stages. When the group text of a tag names another stage, the stage so far is
 * stored first and m_comp moves to the next competition. m_stageComps, m_loserIndex and
 * m_stageIndex remember which competition the next stage follows. What is cached about the current
 * stage holds for m_comp alone and must be forgotten whenever m_comp changes.
 */
#include "exchange/IndivMatchImport.h"

#include "exchange/ExchangeHost.h"
#include "exchange/MatchRecordFields.h"
#include "exchange/MatchRowWriter.h"
#include "exchange/XmlMatchGroup.h"
#include "exchange/XmlTag.h"
#include "exchange/ZorXmlFile.h"

#include "dao/DaoTransaction.h"
#include "dao/JetSql.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/exchange-indiv.h"
#include "stringids/progress.h"
#include "strings/Collation.h"
#include "strings/StringUtil.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/names/ClassNames.h"

#include <QMap>

#include <algorithm>

namespace {

QString matchCriteria(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

// Opens set on the record id; false when there is none.
template <class Set> bool matchOpen(Set& set, long id)
{
    set.m_strFilter = matchCriteria(id);
    set.Open();
    return !set.IsEOF();
}

template <class T> bool matchHas(const CDaoRecordset& set, const T& member)
{
    return !set.IsFieldNull(&member);
}

// A null column gives the fallback, so a caller that passes -1 can tell a field that was never set
// from a stored 0.
template <class T> int matchValue(const CDaoRecordset& set, const T& member, int fallback = 0)
{
    return set.IsFieldNull(&member) ? fallback : int(member);
}

int matchNumber(const CXmlTag& tag, const char* name)
{
    return zor::LeadingNumber(QString::fromLatin1(tag.Value(name)));
}

// The place range of a stage or bracket text: the numbers "a-b" after its
// stage word (or at its start); 0 and 0 when it names none.
void matchPlaceRange(const QString& text, int& first, int& last)
{
    const QString word = XmlMatchGroup::StageWord(text);
    const QString rest = word.isEmpty() ? text : text.mid(text.indexOf(word) + word.size()).trimmed();
    first = zor::LeadingNumber(rest);
    const qsizetype dash = rest.indexOf(u'-');
    // "5-8" gives 5 and 8, and "5" alone gives 5 and 0. The dash counts only after a leading
    // number, so the one in "KO-System" is not taken for a range.
    last = first > 0 && dash > 0 ? zor::LeadingNumber(rest.mid(dash + 1)) : 0;
}

}  // namespace

CIndivMatchImport::CIndivMatchImport(CZorXmlFile& file)
    : m_file(file), m_bTeams(file.GetDocument() && file.GetDocument()->GetTourneyKind() == TOURNEY_KIND_TEAM)
{}

CIndivMatchImport::~CIndivMatchImport() = default;

CMatchRowWriter& CIndivMatchImport::rowWriter()
{
    if (!m_rowWriter)
        m_rowWriter = std::make_unique<CMatchRowWriter>(m_file.GetDocument());
    return *m_rowWriter;
}

// Without a current competition m_comp becomes 0, and ReadMatch then refuses each tag of the
// block. m_groupOfName is not cleared here; ParseMatchGroup checks its entries against the
// database again, because m_groupsSeen starts empty.
void CIndivMatchImport::BeginMatches()
{
    m_stageText.clear();
    m_stageIndex = 0;
    m_stageComps.clear();
    m_loserIndex.clear();
    const CCompetitionsSet& comps = *m_file.GetCompetitionsSet();
    m_comp = comps.IsEOF() || comps.IsBOF() ? 0 : comps.m_ID;
    m_sub = 0;
    m_bHasMatches = false;
    m_entryOfPlayer.clear();
    forgetStageFacts();
}

// To be called before m_comp changes. The facts and the stage's groups carry the competition they
// belong to, but m_seated and m_groupsSeen do not and would pass on ids of the old stage.
void CIndivMatchImport::forgetStageFacts()
{
    m_facts = StageFacts();
    m_seated.clear();
    m_groupsSeen.clear();
    m_stageGroups.clear();
    m_stageGroupsOf = 0;
}

// Names that collate alike are one key of m_stageGroups, so a group is found although the file
// writes its name in another case.
bool CIndivMatchImport::CollatedLess::operator()(const QString& a, const QString& b) const
{
    return zor::CollateNoCase(a, b) < 0;
}

// Reads the groups of m_comp once and serves later calls from memory. ParseMatchGroup adds the
// groups it creates itself, otherwise the next tag with the same name would not find them here.
const CIndivMatchImport::StageGroups& CIndivMatchImport::stageGroups()
{
    if (m_stageGroupsOf == m_comp)
        return m_stageGroups;
    m_stageGroups.clear();
    m_stageGroupsOf = m_comp;
    CZorDocument* doc = m_file.GetDocument();
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID = %1").arg(m_comp);
    subs.Open();
    // The first of equal names, as a search by name finds it.
    for (; !subs.IsEOF(); subs.MoveNext())
        if (!subs.IsFieldNull(&subs.m_Name) && !subs.m_Name.isEmpty())
            m_stageGroups.emplace(subs.m_Name, subs.m_ID);
    return m_stageGroups;
}

// Keeps the set count and play mode of m_comp, so that the competition is not opened for each tag.
// Whoever writes one of the two must change m_facts as well, as ReadMatch and ParseMatchGroup do.
// A competition that cannot be opened leaves m_facts.comp at 0, and the next call tries again.
bool CIndivMatchImport::stageFacts()
{
    if (m_facts.comp && m_facts.comp == m_comp)
        return true;
    m_facts = StageFacts();
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    if (!m_comp || !matchOpen(comp, m_comp))
        return false;
    m_facts.comp = m_comp;
    m_facts.winSets = matchValue(comp, comp.m_WinSets);
    m_facts.playMode = matchValue(comp, comp.m_PlayMode, -1);
    return true;
}

// Returns false in every case, so that a caller can show the message and fail in one statement.
// The message quotes at most the first 300 bytes of the tag.
bool CIndivMatchImport::badMatch(const QByteArray& tag)
{
    AfxMessageBox(zor::FormatString(IDS_XML_BAD_MATCH, m_file.Text(tag.left(300))), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// The tag is read and checked in full before the first write. After that the order is fixed:
// FollowStage settles m_comp, ParseMatchGroup settles m_sub and the play mode, and only then can
// the players be found in that competition, seated in that group and the game written.
bool CIndivMatchImport::ReadMatch(const QByteArray& tag)
{
    const CXmlTag t(tag);
    const QString group = m_file.Text(t.Value("group"));
    Side a{t.Value("player-a")};
    Side b{t.Value("player-b")};
    const int setsA = matchNumber(t, "sets-a");
    const int setsB = matchNumber(t, "sets-b");
    // A result of 0:0 passes, but both set counts must be given in the tag. A game of a player
    // against himself is refused, as is a tag met while no competition is current.
    if (t.IsCut() || group.isEmpty() || a.player.isEmpty() || b.player.isEmpty() || a.player == b.player ||
        m_comp == 0 || setsA < 0 || setsB < 0 || !t.Has("sets-a") || !t.Has("sets-b"))
        return badMatch(tag);
    const int nr = matchNumber(t, "nr");
    int sets[7][2];
    for (int i = 0; i < 7; ++i) {
        sets[i][0] = matchNumber(t, QByteArray("set-a-" + QByteArray::number(i + 1)).constData());
        sets[i][1] = matchNumber(t, QByteArray("set-b-" + QByteArray::number(i + 1)).constData());
    }
    const QString scheduled = QString::fromLatin1(t.Value("scheduled")).replace(u'T', u' ');
    const bool onlyForTourney = t.Value("only-for-tourney") == "yes";
    const bool takenOver = t.Value("result-taken-over") == "yes";

    bool badGroup = false;
    // Only a stage that could not be created is reported as a bad match. When storing the stage
    // before fails, badGroup stays false and the import just ends.
    if (!FollowStage(group, badGroup))
        return badGroup ? badMatch(tag) : false;
    CZorDocument* doc = m_file.GetDocument();
    if (!stageFacts())
        return badMatch(tag);
    // The higher set count is taken as the sets needed to win: 3:1 gives 3, while 0:0 leaves the
    // competition as it is. m_facts follows the write, so further games won with 3 sets do not
    // open the competition again.
    const int most = std::max(setsA, setsB);
    if (most >= 1 && most != m_facts.winSets) {
        CCompetitionsSet comp(doc, doc->GetDatabase());
        if (!matchOpen(comp, m_comp))
            return badMatch(tag);
        comp.Edit();
        comp.SetValue(comp.m_WinSets, short(most));
        comp.Update();
        m_facts.winSets = most;
    }
    int round = 0;
    if (!ParseMatchGroup(group, round))
        return badMatch(tag);
    const int mode = m_facts.playMode;
    for (Side* side : {&a, &b}) {
        if (!findEntry(*side, tag))
            return false;
        // In the KO modes an entry gets its field position from the first game it is met in,
        // whatever the round. In a Swiss system only the first round tells the positions, later
        // pairings follow from results.
        if (mode == PLAY_MODE_KO || mode == PLAY_MODE_DOUBLE_KO || (mode == PLAY_MODE_SWISS && round == 1))
            PlaceInKoField(side->entry, side == &a, round, nr);
    }

    CMatchRowWriter::Row row;
    row.sub = m_sub;
    row.a = a.entry;
    row.b = b.entry;
    row.round = round;
    row.nr = nr;
    row.won = setsA;
    row.lost = setsB;
    // Copies the 14 numbers of the 7 by 2 array in one go, so row.sets must keep the same shape
    // and order.
    std::copy(&sets[0][0], &sets[0][0] + 14, &row.sets[0][0]);
    const COleDateTime start = CZorXmlFile::ParseDateTime(scheduled);
    // A missing or unreadable time leaves the row without a start. The row holds a pointer to the
    // local value, which therefore has to live until Write returns.
    if (!scheduled.isEmpty() && start.GetStatus() == COleDateTime::valid)
        row.start = &start;
    row.onlyForTourney = onlyForTourney;
    row.takenOver = takenOver;
    row.byRound = mode == PLAY_MODE_DOUBLE_KO;
    const long written = rowWriter().Write(row);
    if (!onlyForTourney || round == 0)
        return true;
    // The loser's mark reads the game as stored.
    CMatchesSet game(doc, doc->GetDatabase());
    matchOpen(game, written);
    zor::MarkLoserGivenUp(doc, game, onlyForTourney, round);
    return true;
}

// When TrackStage reports a new stage, m_stageIndex already points to the competition the new one
// follows, while m_comp is still the old stage. So StoreMatches must run before m_comp is
// replaced, or the finished games would never get their links and standings.
bool CIndivMatchImport::FollowStage(const QString& group, bool& badGroup)
{
    badGroup = false;
    if (TrackStage(group)) {
        forgetStageFacts();
        if (!StoreMatches())
            return false;
        long id = 0;
        if (!CreateStageCompetition(id)) {
            badGroup = true;
            return false;
        }
        m_comp = id;
        // Counts the stages already made from the same predecessor. With the count at 0
        // CreateStageCompetition follows NextCompID, with 1 it takes the first loser competition,
        // with 2 the second.
        if (m_stageIndex < m_loserIndex.size())
            ++m_loserIndex[m_stageIndex];
    }
    m_bHasMatches = true;
    return true;
}

namespace {

// The entry matching criteria in the competition, copied from the first of
// the earlier stages that has it; 0 when none has it.
template <class Set>
long matchStageEntry(CZorDocument* doc, const QString& criteria, long competition, const QList<long>& earlier)
{
    Set entry(doc, doc->GetDatabase());
    entry.m_strFilter = QStringLiteral("CompID = %1 And %2").arg(QString::number(competition), criteria);
    entry.Open();
    if (!entry.IsEOF())
        return entry.m_ID;
    for (long source : earlier) {
        // The current competition was searched above and may also be in the list of earlier ones.
        if (source == competition)
            continue;
        Set from(doc, doc->GetDatabase());
        from.m_strFilter = QStringLiteral("CompID = %1 And %2").arg(QString::number(source), criteria);
        from.Open();
        if (from.IsEOF())
            continue;
        // The set that was opened without a hit takes the new row. Group, position and presence
        // are not copied, because they belong to the earlier stage; findEntry and PlaceInKoField
        // give the entry its own.
        const long id = entry.GetNextKeyID();
        entry.AddNew();
        entry.m_ID = id;
        entry.m_Name = from.m_Name;
        entry.m_PartID1 = from.m_PartID1;
        if (matchHas(from, from.m_PartID2))
            entry.SetValue(entry.m_PartID2, from.m_PartID2);
        if (matchHas(from, from.m_TTRValue))
            entry.SetValue(entry.m_TTRValue, from.m_TTRValue);
        entry.m_PlayerID = from.m_PlayerID;
        entry.m_Registered = from.m_Registered;
        entry.m_CompID = competition;
        entry.Update();
        return id;
    }
    return 0;
}

}  // namespace

long CIndivMatchImport::StageEntry(const QString& criteria, bool gamePlayers)
{
    // A player (or team) of a later stage comes from the stage before, or an earlier one.
    QList<long> earlier;
    // Runs from the predecessor back to the first stage, so the nearest one wins. With
    // m_stageComps holding 4 and 9 and m_stageIndex 1, competition 9 is searched before 4.
    for (qsizetype i = std::min<qsizetype>(m_stageIndex, m_stageComps.size() - 1); i >= 0; --i)
        earlier << m_stageComps[i];
    CZorDocument* doc = m_file.GetDocument();
    return gamePlayers ? matchStageEntry<CCompPlayersSet>(doc, criteria, m_comp, earlier)
                       : matchStageEntry<CCompParticipantsSet>(doc, criteria, m_comp, earlier);
}

// On the first question about a competition its entries are read into a map, and of several
// entries with one player ID the first counts. A player who is not found anywhere is not
// remembered, so the next question searches again.
long CIndivMatchImport::PlayerEntry(const QString& player)
{
    auto stage = m_entryOfPlayer.find(m_comp);
    if (stage == m_entryOfPlayer.end()) {
        stage = m_entryOfPlayer.insert(m_comp, {});
        CZorDocument* doc = m_file.GetDocument();
        CCompPlayersSet entries(doc, doc->GetDatabase());
        entries.m_strFilter = QStringLiteral("CompID = %1").arg(m_comp);
        entries.Open();
        for (; !entries.IsEOF(); entries.MoveNext()) {
            if (!entries.m_PlayerID.isEmpty() && !stage->contains(entries.m_PlayerID))
                stage->insert(entries.m_PlayerID, entries.m_ID);
        }
    }
    if (const auto known = stage->constFind(player); known != stage->constEnd())
        return *known;
    // Not in the stage as written (another case, or first met here): searched, perhaps copied from an earlier stage.
    const long id = StageEntry(QStringLiteral("PlayerID = '%1'").arg(zor::dao::CriteriaText(player)), true);
    if (id)
        stage->insert(player, id);
    return id;
}

// Gives the side its entry and makes sure that the entry is present and in a group. SeatEntry does
// this in one go outside team tournaments; where it does not apply or reports false, the entry is
// opened and enterSubCompetition does the work.
bool CIndivMatchImport::findEntry(Side& side, const QByteArray& tag)
{
    CZorDocument* doc = m_file.GetDocument();
    const QString player = QString::fromUtf8(side.player);
    const long id = PlayerEntry(player);
    if (!id) {
        CCompetitionsSet comp(doc, doc->GetDatabase());
        matchOpen(comp, m_comp);
        AfxMessageBox(zor::FormatString(IDS_XML_MATCH_PLAYER_UNKNOWN, player, comp.IsEOF() ? QString() : comp.m_Name,
                                        m_file.Text(tag.left(300))),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // m_seated is emptied at each stage change, so an id in it has been seated in this stage and
    // needs no further access to the database.
    if (m_seated.contains(id)) {
        side.entry = id;
        return true;
    }
    if (!m_bTeams && rowWriter().SeatEntry(id, m_sub)) {
        side.entry = id;
        m_seated.insert(id);  // present and in a group from now on
        return true;
    }
    CCompParticipantsSet entry(doc, doc->GetDatabase());
    matchOpen(entry, id);
    side.entry = entry.m_ID;
    // An entry that is present and already has a group keeps it. A player who goes on to a
    // placement bracket thus stays in the bracket he was first entered in.
    if (!entry.m_Present || !matchHas(entry, entry.m_SubCompID))
        enterSubCompetition(entry);
    if (!entry.IsEOF() && entry.m_ID == id)
        m_seated.insert(id);  // present and in a group from now on
    return true;
}

// Marks the entry and the persons behind it as present: one for a single, two for a pair. Persons
// who are present already are not written again.
void CIndivMatchImport::enterSubCompetition(CCompParticipantsSet& entry)
{
    CZorDocument* doc = m_file.GetDocument();
    if (entry.IsEOF())
        return;
    entry.Edit();
    entry.SetValue(entry.m_SubCompID, m_sub);
    entry.m_Present = 1;
    entry.Update();
    const long persons[] = {entry.m_PartID1, matchHas(entry, entry.m_PartID2) ? entry.m_PartID2 : 0};
    CPersonsSet person(doc, doc->GetDatabase());
    // One recordset serves both persons; it is opened for the first and only queried again for the
    // second.
    for (long p : persons) {
        if (!p)
            continue;
        person.m_strFilter = matchCriteria(p);
        if (person.IsOpen())
            person.Requery();
        else
            person.Open();
        if (person.IsEOF() || person.m_Present)
            continue;
        person.Edit();
        person.m_Present = 1;
        person.Update();
    }
}

// Reads the stored value and not m_facts, which is already forgotten when StoreMatches runs. A
// missing competition or an unset field counts as 3 sets.
int CIndivMatchImport::winSets()
{
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    matchOpen(comp, m_comp);
    return comp.IsEOF() ? 3 : matchValue(comp, comp.m_WinSets, 3);
}

// The filter matches no game and just opens an empty set to add to. With 0:0 no result is written,
// so the game stays open; a side of 0 means that nobody stands there.
long CIndivMatchImport::addGame(long sub, int round, int nr, long a, long b, int won, int lost)
{
    CZorDocument* doc = m_file.GetDocument();
    CMatchesSet game(doc, doc->GetDatabase());
    game.m_strFilter = QStringLiteral("ID = 0");
    game.Open();
    const long id = zor::AddMatchBetween(game, sub, round, nr, a, b);
    if (won || lost) {
        game.SetValue(game.m_ResultWon, short(won));
        game.SetValue(game.m_ResultLost, short(lost));
    }
    game.Update();
    return id;
}

// Sets a position once; an entry that has one is left alone, so later games of the same player do
// not move him.
void CIndivMatchImport::PlaceInKoField(long id, bool sideA, int round, int m)
{
    CZorDocument* doc = m_file.GetDocument();
    CCompParticipantsSet entry(doc, doc->GetDatabase());
    matchOpen(entry, id);
    if (entry.IsEOF() || matchHas(entry, entry.m_Position))
        return;
    int position = m;
    // Game 3 of the first round fills the positions 5 and 6 for the sides a and b.
    if (round == 1) {
        position = sideA ? 2 * m - 1 : 2 * m;
    } else if (round == 2) {
        // Came in with a bye in the first round, which the file does not hold.
        position = sideA ? 4 * m - 3 : 4 * m;
        // The bye becomes a game of its own, won without an opponent. Game 2 of round 2 puts side
        // a at position 5 with round 1 game 3, and side b at position 8 with game 4, which are the
        // two games that lead into it.
        const int sets = winSets();
        addGame(m_sub, 1, (position + 1) / 2, sideA ? id : 0, sideA ? 0 : id, sideA ? sets : 0, sideA ? 0 : sets);
    }
    entry.Edit();
    entry.SetValue(entry.m_Position, short(position));
    entry.Update();
}

// 0 stands both for a game that is not there and for a side without a player; the caller treats
// the two alike.
long CIndivMatchImport::sideOfGame(long sub, bool sideA, int round, int nr)
{
    CZorDocument* doc = m_file.GetDocument();
    CMatchesSet game(doc, doc->GetDatabase());
    game.m_strFilter = QStringLiteral("SubCompID = %1 And Round = %2 And MatchNum = %3")
                           .arg(QString::number(sub), QString::number(round), QString::number(nr));
    game.Open();
    if (game.IsEOF())
        return 0;
    return sideA ? matchValue(game, game.m_RefID1) : matchValue(game, game.m_RefID2);
}

// Tells whether the group text begins a stage that needs a competition of its own. If so,
// m_stageText is already the new text and m_stageIndex points to the competition the new stage
// follows. The first text of a block only sets the starting point.
bool CIndivMatchImport::TrackStage(const QString& group)
{
    const QString stage = XmlMatchGroup::StageOf(group);
    if (m_stageText.isEmpty()) {
        m_stageText = stage;
        m_stageIndex = 0;
        m_stageComps = {m_comp};
        m_loserIndex = {0};
        return false;
    }
    if (stage == m_stageText)
        return false;
    int newFirst = 0;
    int newLast = 0;
    int oldFirst = 0;
    int oldLast = 0;
    matchPlaceRange(stage, newFirst, newLast);
    matchPlaceRange(m_stageText, oldFirst, oldLast);
    const QString ko = QStringLiteral("KO-System");
    // Brackets of one KO stage share a competition as long as the new places lie within the old
    // ones: after 1-8 the bracket 5-8 stays, while 9-16 begins a new competition with the same
    // predecessor.
    if (stage.contains(ko) && m_stageText.contains(ko) &&
        XmlMatchGroup::StageWord(stage) == XmlMatchGroup::StageWord(m_stageText)) {
        // A bracket without places (the main one) holds the placement brackets of its stage.
        if (oldFirst == 0 || (newFirst >= oldFirst && newLast <= oldLast))
            return false;
        m_stageText = stage;
        return true;
    }
    if (oldLast > 0) {
        // Places inside the old range mean that the new stage grows out of the old one: from 1-8
        // to 1-4 the competition just read becomes the predecessor. Ranges of equal width side by
        // side, such as 1-4 and 5-8, keep the predecessor they share.
        if (newFirst >= oldFirst && newLast <= oldLast) {
            m_stageComps.append(m_comp);
            m_loserIndex.append(0);
            ++m_stageIndex;
        } else if (newLast - newFirst > oldLast - oldFirst) {
            // A wider range means going back to an earlier stage, one level for each step in which
            // the width doubles. From 5-6 to 9-16 the width goes from 2 over 5 to 11 against the 8
            // needed, so two levels are dropped, but never the first one.
            int width = oldLast - oldFirst + 1;
            while (width < newLast - newFirst + 1 && m_stageIndex > 0) {
                m_stageComps.removeLast();
                m_loserIndex.removeLast();
                --m_stageIndex;
                width = width * 2 + 1;
            }
        }
    }
    m_stageText = stage;
    return true;
}

// Finds or creates the competition for the stage in m_stageText and links it to its predecessor.
// An existing link is used as it stands, so importing the same file again does not add a second
// competition for the stage.
bool CIndivMatchImport::CreateStageCompetition(long& id)
{
    if (m_stageIndex < 0 || m_stageIndex >= m_stageComps.size())
        return false;
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet from(doc, doc->GetDatabase());
    if (!matchOpen(from, m_stageComps[m_stageIndex]))
        return false;
    const int loserIndex = m_loserIndex.value(m_stageIndex);
    QList<long> losers;
    from.GetLooserCompIDs(losers);
    long next = 0;
    // With the loser competitions 12 and 15 a loser index of 2 gives 15, while 3 finds none and
    // leads to a new competition at the end of the list.
    if (loserIndex > 0)
        next = loserIndex <= losers.size() ? losers[loserIndex - 1] : 0;
    else
        next = matchValue(from, from.m_NextCompID);
    CCompetitionsSet comps(doc, doc->GetDatabase());
    comps.Open();
    // A link may name a competition that has no record. It is then created under just that ID, and
    // the link needs no change.
    const bool exists = next && comps.FindFirst(matchCriteria(next));
    // A new stage is linked once it is written: the file refuses a link to a competition it does not hold.
    const bool link = !next;
    if (link)
        next = comps.GetNextKeyID();
    if (!exists) {
        QString base = from.m_Name;
        const int pos = CClassNames::FindPosTourneyStageText(from.m_Name);
        const QString preliminary = zor::LoadString(IDS_PRELIMINARY_ROUND);
        // A predecessor without a stage text becomes the preliminary round in its name as well.
        // base was taken before that, so the new stage's name does not carry the added text.
        if (pos < 1) {
            from.Edit();
            from.m_Name = base + QStringLiteral(" (") + preliminary + u')';
            from.m_TourneyStageText = preliminary;
            from.Update();
        } else {
            base = zor::TrimRight(from.m_Name.left(pos));
        }
        const QString word = XmlMatchGroup::StageWord(m_stageText);
        const QString rest =
            word.isEmpty() ? m_stageText : m_stageText.mid(m_stageText.indexOf(word) + word.size()).trimmed();
        QString description = rest;
        const QString kinds[] = {QStringLiteral("KO-System"), QStringLiteral("Doppel-KO-System"),
                                 QStringLiteral("Schweizer System")};
        // What stands in brackets after the name is the stage text without its play mode:
        // "KO-System 5-8" and "5-8 KO-System" both give "5-8", and a play mode alone gives the
        // text for the final stage. The brackets must hold the places, since StoreMatches reads
        // the rank offset from them.
        if (rest == kinds[0] || rest == kinds[1] || rest == kinds[2] || rest.isEmpty()) {
            description = zor::LoadString(IDS_FINAL_STAGE);
        } else if (rest.startsWith(kinds[0]) || rest.startsWith(kinds[1])) {
            description = rest.mid(rest.indexOf(u' ') + 1);
        } else if (rest.startsWith(kinds[2])) {
            description = rest.mid(kinds[2].size() + 1);
        } else {
            for (const QString& kind : kinds) {
                // The space before the play mode matters: without it "KO-System" would also be
                // found inside "Doppel-KO-System" and leave half a word in the description.
                const qsizetype at = rest.indexOf(u' ' + kind);
                if (at > 0) {
                    description = rest.left(at);
                    break;
                }
            }
        }
        // The play mode is not set here; ParseMatchGroup writes it with the first game of the
        // stage.
        comps.AddNew();
        comps.m_ID = next;
        comps.m_ClassID = from.m_ClassID;
        if (matchHas(from, from.m_ClassID2))
            comps.SetValue(comps.m_ClassID2, from.m_ClassID2);
        if (matchHas(from, from.m_CompType))
            comps.SetValue(comps.m_CompType, from.m_CompType);
        if (matchHas(from, from.m_TeamPlaySystem))
            comps.SetValue(comps.m_TeamPlaySystem, from.m_TeamPlaySystem);
        if (matchHas(from, from.m_WinSets))
            comps.SetValue(comps.m_WinSets, from.m_WinSets);
        comps.m_CommonName = from.m_CommonName;
        comps.m_Sex = from.m_Sex;
        comps.m_AgeGroup = from.m_AgeGroup;
        // An unset stage number counts as 1, so the competition that follows becomes stage 2.
        comps.SetValue(comps.m_TourneyStage, short(matchValue(from, from.m_TourneyStage, 1) + 1));
        comps.m_TourneyStageText = word.isEmpty() ? zor::LoadString(IDS_FINAL_STAGE) : word;
        comps.m_Name = base + QStringLiteral(" (") + description + u')';
        comps.Update();
    }
    if (link) {
        from.Edit();
        if (loserIndex > 0) {
            losers.append(next);
            from.SetLooserCompIDs(losers);
        } else {
            from.SetValue(from.m_NextCompID, next);
        }
        from.Update();
    }
    id = next;
    return true;
}

// Splits the group text into play mode, group name and round, stores the mode if it differs and
// sets m_sub to the group, creating it when needed. The text must fit the stage FollowStage has
// settled, because the group is looked for in m_comp only.
bool CIndivMatchImport::ParseMatchGroup(const QString& group, int& round)
{
    XmlMatchGroup::Parsed parsed;
    if (!XmlMatchGroup::Parse(group, parsed))
        return false;
    CZorDocument* doc = m_file.GetDocument();
    if (!stageFacts())
        return false;
    if (m_facts.playMode != parsed.playMode) {
        CCompetitionsSet comp(doc, doc->GetDatabase());
        if (!matchOpen(comp, m_comp))
            return false;
        comp.Edit();
        comp.SetValue(comp.m_PlayMode, short(parsed.playMode));
        comp.Update();
        m_facts.playMode = parsed.playMode;
    }
    CSubCompetitionsSet sub(doc, doc->GetDatabase());
    QString criteria = QStringLiteral("CompID = %1").arg(m_comp);
    if (!parsed.name.isEmpty())
        criteria += QStringLiteral(" And Name = '%1'").arg(zor::dao::CriteriaText(parsed.name));
    // The map outlives a block and a stage, so its hit alone is not enough: only an id that is
    // also in m_groupsSeen is used without looking into the database.
    QHash<QString, long>& known = m_groupOfName[m_comp];
    const auto seen = known.constFind(parsed.name);
    if (seen != known.constEnd() && m_groupsSeen.contains(*seen)) {
        // Found or made in this block and stage already.
        m_sub = *seen;
        round = parsed.round;
        return true;
    }
    // A named group is found among the stage's groups read once (a search by name went through every group of
    // the stage, comparing through the collation, for each new group); a new one is made on an empty set.
    const StageGroups::const_iterator named =
        parsed.name.isEmpty() ? StageGroups::const_iterator() : stageGroups().find(parsed.name);
    if (!parsed.name.isEmpty()) {
        // "ID Is Null" matches nothing and gives the empty set that the new group is added to. The
        // iterator may be compared only for a named group; without a name it belongs to no map.
        sub.m_strFilter = named == m_stageGroups.end() ? QStringLiteral("ID Is Null") : matchCriteria(named->second);
        sub.Open();
    } else if (seen != known.constEnd()) {
        // A group without a name is first looked for under the id known from before. If that is
        // gone, the first group of the competition is taken, since the criteria then hold no name.
        sub.m_strFilter = QStringLiteral("ID = %1 And %2").arg(QString::number(*seen), criteria);
        sub.Open();
        if (sub.IsEOF()) {
            sub.m_strFilter = criteria;
            sub.Requery();
        }
    } else {
        sub.m_strFilter = criteria;
        sub.Open();
    }
    if (sub.IsEOF()) {
        const long id = sub.GetNextKeyID();
        sub.AddNew();
        sub.m_ID = id;
        sub.m_CompID = m_comp;
        sub.m_Name = parsed.name;
        // Only numbered groups keep a number: those of the group mode, and those of a Swiss system
        // with a number above 0. A KO bracket gets null.
        if (parsed.playMode == PLAY_MODE_GROUPS || (parsed.playMode == PLAY_MODE_SWISS && parsed.groupNum > 0))
            sub.SetValue(sub.m_GroupNum, short(parsed.groupNum));
        else
            sub.SetFieldNull(&sub.m_GroupNum);
        sub.Update();
        m_sub = id;
        if (!parsed.name.isEmpty())
            m_stageGroups.emplace(parsed.name, id);
    } else {
        m_sub = sub.m_ID;
    }
    known.insert(parsed.name, m_sub);
    m_groupsSeen.insert(m_sub);
    round = parsed.round;
    return true;
}

// 0 means that no competition leads into this one, so it is a first stage.
long CIndivMatchImport::predecessorOf(long competition)
{
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet feeder(doc, doc->GetDatabase());
    feeder.m_strFilter = CCompetitionStages::FeederCriteria(competition);
    feeder.Open();
    return feeder.IsEOF() ? 0 : feeder.m_ID;
}

// Must be called between Edit and Update of sub, since it only sets values in the open record. It
// adds the byes of the first round and derives size, first place and placement from the entries
// and the bracket's name.
void CIndivMatchImport::completeKoField(CSubCompetitionsSet& sub, int entrants, int rankOffset, int& placement)
{
    CZorDocument* doc = m_file.GetDocument();
    const int half = CKoFieldSize::GetKoFieldSize(entrants) / 2;
    const int sets = winSets();
    CMatchesSet first(doc, doc->GetDatabase());
    first.m_strFilter = QStringLiteral("SubCompID = %1 And Round = 1").arg(sub.m_ID);
    first.Open();
    QList<int> present;
    int filled = 0;
    for (; !first.IsEOF(); first.MoveNext()) {
        present << matchValue(first, first.m_MatchNum);
        filled += (matchHas(first, first.m_RefID1) ? 1 : 0) + (matchHas(first, first.m_RefID2) ? 1 : 0);
    }
    // The file leaves out byes: the player who came on takes the missing game.
    for (int m = 1; m <= half; ++m) {
        if (present.contains(m))
            continue;
        const bool odd = m % 2 == 1;
        // In a field of 8 the first round has the games 1 to 4. If game 3 is missing, side a of
        // game 2 in the second round came on without playing, and gets game 3 as a bye. If nobody
        // stands there either, the place stays empty.
        const long player = sideOfGame(sub.m_ID, odd, 2, (m + 1) / 2);
        if (!player)
            continue;
        addGame(sub.m_ID, 1, m, odd ? player : 0, odd ? 0 : player, odd ? sets : 0, odd ? 0 : sets);
        ++filled;
    }
    int size = entrants;
    // A bracket without entries of its own takes its size from the players in its first round, or
    // from its name if that holds more: 3 players in a bracket "5-8" still give 4.
    if (entrants == 0) {
        size = filled;
        int a = 0;
        int b = 0;
        matchPlaceRange(sub.m_Name, a, b);
        if (a > 0 && b - a >= size)
            size = b - a + 1;
    }
    const int first1 = zor::LeadingNumber(sub.m_Name) - rankOffset;
    // Every bracket keeps its size; a main one has no first place.
    sub.SetValue(sub.m_FieldSize, short(CKoFieldSize::GetKoFieldSize(size)));
    if (first1 < 2) {
        sub.SetFieldNull(&sub.m_FirstPlace);
    } else {
        sub.SetValue(sub.m_FirstPlace, short(first1));
        // placement sums up which placement brackets exist and is carried on from bracket to
        // bracket. From -1 a bracket from place 5 gives 1 and one from place 9 after it gives 2,
        // while a bracket from place 9 with none from 5 before it gives 3.
        if (first1 == 5 && placement < 1)
            placement = 1;
        else if (first1 > 5)
            placement = placement < 1 ? 3 : 2;
    }
    sub.SetValue(sub.m_ParticipCnt, short(size));
}

// Links the games of one bracket by round and number: the winners of games 3 and 4 in round 1 go
// to game 2 of round 2. In a plain KO it also sees to the game for third place. thirdPlace and
// placement are changed for the caller, who stores them.
void CIndivMatchImport::linkKoGames(long sub, int mode, int& thirdPlace, int& placement)
{
    CZorDocument* doc = m_file.GetDocument();
    CMatchesSet games(doc, doc->GetDatabase());
    games.m_strFilter = QStringLiteral("SubCompID = %1 And Round > 0").arg(sub);
    games.m_strSort = QStringLiteral("Round Asc, MatchNum Asc");
    games.Open();
    QMap<QPair<int, int>, long> ids;
    int highest = 0;
    for (; !games.IsEOF(); games.MoveNext()) {
        ids.insert({games.m_Round, matchValue(games, games.m_MatchNum)}, games.m_ID);
        highest = std::max(highest, int(games.m_Round));
    }
    auto link = [&](long game, const char* field, long target) {
        CMatchesSet g(doc, doc->GetDatabase());
        if (!matchOpen(g, game))
            return;
        g.Edit();
        g.SetValue(qstrcmp(field, "winner") == 0 ? g.m_WinnerMatchID : g.m_LooserMatchID, target);
        g.Update();
    };
    bool stop = false;
    for (int r = 1; r <= highest && !stop; ++r) {
        for (int i = 1;; ++i) {
            const long a = ids.value({r, 2 * i - 1});
            const long b = ids.value({r, 2 * i});
            // Games are expected without a gap: the first pair with no game ends the round, and a
            // missing game in the next round ends the linking altogether. One missing game of a
            // pair does not.
            if (!a && !b)
                break;
            const long target = ids.value({r + 1, i});
            if (!target) {
                stop = true;
                break;
            }
            for (long game : {a, b}) {
                if (game)
                    link(game, "winner", target);
            }
        }
    }
    if (mode != PLAY_MODE_KO)
        return;
    CSubCompetitionsSet bracket(doc, doc->GetDatabase());
    matchOpen(bracket, sub);
    const int size =
        matchHas(bracket, bracket.m_FieldSize) ? bracket.m_FieldSize : matchValue(bracket, bracket.m_ParticipCnt);
    const int rounds = CKoFieldSize::GetRoundCount(size);
    // With three rounds the semifinals are games 1 and 2 of round 2. The game for third place has
    // round -1 and is therefore not among the games read above.
    const long semi1 = ids.value({rounds - 1, 1});
    const long semi2 = ids.value({rounds - 1, 2});
    CMatchesSet third(doc, doc->GetDatabase());
    third.m_strFilter = QStringLiteral("SubCompID = %1 And Round = -1").arg(sub);
    third.Open();
    long thirdGame = third.IsEOF() ? 0 : third.m_ID;
    if (!thirdGame && thirdPlace && semi1 && semi2) {
        // The game for third place is made with the losers known so far and no result.
        CMatchesAdmin admin(doc);
        long losers[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            // A loser is known only if the semifinal has a result; otherwise that side stays 0.
            CMatchesSet semi(doc, doc->GetDatabase());
            if (matchOpen(semi, k == 0 ? semi1 : semi2) && matchHas(semi, semi.m_ResultWon))
                losers[k] = admin.GetLooserID(&semi);
        }
        thirdGame = addGame(sub, -1, 1, losers[0], losers[1], 0, 0);
    }
    if (!thirdGame || rounds < 2)
        return;
    for (long semi : {semi1, semi2}) {
        if (semi)
            link(semi, "loser", thirdGame);
    }
    // A game for third place found in the file counts even if the competition did not ask for one.
    // placement moves from -1 to 0, or from 3 to 4, so that it is no longer unset.
    thirdPlace = 1;
    if (placement == -1)
        placement = 0;
    else if (placement == 3)
        placement = 4;
}

// Finishes the stage in m_comp once its last game is read: first each group with its positions,
// byes and links, then the competition, then what the predecessor says about its next stage, and
// the standings last. A stage without games is left as it is and counts as stored.
bool CIndivMatchImport::StoreMatches()
{
    if (!m_comp || !m_bHasMatches)
        return true;
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    if (!matchOpen(comp, m_comp))
        return false;
    const int mode = matchValue(comp, comp.m_PlayMode, -1);
    int thirdPlace = comp.m_Match3rdRank ? 1 : 0;
    int placement = matchValue(comp, comp.m_MatchesForRanks, -1);
    int rankOffset = 0;
    int prevOffset = 0;
    bool loserRounds = false;
    bool takenOver = false;
    int groupCount = 0;
    int highest = 0;
    int total = 0;
    const int stagePos = CClassNames::FindPosTourneyStageText(comp.m_Name);
    if (stagePos >= 0) {
        // The number after the bracket in the name is the first place played for. "(9-16)" gives
        // offsets of 8 and marks a round of losers, "(1-8)" gives 0 and does not.
        const int v = zor::LeadingNumber(comp.m_Name.mid(stagePos + 1));
        rankOffset = v > 0 ? v - 1 : 0;
        prevOffset = v > 1 ? v - 1 : 0;
        loserRounds = v > 2;
    }
    const long predecessor = predecessorOf(m_comp);
    if (mode == PLAY_MODE_GROUPS && predecessor) {
        CCompetitionsSet pred(doc, doc->GetDatabase());
        // For groups the offset is counted from that of the predecessor: 8 after a stage that
        // itself has 8 becomes 0.
        if (matchOpen(pred, predecessor))
            prevOffset -= matchValue(pred, pred.m_PrevOffset);
    }
    QList<long> subIds;
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID = %1").arg(m_comp);
    subs.m_strSort = QStringLiteral("GroupNum Asc, FirstPlace Asc");
    subs.Open();
    for (; !subs.IsEOF(); subs.MoveNext()) {
        subIds << subs.m_ID;
        CCompParticipantsSet entries(doc, doc->GetDatabase());
        entries.m_strFilter = QStringLiteral("SubCompID = %1").arg(subs.m_ID);
        entries.m_strSort = QStringLiteral("TTRValue Desc");
        entries.Open();
        QList<long> ids;
        QList<bool> placed;
        for (; !entries.IsEOF(); entries.MoveNext()) {
            ids << entries.m_ID;
            placed << matchHas(entries, entries.m_Position);
        }
        const int n = int(ids.size());
        if (mode == PLAY_MODE_GROUPS || mode == PLAY_MODE_SWISS) {
            if (mode == PLAY_MODE_GROUPS || matchHas(comp, comp.m_NextPlayMode))
                ++groupCount;
            // The same rows again, in the same order (a set per entry opened each again).
            if (n > 0)
                entries.MoveFirst();
            for (int k = 0; k < n; ++k, entries.MoveNext()) {
                // The entries come strongest first, so in a group they are numbered 1 to n by TTR
                // value. In a Swiss system only an odd field needs help: with 9 entries the games
                // of round 1 give the positions 1 to 8, and the one left over gets 9.
                if (mode == PLAY_MODE_SWISS && (placed[k] || n % 2 == 0))
                    continue;
                entries.Edit();
                entries.SetValue(entries.m_Position, short(mode == PLAY_MODE_GROUPS ? k + 1 : n));
                entries.Update();
            }
        }
        subs.Edit();
        subs.SetValue(subs.m_Status, short(1));
        subs.SetValue(subs.m_ParticipCnt, short(n));
        if (mode == PLAY_MODE_KO)
            completeKoField(subs, n, rankOffset, placement);
        // The bracket must be stored before linkKoGames runs, which reads its field size from the
        // database. The byes completeKoField has added are then linked along with the games from
        // the file.
        subs.Update();
        if (mode == PLAY_MODE_DOUBLE_KO)
            completeDoubleKoField(subs.m_ID, n, winSets());
        if (mode == PLAY_MODE_KO || mode == PLAY_MODE_DOUBLE_KO)
            linkKoGames(subs.m_ID, mode, thirdPlace, placement);
        if (mode == PLAY_MODE_DOUBLE_KO)
            completeDoubleKoPlacements(subs.m_ID, n, placement);
        if (mode == PLAY_MODE_GROUPS) {
            if (predecessor && takeOverGroupResults(subs.m_ID, predecessor))
                takenOver = true;
            markClickTTTwins(subs.m_ID);
        }
        if (mode == PLAY_MODE_SWISS)
            completeSwissGroup(subs.m_ID, n, winSets(), highest);
        CMatchesSet games(doc, doc->GetDatabase());
        games.m_strFilter = QStringLiteral("SubCompID = %1").arg(subs.m_ID);
        games.Open();
        for (; !games.IsEOF(); games.MoveNext()) {
            takenOver = takenOver || games.m_ResultTakenOver;
            highest = std::max(highest, int(games.m_Round));
        }
        total += n;
    }
    // placement has its final value only after the last bracket, so the stages are linked after
    // the loop.
    if (mode == PLAY_MODE_KO && ((placement >= 1 && placement <= 3) || (placement == 4 && total > 4)))
        LinkKoStages(total, placement);

    comp.Edit();
    comp.SetValue(comp.m_ParticipCnt, short(total));
    if (mode == PLAY_MODE_GROUPS || (mode == PLAY_MODE_SWISS && groupCount > 0))
        comp.SetValue(comp.m_GroupCnt, short(groupCount));
    else
        comp.SetFieldNull(&comp.m_GroupCnt);
    if (mode == PLAY_MODE_SWISS) {
        // The number of rounds is raised to the highest round played but not lowered, since a
        // tournament may have rounds still to come.
        if (!matchHas(comp, comp.m_RoundCnt) || highest > comp.m_RoundCnt)
            comp.SetValue(comp.m_RoundCnt, short(highest));
    } else {
        comp.SetFieldNull(&comp.m_RoundCnt);
    }
    if (total > 0)
        comp.SetValue(comp.m_Status, short(1));
    comp.m_Match3rdRank = thirdPlace;
    if (placement >= 0 && !matchHas(comp, comp.m_MatchesForRanks))
        comp.SetValue(comp.m_MatchesForRanks, short(placement));
    comp.SetValue(comp.m_RankOffset, short(rankOffset));
    comp.SetValue(comp.m_PrevOffset, short(prevOffset));
    comp.Update();

    // The predecessor describes the stage after it in its Next fields. They are filled from what
    // this stage turned out to be, except for a NextMatchesForRanks that is already set.
    if (predecessor) {
        CCompetitionsSet pred(doc, doc->GetDatabase());
        matchOpen(pred, predecessor);
        pred.Edit();
        pred.m_LooserRounds = loserRounds ? 1 : 0;
        pred.m_TakeOverResults = takenOver ? 1 : 0;
        pred.m_NextMatch3rdRank = thirdPlace;
        if (placement >= 0 && !matchHas(pred, pred.m_NextMatchesForRanks))
            pred.SetValue(pred.m_NextMatchesForRanks, short(placement));
        if (mode >= 0)
            pred.SetValue(pred.m_NextPlayMode, short(mode));
        if (groupCount > 0)
            pred.SetValue(pred.m_NextGroupCnt, short(groupCount));
        if (matchHas(comp, comp.m_WinSets))
            pred.SetValue(pred.m_NextWinSets, comp.m_WinSets);
        pred.Update();
    }
    // The standings come last because they need the games and positions written above, including
    // the byes.
    CMatchesAdmin admin(doc);
    for (long id : std::as_const(subIds))
        admin.CalcSumOfResults(id, mode, 0);
    return true;
}

// Lets the host complete a KO field and takes the result only if the games read from the file come
// out unchanged. Other play modes need nothing. Without a host a planning run passes, while any
// other shows a message and fails.
bool CIndivMatchImport::completeField(const CCompetitionsSet& comp)
{
    const int mode = matchValue(comp, comp.m_PlayMode, -1);
    if (mode != PLAY_MODE_KO && mode != PLAY_MODE_DOUBLE_KO)
        return true;
    IExchangeHost* host = m_file.GetHost();
    if (!host && m_file.IsPlanning())
        return true;
    if (!host) {
        zor::ServiceNotBuilt(zor::LoadString(IDS_XML_KO_FIELD_NOT_BUILT));
        return false;
    }
    CZorDocument* doc = m_file.GetDocument();
    // Noted before the host writes anything; the list taken afterwards is compared with it game by
    // game.
    const QStringList played = playedGames(comp.m_ID);
    CDaoTransaction completion(doc->GetDatabase());
    const int done = host->CompleteImportedKoField(comp.m_ID);
    // This outcome fails without a further message here; the others that are not a success name
    // the competition to the user.
    if (done == IExchangeHost::kFieldNotBuilt)
        return false;
    if (done != IExchangeHost::kFieldCompleted) {
        AfxMessageBox(zor::FormatString(IDS_XML_KO_FIELD_FAILED, comp.m_Name), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A field that would drop or change a game read from the file (placement
    // brackets it writes anew) is not taken: the stage stays as read.
    const QStringList after = playedGames(comp.m_ID);
    for (const QString& game : played) {
        if (!after.contains(game)) {
            completion.Rollback();
            return true;
        }
    }
    completion.Commit();
    // The field writes its positions anew: the standings follow the games again.
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID = %1").arg(comp.m_ID);
    subs.Open();
    QList<long> ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids << subs.m_ID;
    CMatchesAdmin admin(doc);
    for (long id : std::as_const(ids))
        admin.CalcSumOfResults(id, mode, 0);
    return true;
}

// Walks from the first stage through the winners' and losers' competitions, completes each field
// and counts for every group how many of its entries go on to which competition. It needs the
// links of all stages, so it runs only after the last one is stored.
bool CIndivMatchImport::CompleteImportedStages(long competition)
{
    CZorDocument* doc = m_file.GetDocument();
    QList<long> visited;
    QList<long> todo = {competition};
    while (!todo.isEmpty()) {
        const long id = todo.takeFirst();
        // A chain that leads back to a competition already completed ends there.
        if (visited.contains(id))
            continue;
        visited << id;
        CCompetitionsSet comp(doc, doc->GetDatabase());
        if (!matchOpen(comp, id))
            return false;
        if (!completeField(comp))
            return false;
        // Without a following competition the stage is a last one, and its groups get no counts.
        if (!matchHas(comp, comp.m_NextCompID) || comp.m_NextCompID == 0)
            continue;
        // The winners' competition has index 0 and the losers' competitions follow in their order;
        // counts uses the same indexes. A group of 4 that sends 2 entries to each of two
        // competitions gets WinnerCnt 2 and one loser count of 2.
        QList<long> follow = {comp.m_NextCompID};
        QList<long> losers;
        comp.GetLooserCompIDs(losers);
        follow += losers;
        CSubCompetitionsSet subs(doc, doc->GetDatabase());
        subs.m_strFilter = QStringLiteral("CompID = %1").arg(id);
        subs.Open();
        for (; !subs.IsEOF(); subs.MoveNext()) {
            CCompParticipantsSet entries(doc, doc->GetDatabase());
            entries.m_strFilter = QStringLiteral("SubCompID = %1").arg(subs.m_ID);
            entries.m_strSort = QStringLiteral("Rank");
            entries.Open();
            QList<int> counts(follow.size(), 0);
            for (; !entries.IsEOF(); entries.MoveNext()) {
                const long p1 = entries.m_PartID1;
                const long p2 = matchValue(entries, entries.m_PartID2);
                for (qsizetype i = 0; i < follow.size(); ++i) {
                    CCompParticipantsSet later(doc, doc->GetDatabase());
                    // Each stage has entry rows of its own, so the persons are compared and not
                    // the entry IDs. A pair is found in either order, and a single player only in
                    // an entry without a second person.
                    later.m_strFilter =
                        p2 ? QStringLiteral("CompID = %1 And ((PartID1 = %2 And PartID2 = %3) Or (PartID2 = %2 And "
                                            "PartID1 = %3))")
                                 .arg(QString::number(follow[i]), QString::number(p1), QString::number(p2))
                           : QStringLiteral("CompID = %1 And PartID1 = %2 And PartID2 Is Null")
                                 .arg(QString::number(follow[i]), QString::number(p1));
                    later.Open();
                    if (!later.IsEOF())
                        ++counts[i];
                }
            }
            subs.Edit();
            subs.SetValue(subs.m_WinnerCnt, short(counts[0]));
            subs.SetLooserCnts(counts.mid(1));
            subs.Update();
        }
        todo += follow;
    }
    return true;
}

// Stores the stage still open and then completes the whole chain. A block without games changes
// nothing and succeeds.
bool CIndivMatchImport::EndMatches()
{
    forgetStageFacts();
    if (!m_bHasMatches)
        return true;
    if (!StoreMatches())
        return false;
    // The block may have begun in a later stage of the tournament, so the way goes back over the
    // predecessors to the first one. The limit of 64 steps ends the search if the links form a
    // circle.
    long first = m_stageComps.value(0, m_comp);
    for (int guard = 0; guard < 64; ++guard) {
        const long before = predecessorOf(first);
        if (!before)
            break;
        first = before;
    }
    m_bHasMatches = false;
    return CompleteImportedStages(first);
}
