/*
 * Splits one class into several, one for each row of a plan, inside a single database transaction.
 * Run reads the class into m_class; then for each row createTargetClass finds or adds the class
 * with its singles and doubles, and movePlayers brings over the persons who meet its sex, rating
 * or birth limits. The rows run in order, and a record moved by one row is out of reach of the
 * next. At the end removeSplitClass clears the old entries and deletes the class unless it must
 * stay. It goes by the flags in m_class, so Run has to settle them first.
 */
#include "assistant/ClassSplit.h"

#include "competitions/classes/ClassCellRules.h"
#include "competitions/classes/ClassCompetitions.h"
#include "progress/MatchesAdminEx.h"

#include "stringids/common.h"
#include "stringids/compview.h"
#include "stringids/split.h"
#include "dao/DaoDefs.h"
#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "dao/WriteRefusal.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

#include <QHash>
#include <QSet>

#include <stdexcept>
#include <utility>

namespace assistant {

namespace {

const QString kClassesTable = QStringLiteral("[Classes]");
const QString kPersonsTable = QStringLiteral("[Persons]");
const QString kCompsTable = QStringLiteral("[Competitions]");

QString fieldName(const char* name)
{
    return QString::fromLatin1(name);
}
COleVariant splitValue(CDaoRecordset& rs, const char* field)
{
    return rs.GetFieldValue(fieldName(field));
}
void splitSet(CDaoRecordset& rs, const char* field, const COleVariant& v)
{
    rs.SetFieldValue(fieldName(field), v);
}
void splitSetNull(CDaoRecordset& rs, const char* field)
{
    rs.SetFieldValueNull(fieldName(field));
}
// Null reads as 0 here. Where the difference matters, callers test the value itself for null.
long splitLong(CDaoRecordset& rs, const char* field)
{
    const COleVariant v = splitValue(rs, field);
    return v.IsNull() ? 0 : long(v.ToLong());
}
bool splitBool(CDaoRecordset& rs, const char* field)
{
    const COleVariant v = splitValue(rs, field);
    return !v.IsNull() && v.ToBool();
}

// Every field of from's current record into to's new record, but those named.
void splitCopyFields(CDaoRecordset& from, CDaoRecordset& to, const QStringList& except)
{
    // ID is left out whatever the caller names, because the new record has a key of its own. Field
    // names are compared ignoring case.
    for (int i = 0; i < from.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        from.GetFieldInfo(i, info);
        if (info.m_strName.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0 ||
            except.contains(info.m_strName, Qt::CaseInsensitive))
            continue;
        to.SetFieldValue(info.m_strName, from.GetFieldValue(i));
    }
}

// Text that gives no date becomes null, which rowCondition takes as no limit on that side.
COleVariant splitDateValue(const QString& text)
{
    const std::optional<double> d = classview::ParseDateCell(text);
    return d ? COleVariant(COleDateTime(*d)) : COleVariant::Null();
}

// Surrounding blanks are allowed, so " 1400 " gives 1400; text that is not a whole number gives
// null.
COleVariant splitTTRValue(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? COleVariant(short(v)) : COleVariant::Null();
}

// Year first, for the date literals between # signs in a filter, which must not depend on regional
// settings.
QString splitSqlDate(const COleVariant& v)
{
    return v.ToDateTime().Format(QStringLiteral("%Y-%m-%d"));
}

QString splitText(const COleVariant& v)
{
    return v.IsNull() ? QString() : v.ToString();
}

COleVariant splitTextOrNull(const QString& text)
{
    return text.isEmpty() ? COleVariant::Null() : COleVariant(text);
}

}  // namespace

CClassSplit::CClassSplit(CZorDoc& doc) : m_doc(doc)
{}

// Takes a snapshot of the class before any row changes it. False means there is no such class.
bool CClassSplit::readClass(long classID)
{
    CDaoRecordset cls(m_doc.GetDatabase());
    cls.m_strFilter = QStringLiteral("ID = %1").arg(classID);
    cls.Open(dbOpenDynaset, kClassesTable);
    if (cls.IsEOF())
        return false;
    m_class.id = classID;
    m_class.name = splitText(splitValue(cls, "Name"));
    m_class.single = splitBool(cls, "SingleCompetition");
    m_class.doubles = splitBool(cls, "DoubleCompetition");
    m_class.mixed = splitBool(cls, "MixedCompetition");
    m_class.sex = int(splitLong(cls, "Sex"));
    return true;
}

// Failed covers an empty plan, a missing class and an error while writing; NoBackup means that
// nothing was touched. A write refusal is the one error passed on to the caller.
CClassSplit::Outcome CClassSplit::Run(long classID, const ClassSplitPlan& plan, bool backedUp)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    if (plan.rows.isEmpty())
        return Outcome::Failed;  // the dialog never answers so: no rows would only delete the class
    // Checked ahead of the backup, so a missing class does not cost one.
    if (!readClass(classID)) {
        AfxMessageBox(IDS_SPLIT_CLASS_NOT_FOUND, MB_OK | MB_ICONEXCLAMATION);
        return Outcome::Failed;
    }
    zor::WaitCursor wait;
    if (!backedUp && m_doc.CreateBackup(true) == 0)
        return Outcome::NoBackup;
    try {
        // Declared inside the try block, so an exception ends the transaction before a message box
        // waits for the user.
        CDaoTransaction trans(db);
        bool keep = m_class.mixed;
        bool namedByRow = false;
        for (int r = 0; r < plan.rows.size(); ++r) {
            const long target = createTargetClass(plan.rows[r], plan);
            // Throwing, rather than returning, also undoes the rows already written.
            if (target == 0)
                throw std::runtime_error("target class not written");
            movePlayers(target, plan);
            // A row with the class's own name reuses its record, which must then survive the
            // clean-up.
            if (target == m_class.id)
                keep = namedByRow = true;
            RowDone(r);
        }
        // The class stays for its mixed competition, or for players who play
        // mixed in another class's competition: then only for the mixed.
        bool stays = m_class.mixed;
        if (!stays && !keep) {
            // Looked up only after all rows have run. Whoever is still in the class counts, so
            // persons whom no row's limits matched keep it alive as well.
            CDaoRecordset rest(db);
            rest.m_strFilter = QStringLiteral("ClassID = %1").arg(m_class.id);
            rest.Open(dbOpenDynaset, kPersonsTable);
            stays = !rest.IsEOF();
            keep = stays;
        }
        // A row named like the class keeps its singles and doubles.
        if (stays && !namedByRow) {
            // Stored flags and snapshot are cleared together: removeSplitClass reads the snapshot
            // to decide which competitions go. A class kept because a row bears its name skips
            // this, and its singles and doubles survive.
            CDaoRecordset cls(db);
            cls.m_strFilter = QStringLiteral("ID = %1").arg(m_class.id);
            cls.Open(dbOpenDynaset, kClassesTable);
            if (!cls.IsEOF()) {
                cls.Edit();
                splitSet(cls, "SingleCompetition", COleVariant::Bool(false));
                splitSet(cls, "DoubleCompetition", COleVariant::Bool(false));
                cls.Update();
            }
            m_class.single = m_class.doubles = false;
        }
        removeSplitClass(keep);
        long words = hint::Classes | hint::Competitions | hint::Participants;
        if (m_doc.GetTourneyKind() == TOURNEY_KIND_TEAM)
            words |= hint::Teams;
        m_doc.AnnounceChange(words);
        trans.Commit();
    } catch (const CDaoException& e) {
        // The file's own refusal names the record: the command's dispatch shows it, once.
        if (zor::dao::WriteRefusalOf(e))
            throw;
        AfxMessageBox(zor::FormatString(IDS_SPLIT_CLASS_FAILED, m_class.name), MB_OK | MB_ICONSTOP);
        return Outcome::Failed;
    } catch (const std::exception&) {  // the transaction is rolled back
        AfxMessageBox(zor::FormatString(IDS_SPLIT_CLASS_FAILED, m_class.name), MB_OK | MB_ICONSTOP);
        return Outcome::Failed;
    }
    return Outcome::Split;
}

