/*
 * Finds the file's competitions that fit one event of the tournament and converts the event to the
 * chosen one. Load reads the event and collects the candidates; CandidateRows shows them, and
 * TakeOver takes an index into those rows. TakeOver works through a TakeOverSteps inside one
 * transaction: class names, class records, competitions, then persons, partner links and entries,
 * and last the records left empty. The steps share the slots, which hold the class IDs before and
 * after, and the maps from old to new person IDs. Team events just have their class renamed in
 * place.
 */
#include "exchange/CompParamMapping.h"

#include "exchange/ExchangeHost.h"
#include "exchange/XmlReadingSupport.h"
#include "exchange/XmlVocabulary.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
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
    // For text placed between single quotes in a filter, where a bare apostrophe in a name would
    // end the literal too early.
    return zor::dao::CriteriaText(text);
}

QString SexWord(unsigned id)
{
    return zor::LoadString(id);
}

// The flag of a class that says it holds a competition of the type.
int& TypeFlag(CClassesSet& k, int type)
{
    // A type other than doubles or mixed falls to the singles flag. Team events do not come here,
    // as TakeOver sends them to renameTeamClass.
    return type == COMP_TYPE_DOUBLES ? k.m_DoubleCompetition
                                     : (type == COMP_TYPE_MIXED ? k.m_MixedCompetition : k.m_SingleCompetition);
}

// The clause begins with " And", so it can only be appended to a condition.
QString PlaysClause(int type)
{
    switch (type) {
    case COMP_TYPE_DOUBLES: return QStringLiteral(" And PlaysDouble = Yes");
    case COMP_TYPE_MIXED: return QStringLiteral(" And PlaysMixed = Yes");
    default: return QStringLiteral(" And PlaysSingle = Yes");
    }
}

// An empty text is stored as Null and not as 0, which keeps an open end of the rating window apart
// from a limit of zero.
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
    // "Senioren 40" gives "Senioren". Text without a blank, or with one at the very start, comes
    // back whole.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank > 0 ? text.left(blank) : text;
}

// "Senioren 40 (Mixed)" becomes the loaded word for mixed seniors followed by " 40": the text is
// cut at the first blank and the mark removed from the rest. Age groups without the mark, or with
// another first word, are returned unchanged.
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

// Picks the parts by position: yyyy-MM-dd HH:mm becomes dd.MM.yyyy HH:mm, and anything after the
// minutes is dropped. Text shorter than 16 characters is returned as it is.
QString CCompParamMapping::GermanStartTime(const QString& t)
{
    if (t.size() < 16)
        return t.isEmpty() ? QString() : t;
    return t.mid(8, 2) + u'.' + t.mid(5, 2) + u'.' + t.left(4) + u' ' + t.mid(11, 2) + u':' + t.mid(14, 2);
}

// 1200 and 1600 give "[1200 - 1600]", 1200 alone "[1200 - max]", 1600 alone "[0 - 1600]". Without
// limits the result is empty, and callers then add no blank either.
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

// The men's age group comes first, the women's second: "Senioren 40 (Mixed)" gives "Senioren 40"
// and "Seniorinnen 40". A text that matches no branch comes back twice unchanged.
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
    // A mixed event draws its players from two classes, the other types from the first slot alone.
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
    // The -1 for Null matches no case in collectCandidates, so only the event's own name is
    // searched for then.
    m_groupCode = c.IsFieldNull(&c.m_GroupCode) ? short(-1) : c.m_GroupCode;
    m_sexCode = c.IsFieldNull(&c.m_SexCode) ? short(0) : c.m_SexCode;
    const auto text = [&c](const QString& field, const void* member) {
        return c.IsFieldNull(member) ? QString() : field;
    };
    // The columns must keep the order used in CandidateRows, since both are handed to the same
    // question for comparison.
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
    // The position in these rows is the index TakeOver expects; m_candidates translates it into an
    // index of m_params.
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

