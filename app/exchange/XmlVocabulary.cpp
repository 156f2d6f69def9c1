#include "exchange/XmlVocabulary.h"

#include "exchange/CompetitionParam.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "strings/StringUtil.h"

#include <QStringList>

#include <array>
#include <cstring>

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

constexpr char kSeparators[] = " /,;.-";

bool isAgeSeparator(QChar c)
{
    return c.unicode() < 128 && std::strchr(kSeparators, char(c.unicode())) != nullptr;
}

struct Word
{
    QString text;
    qsizetype begin = 0;
    qsizetype end = 0;
};

QList<Word> splitWords(const QString& text)
{
    QList<Word> words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && isAgeSeparator(text[i]))
            ++i;
        const qsizetype begin = i;
        while (i < text.size() && !isAgeSeparator(text[i]))
            ++i;
        if (i > begin)
            words.append({text.mid(begin, i - begin), begin, i});
    }
    return words;
}

bool isNumberIn(const QString& word, int digitsMin, int digitsMax, int from, int to, int step = 1)
{
    if (word.size() < digitsMin || word.size() > digitsMax)
        return false;
    for (QChar c : word)
        if (!zor::IsAsciiDigit(c))
            return false;
    const int n = word.toInt();
    return n >= from && n <= to && (n - from) % step == 0;
}

// How many words after an age word at index i are its qualifiers.
int qualifierCount(const QList<Word>& words, qsizetype i)
{
    const QString& age = words[i].text;
    int n = 0;
    for (qsizetype j = i + 1; j < words.size(); ++j, ++n) {
        const QString& w = words[j].text;
        bool fits = false;
        if (age == u"Damen" || age == u"Herren" || age == u"Schüler")
            fits = w.size() == 1 && w[0] >= u'A' && w[0] <= u'Z';
        else if (age == u"Jugend" || age == u"Jungen" || age == u"Mädchen")
            fits = isNumberIn(w, 1, 2, 8, 19);
        else if (age == u"Senioren" || age == u"Seniorinnen")
            fits = isNumberIn(w, 2, 2, 40, 90, 5);
        if (!fits)
            break;
    }
    return n;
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

bool CXmlVocabulary::ClassBaseName(const QString& ageGroup, QString& className)
{
    className = ageGroup;
    const qsizetype mixed = ageGroup.indexOf(u"(Mixed)");
    if (mixed >= 0) {
        if (ageGroup.contains(u"Senioren"))
            className =
                ageGroup.left(mixed).trimmed().replace(QStringLiteral("Senioren"), QStringLiteral("Senioren/-innen"));
        else if (ageGroup.contains(u"Junioren"))
            className =
                ageGroup.left(mixed).trimmed().replace(QStringLiteral("Junioren"), QStringLiteral("Junioren/-innen"));
    }
    return IsAgeGroupName(className);
}

QString CXmlVocabulary::SplitAgeClasses(const QString& name, QString& rest)
{
    static const QStringList kAgeWords = {QStringLiteral("Damen"),    QStringLiteral("Herren"),
                                          QStringLiteral("Jugend"),   QStringLiteral("Jungen"),
                                          QStringLiteral("Mädchen"),  QStringLiteral("Schüler"),
                                          QStringLiteral("Senioren"), QStringLiteral("Seniorinnen"),
                                          QStringLiteral("Junioren"), QStringLiteral("Juniorinnen")};
    const QList<Word> words = splitWords(name);
    qsizetype begin = -1;
    qsizetype end = -1;
    for (qsizetype i = 0; i < words.size(); ++i) {
        qsizetype last = -1;
        if (words[i].text.compare(u"Unter", Qt::CaseInsensitive) == 0 && i + 1 < words.size() &&
            words[i + 1].text == u"22") {
            last = i + 1;
        } else if (kAgeWords.contains(words[i].text, Qt::CaseInsensitive)) {
            last = i + qualifierCount(words, i);
        }
        if (last < 0)
            continue;
        if (begin < 0)
            begin = words[i].begin;
        end = words[last].end;
        i = last;
    }
    if (begin < 0) {
        rest = name;
        return {};
    }
    rest = (name.left(begin) + u' ' + name.mid(end)).simplified();
    QString ages = name.mid(begin, end - begin);
    while (!ages.isEmpty() && isAgeSeparator(ages.back()))
        ages.chop(1);
    return ages;
}
