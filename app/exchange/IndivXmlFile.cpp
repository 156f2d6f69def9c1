/*
 * Reads an individual tournament's XML file into the document's competitions, classes and persons,
 * and passes its match lines to CIndivMatchImport. A competition element first looks for an
 * existing first-stage record to update; failing that, the user may pick a similar competition,
 * and only then are classes and competition created. The methods share the recordsets m_pComps,
 * m_pClasses and m_pPersons and rely on their current records: FindPlayer takes its class
 * identifiers from the competition that m_pComps stands on. Lookups therefore end by placing the
 * recordset on the record just written. The identifiers in m_created tell competitions made from
 * this file from those that were there before.
 */
#include "exchange/IndivXmlFile.h"

#include "exchange/IndivMatchImport.h"
#include "exchange/SimCompRequest.h"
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
#include "foundation/names/ClassNames.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/lists/SimilarNameRequest.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/exchange-indiv.h"
#include "stringids/xmlexchange.h"
#include "strings/StringUtil.h"

#include <QFile>
#include <algorithm>

namespace {

QString byId(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

bool hasPlayModes(const CompetitionParam& param)
{
    return !param.PreliminaryPlayMode.isEmpty() || !param.FinalPlayMode.isEmpty();
}

bool startsWith(const QByteArray& tag, const char* text)
{
    return tag.startsWith(text);
}

int typeFlagOf(CClassesSet& c, int type)
{
    // Types other than singles and doubles fall to the mixed flag, so callers must pass a checked
    // type; ReadCompetition lets only the range from singles to mixed through.
    return type == COMP_TYPE_SINGLES ? c.m_SingleCompetition
                                     : (type == COMP_TYPE_DOUBLES ? c.m_DoubleCompetition : c.m_MixedCompetition);
}

// Assigns through the chosen member, so the class record must already be open by Edit or AddNew
// and needs an Update afterwards.
void setTypeFlag(CClassesSet& c, int type, bool on)
{
    (type == COMP_TYPE_SINGLES ? c.m_SingleCompetition
                               : (type == COMP_TYPE_DOUBLES ? c.m_DoubleCompetition : c.m_MixedCompetition)) =
        on ? 1 : 0;
}

// Commented-out lines of our own export that the import reads again.
bool indivReopens(const QByteArray& tag)
{
    return tag.startsWith("<!-- player ") || tag.startsWith("<!-- person ") || tag.startsWith("<!-- /player") ||
           tag.startsWith("<!-- match ");
}

}  // namespace

CIndivXmlFile::CIndivXmlFile(CZorDocument* doc) : CTwoPassXmlFile(doc)
{
    OpenRecordsets();
}

// Sends each tag to the reader for its element. A refused question or a failed reader hands false
// back to the walk; unknown tags are passed over with true.
bool CIndivXmlFile::secondPass(const QByteArray& bytes)
{
    // 16944/16945 at the file's first match read; a file without matches asks nothing.
    bool importResults = false;
    bool asked = false;
    SecondPassState state;
    // A reference, because the value may change in state while the tags are framed; a copy would
    // keep the value from before the walk.
    const bool& ownFile = state.ownFile;
    CIndivMatchImport matches(*this);
    auto frame = [&](QByteArray& tag) { return FrameSecondPassTag(tag, state, indivReopens); };
    auto competitionEnd = [&] {
        // With results imported, EndMatches runs here as well as at the closing matches element,
        // so it can be called twice for one competition.
        if (importResults && !matches.EndMatches())
            return false;
        if (!importResults && m_bCompsEmpty)
            m_entries.UpdateParticipCnt();
        return true;
    };
    // The stages the results made get their common names, stage numbers and place texts.
    auto tournamentEnd = [&] {
        if (importResults)
            CCompetitionStages(m_pDoc).UpdateCompetitionsList();
        return true;
    };
    return zor::WalkSecondPass(bytes, frame, competitionEnd, tournamentEnd, [&](const QByteArray& tag) {
        if (CXmlLineScanner::IsElement(tag, "player")) {
            if (!ReadPlayer(tag))
                return false;
        } else if (CXmlLineScanner::IsElement(tag, "person")) {
            if (!FindPlayer(tag))
                return false;
        } else if (startsWith(tag, "</player>")) {
            if (!StorePlayer())
                return false;
        } else if (startsWith(tag, "<matches>") || CXmlLineScanner::IsElement(tag, "matches")) {
            // At the first matches element the question has not been put yet, so importResults is
            // still false and nothing begins here; the first match makes up for it below.
            if (importResults)
                matches.BeginMatches();
        } else if (startsWith(tag, "</matches>")) {
            if (importResults && !matches.EndMatches())
                return false;
        } else if (CXmlLineScanner::IsElement(tag, "match")) {
            // The question is put once per file. For a foreign file, Yes goes on without the
            // results and No ends the import; for our own file, No merely leaves the results out
            // and the players are still read.
            if (!asked) {
                asked = true;
                if (!ownFile) {
                    if (AfxMessageBox(IDS_XML_RESULTS_ONLY_OWN_FILES, MB_YESNO | MB_ICONQUESTION) != IDYES)
                        return false;
                } else if (AfxMessageBox(IDS_XML_IMPORT_RESULTS, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                    importResults = true;
                    // The enclosing matches element has already gone by, so its BeginMatches is
                    // done now, before the first ReadMatch.
                    matches.BeginMatches();
                }
            }
            // Results come only from our own files.
            if (importResults && ownFile && !matches.ReadMatch(tag))
                return false;
        }
        return true;
    });
}

// Finds the class that tells the current person's sex: the person's own class, else the doubles
// class, else one worked out from the mixed competition. The result is empty when there is no
// current person or no class can be found.
QString CIndivXmlFile::GetSexText()
{
    if (!m_pPersons || !m_pClasses || m_pPersons->IsEOF() || m_pPersons->IsBOF())
        return {};
    CPersonsSet& p = *m_pPersons;
    long classId = p.IsFieldNull(&p.m_ClassID) ? 0 : p.m_ClassID;
    if (!classId)
        classId = p.IsFieldNull(&p.m_DoubleClassID) ? 0 : p.m_DoubleClassID;
    // MixedClassID holds the partner's class, as FindPlayer stores it, so the person's own class
    // is the competition's other one. With competition classes 4 and 7, a person with mixed class
    // 7 gets class 4, and one with mixed class 4 gets class 7.
    if (!classId && m_pComps && !m_pComps->IsEOF() && !m_pComps->IsBOF() && !p.IsFieldNull(&p.m_MixedClassID)) {
        const CCompetitionsSet& c = *m_pComps;
        if (p.m_MixedClassID == c.m_ClassID)
            classId = c.IsFieldNull(&c.m_ClassID2) ? 0 : c.m_ClassID2;
        else if (!c.IsFieldNull(&c.m_ClassID2) && p.m_MixedClassID == c.m_ClassID2)
            classId = c.m_ClassID;
    }
    return classId ? zor::XmlSexTextOfClass(*m_pClasses, classId) : QString();
}

// Returns 1 to go on and 0 to refuse the file. A competition left out also returns 1, with
// m_bSkipCompetition set.
int CIndivXmlFile::ReadCompetition(const QByteArray& tag)
{
    CompetitionParam param;
    ReadCompetitionParams(tag, param);
    // Cleared for each competition, otherwise one that was left out would take the following ones
    // with it.
    m_bSkipCompetition = false;
    if (!zor::IsChosenCompetition(m_pChosen, param)) {
        m_bSkipCompetition = true;
        return 1;
    }
    const int type = CXmlVocabulary::CompTypeCode(param.Type);
    if (type < COMP_TYPE_SINGLES || type > COMP_TYPE_MIXED) {
        // A Yes is remembered in m_nTypeAnswer, so further competitions of a foreign type are
        // skipped without asking again. No is the default button and refuses the file.
        if (m_nTypeAnswer != IDYES) {
            if (AfxMessageBox(zor::FormatString(IDS_XML_TEAM_COMP_IN_INDIV, param.Type),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
                return 0;
            m_nTypeAnswer = IDYES;
        }
        m_bSkipCompetition = true;
        return 1;
    }
    // The lengths are checked before a record is opened, so an overlong text refuses the
    // competition with nothing of it written. The name parts let the message say which competition
    // is meant.
    const QStringList nameParts = {param.AgeGroup, param.Type, param.TTRRemarks, param.TTRFrom, param.TTRTo};
    if (!CheckFieldLength(param.TTRRemarks, *m_pComps, QStringLiteral("PowerClass"), IDS_XML_POWERCLASS_TOO_LONG,
                          &nameParts) ||
        !CheckFieldLength(param.PreliminaryPlayMode, *m_pComps, QStringLiteral("PrelimPlayMode"),
                          IDS_XML_PRELIM_MODE_TOO_LONG, &nameParts) ||
        !CheckFieldLength(param.FinalPlayMode, *m_pComps, QStringLiteral("FinalPlayMode"), IDS_XML_FINAL_MODE_TOO_LONG,
                          &nameParts))
        return 0;
    // Only -1, no existing record, leads on to createCompetition; 0 and 1 are final answers.
    const int updated = updateCompetition(param, type);
    if (updated >= 0)
        return updated;
    return createCompetition(param, type);
}

// The existing first-stage competition of the element: 1 updated, 0 refused,
// -1 none.
int CIndivXmlFile::updateCompetition(const CompetitionParam& param, int type)
{
    const QString criteria = zor::XmlCompetitionCriteria(param, type);
    CCompetitionsSet& c = *m_pComps;
    // Later stages can meet the same criteria, so the search runs on until it reaches a first
    // stage. Hits made by this file are refused before that test.
    for (bool found = c.FindFirst(criteria); found; found = c.FindNext(criteria)) {
        // A competition this file created already: the file names it twice.
        if (m_nPass == 1 && (m_bCompsEmpty || m_created.contains(c.m_ID))) {
            AfxMessageBox(zor::FormatString(IDS_XML_DUPLICATE_COMPETITION, param.AgeGroup + u' ' + param.Type),
                          MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        if (zor::IsFollowUpCompetition(m_pDoc, c.m_ID))
            continue;  // a later stage
        c.Edit();
        zor::WriteCompetitionParams(*m_pComps, param);
        // Play modes already set in the tournament are kept; the file only fills an empty field.
        if (c.IsFieldNull(&c.m_PlayMode) && hasPlayModes(param))
            zor::WritePlayModes(*m_pComps, param.PreliminaryPlayMode, param.FinalPlayMode);
        c.Update();
        // The second class counts for mixed only. The 0 standing in for it otherwise is skipped in
        // the loop, as is a class that is not found.
        const long classes[] = {c.m_ClassID, type == COMP_TYPE_MIXED ? c.m_ClassID2 : 0};
        for (long id : classes) {
            if (!id || !m_pClasses->FindFirst(byId(id)))
                continue;
            CClassesSet& k = *m_pClasses;
            k.Edit();
            zor::WriteClassRangeAndSex(k, param);
            k.Update();
        }
        return 1;
    }
    return -1;
}

// Works out the class names and the competition name, lets the user match a similar competition
// and then stores the records. Returns 1 when stored and 0 when refused.
int CIndivXmlFile::createCompetition(const CompetitionParam& param, int type)
{
    QString baseName;
    QString names[2];
    bool known = CXmlVocabulary::ClassBaseName(param.AgeGroup, baseName);
    int positions = 1;
    if (type == COMP_TYPE_MIXED) {
        // For mixed, the split alone decides whether the age group is known, replacing the answer
        // of ClassBaseName; baseName is still used for the competition's name below.
        known = SplitAgeGroup(param.AgeGroup, names[0], names[1]);
        positions = 2;
    } else {
        names[0] = baseName;
    }
    if (!known) {
        AfxMessageBox(zor::FormatString(IDS_XML_ILLEGAL_COMPETITION, param.AgeGroup + u' ' + param.Type),
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CDaoFieldInfo classInfo;
    m_pClasses->GetFieldInfo(QStringLiteral("Name"), classInfo);
    // Names are cut to the size of the Name field before they are used, because the later lookups
    // compare them with stored names. An uncut name would miss its own class and add it a second
    // time.
    for (int i = 0; i < positions; ++i) {
        names[i] = CClassNames::GetTTClassName(names[i], param.Type, param.TTRRemarks, param.TTRFrom, param.TTRTo);
        if (classInfo.m_lSize > 0)
            names[i].truncate(classInfo.m_lSize);
    }
    QString compName =
        CClassNames::GetCompetitionName(baseName, param.Type, param.TTRRemarks, param.TTRFrom, param.TTRTo);
    CDaoFieldInfo compInfo;
    m_pComps->GetFieldInfo(QStringLiteral("Name"), compInfo);
    if (compInfo.m_lSize > 0)
        compName.truncate(compInfo.m_lSize);

    // A tournament that had competitions may hold this one under another name.
    if (!m_bCompsEmpty && !offerSimilarCompetitions(param, type, compName, names, positions))
        return 0;
    return createClassesAndCompetition(param, type, compName, names, positions);
}

// Finds or adds the class for each position, then finds or adds the competition that uses them.
// The classes must come first, since their identifiers form the competition's search criteria.
int CIndivXmlFile::createClassesAndCompetition(const CompetitionParam& param, int type, const QString& compName,
                                               const QString* names, int positions)
{
    long classIds[2] = {0, 0};
    int firstGroup = 0;
    CClassesSet& k = *m_pClasses;
    for (int i = 0; i < positions; ++i) {
        const zor::XmlClassCodes codes = zor::ClassCodesOfName(m_pDoc, names[i]);
        const int group = codes.group;
        if (i == 0)
            firstGroup = group;
        if (k.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(names[i])))) {
            // The class already serves a competition of this type. offerSimilarCompetitions clears
            // the flag on the classes it reuses, so a competition the user has matched is not
            // refused here.
            if (m_bHasClickTTId && typeFlagOf(k, type)) {
                AfxMessageBox(zor::FormatString(IDS_XML_DUPLICATE_COMPETITION, compName), MB_OK | MB_ICONEXCLAMATION);
                return 0;
            }
            k.Edit();
        } else {
            zor::AddNewXmlClass(k, names[i], codes);
            // Odd group codes give 0 and even ones 1: group 3 is stored as 0, group 4 as 1.
            // FindPlayer relies on the same parity when it assigns mixed partners.
            k.SetValue(k.m_Sex, short(group % 2 ? 0 : 1));
        }
        // The remarks' age rule first, then the file's birth years, else the class name's limits.
        if (!zor::WriteClassAgesFromRemarks(*m_pClasses, group, param.TTRRemarks)) {
            if (param.AgeFrom.isEmpty() && param.AgeTo.isEmpty()) {
                COleDateTime lower;
                COleDateTime upper;
                m_pDoc->SetAgeLimits(names[i], group, lower, upper);
                zor::WriteClassBirthWindow(k, lower, upper);
            } else {
                zor::WriteClassBirthYears(*m_pClasses, param.AgeFrom, param.AgeTo);
            }
        }
        setTypeFlag(k, type, true);
        zor::WriteClassRangeAndSex(k, param);
        // Taken before Update, because after adding a record DAO returns to the one that was
        // current before, and m_ID would then be that of another class.
        classIds[i] = k.m_ID;
        k.Update();
        m_bClassesChanged = true;
    }

    CCompetitionsSet& c = *m_pComps;
    // A mixed competition is found with its classes in either order: classes 4 and 7 also match a
    // record stored as 7 and 4.
    const QString criteria =
        type == COMP_TYPE_MIXED
            ? QStringLiteral("CompType = %1 And ((ClassID = %2 And ClassID2 = %3) Or (ClassID = %3 And ClassID2 = %2))")
                  .arg(QString::number(type), QString::number(classIds[0]), QString::number(classIds[1]))
            : QStringLiteral("CompType = %1 And ClassID = %2").arg(QString::number(type), QString::number(classIds[0]));
    bool found = c.FindFirst(criteria);
    // A later stage shares type and classes with its first stage and must not be overwritten in
    // its place.
    while (found && zor::IsFollowUpCompetition(m_pDoc, c.m_ID))
        found = c.FindNext(criteria);
    const long id = zor::EditOrAddRecord(c, found);
    if (!found) {
        // Names, classes and winning sets are set for a new record only, so a competition found
        // here keeps its own.
        c.m_ClassID = classIds[0];
        if (type == COMP_TYPE_MIXED)
            c.m_ClassID2 = classIds[1];
        else
            c.SetFieldNull(&c.m_ClassID2);
        c.m_Name = compName;
        c.m_CommonName = compName;
        c.SetValue(c.m_CompType, short(type));
        // The tournament's winning sets are the default; where they are null or 0, the competition
        // gets 3.
        c.SetValue(c.m_WinSets, short(m_pTourneySet->IsFieldNull(&m_pTourneySet->m_WinSets) || !m_pTourneySet->m_WinSets
                                          ? 3
                                          : m_pTourneySet->m_WinSets));
        // Remembered so that a second mention in the file is reported as a duplicate and the
        // similar-competition dialog does not offer it.
        m_created << id;
    }
    // A new competition takes the file's play modes; a found one only when it has none.
    if (hasPlayModes(param) && (!found || c.IsFieldNull(&c.m_PlayMode)))
        zor::WritePlayModes(*m_pComps, param.PreliminaryPlayMode, param.FinalPlayMode);
    zor::WriteCompetitionParams(*m_pComps, param);
    if (!found)
        zor::WriteWinSetsFromDeviations(*m_pComps, *m_pTourneySet);
    c.Update();
    // After an added record, Update leaves the recordset on the former one. This search makes the
    // competition current again for what follows, such as FindPlayer.
    c.FindFirst(byId(id));
    if (!found && !param.EntryFee.isEmpty())
        zor::WriteDefaultEntryFee(*m_pTourneySet, param.EntryFee, firstGroup);
    return 1;
}

// The TTR range of a competition as the similar-competition dialog shows it.
QString CIndivXmlFile::TtrRangeText(const QString& from, const QString& to)
{
    // From 1200 to 1400 gives "1200 - 1400", only an upper limit "0 - 1400", only a lower one
    // "1200 - max", and neither an empty text.
    if (!from.isEmpty() && !to.isEmpty())
        return from + QStringLiteral(" - ") + to;
    if (!to.isEmpty())
        return QStringLiteral("0 - ") + to;
    if (!from.isEmpty())
        return from + QStringLiteral(" - max");
    return QString();
}

// Returns true when creation may go on, either because nothing similar exists, the user wants a
// new competition, or the chosen one has been adapted. In the last case it gets the file's name
// and classes, so that createClassesAndCompetition finds it by its classes and edits it instead of
// adding another.
bool CIndivXmlFile::offerSimilarCompetitions(const CompetitionParam& param, int type, const QString& compName,
                                             const QString* names, int positions)
{
    SimCompRequest request;
    {
        // A recordset of its own leaves the position of m_pComps alone, and the block closes it
        // before the dialog opens and records are changed.
        CCompetitionsSet similar(m_pDoc, m_pDoc->GetDatabase());
        similar.m_strFilter = zor::XmlAgeGroupCriteria(param, type);
        similar.Open();
        for (; !similar.IsEOF(); similar.MoveNext()) {
            if (m_created.contains(similar.m_ID))
                continue;  // made by this file a moment ago
            if (zor::IsFollowUpCompetition(m_pDoc, similar.m_ID))
                continue;  // a later stage
            // Four texts go in for each identifier; their order must agree with request.missing
            // below: name, age group, power class, TTR range.
            request.similar << similar.m_Name << similar.m_AgeGroup << similar.m_PowerClass
                            << TtrRangeText(similar.m_TTRFrom, similar.m_TTRTo);
            request.similarIds << int(similar.m_ID);
        }
    }
    if (request.similarIds.isEmpty())
        return true;
    request.missing = QStringList{compName, param.AgeGroup, param.TTRRemarks, TtrRangeText(param.TTRFrom, param.TTRTo)};
    if (zor::AskDialog(request) != IDOK)
        return false;
    if (request.chosen <= 0)
        return true;  // added as new
    CCompetitionsSet& c = *m_pComps;
    if (!c.FindFirst(byId(request.chosen))) {
        AfxMessageBox(zor::FormatString(IDS_XML_ILLEGAL_COMPETITION, param.AgeGroup + u' ' + param.Type),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The old classes are noted before the chain is renamed, because they are needed afterwards to
    // move the persons and tidy up.
    const long kept[2] = {c.m_ClassID, c.IsFieldNull(&c.m_ClassID2) ? 0 : c.m_ClassID2};
    long classIds[2] = {0, 0};
    bool same[2] = {false, false};
    CClassesSet& k = *m_pClasses;
    for (int i = 0; i < positions; ++i) {
        if (k.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(names[i])))) {
            k.Edit();
            setTypeFlag(k, type, false);  // set again when the class is stored
            // Compared with both old classes, so a mixed competition whose classes are merely
            // swapped counts as unchanged.
            same[i] = k.m_ID == kept[0] || k.m_ID == kept[1];
        } else {
            const zor::XmlClassCodes codes = zor::ClassCodesOfName(m_pDoc, names[i]);
            zor::AddNewXmlClass(k, names[i], codes);
            zor::WriteClassSex(k, param);
            m_bClassesChanged = true;
        }
        classIds[i] = k.m_ID;
        k.Update();
    }
    // The chosen competition and its later stages take the file's name (keeping their stage texts) and classes.
    QList<long> chain;
    zor::CollectCompetitionChain(m_pDoc, chain, request.chosen);
    zor::RenameCompetitionChain(m_pDoc, chain, compName, same[0] ? 0 : classIds[0],
                                positions > 1 && !same[1] ? classIds[1] : 0);
    // For each replaced class the persons move to the new one first, as the old class may be
    // deleted right after. It goes only when no type flag is left: a class used for singles and
    // doubles that loses its doubles stays for the singles.
    for (int i = 0; i < positions; ++i) {
        if (same[i] || !kept[i])
            continue;
        CXmlClassTidy::MovePersons(m_pDoc, kept[i], classIds[i], type);
        if (k.FindFirst(byId(kept[i]))) {
            k.Edit();
            setTypeFlag(k, type, false);
            k.Update();
            if (!k.m_SingleCompetition && !k.m_DoubleCompetition && !k.m_MixedCompetition)
                k.Delete();
        }
    }
    // The chain and the persons were changed through the document, so both recordsets are read
    // anew. Their positions are lost by this, and the caller has to search again.
    m_pComps->Requery();
    m_pClasses->Requery();
    return true;
}

// Splits a mixed age group into the names of its two classes. With a slash, both halves must be
// known names; without one, "Jugend 15 (Mixed)" first becomes "Jugend 15" and then "Jungen 15" and
// "Mädchen 15".
bool CIndivXmlFile::SplitAgeGroup(const QString& ageGroup, QString& male, QString& female)
{
    const qsizetype slash = ageGroup.indexOf(u'/');
    if (slash >= 0) {
        male = ageGroup.left(slash).trimmed();
        female = ageGroup.mid(slash + 1).trimmed();
        return CXmlVocabulary::IsAgeGroupName(male) && CXmlVocabulary::IsAgeGroupName(female);
    }
    QString base = ageGroup;
    const qsizetype mixed = base.indexOf(u"(Mixed)");
    if (mixed >= 0)
        base = base.left(mixed);
    while (!base.isEmpty() && base.back().isSpace())
        base.chop(1);
    male = base;
    female = base;
    if (base.contains(u"Erwachsene")) {
        male.replace(QStringLiteral("Erwachsene"), QStringLiteral("Herren"));
        female.replace(QStringLiteral("Erwachsene"), QStringLiteral("Damen"));
    } else if (base.contains(u"Jugend")) {
        male.replace(QStringLiteral("Jugend"), QStringLiteral("Jungen"));
        female.replace(QStringLiteral("Jugend"), QStringLiteral("Mädchen"));
    } else if (base.contains(u"Schüler")) {
        // The male name stays as it is in this and the next two cases: "Schüler A" gives "Schüler
        // A" and "Schülerinnen A".
        female.replace(QStringLiteral("Schüler"), QStringLiteral("Schülerinnen"));
    } else if (base.contains(u"Senioren")) {
        female.replace(QStringLiteral("Senioren"), QStringLiteral("Seniorinnen"));
    } else if (base.contains(u"Junioren")) {
        female.replace(QStringLiteral("Junioren"), QStringLiteral("Juniorinnen"));
    } else if (base.contains(u"Unter 22")) {
        // Both names are set whole, so further text in the age group is dropped here, unlike in
        // the replacements above.
        male = QStringLiteral("Unter 22 (männlich)");
        female = QStringLiteral("Unter 22 (weiblich)");
    } else {
        male.clear();
        female.clear();
        return false;
    }
    return true;
}

// Tidies the class names and, if the registry asks for it, computes the hierarchy. AutoHierarchy
// is off by default; HierarchyEquality is on by default but has effect only together with it.
void CIndivXmlFile::TidyClassNames()
{
    CXmlClassTidy tidy(m_pDoc);
    tidy.TidyNames();
    CRegistry reg;
    const QString section = QStringLiteral("Click-TT");
    if (reg.GetProfileInt(section, QStringLiteral("AutoHierarchy"), 0)) {
        tidy.ComputeHierarchy();
        if (reg.GetProfileInt(section, QStringLiteral("HierarchyEquality"), 1))
            tidy.EqualiseHierarchy();
    }
    m_pComps->Requery();
    m_pClasses->Requery();
}

// Finds or adds the person of a person element and enters it for the current competition. Needs
// m_pComps on that competition; returns true without storing when the player is being skipped.
bool CIndivXmlFile::FindPlayer(const QByteArray& tag)
{
    PersonParam person;
    if (!ReadPerson(tag, person))
        return false;
    if (m_bSkipPlayer)
        return true;
    CCompetitionsSet& c = *m_pComps;
    CPersonsSet& p = *m_pPersons;
    const long class1 = c.m_ClassID;
    const long class2 = c.IsFieldNull(&c.m_ClassID2) ? 0 : c.m_ClassID2;
    // Name, club and one of the competition's classes together identify a person, so a namesake in
    // another class is not taken. Without a second class the last comparison is with 0.
    const QString criteria =
        QStringLiteral("Name = '%1' And PreName = '%2' And ClubID = %3 And (ClassID = %4 Or ClassID = %5)")
            .arg(zor::dao::CriteriaText(person.LastName), zor::dao::CriteriaText(person.FirstName),
                 QString::number(person.ClubID), QString::number(class1), QString::number(class2));
    const long id = zor::EditFilePerson(*this, criteria, person.LastName, person.FirstName, person.ClubName);
    if (!id)
        return false;
    // The common fields go in first; the switch then sets class, participation and waiting list on
    // the same open record, which Update stores once at the end.
    StorePerson(person);
    switch (c.m_CompType) {
    case COMP_TYPE_SINGLES:
        p.m_ClassID = class1;
        p.m_PlaysSingle = 1;
        p.m_OnSingleWaitingList = m_bWaitingList ? 1 : 0;
        break;
    case COMP_TYPE_DOUBLES:
        p.m_ClassID = class1;
        p.m_DoubleClassID = class1;
        p.m_PlaysDouble = 1;
        p.m_OnDoubleWaitingList = m_bWaitingList ? 1 : 0;
        break;
    case COMP_TYPE_MIXED: {
        p.m_PlaysMixed = 1;
        // Each partner gets the own class in ClassID and the other's in MixedClassID. If class1
        // has code 3, a person with Sex 1 does not match it and gets class2 as own class and
        // class1 as mixed class. Other values of Sex leave both fields untouched.
        if (person.Sex == 0 || person.Sex == 1) {
            bool firstIsFemale = false;
            // Only odd codes up to 11 count as female; a higher code or a class not found is
            // treated as male.
            if (m_pClasses->FindFirst(byId(class1)))
                firstIsFemale = m_pClasses->m_GroupCode <= 11 && m_pClasses->m_GroupCode % 2 == 1;
            const bool matches = firstIsFemale == (person.Sex == 0);
            p.m_ClassID = matches ? class1 : class2;
            p.m_MixedClassID = matches ? class2 : class1;
        }
        p.m_OnMixedWaitingList = m_bWaitingList ? 1 : 0;
        break;
    }
    default: break;
    }
    p.Update();
    // Makes the stored person current again, which matters after an added record and for
    // GetSexText, which reads the current person.
    p.FindFirst(byId(id));
    if (!m_nPerson1)
        m_nPerson1 = id;
    else
        m_nPerson2 = id;
    return true;
}
