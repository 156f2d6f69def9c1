/*
 * Builds the lines of the XML elements from the record sets of a CZorXmlFile, on whose current
 * records the caller has to stand. WriteCompetition also collects the competitions in which its
 * play ends, and WritePlayer looks up placements in that list, so a player's line must follow that
 * of its own competition. Writing changes the database too: missing tournament data is filled in
 * and entries without an identifier receive one. The play mode texts use wording that
 * WritePlayModes can read back.
 */
#include "exchange/XmlElementWriter.h"

#include "exchange/XmlLineBuilder.h"
#include "exchange/XmlVocabulary.h"
#include "exchange/ZorXmlFile.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/sets/TourneySet.h"
#include "dao/JetSql.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/PlaySystem.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/xmlexchange.h"
#include "foundation/names/ClassGroups.h"
#include "foundation/names/ClassNames.h"

#include <map>

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kDate[] = "%Y-%m-%d";

// These are the codes koDetails in WritePlayModes stores, and each suffix reads back to its own
// code: 1 gives "3.-8. Platz", which is reduced there to "38platz" and stored as 1. Change both
// together. Other codes, such as -1 for null, add nothing.
QString koSuffix(int places)
{
    switch (places) {
    case 0: return QStringLiteral("; 3.-4. Platz ausspielen");
    case 1: return QStringLiteral("; 3.-8. Platz ausspielen");
    case 2: return QStringLiteral("; Alle Plätze ausspielen");
    case 3: return QStringLiteral(" mit Trostrunde");
    case 4: return QStringLiteral(" mit Trostrunde und 3.-4. Platz ausspielen");
    default: return {};
    }
}

// Takes the member by reference because IsFieldNull finds the field by its address; the address of
// a copy would mean nothing to the set.
template <class T> bool hasValue(const CDaoRecordset& set, const T& member)
{
    return !set.IsFieldNull(&member);
}

}  // namespace

CXmlElementWriter::CXmlElementWriter(CZorXmlFile& file) : m_file(file)
{}

QString CXmlElementWriter::DefaultDocTypeId()
{
    CRegistry reg;
    const QString server = reg.GetProfileString(QStringLiteral("Click-TT"), QStringLiteral("DtdServer"),
                                                QStringLiteral("www.click-tt.de"));
    return QStringLiteral("https://") + server + QStringLiteral("/dtd/TournamentPortal.dtd");
}

// The identifier stored with the tournament goes before the default. Quotes are taken out because
// one would close the quoted identifier early.
QByteArray CXmlElementWriter::FormatDocType()
{
    CTourneySet* config = m_file.GetTourneySet();
    QString id = config && hasValue(*config, config->m_XmlDocType) ? config->m_XmlDocType : DefaultDocTypeId();
    id.remove(u'"');
    id.remove(u'>');
    return "<!DOCTYPE tournament SYSTEM \"" + id.toUtf8() + "\">" + kLineEnd;
}

// Returns the most frequent number of winning sets. The map runs in ascending order and only a
// larger count replaces the best, so a tie goes to the smaller number: two competitions with 3 and
// two with 4 give 3. Without a competition of 2 to 4 winning sets the result is 0.
int CXmlElementWriter::GetMainWinSets()
{
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet set(doc, doc->GetDatabase());
    set.m_strFilter = QStringLiteral("WinSets >= 2 And WinSets <= 4");
    set.Open();
    std::map<int, int> counts;
    for (; !set.IsEOF(); set.MoveNext())
        ++counts[set.m_WinSets];
    int best = 0;
    int bestCount = 0;
    for (const auto& [sets, count] : counts) {
        if (count > bestCount) {
            best = sets;
            bestCount = count;
        }
    }
    return best;
}

// Codes the vocabulary does not know are read as user-defined systems from the document. A failed
// read gives an empty text, and WriteTournament then omits the attribute.
QString CXmlElementWriter::GetTeamPlaySystemText(int code)
{
    const QString builtIn = CXmlVocabulary::TeamPlaySystemText(code);
    if (!builtIn.isEmpty())
        return builtIn;
    CPlaySystem system;
    if (!system.ReadUserdef(code, m_file.GetDocument(), true))
        return {};
    return system.GetPlaySystem();
}

