#include "exchange/ZorXmlFile.h"

#include "exchange/XmlElementFields.h"
#include "exchange/XmlFileCheck.h"
#include "exchange/XmlLineScanner.h"
#include "exchange/XmlReadingSupport.h"
#include "exchange/XmlTag.h"
#include "exchange/XmlImportRules.h"
#include "exchange/XmlVocabulary.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/JetSql.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/EntryName.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/PlaySystem.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "stringids/common.h"
#include "stringids/exchange-indiv.h"
#include "stringids/xmlexchange.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/lists/TTClubList.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/lists/TTRegionList.h"
#include "foundation/util/Registry.h"
#include "foundation/lists/SimilarNameRequest.h"
#include "foundation/util/FeeText.h"
#include "strings/Sprintf.h"
#include "strings/StringUtil.h"
#include "foundation/names/ClassNames.h"
#include "foundation/names/TourneyNames.h"

#include <QDir>

#include <cstring>
#include <QFile>

namespace {

constexpr char kTournament[] = "tournament";
constexpr char kCompetition[] = "competition";

// Control characters of UTF-8 bytes as blanks (line feeds kept when asked).
QByteArray blankControls(const QByteArray& utf8, bool keepLineFeeds)
{
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const quint8 b = quint8(utf8[i]);
        if (b == '\n' && keepLineFeeds) {
            out += char(b);
        } else if (b < 0x20 || b == 0x7F) {
            out += ' ';
        } else if (b == 0xC2 && i + 1 < utf8.size() && quint8(utf8[i + 1]) >= 0x80 && quint8(utf8[i + 1]) <= 0x9F) {
            out += ' ';  // a control character of the Latin-1 range
            ++i;
        } else {
            out += char(b);
        }
    }
    return out;
}

}  // namespace

CZorXmlFile::CZorXmlFile(CZorDocument* doc) : m_pDoc(doc), m_pTourneySet(doc ? doc->GetTourneySet() : nullptr)
{}

CZorXmlFile::~CZorXmlFile() = default;

void CZorXmlFile::completeFromReferenceLists(PersonParam& person)
{
    // Region and district: a newer file's person without either lies in the
    // federation of its club; a missing district is the region's, and the
    // region list gives a district's region.
    if (person.District.isEmpty()) {
        if (person.Region.isEmpty() && m_nFormatVersion >= 2 && m_pFederationList && !person.Federation.isEmpty()) {
            QString federation = m_pFederationList->FindFederation(person.Federation);
            if (!federation.isEmpty()) {
                CheckFieldLength(federation, *m_pClubs, QStringLiteral("Region"));
                person.Region = federation;
            }
        }
        person.District = person.Region;
    }
    if (m_pRegionList && !person.District.isEmpty() && person.District == person.Region) {
        QString region = m_pRegionList->FindRegion(person.District);
        if (!region.isEmpty()) {
            CheckFieldLength(region, *m_pClubs, QStringLiteral("Region"));
            person.Region = region;
        }
    }
    // The club list's full name for a shortened one; the file's name is kept as the short name.
    const long number = zor::LeadingNumber(person.ClubNum);
    if (m_pClubList && number > 0 && m_bReplaceClubNames) {
        const int at = m_pClubList->FindClub(number, person.Region);
        if (at >= 0) {
            QString listed = m_pClubList->GetClubName(at);
            if (person.ClubName.size() < listed.size()) {
                CheckFieldLength(listed, *m_pClubs, QStringLiteral("Name"));
                person.ClubShortName = person.ClubName;
                person.ClubName = listed;
            }
        }
    }
}

void CZorXmlFile::OpenRecordsets()
{
    CDaoDatabase* db = m_pDoc->GetDatabase();
    m_pClasses = std::make_unique<CClassesSet>(m_pDoc, db);
    m_pComps = std::make_unique<CCompetitionsSet>(m_pDoc, db);
    m_pCompPlayers = std::make_unique<CCompPlayersSet>(m_pDoc, db);
    m_pPersons = std::make_unique<CPersonsSet>(m_pDoc, db);
    m_pClubs = std::make_unique<CClubsSet>(m_pDoc, db);
    m_pClasses->Open();
    m_pComps->Open();
    m_pCompPlayers->Open();
    m_pPersons->Open();
    m_pClubs->Open();
    m_bCompsEmpty = m_pComps->IsBOF() && m_pComps->IsEOF();
    m_bPersonsEmpty = m_pPersons->IsBOF() && m_pPersons->IsEOF();
    m_bClubsEmpty = m_pClubs->IsBOF() && m_pClubs->IsEOF();
}