// Tells whether another first-stage event already has this age group, type, power class and rating
// range, so that one competition of the file is not offered for two events.
bool CCompParamMapping::carriedByOther(const CompetitionParam& p) const
{
    CCompetitionsSet others(m_pDoc, m_pDoc->GetDatabase());
    QString criteria = QStringLiteral("ID <> %1 And TourneyStage = 1 And AgeGroup = '%2' And CompType = %3")
                           .arg(QString::number(m_compId), Quoted(p.AgeGroup), QString::number(m_type));
    const QPair<QString, QString> fields[] = {{QStringLiteral("PowerClass"), p.TTRRemarks},
                                              {QStringLiteral("TTRFrom"), p.TTRFrom},
                                              {QStringLiteral("TTRTo"), p.TTRTo}};
    for (const auto& [field, value] : fields) {
        // An empty value in the file has to match both Null and an empty string in the table; arg
        // puts the field name in both places.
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
            // Persons without a recorded sex do not count towards the event's sex, which is
            // derived here for an event that has none stored.
            if (p.IsFieldNull(&p.m_Sex))
                continue;
            male = male || p.m_Sex == 1;
            female = female || p.m_Sex == 0;
        }
    }
    // q and sexes run in parallel: q[j] is searched together with sexes[j]. The first pair is the
    // event's own name and sex, the later ones are fallbacks by group code.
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
        // For group code 0 and sex code 2 the fallbacks are Herren with the male word and Damen
        // with the female word. With another sex code there is a single one, Damen/Herren with the
        // mixed word.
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
    // The search stops after the first pair that finds something, so fallbacks do not mix with
    // better matches; within a pair, each fitting competition is kept.
    for (int j = 0; j < q.size() && m_candidates.isEmpty(); ++j) {
        for (int i = 0; i < m_params.size(); ++i) {
            const CompetitionParam& p = m_params[i];
            // carriedByOther opens a record set for each call, so it stands last, after the cheap
            // comparisons.
            if (p.Type == typeText && FirstWord(DisplayedAgeGroup(p.AgeGroup)) == q[j] && p.Sex == sexes.value(j) &&
                !carriedByOther(p))
                m_candidates << i;
        }
    }
}

namespace {

// What a person copied to another class keeps, read before the set moves.
struct PersonCopy
{
    QString name;
    QString preName;
    long partner = 0;
    int waiting = 0;
    long clubId = 0;
    COleDateTime birth;
    // Whether a field was Null is kept beside its value, so that the new record leaves it Null
    // instead of storing a number or date that was not there.
    bool birthNull = false;
    int announced = 0, present = 0, paid = 0;
    short ttr = 0, sex = 0, startNum = 0;
    bool ttrNull = false, sexNull = false, startNull = false;
    QString licence, internal, textField;
};

// One take-over of a candidate, step by step: the file's values, the
// event's class slots before and after, and the persons moved per slot.
struct TakeOverSteps
{
    TakeOverSteps(CZorDocument* document, short compType, const CompetitionParam& candidate, const long classIds[2])
        : doc(document), db(document->GetDatabase()), row(candidate), a(candidate.AgeGroup), w(candidate.TTRRemarks),
          f(candidate.TTRFrom), g(candidate.TTRTo), x(candidate.Sex), typeText(CXmlVocabulary::CompTypeText(compType)),
          type(compType), mixed(compType == COMP_TYPE_MIXED), team(compType == COMP_TYPE_TEAM),
          m(CClassNames::GetCompetitionName(a, typeText, w, QString(), QString())),
          n(CCompParamMapping::TtrSuffix(f, g)), old{classIds[0], mixed ? classIds[1] : 0}, slot{old[0], old[1]},
          k(doc, db)
    {
        // Opened without a filter, because the later searches look for the old classes as well as
        // for any class that already has the new name.
        k.Open();
    }

    // On success k stands on the class found, and callers read or edit it right afterwards. An ID
    // of 0 means an empty slot and is not searched for.
    bool classExists(long id) { return id && k.FindFirst(QStringLiteral("ID = %1").arg(id)); }
    void nameClasses();
    bool renameTeamClass();
    void takeClasses();
    void updateCompetitions(const QString& commonName, QList<long>& changed);
    void movePersons(CPersonsSet& p);
    long movePerson(CPersonsSet& p, int i, long id);
    void givePlayUp(CPersonsSet& p);
    void takePlayUp(CPersonsSet& p, int i, const PersonCopy& copy);
    void relinkPartners();
    void renameEntries(const QList<long>& changed);
    void dropEmptied(CPersonsSet& p);

