/*
 * Turns German free text into values the import can store, using only the arguments it is given.
 * The winning sets come from the first sentence of the deviation text whose conditions fit the
 * competition. The birth dates come from a pass over the words of the remarks that collects
 * markers, years and dates, followed by a step that turns them into a lower and an upper limit.
 * The season start is a birth year plus an offset chosen by the age group. The three functions
 * share no state beyond their constant patterns.
 */
#include "exchange/XmlImportRules.h"

#include "foundation/vocab/Kinds.h"
#include "strings/StringUtil.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// --- Winning sets ------------------------------------------------------------

bool rulesIsDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!zor::IsAsciiDigit(c))
            return false;
    return true;
}

// "10" to "19", "22", "40" to "89": the numbers a class word may be.
bool rulesIsClassNumber(const QString& word)
{
    // The length test comes first, so that word[0] below is always there to read.
    if (word.size() != 2 || !rulesIsDigits(word))
        return false;
    return word[0] == u'1' || word == u"22" || (word[0] >= u'4' && word[0] <= u'8');
}

bool rulesIsClassWord(const QString& word)
{
    if (word == u"S/A")
        return true;
    if (word.isEmpty() || word.size() > 2)
        return false;
    return (word[0] >= u'A' && word[0] <= u'H') || rulesIsClassNumber(word);
}

// The short words of a competition's name that name its class ("A", "12").
bool rulesNameHasClassWord(const QString& name, const QString& word)
{
    // Blanks and hyphens both separate, so "Herren A-Einzel" contains the class word "A".
    static const QRegularExpression kSplit(QStringLiteral("[ -]+"));
    for (const QString& part : name.split(kSplit, Qt::SkipEmptyParts)) {
        if (part.size() > 2)
            continue;
        const bool letter = part.size() == 1 && part[0] >= u'A' && part[0] <= u'Z';
        if ((letter || rulesIsClassNumber(part)) && part == word)
            return true;
    }
    return false;
}

// Each round has a bit of its own, so a sentence can name several: "Halbfinale" and "Finale"
// together give 2 | 1 = 3. Zero means that the word names no round.
int rulesRoundBit(const QString& word)
{
    if (word == u"Finale" || word == u"Endspiel")
        return 1;
    if (word == u"Halbfinale")
        return 2;
    if (word == u"Viertelfinale")
        return 4;
    if (word == u"Actelfinale")
        return 8;
    return 0;
}

// -1 marks a word that is no competition type; rulesReadSentence tests for >= 0 before it
// compares.
int rulesTypeCode(const QString& word)
{
    if (word == u"Einzel")
        return COMP_TYPE_SINGLES;
    if (word == u"Doppel")
        return COMP_TYPE_DOUBLES;
    if (word == u"Mixed")
        return COMP_TYPE_MIXED;
    if (word == u"Mannschaft")
        return COMP_TYPE_TEAM;
    return -1;
}

// What one sentence of the deviation text says. The other fields count only when applies is true,
// that is, when the sentence has at least one condition and the competition meets them all.
struct RulesSentence
{
    bool applies = false;
    int rounds = 0;
    bool prelim = false;  // names "Vorrunde"
    bool final = false;   // names "Endrunde"
    int sets = 3;
};

