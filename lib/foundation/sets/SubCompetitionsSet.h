#pragma once
// [SubCompetitions]: the groups and fields of a competition's stage.

#include "foundation/sets/ZorSet.h"
#include <QList>

class CSubCompetitionsSet : public CZorSet
{
public:
    explicit CSubCompetitionsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString GetName() override;
    // LooserCnts: every count followed by ";"; null for none. The setter
    // changes the bound member only (the caller is in edit mode).
    void SetLooserCnts(const QList<int>& counts);
    void GetLooserCnts(QList<int>& counts);

    QString m_Name;
    long m_CompID = 0;
    short m_GroupNum = 0;
    short m_ParticipCnt = 0;
    short m_Status = 0;
    short m_WinnerCnt = 0;
    QString m_LooserCnts;
    short m_FieldSize = 0;
    short m_FirstPlace = 0;
    long m_RefSubCompID = 0;
    short m_PrevGrpSize = 0;
    short m_RoundCnt = 0;
};
