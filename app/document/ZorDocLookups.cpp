// The look-ups every view shares: competition status, team play systems,
// start times, fees, namesake flags, competition parameters and age groups.

#include "document/ZorDoc.h"

#include "foundation/util/FeeText.h"

#include "dao/JetSql.h"
#include "document/DocServices.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/names/ClassGroups.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsExSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamPlaySystemsSet.h"
#include "foundation/sets/TourneySet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

#include <QDir>
#include <QFileInfo>

using zor::dao::CriteriaText;

namespace {

// The built-in team play systems in the order of the list, with their names' ids.
struct BuiltInName
{
    // Becomes the item data of the list entry, by which TeamPlaySystemName() finds the name again.
    // It must be unique, and it doesn't follow the position in the table.
    int code;
    unsigned textId;
};
constexpr BuiltInName kBuiltInNames[] = {
    {0, IDS_PLAY_SYSTEM_CORBILLON},      {10, IDS_PLAY_SYSTEM_KINGS_CUP}, {1, IDS_PLAY_SYSTEM_SWAYTHLING},
    {2, IDS_PLAY_SYSTEM_MOD_SWAYTHLING}, {3, IDS_PLAY_SYSTEM_SWEDISH},    {4, IDS_PLAY_SYSTEM_EUROPE},
    {5, IDS_PLAY_SYSTEM_TTBL},           {11, IDS_PLAY_SYSTEM_BRUNSWICK}, {6, IDS_PLAY_SYSTEM_SCHEFFLER},
    {7, IDS_PLAY_SYSTEM_DIETZE},         {8, IDS_PLAY_SYSTEM_FEDERAL},    {9, IDS_PLAY_SYSTEM_SIX},
    {12, IDS_PLAY_SYSTEM_BAVARIAN_CUP},
};

// Indexed by m_nStartTimeFormat, 0 to 3, so the order is fixed: full date, date without year,
// weekday, time alone. ParseStartTime() treats 2 and 3 specially, and CheckStartTimeFormat() turns
// 3 into 2.
const char* const kStartTimePatterns[] = {"%d.%m.%Y %H:%M", "%d.%m %H:%M", "%a %H:%M", "%H:%M"};

// Field members hold usable values only on a current record, so this has to be true before one of
// them is read.
bool hasRecord(const CTourneySet* set)
{
    return set && set->IsOpen() && !set->IsBOF() && !set->IsEOF();
}

// The leading decimal number of a text as the C library reads it ("8.50 EUR"
// is 8.5); a comma counts as the decimal point as well.
double feeValue(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool point = false;
    qsizetype digits = 0;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128)
            ++digits;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            break;
    }
    // A sign or a point alone, or a text that starts with a word, has no number and counts as 0.
    if (digits == 0)
        return 0.0;
    return t.left(i).toDouble();
}

bool hasDecimalSeparator(const QString& text)
{
    return text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('.'));
}

// Writes a point whatever the locale; GetClassEntryFee() relies on that when it puts in the comma,
// and GetEntryFeeText() when it compares with "0.00".
QString fixed2(double value)
{
    return QString::asprintf("%.2f", value);
}

bool isGroupOfYouth(short groupCode)
{
    return groupCode == 2 || groupCode == 3 || groupCode == 10 || groupCode == 11;
}

QString currency()
{
    CRegistry reg;
    return reg.GetProfileString(QStringLiteral("ViewPlayers"), QStringLiteral("Currency"), QStringLiteral("€"));
}

// Hours and minutes as "h:m"; a part with anything but digits is invalid,
// an empty part counts as 0.
bool readTime(const QString& text, int& hour, int& minute)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(u':');
    const QString h = colon < 0 ? t : t.left(colon);
    const QString m = colon < 0 ? QString() : t.mid(colon + 1);
    // Accepts an empty part as 0, so "10" reads as 10:00 and an empty text as 0:00. Whether the
    // hour and minute exist is left to the caller, who checks the status of the date built from
    // them: "25:00" passes here.
    auto number = [](const QString& part, int& value) {
        value = 0;
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c.unicode() - u'0');
            // Stops long before a long row of digits could overflow the int.
            if (value > 9999)
                return false;
        }
        return true;
    };
    return number(h, hour) && number(m, minute);
}

