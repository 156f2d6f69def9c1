/*
 * Reads the interface file of a mini championship and stores it in the tournament's record sets.
 * ScanCompetitions goes through the file with the base class's ReadCompetition, while ImportFile
 * runs two passes: ReadTournament and ReadCompetition store the frame, then ReadPlayer and
 * FindPlayer add each child with its town, person and entry. The methods pass their results on
 * through the current records of the shared sets, which is why records are found again after an
 * Update. A result of 0 ends the import anywhere along the way.
 */
#include "exchange/MiniXmlFile.h"

#include "exchange/ExchangeHost.h"
#include "exchange/XmlLineScanner.h"
#include "exchange/XmlElementFields.h"
#include "exchange/XmlReadingSupport.h"
#include "exchange/XmlNewClass.h"
#include "exchange/XmlTag.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/JetSql.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/lists/SimilarNameRequest.h"
#include "foundation/names/AddressText.h"
#include "foundation/lists/TTClubList.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/sets/ZorSet.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/exchange-indiv.h"
#include "stringids/exchange-mini.h"
#include "stringids/xmlexchange.h"
#include "foundation/names/ClassNames.h"

#include <QDate>
#include <QFile>

namespace {

constexpr char kMiniTournament[] = "tournament";
constexpr char kMiniCompetition[] = "competition";
constexpr char kMiniPlayer[] = "player";
constexpr long kMiniCityFlag = 1L << 23;  // the tournament's city was stored by an import

QString miniById(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

// The member must be a field of set. The Null state is set both ways, so a text also clears a Null
// left from before.
void miniTextOrNull(CDaoRecordset& set, QString& member, const QString& value)
{
    member = value;
    set.SetFieldNull(&member, value.isEmpty());
}

// Town and street names of a child's address begin with a letter; anything
// else ("-", "12a") was typed where nothing was known.
bool miniStartsWithLetter(const QString& text)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜabcdefghijklmnopqrstuvwxyzäöü");
    return !text.isEmpty() && letters.contains(text.front());
}

// Starts with " And" because it is appended to a condition on the age group. The ages are compared
// as text, just as the file gives them.
QString miniAgesCriteria(const CompetitionParam& param)
{
    return QStringLiteral(" And AgeFrom = '%1' And AgeTo = '%2'")
        .arg(zor::dao::CriteriaText(param.AgeFrom), zor::dao::CriteriaText(param.AgeTo));
}

}  // namespace

// Takes the parts by position and ignores the separators: "2015-03-09" gives 2015, 03 and 09.
// Anything unreadable returns a date of status null, not an error; "2015-3-9" is long enough but
// fails on the month "3-".
COleDateTime CMiniXmlFile::ParseBirthDate(const QString& text)
{
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    if (text.size() < 8)
        return date;
    bool y = false;
    bool m = false;
    bool d = false;
    int year = text.left(4).toInt(&y);
    const int month = text.mid(5, 2).toInt(&m);
    const int day = text.right(2).toInt(&d);
    if (!y || !m || !d)
        return date;
    // A year written with leading zeros, such as "0015", is taken as 2015.
    if (year < 100)
        year += 2000;
    // Days that do not exist, such as 30 February, leave the date null.
    if (QDate(year, month, day).isValid())
        date.SetDate(year, month, day);
    return date;
}

CMiniXmlFile::CMiniXmlFile(CZorDocument* doc, IExchangeHost& host) : CZorXmlFile(doc), m_host(host)
{
    OpenRecordsets();
}