// The most frequent of the codes 0 to 12 wins, the lower one on a tie. A code above 13 is only a
// fallback: one competition with code 5 outweighs four with code 20. Code 13 and negative codes
// are passed over.
QString CXmlElementWriter::GetMainTeamPlaySystemText()
{
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet set(doc, doc->GetDatabase());
    set.Open();
    std::map<int, int> counts;
    int firstUserDefined = -1;
    for (; !set.IsEOF(); set.MoveNext()) {
        if (!hasValue(set, set.m_TeamPlaySystem))
            continue;
        const int code = set.m_TeamPlaySystem;
        if (code >= 0 && code <= 12)
            ++counts[code];
        else if (code > 13 && firstUserDefined < 0)
            firstUserDefined = code;
    }
    int best = -1;
    int bestCount = 0;
    for (const auto& [code, count] : counts) {
        if (count > bestCount) {
            best = code;
            bestCount = count;
        }
    }
    if (best < 0)
        best = firstUserDefined;
    return best < 0 ? QString() : GetTeamPlaySystemText(best);
}

// Leaves the element open for the content that follows. The result is empty when there is no
// tournament record, or when the tournament has no identifier and m_bRegisterUnregistered is not
// set; in the second case the user gets a message.
QByteArray CXmlElementWriter::WriteTournament()
{
    CTourneySet* config = m_file.GetTourneySet();
    CXmlCharConversion& cvt = m_file.Conversion();
    if (!config)
        return {};
    QString tourneyId = config->m_TourneyID;
    if (!hasValue(*config, config->m_TourneyID)) {
        if (!m_bRegisterUnregistered) {
            AfxMessageBox(IDS_XML_NOT_IN_CLICKTT, MB_ICONEXCLAMATION);
            return {};
        }
        // The placeholder goes into the line only; the record keeps its null identifier.
        tourneyId = zor::LoadString(IDS_UNKNOWN);
    }
    const int winSets = GetMainWinSets();
    long tableCount = hasValue(*config, config->m_TableCount) ? config->m_TableCount : 0;
    // Without a stored count the highest table number stands in for it: tables 1, 2 and 12 give
    // 12, no tables give 0.
    if (tableCount == 0) {
        CZorDocument* doc = m_file.GetDocument();
        CTablesSet tables(doc, doc->GetDatabase());
        tables.m_strSort = QStringLiteral("TableNum");
        tables.Open();
        if (!tables.IsEOF()) {
            tables.Position().MoveLast();
            tableCount = tables.m_TableNum;
        }
    }
    // The defaults are stored before the line is built because the line reads them from the
    // record. The start date has to come before the end date, which copies it; a tournament
    // without dates thus begins and ends today.
    config->Edit();
    if (!hasValue(*config, config->m_TourneyStartDate))
        config->SetValue(config->m_TourneyStartDate, COleDateTime::GetCurrentTime());
    if (!hasValue(*config, config->m_TourneyEndDate))
        config->SetValue(config->m_TourneyEndDate, config->m_TourneyStartDate);
    if (config->m_TourneyName.isEmpty())
        config->SetValue(config->m_TourneyName, config->m_TourneyTitle + u' ' + config->m_TourneySubTitle);
    config->SetValue(config->m_TableCount, tableCount);
    config->SetValue(config->m_WinSets, short(winSets));
    config->Update();

    CXmlLineBuilder line(cvt, "<tournament");
    line.Add("name", config->m_TourneyName)
        .Add("start-date", config->m_TourneyStartDate.Format(QString::fromLatin1(kDate)))
        .Add("end-date", config->m_TourneyEndDate.Format(QString::fromLatin1(kDate)))
        .Add("table-count", QString::number(tableCount))
        .Add("winning-sets", QString::number(winSets));
    if (hasValue(*config, config->m_WinSetsDeviations))
        line.Add("winning-sets-text", config->m_WinSetsDeviations);
    if (m_file.GetDocument()->GetTourneyKind() == TOURNEY_KIND_TEAM) {
        const QString system = GetMainTeamPlaySystemText();
        if (!system.isEmpty())
            line.Add("team-formation", system);
    }
    if (hasValue(*config, config->m_TourneyType))
        line.Add("tournament-type", config->m_TourneyType);
    line.Add("tournament-id", tourneyId).Append(">").Append(kLineEnd);
    return line.Line();
}