// Returns the ID of the row's class, or 0 if the class being split is gone. An existing class of
// that name, ignoring case, is edited, and this can be the split class itself; otherwise a new one
// is added.
long CClassSplit::createTargetClass(const ClassSplitRow& row, const ClassSplitPlan& plan)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    // Names are compared here, not in a filter: they are the user's text.
    long id = 0;
    {
        CDaoRecordset all(db);
        all.Open(dbOpenDynaset, kClassesTable);
        for (; !all.IsEOF(); all.MoveNext())
            if (splitText(splitValue(all, "Name")).compare(row.name, Qt::CaseInsensitive) == 0) {
                id = splitLong(all, "ID");
                break;
            }
    }
    CDaoRecordset split(db);
    split.m_strFilter = QStringLiteral("ID = %1").arg(m_class.id);
    split.Open(dbOpenDynaset, kClassesTable);
    if (split.IsEOF())
        return 0;
    CDaoRecordset cls(db);
    if (id) {
        cls.m_strFilter = QStringLiteral("ID = %1").arg(id);
        cls.Open(dbOpenDynaset, kClassesTable);
        cls.Edit();
    } else {
        CClassesSet keys(&m_doc, db);
        keys.m_strFilter = QStringLiteral("ID = 0");
        keys.Open();
        id = keys.GetNextKeyID();
        // No record has the new key yet, so the set opens empty and serves only to add one.
        cls.m_strFilter = QStringLiteral("ID = %1").arg(id);
        cls.Open(dbOpenDynaset, kClassesTable);
        cls.AddNew();
        splitSet(cls, "ID", COleVariant(id));
        splitSet(cls, "Name", COleVariant(row.name));
    }
    int group = -1, stage = 0, age = 0;
    // Group, stage and age are worked out from the name. An age of 0 or less is stored as null.
    m_doc.BuildGroupAndStage(row.name, group, stage, &age);
    splitSet(cls, "GroupCode", COleVariant(short(group)));
    splitSet(cls, "Stage", COleVariant(short(stage)));
    splitSet(cls, "Age", age > 0 ? COleVariant(short(age)) : COleVariant::Null());
    splitSet(cls, "SingleCompetition", splitValue(split, "SingleCompetition"));
    splitSet(cls, "DoubleCompetition", splitValue(split, "DoubleCompetition"));
    // The row's two cells hold dates for a split by sex or age, and ratings otherwise. The kind of
    // limit the row does not set is inherited from the split class.
    if (plan.bySex || plan.kind == kSplitAgeClasses) {
        splitSet(cls, "LowerDate", splitDateValue(row.low));
        splitSet(cls, "UpperDate", splitDateValue(row.high));
        splitSet(cls, "TTRMin", splitValue(split, "TTRMin"));
        splitSet(cls, "TTRMax", splitValue(split, "TTRMax"));
    } else {
        // An empty rating cell writes nothing, so an existing class keeps the limit it had.
        if (!row.low.trimmed().isEmpty())
            splitSet(cls, "TTRMin", splitTTRValue(row.low));
        if (!row.high.trimmed().isEmpty())
            splitSet(cls, "TTRMax", splitTTRValue(row.high));
        splitSet(cls, "LowerDate", splitValue(split, "LowerDate"));
        splitSet(cls, "UpperDate", splitValue(split, "UpperDate"));
    }
    // In a split by sex the parity of the group decides: group 6 gives 1, group 7 gives 0.
    splitSet(cls, "Sex", plan.bySex ? COleVariant(short(group % 2 == 0 ? 1 : 0)) : splitValue(split, "Sex"));
    // Must come before copyCompetitions, which reads the limits back from the stored record.
    cls.Update();
    copyCompetitions(id, row);
    return id;
}

