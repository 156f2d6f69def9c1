#pragma once
// The clubs of a federation (".zev"): club name, place, region, district and
// club number. The list is kept either in place order (place, then the club
// name word by word) or in club-number order and searched by halving with the
// same comparison it is sorted by.

#include "foundation/lists/TTList.h"

class CTTClubList : public CTTList
{
public:
    CTTClubList();

    QString GetModEntry(int index) const override;  // Verein;Ortsname;Bezirk;Kreis

    // Fields of the record; std::invalid_argument for a bad index.
    QString GetClubName(int index) const;
    QString GetCityName(int index) const;
    QString GetRegion(int index) const;
    QString GetDistrict(int index) const;
    QString GetClubNumStr(int index) const;
    long GetClubNum(int index) const;

    int FindClub(const QString& name);
    int FindClub(long clubNumber);
    // Found only when the record's region equals the given one exactly.
    int FindClub(long clubNumber, const QString& region);
    int FindCity(const QString& city);
    // Next club like the name; start with index -1, empty text at the end.
    QString FindSimilarClub(int& index, const QString& name);
    // Next city beginning with the prefix; start with index -1, empty text at the end.
    QString FindSimilarCity(int& index, const QString& prefix);

    // Inserts the club at its place; -1 when a record with the same club,
    // region and district exists.
    int Insert(const QString& name, const QString& region, const QString& district, const QString& clubNumber);
    void SetEntry(int index, const QString& name, const QString& region, const QString& district,
                  const QString& clubNumber);
    void SetHeadline(const QString& headline);
    void SortByCityNames();
    void SortByClubNumbers();
    // A club list built from the clubs of a Q-TTR list (".qttr").
    bool Create(const QString& qttrPath);

    // Order of two clubs given with their places: places first, then the club
    // names word by word (runs of blanks count as one), both by the German
    // collation; a name that runs out of words first is the smaller.
    static int CompareClubs(const QString& cityA, const QString& clubA, const QString& cityB, const QString& clubB);

protected:
    void SaveColumnIndex(const QString& name, int column) override;
    void ResetColumnIndexes() override;
    QList<QStringList> RequiredColumns() const override;

    int Compare(const QString& recordA, const QString& recordB, int column) const;
    int CompareClubExactWithEntry(const QString& record) const;

private:
    // The place a record is ordered by: its "Ortsname", or the place part of its
    // club name when the list has no such column.
    QString cityKey(const QString& record) const;
    // Place order: places, then the club names word by word.
    int compareCityOrder(const QString& recordA, const QString& recordB) const;
    void assureCityOrder();
    void assureNumberOrder();
    void setSearchClub(const QString& name);
    bool cityBegins(const QString& record, const QString& prefix) const;

    int m_nVerein = -1;
    int m_nOrtsname = -1;
    int m_nBezirk = -1;
    int m_nKreis = -1;
    int m_nVereinsNr = -1;
    QString m_strSearchClub;
    QString m_strSearchCity;
    bool m_bClubNumOrder = false;
    quint64 m_orderCheckedAt = ~quint64(0);
};
