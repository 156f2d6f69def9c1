#include "exchange/ZorXmlFile.h"

#include "exchange/XmlLineScanner.h"
#include "exchange/XmlTag.h"
#include "exchange/XmlVocabulary.h"

#include "dao/DaoException.h"
#include "dao/JetSql.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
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
#include "stringids/xmlexchange.h"
#include "strings/StringUtil.h"

#include <QDir>
#include <QFile>

namespace {

constexpr char kTournament[] = "tournament";
constexpr char kCompetition[] = "competition";

// The empty-or-equal condition of a text field.
QString textCondition(const char* field, const QString& value)
{
    const QString name = QString::fromLatin1(field);
    if (value.isEmpty())
        return QStringLiteral(" And (%1 Is Null Or %1 = '')").arg(name);
    return QStringLiteral(" And %1 = '%2'").arg(name, zor::dao::CriteriaText(value));
}

}  // namespace

CZorXmlFile::CZorXmlFile(CZorDocument* doc)
    : m_pDoc(doc), m_pTourneySet(doc ? doc->GetTourneySet() : nullptr)
{
}

CZorXmlFile::~CZorXmlFile() = default;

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return false;
    }
    bytes = file.readAll();
    return true;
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
    return m_conversion.FromUtf8(value, key, replacements);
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
        id = Text(attributes.Has("tournament-id") ? attributes.Value("tournament-id") : attributes.Value("tournamentId"));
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

int CZorXmlFile::ReadTournament(const QByteArray&)
{
    zor::ServiceNotBuilt(QStringLiteral("Turnierdaten aus der click-TT-Schnittstellendatei übernehmen"));
    return 0;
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
    if (m_pChosen) {
        bool chosen = false;
        for (const CompetitionParam& c : std::as_const(*m_pChosen))
            chosen = chosen || param.IsSameCompetition(c);
        if (!chosen) {
            m_bSkipCompetition = true;
            return 1;
        }
    }
    CDaoFieldInfo info;
    m_pComps->GetFieldInfo(QStringLiteral("PowerClass"), info);
    if (info.m_lSize > 0 && param.TTRRemarks.size() > info.m_lSize)
        param.TTRRemarks.truncate(info.m_lSize);

    // Only values checked here or quoted by the helper go into the criteria.
    QString criteria = QStringLiteral("AgeGroup = '%1' And CompType = %2")
                           .arg(zor::dao::CriteriaText(param.AgeGroup), QString::number(type));
    criteria += textCondition("PowerClass", param.TTRRemarks);
    criteria += textCondition("TTRFrom", param.TTRFrom);
    criteria += textCondition("TTRTo", param.TTRTo);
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
            CCompetitionsSet feeders(m_pDoc, m_pDoc->GetDatabase());
            feeders.m_strFilter = CZorDocument::FeederCriteria(m_pComps->m_ID);
            feeders.Open();
            if (feeders.IsEOF())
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
            const QString comp = CZorDocument::GetCompetitionName(nameParts->at(0), nameParts->at(1), nameParts->at(2),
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
    if (!m_pClasses->FindFirst(QStringLiteral("ID = %1").arg(m_pPersons->m_ClassID)))
        return {};
    const int group = m_pClasses->IsFieldNull(&m_pClasses->m_GroupCode) ? 0 : m_pClasses->m_GroupCode;
    if (group > 11)
        return {};
    return group % 2 ? QStringLiteral("W") : QStringLiteral("M");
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
