/*
 * Writes the text that names a match's group and round, and reads such texts back. Format and
 * FormatGame build it from the play mode and the round number, the latter adding the number of the
 * match. Parse finds the play mode by its fixed German word and turns the title in parentheses
 * into a round number again. Round names come from the string table in both directions, so writing
 * and reading must use the same string ids.
 */
#include "exchange/XmlMatchGroup.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/KoFieldSize.h"
#include "port/StringTable.h"
#include "stringids/kofield.h"
#include "stringids/tournament.h"
#include "strings/StringUtil.h"

namespace {

const QString kGroupWord = QStringLiteral("Gruppe");
// Also contained in kDoubleKoWord, so a search for it finds double knockout texts too; Parse
// therefore looks for the longer word first.
const QString kKoWord = QStringLiteral("KO-System");
const QString kDoubleKoWord = QStringLiteral("Doppel-KO-System");
const QString kSwissWord = QStringLiteral("Schweizer System");

// The number after the first blank of text (0 when none).
int groupNumberAfterBlank(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? 0 : zor::LeadingNumber(text.mid(blank + 1));
}

// The text inside the parentheses up to ")" or ","; false when it does not end.
bool groupRoundTitle(const QString& text, QString& title)
{
    const qsizetype open = text.indexOf(u'(');
    if (open < 0)
        return false;
    qsizetype end = open + 1;
    while (end < text.size() && text[end] != u')' && text[end] != u',')
        ++end;
    if (end >= text.size())
        return false;
    title = text.mid(open + 1, end - open - 1).trimmed();
    return true;
}

// "a-b" at the start of a name.
bool groupPlaceRange(const QString& name, int& first, int& last)
{
    const qsizetype dash = name.indexOf(u'-');
    // An empty name has no dash and is refused before name[0] is read.
    if (dash <= 0 || !name[0].isDigit())
        return false;
    first = zor::LeadingNumber(name);
    last = zor::LeadingNumber(name.mid(dash + 1));
    return first > 0 && last >= first;
}

}  // namespace

// Names are counted back from the final: with four rounds, round 4 is the final, 3 the semi-final,
// 2 the quarter-final and 1 the round before it. A negative round is the game for place 3. Rounds
// more than four before the final get the round word and their number.
QString XmlMatchGroup::KoRoundName(int round, int entrants)
{
    const int rounds = CKoFieldSize::GetRoundCount(entrants);
    if (round < 0)
        return zor::FormatString(IDS_KO_PLAY_FOR_PLACE, 3);
    if (round == rounds)
        return zor::LoadString(IDS_KO_ROUND_FINAL);
    switch (rounds - round) {
    case 1: return zor::LoadString(IDS_KO_ROUND_SEMIFINAL);
    case 2: return zor::LoadString(IDS_KO_ROUND_QUARTERFINAL);
    case 3: return zor::LoadString(IDS_KO_ROUND_EIGHTHFINAL);
    case 4: return zor::LoadString(IDS_KO_ROUND_SIXTEENTHFINAL);
    default: return zor::LoadString(IDS_KO_ROUND_WORD) + u' ' + QString::number(round);
    }
}

// The round number lies in one of four bands: positive up to ROUND_FINALS_ABOVE for main rounds,
// negative down to ROUND_PLACEMENT_BELOW for consolation rounds, and beyond these limits the
// finals and the placement games. Zero and the two limits themselves give an empty name.
// DoubleKoRound reads the names back.
QString XmlMatchGroup::DoubleKoRoundName(int round, int entrants)
{
    Q_UNUSED(entrants);
    if (round > 0 && round < ROUND_FINALS_ABOVE)
        return zor::LoadString(IDS_ROUND_MAIN) + u' ' + QString::number(round);
    if (round < 0 && round > ROUND_PLACEMENT_BELOW)
        return zor::LoadString(IDS_ROUND_CONSOLATION) + u' ' + QString::number(-round);
    if (round < ROUND_PLACEMENT_BELOW)
        return zor::FormatString(IDS_ROUND_PLACE_GAME, round == ROUND_PLACEMENT_BELOW - 1 ? 7 : 5);
    // The distance from the limit is the number of the final, so ROUND_FINALS_ABOVE + 2 begins
    // with "2. ".
    if (round > ROUND_FINALS_ABOVE)
        return QString::number(round - ROUND_FINALS_ABOVE) + QStringLiteral(". ") + zor::LoadString(IDS_ROUND_FINAL);
    return {};
}

