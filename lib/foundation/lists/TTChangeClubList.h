#pragma once
// Club changes of players: "Name, Vorname;Altverein;Verein". Records are read
// in the fixed layout that Insert writes, whatever the headline says.

#include "foundation/lists/TTList.h"

struct ChangeParam
{
    QString lastName;
    QString firstName;
    QString oldClub;
    QString newClub;
    QString oldQualifier;
    QString newQualifier;
};

class CTTChangeClubList : public CTTList
{
public:
    CTTChangeClubList();

    QString GetModEntry(int index) const override;  // Name, Vorname;Altverein;Verein
    // std::invalid_argument for a bad index.
    ChangeParam GetParameters(int index) const;
    void Insert(const ChangeParam& change);

protected:
    void SaveColumnIndex(const QString& name, int column) override;
    void ResetColumnIndexes() override;

private:
    int m_nName = -1;
    int m_nOldClub = -1;
    int m_nNewClub = -1;
};
