/*
 * Builds the interface file in memory and keeps what was stored on the way only if that file
 * reaches the disk. writeWhole opens the transaction and runs the export's writer;
 * writeCompetitions fills the buffer with the head and hands each competition it can start to a
 * callback, which can draw on forEachEntry, playerBlock, writeStages and competitionTail. The
 * record sets of m_file are shared and carry a current record, so a lookup must come right before
 * the code that reads it. The entry map is renewed by writeCompetitions, the game sides only after
 * ForgetGameSides.
 */
#include "exchange/XmlExportBase.h"

#include "exchange/ExportFileWrite.h"
#include "exchange/ExportStamp.h"
#include "exchange/XmlElementWriter.h"
#include "exchange/XmlLineBuilder.h"
#include "exchange/XmlVocabulary.h"
#include "exchange/ZorXmlFile.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/Registry.h"

namespace {

// IsFieldNull finds the column by the member's address, so member must be the field inside set
// itself; a copy of its value would not do.
template <class T> bool exportBaseHas(const CDaoRecordset& set, const T& member)
{
    return !set.IsFieldNull(&member);
}

}  // namespace

CXmlExportBase::CXmlExportBase(CZorXmlFile& file) : m_file(file)
{
    // Read once per object, with 0 (leave unregistered entries out) when the value is missing; a
    // later change of the setting reaches only a new export object.
    CRegistry reg;
    m_bWriteUnregistered = reg.GetProfileInt(QStringLiteral("Click-TT"), QStringLiteral("DontIgnoreUnreg"), 0) != 0;
}

bool CXmlExportBase::writeWhole(const QString& path, const Writer& write)
{
    CDaoTransaction transaction(m_file.GetDocument()->GetDatabase());
    QByteArray out;
    if (!write(out))
        return false;  // the guard rolls back what the writer stored
    if (!zor::WriteExportFile(path, out))
        return false;
    // The export stores missing player identifiers and the completed configuration.
    m_file.GetDocument()->AnnounceChange(hint::CompParticipants | hint::Configuration);
    transaction.Commit();
    // Comes last, so an export that returned early leaves no stamp for the path.
    CExportStamp::Record(path);
    return true;
}

bool CXmlExportBase::writeCompetitions(const QList<long>& competitions, QByteArray& out, const CompetitionWriter& body)
{
    // Starts the list afresh, so Unregistered() speaks of this export alone.
    m_unregistered.clear();
    CXmlElementWriter writer(m_file);
    writer.SetRegisterUnregistered(m_bWriteUnregistered);
    out = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + kLineEnd;
    out += writer.FormatDocType();
    out += CXmlVocabulary::OwnFileComment() + kLineEnd;
    const QByteArray tournament = writer.WriteTournament();
    const QByteArray location = tournament.isEmpty() ? QByteArray() : writer.WriteTournamentLocation();
    // An empty element means failure. The location is not even asked for when the tournament
    // failed, and out then holds only the head, so a caller must drop it.
    if (tournament.isEmpty() || location.isEmpty())
        return false;
    out += tournament + location;
    CCompetitionsSet& comps = *m_file.GetCompetitionsSet();
    comps.Requery();
    m_file.GetCompPlayersSet()->Requery();
    // The set was just read anew; without this reset forEachEntry would go on with the IDs of an
    // earlier export.
    m_entriesMapped = false;
    for (long id : competitions) {
        // WriteCompetition gets no ID, so the set is placed on the competition first. One that is
        // not found, or has no start tag, is skipped without failing the export.
        if (!comps.FindFirst(ById(id)))
            continue;
        const QByteArray start = writer.WriteCompetition();
        if (start.isEmpty())
            continue;
        out += start;
        body(writer, id, out);
    }
    out += QByteArray("</tournament>") + kLineEnd;
    return true;
}