bool CZorXmlFile::LoadFile(const QString& path, QByteArray& bytes)
{
    CXmlFileCheck check;
    const CXmlFileCheck::Problem problem = check.Read(path, bytes);
    check.Tell(problem);
    return problem == CXmlFileCheck::Problem::None;
}

bool CZorXmlFile::ReadForImport(const QString& path, const std::function<bool(const QByteArray&)>& read)
{
    QByteArray bytes;
    CXmlFileCheck check;
    const CXmlFileCheck::Problem problem = check.ReadWhole(path, bytes);
    if (problem != CXmlFileCheck::Problem::None) {
        check.Tell(problem);
        return false;
    }
    m_entries.BeginReading();
    try {
        if (m_pTourneySet && m_pTourneySet->IsOpen())
            m_pTourneySet->Requery();
        // The file confirms every registration again. Competitions the user
        // left out of the import keep theirs: cleared, their entries would
        // list as late entries and export without the federation's ids.
        if (!m_bChosenByUser)
            m_entries.ResetAllEntries();
        return read(bytes);
    } catch (CDaoException& e) {
        if (e.GetEngineError() == zor::dao::errLocked && m_pDoc->GetDatabase()->InTransaction())
            throw;
        DisplayDaoException(&e);
        return false;
    }
}

int CZorXmlFile::TourneyYear() const
{
    return m_pTourneySet ? zor::LeadingNumber(m_pTourneySet->m_TourneyYear) : 0;
}

int CZorXmlFile::TourneyKind() const
{
    return m_pDoc ? m_pDoc->GetTourneyKind() : TOURNEY_KIND_NONE;
}

QString CZorXmlFile::Text(const QByteArray& value, QChar key, QString* replacements)
{
    return m_conversion.FromUtf8(blankControls(value, false), key, replacements);
}

QString CZorXmlFile::MultiLineText(const QByteArray& value)
{
    return m_conversion.FromUtf8(blankControls(value, true));
}

COleDateTime CZorXmlFile::ParseDateTime(const QString& text)
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    auto number = [&text](int from, int length, bool& ok) {
        const QString part = text.mid(from, length);
        bool fine = part.size() == length;
        for (QChar c : part)
            fine = fine && zor::IsAsciiDigit(c);
        ok = ok && fine;
        return fine ? part.toInt() : 0;
    };
    bool ok = true;
    const int year = number(0, 4, ok);
    const int month = number(5, 2, ok);
    const int day = number(8, 2, ok);
    int hour = 0;
    int minute = 0;
    if (text.size() > 10) {
        hour = number(11, 2, ok);
        minute = number(14, 2, ok);
    }
    if (ok)
        date.SetDateTime(year, month, day, hour, minute, 0);
    return date;
}

int CZorXmlFile::ReadTourneyKind(const QString& path)
{
    QByteArray bytes;
    if (!LoadFile(path, bytes))
        return 0;
    CXmlLineScanner scanner(bytes);
    QByteArray tag;
    while (scanner.Next(tag)) {
        if (!CXmlLineScanner::IsElement(tag, kCompetition))
            continue;
        if (TourneyKind() != TOURNEY_KIND_NONE)
            break;
        CompetitionParam param;
        ReadCompetitionParams(tag, param);
        const int kind = param.Type == zor::LoadString(IDS_TEAM) ? TOURNEY_KIND_TEAM : TOURNEY_KIND_INDIVIDUAL;
        try {
            m_pDoc->SetTourneyKind(kind);
        } catch (CDaoException& e) {
            DisplayDaoException(&e);
            return 0;
        }
        break;
    }
    return 1;
}

int CZorXmlFile::ReadTournamentHeader(const QString& path)
{
    QByteArray bytes;
    if (!LoadFile(path, bytes))
        return 0;
    CXmlLineScanner scanner(bytes);
    QByteArray tag;
    int result = 1;
    try {
        while (result == 1 && scanner.Next(tag)) {
            if (CXmlLineScanner::IsElement(tag, kTournament)) {
                const CXmlTag attributes(tag);
                if (attributes.Has("tournament-id") && attributes.Has("start-date")) {
                    result = ReadTournament(tag);
                } else if (attributes.Has("tournamentId") && attributes.Has("startDate")) {
                    m_pDoc->SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
                    break;
                } else {
                    AfxMessageBox(IDS_XML_BAD_FORMAT, MB_ICONEXCLAMATION);
                    result = 0;
                }
            } else if (CXmlLineScanner::IsElement(tag, kCompetition)) {
                result = ReadCompetition(tag);
                break;
            }
        }
    } catch (CDaoException& e) {
        DisplayDaoException(&e);
    }
    return result;
}

