/*
 * Holds texts and 32-bit values in two parallel lists, where the same index means the same entry.
 * Adding, deleting, clearing and sorting therefore change both lists together. Lookups by value or
 * text return an index that a later deletion or sort can make stale.
 */
#include "foundation/util/ItemList.h"

#include "strings/Collation.h"
#include "strings/StringUtil.h"

int CItemList::AddString(const QString& text)
{
    if (m_texts.size() != m_data.size())
        return -1;
    m_texts << text;
    m_data << 0;
    return int(m_data.size()) - 1;
}

// A negative index turns into a huge unsigned number and fails the same range check.
int CItemList::DeleteString(unsigned index)
{
    if (index >= unsigned(m_data.size()))
        return -1;
    m_texts.removeAt(int(index));
    m_data.removeAt(int(index));
    return int(index);
}

// A negative index appends; one at or past the end changes nothing. Replacing a text leaves the
// entry's value as it is.
int CItemList::SetString(int index, const QString& text)
{
    if (index < 0)
        return AddString(text);
    if (index >= m_data.size())
        return -1;
    m_texts[index] = text;
    return index;
}

void CItemList::ResetContent()
{
    m_texts.clear();
    m_data.clear();
}

unsigned long CItemList::GetItemData(int index) const
{
    return inRange(index) ? m_data[index] : 0xFFFFFFFFul;
}

int CItemList::SetItemData(int index, unsigned long data)
{
    if (!inRange(index))
        return -1;
    m_data[index] = quint32(data);
    return index;
}

QString CItemList::GetText(int index) const
{
    return inRange(index) ? m_texts[index] : QString();
}

void CItemList::GetText(int index, QString& text) const
{
    text = GetText(index);
}

int CItemList::GetIndex(unsigned long data) const
{
    for (int i = 0; i < m_data.size(); ++i)
        if (m_data[i] == quint32(data))
            return i;
    return -1;
}

// An unknown value gives index -1, which GetText turns into an empty text.
QString CItemList::GetTextByData(unsigned long data) const
{
    return GetText(GetIndex(data));
}

// With startAfter -1 the first loop covers the whole list; with 2 and five entries the order is 3,
// 4, 0, 1, 2.
template <class F> int CItemList::search(int startAfter, F&& match) const
{
    const int n = GetCount();
    for (int i = startAfter + 1; i < n; ++i)
        if (match(i, false))
            return i;
    for (int i = 0; i <= startAfter && i < n; ++i)
        if (match(i, true))
            return i;
    return -1;
}

int CItemList::FindString(int startAfter, const QString& prefix) const
{
    return search(startAfter,
                  [&](int i, bool) { return zor::CompareNoCase(m_texts[i].left(prefix.size()), prefix) == 0; });
}

int CItemList::FindStringExact(int startAfter, const QString& text) const
{
    // Entries after the start are compared trimmed, those of the wrap-around as stored.
    return search(startAfter, [&](int i, bool wrapped) {
        return zor::CompareNoCase(wrapped ? m_texts[i] : m_texts[i].trimmed(), text) == 0;
    });
}

void CItemList::SortItems()
{
    // Odd-even exchange passes: stable, so equal texts keep their order.
    const int n = GetCount();
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int start = 0; start < 2; ++start) {
            for (int i = start; i + 1 < n; i += 2) {
                if (zor::CollateNoCase(m_texts[i], m_texts[i + 1]) > 0) {
                    m_texts.swapItemsAt(i, i + 1);
                    // The value moves with its text, or GetItemData would answer for another
                    // entry.
                    m_data.swapItemsAt(i, i + 1);
                    swapped = true;
                }
            }
        }
    }
}