// Each known word adds a condition, and unknown words are ignored. "Herren A Endrunde 4
// Gewinnsätze" fits age group "Herren" with the name "Herren A Einzel": three conditions are met,
// final is set and sets becomes 4. For "Herren B Einzel" the "A" fails and the sentence does not
// apply.
RulesSentence rulesReadSentence(const QString& sentence, const zor::XmlCompetitionFacts& comp)
{
    static const QRegularExpression kWords(QStringLiteral("[ ,-]+"));
    static const QStringList kAgeWords = {QStringLiteral("Herren"),   QStringLiteral("Damen"),
                                          QStringLiteral("Jungen"),   QStringLiteral("Mädchen"),
                                          QStringLiteral("Schüler"),  QStringLiteral("Schülerinnen"),
                                          QStringLiteral("Senioren"), QStringLiteral("Seniorinnen"),
                                          QStringLiteral("Junioren"), QStringLiteral("Juniorinnen")};
    // Only the first word is compared, so "Senioren 40" is matched by "Senioren".
    const QString age = comp.ageGroup.section(u' ', 0, 0);
    RulesSentence s;
    int criteria = 0;
    bool all = true;
    auto criterion = [&](bool met) {
        ++criteria;
        all = all && met;
    };
    for (const QString& word : sentence.split(kWords, Qt::SkipEmptyParts)) {
        if (word == u"Damen/Herren") {
            criterion(age == u"Damen/Herren" || age == u"Herren" || age == u"Damen");
        } else if (word == u"Jugend") {
            criterion(age == u"Jugend" || age == u"Jungen" || age == u"Mädchen");
        } else if (kAgeWords.contains(word)) {
            criterion(age == word);
        } else if (rulesTypeCode(word) >= 0) {
            criterion(rulesTypeCode(word) == comp.compType);
        } else if (word == u"Vorrunde" || word == u"Endrunde") {
            // A stage word is met by every competition; it makes the sentence count and records
            // which stage is meant.
            criterion(true);
            (word == u"Vorrunde" ? s.prelim : s.final) = true;
        } else if (const int bit = rulesRoundBit(word)) {
            s.rounds |= bit;
            // A round word rules the competition out only when both play modes are above 0. A mode
            // of 0 or a null one in either place lets it pass.
            criterion(!(comp.playMode > 0 && comp.nextPlayMode > 0));
        } else if (rulesIsClassWord(word)) {
            criterion(rulesNameHasClassWord(comp.name, word));
        }
    }
    // Without the count, a sentence that has no condition, such as "3 Gewinnsätze", would apply to
    // every competition.
    s.applies = criteria > 0 && all;
    const qsizetype at = sentence.indexOf(QStringLiteral(" Gewinnsätze"));
    if (at >= 0) {
        const QString before = sentence.left(at).trimmed();
        // Takes the word directly before " Gewinnsätze", so "Damen 4 Gewinnsätze" gives 4. A word
        // that is no number, or a number outside 2 to 4, gives 3.
        const qsizetype blank = before.lastIndexOf(u' ');
        const QString number = blank < 0 ? before : before.mid(blank + 1);
        bool ok = false;
        const int n = number.toInt(&ok);
        s.sets = ok && n >= 2 && n <= 4 ? n : 3;
    }
    return s;
}

// --- Birth dates from remarks ---------------------------------------------------

enum class RulesBound {
    None,
    // The named year or day itself is the first that belongs, as in "ab 2008".
    Lower,
    // The range starts one year or one day after the named one, as in "jünger als 2008".
    LowerExclusive,
    // The named year still belongs, so the limit moves to 1 January of the next year.
    UpperInclusive,
    // The named year or day is itself the limit and no longer belongs, as in "vor 2008".
    UpperExclusive,
};

bool rulesOnlyOf(const QString& word, const QString& allowed)
{
    if (word.isEmpty())
        return false;
    for (QChar c : word)
        if (!zor::IsAsciiDigit(c) && !allowed.contains(c))
            return false;
    return true;
}

}  // namespace

