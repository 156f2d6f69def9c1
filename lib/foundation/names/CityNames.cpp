#include "foundation/names/CityNames.h"

#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "runtime/Program.h"
#include "runtime/SystemErrors.h"
#include "strings/StringUtil.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The program's five lists, each null until it is first needed.
struct CityNameLists
{
    static constexpr zor::ProgramState kState = zor::ProgramState::CityNameLists;
    std::unique_ptr<QStringList> preNames;  // words that begin a place name
    std::unique_ptr<QStringList> favNames;  // known places
    std::unique_ptr<QStringList> illNames;  // words that are never a place
    std::unique_ptr<QStringList> illParts;  // parts that never occur in a place
    std::unique_ptr<QStringList> chgNames;  // "word;place" replacements
};

CityNameLists& cityNameLists()
{
    return zor::CProgram::Current().Own<CityNameLists>();
}

const QString kPreValue = QStringLiteral("PreCityNamesFile");
const QString kFavValue = QStringLiteral("FavCityNamesFile");
const QString kIllValue = QStringLiteral("IllCityNamesFile");
const QString kIllPartsValue = QStringLiteral("IllCityPartsFile");
const QString kChgValue = QStringLiteral("ChgCityNamesFile");

bool isSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('-');
}

// Position of the first separator at or after from, -1 when there is none.
qsizetype findSeparator(const QString& text, qsizetype from = 0)
{
    for (qsizetype k = from; k < text.size(); ++k) {
        if (isSeparator(text[k]))
            return k;
    }
    return -1;
}

// Characters from..to (both included) of text; empty when to lies before from.
QString span(const QString& text, qsizetype from, qsizetype to)
{
    return to < from ? QString() : text.mid(from, to - from + 1);
}

// The character in the case that case-blind comparisons use.
char16_t foldedUnit(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= 'A' && u <= 'Z' ? char16_t(u | 0x20) : u;
    return c.toCaseFolded().unicode();
}

}  // namespace

bool CCityNames::IsCapital(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDD);
}

bool CCityNames::IsSmall(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 0xDF && u <= 0xFF);
}