QByteArrayList CMiniXmlFile::StandardCompetitionTags()
{
    // Written as the federation's files write them, in UTF-8, so they pass the reading conversion.
    return {
        QByteArray("<competition ageGroup=\"Jungen 0-8\" ageFrom=\"0\" ageTo=\"8\">"),
        QByteArray("<competition ageGroup=\"Jungen 9-10\" ageFrom=\"9\" ageTo=\"10\">"),
        QByteArray("<competition ageGroup=\"Jungen 11-12\" ageFrom=\"11\" ageTo=\"12\">"),
        QStringLiteral("<competition ageGroup=\"Mädchen 0-8\" ageFrom=\"0\" ageTo=\"8\">").toUtf8(),
        QStringLiteral("<competition ageGroup=\"Mädchen 9-10\" ageFrom=\"9\" ageTo=\"10\">").toUtf8(),
        QStringLiteral("<competition ageGroup=\"Mädchen 11-12\" ageFrom=\"11\" ageTo=\"12\">").toUtf8(),
    };
}

// Levels 1 to 5 give a word; any other number gives an empty text instead of reading past the
// table.
QString CMiniXmlFile::LevelWord(int level)
{
    static const char* const words[] = {"Ort", "Kreis", "Bezirk", "Verband", "Bund"};
    return level >= 1 && level <= 5 ? QString::fromLatin1(words[level - 1]) : QString();
}

// A tournament in September 2024 belongs to season 2025: stage 1 gives 1 January 2012 to 1 January
// 2014, stage 2 continues from there to 2016. From stage 3 on there is no upper bound, so the
// youngest are not cut off.
void CMiniXmlFile::BirthWindow(const COleDateTime& start, int stage, COleDateTime& lower, COleDateTime& upper)
{
    lower.SetStatus(COleDateTime::null);
    upper.SetStatus(COleDateTime::null);
    if (start.GetStatus() != COleDateTime::valid)
        return;
    // The season of a tournament from July on is named after the next year.
    const int season = start.GetYear() + (start.GetMonth() >= 7 ? 1 : 0);
    lower.SetDate(season + 2 * stage - 15, 1, 1);
    if (stage < 3)
        upper.SetDate(season + 2 * stage - 13, 1, 1);
}

bool CMiniXmlFile::IsMiniFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    CXmlLineScanner scanner(file.readAll());
    QByteArray tag;
    while (scanner.Next(tag)) {
        // The first tournament element decides; later ones are not looked at. Both attributes must
        // be there, though their values may be empty.
        if (CXmlLineScanner::IsElement(tag, kMiniTournament)) {
            const CXmlTag t(tag);
            return t.Has("tournamentId") && t.Has("startDate");
        }
    }
    return false;
}

QString CMiniXmlFile::ReadStartDateText(const QByteArray& tag)
{
    return QString::fromUtf8(CXmlTag(tag).Value("startDate"));
}

// Needs m_strStartDate, so the tournament element has to be read first. The sex is derived from
// the beginning of the age group, "Jungen 9-10" being male, and stays as it was for other names;
// type and play modes are fixed.
void CMiniXmlFile::ReadCompetitionParams(const QByteArray& tag, CompetitionParam& param)
{
    const CXmlTag t(tag);
    param.AgeGroup = Text(t.Value("ageGroup"));
    param.AgeFrom = QString::fromUtf8(t.Value("ageFrom"));
    param.AgeTo = QString::fromUtf8(t.Value("ageTo"));
    param.Type = QStringLiteral("Einzel");
    if (param.AgeGroup.startsWith(QStringLiteral("Jungen")))
        param.Sex = QStringLiteral("männlich");
    else if (param.AgeGroup.startsWith(QStringLiteral("Mädchen")))
        param.Sex = QStringLiteral("weiblich");
    param.StartDate = m_strStartDate;
    param.PreliminaryPlayMode = QStringLiteral("Gruppen Jeder gegen jeden");
    param.FinalPlayMode = QStringLiteral("Einfaches K.-o.-System");
}

