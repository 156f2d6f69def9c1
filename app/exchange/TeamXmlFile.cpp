/*
 * Reads a team tournament's XML file into the database. Plan can go through the competitions
 * beforehand and put the questions to the user without storing anything; SetPlan hands the answers
 * to the import. ReadCompetition finds or makes the class and the competition, and secondPass
 * walks the file for teams, players and results, the last stored by CTeamMatchImport. The methods
 * share record sets: m_pComps has to stand on the current competition while its teams and players
 * are read, so code that updates a record searches for it again afterwards. The reading methods
 * return 1 to go on and 0 to end the import.
 */
#include "exchange/TeamXmlFile.h"
#include "exchange/XmlFileCheck.h"

#include "exchange/IndivXmlFile.h"
#include "exchange/SimCompRequest.h"
#include "exchange/TeamMatchImport.h"
#include "exchange/XmlClassTidy.h"
#include "exchange/XmlLineScanner.h"
#include "exchange/SecondPassWalk.h"
#include "exchange/XmlElementFields.h"
#include "exchange/XmlReadingSupport.h"
#include "exchange/XmlNewClass.h"
#include "exchange/XmlTag.h"
#include "exchange/XmlVocabulary.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/JetSql.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/lists/SimilarNameRequest.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/ItemList.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/exchange-indiv.h"
#include "stringids/exchange-team.h"
#include "stringids/xmlexchange.h"
#include "strings/StringUtil.h"
#include "foundation/names/ClassNames.h"

#include <QFile>