// Gives the target its singles and doubles competitions with limits that match the class. The
// split class's own competitions are changed in place; another target gets a new copy of each.
void CClassSplit::copyCompetitions(long target, const ClassSplitRow& row)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    CDaoRecordset cls(db);
    cls.m_strFilter = QStringLiteral("ID = %1").arg(target);
    cls.Open(dbOpenDynaset, kClassesTable);
    classview::ClassValues values;
    values.age = short(splitLong(cls, "Age"));
    const COleVariant lower = splitValue(cls, "LowerDate"), upper = splitValue(cls, "UpperDate");
    // AgeRange takes its dates as day, month, year text: 1 January 2010 goes in as 01.01.2010.
    values.lowerDate = lower.IsNull() ? QString() : lower.ToDateTime().Format(QStringLiteral("%d.%m.%Y"));
    values.upperDate = upper.IsNull() ? QString() : upper.ToDateTime().Format(QStringLiteral("%d.%m.%Y"));
    QString ageFrom, ageTo;
    classview::CClassCompetitions::AgeRange(m_doc.GetDocKind(), values, ageFrom, ageTo);
    const QString ttrFrom = splitText(splitValue(cls, "TTRMin"));
    const QString ttrTo = splitText(splitValue(cls, "TTRMax"));
    const long sex = splitLong(cls, "Sex");
    for (int type : {COMP_TYPE_SINGLES, COMP_TYPE_DOUBLES}) {
        CDaoRecordset source(db);
        source.m_strFilter =
            QStringLiteral("ClassID = %1 And CompType = %2").arg(QString::number(m_class.id), QString::number(type));
        source.m_strSort = QStringLiteral("ID");
        source.Open(dbOpenDynaset, kCompsTable);
        // A type the split class does not have is not created for the target either.
        if (source.IsEOF())
            continue;
        // This row bears the split class's name: its competition already exists and only needs the
        // narrower limits.
        if (target == m_class.id) {
            source.Edit();
            splitSet(source, "TTRFrom", splitTextOrNull(ttrFrom));
            splitSet(source, "TTRTo", splitTextOrNull(ttrTo));
            // Only a mini championship class with an age but no computed lower age takes the other
            // branch.
            if (m_doc.GetDocKind() != DOC_KIND_MINI_CHAMPIONSHIP || values.age <= 0 || !ageFrom.isEmpty()) {
                splitSet(source, "AgeFrom", splitTextOrNull(ageFrom));
                splitSet(source, "AgeTo", splitTextOrNull(ageTo));
            } else {
                splitSet(source, "AgeTo", splitTextOrNull(ageTo));  // the lower age stays for other ages
            }
            source.Update();
            continue;
        }
        CCompetitionsSet keys(&m_doc, db);
        keys.m_strFilter = QStringLiteral("ID = 0");
        keys.Open();
        const long id = keys.GetNextKeyID();
        CDaoRecordset comp(db);
        comp.m_strFilter = QStringLiteral("ID = %1").arg(id);
        comp.Open(dbOpenDynaset, kCompsTable);
        comp.AddNew();
        // The settings come from the source. The fields left out here, and the names, class and
        // type, are set below for the target.
        splitCopyFields(source, comp, {QStringLiteral("AgeFrom"), QStringLiteral("AgeTo"), QStringLiteral("ClassID2")});
        const QString name =
            row.name + QLatin1Char(' ') + zor::LoadString(type == COMP_TYPE_SINGLES ? IDS_SINGLES : IDS_DOUBLES);
        splitSet(comp, "ID", COleVariant(id));
        splitSet(comp, "Name", COleVariant(name));
        splitSet(comp, "CommonName", COleVariant(name));
        splitSet(comp, "ClassID", COleVariant(target));
        splitSetNull(comp, "ClassID2");
        splitSet(comp, "CompType", COleVariant(short(type)));
        splitSet(comp, "AgeGroup", COleVariant(row.ageClass));
        splitSet(comp, "TTRFrom", splitTextOrNull(ttrFrom));
        splitSet(comp, "TTRTo", splitTextOrNull(ttrTo));
        splitSet(comp, "AgeFrom", splitTextOrNull(ageFrom));
        splitSet(comp, "AgeTo", splitTextOrNull(ageTo));
        splitSet(comp, "Sex",
                 COleVariant(zor::LoadString(sex == 1   ? IDS_COMPVIEW_SEX_MALE
                                             : sex == 0 ? IDS_COMPVIEW_SEX_FEMALE
                                                        : IDS_COMPVIEW_SEX_MIXED)));
        comp.Update();
    }
}