    // Members are initialised in the order declared here. m and n are built from the texts above
    // them, old needs mixed, slot needs old, and k needs doc and db, so the order must be kept.
    CZorDocument* doc;
    CDaoDatabase* db;
    const CompetitionParam& row;
    const QString a, w, f, g, x;  // age group, power class, rating range, sex
    const QString typeText;
    const short type;
    const bool mixed;
    const bool team;
    QString m;        // the event's common name
    const QString n;  // the rating window of a class name
    // Slot 1 is 0 for events that are not mixed; the comparisons of old and new slots then find no
    // change there.
    const long old[2];
    long slot[2];
    short sexCode[2] = {1, 0};
    QString s[2];  // the class names
    CClassesSet k;
    QHash<long, long> moved[2];  // old person -> new person, per slot
};

void TakeOverSteps::nameClasses()
{
    if (!mixed) {
        s[0] = CClassNames::GetTTClassName(a, typeText, w, QString(), QString());
        // A sex text that is neither the female nor the mixed word, an empty one included, gets
        // code 1 like the male one.
        sexCode[0] = x == SexWord(IDS_COMPVIEW_SEX_FEMALE) ? 0 : (x == SexWord(IDS_COMPVIEW_SEX_MIXED) ? 2 : 1);
        return;
    }
    const auto [a0, a1] = CCompParamMapping::MixedAgeGroups(a);
    s[0] = CClassNames::GetTTClassName(a0, typeText, w, QString(), QString());
    s[1] = CClassNames::GetTTClassName(a1, typeText, w, QString(), QString());
    for (int i = 0; i < 2; ++i) {
        // The event may have its women's class in slot 0. If s is Herren, Damen and slot 0 holds
        // Damen, names and sex codes are swapped, so that neither class is replaced by the other
        // one. After the swap slot 1 matches its own name and nothing is swapped back.
        if (classExists(slot[i]) && k.m_Name != s[i] && k.m_Name == s[1 - i]) {
            std::swap(s[0], s[1]);
            sexCode[0] = 0;
            sexCode[1] = 1;
        }
    }
}

// The class record keeps its ID and just gets new contents, so the persons who refer to it need
// not be moved. True means that the record was changed.
bool TakeOverSteps::renameTeamClass()
{
    if (!classExists(slot[0]))
        return false;
    QString v = s[0];
    // A bracket in the present name shows that the class carries a rating window; the new class
    // name and the common name then carry one too.
    if (k.m_Name.contains(u'[')) {
        m = CClassNames::GetCompetitionName(a, typeText, w, f, g);
        if (!n.isEmpty())
            v += u' ' + n;
    }
    if (v == k.m_Name)
        return false;
    k.Edit();
    k.m_Name = v;
    SetClassCodes(doc, k, v);
    k.SetValue(k.m_Sex, sexCode[0]);
    SetShortOrNull(k, k.m_TTRMin, f);
    SetShortOrNull(k, k.m_TTRMax, g);
    k.Update();
    return true;
}

// Points each slot to the class with the new name, reusing an existing one or adding it. The old
// class record is not renamed, because other events may use it; it just loses the flag for this
// type.
void TakeOverSteps::takeClasses()
{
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
            // Slot 0 may have put the rating window into the common name. A slot 1 class without
            // one takes it out again, so the two classes have to agree for it to stay.
            m = CClassNames::GetCompetitionName(a, typeText, w, QString(), QString());
        }
        if (v == k.m_Name)
            continue;
        k.Edit();
        // dropEmptied later deletes the old class if none of the three flags is left. This edit
        // must be stored before the search below leaves the record.
        k.SetValue(TypeFlag(k, type), 0);
        k.Update();
        // A class found by name keeps its codes, birth window and sex; only a new one gets them
        // from the name.
        if (k.FindFirst(QStringLiteral("Name = '%1'").arg(Quoted(v)))) {
            k.Edit();
        } else {
            const long id = k.GetNextKeyID();
            k.AddNew();
            k.m_ID = id;
            k.m_Name = v;
            SetClassCodes(doc, k, v);
            k.SetValue(k.m_Sex, sexCode[i]);
        }
        k.SetValue(TypeFlag(k, type), 1);
        if (!mixed) {
            SetShortOrNull(k, k.m_TTRMin, f);
            SetShortOrNull(k, k.m_TTRMax, g);
        }
        // Read before Update, since in DAO the set does not stay on an added record once it is
        // stored.
        slot[i] = k.m_ID;
        k.Update();
    }
}

