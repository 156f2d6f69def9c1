#include "foundation/sets/ZorSet.h"

#include "dao/DaoException.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/Registry.h"
#include "foundation/sets/RecordsetDocument.h"
#include "foundation/sets/WriteRetry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/Program.h"
#include "stringids/common.h"

#include <QRegularExpression>

#include <algorithm>

using namespace zor::dao;

namespace {

// The program has told the user once that the stored computer number is out of range.
struct ComputerNumberWarning
{
    static constexpr zor::ProgramState kState = zor::ProgramState::ComputerNumberWarning;
    bool given = false;
};

// The table or query a set reads, when its SQL is just that name.
QString plainSource(const QString& sql)
{
    // "[Table]", as most sets give it: no pattern to run (every new key asks).
    if (sql.size() > 2 && sql.front() == u'[' && sql.back() == u']') {
        const QStringView inner = QStringView(sql).mid(1, sql.size() - 2);
        if (!inner.contains(u'[') && !inner.contains(u']'))
            return inner.toString();
    }
    static const QRegularExpression name(
        QStringLiteral("^\\s*(?:\\[([^\\[\\]]+)\\]|([A-Za-z_][A-Za-z0-9_]*))\\s*;?\\s*$"));
    const QRegularExpressionMatch m = name.match(sql);
    if (!m.hasMatch())
        return QString();
    return m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
}

}  // namespace

CZorSet::CZorSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CZorRecordset(pDocument, pDatabase)
{}

CZorSet::~CZorSet() = default;

void CZorSet::Open(int nOpenType, const QString& sql, int nOptions)
{
    CZorRecordset::Open(nOpenType, sql, nOptions);
    SetLockingMode(false);
}

void CZorSet::Open(CDaoQueryDef* pQueryDef, int nOpenType, int nOptions)
{
    CZorRecordset::Open(pQueryDef, nOpenType, nOptions);
    SetLockingMode(false);
}

void CZorSet::Open(CDaoTableDef* pTableDef, int nOpenType, int nOptions)
{
    CZorRecordset::Open(pTableDef, nOpenType, nOptions);
    SetLockingMode(false);
}

bool CZorSet::RunWithRetries(const std::function<void()>& op, std::initializer_list<int> retried,
                             std::initializer_list<int> quiet)
{
    return CWriteRetry::Run(m_pDatabase, op, retried, quiet, m_nRetryCount, m_nPause);
}

void CZorSet::AddNew()
{
    RunWithRetries([this] { CZorRecordset::AddNew(); }, {errLocked});
}

void CZorSet::Edit()
{
    // Deleted or changed by another instance: no edit mode (the set shows the row as it is now).
    RunWithRetries([this] { CZorRecordset::Edit(); }, {errLocked}, {errRecordDeleted, errDataChanged});
}

void CZorSet::Update()
{
    // With optimistic locking the file is locked only while Update writes, so
    // a lock held by another instance meets Update, not AddNew or Edit.
    RunWithRetries([this] { CZorRecordset::Update(); }, {errDataChanged, errLocked});
}

void CZorSet::Delete()
{
    RunWithRetries([this] { CZorRecordset::Delete(); }, {errLocked});
}

void CZorSet::CancelUpdate()
{
    try {
        CZorRecordset::CancelUpdate();
    } catch (const CDaoException& e) {
        if (e.GetEngineError() != errUpdateWithoutEdit)
            throw;
    }
}

long CZorSet::GetID(const QString&)
{
    return 0;
}

namespace {
thread_local int t_heldComputerNumber = 0;  // 0: none held
}  // namespace

CZorSet::ComputerNumberHold::ComputerNumberHold() : m_previous(t_heldComputerNumber)
{
    if (!m_previous)
        t_heldComputerNumber = GetComputerNumber();
}

CZorSet::ComputerNumberHold::~ComputerNumberHold()
{
    t_heldComputerNumber = m_previous;
}

int CZorSet::GetComputerNumber()
{
    if (t_heldComputerNumber)
        return t_heldComputerNumber;
    CRegistry reg;
    const QString section = QStringLiteral("Settings");
    const QString entry = QStringLiteral("ComputerNumber");
    int number = int(reg.GetProfileInt(section, entry, 0));
    if (number == 0) {
        number = int(reg.RegGetLongValue(entry, 1L));
        reg.WriteProfileInt(section, entry, number);
    }
    if (number < 1 || number > kMaxComputerNumber) {
        // 0 or less gives identifiers read as "no record"; a block past the last
        // fitting one would overflow the file's 32-bit identifiers.
        if (bool& warned = zor::CProgram::Current().Own<ComputerNumberWarning>().given; !warned) {
            warned = true;
            AfxMessageBox(zor::FormatString(IDS_BAD_COMPUTER_NUMBER, number, kMaxComputerNumber),
                          MB_OK | MB_ICONWARNING);
        }
        number = 1;
    }
    return number;
}

void CZorSet::RemoveCtrlChars(QString& text)
{
    text.removeIf([](QChar c) { return c.unicode() >= 28 && c.unicode() <= 31; });
}

QString CZorSet::WithoutCtrlChars(QString text)
{
    RemoveCtrlChars(text);
    return text;
}

