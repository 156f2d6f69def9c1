/*
 * Generates round-robin orders by formula and exchanges them with text files. The generator and
 * the file reader fill the same kind of list, one entry per game. What is read is gathered in a
 * separate list and must pass the round-robin check before it replaces the caller's order.
 * Inverting works on list positions, so it needs the games grouped by ascending round with the
 * same number in each, as the generator leaves them. Without an explicit path, reading and writing
 * both take the file name from the machine's settings.
 */
#include "matchadmin/GrpMatchSequence.h"

#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "stringids/matchadmin.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringConverter>
#include <QTextStream>

namespace {

constexpr const char* kDefaultBaseName = "GroupMatchSequence";

QString BaseNameOrDefault(const char* baseName)
{
    return QString::fromUtf8(baseName ? baseName : kDefaultBaseName);
}

// The machine-wide pattern with its %s and %d put in by hand: a value from
// the settings is never handed to a printf-style formatter.
QString ApplyPathPattern(const QString& pattern, const QString& baseName, int n)
{
    QString path;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // With base name "G" and n = 8, "%s-%d.txt" becomes "G-8.txt". A percent sign at the end,
        // or before a character not handled here, is copied as it stands.
        if (c == '%' && i + 1 < pattern.size()) {
            const QChar next = pattern[i + 1];
            if (next == 's') {
                path += baseName;
                ++i;
                continue;
            }
            if (next == 'd') {
                path += QString::number(n);
                ++i;
                continue;
            }
            if (next == '%') {
                path += '%';
                ++i;
                continue;
            }
        }
        path += c;
    }
    return path;
}

QString PathOrDefault(int n, const char* path)
{
    return path ? QString::fromUtf8(path) : CGrpMatchSequence::GetPathFromRegistry(n, nullptr);
}

}  // namespace

void CGrpMatchSequence::MatchSequence(int n, CMatchSequArray& order)
{
    if (n < 1 || n > kMaxGroupSize)
        return;
    order.clear();
    if (n == 1)
        return;
    const int m = n % 2 == 0 ? n : n + 1;  // position m is the rest of odd groups
    const int h = m / 2;
    // Turns a zero-based place, possibly negative, into 1..m-1. The second remainder is needed
    // because % keeps the sign in C++: for m = 6, wrap(-1) is (-1 + 5) % 5 + 1 = 5.
    const auto wrap = [m](int v) { return ((v % (m - 1)) + (m - 1)) % (m - 1) + 1; };
    order.reserve(n * (n - 1) / 2);
    for (int r = 1; r <= m - 1; ++r) {
        // p is the position that meets position m in this round. For m = 6 it runs 1, 4, 2, 5, 3;
        // h and m - 1 = 2h - 1 share no divisor, so each position comes up once.
        const int p = ((r - 1) * h) % (m - 1) + 1;
        int matchNum = 0;
        const auto add = [&](int a, int b) {
            // In an odd group the partner of position m rests. Returning before the append keeps
            // the match numbers of the round without a gap.
            if (a == m && n != m)
                return;
            if (b == m && n != m)
                return;
            order.append(MatchSequ{r, ++matchNum, a, b});
        };
        // Position m changes sides from round to round.
        if (r % 2 == 1)
            add(p, m);
        else
            add(m, p);
        // The remaining positions pair up symmetrically around p. For m = 6 and round 1, where p =
        // 1, this gives 2-5 and 3-4 after the game 1-6.
        for (int k = 1; k < h; ++k)
            add(wrap(p - 1 + k), wrap(p - 1 - k));
    }
}

void CGrpMatchSequence::InvertMatchSequence(int n, CMatchSequArray& order)
{
    const int rounds = GetRoundCount(n);
    // Also right for odd n, where one entrant rests: 5 entrants play 2 games a round.
    const int perRound = n / 2;
    if (perRound <= 0)
        return;
    // Rounds i and R + 2 - i exchange their games, keeping their round numbers.
    for (int i = 2; i < rounds + 2 - i; ++i) {
        // For n = 6 there are 5 rounds, so 2 changes with 5 and 3 with 4. The loop stops at the
        // middle, as going on would swap everything back.
        const int j = rounds + 2 - i;
        for (int k = 0; k < perRound; ++k) {
            const qsizetype a = qsizetype(i - 1) * perRound + k;
            const qsizetype b = qsizetype(j - 1) * perRound + k;
            // An order shorter than n calls for ends the exchange here instead of being indexed
            // past its end.
            if (a >= order.size() || b >= order.size())
                return;
            MatchSequ& x = order[a];
            MatchSequ& y = order[b];
            std::swap(x.matchNum, y.matchNum);
            std::swap(x.posA, y.posA);
            std::swap(x.posB, y.posB);
        }
    }
}

int CGrpMatchSequence::GetRoundCount(int n)
{
    // Integer division rounds odd sizes up to the next even one: both 5 and 6 give 3 * 2 - 1 = 5.
    return ((n + 1) / 2) * 2 - 1;
}

