/*
 * Keeps the entries of competitions in step with the players read from an exchange file. Stored
 * entries first lose their registration mark and player identifier, then each player read updates
 * the matching entries or adds a new one and marks it registered, so entries left unmarked were
 * not in the file. BeginReading clears the state of a run, the resets come before the players of
 * their competition, and the naming pass follows the players. The code works on the file object's
 * shared competition and person sets, so the current competition record decides where a player is
 * stored.
 */
#include "exchange/XmlEntryStore.h"

#include "exchange/XmlReadingSupport.h"
#include "exchange/ZorXmlFile.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/EntryName.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/exchange-indiv.h"
#include "stringids/xmlexchange.h"
#include "strings/Sprintf.h"

namespace {

QString storedIdCriteria(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

}  // namespace

CXmlEntryStore::CXmlEntryStore(CZorXmlFile& file) : m_file(file)
{}

CXmlEntryStore::~CXmlEntryStore() = default;

void CXmlEntryStore::BeginReading()
{
    m_reset.clear();
    m_resetAll = false;
    m_newInStarted.clear();
    m_storedEntries.clear();
}

// Created on first use and then kept, so the pair check and the storing of players work on the
// same map.
CPersonEntries& CXmlEntryStore::personEntries()
{
    if (!m_pPersonEntries)
        m_pPersonEntries = std::make_unique<CPersonEntries>(m_file.GetDocument()->GetDatabase());
    return *m_pPersonEntries;
}

// Returns true when the pair may be stored and false, after a message, when one of the persons
// already stands in a different pair of this competition's chain.
bool CXmlEntryStore::refuseSecondPair(const XmlEntryPlayer& player, const QString& name, const QStringList& person1,
                                      const QStringList& person2)
{
    CZorDocument* doc = m_file.GetDocument();
    // Entries this file confirmed already (the competition's entries were reset when it began).
    const CCompetitionsSet& comp = *m_file.GetCompetitionsSet();
    QList<long> chain;
    zor::CollectCompetitionChain(doc, chain, comp.m_ID);
    CPersonEntries& known = personEntries();
    CCompPlayersSet entries(doc, doc->GetDatabase());
    // Only registered entries count: the reset took the mark from the older ones, so a pairing
    // from an earlier import does not block a changed one.
    entries.m_strFilter = QStringLiteral("%1 And Registered = Yes And (PartID1 = %2 Or PartID1 = %3 Or PartID2 = %2 Or "
                                         "PartID2 = %3)")
                              .arg(CPersonEntries::IdFilter(known.Of(player.person1, player.person2)),
                                   QString::number(player.person1), QString::number(player.person2));
    entries.Open();
    for (; !entries.IsEOF(); entries.MoveNext()) {
        // The persons may well play in other competitions, so entries outside the chain are no
        // conflict.
        if (!chain.contains(entries.m_CompID))
            continue;
        const long other = entries.IsFieldNull(&entries.m_PartID2) ? 0 : entries.m_PartID2;
        // The order of the partners does not matter: a stored 7/9 equals a read 9/7, while 7/8
        // shares only person 7 and is refused.
        const bool samePair = (entries.m_PartID1 == player.person1 && other == player.person2) ||
                              (entries.m_PartID1 == player.person2 && other == player.person1);
        if (samePair)
            continue;  // the same pair again: its entry is updated
        // The filter guarantees a shared person, so if it is not the first one it must be the
        // second.
        const bool firstShared = entries.m_PartID1 == player.person1 || other == player.person1;
        const QStringList& shared = firstShared ? person1 : person2;
        AfxMessageBox(zor::FormatString(IDS_XML_PERSON_IN_TWO_PAIRS, comp.m_CommonName, shared.value(0),
                                        shared.value(1), entries.m_Name, name),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

namespace {

// Works on whatever filter the caller has set; without one it clears the entries of all
// competitions.
void clearRegistrations(CCompPlayersSet& entries)
{
    entries.Open();
    for (; !entries.IsEOF(); entries.MoveNext()) {
        entries.Edit();
        entries.m_Registered = 0;
        entries.SetFieldNull(&entries.m_PlayerID);
        entries.Update();
    }
}

}  // namespace

void CXmlEntryStore::ResetAllEntries()
{
    CZorDocument* doc = m_file.GetDocument();
    CCompPlayersSet entries(doc, doc->GetDatabase());
    clearRegistrations(entries);
    m_resetAll = true;
}

// Each competition is reset at most once per run. A second reset would take the registration from
// players stored since the first.
void CXmlEntryStore::ResetEntries(long competition)
{
    if (m_resetAll || m_reset.contains(competition))
        return;
    CZorDocument* doc = m_file.GetDocument();
    QList<long> chain;
    zor::CollectCompetitionChain(doc, chain, competition);
    // The collected chain need not hold the competition itself, whose entries must be cleared in
    // any case.
    if (!chain.contains(competition))
        chain.prepend(competition);
    for (long id : std::as_const(chain)) {
        // Chains can overlap, so a stage already cleared through another competition is left
        // alone.
        if (m_reset.contains(id))
            continue;
        m_reset.insert(id);
        CCompPlayersSet entries(doc, doc->GetDatabase());
        entries.m_strFilter = QStringLiteral("CompID = %1").arg(id);
        clearRegistrations(entries);
    }
}

// Returns 1 when the player or pair is stored and 0 when it is refused with a message. The
// competition set must stand on the target competition; the person set is moved to the partners
// along the way.
int CXmlEntryStore::StorePlayer(const XmlEntryPlayer& player)
{
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet& comp = *m_file.GetCompetitionsSet();
    CPersonsSet& persons = *m_file.GetPersonsSet();
    const int type = comp.m_CompType;
    const long person1 = player.person1;
    const long person2 = player.person2;
    // Singles and team entries may have one person; every other type needs both.
    if (!person1 || (!person2 && type != COMP_TYPE_SINGLES && type != COMP_TYPE_TEAM)) {
        AfxMessageBox(IDS_XML_PARTICIPANT_MISSING, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Writes to the current person record, so it is called right after the search for one partner
    // and given the identifier of the other.
    auto linkPartner = [&](long partner) {
        if (type != COMP_TYPE_DOUBLES && type != COMP_TYPE_MIXED)
            return;
        persons.Edit();
        (type == COMP_TYPE_DOUBLES ? persons.m_DoublePartnerID : persons.m_MixedPartnerID) = partner;
        persons.Update();
    };
    if (!persons.FindFirst(storedIdCriteria(person1))) {
        AfxMessageBox(IDS_XML_PARTICIPANT_NOT_FOUND, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The first person's values are copied now because the search for the second person moves the
    // same set.
    const bool ttr1 = !persons.IsFieldNull(&persons.m_TTRValue);
    int ttr = persons.m_TTRValue;
    const int sex1 = persons.IsFieldNull(&persons.m_Sex) ? -1 : persons.m_Sex;
    const QString first1 = persons.m_PreName;
    const QString last1 = persons.m_Name;
    QString first2;
    QString last2;
    bool ttrNull = !ttr1;
    if (person2)
        linkPartner(person2);
    if (person2) {
        if (!persons.FindFirst(storedIdCriteria(person2))) {
            AfxMessageBox(IDS_XML_PARTICIPANT_NOT_FOUND, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        // A pair's rating is the sum, such as 1500 + 1400 = 2900, and stays null as soon as one
        // partner has none.
        ttrNull = ttrNull || persons.IsFieldNull(&persons.m_TTRValue);
        ttr += persons.m_TTRValue;
        first2 = persons.m_PreName;
        last2 = persons.m_Name;
        linkPartner(person1);
        const int sex2 = persons.IsFieldNull(&persons.m_Sex) ? -1 : persons.m_Sex;
        // A missing sex reads as -1, so two persons without one also count as the same sex here.
        if (type == COMP_TYPE_MIXED && sex1 == sex2) {
            AfxMessageBox(zor::FormatString(IDS_XML_MIXED_SAME_SEX, comp.m_CommonName, first1, last1, persons.m_PreName,
                                            persons.m_Name) +
                              QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1),
                          MB_OK | MB_ICONEXCLAMATION, IDS_XML_MIXED_SAME_SEX);
            return 0;
        }
    }
    // The entry's name as the competitions' entries form it (the tournament's name form).
    const QString name =
        zor::EntryPlayerName(persons, *m_file.GetClubsSet(), person1, person2, zor::kEntryNameWithClub);
    // A team's members stand in its singles and its doubles alike.
    if (person2 && (type == COMP_TYPE_DOUBLES || type == COMP_TYPE_MIXED) &&
        !refuseSecondPair(player, name, {first1, last1}, {first2, last2}))
        return 0;

    // Shared by updated and new entries. The second person is set to null after its assignment, so
    // a single player's entry holds null instead of 0, which the search below relies on.
    auto fill = [&](CCompPlayersSet& e, const QString& playerId) {
        if (ttrNull)
            e.SetFieldNull(&e.m_TTRValue);
        else
            e.SetValue(e.m_TTRValue, short(ttr));
        e.m_PlayerID = playerId;
        e.m_Registered = 1;
        e.m_PartID1 = person1;
        e.m_PartID2 = person2;
        e.SetFieldNull(&e.m_PartID2, person2 == 0);
        e.m_Name = name;
        e.m_OnWaitingList = player.waitingList ? 1 : 0;
    };
    // The persons' columns of the entries have no index: the candidates come from the map of the persons' entries.
    CPersonEntries& known = personEntries();
    CCompPlayersSet entries(doc, doc->GetDatabase());
    const QString first = QString::number(person1);
    const QString second = QString::number(person2);
    // A pair is found in either order; a single player matches only entries without a second
    // person. Both forms contain the first person, so that person's entries suffice as candidates.
    const QString pair =
        person2
            ? QStringLiteral("(PartID1 = %1 And PartID2 = %2) Or (PartID1 = %2 And PartID2 = %1)").arg(first, second)
            : QStringLiteral("PartID1 = %1 And PartID2 Is Null").arg(first);
    entries.m_strFilter = QStringLiteral("%1 And (%2)").arg(CPersonEntries::IdFilter(known.Of(person1)), pair);
    entries.Open();
    const long compId = comp.m_ID;
    const long next = comp.IsFieldNull(&comp.m_NextCompID) ? 0 : comp.m_NextCompID;
    const QString losers = comp.m_LooserCompIDList;
    bool stored = false;
    for (; !entries.IsEOF(); entries.MoveNext()) {
        // Only this competition's entry and those of its own later stages:
        // the pair's entries in other competitions are theirs.
        const bool own = entries.m_CompID == compId;
        if (!own && !zor::IsInCompetitionChain(doc, entries.m_CompID, next, losers))
            continue;
        QString playerId = player.playerId;
        // Without an identifier in the file the entry gets one from its own key, so entry 42
        // becomes "Zor42". Entries of later stages do not get such a substitute.
        if (own && playerId.isEmpty())
            playerId = QStringLiteral("Zor%1").arg(entries.m_ID);
        entries.Edit();
        fill(entries, playerId);
        entries.Update();
        m_storedEntries << entries.m_ID;
        stored = true;
    }
    if (!stored) {
        // The key is fetched before the record is added because the substitute player identifier
        // is built from it too.
        const long id = entries.GetNextKeyID();
        entries.AddNew();
        entries.m_ID = id;
        fill(entries, player.playerId.isEmpty() ? QStringLiteral("Zor%1").arg(id) : player.playerId);
        entries.m_CompID = compId;
        entries.Update();
        m_storedEntries << id;
        // New entries of a competition that already has a status are also listed separately.
        if (!comp.IsFieldNull(&comp.m_Status))
            m_newInStarted << id;
        // Makes the new entry known to the map, from which later players' candidates are taken.
        known.Note(id, person1, person2);
    }
    // The entries written here kept their persons.
    known.Absorb();
    return 1;
}

// Forms the names again from the persons and clubs as they stand now, which may differ from when
// each entry was stored. The list is emptied at the end, so a second call does nothing.
void CXmlEntryStore::NameStoredEntries()
{
    if (m_storedEntries.isEmpty())
        return;
    CZorDocument* doc = m_file.GetDocument();
    CCompPlayersSet entries(doc, doc->GetDatabase());
    entries.Open();
    for (long id : std::as_const(m_storedEntries)) {
        if (!entries.FindFirst(storedIdCriteria(id)))
            continue;  // left out afterwards
        const long second = entries.IsFieldNull(&entries.m_PartID2) ? 0 : entries.m_PartID2;
        const QString name = zor::EntryPlayerName(*m_file.GetPersonsSet(), *m_file.GetClubsSet(), entries.m_PartID1,
                                                  second, zor::kEntryNameWithClub);
        // Unchanged names cause no write.
        if (name == entries.m_Name)
            continue;
        entries.Edit();
        entries.m_Name = name;
        entries.Update();
    }
    m_storedEntries.clear();
}

// Counts the current competition's entries that are not on the waiting list and stores the number
// in its record, so the competition set must be positioned first. With 16 entries, 2 of them
// waiting, it stores 14.
void CXmlEntryStore::UpdateParticipCnt()
{
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet& c = *m_file.GetCompetitionsSet();
    CCompPlayersSet entries(doc, doc->GetDatabase());
    entries.m_strFilter = QStringLiteral("CompID = %1 And OnWaitingList = No").arg(c.m_ID);
    entries.Open();
    short count = 0;
    for (; !entries.IsEOF(); entries.MoveNext())
        ++count;
    c.Edit();
    c.SetValue(c.m_ParticipCnt, count);
    c.Update();
}