// Leaves blanks at the end alone. ParseStartTime() needs the start trimmed because it recognises a
// weekday by a blank at position 2.
QString leftTrimmed(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i);
}

int daysInMonth(int month, int year)
{
    switch (month) {
    case 2: return year % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

// One path component: no separators, no "..", no control characters.
QString safeFileComponent(const QString& name)
{
    QString out;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32)
            out += u'_';
        else
            out += c;
    }
    // One pass isn't enough, as replacing can leave a new pair: "...." becomes ".." and only then
    // ".".
    while (out.contains(QLatin1String("..")))
        out.replace(QLatin1String(".."), QLatin1String("."));
    out = out.trimmed();
    // Dots at the start go as well, so "../x" ends up as "_x". The result can be empty, which the
    // caller has to handle.
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    return out;
}

}  // namespace

// --- Competition status -----------------------------------------------------

short CZorDoc::GetCompetitionStatus(long compID)
{
    CCompetitionsSet set(this, m_pDB);
    set.m_strFilter = QStringLiteral("ID = %1").arg(compID);
    set.Open();
    // An unknown competition and one without a status both count as 0.
    if (set.IsEOF() || set.IsFieldNull(&set.m_Status))
        return 0;
    return set.m_Status;
}

// Opens a set of its own, so callers can ask this for each record of their loop without losing
// their position.
bool CZorDoc::IsFollowUpCompetition(long compID)
{
    // The loser list is searched for the whole item, so 12 is no follow-up of a list "123;".
    CCompetitionsSet set(this, m_pDB);
    set.m_strFilter = CCompetitionStages::FeederCriteria(compID);
    set.Open();
    return !set.IsEOF();
}

int CZorDoc::GetClassCompetitionStatus(long classID, int compType)
{
    QString criteria = QStringLiteral("ClassID = %1 Or ClassID2 = %1").arg(classID);
    // The brackets are needed because And binds more tightly than Or; without them the type would
    // restrict only the ClassID2 half. A negative type means all types.
    if (compType >= 0)
        criteria = QStringLiteral("(%1) And CompType = %2").arg(criteria, QString::number(compType));
    CCompetitionsSet set(this, m_pDB);
    set.m_strFilter = criteria;
    set.Open();
    int result = COMP_STATUS_NOT_STARTED;
    for (; !set.IsEOF(); set.MoveNext()) {
        // Follow-up competitions don't count, so the class is judged by the competitions that no
        // other one feeds.
        if (IsFollowUpCompetition(set.m_ID))
            continue;
        const short status = set.IsFieldNull(&set.m_Status) ? COMP_STATUS_NOT_STARTED : set.m_Status;
        // One finished competition settles the class at once. A started one is only remembered,
        // since a finished one may still follow in the set.
        if (status == COMP_STATUS_FINISHED)
            return COMP_STATUS_FINISHED;
        if (status == COMP_STATUS_STARTED)
            result = COMP_STATUS_STARTED;
    }
    return result;
}

// The first class with a status other than 0 decides and later classes aren't asked, so this isn't
// the highest status of the tournament.
int CZorDoc::GetCompetitionsStatus()
{
    CClassesSet classes(this, m_pDB);
    classes.Open();
    for (; !classes.IsEOF(); classes.MoveNext())
        if (const int status = GetClassCompetitionStatus(classes.m_ID, -1))
            return status;
    return 0;
}

bool CZorDoc::HasCompetitions()
{
    CCompetitionsSet set(this, m_pDB);
    return set.GetTotalCount() != 0;
}

