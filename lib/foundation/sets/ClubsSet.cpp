/*
 * Reads club records and derives places from their names. The text getters strip control
 * characters from the bound members; SetCityName hands the cleaned name to CityOf, which extracts
 * the place and cuts it to the column. FillSimItemList compares place words instead of whole names
 * and walks the set to its end.
 */
#include "foundation/sets/ClubsSet.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoFieldExchange.h"
#include "dao/JetSql.h"

CClubsSet::CClubsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CZorSet(pDocument, pDatabase)
{
    // One for each DFX call below, ID included.
    m_nFields = 8;
}

QString CClubsSet::GetDefaultSQL()
{
    return QStringLiteral("SELECT * FROM Clubs ORDER BY Clubs.City");
}

void CClubsSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
    DFX_Text(pFX, QStringLiteral("[City]"), m_City);
    DFX_Text(pFX, QStringLiteral("[District]"), m_District);
    DFX_Text(pFX, QStringLiteral("[Region]"), m_Region);
    DFX_Text(pFX, QStringLiteral("[Federation]"), m_Federation);
    DFX_Text(pFX, QStringLiteral("[ClubNum]"), m_ClubNum);
    DFX_Text(pFX, QStringLiteral("[ShortName]"), m_ShortName);
}

QString CClubsSet::GetName()
{
    return WithoutCtrlChars(m_Name);
}

QString CClubsSet::GetDistrict()
{
    return WithoutCtrlChars(m_District);
}

QString CClubsSet::GetRegion()
{
    return WithoutCtrlChars(m_Region);
}

long CClubsSet::GetID(const QString& name)
{
    if (!IsOpen())
        Open();
    // Compares with the stored Name, not with the cleaned form GetName returns.
    if (FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(name))))
        return m_ID;
    return 0;
}

void CClubsSet::SetCityName()
{
    m_City = CityOf(GetName());
}

QString CClubsSet::CityOf(const QString& name)
{
    QString city = DetCityName(name);
    CDaoFieldInfo info;
    GetFieldInfo(QStringLiteral("City"), info);
    // A reported size of 0 applies no limit; with a size of 5, "Berlin" becomes "Berli".
    if (info.m_lSize > 0 && city.size() > info.m_lSize)
        city.truncate(info.m_lSize);
    return city;
}

int CClubsSet::FillSimItemList(CItemList* list, const QString& name)
{
    if (!list)
        return -1;
    list->ResetContent();
    QStringList words;
    DetCityName(name, &words);
    // Returns before the set is opened or queried; the list has already been emptied.
    if (words.isEmpty())
        return 0;
    for (QString& word : words)
        word = word.toLower();
    // A filter in force stays, so only the clubs it lets through are compared.
    if (IsOpen())
        Requery();
    else
        Open();
    for (; !IsEOF(); MoveNext()) {
        const QString clubName = GetName();
        QStringList clubWords;
        DetCityName(clubName, &clubWords);
        bool similar = false;
        // One similar pair is enough: both loops stop there, so a club is listed once however many
        // of its words match.
        for (const QString& word : std::as_const(words)) {
            for (const QString& clubWord : std::as_const(clubWords)) {
                if (AreStringsSimilar(word, clubWord)) {
                    similar = true;
                    break;
                }
            }
            if (similar)
                break;
        }
        if (similar) {
            const int index = list->AddString(clubName);
            list->SetItemData(index, (unsigned long)m_ID);
        }
    }
    return list->GetCount();
}
