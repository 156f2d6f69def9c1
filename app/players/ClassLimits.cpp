/*
 * Judges a TTR value or birth date against the limits stored with a class and turns a misfit into
 * a message and a result code. ReadClassLimits loads the limits, the Judge functions decide
 * without touching data or user, and CClassLimitChecks joins the two and asks. The checks by
 * person id fetch the stored value first, those for cells parse the typed text; both end in the
 * same two AgainstClass methods. A yes to ignoring the age limit stays in the object and lets
 * later birth dates past the upper limit.
 */
#include "players/ClassLimits.h"
#include "players/PlayerCells.h"

#include "players/PlayersSettings.h"

#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/playerdata.h"

#include <QDate>

namespace players {

CheckOptions ReadCheckOptions(bool mini)
{
    const PlayersSettings s = ReadPlayersSettings(mini);
    CRegistry reg;
    const QString section = QString::fromLatin1(kSection);
    CheckOptions o;
    o.checkTTR = s.checkTTR;
    o.checkBirth = s.checkBirthYear;
    o.fullBirthDates = s.showBirthDate;
    // Both switches count as on when the registry holds no value.
    o.ignoreLowerTTR = reg.GetProfileInt(section, QStringLiteral("IgnoreLowerTTR"), 1) != 0;
    o.allowYouth = reg.GetProfileInt(section, QStringLiteral("AllowYouth"), 1) != 0;
    return o;
}

void StoreIgnoreLowerTTR(CZorDoc* doc, bool ignore)
{
    CRegistry reg;
    reg.WriteProfileInt(QString::fromLatin1(kSection), QStringLiteral("IgnoreLowerTTR"), ignore ? 1 : 0);
    // The registry is written in any case; the tournament's copy follows only when its set is open
    // and stands on a row.
    CTourneySet* t = doc ? doc->GetTourneySet() : nullptr;
    if (!t || !t->IsOpen() || t->IsEOF())
        return;
    // A null field counts as 0, and only the one bit moves: flags 0x13 become 0x03 when switched
    // off and 0x13 again when switched on.
    const long flags = t->IsFieldNull(&t->m_Flags1) ? 0 : t->m_Flags1;
    t->Edit();
    t->SetValue(t->m_Flags1, ignore ? (flags | kFlags1IgnoreLowerTTR) : (flags & ~kFlags1IgnoreLowerTTR));
    t->Update();
}

bool YouthAllowedIn(short groupCode)
{
    return groupCode != kGroupSeniorsA && groupCode != kGroupSeniorsB && groupCode != kGroupMinisA &&
           groupCode != kGroupMinisB;
}

Fit JudgeTTR(int value, const ClassLimits& limits, bool ignoreLower)
{
    // Both bounds are inclusive and a missing one is open. With 1200 to 1500, 1100 is too low,
    // 1500 fits and 1501 is too high; with ignoreLower, 1100 fits as well.
    const bool lowerMet = ignoreLower || !limits.ttrMin || value >= *limits.ttrMin;
    if (!lowerMet)
        return Fit::TooLow;
    return limits.ttrMax && value > *limits.ttrMax ? Fit::TooHigh : Fit::Fits;
}

Fit JudgeBirth(const COleDateTime& birth, const ClassLimits& limits, bool allowYouth, bool ignoreAgeLimit)
{
    // The earliest date comes first because neither switch excuses being too old. allowYouth then
    // waives the latest date except in the senior and mini groups, and ignoreAgeLimit waives it in
    // all groups. Born in 2012 with a latest date in 2010, a player fits group 1 when youth is
    // allowed but is too young for group 4.
    if (limits.lowerDate && birth < *limits.lowerDate)
        return Fit::TooOld;
    if (allowYouth && YouthAllowedIn(limits.groupCode))
        return Fit::Fits;
    if (limits.upperDate && !ignoreAgeLimit && birth > *limits.upperDate)
        return Fit::TooYoung;
    return Fit::Fits;
}

ClassLimits ReadClassLimits(CZorDocument* doc, long classID)
{
    ClassLimits l;
    // Without a document, a real id or a row, found stays false, which the checks take as nothing
    // to compare.
    if (!doc || classID <= 0)
        return l;
    CClassesSet c(doc, doc->GetDatabase());
    c.m_strFilter = QStringLiteral("ID = %1").arg(classID);
    c.Open();
    if (c.IsEOF())
        return l;
    l.found = true;
    l.id = classID;
    l.name = c.m_Name;
    l.groupCode = c.IsFieldNull(&c.m_GroupCode) ? 0 : c.m_GroupCode;
    if (!c.IsFieldNull(&c.m_TTRMin))
        l.ttrMin = c.m_TTRMin;
    if (!c.IsFieldNull(&c.m_TTRMax))
        l.ttrMax = c.m_TTRMax;
    // A null or invalid date leaves that side without a limit.
    if (!c.IsFieldNull(&c.m_LowerDate) && c.m_LowerDate.GetStatus() == COleDateTime::valid)
        l.lowerDate = c.m_LowerDate;
    if (!c.IsFieldNull(&c.m_UpperDate) && c.m_UpperDate.GetStatus() == COleDateTime::valid)
        l.upperDate = c.m_UpperDate;
    return l;
}

}  // namespace players

