/*
 * Maps sub-competition records to members and converts one text column to and from a list of
 * numbers. The list methods work only on the bound member and its null mark, so the caller
 * surrounds them with the record handling: Edit or AddNew before the setter, and Update after it.
 */
#include "foundation/sets/SubCompetitionsSet.h"

#include "dao/DaoFieldExchange.h"
#include "foundation/sets/EncodedList.h"

CSubCompetitionsSet::CSubCompetitionsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase)
    : CZorSet(pDocument, pDatabase)
{
    // Has to equal the number of DFX calls in DoFieldExchange.
    m_nFields = 13;
}

QString CSubCompetitionsSet::GetDefaultSQL()
{
    return QStringLiteral("[SubCompetitions]");
}

void CSubCompetitionsSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[ID]"), m_ID);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_Name);
    DFX_Long(pFX, QStringLiteral("[CompID]"), m_CompID);
    DFX_Short(pFX, QStringLiteral("[GroupNum]"), m_GroupNum);
    DFX_Short(pFX, QStringLiteral("[ParticipCnt]"), m_ParticipCnt);
    DFX_Short(pFX, QStringLiteral("[Status]"), m_Status);
    DFX_Short(pFX, QStringLiteral("[WinnerCnt]"), m_WinnerCnt);
    DFX_Text(pFX, QStringLiteral("[LooserCnts]"), m_LooserCnts);
    DFX_Short(pFX, QStringLiteral("[FieldSize]"), m_FieldSize);
    DFX_Short(pFX, QStringLiteral("[FirstPlace]"), m_FirstPlace);
    DFX_Long(pFX, QStringLiteral("[RefSubCompID]"), m_RefSubCompID);
    DFX_Short(pFX, QStringLiteral("[PrevGrpSize]"), m_PrevGrpSize);
    DFX_Short(pFX, QStringLiteral("[RoundCnt]"), m_RoundCnt);
}

QString CSubCompetitionsSet::GetName()
{
    return m_Name;
}

void CSubCompetitionsSet::SetLooserCnts(const QList<int>& counts)
{
    // An empty list is stored as null, not as an empty text, and the getter turns null back into
    // an empty list.
    if (counts.isEmpty()) {
        SetBoundNull(&m_LooserCnts, true);
        return;
    }
    // Removes the null mark that an earlier empty list may have left; counts 2 and 1 are then
    // stored as "2;1;".
    SetBoundNull(&m_LooserCnts, false);
    QList<long> values;
    for (const int n : counts)
        values.append(n);
    m_LooserCnts = zor::EncodeNumberList(values);
}

void CSubCompetitionsSet::GetLooserCnts(QList<int>& counts)
{
    // Cleared before the null test, so old entries of the caller's list never survive.
    counts.clear();
    if (IsBoundNull(&m_LooserCnts))
        return;
    for (const long n : zor::DecodeNumberList(m_LooserCnts))
        counts.append(int(n));
}