namespace zor {

// Here d is the tournament's number of sets and h the one of the fitting sentence; without such a
// sentence h equals d. Fields left at -1 tell the caller to keep what the competition has.
XmlWinSets XmlWinSetsFromDeviations(const QString& deviations, int defaultSets, const XmlCompetitionFacts& comp)
{
    const int d = defaultSets > 0 ? defaultSets : 3;
    int h = d;
    RulesSentence found;
    static const QRegularExpression kSentences(QStringLiteral("[.;\\n]"));
    // Commas do not end a sentence, so the conditions before and after a comma must hold together.
    for (const QString& sentence : deviations.split(kSentences, Qt::SkipEmptyParts)) {
        const RulesSentence s = rulesReadSentence(sentence, comp);
        if (s.applies) {
            found = s;
            h = s.sets;
            // The first sentence that applies decides; later ones are not read, even if they name
            // more conditions.
            break;
        }
    }
    // changes stays false for play modes that neither branch below takes, for example 3 with a
    // null next mode.
    XmlWinSets out;
    const bool twoStages = comp.playMode == 1 || (comp.playMode == 3 && comp.nextPlayMode >= 0);
    if (twoStages) {
        out.changes = true;
        if (comp.nextPlayMode == 0 && found.applies && found.rounds) {
            // The second stage keeps the default and only the named rounds deviate. With d = 3,
            // "Finale 4 Gewinnsätze" gives nextWinSets 3, devCount 4 and devFromRound 1; winSets
            // stays -1.
            out.nextWinSets = d;
            out.devCount = h;
            out.devFromRound = found.rounds;
        } else if (found.final) {
            // "Endrunde" gives the second stage the sentence's number; the first stage shares it
            // only if "Vorrunde" is named too.
            out.nextWinSets = h;
            out.winSets = found.prelim ? h : d;
        } else {
            // With "Vorrunde" alone the second stage stays at the default. With no stage named
            // both stages take h, which is the default when no sentence applied.
            out.winSets = h;
            out.nextWinSets = found.prelim ? d : h;
        }
    } else if (comp.playMode == 0) {
        out.changes = true;
        out.winSets = d;
        if (found.applies && found.rounds) {
            out.devCount = h;
            out.devFromRound = found.rounds;
        }
    }
    return out;
}

// "Jahrgang 2008 und jünger" collects the year 2008; "und" then lets "jünger" set a lower bound,
// so lower becomes 1.1.2008 and upper stays null. Years take precedence: once one is found, full
// dates in the same text are not used.
bool XmlAgesFromRemarks(int groupCode, const QString& remarks, COleDateTime& lower, COleDateTime& upper)
{
    static const QRegularExpression kWords(QStringLiteral("[ ,;]+"));
    const QStringList words = remarks.split(kWords, Qt::SkipEmptyParts);
    RulesBound lowerBound = RulesBound::None;
    RulesBound upperBound = RulesBound::None;
    QList<int> years;
    QList<QDate> dates;
    bool afterConjunction = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        const QString lw = w.toLower();
        const bool als = i + 1 < words.size() && words[i + 1].toLower() == u"als";
        // The conjunction counts only for the word right after it, hence the reset on every pass.
        // "jünger" alone, without "und" before or "als" behind it, sets no bound.
        const bool decide = afterConjunction;
        afterConjunction = false;
        if (lw == u"ab" || lw == u"von") {
            lowerBound = RulesBound::Lower;
        } else if (lw == u"bis" || w == u"-" || w == u"/") {
            // A separate "-" or "/" must be caught here, because the number branches below would
            // accept it as a word and lose its meaning.
            upperBound = RulesBound::UpperInclusive;
        } else if (lw == u"vor") {
            upperBound = RulesBound::UpperExclusive;
        } else if (lw == u"oder" || lw == u"und" || lw == u"o." || lw == u"u.") {
            afterConjunction = true;
        } else if (lw == u"später" || lw == u"jünger") {
            if (als)
                lowerBound = RulesBound::LowerExclusive;
            else if (decide)
                lowerBound = RulesBound::Lower;
        } else if (lw == u"früher" || lw == u"älter") {
            if (als)
                upperBound = RulesBound::UpperExclusive;
            else if (decide)
                upperBound = RulesBound::UpperInclusive;
        } else if (rulesOnlyOf(w, QStringLiteral("-/"))) {
            static const QRegularExpression kParts(QStringLiteral("[-/]"));
            // Only parts of four characters count as years, and only the first two are kept:
            // "2008/2009" gives both, "08" none.
            for (const QString& part : w.split(kParts, Qt::SkipEmptyParts))
                if (part.size() == 4 && years.size() < 2)
                    years << part.toInt();
        } else if (rulesOnlyOf(w, QStringLiteral(".-"))) {
            // A range may stand in one word: "1.1.2008-31.12.2009" gives two dates. Parts that are
            // no valid date are dropped.
            for (const QString& part : w.split(u'-', Qt::SkipEmptyParts)) {
                const QDate date = QDate::fromString(part, QStringLiteral("d.M.yyyy"));
                if (date.isValid() && dates.size() < 2)
                    dates << date;
            }
        }
    }
    // Decides how a single year or date without a marker is read: as the upper limit for these
    // group codes, as the lower one for the others.
    const bool adults = groupCode == 0 || groupCode == 1 || groupCode == 4 || groupCode == 5;
    const bool upperMarker = upperBound != RulesBound::None;
    const bool lowerMarker = lowerBound != RulesBound::None;
    // Both limits are null from here on, so an open side, or a return of false, leaves no old
    // value behind.
    lower.SetStatus(COleDateTime::null);
    upper.SetStatus(COleDateTime::null);
    if (!years.isEmpty()) {
        int low = 0;
        int high = 0;
        if (years.size() == 2) {
            // The order in the text does not matter. "2010-2008" gives 1.1.2008 as lower and
            // 1.1.2011 as upper limit, so the whole later year is included.
            low = std::min(years[0], years[1]);
            high = std::max(years[0], years[1]) + 1;
        } else if (upperMarker || (adults && !lowerMarker)) {
            // "bis 2008" gives 1.1.2009, "vor 2008" gives 1.1.2008. An upper marker wins when the
            // text has markers for both sides.
            high = years[0] + (upperBound == RulesBound::UpperInclusive ? 1 : 0);
        } else {
            low = years[0];
        }
        if (low)
            lower.SetDate(low + (lowerBound == RulesBound::LowerExclusive ? 1 : 0), 1, 1);
        if (high)
            upper.SetDate(high, 1, 1);
        return true;
    }
    if (dates.isEmpty())
        return false;
    QDate low;
    QDate high;
    if (dates.size() == 2) {
        low = std::min(dates[0], dates[1]);
        // The upper limit is the day after the later date, as with two years: 31.12.2009 becomes
        // 1.1.2010.
        high = std::max(dates[0], dates[1]).addDays(1);
    } else if (upperMarker || (adults && !lowerMarker)) {
        high = dates[0];
    } else {
        low = dates[0];
    }
    if (low.isValid()) {
        if (lowerBound == RulesBound::LowerExclusive)
            low = low.addDays(1);
        lower.SetDate(low.year(), low.month(), low.day());
    }
    if (high.isValid())
        upper.SetDate(high.year(), high.month(), high.day());
    return true;
}

