#pragma once
// The federations with their short names (the rule-set names) and structure
// level. The list is kept in order either of "Verband" or of "Kürzel", both by
// the German collation, and searched by halving with the same comparison.

#include "foundation/lists/TTList.h"

class CItemList;

class CTTFederationList : public CTTList
{
public:
    CTTFederationList();

    bool FillWithFederations(CItemList* list);
    bool FillWithNicknames(CItemList* list);
    // The federation whose short name is given; structure receives its level (0 when not found).
    QString FindFederation(const QString& shortName, int* structure = nullptr);
    QString FindNickname(const QString& federation);

protected:
    void SaveColumnIndex(const QString& name, int column) override;
    void ResetColumnIndexes() override;
    QList<QStringList> RequiredColumns() const override;

    bool FillWithItemList(CItemList* list, int column);
    QString FindDstName(const QString& name, int searchColumn, int resultColumn, int* structure);
    void SortByColumn(int column);

private:
    // Sorts by the column unless the records are known (or found) to be in its order.
    void assureOrder(int column);

    int m_nVerband = -1;
    int m_nKuerzel = -1;
    int m_nStruktur = -1;
    bool m_bNicknameOrder = false;
    quint64 m_orderCheckedAt = ~quint64(0);
};