CDaoDatabase* CZorSet::SharedDatabase() const
{
    if (m_pDatabase)
        return m_pDatabase;
    return m_pDocument ? m_pDocument->GetDatabase() : nullptr;
}

long CZorSet::GetNextKeyID()
{
    const int computer = GetComputerNumber();
    const long first = long(computer) * kKeyBlockSize;
    const long last = first + kKeyBlockSize - 1;
    const QString filter = m_strFilter;
    m_strFilter.clear();
    // A filtered set over a table is re-queried once, with its filter, after
    // the look-up; re-querying it without filter first would read for nothing.
    const bool tableWithFilter = IsOpen() && !filter.isEmpty() && !m_pQueryDef && !plainSource(GetSQL()).isEmpty();
    if (!tableWithFilter)
        requeryOrOpen();
    const QString source = m_pQueryDef ? QString() : plainSource(GetSQL());
    // The block's last number is left out of the scan: a record may have kept
    // it from another file, and it must not make the block look full.
    long highest = first - 1;
    if (!source.isEmpty()) {
        // One statement instead of reading every record of the set.
        CDaoRecordset max(m_pDatabase);
        max.Open(dbOpenSnapshot,
                 QStringLiteral("SELECT Max([ID]) AS HighestID FROM [%1] WHERE [ID] >= %2 And [ID] < %3")
                     .arg(source, QString::number(first), QString::number(last)));
        const COleVariant v = max.GetFieldValue(0);
        if (!v.IsNullOrEmpty())
            highest = v.ToLong();
    } else {
        highest = HighestKeyInBlock(first, last - 1);
    }
    long next = highest + 1;
    // Only when the next number would be the block's last and that is taken:
    // the lowest free number instead.
    if (next == last && LowestFreeKeyInBlock(last, last, source) > last)
        next = LowestFreeKeyInBlock(first, last, source);
    RestoreAfterKeyScan(filter);
    return NextKeyAfter(next - 1, first, source.isEmpty() ? GetDefaultSQL() : source);
}

long CZorSet::LowestFreeKeyInBlock(long first, long last, const QString& source)
{
    std::vector<long> ids;
    if (!source.isEmpty()) {
        CDaoRecordset taken(m_pDatabase);
        taken.Open(dbOpenSnapshot, QStringLiteral("SELECT [ID] FROM [%1] WHERE [ID] >= %2 And [ID] <= %3")
                                       .arg(source, QString::number(first), QString::number(last)));
        for (; !taken.IsEOF(); taken.MoveNext())
            ids.push_back(taken.GetFieldValue(0).ToLong());
    } else {
        Requery();
        while (!IsEOF()) {
            if (!IsDeleted() && !IsFieldNull(&m_ID) && m_ID >= first && m_ID <= last)
                ids.push_back(m_ID);
            try {
                MoveNext();
            } catch (const CDaoException& e) {
                if (e.GetEngineError() != errRecordDeleted)
                    throw;
            }
        }
    }
    std::sort(ids.begin(), ids.end());
    long candidate = first;
    for (const long id : ids) {
        if (id > candidate)
            break;
        if (id == candidate)
            ++candidate;
    }
    return candidate;  // last + 1 when the block is full
}

long CZorSet::HighestKeyInBlock(long first, long last)
{
    long highest = first - 1;
    while (!IsEOF()) {
        if (!IsDeleted() && !IsFieldNull(&m_ID) && m_ID >= first && m_ID <= last && m_ID > highest)
            highest = m_ID;
        try {
            MoveNext();
        } catch (const CDaoException& e) {
            if (e.GetEngineError() != errRecordDeleted)
                throw;
        }
    }
    return highest;
}

void CZorSet::RestoreAfterKeyScan(const QString& filter)
{
    if (!filter.isEmpty()) {
        m_strFilter = filter;
        Requery();
        return;
    }
    if (IsEOF())
        return;
    try {
        Position().MoveLast();
    } catch (const CDaoException& e) {
        if (e.GetEngineError() != errRecordDeleted)
            throw;
    }
    MoveNext();
}

long CZorSet::NextKeyAfter(long highest, long first, const QString& table) const
{
    const long last = first + kKeyBlockSize - 1;
    if (highest < first)
        return first;
    if (highest < last)
        return highest + 1;
    ThrowEngineErrorText(errDuplicateKey,
                         zor::FormatString(IDS_NO_FREE_KEY, table, first, last, int(first / kKeyBlockSize)));
}

void CZorSet::requeryOrOpen()
{
    if (IsOpen())
        Requery();
    else
        Open();
}

template <class Add> void CZorSet::fill(Add add)
{
    requeryOrOpen();
    for (; !IsEOF(); MoveNext())
        add(GetName(), m_ID);
}

bool CZorSet::FillItemList(CItemList* list)
{
    if (!list)
        return false;
    list->ResetContent();
    fill([list](const QString& name, long id) { list->SetItemData(list->AddString(name), (unsigned long)id); });
    return true;
}

int CZorSet::GetTotalCount()
{
    if (!IsOpen())
        Open();
    const long count = GetRecordCount();
    if (count <= 0)
        return int(count);
    Position().MoveLast();
    return int(GetRecordCount());
}

QString CZorSet::FindName(long id)
{
    if (!IsOpen())
        Open();
    if (FindFirst(QStringLiteral("ID = %1").arg(id)))
        return GetName();
    return QString();
}
