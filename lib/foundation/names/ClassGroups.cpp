/*
 * Derives what a competition class means from the words and numbers in its name. BuildGroup turns
 * the name into a group number, on which GetStage, GetAgeGroup and SetAgeLimits then branch. The
 * groups come in pairs, male even and female odd: 0/1 adults, 2/3 youth and pupils, 4/5 seniors,
 * 6/7 juniors, 8/9 under 22, 10/11 youth of the mini championships. The words come from the string
 * table, so recognition depends on its texts. SetTTRLimits needs no group: it looks the name up in
 * the class table of the rule set chosen in the settings.
 */
#include "foundation/names/ClassGroups.h"

#include "foundation/names/CityNames.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "registry/RegStore.h"
#include "strings/StringUtil.h"
#include "port/StringTable.h"
#include "stringids/common.h"

namespace {

const QString kStageSeparators = QStringLiteral(" /-+,.;:");

bool contains(const QString& name, unsigned id)
{
    return name.contains(CClassGroups::Word(id));
}
// "0".."1" followed by a digit, or a single "8" or "9": a youth age.
bool youthAge(const QString& token, int& age)
{
    // Takes "00" to "19"; on false the caller's age stays untouched.
    if (token.size() == 2 && (token[0] == QLatin1Char('0') || token[0] == QLatin1Char('1')) &&
        zor::IsAsciiDigit(token[1])) {
        age = token.toInt();
        return true;
    }
    if (token.size() == 1 && (token[0] == QLatin1Char('8') || token[0] == QLatin1Char('9'))) {
        age = token.toInt();
        return true;
    }
    return false;
}

// 1 January of a year as a date.
COleDateTime newYear(int year)
{
    COleDateTime d;
    d.SetDate(year, 1, 1);
    return d;
}

// The status, not the value 0.0, marks the missing limit; the text form of SetAgeLimits tests it
// to give an empty string.
COleDateTime nullDate()
{
    COleDateTime d;
    d.m_dt = 0.0;
    d.SetStatus(COleDateTime::null);
    return d;
}

}  // namespace

QString CClassGroups::Word(unsigned id)
{
    return zor::LoadString(id);
}

int CClassGroups::BuildGroup(const QString& name, int& group, int docKind)
{
    const bool mini = docKind == DOC_KIND_MINI_CHAMPIONSHIP;
    const QString female = Word(IDS_FEMALE);
    // The word is looked for as stored and in small letters, as it may open the name or follow
    // another word.
    const bool anyFemale = name.contains(female) || name.contains(zor::MakeLower(female));
    const QString male = Word(IDS_MALE);
    group = -1;
    // The first match wins, so the order is part of the rule. Under 22 comes first because such a
    // name may also hold a word for women, which here just chooses between 9 and 8. Further down,
    // the feminine form is tested before the general one, which could otherwise claim the name if
    // it is part of the feminine word.
    if (contains(name, IDS_UNDER22)) {
        group = (contains(name, IDS_WOMEN) || contains(name, IDS_WOMEN2) || anyFemale) ? 9 : 8;
    } else if (contains(name, IDS_MEN) || contains(name, IDS_MEN2)) {
        group = 0;
    } else if (contains(name, IDS_WOMEN) || contains(name, IDS_WOMEN2)) {
        group = 1;
    } else if (contains(name, IDS_BOYS) || contains(name, IDS_YOUTH) || name.contains(male) ||
               name.contains(zor::MakeLower(male))) {
        // A male or female word alone, with no adult word before it in this chain, counts as
        // youth; the document kind then decides between the normal and the mini championship
        // group.
        group = mini ? 10 : 2;
    } else if (contains(name, IDS_GIRLS) || anyFemale) {
        group = mini ? 11 : 3;
    } else if (contains(name, IDS_PUPILS_F)) {
        group = 3;
    } else if (contains(name, IDS_PUPILS)) {
        group = 2;
    } else if (contains(name, IDS_JUNIORS_F)) {
        group = 7;
    } else if (contains(name, IDS_JUNIORS)) {
        group = 6;
    } else if (contains(name, IDS_SENIORS_F)) {
        group = 5;
    } else if (contains(name, IDS_SENIORS)) {
        group = 4;
    }
    return group >= 0 ? 1 : 0;
}