int CZorXmlFile::ReadTournamentIdAndName(const QString& path, QString& id, QString& name)
{
    id.clear();
    name.clear();
    QByteArray bytes;
    if (!LoadFile(path, bytes))
        return 3;
    constexpr qsizetype kHead = 40;
    if (bytes.size() >= kHead) {
        const qsizetype at = bytes.left(kHead).toLower().indexOf("<?xml version=\"1.0\"");
        if (at < 0)
            return 5;
        bytes = bytes.mid(at);
    }
    CXmlLineScanner scanner(bytes);
    QByteArray tag;
    while (scanner.Next(tag)) {
        if (!CXmlLineScanner::IsElement(tag, kTournament))
            continue;
        const CXmlTag attributes(tag);
        name = Text(attributes.Value("name"));
        id = Text(attributes.Has("tournament-id") ? attributes.Value("tournament-id")
                                                  : attributes.Value("tournamentId"));
        return id.isEmpty() || name.isEmpty() ? 2 : 1;
    }
    return 2;
}

int CZorXmlFile::ScanCompetitions(const QString& path)
{
    QByteArray bytes;
    if (!LoadFile(path, bytes))
        return 0;
    int result = 1;
    try {
        if (!m_pComps && m_pDoc) {
            m_pComps = std::make_unique<CCompetitionsSet>(m_pDoc, m_pDoc->GetDatabase());
            m_pComps->Open();
        }
        CXmlLineScanner scanner(bytes);
        QByteArray tag;
        while (scanner.Next(tag)) {
            if (!CXmlLineScanner::IsElement(tag, kCompetition))
                continue;
            result = ReadCompetition(tag);
            if (result == 0 || !m_pChosen)
                break;
        }
    } catch (CDaoException& e) {
        DisplayDaoException(&e);
        result = 0;
    }
    return result;
}

bool CZorXmlFile::ParseDocType(const QByteArray& line)
{
    static const QByteArrayList kWords = {"<!DOCTYPE", "tournament", "SYSTEM", "PUBLIC", ">"};
    QByteArray found;
    for (QByteArray token : QByteArray(line).replace('"', ' ').simplified().split(' ')) {
        if (token.endsWith('>') && token != ">")
            token.chop(1);
        if (!token.isEmpty() && !kWords.contains(token))
            found = token;
    }
    if (found.isEmpty() || found.startsWith('<')) {
        AfxMessageBox(zor::FormatString(IDS_XML_BAD_DOCTYPE, Text(line.left(200))), MB_ICONEXCLAMATION);
        return false;
    }
    m_strDocType = Text(found);
    return true;
}

void CZorXmlFile::ReadCompetitionParams(const QByteArray& tag, CompetitionParam& param)
{
    const CXmlTag attributes(tag);
    for (const auto& [name, value] : attributes.Attributes()) {
        if (name == "age-group")
            param.AgeGroup = Text(value);
        else if (name == "type")
            param.Type = Text(value);
        else if (name == "start-date")
            param.StartDate = Text(value).replace(u'T', u' ');
        else if (name == "ttr-from")
            param.TTRFrom = Text(value);
        else if (name == "ttr-to")
            param.TTRTo = Text(value);
        else if (name == "ttr-remarks")
            param.TTRRemarks = Text(value);
        else if (name == "age-from")
            param.AgeFrom = Text(value);
        else if (name == "age-to")
            param.AgeTo = Text(value);
        else if (name == "sex")
            param.Sex = Text(value);
        else if (name == "entry-fee")
            param.EntryFee = Text(value);
        else if (name == "preliminary-round-playmode")
            param.PreliminaryPlayMode = Text(value);
        else if (name == "final-round-playmode")
            param.FinalPlayMode = Text(value);
        else if (name == "max-persons")
            param.MaxPersons = zor::LeadingNumber(Text(value));
    }
    CXmlVocabulary::NormaliseAges(param, TourneyYear());
}

int CZorXmlFile::ReadCompetition(const QByteArray& tag)
{
    CompetitionParam param;
    ReadCompetitionParams(tag, param);
    const int type = CXmlVocabulary::CompTypeCode(param.Type);
    if (type < 0 && m_nTypeAnswer != IDYES) {
        AfxMessageBox(zor::FormatString(IDS_XML_COMP_TYPE_UNSUPPORTED, param.Type), MB_ICONEXCLAMATION);
        return 0;
    }
    if (m_pChosen) {
        const int kind = TourneyKind();
        bool add = kind == TOURNEY_KIND_NONE;
        if (kind == TOURNEY_KIND_INDIVIDUAL)
            add = type != COMP_TYPE_TEAM;
        else if (kind == TOURNEY_KIND_TEAM)
            add = type == COMP_TYPE_TEAM;
        if (add)
            m_pChosen->append(param);
    }
    return 1;
}

