/*
 * Holds the rows of the competition split dialog and applies its rules while the user edits. Open
 * must succeed first: it loads the old competition, its class and the group, picks the mode and
 * creates the empty input row. Edited cells then pass through CheckCell or CheckRow, which
 * complete and check a copy, and Commit stores the result. NameConflict compares the rows with
 * each other and with the database, and FillAnswer hands them over as parallel lists. The last
 * element of m_rows is the input row, which is why the loops over new rows stop one short.
 */
#include "assistant/CompSplitModel.h"
#include "assistant/CompSplit.h"

#include "stringids/choosers.h"
#include "stringids/classes.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "stringids/dialogs.h"
#include "stringids/split.h"
#include "dao/DaoRecordset.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "foundation/names/ClassGroups.h"

using classview::Refusal;

namespace assistant {

namespace {

QString compSplitText(const COleVariant& v)
{
    return v.IsNull() ? QString() : v.ToString();
}

// Gives day, month and year with leading zeros, such as 01.02.2010; Null gives an empty cell.
QString compSplitDate(const COleVariant& v)
{
    return v.IsNull() ? QString() : v.ToDateTime().Format(QStringLiteral("%d.%m.%Y"));
}

// A row has one cell for each column from the start, so it can be indexed by Column without a size
// check.
QStringList compSplitEmptyRow()
{
    return QStringList(CCompSplitModel::kColumnCount, QString());
}

}  // namespace

CCompSplitModel::CCompSplitModel(CZorDoc& doc, long compID) : m_doc(doc), m_compID(compID)
{}

// The steps build on each other: the class supplies the group, the group decides the mode, and
// readOldLimits needs both the mode and the old class name.
bool CCompSplitModel::Open()
{
    CDaoDatabase* db = m_doc.GetDatabase();
    CDaoRecordset comp(db);
    comp.m_strFilter = QStringLiteral("ID = %1").arg(m_compID);
    comp.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
    if (comp.IsEOF())
        return false;
    const int type = comp.GetFieldValue(QStringLiteral("CompType")).ToLong();
    // Any other type has no type word, and rows are then named like their class alone.
    m_typeName = type == COMP_TYPE_SINGLES   ? zor::LoadString(IDS_SINGLES)
                 : type == COMP_TYPE_DOUBLES ? zor::LoadString(IDS_DOUBLES)
                 : type == COMP_TYPE_MIXED   ? zor::LoadString(IDS_MIXED)
                                             : QString();
    m_classID = comp.GetFieldValue(QStringLiteral("ClassID")).ToLong();
    m_old = compSplitEmptyRow();
    m_old[ColName] = compSplitText(comp.GetFieldValue(QStringLiteral("Name")));
    CDaoRecordset cls(db);
    cls.m_strFilter = QStringLiteral("ID = %1").arg(m_classID);
    cls.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
    if (cls.IsEOF())
        return false;
    m_group = cls.GetFieldValue(QStringLiteral("GroupCode")).ToLong();
    m_old[ColClass] = compSplitText(cls.GetFieldValue(QStringLiteral("Name")));
    CDaoRecordset group(db);
    group.m_strFilter = QStringLiteral("GroupCode = %1").arg(m_group);
    group.m_strSort = QStringLiteral("Name");
    group.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
    m_groupClasses.clear();
    for (; !group.IsEOF(); group.MoveNext())
        m_groupClasses << compSplitText(group.GetFieldValue(QStringLiteral("Name")));
    // The mode starts with TTR limits for groups 0 and 1 and with birth dates for the rest;
    // SetByTTR can change it afterwards.
    m_byTTR = m_group == 0 || m_group == 1;
    m_rows = {compSplitEmptyRow()};
    readOldLimits();
    return true;
}

// m_byTTR must be set before readOldLimits is called, because classLimits chooses the fields to
// read by it.
void CCompSplitModel::SetByTTR(bool byTTR)
{
    m_byTTR = byTTR;
    // The limit columns are new: the new rows' limits of the other kind go.
    for (QStringList& row : m_rows) {
        row[ColLow].clear();
        row[ColHigh].clear();
    }
    readOldLimits();
}

QString CCompSplitModel::ColumnTitle(int column) const
{
    switch (column) {
    case ColName: return zor::LoadString(IDS_COLUMN_NAME);
    case ColClass: return zor::LoadString(IDS_TABLE_CLASSES);
    case ColLow: return zor::LoadString(m_byTTR ? IDS_TTR_MIN_COLUMN : IDS_CLS_COL_LOWER);
    case ColHigh: return zor::LoadString(m_byTTR ? IDS_TTR_MAX_COLUMN : IDS_CLS_COL_UPPER);
    default: return {};
    }
}

// The limits of the class of that name as cell texts; false when there is no such class.
bool CCompSplitModel::classLimits(const QString& name, QString& low, QString& high) const
{
    CDaoRecordset cls(m_doc.GetDatabase());
    cls.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
    // The names are compared here rather than in a filter, so case is ignored and quotes in a name
    // need no escaping.
    for (; !cls.IsEOF(); cls.MoveNext()) {
        if (compSplitText(cls.GetFieldValue(QStringLiteral("Name"))).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (m_byTTR) {
            const COleVariant min = cls.GetFieldValue(QStringLiteral("TTRMin"));
            const COleVariant max = cls.GetFieldValue(QStringLiteral("TTRMax"));
            const std::optional<int> lo = min.IsNull() ? std::nullopt : std::optional<int>(min.ToLong());
            const std::optional<int> hi = max.IsNull() ? std::nullopt : std::optional<int>(max.ToLong());
            // Both cell texts are formed from the pair of limits, so each one can depend on
            // whether the other is set.
            low = classview::TtrMinCell(lo, hi);
            high = classview::TtrMaxCell(lo, hi);
        } else {
            low = compSplitDate(cls.GetFieldValue(QStringLiteral("LowerDate")));
            high = compSplitDate(cls.GetFieldValue(QStringLiteral("UpperDate")));
        }
        return true;
    }
    // The caller's texts are left untouched here, so they keep whatever they held before the call.
    return false;
}

void CCompSplitModel::readOldLimits()
{
    QString low, high;
    // The result can be ignored: if no class has this name, both texts are still empty and the
    // limit cells become blank.
    classLimits(m_old[ColClass], low, high);
    m_old[ColLow] = low;
    m_old[ColHigh] = high;
}

// Blank input is ignored, so the old row always keeps a class. The name is rebuilt from the class
// and the type word: "U15" with the word "Singles" gives "U15 Singles".
void CCompSplitModel::SetOldClass(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    m_old[ColClass] = t;
    m_old[ColName] = m_typeName.isEmpty() ? t : t + QLatin1Char(' ') + m_typeName;
}

// Changes the cells passed in, not m_rows; the row counts as taken only after Commit. An empty
// Refusal means the cell is accepted.
Refusal CCompSplitModel::CheckCell(int column, QStringList& cells)
{
    // Short rows are filled up first, since the code below indexes all four columns.
    while (cells.size() < kColumnCount)
        cells << QString();
    switch (column) {
    case ColClass: {
        const QString cls = cells[ColClass].trimmed();
        if (cls.isEmpty())
            return {};
        // The name always follows the class and replaces whatever the name cell held.
        cells[ColName] = m_typeName.isEmpty() ? cls : cls + QLatin1Char(' ') + m_typeName;
        // Limits are filled in only when both cells are blank, so one value typed by the user is
        // enough to keep the pair unchanged.
        if (cells[ColLow].trimmed().isEmpty() && cells[ColHigh].trimmed().isEmpty()) {
            QString low, high;
            // An existing class supplies its own limits, even if they are empty. Only an unknown
            // name falls back to the rules: TTR limits from the name, or age limits from the name
            // and the group built from it.
            if (!classLimits(cls, low, high)) {
                if (m_byTTR) {
                    CClassGroups::SetTTRLimits(cls, low, high);
                } else {
                    int group = -1;
                    m_doc.BuildGroup(cls, group);
                    m_doc.SetAgeLimits(cls, group, low, high);
                }
            }
            cells[ColLow] = low;
            cells[ColHigh] = high;
        }
        return {};
    }
    case ColLow:
        // The trimmed text is written back to the edited cell, while the opposite limit is trimmed
        // only for the comparison.
        cells[ColLow] = cells[ColLow].trimmed();
        return m_byTTR ? classview::CheckTtrMin(cells[ColLow], cells[ColHigh].trimmed())
                       : classview::CheckLowerDate(cells[ColLow], cells[ColHigh].trimmed());
    case ColHigh:
        cells[ColHigh] = cells[ColHigh].trimmed();
        return m_byTTR ? classview::CheckTtrMax(cells[ColHigh], cells[ColLow].trimmed())
                       : classview::CheckUpperDate(cells[ColHigh], cells[ColLow].trimmed());
    default: return {};
    }
}

// Unlike CheckCell, this treats the row as a whole, and the first refusal found is the one
// reported.
Refusal CCompSplitModel::CheckRow(QStringList& cells)
{
    while (cells.size() < kColumnCount)
        cells << QString();
    for (QString& c : cells)
        c = c.trimmed();
    // A row without a class is no row: leftover name or limits are dropped, and it is accepted as
    // empty.
    if (cells[ColClass].isEmpty()) {
        cells = compSplitEmptyRow();
        return {};
    }
    // The class comes first because it may fill the limits that the next two calls check. Its
    // result is not needed, as the class branch never refuses.
    CheckCell(ColClass, cells);
    if (const Refusal r = CheckCell(ColLow, cells))
        return r;
    return CheckCell(ColHigh, cells);
}

// Takes the cells as given, so they should have been through CheckRow before.
void CCompSplitModel::Commit(int row, const QStringList& cells)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row] = cells;
    // Only filling the last row adds a new input row; changing an earlier row leaves the count as
    // it is.
    if (row == m_rows.size() - 1 && !cells.value(ColClass).isEmpty())
        m_rows.append(compSplitEmptyRow());
}