namespace {

// The condition that picks the class's players of the target class: its sex,
// its rating range or its birth window.
QString rowCondition(CDaoRecordset& cls, const ClassSplitPlan& plan)
{
    // Each condition begins with And because movePlayers appends it to its ClassID filter. With no
    // limit set it stays empty, and the row takes the whole class.
    QString condition;
    if (plan.bySex) {
        condition = QStringLiteral(" And Sex = %1").arg(splitLong(cls, "Sex"));
    } else if (plan.kind == kSplitPerformanceClasses) {
        const COleVariant min = splitValue(cls, "TTRMin"), max = splitValue(cls, "TTRMax");
        // Without a lower limit this is the bottom class, which also takes persons without a
        // rating: a maximum of 1200 gives TTRValue <= 1200 Or TTRValue Is Null. With a lower limit
        // they match nothing, since null fails the comparison.
        if (min.IsNull() || min.ToLong() <= 0) {
            if (!max.IsNull())
                condition = QStringLiteral(" And (TTRValue <= %1 Or TTRValue Is Null)").arg(max.ToLong());
        } else if (max.IsNull()) {
            condition = QStringLiteral(" And TTRValue >= %1").arg(min.ToLong());
        } else {
            // Both ends belong to the range: 1201 to 1400 takes a person rated 1201 and one rated
            // 1400.
            condition = QStringLiteral(" And TTRValue >= %1 And TTRValue <= %2")
                            .arg(QString::number(min.ToLong()), QString::number(max.ToLong()));
        }
    } else {
        const COleVariant lower = splitValue(cls, "LowerDate"), upper = splitValue(cls, "UpperDate");
        // The lower date belongs to the window, the upper does not. From 2010-01-01 to 2012-01-01
        // takes births up to 2011-12-31, so a neighbouring row that starts at 2012-01-01 shares no
        // one with it.
        if (!lower.IsNull())
            condition += QStringLiteral(" And BirthDate >= #%1#").arg(splitSqlDate(lower));
        if (!upper.IsNull())
            condition += QStringLiteral(" And BirthDate < #%1#").arg(splitSqlDate(upper));
    }
    return condition;
}

// A person's name, first name and club, for namesakes (compared here, not in SQL).
QString personKey(CDaoRecordset& p)
{
    // The separator keeps the parts apart; joined without it, "Li" with "Na" and "L" with "iNa"
    // would look like the same person. Upper and lower case count here.
    return splitText(splitValue(p, "Name")) + QChar(0x1F) + splitText(splitValue(p, "PreName")) + QChar(0x1F) +
           QString::number(splitLong(p, "ClubID"));
}

// The target's persons by name.
QHash<QString, long> personsByName(CDaoDatabase* db, long target)
{
    // If two persons have the same key, the one read last is kept.
    QHash<QString, long> inTarget;
    CDaoRecordset t(db);
    t.m_strFilter = QStringLiteral("ClassID = %1").arg(target);
    t.Open(dbOpenDynaset, kPersonsTable);
    for (; !t.IsEOF(); t.MoveNext())
        inTarget.insert(personKey(t), splitLong(t, "ID"));
    return inTarget;
}

// The person gives singles and doubles up (its record stays for what else it plays).
void giveSinglesAndDoublesUp(CDaoRecordset& p)
{
    // Callers must have taken over what they need from these fields beforehand, as the pair is
    // lost here.
    p.Edit();
    splitSet(p, "PlaysSingle", COleVariant::Bool(false));
    splitSet(p, "PlaysDouble", COleVariant::Bool(false));
    splitSetNull(p, "DoublePartnerID");
    splitSetNull(p, "DoubleClassID");
    p.Update();
}

// Partners within the row follow their new identifiers. Only the persons
// of this row: pairs the target class held before stay as they are.
void followPartners(CDaoDatabase* db, long target, const QHash<long, long>& newIds, const QSet<long>& arrived)
{
    // Say 10 and 11 are partners, 10 was copied as 50 and 11 moved under its own ID. The copied
    // field in 50 still names 11, which is right, while 11 names 10 and is changed to 50.
    CDaoRecordset t(db);
    t.m_strFilter = QStringLiteral("ClassID = %1 And DoublePartnerID Is Not Null").arg(target);
    t.Open(dbOpenDynaset, kPersonsTable);
    for (; !t.IsEOF(); t.MoveNext()) {
        if (!arrived.contains(splitLong(t, "ID")))
            continue;
        const long partner = splitLong(t, "DoublePartnerID");
        // 0 says that the partner did not come along in this row. It is stored as 0 and not as
        // null, so that dissolveCrossPairs still finds the person through its Is Not Null filter
        // and ends the pair.
        const long mapped = newIds.value(partner, 0);
        if (mapped != partner) {
            t.Edit();
            if (mapped)
                splitSet(t, "DoublePartnerID", COleVariant(mapped));
            else
                splitSet(t, "DoublePartnerID", COleVariant(long(0)));
            t.Update();
        }
    }
}

// Pairs over two classes are dissolved on both sides.
void dissolveCrossPairs(CDaoDatabase* db, long target, const QSet<long>& arrived)
{
    auto clearDoubles = [](CDaoRecordset& rs) {
        rs.Edit();
        splitSet(rs, "PlaysDouble", COleVariant::Bool(false));
        splitSetNull(rs, "DoubleClassID");
        splitSetNull(rs, "DoublePartnerID");
        rs.Update();
    };
    CDaoRecordset t(db);
    t.m_strFilter = QStringLiteral("ClassID = %1 And DoublePartnerID Is Not Null").arg(target);
    t.Open(dbOpenDynaset, kPersonsTable);
    // The IDs are gathered first because clearing a pair empties the very field this set is
    // filtered on.
    QList<long> withPartner;
    for (; !t.IsEOF(); t.MoveNext())
        if (arrived.contains(splitLong(t, "ID")))
            withPartner << splitLong(t, "ID");
    for (long pid : withPartner) {
        CDaoRecordset p(db);
        p.m_strFilter = QStringLiteral("ID = %1").arg(pid);
        p.Open(dbOpenDynaset, kPersonsTable);
        if (p.IsEOF())
            continue;
        const long partner = splitLong(p, "DoublePartnerID");
        // Null means there is no pair. The 0 left by followPartners passes this test, finds no
        // partner record below and is cleared.
        if (!partner && splitValue(p, "DoublePartnerID").IsNull())
            continue;
        CDaoRecordset other(db);
        other.m_strFilter = QStringLiteral("ID = %1").arg(partner);
        other.Open(dbOpenDynaset, kPersonsTable);
        if (other.IsEOF()) {
            clearDoubles(p);
        } else if (splitLong(other, "ClassID") != target) {
            clearDoubles(p);
            clearDoubles(other);
        }
    }
}

}  // namespace