int CZorXmlFile::ImportCompetition(const QByteArray& tag)
{
    CompetitionParam param;
    ReadCompetitionParams(tag, param);
    const int type = CXmlVocabulary::CompTypeCode(param.Type);
    m_bSkipCompetition = false;
    const int kind = TourneyKind();
    if ((kind == TOURNEY_KIND_INDIVIDUAL && (type < COMP_TYPE_SINGLES || type > COMP_TYPE_MIXED)) ||
        (kind == TOURNEY_KIND_TEAM && type != COMP_TYPE_TEAM)) {
        m_bSkipCompetition = true;
        return 1;
    }
    if (!zor::IsChosenCompetition(m_pChosen, param)) {
        m_bSkipCompetition = true;
        return 1;
    }
    CDaoFieldInfo info;
    m_pComps->GetFieldInfo(QStringLiteral("PowerClass"), info);
    if (info.m_lSize > 0 && param.TTRRemarks.size() > info.m_lSize)
        param.TTRRemarks.truncate(info.m_lSize);

    // Only values checked here or quoted by the helper go into the criteria.
    QString criteria = zor::XmlCompetitionCriteria(param, type);
    bool searchable = true;
    if (param.StartDate.isEmpty()) {
        criteria += QStringLiteral(" And StartDate Is Null");
    } else {
        const COleDateTime start = ParseDateTime(param.StartDate);
        searchable = start.GetStatus() == COleDateTime::valid;
        criteria += QStringLiteral(" And StartDate = #%1#").arg(start.Format(QStringLiteral("%Y-%m-%d %H:%M")));
    }
    if (searchable) {
        for (bool found = m_pComps->FindFirst(criteria); found; found = m_pComps->FindNext(criteria)) {
            if (!zor::IsFollowUpCompetition(m_pDoc, m_pComps->m_ID))
                return 1;
        }
    }
    return ReadCompetition(tag);
}

int CZorXmlFile::ReadPlayer(const QByteArray& tag)
{
    m_strPlayerId.clear();
    m_strPlayerType.clear();
    m_strTeamName.clear();
    m_bWaitingList = false;
    const CXmlTag attributes(tag);
    if (attributes.Name() == "player") {
        m_nPerson1 = 0;
        m_nPerson2 = 0;
    }
    m_strPlayerId = Text(attributes.Value("id"));
    m_strPlayerType = Text(attributes.Value("type"));
    m_bWaitingList = attributes.Value("waiting-list-player") == "true";
    if (TourneyKind() == TOURNEY_KIND_TEAM)
        m_strTeamName = Text(attributes.Value("team-name"));
    return 1;
}

bool CZorXmlFile::CheckFieldLength(QString& text, CDaoRecordset& set, const QString& field, unsigned messageId,
                                   const QStringList* nameParts)
{
    CDaoFieldInfo info;
    set.GetFieldInfo(field, info);
    if (info.m_lSize <= 0 || text.size() <= info.m_lSize)
        return true;
    if (messageId) {
        QString question;
        if (nameParts && nameParts->size() >= 5) {
            const QString comp = CClassNames::GetCompetitionName(nameParts->at(0), nameParts->at(1), nameParts->at(2),
                                                                 nameParts->at(3), nameParts->at(4));
            question = zor::FormatString(messageId, comp, text, int(info.m_lSize));
        } else {
            question = zor::FormatString(messageId, text, int(info.m_lSize));
        }
        if (AfxMessageBox(question, MB_ICONQUESTION | MB_YESNO) == IDNO)
            return false;
    }
    text.truncate(info.m_lSize);
    return true;
}

QString CZorXmlFile::GetSexText()
{
    if (!m_pPersons || !m_pClasses || m_pPersons->IsEOF() || m_pPersons->IsBOF())
        return {};
    return zor::XmlSexTextOfClass(*m_pClasses, m_pPersons->m_ClassID);
}

int CZorXmlFile::GetTeamPlaySystemCode(const QString& text)
{
    const int builtIn = CXmlVocabulary::BuiltInTeamPlaySystemCode(text);
    if (builtIn >= 0)
        return builtIn;
    const QString folder = CPlaySystem::UserFolder();
    if (folder.isEmpty() || text.isEmpty())
        return -1;
    // The file's text is compared with the names found, never made into a path or pattern.
    const QString tail = u'_' + text + QStringLiteral(".tmpls");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.tmpls")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (!file.endsWith(tail, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int code = file.left(file.indexOf(u'_')).toInt(&ok);
        if (!ok || code < 100)
            continue;
        CPlaySystem system;
        if (m_pDoc)
            system.CheckInDb(code, m_pDoc);
        return code;
    }
    return -1;
}

// --- Storing what was read -------------------------------------------------

