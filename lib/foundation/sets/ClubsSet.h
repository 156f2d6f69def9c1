#pragma once
// [Clubs]: the clubs of the tournament's entrants, in the order of their
// places. The place part of club names and the likeness of names are the
// clubs' static services (they live in CCityNames, where the reference lists
// reach them without a database).

#include "foundation/sets/ZorSet.h"
#include "foundation/names/CityNames.h"
#include "foundation/util/ItemList.h"

class CClubsSet : public CZorSet
{
public:
    explicit CClubsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString GetName() override;
    QString GetDistrict();
    QString GetRegion();
    // The first club of that name (the set stays on it); 0 when none.
    long GetID(const QString& name) override;

    // City of the current club from its name, cut to the size of the field;
    // the caller edits and updates the record.
    void SetCityName();
    // The city SetCityName takes from a club name (GetName's form).
    QString CityOf(const QString& name);
    // The clubs whose place words resemble those of the name; the number of
    // entries, 0 when the name has no words, -1 without a list.
    int FillSimItemList(CItemList* list, const QString& name);

    static bool ReadCityNames(const QString& valueName, std::unique_ptr<QStringList>& list)
    {
        return CCityNames::ReadCityNames(valueName, list);
    }
    static bool SearchCityName(QString& text, const QStringList* list, int mode)
    {
        return CCityNames::SearchCityName(text, list, mode);
    }
    static void SeparateCityNames(const QString& text, QStringList& words)
    {
        CCityNames::SeparateCityNames(text, words);
    }
    static QString DetCityName(const QString& name, QStringList* words = nullptr)
    {
        return CCityNames::DetCityName(name, words);
    }
    static bool AreStringsSimilar(const QString& a, const QString& b) { return CCityNames::AreStringsSimilar(a, b); }
    static void DestroyCityNames() { CCityNames::DestroyCityNames(); }

    QString m_Name;
    QString m_City;
    QString m_District;
    QString m_Region;
    QString m_Federation;
    QString m_ClubNum;
    QString m_ShortName;
};