namespace {

QString teamById(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

bool teamStarts(const QByteArray& tag, const char* text)
{
    return tag.startsWith(text);
}

// Commented-out lines of our own export that the import reads again.
bool teamReopens(const QByteArray& tag)
{
    // The blank after the name in each start tag makes only the whole name match, so a longer name
    // that begins the same is not taken by mistake.
    static const char* const prefixes[] = {
        "<!-- competition-addon ", "<!-- player ", "<!-- person ",    "<!-- /player -->", "<!-- match ",
        "<!-- teams -->",          "<!-- team ",   "<!-- /teams -->", "<!-- team-match ", "<!-- /team-match -->"};
    for (const char* p : prefixes) {
        if (tag.startsWith(p))
            return true;
    }
    return false;
}

// Every record of the set in class from moves to class to.
template <class Set> void teamMoveClassRecords(CZorDocument* doc, long from, long to)
{
    // Works for a set that has a ClassID field and an m_ClassID member; here it serves persons and
    // teams.
    Set records(doc, doc->GetDatabase());
    records.m_strFilter = QStringLiteral("ClassID = %1").arg(from);
    records.Open();
    for (; !records.IsEOF(); records.MoveNext()) {
        records.Edit();
        records.m_ClassID = to;
        records.Update();
    }
}

}  // namespace

QString CTeamXmlFile::TeamCompetitionKey(const CompetitionParam& p)
{
    // The character 1 between the parts keeps them apart: remarks 1 with lower limit 200 differ
    // from remarks 12 with lower limit 00. The type is not part of the key, as only team
    // competitions get this far.
    return QStringList{p.AgeGroup, p.TTRRemarks, p.TTRFrom, p.TTRTo}.join(QChar(1));
}

CTeamXmlFile::CTeamXmlFile(CZorDocument* doc) : CTwoPassXmlFile(doc)
{
    OpenRecordsets();
}

// Defined here, where the set classes are complete types, as the owning pointers need them to be
// when they delete the sets.
CTeamXmlFile::~CTeamXmlFile() = default;

CTeamsSet* CTeamXmlFile::GetTeamsSet()
{
    // Opened on first use and then shared, so a search by one method moves the current record for
    // the others too.
    if (!m_pTeams) {
        m_pTeams = std::make_unique<CTeamsSet>(m_pDoc, m_pDoc->GetDatabase());
        m_pTeams->Open();
    }
    return m_pTeams.get();
}

CCompTeamsSet* CTeamXmlFile::GetCompTeamsSet()
{
    if (!m_pCompTeams) {
        m_pCompTeams = std::make_unique<CCompTeamsSet>(m_pDoc, m_pDoc->GetDatabase());
        m_pCompTeams->Open();
    }
    return m_pCompTeams.get();
}

void CTeamXmlFile::SetPlan(const TeamXmlPlan& plan)
{
    m_plan = plan;
    // Answers the question about individual competitions in advance, so ReadCompetition skips them
    // without asking. A plan without that answer leaves the question open.
    if (plan.skipIndividual)
        m_nTypeAnswer = IDYES;
}

// False means that the user declined or that the file repeats a competition. asked is set only
// after the whole file has been gone through, so a plan broken off halfway is not taken for a
// finished one.
bool CTeamXmlFile::Plan(CZorDocument* doc, const QString& path, const QList<CompetitionParam>* chosen,
                        TeamXmlPlan& plan)
{
    if (plan.asked)
        return true;  // planned again after another computer wrote: the answers stand
    // The texts as the import's reading converts them (a file in ISO-8859-1 too).
    QByteArray bytes;
    if (CXmlFileCheck().Read(path, bytes) != CXmlFileCheck::Problem::None)
        return true;  // the import tells why it cannot read the file
    CZorXmlFile reader(doc);
    // Chooses between two checks below: an empty tournament is tested for competitions repeated in
    // the file, a filled one for similar competitions it already has.
    const bool compsEmpty = [doc] {
        CCompetitionsSet comps(doc, doc->GetDatabase());
        comps.Open();
        return comps.IsEOF();
    }();

    // The competitions first, as the import's first pass meets them.
    QSet<QString> seen;
    bool askedIndividual = false;
    CCompetitionsSet fields(doc, doc->GetDatabase());
    fields.Open();
    CXmlLineScanner scanner(bytes);
    QByteArray tag;
    while (scanner.Next(tag)) {
        if (!CXmlLineScanner::IsElement(tag, "competition"))
            continue;
        CompetitionParam param;
        reader.ReadCompetitionParams(tag, param);
        // Competitions that were not chosen are passed over before any question is asked about
        // them.
        if (!zor::IsChosenCompetition(chosen, param))
            continue;
        if (CXmlVocabulary::CompTypeCode(param.Type) != COMP_TYPE_TEAM) {
            // One yes covers all individual competitions of the file; the question shows the type
            // of the first one met.
            if (!askedIndividual) {
                askedIndividual = true;
                if (AfxMessageBox(zor::FormatString(IDS_XML_INDIV_COMP_IN_TEAM, param.Type),
                                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
                    return false;
                plan.skipIndividual = true;
            }
            continue;
        }
        // Texts too long for their fields are cut only when the user agrees.
        const QStringList nameParts = {param.AgeGroup, param.Type, param.TTRRemarks, param.TTRFrom, param.TTRTo};
        // The first refusal ends the plan without asking about the remaining fields. The text ids
        // make the check ask; after a plan ReadCompetition passes 0 in their place.
        if (!reader.CheckFieldLength(param.TTRRemarks, fields, QStringLiteral("PowerClass"),
                                     IDS_XML_POWERCLASS_TOO_LONG, &nameParts) ||
            !reader.CheckFieldLength(param.PreliminaryPlayMode, fields, QStringLiteral("PrelimPlayMode"),
                                     IDS_XML_PRELIM_MODE_TOO_LONG, &nameParts) ||
            !reader.CheckFieldLength(param.FinalPlayMode, fields, QStringLiteral("FinalPlayMode"),
                                     IDS_XML_FINAL_MODE_TOO_LONG, &nameParts))
            return false;
        const QString key = TeamCompetitionKey(param);
        if (compsEmpty && seen.contains(key)) {
            AfxMessageBox(zor::FormatString(IDS_XML_DUPLICATE_COMPETITION, param.AgeGroup + u' ' + param.Type),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        seen.insert(key);
        if (!compsEmpty && !offerSimilar(doc, param, plan))
            return false;
    }

    plan.asked = true;
    return true;
}

// Stores the user's choice under the competition's key, where createCompetition looks it up.
// Nothing is asked when an exact match exists or when there is no similar competition. False means
// that the dialog was cancelled.
bool CTeamXmlFile::offerSimilar(CZorDocument* doc, const CompetitionParam& param, TeamXmlPlan& plan)
{
    const QString key = TeamCompetitionKey(param);
    // A competition answered before is not asked about again, even when the file names it a second
    // time.
    if (plan.similar.contains(key))
        return true;
    const QString criteria = zor::XmlAgeGroupCriteria(param, COMP_TYPE_TEAM);
    const QString exact = zor::XmlCompetitionCriteria(param, COMP_TYPE_TEAM);
    CCompetitionsSet comps(doc, doc->GetDatabase());
    comps.Open();
    // Follow-up stages can meet the same criteria, so the search goes on until it reaches a
    // competition that is not one.
    for (bool found = comps.FindFirst(exact); found; found = comps.FindNext(exact)) {
        if (!zor::IsFollowUpCompetition(doc, comps.m_ID))
            return true;  // the import takes this one
    }
    SimCompRequest request;
    for (bool found = comps.FindFirst(criteria); found; found = comps.FindNext(criteria)) {
        if (zor::IsFollowUpCompetition(doc, comps.m_ID))
            continue;
        // Each competition adds four texts to similar and one number to similarIds, so number 2
        // belongs to texts 8 to 11, counting from 0. The two lists have to grow together.
        request.similar << comps.m_Name << comps.m_AgeGroup << comps.m_PowerClass
                        << CIndivXmlFile::TtrRangeText(comps.m_TTRFrom, comps.m_TTRTo);
        request.similarIds << int(comps.m_ID);
    }
    if (request.similarIds.isEmpty())
        return true;
    QString baseName;
    CXmlVocabulary::ClassBaseName(param.AgeGroup, baseName);
    const QString compName =
        CClassNames::GetCompetitionName(baseName, param.Type, param.TTRRemarks, param.TTRFrom, param.TTRTo);
    // The wanted competition, in the same four columns as the rows of similar.
    request.missing = QStringList{compName, param.AgeGroup, param.TTRRemarks,
                                  CIndivXmlFile::TtrRangeText(param.TTRFrom, param.TTRTo)};
    if (zor::AskDialog(request) != IDOK)
        return false;
    // A 0 is stored too: it keeps the answer that no competition was chosen, and createCompetition
    // then goes on as if there were no similar one.
    plan.similar.insert(key, request.chosen > 0 ? request.chosen : 0);
    return true;
}

// Turns the chosen competition into the one the file describes by giving its chain of stages the
// new name and class. createCompetition then finds it through its class and does not add another.
bool CTeamXmlFile::replaceSimilar(const CompetitionParam& param, long chosen, const QString& className,
                                  const QString& compName)
{
    CCompetitionsSet& c = *m_pComps;
    if (!c.FindFirst(teamById(chosen))) {
        AfxMessageBox(zor::FormatString(IDS_XML_ILLEGAL_COMPETITION, compName), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Kept because the competition is about to change its class, while the old class is still
    // needed to move its persons and teams and to see whether it can go.
    const long oldClass = c.m_ClassID;
    CClassesSet& k = *m_pClasses;
    long newClass = 0;
    if (k.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(className)))) {
        // newClass stays 0 when the competition already has the class of that name; then nothing
        // is moved and no class is deleted.
        newClass = k.m_ID == oldClass ? 0 : k.m_ID;
    } else {
        const zor::XmlClassCodes codes = zor::ClassCodesOfName(m_pDoc, className);
        // The new class record is still open after this call, so the sex goes into it before
        // Update stores both together.
        newClass = zor::AddNewXmlClass(k, className, codes);
        zor::WriteClassSex(k, param);
        k.Update();
        m_bClassesChanged = true;
    }
    QList<long> chain;
    zor::CollectCompetitionChain(m_pDoc, chain, chosen);
    zor::RenameCompetitionChain(m_pDoc, chain, compName, newClass);
    if (newClass) {
        // With the empty name only persons and teams move. The chain already has its new class,
        // and other competitions of the old class are to stay there.
        moveClassContents(oldClass, newClass, QString());
        CCompetitionsSet left(m_pDoc, m_pDoc->GetDatabase());
        // A competition can refer to a class through ClassID or ClassID2, so both have to be free
        // of the old class before it is deleted.
        left.m_strFilter = QStringLiteral("ClassID = %1 Or ClassID2 = %1").arg(oldClass);
        left.Open();
        // A class still holding competitions stays.
        if (left.IsEOF() && k.FindFirst(teamById(oldClass)))
            k.Delete();
    }
    // Competitions were changed through other sets and a class may be gone, so the shared sets are
    // read again.
    m_pComps->Requery();
    m_pClasses->Requery();
    return true;
}

// The answers are kept in local flags, so one answer holds for all competitions of the file. False
// from a step ends the walk.
bool CTeamXmlFile::secondPass(const QByteArray& bytes)
{
    // 16946 at the file's first team, 16944/16945 at its first team match; a file without them asks nothing.
    bool results = false;
    bool readTeams = false;
    bool askedTeams = false;
    bool askedResults = false;
    SecondPassState state;
    // A reference and not a copy: FrameSecondPassTag works on state as the tags pass, and the
    // tests below have to see the current value.
    const bool& ownFile = state.ownFile;
    CTeamMatchImport matches(*this);
    auto frame = [&](QByteArray& tag) { return FrameSecondPassTag(tag, state, teamReopens); };
    // EndMatches is called here as well as at the closing matches tag, so it can run twice for one
    // competition. Without results the walk just goes on.
    auto competitionEnd = [&] { return !results || !ownFile || matches.EndMatches(); };
    // The stages the results made get their common names, stage numbers and place texts.
    auto tournamentEnd = [&] {
        if (results && ownFile)
            CCompetitionStages(m_pDoc).UpdateCompetitionsList();
        return true;
    };
    return zor::WalkSecondPass(bytes, frame, competitionEnd, tournamentEnd, [&](const QByteArray& tag) {
        int result = 1;
        // This block only asks; the tag then reaches the branches below, so the first team match
        // is not lost. In a foreign file a no ends the import, while in our own file a no only
        // leaves the results out.
        if (CXmlLineScanner::IsElement(tag, "team-match") && !askedResults) {
            askedResults = true;
            if (!ownFile) {
                if (AfxMessageBox(IDS_XML_RESULTS_ONLY_OWN_FILES, MB_YESNO | MB_ICONQUESTION) != IDYES)
                    return false;
            } else if (AfxMessageBox(IDS_XML_IMPORT_RESULTS, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                results = true;
                // The opening matches tag came by while results was still false and was ignored,
                // so its step is made up for here.
                matches.BeginMatches();
            }
        }
        if (CXmlLineScanner::IsElement(tag, "competition-addon")) {
            result = ReadCompetitionAddon(tag);
        } else if (CXmlLineScanner::IsElement(tag, "team")) {
            // Teams come only from our own files, and only when the user wants them.
            if (ownFile && !askedTeams) {
                askedTeams = true;
                readTeams = AfxMessageBox(IDS_XML_IMPORT_TEAMS, MB_YESNO | MB_ICONQUESTION) == IDYES;
            }
            // Without the user's yes the team is passed over and result stays 1, so the import
            // goes on.
            if (ownFile && readTeams)
                result = ReadTeam(tag);
        } else if (CXmlLineScanner::IsElement(tag, "player")) {
            result = ReadPlayer(tag);
        } else if (CXmlLineScanner::IsElement(tag, "person")) {
            result = FindPlayer(tag);
        } else if (teamStarts(tag, "</player>")) {
            result = StorePlayer();
        } else if (teamStarts(tag, "</players>")) {
            // The closing players tag is the moment for the team values, as the competition's
            // players have been read by now. -1 stands for no team play system.
            const CCompetitionsSet& c = *m_pComps;
            SetTeamTTRValues(c.m_ID, c.IsFieldNull(&c.m_TeamPlaySystem) ? -1 : c.m_TeamPlaySystem);
        } else if (!results || !ownFile) {
            // The branches below store results and need both the user's yes and a file of our own.
            // Players and persons above are read without either.
            return true;
        } else if (teamStarts(tag, "<matches>") || CXmlLineScanner::IsElement(tag, "matches")) {
            matches.BeginMatches();
        } else if (CXmlLineScanner::IsElement(tag, "team-match")) {
            result = matches.ReadTeamMatch(tag) ? 1 : 0;
        } else if (CXmlLineScanner::IsElement(tag, "match")) {
            result = matches.ReadMatch(tag) ? 1 : 0;
        } else if (teamStarts(tag, "</team-match>")) {
            result = matches.BuildLineUps() ? 1 : 0;
        } else if (teamStarts(tag, "</matches>")) {
            result = matches.EndMatches() ? 1 : 0;
        }
        return result != 0;
    });
}

// Returns 1 also for a competition that is skipped, which is marked in m_bSkipCompetition. The
// mark is cleared first, so an earlier skip does not carry over to the next competition.
int CTeamXmlFile::ReadCompetition(const QByteArray& tag)
{
    CompetitionParam param;
    ReadCompetitionParams(tag, param);
    m_bSkipCompetition = false;
    if (!zor::IsChosenCompetition(m_pChosen, param)) {
        m_bSkipCompetition = true;
        return 1;
    }
    if (CXmlVocabulary::CompTypeCode(param.Type) != COMP_TYPE_TEAM) {
        // The yes is remembered, so further individual competitions are skipped without a
        // question; a no ends the import.
        if (m_nTypeAnswer != IDYES) {
            if (AfxMessageBox(zor::FormatString(IDS_XML_INDIV_COMP_IN_TEAM, param.Type),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
                return 0;
            m_nTypeAnswer = IDYES;
        }
        m_bSkipCompetition = true;
        return 1;
    }
    // After the plan the user has agreed to cut what is too long.
    const bool planned = m_plan.asked;
    const QStringList nameParts = {param.AgeGroup, param.Type, param.TTRRemarks, param.TTRFrom, param.TTRTo};
    if (!CheckFieldLength(param.TTRRemarks, *m_pComps, QStringLiteral("PowerClass"),
                          planned ? 0 : IDS_XML_POWERCLASS_TOO_LONG, &nameParts) ||
        !CheckFieldLength(param.PreliminaryPlayMode, *m_pComps, QStringLiteral("PrelimPlayMode"),
                          planned ? 0 : IDS_XML_PRELIM_MODE_TOO_LONG, &nameParts) ||
        !CheckFieldLength(param.FinalPlayMode, *m_pComps, QStringLiteral("FinalPlayMode"),
                          planned ? 0 : IDS_XML_FINAL_MODE_TOO_LONG, &nameParts))
        return 0;

    const QString criteria = zor::XmlCompetitionCriteria(param, COMP_TYPE_TEAM);
    CCompetitionsSet& c = *m_pComps;
    for (bool found = c.FindFirst(criteria); found; found = c.FindNext(criteria)) {
        // The file names it twice.
        if (m_nPass == 1 && m_bCompsEmpty) {
            // In a tournament that was empty at the start, a hit in the first pass can only be a
            // competition this file has just made.
            AfxMessageBox(zor::FormatString(IDS_XML_DUPLICATE_COMPETITION, param.AgeGroup + u' ' + param.Type),
                          MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        if (!zor::IsFollowUpCompetition(m_pDoc, c.m_ID))
            return takeExistingCompetition(param);
    }
    return createCompetition(param);
}

// Works on the record m_pComps stands on. Play mode and team play system are filled in only where
// they are still null, so a setting already made survives another import of the file.
int CTeamXmlFile::takeExistingCompetition(const CompetitionParam& param)
{
    CCompetitionsSet& c = *m_pComps;
    const long id = c.m_ID;
    c.Edit();
    zor::WriteCompetitionParams(*m_pComps, param);
    if (c.IsFieldNull(&c.m_PlayMode) && (!param.PreliminaryPlayMode.isEmpty() || !param.FinalPlayMode.isEmpty()))
        zor::WritePlayModes(*m_pComps, param.PreliminaryPlayMode, param.FinalPlayMode);
    if (c.IsFieldNull(&c.m_TeamPlaySystem) && !m_pTourneySet->m_TeamFormation.isEmpty()) {
        // A negative code means that the tournament's formation is not known; the field then stays
        // null.
        const int code = GetTeamPlaySystemCode(m_pTourneySet->m_TeamFormation);
        if (code >= 0)
            c.SetValue(c.m_TeamPlaySystem, short(code));
    }
    c.Update();
    // Makes sure that the set stands on this competition, both for its class in the next step and
    // for the teams and players read later.
    c.FindFirst(teamById(id));
    editClassOfParam(param, c.m_ClassID);
    return 1;
}

void CTeamXmlFile::editClassOfParam(const CompetitionParam& param, long classId)
{
    CClassesSet& k = *m_pClasses;
    // A class that cannot be found is passed over quietly, and the competition is kept as written.
    if (!k.FindFirst(teamById(classId)))
        return;
    k.Edit();
    zor::WriteClassRangeAndSex(k, param);
    k.Update();
}

// Settles the class first and then looks for a team competition in it, so a new one is added only
// when the class has none. A similar competition chosen in the plan is renamed before both
// searches, which then find it.
int CTeamXmlFile::createCompetition(const CompetitionParam& param)
{
    QString baseName;
    if (!CXmlVocabulary::ClassBaseName(param.AgeGroup, baseName)) {
        AfxMessageBox(zor::FormatString(IDS_XML_ILLEGAL_COMPETITION, param.AgeGroup + u' ' + param.Type),
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    QString className = CClassNames::GetTTClassName(baseName, param.Type, param.TTRRemarks, param.TTRFrom, param.TTRTo);
    CDaoFieldInfo info;
    m_pClasses->GetFieldInfo(QStringLiteral("Name"), info);
    // The name is cut before the search below because the table holds no longer one. The uncut
    // name would never be found, and each import would add the class again.
    if (info.m_lSize > 0)
        className.truncate(info.m_lSize);
    QString compName =
        CClassNames::GetCompetitionName(baseName, param.Type, param.TTRRemarks, param.TTRFrom, param.TTRTo);
    m_pComps->GetFieldInfo(QStringLiteral("Name"), info);
    if (info.m_lSize > 0)
        compName.truncate(info.m_lSize);
    // The user chose in the plan whether it replaces a similar competition.
    const long similar = m_plan.similar.value(TeamCompetitionKey(param), 0);
    // Keeps a competition from being replaced twice, as when two competitions of the file were
    // given the same choice.
    if (similar && !m_replaced.contains(similar)) {
        m_replaced.insert(similar);
        if (!replaceSimilar(param, similar, className, compName))
            return 0;
    }

    // The class.
    CClassesSet& k = *m_pClasses;
    // Both branches below leave the class record open for editing until its Update, and both set
    // group, which the age limits and the entry fee need later.
    int group = 0;
    if (k.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(className)))) {
        group = k.IsFieldNull(&k.m_GroupCode) ? 0 : k.m_GroupCode;
        k.Edit();
    } else {
        const zor::XmlClassCodes codes = zor::ClassCodesOfName(m_pDoc, className);
        group = codes.group;
        zor::AddNewXmlClass(k, className, codes);
    }
    // A class found takes the file's limits as a new one does: the remarks'
    // age rule first, then the file's birth years, else the class name's limits.
    const bool agesFromRemarks = zor::WriteClassAgesFromRemarks(*m_pClasses, group, param.TTRRemarks);
    if (!agesFromRemarks && param.AgeFrom.isEmpty() && param.AgeTo.isEmpty()) {
        COleDateTime lower;
        COleDateTime upper;
        m_pDoc->SetAgeLimits(className, group, lower, upper);
        zor::WriteClassBirthWindow(k, lower, upper);
    } else if (!agesFromRemarks) {
        zor::WriteClassBirthYears(*m_pClasses, param.AgeFrom, param.AgeTo);
    }
    zor::WriteClassRangeAndSex(k, param);
    // The number is read before Update because, after adding a record, DAO returns to the one that
    // was current before. The search then brings the class back.
    const long classId = k.m_ID;
    k.Update();
    k.FindFirst(teamById(classId));
    m_bClassesChanged = true;

    // The competition of that class.
    CCompetitionsSet& c = *m_pComps;
    const QString criteria =
        QStringLiteral("CompType = %1 And ClassID = %2").arg(QString::number(COMP_TYPE_TEAM), QString::number(classId));
    // The first stage: the search must stop on it, not step on to a later stage.
    bool found = false;
    // Once found is true, FindNext is no longer called and the set stays where it is. With a later
    // stage as first hit and the first stage as second, the loop steps once and stops on the
    // second.
    for (bool f = c.FindFirst(criteria); f && !found; f = found || c.FindNext(criteria))
        found = !zor::IsFollowUpCompetition(m_pDoc, c.m_ID);
    long id = 0;
    const bool playModes = !param.PreliminaryPlayMode.isEmpty() || !param.FinalPlayMode.isEmpty();
    // Worked out before the record is opened: a new competition has no system yet, while one found
    // may have a system that is to be kept.
    const bool noSystem = !found || c.IsFieldNull(&c.m_TeamPlaySystem);
    if (found) {
        id = c.m_ID;
        c.Edit();
        if (playModes && c.IsFieldNull(&c.m_PlayMode))
            zor::WritePlayModes(*m_pComps, param.PreliminaryPlayMode, param.FinalPlayMode);
    } else {
        id = zor::EditOrAddRecord(c, false);
        c.m_ClassID = classId;
        c.SetFieldNull(&c.m_ClassID2);
        c.m_Name = compName;
        c.m_CommonName = compName;
        c.SetValue(c.m_CompType, short(COMP_TYPE_TEAM));
        // The tournament's number of winning sets is the default for a new competition, unless it
        // is null or 0.
        if (!m_pTourneySet->IsFieldNull(&m_pTourneySet->m_WinSets) && m_pTourneySet->m_WinSets > 0)
            c.SetValue(c.m_WinSets, m_pTourneySet->m_WinSets);
        if (playModes)
            zor::WritePlayModes(*m_pComps, param.PreliminaryPlayMode, param.FinalPlayMode);
        m_created << id;
    }
    if (noSystem && !m_pTourneySet->m_TeamFormation.isEmpty()) {
        const int code = GetTeamPlaySystemCode(m_pTourneySet->m_TeamFormation);
        if (code >= 0)
            c.SetValue(c.m_TeamPlaySystem, short(code));
    }
    zor::WriteCompetitionParams(*m_pComps, param);
    c.Update();
    c.FindFirst(teamById(id));
    // Only a new competition passes its fee on as the default; one found leaves the tournament's
    // default as it is.
    if (!found && !param.EntryFee.isEmpty())
        zor::WriteDefaultEntryFee(*m_pTourneySet, param.EntryFee, group);
    return 1;
}

// Persons and teams move in any case. Competitions move only when a base name is given, as they
// are renamed on the way to that name followed by the word for team from the string table.
void CTeamXmlFile::moveClassContents(long from, long to, const QString& baseName)
{
    CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
    comps.m_strFilter =
        QStringLiteral("ClassID = %1 And CompType = %2").arg(QString::number(from), QString::number(COMP_TYPE_TEAM));
    comps.Open();
    const QString name = baseName + u' ' + zor::LoadString(IDS_TEAM);
    for (; !comps.IsEOF() && !baseName.isEmpty(); comps.MoveNext()) {
        comps.Edit();
        comps.m_ClassID = to;
        comps.m_Name = name;
        comps.m_CommonName = name;
        comps.Update();
    }
    teamMoveClassRecords<CPersonsSet>(m_pDoc, from, to);
    teamMoveClassRecords<CTeamsSet>(m_pDoc, from, to);
}

// Drops the range in brackets from class names where the plain name is enough. A range stays while
// another class has the same base name with a range. Otherwise it depends on the plain name: if it
// is free, the class is renamed; if an empty class has it, the two are merged; if a class in use
// has it, that one is split.
void CTeamXmlFile::TidyClassNames()
{
    CClassesSet classes(m_pDoc, m_pDoc->GetDatabase());
    classes.Open();
    struct ClassRow
    {
        long id;
        QString name;
    };
    // Numbers and names are collected first, because the loop below searches, renames and deletes
    // in the same set and would upset a running MoveNext.
    QList<ClassRow> rows;
    for (; !classes.IsEOF(); classes.MoveNext())
        rows.append({classes.m_ID, classes.m_Name});
    for (const ClassRow& row : std::as_const(rows)) {
        if (!classes.FindFirst(teamById(row.id)))
            continue;  // merged into another class meanwhile
        const QString qName = classes.m_Name;
        const qsizetype bracket = qName.indexOf(u'[');
        if (bracket < 0)
            continue;
        // Men A [0-1500] gives the base Men A and the range [0-1500]; the blank before the bracket
        // goes.
        QString base = zor::TrimRight(qName.left(bracket));
        const QString range = qName.mid(bracket);
        // Keeps the class itself out of the next two searches. In the first pattern [[] stands for
        // a plain opening bracket, which LIKE would otherwise read as the start of a character
        // list.
        const QString others = QStringLiteral(" And ID <> %1").arg(row.id);
        // Another class of the same base name needs its range to be told apart.
        if (classes.FindFirst(QStringLiteral("Name LIKE '%1 [[]*'").arg(zor::dao::CriteriaLikeText(base)) + others))
            continue;
        // If the class found ends in a capital letter, this one gets a letter too: Men beside Men
        // B becomes Men A, while beside Men 2 it stays Men. Only the first class found is looked
        // at.
        if (classes.FindFirst(QStringLiteral("Name LIKE '%1*'").arg(zor::dao::CriteriaLikeText(base)) + others)) {
            const QString other = classes.m_Name;
            const QChar last = other.isEmpty() ? QChar() : other.back();
            if (last >= u'A' && last <= u'Z')
                base += QStringLiteral(" A");
        }
        // Searches for the final name, which may carry the added A by now. The class itself cannot
        // be hit, as its stored name still has the bracket.
        if (classes.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(base)))) {
            const long x = classes.m_ID;
            CCompetitionsSet xComps(m_pDoc, m_pDoc->GetDatabase());
            xComps.m_strFilter = QStringLiteral("ClassID = %1").arg(x);
            xComps.Open();
            if (xComps.IsEOF()) {
                // The empty class of the plain name takes the ranged one in.
                classes.FindFirst(teamById(row.id));
                // The order matters: the limits are copied and the contents moved while the ranged
                // class still exists. Only then is it deleted, and the class that stays takes over
                // the limits.
                const CXmlClassTidy::Bounds bounds = CXmlClassTidy::BoundsOf(classes);
                moveClassContents(row.id, x, base);
                classes.Delete();
                classes.FindFirst(teamById(x));
                classes.Edit();
                CXmlClassTidy::TakeBounds(classes, bounds);
                classes.Update();
                continue;
            }
            // The class of the plain name has competitions: it gives them to a class named by its own range.
            QString wName;
            // The contents move only if a class was split off; with 0 they stay where they are.
            const long w = CXmlClassTidy::SplitOff(classes, range, wName);
            if (w)
                moveClassContents(x, w, wName);
            continue;
        }
        // No class has the plain name: this one takes it, and its competitions follow.
        classes.FindFirst(teamById(row.id));
        CXmlClassTidy::Rename(m_pDoc, classes, row.id, base, QString(), false);
    }
    m_pComps->Requery();
    m_pClasses->Requery();
}

// This line has the last word on the current competition: a missing or unknown formation clears
// the field, even if it had been filled from the tournament's formation.
int CTeamXmlFile::ReadCompetitionAddon(const QByteArray& tag)
{
    const CXmlTag t(tag);
    int code = -1;
    if (t.Has("team-formation"))
        code = GetTeamPlaySystemCode(Text(t.Value("team-formation")));
    CCompetitionsSet& c = *m_pComps;
    const long id = c.m_ID;
    c.Edit();
    if (code >= 0)
        c.SetValue(c.m_TeamPlaySystem, short(code));
    else
        c.SetFieldNull(&c.m_TeamPlaySystem);
    c.Update();
    c.FindFirst(teamById(id));
    return 1;
}

// Returns the record number of the club found or added, or 0 when the file gives neither name nor
// number; ReadTeam stores that as no club.
long CTeamXmlFile::storeClub(const QString& name, const QByteArray& number, const QString& region,
                             const QString& district, const QString& federation)
{
    if (name.isEmpty() && number.isEmpty())
        return 0;
    const QString numberText = QString::fromLatin1(number);
    const int n = zor::LeadingNumber(numberText);
    // The federation's lists complete a team's club as they complete a person's.
    PersonParam listed;
    listed.ClubName = name;
    listed.ClubNum = numberText;
    listed.Region = region;
    listed.District = district;
    completeFromReferenceLists(listed);
    CClubsSet& clubs = *m_pClubs;
    // A number identifies a club only within its federation. If the federation is missing or the
    // number is below 1, the name decides, as completed from the lists.
    const QString criteria = federation.isEmpty() || n < 1
                                 ? QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(listed.ClubName))
                                 : QStringLiteral("ClubNum = '%1' And Federation = '%2'")
                                       .arg(zor::dao::CriteriaText(numberText), zor::dao::CriteriaText(federation));
    const long id = zor::EditOrAddRecord(clubs, clubs.FindFirst(criteria));
    // Empty values leave the club's fields as they are. The number is the exception and becomes
    // null when the file has none.
    if (!listed.ClubName.isEmpty()) {
        clubs.m_Name = listed.ClubName;
        clubs.SetCityName();
    }
    if (!listed.ClubShortName.isEmpty())
        clubs.m_ShortName = listed.ClubShortName;
    if (!listed.Region.isEmpty())
        clubs.m_Region = listed.Region;
    if (!listed.District.isEmpty())
        clubs.m_District = listed.District;
    if (!federation.isEmpty())
        clubs.m_Federation = federation;
    if (numberText.isEmpty())
        clubs.SetFieldNull(&clubs.m_ClubNum);
    else
        clubs.m_ClubNum = numberText;
    clubs.Update();
    clubs.FindFirst(teamById(id));
    return id;
}

// Stores the team in the competition's class first and then its entry in the competition. A tag
// that is cut off or has no team name ends the import with a message.
int CTeamXmlFile::ReadTeam(const QByteArray& tag)
{
    const CXmlTag t(tag);
    if (t.IsCut()) {
        AfxMessageBox(zor::FormatString(IDS_XML_BAD_TEAM, Text(tag.left(300))), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const QString teamName = Text(t.Value("team-name"));
    if (teamName.isEmpty()) {
        AfxMessageBox(zor::FormatString(IDS_XML_BAD_TEAM, Text(tag.left(300))), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const long club1 = storeClub(Text(t.Value("club-name")), t.Value("club-nr"), Text(t.Value("region")),
                                 Text(t.Value("sub-region")), Text(t.Value("club-federation-nickname")));
    const QString club2Name = Text(t.Value("club2-name"));
    // Without a second club the first one fills both fields. This suits the export, which leaves
    // out a second club equal to the first.
    long club2 = club1;
    if (!club2Name.isEmpty())
        club2 = storeClub(club2Name, t.Value("club2-nr"), Text(t.Value("region2")), Text(t.Value("sub-region2")),
                          Text(t.Value("club2-federation-nickname")));
    const long classId = m_pComps->m_ClassID;

    CTeamsSet& teams = *GetTeamsSet();
    // With clubs and class in the search, teams of the same name from different clubs stay apart,
    // while reading the same team again finds its record.
    const QString clubCondition =
        IdCondition(QStringLiteral("ClubID"), club1) + IdCondition(QStringLiteral("ClubID2"), club2);
    const QString criteria = QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(teamName)) + clubCondition +
                             QStringLiteral(" And ClassID = %1").arg(classId);
    const long teamId = zor::EditOrAddRecord(teams, teams.FindFirst(criteria));
    teams.m_Name = teamName;
    teams.SetValue(teams.m_ClubID, club1);
    // The second argument decides: the field becomes null only when there is no club, so 0 is not
    // left as a club number.
    teams.SetFieldNull(&teams.m_ClubID, club1 == 0);
    teams.SetValue(teams.m_ClubID2, club2);
    teams.SetFieldNull(&teams.m_ClubID2, club2 == 0);
    teams.m_Announced = 1;
    const QString letter = QString::fromLatin1(t.Value("team-letter"));
    if (letter.isEmpty())
        teams.SetFieldNull(&teams.m_TeamLetter);
    else
        teams.m_TeamLetter = letter;
    teams.m_ClassID = classId;
    teams.Update();
    teams.FindFirst(teamById(teamId));
    m_team = teamId;

    CCompTeamsSet& entries = *GetCompTeamsSet();
    // TeamEntryName reads the team from the database through a set of its own, so the team has to
    // be stored before this call.
    const QString display = TeamEntryName(teamId);
    const long compId = m_pComps->m_ID;
    const bool found = entries.FindFirst(
        QStringLiteral("Name = '%1' And CompID = %2").arg(zor::dao::CriteriaText(display), QString::number(compId)));
    const long entryId = zor::EditOrAddRecord(entries, found);
    if (!found)
        entries.m_CompID = compId;
    entries.m_Name = display;
    entries.m_PartID1 = teamId;
    entries.Update();
    entries.FindFirst(teamById(entryId));
    return 1;
}

// Adds the clubs where the team's name does not already contain the first one: Team 1 of club
// North becomes Team 1 (North), with a second club Team 1 (North / South), while North II stays as
// it is. The text is empty when the team is not found.
QString CTeamXmlFile::TeamEntryName(long teamId)
{
    CTeamsSet team(m_pDoc, m_pDoc->GetDatabase());
    team.m_strFilter = teamById(teamId);
    team.Open();
    if (team.IsEOF())
        return QString();
    QString name = team.m_Name;
    const long club1 = team.IsFieldNull(&team.m_ClubID) ? 0 : team.m_ClubID;
    const long club2 = team.IsFieldNull(&team.m_ClubID2) ? 0 : team.m_ClubID2;
    CClubsSet clubs(m_pDoc, m_pDoc->GetDatabase());
    clubs.Open();
    if (club1 > 0 && clubs.FindFirst(teamById(club1))) {
        const QString clubName = clubs.GetName();
        if (!name.contains(clubName)) {
            name += QStringLiteral(" (") + clubName;
            if (club2 > 0 && club2 != club1 && clubs.FindFirst(teamById(club2)))
                name += QStringLiteral(" / ") + clubs.GetName();
            name += u')';
        }
    }
    CDaoFieldInfo info;
    GetCompTeamsSet()->GetFieldInfo(QStringLiteral("Name"), info);
    // Cut to the length of the field, so that ReadTeam's search by this name can match an entry
    // stored earlier.
    if (info.m_lSize > 0)
        name.truncate(info.m_lSize);
    return name;
}

int CTeamXmlFile::FindPlayer(const QByteArray& tag)
{
    PersonParam person;
    if (!ReadPerson(tag, person))
        return 0;
    // Nothing to store is no failure: a skipped player, or a person without last name, first name
    // and club, lets the import go on.
    if (m_bSkipPlayer || (person.LastName.isEmpty() && person.FirstName.isEmpty() && person.ClubName.isEmpty()))
        return 1;
    CCompetitionsSet& c = *m_pComps;
    CPersonsSet& p = *m_pPersons;
    const long classId = c.m_ClassID;
    // The class is part of the search, so a person who plays in two classes has a record in each.
    const QString criteria = QStringLiteral("Name = '%1' And PreName = '%2' And ClubID = %3 And ClassID = %4")
                                 .arg(zor::dao::CriteriaText(person.LastName), zor::dao::CriteriaText(person.FirstName),
                                      QString::number(person.ClubID), QString::number(classId));
    // The person's record is open for editing from here to Update, and the steps between only fill
    // it in. 0 ends the import.
    const long id = zor::EditFilePerson(*this, criteria, person.LastName, person.FirstName, person.ClubName);
    if (!id)
        return 0;
    StorePerson(person);
    p.m_ClassID = classId;
    // The link is set only if a team of that name is already stored in the class, so the teams
    // have to be read before the players.
    if (!m_strTeamName.isEmpty()) {
        CTeamsSet& teams = *GetTeamsSet();
        if (teams.FindFirst(QStringLiteral("Name = '%1' And ClassID = %2")
                                .arg(zor::dao::CriteriaText(m_strTeamName), QString::number(classId))))
            p.SetValue(p.m_TeamID, teams.m_ID);
    }
    p.Update();
    p.FindFirst(teamById(id));
    // The first person of a player goes into m_nPerson1 and the next into m_nPerson2, so both
    // partners of a pair are known.
    if (!m_nPerson1)
        m_nPerson1 = id;
    else
        m_nPerson2 = id;
    return 1;
}

// Works out the TTR value of each team entered in the competition from the numbers its play system
// asks for, and stores it in the entry as well as in the team.
void CTeamXmlFile::SetTeamTTRValues(long competition, int teamPlaySystem)
{
    CMatchesAdmin admin(m_pDoc);
    int games = 0;
    int singles = 0;
    int doubles = 0;
    int mixed = 0;
    int women = 0;
    admin.TeamGames().GetNumOfGamesAndPlayers(teamPlaySystem, games, singles, doubles, mixed, &women);
    // System 11 goes on with one less than reported: a singles count of 4 is passed to
    // CalcTeamTTRValue as 3.
    if (teamPlaySystem == 11)
        --singles;
    CCompTeamsSet entries(m_pDoc, m_pDoc->GetDatabase());
    entries.m_strFilter = QStringLiteral("CompID = %1").arg(competition);
    entries.Open();
    CTeamsSet teams(m_pDoc, m_pDoc->GetDatabase());
    teams.Open();
    for (; !entries.IsEOF(); entries.MoveNext()) {
        const int ttr = m_pDoc->CalcTeamTTRValue(entries.m_PartID1, singles, women);
        entries.Edit();
        entries.SetValue(entries.m_TTRValue, short(ttr));
        // A result of 0 or less counts as no value and is stored as null, here and in the team
        // below.
        entries.SetFieldNull(&entries.m_TTRValue, ttr <= 0);
        entries.Update();
        // If the team's record is not found, the value stays in the entry alone.
        if (!teams.FindFirst(teamById(entries.m_PartID1)))
            continue;
        teams.Edit();
        teams.SetValue(teams.m_TTRValue, short(ttr));
        teams.SetFieldNull(&teams.m_TTRValue, ttr <= 0);
        teams.Update();
    }
    // The values were written through local sets, so the shared ones are read again, though not
    // opened just for that. Requery also loses their current record, so later code has to search
    // first.
    if (m_pCompTeams)
        m_pCompTeams->Requery();
    if (m_pTeams)
        m_pTeams->Requery();
}