// Works like the first pass of ImportFile, but calls the base class's ReadCompetition by name,
// because the override here would store competitions and classes.
int CMiniXmlFile::ScanCompetitions(const QString& path)
{
    QByteArray bytes;
    if (!LoadFile(path, bytes))
        return 0;
    int result = 1;
    try {
        CXmlLineScanner scanner(bytes);
        QByteArray tag;
        while (result != 0 && scanner.Next(tag)) {
            if (CXmlLineScanner::IsElement(tag, kMiniTournament)) {
                m_strStartDate = ReadStartDateText(tag);
            } else if (tag.startsWith("<competitions/>")) {
                result = readStandardCompetitions(false);
            } else if (CXmlLineScanner::IsElement(tag, kMiniCompetition)) {
                result = CZorXmlFile::ReadCompetition(tag);
                // Without a list of chosen competitions to go through, the first competition is
                // enough.
                if (!m_pChosen)
                    break;
            } else if (tag.startsWith("</competitions>")) {
                result = completeStandardCompetitions(false);
            }
        }
    } catch (CDaoException& e) {
        DisplayDaoException(&e);
        result = 0;
    }
    return result;
}

// With import the virtual ReadCompetition stores each one, otherwise the base class's version
// handles it. The first 0 ends the list.
int CMiniXmlFile::readStandardCompetitions(bool import)
{
    for (const QByteArray& tag : StandardCompetitionTags()) {
        const int result = import ? ReadCompetition(tag) : CZorXmlFile::ReadCompetition(tag);
        if (result == 0)
            return 0;
    }
    return 1;
}

// Handles the standard competitions a file did not name itself, at the end of its list. When
// scanning, those already in m_pChosen are passed over; when importing, those not chosen and those
// whose age group and ages the tournament already has.
int CMiniXmlFile::completeStandardCompetitions(bool import)
{
    for (const QByteArray& tag : StandardCompetitionTags()) {
        CompetitionParam param;
        ReadCompetitionParams(tag, param);
        int result = 1;
        if (!import) {
            const bool listed = m_pChosen && zor::IsChosenCompetition(m_pChosen, param);
            if (!listed)
                result = CZorXmlFile::ReadCompetition(tag);
        } else {
            if (!zor::IsChosenCompetition(m_pChosen, param))
                continue;
            if (!sameAgesExist(param))
                result = ReadCompetition(tag);
        }
        if (result == 0)
            return 0;
    }
    return 1;
}

bool CMiniXmlFile::sameAgesExist(const CompetitionParam& param)
{
    return m_pComps->FindFirst(QStringLiteral("AgeGroup = '%1'").arg(zor::dao::CriteriaText(param.AgeGroup)) +
                               miniAgesCriteria(param));
}

// Follow-up stages share age group and class with their first stage, so they are skipped. On
// success m_pComps stands on the competition found, and callers read its fields straight away.
bool CMiniXmlFile::findFirstStage(const QString& criteria)
{
    for (bool found = m_pComps->FindFirst(criteria); found; found = m_pComps->FindNext(criteria)) {
        if (!zor::IsFollowUpCompetition(m_pDoc, m_pComps->m_ID))
            return true;
    }
    return false;
}