QString XmlMatchGroup::Format() const
{
    QString text;
    if (!stageText.isEmpty())
        text = stageText + u' ';
    const QString part = partCompetition.isEmpty() ? QString() : partCompetition + u' ';
    switch (playMode) {
    case PLAY_MODE_GROUPS:
        return text + part + kGroupWord + u' ' + QString::number(groupNum) + QStringLiteral(" (") +
               zor::LoadString(IDS_KO_ROUND_WORD) + u' ' + QString::number(round) + u')';
    case PLAY_MODE_KO: {
        // Only a sub name that begins with a number, such as the place range "5-8", is written.
        if (zor::LeadingNumber(subName) > 0)
            text += subName + u' ';
        text += kKoWord + QStringLiteral(" (");
        // The best place this draw plays for. With firstPlace 5 and prevOffset 0 it is 5, so the
        // last round becomes the game for place 5 and a negative round the game for place 7.
        const int u = (firstPlace > 0 ? firstPlace : 1) + prevOffset;
        const int rounds = CKoFieldSize::GetRoundCount(participCnt);
        // False only for the last round of a draw for lower places, which is named by its place
        // instead of by round number and round name.
        const bool mainOrEarly = u == 1 || round < rounds;
        if (round > 0 && mainOrEarly)
            text += zor::LoadString(IDS_KO_ROUND_WORD) + u' ' + QString::number(round);
        if (round < 0) {
            text += zor::FormatString(IDS_ROUND_PLACE_GAME, u + 2);
        } else if (round >= rounds - 3 && mainOrEarly) {
            // In small draws rounds - 3 can be 0 or less, so round 0 gets here without a number
            // before it; the comma would then stand alone.
            if (round > 0)
                text += QStringLiteral(", ");
            text += KoRoundName(round, participCnt);
        } else if (round == rounds) {
            text += zor::FormatString(IDS_ROUND_PLACE_GAME, u);
        }
        return text + u')';
    }
    case PLAY_MODE_DOUBLE_KO: {
        QString name = DoubleKoRoundName(round, participCnt);
        // Removes the leading "1. ", as there is no second final to tell it from. DoubleKoRound
        // accepts both forms.
        if (round == ROUND_FINALS_ABOVE + 1 && !hasWinnerMatch)
            name = name.mid(3);
        return text + part + kDoubleKoWord + QStringLiteral(" (") + name + u')';
    }
    case PLAY_MODE_SWISS:
        text += part + kSwissWord + u' ';
        if (groupNum > 0)
            text += kGroupWord + u' ' + QString::number(groupNum) + u' ';
        return text + u'(' + zor::LoadString(IDS_KO_ROUND_WORD) + u' ' + QString::number(round) + u')';
    default: return {};
    }
}