// Adults and seniors are computed from ageFrom, the others from ageTo. "Herren" with ageFrom
// "2003" and laterRule gives 2003 + 19 = 2022; "Jungen 15" with ageTo "2008" gives 2008 + 14 =
// 2022.
int XmlSeasonStartYear(const QString& ageGroup, const QString& ageFrom, const QString& ageTo, bool laterRule)
{
    const QString& g = ageGroup;
    bool fromNeeded = false;
    // Stays in force, together with ageTo, for an age group that no branch below recognises.
    int offset = 18;
    if (g.contains(u"Herren") || g.contains(u"Damen")) {
        fromNeeded = true;
        offset = laterRule ? 19 : 18;
    } else {
        bool decided = false;
        for (const char16_t* youth : {u"Jungen", u"Mädchen", u"Jugend"}) {
            const QString word = QString::fromUtf16(youth);
            if (g == word) {
                offset = 17;
                decided = true;
            } else if (g.startsWith(word + u' ')) {
                bool ok = false;
                const int n = g.mid(word.size() + 1).toInt(&ok);
                // "Mädchen 13" gives 12. A number outside 8 to 19 leaves the group undecided, and
                // it ends with the default offset.
                if (ok && n >= 8 && n <= 19) {
                    offset = n - 1;
                    decided = true;
                }
            }
        }
        if (!decided) {
            // The number counts only in steps of five from 40 to 90, so "Senioren 40" gives offset
            // 39 and "Senioren 42" keeps the default.
            static const QRegularExpression kSenior(QStringLiteral("(Senioren|Seniorinnen) (\\d\\d)"));
            const QRegularExpressionMatch senior = kSenior.match(g);
            const int n = senior.hasMatch() ? senior.captured(2).toInt() : 0;
            if (g.contains(u"Schüler A") || g.contains(u"Schülerinnen A"))
                offset = 14;
            else if (g.contains(u"Schüler B") || g.contains(u"Schülerinnen B"))
                offset = 12;
            else if (g.contains(u"Schüler C") || g.contains(u"Schülerinnen C"))
                offset = 10;
            else if (n >= 40 && n <= 90 && n % 5 == 0) {
                fromNeeded = true;
                offset = n - 1;
            }
        }
    }
    const QString& value = fromNeeded ? ageFrom : ageTo;
    const int year = zor::LeadingNumber(value);
    if (value.trimmed().isEmpty() || year <= 0)
        return 0;
    return year + offset;
}

}  // namespace zor