bool CCompSplitModel::DeleteRow(int row)
{
    // The input row cannot be deleted: with three rows only 0 and 1 can go. At least one row
    // therefore remains.
    if (row < 0 || row >= m_rows.size() - 1)
        return false;
    m_rows.removeAt(row);
    return true;
}

unsigned CCompSplitModel::DuplicateMessage() const
{
    // The old class takes part in the comparison, so a new row cannot use the class being split
    // either.
    QStringList names{m_old[ColClass]};
    for (int r = 0; r + 1 < m_rows.size(); ++r)
        names << m_rows[r][ColClass];
    for (int i = 0; i < names.size(); ++i)
        for (int j = i + 1; j < names.size(); ++j)
            if (names[i].compare(names[j], Qt::CaseInsensitive) == 0)  // one class would take both rows
                return IDS_SPLIT_DUPLICATE_CLASSES;
    return 0;
}

// The cheap comparison in memory comes first; the database is read only when the rows do not clash
// among themselves.
Refusal CCompSplitModel::NameConflict() const
{
    if (const unsigned message = DuplicateMessage())
        return Refusal{message, {}, {}};
    // The old class renamed to the name of another class.
    CDaoRecordset classes(m_doc.GetDatabase());
    // The class being split is left out, so keeping its name is no conflict.
    classes.m_strFilter = QStringLiteral("ID <> %1").arg(m_classID);
    classes.Open(dbOpenDynaset, QStringLiteral("[Classes]"));
    for (; !classes.IsEOF(); classes.MoveNext())
        if (compSplitText(classes.GetFieldValue(QStringLiteral("Name")))
                .compare(m_old[ColClass], Qt::CaseInsensitive) == 0)
            return Refusal{IDS_CLS_NAME_EXISTS, m_old[ColClass], {}};
    // A new row takes over the competition of its name, unless that one began or belongs to
    // another class.
    CDaoDatabase* db = m_doc.GetDatabase();
    for (int r = 0; r + 1 < m_rows.size(); ++r) {
        const QString& name = m_rows[r][ColName];
        const long comp = CCompSplit::FindByName(db, false, name);
        // For a class not yet in the file the inner search gives 0, and MayTakeOver then refuses
        // an existing competition of that name.
        if (comp != 0 && !CCompSplit::MayTakeOver(db, comp, CCompSplit::FindByName(db, true, m_rows[r][ColClass])))
            return Refusal{IDS_COMPVIEW_NAME_EXISTS, name, {}};
    }
    return {};
}

// The four lists get one entry per row, so index r means the same row in each, as CCompSplit
// expects. The input row is left out.
void CCompSplitModel::FillAnswer(CompSplitRequest& request) const
{
    request.byTTR = m_byTTR;
    request.oldName = m_old[ColName];
    request.oldClass = m_old[ColClass];
    request.names.clear();
    request.classes.clear();
    request.lows.clear();
    request.highs.clear();
    for (int r = 0; r + 1 < m_rows.size(); ++r) {
        request.names << m_rows[r][ColName];
        request.classes << m_rows[r][ColClass];
        request.lows << m_rows[r][ColLow];
        request.highs << m_rows[r][ColHigh];
    }
}

}  // namespace assistant