// Follows the layout of Format and adds the match number where a round can have several matches.
QString XmlMatchGroup::FormatGame(int matchNum) const
{
    QString text;
    if (!stageText.isEmpty())
        text = stageText + u' ';
    const QString part = partCompetition.isEmpty() ? QString() : partCompetition + u' ';
    const QString roundWord = zor::LoadString(IDS_KO_ROUND_WORD);
    // Closes the parenthesis, with the match number before it unless the round is a deciding one
    // or the number is not positive.
    const auto ending = [matchNum](bool last) {
        return !last && matchNum > 0 ? QStringLiteral(", Spiel %1)").arg(matchNum) : QStringLiteral(")");
    };
    switch (playMode) {
    case PLAY_MODE_GROUPS:
        text += part + kGroupWord + u' ' + QString::number(groupNum) + QStringLiteral(" (") + roundWord + u' ' +
                QString::number(round);
        // With fewer than four participants a group round has a single match, so no number is
        // needed.
        return text + (participCnt < 4 ? QStringLiteral(")") : ending(false));
    case PLAY_MODE_KO: {
        if (zor::LeadingNumber(subName) > 0)
            text += subName + u' ';
        text += kKoWord + QStringLiteral(" (");
        const int u = (firstPlace > 0 ? firstPlace : 1) + prevOffset;
        const int rounds = CKoFieldSize::GetRoundCount(participCnt);
        const bool mainOrEarly = u == 1 || round < rounds;
        if (round > 0 && mainOrEarly)
            text += roundWord + u' ' + QString::number(round);
        if (round < 0)
            return text + zor::FormatString(IDS_ROUND_PLACE_GAME, u + 2) + u')';
        if (round >= rounds - 3 && mainOrEarly) {
            if (round > 0)
                text += QStringLiteral(", ");
            text += KoRoundName(round, participCnt);
            // A named round takes the number straight after its name, without "Spiel"; the final
            // has only one match and takes none.
            if (round < rounds && matchNum > 0)
                text += u' ' + QString::number(matchNum);
            return text + u')';
        }
        if (round == rounds)
            return text + zor::FormatString(IDS_ROUND_PLACE_GAME, u) + u')';
        // Reached by rounds more than three before the last, which have only their round number so
        // far.
        return text + ending(false);
    }
    case PLAY_MODE_DOUBLE_KO: {
        // The last main round, the last consolation rounds, placement games and finals decide.
        const int mainRounds = CKoFieldSize::GetRoundCount(participCnt);
        // Three main rounds give 2 * 3 - 2 = 4 consolation rounds, so -3 and -4 count as last
        // ones. The lower limit of 0 covers a field without rounds.
        const int consolationRounds = qMax(0, 2 * mainRounds - 2);
        const bool last = round == mainRounds ||
                          (round < 0 && round > ROUND_PLACEMENT_BELOW && -round >= consolationRounds - 1) ||
                          round < ROUND_PLACEMENT_BELOW || round > ROUND_FINALS_ABOVE;
        return text + part + kDoubleKoWord + QStringLiteral(" (") + DoubleKoRoundName(round, participCnt) +
               ending(last);
    }
    case PLAY_MODE_SWISS:
        text += part + kSwissWord + u' ';
        if (groupNum > 0)
            text += kGroupWord + u' ' + QString::number(groupNum) + u' ';
        return text + u'(' + roundWord + u' ' + QString::number(round) + ending(false);
    default: return {};
    }
}

// Returns everything up to the end of the stage word, including what stands before it: "1.
// Zwischenrunde Gruppe 2" gives "1. Zwischenrunde". "Vorrunde" counts only at the very start.
// Parse relies on the result being the beginning of the text.
QString XmlMatchGroup::StageWord(const QString& text)
{
    for (const QString& word :
         {QStringLiteral("Vorrunde"), QStringLiteral("Endrunde"), QStringLiteral("Zwischenrunde")}) {
        const qsizetype pos = text.indexOf(word);
        if (pos == 0 || (pos > 0 && word != u"Vorrunde")) {
            const qsizetype blank = text.indexOf(u' ', pos);
            return blank < 0 ? text : text.left(blank);
        }
    }
    return {};
}

// "Vorrunde Gruppe 3 (...)" gives "Vorrunde", a text that starts with the group word gives just
// that word, and a text without a group gives what stands before the parenthesis.
QString XmlMatchGroup::StageOf(const QString& text)
{
    const qsizetype group = text.indexOf(kGroupWord);
    if (group == 0)
        return kGroupWord;
    if (group > 0)
        return zor::TrimRight(text.left(group));
    const qsizetype open = text.indexOf(u'(');
    return zor::TrimRight(open < 0 ? text : text.left(open));
}

bool XmlMatchGroup::DoubleKoRound(const QString& title, int& round)
{
    const QString main = zor::LoadString(IDS_ROUND_MAIN);
    const QString consolation = zor::LoadString(IDS_ROUND_CONSOLATION);
    if (title.startsWith(main)) {
        round = zor::LeadingNumber(title.mid(main.size()).trimmed());
        return round > 0;
    }
    if (title.startsWith(consolation)) {
        // Consolation rounds are negative: number 2 becomes -2. A missing number gives 0 and so
        // false.
        round = -zor::LeadingNumber(title.mid(consolation.size()).trimmed());
        return round < 0;
    }
    // The final may be written with or without its number; both mean the first one.
    if (title == zor::LoadString(IDS_ROUND_FINAL) ||
        title == QStringLiteral("1. ") + zor::LoadString(IDS_ROUND_FINAL)) {
        round = ROUND_FINALS_ABOVE + 1;
        return true;
    }
    if (title == QStringLiteral("2. ") + zor::LoadString(IDS_ROUND_FINAL)) {
        round = ROUND_FINALS_ABOVE + 2;
        return true;
    }
    if (title == zor::FormatString(IDS_ROUND_PLACE_GAME, 5)) {
        round = ROUND_PLACEMENT_BELOW - 2;
        return true;
    }
    if (title == zor::FormatString(IDS_ROUND_PLACE_GAME, 7)) {
        round = ROUND_PLACEMENT_BELOW - 1;
        return true;
    }
    return false;
}

