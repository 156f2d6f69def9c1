/*
 * Works out, row by row, how the players of one class would be divided, and writes nothing to the
 * database. Open reads the class and sets the starting mode; after that a typed row goes through
 * CheckRow, which rewrites its cells, and then through Commit, which stores it and recalculates
 * its neighbours. Depending on the mode, bounds pass from one row to the next, so a change in one
 * row alters those below it. Player counts come from fresh queries on the Persons table, and the
 * append row receives what is left of the total. Plan finally turns the rows with a nonzero
 * identifier into the plan.
 */
#include "assistant/ClassSplitModel.h"

#include "stringids/choosers.h"
#include "stringids/classes.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "stringids/merge.h"
#include "stringids/split.h"
#include "dao/DaoRecordset.h"
#include "document/ZorDoc.h"
#include "port/StringTable.h"

#include <algorithm>

using classview::Refusal;

namespace assistant {

namespace {

// Stricter than toInt, which would also take a sign or surrounding blanks: "+5" is refused here.
bool splitDigitsOnly(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A TTR text as a number: empty, "max" and anything else not a number read 0.
int splitTTRNumber(const QString& text)
{
    return text.trimmed().toInt();
}

// Year-month-day order, so that the #...# literals in the filters cannot be read with day and
// month exchanged.
QString splitSqlDate(double date)
{
    return COleDateTime(date).Format(QStringLiteral("%Y-%m-%d"));
}

}  // namespace

CClassSplitModel::CClassSplitModel(CZorDoc& doc, long classID) : m_doc(doc), m_classID(classID)
{}

// The fields and the total must be read before rebuild, which makes the proposals from group, sex
// and age and shows the total in the append row.
bool CClassSplitModel::Open()
{
    CDaoRecordset cls(m_doc.GetDatabase());
    cls.m_strFilter = QStringLiteral("ID = %1").arg(m_classID);
    cls.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
    if (cls.IsEOF())
        return false;
    m_name = cls.GetFieldValue(QStringLiteral("Name")).ToString();
    m_group = cls.GetFieldValue(QStringLiteral("GroupCode")).ToLong();
    m_sex = cls.GetFieldValue(QStringLiteral("Sex")).ToLong();
    m_age = cls.GetFieldValue(QStringLiteral("Age")).ToLong();
    // Null stays apart from a number: without a value the first row has no upper bound.
    const COleVariant max = cls.GetFieldValue(QStringLiteral("TTRMax"));
    m_ttrMax = max.IsNull() ? std::nullopt : std::optional<int>(max.ToLong());
    const qsizetype bracket = m_name.indexOf(QLatin1Char('['));
    // "Herren [0 - 1500]" gives "[0 - 1500]". checkAgeClass appends it to names made by sex or by
    // age, so the target classes keep the bracket of the divided class.
    m_suffix = bracket > 0 ? m_name.mid(bracket) : QString();
    m_total = countWhere(QString());
    m_bySex = false;
    m_kind = kSplitPerformanceClasses;
    m_subMode = kByTTR;
    rebuild();
    return true;
}

// A mode the class does not offer is not refused but replaced: by sex is dropped unless the class
// holds both sexes, and the kind falls back to performance classes.
void CClassSplitModel::SetMode(bool bySex, int kind)
{
    m_bySex = bySex && OffersBySex();
    m_kind = (kind == kSplitAgeClasses && OffersAgeClasses()) ? kSplitAgeClasses : kSplitPerformanceClasses;
    rebuild();
}

void CClassSplitModel::rebuild()
{
    fillProposals();
    Row append;
    append.cells = QStringList(kColumnCount, QString());
    // Until a row is committed, the append row stands for the whole class: its upper TTR bound and
    // its full player count.
    if (!m_bySex && m_kind == kSplitPerformanceClasses && m_ttrMax)
        append.cells[ColHigh] = QString::number(*m_ttrMax);
    append.cells[ColCount] = QString::number(m_total);
    m_rows = {append};
}

QString CClassSplitModel::ColumnTitle(int column) const
{
    const bool ttr = !m_bySex && m_kind == kSplitPerformanceClasses;
    switch (column) {
    case ColName: return zor::LoadString(IDS_TABLE_CLASSES);
    case ColAgeClass: return zor::LoadString(IDS_SPLIT_COL_AGE_CLASS);
    case ColLow: return zor::LoadString(ttr ? IDS_TTR_MIN_COLUMN : IDS_CLS_COL_LOWER);
    case ColHigh: return zor::LoadString(ttr ? IDS_TTR_MAX_COLUMN : IDS_CLS_COL_UPPER);
    case ColCount: return zor::LoadString(IDS_TABLE_PARTICIPANTS);
    default: return {};
    }
}

bool CClassSplitModel::Editable(int column) const
{
    // In performance mode the sub-mode decides which side is typed: the bounds, with the count
    // following, or the count, with the lower bound following. CheckRow runs the rules of editable
    // cells only.
    const bool performance = !m_bySex && m_kind == kSplitPerformanceClasses;
    switch (column) {
    case ColAgeClass: return true;
    case ColLow:
    case ColHigh: return performance && m_subMode == kByTTR;
    case ColCount: return performance && m_subMode == kByPlayerCount;
    default: return false;
    }
}

QString CClassSplitModel::MakeClassName(int group, int sex, int age)
{
    struct Words
    {
        unsigned male, female, both;
    };
    // Zero means no word: a sex other than 0, 1 or 2 ends in an empty name, as an unknown group
    // does.
    Words w{0, 0, 0};
    switch (group) {
    case 0:
    case 1: w = {IDS_MEN, IDS_WOMEN, IDS_ADULTS}; break;
    case 2:
    case 3:
    case 10:
    case 11: w = {IDS_BOYS, IDS_GIRLS, IDS_YOUTH}; break;
    case 4:
    case 5: w = {IDS_SENIORS, IDS_SENIORS_F, IDS_COMPVIEW_SENIORS_MIXED}; break;
    case 6:
    case 7: w = {IDS_JUNIORS, IDS_JUNIORS_F, IDS_COMPVIEW_JUNIORS_MIXED}; break;
    case 8:
    case 9: w = {IDS_UNDER22_M, IDS_UNDER22_F, IDS_MERGE_UNDER22_CLASS}; break;
    default: return {};
    }
    const unsigned id = sex == 1 ? w.male : sex == 0 ? w.female : sex == 2 ? w.both : 0;
    if (!id)
        return {};
    QString name = zor::LoadString(id);
    // Age 0 stands for no age limit and gives the bare word. Groups 0, 1, 8 and 9 never get an
    // age, even when one is passed.
    if (age <= 0)
        return name;
    if (group >= 2 && group <= 7)
        name += QLatin1Char(' ') + QString::number(age);
    else if (group == 10 || group == 11)
        name += age == 12   ? QStringLiteral(" 11-12")
                : age == 10 ? QStringLiteral(" 9-10")
                : age == 8  ? QStringLiteral(" 0-8")
                            : QLatin1Char(' ') + QString::number(age);
    return name;
}

// The order of the proposals matters, not only their content: DropDown offers a row just those
// after the choice of the row above, and recomputeAgeRows passes bounds on in the same direction.
void CClassSplitModel::fillProposals()
{
    m_proposals.clear();
    if (m_bySex) {
        m_proposals << MakeClassName(m_group, 1, m_age) << MakeClassName(m_group, 0, m_age);
        return;
    }
    // One proposal is enough here, because performanceName tells the rows apart by their TTR
    // bracket.
    if (m_kind == kSplitPerformanceClasses) {
        m_proposals << MakeClassName(m_group, m_sex, m_age);
        return;
    }
    QStringList steps;
    auto seniorSteps = [&steps](int from) {
        for (int a = from; a <= 90; a += 5)
            steps << QString::number(a);
    };
    switch (m_group) {
    case 0:
    case 1:
        // The empty step becomes age 0 below and so the plain adult name without an age.
        steps << QString();
        seniorSteps(40);
        break;
    case 4:
    case 5: seniorSteps(m_age > 0 ? m_age : 40); break;
    case 2:
    case 3:
        for (int a = m_age > 0 ? m_age : 19; a >= 8; --a)
            steps << QString::number(a);
        break;
    case 6:
    case 7: steps << QStringLiteral("22"); break;
    case 8:
    case 9: steps << QString(); break;
    case 10:
    case 11:
        if (m_age == 0 || m_age == 12)
            steps << QStringLiteral("11-12") << QStringLiteral("9-10") << QStringLiteral("0-8");
        else if (m_age == 10 || m_age == 11)
            steps << QStringLiteral("9-10") << QStringLiteral("0-8");
        else
            steps << QStringLiteral("0-8");
        break;
    default: break;
    }
    // Walked backwards, so youth groups run from the youngest to the oldest (8, 9, 10 and so on)
    // and seniors from the oldest to the youngest (90, 85 down to 40), with the plain adult class
    // last.
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        const QString& step = steps[i];
        const qsizetype dash = step.lastIndexOf(QLatin1Char('-'));
        // A range is known by its upper age: "11-12" gives 12, which MakeClassName writes as
        // "11-12" again.
        const int age = dash > 0 ? step.mid(dash + 1).toInt() : step.toInt();
        int group = m_group;
        // An adult class with an age is a senior class: group 0 becomes 4 and group 1 becomes 5,
        // which keeps even and odd.
        if (!step.isEmpty() && (m_group == 0 || m_group == 1))
            group = m_group + 4;
        m_proposals << MakeClassName(group, m_sex, age);
    }
}

// In age mode a row starts after the proposal chosen above it: if that was the third, the list
// begins with the fourth, and after the last one it is empty. When the text above is not a
// proposal, the full list is offered.
QStringList CClassSplitModel::DropDown(int row) const
{
    qsizetype k = 0;
    if (!m_bySex && m_kind == kSplitAgeClasses && row > 0 && row <= m_rows.size()) {
        const QString above = m_rows[row - 1].cells.value(ColAgeClass);
        k = 0;
        for (qsizetype i = 0; i < m_proposals.size(); ++i)
            if (m_proposals[i].compare(above, Qt::CaseInsensitive) == 0) {
                k = i + 1;
                break;
            }
    }
    return m_proposals.mid(k);
}

// --- Counting ------------------------------------------------------------------------------

int CClassSplitModel::countWhere(const QString& condition) const
{
    // The condition is joined to the class filter with And, so one that contains Or must bring its
    // own brackets.
    CDaoRecordset persons(m_doc.GetDatabase());
    persons.m_strFilter = QStringLiteral("ClassID = %1").arg(m_classID);
    if (!condition.isEmpty())
        persons.m_strFilter += QStringLiteral(" And ") + condition;
    persons.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    int n = 0;
    for (; !persons.IsEOF(); persons.MoveNext())
        ++n;
    return n;
}

// Both bounds are inclusive, and a bound that reads 0 (empty or "max") is open.
int CClassSplitModel::countTTR(const QString& min, const QString& max) const
{
    const int lo = splitTTRNumber(min), hi = splitTTRNumber(max);
    if (lo > 0 && hi > 0)
        return countWhere(
            QStringLiteral("TTRValue >= %1 And TTRValue <= %2").arg(QString::number(lo), QString::number(hi)));
    if (lo > 0)
        return countWhere(QStringLiteral("TTRValue >= %1").arg(lo));
    // Players without a TTR count towards a row that has only an upper bound; a lower bound leaves
    // them out. Without the brackets, And would bind first and players without a TTR from other
    // classes would be counted too.
    if (hi > 0)
        return countWhere(QStringLiteral("(TTRValue <= %1 Or TTRValue Is Null)").arg(hi));
    return countWhere(QString());
}

// The lower date is inclusive and the upper one exclusive, so two neighbouring rows can share a
// date without counting a player twice. A cell that gives no date leaves that side open.
int CClassSplitModel::countDates(const QString& low, const QString& high) const
{
    const std::optional<double> lo = classview::ParseDateCell(low), hi = classview::ParseDateCell(high);
    if (lo && hi)
        return countWhere(
            QStringLiteral("BirthDate >= #%1# And BirthDate < #%2#").arg(splitSqlDate(*lo), splitSqlDate(*hi)));
    if (lo)
        return countWhere(QStringLiteral("BirthDate >= #%1#").arg(splitSqlDate(*lo)));
    if (hi)
        return countWhere(QStringLiteral("BirthDate < #%1#").arg(splitSqlDate(*hi)));
    return countWhere(QString());
}

// Turns a wanted number of players into a lower TTR bound by walking down from the strongest
// player at or below the row's upper bound.
void CClassSplitModel::lowestTTRFromCount(QStringList& cells) const
{
    const int n = cells[ColCount].toInt();
    const int hi = splitTTRNumber(cells[ColHigh]);
    CDaoRecordset persons(m_doc.GetDatabase());
    persons.m_strFilter = QStringLiteral("ClassID = %1").arg(m_classID);
    if (hi > 0)
        persons.m_strFilter += QStringLiteral(" And TTRValue <= %1").arg(hi);
    persons.m_strSort = QStringLiteral("TTRValue Desc");
    persons.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    QList<COleVariant> values;
    for (; !persons.IsEOF(); persons.MoveNext())
        values << persons.GetFieldValue(QStringLiteral("TTRValue"));
    if (n <= 0 || values.isEmpty()) {
        cells[ColLow].clear();
        return;
    }
    // Past the last player the walk ends there.
    int taken = int(qMin<qsizetype>(n, values.size()));
    // The last player taken sets the bound. If that player has no TTR, the bound stays empty,
    // since no number could include them.
    const COleVariant& at = values[taken - 1];
    if (at.IsNull()) {
        cells[ColLow].clear();
        return;
    }
    const int value = at.ToLong();
    // Players with equal TTR cannot be separated by a bound, so ties are taken along and the count
    // grows. With 1800, 1700, 1600, 1600, 1500 and a wanted count of 3, the bound is 1600 and the
    // count becomes 4.
    while (taken < values.size() && !values[taken].IsNull() && values[taken].ToLong() == value)
        ++taken;
    if (taken > n)
        cells[ColCount] = QString::number(taken);
    cells[ColLow] = QString::number(value);
}

// Starts from the age class each time, not from the old name, so repeated calls do not pile up
// brackets. Bounds 1500 and 1800 give "[1500 - 1800]", only the upper one "[0 - 1800]", only the
// lower one "[1500 - max]", and none the plain age class.
void CClassSplitModel::performanceName(QStringList& cells)
{
    const QString min = cells[ColLow].trimmed(), max = cells[ColHigh].trimmed();
    const bool hasMax = !max.isEmpty() && max.compare(QStringLiteral("max"), Qt::CaseInsensitive) != 0;
    const bool hasMin = !min.isEmpty();
    QString name = cells[ColAgeClass];
    if (hasMin && hasMax)
        name += QStringLiteral(" [") + min + QStringLiteral(" - ") + max + QStringLiteral("]");
    else if (hasMax)
        name += QStringLiteral(" [0 - ") + max + QStringLiteral("]");
    else if (hasMin)
        name += QStringLiteral(" [") + min + QStringLiteral(" - max]");
    cells[ColName] = name;
}

// --- Cell rules ----------------------------------------------------------------------------

Refusal CClassSplitModel::checkAgeClass(int row, QStringList& cells)
{
    QString text = cells[ColAgeClass].trimmed();
    // An empty age class is no error: Commit then leaves the append row as it is instead of making
    // a row of it.
    if (text.isEmpty()) {
        cells[ColAgeClass].clear();
        return {};
    }
    const auto found = std::find_if(m_proposals.begin(), m_proposals.end(),
                                    [&text](const QString& p) { return p.compare(text, Qt::CaseInsensitive) == 0; });
    if (found == m_proposals.end())
        return {IDS_SPLIT_BAD_AGE_CLASS, text, {}};
    // Takes over the spelling of the proposal, so differences in case do not reach the class name.
    text = *found;
    cells[ColAgeClass] = text;
    if (m_kind == kSplitPerformanceClasses && !m_bySex) {
        if (m_subMode == kByTTR)
            cells[ColCount] = QString::number(countTTR(cells[ColLow], cells[ColHigh]));
        else
            lowestTTRFromCount(cells);
        performanceName(cells);
        return {};
    }
    // By sex, a one-digit age ("Jungen 9", "Jungen 0-8") gets a second blank
    // as the assistant wrote it, so the split finds the class it made.
    QString named = text;
    if (m_bySex) {
        const qsizetype blank = named.indexOf(QLatin1Char(' '));
        if (blank >= 0 && blank + 1 < named.size() && QStringLiteral("089").contains(named.at(blank + 1)))
            named.insert(blank + 1, QLatin1Char(' '));
    }
    const QString name = m_suffix.isEmpty() ? named : named + QLatin1Char(' ') + m_suffix;
    // Names are compared without regard to case, and the row itself and the append row are left
    // out, so a row can be checked again under its own name.
    for (int r = 0; r < m_rows.size(); ++r)
        if (r != row && m_rows[r].id != 0 && m_rows[r].cells[ColName].compare(name, Qt::CaseInsensitive) == 0)
            return {IDS_CLS_NAME_EXISTS, name, {}};
    cells[ColName] = name;
    int group = -1;
    // The group is read from the proposal itself, without the second blank or the suffix added to
    // the name.
    m_doc.BuildGroup(text, group);
    // In age mode an adult class sets no limits of its own and keeps the bounds passed down from
    // the row above. For other groups an empty limit likewise leaves the cell untouched.
    if (m_bySex || (group != 0 && group != 1)) {
        QString lower, upper;
        m_doc.SetAgeLimits(text, group, lower, upper);
        if (!lower.isEmpty())
            cells[ColLow] = lower;
        if (!upper.isEmpty())
            cells[ColHigh] = upper;
    }
    // Even groups are male (Sex 1) and odd ones female (Sex 0). The date bounds in the row do not
    // narrow this count.
    if (m_bySex)
        cells[ColCount] = QString::number(countWhere(QStringLiteral("Sex = %1").arg(group % 2 == 0 ? 1 : 0)));
    else
        cells[ColCount] = QString::number(countDates(cells[ColLow], cells[ColHigh]));
    return {};
}

Refusal CClassSplitModel::CheckCell(int row, int column, QStringList& cells)
{
    while (cells.size() < kColumnCount)
        cells << QString();
    switch (column) {
    case ColAgeClass: return checkAgeClass(row, cells);
    case ColLow:
    case ColHigh: {
        // A cell that is not typed in this mode passes unchecked and unchanged.
        if (!Editable(column))
            return {};
        const Refusal r = column == ColLow ? classview::CheckTtrMin(cells[ColLow], cells[ColHigh])
                                           : classview::CheckTtrMax(cells[ColHigh], cells[ColLow]);
        if (r)
            return r;
        cells[ColCount] = QString::number(countTTR(cells[ColLow], cells[ColHigh]));
        if (!cells[ColAgeClass].isEmpty())
            performanceName(cells);
        return {};
    }
    case ColCount: {
        if (!Editable(column))
            return {};
        const QString t = cells[ColCount].trimmed();
        // Six digits at most keep the number well within an int.
        if (!t.isEmpty() && (!splitDigitsOnly(t) || t.size() > 6))
            return {IDS_SPLIT_BAD_COUNT, t, {}};
        // Normalised, so "007" becomes "7". An empty count is let through and clears the lower
        // bound in the next step.
        cells[ColCount] = t.isEmpty() ? t : QString::number(t.toInt());
        lowestTTRFromCount(cells);
        if (!cells[ColAgeClass].isEmpty())
            performanceName(cells);
        return {};
    }
    default: return {};
    }
}

// The age class comes first because the later cells build the name from it. The name column is
// skipped, as it is always derived. On a refusal, cells handled before it may already be
// rewritten.
Refusal CClassSplitModel::CheckRow(int row, QStringList& cells)
{
    while (cells.size() < kColumnCount)
        cells << QString();
    for (int c = ColAgeClass; c < kColumnCount; ++c) {
        if (!Editable(c))
            continue;
        if (const Refusal r = CheckCell(row, c, cells))
            return r;
    }
    return {};
}

// Checks nothing but the row index, so the cells should have passed CheckRow before.
void CClassSplitModel::Commit(int row, const QStringList& cells)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].cells = cells;
    while (m_rows[row].cells.size() < kColumnCount)
        m_rows[row].cells << QString();
    if (m_rows[row].id == 0) {
        if (m_rows[row].cells[ColAgeClass].isEmpty()) {
            updateRest();
            return;
        }
        // This class only asks whether the identifier is zero, so it must not be taken for the
        // row's position, which changes when rows are deleted.
        m_rows[row].id = row + 1;
        Row append;
        append.cells = QStringList(kColumnCount, QString());
        m_rows.insert(row + 1, append);
    }
    // Rows by sex do not depend on each other, so no bounds are passed on.
    if (!m_bySex) {
        if (m_kind == kSplitPerformanceClasses)
            recomputeTTRRows();
        else
            recomputeAgeRows();
    }
    // Must come last, because the recalculation also writes a count into the append row, which the
    // rest then replaces.
    updateRest();
}