namespace {

// The clubs as a plain table, for a new club's ID: the open clubs set is a
// sorted query, whose GetNextKeyID walks every club it holds (read again for
// each new club, the import grew with the square of its clubs).
class CClubKeys : public CClubsSet
{
public:
    using CClubsSet::CClubsSet;
    QString GetDefaultSQL() override { return QStringLiteral("[Clubs]"); }
};

QString idCriteria(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

}  // namespace

int CZorXmlFile::ReadTournament(const QByteArray& tag)
{
    if (!tag.trimmed().endsWith('>'))
        return 11;
    const QString unknown = zor::LoadString(IDS_UNKNOWN);
    m_bHasClickTTId = !m_pTourneySet->m_TourneyID.isEmpty() && m_pTourneySet->m_TourneyID != unknown;
    const CXmlTag t(tag);
    QString name = Text(t.Value("name"));
    if (name == u"mini-Meisterschaft")
        return 2;
    if (!CheckFieldLength(name, *m_pTourneySet, QStringLiteral("TourneyName"), IDS_XML_TOURNEY_NAME_TOO_LONG))
        return 0;
    const QString startText = Text(t.Value("start-date"));
    const QString endText = Text(t.Value("end-date"));
    auto date = [](const QString& text) {
        COleDateTime d;
        d.SetStatus(COleDateTime::null);
        if (text.size() >= 10) {
            bool y = false, m = false, dd = false;
            const int year = text.left(4).toInt(&y);
            const int month = text.mid(5, 2).toInt(&m);
            const int day = text.right(2).toInt(&dd);
            if (y && m && dd)
                d.SetDate(year, month, day);
        }
        return d;
    };
    const QString yearText = startText.left(4);
    const int tableCount = zor::LeadingNumber(Text(t.Value("table-count")));
    QString id = t.Has("tournament-id") ? Text(t.Value("tournament-id")) : QString();
    if (id.isEmpty())
        id = unknown;
    const QString type = Text(t.Value("tournament-type"));
    QString formation = Text(t.Value("team-formation"));
    CheckFieldLength(formation, *m_pTourneySet, QStringLiteral("TeamFormation"));
    const int winSets = zor::LeadingNumber(Text(t.Value("winning-sets")));
    QString deviations = MultiLineText(t.Value("winning-sets-text"));
    CheckFieldLength(deviations, *m_pTourneySet, QStringLiteral("WinSetsDeviations"));

    QString rest;
    QString ages = CXmlVocabulary::SplitAgeClasses(m_pDoc->GetTourneyName(name), rest);
    const TourneyParam split = CTourneyNames::SplitTourneyName(rest);
    QString title = split.title;
    QString subTitle = split.subtitle;
    CRegistry reg;
    m_bReplaceClubNames = reg.GetProfileInt(QStringLiteral("Click-TT"), QStringLiteral("ReplaceClubNames"), 1) != 0;
    CheckFieldLength(title, *m_pTourneySet, QStringLiteral("TourneyTitle"));
    CheckFieldLength(subTitle, *m_pTourneySet, QStringLiteral("TourneySubTitle"));
    CheckFieldLength(ages, *m_pTourneySet, QStringLiteral("TourneyAgeClasses"));

    CTourneySet& c = *m_pTourneySet;
    c.Edit();
    c.m_TourneyName = name;
    zor::WriteTextOrNull(c, c.m_TourneyTitle, title);
    zor::WriteTextOrNull(c, c.m_TourneySubTitle, subTitle);
    zor::WriteTextOrNull(c, c.m_TourneyAgeClasses, ages);
    c.m_TourneyStartDate = date(startText);
    c.m_TourneyEndDate = date(endText);
    zor::WriteTextOrNull(c, c.m_TourneyYear, yearText);
    c.m_TourneyID = id;
    zor::WriteTextOrNull(c, c.m_XmlDocType, m_strDocType);
    c.m_TourneyKind = TourneyKind();
    if (tableCount > 0)
        c.m_TableCount = tableCount;
    if (!formation.isEmpty())
        c.m_TeamFormation = formation;
    if (!deviations.isEmpty())
        c.m_WinSetsDeviations = deviations;
    if (!type.isEmpty())
        c.m_TourneyType = type;
    if (winSets)
        c.SetValue(c.m_WinSets, short(winSets));
    c.Update();
    if (!type.isEmpty() && m_pDoc->GetDocKind() != DOC_KIND_MINI_CHAMPIONSHIP)
        m_pDoc->SetDocKind(CXmlVocabulary::TourneyTypeCode(type));

    if (tableCount > 0) {
        CTablesSet tables(m_pDoc, m_pDoc->GetDatabase());
        tables.Open();
        if (tables.IsEOF()) {
            // A wrong number in the file must not fill the table plan with thousands of tables.
            const int count = std::min(tableCount, kMaxTables);
            if (tableCount > kMaxTables)
                AfxMessageBox(zor::FormatString(IDS_XML_TOO_MANY_TABLES, tableCount, kMaxTables),
                              MB_OK | MB_ICONINFORMATION);
            for (int n = 1; n <= count; ++n) {
                tables.AddNew();
                tables.m_TableNum = n;
                tables.SetFieldNull(&tables.m_MatchID);
                tables.m_Blocked = 0;
                tables.Update();
            }
        }
    }
    return 1;
}

int CZorXmlFile::ReadTournamentLocation(const QByteArray& tag)
{
    m_nFormatVersion = 2;
    const CXmlTag t(tag);
    QString city = Text(t.Value("city"));
    const QString zip = Text(t.Value("zip-code"));
    QString place = Text(t.Value("name"));
    QString street = Text(t.Value("street"));
    CTourneySet& c = *m_pTourneySet;
    CheckFieldLength(city, c, QStringLiteral("TourneyCity"));
    CheckFieldLength(place, c, QStringLiteral("TourneyLocationName"));
    CheckFieldLength(street, c, QStringLiteral("TourneyStreet"));
    c.Edit();
    if (!city.isEmpty()) {
        c.m_TourneyCity = city;
        c.m_Flags2 |= 1L << 23;
    }
    if (!zip.isEmpty())
        c.m_TourneyZipCode = zip;
    if (!place.isEmpty())
        c.m_TourneyLocationName = place;
    if (!street.isEmpty())
        c.m_TourneyStreet = street;
    c.Update();
    return 1;
}

int CZorXmlFile::ReadPerson(const QByteArray& tag, PersonParam& person)
{
    person = PersonParam();
    const CXmlTag t(tag);
    person.LastName = Text(t.Value("lastname"), u'A', &person.Replacements);
    person.FirstName = Text(t.Value("firstname"), u'B', &person.Replacements);
    person.ClubName = Text(t.Value("club-name"), u'C', &person.Replacements).trimmed();
    person.ClubNum = Text(t.Value("club-nr")).trimmed();
    person.BirthYear = zor::LeadingNumber(Text(t.Value("birthyear")));
    if (t.Has("ttr") && !t.Value("ttr").isEmpty())
        person.TTRValue = zor::LeadingNumber(Text(t.Value("ttr")));
    if (t.Has("sex") && !t.Value("sex").isEmpty())
        person.Sex = zor::LeadingNumber(Text(t.Value("sex")));
    person.LicenseNum = Text(t.Value("licence-nr"));
    person.InternalNum = Text(t.Value("internal-nr"));
    person.Region = Text(t.Value("region")).trimmed();
    person.District = Text(t.Value("sub-region")).trimmed();
    person.Federation = Text(t.Value("club-federation-nickname")).trimmed();
    if (!CheckFieldLength(person.LastName, *m_pPersons, QStringLiteral("Name"), IDS_XML_LASTNAME_TOO_LONG) ||
        !CheckFieldLength(person.FirstName, *m_pPersons, QStringLiteral("PreName"), IDS_XML_FIRSTNAME_TOO_LONG) ||
        !CheckFieldLength(person.ClubName, *m_pClubs, QStringLiteral("Name"), IDS_XML_CLUBNAME_TOO_LONG))
        return 0;
    CheckFieldLength(person.Region, *m_pClubs, QStringLiteral("Region"));
    CheckFieldLength(person.District, *m_pClubs, QStringLiteral("District"));
    CheckFieldLength(person.Federation, *m_pClubs, QStringLiteral("Federation"));
    completeFromReferenceLists(person);

    // The club: by number and federation when both are known, else by name.
    CClubsSet& clubs = *m_pClubs;
    const int clubNum = zor::LeadingNumber(person.ClubNum);
    const QString byName = QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(person.ClubName));
    const bool byNumber = !person.Federation.isEmpty() && clubNum >= 1;
    bool found = false;
    if (byNumber) {
        // The number has no index: a club found once is looked at again by its ID.
        const QString byNumberText =
            QStringLiteral("ClubNum = '%1' And Federation = '%2'")
                .arg(zor::dao::CriteriaText(person.ClubNum), zor::dao::CriteriaText(person.Federation));
        const QString key = person.ClubNum + u'\n' + person.Federation;
        const auto known = m_clubOfNumber.constFind(key);
        found = known != m_clubOfNumber.constEnd() &&
                clubs.FindFirst(QStringLiteral("ID = %1 And %2").arg(QString::number(*known), byNumberText));
        if (!found)
            found = clubs.FindFirst(byNumberText);
        if (found)
            m_clubOfNumber.insert(key, clubs.m_ID);
    } else if (!person.ClubName.isEmpty()) {
        found = clubs.FindFirst(byName);
    }
    if (!found && !person.ClubName.isEmpty() && !AskSimilarClub(person.ClubName, found))
        return 0;
    if (!found && byNumber && TourneyKind() == TOURNEY_KIND_TEAM && !person.ClubName.isEmpty())
        found = clubs.FindFirst(byName);
    // A club needs a name: a person element that names none and matches no club stays without one.
    if (!found && person.ClubName.isEmpty()) {
        person.ClubID = 0;
        return checkPersonSex(person);
    }
    // A club that has the file's name as its short name keeps the full name the club list gave it.
    const bool keepsListedName =
        found && person.ClubShortName.isEmpty() && !clubs.m_ShortName.isEmpty() && clubs.m_ShortName == person.ClubName;
    if (found) {
        person.ClubID = clubs.m_ID;
        // Most persons' clubs are as the file gives them already: no write.
        if (clubAsGiven(person, keepsListedName))
            return checkPersonSex(person);
        clubs.Edit();
    } else {
        // Read again, as GetNextKeyID did: clubs other sets added are found from now on.
        clubs.Requery();
        const CClubKeys table(m_pDoc, clubs.m_pDatabase);
        person.ClubID = zor::NextFreeKey(m_pDoc, table);
        clubs.AddNew();
        clubs.m_ID = person.ClubID;
    }
    if ((!person.ClubName.isEmpty() || !found) && !keepsListedName) {
        // The federation's name as it gives it, also where a club of another number has it already.
        clubs.m_Name = person.ClubName;
        clubs.SetCityName();
    }
    if (!person.Region.isEmpty())
        clubs.m_Region = person.Region;
    if (!person.District.isEmpty())
        clubs.m_District = person.District;
    if (!person.Federation.isEmpty())
        clubs.m_Federation = person.Federation;
    zor::WriteTextOrNull(clubs, clubs.m_ClubNum, person.ClubNum);
    if (!person.ClubShortName.isEmpty())
        clubs.m_ShortName = person.ClubShortName;
    clubs.Update();
    if (!found)
        clubs.FindFirst(idCriteria(person.ClubID));
    return checkPersonSex(person);
}