bool CZorDoc::HasSwissCompetition()
{
    CCompetitionsSet set(this, m_pDB);
    set.m_strFilter = QStringLiteral("PlayMode = %1").arg(PLAY_MODE_SWISS);
    set.Open();
    return !set.IsEOF();
}

// --- Team play systems ------------------------------------------------------

void FillTeamPlaySystemList(CItemList* list, CZorDocument* doc)
{
    if (!list)
        return;
    list->ResetContent();
    // AddString() returns the index of the new entry, and the code is attached to it straight
    // away, before sorting can move it.
    for (const BuiltInName& b : kBuiltInNames)
        list->SetItemData(list->AddString(zor::LoadString(b.textId)), static_cast<unsigned long>(b.code));

    // The user's own systems: "%3d_<name>.tmpls" in the local data folder.
    // The name is all of the title after the code's "_" (the editor lets a
    // name hold "_"); only the first file of a code counts, as for reading.
    CRegistry reg;
    const QString folder = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("ZorLocalPath"));
    if (!folder.isEmpty()) {
        // Sorting by name fixes which file comes first when several carry the same code; the later
        // ones are skipped below.
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.tmpls")}, QDir::Files, QDir::Name);
        QList<int> codes;
        for (const QString& file : files) {
            int code = 0;
            QString name;
            if (!SplitTeamPlaySystemFileName(file, code, name) || codes.contains(code))
                continue;
            codes << code;
            list->SetItemData(list->AddString(name), static_cast<unsigned long>(code));
        }
    }

    // The document's own systems come last and are added only if no entry has their name yet, so a
    // system known from the built-in names or the local files isn't listed twice. Their item data
    // is the record's ID.
    if (doc && doc->GetDatabase()) {
        CTeamPlaySystemsSet systems(doc, doc->GetDatabase());
        systems.Open();
        for (; !systems.IsEOF(); systems.MoveNext())
            if (list->FindStringExact(-1, systems.m_Name.trimmed()) < 0)
                list->SetItemData(list->AddString(systems.m_Name), static_cast<unsigned long>(systems.m_ID));
    }
    list->SortItems();
}

// Counterpart of TeamPlaySystemFileName(). "123_My_Cup.tmpls" has 16 characters; without the code,
// the "_" and the six of the suffix, the name "My_Cup" is left, and the code is 123 if that lies
// in the user range. At least one character of name is required. The outputs are written only on
// success.
bool SplitTeamPlaySystemFileName(const QString& file, int& code, QString& name)
{
    const QString suffix = QStringLiteral(".tmpls");
    constexpr int kCodeWidth = 3;
    if (!file.endsWith(suffix, Qt::CaseInsensitive) || file.size() <= kCodeWidth + 1 + suffix.size() ||
        file.at(kCodeWidth) != QLatin1Char('_'))
        return false;
    bool ok = false;
    // The code field is always three characters wide and may be padded with blanks, which toInt()
    // shouldn't have to judge.
    const int value = file.left(kCodeWidth).trimmed().toInt(&ok);
    if (!ok || value < PLAY_SYSTEM_USER_FIRST || value > PLAY_SYSTEM_USER_LAST)
        return false;
    code = value;
    name = file.mid(kCodeWidth + 1, file.size() - kCodeWidth - 1 - suffix.size());
    return true;
}

// Builds the whole list for each call, including the folder search and the query, so it is costly
// inside a loop. An empty text means the code is unknown, which CheckTeamPlaySystem() relies on.
QString TeamPlaySystemName(CZorDocument* doc, int code)
{
    CItemList list;
    FillTeamPlaySystemList(&list, doc);
    const int index = list.GetIndex(static_cast<unsigned long>(code));
    return index < 0 ? QString() : list.GetText(index);
}

QString CZorDoc::GetTeamPlaySystemName(int code)
{
    return TeamPlaySystemName(this, code);
}

