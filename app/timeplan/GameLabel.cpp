/*
 * Turns a game's competition, play mode and round into the time plan's short label, and into texts
 * for sides that still depend on earlier games. FromSet copies the current row of a set into a
 * GameLabelInput; the other functions work on that copy or on a plain name and keep nothing
 * between calls. Label joins the stored or made abbreviation with the round code, while
 * BracketPlaceholders works back from round and game number to the games that feed it.
 */
#include "timeplan/GameLabel.h"

#include "stringids/timeplan.h"
#include "stringids/tournament.h"

#include "drawfields/DoubleKoField.h"
#include "drawfields/KoField.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/KoFieldSize.h"
#include "port/StringTable.h"
#include "strings/StringUtil.h"

namespace zor::timeplan {

namespace {

// The words contain umlauts, so they are decoded as UTF-8; read as Latin-1, "Schüler" would match
// no name.
bool startsWithAny(const QString& name, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (name.startsWith(QString::fromUtf8(w)))
            return true;
    return false;
}

QString withSub(const QString& subLabel, const QString& roundName)
{
    return subLabel.isEmpty() ? roundName : subLabel + QLatin1Char(' ') + roundName;
}

}  // namespace

GameLabelInput GameLabelInput::FromSet(CMatches2Set& set)
{
    GameLabelInput in;
    in.compId = set.m_CompID;
    in.abbreviation = set.IsFieldNull(&set.m_Abbreviation) ? QString() : set.m_Abbreviation;
    in.compName = set.m_CompName;
    in.subName = set.m_SubName;
    in.playMode = set.m_PlayMode;
    in.round = set.m_Round;
    in.matchNum = set.m_MatchNum;
    in.groupNum = set.m_GroupNum;
    in.groupCnt = set.m_GroupCnt;
    in.participCnt = set.m_ParticipCnt;
    // Null for a main bracket: it plays for first place (the set keeps the last row's value then).
    in.firstPlace = set.IsFieldNull(&set.m_FirstPlace) ? 1 : set.m_FirstPlace;
    in.prevOffset = set.IsFieldNull(&set.m_PrevOffset) ? 0 : set.m_PrevOffset;
    in.subCompId = set.m_SubCompID;
    return in;
}

QString CGameLabel::MakeAbbreviation(const QString& name)
{
    if (name.isEmpty())
        return QString();
    QString result(name.at(0));
    // The feminine forms are tested first because "Schülerinnen" also starts with "Schüler" and
    // would otherwise get the "m". A mixed class gets no letter: "Schüler Mixed" gives "S M".
    if (name.startsWith(QStringLiteral("Damen/Herren")))
        result = QStringLiteral("D/H");
    else if (startsWithAny(name, {"Schülerinnen", "Seniorinnen", "Juniorinnen"}))
        result += QLatin1Char('w');
    else if (startsWithAny(name, {"Schüler", "Senioren", "Junioren"}) && !name.contains(QStringLiteral("Mix")))
        result += QLatin1Char('m');
    const int blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return result;
    int pos = blank + 1;
    if (pos >= name.size())
        return result;
    const QString word = name.mid(pos);
    // A second word that is not the discipline joins the first letter without a blank, by its
    // first character and the digits after it: "Jungen 18 Einzel" reaches "J18" here. With no
    // third word the result ends there, so "Herren A" gives "HA".
    if (!startsWithAny(word, {"Einzel", "Doppel", "Mixed"})) {
        result += name.at(pos);
        int p = pos + 1;
        while (p < name.size() && name.at(p).isDigit())
            result += name.at(p++);
        const int next = name.indexOf(QLatin1Char(' '), p);
        if (next < 0 || next + 1 >= name.size())
            return result;
        pos = next + 1;
    }
    result += QLatin1Char(' ');
    result += name.at(pos);
    // A digit after the parenthesis gets a "P" and takes one more digit if it follows directly:
    // "(13-16)" gives "P13", "(5-8)" gives "P5".
    const int paren = name.indexOf(QLatin1Char('('), pos);
    if (paren >= 0 && paren + 1 < name.size()) {
        const QChar ch = name.at(paren + 1);
        result += QLatin1Char(' ');
        if (ch.isDigit())
            result += QLatin1Char('P');
        result += ch;
        if (ch == QLatin1Char('V') || ch == QLatin1Char('E'))
            result += QLatin1Char('r');
        else if (paren + 2 < name.size() && name.at(paren + 2).isDigit())
            result += name.at(paren + 2);
    }
    return result;
}

QString CGameLabel::RoundCode(const GameLabelInput& in)
{
    const int r = in.round;
    switch (in.playMode) {
    case PLAY_MODE_KO: {
        const int rounds = CKoFieldSize::GetRoundCount(in.participCnt);
        // A bracket without a stored first place plays for first place.
        const int first = in.firstPlace > 0 ? in.firstPlace : 1;
        // The last round and the negative rounds are named with the place played for; the others
        // count back from the last. With four rounds, 3 is "HF", 2 "VF" and 1 "AF"; with five,
        // round 1 is "R1".
        if (r < 0 || r == rounds)
            return CKoField::GetRoundShortName(r, in.participCnt, first, in.prevOffset);
        if (r == rounds - 1)
            return QStringLiteral("HF");
        if (r == rounds - 2)
            return QStringLiteral("VF");
        if (r == rounds - 3)
            return QStringLiteral("AF");
        return QStringLiteral("R%1").arg(r);
    }
    case PLAY_MODE_GROUPS:
        if (in.groupCnt == 1)
            return QStringLiteral("R%1").arg(r);
        return QStringLiteral("%1-R%2").arg(QString::number(in.groupNum), QString::number(r));
    case PLAY_MODE_DOUBLE_KO:
        // Final rounds count up from 101 and consolation rounds down from -1, so 101 gives "F1"
        // and -2 gives "T2".
        if (r >= 101)
            return QStringLiteral("F%1").arg(r - 100);
        if (r <= -1 && r >= -99)
            return QStringLiteral("T%1").arg(-r);
        if (r == -101)
            return QStringLiteral("S7");
        if (r == -102)
            return QStringLiteral("S5");
        return QStringLiteral("H%1").arg(r);
    default: return QStringLiteral("R%1").arg(r);
    }
}

QString CGameLabel::Label(const GameLabelInput& in)
{
    QString abbreviation = in.abbreviation.isEmpty() ? MakeAbbreviation(in.compName) : in.abbreviation;
    // A bracket's name such as "5.-8. Platz" counts by its leading number.
    const int sub = zor::LeadingNumber(in.subName);
    if (in.playMode == PLAY_MODE_KO && sub > 0) {
        // A placement bracket (named by its first place): its place replaces the stage part.
        const int cut = abbreviation.lastIndexOf(QStringLiteral(" P"));
        // The cut keeps the blank before the "P": "H E P1" with place 5 becomes "H E " and then "H
        // E P5".
        if (cut >= 0)
            abbreviation = abbreviation.left(cut + 1);
        abbreviation = QStringLiteral("%1P%2").arg(abbreviation, QString::number(sub));
    }
    return abbreviation + QLatin1Char(' ') + RoundCode(in);
}

QPair<QString, QString> CGameLabel::BracketPlaceholders(const GameLabelInput& in, const QString& subLabel)
{
    const int m = in.matchNum;
    const int r = in.round;
    const int n = in.participCnt;
    auto fmt = [](unsigned id, const auto& a, int b) { return zor::FormatString(id, a, b); };
    if (in.playMode == PLAY_MODE_KO) {
        // Game m is fed by games 2m-1 and 2m of the round before, so game 3 names games 5 and 6.
        // Round 1 has no earlier game and ends at the empty pair.
        if (r >= 2 && r <= 99) {
            const QString name = withSub(subLabel, CKoField::GetRoundName(r - 1, n));
            return {fmt(IDS_TP_WINNER_OF, name, 2 * m - 1), fmt(IDS_TP_WINNER_OF, name, 2 * m)};
        }
        if (r <= -1 && r >= -99) {
            const QString name = withSub(subLabel, CKoField::GetRoundName(CKoFieldSize::GetRoundCount(n) - 1, n));
            return {fmt(IDS_TP_LOSER_OF, name, 2 * m - 1), fmt(IDS_TP_LOSER_OF, name, 2 * m)};
        }
        return {};
    }
    if (in.playMode != PLAY_MODE_DOUBLE_KO)
        return {};
    if (r >= 2 && r <= 99)
        return {fmt(IDS_TP_WINNER_MAIN_ROUND, r - 1, 2 * m - 1), fmt(IDS_TP_WINNER_MAIN_ROUND, r - 1, 2 * m)};
    if (r > 100) {
        const QString winner = zor::LoadString(IDS_TP_WINNER);
        return {QStringLiteral("< %1 %2 >").arg(winner, zor::LoadString(IDS_ROUND_MAIN)),
                QStringLiteral("< %1 %2 >").arg(winner, zor::LoadString(IDS_ROUND_CONSOLATION))};
    }
    const int losers = CDoubleKoField::GetLooserRoundCount(n);
    if (r == -101 || r == -102) {
        // Counted back from the last consolation round: with six of them, -101 takes the losers of
        // round 3 and -102 those of round 4.
        const int round = losers - (r == -101 ? 3 : 2);
        return {fmt(IDS_TP_LOSER_CONS_ROUND, round, 1), fmt(IDS_TP_LOSER_CONS_ROUND, round, 2)};
    }
    if (r == -1)
        return {fmt(IDS_TP_LOSER_MAIN_ROUND, 1, 2 * m - 1), fmt(IDS_TP_LOSER_MAIN_ROUND, 1, 2 * m)};
    if (r < -1 && r >= -99) {
        const int k = -r;
        if (k % 2 == 1)
            return {fmt(IDS_TP_WINNER_CONS_ROUND, k - 1, 2 * m - 1), fmt(IDS_TP_WINNER_CONS_ROUND, k - 1, 2 * m)};
        // Even consolation rounds bring in the losers of main round k/2+1, so round 4 takes those
        // of main round 3. Neighbouring games are swapped (1 with 2, 3 with 4); without that,
        // consolation round 2 could repeat a pairing of the first main round. The last consolation
        // round keeps the game's own number.
        const int g = k >= losers ? m : (m % 2 == 0 ? m - 1 : m + 1);
        return {fmt(IDS_TP_WINNER_CONS_ROUND, k - 1, m), fmt(IDS_TP_LOSER_MAIN_ROUND, k / 2 + 1, g)};
    }
    return {};
}

}  // namespace zor::timeplan