QByteArray CXmlElementWriter::WriteTournamentLocation()
{
    CTourneySet* config = m_file.GetTourneySet();
    CXmlLineBuilder line(m_file.Conversion(), "  <tournament-location");
    if (config) {
        line.Add("city", config->m_TourneyCity);
        if (hasValue(*config, config->m_TourneyZipCode))
            line.Add("zip-code", config->m_TourneyZipCode);
        if (hasValue(*config, config->m_TourneyLocationName))
            line.Add("name", config->m_TourneyLocationName);
        if (hasValue(*config, config->m_TourneyStreet))
            line.Add("street", config->m_TourneyStreet);
    }
    return line.Append("/>").Append(kLineEnd).Line();
}

// Both parameters go in and out: they arrive with the texts stored for the competition and are
// replaced where the play modes allow it. A null or unknown play mode leaves them as they came, so
// an imported text survives.
void CXmlElementWriter::GetPlayModeTexts(QString& preliminary, QString& final)
{
    CCompetitionsSet& comp = *m_file.GetCompetitionsSet();
    const int mode = hasValue(comp, comp.m_PlayMode) ? comp.m_PlayMode : -1;
    const bool hasPlaces = hasValue(comp, comp.m_MatchesForRanks);
    const int places = hasPlaces ? comp.m_MatchesForRanks : -1;
    if (mode == PLAY_MODE_KO) {
        preliminary.clear();
        // Only a null code means the simple form; 0 is a code like the others and gives
        // "Fortgesetztes K.-o.-System; 3.-4. Platz ausspielen".
        final = hasPlaces ? QStringLiteral("Fortgesetztes K.-o.-System") + koSuffix(places)
                          : QStringLiteral("Einfaches K.-o.-System");
        return;
    }
    if (mode == PLAY_MODE_DOUBLE_KO) {
        preliminary.clear();
        final = QStringLiteral("Doppeltes K.-o.-System");
        if (places == 1)
            final += QStringLiteral("; 5.-8. Platz ausspielen");
        return;
    }
    if (mode != PLAY_MODE_GROUPS && mode != PLAY_MODE_SWISS)
        return;
    // With no following competition this stage is the whole event, so its text belongs to the
    // final round. As a preliminary text it would be read back as the first of two stages.
    if (!hasValue(comp, comp.m_NextCompID) || comp.m_NextCompID == 0) {
        preliminary.clear();
        final = mode == PLAY_MODE_GROUPS ? QStringLiteral("Jeder gegen jeden") : QStringLiteral("Schweizer System");
        return;
    }
    preliminary =
        mode == PLAY_MODE_GROUPS ? QStringLiteral("Gruppen Jeder gegen jeden") : QStringLiteral("Schweizer System");
    // The next-stage settings of the first competition are only a fallback. Once the following
    // competition exists its own record counts, nulls included: a null play mode there becomes -1
    // and leaves final unchanged.
    int next = hasValue(comp, comp.m_NextPlayMode) ? comp.m_NextPlayMode : -1;
    bool nextHasPlaces = hasValue(comp, comp.m_NextMatchesForRanks);
    int nextPlaces = nextHasPlaces ? comp.m_NextMatchesForRanks : -1;
    bool takeOver = comp.m_TakeOverResults != 0;
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet second(doc, doc->GetDatabase());
    second.m_strFilter = QStringLiteral("ID = %1").arg(comp.m_NextCompID);
    second.Open();
    if (!second.IsEOF()) {
        next = hasValue(second, second.m_PlayMode) ? second.m_PlayMode : -1;
        nextHasPlaces = hasValue(second, second.m_MatchesForRanks);
        nextPlaces = nextHasPlaces ? second.m_MatchesForRanks : -1;
    }
    const bool losers = !comp.m_LooserCompIDList.isEmpty();
    const QString loserText = losers ? QStringLiteral(" mit Verliererrunde") : QString();
    switch (next) {
    case PLAY_MODE_KO:
        final = !nextHasPlaces || nextPlaces > 4 ? QStringLiteral("Einfaches K.-o.-System")
                                                 : QStringLiteral("Fortgesetztes K.-o.-System");
        final += loserText + koSuffix(nextPlaces);
        break;
    case PLAY_MODE_DOUBLE_KO:
        final = QStringLiteral("Doppeltes K.-o.-System") + loserText;
        if (nextPlaces == 1)
            final += QStringLiteral("; 5.-8. Platz ausspielen");
        break;
    case PLAY_MODE_GROUPS:
        final = QStringLiteral("Jeder gegen jeden");
        // Mirrors the reading side, where carried-over results imply a loser round unless "ohne
        // Verliererrunde" denies it. Without carry-over the loser round has to be named.
        if (takeOver)
            final += losers ? QStringLiteral(" mit Ergebnisübernahme")
                            : QStringLiteral(" mit Ergebnisübernahme ohne Verliererrunde");
        else
            final += loserText;
        break;
    case PLAY_MODE_SWISS: final = QStringLiteral("Schweizer System") + loserText; break;
    default: break;
    }
}

