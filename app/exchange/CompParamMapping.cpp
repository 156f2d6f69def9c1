#include "exchange/CompParamMapping.h"

#include "exchange/ExchangeHost.h"
#include "exchange/XmlReadingSupport.h"
#include "exchange/XmlVocabulary.h"

#include "dao/DaoTransaction.h"
#include "dao/JetSql.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsExSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "strings/StringUtil.h"
#include "stringids/compview.h"
#include "foundation/names/ClassNames.h"

#include <QDateTime>
#include <QHash>

namespace {

const QString kMixedMark = QStringLiteral("(Mixed)");

QString Quoted(const QString& text)
{
    return zor::dao::CriteriaText(text);
}

QString SexWord(unsigned id)
{
    return zor::LoadString(id);
}

// The flag of a class that says it holds a competition of the type.
int& TypeFlag(CClassesSet& k, int type)
{
    return type == COMP_TYPE_DOUBLES ? k.m_DoubleCompetition
                                     : (type == COMP_TYPE_MIXED ? k.m_MixedCompetition : k.m_SingleCompetition);
}

QString PlaysClause(int type)
{
    switch (type) {
    case COMP_TYPE_DOUBLES: return QStringLiteral(" And PlaysDouble = Yes");
    case COMP_TYPE_MIXED: return QStringLiteral(" And PlaysMixed = Yes");
    default: return QStringLiteral(" And PlaysSingle = Yes");
    }
}

void SetShortOrNull(CClassesSet& k, short& field, const QString& text)
{
    if (text.isEmpty())
        k.SetFieldNull(&field);
    else
        k.SetValue(field, short(zor::LeadingNumber(text)));
}

// Group, stage, age and the birth window of a class from its name.
void SetClassCodes(CZorDocument* doc, CClassesSet& k, const QString& name)
{
    const zor::XmlClassCodes codes = zor::ClassCodesOfName(doc, name);
    zor::WriteClassCodes(k, codes);
    COleDateTime lower;
    COleDateTime upper;
    doc->SetAgeLimits(name, codes.group, lower, upper);
    zor::WriteClassBirthWindow(k, lower, upper);
}

}  // namespace

CCompParamMapping::CCompParamMapping(CZorDocument* doc, long compId, const QList<CompetitionParam>& params)
    : m_pDoc(doc), m_compId(compId), m_params(params)
{}

QString CCompParamMapping::FirstWord(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank > 0 ? text.left(blank) : text;
}

QString CCompParamMapping::DisplayedAgeGroup(const QString& ageGroup)
{
    if (!ageGroup.contains(kMixedMark))
        return ageGroup;
    QString word;
    if (ageGroup.contains(u"Senioren"))
        word = zor::LoadString(IDS_COMPVIEW_SENIORS_MIXED);
    else if (ageGroup.contains(u"Junioren"))
        word = zor::LoadString(IDS_COMPVIEW_JUNIORS_MIXED);
    else
        return ageGroup;
    const qsizetype blank = ageGroup.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return word;
    QString rest = ageGroup.mid(blank);
    const qsizetype mark = rest.indexOf(QStringLiteral(" ") + kMixedMark);
    if (mark >= 0)
        rest.truncate(mark);
    return word + rest;
}

QString CCompParamMapping::GermanStartTime(const QString& t)
{
    if (t.size() < 16)
        return t.isEmpty() ? QString() : t;
    return t.mid(8, 2) + u'.' + t.mid(5, 2) + u'.' + t.left(4) + u' ' + t.mid(11, 2) + u':' + t.mid(14, 2);
}

QString CCompParamMapping::TtrSuffix(const QString& from, const QString& to)
{
    if (!from.isEmpty() && !to.isEmpty())
        return u'[' + from + QStringLiteral(" - ") + to + u']';
    if (!from.isEmpty())
        return u'[' + from + QStringLiteral(" - max]");
    if (!to.isEmpty())
        return QStringLiteral("[0 - ") + to + u']';
    return QString();
}