// Gives the rank of a class within its group, mostly 1 when the name tells nothing more, and 0 for
// an unknown group. The age goes out through the pointer where a number is found, and is 0
// otherwise.
int CClassGroups::GetStage(const QString& name, int group, int* age)
{
    if (age)
        *age = 0;
    const QStringList tokens = zor::TokenizeAll(name, kStageSeparators);
    switch (group) {
    case 0:
    case 1:
        for (const QString& t : tokens) {
            // Short tokens of capitals and digits can be a class mark; longer words, words with
            // small letters and "LK" itself are passed over.
            if (t.size() > 5 || t == QLatin1String("LK"))
                continue;
            bool plain = true;
            for (QChar c : t)
                plain = plain && (zor::IsAsciiDigit(c) || CCityNames::IsCapital(c));
            if (!plain)
                continue;
            // The first character decides: "B" gives 2, "3" gives 3 and "S" gives 1. Another
            // capital, as in "TTR", leaves the search to the next token.
            const QChar c = t[0];
            if (c >= QLatin1Char('A') && c <= QLatin1Char('H'))
                return c.unicode() - 'A' + 1;
            if (zor::IsAsciiDigit(c))
                return c.unicode() - '0';
            if (c == QLatin1Char('S'))
                return 1;
        }
        return 1;
    case 2:
    case 3:
        if (contains(name, IDS_PUPILS)) {
            for (const QString& t : tokens) {
                // Letters start at 2, since 1 stands for pupils without a letter: "A" gives 2 and
                // "E" gives 6.
                if (t.size() == 1 && t[0] >= QLatin1Char('A') && t[0] <= QLatin1Char('E'))
                    return t[0].unicode() - 'A' + 2;
            }
            return 1;
        }
        for (const QString& t : tokens) {
            int a = 0;
            if (youthAge(t, a)) {
                if (age)
                    *age = a;
                // The younger the class, the higher the stage: 18 gives 1, 13 gives 6 and 8 gives
                // 11. Age 19 gives 0, which BuildGroupAndStage still accepts as valid.
                return 19 - a;
            }
        }
        return 1;
    case 4:
    case 5:
        for (const QString& t : tokens) {
            if (t.size() == 2 && t[0] >= QLatin1Char('1') && t[0] <= QLatin1Char('9') && zor::IsAsciiDigit(t[1])) {
                const int a = t.toInt();
                if (age)
                    *age = a;
                // Steps of five years counted from 40: 40 gives 1, 45 gives 2 and 65 gives 6.
                return (a - 35) / 5;
            }
        }
        return 1;
    case 6:
    case 7:
    case 8:
    case 9:
        // The number is reported but does not change the stage.
        if (age && tokens.contains(QStringLiteral("22")))
            *age = 22;
        return 1;
    case 10:
    case 11: {
        // The upper age after the last dash counts: "11-12" gives (14 - 12) / 2 = 1, "9-10" gives
        // 2 and "0-8" gives 3. Text behind the number makes youthAge fail, and the stage is 1.
        const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
        int a = 0;
        if (dash >= 0 && youthAge(name.mid(dash + 1), a)) {
            if (age)
                *age = a;
            return (14 - a) / 2;
        }
        return 1;
    }
    default: return 0;
    }
}

int CClassGroups::BuildGroupAndStage(const QString& name, int& group, int& stage, int* age, int docKind)
{
    if (!BuildGroup(name, group, docKind)) {
        // Without a group the stage is -1 too, and age keeps what the caller had in it.
        stage = -1;
        return 0;
    }
    stage = GetStage(name, group, age);
    return stage >= 0 ? 1 : 0;
}

QString CClassGroups::GetAgeGroup(const QString& name, short group, short age, short sex, int type)
{
    if (group < 0 || group > 11)
        return QString();
    // Either value is enough, and pick tests mixed before sex, so a mixed type wins over a given
    // sex. Sex 1 is male and 0 female; another value gives an empty word.
    const bool mixed = sex == 2 || type == 2;
    const bool pupils = contains(name, IDS_PUPILS);
    // The word for mixed, male and female.
    auto pick = [&](unsigned mixedId, unsigned maleId, unsigned femaleId) {
        if (mixed)
            return Word(mixedId);
        if (sex == 1)
            return Word(maleId);
        if (sex == 0)
            return Word(femaleId);
        return QString();
    };
    const QString ageSuffix = age != 0 ? QString::asprintf(" %hd", age) : QString();
    QString text;
    // Pupils, seniors and juniors use one word for both mixed and male, so the added mark tells
    // them apart. Youth and adults have a mixed word of their own and clear the flag.
    bool mixedMark = mixed;
    switch (group) {
    case 2:
    case 3:
        if (pupils) {
            text = pick(IDS_PUPILS_NAME, IDS_PUPILS_NAME, IDS_PUPILS_F);
            // Carries over the second word of the name, such as the letter in a pupils class "A";
            // two blanks in a row leave it out.
            const qsizetype blank = name.indexOf(QLatin1Char(' '));
            if (blank >= 0) {
                const QString second = name.mid(blank + 1).section(QLatin1Char(' '), 0, 0);
                if (!second.isEmpty())
                    text += QLatin1Char(' ') + second;
            }
        } else {
            text = pick(IDS_YOUTH, IDS_BOYS, IDS_GIRLS) + ageSuffix;
            mixedMark = false;
        }
        break;
    case 4:
    case 5: text = pick(IDS_SENIORS_NAME, IDS_SENIORS_NAME, IDS_SENIORS_F) + ageSuffix; break;
    case 6:
    case 7: text = pick(IDS_JUNIORS_NAME, IDS_JUNIORS_NAME, IDS_JUNIORS_F) + ageSuffix; break;
    case 8:
    case 9: text = pick(IDS_UNDER22_NAME, IDS_UNDER22_M, IDS_UNDER22_F); break;
    case 10:
    case 11:
        text = pick(IDS_YOUTH, IDS_BOYS, IDS_GIRLS);
        // These ranges end in the ages that GetStage reads back from behind the dash.
        if (age == 8)
            text += QStringLiteral(" 0-8");
        else if (age == 10)
            text += QStringLiteral(" 9-10");
        else if (age == 12)
            text += QStringLiteral(" 11-12");
        else
            text += ageSuffix;
        mixedMark = false;
        break;
    default:  // 0, 1
        text = pick(IDS_ADULTS, IDS_MEN, IDS_WOMEN);
        mixedMark = false;
        break;
    }
    if (mixedMark)
        text += QLatin1String(" (") + Word(IDS_MIXED) + QLatin1Char(')');
    return text;
}