void TakeOverSteps::updateCompetitions(const QString& commonName, QList<long>& changed)
{
    CCompetitionsSet c(doc, db);
    // Stages and parts of an event share the common name, so the filter catches them together and
    // not just the competition the user chose.
    c.m_strFilter = QStringLiteral("CommonName = '%1'").arg(Quoted(commonName));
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
            start.ParseDateTime(CCompParamMapping::GermanStartTime(row.StartDate)))
            c.SetValue(c.m_StartDate, start);
        c.SetValue(c.m_CommonName, m);
        // The record's own name is the common name plus its part in brackets, or its stage text if
        // it has no part: m followed by " (A)" for part A.
        QString name = m;
        if (!c.IsFieldNull(&c.m_PartCompetition) && !c.m_PartCompetition.isEmpty())
            name += QStringLiteral(" (") + c.m_PartCompetition + u')';
        else if (!c.IsFieldNull(&c.m_TourneyStageText) && !c.m_TourneyStageText.isEmpty())
            name += QStringLiteral(" (") + c.m_TourneyStageText + u')';
        c.SetValue(c.m_Name, name);
        c.SetValue(c.m_ClassID, slot[0]);
        if (mixed)
            c.SetValue(c.m_ClassID2, slot[1]);
        // These IDs tell renameEntries which entries to go through, and they become the result of
        // ChangedIds.
        changed << c.m_ID;
        c.Update();
    }
}

void TakeOverSteps::movePersons(CPersonsSet& p)
{
    for (int i = 0; i < (mixed ? 2 : 1); ++i) {
        // An unchanged slot needs no move, and a slot that was empty before has nobody to move.
        if (slot[i] == old[i] || !old[i])
            continue;
        // The IDs are collected first because movePerson changes the very flags this filter
        // selects by, and adds records to the same table.
        QList<long> ids;
        {
            CPersonsSet list(doc, db);
            list.m_strFilter = QStringLiteral("ClassID = %1").arg(old[i]) + PlaysClause(type);
            list.Open();
            for (; !list.IsEOF(); list.MoveNext())
                ids << list.m_ID;
        }
        for (long id : ids)
            moved[i].insert(id, movePerson(p, i, id));
    }
}

