#include "exchange/XmlVocabulary.h"

#include "exchange/CompetitionParam.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "strings/StringUtil.h"

#include <array>

namespace {

constexpr std::array<const char*, 13> kTeamPlaySystems = {
    "2er-Mannschaft Corbillon-Cup-System",
    "3er-Mannschaft Swaythling-Cup-System",
    "3er-Mannschaft modifiziertes Swaythling-Cup-System",
    "3er-Mannschaft Schwedisches Liga-System",
    "3er-Mannschaft Europaliga-System",
    "3er-Mannschaft TTBL-System",
    "4er-Mannschaft Werner-Scheffler-System",
    "4er-Mannschaft Dietze-Paarkreuz-System",
    "4er-Mannschaft Bundessystem",
    "6er-Mannschaft Paarkreuz-System",
    "2er-Mannschaft Kings-Cup-System",
    "4er/3er-Mannschaft Braunschweiger System",
    "4er-Mannschaft Bayernpokal",
};

constexpr std::array<unsigned, 4> kCompTypeTexts = {IDS_SINGLES, IDS_DOUBLES, IDS_MIXED, IDS_TEAM};

int yearNumber(const QString& text)
{
    return text.isEmpty() ? 0 : zor::LeadingNumber(text);
}

}  // namespace

int CXmlVocabulary::CompTypeCode(const QString& type)
{
    for (size_t code = 0; code < kCompTypeTexts.size(); ++code) {
        if (type == zor::LoadString(kCompTypeTexts[code]))
            return int(code);
    }
    return -1;
}

QString CXmlVocabulary::CompTypeText(int code)
{
    if (code >= 0 && code < int(kCompTypeTexts.size()))
        return zor::LoadString(kCompTypeTexts[size_t(code)]);
    return zor::LoadString(IDS_UNKNOWN);
}

int CXmlVocabulary::TourneyTypeCode(const QString& type)
{
    if (type == u"offenes Turnier")
        return DOC_KIND_OPEN;
    if (type == u"weiterführendes Turnier")
        return DOC_KIND_ADVANCING;
    if (type.startsWith(u"BTTV Bavarian TT-Race"))
        return DOC_KIND_TT_RACE;
    if (type.startsWith(u"BTTV Junior-Race"))
        return DOC_KIND_JUNIOR_RACE;
    return DOC_KIND_ORDINARY;
}

QString CXmlVocabulary::TeamPlaySystemText(int code)
{
    if (code >= 0 && code < int(kTeamPlaySystems.size()))
        return QString::fromUtf8(kTeamPlaySystems[size_t(code)]);
    return {};
}

int CXmlVocabulary::BuiltInTeamPlaySystemCode(const QString& text)
{
    QString t = zor::MakeLower(text.trimmed());
    t.remove(u' ');
    t.remove(u'-');
    t.remove(u'.');
    if (t.contains(u"corbillon"))
        return 0;
    if (t.contains(u"kings") && !t.contains(u"4er"))
        return 10;
    if (t.contains(u"europaliga"))
        return 4;
    if (t.contains(u"schwedischesliga"))
        return 3;
    if (t.contains(u"ttblsystem") || t == u"ttbl")
        return 5;
    if (t.contains(u"swaythling") && t.contains(u"mod"))
        return 2;
    if (t.contains(u"swaythling"))
        return 1;
    if (t.contains(u"braunschweig"))
        return 11;
    if (t.contains(u"dietzepaarkreuz") || t.contains(u"4erpaarkreuz"))
        return 7;
    if (t.contains(u"wernerscheffler"))
        return 6;
    if (t.contains(u"bundes"))
        return 8;
    if (t.contains(u"bayernpokal"))
        return 12;
    // The system's own text "6er-Mannschaft Paarkreuz-System" must come back as well.
    if (t.contains(u"6erpaarkreuz") || (t.contains(u"6er") && t.contains(u"paarkreuz")))
        return 9;
    return -1;
}

void CXmlVocabulary::NormaliseAges(CompetitionParam& param, int tourneyYear)
{
    int from = yearNumber(param.AgeFrom);
    int to = yearNumber(param.AgeTo);
    if (from != 0 && to != 0 && from < to)
        std::swap(from, to);
    param.AgeFrom = from != 0 ? QString::number(from) : QString();
    param.AgeTo = to != 0 ? QString::number(to) : QString();
    if ((param.AgeGroup.contains(u"Herren") || param.AgeGroup.contains(u"Damen")) && tourneyYear - from < 18)
        param.AgeFrom.clear();
    else if (from != 0 && tourneyYear - from <= 1)
        param.AgeFrom.clear();
    if (to != 0 && tourneyYear - to > 100)
        param.AgeTo.clear();
    if (param.AgeGroup == u"Jungen 19" && param.Sex == u"gemischt")
        param.Sex = QStringLiteral("männlich");
}

bool CXmlVocabulary::IsAgeGroupName(const QString& text)
{
    static const char16_t* const kNames[] = {u"Herren",   u"Damen",       u"Jugend",   u"Jungen",
                                             u"Mädchen",  u"Schüler",     u"Senioren", u"Seniorinnen",
                                             u"Junioren", u"Juniorinnen", u"Unter 22"};
    for (const char16_t* name : kNames) {
        if (text.contains(QStringView(name)))
            return true;
    }
    return false;
}

QByteArray CXmlVocabulary::CommentOut(const QByteArray& line)
{
    if (line.contains("<!--"))
        return line;
    QByteArray out;
    out.reserve(line.size() + 16);
    for (char c : line) {
        if (c == '<')
            out += "<!-- ";
        else if (c == '>')
            out += " -->";
        else
            out += c;
    }
    return out;
}

QByteArray CXmlVocabulary::UnComment(const QByteArray& line)
{
    QByteArray out = line;
    out.replace("<!-- ", "<");
    out.replace(" -->", ">");
    return out;
}

bool CXmlVocabulary::IsOwnFileMark(const QByteArray& line)
{
    return line.startsWith("<!-- Created by Zor20");
}

QByteArray CXmlVocabulary::OwnFileComment()
{
    return QByteArrayLiteral("<!-- Created by Zor2020 -->");
}