// Follows next and loser competitions recursively and records those without a successor.
// m_finalComps and m_rankOffsets belong together by index, so whatever is added to one must be
// added to the other. Groups that lead to final 2 and loser round 3 give the list 2, 3.
void CXmlElementWriter::collectFinalCompetitions(CCompetitionsSet& set)
{
    const bool hasNext = hasValue(set, set.m_NextCompID) && set.m_NextCompID != 0;
    if (!hasNext && set.m_LooserCompIDList.isEmpty()) {
        m_finalComps.append(set.m_ID);
        m_rankOffsets.append(hasValue(set, set.m_RankOffset) ? set.m_RankOffset : 0);
        return;
    }
    QList<long> losers;
    set.GetLooserCompIDs(losers);
    QList<long> visit;
    // The next competition goes before the loser rounds, so WritePlayer searches its ranks first.
    if (hasNext)
        visit.append(set.m_NextCompID);
    visit += losers;
    CZorDocument* doc = m_file.GetDocument();
    for (long id : std::as_const(visit)) {
        // A chain that leads back to a competition already met ends there.
        if (m_finalComps.contains(id) || m_finalComps.size() > 256)
            continue;
        // Each level opens a set of its own, because the caller's set must keep its record for the
        // comparison below and for the rest of the loop.
        CCompetitionsSet next(doc, doc->GetDatabase());
        next.m_strFilter = QStringLiteral("ID = %1").arg(id);
        next.Open();
        if (!next.IsEOF() && next.m_ID != set.m_ID)
            collectFinalCompetitions(next);
    }
}

// Leaves the element open for the players. The competition's own values go first and its class
// supplies what they lack; with neither an age group nor a class the result is empty.
QByteArray CXmlElementWriter::WriteCompetition()
{
    CCompetitionsSet& comp = *m_file.GetCompetitionsSet();
    CZorDocument* doc = m_file.GetDocument();
    QString ageGroup = comp.m_AgeGroup;
    QString remarks = comp.m_PowerClass;
    QString ttrFrom = comp.m_TTRFrom;
    QString ttrTo = comp.m_TTRTo;
    QString preliminary = comp.m_PrelimPlayMode;
    QString final = comp.m_FinalPlayMode;
    GetPlayModeTexts(preliminary, final);
    const int type = hasValue(comp, comp.m_CompType) ? comp.m_CompType : -1;
    if (!ageGroup.isEmpty() && remarks.isEmpty() && ttrFrom.isEmpty() && ttrTo.isEmpty()) {
        // A competition made here names its power class only in its class ("Damen A" beside
        // "Damen B"): without it the file would hold both under one name.
        CClassesSet classes(doc, doc->GetDatabase());
        classes.m_strFilter = QStringLiteral("ID = %1").arg(comp.m_ClassID);
        classes.Open();
        if (!classes.IsEOF()) {
            const QString power = CClassNames::GetPowerClass(classes.m_Name, type);
            if (power != ageGroup)
                remarks = power;
        }
    }
    if (ageGroup.isEmpty()) {
        CClassesSet classes(doc, doc->GetDatabase());
        classes.m_strFilter = QStringLiteral("ID = %1").arg(comp.m_ClassID);
        classes.Open();
        if (classes.IsEOF())
            return {};
        // The class now supplies the remarks and the rating limits as well, so that they fit the
        // age group derived from it. A mixed competition keeps the limits of its own record.
        ageGroup =
            CClassGroups::GetAgeGroup(classes.m_Name, hasValue(classes, classes.m_GroupCode) ? classes.m_GroupCode : 0,
                                      hasValue(classes, classes.m_Age) ? classes.m_Age : 0,
                                      hasValue(classes, classes.m_Sex) ? classes.m_Sex : 0, type);
        remarks = CClassNames::GetPowerClass(classes.m_Name, type);
        if (type != COMP_TYPE_MIXED) {
            ttrFrom = hasValue(classes, classes.m_TTRMin) ? QString::number(classes.m_TTRMin) : QString();
            ttrTo = hasValue(classes, classes.m_TTRMax) ? QString::number(classes.m_TTRMax) : QString();
        }
    }
    COleDateTime start = comp.m_StartDate;
    // A date that is still not valid is passed on as an empty text below.
    if (!hasValue(comp, comp.m_StartDate) && m_file.GetTourneySet())
        start = m_file.GetTourneySet()->m_TourneyStartDate;
    CXmlLineBuilder line(m_file.Conversion(), "  <competition");
    line.Add("age-group", ageGroup)
        .Add("type", CXmlVocabulary::CompTypeText(type))
        .Add("start-date",
             start.GetStatus() == COleDateTime::valid ? start.Format(QStringLiteral("%Y-%m-%d %H:%M")) : QString());
    const std::pair<const char*, QString> optional[] = {{"ttr-from", ttrFrom},
                                                        {"ttr-to", ttrTo},
                                                        {"ttr-remarks", remarks},
                                                        {"age-from", comp.m_AgeFrom},
                                                        {"age-to", comp.m_AgeTo},
                                                        {"entry-fee", comp.m_EntryFee},
                                                        {"sex", comp.m_Sex},
                                                        {"preliminary-round-playmode", preliminary},
                                                        {"final-round-playmode", final}};
    for (const auto& [name, value] : optional) {
        if (!value.isEmpty())
            line.Add(name, value);
    }
    line.Append(">").Append(kLineEnd);

    // The lists of the previous competition must go, or WritePlayer would search its ranks for the
    // players of this one. The walk starts from a separate set, so the file's competitions set
    // stays on its record.
    m_finalComps.clear();
    m_rankOffsets.clear();
    CCompetitionsSet chain(doc, doc->GetDatabase());
    chain.m_strFilter = QStringLiteral("ID = %1").arg(comp.m_ID);
    chain.Open();
    if (!chain.IsEOF())
        collectFinalCompetitions(chain);
    return line.Line();
}