// The person's copy in the new class of slot i (found by name or added);
// the old person gives this kind of play up. The copy's ID.
long TakeOverSteps::movePerson(CPersonsSet& p, int i, long id)
{
    p.FindFirst(QStringLiteral("ID = %1").arg(id));
    PersonCopy copy;
    copy.name = p.m_Name;
    copy.preName = p.m_PreName;
    // Must be read before givePlayUp, which sets the partner to Null.
    copy.partner = type == COMP_TYPE_DOUBLES ? (p.IsFieldNull(&p.m_DoublePartnerID) ? 0 : p.m_DoublePartnerID)
                                             : (p.IsFieldNull(&p.m_MixedPartnerID) ? 0 : p.m_MixedPartnerID);
    copy.waiting = type == COMP_TYPE_DOUBLES ? p.m_OnDoubleWaitingList
                                             : (mixed ? p.m_OnMixedWaitingList : p.m_OnSingleWaitingList);
    copy.clubId = p.IsFieldNull(&p.m_ClubID) ? 0 : p.m_ClubID;
    copy.birth = p.m_BirthDate;
    copy.birthNull = p.IsFieldNull(&p.m_BirthDate);
    copy.announced = p.m_Announced;
    copy.present = p.m_Present;
    copy.paid = p.m_Paid;
    copy.ttr = p.m_TTRValue;
    copy.sex = p.m_Sex;
    copy.startNum = p.m_StartNum;
    copy.ttrNull = p.IsFieldNull(&p.m_TTRValue);
    copy.sexNull = p.IsFieldNull(&p.m_Sex);
    copy.startNull = p.IsFieldNull(&p.m_StartNum);
    copy.licence = p.m_LicenseNum;
    copy.internal = p.m_InternalNum;
    copy.textField = p.m_TextField;

    givePlayUp(p);
    // If the person is already in the new class, that record just takes on this kind of play and
    // its other data stay; otherwise a new record gets the copied data.
    if (p.FindFirst(QStringLiteral("Name = '%1' And PreName = '%2' And ClassID = %3")
                        .arg(Quoted(copy.name), Quoted(copy.preName), QString::number(slot[i])))) {
        p.Edit();
    } else {
        const long newId = p.GetNextKeyID();
        p.AddNew();
        p.m_ID = newId;
        p.SetValue(p.m_Name, copy.name);
        p.SetValue(p.m_PreName, copy.preName);
        if (copy.clubId)
            p.SetValue(p.m_ClubID, copy.clubId);
        if (!copy.birthNull)
            p.SetValue(p.m_BirthDate, copy.birth);
        p.SetValue(p.m_Announced, copy.announced);
        p.SetValue(p.m_Present, copy.present);
        p.SetValue(p.m_Paid, copy.paid);
        if (!copy.ttrNull)
            p.SetValue(p.m_TTRValue, copy.ttr);
        if (!copy.licence.isEmpty())
            p.SetValue(p.m_LicenseNum, copy.licence);
        if (!copy.internal.isEmpty())
            p.SetValue(p.m_InternalNum, copy.internal);
        if (!copy.sexNull)
            p.SetValue(p.m_Sex, copy.sex);
        if (!copy.startNull)
            p.SetValue(p.m_StartNum, copy.startNum);
        if (!copy.textField.isEmpty())
            p.SetValue(p.m_TextField, copy.textField);
        p.SetValue(p.m_ClassID, slot[i]);
    }
    // The record is still in edit or add mode here, and the new ID must be read before Update, as
    // with the classes.
    takePlayUp(p, i, copy);
    const long newId = p.m_ID;
    p.Update();
    return newId;
}