// Whether the club the set stands on holds all ReadPerson would write (each
// value set and the same text): then an edit would write nothing but the
// club number again.
bool CZorXmlFile::clubAsGiven(const PersonParam& person, bool keepsListedName)
{
    CClubsSet& clubs = *m_pClubs;
    const auto holds = [&clubs](const QString& member, const QString& value) {
        return !clubs.IsFieldNull(&member) && member == value;
    };
    if (!person.ClubName.isEmpty() && !keepsListedName &&
        !(holds(clubs.m_Name, person.ClubName) && holds(clubs.m_City, clubs.CityOf(clubs.GetName()))))
        return false;
    if ((!person.Region.isEmpty() && !holds(clubs.m_Region, person.Region)) ||
        (!person.District.isEmpty() && !holds(clubs.m_District, person.District)) ||
        (!person.Federation.isEmpty() && !holds(clubs.m_Federation, person.Federation)) ||
        (!person.ClubShortName.isEmpty() && !holds(clubs.m_ShortName, person.ClubShortName)))
        return false;
    return person.ClubNum.isEmpty() ? clubs.IsFieldNull(&clubs.m_ClubNum) : holds(clubs.m_ClubNum, person.ClubNum);
}

// A person of the other sex in a competition for one sex: 0 when the user cancels.
int CZorXmlFile::checkPersonSex(const PersonParam& person)
{
    CCompetitionsSet& comp = *m_pComps;
    if (comp.IsOpen() && !comp.IsEOF() && !comp.IsBOF() && comp.m_CompType != COMP_TYPE_TEAM) {
        const bool wrong =
            (person.Sex == 0 && comp.m_Sex == u"männlich") || (person.Sex == 1 && comp.m_Sex == u"weiblich");
        if (wrong) {
            const QString text =
                zor::FormatString(IDS_XML_WRONG_SEX, person.FirstName, person.LastName, comp.m_CommonName, comp.m_Sex) +
                QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1);
            switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, IDS_XML_WRONG_SEX)) {
            case IDCANCEL: return 0;
            case IDNO: m_bSkipPlayer = true; break;
            default: break;
            }
        }
    }
    return 1;
}