// From this day on SetAgeLimits sets the youth limit at 19 instead of 18 years.
COleDateTime CClassGroups::GetSeasonSwitchDate()
{
    CRegistry reg;
    const QString text = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("Season2022Date"),
                                              QStringLiteral("01.07.2022"));
    COleDateTime date;
    if (!date.ParseDateTime(text, VAR_DATEVALUEONLY))
        date.SetDate(2022, 7, 1);  // an unreadable setting counts as not set
    return date;
}

void CClassGroups::SetAgeLimits(const QString& name, int group, const COleDateTime& referenceDate, COleDateTime& lower,
                                COleDateTime& upper)
{
    // Both limits start as null, so the branches below set just the side that their class
    // restricts.
    lower = nullDate();
    upper = nullDate();
    COleDateTime ref = referenceDate;
    // Without a valid reference date, today decides the season.
    if (ref.GetStatus() != COleDateTime::valid)
        ref = COleDateTime::GetCurrentTime();
    // A season bears the year in which it ends: 1 September 2023 and 1 March 2024 both give 2024.
    const int season = ref.GetYear() + (ref.GetMonth() > 6 ? 1 : 0);
    const bool afterSwitch = ref >= GetSeasonSwitchDate();

    QString n = name;
    // Text from the last "[" on is cut off, so that numbers in it are not taken for an age.
    const qsizetype bracket = n.lastIndexOf(QLatin1Char('['));
    if (bracket >= 0)
        n.truncate(bracket);
    while (!n.isEmpty() && n.back().isSpace())
        n.chop(1);

    // The upper limit is 1 January of season - (age - 1): for 40 in season 2024 that is 1985, for
    // 45 it is 1980. The lowest age found in the name wins; with none, both limits stay null.
    auto seniors = [&] {
        if (n.contains(QLatin1String("40"))) {
            upper = newYear(season - 39);
            return;
        }
        for (int age = 45; age <= 90; age += 5) {
            if (n.contains(QString::number(age))) {
                upper = newYear(season - (age - 1));
                return;
            }
        }
    };
    // In season 2024 this gives 1 January 2002 to 1 January 2005, the upper end being the same
    // date at which the youth class begins.
    auto juniors = [&] {
        lower = newYear(season - 22);
        upper = newYear(season - (afterSwitch ? 19 : 18));
    };
    auto under22 = [&] {
        lower = newYear(season - 22);
        upper = newYear(season - 15);
    };

    switch (group) {
    case 2:
    case 3:
        if (contains(n, IDS_PUPILS)) {
            // The class letter is the character after the first blank behind the pupils word. In
            // season 2024 "A" gives 1 January 2009; without one of the three letters there is no
            // limit.
            const qsizetype word = n.indexOf(Word(IDS_PUPILS));
            const qsizetype blank = n.indexOf(QLatin1Char(' '), word);
            const QChar letter = blank >= 0 && blank + 1 < n.size() ? n[blank + 1] : QChar();
            if (letter == QLatin1Char('C'))
                lower = newYear(season - 11);
            else if (letter == QLatin1Char('B'))
                lower = newYear(season - 13);
            else if (letter == QLatin1Char('A'))
                lower = newYear(season - 15);
        } else {
            // The single digits carry a blank, so that the 9 in a "19" skipped before the switch
            // date is not read as age 9.
            static const char* const kAges[] = {"19", "18", "17", "16", "15", "14", "13", "12", "11", "10", " 9", " 8"};
            for (const char* a : kAges) {
                const QString age = QString::fromLatin1(a);
                // Before the switch there is no limit of 19 years, so such a name ends at the
                // general limit of 18 below.
                if (age == QLatin1String("19") && !afterSwitch)
                    continue;
                if (n.contains(age)) {
                    lower = newYear(season - age.trimmed().toInt());
                    return;
                }
            }
            // Youth without an age in its name gets the widest limit.
            lower = newYear(season - (afterSwitch ? 19 : 18));
        }
        break;
    case 4:
    case 5: seniors(); break;
    case 6:
    case 7: juniors(); break;
    case 8:
    case 9: under22(); break;
    case 10:
    case 11:
        // The year count is one above the age in the name: "11-12" in season 2024 gives 2024 - 13,
        // so 1 January 2011.
        if (n.contains(QLatin1String("12")))
            lower = newYear(season - 13);
        else if (n.contains(QLatin1String("10")))
            lower = newYear(season - 11);
        else if (n.contains(QLatin1String("8")))
            lower = newYear(season - 9);
        break;
    case 0:
    case 1:
        // BuildGroup tests the adult words before those for juniors and seniors, so a name holding
        // both arrives here as group 0 or 1. Its age word must still set the limits; plain adult
        // classes get the upper limit at the end.
        if (contains(n, IDS_JUNIORS) || contains(n, IDS_JUNIORS_F))
            juniors();
        else if (contains(n, IDS_SENIORS) || contains(n, IDS_SENIORS_F))
            seniors();
        else if (contains(n, IDS_UNDER22))
            under22();
        else
            upper = newYear(season - (afterSwitch ? 19 : 18));
        break;
    default: break;
    }
}