// The old person (the set's current record) gives this kind of play up.
void TakeOverSteps::givePlayUp(CPersonsSet& p)
{
    p.Edit();
    if (type == COMP_TYPE_DOUBLES) {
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
}

// The copy (the set's record in edit or add mode) takes this kind of play up.
void TakeOverSteps::takePlayUp(CPersonsSet& p, int i, const PersonCopy& copy)
{
    if (type == COMP_TYPE_DOUBLES) {
        p.SetValue(p.m_DoubleClassID, slot[i]);
        // This is still the partner's old ID. relinkPartners replaces it once everybody has moved
        // and the maps are complete.
        if (copy.partner)
            p.SetValue(p.m_DoublePartnerID, copy.partner);
        p.SetValue(p.m_PlaysDouble, 1);
        p.SetValue(p.m_OnDoubleWaitingList, copy.waiting);
    } else if (mixed) {
        // The class stored here is the partner's, hence the other slot. It is already final,
        // because takeClasses ran for both slots before.
        p.SetValue(p.m_MixedClassID, slot[1 - i]);
        if (copy.partner)
            p.SetValue(p.m_MixedPartnerID, copy.partner);
        p.SetValue(p.m_PlaysMixed, 1);
        p.SetValue(p.m_OnMixedWaitingList, copy.waiting);
    } else {
        p.SetValue(p.m_PlaysSingle, 1);
        p.SetValue(p.m_OnSingleWaitingList, copy.waiting);
    }
}

// Partner links follow the moved persons.
void TakeOverSteps::relinkPartners()
{
    // The two accessors return references to members of the set, because IsFieldNull and SetValue
    // need the member itself. Links to persons who were not moved are left as they are.
    const auto relink = [&](const QString& filter, long& (*partnerOf)(CPersonsSet&), const QHash<long, long>& map,
                            long newClass, long& (*classOf)(CPersonsSet&)) {
        CPersonsSet list(doc, db);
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
    // Both doubles partners come from the same class, so the links to renew are found in the new
    // class itself.
    if (type == COMP_TYPE_DOUBLES && slot[0] != old[0])
        relink(
            QStringLiteral("ClassID = %1 And PlaysDouble = Yes").arg(slot[0]),
            [](CPersonsSet& s) -> long& { return s.m_DoublePartnerID; }, moved[0], 0, nullptr);
    if (mixed) {
        for (int i = 0; i < 2; ++i) {
            if (slot[i] == old[i])
                continue;
            // Those who moved in slot i are the partners of players in the other slot, so that
            // class is searched. If slot 0 goes from class 5 to 9 and person 12 becomes 40, a
            // partner in slot 1 linked to 12 gets the link 40 and the mixed class 9, even if slot
            // 1 did not change.
            relink(
                QStringLiteral("ClassID = %1 And PlaysMixed = Yes").arg(slot[1 - i]),
                [](CPersonsSet& s) -> long& { return s.m_MixedPartnerID; }, moved[i], slot[i],
                [](CPersonsSet& s) -> long& { return s.m_MixedClassID; });
        }
    }
}

// The entries of the event name the moved persons.
void TakeOverSteps::renameEntries(const QList<long>& changed)
{
    // Entries do not tell which slot a person belongs to, so both maps are joined into one.
    QHash<long, long> all = moved[0];
    all.insert(moved[1]);
    if (all.isEmpty())
        return;
    for (long compId : changed) {
        CCompPlayersSet e(doc, db);
        e.m_strFilter = QStringLiteral("CompID = %1").arg(compId);
        e.Open();
        for (; !e.IsEOF(); e.MoveNext()) {
            // The two places of an entry are checked separately, as just one of the pair may have
            // moved.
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
void TakeOverSteps::dropEmptied(CPersonsSet& p)
{
    for (int i = 0; i < 2; ++i) {
        if (!old[i] || slot[i] == old[i])
            continue;
        // The flags are part of the search, so a class still used by another type is not found and
        // stays.
        if (k.FindFirst(QStringLiteral("ID = %1 And SingleCompetition = No And DoubleCompetition = No And "
                                       "MixedCompetition = No")
                            .arg(old[i])))
            k.Delete();
    }
    for (const QHash<long, long>& map : moved) {
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // Someone who still plays another kind stays in the old class as a separate record.
            // Partner links and entries must have been changed before this, or they would name a
            // deleted person.
            if (p.FindFirst(QStringLiteral("ID = %1 And PlaysSingle = No And PlaysDouble = No And PlaysMixed = No")
                                .arg(it.key())))
                p.Delete();
        }
    }
}

}  // namespace

int CCompParamMapping::TakeOver(int candidate, IExchangeHost& host)
{
    if (candidate < 0 || candidate >= m_candidates.size())
        return kClassesKept;
    // The backup comes before the transaction and any write. The 0 tells the caller that nothing
    // was done, and it puts the question again.
    if (!host.CreateBackup())
        return 0;
    const CompetitionParam& row = m_params[m_candidates[candidate]];

    // The changes to classes, competitions and persons belong together; an exception in one of the
    // steps leaves before Commit is reached.
    CDaoTransaction transaction(m_pDoc->GetDatabase());
    m_changed.clear();
    TakeOverSteps steps(m_pDoc, m_type, row, m_classIds);
    // The names must be known before the classes are taken, and the classes settle the slots and
    // the common name that updateCompetitions writes.
    steps.nameClasses();
    bool teamRenamed = false;
    if (steps.team)
        teamRenamed = steps.renameTeamClass();
    else
        steps.takeClasses();
    steps.updateCompetitions(m_commonName, m_changed);
    if (!steps.team) {
        CPersonsSet p(m_pDoc, m_pDoc->GetDatabase());
        p.Open();
        steps.movePersons(p);
        steps.relinkPartners();
        steps.renameEntries(m_changed);
        steps.dropEmptied(p);
    }
    // Teams keep their slot even when the class was renamed, so the rename has to be counted
    // separately; otherwise the views would not hear of the new class name.
    const bool classesKept = steps.slot[0] == steps.old[0] && steps.slot[1] == steps.old[1] && !teamRenamed;
    if (!m_changed.isEmpty())
        m_pDoc->AnnounceChange(classesKept
                                   ? hint::Competitions
                                   : hint::Classes | hint::Competitions | hint::Participants | hint::CompParticipants);
    transaction.Commit();
    // Follows the commit, so the mapping refers to the new classes only once they are stored.
    m_classIds[0] = steps.slot[0];
    m_classIds[1] = steps.slot[1];
    return classesKept ? kClassesKept : kClassesChanged;
}