// Works in two steps: one walk sorts the entry IDs by competition, then each ID is looked up again
// so that visit finds the set on its record. The set's position is therefore changed after the
// call.
void CXmlExportBase::forEachEntry(long competition, const std::function<void(CCompPlayersSet&)>& visit)
{
    CCompPlayersSet& entries = *m_file.GetCompPlayersSet();
    // One walk of the set: a FindNext per entry searched all the entries again each time.
    if (!m_entriesMapped) {
        m_entriesMapped = true;
        m_entriesOfCompetition.clear();
        // An empty set is at both ends at once, and MoveFirst must not be called on it.
        if (!entries.IsBOF() || !entries.IsEOF()) {
            for (entries.MoveFirst(); !entries.IsEOF(); entries.MoveNext()) {
                if (exportBaseHas(entries, entries.m_CompID))
                    m_entriesOfCompetition[entries.m_CompID].append(entries.m_ID);
            }
        }
    }
    // Held as a list of its own, so the loop does not depend on the map while visit runs.
    const QList<long> ids = m_entriesOfCompetition.value(competition);
    for (long id : ids) {
        if (entries.FindFirst(ById(id)))
            visit(entries);
    }
}

// Has a side effect: asking twice about the same unregistered entry puts its ID into the list
// twice.
bool CXmlExportBase::takesEntry(const CCompPlayersSet& entry)
{
    if (!entry.m_Registered)
        m_unregistered.append(entry.m_ID);
    return entry.m_Registered || m_bWriteUnregistered;
}

// Each element goes through line separately, the closing tag too, so a commented block has no part
// left active.
QByteArray CXmlExportBase::playerBlock(CXmlElementWriter& writer, bool results, bool pair, bool commented)
{
    const auto line = [commented](const QByteArray& text) {
        return commented ? CXmlVocabulary::CommentOut(text) : text;
    };
    QByteArray out = line(writer.WritePlayer(results));
    out += line(writer.WritePerson(1));
    if (pair)
        out += line(writer.WritePerson(2));
    out += line(QByteArray("      </player>") + kLineEnd);
    return out;
}

// Begins by closing the players block, so the competition's body must have opened it before this
// is appended.
QByteArray CXmlExportBase::competitionTail(const QByteArray& matches)
{
    QByteArray out = QByteArray("    </players>") + kLineEnd;
    out += QByteArray("    <matches>") + kLineEnd;
    out += matches;
    out += QByteArray("    </matches>") + kLineEnd;
    out += QByteArray("  </competition>") + kLineEnd;
    return out;
}

void CXmlExportBase::walkStages(long competition, const StageVisitor& visit)
{
    QSet<long> seen;
    walkStages(competition, visit, seen);
}

// Groups come by group number and then by first place, within the stage order of walkStages; a
// stage without groups adds nothing.
QByteArray CXmlExportBase::writeStages(long competition, const GroupWriter& perGroup)
{
    CZorDocument* doc = m_file.GetDocument();
    QByteArray out;
    walkStages(competition, [&](const CCompetitionsSet& comp) {
        CSubCompetitionsSet subs(doc, doc->GetDatabase());
        subs.m_strFilter = QStringLiteral("CompID = %1").arg(comp.m_ID);
        subs.m_strSort = QStringLiteral("GroupNum Asc, FirstPlace Asc");
        subs.Open();
        for (; !subs.IsEOF(); subs.MoveNext())
            perGroup(comp, subs, out);
    });
    return out;
}

// If competition 1 continues in 2 and has loser stage 3, the order is 1, 2, whatever follows from
// 2, then 3. Each level opens its own set, so the fields of comp still hold after the recursion
// into the next stage.
void CXmlExportBase::walkStages(long competition, const StageVisitor& visit, QSet<long>& seen)
{
    // A chain that leads back to a competition already met ends there.
    if (seen.contains(competition))
        return;
    // Marked before going deeper; otherwise a chain such as 1, 2, 1 would never end.
    seen.insert(competition);
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = ById(competition);
    comp.Open();
    if (comp.IsEOF())
        return;
    visit(comp);
    if (exportBaseHas(comp, comp.m_NextCompID) && comp.m_NextCompID != 0)
        walkStages(comp.m_NextCompID, visit, seen);
    QList<long> losers;
    comp.GetLooserCompIDs(losers);
    for (long id : std::as_const(losers))
        walkStages(id, visit, seen);
}

