/*
 * Composes, splits and compares tournament names, reads a level or a date from such texts, adds up
 * team ratings and converts file names between absolute and database-relative form. Nothing is
 * kept between calls: results come from the arguments, apart from a profile value for the
 * Swiss-system rules and the clock as last resort for a date. The two file name conversions are
 * counterparts and share the helpers that normalise separators and cut off the folder, so a
 * relative name must be resolved against the database path it was made from.
 */
#include "foundation/names/TourneyNames.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"

#include <QSet>

namespace {

// One angle bracket at either end is enough, so "<Name" counts as well; an empty text does not,
// which is why callers test for that separately.
bool isPlaceholder(const QString& text)
{
    return text.startsWith(QLatin1Char('<')) || text.endsWith(QLatin1Char('>'));
}

// Of the last mark before half and the first at or after it, the one nearer to
// half (the earlier on a tie); -1 when there is neither.
qsizetype nearestTo(const QString& text, QChar mark, qsizetype half)
{
    // left(half) leaves out position half itself, so a mark exactly there is found by the second
    // search with distance 0 and wins.
    const qsizetype before = text.left(half).lastIndexOf(mark);
    const qsizetype after = text.indexOf(mark, half);
    if (before < 0)
        return after;
    if (after < 0)
        return before;
    return half - before <= after - half ? before : after;
}

// Accepts "2022" and "12.05." alike; an empty word is refused, so a line that ends in a blank is
// not taken for one ending in a date.
bool onlyDigitsAndDots(const QString& word)
{
    if (word.isEmpty())
        return false;
    for (QChar c : word) {
        if (c != QLatin1Char('.') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    }
    return true;
}

struct Level
{
    const char* word;
    int level;
};
const Level kLevels[] = {{"Ortsentscheid", 1},
                         {"Kreisentscheid", 2},
                         {"Bezirksentscheid", 3},
                         {"Verbandsentscheid", 4},
                         {"Bundesfinale", 5}};

// Position of the first level word in the subtitle and its level.
int findLevel(const QString& subtitle, qsizetype& pos)
{
    // The order of the table decides, not the order in the text: a subtitle with both
    // "Kreisentscheid" and "Ortsentscheid" gives level 1. The search respects case.
    for (const Level& l : kLevels) {
        pos = subtitle.indexOf(QLatin1String(l.word));
        if (pos >= 0)
            return l.level;
    }
    pos = -1;
    return 0;
}

QString slashes(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// The folder part of a path with "/" separators, empty when it has none.
QString folderOf(const QString& normalized)
{
    const qsizetype slash = normalized.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : normalized.left(slash);
}

}  // namespace

// All text fields are cleared first, so a reused param keeps nothing from an earlier call, even
// when texts is null.
void CTourneyNames::GetTourneyParam(TourneyParam& param, int kind, int docKind, const Texts* texts)
{
    param.kind = kind;
    param.docKind = docKind;
    param.title.clear();
    param.subtitle.clear();
    param.city.clear();
    param.zipCode.clear();
    param.street.clear();
    param.venue.clear();
    if (!texts)
        return;
    // Title and subtitle are taken together or not at all: a placeholder in either one leaves both
    // empty, while an empty subtitle is accepted.
    if (!texts->title.isEmpty() && !isPlaceholder(texts->title) &&
        (texts->subtitle.isEmpty() || !isPlaceholder(texts->subtitle))) {
        param.title = texts->title;
        param.subtitle = texts->subtitle;
    }
    if (!texts->city.isEmpty() && !isPlaceholder(texts->city))
        param.city = texts->city;
    // A mini championship shows the organising club as venue and leaves street and zip code empty.
    if (docKind == DOC_KIND_MINI_CHAMPIONSHIP) {
        if (!texts->organizerClub.isEmpty())
            param.venue = texts->organizerClub;
    } else {
        param.venue = texts->locationName;
        param.street = texts->street;
        param.zipCode = texts->zipCode;
    }
}

QString CTourneyNames::ConstructTourneyName(const Texts& texts)
{
    QString name = texts.title;
    if (!texts.subtitle.isEmpty())
        name += QLatin1Char(' ') + texts.subtitle;
    if (!texts.ageClasses.isEmpty())
        name += QLatin1Char(' ') + texts.ageClasses;
    // City and year are looked for in the text built so far, so they must come last: a title
    // ending in "2022" does not get the year twice. An empty city or year counts as contained and
    // adds no blank.
    if (!name.contains(texts.city))
        name += QLatin1Char(' ') + texts.city;
    if (!name.contains(texts.year))
        name += QLatin1Char(' ') + texts.year;
    return name;
}

void CTourneyNames::SplitTourneyName(const QString& name, QString* first, QString* second)
{
    QString s = name.trimmed();
    QString one, two;
    if (s.size() <= 40) {
        one = s;
    } else {
        // Never split inside " & ".
        s.replace(QLatin1String(" & "), QLatin1String("_&_"));
        // Both replacements swap three characters for three, so n, half and p stay valid after the
        // blanks are restored.
        const qsizetype n = s.size();
        const qsizetype half = (n + 1) / 2;
        qsizetype p = nearestTo(s, QLatin1Char(' '), half);
        if (p < 0)
            p = n;
        s.replace(QLatin1String("_&_"), QLatin1String(" & "));
        one = s.left(p);
        // A date or year at the end of the first line goes to the second.
        const qsizetype lastBlank = one.lastIndexOf(QLatin1Char(' '));
        // With "... Open 2022" as first line, the split moves back to the blank before "2022". If
        // the whole first line is such a word, lastBlank is -1 and the first line becomes empty.
        if (onlyDigitsAndDots(one.mid(lastBlank + 1))) {
            p = lastBlank;
            one = p < 0 ? QString() : s.left(p);
        }
        two = p < n ? s.mid(p + 1) : QString();
        if (one.isEmpty()) {
            // Without a usable blank the text is cut after the hyphen nearest the middle, which
            // stays on the first line. If there is no hyphen either, o becomes -1 and everything
            // goes to the second line.
            qsizetype o = nearestTo(s, QLatin1Char('-'), half);
            if (o < 0)
                o = p;
            one = s.left(o + 1);
            two = s.mid(o + 1);
        }
    }
    if (first)
        *first = one;
    if (second)
        *second = two;
}

TourneyParam CTourneyNames::SplitTourneyName(const QString& name)
{
    TourneyParam param;
    SplitTourneyName(name, &param.title, &param.subtitle);
    return param;
}

QString CTourneyNames::GetTourneyName(const QString& name)
{
    QString text = name;
    text.replace(QLatin1String(" &amp; "), QLatin1String("_&_"));
    text.remove(QLatin1String("&quot;"));
    return text;
}

bool CTourneyNames::CompareTourneyIDs(const QString& a, const QString& b, int* hits)
{
    const QString& s = a.size() <= b.size() ? a : b;
    const QString& l = a.size() <= b.size() ? b : a;
    int count = 0;
    bool same = false;
    if (s.size() < 30 || l.size() > 44) {
        // Too short or too long for the fuzzy comparison: only equal texts match.
        same = a == b;
    } else {
        // Cuts the shorter text into pieces of five at each of five offsets and looks them up in
        // the longer one. Within one offset, from only moves forward, so pieces must appear in the
        // same order. Two equal texts of 30 characters score 6 hits per offset, 30 in all; more
        // than 15 are needed. When only equality was tested, hits receives 0.
        for (qsizetype k = 0; k < 5; ++k) {
            qsizetype from = 0;
            for (qsizetype start = k; start < s.size(); start += 5) {
                const qsizetype found = l.indexOf(s.mid(start, 5), from);
                if (found >= 0) {
                    ++count;
                    from = found + 5;
                }
            }
        }
        same = count > s.size() / 2;
    }
    if (hits)
        *hits = count;
    return same;
}

int CTourneyNames::GetMiniChampLevel(int docKind, const QString& subtitle)
{
    if (docKind != DOC_KIND_MINI_CHAMPIONSHIP)
        return 0;
    qsizetype pos = -1;
    return findLevel(subtitle, pos);
}

QString CTourneyNames::GetMiniChampLevelString(int docKind, const QString& subtitle)
{
    if (docKind != DOC_KIND_MINI_CHAMPIONSHIP)
        return QString();
    qsizetype pos = -1;
    if (!findLevel(subtitle, pos))
        return QString();
    // The word runs to the next blank, so an ending attached to the level word is returned with
    // it.
    const qsizetype blank = subtitle.indexOf(QLatin1Char(' '), pos);
    return blank < 0 ? subtitle.mid(pos) : subtitle.mid(pos, blank - pos);
}

COleDateTime CTourneyNames::GetDate(const QString& year, const COleDateTime& startDate)
{
    // A season such as "2022/23" yields 1 July 2022; a year without a slash is not read at all and
    // leads to the start date.
    const qsizetype slash = year.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        bool ok = false;
        const int first = year.left(slash).trimmed().toInt(&ok);
        COleDateTime date;
        if (ok && date.SetDate(first, 7, 1) == 0)
            return date;
        // An unreadable season falls back to the start date.
    }
    if (startDate.GetStatus() == COleDateTime::valid)
        return startDate;
    return COleDateTime::GetCurrentTime();
}

int CTourneyNames::DefaultSwitzerRules(const QString& title)
{
    CRegistry reg;
    // Only the series' own word marks a Bavarian TT-Race title; "Bayerische ..." does not.
    const bool bavarian = title.contains(QLatin1String("Bavarian"), Qt::CaseSensitive);
    const int fallback = bavarian ? 533 : 1061;
    return int(reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("SwitzerSystemRules"), fallback));
}