QString CGrpMatchSequence::GetPathFromRegistry(int n, const char* baseName)
{
    const QString base = BaseNameOrDefault(baseName);
    CRegistry registry;
    QString pattern;
    if (registry.RegGetString(QStringLiteral("GroupMatchSequence"), pattern))
        return ApplyPathPattern(pattern, base, n);
    QString folder;
    if (registry.RegGetString(QStringLiteral("ZorPath"), folder) && !folder.isEmpty()) {
        if (!folder.endsWith('/') && !folder.endsWith('\\'))
            folder += '/';
        return folder + base + QString::number(n) + QStringLiteral(".txt");
    }
    return QString();
}

bool CGrpMatchSequence::IsRoundRobin(int n, const CMatchSequArray& order)
{
    // The right number of games, with valid positions and no pair twice, already means that every
    // pair occurs, so no search for missing pairs is needed.
    if (n < 1 || order.size() != qsizetype(n) * (n - 1) / 2)
        return false;
    QSet<qint64> pairs;
    for (const MatchSequ& game : order) {
        if (game.round < 1 || game.matchNum < 1)
            return false;
        if (game.posA < 1 || game.posA > n || game.posB < 1 || game.posB > n || game.posA == game.posB)
            return false;
        // The smaller position goes first, so that 2-3 and 3-2 count as the same pair. The factor
        // n + 1 keeps keys distinct: for n = 4 both give 2 * 5 + 3 = 13.
        const qint64 key = qint64(std::min(game.posA, game.posB)) * (n + 1) + std::max(game.posA, game.posB);
        if (pairs.contains(key))
            return false;
        pairs.insert(key);
    }
    return true;
}

bool CGrpMatchSequence::ReadSequence(int& n, CMatchSequArray& order, const char* path, bool quiet)
{
    const QString fileName = PathOrDefault(n, path);
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (!quiet)
            DisplayLastError(fileName.isEmpty() ? ERROR_FILE_NOT_FOUND : zor::FileOpenErrorCode(fileName));
        return false;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Latin1);
    const auto refuse = [&]() {
        if (!quiet)
            AfxMessageBox(zor::FormatString(IDS_MATCHSEQ_BAD_FILE, fileName, n), MB_OK | MB_ICONEXCLAMATION);
        return false;
    };
    QString header;
    if (!in.readLineInto(&header))
        return false;
    const qsizetype eq = header.indexOf('=');
    if (eq < 0)
        return false;
    // The number right after "=" (blanks allowed), as the files were written.
    static const QRegularExpression number(QStringLiteral("^\\s*([0-9]{1,4})"));
    const QRegularExpressionMatch size = number.match(header.mid(eq + 1));
    // The size in the header must equal n, so n keeps its value.
    if (!size.hasMatch() || size.captured(1).toInt() != n)
        return refuse();

    CMatchSequArray read;
    // Five columns as WriteSequence puts them out. The first, a running number, is required but
    // not stored; six digits at most keep toInt within range.
    static const QRegularExpression dataLine(QStringLiteral(
        "^\\s*(-?[0-9]{1,6})\\s+(-?[0-9]{1,6})\\s+(-?[0-9]{1,6})\\s+(-?[0-9]{1,6})\\s+(-?[0-9]{1,6})\\s*$"));
    QString line;
    while (in.readLineInto(&line)) {
        // Blank lines merely separate the rounds.
        if (line.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = dataLine.match(line);
        if (!m.hasMatch())
            return refuse();
        read.append(
            MatchSequ{m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt()});
    }
    if (!IsRoundRobin(n, read))
        return refuse();
    order = read;
    return true;
}

bool CGrpMatchSequence::WriteSequence(int n, const CMatchSequArray& order, const char* path)
{
    const QString fileName = PathOrDefault(n, path);
    QFile file(fileName);
    // Opened without the Text flag, so the line ends written out below reach the disk unchanged on
    // every platform.
    if (fileName.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        DisplayLastError(fileName.isEmpty() ? ERROR_PATH_NOT_FOUND : zor::FileOpenErrorCode(fileName));
        return false;
    }
    QString text = QStringLiteral("Gruppengr\u00f6\u00dfe = %1\r\n").arg(n);
    int previousRound = 0;
    int running = 0;
    for (const MatchSequ& game : order) {
        // The comparison starts from 0, so a blank line also parts the header from the first
        // round.
        if (game.round > previousRound)
            text += QStringLiteral("\r\n");
        previousRound = game.round;
        text += QString::asprintf("%3d   %3d   %3d   %3d   %3d\r\n", ++running, game.round, game.matchNum, game.posA,
                                  game.posB);
    }
    const QByteArray bytes = text.toLatin1();
    // Flushing here brings errors of the buffered write to light while they can still be reported.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        DisplayLastError(ERROR_WRITE_FAULT);
        return false;
    }
    return true;
}