bool CMiniXmlFile::ImportFile(const QString& path)
{
    return ReadForImport(path, [&](const QByteArray& bytes) {
        m_created.clear();
        int result = 0;
        CXmlLineScanner first(bytes);
        QByteArray tag;
        // The order within the file matters: a competition uses the start date of the tournament
        // element, both as text and from the stored record.
        while (first.Next(tag)) {
            if (CXmlLineScanner::IsElement(tag, kMiniTournament))
                result = ReadTournament(tag);
            else if (tag.startsWith("<competitions/>"))
                result = readStandardCompetitions(true);
            else if (CXmlLineScanner::IsElement(tag, kMiniCompetition))
                result = ReadCompetition(tag);
            else if (tag.startsWith("</competitions>"))
                result = completeStandardCompetitions(true);
            else if (tag == "</tournament>")
                result = 1;
            else
                continue;
            // The tag is kept after the loop, as it tells a complete file from one that broke off.
            if (result == 0 || tag == "</tournament>")
                break;
        }
        if (result == 1 && tag == "</tournament>") {
            // The second pass looks up what the first has just added, so both sets are read again.
            m_pComps->Requery();
            m_pClasses->Requery();
            // The flag may still be set from the last competition of the first pass.
            m_bSkipCompetition = false;
            CXmlLineScanner second(bytes);
            while (result != 0 && second.Next(tag)) {
                if (tag.startsWith("<!--") || tag.startsWith("<?"))
                    continue;
                if (CXmlLineScanner::IsElement(tag, kMiniCompetition)) {
                    // From here on m_pComps has to stand on this competition: its ID is used next,
                    // and FindPlayer takes the class and the competition from the current record.
                    result = ImportCompetition(tag);
                    if (result != 0 && !m_bSkipCompetition)
                        m_entries.ResetEntries(m_pComps->m_ID);
                    continue;
                }
                if (m_bSkipCompetition || !CXmlLineScanner::IsElement(tag, kMiniPlayer))
                    continue;
                // Asked at the first player of a competition that is not skipped, so a file
                // without such players asks nothing. The answer holds for all later players.
                if (!m_bAskedPlayers) {
                    m_nPlayers =
                        AfxMessageBox(IDS_MINI_IMPORT_PLAYERS_TOO, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
                    m_bAskedPlayers = true;
                }
                // After a "no" the tournament and competitions are still imported; just the
                // players are passed over.
                if (m_nPlayers != 1)
                    continue;
                result = ReadPlayer(tag);
            }
            // Comes after the last player, when the entries of all competitions are stored.
            if (result != 0)
                m_entries.NameStoredEntries();
        } else if (result != 0) {
            // The file ended before its tournament element was closed.
            AfxMessageBox(IDS_XML_BAD_FORMAT, MB_ICONEXCLAMATION);
            result = 0;
        }
        return result != 0;
    });
}

int CMiniXmlFile::ReadTournament(const QByteArray& tag)
{
    m_strArea.clear();
    CTourneySet& c = *m_pTourneySet;
    const QString unknown = zor::LoadString(IDS_UNKNOWN);
    // Judged from the record as it was before this import, since the identifier is overwritten
    // further down.
    m_bHasClickTTId = !c.IsFieldNull(&c.m_TourneyID) && !c.m_TourneyID.isEmpty() && c.m_TourneyID != unknown;
    // The file broke off inside the element. The value is not 0, so ImportFile goes on, and if it
    // never meets the closing tag it reports the bad format.
    if (!tag.trimmed().endsWith('>'))
        return 11;
    const CXmlTag t(tag);
    const QString name = Text(t.Value("name"));
    // Other tournaments use the same element name; the exact name attribute marks a mini
    // championship.
    if (name != u"mini-Meisterschaft") {
        AfxMessageBox(IDS_XML_BAD_FORMAT, MB_ICONEXCLAMATION);
        return 0;
    }
    QString id = t.Has("tournamentId") ? QString::fromUtf8(t.Value("tournamentId")) : QString();
    if (id.isEmpty())
        id = unknown;
    m_strStartDate = QString::fromUtf8(t.Value("startDate"));
    const COleDateTime start = ParseDateTime(m_strStartDate);
    const QString year = m_strStartDate.left(4);
    const QString level = QString::fromUtf8(t.Value("level"));
    const QString clubName = Text(t.Value("organizerClubName"));
    const QString clubNr = QString::fromUtf8(t.Value("organizerClubNr"));
    const QString clubFederation = Text(t.Value("organizerClubFederation"));
    m_strArea = Text(t.Value("city"));

    QString title = m_pDoc->GetTourneyName(name);
    QString subTitle;
    QString city;
    // The level decides where the subtitle's place comes from: the town in the club's name for
    // "Ort", the area for "Kreis" and "Bezirk", the federation's name for "Verband".
    if (level == u"Ort") {
        city = CClubsSet::DetCityName(clubName);
        subTitle = QStringLiteral("Ortsentscheid ") + city;
    } else if (level == u"Kreis") {
        subTitle = QStringLiteral("Kreisentscheid ") + m_strArea;
        city = m_strArea;
    } else if (level == u"Bezirk") {
        subTitle = QStringLiteral("Bezirksentscheid ") + m_strArea;
        city = m_strArea;
    } else if (level == u"Verband") {
        subTitle = QStringLiteral("Verbandsentscheid ") + m_host.FederationName(clubFederation);
        city = m_strArea;
    }
    subTitle = subTitle.trimmed();
    CheckFieldLength(title, c, QStringLiteral("TourneyTitle"));
    CheckFieldLength(subTitle, c, QStringLiteral("TourneySubTitle"));
    CheckFieldLength(city, c, QStringLiteral("TourneyCity"));

    m_pDoc->SetTourneyKind(TOURNEY_KIND_INDIVIDUAL);
    m_pDoc->SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
    c.Edit();
    c.m_TourneyName = name;
    miniTextOrNull(c, c.m_TourneyTitle, title);
    miniTextOrNull(c, c.m_TourneySubTitle, subTitle);
    miniTextOrNull(c, c.m_TourneyCity, city);
    c.m_TourneyStartDate = start;
    c.m_TourneyEndDate = start;
    miniTextOrNull(c, c.m_TourneyYear, year);
    c.m_TourneyID = id;
    miniTextOrNull(c, c.m_XmlDocType, m_strDocType);
    c.m_TourneyKind = TOURNEY_KIND_INDIVIDUAL;
    // Organizer details are replaced only by values the file really has, whereas title, subtitle
    // and city above become Null when empty.
    if (!clubName.isEmpty())
        c.m_OrganizerClubName = clubName;
    if (!clubNr.isEmpty())
        c.m_OrganizerClubNum = clubNr;
    if (!clubFederation.isEmpty())
        c.m_OrganizerClubFederation = clubFederation;
    if (!m_strArea.isEmpty())
        c.m_OrganizerRegion = m_strArea;
    c.m_Flags2 |= kMiniCityFlag;
    c.Update();
    return 1;
}

// An unknown or empty sex leaves the class as it is. The search moves m_pClasses, so a caller must
// not rely on its earlier position.
void CMiniXmlFile::setClassSex(long classId, const QString& sex)
{
    int code = -1;
    if (sex == u"männlich")
        code = 1;
    else if (sex == u"weiblich")
        code = 0;
    else if (sex == u"gemischt")
        code = 2;
    if (code < 0 || !m_pClasses->FindFirst(miniById(classId)))
        return;
    m_pClasses->Edit();
    m_pClasses->SetValue(m_pClasses->m_Sex, short(code));
    m_pClasses->Update();
}

// Looks for an existing competition twice, first by age group and ages, then by the class
// belonging to the name, and adds one only when both fail. In every successful case that is not
// skipped, m_pComps stands on the competition afterwards.
int CMiniXmlFile::ReadCompetition(const QByteArray& tag)
{
    CompetitionParam param;
    ReadCompetitionParams(tag, param);
    const int type = COMP_TYPE_SINGLES;
    if (m_pChosen) {
        m_bSkipCompetition = !zor::IsChosenCompetition(m_pChosen, param);
        if (m_bSkipCompetition)
            return 1;
    }
    CCompetitionsSet& c = *m_pComps;
    CTourneySet& t = *m_pTourneySet;
    const QString same = zor::XmlAgeGroupCriteria(param, type) + miniAgesCriteria(param);
    if (findFirstStage(same)) {
        // Both IDs are copied first, because the record is found again by its ID after the Update
        // and setClassSex needs the class.
        const long id = c.m_ID;
        const long classId = c.m_ClassID;
        c.Edit();
        zor::WriteCompetitionParams(*m_pComps, param);
        // Play modes are filled in only where none is set, so a mode chosen in the tournament
        // survives importing the file again.
        if (c.IsFieldNull(&c.m_PlayMode))
            zor::WritePlayModes(*m_pComps, param.PreliminaryPlayMode, param.FinalPlayMode);
        if (c.IsFieldNull(&c.m_TeamPlaySystem) && !t.IsFieldNull(&t.m_TeamFormation)) {
            const int system = GetTeamPlaySystemCode(t.m_TeamFormation);
            // A negative code means the team formation has no matching system, and the field stays
            // Null.
            if (system >= 0)
                c.SetValue(c.m_TeamPlaySystem, short(system));
        }
        c.Update();
        c.FindFirst(miniById(id));
        setClassSex(classId, param.Sex);
        return 1;
    }

    QString className =
        CClassNames::GetTTClassName(param.AgeGroup, param.Type, param.TTRRemarks, param.TTRFrom, param.TTRTo);
    QString compName =
        CClassNames::GetCompetitionName(param.AgeGroup, param.Type, param.TTRRemarks, param.TTRFrom, param.TTRTo);
    CheckFieldLength(className, *m_pClasses, QStringLiteral("Name"));
    CheckFieldLength(compName, c, QStringLiteral("Name"));
    const zor::XmlClassCodes codes = zor::ClassCodesOfName(m_pDoc, className);

    CClassesSet& k = *m_pClasses;
    const bool classFound = k.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(className)));
    // The set is being edited or added to from here until Update; the returned ID is the one to
    // find the record by afterwards.
    const long classId = zor::EditOrAddRecord(k, classFound);
    if (!classFound)
        k.m_Name = className;
    zor::WriteClassCodes(k, codes);
    k.m_SingleCompetition = 1;
    COleDateTime lower;
    COleDateTime upper;
    // The birth window depends on the tournament's start date, which ReadTournament has stored by
    // now, and on the stage worked out from the class name.
    BirthWindow(t.IsFieldNull(&t.m_TourneyStartDate) ? COleDateTime() : t.m_TourneyStartDate, codes.stage, lower,
                upper);
    zor::WriteClassBirthWindow(k, lower, upper);
    zor::WriteClassSex(k, param);  // the file's type is always "Einzel"
    k.Update();
    k.FindFirst(miniById(classId));

    const QString byClass =
        QStringLiteral("CompType = %1 And ClassID = %2").arg(QString::number(type), QString::number(classId));
    // The class may already have a competition whose ages or age group are written differently. It
    // is kept with its name and gets the file's parameters.
    if (findFirstStage(byClass)) {
        const long id = c.m_ID;
        c.Edit();
        if (c.IsFieldNull(&c.m_PlayMode))
            zor::WritePlayModes(*m_pComps, param.PreliminaryPlayMode, param.FinalPlayMode);
        zor::WriteCompetitionParams(*m_pComps, param);
        c.Update();
        c.FindFirst(miniById(id));
        return 1;
    }
    const long id = zor::EditOrAddRecord(c, false);
    c.m_ClassID = classId;
    c.SetFieldNull(&c.m_ClassID2);
    c.m_Name = compName;
    c.m_CommonName = compName;
    c.SetValue(c.m_CompType, short(type));
    // Without a number of winning sets in the tournament, or with 0, the new competition's field
    // is left unset.
    if (!t.IsFieldNull(&t.m_WinSets) && t.m_WinSets)
        c.SetValue(c.m_WinSets, short(t.m_WinSets));
    zor::WritePlayModes(*m_pComps, param.PreliminaryPlayMode, param.FinalPlayMode);
    zor::WriteCompetitionParams(*m_pComps, param);
    c.Update();
    // Holds the competitions this import has added, not those it found and updated.
    m_created << id;
    c.FindFirst(miniById(id));
    if (!param.EntryFee.isEmpty())
        zor::WriteDefaultEntryFee(*m_pTourneySet, param.EntryFee, codes.group);
    return 1;
}

