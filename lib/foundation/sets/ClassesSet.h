#pragma once
// [Classes]: classes of players, in the order of their names.

#include "foundation/sets/ZorSet.h"
#include "foundation/util/ItemList.h"

class CClassesSet : public CZorSet
{
public:
    explicit CClassesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString GetName() override;
    // The first class of that name (the set stays on it); 0 when none.
    long GetID(const QString& name) override;
    // The classes of a group into the list; the number of entries, -1 without a list.
    int FillSimItemList(CItemList* list, int groupCode);

    QString m_Name;
    short m_GroupCode = 0;
    short m_Stage = 0;
    int m_SingleCompetition = 0;
    int m_DoubleCompetition = 0;
    int m_MixedCompetition = 0;
    COleDateTime m_LowerDate;
    COleDateTime m_UpperDate;
    short m_TTRMin = 0;
    short m_TTRMax = 0;
    short m_Sex = 0;
    short m_Age = 0;
};
