// The document's tournament data helpers: the options mirror, the tournament's
// names and file names, class groups and limits, class and competition names.
// The rules live in COptionsMirror, CTourneyNames, CClassGroups and
// CClassNames; here the document feeds them its configuration record.

#include "foundation/document/ZorDocument.h"

#include "dao/DaoDefs.h"
#include "foundation/names/ClassGroups.h"
#include "foundation/names/ClassNames.h"
#include "foundation/document/OptionsMirror.h"
#include "foundation/names/TourneyNames.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TourneySet.h"

namespace {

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

template <class T> std::optional<T> fieldValue(const CTourneySet& set, const void* member, T value)
{
    return set.IsFieldNull(member) ? std::nullopt : std::optional<T>(value);
}

// The defined size of a text field of [Configuration].
long fieldSize(const CTourneySet& set, const QString& name)
{
    CDaoFieldInfo info;
    set.GetFieldInfo(name, info);
    return info.m_lSize;
}

}  // namespace

// ---------------------------------------------------------------------------
// Options mirror

int CZorDocument::GetRegardTTRValues() const
{
    return COptionsMirror::GetRegardTTRValues(m_nDocKind);
}

void CZorDocument::SaveOptions(CTourneySet* set)
{
    if (!set)
        set = m_pTourneySet;
    if (!hasRecord(set))
        return;
    TourneyOptions o;
    COptionsMirror::SaveOptions(o, m_nTourneyKind, m_nDocKind);
    set->Edit();
    set->SetValue(set->m_Flags1, o.flags1);
    set->SetValue(set->m_Flags2, o.flags2);
    set->SetValue(set->m_DefaultWO, o.defaultWO);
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

void CZorDocument::ReadOptions(CTourneySet* set)
{
    if (!set)
        set = m_pTourneySet;
    if (!hasRecord(set))
        return;
    const VersionInfo version = GetTourneyFileVersion(set);
    TourneyOptions o;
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
    if (!hasRecord(set)) {
        CTourneyNames::GetTourneyParam(param, m_nTourneyKind, m_nDocKind, nullptr);
        return;
    }
    const CTourneyNames::Texts texts = textsOf(*set);
    CTourneyNames::GetTourneyParam(param, m_nTourneyKind, m_nDocKind, &texts);
}

QString CZorDocument::ConstructTourneyName() const
{
    return hasRecord(m_pTourneySet) ? CTourneyNames::ConstructTourneyName(textsOf(*m_pTourneySet)) : QString();
}

void CZorDocument::SplitTourneyName(QString& first, QString& second) const
{
    CTourneyNames::SplitTourneyName(ConstructTourneyName(), &first, &second);
}

TourneyParam CZorDocument::SplitTourneyName(const QString& name)
{
    return CTourneyNames::SplitTourneyName(name);
}

void CZorDocument::SplitTourneyName(const QString& name, QString* first, QString* second)
{
    CTourneyNames::SplitTourneyName(name, first, second);
}

QString CZorDocument::GetTourneyName(const QString& name) const
{
    if (!name.isNull())
        return CTourneyNames::GetTourneyName(name);
    return CTourneyNames::GetTourneyName(hasRecord(m_pTourneySet) ? m_pTourneySet->m_TourneyName : QString());
}

bool CZorDocument::CompareTourneyIDs(const QString& a, const QString& b, int* hits)
{
    return CTourneyNames::CompareTourneyIDs(a, b, hits);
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

int CZorDocument::CalcTeamTTRValue(long teamId, int players, int women)
{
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
    persons.m_strSort = women != 0 ? QStringLiteral("Sex Desc, TTRValue Desc") : QStringLiteral("TTRValue Desc");
    persons.Open(dbOpenDynaset);
    const QList<CTourneyNames::TeamPlayer> team = read(persons);
    QList<CTourneyNames::TeamPlayer> female;
    if (women > 0) {
        persons.m_strFilter = QString::asprintf("TeamID = %ld And Sex = 0", teamId);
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
    if (m_pTourneySet->IsFieldNull(&m_pTourneySet->m_TourneyStartDate))
        start.SetStatus(COleDateTime::null);
    return CTourneyNames::GetDate(m_pTourneySet->m_TourneyYear, start);
}

int CZorDocument::GetSwitzerRules(int* pTTR)
{
    if (pTTR)
        *pTTR = 1;
    CTourneySet* set = m_pTourneySet;
    if (!hasRecord(set))
        return CTourneyNames::DefaultSwitzerRules(QString());
    if (!set->IsFieldNull(&set->m_SwitzerRules) && set->m_SwitzerRules != 0)
        return int(set->m_SwitzerRules);
    const int rules = CTourneyNames::DefaultSwitzerRules(set->m_TourneyTitle);
    set->Edit();
    set->SetValue(set->m_SwitzerRules, rules);
    set->Update();
    return rules;
}

// ---------------------------------------------------------------------------
// File names stored relative to the tournament file

QString CZorDocument::GetDeviceString(const QString& path)
{
    return CTourneyNames::GetDeviceString(path);
}

QString CZorDocument::GetRelFileName(const QString& path) const
{
    return CTourneyNames::GetRelFileName(path, m_strDBPath);
}

QString CZorDocument::GetFullFileName(const QString& name) const
{
    return CTourneyNames::GetFullFileName(name, m_strDBPath);
}

bool CZorDocument::SetDocFormName(const QString& path, int which)
{
    CTourneySet* set = m_pTourneySet;
    if (!hasRecord(set))
        return false;
    const QString rel = GetRelFileName(path);
    if (rel.size() > fieldSize(*set, QStringLiteral("TourneyDocument")))
        return false;
    set->Edit();
    if (which != 2)
        set->SetValue(set->m_TourneyDocument, rel);
    if (which != 1)
        set->SetValue(set->m_TourneyDocument2, rel);
    set->Update();
    return true;
}

QString CZorDocument::GetDocFormName(int which) const
{
    if (!hasRecord(m_pTourneySet))
        return QString();
    const QString& stored = which == 2 ? m_pTourneySet->m_TourneyDocument2 : m_pTourneySet->m_TourneyDocument;
    return stored.isEmpty() ? QString() : GetFullFileName(stored);
}

bool CZorDocument::SetFeeFormName(const QString& path, bool second)
{
    CTourneySet* set = m_pTourneySet;
    if (!hasRecord(set))
        return false;
    const QString rel = GetRelFileName(path);
    if (rel.size() > fieldSize(*set, QStringLiteral("EntryFeeFormFile")))
        return false;
    set->Edit();
    set->SetValue(second ? set->m_EntryFeeFormFile2 : set->m_EntryFeeFormFile, rel);
    set->Update();
    return true;
}

QString CZorDocument::GetFeeFormName(bool second) const
{
    if (!hasRecord(m_pTourneySet))
        return QString();
    const QString& stored = second ? m_pTourneySet->m_EntryFeeFormFile2 : m_pTourneySet->m_EntryFeeFormFile;
    return stored.isEmpty() ? QString() : GetFullFileName(stored);
}

bool CZorDocument::SetQTTRListName(const QString& path)
{
    CTourneySet* set = m_pTourneySet;
    if (!hasRecord(set))
        return false;
    const QString rel = GetRelFileName(path);
    if (rel.size() > fieldSize(*set, QStringLiteral("QTTRListFile")))
        return false;
    set->Edit();
    set->SetValue(set->m_QTTRListFile, rel);
    set->Update();
    return true;
}

QString CZorDocument::GetQTTRListName() const
{
    if (!hasRecord(m_pTourneySet) || m_pTourneySet->m_QTTRListFile.isEmpty())
        return QString();
    return GetFullFileName(m_pTourneySet->m_QTTRListFile);
}

// ---------------------------------------------------------------------------
// Class groups and limits

int CZorDocument::BuildGroup(const QString& name, int& group) const
{
    return CClassGroups::BuildGroup(name, group, m_nDocKind);
}

int CZorDocument::GetStage(const QString& name, int group, int* age)
{
    return CClassGroups::GetStage(name, group, age);
}

int CZorDocument::BuildGroupAndStage(const QString& name, int& group, int& stage, int* age) const
{
    return CClassGroups::BuildGroupAndStage(name, group, stage, age, m_nDocKind);
}

QString CZorDocument::GetAgeGroup(const QString& name, short group, short age, short sex, int type)
{
    return CClassGroups::GetAgeGroup(name, group, age, sex, type);
}

void CZorDocument::SetAgeLimits(const QString& name, int group, COleDateTime& lower, COleDateTime& upper) const
{
    CClassGroups::SetAgeLimits(name, group, GetDate(), lower, upper);
}

void CZorDocument::SetAgeLimits(const QString& name, int group, QString& lower, QString& upper) const
{
    CClassGroups::SetAgeLimits(name, group, GetDate(), lower, upper);
}

void CZorDocument::SetTTRLimits(const QString& name, QString& min, QString& max)
{
    CClassGroups::SetTTRLimits(name, min, max);
}

// ---------------------------------------------------------------------------
// Class and competition names

QString CZorDocument::GetTTClassName(const QString& name)
{
    return CClassNames::GetTTClassName(name);
}

QString CZorDocument::GetTTClassName(const QString& ageGroup, const QString& window)
{
    return CClassNames::GetTTClassName(ageGroup, window);
}

QString CZorDocument::GetTTClassName(const QString& ageGroup, const QString& typeWord, const QString& description,
                                     const QString& ttrMin, const QString& ttrMax)
{
    return CClassNames::GetTTClassName(ageGroup, typeWord, description, ttrMin, ttrMax);
}

QString CZorDocument::GetCompetitionName(const QString& ageGroup, const QString& typeWord, const QString& description,
                                         const QString& ttrMin, const QString& ttrMax)
{
    return CClassNames::GetCompetitionName(ageGroup, typeWord, description, ttrMin, ttrMax);
}

QString CZorDocument::GetPowerClass(const QString& name, int type)
{
    return CClassNames::GetPowerClass(name, type);
}