bool CClassSplitModel::DeleteRow(int row)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].id == 0)
        return false;
    // The row below now follows a different one, so its bounds are derived again. With lower
    // bounds 1800 and 1500, deleting the first row lifts the upper bound of the second from 1799
    // to the maximum of the class.
    m_rows.removeAt(row);
    if (!m_bySex) {
        if (m_kind == kSplitPerformanceClasses)
            recomputeTTRRows();
        else
            recomputeAgeRows();
    }
    updateRest();
    return true;
}

// Lower bounds are kept and upper bounds derived, replacing what stood there: the first row gets
// the maximum of the class, and each further row ends one point below the lower bound above it, so
// 1600 is followed by 1599.
void CClassSplitModel::recomputeTTRRows()
{
    for (int r = 0; r < m_rows.size(); ++r) {
        QStringList& cells = m_rows[r].cells;
        if (r == 0) {
            cells[ColHigh] = m_ttrMax ? QString::number(*m_ttrMax) : QString();
        } else {
            const QString prev = m_rows[r - 1].cells[ColLow].trimmed();
            // -1 marks an open bound, after a row without a lower bound or with 0.
            const int bound = prev.isEmpty() ? -1 : prev.toInt() - 1;
            cells[ColHigh] = bound < 0 ? QString() : QString::number(bound);
        }
        cells[ColCount] = QString::number(countTTR(cells[ColLow], cells[ColHigh]));
        if (!cells[ColAgeClass].isEmpty())
            performanceName(cells);
    }
}