bool CZorDoc::CheckTeamPlaySystem(int code)
{
    if (!GetTeamPlaySystemName(code).isEmpty())
        return true;
    const QString text = zor::FormatString(IDS_BAD_PLAY_SYSTEM, QString::number(code)) + QStringLiteral("\n\n") +
                         zor::LoadString(IDS_PRESS_F1);
    AfxMessageBox(text, MB_OK, IDS_BAD_PLAY_SYSTEM);
    return false;
}

QString TeamPlaySystemFileName(int code, const QString& name)
{
    // Only a three-digit code fits the fixed width by which SplitTeamPlaySystemFileName() finds
    // the "_"; other codes get no file name.
    if (code < 100 || code > 999)
        return QString();
    QString component = safeFileComponent(name);
    if (component.isEmpty())
        component = QStringLiteral("System");
    // Both values go into one arg() call, which fills the places in a single pass; with chained
    // calls a "%2" inside a value could be taken for a place.
    return QStringLiteral("%1_%2.tmpls").arg(QString::number(code).rightJustified(3, QLatin1Char(' ')), component);
}

// --- Start times ------------------------------------------------------------

void CZorDoc::CheckStartTimeFormat()
{
    // A time alone is ambiguous once the tournament ends on another day than it starts, so the
    // format moves to the one with the weekday. The member itself is changed and isn't set back
    // here.
    CTourneySet* set = GetTourneySet();
    if (m_nStartTimeFormat == 3 && hasRecord(set) && !set->IsFieldNull(&set->m_TourneyEndDate) &&
        set->m_TourneyEndDate != set->m_TourneyStartDate)
        m_nStartTimeFormat = 2;
}

QString CZorDoc::FormatStartTime(const COleDateTime& time)
{
    // The value 0.0 stands for "no start time" and is shown as an empty text, like an invalid
    // time.
    if (double(time) == 0.0 || time.GetStatus() != COleDateTime::valid)
        return QString();
    CheckStartTimeFormat();
    if (m_nStartTimeFormat < 0 || m_nStartTimeFormat > 3)
        return QString();
    return time.Format(QString::fromLatin1(kStartTimePatterns[m_nStartTimeFormat]));
}