// Brings the matching persons of the split class into the target, then puts right the pairs among
// them. The steps build on each other through moved, which maps each old ID to the new one and
// lists the records left behind.
void CClassSplit::movePlayers(long target, const ClassSplitPlan& plan)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    CDaoRecordset cls(db);
    cls.m_strFilter = QStringLiteral("ID = %1").arg(target);
    cls.Open(dbOpenDynaset, kClassesTable);
    if (cls.IsEOF())
        return;
    const QString condition = rowCondition(cls, plan);
    // Taken once before anyone moves, so it holds only persons who were in the target already, not
    // those arriving with this row.
    const QHash<QString, long> inTarget = personsByName(db, target);

    MovedPlayers moved;
    CDaoRecordset players(db);
    players.m_strFilter = QStringLiteral("ClassID = %1").arg(m_class.id) + condition;
    players.m_strSort = QStringLiteral("TTRValue Desc");
    players.Open(dbOpenDynaset, kPersonsTable);
    // Collected before the first move, since moving a person changes the ClassID by which this set
    // is filtered.
    QList<long> playerIds;
    for (; !players.IsEOF(); players.MoveNext())
        playerIds << splitLong(players, "ID");
    for (long pid : playerIds)
        movePlayer(target, pid, inTarget, moved);

    QSet<long> arrived;
    for (long id : std::as_const(moved.newIds))
        arrived.insert(id);
    // Has to precede dissolveCrossPairs, which looks partners up by ID: under an old ID it would
    // find the record left in the split class and break up a pair that moved together.
    followPartners(db, target, moved.newIds, arrived);
    // Records this row left without any entry go. Persons of the class who
    // play nothing yet (a waiting list) belong to a later row and stay.
    for (long pid : std::as_const(moved.emptied)) {
        // The filter tests again that the record is still in the split class and plays nothing at
        // all, so one with an entry left is not deleted.
        CPersonsSet rest(&m_doc, db);
        rest.m_strFilter =
            QStringLiteral("ID = %1 And ClassID = %2 And PlaysSingle = No And PlaysDouble = No And PlaysMixed = No")
                .arg(QString::number(pid), QString::number(m_class.id));
        rest.Open();
        if (!rest.IsEOF())
            rest.Delete();
    }
    dissolveCrossPairs(db, target, arrived);
}