QString CCityNames::GetCityNamesFile(const QString& valueName)
{
    CRegistry reg;
    QString path = reg.RegGetString(valueName, QString());
    if (!path.isEmpty())
        return path;
    // Lists shipped with the program, embedded from res/lists.
    static const struct
    {
        const char* value;
        const char* file;
    } kShipped[] = {
        {"PreCityNamesFile", ":/res/lists/citynames-pre.txt"},
        {"FavCityNamesFile", ":/res/lists/citynames-fav.txt"},
        {"IllCityNamesFile", ":/res/lists/citynames-ill.txt"},
        {"IllCityPartsFile", ":/res/lists/citynames-illparts.txt"},
        {"ChgCityNamesFile", ":/res/lists/citynames-chg.txt"},
    };
    for (const auto& s : kShipped) {
        if (valueName.compare(QLatin1String(s.value), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.file);
    }
    return {};
}

bool CCityNames::ReadCityNames(const QString& valueName, std::unique_ptr<QStringList>& list)
{
    if (!list)
        list = std::make_unique<QStringList>();
    const QString path = GetCityNamesFile(valueName);
    if (path.isEmpty())
        return false;
    QStringList lines;
    if (QFileInfo(path).isDir() || !zor::ReadTextFileLines(path, lines)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return false;
    }
    list->append(lines);
    return true;
}

bool CCityNames::SearchCityName(QString& text, const QStringList* list, int mode)
{
    if (!list)
        return false;
    // Known places: an entry whose first letter differs in any case cannot
    // match; ruling it out first keeps the club lists' sorting fast.
    const bool quickTest = mode == kKnownPlace && !text.isEmpty() && !text[0].isSurrogate();
    const char16_t first = quickTest ? foldedUnit(text[0]) : 0;
    for (const QString& entry : *list) {
        if (quickTest && !entry.isEmpty() && !entry[0].isSurrogate() && foldedUnit(entry[0]) != first)
            continue;
        switch (mode) {
        case kEquals:
            if (text == entry)
                return true;
            break;
        case kKnownPlace:
            if (text.startsWith(entry, Qt::CaseInsensitive)) {
                if (text.size() - entry.size() > 2)
                    return false;
                text = entry;
                return true;
            }
            break;
        case kEndsWith:
            if (text.endsWith(entry))
                return true;
            break;
        case kContains:
            if (text.contains(entry))
                return true;
            break;
        case kReplace: {
            const qsizetype semi = entry.indexOf(QLatin1Char(';'));
            if (semi < 0)
                return false;
            if (QStringView(entry).left(semi) == text) {
                text = entry.mid(semi + 1);
                return true;
            }
            break;
        }
        default: return false;
        }
    }
    return false;
}

void CCityNames::SeparateCityNames(const QString& text, QStringList& words)
{
    for (const QString& piece : zor::SplitEveryDelimiter(text, QStringLiteral("/-"))) {
        if (!piece.isEmpty() && IsCapital(piece.at(0)))
            words << piece;
    }
}

void CCityNames::loadLists()
{
    CityNameLists& lists = cityNameLists();
    if (!lists.preNames)
        ReadCityNames(kPreValue, lists.preNames);
    if (!lists.favNames)
        ReadCityNames(kFavValue, lists.favNames);
    if (!lists.illNames)
        ReadCityNames(kIllValue, lists.illNames);
    if (!lists.illParts)
        ReadCityNames(kIllPartsValue, lists.illParts);
}

QString CCityNames::DetCityName(const QString& name, QStringList* words)
{
    loadLists();
    CityNameLists& lists = cityNameLists();

    QString rest = name;  // what is left of the name
    QString result;
    QString word;             // the current word
    bool skipping = false;    // pass over the next capitalised word
    bool placeFound = false;  // the result is a known place
    bool firstPiece = true;
    QChar previousSeparator;  // null: none yet

    while (!rest.isEmpty()) {
        qsizetype f = findSeparator(rest);
        if (f < 0)
            f = rest.size();
        word = rest.left(f);
        qsizetype i = 0;

        if (SearchCityName(word, lists.preNames.get(), kEquals)) {
            // A prefix takes the following word with it ("Bad Homburg").
            if (words)
                words->append(word);
            i = f + 1;
            word = i < rest.size() ? rest.mid(i) : QString();
            const qsizetype s = findSeparator(rest, i);
            f = s >= 0 ? s : rest.size();
        }

        if (f > 1 && i < rest.size()) {
            bool decided = false;  // the word needs no look-up among the known places
            if (IsCapital(rest[i])) {
                bool capitalised = true;
                for (qsizetype k = i + 1; k < f; ++k)
                    capitalised = capitalised && IsSmall(rest[k]);
                if (skipping) {
                    if (capitalised)
                        skipping = false;
                } else if (capitalised) {
                    decided = true;
                    if (!SearchCityName(word, lists.illNames.get(), kEquals) &&
                        !SearchCityName(word, lists.illParts.get(), kContains)) {
                        if (!placeFound) {
                            placeFound = SearchCityName(word, lists.favNames.get(), kKnownPlace);
                            if (placeFound)
                                result = word;
                        }
                        if (words)
                            words->append(word);
                        word = rest.left(f);
                        if (!placeFound && previousSeparator != QLatin1Char('/') &&
                            previousSeparator != QLatin1Char('-'))
                            result = word;
                    }
                }
            } else if (rest[i] >= QLatin1Char('a') && rest[i] <= QLatin1Char('z') && !result.isEmpty() &&
                       word != QLatin1String("e.V.")) {
                skipping = true;
            }

            if (!decided && !placeFound) {
                placeFound = SearchCityName(word, lists.favNames.get(), kKnownPlace);
                if (placeFound)
                    result = word;
            }

            previousSeparator = f < rest.size() ? rest[f] : QChar();

            // A first word like "Hamburger" stands for its place.
            if (firstPiece && result.endsWith(QLatin1String("er"))) {
                if (!lists.chgNames)
                    ReadCityNames(kChgValue, lists.chgNames);
                placeFound = SearchCityName(word, lists.chgNames.get(), kReplace);
                if (placeFound)
                    result = word;
                else
                    result.chop(2);
            }
        }

        firstPiece = false;
        rest = f + 1 < rest.size() ? rest.mid(f + 1) : QString();
    }

    if (result.isEmpty()) {
        result = word;
        if (words)
            words->append(word);
    }
    return result;
}

bool CCityNames::AreStringsSimilar(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (a == b)
        return true;

    const QString A = zor::MakeLower(a);
    const QString B = zor::MakeLower(b);
    const qsizetype la = A.size();
    const qsizetype lb = B.size();

    // One name is the beginning of the other.
    if ((4 <= la && la <= lb && B.startsWith(A)) || (4 <= lb && lb <= la && A.startsWith(B)))
        return true;

    qsizetype p = 0;
    while (p < la && p < lb && A[p] == B[p])
        ++p;

    // The differing middles: from the first difference to the last one seen
    // from the ends.
    QString m1, m2;
    if (p >= la || p >= lb) {
        m1 = A.mid(p);
        m2 = B.mid(p);
    } else {
        qsizetype e1 = la - 1;
        qsizetype e2 = lb - 1;
        while (e1 >= 0 && e2 >= 0 && A[e1] == B[e2]) {
            --e1;
            --e2;
        }
        if (e1 >= 0 && e2 >= 0) {
            m1 = span(A, p, e1);
            m2 = span(B, p, e2);
        } else {
            // The shorter name is the end of the longer one and begins like
            // it: the longer is the shorter with its extra letters put in at
            // p, and those letters are the whole difference.
            if (la > lb)
                m1 = A.mid(p, la - lb);
            else
                m2 = B.mid(p, lb - la);
        }
    }

    if (m1.size() <= 2 && m2.size() <= 2)
        return true;

    // One extra or replaced character at the head ...
    if (m1.size() >= 1 && m2.size() >= 2 && m2[1] == m1[0])
        m2.remove(0, 1);
    else if (m1.size() >= 2 && m2.size() >= 1 && m1[1] == m2[0])
        m1.remove(0, 1);
    else if (m1.size() >= 1 && m2.size() >= 1) {
        m1.remove(0, 1);
        m2.remove(0, 1);
    }

    // ... and at the tail.
    if (m1.size() >= 1 && m2.size() >= 2 && m2[m2.size() - 2] == m1[m1.size() - 1])
        m2.chop(1);
    else if (m1.size() >= 2 && m2.size() >= 1 && m1[m1.size() - 2] == m2[m2.size() - 1])
        m1.chop(1);
    else if (m1.size() >= 1 && m2.size() >= 1) {
        m1.chop(1);
        m2.chop(1);
    }

    return m1 == m2;
}

void CCityNames::DestroyCityNames()
{
    cityNameLists() = CityNameLists();
}
