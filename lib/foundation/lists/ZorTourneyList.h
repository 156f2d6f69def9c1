#pragma once
// Tournament proposals: title, subtitle, flags (hexadecimal) and an additional text.

#include "foundation/lists/TTList.h"
#include "foundation/vocab/TourneyParam.h"

class CZorTourneyList : public CTTList
{
public:
    CZorTourneyList();

    // 0 for an empty record or an index out of range.
    int GetFlags(int index) const;
    QString GetAddText(int index) const;
    // A new TourneyParam with the record's title and subtitle.
    TourneyParam GetTourneyParam(int index) const;

protected:
    void SaveColumnIndex(const QString& name, int column) override;
    void ResetColumnIndexes() override;
    QList<QStringList> RequiredColumns() const override;

private:
    bool hasRecord(int index) const;

    int m_nTitle = -1;
    int m_nSubtitle = -1;
    int m_nFlags = -1;
    int m_nAddText = -1;
};