void CZorXmlFile::StorePerson(const PersonParam& person)
{
    CPersonsSet& p = *m_pPersons;
    p.m_Name = person.LastName;
    p.m_PreName = person.FirstName;
    p.m_ClubID = person.ClubID;
    p.SetFieldNull(&p.m_ClubID, person.ClubID == 0);
    if (person.BirthYear > 0)
        p.m_BirthDate.SetDate(person.BirthYear, 1, 1);
    else
        p.SetFieldNull(&p.m_BirthDate);
    if (person.TTRValue >= 0)
        p.SetValue(p.m_TTRValue, short(person.TTRValue));
    else
        p.SetFieldNull(&p.m_TTRValue);
    zor::WriteTextOrNull(p, p.m_LicenseNum, person.LicenseNum);
    zor::WriteTextOrNull(p, p.m_InternalNum, person.InternalNum);
    zor::WriteTextOrNull(p, p.m_Utf8Replacement, person.Replacements);
    if (person.Sex >= 0)
        p.SetValue(p.m_Sex, short(person.Sex));
    else
        p.SetFieldNull(&p.m_Sex);
}

QString CZorXmlFile::IdCondition(const QString& field, long id)
{
    return id ? QStringLiteral(" And %1 = %2").arg(field, QString::number(id))
              : QStringLiteral(" And %1 Is Null").arg(field);
}