void CClassSplitModel::recomputeAgeRows()
{
    for (int r = 0; r + 1 < m_rows.size(); ++r) {
        QStringList& cells = m_rows[r].cells;
        QStringList& next = m_rows[r + 1].cells;
        int group = -1;
        m_doc.BuildGroup(cells[ColAgeClass], group);
        // Youth rows go from young to old, that is, back in birth dates: the start date of a row
        // is the exclusive end of the next, and the first row is open towards the youngest.
        if (group == 2 || group == 3 || group == 10 || group == 11) {
            next[ColHigh] = cells[ColLow];
            if (r == 0)
                cells[ColHigh].clear();
        } else if (group == 4 || group == 5) {
            // Senior rows go from old to young, so the end date of a row is the start of the next,
            // and the first row is open towards the oldest.
            next[ColLow] = cells[ColHigh];
            if (r == 0)
                cells[ColLow].clear();
        }
    }
    // Counted in a second pass, because a row's bounds may still be changed while the row above it
    // is handled.
    for (Row& row : m_rows)
        row.cells[ColCount] = QString::number(countDates(row.cells[ColLow], row.cells[ColHigh]));
}

// The append row is left out, since its count cell holds the rest itself. The result is negative
// when the rows together count more players than the class has.
int CClassSplitModel::Rest() const
{
    int sum = 0;
    for (const Row& row : m_rows)
        if (row.id != 0)
            sum += row.cells[ColCount].toInt();
    return m_total - sum;
}

void CClassSplitModel::updateRest()
{
    if (!m_rows.isEmpty())
        m_rows.last().cells[ColCount] = QString::number(Rest());
}

// Rows keep their order, and the cells are passed in the field order of ClassSplitRow. The counts
// are not part of the plan.
ClassSplitPlan CClassSplitModel::Plan() const
{
    ClassSplitPlan plan;
    plan.bySex = m_bySex;
    plan.kind = m_kind;
    for (const Row& row : m_rows)
        if (row.id != 0)
            plan.rows.append({row.cells[ColName], row.cells[ColAgeClass], row.cells[ColLow], row.cells[ColHigh]});
    return plan;
}

}  // namespace assistant
