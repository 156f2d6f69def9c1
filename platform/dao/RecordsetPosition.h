#pragma once
// Where a record set stands among its rows and how it gets elsewhere: by a
// step, to an absolute position, to a bookmark, or to a row that meets Jet
// criteria. Rows the set deleted are stepped over and not counted; moving off
// a record ends a pending AddNew/Edit without writing. Every call needs the
// set open (else 3420).

#include <QString>

#include "dao/OleVariant.h"

namespace zor::dao {

struct RecordsetState;
class RecordsetFinder;
class RecordsetReader;

class RecordsetPosition
{
public:
    RecordsetPosition(RecordsetState& state, RecordsetReader& reader, RecordsetFinder& finder)
        : s(state), m_reader(reader), m_finder(finder)
    {}
    RecordsetPosition(const RecordsetPosition&) = delete;
    RecordsetPosition& operator=(const RecordsetPosition&) = delete;

    bool IsBOF() const;
    bool IsEOF() const;
    bool IsDeleted() const;  // the current record was deleted
    void MoveFirst();
    void MoveNext();
    void MovePrev();
    void MoveLast();
    void Move(long rows);
    long GetRecordCount() const;
    long GetAbsolutePosition() const;  // -1 at BOF/EOF
    void SetAbsolutePosition(long position);

    // True and positioned on the record found, else false and unmoved.
    bool FindFirst(const QString& criteria) { return find(Find::First, criteria); }
    bool FindNext(const QString& criteria) { return find(Find::Next, criteria); }
    bool FindLast(const QString& criteria) { return find(Find::Last, criteria); }
    bool FindPrev(const QString& criteria) { return find(Find::Prev, criteria); }

    COleVariant GetBookmark() const;
    void SetBookmark(const COleVariant& bookmark);
    COleVariant GetLastModifiedBookmark() const;

    // The set took its rows anew (an Open, a Requery): it stands on the first
    // live row, its values read, or on none with its members null.
    void StartAtFirst();

private:
    enum class Find { First, Next, Last, Prev };
    bool find(Find type, const QString& criteria);
    void moveTo(int p);
    // The first row from 'from' on, stepping by 'step', that the set did not
    // delete; past the end (the row count, or -1) when there is none.
    int firstLive(int from, int step) const;

    RecordsetState& s;
    RecordsetReader& m_reader;
    RecordsetFinder& m_finder;
};

}  // namespace zor::dao
