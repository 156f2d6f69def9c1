#pragma once
// The Q-TTR rating list: players with club and rating value, sorted by last
// name and then first name (German collation, case ignored) by whoever makes
// the list, and searched by halving; the list itself does not sort on reading.
// Sort() and IsSorted() use the very comparison the look-ups use.
//
// Two file forms: plain ".csv" (Read/Write; lines before the headline that
// begin with ";" are skipped) and enciphered ".qttr" (ReadEncrypted/
// WriteEncrypted, see CQTTRCipher).

#include "foundation/lists/TTList.h"

struct QTTRParam
{
    QString lastName;
    QString firstName;
    QString club;
    int value = 0;
};

class CQTTRList : public CTTList
{
public:
    CQTTRList();

    QString GetModEntry(int index) const override;  // last;first;club;value

    void InitHeadLine(const QString& headline);
    // error (when given) receives 0, the system error code of a file that cannot
    // be opened, or 13 for a damaged file. A missing file or folder (2, 3) is
    // left to the caller when error is given; every other failure is shown.
    bool ReadEncrypted(const QString& path, long* error = nullptr);
    bool WriteEncrypted(const QString& path);

    // The value (0 or more); -1 name not in the list, -2 no club given,
    // -3 no record of the name has the club. Sets the range of found records.
    int GetTTRValue(const QString& lastName, const QString& firstName, const QString& club);
    int GetTTRValue(int index) const;  // -4 for an index out of range
    // std::invalid_argument for a bad index.
    QTTRParam GetParameters(int index) const;

    QString GetStartEntry(int& index) const;
    QString GetEndEntry(int& index) const;
    QString GetNextEntry(int& index) const;

    using CTTList::AddEntry;
    int AddEntry(const QString& lastName, const QString& firstName, const QString& club, const QString& value);
    void SetEntry(int index, const QString& lastName, const QString& firstName, const QString& club,
                  const QString& value);
    void RemoveEntry(int index);  // std::invalid_argument for a bad index

    // After GetTTRValue gave -1: the records around the name's place...
    void PrepareFindSimilarName(const QString& lastName, const QString& firstName);
    // ...of which this returns, one by one, those with similar names (as stored;
    // start with index -1, empty text at the end).
    QString FindSimilarName(int& index) const;
    bool FamNameHasWholeName() const { return m_bWholeName; }

    // The look-ups' order of two records: last name, then first name.
    int CompareNames(const QString& recordA, const QString& recordB) const;
    bool IsSorted() const;
    void Sort();  // stable

protected:
    void SaveColumnIndex(const QString& name, int column) override;
    void ResetColumnIndexes() override;
    QList<QStringList> RequiredColumns() const override;
    bool ReadHeadline() override;

    int CompareNameWithEntry(const QString& record) const;
    int CompareClubExactWithEntry(const QString& record) const;

private:
    const QString& searchCity() const;
    int m_nName = -1;
    int m_nFirstName = -1;
    int m_nClub = -1;
    int m_nValue = -1;
    int m_nRangeStart = 0;
    int m_nRangeEnd = 0;
    QString m_strSearchLast;
    QString m_strSearchFirst;
    QString m_strSearchClub;
    // Place part of the search club, found when first needed (searchCity).
    mutable QString m_strSearchCity;
    mutable bool m_bSearchCityKnown = false;
    bool m_bWholeName = false;
    bool m_bPlainForm = true;  // false while the enciphered form is read
};
