// The document's tournament data helpers: the options mirror, the tournament's
// names, class groups and limits. The rules live in COptionsMirror,
// CTourneyNames and CClassGroups; here the document feeds them its
// configuration record.

#include "foundation/document/ZorDocument.h"

#include "dao/DaoDefs.h"
#include "foundation/names/ClassGroups.h"
#include "foundation/document/OptionsMirror.h"
#include "foundation/names/TourneyNames.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TourneySet.h"

namespace {

// A record is usable only when the set is open and stands on a row, so a null pointer and an empty
// set both give false. The methods that use the tournament set ask this before they touch a field,
// and otherwise do nothing or fall back to a default.
bool hasRecord(const CTourneySet* set)
{
    return set && set->IsOpen() && !set->IsBOF() && !set->IsEOF();
}

CTourneyNames::Texts textsOf(const CTourneySet& set)
{
    CTourneyNames::Texts t;
    t.title = set.m_TourneyTitle;
    t.subtitle = set.m_TourneySubTitle;
    t.city = set.m_TourneyCity;
    t.year = set.m_TourneyYear;
    t.ageClasses = set.m_TourneyAgeClasses;
    t.zipCode = set.m_TourneyZipCode;
    t.street = set.m_TourneyStreet;
    t.locationName = set.m_TourneyLocationName;
    t.organizerClub = set.m_OrganizerClubName;
    return t;
}

// Turns a database null into an empty optional, so that a value never stored can be told from a
// stored 0. The set finds the field by its address, so member must point to the field of this very
// set, not to a copy, and value must come from the same field.
template <class T> std::optional<T> fieldValue(const CTourneySet& set, const void* member, T value)
{
    return set.IsFieldNull(member) ? std::nullopt : std::optional<T>(value);
}

}  // namespace

// ---------------------------------------------------------------------------
// Options mirror

int CZorDocument::GetRegardTTRValues() const
{
    return COptionsMirror::GetRegardTTRValues(m_nDocKind);
}

// COptionsMirror fills the structure first, then a single Edit and Update pair carries it into the
// current record. A null set means the document's own; without a current record nothing is saved
// and the caller is not told.
void CZorDocument::SaveOptions(CTourneySet* set)
{
    if (!set)
        set = m_pTourneySet;
    if (!hasRecord(set))
        return;
    TourneyOptions o;
    COptionsMirror::SaveOptions(o, m_nTourneyKind, m_nDocKind);
    // A DAO recordset takes field changes only between Edit and Update, and moving away before
    // Update would drop them.
    set->Edit();
    set->SetValue(set->m_Flags1, o.flags1);
    set->SetValue(set->m_Flags2, o.flags2);
    set->SetValue(set->m_DefaultWO, o.defaultWO);
    // From here on the optionals are dereferenced without a test, which relies on
    // COptionsMirror::SaveOptions having set each of them. An empty optional is meant for reading
    // only; a new option of this kind must be filled there before it is written here.
    set->SetValue(set->m_ColorWaitingListPlayer, *o.colorWaitingListPlayer);
    set->SetValue(set->m_ColorWaitingListType, *o.colorWaitingListType);
    set->SetValue(set->m_ShowGamesLimit, *o.showGamesLimit);
    set->SetValue(set->m_WinChanceDegree, *o.winChanceDegree);
    set->SetValue(set->m_ColorNotCallable, *o.colorNotCallable);
    set->SetValue(set->m_ColorSameClubs, *o.colorSameClubs);
    set->SetValue(set->m_ColorNotValued, *o.colorNotValued);
    set->SetValue(set->m_BackupTimeIntval, *o.backupTimeIntval);
    set->SetValue(set->m_MaxBackupCnt, *o.maxBackupCnt);
    set->Update();
}