// Completes the typed text to a full date and time, then parses it. On success the text is
// rewritten in the current format; on failure it stays as typed and the result has the status
// invalid, which is the only sign of an error. Exceptions end the same way.
COleDateTime CZorDoc::ParseStartTime(QString& text, const COleDateTime* reference)
{
    COleDateTime result(0.0);
    try {
        QString s = text;
        CheckStartTimeFormat();
        CTourneySet* set = GetTourneySet();
        COleDateTime start;
        start.SetStatus(COleDateTime::invalid);
        if (hasRecord(set) && !set->IsFieldNull(&set->m_TourneyStartDate))
            start = set->m_TourneyStartDate;
        const bool haveReference = reference && reference->GetStatus() == COleDateTime::valid;
        // The day a typed time belongs to: the reference date, else the start date.
        const COleDateTime day = haveReference ? *reference : start;

        if (m_nStartTimeFormat == 2) {
            const bool startValid = start.GetStatus() == COleDateTime::valid;
            const int startWeekday = startValid ? start.GetDayOfWeek() : -1;
            int weekday = startWeekday;
            s = leftTrimmed(s);
            const qsizetype blank = s.indexOf(u' ');
            // A blank at position 2 means a two-letter weekday was typed. An unknown abbreviation
            // leaves the start date's weekday in place.
            if (blank == 2) {
                static const char* const kDays[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
                for (int d = 0; d < 7; ++d)
                    if (s.left(2).compare(QLatin1String(kDays[d]), Qt::CaseInsensitive) == 0)
                        weekday = d + 1;
            } else if (haveReference) {
                weekday = reference->GetDayOfWeek();
            }
            if (startValid) {
                int year = start.GetYear();
                int month = start.GetMonth();
                // The typed weekday is taken as the first such day from the start date on, with
                // Sunday as 1. For a start on Saturday, 29 June 2024, "Mo" gives 29 + 2 - 7 = 24,
                // plus 7 is 31; June has 30 days, so it becomes 1 July.
                int dayOfMonth = start.GetDay() + weekday - startWeekday;
                if (weekday < startWeekday)
                    dayOfMonth += 7;
                if (dayOfMonth > daysInMonth(month, year)) {
                    dayOfMonth -= daysInMonth(month, year);
                    if (++month > 12) {
                        month = 1;
                        ++year;
                    }
                }
                int hour = 0, minute = 0;
                const QString timeText = blank < 0 ? s : s.mid(blank + 1);
                // If the time can't be read, the text goes to the general parser below unchanged,
                // which may still accept a full date.
                if (readTime(timeText, hour, minute)) {
                    COleDateTime parsed;
                    parsed.SetDateTime(year, month, dayOfMonth, hour, minute, 0);
                    if (parsed.GetStatus() == COleDateTime::valid)
                        s = parsed.Format(QStringLiteral("%d.%m.%Y %H:%M"));
                }
            }
        } else if (m_nStartTimeFormat == 3) {
            int hour = 0, minute = 0;
            // Only the time is typed in this format, so the day has to come from the reference or
            // the start date. Without a valid day the text is parsed as it stands.
            if (day.GetStatus() == COleDateTime::valid && readTime(leftTrimmed(s), hour, minute)) {
                COleDateTime parsed;
                parsed.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute, 0);
                if (parsed.GetStatus() == COleDateTime::valid)
                    s = parsed.Format(QStringLiteral("%d.%m.%Y %H:%M"));
            }
        } else if (!s.contains(u' ') && day.GetStatus() == COleDateTime::valid) {
            // A text without a blank lacks one half. A colon marks a time, which gets the date in
            // front; otherwise a point marks a date, which gets the time of that day behind it.
            // "14:30" for 1 July 2018 becomes "01.07.2018 14:30".
            if (text.contains(u':'))
                s = day.Format(QStringLiteral("%d.%m.%Y ")) + text;
            else if (text.contains(u'.'))
                s = text + day.Format(QStringLiteral(" %H:%M:%S"));
        }

        if (result.ParseDateTime(s) && result.GetStatus() == COleDateTime::valid) {
            text = FormatStartTime(result);
            return result;
        }
    } catch (...) {
        // Anything that goes wrong on the way makes the typed text invalid.
    }
    result.SetStatus(COleDateTime::invalid);
    return result;
}

// --- Fees -------------------------------------------------------------------

QString CZorDoc::GetEntryFeeText(bool youth)
{
    CCompetitionsExSet set(this, m_pDB);
    set.m_strFilter =
        youth ? QStringLiteral("GroupCode = %1 Or GroupCode = %2").arg(QString::number(2), QString::number(3))
              : QStringLiteral("GroupCode <> %1 And GroupCode <> %2").arg(QString::number(2), QString::number(3));
    set.Open();
    QString first;
    for (; !set.IsEOF(); set.MoveNext()) {
        if (set.IsFieldNull(&set.m_EntryFee) || set.m_EntryFee.isEmpty())
            continue;
        // Fees are compared as numbers with two decimals, so "8,5" and "8.50 EUR" count as the
        // same fee. Competitions without a fee, or with one of zero, don't make it variable.
        const QString fee = fixed2(feeValue(set.m_EntryFee));
        if (fee == QLatin1String("0.00"))
            continue;
        if (first.isEmpty())
            first = fee;
        else if (fee != first)
            return zor::LoadString(IDS_FEE_VARIABLE);
    }
    // Reached only if all fees found agree; with none found the fee is 0.
    return zor::FormatFee(first.isEmpty() ? QStringLiteral("0") : first);
}