int CMiniXmlFile::ReadPlayer(const QByteArray& tag)
{
    // Children carry no federation identifier: their entries get generated ones.
    m_strPlayerId.clear();
    m_strPlayerType.clear();
    m_strTeamName.clear();
    m_bWaitingList = false;
    return FindPlayer(tag);
}

// Files the child under a "club" that is really the home town: name and city take the town, while
// the actual club goes into the short name. Returns 0 when the import is to end; otherwise clubId
// is set and m_pClubs stands on that record.
int CMiniXmlFile::settleClub(const QString& city, const QString& clubName, const QString& clubNr,
                             const QString& federation, long& clubId)
{
    QString fed = federation;
    // A file without a federation falls back to the one from the program's settings, which also
    // selects the club list below.
    if (fed.isEmpty()) {
        CRegistry reg;
        fed = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"));
    }
    QString region = m_strArea;
    QString district;
    // The list can be missing, or not know the place; then the region stays the tournament's area
    // and the district stays empty. The club name is looked up when there is one, the town
    // otherwise.
    if (CTTClubList* list = m_host.ClubList(fed)) {
        const int at = !clubName.isEmpty() ? list->FindClub(clubName) : list->FindCity(CClubsSet::DetCityName(city));
        if (at >= 0) {
            region = list->GetRegion(at);
            district = list->GetDistrict(at);
        }
    }

    CClubsSet& clubs = *m_pClubs;
    const QString town = city.isEmpty() ? zor::LoadString(IDS_UNKNOWN) : city;
    bool found = !city.isEmpty() && clubs.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(city)));
    // Similar names are offered only when the exact town is not on record. AskSimilarClub may set
    // found, so that an existing club is edited instead of a new one added; false from it ends the
    // import.
    if (!found && !city.isEmpty() && !AskSimilarClub(city, found))
        return 0;
    clubId = zor::EditOrAddRecord(clubs, found);
    clubs.m_Name = town;
    clubs.m_City = town;
    // From here on empty values are skipped, so details known from an earlier child or import are
    // not wiped out.
    if (!fed.isEmpty())
        clubs.m_Federation = fed;
    if (!region.isEmpty())
        clubs.m_Region = region;
    if (!district.isEmpty())
        clubs.m_District = district;
    if (!clubNr.isEmpty())
        clubs.m_ClubNum = clubNr;
    if (!clubName.isEmpty())
        clubs.m_ShortName = clubName;
    clubs.Update();
    clubs.FindFirst(miniById(clubId));
    return 1;
}

