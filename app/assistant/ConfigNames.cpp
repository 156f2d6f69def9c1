/*
 * Works out names, stages, ages, TTR bounds and play fields from plain values, without touching
 * records or state. ExpandName fills a template placeholder by placeholder and relies on
 * ContainsWord and RemovePlaceholder for a key that is empty or already named. The remaining
 * functions translate a class kind, a row key or a play-system choice into the numbers that
 * CConfigGeneration stores.
 */
#include "assistant/ConfigNames.h"

#include "assistant/ConfigAssState.h"

namespace assistant {

namespace {

bool wordChar(QChar c)
{
    return c.isLetterOrNumber();
}

// 0..2 stand for 2..4 sets.
std::optional<int> setsOf(int entry)
{
    if (entry >= 0 && entry <= 2)
        return entry + 2;
    return std::nullopt;
}

}  // namespace

void RemovePlaceholder(const QString& placeholder, QString& text)
{
    const qsizetype p = text.indexOf(placeholder);
    if (p < 0)
        return;
    qsizetype s = p;
    if (placeholder == QLatin1String("$2")) {
        QString before = text.left(p);
        while (before.endsWith(u' '))
            before.chop(1);
        const qsizetype blank = before.lastIndexOf(u' ');
        // The word before "$2" goes only if a blank precedes it and it is no placeholder: "Jungen
        // bis $2" is cut at position 6, while in "Herren $2" the cut stays at the placeholder, so
        // the group word survives.
        if (blank >= 0 && text.at(blank + 1) != u'$')
            s = blank;
    }
    const qsizetype q = text.indexOf(u'$', p + 2);
    if (q < 0) {
        text = text.left(s);
        while (text.endsWith(u' '))
            text.chop(1);
    } else {
        // The blanks between the cut and the next placeholder go with it.
        text = text.left(s) + text.mid(q);
    }
}

bool ContainsWord(const QString& text, const QString& key)
{
    const QString word = key.trimmed();
    if (word.isEmpty())
        return false;
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const qsizetype end = at + word.size();
        // A preceding '$' is ruled out so that a key such as "2" is not found in a placeholder
        // "$2" that is still in the text.
        const bool startOk = at == 0 || (!wordChar(text.at(at - 1)) && text.at(at - 1) != u'$');
        const bool endOk = end >= text.size() || !wordChar(text.at(end));
        if (startOk && endOk)
            return true;
    }
    return false;
}

QString ExpandName(const QString& templateText, const QString& groupWord, const QString& key, const QString& typeWord)
{
    QString text = templateText;
    text.replace(QLatin1String("$1"), groupWord);
    // The group word is already in place here, so a key that it or the template names is not
    // inserted a second time.
    if (!key.isEmpty() && !ContainsWord(text, key))
        text.replace(QLatin1String("$2"), key);
    else
        RemovePlaceholder(QStringLiteral("$2"), text);
    if (!typeWord.isNull()) {
        // "$4" has to go while "$3" is still a placeholder, because the removal cuts up to the
        // next '$' and would otherwise swallow a type word standing behind it. A null type word,
        // as for class names, skips both steps.
        RemovePlaceholder(QStringLiteral("$4"), text);
        text.replace(QLatin1String("$3"), typeWord);
    }
    return text;
}

KindStorage StorageOf(int kind)
{
    // Kinds 12 to 17 map to the even codes 0 to 10, the male codes of the groups: 14 gives code 4
    // with sex 2.
    if (kind >= 12)
        return {2 * kind - 24, 2};
    return {kind, kind % 2 == 0 ? 1 : 0};
}