CXmlLineBuilder CXmlExportBase::matchLine(const char* start, const QString& group, bool hasNumber, int number)
{
    CXmlLineBuilder line(m_file.Conversion(), start);
    line.Add("group", group);
    if (hasNumber)
        line.Add("nr", QString::number(number));
    return line;
}

// The returned reference points into the stage's map, and a later call may insert there and move
// it, so copy the first side before asking for the second.
const CXmlExportBase::GameSide& CXmlExportBase::gameSide(long stage, long entry)
{
    CZorDocument* doc = m_file.GetDocument();
    const auto read = [](const CCompPlayersSet& set) {
        GameSide side;
        side.found = true;
        side.id = EntryIdOf(set);
        side.registered = set.m_Registered != 0;
        side.pair = exportBaseHas(set, set.m_PartID2) && set.m_PartID2 != 0;
        return side;
    };
    auto sides = m_sidesOfStage.find(stage);
    if (sides == m_sidesOfStage.end()) {
        sides = m_sidesOfStage.insert(stage, {});
        CCompPlayersSet set(doc, doc->GetDatabase());
        set.m_strFilter = QStringLiteral("CompID = %1").arg(stage);
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            sides->insert(set.m_ID, read(set));
    }
    auto known = sides->find(entry);
    // An entry not found is stored too, with found false, so the same missing ID costs one query
    // and not one per game.
    if (known == sides->end()) {
        CCompPlayersSet set(doc, doc->GetDatabase());
        set.m_strFilter = ById(entry);
        set.Open();
        known = sides->insert(entry, set.IsEOF() ? GameSide() : read(set));
    }
    return *known;
}

QString CXmlExportBase::ById(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

// Entry 17 without a PlayerID becomes "Zor17". Player elements and match lines must use the same
// rule, or a match would point to nobody.
QString CXmlExportBase::EntryIdOf(const CCompPlayersSet& entry)
{
    return entry.m_PlayerID.isEmpty() ? QStringLiteral("Zor%1").arg(entry.m_ID) : entry.m_PlayerID;
}

// Of the set scores only the first set is looked at: a 3:0 with no score for set 1 is held back
// unless the game counts only for the tournament.
bool CXmlExportBase::GameWritable(const CGamesSet& game)
{
    if (!exportBaseHas(game, game.m_RefID1) || !exportBaseHas(game, game.m_RefID2) ||
        !exportBaseHas(game, game.m_ResultWon) || !exportBaseHas(game, game.m_ResultLost))
        return false;
    return game.m_OnlyForTourney != 0 || (exportBaseHas(game, game.m_Set1Won) && exportBaseHas(game, game.m_Set1Lost));
}

XmlMatchGroup CXmlExportBase::GroupOf(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub, int round,
                                      bool winnerMatch)
{
    XmlMatchGroup group;
    group.stageText = comp.m_TourneyStageText;
    group.partCompetition = comp.m_PartCompetition;
    group.playMode = exportBaseHas(comp, comp.m_PlayMode) ? comp.m_PlayMode : -1;
    group.subName = sub.m_Name;
    group.groupNum = exportBaseHas(sub, sub.m_GroupNum) ? sub.m_GroupNum : 0;
    group.firstPlace = exportBaseHas(sub, sub.m_FirstPlace) ? sub.m_FirstPlace : 0;
    group.prevOffset = exportBaseHas(comp, comp.m_PrevOffset) ? comp.m_PrevOffset : 0;
    group.participCnt = exportBaseHas(sub, sub.m_ParticipCnt) ? sub.m_ParticipCnt : 0;
    group.round = round;
    group.hasWinnerMatch = winnerMatch;
    return group;
}