// Stores one child in the order the records depend on each other: the town first, since the person
// is searched by its ID, then the person, and last the entry, which refers to the person.
int CMiniXmlFile::FindPlayer(const QByteArray& tag)
{
    const CXmlTag t(tag);
    // Collects the characters replaced in the name, address and club texts, each under its field's
    // letter, and is stored with the person so that the export can restore them.
    QString replacements;
    QString lastName = Text(t.Value("lastname"), u'A', &replacements);
    QString firstName = Text(t.Value("firstname"), u'B', &replacements);
    const COleDateTime birth = ParseBirthDate(QString::fromUtf8(t.Value("birthdate")));
    // A missing attribute would convert to 0, which means female, so its presence is remembered
    // separately and an unknown sex is stored as Null.
    const bool hasSex = t.Has("sex");
    const int sex = QString::fromUtf8(t.Value("sex")).toInt();
    QString zip = QString::fromUtf8(t.Value("zip"));
    if (!zor::IsAllDigits(zip))
        zip.clear();
    QString city = Text(t.Value("city"), u'C', &replacements).trimmed();
    QString street = Text(t.Value("street"), u'D', &replacements);
    const QString phone = QString::fromUtf8(t.Value("phone"));
    const QString email = Text(t.Value("email"));
    // "spielfrei", "0" and "nu" stand for no club, number and federation.
    const QByteArray clubValue = t.Value("clubName");
    const QString clubName = clubValue == "spielfrei" ? QString() : Text(clubValue, u'E', &replacements);
    const QByteArray numberValue = t.Value("clubNr");
    const QString clubNr = numberValue == "0" ? QString() : QString::fromUtf8(numberValue);
    const QByteArray federationValue = t.Value("clubFederation");
    const QString federation = federationValue == "nu" ? QString() : Text(federationValue);
    const int position = QString::fromUtf8(t.Value("resultPosition")).toInt();

    // A length the user does not settle ends the import before any record of this child has been
    // touched.
    if (!CheckFieldLength(lastName, *m_pPersons, QStringLiteral("Name"), IDS_XML_LASTNAME_TOO_LONG) ||
        !CheckFieldLength(firstName, *m_pPersons, QStringLiteral("PreName"), IDS_XML_FIRSTNAME_TOO_LONG) ||
        !CheckFieldLength(city, *m_pClubs, QStringLiteral("Name"), IDS_XML_CLUBNAME_TOO_LONG))
        return 0;
    // A town such as "-" is emptied here, and the child is then filed under the word for unknown.
    if (!miniStartsWithLetter(city))
        city.clear();
    if (!miniStartsWithLetter(street))
        street.clear();

    long clubId = 0;
    if (!settleClub(city, clubName, clubNr, federation, clubId))
        return 0;
    const QString town = city.isEmpty() ? zor::LoadString(IDS_UNKNOWN) : city;

    CCompetitionsSet& c = *m_pComps;
    CPersonsSet& p = *m_pPersons;
    // The class is part of the search, so the same name in another age group counts as a different
    // person.
    const QString criteria = QStringLiteral("Name = '%1' And PreName = '%2' And ClubID = %3 And ClassID = %4")
                                 .arg(zor::dao::CriteriaText(lastName), zor::dao::CriteriaText(firstName),
                                      QString::number(clubId), QString::number(c.m_ClassID));
    // An ID of 0 ends the import. Otherwise the persons set is open for editing until the Update
    // below.
    const long id = zor::EditFilePerson(*this, criteria, lastName, firstName, town);
    if (!id)
        return 0;
    p.m_Name = lastName;
    p.m_PreName = firstName;
    p.m_ClubID = clubId;
    if (hasSex)
        p.SetValue(p.m_Sex, short(sex));
    else
        p.SetFieldNull(&p.m_Sex);
    p.m_ClassID = c.m_ClassID;
    p.m_BirthDate = birth;
    // A date that could not be read is stored as Null, not as the default value of an empty date.
    p.SetFieldNull(&p.m_BirthDate, birth.GetStatus() != COleDateTime::valid);
    p.m_PlaysSingle = 1;
    // Lines of the address in order: street, postal code with town, phone, e-mail, club.
    // CMiniXmlExport::WritePlayer splits this text again, so the order and the blank after the
    // postal code have to stay.
    QString address;
    if (!street.isEmpty())
        address += street + QStringLiteral("\r\n");
    if (!zip.isEmpty())
        address += zip + u' ';
    address += town;
    for (const QString& line : {phone, email, clubName})
        if (!line.isEmpty())
            address += QStringLiteral("\r\n") + line;
    // A town alone adds nothing to the club record, so an address text already stored is left in
    // place.
    if (address != town)
        p.m_TextField = address;
    miniTextOrNull(p, p.m_Utf8Replacement, replacements);
    p.Update();
    // StorePlayer works on the persons given by ID, and the set is brought back to this person
    // after the Update.
    p.FindFirst(miniById(id));

    m_nPerson1 = id;
    m_nPerson2 = 0;
    if (!StorePlayer())
        return 0;
    // The entry exists only after StorePlayer, so the position is written in a second step. A
    // missing, unreadable or 0 position converts to 0 and leaves the field alone.
    if (position != 0) {
        CCompPlayersSet entry(m_pDoc, m_pDoc->GetDatabase());
        entry.m_strFilter =
            QStringLiteral("CompID = %1 And PartID1 = %2").arg(QString::number(c.m_ID), QString::number(id));
        entry.Open();
        if (!entry.IsEOF()) {
            entry.Edit();
            // The place reached in the file's tournament is kept as the previous group rank, not
            // as the rank in this competition.
            entry.SetValue(entry.m_PrevGroupRank, short(position));
            entry.Update();
        }
    }
    return 1;
}