int AgeOf(const QString& key)
{
    bool ok = false;
    // "9-10" gives 10. Without a '-' the search returns -1, so the whole key is read: " 13" gives
    // 13 and "A" gives 0.
    const int n = key.mid(key.lastIndexOf(u'-') + 1).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

int StageOf(int group, const QString& key)
{
    const QString k = key.trimmed();
    switch (group) {
    case kYouth:
        if (k.isEmpty())
            return 1;
        // A, B and C give 2, 4 and 6; the numeric keys below count down from 19, so 18 gives 1 and
        // 11 gives 8.
        if (k.at(0).isLetter())
            return 2 * k.at(0).unicode() - 128;
        return 19 - k.toInt();
    case kAdults: return k.isEmpty() ? 1 : k.at(0).unicode() - 64;
    // Steps of five years: 40 gives 1, 45 gives 2.
    case kSeniors: return (k.toInt() - 35) / 5;
    case kMinis: {
        const int n = AgeOf(key);
        // Integer division: 12 gives 1, 10 gives 2, 8 gives 3; a key without an age gives 1.
        return n <= 0 ? 1 : (14 - n) / 2;
    }
    default: return 1;
    }
}

void ClassTtrRange(const QList<TtrRange>& ranges, const QString& key, const QString& groupWord, QString& minimum,
                   QString& maximum)
{
    minimum.clear();
    maximum.clear();
    if (key.isEmpty() || groupWord.isEmpty())
        return;
    for (const TtrRange& r : ranges) {
        const qsizetype g = r.name.indexOf(groupWord);
        if (g < 0)
            continue;
        const bool keyThere = g > 0 ? r.name.left(g).contains(key) : r.name.indexOf(key, groupWord.size()) >= 0;
        if (!keyThere)
            continue;
        const qsizetype semi = r.value.indexOf(u';');
        if (semi < 0) {
            minimum = r.value;
        } else {
            minimum = r.value.left(semi);
            maximum = r.value.mid(semi + 1);
        }
        return;
    }
}

CompFields FieldsOf(const zor::compconf::ChoiceState& row)
{
    using namespace zor::compconf;
    struct Modes
    {
        int play;
        int next;  // -1: none
    };
    static const Modes kModes[kChoiceCount] = {{0, -1}, {0, -1}, {2, -1}, {1, 1}, {1, 0}, {1, 0}, {1, 2},
                                               {1, 1},  {3, -1}, {1, 3},  {3, 0}, {3, 0}, {3, 2}, {3, 3}};
    // Each pair holds the play mode of the first stage and of the final stage: choice 4 gives 1,
    // then 0. A choice outside the table becomes mode 1 without a final stage.
    const Modes m = row.choice >= 0 && row.choice < kChoiceCount ? kModes[row.choice] : Modes{1, -1};
    CompFields f;
    f.playMode = m.play;
    if (m.next >= 0)
        f.nextPlayMode = m.next;
    f.winSets = setsOf(row.winSets);
    const std::optional<int> devSets = setsOf(row.devNumber);
    const int r = row.devMode;
    switch (r) {
    case kDevFinal: f.devWinSetsFromRnd = 1; break;
    case kDevSemi: f.devWinSetsFromRnd = 2; break;
    case kDevQuarter: f.devWinSetsFromRnd = 4; break;
    case kDevLast16: f.devWinSetsFromRnd = 8; break;
    default: break;
    }
    // Without a final stage, r == 1 and negative values leave the deviating count unwritten, while
    // r == 0 writes it as NULL.
    if (!f.nextPlayMode) {
        if (r == 0) {
            f.devWinSetsCntSet = true;
        } else if (r >= 2) {
            f.devWinSetsCntSet = true;
            f.devWinSetsCnt = devSets;
        }
    } else if (r == 0) {
        f.nextWinSets = f.winSets;
        f.devWinSetsCntSet = true;
    } else if (r == 1) {
        // The deviating count is the whole final stage's.
        f.nextWinSets = devSets;
        f.devWinSetsCntSet = true;
    } else if (r >= 2) {
        f.nextWinSets = f.winSets;
        f.devWinSetsCntSet = true;
        f.devWinSetsCnt = devSets;
    }
    f.takeOverResults = row.takeOver == kYes;
    f.looserRounds = row.looserRounds == kYes;
    // "Keine" is no placement games.
    const std::optional<int> placement =
        row.placement >= 0 && row.placement != kPlacementKeine ? std::optional<int>(row.placement) : std::nullopt;
    if (f.playMode == 0) {
        f.match3rdRankSet = true;
        f.match3rdRank = placement.has_value();
    }
    if (f.playMode == 0 || f.playMode == 2) {
        f.matchesForRanksSet = true;
        f.matchesForRanks = placement;
    }
    // With a preliminary stage the placement games belong to the final stage: modes 1 then 0 set
    // both next fields, 1 then 2 only the ranks field, 1 then 1 neither.
    if ((f.playMode == 1 || f.playMode == 3) && f.nextPlayMode) {
        if (*f.nextPlayMode == 0) {
            f.nextMatch3rdRankSet = true;
            f.nextMatch3rdRank = placement.has_value();
        }
        if (*f.nextPlayMode == 0 || *f.nextPlayMode == 2) {
            f.nextMatchesForRanksSet = true;
            f.nextMatchesForRanks = placement;
        }
    }
    return f;
}

}  // namespace assistant