// n is the team size and w the number of women in it: the first n - w entries of team count, then
// up to w of women. With n = 4 and w = 2, a woman already among the first two is skipped and the
// next one on the list moves up. A missing TTR adds 0.
int CTourneyNames::SumTeamTTR(const QList<TeamPlayer>& team, const QList<TeamPlayer>& women, int n, int w)
{
    int sum = 0;
    QSet<long> counted;
    const int firstPart = n - w;
    for (qsizetype i = 0; i < team.size() && i < firstPart; ++i) {
        counted.insert(team[i].id);
        sum += team[i].ttr.value_or(0);
    }
    // Women the first part took because the team has too few men are not
    // counted a second time.
    int taken = 0;
    for (qsizetype i = 0; i < women.size() && taken < w; ++i) {
        if (counted.contains(women[i].id))
            continue;
        ++taken;
        sum += women[i].ttr.value_or(0);
    }
    return sum;
}

// Gives "C:" for "C:\x" and "\\server" for "\\server\share"; the share is not part of it. Relative
// and Linux names give an empty text, as does a server name with nothing after it.
QString CTourneyNames::GetDeviceString(const QString& path)
{
    if (path.size() >= 3 && path[1] == QLatin1Char(':') &&
        (path[2] == QLatin1Char('\\') || path[2] == QLatin1Char('/')))
        return path.left(2);
    if (path.startsWith(QLatin1String("\\\\"))) {
        qsizetype k = 2;
        while (k < path.size() && path[k] != QLatin1Char('\\') && path[k] != QLatin1Char('/'))
            ++k;
        if (k < path.size())
            return path.left(k);
    }
    return QString();
}