QPair<QString, QString> CCompParamMapping::MixedAgeGroups(const QString& a)
{
    QString a0 = a;
    QString a1 = a;
    const QString mixedTail = QStringLiteral(" ") + kMixedMark;
    if (a.contains(u"Damen/Herren")) {
        a0.replace(QStringLiteral("Damen/Herren"), QStringLiteral("Herren"));
        a1.replace(QStringLiteral("Damen/Herren"), QStringLiteral("Damen"));
    } else if (a.contains(u"Jugend")) {
        a0.replace(QStringLiteral("Jugend"), QStringLiteral("Jungen"));
        a1.replace(QStringLiteral("Jugend"), QStringLiteral("Mädchen"));
    } else if (a.contains(u"Senioren")) {
        a0.remove(mixedTail);
        a1.remove(mixedTail);
        a1.replace(QStringLiteral("Senioren"), QStringLiteral("Seniorinnen"));
    } else if (a.contains(u"Junioren")) {
        a0.remove(mixedTail);
        a1.remove(mixedTail);
        a1.replace(QStringLiteral("Junioren"), QStringLiteral("Juniorinnen"));
    } else if (a.contains(u"Unter 22")) {
        a0.replace(QStringLiteral("Mixed"), QStringLiteral("männlich"));
        a1.replace(QStringLiteral("Mixed"), QStringLiteral("weiblich"));
    }
    return {a0, a1};
}

QString CCompParamMapping::playsFilter() const
{
    const QString classes = m_type == COMP_TYPE_MIXED
                                ? QStringLiteral("(ClassID = %1 Or ClassID = %2)")
                                      .arg(QString::number(m_classIds[0]), QString::number(m_classIds[1]))
                                : QStringLiteral("ClassID = %1").arg(m_classIds[0]);
    // Team members play in their teams, not by a kind of play.
    return m_type == COMP_TYPE_TEAM ? classes : classes + PlaysClause(m_type);
}

bool CCompParamMapping::Load()
{
    CCompetitionsExSet c(m_pDoc, m_pDoc->GetDatabase());
    c.m_strFilter = QStringLiteral("ID = %1").arg(m_compId);
    c.Open();
    if (c.IsEOF())
        return false;
    m_commonName = c.m_CommonName;
    m_sex = c.IsFieldNull(&c.m_Sex) ? QString() : c.m_Sex;
    m_type = c.IsFieldNull(&c.m_CompType) ? short(COMP_TYPE_SINGLES) : c.m_CompType;
    m_classIds[0] = c.IsFieldNull(&c.m_ClassID) ? 0 : c.m_ClassID;
    m_classIds[1] = c.IsFieldNull(&c.m_ClassID2) ? 0 : c.m_ClassID2;
    m_groupCode = c.IsFieldNull(&c.m_GroupCode) ? short(-1) : c.m_GroupCode;
    m_sexCode = c.IsFieldNull(&c.m_SexCode) ? short(0) : c.m_SexCode;
    const auto text = [&c](const QString& field, const void* member) {
        return c.IsFieldNull(member) ? QString() : field;
    };
    m_programRow = {m_commonName,
                    text(c.m_AgeGroup, &c.m_AgeGroup),
                    text(c.m_PowerClass, &c.m_PowerClass),
                    text(c.m_TTRFrom, &c.m_TTRFrom),
                    text(c.m_TTRTo, &c.m_TTRTo),
                    m_sex,
                    c.IsFieldNull(&c.m_StartDate) ? QString() : c.m_StartDate.Format(QStringLiteral("%d.%m.%Y %H:%M"))};
    c.Close();
    collectCandidates();
    return true;
}

QList<QStringList> CCompParamMapping::CandidateRows() const
{
    QList<QStringList> rows;
    for (int i : m_candidates) {
        const CompetitionParam& p = m_params[i];
        rows << QStringList{DisplayedAgeGroup(p.AgeGroup) + u' ' + p.Type,
                            p.AgeGroup,
                            p.TTRRemarks,
                            p.TTRFrom,
                            p.TTRTo,
                            p.Sex,
                            GermanStartTime(p.StartDate)};
    }
    return rows;
}

bool CCompParamMapping::carriedByOther(const CompetitionParam& p) const
{
    CCompetitionsSet others(m_pDoc, m_pDoc->GetDatabase());
    QString criteria = QStringLiteral("ID <> %1 And TourneyStage = 1 And AgeGroup = '%2' And CompType = %3")
                           .arg(QString::number(m_compId), Quoted(p.AgeGroup), QString::number(m_type));
    const QPair<QString, QString> fields[] = {{QStringLiteral("PowerClass"), p.TTRRemarks},
                                              {QStringLiteral("TTRFrom"), p.TTRFrom},
                                              {QStringLiteral("TTRTo"), p.TTRTo}};
    for (const auto& [field, value] : fields) {
        if (value.isEmpty())
            criteria += QStringLiteral(" And (%1 Is Null Or %1 = '')").arg(field);
        else
            criteria += QStringLiteral(" And %1 = '%2'").arg(field, Quoted(value));
    }
    others.m_strFilter = criteria;
    others.Open();
    return !others.IsEOF();
}