// The way back from SaveOptions: the record goes into the structure, and COptionsMirror takes it
// over together with the version of the file it came from.
void CZorDocument::ReadOptions(CTourneySet* set)
{
    if (!set)
        set = m_pTourneySet;
    if (!hasRecord(set))
        return;
    const VersionInfo version = GetTourneyFileVersion(set);
    TourneyOptions o;
    // A null flags column counts as 0, that is, no bit set. The optional fields further down keep
    // null apart from 0 instead.
    o.flags1 = set->IsFieldNull(&set->m_Flags1) ? 0 : qint32(set->m_Flags1);
    o.flags2 = set->IsFieldNull(&set->m_Flags2) ? 0 : qint32(set->m_Flags2);
    o.defaultWO = set->m_DefaultWO;
    o.colorWaitingListPlayer = fieldValue(*set, &set->m_ColorWaitingListPlayer, qint32(set->m_ColorWaitingListPlayer));
    o.colorWaitingListType = fieldValue(*set, &set->m_ColorWaitingListType, qint32(set->m_ColorWaitingListType));
    o.showGamesLimit = fieldValue(*set, &set->m_ShowGamesLimit, qint16(set->m_ShowGamesLimit));
    o.winChanceDegree = fieldValue(*set, &set->m_WinChanceDegree, qint16(set->m_WinChanceDegree));
    o.colorNotCallable = fieldValue(*set, &set->m_ColorNotCallable, qint32(set->m_ColorNotCallable));
    o.colorSameClubs = fieldValue(*set, &set->m_ColorSameClubs, qint32(set->m_ColorSameClubs));
    o.colorNotValued = fieldValue(*set, &set->m_ColorNotValued, qint32(set->m_ColorNotValued));
    o.backupTimeIntval = fieldValue(*set, &set->m_BackupTimeIntval, qint16(set->m_BackupTimeIntval));
    o.maxBackupCnt = fieldValue(*set, &set->m_MaxBackupCnt, qint16(set->m_MaxBackupCnt));
    COptionsMirror::ReadOptions(o, version.major, version.minor, version.build, m_nTourneyKind, m_nDocKind);
}

// ---------------------------------------------------------------------------
// The tournament's names

void CZorDocument::GetTourneyParam(TourneyParam& param, CTourneySet* set) const
{
    if (!set)
        set = m_pTourneySet;
    // The names are requested even without a record. The null pointer in place of the texts leaves
    // it to CTourneyNames what param then holds.
    if (!hasRecord(set)) {
        CTourneyNames::GetTourneyParam(param, m_nTourneyKind, m_nDocKind, nullptr);
        return;
    }
    const CTourneyNames::Texts texts = textsOf(*set);
    CTourneyNames::GetTourneyParam(param, m_nTourneyKind, m_nDocKind, &texts);
}

QString CZorDocument::ConstructTourneyName() const
{
    // Without a current record this is a null string, which SplitTourneyName passes on like any
    // other name.
    return hasRecord(m_pTourneySet) ? CTourneyNames::ConstructTourneyName(textsOf(*m_pTourneySet)) : QString();
}

void CZorDocument::SplitTourneyName(QString& first, QString& second) const
{
    CTourneyNames::SplitTourneyName(ConstructTourneyName(), &first, &second);
}

QString CZorDocument::GetTourneyName(const QString& name) const
{
    // Only a null name asks for the stored one. An empty but non-null string is taken as given, so
    // QString() and QString("") draw on different sources here.
    if (!name.isNull())
        return CTourneyNames::GetTourneyName(name);
    return CTourneyNames::GetTourneyName(hasRecord(m_pTourneySet) ? m_pTourneySet->m_TourneyName : QString());
}

int CZorDocument::GetMiniChampLevel() const
{
    return hasRecord(m_pTourneySet) ? CTourneyNames::GetMiniChampLevel(m_nDocKind, m_pTourneySet->m_TourneySubTitle)
                                    : 0;
}

QString CZorDocument::GetMiniChampLevelString() const
{
    return hasRecord(m_pTourneySet)
               ? CTourneyNames::GetMiniChampLevelString(m_nDocKind, m_pTourneySet->m_TourneySubTitle)
               : QString();
}

