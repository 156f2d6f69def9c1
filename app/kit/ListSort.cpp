/*
 * Orders the rows of list views by a sequence of columns, each forward or inverse, under one
 * overall direction. Load reads a sequence from the profile or falls back to a default, and Save
 * writes it back in the text form Parse reads. CompareRows walks the entries, fetches both cell
 * texts of each shown column and lets CompareCells choose by form and column how they compare; the
 * first difference decides. The sort dialog's lines are made from the same entries and turned back
 * into them.
 */
#include "kit/ListSort.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/util/Registry.h"
#include "ole/OleDateTime.h"
#include "port/StringTable.h"
#include "strings/StringUtil.h"
#include "strings/Collation.h"
#include "stringids/listview.h"
#include "foundation/names/ClassNames.h"

#include <cstdlib>

using namespace listview;

namespace {

QString sequenceEntry(int column)
{
    return QStringLiteral("SortSequence[%1]").arg(column);
}

// Takes the sign before anything is narrowed to int, so an amount difference of 0.5 counts as 1
// and not as 0.
template <class T> int sign(T v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

bool isIn(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// -1, 0, 1 for earlier, equal, later; both valid.
int compareTimes(const COleDateTime& a, const COleDateTime& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

double toAmount(QString text)
{
    // The comma becomes a dot so that 12,50 can be read as 12.5.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return zor::LeadingDouble(text);
}

int numeric(int d, const QString& t1, const QString& t2)
{
    return d * sign(listsort::ToInt(t1) - listsort::ToInt(t2));
}

int collate(int d, const QString& t1, const QString& t2)
{
    return d * sign(zor::CollateNoCase(t1, t2));
}

}  // namespace

// In these forms a list position counts shown columns only; elsewhere hidden columns keep their
// place, unless onlyShownColumns is set.
bool SortInfo::FormShowsOnlyVisible(int f)
{
    return isIn(f, {form::Competitions, form::Clubs, form::Teams, form::TeamPlayersOfTeam, form::IndividualPlayers,
                    form::Classes, form::TeamPlayers, form::TimePlan, form::CallGames, form::CurrentGames,
                    form::FinishedGames});
}

int SortInfo::GetVisibleColumn(int column) const
{
    if (column < 0 || column >= kMaxColumns)
        return -1;
    if (!onlyShownColumns && !FormShowsOnlyVisible(form))
        return column;
    if (hidden & ColumnBit(column))
        return -1;
    int pos = 0;
    // With only column 1 hidden, column 3 gets position 2, since columns 0 and 2 are counted
    // before it.
    for (int c = 0; c < column; ++c)
        if (!(hidden & ColumnBit(c)))
            ++pos;
    return pos;
}

int SortInfo::GetColumnOfVisible(int listColumn) const
{
    if (listColumn < 0)
        return -1;
    if (!onlyShownColumns && !FormShowsOnlyVisible(form))
        return listColumn;
    // Walks the other way round from GetVisibleColumn: with only column 1 hidden, position 2 leads
    // back to column 3, and a position past the last shown column gives -1.
    int pos = 0;
    for (int c = 0; c < kMaxColumns; ++c) {
        if (hidden & ColumnBit(c))
            continue;
        if (pos == listColumn)
            return c;
        ++pos;
    }
    return -1;
}

// Column 0 follows as the tie-breaker, but is not entered twice when it is the sorted column
// itself.
void SortInfo::InitDefault(int column)
{
    direction = 1;
    entries.clear();
    entries << column;
    if (column > 0)
        entries << 0;
}

// True only when a stored sequence was read; otherwise init, or InitDefault without one, has been
// called to fill in the sequence.
bool SortInfo::Load(const QString& section, int column, const std::function<void(int)>& init)
{
    CRegistry reg;
    const QString stored = reg.GetProfileString(section, sequenceEntry(column));
    if (stored.isEmpty()) {
        if (init)
            init(column);
        else
            InitDefault(column);
        return false;
    }
    Parse(stored);
    return true;
}

void SortInfo::Save(const QString& section) const
{
    // An empty sequence has no first column to name its key, so whatever is stored stays as it is.
    if (entries.isEmpty())
        return;
    CRegistry reg;
    reg.WriteProfileString(section, sequenceEntry(FirstColumn()), Format());
}

QString SortInfo::Format() const
{
    QString text = QString::number(direction);
    for (int e : entries)
        text += QStringLiteral(";%1").arg(e);
    return text;
}

// Reads what Format writes: "-1;3;-1" gives direction -1, then column 3 forward and column 0
// inverse, because ~0 is -1. A missing or zero direction counts as 1.
void SortInfo::Parse(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(';'));
    direction = listsort::ToInt(fields.value(0)) < 0 ? -1 : 1;
    entries.clear();
    for (int i = 1; i < fields.size(); ++i) {
        // Without this a trailing semicolon would be read as 0 and add column 0.
        if (fields[i].trimmed().isEmpty())
            continue;
        entries << int(listsort::ToInt(fields[i]));
    }
}

// Rows that define no keys answer 0, so a comparison by key leaves them equal.
long ISortRows::Param(quintptr, int) const
{
    return 0;
}

COleDateTime ISortRows::ParseStartTime(const QString& text) const
{
    COleDateTime value;
    if (!value.ParseDateTime(text))
        value.SetStatus(COleDateTime::invalid);
    return value;
}

QString ISortRows::CommonCompName(const QString& name) const
{
    return CClassNames::GetCommonCompName(name);
}

// Reads the leading number: "12a" gives 12, while empty text or text that starts with a letter
// gives 0.
long listsort::ToInt(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::strtol(bytes.constData(), nullptr, 10);
}

// c is the form's own column number, not the list position, so hiding columns does not change how
// a cell compares. A negative result puts a first; d is -1 for an inverse entry. The cases are
// tried in order and text collation takes what is left.
int listsort::CompareCells(int f, int c, int d, const QString& t1, const QString& t2, const ISortRows& rows, quintptr a,
                           quintptr b)
{
    const bool bothSet = !t1.isEmpty() && !t2.isEmpty();
    // Birth dates and class age limits: dates when both look like dates.
    if (bothSet && ((isIn(f, {form::IndividualPlayers, form::TeamPlayers, form::TeamPlayersOfTeam}) && c == 7) ||
                    (f == form::Classes && (c == 6 || c == 7)))) {
        if (t1.contains(QLatin1Char('.')) && t2.contains(QLatin1Char('.'))) {
            COleDateTime v1, v2;
            const bool ok1 = v1.ParseDateTime(t1, VAR_DATEVALUEONLY);
            const bool ok2 = v2.ParseDateTime(t2, VAR_DATEVALUEONLY);
            if (ok1 && ok2)
                return d * compareTimes(v1, v2);
        }
        // Reached when a text has no dot or does not parse as a date, as with bare years: 1990
        // comes before 2001.
        return numeric(d, t1, t2);
    }
    // Start times; empty ones last.
    if ((f == form::TimePlan && c == 0) || (f == form::Competitions && (c == 7 || c == 8)) ||
        (f == form::Overview && (c == 4 || c == 6))) {
        if (bothSet) {
            const COleDateTime v1 = rows.ParseStartTime(t1);
            const COleDateTime v2 = rows.ParseStartTime(t2);
            return d * compareTimes(v1, v2);
        }
        if (!t1.isEmpty())
            return -d;
        if (!t2.isEmpty())
            return d;
        return 0;
    }
    if ((f == form::Competitions && (c == 6 || c == 12)) || (f == form::Classes && (c == 2 || c == 10)) ||
        (f == form::Overview && c == 3) || (f == form::IndividualPlayers && (c == 10 || c == 11)) ||
        (isIn(f, {form::TeamPlayers, form::TeamPlayersOfTeam}) && c == 10) ||
        (f == form::TimePlan && isIn(c, {1, 2, 6})))
        return numeric(d, t1, t2);
    // Amounts with a decimal comma.
    if (f == form::Competitions && c == 9) {
        if (t1 == t2)
            return 0;
        return d * sign(toAmount(t1) - toAmount(t2));
    }
    // Ratings: the highest first.
    if ((isIn(f, {form::IndividualPlayers, form::TeamPlayers, form::TeamPlayersOfTeam}) && c == 8) ||
        (f == form::Classes && (c == 8 || c >= 11)))
        return numeric(d, t2, t1);
    // Rating maxima: empty or "max" is above every number.
    if ((f == form::Classes || f == form::Teams) && c == 9) {
        // The number stands in for "no limit". As the arguments below are swapped to put high
        // values first, "max" comes before 1800 in a forward entry.
        const QString max = QStringLiteral("999999");
        auto value = [&max](const QString& t) {
            return t.isEmpty() || t.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0 ? max : t;
        };
        return numeric(d, value(t2), value(t1));
    }
    if (f == form::TimePlan && c == 4) {
        const QString group = zor::LoadString(IDS_LISTSORT_GROUP);
        // Only the numbers behind the shared prefix count, so 2 comes before 10, which a text
        // comparison would reverse.
        if (t1.startsWith(group) && t2.startsWith(group))
            return numeric(d, t1.mid(group.size()), t2.mid(group.size()));
        return collate(d, t1, t2);
    }
    if (f == form::TimePlan && c == 5) {
        // Positive numbers come first in ascending order when d is 1; the remaining texts follow,
        // collated among themselves.
        const long n1 = ToInt(t1), n2 = ToInt(t2);
        if (n1 > 0 && n2 > 0)
            return d * sign(n1 - n2);
        if (n1 > 0)
            return -d;
        if (n2 > 0)
            return d;
        return collate(d, t1, t2);
    }
    // Competition names: by base name, then the stage keys of the rows.
    if ((f == form::Competitions && c == 0) || (f == form::Overview && c == 0) || (f == form::TimePlan && c == 3)) {
        const int r = collate(d, rows.CommonCompName(t1), rows.CommonCompName(t2));
        if (r != 0)
            return r;
        const long p0 = rows.Param(a, 0) - rows.Param(b, 0);
        if (p0 != 0)
            return sign(p0);
        return d * sign(rows.Param(a, 1) - rows.Param(b, 1));
    }
    if ((f == form::Competitions && c == 10) || (f == form::Overview && c == 7)) {
        // Empty cells come before filled ones when d is 1, the opposite of start times. Two filled
        // cells are ordered by the rows' key 1, not by their text.
        if (t1.isEmpty() && t2.isEmpty())
            return 0;
        if (t2.isEmpty())
            return d;
        if (t1.isEmpty())
            return -d;
        return d * sign(rows.Param(a, 1) - rows.Param(b, 1));
    }
    return collate(d, t1, t2);
}

int listsort::CompareRows(quintptr a, quintptr b, const SortInfo* info, const ISortRows* rows)
{
    // Null rows go last whatever the direction, since this is settled before any sign is applied.
    if (a == 0)
        return b == 0 ? 0 : 1;
    if (b == 0)
        return -1;
    if (!info || !rows)
        return 0;
    for (int entry : info->entries) {
        const int column = SortInfo::ColumnOf(entry);
        const int d = entry < 0 ? -1 : 1;
        const int listColumn = info->GetVisibleColumn(column);
        // A hidden column has no cell to read, so its entry is passed over but stays in the
        // sequence.
        if (listColumn < 0)
            continue;
        // Texts are fetched by list position but compared by the form's column. The entry's sign
        // and the overall direction multiply, so for plain numbers an inverse entry under
        // direction -1 runs forward again.
        const int r = CompareCells(info->form, column, d, rows->CellText(a, listColumn), rows->CellText(b, listColumn),
                                   *rows, a, b) *
                      info->direction;
        if (r != 0)
            return r;
    }
    return 0;
}

// Entries {3, ~0} with header order 0, 1, 2, 3, all shown and offered, give 3 used, 0 used and
// inverse, then 1 and 2 unused.
QList<listsort::SortLine> listsort::SortDialogLines(const SortInfo& info, const QList<int>& headerOrder,
                                                    unsigned offered)
{
    QList<SortLine> lines;
    QList<int> listed;
    for (int entry : info.entries) {
        const int column = SortInfo::ColumnOf(entry);
        // Hidden columns and repeated entries get no line, so they are also gone from a sequence
        // rebuilt from these lines.
        if (info.GetVisibleColumn(column) < 0 || listed.contains(column))
            continue;
        lines << SortLine{column, true, entry < 0};
        listed << column;
    }
    for (int column : headerOrder)
        if (!listed.contains(column) && (offered & listview::ColumnBit(column))) {
            lines << SortLine{column, false, false};
            listed << column;
        }
    return lines;
}

// The order of the lines becomes the sort priority. The complement marks an inverse column because
// a minus sign could not mark column 0: ~0 is -1 and ~3 is -4.
QList<int> listsort::EntriesOfLines(const QList<SortLine>& lines)
{
    QList<int> entries;
    for (const SortLine& l : lines)
        if (l.used)
            entries << (l.inverse ? ~l.column : l.column);
    return entries;
}
