/*
 * Cleans up the classes whose names carry a rating range in brackets and ranks the classes of each
 * group by stage. TidyNames drops a range where no other class needs it for distinction, moving
 * competitions and persons along when two classes become one. ComputeHierarchy derives the stages
 * from rating ceilings and dates. EqualiseHierarchy starts from the stored stages and lifts them
 * until men's and women's classes of the same suffix stand level, so it needs the computed stages
 * in the database first. Both ranking methods load a group with tidyLevels, work in memory and
 * write back through tidyStoreLevels.
 */
#include "exchange/XmlClassTidy.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <QList>

#include <algorithm>

namespace {

QString tidyIdCriteria(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

QString tidyTypeWord(int type)
{
    return zor::LoadString(type == COMP_TYPE_SINGLES   ? IDS_SINGLES
                           : type == COMP_TYPE_DOUBLES ? IDS_DOUBLES
                                                       : IDS_MIXED);
}

// Returns the field itself, so callers can read the flag or set it; setting it needs a record in
// Edit or AddNew. Any type other than singles and doubles counts as mixed.
int& tidyTypeFlag(CClassesSet& k, int type)
{
    return type == COMP_TYPE_SINGLES ? k.m_SingleCompetition
                                     : (type == COMP_TYPE_DOUBLES ? k.m_DoubleCompetition : k.m_MixedCompetition);
}

// "Open A [0 - 1500]" gives "Open A". Without a bracket indexOf returns -1, for which left() keeps
// the whole name.
QString tidyBaseName(const QString& name)
{
    QString base = name.left(name.indexOf(u'['));
    while (!base.isEmpty() && base.back().isSpace())
        base.chop(1);
    return base;
}

// One class as the hierarchy sees it.
struct TidyLevel
{
    long id = 0;
    QString name;
    // 0 also stands for a null stage.
    int stage = 0;
    bool hasMax = false;
    // Means something only while hasMax is set.
    int max = 0;
    COleDateTime lower;
    COleDateTime upper;
};

QList<TidyLevel> tidyLevels(CZorDocument* doc, int group)
{
    CClassesSet k(doc, doc->GetDatabase());
    k.m_strFilter = QStringLiteral("GroupCode = %1").arg(group);
    k.Open();
    QList<TidyLevel> rows;
    for (; !k.IsEOF(); k.MoveNext()) {
        TidyLevel row;
        row.id = k.m_ID;
        row.name = k.m_Name;
        row.stage = k.IsFieldNull(&k.m_Stage) ? 0 : k.m_Stage;
        row.hasMax = !k.IsFieldNull(&k.m_TTRMax);
        row.max = k.m_TTRMax;
        // A missing date is marked null explicitly, because ComputeHierarchy decides by the status
        // whether a dated class is ranked.
        if (!k.IsFieldNull(&k.m_LowerDate))
            row.lower = k.m_LowerDate;
        else
            row.lower.SetStatus(COleDateTime::null);
        if (!k.IsFieldNull(&k.m_UpperDate))
            row.upper = k.m_UpperDate;
        else
            row.upper.SetStatus(COleDateTime::null);
        rows << row;
    }
    return rows;
}

void tidyStoreLevels(CZorDocument* doc, const QList<TidyLevel>& rows)
{
    CClassesSet k(doc, doc->GetDatabase());
    k.Open();
    for (const TidyLevel& row : rows) {
        if (!k.FindFirst(tidyIdCriteria(row.id)))
            continue;
        // Unchanged classes are not written. A null stage never counts as equal, so a class loaded
        // with 0 in its place gets that 0 stored.
        if (!k.IsFieldNull(&k.m_Stage) && k.m_Stage == row.stage)
            continue;
        k.Edit();
        k.SetValue(k.m_Stage, short(row.stage));
        k.Update();
    }
}

}  // namespace

// The text starts with a blank so that it can be appended to a name: 1200 and 1500 give " [1200 -
// 1500]", a lone minimum " [1200 - max]". With neither limit the result is empty.
QString CXmlClassTidy::RangeText(bool hasMin, int min, bool hasMax, int max)
{
    if (hasMin && hasMax)
        return QStringLiteral(" [%1 - %2]").arg(QString::number(min), QString::number(max));
    if (hasMin)
        return QStringLiteral(" [%1 - max]").arg(min);
    if (hasMax)
        return QStringLiteral(" [0 - %1]").arg(max);
    return QString();
}

QString CXmlClassTidy::RangeOf(const CClassesSet& k)
{
    return RangeText(!k.IsFieldNull(&k.m_TTRMin), k.m_TTRMin, !k.IsFieldNull(&k.m_TTRMax), k.m_TTRMax);
}

// Takes a copy that outlives a move of the recordset to another record. A value counts only if its
// has-flag is set.
CXmlClassTidy::Bounds CXmlClassTidy::BoundsOf(const CClassesSet& k)
{
    Bounds b;
    b.hasMin = !k.IsFieldNull(&k.m_TTRMin);
    b.hasMax = !k.IsFieldNull(&k.m_TTRMax);
    b.min = k.m_TTRMin;
    b.max = k.m_TTRMax;
    b.hasLower = !k.IsFieldNull(&k.m_LowerDate);
    b.hasUpper = !k.IsFieldNull(&k.m_UpperDate);
    b.lower = k.m_LowerDate;
    b.upper = k.m_UpperDate;
    return b;
}

// Ratings and dates are treated differently: a missing rating limit clears the field, while a
// missing date leaves the stored one alone. The record must be in Edit or AddNew.
void CXmlClassTidy::TakeBounds(CClassesSet& k, const Bounds& b)
{
    if (b.hasMin)
        k.SetValue(k.m_TTRMin, b.min);
    else
        k.SetFieldNull(&k.m_TTRMin);
    if (b.hasMax)
        k.SetValue(k.m_TTRMax, b.max);
    else
        k.SetFieldNull(&k.m_TTRMax);
    if (b.hasLower)
        k.SetValue(k.m_LowerDate, b.lower);
    if (b.hasUpper)
        k.SetValue(k.m_UpperDate, b.upper);
}

// Expects k on the class to split. The new record takes the range that class has now: "Open" with
// 1200 to 1500 yields "Open [1200 - 1500]". Returns 0 and adds nothing if the class has no range
// or has the very range passed in, which comes without the leading blank. The source record is not
// changed.
long CXmlClassTidy::SplitOff(CClassesSet& k, const QString& range, QString& name,
                             const std::function<void(CClassesSet&)>& fill)
{
    const QString own = RangeOf(k);
    if (own.isEmpty() || own.mid(1) == range)
        return 0;
    name = k.m_Name + own;
    // Copied out before AddNew, after which the fields belong to the new record.
    const short group = k.m_GroupCode;
    const short stage = k.m_Stage;
    const Bounds b = BoundsOf(k);
    const long id = k.GetNextKeyID();
    k.AddNew();
    k.m_ID = id;
    k.m_Name = name;
    k.SetValue(k.m_GroupCode, group);
    k.SetValue(k.m_Stage, stage);
    TakeBounds(k, b);
    // Lets the caller set further fields, such as the type flags, while the new record is still
    // open.
    if (fill)
        fill(k);
    k.Update();
    return id;
}

// Expects k on the class with this id. Competitions without a bracket in their name stay as they
// are. With ownPlain a competition keeps its own text before the bracket, otherwise it takes
// newName.
void CXmlClassTidy::Rename(CZorDocument* doc, CClassesSet& k, long id, const QString& newName, const QString& suffix,
                           bool ownPlain)
{
    k.Edit();
    k.m_Name = newName;
    k.Update();
    CCompetitionsSet comps(doc, doc->GetDatabase());
    comps.m_strFilter = QStringLiteral("ClassID = %1 Or ClassID2 = %1").arg(id);
    comps.Open();
    for (; !comps.IsEOF(); comps.MoveNext()) {
        const qsizetype at = comps.m_Name.indexOf(u'[');
        if (at < 0)
            continue;
        const QString plain = ownPlain ? comps.m_Name.left(at).trimmed() + suffix : newName;
        // Keeps the last word together with its blank: "Open [0 - 1500] Singles" with suffix " A"
        // becomes "Open A Singles".
        const QString renamed = plain + comps.m_Name.mid(comps.m_Name.lastIndexOf(u' '));
        comps.Edit();
        comps.m_Name = renamed;
        comps.m_CommonName = renamed;
        comps.Update();
    }
}

// Moves the competitions of one type from class q to class x and builds their names anew from a
// plain part and the type word. With byOldName the plain part is the competition's own text before
// the bracket; a name without one falls back to base.
void CXmlClassTidy::moveCompetitions(long q, long x, int type, const QString& base, bool byOldName)
{
    CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
    comps.m_strFilter =
        type == COMP_TYPE_MIXED
            ? QStringLiteral("CompType = %1 And (ClassID = %2 Or ClassID2 = %2)")
                  .arg(QString::number(type), QString::number(q))
            : QStringLiteral("CompType = %1 And ClassID = %2").arg(QString::number(type), QString::number(q));
    comps.Open();
    for (; !comps.IsEOF(); comps.MoveNext()) {
        const qsizetype at = comps.m_Name.indexOf(u'[');
        const QString plain = byOldName && at >= 0 ? comps.m_Name.left(at).trimmed() : base;
        comps.Edit();
        // A mixed competition may have been found through its second class, in which case the
        // first belongs to another class and must stay.
        if (comps.m_ClassID == q)
            comps.m_ClassID = x;
        if (type == COMP_TYPE_MIXED && !comps.IsFieldNull(&comps.m_ClassID2) && comps.m_ClassID2 == q)
            comps.m_ClassID2 = x;
        comps.m_Name = plain + u' ' + tidyTypeWord(type);
        comps.m_CommonName = comps.m_Name;
        comps.Update();
    }
}

// Persons hold a separate class reference for each type, and only the one for this type moves. The
// field in the filter and the member set below must therefore belong to the same type.
void CXmlClassTidy::MovePersons(CZorDocument* doc, long q, long x, int type)
{
    const char* field =
        type == COMP_TYPE_SINGLES ? "ClassID" : (type == COMP_TYPE_DOUBLES ? "DoubleClassID" : "MixedClassID");
    CPersonsSet persons(doc, doc->GetDatabase());
    persons.m_strFilter = QStringLiteral("%1 = %2").arg(QString::fromLatin1(field), QString::number(q));
    persons.Open();
    for (; !persons.IsEOF(); persons.MoveNext()) {
        persons.Edit();
        (type == COMP_TYPE_SINGLES ? persons.m_ClassID
                                   : (type == COMP_TYPE_DOUBLES ? persons.m_DoubleClassID : persons.m_MixedClassID)) =
            x;
        persons.Update();
    }
}

void CXmlClassTidy::TidyNames()
{
    CClassesSet classes(m_pDoc, m_pDoc->GetDatabase());
    classes.Open();
    struct ClassRow
    {
        long id;
        QString name;
        bool gone = false;
    };
    // A copy of the names taken at the start, since the recordset is repositioned during the work.
    // Every merge, split and rename has to be entered here too, or later rounds would compare
    // against outdated names.
    QList<ClassRow> rows;
    for (; !classes.IsEOF(); classes.MoveNext())
        rows.append({classes.m_ID, classes.m_Name});
    static constexpr int kTypes[] = {COMP_TYPE_SINGLES, COMP_TYPE_DOUBLES, COMP_TYPE_MIXED};
    // Indexed by the type constants themselves, so these must lie between 0 and 2.
    bool merged[3] = {false, false, false};
    // The size is read anew in each round and rows are reached by index, because a split appends
    // to the list while the loop runs.
    for (qsizetype qi = 0; qi < rows.size(); ++qi) {
        if (rows[qi].gone || rows[qi].name.indexOf(u'[') < 0)
            continue;
        const long q = rows[qi].id;
        const QString name = rows[qi].name;
        const QString base = tidyBaseName(name);
        const QString range = name.mid(name.indexOf(u'['));
        bool ranged = false;
        long exact = 0;
        QString suffix;
        bool suffixChecked = false;
        for (const ClassRow& other : std::as_const(rows)) {
            if (other.id == q || other.gone)
                continue;
            // For "Open [0 - 1500]" another class "Open [1500 - 1800]" sets ranged, and a class
            // "Open" becomes exact.
            ranged = ranged || other.name.startsWith(base + QStringLiteral(" ["));
            if (other.name == base && !exact)
                exact = other.id;
            // Only the first other class whose name starts with the base decides. Next to "Open
            // B", "Open [0 - 1500]" thus becomes "Open A".
            if (!suffixChecked && other.name.startsWith(base)) {
                suffixChecked = true;
                const QChar last = other.name.isEmpty() ? QChar() : other.name.back();
                if (last >= u'A' && last <= u'Z' && other.name.size() > base.size())
                    suffix = QStringLiteral(" A");
            }
        }
        // Classes that differ only by their range keep it.
        if (ranged)
            continue;
        if (exact) {
            // Next to a class of the plain name: merged into it, or that class's earlier merge split off.
            if (!classes.FindFirst(tidyIdCriteria(q)))
                continue;
            QList<int> qTypes;
            for (int t : kTypes)
                if (tidyTypeFlag(classes, t))
                    qTypes << t;
            const Bounds qBounds = BoundsOf(classes);
            CCompetitionsSet xComps(m_pDoc, m_pDoc->GetDatabase());
            xComps.m_strFilter = QStringLiteral("ClassID = %1 Or ClassID2 = %1").arg(exact);
            xComps.Open();
            const bool xHasCompetitions = !xComps.IsEOF();
            xComps.Close();
            bool anyMerged = false;
            for (int t : std::as_const(qTypes))
                anyMerged = anyMerged || merged[t];
            if (!xHasCompetitions || !anyMerged) {
                for (int t : std::as_const(qTypes)) {
                    merged[t] = true;
                    // References move before q is deleted below, so that the competitions and
                    // persons of these types do not point to a missing class.
                    moveCompetitions(q, exact, t, base, true);
                    MovePersons(m_pDoc, q, exact, t);
                }
                if (!classes.FindFirst(tidyIdCriteria(exact)))
                    continue;
                classes.Edit();
                // Flags are added and none cleared, so the plain class keeps the types it already
                // had.
                for (int t : std::as_const(qTypes))
                    tidyTypeFlag(classes, t) = 1;
                TakeBounds(classes, qBounds);
                classes.Update();
                if (classes.FindFirst(tidyIdCriteria(q)))
                    classes.Delete();
                // Later rounds then neither visit this class nor compare names with it.
                rows[qi].gone = true;
                continue;
            }
            // The plain class holds an earlier merge of these types: that one goes back under its range.
            if (!classes.FindFirst(tidyIdCriteria(exact)))
                continue;
            QString splitName;
            const long id = SplitOff(classes, range, splitName, [&merged](CClassesSet& k) {
                for (int t : kTypes)
                    tidyTypeFlag(k, t) = merged[t] ? 1 : 0;
            });
            if (!id)
                continue;
            for (int t : kTypes) {
                if (!merged[t])
                    continue;
                merged[t] = false;
                moveCompetitions(exact, id, t, splitName, false);
                MovePersons(m_pDoc, exact, id, t);
            }
            rows.append({id, splitName});
            continue;
        }
        // No class of the plain name: this one takes it.
        const QString newName = base + suffix;
        if (!classes.FindFirst(tidyIdCriteria(q)))
            continue;
        Rename(m_pDoc, classes, q, newName, suffix, true);
        rows[qi].name = newName;
    }
}

void CXmlClassTidy::ComputeHierarchy()
{
    // Men's and women's classes: the open class on top, then by falling rating ceilings.
    for (int group : {0, 1}) {
        QList<TidyLevel> rows = tidyLevels(m_pDoc, group);
        bool open = false;
        // A class without a ceiling keeps a stage it already has; only 0 becomes 1.
        for (TidyLevel& row : rows) {
            if (row.hasMax)
                continue;
            open = true;
            if (row.stage == 0)
                row.stage = 1;
        }
        QList<TidyLevel*> capped;
        for (TidyLevel& row : rows)
            if (row.hasMax)
                capped << &row;
        // For equal ceilings the lower stored stage comes first.
        std::stable_sort(capped.begin(), capped.end(), [](const TidyLevel* a, const TidyLevel* b) {
            return a->max != b->max ? a->max > b->max : a->stage < b->stage;
        });
        // Equal ceilings share a level. An open class with ceilings 1800, 1800 and 1500 gives 1,
        // 2, 2, 3; without the open class the ceilings get 1, 1, 2.
        int level = open ? 1 : 0;
        int previous = 0;
        for (TidyLevel* row : std::as_const(capped)) {
            if (row->max != previous)
                ++level;
            previous = row->max;
            row->stage = level;
        }
        tidyStoreLevels(m_pDoc, rows);
    }
    // Youth by birth dates from the oldest, seniors from the youngest; within a date by rating ceilings.
    for (int group : {2, 3, 4, 5}) {
        const bool youth = group <= 3;
        QList<TidyLevel> rows = tidyLevels(m_pDoc, group);
        auto dateOf = [youth](const TidyLevel& row) -> const COleDateTime& { return youth ? row.lower : row.upper; };
        // Holds pointers into rows, which must not grow or shrink while they are used. Classes
        // without the relevant date are left out and keep their stage.
        QList<TidyLevel*> dated;
        for (TidyLevel& row : rows)
            if (dateOf(row).GetStatus() == COleDateTime::valid)
                dated << &row;
        std::stable_sort(dated.begin(), dated.end(), [&](const TidyLevel* a, const TidyLevel* b) {
            const COleDateTime& da = dateOf(*a);
            const COleDateTime& db = dateOf(*b);
            if (!(da == db))
                return youth ? da < db : db < da;
            // An open class counts as -1 and so sorts behind the capped ones of its date; its
            // level is nevertheless set first, when the date begins.
            const int ma = a->hasMax ? a->max : -1;
            const int mb = b->hasMax ? b->max : -1;
            return ma > mb;
        });
        int level = 0;
        int previous = 0;
        bool sharing = false;
        COleDateTime current;
        current.SetStatus(COleDateTime::null);
        // Example: one date with an open class, 1500 and 1200, then a later one with just 1500.
        // The open class and the first 1500 share level 1, 1200 gets 2, and the second 1500 gets
        // 3.
        for (TidyLevel* row : std::as_const(dated)) {
            if (current.GetStatus() != COleDateTime::valid || !(dateOf(*row) == current)) {
                current = dateOf(*row);
                // Reset so that the same ceiling under a new date starts a new level.
                previous = 0;
                sharing = false;
                bool open = false;
                for (TidyLevel* other : std::as_const(dated))
                    open = open || (!other->hasMax && dateOf(*other) == current);
                if (open) {
                    ++level;
                    sharing = true;
                    for (TidyLevel* other : std::as_const(dated))
                        if (!other->hasMax && dateOf(*other) == current)
                            other->stage = level;
                }
            }
            if (!row->hasMax)
                continue;
            if (sharing) {
                sharing = false;  // the first capped class shares the open classes' level
            } else if (row->max != previous) {
                ++level;
            }
            previous = row->max;
            row->stage = level;
        }
        tidyStoreLevels(m_pDoc, rows);
    }
}

void CXmlClassTidy::EqualiseHierarchy()
{
    // The men's group, with the matching women's group one number higher.
    for (int male : {0, 2, 4}) {
        const bool cut = male != 0;
        // What follows the first blank is compared, so "Men A" pairs with "Women A", and names
        // without a blank pair through an empty suffix. In groups 2 to 5 a range is cut off first;
        // in groups 0 and 1 it stays part of the suffix.
        auto suffixOf = [cut](const QString& name) {
            const qsizetype blank = name.indexOf(u' ');
            QString suffix = blank < 0 ? QString() : name.mid(blank + 1);
            if (cut && suffix.contains(u'['))
                suffix = suffix.left(suffix.indexOf(u'[')).trimmed();
            return suffix;
        };
        QList<TidyLevel> men = tidyLevels(m_pDoc, male);
        QList<TidyLevel> women = tidyLevels(m_pDoc, male + 1);
        auto byStage = [](const TidyLevel& a, const TidyLevel& b) { return a.stage < b.stage; };
        std::stable_sort(men.begin(), men.end(), byStage);
        std::stable_sort(women.begin(), women.end(), byStage);
        QString previous;
        bool first = true;
        for (qsizetype i = 0; i < men.size(); ++i) {
            const QString suffix = suffixOf(men[i].name);
            // Of neighbouring men's classes with the same suffix, the first alone is aligned; the
            // others move along with it.
            if (!first && suffix == previous)
                continue;
            first = false;
            previous = suffix;
            qsizetype f = 0;
            while (f < women.size() && suffixOf(women[f].name) != suffix)
                ++f;
            if (f == women.size())
                continue;
            // The side that stands lower is raised from this class onwards, which keeps its order
            // and distances. With men A 1, B 2, C 3 and women A 1, C 2, d is -1 at C and the
            // women's C moves to 3. B has no counterpart and changes nothing.
            const int d = women[f].stage - men[i].stage;
            if (d > 0) {
                for (qsizetype j = i; j < men.size(); ++j)
                    men[j].stage += d;
            } else if (d < 0) {
                for (qsizetype j = f; j < women.size(); ++j)
                    women[j].stage -= d;
            }
        }
        tidyStoreLevels(m_pDoc, men);
        tidyStoreLevels(m_pDoc, women);
    }
}