// Takes one of four ways: the person stays, is copied, hands its entries to a namesake in the
// target, or moves with its record. Each way enters the ID in newIds, without which followPartners
// would treat the person as not having come along.
void CClassSplit::movePlayer(long target, long pid, const QHash<QString, long>& inTarget, MovedPlayers& moved)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    CDaoRecordset p(db);
    p.m_strFilter = QStringLiteral("ID = %1").arg(pid);
    p.Open(dbOpenDynaset, kPersonsTable);
    if (p.IsEOF())
        return;
    // Read before anything is written, because giving up the doubles erases it.
    const long partner = splitLong(p, "DoublePartnerID");
    if (target == m_class.id) {
        moved.newIds.insert(pid, pid);  // a row named like the class: its players stay as they are
        return;
    }
    // The record has to stay for the mixed competition, so a copy carries singles and doubles into
    // the target.
    if (splitBool(p, "PlaysMixed")) {
        moved.newIds.insert(pid, copyForTarget(p, target));
        return;
    }
    const long namesake = inTarget.value(personKey(p), 0);
    if (namesake) {
        // The person is already in the target. That record takes over the entries, and the one in
        // the split class is noted for deletion.
        const COleVariant single = splitValue(p, "PlaysSingle"), doubles = splitValue(p, "PlaysDouble");
        CDaoRecordset n(db);
        n.m_strFilter = QStringLiteral("ID = %1").arg(namesake);
        n.Open(dbOpenDynaset, kPersonsTable);
        n.Edit();
        splitSet(n, "PlaysSingle", single);
        splitSet(n, "PlaysDouble", doubles);
        // This is still the partner's old ID; followPartners translates it once the whole row has
        // moved.
        if (partner) {
            splitSet(n, "DoublePartnerID", COleVariant(partner));
            splitSet(n, "DoubleClassID", COleVariant(target));
        }
        n.Update();
        if (namesake != pid) {
            giveSinglesAndDoublesUp(p);
            moved.emptied << pid;
        }
        moved.newIds.insert(pid, namesake);
        return;
    }
    // In the plain case only the class changes. The ID stays, so references to the person remain
    // valid.
    p.Edit();
    splitSet(p, "ClassID", COleVariant(target));
    if (partner)
        splitSet(p, "DoubleClassID", COleVariant(target));
    else
        splitSetNull(p, "DoubleClassID");
    p.Update();
    moved.newIds.insert(pid, pid);
}