using namespace players;

namespace {

QString limitMessage(unsigned withPerson, unsigned without, const PersonText* person, const QString& className)
{
    if (!person)
        return zor::LoadString(without);
    // The four texts go in with a single arg call, so a "%1" inside a name is not taken for a
    // placeholder.
    return zor::LoadString(withPerson).arg(person->name, person->preName, person->club, className);
}

}  // namespace

int CClassLimitChecks::CheckTTRAgainstClass(int value, long classID, const PersonText* person, unsigned style)
{
    if (!m_options.checkTTR)
        return kCheckFits;
    const ClassLimits limits = ReadClassLimits(m_pDoc, classID);
    if (!limits.found)
        return kCheckFits;
    const Fit fit = JudgeTTR(value, limits, m_options.ignoreLowerTTR);
    if (fit == Fit::Fits)
        return kCheckFits;
    const QString text = fit == Fit::TooHigh
                             ? limitMessage(IDS_PD_TTR_TOO_HIGH, IDS_PD_TTR_TOO_HIGH_ANY, person, limits.name)
                             : limitMessage(IDS_PD_TTR_TOO_LOW, IDS_PD_TTR_TOO_LOW_ANY, person, limits.name);
    // Confirmed means the value still does not fit but the user did not cancel. Callers that must
    // refuse a misfit therefore compare with kCheckFits.
    return AfxMessageBox(text, style | MB_ICONEXCLAMATION) == IDCANCEL ? kCheckCancelled : kCheckConfirmed;
}