void CCompParamMapping::collectCandidates()
{
    m_candidates.clear();
    bool male = false;
    bool female = false;
    {
        CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
        p.m_strFilter = playsFilter();
        p.Open();
        for (; !p.IsEOF(); p.MoveNext()) {
            if (p.IsFieldNull(&p.m_Sex))
                continue;
            male = male || p.m_Sex == 1;
            female = female || p.m_Sex == 0;
        }
    }
    QStringList q{FirstWord(m_commonName)};
    QString p0 = m_sex;
    if (p0.isEmpty()) {
        if (male && female)
            p0 = SexWord(IDS_COMPVIEW_SEX_MIXED);
        else if (female)
            p0 = SexWord(IDS_COMPVIEW_SEX_FEMALE);
        else if (male)
            p0 = SexWord(IDS_COMPVIEW_SEX_MALE);
    }
    QStringList sexes{p0};
    if (m_type != COMP_TYPE_MIXED) {
        const bool split = m_sexCode == 2;
        const auto words = [&](const char* a, const char* b, const char* joint) {
            if (split)
                q << QString::fromUtf8(a) << QString::fromUtf8(b);
            else
                q << QString::fromUtf8(joint);
        };
        switch (m_groupCode) {
        case 0:
        case 1: words("Herren", "Damen", "Damen/Herren"); break;
        case 2:
        case 3: words("Jungen", "Mädchen", "Jugend"); break;
        case 4:
        case 5: words("Senioren", "Seniorinnen", "Senioren"); break;
        case 6:
        case 7: words("Junioren", "Juniorinnen", "Junioren"); break;
        case 8:
        case 9: words("Unter", "Unter", "Unter"); break;
        default: break;
        }
        if (split)
            sexes << SexWord(IDS_COMPVIEW_SEX_MALE) << SexWord(IDS_COMPVIEW_SEX_FEMALE);
        else
            sexes << SexWord(IDS_COMPVIEW_SEX_MIXED);
    }
    const QString typeText = CXmlVocabulary::CompTypeText(m_type);
    for (int j = 0; j < q.size() && m_candidates.isEmpty(); ++j) {
        for (int i = 0; i < m_params.size(); ++i) {
            const CompetitionParam& p = m_params[i];
            if (p.Type == typeText && FirstWord(DisplayedAgeGroup(p.AgeGroup)) == q[j] && p.Sex == sexes.value(j) &&
                !carriedByOther(p))
                m_candidates << i;
        }
    }
}

