#pragma once
// [Persons]: the players, by name and first name. Deleting a person clears
// the links its doubles and mixed partners hold to it.

#include "foundation/sets/ParticipantsSet.h"
#include "foundation/util/ItemList.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompetitionsSet.h"

class CPersonsSet : public CParticipantsSet
{
public:
    explicit CPersonsSet(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase = nullptr);

    QString GetDefaultSQL() override;
    QString GetName() override;
    // Clears DoublePartnerID/DoubleClassID and MixedPartnerID/MixedClassID of
    // the partners that point at the current person, then deletes it (through
    // [Persons] when this set reads a query).
    void Delete() override;

    // The persons of the competition's class and kind of play whose names
    // resemble the given ones, as "Name, PreName (club)"; the number of
    // entries, -1 without a list, clubs set or competition.
    int FillSimItemList(CItemList* list, const QString& lastName, const QString& firstName, CClubsSet* clubs,
                        CCompetitionsSet* competition);
    // Every person of the set (the caller's filter and sort) as "Name, PreName
    // (club)" with its ID; 0 when an argument is null, else 1.
    int FillItemsWithNameAndClub(CItemList* list, CClubsSet* clubs);

protected:
    // "Name, PreName (club)"; the name alone when the club is not found.
    QString NameAndClub(CClubsSet* clubs);

private:
    void clearPartnerLink(long partnerID, bool mixed);
};