// In a team tournament the line names the team of the entry's first person and has no placement.
// Otherwise the final competitions are searched in list order, and the first one that holds the
// player decides.
QByteArray CXmlElementWriter::WritePlayer(bool withoutPlacement)
{
    CCompPlayersSet& entry = *m_file.GetCompPlayersSet();
    CZorDocument* doc = m_file.GetDocument();
    const bool pair = hasValue(entry, entry.m_PartID2) && entry.m_PartID2 != 0;
    // The identifier is stored, not just written, so a later export names the entry alike: ID 57
    // becomes "Zor57". ranksOf forms the same text for entries that have none yet.
    if (entry.m_PlayerID.isEmpty()) {
        entry.Edit();
        if (entry.IsEditing()) {
            entry.SetValue(entry.m_PlayerID, QStringLiteral("Zor%1").arg(entry.m_ID));
            entry.Update();
        }
    }
    CXmlLineBuilder line(m_file.Conversion(), "      <player");
    line.Add("type", pair ? QStringLiteral("double") : QStringLiteral("single")).Add("id", entry.m_PlayerID);
    if (doc->GetTourneyKind() == TOURNEY_KIND_TEAM) {
        CPersonsSet person(doc, doc->GetDatabase());
        person.m_strFilter = QStringLiteral("ID = %1").arg(entry.m_PartID1);
        person.Open();
        if (!person.IsEOF() && hasValue(person, person.m_TeamID)) {
            CTeamsSet team(doc, doc->GetDatabase());
            team.m_strFilter = QStringLiteral("ID = %1").arg(person.m_TeamID);
            team.Open();
            if (!team.IsEOF())
                line.Add("team-name", team.m_Name);
        }
    } else if (!withoutPlacement) {
        for (qsizetype k = 0; k < m_finalComps.size(); ++k) {
            const QHash<QString, std::optional<int>>& ranks = ranksOf(m_finalComps[k]);
            const auto ranked = ranks.constFind(entry.m_PlayerID);
            // An absent player did not play in this competition, so the next one is tried. A
            // player who is present without a rank ends the search with no placement.
            if (ranked == ranks.constEnd())
                continue;
            // The rank counts within its own competition and the offset moves it into the overall
            // order: rank 2 in a loser round with offset 8 becomes placement 10.
            if (ranked->has_value())
                line.Add("placement", QString::number(**ranked + m_rankOffsets[k]));
            break;
        }
    }
    return line.Append(">").Append(kLineEnd).Line();
}

