#pragma once
// A list of texts each carrying a 32-bit value, without any window: record
// sets and lists fill it, combo boxes and pick lists are filled from it.

#include <QList>
#include <QString>
#include <QStringList>

class CItemList
{
public:
    CItemList() = default;

    int GetCount() const { return int(m_data.size()); }
    int AddString(const QString& text);
    int DeleteString(unsigned index);
    int SetString(int index, const QString& text);
    void ResetContent();
    unsigned long GetItemData(int index) const;
    int SetItemData(int index, unsigned long data);
    QString GetText(int index) const;
    void GetText(int index, QString& text) const;
    int GetIndex(unsigned long data) const;
    QString GetTextByData(unsigned long data) const;
    int FindString(int startAfter, const QString& prefix) const;
    int FindStringExact(int startAfter, const QString& text) const;
    void SortItems();

private:
    bool inRange(int index) const { return index >= 0 && index < m_data.size(); }
    // Visits indexes startAfter+1 .. end, then 0 .. startAfter; stops at the
    // first for which match(index, wrapped) is true.
    template <class F> int search(int startAfter, F&& match) const;

    QStringList m_texts;
    QList<quint32> m_data;
};