int CClassLimitChecks::CheckBirthAgainstClass(const COleDateTime& birth, long classID, const PersonText* person,
                                              unsigned style)
{
    if (!m_options.checkBirth)
        return kCheckFits;
    const ClassLimits limits = ReadClassLimits(m_pDoc, classID);
    if (!limits.found)
        return kCheckFits;
    const Fit fit = JudgeBirth(birth, limits, m_options.allowYouth, m_bIgnoreAgeLimit);
    if (fit == Fit::Fits)
        return kCheckFits;
    // Too old, and too young for seniors, are plain messages with the caller's buttons; only the
    // remaining groups get the offer to ignore the limit.
    if (fit == Fit::TooOld) {
        const QString text = limitMessage(IDS_PD_TOO_OLD, IDS_PD_TOO_OLD_ANY, person, limits.name);
        return AfxMessageBox(text, style | MB_ICONEXCLAMATION) == IDCANCEL ? kCheckCancelled : kCheckConfirmed;
    }
    QString text = limitMessage(IDS_PD_TOO_YOUNG, IDS_PD_TOO_YOUNG_ANY, person, limits.name);
    const bool seniors = limits.groupCode == kGroupSeniorsA || limits.groupCode == kGroupSeniorsB;
    if (seniors)
        return AfxMessageBox(text, style | MB_ICONEXCLAMATION) == IDCANCEL ? kCheckCancelled : kCheckConfirmed;
    // Elsewhere the age limit may be ignored for the rest of the edit.
    text += QStringLiteral("\n\n") + zor::LoadString(IDS_PD_IGNORE_AGE_LIMIT);
    // The question needs Yes and No, so the caller's button bits are masked out before the new
    // ones go in. Cancel is kept only if the caller offered it: MB_OKCANCEL becomes yes, no,
    // cancel, and MB_OK becomes yes, no.
    const unsigned buttons = (style & MB_TYPEMASK) == MB_OKCANCEL ? MB_YESNOCANCEL : MB_YESNO;
    const int answer = AfxMessageBox(text, (style & ~MB_TYPEMASK) | buttons | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return kCheckCancelled;
    if (answer != IDYES)
        return kCheckConfirmed;
    // Yes counts as fitting, so a cell check accepts the value, while No above yields confirmed
    // and the cell is refused.
    m_bIgnoreAgeLimit = true;
    return kCheckFits;
}

namespace {

// The person's row and the text its messages name; false when it is gone.
bool openLimitPerson(CZorDoc* doc, CPersonsSet& p, long personID, PersonText& who)
{
    p.m_strFilter = QStringLiteral("ID = %1").arg(personID);
    p.Open();
    if (p.IsEOF())
        return false;
    who = PersonText{p.m_Name, p.IsFieldNull(&p.m_PreName) ? QString() : p.m_PreName, QString()};
    // Without a club the text stays empty and no lookup is made.
    if (!p.IsFieldNull(&p.m_ClubID) && p.m_ClubID > 0) {
        CClubsSet c(doc, doc->GetDatabase());
        who.club = c.FindName(p.m_ClubID);
    }
    return true;
}

}  // namespace

int CClassLimitChecks::CheckPersonTTR(long personID, long classID)
{
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    PersonText who;
    // A person who is gone or has no stored value gives nothing to compare, so the check passes
    // silently.
    if (!openLimitPerson(m_pDoc, p, personID, who) || p.IsFieldNull(&p.m_TTRValue))
        return kCheckFits;
    return CheckTTRAgainstClass(p.m_TTRValue, classID, &who, MB_OKCANCEL);
}

int CClassLimitChecks::CheckPersonBirth(long personID, long classID)
{
    CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
    PersonText who;
    if (!openLimitPerson(m_pDoc, p, personID, who) || p.IsFieldNull(&p.m_BirthDate))
        return kCheckFits;
    return CheckBirthAgainstClass(p.m_BirthDate, classID, &who, MB_OKCANCEL);
}

bool CClassLimitChecks::TTRCellFits(const QString& text, long classID)
{
    const std::optional<int> value = players::CellNumber(text.trimmed());
    if (!value || classID <= 0)
        return true;
    // The message has only OK, and its confirmed result counts as a misfit here.
    return CheckTTRAgainstClass(*value, classID, nullptr, MB_OK) == kCheckFits;
}

bool CClassLimitChecks::BirthCellFits(const QString& text, bool fullDates, long classID)
{
    const players::CellCheck cell = players::CheckBirth(text, fullDates);
    if (!cell.ok || cell.text.isEmpty() || classID <= 0)
        return true;
    // A year alone stands for 1 January: "1975" is compared as 1.1.1975. A text that gives no
    // valid date passes, as there is nothing to compare.
    QDate date = fullDates ? QDate::fromString(cell.text, QStringLiteral("d.M.yyyy")) : QDate(cell.text.toInt(), 1, 1);
    if (!date.isValid())
        return true;
    return CheckBirthAgainstClass(COleDateTime(date.year(), date.month(), date.day(), 0, 0, 0), classID, nullptr,
                                  MB_OK) == kCheckFits;
}