QString CTourneyNames::GetRelFileName(const QString& path, const QString& databasePath)
{
    const QString device = GetDeviceString(path);
    if (device.compare(GetDeviceString(databasePath), Qt::CaseInsensitive) != 0)
        return path;
    const QString p = slashes(path);
    QString d = folderOf(slashes(databasePath));
    // Only absolute names can be made relative, and only to a known folder.
    if (d.isEmpty() || (device.isEmpty() && !p.startsWith(QLatin1Char('/'))))
        return path;
    const QString f = folderOf(p);
    // Windows names compare without regard to case, Linux names exactly.
    const Qt::CaseSensitivity cs = device.isEmpty() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString prefix;
    // Climbs from the database folder until it contains the file's folder, adding "../" per step.
    // For "C:/T/db" and "C:/T/docs/a.txt" one step leaves "C:/T" and gives "../docs/a.txt". The
    // test for "/" keeps "C:/T" from matching "C:/Tab".
    while (!(f.startsWith(d, cs) && (f.size() == d.size() || f[d.size()] == QLatin1Char('/')))) {
        prefix += QLatin1String("../");
        const qsizetype slash = d.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return path;
        d.truncate(slash);
    }
    return prefix + p.mid(d.size() + 1);
}

QString CTourneyNames::GetFullFileName(const QString& name, const QString& databasePath)
{
    if (name.isEmpty() || !GetDeviceString(name).isEmpty())
        return name;
    QString rest = slashes(name);
    if (rest.startsWith(QLatin1Char('/')))
        return rest;
    QString folder = folderOf(slashes(databasePath));
    // Each leading "../" takes one folder off the database folder; once no slash is left in it,
    // further ones are dropped without effect.
    while (rest.startsWith(QLatin1String("../"))) {
        const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            folder.truncate(slash);
        rest.remove(0, 3);
    }
    // An empty folder means the root if the database path begins with "/"; otherwise there is no
    // folder to put in front, and the name stays relative.
    if (folder.isEmpty() && !slashes(databasePath).startsWith(QLatin1Char('/')))
        return rest;
    return folder + QLatin1Char('/') + rest;
}