QString CZorDoc::GetClassEntryFee(long classID, short groupCode, bool feeOnly)
{
    CRegistry reg;
    CTourneySet* config = GetTourneySet();
    const bool youth = isGroupOfYouth(groupCode);
    QString fee;
    // From the class's competitions (none naming a fee: no fee), or else the tournament's fee of the group.
    if (reg.GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("EntryFeeFromClickTT"), 1) != 0) {
        CCompetitionsExSet set(this, m_pDB);
        // A class without a group code counts as group 0, as everywhere else.
        const QString group = groupCode == 0 ? QStringLiteral("(GroupCode = 0 Or GroupCode Is Null)")
                                             : QStringLiteral("GroupCode = %1").arg(groupCode);
        set.m_strFilter = QStringLiteral("(ClassID = %1 Or ClassID2 = %1) And %2").arg(QString::number(classID), group);
        set.m_strSort = QStringLiteral("CompType Asc");
        set.Open();
        // The first usable fee in the order of CompType wins; empty fees and a plain "0" are
        // passed over.
        for (; !set.IsEOF(); set.MoveNext()) {
            if (!set.IsFieldNull(&set.m_EntryFee) && !set.m_EntryFee.trimmed().isEmpty() &&
                set.m_EntryFee != QLatin1String("0")) {
                fee = zor::FormatFee(set.m_EntryFee);
                break;
            }
        }
    } else if (hasRecord(config)) {
        fee = youth ? config->m_EntryFeeYouth : config->m_EntryFeeAdults;
    }
    // The fee keeps its text here, without the late fee; only the sum below needs it as a number.
    if (feeOnly)
        return fee + u' ' + currency();

    const QString late =
        hasRecord(config) ? (youth ? config->m_AddEntryFeeYouth : config->m_AddEntryFeeAdults) : QString();
    // Cents count when either text has a decimal separator, a point as well as a comma.
    if (hasDecimalSeparator(fee) || hasDecimalSeparator(late)) {
        // A fee of "8,50" and a late fee of "2" add up to 10.50 and are shown as "10,50" with the
        // currency. With "8" and "2" the branch below gives "10" without decimals.
        QString sum = fixed2(feeValue(fee) + feeValue(late));
        sum.replace(u'.', u',');
        return sum + u' ' + currency();
    }
    const long whole = long(feeValue(fee)) + long(feeValue(late));
    return QString::number(whole) + u' ' + currency();
}

// --- Records ----------------------------------------------------------------

void CZorDoc::UpdateMultiStartFlags(long classID)
{
    CPersonsSet persons(this, m_pDB);
    // Class 0 means all persons. The comparison set below stays unfiltered in either case, because
    // a namesake may be in another class.
    if (classID != 0)
        persons.m_strFilter = QStringLiteral("ClassID = %1").arg(classID);
    persons.Open();
    CPersonsSet others(this, m_pDB);
    others.Open();
    for (; !persons.IsEOF(); persons.MoveNext()) {
        bool found = false;
        // Name, first name and club must all agree, and the person's own ID is excluded so that
        // nobody matches himself. Without a club there is no match, and the flag becomes 0.
        // CriteriaText prepares the names for use inside the quotes of the criteria.
        if (!persons.IsFieldNull(&persons.m_ClubID)) {
            const QString criteria = QStringLiteral("Name = '%1' And PreName = '%2' And ClubID = %3 And ID <> %4")
                                         .arg(CriteriaText(persons.m_Name), CriteriaText(persons.m_PreName),
                                              QString::number(persons.m_ClubID), QString::number(persons.m_ID));
            found = others.FindFirst(criteria);
        }
        // Writes only when the flag differs or is still null, so unchanged records aren't edited.
        if (bool(persons.m_MultiStart) != found || persons.IsFieldNull(&persons.m_MultiStart)) {
            persons.Edit();
            if (persons.IsEditing()) {
                persons.SetValue(persons.m_MultiStart, found ? 1 : 0);
                persons.Update();
            }
        }
        // With a single class the match may lie outside the filter and would never be visited by
        // the loop, so its flag is set here; FindFirst has left the set on that record. When all
        // persons are run through, each gets the flag on his own turn.
        if (classID != 0 && found && !others.m_MultiStart) {
            others.Edit();
            if (others.IsEditing()) {
                others.SetValue(others.m_MultiStart, 1);
                others.Update();
            }
        }
    }
}