int CCompParamMapping::TakeOver(int candidate, IExchangeHost& host)
{
    if (candidate < 0 || candidate >= m_candidates.size())
        return kClassesKept;
    if (!host.CreateBackup())
        return 0;
    const CompetitionParam& row = m_params[m_candidates[candidate]];
    const QString a = row.AgeGroup;
    const QString w = row.TTRRemarks;
    const QString f = row.TTRFrom;
    const QString g = row.TTRTo;
    const QString x = row.Sex;
    const QString typeText = CXmlVocabulary::CompTypeText(m_type);
    const bool mixed = m_type == COMP_TYPE_MIXED;
    const bool team = m_type == COMP_TYPE_TEAM;

    CDaoDatabase* db = m_pDoc->GetDatabase();
    CDaoTransaction transaction(db);
    m_changed.clear();

    QString m = CClassNames::GetCompetitionName(a, typeText, w, QString(), QString());
    const QString n = TtrSuffix(f, g);
    const long old[2] = {m_classIds[0], mixed ? m_classIds[1] : 0};
    long slot[2] = {old[0], old[1]};
    short sexCode[2] = {1, 0};
    QString s[2];
    CClassesSet k(m_pDoc, db);
    k.Open();
    const auto classExists = [&k](long id) { return id && k.FindFirst(QStringLiteral("ID = %1").arg(id)); };

    if (!mixed) {
        s[0] = CClassNames::GetTTClassName(a, typeText, w, QString(), QString());
        sexCode[0] = x == SexWord(IDS_COMPVIEW_SEX_FEMALE) ? 0 : (x == SexWord(IDS_COMPVIEW_SEX_MIXED) ? 2 : 1);
    } else {
        const auto [a0, a1] = MixedAgeGroups(a);
        s[0] = CClassNames::GetTTClassName(a0, typeText, w, QString(), QString());
        s[1] = CClassNames::GetTTClassName(a1, typeText, w, QString(), QString());
        for (int i = 0; i < 2; ++i) {
            if (classExists(slot[i]) && k.m_Name != s[i] && k.m_Name == s[1 - i]) {
                std::swap(s[0], s[1]);
                sexCode[0] = 0;
                sexCode[1] = 1;
            }
        }
    }

    bool teamRenamed = false;
    if (team) {
        if (classExists(slot[0])) {
            QString v = s[0];
            if (k.m_Name.contains(u'[')) {
                m = CClassNames::GetCompetitionName(a, typeText, w, f, g);
                if (!n.isEmpty())
                    v += u' ' + n;
            }
            if (v != k.m_Name) {
                k.Edit();
                k.m_Name = v;
                SetClassCodes(m_pDoc, k, v);
                k.SetValue(k.m_Sex, sexCode[0]);
                SetShortOrNull(k, k.m_TTRMin, f);
                SetShortOrNull(k, k.m_TTRMax, g);
                k.Update();
                teamRenamed = true;
            }
        }
    } else {
        for (int i = 0; i < (mixed ? 2 : 1); ++i) {
            if (!classExists(slot[i]))
                continue;
            QString v = s[i];
            if (k.m_Name.contains(u'[')) {
                if (!n.isEmpty())
                    v += u' ' + n;
                if (i == 0)
                    m = CClassNames::GetCompetitionName(a, typeText, w, f, g);
            } else if (i == 1) {
                m = CClassNames::GetCompetitionName(a, typeText, w, QString(), QString());
            }
            if (v == k.m_Name)
                continue;
            k.Edit();
            k.SetValue(TypeFlag(k, m_type), 0);
            k.Update();
            if (k.FindFirst(QStringLiteral("Name = '%1'").arg(Quoted(v)))) {
                k.Edit();
            } else {
                const long id = k.GetNextKeyID();
                k.AddNew();
                k.m_ID = id;
                k.m_Name = v;
                SetClassCodes(m_pDoc, k, v);
                k.SetValue(k.m_Sex, sexCode[i]);
            }
            k.SetValue(TypeFlag(k, m_type), 1);
            if (!mixed) {
                SetShortOrNull(k, k.m_TTRMin, f);
                SetShortOrNull(k, k.m_TTRMax, g);
            }
            slot[i] = k.m_ID;
            k.Update();
        }
    }

    {
        CCompetitionsSet c(m_pDoc, db);
        c.m_strFilter = QStringLiteral("CommonName = '%1'").arg(Quoted(m_commonName));
        c.Open();
        for (; !c.IsEOF(); c.MoveNext()) {
            c.Edit();
            const auto textOrNull = [&c](QString& field, const QString& value) {
                if (value.isEmpty())
                    c.SetFieldNull(&field);
                else
                    c.SetValue(field, value);
            };
            textOrNull(c.m_AgeGroup, a);
            textOrNull(c.m_PowerClass, w);
            textOrNull(c.m_TTRFrom, f);
            textOrNull(c.m_TTRTo, g);
            textOrNull(c.m_Sex, x);
            // An empty start time in the file keeps the one set here.
            COleDateTime start;
            if (c.m_TourneyStage == 1 && !row.StartDate.isEmpty() &&
                start.ParseDateTime(GermanStartTime(row.StartDate)))
                c.SetValue(c.m_StartDate, start);
            c.SetValue(c.m_CommonName, m);
            QString name = m;
            if (!c.IsFieldNull(&c.m_PartCompetition) && !c.m_PartCompetition.isEmpty())
                name += QStringLiteral(" (") + c.m_PartCompetition + u')';
            else if (!c.IsFieldNull(&c.m_TourneyStageText) && !c.m_TourneyStageText.isEmpty())
                name += QStringLiteral(" (") + c.m_TourneyStageText + u')';
            c.SetValue(c.m_Name, name);
            c.SetValue(c.m_ClassID, slot[0]);
            if (mixed)
                c.SetValue(c.m_ClassID2, slot[1]);
            m_changed << c.m_ID;
            c.Update();
        }
    }

    if (!team) {
        QHash<long, long> moved[2];  // old person -> new person, per slot
        CPersonsSet p(m_pDoc, db);
        p.Open();
        for (int i = 0; i < (mixed ? 2 : 1); ++i) {
            if (slot[i] == old[i] || !old[i])
                continue;
            QList<long> ids;
            {
                CPersonsSet list(m_pDoc, db);
                list.m_strFilter = QStringLiteral("ClassID = %1").arg(old[i]) + PlaysClause(m_type);
                list.Open();
                for (; !list.IsEOF(); list.MoveNext())
                    ids << list.m_ID;
            }
            for (long id : ids) {
                p.FindFirst(QStringLiteral("ID = %1").arg(id));
                const QString name = p.m_Name;
                const QString preName = p.m_PreName;
                const long partner = m_type == COMP_TYPE_DOUBLES
                                         ? (p.IsFieldNull(&p.m_DoublePartnerID) ? 0 : p.m_DoublePartnerID)
                                         : (p.IsFieldNull(&p.m_MixedPartnerID) ? 0 : p.m_MixedPartnerID);
                const int waiting = m_type == COMP_TYPE_DOUBLES
                                        ? p.m_OnDoubleWaitingList
                                        : (mixed ? p.m_OnMixedWaitingList : p.m_OnSingleWaitingList);
                // The copy's fields, taken before the set moves.
                CPersonsSet* src = &p;
                const long clubId = src->IsFieldNull(&src->m_ClubID) ? 0 : src->m_ClubID;
                const COleDateTime birth = src->m_BirthDate;
                const bool birthNull = src->IsFieldNull(&src->m_BirthDate);
                const int announced = src->m_Announced, present = src->m_Present, paid = src->m_Paid;
                const short ttr = src->m_TTRValue, sex = src->m_Sex, startNum = src->m_StartNum;
                const bool ttrNull = src->IsFieldNull(&src->m_TTRValue), sexNull = src->IsFieldNull(&src->m_Sex),
                           startNull = src->IsFieldNull(&src->m_StartNum);
                const QString licence = src->m_LicenseNum, internal = src->m_InternalNum, textField = src->m_TextField;

                // The old person gives this kind of play up.
                p.Edit();
                if (m_type == COMP_TYPE_DOUBLES) {
                    p.SetFieldNull(&p.m_DoublePartnerID);
                    p.SetFieldNull(&p.m_DoubleClassID);
                    p.SetValue(p.m_PlaysDouble, 0);
                    p.SetValue(p.m_OnDoubleWaitingList, 0);
                } else if (mixed) {
                    p.SetFieldNull(&p.m_MixedClassID);
                    p.SetFieldNull(&p.m_MixedPartnerID);
                    p.SetValue(p.m_PlaysMixed, 0);
                    p.SetValue(p.m_OnMixedWaitingList, 0);
                } else {
                    p.SetValue(p.m_PlaysSingle, 0);
                    p.SetValue(p.m_OnSingleWaitingList, 0);
                }
                p.Update();

                if (p.FindFirst(QStringLiteral("Name = '%1' And PreName = '%2' And ClassID = %3")
                                    .arg(Quoted(name), Quoted(preName), QString::number(slot[i])))) {
                    p.Edit();
                } else {
                    const long newId = p.GetNextKeyID();
                    p.AddNew();
                    p.m_ID = newId;
                    p.SetValue(p.m_Name, name);
                    p.SetValue(p.m_PreName, preName);
                    if (clubId)
                        p.SetValue(p.m_ClubID, clubId);
                    if (!birthNull)
                        p.SetValue(p.m_BirthDate, birth);
                    p.SetValue(p.m_Announced, announced);
                    p.SetValue(p.m_Present, present);
                    p.SetValue(p.m_Paid, paid);
                    if (!ttrNull)
                        p.SetValue(p.m_TTRValue, ttr);
                    if (!licence.isEmpty())
                        p.SetValue(p.m_LicenseNum, licence);
                    if (!internal.isEmpty())
                        p.SetValue(p.m_InternalNum, internal);
                    if (!sexNull)
                        p.SetValue(p.m_Sex, sex);
                    if (!startNull)
                        p.SetValue(p.m_StartNum, startNum);
                    if (!textField.isEmpty())
                        p.SetValue(p.m_TextField, textField);
                    p.SetValue(p.m_ClassID, slot[i]);
                }
                if (m_type == COMP_TYPE_DOUBLES) {
                    p.SetValue(p.m_DoubleClassID, slot[i]);
                    if (partner)
                        p.SetValue(p.m_DoublePartnerID, partner);
                    p.SetValue(p.m_PlaysDouble, 1);
                    p.SetValue(p.m_OnDoubleWaitingList, waiting);
                } else if (mixed) {
                    p.SetValue(p.m_MixedClassID, slot[1 - i]);
                    if (partner)
                        p.SetValue(p.m_MixedPartnerID, partner);
                    p.SetValue(p.m_PlaysMixed, 1);
                    p.SetValue(p.m_OnMixedWaitingList, waiting);
                } else {
                    p.SetValue(p.m_PlaysSingle, 1);
                    p.SetValue(p.m_OnSingleWaitingList, waiting);
                }
                moved[i].insert(id, p.m_ID);
                p.Update();
            }
        }

        // Partner links follow the moved persons.
        const auto relink = [&](const QString& filter, long& (*partnerOf)(CPersonsSet&), const QHash<long, long>& map,
                                long newClass, long& (*classOf)(CPersonsSet&)) {
            CPersonsSet list(m_pDoc, db);
            list.m_strFilter = filter;
            list.Open();
            for (; !list.IsEOF(); list.MoveNext()) {
                long& link = partnerOf(list);
                if (list.IsFieldNull(&link) || !map.contains(link))
                    continue;
                list.Edit();
                list.SetValue(link, map.value(link));
                if (classOf)
                    list.SetValue(classOf(list), newClass);
                list.Update();
            }
        };
        if (m_type == COMP_TYPE_DOUBLES && slot[0] != old[0])
            relink(
                QStringLiteral("ClassID = %1 And PlaysDouble = Yes").arg(slot[0]),
                [](CPersonsSet& s) -> long& { return s.m_DoublePartnerID; }, moved[0], 0, nullptr);
        if (mixed) {
            for (int i = 0; i < 2; ++i) {
                if (slot[i] == old[i])
                    continue;
                relink(
                    QStringLiteral("ClassID = %1 And PlaysMixed = Yes").arg(slot[1 - i]),
                    [](CPersonsSet& s) -> long& { return s.m_MixedPartnerID; }, moved[i], slot[i],
                    [](CPersonsSet& s) -> long& { return s.m_MixedClassID; });
            }
        }

        // The entries of the event name the moved persons.
        QHash<long, long> all = moved[0];
        all.insert(moved[1]);
        if (!all.isEmpty()) {
            for (long compId : m_changed) {
                CCompPlayersSet e(m_pDoc, db);
                e.m_strFilter = QStringLiteral("CompID = %1").arg(compId);
                e.Open();
                for (; !e.IsEOF(); e.MoveNext()) {
                    const bool first = !e.IsFieldNull(&e.m_PartID1) && all.contains(e.m_PartID1);
                    const bool second = !e.IsFieldNull(&e.m_PartID2) && all.contains(e.m_PartID2);
                    if (!first && !second)
                        continue;
                    e.Edit();
                    if (first)
                        e.SetValue(e.m_PartID1, all.value(e.m_PartID1));
                    if (second)
                        e.SetValue(e.m_PartID2, all.value(e.m_PartID2));
                    e.Update();
                }
            }
        }

        // Only what this move emptied goes: the old classes that hold no
        // competition any more and the moved persons who play nothing now.
        for (int i = 0; i < 2; ++i) {
            if (!old[i] || slot[i] == old[i])
                continue;
            if (k.FindFirst(QStringLiteral("ID = %1 And SingleCompetition = No And DoubleCompetition = No And "
                                           "MixedCompetition = No")
                                .arg(old[i])))
                k.Delete();
        }
        for (const QHash<long, long>& map : moved) {
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                if (p.FindFirst(QStringLiteral("ID = %1 And PlaysSingle = No And PlaysDouble = No And PlaysMixed = No")
                                    .arg(it.key())))
                    p.Delete();
            }
        }
    }
    transaction.Commit();
    m_classIds[0] = slot[0];
    m_classIds[1] = slot[1];
    return slot[0] == old[0] && slot[1] == old[1] && !teamRenamed ? kClassesKept : kClassesChanged;
}
