/*
 * Moves the current position over the set's rows and skips deleted ones, which keep their place in
 * the numbering. The position runs from -1, before the first row, to count(), past the last. Moves
 * pass through moveTo, which drops a pending edit and has the reader fetch the row; a find may
 * instead take the values the finder has already read.
 */
#include "dao/RecordsetPosition.h"

#include "dao/DaoException.h"
#include "dao/RecordsetFinder.h"
#include "dao/RecordsetReader.h"
#include "dao/RecordsetState.h"

namespace zor::dao {

bool RecordsetPosition::IsBOF() const
{
    s.requireOpen();
    // An empty set is at BOF and EOF at once, whatever pos holds.
    return s.count() == 0 || s.pos < 0;
}

bool RecordsetPosition::IsEOF() const
{
    s.requireOpen();
    return s.count() == 0 || s.pos >= s.count();
}

bool RecordsetPosition::IsDeleted() const
{
    return s.open && s.rowGone;
}

void RecordsetPosition::MoveFirst()
{
    s.requireOpen();
    const int p = firstLive(0, 1);
    // With no live row this throws before moveTo, so the position and a pending edit stay as they
    // were.
    if (p >= s.count())
        ThrowEngineError(errNoCurrentRecord);
    moveTo(p);
}

void RecordsetPosition::MoveLast()
{
    s.requireOpen();
    const int p = firstLive(s.count() - 1, -1);
    if (p < 0)
        ThrowEngineError(errNoCurrentRecord);
    moveTo(p);
}

void RecordsetPosition::MoveNext()
{
    s.requireOpen();
    if (s.count() == 0 || s.pos >= s.count())
        ThrowEngineError(errNoCurrentRecord);
    // Stepping off the last live row lands on count() without an error; only the next call throws.
    moveTo(firstLive(s.pos + 1, 1));
}

void RecordsetPosition::MovePrev()
{
    s.requireOpen();
    if (s.count() == 0 || s.pos < 0)
        ThrowEngineError(errNoCurrentRecord);
    moveTo(firstLive(s.pos - 1, -1));
}

void RecordsetPosition::Move(long rows)
{
    s.requireOpen();
    // Moving by zero reads the current row again and drops a pending edit.
    if (rows == 0) {
        if (s.pos < 0 || s.pos >= s.count())
            ThrowEngineError(errNoCurrentRecord);
        moveTo(s.pos);
        return;
    }
    int p = s.pos;
    const int step = rows > 0 ? 1 : -1;
    // Steps count live rows only: from position 1 with 2 deleted, Move(2) goes to 3 and then 4.
    // Running off an end stops there without throwing.
    for (long k = 0; k < (rows > 0 ? rows : -rows); ++k) {
        p = firstLive(p + step, step);
        if (p < 0 || p >= s.count())
            break;
    }
    moveTo(p);
}

long RecordsetPosition::GetRecordCount() const
{
    s.requireOpen();
    // count() still includes deleted rows, hence the subtraction.
    return long(s.count() - s.deleted.size());
}

long RecordsetPosition::GetAbsolutePosition() const
{
    s.requireOpen();
    if (s.pos < 0 || s.pos >= s.count())
        return -1;
    // The result counts live rows from zero: at position 3 with 1 deleted it is 2.
    long n = 0;
    for (int p = 0; p < s.pos; ++p)
        if (!s.isTomb(p))
            ++n;
    return n;
}

void RecordsetPosition::SetAbsolutePosition(long position)
{
    s.requireOpen();
    // Starting at -1 gives the first live row number 0, so a negative position matches nothing and
    // ends in the error.
    long n = -1;
    for (int p = 0; p < s.count(); ++p) {
        if (s.isTomb(p))
            continue;
        if (++n == position) {
            moveTo(p);
            return;
        }
    }
    ThrowEngineError(errNoCurrentRecord);
}

COleVariant RecordsetPosition::GetBookmark() const
{
    s.requireOpen();
    if (s.pos < 0 || s.pos >= s.count())
        ThrowEngineError(errNoCurrentRecord);
    // A keyed set marks a row by its key, any other by its position; SetBookmark must read it back
    // by the same choice.
    return COleVariant::Bookmark(s.keyed ? s.keys[size_t(s.pos)] : s.pos);
}

void RecordsetPosition::SetBookmark(const COleVariant& bookmark)
{
    s.requireOpen();
    if (bookmark.vt != (VT_ARRAY | VT_UI1))
        ThrowEngineError(errInvalidBookmark);
    int p = -1;
    if (s.keyed) {
        s.buildPosMap();
        p = s.posOfKey.value(bookmark.cyVal, -1);
    } else if (bookmark.cyVal >= 0 && bookmark.cyVal < s.count()) {
        p = int(bookmark.cyVal);
    }
    if (p < 0)
        ThrowEngineError(errInvalidBookmark);
    moveTo(p);
}

COleVariant RecordsetPosition::GetLastModifiedBookmark() const
{
    s.requireOpen();
    if (!s.hasLastModified)
        ThrowEngineError(errNoCurrentRecord);
    return COleVariant::Bookmark(s.lastModified);
}

// Unlike MoveFirst, finding no live row is no error here: the bound members are set to null
// instead.
void RecordsetPosition::StartAtFirst()
{
    s.pos = firstLive(0, 1);
    if (s.count() > 0 && s.pos < s.count())
        m_reader.Fetch();
    else
        s.fields.NullAll();
}

bool RecordsetPosition::find(Find type, const QString& criteria)
{
    s.requireOpen();
    const QList<int> hits = m_finder.Matches(criteria);
    int best = -1;
    // Hits are not assumed to be sorted, so all are compared. With hits 7, 2, 5 and pos at 4,
    // First gives 2, Last 7, Next 5 and Prev 2.
    for (int p : hits) {
        switch (type) {
        case Find::First:
            if (best < 0 || p < best)
                best = p;
            break;
        case Find::Last:
            if (p > best)
                best = p;
            break;
        case Find::Next:
            if (p > s.pos && (best < 0 || p < best))
                best = p;
            break;
        case Find::Prev:
            if (p < s.pos && p > best)
                best = p;
            break;
        }
    }
    // A failed find leaves the position and a pending edit untouched.
    if (best < 0)
        return false;
    auto row = m_finder.FoundRows().find(best);
    // The values are already here, so Fetch is skipped and its place taken by hand: the edit is
    // dropped, the reader told the new position, the row flags set and the members loaded.
    if (row != m_finder.FoundRows().end()) {
        s.cancelEdit();
        s.pos = best;
        m_reader.SetWalkPos(best);
        s.values = std::move(*row);
        s.haveRow = true;
        s.rowGone = false;
        s.loadMembers();
    } else {
        moveTo(best);
    }
    // Clearing comes last because row points into this hash.
    m_finder.FoundRows().clear();
    return true;
}

void RecordsetPosition::moveTo(int p)
{
    s.cancelEdit();
    // Either end is a valid target; it just leaves no current row.
    s.pos = p;
    if (s.pos >= 0 && s.pos < s.count())
        m_reader.Fetch();
    else
        s.haveRow = s.rowGone = false;
}

// Returns count() going forward or -1 going back when no live row is left, the same values that
// mark the two ends. A start already out of range gives the same answer.
int RecordsetPosition::firstLive(int from, int step) const
{
    const int n = s.count();
    for (int p = from; p >= 0 && p < n; p += step)
        if (!s.isTomb(p))
            return p;
    return step > 0 ? n : -1;
}

}  // namespace zor::dao