// The order of the searches matters: the group word comes first because a Swiss text may contain
// it as well, and double knockout comes before knockout. A false result can leave parsed partly
// filled, so callers must look at the result first.
bool XmlMatchGroup::Parse(const QString& text, Parsed& parsed)
{
    parsed = Parsed();
    QString title;
    const qsizetype group = text.indexOf(kGroupWord);
    if (group >= 0) {
        parsed.playMode = text.contains(QStringLiteral("Schweizer")) ? PLAY_MODE_SWISS : PLAY_MODE_GROUPS;
        const qsizetype open = text.indexOf(u'(', group);
        parsed.name = zor::TrimRight(open < 0 ? text.mid(group) : text.mid(group, open - group));
        parsed.groupNum = groupNumberAfterBlank(parsed.name);
        // Searching from the group word on passes over parentheses that stand before it.
        if (!groupRoundTitle(text.mid(group), title))
            return false;
        parsed.round = groupNumberAfterBlank(title);
        // Round 0, from a title without a number after a blank, is accepted for groups, but the
        // group number must be positive.
        return parsed.groupNum > 0 && parsed.round >= 0;
    }
    const qsizetype doubleKo = text.indexOf(kDoubleKoWord);
    if (doubleKo >= 0) {
        parsed.playMode = PLAY_MODE_DOUBLE_KO;
        parsed.name = kDoubleKoWord;
        return groupRoundTitle(text.mid(doubleKo), title) && DoubleKoRound(title, parsed.round);
    }
    const qsizetype ko = text.indexOf(kKoWord);
    if (ko >= 0) {
        parsed.playMode = PLAY_MODE_KO;
        const QString word = StageWord(text);
        // The name is what stands between the stage word and the system: "Endrunde 5-8 KO-System
        // (...)" gives "5-8", from which firstPlace 5 and lastPlace 8 are read.
        const qsizetype from = word.isEmpty() ? 0 : text.indexOf(word) + word.size();
        parsed.name = from < ko ? text.mid(from, ko - from).trimmed() : QString();
        // With nothing in between, as in "Endrunde KO-System (...)", the whole text before the
        // parenthesis serves as the name.
        if (parsed.name.isEmpty()) {
            const qsizetype open = text.indexOf(u'(');
            parsed.name = zor::TrimRight(open < 0 ? text : text.left(open));
        }
        groupPlaceRange(parsed.name, parsed.firstPlace, parsed.lastPlace);
        if (!groupRoundTitle(text.mid(ko), title))
            return false;
        const QString roundWord = zor::LoadString(IDS_KO_ROUND_WORD);
        // Formatting with 0 and cutting one character gives the fixed beginning of the title; the
        // place number must therefore come last in that string.
        const QString placeGame = zor::FormatString(IDS_ROUND_PLACE_GAME, 0).chopped(1);
        if (title.startsWith(roundWord + u' ')) {
            parsed.round = zor::LeadingNumber(title.mid(roundWord.size() + 1));
        } else if (title.startsWith(placeGame)) {
            const int place = zor::LeadingNumber(title.mid(placeGame.size()));
            const int first = parsed.firstPlace > 0 ? parsed.firstPlace : 1;
            // In the range "5-8" the game for place 7 is 5 + 2 and gives round -1, while place 5
            // gives the last round of a draw of 8 - 5 + 1 = 4.
            parsed.round =
                place == first + 2 ? -1 : CKoFieldSize::GetRoundCount(parsed.lastPlace - parsed.firstPlace + 1);
        } else {
            return false;
        }
        // Round 0 means that no number followed the round word.
        return parsed.round != 0;
    }
    // Reached only by Swiss texts without a group word, so groupNum keeps its initial value.
    const qsizetype swiss = text.indexOf(kSwissWord);
    if (swiss >= 0) {
        parsed.playMode = PLAY_MODE_SWISS;
        parsed.name = kSwissWord;
        if (!groupRoundTitle(text.mid(swiss), title))
            return false;
        parsed.round = groupNumberAfterBlank(title);
        return parsed.round > 0;
    }
    return false;
}