// Appends to the list without clearing it. Only first-stage competitions count, with a missing
// stage taken as the first, and those without an age group are left out.
void CZorDoc::GetCompetitionParams(QList<CompetitionParam>& params)
{
    CCompetitionsSet set(this, m_pDB);
    set.m_strFilter = QStringLiteral("TourneyStage = 1 Or TourneyStage Is Null");
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) {
        if (set.m_AgeGroup.isEmpty())
            continue;
        CompetitionParam p;
        p.AgeGroup = set.m_AgeGroup;
        p.TTRFrom = set.m_TTRFrom;
        p.TTRTo = set.m_TTRTo;
        p.TTRRemarks = set.m_PowerClass;
        static const unsigned kTypes[] = {IDS_SINGLES, IDS_DOUBLES, IDS_MIXED, IDS_TEAM};
        // The type is used directly as an index into kTypes, so the texts must follow the order of
        // the type constants. The range check keeps an unexpected value from reading past the
        // table; the type text then stays unset.
        if (!set.IsFieldNull(&set.m_CompType) && set.m_CompType >= COMP_TYPE_SINGLES &&
            set.m_CompType <= COMP_TYPE_TEAM)
            p.Type = zor::LoadString(kTypes[set.m_CompType]);
        if (!set.IsFieldNull(&set.m_StartDate) && set.m_StartDate.GetStatus() == COleDateTime::valid)
            p.StartDate = set.m_StartDate.Format(QStringLiteral("%Y-%m-%d %H:%M"));
        p.AgeFrom = set.m_AgeFrom;
        p.AgeTo = set.m_AgeTo;
        p.Sex = set.m_Sex;
        p.EntryFee = set.m_EntryFee;
        p.PreliminaryPlayMode = set.m_PrelimPlayMode;
        p.FinalPlayMode = set.m_FinalPlayMode;
        params.append(p);
    }
}

// Fills gaps only: the filter takes competitions whose age group is null or empty, so existing
// entries aren't overwritten.
void CZorDoc::FillCompetitionAgeGroups()
{
    CCompetitionsExSet set(this, m_pDB);
    set.m_strFilter = QStringLiteral("AgeGroup Is Null Or AgeGroup = ''");
    set.Open();
    // The joined set writes the competition's own fields.
    for (; !set.IsEOF(); set.MoveNext()) {
        if (IsFollowUpCompetition(set.m_ID))
            continue;
        set.Edit();
        // If the record couldn't be put into edit mode it is skipped, and the others are still
        // filled.
        if (!set.IsEditing())
            continue;
        // Null fields are passed as 0, so the age group is still worked out from whatever the
        // class does provide.
        set.SetValue(set.m_AgeGroup,
                     CClassGroups::GetAgeGroup(set.m_ClassName, set.IsFieldNull(&set.m_GroupCode) ? 0 : set.m_GroupCode,
                                               set.IsFieldNull(&set.m_Age) ? 0 : set.m_Age,
                                               set.IsFieldNull(&set.m_SexCode) ? 0 : set.m_SexCode,
                                               set.IsFieldNull(&set.m_CompType) ? 0 : set.m_CompType));
        // The limits are copied only when the class has them; a missing one leaves the
        // competition's own text as it is.
        if (!set.IsFieldNull(&set.m_TTRMin))
            set.SetValue(set.m_TTRFrom, QString::number(set.m_TTRMin));
        if (!set.IsFieldNull(&set.m_TTRMax))
            set.SetValue(set.m_TTRTo, QString::number(set.m_TTRMax));
        set.Update();
    }
}
