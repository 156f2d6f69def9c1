#pragma once
// The base of every record set with identifiers: writes that wait and retry
// while another program instance holds the file's lock, optimistic locking,
// identifiers from a block per computer (computer n writes n * 100000 ...
// n * 100000 + 99999), and the small toolkit every table shares: a display
// name per record, filling of combo boxes, list boxes and item lists,
// counting, and the display name of an identifier.
//
// Helper sets that an operation opens for itself (the partner of a deleted
// person, the base table of an identifier) use this set's connection, else
// the document's: a second connection would not see rows this one has not
// committed yet and would hand out the same identifier twice.

#include "foundation/sets/ZorRecordset.h"

#include <QString>

#include <exception>
#include <functional>
#include <initializer_list>

class CItemList;

class CZorSet : public CZorRecordset
{
public:
    // Identifiers of one computer's block.
    static constexpr long kKeyBlockSize = 100000;
    // The highest computer number whose whole block fits the file's 32-bit identifiers.
    static constexpr int kMaxComputerNumber = int((2147483647L - (kKeyBlockSize - 1)) / kKeyBlockSize);

    CZorSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase);
    ~CZorSet() override;

    // The base's open, then optimistic locking: a record is locked only while Update writes it.
    void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const QString& sql = QString(), int nOptions = 0) override;
    void Open(CDaoQueryDef* pQueryDef, int nOpenType = dbOpenDynaset, int nOptions = 0) override;
    void Open(CDaoTableDef* pTableDef, int nOpenType = dbOpenTable, int nOptions = 0) override;

    // The base's operations under CWriteRetry (foundation/sets/WriteRetry.h):
    // retried while the file is locked (3260) and, for Update, while another
    // instance changed the record (3197); inside a transaction without a
    // pause, and a lock goes to the caller. An Edit that meets a record
    // another instance deleted (3167) or changed (3197) returns without
    // entering edit mode: ask IsEditing() before changing fields; an Update
    // without edit mode raises 3020. Once the retries are used up the
    // engine's error goes to the caller.
    void AddNew() override;
    void Edit() override;
    void Update() override;
    void Delete() override;
    // Nothing to cancel (3020) is no error.
    void CancelUpdate() override;
    // Whether AddNew or Edit put the set in edit mode.
    bool IsEditing() const { return GetEditMode() != dbEditNone; }

    QString GetDefaultSQL() override = 0;
    // Display text of the current record.
    virtual QString GetName() = 0;
    // Identifier of the record with that display text; 0 here.
    virtual long GetID(const QString& name);
    // The next free identifier of this computer's block, one more than the
    // highest it holds in the set's table or query; when the block's last
    // number is taken, the lowest free number of the block. The set is
    // re-queried without filter (and with its filter again when it had one).
    // Raises 3022 with its own text when no number of the block is free.
    virtual long GetNextKeyID();

    // This computer's number, 1 to 9: the user's "Settings"/"ComputerNumber",
    // else the machine-wide "ComputerNumber" (default 1), which then becomes
    // the user's. Any other number is reported once and 1 is used.
    static int GetComputerNumber();
    // While one lives, GetComputerNumber gives the number it read (on this
    // thread): an operation that takes many new keys in one transaction (an
    // import) reads the settings once; another program's change of the number
    // counts from the next operation on. Nested ones keep the outer's number.
    class ComputerNumberHold
    {
    public:
        ComputerNumberHold();
        ~ComputerNumberHold();
        ComputerNumberHold(const ComputerNumberHold&) = delete;
        ComputerNumberHold& operator=(const ComputerNumberHold&) = delete;

    private:
        int m_previous;
    };
    // Removes the characters 28 to 31.
    static void RemoveCtrlChars(QString& text);
    // The text without them, for the name getters.
    static QString WithoutCtrlChars(QString text);

    // Empties the list and adds GetName() of every record with its ID as
    // item data (the set is re-queried, or opened); false for a null list.
    // Dialogs show it with zor::FillFromItemList.
    bool FillItemList(CItemList* list);
    // Number of records of the open set, or of the default query (opened first).
    int GetTotalCount();
    // Display text of the record with that identifier (the set stays on it); empty when none.
    QString FindName(long id);

    long m_ID = 0;

protected:
    // Null state of a bound member that works on a closed set too (a closed
    // set has no null fields and nothing to mark).
    bool IsBoundNull(const void* member) const { return IsOpen() && IsFieldNull(member); }
    void SetBoundNull(void* member, bool isNull)
    {
        if (IsOpen())
            SetFieldNull(member, isNull);
    }
    // The database helper sets of this set open on (see above); null: their own connection.
    CDaoDatabase* SharedDatabase() const;
    // Walks the set (re-queried without filter) for the highest identifier in
    // [first, last]; first - 1 when there is none.
    long HighestKeyInBlock(long first, long last);
    // The lowest number of [first, last] that no record holds; last + 1 when
    // none is free. Walks the set again when source is empty.
    long LowestFreeKeyInBlock(long first, long last, const QString& source);
    // The end of GetNextKeyID's contract: the filter back and re-queried, or
    // the unfiltered set moved past its end.
    void RestoreAfterKeyScan(const QString& filter);
    // The identifier after highest in the block from first; raises when the block is full.
    long NextKeyAfter(long highest, long first, const QString& table) const;

    // Runs op under CWriteRetry with this set's retry count and pause.
    bool RunWithRetries(const std::function<void()>& op, std::initializer_list<int> retried,
                        std::initializer_list<int> quiet = {});

    int m_nRetryCount = 5;
    int m_nPause = 200;  // milliseconds

private:
    // Requeries an open set or opens a closed one with its defaults.
    void requeryOrOpen();
    // Requery or open, then add(name, ID) for every record; the set ends at its end.
    template <class Add> void fill(Add add);
};
