#pragma once
// [Tables]: the playing tables, keyed by their number.

#include "foundation/sets/ZorRecordset.h"

class CTablesSet : public CZorRecordset
{
public:
    explicit CTablesSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_TableNum = 0;
    long m_MatchID = 0;
    int m_Blocked = 0;
    int m_Disabled = 0;
};
