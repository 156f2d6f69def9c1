/*
 * Reads classes through DAO, one record at a time, into bound members. DoFieldExchange ties
 * columns to members, and moving, finding or requerying refreshes them, so m_ID and m_Name belong
 * to whichever record is current. GetID and FillSimItemList both move the set, so a caller that
 * needs its old record has to find it again.
 */
#include "foundation/sets/ClassesSet.h"

#include "dao/DaoFieldExchange.h"
#include "dao/JetSql.h"

CClassesSet::CClassesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase) : CZorSet(pDocument, pDatabase)
{
    // Must equal the number of DFX calls in DoFieldExchange.
    m_nFields = 13;
}

QString CClassesSet::GetDefaultSQL()
{
    return WithDefaultSort(QStringLiteral("[Classes]"), QStringLiteral("Name"));
}

void CClassesSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
    DFX_Short(pFX, QStringLiteral("[GroupCode]"), m_GroupCode);
    DFX_Short(pFX, QStringLiteral("[Stage]"), m_Stage);
    DFX_Bool(pFX, QStringLiteral("[SingleCompetition]"), m_SingleCompetition);
    DFX_Bool(pFX, QStringLiteral("[DoubleCompetition]"), m_DoubleCompetition);
    DFX_Bool(pFX, QStringLiteral("[MixedCompetition]"), m_MixedCompetition);
    DFX_DateTime(pFX, QStringLiteral("[LowerDate]"), m_LowerDate);
    DFX_DateTime(pFX, QStringLiteral("[UpperDate]"), m_UpperDate);
    DFX_Short(pFX, QStringLiteral("[TTRMin]"), m_TTRMin);
    DFX_Short(pFX, QStringLiteral("[TTRMax]"), m_TTRMax);
    DFX_Short(pFX, QStringLiteral("[Sex]"), m_Sex);
    DFX_Short(pFX, QStringLiteral("[Age]"), m_Age);
}

QString CClassesSet::GetName()
{
    return m_Name;
}

long CClassesSet::GetID(const QString& name)
{
    if (!IsOpen())
        Open();
    if (FindFirst(QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(name))))
        return m_ID;
    return 0;
}

int CClassesSet::FillSimItemList(CItemList* list, int groupCode)
{
    if (!list)
        return -1;
    list->ResetContent();
    // The group code is narrowed to short like m_GroupCode, so 65537 would filter on 1.
    m_strFilter = QStringLiteral("GroupCode = %1").arg(short(groupCode));
    if (IsOpen())
        Requery();
    else
        Open();
    for (; !IsEOF(); MoveNext()) {
        const int index = list->AddString(GetName());
        list->SetItemData(index, (unsigned long)m_ID);
    }
    // Dropping the filter and querying again takes the set off the group just listed; a filter the
    // caller had set is gone as well.
    m_strFilter.clear();
    Requery();
    return list->GetCount();
}
