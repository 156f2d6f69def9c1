#pragma once
// The names of many entries, as zor::EntryPlayerName gives them, from one
// read of their persons.

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class CClubsSet;
class CDaoDatabase;
class CPersonsSet;
class IRecordsetDocument;

namespace zor {

// The names of many entries as EntryPlayerName gives them, from one read of
// their persons instead of a search per name. The whole tables are opened
// only for what the read does not hold: namesakes of shortened first names,
// clubs, persons not read.
class CEntryNames
{
public:
    CEntryNames(IRecordsetDocument* doc, CDaoDatabase* db);
    ~CEntryNames();
    CEntryNames(const CEntryNames&) = delete;
    CEntryNames& operator=(const CEntryNames&) = delete;

    // Persons are read by lists of these two lengths only, a short one filled
    // up with its first ID: a filter with another number of IDs is another plan
    // and statement on the connection, and sheets ask for lists of every length.
    static constexpr int kShortList = 16;
    static constexpr int kLongList = 128;

    // Reads these persons at once (IDs that are no person's are left out).
    void Read(const QList<long>& personIDs);
    QString Name(long firstID, long secondID, int flags);

    // One person as a name needs it.
    struct Person
    {
        long id = 0;
        QString storedName, last, first;
        bool hasFirst = false;
        long clubID = 0;
        short startNum = 0;
        bool hasStartNum = false;
    };

private:
    CPersonsSet& persons();
    CClubsSet& clubs();

    IRecordsetDocument* m_doc;
    CDaoDatabase* m_db;
    QHash<long, Person> m_read;
    std::unique_ptr<CPersonsSet> m_persons;
    std::unique_ptr<CClubsSet> m_clubs;
};

}  // namespace zor