// Writes a copy of the person for the target, without the mixed entry, and returns its ID. The
// original keeps only its mixed part.
long CClassSplit::copyForTarget(CDaoRecordset& p, long target)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    CPersonsSet keys(&m_doc, db);
    keys.m_strFilter = QStringLiteral("ID = 0");
    keys.Open();
    const long copyId = keys.GetNextKeyID();
    CDaoRecordset copy(db);
    copy.m_strFilter = QStringLiteral("ID = %1").arg(copyId);
    copy.Open(dbOpenDynaset, kPersonsTable);
    copy.AddNew();
    splitCopyFields(p, copy,
                    {QStringLiteral("ClassID"), QStringLiteral("MixedPartnerID"), QStringLiteral("MixedClassID")});
    splitSet(copy, "ID", COleVariant(copyId));
    splitSet(copy, "ClassID", COleVariant(target));
    // The class link of the doubles is set only where the original had one. The partner's ID is
    // copied as it was and put right by followPartners.
    if (!splitValue(p, "DoubleClassID").IsNull())
        splitSet(copy, "DoubleClassID", COleVariant(target));
    splitSet(copy, "PlaysMixed", COleVariant::Bool(false));
    copy.Update();
    // Only after the copy is stored, since that was filled from this same record.
    giveSinglesAndDoublesUp(p);
    return copyId;
}