void CClassGroups::SetAgeLimits(const QString& name, int group, const COleDateTime& referenceDate, QString& lower,
                                QString& upper)
{
    // Leaves the work to the date form, then writes dates like "01.01.2005".
    COleDateTime lo, up;
    SetAgeLimits(name, group, referenceDate, lo, up);
    const QString format = QStringLiteral("%d.%m.%Y");
    lower = lo.GetStatus() == COleDateTime::valid ? lo.Format(format) : QString();
    upper = up.GetStatus() == COleDateTime::valid ? up.Format(format) : QString();
}

// An empty result means that the name was refused, and ReadClassTable then reports no table.
QString CClassGroups::ClassTableKey(const QString& ruleSet)
{
    // The rule-set name comes from the profile, which a tournament file fills:
    // it must name exactly one key below "WO".
    if (ruleSet.trimmed().isEmpty() || ruleSet.contains(QLatin1Char('\\')))
        return QString();
    CRegistry reg;
    return reg.AppKeyPath(QStringLiteral("WO\\") + ruleSet + QStringLiteral("\\Classes"));
}

bool CClassGroups::ReadClassTable(QList<ClassTableEntry>& entries)
{
    // Cleared before the first return, so a failed read leaves no old entries behind.
    entries.clear();
    CRegistry reg;
    const QString key =
        ClassTableKey(reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), QString()));
    if (key.isEmpty())
        return false;
    QList<zor::RegValue> values;
    if (zor::RegStore::Hive(zor::RegHive::LocalMachine).EnumValues(key, values) != 0)
        return false;
    for (const zor::RegValue& v : values) {
        ClassTableEntry e;
        e.name = v.name;
        // A value that is not text stays in the list without data, since SetTTRLimits must still
        // notice when its name matches.
        e.readable = v.type == REG_SZ || v.type == REG_EXPAND_SZ;
        if (e.readable)
            e.data = v.type == REG_EXPAND_SZ ? zor::ExpandEnvironmentStrings(v.text) : v.text;
        entries << e;
    }
    return true;
}

// The first entry whose name occurs in the class name decides, in the order in which the values
// were listed. Both limits stay empty when there is no table or no match.
void CClassGroups::SetTTRLimits(const QString& name, QString& min, QString& max)
{
    min.clear();
    max.clear();
    QList<ClassTableEntry> entries;
    if (!ReadClassTable(entries))
        return;
    for (const ClassTableEntry& e : entries) {
        // The unnamed value would match every class.
        if (e.name.isEmpty() || !name.contains(e.name))
            continue;
        // A matching entry without text ends the search; later entries are not tried in its place.
        if (!e.readable)
            return;
        // "1200;1600" gives 1200 and 1600, while "1200" alone gives 1200 with the word "max" as
        // its open upper end.
        const qsizetype semi = e.data.indexOf(QLatin1Char(';'));
        if (semi >= 0) {
            min = e.data.left(semi);
            max = e.data.mid(semi + 1);
        } else {
            min = e.data;
            max = QStringLiteral("max");
        }
        return;
    }
}