// Reads the team's players from the database, strongest first, and leaves the choice and the sum
// to SumTeamTTR. The separate list of women is filled only when women is above 0; a negative
// number still sorts by sex but leaves that list empty.
int CZorDocument::CalcTeamTTRValue(long teamId, int players, int women)
{
    // Runs from the current row to the end and so leaves the set at EOF. A player without a stored
    // value keeps the default of TeamPlayer::ttr.
    auto read = [](CPersonsSet& persons) {
        QList<CTourneyNames::TeamPlayer> list;
        for (; !persons.IsEOF(); persons.MoveNext()) {
            CTourneyNames::TeamPlayer p;
            p.id = persons.m_ID;
            if (!persons.IsFieldNull(&persons.m_TTRValue))
                p.ttr = persons.m_TTRValue;
            list << p;
        }
        return list;
    };
    CPersonsSet persons(this, m_pDB);
    persons.m_strFilter = QString::asprintf("TeamID = %ld", teamId);
    // Women are the rows with Sex 0, as the second filter shows, so the descending order puts them
    // after the rows with a higher Sex. Within each sex the highest value comes first.
    persons.m_strSort = women != 0 ? QStringLiteral("Sex Desc, TTRValue Desc") : QStringLiteral("TTRValue Desc");
    persons.Open(dbOpenDynaset);
    const QList<CTourneyNames::TeamPlayer> team = read(persons);
    QList<CTourneyNames::TeamPlayer> female;
    if (women > 0) {
        persons.m_strFilter = QString::asprintf("TeamID = %ld And Sex = 0", teamId);
        // Requery applies the new filter to the open set and returns to its first row; without it
        // the second read would start at EOF and find nobody.
        persons.Requery();
        female = read(persons);
    }
    persons.Close();
    return CTourneyNames::SumTeamTTR(team, female, players, women);
}

COleDateTime CZorDocument::GetDate() const
{
    if (!hasRecord(m_pTourneySet))
        return COleDateTime::GetCurrentTime();
    COleDateTime start = m_pTourneySet->m_TourneyStartDate;
    // Whether the column is null is known to the set, so it is marked on the copied date before
    // CTourneyNames::GetDate decides between year and start date.
    if (m_pTourneySet->IsFieldNull(&m_pTourneySet->m_TourneyStartDate))
        start.SetStatus(COleDateTime::null);
    return CTourneyNames::GetDate(m_pTourneySet->m_TourneyYear, start);
}

// Returns the stored rules or, when the field is null or 0, the default for the title, which is
// then written into the record. A call may therefore change the database, and once a default other
// than 0 is stored, a later change of title no longer affects the result. Where nothing may be
// written, use SwitzerRulesAsStored. The value behind pTTR becomes 1 on every path.
int CZorDocument::GetSwitzerRules(int* pTTR)
{
    if (pTTR)
        *pTTR = 1;
    CTourneySet* set = m_pTourneySet;
    if (!hasRecord(set))
        return CTourneyNames::DefaultSwitzerRules(QString());
    if (!set->IsFieldNull(&set->m_SwitzerRules) && set->m_SwitzerRules != 0)
        return int(set->m_SwitzerRules);
    const int rules = SwitzerRulesAsStored();
    set->Edit();
    set->SetValue(set->m_SwitzerRules, rules);
    set->Update();
    return rules;
}

// Gives the same answer as GetSwitzerRules but leaves the record alone, so a default is worked out
// anew from the title on each call.
int CZorDocument::SwitzerRulesAsStored() const
{
    const CTourneySet* set = m_pTourneySet;
    if (!hasRecord(set))
        return CTourneyNames::DefaultSwitzerRules(QString());
    if (!set->IsFieldNull(&set->m_SwitzerRules) && set->m_SwitzerRules != 0)
        return int(set->m_SwitzerRules);
    return CTourneyNames::DefaultSwitzerRules(set->m_TourneyTitle);
}

// ---------------------------------------------------------------------------
// Class groups and limits

int CZorDocument::BuildGroup(const QString& name, int& group) const
{
    return CClassGroups::BuildGroup(name, group, m_nDocKind);
}

int CZorDocument::BuildGroupAndStage(const QString& name, int& group, int& stage, int* age) const
{
    return CClassGroups::BuildGroupAndStage(name, group, stage, age, m_nDocKind);
}

void CZorDocument::SetAgeLimits(const QString& name, int group, COleDateTime& lower, COleDateTime& upper) const
{
    // The limits are reckoned from GetDate, so without a current record they depend on the day of
    // the call. The overload with text outputs uses the same date.
    CClassGroups::SetAgeLimits(name, group, GetDate(), lower, upper);
}

void CZorDocument::SetAgeLimits(const QString& name, int group, QString& lower, QString& upper) const
{
    CClassGroups::SetAgeLimits(name, group, GetDate(), lower, upper);
}
