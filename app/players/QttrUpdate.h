#pragma once
// The TTR update of selected persons from the tournament's Q-TTR list. The
// list is chosen (and copied next to the tournament file) when none is set,
// read, and every person looked up by last name, first name and club; a
// person not found is offered the list's similar names, a club that differs
// the list's clubs, with a new club, an adapted club name or the list's
// value as choices. All questions are asked first; the plan (values, names,
// new and renamed clubs) is then written in one transaction and announced
// once.

#include "players/PlayerDataCommands.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class CQTTRList;
class CZorDoc;

class CQttrUpdate
{
public:
    explicit CQttrUpdate(CZorDoc* doc);
    ~CQttrUpdate();

    // The tournament's list, chosen and stored when none is set; false (after
    // the message) when there is none or it cannot be read.
    bool LoadList();
    // A list already in memory (the caller keeps it).
    void UseList(CQTTRList* list) { m_pList = list; }

    // Looks up, asks and writes; deselect holds the persons left without value.
    players::DataRun Run(const QList<long>& persons);

private:
    struct Person
    {
        long id = 0;
        QString name, preName;
        long clubID = 0;
    };
    struct Plan
    {
        long id = 0;
        int value = -1;         // -1: no value
        QString name, preName;  // set when renamed
        bool renamed = false;
        long clubID = 0;  // >0 real club, <0 a planned new club, 0 no change
    };
    bool chooseList(QString& path);
    // The club dialog for the person; Plan gets value and club; false when the row ends without value.
    int askClub(const Person& person, const QString& clubName, Plan& plan);
    // The tournament's clubs into m_clubs; the selected persons by ID.
    QHash<long, Person> readRows(const QList<long>& persons);
    // What the questions rest on: the clubs' names and the persons' names and clubs.
    QString rowsBasis(const QList<long>& persons) const;
    // The list's value of the person, else the questions (similar names,
    // club); the plan's values. The last answer (Stop ends the run).
    int askPerson(const Person& person, Plan& plan);
    // The planned new clubs the plans use are added, the renamed ones renamed;
    // the planned (negative) IDs of the new clubs mapped to their real ones.
    QHash<long, long> writeClubs(const QList<Plan>& plans, players::DataRun& run);
    // The plans into the persons; the persons whose name or club changed.
    QList<QPair<long, unsigned>> writePersons(const QList<Plan>& plans, const QHash<long, long>& newClubIDs,
                                              players::DataRun& run);
    long clubByName(const QString& name) const;
    QString clubName(long id) const;

    CZorDoc* m_pDoc;
    std::unique_ptr<CQTTRList> m_ownList;
    CQTTRList* m_pList = nullptr;
    QHash<long, QString> m_clubs;         // tournament clubs (planned new ones with negative keys)
    QHash<long, QString> m_renamedClubs;  // club -> its new name
    long m_nextNewClub = -1;
};