// Clears up after the rows. Entries go from each competition that names the class, even one that
// stays; after that keep and the flags in m_class decide what is deleted.
void CClassSplit::removeSplitClass(bool keep)
{
    CDaoDatabase* db = m_doc.GetDatabase();
    const bool individual = m_doc.GetTourneyKind() != TOURNEY_KIND_TEAM;
    CDaoRecordset comps(db);
    comps.m_strFilter = QStringLiteral("ClassID = %1 Or ClassID2 = %1").arg(m_class.id);
    comps.Open(dbOpenDynaset, kCompsTable);
    // Competitions are only noted during the loop and deleted once the set over the same table is
    // closed.
    QList<long> gone;
    for (; !comps.IsEOF(); comps.MoveNext()) {
        const long comp = splitLong(comps, "ID");
        CDaoRecordset entries(db);
        entries.m_strFilter = QStringLiteral("CompID = %1").arg(comp);
        entries.Open(dbOpenDynaset, QStringLiteral("[CompPlayers]"));
        for (; !entries.IsEOF(); entries.MoveNext())
            entries.Delete();
        const long type = splitLong(comps, "CompType");
        const bool own = splitLong(comps, "ClassID") == m_class.id;
        // Applies to a kept class as well: in an individual tournament its singles or doubles go
        // once the flag is off. With the flag still on, as for a row named like the class, they
        // stay.
        if (individual && own &&
            ((type == COMP_TYPE_SINGLES && !m_class.single) || (type == COMP_TYPE_DOUBLES && !m_class.doubles)))
            gone << comp;
        else if (!keep && own)
            gone << comp;  // a deleted class leaves no competition behind that names it
        else if (!keep) {
            // Here the class is only the second one of a competition that belongs to another
            // class, so the link is removed and the competition stays.
            comps.Edit();
            splitSetNull(comps, "ClassID2");
            comps.Update();
        }
    }
    comps.Close();
    CMatchesAdminEx admin(&m_doc);
    for (long comp : gone)
        admin.DeleteCompetition(comp);
    if (!keep) {
        // Players of other classes entered through this class: its doubles
        // are gone with it; a mixed held elsewhere only loses the class link.
        CDaoRecordset doubles(db);
        doubles.m_strFilter = QStringLiteral("DoubleClassID = %1").arg(m_class.id);
        doubles.Open(dbOpenDynaset, kPersonsTable);
        for (; !doubles.IsEOF(); doubles.MoveNext()) {
            doubles.Edit();
            splitSet(doubles, "PlaysDouble", COleVariant::Bool(false));
            splitSetNull(doubles, "DoubleClassID");
            splitSetNull(doubles, "DoublePartnerID");
            doubles.Update();
        }
        CDaoRecordset mixed(db);
        mixed.m_strFilter = QStringLiteral("MixedClassID = %1").arg(m_class.id);
        mixed.Open(dbOpenDynaset, kPersonsTable);
        for (; !mixed.IsEOF(); mixed.MoveNext()) {
            mixed.Edit();
            splitSetNull(mixed, "MixedClassID");
            mixed.Update();
        }
        // The class record goes last, after the competitions and persons that referred to it.
        CDaoRecordset cls(db);
        cls.m_strFilter = QStringLiteral("ID = %1").arg(m_class.id);
        cls.Open(dbOpenDynaset, kClassesTable);
        if (!cls.IsEOF())
            cls.Delete();
    }
}

}  // namespace assistant
