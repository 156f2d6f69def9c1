#include "matchadmin/PlaySystemFile.h"

#include "foundation/vocab/Kinds.h"

#include <QRegularExpression>

#include <optional>

namespace {

// A number of digits only (blanks around allowed).
std::optional<int> FileNumber(const QString& text)
{
    // At most five digits, so toInt cannot overflow; a sign, a decimal point or an empty field
    // does not match.
    static const QRegularExpression digits(QStringLiteral("^\\s*([0-9]{1,5})\\s*$"));
    const QRegularExpressionMatch m = digits.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

}  // namespace

PlaySystemFileData ParsePlaySystemFile(int code, const QStringList& lines)
{
    PlaySystemFileData f;
    // The name and counts read so far stay in the result, so callers have to go by badLine, not by
    // the fields.
    const auto bad = [&f](int line) {
        f.badLine = line;
        f.games.clear();
        return f;
    };
    // Line 1: code;name. The code must be the one asked for: a copy stored under another code would leave the
    // tournament's competitions naming a system no other computer finds.
    if (lines.isEmpty())
        return bad(1);
    const QStringList head = lines[0].split(QLatin1Char(';'));
    // An empty optional is unequal to every int, so a first field that is no number fails here as
    // well.
    if (head.size() < 2 || FileNumber(head[0]) != code || head[1].trimmed().isEmpty())
        return bad(1);
    f.name = head[1].trimmed();

    // Line 2: players;doubles;mixed[;women[;women's doubles]]. A file that ends after line 1 is a system without
    // players and games.
    if (lines.size() < 2)
        return f;
    const QStringList counts = lines[1].split(QLatin1Char(';'));
    if (counts.size() < 3 || counts.size() > 5)
        return bad(2);
    // Women and women's doubles stay 0 when the line has only three fields.
    int n[5] = {0, 0, 0, 0, 0};
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const std::optional<int> v = FileNumber(counts[i]);
        if (!v)
            return bad(2);
        n[i] = *v;
    }
    f.players = n[0];
    f.doubles = n[1];
    f.mixed = n[2];
    f.women = n[3];
    f.womensDoubles = n[4];
    // Doubles and mixed share the pair slots: 4 doubles and 2 mixed make 6 and fail against
    // kMaxPairs = 5.
    if (f.players > CPlaySystem::kMaxSingles || f.doubles + f.mixed > CPlaySystem::kMaxPairs || f.women > f.players ||
        f.womensDoubles > f.doubles)
        return bad(2);

    // Every further line: game number;type;position A;position B.
    const QString ladies = QStringLiteral("D ");
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const int lineNo = int(i) + 1;
        // A blank line is skipped but still counts for the line numbers reported.
        if (lines[i].trimmed().isEmpty())
            continue;
        const QStringList fields = lines[i].split(QLatin1Char(';'));
        if (fields.size() < 4)
            return bad(lineNo);
        GameParam p;
        const std::optional<int> num = FileNumber(fields[0]);
        // Numbers must run 1, 2, 3 without a gap, so games[i] holds game i + 1.
        if (!num || *num != int(f.games.size()) + 1)
            return bad(lineNo);
        p.gameNum = *num;
        p.typeText = fields[1];
        const bool women = p.typeText.startsWith(ladies);
        int offset = 0;
        int count = 0;  // positions the numbers may name
        if (p.typeText.contains(QStringLiteral("Einzel"))) {
            p.kind = GAME_KIND_SINGLES;
            // Women take the last slots: with 4 players, 2 of them women, women's position 1
            // becomes 2 + 1 = 3.
            offset = women ? f.players - f.women : 0;
            count = women ? f.women : f.players;
        } else if (p.typeText.contains(QStringLiteral("Doppel"))) {
            p.kind = GAME_KIND_DOUBLES;
            offset = women ? f.doubles - f.womensDoubles : 0;
            count = women ? f.womensDoubles : f.doubles;
        } else if (p.typeText.contains(QStringLiteral("Mixed"))) {
            p.kind = GAME_KIND_MIXED;
            // A count of 0 makes the range check below refuse every position.
            count = women ? 0 : f.mixed;
        } else {
            return bad(lineNo);
        }
        const char letters[] = {'A', 'B'};
        int positions[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            const QString text = fields[2 + side];
            if (text.isEmpty() || text[0] != QLatin1Char(letters[side]))
                return bad(lineNo);
            // A letter alone means position 1.
            int number = 1;
            if (text.size() > 1) {
                const std::optional<int> v = FileNumber(text.mid(1));
                if (!v)
                    return bad(lineNo);
                number = *v;
            }
            if (number < 1 || number > count)
                return bad(lineNo);
            // Mixed pairs are numbered after the doubles: with 2 doubles the first mixed is
            // position 3.
            positions[side] = offset + number + (p.kind == GAME_KIND_MIXED ? f.doubles : 0);
        }
        p.posTextA = fields[2];
        p.posTextB = fields[3];
        p.posA = positions[0];
        p.posB = positions[1];
        f.games.push_back(p);
    }
    return f;
}

QStringList FormatPlaySystemFile(int code, const PlaySystemFileData& data)
{
    QStringList lines;
    lines << QStringLiteral("%1;%2").arg(QString::number(code), data.name);
    // All five counts are written, zeros included; the parser takes three to five.
    lines << QStringLiteral("%1;%2;%3;%4;%5")
                 .arg(QString::number(data.players), QString::number(data.doubles), QString::number(data.mixed),
                      QString::number(data.women), QString::number(data.womensDoubles));
    for (const GameParam& g : data.games)
        lines << QStringList{QString::number(g.gameNum), g.typeText, g.posTextA, g.posTextB}.join(QLatin1Char(';'));
    return lines;
}