bool CZorXmlFile::AskSimilarClub(const QString& name, bool& found)
{
    found = false;
    if (m_bClubsEmpty || name.isEmpty())
        return true;
    CClubsSet& clubs = *m_pClubs;
    CItemList similar;
    if (clubs.FillSimItemList(&similar, name) <= 0)
        return true;
    SimilarClub2Request ask;
    ask.name = name;
    CZorSet::RemoveCtrlChars(ask.name);
    for (int i = 0; i < similar.GetCount(); ++i) {
        ask.names << similar.GetText(i);
        ask.ids << int(similar.GetItemData(i));
    }
    if (zor::AskDialog(ask) != IDOK)
        return false;
    if (ask.choice == SimilarNameQuestion::TakeSimilar && !ask.name.isEmpty())
        found = clubs.FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(ask.name)));
    return true;
}

bool CZorXmlFile::AskSimilarPerson(const QString& shown, const QString& lastName, const QString& firstName, bool& found)
{
    found = false;
    if (m_bPersonsEmpty)
        return true;
    CPersonsSet& p = *m_pPersons;
    CItemList similar;
    if (p.FillSimItemList(&similar, lastName, firstName, m_pClubs.get(), m_pComps.get()) <= 0)
        return true;
    SimilarPartRequest ask;
    ask.name = shown;
    CZorSet::RemoveCtrlChars(ask.name);
    for (int i = 0; i < similar.GetCount(); ++i) {
        ask.names << similar.GetText(i);
        ask.ids << int(similar.GetItemData(i));
    }
    ask.competition = m_pComps->m_Name;
    if (zor::AskDialog(ask) != IDOK)
        return false;
    found = ask.choice == SimilarNameQuestion::TakeSimilar && ask.chosenId > 0 && p.FindFirst(idCriteria(ask.chosenId));
    return true;
}

int CZorXmlFile::StorePlayer()
{
    CCompetitionsSet& comp = *m_pComps;
    CPersonsSet& persons = *m_pPersons;
    const int type = comp.m_CompType;
    if (m_bSkipPlayer) {
        if (m_nPerson1 && type == COMP_TYPE_DOUBLES && persons.FindFirst(idCriteria(m_nPerson1)) &&
            persons.m_PlaysDouble) {
            persons.Edit();
            persons.m_PlaysDouble = 0;
            persons.SetFieldNull(&persons.m_DoubleClassID);
            persons.SetFieldNull(&persons.m_DoublePartnerID);
            persons.Update();
        }
        m_bSkipPlayer = false;
        return 1;
    }
    return m_entries.StorePlayer({m_nPerson1, m_nPerson2, m_strPlayerId, m_bWaitingList});
}

void CZorXmlFile::MarkMultiStarts()
{
    // The persons whose licence number another person has too, in one query (SQLite joins through an index
    // it makes for it): a search per person through the persons grew with the square of the persons.
    QSet<long> shared;
    {
        zor::dao::Statement s = m_pDoc->GetDatabase()->GetConnection().Prepare(
            QStringLiteral("SELECT DISTINCT P.ID FROM Persons AS P INNER JOIN Persons AS Q "
                           "ON P.LicenseNum = Q.LicenseNum AND P.ID <> Q.ID"));
        while (s.Step())
            shared.insert(long(s.Int64(0)));
    }
    CPersonsSet& p = *m_pPersons;
    p.Requery();
    for (; !p.IsEOF(); p.MoveNext()) {
        const bool multi = !p.m_LicenseNum.isEmpty() && shared.contains(p.m_ID);
        if (bool(p.m_MultiStart) == multi)
            continue;
        p.Edit();
        p.m_MultiStart = multi ? 1 : 0;
        p.Update();
    }
}
