#pragma once
// The entries one reading of a federation's interface file writes: the
// competition's entries cleared before its players are read, each player or
// pair entered (its own entry or one of its later stages updated, else one
// added), the entries named again once every person is in, and the count of
// a competition's participants. It works on the file's record sets and
// remembers what this reading wrote.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class CPersonEntries;
class CZorXmlFile;

// The player or pair a reading is about to enter.
struct XmlEntryPlayer
{
    long person1 = 0;  // 0: none
    long person2 = 0;
    QString playerId;  // empty: the entry's own "Zor<ID>"
    bool waitingList = false;
};

class CXmlEntryStore
{
public:
    explicit CXmlEntryStore(CZorXmlFile& file);
    ~CXmlEntryStore();
    CXmlEntryStore(const CXmlEntryStore&) = delete;
    CXmlEntryStore& operator=(const CXmlEntryStore&) = delete;

    // A new reading of the file: nothing reset, stored or new yet.
    void BeginReading();

    // Registered and PlayerID of every entry of the tournament cleared before
    // the file is read: the file confirms them again.
    void ResetAllEntries();
    // The same for the entries of one competition (and its later stages)
    // before its players are read, when the user chose the competitions to
    // import. Once per competition and reading; nothing after ResetAllEntries.
    void ResetEntries(long competition);
    // Enters the player or pair into the file's current competition: the
    // competition's own entry of the pair (or one of its follow-up stages)
    // is updated, else one is added. 1 stored, 0 failure (shown).
    int StorePlayer(const XmlEntryPlayer& player);
    // The entries StorePlayer wrote named again once every person of the file
    // is in: a namesake read later shortens first names as in the program.
    void NameStoredEntries();
    // ParticipCnt of the file's current competition: its entries not on the waiting list.
    void UpdateParticipCnt();

    // The entries added to competitions that have started.
    const QList<long>& NewEntriesInStartedCompetitions() const { return m_newInStarted; }
    void ForgetNewEntriesInStartedCompetitions() { m_newInStarted.clear(); }

private:
    // A pair whose person this file entered already in another pair of the
    // current competition (or its later stages) is refused (told, false):
    // one person cannot play in two pairs. person1 and person2 hold first
    // and last name; name is the pair's entry name.
    bool refuseSecondPair(const XmlEntryPlayer& player, const QString& name, const QStringList& person1,
                          const QStringList& person2);
    CPersonEntries& personEntries();

    CZorXmlFile& m_file;
    QList<long> m_newInStarted;
    QList<long> m_storedEntries;                       // written by StorePlayer in this reading
    QSet<long> m_reset;                                // competitions whose entries ResetEntries cleared
    bool m_resetAll = false;                           // every entry cleared in this reading
    std::unique_ptr<CPersonEntries> m_pPersonEntries;  // made at the first StorePlayer
};