// Player lines ask for the same competitions again and again, so the ranks are read once and kept
// in m_ranks; a rank changed later goes unnoticed while the entry is there. The returned reference
// may not outlast the next competition added to the hash, so use it at once, as WritePlayer does.
const QHash<QString, std::optional<int>>& CXmlElementWriter::ranksOf(long competition)
{
    if (const auto known = m_ranks.constFind(competition); known != m_ranks.constEnd())
        return *known;
    // The entry is created before reading, so a competition without players is remembered as empty
    // and not queried again.
    QHash<QString, std::optional<int>>& ranks = m_ranks[competition];
    CZorDocument* doc = m_file.GetDocument();
    CCompPlayersSet ranked(doc, doc->GetDatabase());
    ranked.m_strFilter = QStringLiteral("CompID = %1").arg(competition);
    ranked.Open();
    for (; !ranked.IsEOF(); ranked.MoveNext()) {
        // An entry without identifier gets "Zor<ID>" stored when its player line is written.
        const QString id = ranked.m_PlayerID.isEmpty() ? QStringLiteral("Zor%1").arg(ranked.m_ID) : ranked.m_PlayerID;
        // The first entry of an identifier wins. A null rank is kept as nullopt, which WritePlayer
        // must tell apart from an identifier that is absent.
        if (!ranks.contains(id))
            ranks.insert(id, hasValue(ranked, ranked.m_Rank) ? std::optional<int>(ranked.m_Rank) : std::nullopt);
    }
    return ranks;
}

// 1 selects the entry's first person, any other value the second. A person who is missing or not
// found still yields a complete element, without attributes. The searches move the file's shared
// persons and clubs sets to other records.
QByteArray CXmlElementWriter::WritePerson(int which)
{
    CCompPlayersSet& entry = *m_file.GetCompPlayersSet();
    CXmlLineBuilder line(m_file.Conversion(), "        <person");
    const long personId = which == 1 ? entry.m_PartID1 : entry.m_PartID2;
    CPersonsSet& person = *m_file.GetPersonsSet();
    if (personId == 0 || !person.FindFirst(QStringLiteral("ID = %1").arg(personId)))
        return line.Append("/>").Append(kLineEnd).Line();
    const QString replacements = person.m_Utf8Replacement;
    line.Add("lastname", person.m_Name, u'A', &replacements).Add("firstname", person.m_PreName, u'B', &replacements);
    // A null birth date gives an empty year, while a stored date that is not valid gives -1.
    if (!hasValue(person, person.m_BirthDate))
        line.Add("birthyear", QString());
    else
        line.Add(
            "birthyear",
            QString::number(person.m_BirthDate.GetStatus() == COleDateTime::valid ? person.m_BirthDate.GetYear() : -1));
    line.Add("licence-nr", person.m_LicenseNum);
    CClubsSet& club = *m_file.GetClubsSet();
    if (hasValue(person, person.m_ClubID) && club.FindFirst(QStringLiteral("ID = %1").arg(person.m_ClubID))) {
        if (hasValue(club, club.m_ClubNum))
            line.Add("club-nr", club.m_ClubNum);
        line.Add("club-name", hasValue(club, club.m_ShortName) ? club.m_ShortName : club.m_Name, u'C', &replacements);
        if (hasValue(club, club.m_Region))
            line.Add("region", club.m_Region);
        if (hasValue(club, club.m_District))
            line.Add("sub-region", club.m_District);
        if (hasValue(club, club.m_Federation))
            line.Add("club-federation-nickname", club.m_Federation);
    }
    if (hasValue(person, person.m_TTRValue))
        line.Add("ttr", QString::number(person.m_TTRValue));
    // A person without a stored sex takes it from the file's sex text: "W" gives 0, anything else,
    // an empty text included, gives 1.
    if (hasValue(person, person.m_Sex))
        line.Add("sex", QString::number(person.m_Sex));
    else
        line.Add("sex", m_file.GetSexText() == u"W" ? QStringLiteral("0") : QStringLiteral("1"));
    // An empty internal number is replaced by the same placeholder that stands in for a missing
    // tournament identifier.
    line.Add("internal-nr", person.m_InternalNum.isEmpty() ? zor::LoadString(IDS_UNKNOWN) : person.m_InternalNum);
    return line.Append("/>").Append(kLineEnd).Line();
}
